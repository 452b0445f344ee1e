// A run told to stop (the launcher closing while it downloads) cancels the current download, starts no
// further file, replaces nothing half-done and asks for no retry; the notice download stops the same way.
#include "updater_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using updtest::ListEntry;
using updtest::UpdaterTest;

// Asks to stop once the first bytes of a download arrived.
struct StoppingProgress : UPD_Progress {
    std::atomic<bool> bStop{false};
    std::vector<int> vStarted;
    void Status(const char16_t*) override {}
    void FileStarted(int nIndex, int, const char*) override { vStarted.push_back(nIndex); }
    void Bytes(uint64_t uDone, uint64_t) override {
        if (uDone > 0) {
            bStop = true;
        }
    }
    bool StopRequested() override { return bStop; }
};

class UpdaterStopTest : public UpdaterTest {
protected:
    void SetUp() override {
        UpdaterTest::SetUp();
        // A stalled download would take this long to fail on its own.
        UpdaterTimeouts timeouts;
        timeouts.dwConnectMs = 2000;
        timeouts.dwStallMs = 20000;
        SetUpdaterTimeouts(timeouts);
    }
};

TEST_F(UpdaterStopTest, StopCancelsTheDownloadAndStartsNoFurtherFile) {
    Write("first.bin", "old first");
    Write("second.bin", "old second");
    Publish({{"first.bin", std::string(200000, 'f')}, {"second.bin", "new second"}});
    m_server.Put("first.bin", std::string(200000, 'f'), FileHttpServer::Mode::Stall);
    StoppingProgress progress;
    bool bPack = true;
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_EQ(RunAutoUpdate(&progress, &bPack), kUpdateFailed) << Log();
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(10)) << "cancelled, not stalled out";
    EXPECT_FALSE(GetUpdateRetryFlag());
    EXPECT_FALSE(bPack);
    EXPECT_EQ(progress.vStarted, std::vector<int>{0});
    EXPECT_EQ(m_server.Count("second.bin"), 0);
    EXPECT_EQ(Read("first.bin"), "old first");
    EXPECT_EQ(Read("second.bin"), "old second");
    EXPECT_FALSE(Exists("first.bin.upd"));
    EXPECT_TRUE(updtest::Contains(Log(), "update stopped")) << Log();
}

TEST_F(UpdaterStopTest, StopBeforeTheRunDownloadsNoFile) {
    Publish({{"a.bin", "a"}, {"b.bin", "b"}});
    StoppingProgress progress;
    progress.bStop = true;
    EXPECT_EQ(RunAutoUpdate(&progress, nullptr), kUpdateFailed);
    EXPECT_TRUE(progress.vStarted.empty());
    EXPECT_EQ(m_server.Count("a.bin"), 0);
    EXPECT_FALSE(Exists("a.bin"));
    EXPECT_FALSE(GetUpdateRetryFlag());
}

TEST_F(UpdaterStopTest, NoticeDownloadStopsWhenAsked) {
    m_server.Put("notice.txt", std::string(100000, 'n'), FileHttpServer::Mode::Stall);
    StoppingProgress progress;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        progress.bStop = true;
    });
    std::u16string strNotice = u"left over";
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(DownloadNotice(strNotice, &progress));
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(10));
    EXPECT_TRUE(strNotice.empty());
    stopper.join();
}

TEST_F(UpdaterStopTest, TheNoticeReportsNoBytes) {
    // Its bytes are no part of the run's progress bar.
    m_server.Put("notice.txt", "hello");
    updtest::RecordingProgress progress;
    std::u16string strNotice;
    EXPECT_TRUE(DownloadNotice(strNotice, &progress));
    EXPECT_EQ(strNotice, u"hello");
    EXPECT_TRUE(progress.vBytes.empty());
}

} // namespace
