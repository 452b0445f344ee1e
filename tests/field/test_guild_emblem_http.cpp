// Guild emblem downloads on real worker threads against a small HTTP server on 127.0.0.1: the emblem
// arrives as the slot's texture, an error page or a stalled server frees the slot and the worker's place,
// and the program can end while a worker still waits (nothing pushes into a list that is gone).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "guild_emblem_fixture.h"
#include "support/file_http_server.h"

namespace {

using emblemtest::EmblemTest;

class EmblemHttp : public EmblemTest {
protected:
    void SetUp() override {
        EmblemTest::SetUp();
        SetGuildEmblemThreadStarter(nullptr);
        m_server.Put("guild/b01000007.bmp", Text(sampledata::BuildSampleGuildEmblem()));
    }
    static std::string Text(const sampledata::Bytes& v) { return std::string(v.begin(), v.end()); }
    static void SetUrls(const std::string& strMark, const std::string& strUpdate) {
        std::snprintf(GetSettings().m_szGuildMarkURL, sizeof(GetSettings().m_szGuildMarkURL), "%s", strMark.c_str());
        std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "%s", strUpdate.c_str());
    }
    // Frames until no worker runs and the results are drained (or the time is up).
    void RunFramesUntilIdle(int nMaxMs) {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMaxMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            const bool bIdle = GetActiveGuildEmblemDownloads() == 0;
            m_pField->ProcessGuildEmblemResults();
            if (bIdle) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    FileHttpServer m_server;
};

TEST_F(EmblemHttp, TheEmblemUnderGuildMarkUrlBecomesTheSlotsTexture) {
    SetUrls(m_server.BaseUrl() + "guild", "");
    GuildEmblemRequest& r = Request(1, 7);
    ASSERT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    RunFramesUntilIdle(8000);
    EXPECT_NE(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, Key(1, 7));
    EXPECT_EQ(m_server.Count("guild/b01000007.bmp"), 1);
}

TEST_F(EmblemHttp, UnderUpdateUrlTheGuildFolderIsAdded) {
    SetUrls("", m_server.BaseUrl());
    GuildEmblemRequest& r = Request(0, 7);
    StartGuildEmblemDownload(m_pField, r);
    RunFramesUntilIdle(8000);
    EXPECT_NE(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(m_server.Count("guild/b01000007.bmp"), 1);
}

TEST_F(EmblemHttp, FourWorkersAtOnceAndTheErrorPageFreesTheSlots) {
    SetUrls(m_server.BaseUrl() + "guild/", "");
    // Guild 7 exists; 8, 9 and 10 get the server's short error page.
    for (int nGuild = 7; nGuild <= 10; ++nGuild) {
        StartGuildEmblemDownload(m_pField, Request(0, nGuild));
    }
    RunFramesUntilIdle(8000);
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    int nLoaded = 0;
    for (int i = 0; i < kGuildMarkSlotCount; ++i) {
        if (Slot(i).m_pTexture != nullptr) {
            ++nLoaded;
            EXPECT_EQ(Slot(i).m_nKey, 7);
        } else {
            EXPECT_EQ(Slot(i).m_nKey, -1) << "slot " << i;
        }
    }
    EXPECT_EQ(nLoaded, 1);
}

TEST_F(EmblemHttp, AStalledServerGivesTheWorkersPlaceBackAfterItsTimeOut) {
    const sampledata::Bytes v = sampledata::BuildSampleGuildEmblem();
    m_server.Put("guild/b01000007.bmp", Text(v), FileHttpServer::Mode::Stall);
    SetUrls(m_server.BaseUrl() + "guild", "");
    GuildEmblemRequest& r = Request(0, 7);
    const auto tStart = std::chrono::steady_clock::now();
    StartGuildEmblemDownload(m_pField, r);
    RunFramesUntilIdle(int(kGuildEmblemTotalTimeoutMs) + 3000);
    const auto nMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    EXPECT_LE(nMs, int64_t(kGuildEmblemTotalTimeoutMs) + 2000);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, -1);
    EXPECT_EQ(Slot(r.m_nSlot).m_pTexture, nullptr);
}

// The worker reads up to 632 bytes; a reply that breaks off or stalls once a whole 630-byte picture has come
// still gives the picture.
class EmblemBrokenReply : public EmblemHttp, public ::testing::WithParamInterface<FileHttpServer::Mode> {};

TEST_P(EmblemBrokenReply, AfterAWholePictureStillGivesTheTexture) {
    sampledata::Bytes v = sampledata::BuildSampleGuildEmblem();
    ASSERT_EQ(v.size(), 630u);
    // Twice the picture is announced; the server sends half of it, the whole picture, and then no more.
    v.resize(1260, 0);
    m_server.Put("guild/b01000007.bmp", Text(v), GetParam());
    SetUrls(m_server.BaseUrl() + "guild", "");
    GuildEmblemRequest& r = Request(0, 7);
    StartGuildEmblemDownload(m_pField, r);
    RunFramesUntilIdle(int(kGuildEmblemTotalTimeoutMs) + 3000);
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    EXPECT_NE(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, Key(0, 7));
}

INSTANTIATE_TEST_SUITE_P(Replies, EmblemBrokenReply,
                         ::testing::Values(FileHttpServer::Mode::Truncate, FileHttpServer::Mode::Stall),
                         [](const auto& info) {
                             return std::string(info.param == FileHttpServer::Mode::Truncate ? "CutShort" : "Stalled");
                         });

// The worker stops reading at 632 bytes: a server that announces a longer file, sends a whole 632-byte picture
// and then says nothing more does not keep the download waiting for its time-outs.
TEST_F(EmblemHttp, AWholePictureUnderALongerLengthEndsTheDownloadAtOnce) {
    sampledata::Bytes v = sampledata::BuildSampleGuildEmblem();
    ASSERT_EQ(v.size(), 630u);
    v.resize(kGuildEmblemReadBytes, 0); // the two bytes of padding
    v[2] = uint8_t(kGuildEmblemReadBytes & 0xFF);
    v[3] = uint8_t(kGuildEmblemReadBytes >> 8);
    ASSERT_EQ(IsValidGuildEmblemPicture(v.data(), v.size()), 1);
    // Twice the picture is announced; the stalling server sends the first half, the whole picture.
    v.resize(2 * kGuildEmblemReadBytes, 0xEE);
    m_server.Put("guild/b01000007.bmp", Text(v), FileHttpServer::Mode::Stall);
    SetUrls(m_server.BaseUrl() + "guild", "");
    GuildEmblemRequest& r = Request(0, 7);
    const auto tStart = std::chrono::steady_clock::now();
    ASSERT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    RunFramesUntilIdle(int(kGuildEmblemTotalTimeoutMs) + 3000);
    const auto nMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    EXPECT_LT(nMs, int64_t(kGuildEmblemReceiveTimeoutMs) / 2) << "no wait for bytes past the picture";
    EXPECT_NE(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, Key(0, 7));
}

// A listening socket that never answers: a worker connected to it waits for its time-outs.
int SilentListener(int* pnPort) {
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t nLen = sizeof(addr);
    getsockname(nSocket, reinterpret_cast<sockaddr*>(&addr), &nLen);
    listen(nSocket, 4);
    *pnPort = ntohs(addr.sin_port);
    return nSocket;
}

TEST_F(EmblemHttp, TheProgramEndsCleanlyWhileAWorkerStillWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            int nPort = 0;
            SilentListener(&nPort);
            SetUrls("http://127.0.0.1:" + std::to_string(nPort) + "/guild", "");
            StartGuildEmblemDownload(m_pField, Request(0, 7));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Exit runs the static destructors at once: the result list waits for the worker first.
            std::exit(GetActiveGuildEmblemDownloads() == 1 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
    // The exit waited for the worker's receive time-out rather than leaving it running.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count(),
              int64_t(kGuildEmblemReceiveTimeoutMs) - 1000);
}

} // namespace
