// GameSocket framing over an in-memory socket: the known scramble of a message, the queue limit, the key
// sequence, the receive-side stream cases as a table, receive results, bind fallback and closed sockets.
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core_test_support.h"
#include "fake_socket_backend.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives GameSocket against a fake in-memory backend, so that byte streams, partial sends and
// errors can be set exactly. On the send side a test passes a plain message to ScrambleIntoQueue
// or SendMessage and compares what the fake recorded in m_vSent with values worked out by hand. On
// the receive side table rows are built into frames, queued on the fake, and pulled through
// Receive and then ReadMessage until no message is left. Message boxes go to a recorder, so a
// failure that shows one can be checked as text.
constexpr uint32_t kSocketMessage = kMainSocketMessage;

// Writes into the fixture's text list rather than one of its own, because ownership of this object
// passes to the platform layer. The list must outlive the time the recorder is installed.
class RecordingMessageBox : public plat::MessageBoxBackend {
public:
    explicit RecordingMessageBox(std::vector<std::string>* pTexts) : m_pTexts(pTexts) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned) override {
        m_pTexts->push_back(std::string(szCaption) + ": " + szText);
        return plat::kIDOK;
    }

private:
    std::vector<std::string>* m_pTexts;
};

class GameSocketFramingTest : public CoreGlobalsTest {
protected:
    void SetUp() override {
        CoreGlobalsTest::SetUp();
        m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<RecordingMessageBox>(&m_vBoxes));
    }
    void TearDown() override {
        // This must come before the fixture's members are destroyed, since the recorder writes
        // into m_vBoxes through a bare pointer.
        plat::SetMessageBoxBackend(std::move(m_pOldBox));
        CoreGlobalsTest::TearDown();
    }
    // The fake has recorded the hello bytes by the time Connect returns. Clearing them makes
    // offset 0 of m_vSent the first byte of the first framed message, which the offset checks in
    // the tests count on.
    void ConnectSocket() {
        ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
        m_backend.m_vSent.clear();
        m_backend.m_nSendCalls = 0;
    }

    // The fake takes effect by being constructed; it is never passed to the socket. Declared ahead
    // of m_socket, it is created before it and destroyed after it, so it is in place for the
    // socket's whole life.
    FakeSocketBackend m_backend;
    GameSocket m_socket;
    std::vector<std::string> m_vBoxes;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
};

TEST_F(GameSocketFramingTest, ConnectSendsHelloAndAsksForReadAndCloseNotices) {
    plat::SOCKET s = m_socket.Connect("127.0.0.1", 4321, 0, kSocketMessage);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(m_socket.GetSocketHandle(), s);
    EXPECT_EQ(m_backend.m_connectAddress.dwAddress, plat::kINADDR_LOOPBACK);
    EXPECT_EQ(m_backend.m_connectAddress.wPort, 4321);
    EXPECT_EQ(m_backend.m_uSelectMessage, kSocketMessage);
    EXPECT_EQ(m_backend.m_lSelectEvents, plat::FD_READ | plat::FD_CLOSE);
    // The hello goes out as four raw bytes without a message header, low byte first: 0x11223344
    // appears as 44 33 22 11.
    EXPECT_EQ(m_backend.m_vSent, (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
}

TEST_F(GameSocketFramingTest, FailedConnectLeavesTheSocketClosed) {
    m_backend.m_bFailConnect = true;
    EXPECT_EQ(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
    EXPECT_EQ(m_socket.GetSocketHandle(), 0u);
    EXPECT_EQ(m_backend.m_nCloseCalls, 1);
    EXPECT_EQ(m_socket.Connect("not-an-address", 4000, 0, kSocketMessage), 0u);
    EXPECT_TRUE(m_vBoxes.empty());
}

TEST_F(GameSocketFramingTest, TwelveByteMessageIsScrambledOverTypeIdAndTime) {
    ConnectSocket();
    g_nGameTime = 0x01020304;
    std::vector<uint8_t> vMessage = MakePlainMessage(0x0301, 12);
    ASSERT_EQ(m_socket.ScrambleIntoQueue(vMessage.data(), 12, 5), 1);

    // Plain header as the caller's buffer now holds it: size 12, key 5, time stamp = game time.
    EXPECT_EQ(GetMsgSize(vMessage.data()), 12);
    EXPECT_EQ(GetMsgKeyIndex(vMessage.data()), 5);
    EXPECT_EQ(GetMsgTime(vMessage.data()), 0x01020304u);
    EXPECT_EQ(GetMsgType(vMessage.data()), 0x0301);
    EXPECT_EQ(g_nLastSendTime, 0x01020304u);
    // Differences from position 5: +5, +12, -7, -4, +9, +20, -11, -6; their sum is the check byte.
    const int anDiff[8] = {5, 12, -7, -4, 9, 20, -11, -6};
    EXPECT_EQ(GetMsgCheck(vMessage.data()), 18);
    ASSERT_EQ(m_backend.m_vSent.size(), 12u);
    EXPECT_EQ(m_backend.m_vSent[0], 12);
    EXPECT_EQ(m_backend.m_vSent[1], 0);
    EXPECT_EQ(m_backend.m_vSent[2], 5);
    EXPECT_EQ(m_backend.m_vSent[3], 18);
    // Offsets 0 to 3 travel plain, because a receiver needs size and key before it can unscramble
    // the rest. The cast wraps each sum at 256, so negative differences work as byte arithmetic.
    for (int i = 4; i < 12; ++i) {
        EXPECT_EQ(m_backend.m_vSent[i], static_cast<uint8_t>(vMessage[i] + anDiff[i - 4])) << "offset " << i;
    }
}

TEST_F(GameSocketFramingTest, CallerBodyStaysPlainAndLongMessagesWrapThePosition) {
    ConnectSocket();
    std::vector<uint8_t> vMessage = MakePlainMessage(77, 600, 3);
    std::vector<uint8_t> vBody(vMessage.begin() + 12, vMessage.end());
    ASSERT_EQ(m_socket.ScrambleIntoQueue(vMessage.data(), 600, 250), 1);
    EXPECT_EQ(std::vector<uint8_t>(vMessage.begin() + 12, vMessage.end()), vBody);
    uint8_t byCheck = 0;
    // With key 250, the 596 scrambled bytes carry the position past 255, the largest value a key
    // byte can hold. The check byte is the sum of the differences modulo 256, so it is gathered in
    // a uint8_t.
    for (size_t i = 4; i < 600; ++i) {
        uint8_t byDiff = HandDifference(i, 250);
        byCheck = static_cast<uint8_t>(byCheck + byDiff);
        ASSERT_EQ(m_backend.m_vSent[i], static_cast<uint8_t>(vMessage[i] + byDiff)) << "offset " << i;
    }
    EXPECT_EQ(m_backend.m_vSent[3], byCheck);
}

// Two messages take the queue to 65535 + 65520 = 131055 bytes. A further 17 would make 131072 and
// are refused before the header is touched, while 16 make 131071 and are accepted.
TEST_F(GameSocketFramingTest, QueueLimitDropsTheMessageThatWouldFillIt) {
    ConnectSocket();
    m_backend.m_nSendLimit = 0; // nothing leaves: the queue only grows
    std::vector<uint8_t> vBig = MakePlainMessage(1, 65535);
    ASSERT_EQ(m_socket.ScrambleIntoQueue(vBig.data(), 65535, 1), 1);
    vBig = MakePlainMessage(1, 65520);
    ASSERT_EQ(m_socket.ScrambleIntoQueue(vBig.data(), 65520, 1), 1);
    ASSERT_EQ(m_socket.GetQueueLength(), 131055);

    std::vector<uint8_t> vExact = MakePlainMessage(2, 17);
    std::vector<uint8_t> vUntouched = vExact;
    EXPECT_EQ(m_socket.ScrambleIntoQueue(vExact.data(), 17, 1), 0);
    EXPECT_EQ(vExact, vUntouched);
    EXPECT_EQ(m_socket.GetQueueLength(), 131055);

    std::vector<uint8_t> vFits = MakePlainMessage(2, 16);
    EXPECT_EQ(m_socket.ScrambleIntoQueue(vFits.data(), 16, 1), 1);
    EXPECT_EQ(m_socket.GetQueueLength(), 131071);
}

TEST_F(GameSocketFramingTest, UnsentBytesGoOutWithTheNextFlush) {
    ConnectSocket();
    m_backend.m_nSendLimit = 5;
    std::vector<uint8_t> vFirst = MakePlainMessage(10, 20);
    // The queueing flushes once and SendMessage once more: one send each, 5 bytes taken each time.
    EXPECT_TRUE(m_socket.SendMessage(vFirst.data(), 20));
    EXPECT_EQ(m_backend.m_nSendCalls, 2);
    EXPECT_EQ(m_backend.m_vSent.size(), 10u);
    // Of 20 bytes 10 have left, yet the length reads 15, because it still counts the 5 bytes of
    // the last send that lie before the send position: 15 - 5 = 10 bytes remain to go.
    EXPECT_EQ(m_socket.GetQueueLength(), 15);
    EXPECT_EQ(m_socket.GetSendPosition(), 5);
    // A limit of -1 lets the fake take everything. The 10 old bytes go out ahead of the 14 new
    // ones, 10 + 24 = 34 in all, so the second message starts at offset 20.
    m_backend.m_nSendLimit = -1;
    std::vector<uint8_t> vSecond = MakePlainMessage(11, 14);
    EXPECT_TRUE(m_socket.SendMessage(vSecond.data(), 14));
    EXPECT_EQ(m_backend.m_vSent.size(), 34u);
    EXPECT_EQ(m_socket.GetQueueLength(), 0);
    EXPECT_EQ(GetMsgSize(m_backend.m_vSent.data() + 20), 14);
}

TEST_F(GameSocketFramingTest, SendOnClosedSocketFailsAndLeavesTheHeader) {
    g_nGameTime = 5000;
    g_nLastSendTime = 1234;
    std::vector<uint8_t> vMessage = MakePlainMessage(9, 16);
    // This is a size that framing 16 bytes would not write, so a header stamped before the closed
    // socket is noticed would show up in the comparison.
    SetMsgU16(vMessage.data(), 0, 0xBEEF);
    std::vector<uint8_t> vBefore = vMessage;
    EXPECT_FALSE(m_socket.SendMessage(vMessage.data(), 16));
    EXPECT_EQ(vMessage, vBefore);
    EXPECT_EQ(g_nLastSendTime, 1234u);
    EXPECT_EQ(m_backend.m_nSendCalls, 0);
}

TEST_F(GameSocketFramingTest, UnframableSizesAreRefused) {
    ConnectSocket();
    std::vector<uint8_t> vMessage = MakePlainMessage(9, 16);
    // 11 bytes cannot hold the 12-byte header, and 0x10000 does not fit the 16-bit size field. The
    // buffer has just 16 bytes, so the large size has to be refused before the body is read.
    EXPECT_EQ(m_socket.ScrambleIntoQueue(vMessage.data(), 11, 1), 0);
    EXPECT_EQ(m_socket.ScrambleIntoQueue(nullptr, 16, 1), 0);
    EXPECT_EQ(m_socket.ScrambleIntoQueue(vMessage.data(), 0x10000, 1), 0);
    EXPECT_EQ(m_socket.GetQueueLength(), 0);
    EXPECT_TRUE(m_backend.m_vSent.empty());
}

TEST_F(GameSocketFramingTest, KeySequenceUseAndRestart) {
    ConnectSocket();
    auto keyOfNext = [&]() {
        std::vector<uint8_t> vMessage = MakePlainMessage(3, 12);
        m_socket.SendMessage(vMessage.data(), 12);
        return static_cast<int>(GetMsgKeyIndex(vMessage.data()));
    };
    // Seeds twice with the same value: the first run foretells the keys, the second lets the
    // socket draw them. This holds only while the socket takes one std::rand value for each
    // message and nothing else draws in between.
    auto expectRandomKeys = [&](int nCount) {
        std::srand(99);
        std::vector<int> vExpected;
        for (int i = 0; i < nCount; ++i) {
            vExpected.push_back(std::rand() % 256);
        }
        std::srand(99);
        for (int i = 0; i < nCount; ++i) {
            EXPECT_EQ(keyOfNext(), vExpected[i]) << "random key " << i;
        }
    };
    // Before any login reply: random keys.
    expectRandomKeys(3);

    uint8_t abySequence[16];
    // Each sequence byte is XORed with the mask 0x5A to give the key index: 0x30 gives 0x6A, and
    // 0x31 gives 0x6B.
    for (int i = 0; i < 16; ++i) {
        abySequence[i] = static_cast<uint8_t>(0x30 + i);
    }
    abySequence[7] = 0x5A; // masks to key index 0, which is used as it is
    m_socket.SetOutgoingKeySequence(abySequence);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(keyOfNext(), abySequence[i] ^ 0x5A) << "sequence key " << i;
    }
    // From the 17th message on: random again.
    expectRandomKeys(2);
    // A second login reply restarts at the first byte.
    m_socket.SetOutgoingKeySequence(abySequence);
    EXPECT_EQ(keyOfNext(), abySequence[0] ^ 0x5A);
    EXPECT_EQ(keyOfNext(), abySequence[1] ^ 0x5A);
    // A sequence whose first byte is 0 is no sequence.
    uint8_t abyEmpty[16] = {0, 1, 2, 3};
    // 14 keys of the earlier sequence are still unused here; setting an empty one discards them,
    // and random keys return at once.
    m_socket.SetOutgoingKeySequence(abyEmpty);
    expectRandomKeys(2);
}

TEST_F(GameSocketFramingTest, ReceiveResults) {
    ConnectSocket();
    // Nothing to read on a non-blocking socket is "nothing read", not an error.
    EXPECT_EQ(m_socket.Receive(), 1);
    EXPECT_EQ(m_socket.GetReceiveFill(), 0);
    m_backend.m_nRecvError = plat::WSAECONNRESET;
    EXPECT_EQ(m_socket.Receive(), 0);
    m_backend.m_nRecvError = 0;
    // A full buffer: -1, nothing read.
    m_backend.QueueReceive(std::vector<uint8_t>(65536, 0xFF));
    m_backend.QueueReceive(std::vector<uint8_t>(65536, 0xFF));
    m_backend.QueueReceive(std::vector<uint8_t>(10, 0xFF));
    // Each call takes one queued block: 65536 + 65536 fill the 131072-byte buffer exactly, so the
    // 10 bytes queued last stay with the backend.
    EXPECT_EQ(m_socket.Receive(), 1);
    EXPECT_EQ(m_socket.Receive(), 1);
    EXPECT_EQ(m_socket.GetReceiveFill(), 131072);
    EXPECT_EQ(m_socket.Receive(), -1);
    EXPECT_EQ(m_socket.GetReceiveFill(), 131072);
}

TEST_F(GameSocketFramingTest, BindFallbackPorts) {
    // The step is a global that grows with each fallback attempt and carries over from one Connect
    // to the next, so the test starts it at 0. Attempt n uses port 5000 + 10 * n: the first
    // Connect tries 5010 and 5020, the second goes on with 5030.
    g_nBindPortStep = 0;
    m_backend.m_bFailAnyPortBind = true;
    m_backend.m_nFailPortBinds = 1;
    ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
    EXPECT_EQ(m_backend.m_vBindPorts, (std::vector<uint16_t>{0, 5010, 5020}));

    m_backend.m_vBindPorts.clear();
    ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
    EXPECT_EQ(m_backend.m_vBindPorts, (std::vector<uint16_t>{0, 5030}));
    EXPECT_TRUE(m_vBoxes.empty());

    m_backend.m_vBindPorts.clear();
    // Two refused fallback ports are the limit: after 5040 and 5050 Connect gives up, shows the
    // box and returns 0 instead of trying 5060.
    m_backend.m_nFailPortBinds = 2;
    EXPECT_EQ(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
    EXPECT_EQ(m_backend.m_vBindPorts, (std::vector<uint16_t>{0, 5040, 5050}));
    EXPECT_EQ(m_socket.GetSocketHandle(), 0u);
    EXPECT_EQ(m_vBoxes, (std::vector<std::string>{"ERROR: Binding fail"}));
}

TEST_F(GameSocketFramingTest, SocketCreationFailureShowsItsBox) {
    m_backend.m_bFailSocket = true;
    EXPECT_EQ(m_socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);
    EXPECT_EQ(m_vBoxes, (std::vector<std::string>{"ERROR: Initialize socket fai"}));
}

// Receive side: each case is the stream as successive receives, and what ReadMessage gives after each one.
struct FrameShape {
    uint16_t wType;
    uint16_t wSize;
    int nCheckDelta = 0; // added to the correct check byte
    int nSizeField = -1; // a size field other than the frame's length (the frame is then 12 bytes)
};

struct ReadResult {
    uint16_t wType; // 0: no message
    int nError;
    int nDetail;
    size_t uAfterReceive; // the receive after which it appears
};

struct StreamCase {
    const char* szName;
    std::vector<std::vector<FrameShape>> vReceives;
    size_t uSplitBytes; // 0: each receive delivers its frames at once; n: the whole stream n bytes at a time
    std::vector<ReadResult> vExpected;
};

std::ostream& operator<<(std::ostream& rOut, const StreamCase& rCase) {
    return rOut << rCase.szName;
}

std::vector<uint8_t> BuildFrame(const FrameShape& rShape, uint8_t byKey) {
    std::vector<uint8_t> vFrame = MakePlainMessage(rShape.wType, rShape.wSize, static_cast<uint8_t>(rShape.wType));
    FrameMessageInPlace(MakeHandProfile(), vFrame.data(), rShape.wSize, byKey);
    vFrame[3] = static_cast<uint8_t>(vFrame[3] + rShape.nCheckDelta);
    if (rShape.nSizeField >= 0) {
        SetMsgU16(vFrame.data(), 0, static_cast<uint16_t>(rShape.nSizeField));
    }
    return vFrame;
}

std::vector<StreamCase> MakeStreamCases() {
    std::vector<StreamCase> v;
    v.push_back({"TwelveByteMessage", {{{100, 12}}}, 0, {{100, 0, 0, 0}}});
    v.push_back({"TwoMessagesInOneReceive", {{{101, 40}, {102, 12}}}, 0, {{101, 0, 0, 0}, {102, 0, 0, 0}}});
    // 40 + 12 bytes one at a time: the first appears with its 40th byte, the second with the 52nd.
    v.push_back({"OneBytePerReceive", {{{103, 40}, {104, 12}}}, 1, {{103, 0, 0, 39}, {104, 0, 0, 51}}});
    v.push_back({"MessageSplitAcrossReceives", {{{105, 300}}}, 128, {{105, 0, 0, 2}}});
    v.push_back(
        {"BadCheckByteIsReturnedOnceThenTheNext", {{{106, 20, 1}, {107, 16}}}, 0, {{106, 1, 20, 0}, {107, 0, 0, 0}}});
    for (int n = 0; n < 12; ++n) {
        // StreamCase keeps only the c_str() pointer. A deque does not move its elements on
        // push_back, and being static it outlives this function; strings in a growing vector could
        // be moved and leave earlier names dangling.
        static std::deque<std::string> s_dqNames;
        s_dqNames.push_back("SizeField" + std::to_string(n));
        // The bad frame and a good one behind it are dropped; the next receive starts a fresh stream.
        v.push_back(
            {s_dqNames.back().c_str(), {{{108, 12, 0, n}, {109, 20}}, {{110, 12}}}, 0, {{0, 2, n, 0}, {110, 0, 0, 1}}});
    }
    return v;
}

class ReceiveStreamTest : public CoreGlobalsTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(ReceiveStreamTest, ReadsWhatTheTableSays) {
    const StreamCase& rCase = GetParam();
    FakeSocketBackend backend;
    GameSocket socket;
    ASSERT_NE(socket.Connect("127.0.0.1", 4000, 0, kSocketMessage), 0u);

    std::vector<std::vector<uint8_t>> vChunks;
    uint8_t byKey = 17;
    for (const auto& rFrames : rCase.vReceives) {
        std::vector<uint8_t> vChunk;
        for (const FrameShape& rShape : rFrames) {
            std::vector<uint8_t> vFrame = BuildFrame(rShape, byKey);
            // Gives successive frames different keys, 17, then 122, then 857 modulo 256 = 89, so a
            // frame read with its neighbour's key would not come out right.
            byKey = static_cast<uint8_t>(byKey * 7 + 3);
            vChunk.insert(vChunk.end(), vFrame.begin(), vFrame.end());
        }
        vChunks.push_back(vChunk);
    }
    if (rCase.uSplitBytes != 0) {
        std::vector<uint8_t> vAll;
        for (const auto& rChunk : vChunks) {
            vAll.insert(vAll.end(), rChunk.begin(), rChunk.end());
        }
        vChunks.clear();
        for (size_t i = 0; i < vAll.size(); i += rCase.uSplitBytes) {
            vChunks.emplace_back(vAll.begin() + i, vAll.begin() + std::min(vAll.size(), i + rCase.uSplitBytes));
        }
    }

    std::vector<ReadResult> vGot;
    for (size_t r = 0; r < vChunks.size(); ++r) {
        backend.QueueReceive(vChunks[r]);
        ASSERT_EQ(socket.Receive(), 1);
        // Reads until nothing comes back, since one receive may complete several messages. A null
        // result with nError 0 means that no whole message is there; with another nError it stands
        // for a dropped stream and is recorded as type 0. Starting at -1 makes a call that leaves
        // nError unwritten visible.
        for (;;) {
            int nError = -1;
            int nDetail = 0;
            uint8_t* pMessage = socket.ReadMessage(&nError, &nDetail);
            if (pMessage == nullptr) {
                if (nError != 0) {
                    vGot.push_back({0, nError, nDetail, r});
                }
                break;
            }
            uint16_t wType = GetMsgType(pMessage);
            // The detail matters only along with an error, so it is recorded as 0 for good
            // messages. For the bad check byte it is the frame's size, 20, and for a bad size
            // field the field's value.
            vGot.push_back({wType, nError, nError != 0 ? nDetail : 0, r});
            // Every returned message is fully unscrambled, a bad check byte included.
            std::vector<uint8_t> vExpected = MakePlainMessage(wType, GetMsgSize(pMessage), static_cast<uint8_t>(wType));
            EXPECT_TRUE(std::equal(vExpected.begin() + 4, vExpected.end(), pMessage + 4)) << "type " << wType;
        }
    }
    ASSERT_EQ(vGot.size(), rCase.vExpected.size());
    for (size_t i = 0; i < vGot.size(); ++i) {
        EXPECT_EQ(vGot[i].wType, rCase.vExpected[i].wType) << "read " << i;
        EXPECT_EQ(vGot[i].nError, rCase.vExpected[i].nError) << "read " << i;
        EXPECT_EQ(vGot[i].nDetail, rCase.vExpected[i].nDetail) << "read " << i;
        EXPECT_EQ(vGot[i].uAfterReceive, rCase.vExpected[i].uAfterReceive) << "read " << i;
    }
    // Everything taken: a further read gives nothing, no error, and an empty buffer.
    int nError = -1;
    EXPECT_EQ(socket.ReadMessage(&nError, nullptr), nullptr);
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(socket.GetReceiveFill(), 0);
    EXPECT_EQ(socket.GetReadPosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(Framing, ReceiveStreamTest, ::testing::ValuesIn(MakeStreamCases()),
                         [](const ::testing::TestParamInfo<StreamCase>& rInfo) { return rInfo.param.szName; });

} // namespace
