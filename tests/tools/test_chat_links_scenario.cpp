// The chat links' scenario on a real test-server instance, driven by a plain socket client: the feature is
// opened at the field start with a linked line and the hostile forms after it (last a line long enough to
// be cut inside its code), creates get their links or a refusal, a fetch is "not ready" once and then
// answered, and a line with a code is said back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "tools/scenario_session.h"

namespace {

using testserver::ScenarioHost;

// The low half of link id 0x10007 is also 7, but there it is the slot that was asked for, not this
// id.
constexpr uint16_t kOwnId = 7;

std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
    return qeltest::ScenarioMessage(wType, uSize, kOwnId);
}

// The four values fill bytes 12 to 27, so 28 bytes is the exact size of the request. A negative
// slot goes out as its two's complement: -1 is written as 0xFFFFFFFF.
std::vector<uint8_t> LinkRequest(int32_t nMode, int32_t nKind, int32_t nSlot, int32_t nLinkId) {
    std::vector<uint8_t> v = Message(4044, 28);
    SetMsgU32(v.data(), 12, uint32_t(nMode));
    SetMsgU32(v.data(), 16, uint32_t(nKind));
    SetMsgU32(v.data(), 20, uint32_t(nSlot));
    SetMsgU32(v.data(), 24, uint32_t(nLinkId));
    return v;
}

// The defaulted comparison covers all five fields, so one EXPECT_EQ checks a whole answer. Bytes
// 28 to 31 and 34 to 39 of the record are not read into it, and a change there goes unnoticed by
// these tests.
struct Reply {
    int32_t nMode, nResult, nLinkId, nKind;
    int16_t nCode;
    bool operator==(const Reply&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison
// fails; without it the failure would show only raw bytes.
std::ostream& operator<<(std::ostream& os, const Reply& r) {
    return os << "{" << r.nMode << ", " << r.nResult << ", " << r.nLinkId << ", " << r.nKind << ", " << r.nCode << "}";
}

class ChatLinksScenario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_session.Start("chat_links.txt", kOwnId));
    }
    // GoogleTest runs this even after the ASSERT in SetUp has failed, so Stop is also called on a
    // session that did not start.
    void TearDown() override {
        m_session.Stop();
    }
    std::vector<uint8_t> Next(int nTimeoutMs = 3000) {
        return m_session.Next(nTimeoutMs);
    }
    // Takes the next message and unpacks it as a 4045 record. The size is checked with EXPECT and
    // a plain return because ASSERT cannot be used in a function that returns a value. A record of
    // another size gives an all-zero Reply, so the offsets up to 33 are not read from a short
    // buffer.
    Reply NextReply(int nTimeoutMs = 3000) {
        const std::vector<uint8_t> v = Next(nTimeoutMs);
        EXPECT_EQ(v.size(), 40u);
        if (v.size() != 40u) {
            return {};
        }
        EXPECT_EQ(GetMsgType(v.data()), 4045);
        return {int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)), int32_t(GetMsgU32(v.data(), 20)),
                int32_t(GetMsgU32(v.data(), 24)), int16_t(GetMsgU16(v.data(), 32))};
    }
    // Copies 128 bytes and then cuts at the first zero through c_str(). The caller must have
    // checked the size: offset 28 reads up to byte 155, well inside a 288-byte line. The name at
    // 12 needs its zero before byte 28, or the text would be joined to it.
    static std::string Text(const std::vector<uint8_t>& v, size_t uOffset) {
        return std::string(reinterpret_cast<const char*>(v.data() + uOffset), 128).c_str();
    }

    qeltest::ScenarioSession m_session;
};

TEST_F(ChatLinksScenario, TheFieldStartOpensTheLinksThenSendsTheHostileForms) {
    ASSERT_TRUE(m_session.Send(Message(1953, 16)));
    EXPECT_EQ(NextReply(), (Reply{0, 1, 0, 0, 0}));
    const std::vector<uint8_t> vLine = Next();
    ASSERT_EQ(vLine.size(), 288u);
    EXPECT_EQ(Text(vLine, 12), "Linker");
    // After ESC and L come six hex digits of link id and four of item code: 010007 is link 0x10007
    // and 0450 is 1104, the pair a create for slot 7 returns.
    EXPECT_EQ(Text(vLine, 28), "Look: \x1bL0100070450 mine");
    std::vector<size_t> vSizes;
    for (int i = 0; i < 3; ++i) {
        // NextReply does not fit here, as it fails on a size other than 40, and these three are
        // wrong in size on purpose. The type shows that they are otherwise addressed as link
        // replies.
        const std::vector<uint8_t> v = Next();
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(GetMsgType(v.data()), 4045);
        vSizes.push_back(v.size());
    }
    EXPECT_EQ(vSizes, (std::vector<size_t>{12, 39, 41}));
    const std::vector<uint8_t> vLower = Next();
    ASSERT_EQ(vLower.size(), 288u);
    EXPECT_EQ(Text(vLower, 28), "\x1bL01000a0450 lowercase");
    // Long enough for the client's cut, which falls inside the code (text bytes 36..47).
    const std::vector<uint8_t> vSplit = Next();
    ASSERT_EQ(vSplit.size(), 288u);
    EXPECT_EQ(Text(vSplit, 28), "Split over two rows, the gloves go: \x1bL0100070450 joined");
    // Pins the code's position: rewording the scenario's line so that the code moves would take
    // the client's cut out of it.
    EXPECT_EQ(Text(vSplit, 28).find('\x1b'), 36u);
}

TEST_F(ChatLinksScenario, CreatesGetTheLinkOfTheSlotOrARefusal) {
    // The link id carries the slot in its low half: slot 7 gives 0x10007 and slot 33, which is
    // 0x21, gives 0x10021. The refusal repeats the kind, 3, but leaves link and code at 0.
    ASSERT_TRUE(m_session.Send(LinkRequest(1, 0, 7, 0)));
    EXPECT_EQ(NextReply(), (Reply{1, 1, 0x10007, 0, 1104}));
    ASSERT_TRUE(m_session.Send(LinkRequest(1, 0, 33, 0)));
    EXPECT_EQ(NextReply(), (Reply{1, 1, 0x10021, 0, 1201}));
    ASSERT_TRUE(m_session.Send(LinkRequest(1, 3, -1, 0)));
    EXPECT_EQ(NextReply(), (Reply{1, -2, 0, 3, 0}));
}

TEST_F(ChatLinksScenario, AFetchIsNotReadyOnceThenAnsweredAndAnUnknownLinkHasExpired) {
    // This one request brings two replies, first -1 and then 1. Both must be taken before the next
    // request is sent, or its check would meet the leftover reply.
    ASSERT_TRUE(m_session.Send(LinkRequest(2, 0, 0, 0x10007)));
    EXPECT_EQ(NextReply(), (Reply{2, -1, 0x10007, 0, 0}));
    EXPECT_EQ(NextReply(), (Reply{2, 1, 0x10007, 0, 1104}));
    ASSERT_TRUE(m_session.Send(LinkRequest(2, 0, 0, 0x10007)));
    EXPECT_EQ(NextReply(), (Reply{2, 1, 0x10007, 0, 1104}));
    ASSERT_TRUE(m_session.Send(LinkRequest(2, 0, 0, 0x0BAD00)));
    EXPECT_EQ(NextReply(), (Reply{2, -3, 0x0BAD00, 0, 0}));
}

TEST_F(ChatLinksScenario, ALineStartingWithACodeIsSaidBackByLinker) {
    // The spoken text starts at byte 16 of the request but at byte 28 of the line that comes back,
    // after the speaker's name.
    std::vector<uint8_t> vSay = Message(819, 144);
    const char szText[] = "\x1bL0100070450 here";
    std::memcpy(vSay.data() + 16, szText, sizeof(szText) - 1);
    ASSERT_TRUE(m_session.Send(vSay));
    const std::vector<uint8_t> v = Next();
    ASSERT_EQ(v.size(), 288u);
    EXPECT_EQ(GetMsgType(v.data()), 820);
    EXPECT_EQ(Text(v, 12), "Linker");
    EXPECT_EQ(Text(v, 28), szText);
    std::vector<uint8_t> vPlain = Message(819, 144);
    std::memcpy(vPlain.data() + 16, "plain", 5);
    ASSERT_TRUE(m_session.Send(vPlain));
    // Silence is the expected result, so this wait runs to its end; 400 ms instead of the default
    // 3000 keeps the test short.
    EXPECT_TRUE(Next(400).empty());
}

} // namespace
