// KXHuman::OnPacketEvent: acceptance by header id, the handler of each of the 26 types, the size table, the
// copy each handler gets, and the move kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_dispatch.h"
#include "effects/effect_fixture.h"
#include "test_human_dispatch_builders.h"

namespace {

using humanmsg::Message;

// A character that records which handler got which bytes instead of acting on them.
class RecordingHuman : public KXHuman {
public:
    using KXHuman::KXHuman;
    struct Call {
        std::string strHandler;
        // Kept for comparing addresses, not for reading: the buffer need not outlive the call.
        // vBytes holds the content.
        const uint8_t* pBytes;
        std::vector<uint8_t> vBytes;
    };
    std::vector<Call> m_vCalls;

    // The length comes from the message's own size field, so a message longer than its minimum is
    // recorded in full.
    int Record(const char* szName, const uint8_t* p, int nResult) {
        m_vCalls.push_back(Call{szName, p, std::vector<uint8_t>(p, p + GetMsgSize(p))});
        return nResult;
    }
// Each override runs the real KXHuman handler first, because that call is an argument of Record,
// and returns its result. The bytes are therefore those left after the handler ran, and the tests
// see the real return values. A new handler needs its own line below to be recorded.
#define QEL_RECORD(name)                                                                                               \
    int name(const uint8_t* p) override {                                                                              \
        return Record(#name, p, KXHuman::name(p));                                                                     \
    }
    QEL_RECORD(OnReceiveMove)
    QEL_RECORD(OnReceiveSlide)
    QEL_RECORD(OnReceiveJump)
    QEL_RECORD(OnReceiveRemove)
    QEL_RECORD(OnReceiveBars)
    QEL_RECORD(OnReceiveItemSlot)
    QEL_RECORD(OnReceiveFullInventory)
    QEL_RECORD(OnReceiveValueGain)
    QEL_RECORD(OnReceiveHostileFlag)
    QEL_RECORD(OnReceiveAmount)
    QEL_RECORD(OnReceiveChat)
    QEL_RECORD(OnReceiveChatCommand)
    QEL_RECORD(OnReceiveStatus)
    QEL_RECORD(OnReceiveProgress)
    QEL_RECORD(OnReceiveEmote)
    QEL_RECORD(OnReceiveAppearance)
    QEL_RECORD(OnReceiveTradeOffer)
    QEL_RECORD(OnReceiveTradeCancel)
    QEL_RECORD(OnReceiveTradeConfirm)
    QEL_RECORD(OnReceiveChallenge)
    QEL_RECORD(OnReceiveSpecialEffect)
    QEL_RECORD(OnReceiveGold)
    QEL_RECORD(OnReceiveOwnAffects)
#undef QEL_RECORD
};

class HumanDispatchTest : public qeltest::EffectTest {
protected:
    // The character gets its id in m_nValue, which messages are matched against, and joins the
    // object group so that the manager's walk can find it too.
    void SetUp() override {
        EffectTest::SetUp();
        m_pHuman = new RecordingHuman(m_pScene);
        m_pHuman->m_nValue = kId;
        m_pHuman->m_bDead = 1; // a dead character ignores walks: the kinds are seen without moving it
        m_pScene->m_pObjectGroup->AddChild(m_pHuman);
    }
    static constexpr uint16_t kId = 1234;
    RecordingHuman* m_pHuman = nullptr;
};

struct TypeCase {
    uint16_t wType;
    // Smallest size accepted: one byte less and the message is dropped, while more is fine.
    size_t uMinSize;
    const char* szHandler; // null: nothing recorded (the pass-on types)
    // 1 means the message is consumed, 0 lets it go on to other objects.
    int nResult;
};

// A move message's kind is 0 in these rows, so moves reach the walk handler.
const TypeCase kTypeCases[] = {
    {870, 52, "OnReceiveMove", 1},
    {872, 52, "OnReceiveMove", 1},
    {876, 52, "OnReceiveMove", 1},
    {261, 12, nullptr, 0},
    {262, 12, nullptr, 0},
    {970, 12, nullptr, 0},
    {357, 16, "OnReceiveRemove", 1},
    {385, 28, "OnReceiveBars", 1},
    {386, 24, "OnReceiveItemSlot", 1},
    {389, 1008, "OnReceiveFullInventory", 1},
    {394, 18, "OnReceiveValueGain", 1},
    {403, 16, "OnReceiveHostileFlag", 1},
    {463, 16, "OnReceiveAmount", 1},
    {819, 144, "OnReceiveChat", 0}, // not taken: this scene has no chat toggle
    {820, 288, "OnReceiveChatCommand", 1},
    {822, 149, "OnReceiveStatus", 1},
    {823, 44, "OnReceiveProgress", 1},
    {874, 20, "OnReceiveEmote", 1},
    {875, 68, "OnReceiveAppearance", 1},
    {899, 156, "OnReceiveTradeOffer", 1},
    {900, 12, "OnReceiveTradeCancel", 1},
    {902, 12, "OnReceiveTradeConfirm", 1},
    {927, 20, "OnReceiveChallenge", 1},
    {941, 16, "OnReceiveSpecialEffect", 1},
    {943, 16, "OnReceiveGold", 1},
    {953, 268, "OnReceiveOwnAffects", 1},
};

class HumanDispatchTypeTest : public HumanDispatchTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(HumanDispatchTypeTest, MessageWithTheIdReachesItsHandlerAsACopy) {
    const TypeCase& c = GetParam();
    // Three bytes over the minimum show that the size is a lower bound and that the extra bytes
    // reach the handler.
    std::vector<uint8_t> v = Message(c.wType, kId, c.uMinSize + 3);
    // The body gets a pattern so that shifted or missing bytes show up; the header is left alone
    // because the dispatch reads size, type and id from it.
    for (size_t i = kMsgHeaderSize; i < v.size(); ++i) {
        v[i] = uint8_t(i * 7);
    }
    // The pattern would put 0x70, 0x77, 0x7E and 0x85 at offset 16, a negative kind when read as
    // little-endian, and negative kinds reach no handler. Kind 0 is the walk.
    if (c.wType == 870 || c.wType == 872 || c.wType == 876) {
        SetMsgU32(v.data(), 16, 0);
    }
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pHuman->OnPacketEvent(c.wType, v.data()), c.nResult);
    EXPECT_EQ(v, vBefore);
    if (c.szHandler == nullptr) {
        EXPECT_TRUE(m_pHuman->m_vCalls.empty());
        return;
    }
    ASSERT_EQ(m_pHuman->m_vCalls.size(), 1u);
    EXPECT_EQ(m_pHuman->m_vCalls[0].strHandler, c.szHandler);
    // The handler works on a copy: the address differs from the caller's buffer, which was found
    // unchanged above.
    EXPECT_NE(m_pHuman->m_vCalls[0].pBytes, v.data());
    EXPECT_EQ(m_pHuman->m_vCalls[0].vBytes, v);
}

// The size is valid, so the id is the reason for the 0: another object may still want the message.
TEST_P(HumanDispatchTypeTest, MessageAboutAnotherObjectGoesOn) {
    const TypeCase& c = GetParam();
    std::vector<uint8_t> v = Message(c.wType, kId + 1, c.uMinSize);
    EXPECT_EQ(m_pHuman->OnPacketEvent(c.wType, v.data()), 0);
    EXPECT_TRUE(m_pHuman->m_vCalls.empty());
}

// A nonzero m_dwRemoveTime marks the character as removed. It then answers 0 even for its own id.
TEST_P(HumanDispatchTypeTest, RemovedCharacterIgnoresItsOwnMessages) {
    const TypeCase& c = GetParam();
    m_pHuman->m_dwRemoveTime = 500;
    std::vector<uint8_t> v = Message(c.wType, kId, c.uMinSize);
    EXPECT_EQ(m_pHuman->OnPacketEvent(c.wType, v.data()), 0);
    EXPECT_TRUE(m_pHuman->m_vCalls.empty());
}

// Size fields below the header size included: the socket never hands those on, the check still holds.
TEST_P(HumanDispatchTypeTest, EveryShorterSizeIsDroppedWithOneLogLine) {
    const TypeCase& c = GetParam();
    // Short messages return 1, also for the types that otherwise pass on with 0: the size is
    // checked before that choice, and a message cut short goes no further.
    for (size_t uSize = 0; uSize < c.uMinSize; ++uSize) {
        const size_t uLinesBefore = CountInLog("Short message");
        std::vector<uint8_t> v = Message(c.wType, kId, uSize);
        EXPECT_EQ(m_pHuman->OnPacketEvent(c.wType, v.data()), 1) << uSize;
        EXPECT_EQ(CountInLog("Short message"), uLinesBefore + 1) << uSize;
    }
    EXPECT_TRUE(m_pHuman->m_vCalls.empty());
    // Exactly the minimum gets through, which fixes the boundary.
    std::vector<uint8_t> v = Message(c.wType, kId, c.uMinSize);
    m_pHuman->OnPacketEvent(c.wType, v.data());
    EXPECT_EQ(m_pHuman->m_vCalls.size(), c.szHandler != nullptr ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, HumanDispatchTypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& i) { return std::to_string(i.param.wType); });

TEST_F(HumanDispatchTest, TableHoldsTheTwentySixTypes) {
    // Ties the cases to the table's own count, so a type added there without a row here fails.
    ASSERT_EQ(std::size(kTypeCases), size_t(kHumanMessageTypes));
    for (const TypeCase& c : kTypeCases) {
        const HumanMessageRow* pRow = FindHumanMessageRow(c.wType);
        ASSERT_NE(pRow, nullptr) << c.wType;
        EXPECT_EQ(pRow->m_uMinSize, c.uMinSize) << c.wType;
    }
    EXPECT_EQ(FindHumanMessageRow(871), nullptr);
}

TEST_F(HumanDispatchTest, TypesOutsideTheTableAndNullGoOn) {
    for (uint16_t wType : {0, 258, 871, 873, 925, 3357}) {
        std::vector<uint8_t> v = Message(wType, kId, 300);
        EXPECT_EQ(m_pHuman->OnPacketEvent(wType, v.data()), 0) << wType;
    }
    // A null message has to be turned away before its header is read.
    EXPECT_EQ(m_pHuman->OnPacketEvent(0, nullptr), 0);
    EXPECT_TRUE(m_pHuman->m_vCalls.empty());
}

// The walk's code 357 and the header's 943 disagree, and the header wins. Both types accept 16
// bytes, so the size cannot decide it.
TEST_F(HumanDispatchTest, HeaderTypeChoosesTheHandlerNotTheWalksCode) {
    std::vector<uint8_t> v = Message(943, kId, 16);
    EXPECT_EQ(m_pHuman->OnPacketEvent(357, v.data()), 1);
    ASSERT_EQ(m_pHuman->m_vCalls.size(), 1u);
    EXPECT_EQ(m_pHuman->m_vCalls[0].strHandler, "OnReceiveGold");
}

TEST_F(HumanDispatchTest, WalkDeliversToTheCharacterWithTheIdOnly) {
    auto* pOther = new RecordingHuman(m_pScene);
    pOther->m_nValue = 77;
    m_pScene->m_pObjectGroup->AddChild(pOther);
    std::vector<uint8_t> v = Message(943, kId, 16);
    EXPECT_EQ(m_pManager->DispatchPacket(943, v.data()), 1);
    EXPECT_EQ(m_pHuman->m_vCalls.size(), 1u);
    EXPECT_TRUE(pOther->m_vCalls.empty());
    // With no character of that id the whole walk returns 0.
    std::vector<uint8_t> vNobody = Message(943, 4321, 16);
    EXPECT_EQ(m_pManager->DispatchPacket(943, vNobody.data()), 0);
}

struct KindCase {
    int32_t nKind;
    const char* szHandler; // null: consumed with nothing done
};

// 0 and 2 walk, 7 slides, and the other positive kinds listed jump, 1000 included. A negative kind
// is consumed without a handler; INT32_MIN covers the far end of the signed range.
const KindCase kKindCases[] = {
    {0, "OnReceiveMove"}, {2, "OnReceiveMove"},    {7, "OnReceiveSlide"}, {1, "OnReceiveJump"},
    {3, "OnReceiveJump"}, {4, "OnReceiveJump"},    {5, "OnReceiveJump"},  {6, "OnReceiveJump"},
    {8, "OnReceiveJump"}, {1000, "OnReceiveJump"}, {-1, nullptr},         {INT32_MIN, nullptr},
};

class HumanDispatchKindTest : public HumanDispatchTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HumanDispatchKindTest, MoveKindChoosesTheHandler) {
    const KindCase& c = GetParam();
    for (uint16_t wType : {870, 872, 876}) {
        // The same character serves the three types, so the calls of the previous one have to go.
        m_pHuman->m_vCalls.clear();
        m_pHuman->m_bUntargetable = 1;
        std::vector<uint8_t> v =
            humanmsg::Move({.wType = wType, .wId = kId, .nKind = c.nKind, .wDestX = 10, .wDestY = 20});
        EXPECT_EQ(m_pHuman->OnPacketEvent(wType, v.data()), 1);
        if (c.szHandler == nullptr) {
            EXPECT_TRUE(m_pHuman->m_vCalls.empty());
        } else {
            ASSERT_EQ(m_pHuman->m_vCalls.size(), 1u);
            EXPECT_EQ(m_pHuman->m_vCalls[0].strHandler, c.szHandler);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HumanDispatchKindTest, ::testing::ValuesIn(kKindCases));

TEST_F(HumanDispatchTest, DestinationAbove5000IsLoggedOnceAndStillCarriedOut) {
    m_pHuman->m_bDead = 0;
    m_pHuman->m_bUntargetable = 1;
    // 876 is the 0x36C of the log line. X alone is over the limit, which is enough for the entry.
    std::vector<uint8_t> v = humanmsg::Move({.wType = 876, .wId = kId, .nKind = 7, .wDestX = 5001, .wDestY = 40});
    EXPECT_EQ(m_pHuman->OnPacketEvent(876, v.data()), 1);
    EXPECT_EQ(CountInLog("Error Position [X:5001 Y:40] MSG Type : 0x36C"), 1u);
    // The log entry does not stop the move: the cell takes 5001.
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, 5001);
    // 5000 itself is within the limit on both axes, so the count stays at 1.
    std::vector<uint8_t> vEdge = humanmsg::Move({.wType = 870, .wId = kId, .nKind = 7, .wDestX = 5000, .wDestY = 5000});
    m_pHuman->OnPacketEvent(870, vEdge.data());
    EXPECT_EQ(CountInLog("Error Position"), 1u);
}

TEST_F(HumanDispatchTest, CharacterNeverConsumesTypedCharacters) {
    EXPECT_EQ(m_pHuman->OnCharEvent('a', 0), 0);
    EXPECT_EQ(m_pHuman->OnCharEvent(0x1234, 7), 0);
    // Being removed makes no difference here: the answer is 0 either way.
    m_pHuman->m_dwRemoveTime = 10;
    EXPECT_EQ(m_pHuman->OnCharEvent('a', 0), 0);
}

} // namespace
