// The server-driven scroll macro: message 1877 routed to the family macros, the entrance walk (876) and the
// scroll use (883) they send, and the factory that keeps one macro per known kind.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "fieldtools/scroll_macro_classes.h"
#include "scroll_macro_fixture.h"

namespace {

using macrotest::kOwnId;

// Feeds positions and item codes to the router, directly or inside message 1877, and compares the
// one message that comes out byte for byte. The item code selects a family macro from the factory;
// the position then decides between the walk, the scroll use and nothing. SetUp fixes the own
// character at (1961, 1768) because the walk message carries that position. Game time is global
// and walks are paced by it, so tests move it forward between two walks.
class ScrollMacroClasses : public macrotest::ScrollMacroTest {
protected:
    void SetUp() override {
        ScrollMacroTest::SetUp();
        Own().m_nPositionX = 1961;
        Own().m_nPositionY = 1768;
        g_nLastSentType = 0;
    }
    std::vector<uint8_t> Values1877(int32_t nItem, int32_t nX, int32_t nY, size_t uSize = 28) {
        std::vector<uint8_t> v = scenetest::MakeMessage(1877, 0, uSize);
        // The last field ends at 24 + 4 = 28, so a shorter message is left without values instead
        // of being written past its end.
        if (uSize >= 28) {
            SetMsgU32(v.data(), 12, uint32_t(nItem));
            SetMsgU32(v.data(), 16, uint32_t(nX));
            SetMsgU32(v.data(), 20, uint32_t(nY));
            // The expected messages hold no trace of this value, which shows that the last field
            // is not carried into them.
            SetMsgU32(v.data(), 24, 0xDEADBEEF);
        }
        return v;
    }
    // The one message sent since the last call, or an empty one.
    std::vector<uint8_t> OneSent() {
        auto v = Sent();
        // Several messages fail the test here without ending it. With none sent, the empty result
        // fails the caller's comparison instead of indexing an empty vector.
        EXPECT_LE(v.size(), 1u);
        return v.empty() ? std::vector<uint8_t>{} : v[0];
    }
};

std::vector<uint8_t> UseBytes(int32_t nSlot, int16_t nCode) {
    std::vector<uint8_t> v(36, 0);
    SetMsgU16(v.data(), 0, 36);
    SetMsgType(v.data(), 883);
    SetMsgId(v.data(), kOwnId);
    SetMsgU32(v.data(), 12, 1);
    SetMsgU32(v.data(), 16, uint32_t(nSlot));
    // Unlike the timed macro's request, this one carries the item code at 32 and leaves the
    // position at 28 and 30 zero.
    SetMsgU16(v.data(), 32, uint16_t(nCode));
    return v;
}

std::vector<uint8_t> MoveBytes(int16_t nX, int16_t nY) {
    std::vector<uint8_t> v(52, 0);
    SetMsgU16(v.data(), 0, 52);
    SetMsgType(v.data(), 876);
    SetMsgId(v.data(), kOwnId);
    SetMsgU16(v.data(), 12, uint16_t(nX));
    SetMsgU16(v.data(), 14, uint16_t(nY));
    SetMsgU32(v.data(), 20, 255);
    // The point (1966, 1775) is fixed; it does not depend on the position given to the router.
    SetMsgU16(v.data(), 48, 1966);
    SetMsgU16(v.data(), 50, 1775);
    return v;
}

std::vector<uint8_t> Bare(std::vector<uint8_t> v) {
    if (v.size() >= 12) {
        v[2] = v[3] = 0;
        std::memset(v.data() + 8, 0, 4);
    }
    return v;
}

TEST(ScrollMacroKinds, ItemCodeGivesTheFamily) {
    // The ranges include both ends: 3173 to 3181, 777 to 785 and 3182 to 3190. Codes 3181 and 3182
    // are neighbours but belong to different kinds. Item 0 counts as kind 1, while -1 has no kind.
    const struct {
        int32_t nItem, nKind;
    } kCases[] = {{0, 1},   {3173, 1}, {3181, 1}, {777, 2},  {785, 2}, {3182, 3}, {3190, 3},
                  {776, 0}, {786, 0},  {3172, 0}, {3191, 0}, {-1, 0},  {3914, 0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(GetScrollMacroKind(c.nItem), c.nKind) << c.nItem;
    }
}

TEST(ScrollMacroFactory, KeepsOneMacroPerKnownKindAndNothingElse) {
    MacroFactory* pFactory = Singleton<MacroFactory>::Instance();
    EXPECT_EQ(pFactory, Singleton<MacroFactory>::Instance());
    Macro::MacroLevel* pN = pFactory->GetMacro(1);
    ASSERT_NE(pN, nullptr);
    EXPECT_EQ(pFactory->GetMacro(1), pN);
    EXPECT_NE(dynamic_cast<Macro::Water_M*>(pFactory->GetMacro(2)), nullptr);
    EXPECT_NE(dynamic_cast<Macro::Water_A*>(pFactory->GetMacro(3)), nullptr);
    // The factory is a singleton shared by the tests, so the count is compared with its own
    // earlier value. Unknown kinds must give null without adding an entry.
    const size_t uKept = pFactory->GetMacroCount();
    EXPECT_EQ(pFactory->GetMacro(0), nullptr);
    EXPECT_EQ(pFactory->GetMacro(4), nullptr);
    EXPECT_EQ(pFactory->GetMacro(-7), nullptr);
    EXPECT_EQ(pFactory->GetMacroCount(), uKept);
    auto* pWater = dynamic_cast<Macro::Water_A*>(pFactory->GetMacro(3));
    EXPECT_EQ(pWater->m_nFirstItem, 3182);
    EXPECT_EQ(pWater->m_nLastItem, 3190);
}

TEST_F(ScrollMacroClasses, InsideTheEntranceBoxAlwaysWalks) {
    Bag(0, 3173);
    for (int32_t nItem : {0, 3173, 780, 3190}) {
        // The walk wins over a scroll in the bag. The bytes at 12 and 14 come from the own
        // character, not from the (1954, 1764) passed here.
        RouteScrollMacroMessage(1954, 1764, nItem, 0);
        EXPECT_EQ(Bare(OneSent()), MoveBytes(1961, 1768)) << nItem;
        // Moves are paced: the next walk waits for the interval.
        g_nGameTime += 10000;
    }
}

TEST_F(ScrollMacroClasses, AnUnknownItemSendsNothing) {
    Bag(0, 3173);
    const size_t uKept = Singleton<MacroFactory>::Instance()->GetMacroCount();
    RouteScrollMacroMessage(1960, 1770, 5000, 0);
    // This is the first family's tile, so it is the item code alone that stops the macro.
    RouteScrollMacroMessage(8 * 128, 27 * 128, 786, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Singleton<MacroFactory>::Instance()->GetMacroCount(), uKept);
}

struct StepCase {
    const char* szName;
    int32_t nItem, nX, nY;
    std::vector<std::pair<int, int16_t>> vBag;
    int32_t nSlot; // -1: nothing sent
};
class ScrollMacroSteps : public ScrollMacroClasses, public testing::WithParamInterface<StepCase> {};

TEST_P(ScrollMacroSteps, ScrollUsed) {
    const StepCase& c = GetParam();
    for (const auto& [nSlot, nCode] : c.vBag) {
        Bag(nSlot, nCode);
    }
    RouteScrollMacroMessage(c.nX, c.nY, c.nItem, 0);
    if (c.nSlot < 0) {
        EXPECT_TRUE(Sent().empty());
    } else {
        EXPECT_EQ(Bare(OneSent()), UseBytes(c.nSlot, Own().m_aInventory[c.nSlot].m_nItemCode));
    }
}

// Tiles are 128 units wide: 1029 / 128 gives 8 and 3461 / 128 gives 27.
constexpr int32_t kTileN = 8 * 128 + 5, kTileNY = 27 * 128 + 5;
// The search takes the named code, then higher codes of the family in rising order, then the first
// family scroll by slot. For 3175, code 3176 in slot 33 beats 3178 in slot 9; for 3179 with
// nothing higher, slot 4 wins although slot 9 holds a lower code. Entrance cells are 4 units wide:
// 1967 / 4 is 491, but 1968 / 4 is 492 and falls outside.
const StepCase kStepCases[] = {
    {"TheNamedScroll", 3175, kTileN, kTileNY, {{1, 3173}, {9, 3176}, {33, 3175}}, 33},
    {"ThenHigherCodesRising", 3175, kTileN, kTileNY, {{1, 3173}, {9, 3178}, {33, 3176}}, 33},
    {"ThenTheFirstOfTheFamilyInBagOrder", 3179, kTileN, kTileNY, {{4, 3175}, {9, 3173}, {80, 3178}}, 4},
    // Item 0 runs the first family and never names empty slots or other items.
    {"ItemZeroTakesTheFamily", 0, kTileN, kTileNY, {{2, 150}, {6, 3180}, {8, 3174}}, 8},
    {"NoScrollOfTheFamily", 3173, kTileN, kTileNY, {{3, 777}, {4, 3182}}, -1},
    {"TheMFamilysTile", 777, 9 * 128, 28 * 128 + 127, {{0, 3173}, {7, 778}}, 7},
    {"TheAFamilysTile", 3185, 10 * 128 + 127, 27 * 128, {{5, 3190}}, 5},
    {"AnotherFamilysTileDoesNothing", 3173, 9 * 128, 28 * 128, {{0, 3173}}, -1},
    // (1966, 1774) lies outside the walking box but inside the entrance cell (491, 443).
    {"EntranceCellBelowTheBox", 780, 1966, 1774, {{11, 781}}, 11},
    {"EntranceCellEdge", 3182, 1967, 1775, {{12, 3182}}, 12},
    {"OutsideTheCell", 3182, 1968, 1775, {{12, 3182}}, -1},
};
INSTANTIATE_TEST_SUITE_P(Table, ScrollMacroSteps, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ScrollMacroClasses, Message1877ReachesTheRouterThroughTheScene) {
    Bag(3, 3173);
    std::vector<uint8_t> v = Values1877(0, 1960, 1770);
    EXPECT_EQ(m_pField->OnReceiveFieldValues1877(v.data()), 1);
    EXPECT_EQ(Bare(OneSent()), MoveBytes(1961, 1768));
    g_nGameTime += 10000;
    // The message holds the item before the position, while the router takes the position first.
    // This spot is past the walking box, so the scroll is used.
    v = Values1877(3173, 1966, 1775);
    EXPECT_EQ(m_pField->OnReceiveFieldValues1877(v.data()), 1);
    EXPECT_EQ(Bare(OneSent()), UseBytes(3, 3173));
}

TEST_F(ScrollMacroClasses, AShort1877IsDroppedWithOneLogLine) {
    Bag(3, 3173);
    // Through the handler the dispatcher calls: its reader is the one checked here.
    std::vector<uint8_t> v = Values1877(0, 1960, 1770, 27);
    EXPECT_EQ(m_pField->OnReceiveFieldValues1877(v.data()), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Log().find("MSG_FieldValues1877: 27 bytes"), std::string::npos);
    // At 27 bytes the handler still returns 1, as for a good message; only the byte reader itself
    // reports the refusal with false.
    EXPECT_FALSE(RouteScrollMacroBytes(v.data(), v.size()));
    v = Values1877(0, 1960, 1770, 28);
    EXPECT_EQ(m_pField->OnReceiveFieldValues1877(v.data()), 1);
    EXPECT_EQ(Sent().size(), 1u);
}

} // namespace
