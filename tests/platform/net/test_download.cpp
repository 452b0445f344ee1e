// Downloads to a file against a loopback server: whole files with progress, and every way a
// download goes wrong (error status, cap, early close, stall, refused connection, foreign scheme,
// cancel) leaves no file behind.
#include "platform/net/download.h"

#include "support/file_http_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

// Downloads from a local file server and checks the result code together with what is left on
// disk. SetUp makes a fresh folder and a 300000-byte pattern; a test puts a body on the server
// under a path and a mode, and Get builds the request and stores the answer in the fixture's one
// output file. As that path is shared, a later download in the same test meets what an earlier one
// left. A table at the end checks path encoding without a server.
std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct RecordingProgress : plat::DownloadProgress {
    std::vector<uint64_t> vDone;
    // No real length is -2, so a download that never reports progress cannot pass the check of the
    // announced length.
    int64_t nLastAnnounced = -2;
    uint64_t uCancelAfter = UINT64_MAX;
    bool OnBytes(uint64_t uDone, int64_t nAnnounced) override {
        vDone.push_back(uDone);
        nLastAnnounced = nAnnounced;
        // Returning false asks for the cancel. With uCancelAfter at 1, a report of 0 bytes goes on
        // and the first report of 1 or more stops; the default maximum never stops a real
        // transfer.
        return uDone < uCancelAfter;
    }
};

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/qel_download_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
        m_strFile = m_strDir + "/out.bin";
        m_strBody.resize(300000);
        for (size_t i = 0; i < m_strBody.size(); ++i) {
            // The first term repeats every 256 bytes and the second adds one every 512, so a lost
            // or swapped block shows up in the comparison. Bytes 0 and 256 are both 0, but byte
            // 512 is 1.
            m_strBody[i] = static_cast<char>(i * 31 + (i >> 9));
        }
    }
    void TearDown() override { std::filesystem::remove_all(m_strDir); }

    // The defaults mean no size cap (-1), no progress object and a stall limit of 2 seconds.
    plat::DownloadStatus Get(const std::string& strPath, int64_t nMax = -1, plat::DownloadProgress* pProgress = nullptr,
                             uint32_t dwStallMs = 2000) {
        // Paths are joined directly to the base address, so they are passed without a leading
        // slash. The string is a named local because the request keeps just a pointer to it until
        // the download returns.
        std::string strUrl = m_server.BaseUrl() + strPath;
        plat::DownloadRequest request;
        request.szUrl = strUrl.c_str();
        request.szPath = m_strFile.c_str();
        request.nMaxBytes = nMax;
        request.dwConnectTimeoutMs = 2000;
        request.dwStallTimeoutMs = dwStallMs;
        request.pProgress = pProgress;
        return plat::DownloadUrlToFile(request);
    }

    FileHttpServer m_server;
    std::string m_strDir;
    std::string m_strFile;
    std::string m_strBody;
};

TEST_F(DownloadTest, WholeFileWithProgress) {
    m_server.Put("data/big.bin", m_strBody);
    RecordingProgress progress;
    // The cap equals the body's size, 300000, which must still pass: the limit is inclusive.
    auto status = Get("data/big.bin", static_cast<int64_t>(m_strBody.size()), &progress);
    ASSERT_EQ(status.eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(status.nHttpStatus, 200);
    EXPECT_EQ(status.uBytes, m_strBody.size());
    EXPECT_EQ(ReadAll(m_strFile), m_strBody);
    ASSERT_FALSE(progress.vDone.empty());
    EXPECT_EQ(progress.vDone.back(), m_strBody.size());
    EXPECT_EQ(progress.nLastAnnounced, static_cast<int64_t>(m_strBody.size()));
    for (size_t i = 1; i < progress.vDone.size(); ++i) {
        // Equal neighbours are allowed, since progress may be reported again without new bytes; it
        // must not go backwards.
        EXPECT_LE(progress.vDone[i - 1], progress.vDone[i]);
    }
}

TEST_F(DownloadTest, EmptyAndUnannouncedBodies) {
    m_server.Put("empty", "");
    // A cap of 0 admits an empty body, and the file must be created although no byte is written to
    // it.
    EXPECT_EQ(Get("empty", 0).eResult, plat::DownloadResult::Ok);
    EXPECT_TRUE(std::filesystem::exists(m_strFile));
    EXPECT_EQ(std::filesystem::file_size(m_strFile), 0u);

    // With no announced length and no cap, comparing the content is what shows that the body was
    // read to its end.
    m_server.Put("nolength", m_strBody, FileHttpServer::Mode::NoLength);
    EXPECT_EQ(Get("nolength").eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(ReadAll(m_strFile), m_strBody);
}

TEST_F(DownloadTest, FailuresLeaveNoFile) {
    struct Case {
        const char* szName;
        FileHttpServer::Mode eMode;
        bool bPut;
        int64_t nMax;
        plat::DownloadResult eExpected;
    };
    const Case kCases[] = {
        {"missing", FileHttpServer::Mode::Normal, false, -1, plat::DownloadResult::HttpError},
        {"announced-too-large", FileHttpServer::Mode::Normal, true, 1000, plat::DownloadResult::TooLarge},
        {"unannounced-too-large", FileHttpServer::Mode::NoLength, true, 1000, plat::DownloadResult::TooLarge},
        {"one-byte-over", FileHttpServer::Mode::NoLength, true, 299999, plat::DownloadResult::TooLarge},
        {"cut-short", FileHttpServer::Mode::Truncate, true, -1, plat::DownloadResult::Truncated},
    };
    for (const Case& c : kCases) {
        if (c.bPut) {
            m_server.Put(c.szName, m_strBody, c.eMode);
        }
        // An old file is put in place first, so its absence afterwards proves that the failed
        // download removed it and did not merely create none.
        std::ofstream(m_strFile) << "stale";
        auto status = Get(c.szName, c.nMax);
        EXPECT_EQ(status.eResult, c.eExpected) << c.szName;
        EXPECT_FALSE(std::filesystem::exists(m_strFile)) << c.szName;
    }
}

TEST_F(DownloadTest, StallEndsWithinTheStallTime) {
    m_server.Put("slow", m_strBody, FileHttpServer::Mode::Stall);
    auto tStart = std::chrono::steady_clock::now();
    // The stall limit is 300 ms; the bound of 3000 below leaves a slow machine ten times that.
    auto status = Get("slow", -1, nullptr, 300);
    auto nMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
    EXPECT_EQ(status.eResult, plat::DownloadResult::Stalled);
    EXPECT_LT(nMs, 3000);
    EXPECT_FALSE(std::filesystem::exists(m_strFile));
}

TEST_F(DownloadTest, RefusedSchemesAndConnections) {
    plat::DownloadRequest request;
    request.szPath = m_strFile.c_str();
    for (const char* szUrl : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x"}) {
        request.szUrl = szUrl;
        EXPECT_EQ(plat::DownloadUrlToFile(request).eResult, plat::DownloadResult::BadRequest) << szUrl;
    }
    // A redirect may not lead to another scheme.
    m_server.Put("to-file", "file:///etc/passwd", FileHttpServer::Mode::Redirect);
    // Just "not Ok" is asked for, which leaves open the kind of failure a refused redirect is
    // reported as.
    EXPECT_NE(Get("to-file").eResult, plat::DownloadResult::Ok);
    EXPECT_FALSE(std::filesystem::exists(m_strFile));
    // A redirect to http is followed.
    m_server.Put("real", "x");
    // In Redirect mode the text put on the server is the target address, not a body.
    m_server.Put("to-real", m_server.BaseUrl() + "real", FileHttpServer::Mode::Redirect);
    EXPECT_EQ(Get("to-real").eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(ReadAll(m_strFile), "x");

    int nClosedPort = 0;
    {
        // Lives just long enough to be given a port. Once the scope ends nobody listens on that
        // number, so connecting to it is refused.
        FileHttpServer gone;
        nClosedPort = gone.Port();
    }
    std::string strUrl = "http://127.0.0.1:" + std::to_string(nClosedPort) + "/x";
    request.szUrl = strUrl.c_str();
    EXPECT_EQ(plat::DownloadUrlToFile(request).eResult, plat::DownloadResult::ConnectFailed);
}

TEST_F(DownloadTest, ProgressCanCancel) {
    m_server.Put("big", m_strBody);
    RecordingProgress progress;
    progress.uCancelAfter = 1;
    EXPECT_EQ(Get("big", -1, &progress).eResult, plat::DownloadResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(m_strFile));
}

TEST_F(DownloadTest, EncodedPathsReachTheirFiles) {
    // The space, "#" and "%" would each change the meaning of a raw URL. Encoded, the name reads
    // dir/My%20File%20%231%2050%25.bin, and the slash stays a separator.
    const std::string strName = "dir/My File #1 50%.bin";
    // Bytes above 127 are escaped one by one as they stand, with no conversion to UTF-8: the name
    // becomes UI/%B2%E2%CA%D4.txt.
    const std::string strCp936 = "UI/\xb2\xe2\xca\xd4.txt";
    m_server.Put(strName, "spaces");
    m_server.Put(strCp936, "cp936");
    EXPECT_EQ(Get(plat::PercentEncodeUrlPath(strName)).eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(ReadAll(m_strFile), "spaces");
    EXPECT_EQ(Get(plat::PercentEncodeUrlPath(strCp936)).eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(ReadAll(m_strFile), "cp936");
}

TEST_F(DownloadTest, IntoMemoryWithItsCap) {
    m_server.Put("list", m_strBody);
    std::vector<uint8_t> vOut;
    std::string strUrl = m_server.BaseUrl() + "list";
    plat::DownloadRequest request;
    request.szUrl = strUrl.c_str();
    request.nMaxBytes = static_cast<int64_t>(m_strBody.size());
    ASSERT_EQ(plat::DownloadUrlToMemory(request, vOut).eResult, plat::DownloadResult::Ok);
    EXPECT_EQ(std::string(vOut.begin(), vOut.end()), m_strBody);
    request.nMaxBytes = 100;
    EXPECT_EQ(plat::DownloadUrlToMemory(request, vOut).eResult, plat::DownloadResult::TooLarge);
    // The vector held the whole body from the call before, so this shows that a failure empties it
    // and leaves neither old nor partial data.
    EXPECT_TRUE(vOut.empty());
    m_server.Put("list", m_strBody, FileHttpServer::Mode::Truncate);
    request.nMaxBytes = -1;
    EXPECT_EQ(plat::DownloadUrlToMemory(request, vOut).eResult, plat::DownloadResult::Truncated);
    EXPECT_TRUE(vOut.empty());
}

struct EncodeCase {
    std::string strIn;
    const char* szOut;
};

// The input is raw text, so "%" itself is escaped. The last row lists punctuation that must pass
// unchanged.
const EncodeCase kEncodeCases[] = {
    {"Lang/en.pak", "Lang/en.pak"},
    {"a b", "a%20b"},
    {"100%", "100%25"},
    {"q?x#y", "q%3Fx%23y"},
    {"\xb2\xe2", "%B2%E2"},
    {std::string("\x01\x7f", 2), "%01%7F"},
    {"a\\b\"<>^`{|}[]", "a%5Cb%22%3C%3E%5E%60%7B%7C%7D%5B%5D"},
    {"keep-._~!$&'()*+,;=:@", "keep-._~!$&'()*+,;=:@"},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodeCase. It prints the escaped form, which is readable where strIn holds raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* pOut) {
    *pOut << c.szOut;
}

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, EncodesWhatAUrlCannotCarry) {
    EXPECT_EQ(plat::PercentEncodeUrlPath(GetParam().strIn), GetParam().szOut);
}

INSTANTIATE_TEST_SUITE_P(Table, EncodeTest, ::testing::ValuesIn(kEncodeCases));

} // namespace
