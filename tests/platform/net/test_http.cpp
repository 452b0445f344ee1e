// HttpGet against a loopback server: bodies, the size cap, redirects, time-outs and refused connections.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/net/http.h"
#include "platform/net/loopback_http_server.h"

namespace {

// Drives plat::HttpGet against local servers whose handlers write the exact reply, and checks the
// result code, status, body and cut mark. Get fills a request with short limits and returns the
// response by value. The handlers run on the server's thread and some refer to locals of the test,
// so those locals must be declared before the server, whose destructor joins that thread. The
// timing tests let a handler sleep past the client's limit, and the table at the end sends one
// body in two pieces around the size cap.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not swallow loopback requests.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        // Both spellings are set because HTTP clients differ in which one they read; the last
        // argument overwrites a value that is already there.
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    }
    // The total limit is a parameter because the timing tests shorten it, while the connect and
    // receive limits stay at 3 seconds.
    static plat::HttpResponse Get(const std::string& strUrl, size_t uMax = 1024, uint32_t dwTotalMs = 5000) {
        plat::HttpRequest request;
        request.szUrl = strUrl.c_str();
        request.szUserAgent = "MS";
        request.dwConnectTimeoutMs = 3000;
        request.dwReceiveTimeoutMs = 3000;
        request.dwTotalTimeoutMs = dwTotalMs;
        request.uMaxBytes = uMax;
        return plat::HttpGet(request);
    }
    static std::string Body(const plat::HttpResponse& r) { return std::string(r.vBody.begin(), r.vBody.end()); }
};

TEST_F(HttpTest, ReturnsBodyAndSendsUserAgent) {
    LoopbackHttpServer server([](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("200 OK", "channel list"));
    });
    plat::HttpResponse r = Get(server.Url("/channels.txt"));
    EXPECT_EQ(r.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(r.nStatus, 200);
    EXPECT_FALSE(r.bTruncated);
    EXPECT_EQ(Body(r), "channel list");
    // Stops the test if the list is empty, since its first element is read next. A count of
    // exactly one also rules out a repeated request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].find("GET /channels.txt HTTP/1.1\r\n"), std::string::npos);
    // The line breaks on both sides make this match a whole header line, so a longer value that
    // merely starts with "MS" fails.
    EXPECT_NE(server.Requests()[0].find("\r\nUser-Agent: MS\r\n"), std::string::npos);
}

TEST_F(HttpTest, KeepsAtMostTheLimitAndMarksTheCut) {
    std::string strBig(100000, 'x');
    LoopbackHttpServer server([&](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("200 OK", strBig));
    });
    struct Case {
        size_t uMax;
        size_t uExpected;
        bool bTruncated;
    };
    // A cap of 0 keeps nothing and is still a success, marked as cut. A cap equal to the body,
    // 100000, is not a cut, and a larger one changes nothing.
    for (const Case& c :
         {Case{10, 10, true}, Case{0, 0, true}, Case{100000, 100000, false}, Case{200000, 100000, false}}) {
        // With a small cap the client may hang up before the whole body is sent. Send then returns
        // quietly and Run accepts the next connection, so one server can serve the whole table.
        plat::HttpResponse r = Get(server.Url("/big"), c.uMax);
        EXPECT_EQ(r.eResult, plat::HttpResult::Ok) << c.uMax;
        EXPECT_EQ(r.vBody.size(), c.uExpected) << c.uMax;
        EXPECT_EQ(r.bTruncated, c.bTruncated) << c.uMax;
    }
}

TEST_F(HttpTest, ErrorStatusStillDeliversTheBody) {
    LoopbackHttpServer server([](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("404 Not Found", "missing"));
    });
    plat::HttpResponse r = Get(server.Url("/x"));
    // The result tells whether the transfer worked; the server's refusal shows up in nStatus
    // alone.
    EXPECT_EQ(r.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(r.nStatus, 404);
    EXPECT_EQ(Body(r), "missing");
}

TEST_F(HttpTest, FollowsRedirectsOnlyToWebSchemes) {
    LoopbackHttpServer server([](int nFd, const std::string& strRequest) {
        // rfind with position 0 matches at the start of the request and nowhere else, and the
        // space after the path keeps "/file" from matching a longer path.
        if (strRequest.rfind("GET /file ", 0) == 0) {
            LoopbackHttpServer::Send(nFd,
                                     LoopbackHttpServer::Reply("302 Found", "", "Location: file:///etc/passwd\r\n"));
        } else if (strRequest.rfind("GET /moved ", 0) == 0) {
            // The target is relative, so the client must resolve it against the server's address.
            // It arrives here again as /target and gets the last branch.
            LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("302 Found", "", "Location: /target\r\n"));
        } else if (strRequest.rfind("GET /loop ", 0) == 0) {
            // Points back to itself, so the request ends just because the client gives up after a
            // number of redirects, which counts as a failed open.
            LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("302 Found", "", "Location: /loop\r\n"));
        } else {
            LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("200 OK", "target"));
        }
    });
    plat::HttpResponse moved = Get(server.Url("/moved"));
    EXPECT_EQ(moved.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(Body(moved), "target");

    plat::HttpResponse file = Get(server.Url("/file"));
    EXPECT_EQ(file.eResult, plat::HttpResult::OpenFailed);
    EXPECT_TRUE(file.vBody.empty());

    plat::HttpResponse loop = Get(server.Url("/loop"));
    EXPECT_EQ(loop.eResult, plat::HttpResult::OpenFailed);
}

TEST_F(HttpTest, RejectsOtherSchemesWithoutConnecting) {
    for (const char* szUrl : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x"}) {
        EXPECT_EQ(Get(szUrl).eResult, plat::HttpResult::BadRequest) << szUrl;
    }
    // Here no address is set at all, unlike the empty string in the loop above; both must give the
    // same result.
    plat::HttpRequest request;
    EXPECT_EQ(plat::HttpGet(request).eResult, plat::HttpResult::BadRequest);
}

TEST_F(HttpTest, RefusedConnectionFailsTheOpen) {
    int nPort = 0;
    {
        LoopbackHttpServer server([](int, const std::string&) {});
        // The number is kept after the server is gone, so the request goes to a port where nobody
        // listens any more.
        nPort = server.Port();
    }
    plat::HttpResponse r = Get("http://127.0.0.1:" + std::to_string(nPort) + "/", 64);
    EXPECT_EQ(r.eResult, plat::HttpResult::OpenFailed);
}

TEST_F(HttpTest, SilentServerTimesOutBeforeTheOpen) {
    // Accepts and reads the request, then says nothing past the client's time-out.
    LoopbackHttpServer server([](int, const std::string&) { usleep(600 * 1000); });
    auto start = std::chrono::steady_clock::now();
    plat::HttpResponse r = Get(server.Url("/"), 64, 300);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.eResult, plat::HttpResult::OpenFailed);
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

TEST_F(HttpTest, BodyThatStallsIsAFailedRead) {
    LoopbackHttpServer server([](int nFd, const std::string&) {
        // The headers are complete, so the open succeeds; then 7 of the 100 announced bytes arrive
        // and nothing more. That makes the time-out a failed read.
        LoopbackHttpServer::Send(nFd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
        // Hold the connection open past the client's time-out.
        usleep(600 * 1000);
    });
    plat::HttpResponse r = Get(server.Url("/"), 1024, 300);
    EXPECT_EQ(r.eResult, plat::HttpResult::ReadFailed);
    EXPECT_EQ(Body(r), "partial") << "what arrived before the stall is kept";
}

TEST_F(HttpTest, TheTransferEndsOnceTheLimitIsHeld) {
    // A longer length is announced, exactly the limit is sent, and then the server says nothing more.
    LoopbackHttpServer server([](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        // Longer than the 2000 ms bound below and shorter than the client's 5000 ms total, so a
        // reader that waited for more would miss the bound. The test itself still lasts these 3.5
        // seconds, because the server's destructor waits for the handler.
        usleep(3500 * 1000);
    });
    auto start = std::chrono::steady_clock::now();
    plat::HttpResponse r = Get(server.Url("/"), 10, 5000);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(Body(r), "0123456789");
    EXPECT_TRUE(r.bTruncated) << "the announced body is longer than the limit";
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000)) << "the reader does not wait for bytes it would not keep";
}

// A body that fills the limit exactly at the end of a piece (a chunk, or a read of a body up to the close):
// whether it is cut depends on what follows, which comes in a later read.
struct ExactLimitCase {
    const char* szName;
    std::string strHead;  // the status line and headers, up to the empty line
    std::string strFirst; // the piece that ends exactly at the limit
    std::string strRest;  // sent after a pause
    bool bTruncated;
};

// Takes Get and the proxy settings from HttpTest; the second base adds the parameter, as HttpTest
// itself has none.
class HttpExactLimitTest : public HttpTest, public testing::WithParamInterface<ExactLimitCase> {};

TEST_P(HttpExactLimitTest, TheCutIsMarkedOnlyWhenMoreFollows) {
    const ExactLimitCase& c = GetParam();
    LoopbackHttpServer server([&](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, c.strHead + c.strFirst);
        // The pause makes the two pieces arrive in separate reads. Sent together, they could be
        // read at once, and the case of a limit reached at the end of a read would not be met.
        usleep(200 * 1000);
        // For an empty strRest this sends nothing, and the close that Run does after the handler
        // is what ends the exchange.
        LoopbackHttpServer::Send(nFd, c.strRest);
    });
    // The cap of 10 is the length of "0123456789", the body part of strFirst in each row.
    plat::HttpResponse r = Get(server.Url("/"), 10);
    EXPECT_EQ(r.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(Body(r), "0123456789");
    EXPECT_EQ(r.bTruncated, c.bTruncated);
}

// Chunk sizes are hexadecimal, so the "a" in the rows below announces 10 bytes, exactly the cap. A
// following "3" chunk goes over it, while the "0" chunk ends the body with nothing cut.
const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
// With neither a length nor chunks, the close alone marks the end, so after 10 bytes the client
// cannot yet know whether more will come.
const std::string kUpToTheClose = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";

// In the last row the header already announces 10 bytes, so the body is known to be complete when
// the cap is reached.
INSTANTIATE_TEST_SUITE_P(
    Pieces, HttpExactLimitTest,
    testing::Values(ExactLimitCase{"ChunkThenMore", kChunked, "a\r\n0123456789\r\n", "3\r\nabc\r\n0\r\n\r\n", true},
                    ExactLimitCase{"ChunkThenTheEnd", kChunked, "a\r\n0123456789\r\n", "0\r\n\r\n", false},
                    ExactLimitCase{"UpToTheCloseThenMore", kUpToTheClose, "0123456789", "abc", true},
                    ExactLimitCase{"UpToTheClose", kUpToTheClose, "0123456789", "", false},
                    ExactLimitCase{"AnnouncedExactly",
                                   "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n", "0123456789",
                                   "", false}),
    [](const testing::TestParamInfo<ExactLimitCase>& info) { return std::string(info.param.szName); });

} // namespace
