// The small field rules: mount food, extra-mount food forms, slot ranges, the face code, the move repeat
// interval, the leave-for-reconnect request (942) and the quest tracker kept below the affect icons.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/field_rules.h"
#include "field_start_support.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/pet_bits.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldStartTest;

// ---- mount food ----

struct FoodCase {
    // One mount code, one food code and whether the mount eats it.
    uint16_t wMount;
    uint16_t wFood;
    bool bFood;
};

// Shared by two instantiations: the rows of the table and the hand-picked edge cases.
class MountFood : public testing::TestWithParam<FoodCase> {};

TEST_P(MountFood, FollowsTheTableAndTheExtraMountForms) {
    const FoodCase& c = GetParam();
    EXPECT_EQ(IsFoodForMount(c.wMount, c.wFood), c.bFood) << c.wMount << " with " << c.wFood;
}

// Every row of the table, from both mount codes of the row, with each of its foods; the first row has one.
std::vector<FoodCase> TableRows() {
    // Two mount codes and their foods. A wFoodB of 0 means the row has no second food.
    struct Row {
        uint16_t wMountA, wMountB, wFoodA, wFoodB;
    };
    // In all rows but the last the two mounts are single codes 30 apart. The last row is a span:
    // the edge cases accept 2975 with food 2426 and refuse 2959 and 3000. Several rows share
    // foods, for example 2336, 2345 and 2357, so a food does not identify its mount.
    const Row aRows[] = {
        {2330, 2360, 2420, 0},    {2331, 2361, 2421, 3368}, {2332, 2362, 2422, 3369}, {2333, 2363, 2423, 3370},
        {2334, 2364, 2424, 3371}, {2335, 2365, 2425, 3372}, {2336, 2366, 2426, 3373}, {2345, 2375, 2426, 3373},
        {2346, 2376, 2436, 3383}, {2347, 2377, 2437, 3384}, {2348, 2378, 2438, 3465}, {2349, 2379, 2427, 3374},
        {2350, 2380, 2428, 3375}, {2351, 2381, 2429, 3376}, {2353, 2383, 2429, 3376}, {2354, 2384, 2430, 3377},
        {2356, 2386, 2430, 3377}, {2357, 2387, 2426, 3373}, {2358, 2388, 2429, 3376}, {2359, 2389, 2439, 3466},
        {2960, 2999, 2426, 3373},
    };
    // The 21 rows make 124 cases: the first row gives 2 mounts with 2 cases each, the other 20
    // give 2 mounts with 3 cases each.
    std::vector<FoodCase> v;
    for (const Row& r : aRows) {
        for (uint16_t wMount : {r.wMountA, r.wMountB}) {
            v.push_back({wMount, r.wFoodA, true});
            // Without this check the first row would claim that food 0 is eaten, which the edge
            // cases deny.
            if (r.wFoodB != 0) {
                v.push_back({wMount, r.wFoodB, true});
            }
            // 2431 is the food of no row.
            v.push_back({wMount, 2431, false});
        }
    }
    return v;
}

// GoogleTest wants names that are unique and made of letters, digits and underscores, such as
// Mount2330Food2420_0. The index keeps two cases apart even if they repeat a pair.
std::string FoodName(const testing::TestParamInfo<FoodCase>& r) {
    return "Mount" + std::to_string(r.param.wMount) + "Food" + std::to_string(r.param.wFood) + "_" +
           std::to_string(r.index);
}

INSTANTIATE_TEST_SUITE_P(TableRows, MountFood, testing::ValuesIn(TableRows()), FoodName);

// Near misses around the table. 3368 is the second food of 2361's row, so 2330 must refuse it. For
// the extra mounts the codes go in threes: 7580 is a mount, 7581 its form 1, 7582 its form 2, and
// 7583 the next mount, which therefore refuses 7581.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, MountFood,
    testing::Values(FoodCase{2330, 3368, false}, FoodCase{2361, 3368, true}, FoodCase{2975, 2426, true},
                    FoodCase{3000, 2426, false}, FoodCase{2329, 2420, false}, FoodCase{2390, 2439, false},
                    FoodCase{2959, 2426, false}, FoodCase{2330, 0, false}, FoodCase{0, 2420, false},
                    // Extra mounts: the entry's own form-1 code only.
                    FoodCase{7580, 7581, true}, FoodCase{7622, 7623, true}, FoodCase{7580, 7584, false},
                    FoodCase{7580, 7582, false}, FoodCase{7580, 7580, false}, FoodCase{7583, 7581, false},
                    // A food of the table is refused for an extra mount.
                    FoodCase{7580, 2426, false},
                    // A form-1 or form-2 code is no mount: it falls through to the table, where it has no row.
                    FoodCase{7581, 7581, false}),
    FoodName);

TEST(ExtraMountForms, FormOneFindsTheEntryOfItsMount) {
    // Starts below the first mount and runs past the last form, so both ends of the range are
    // covered.
    for (int nCode = 7575; nCode <= 7630; ++nCode) {
        const ExtraMountEntry* p = FindExtraMountEntryForm1(nCode);
        // Form 1 is the code with remainder 1: 7581 is the first, 7623 the last, 15 in all. The
        // upper bound is needed because 7626 - 7580 = 46 also leaves remainder 1.
        const bool bFormOne = nCode >= 7580 && nCode <= 7624 && (nCode - 7580) % 3 == 1;
        ASSERT_EQ(p != nullptr, bFormOne) << nCode;
        if (p != nullptr) {
            // Compares addresses, not contents: looking up 7581 as a form and 7580 as a mount must
            // lead to the very same entry.
            EXPECT_EQ(p, GetExtraMountEntry(nCode - 1)) << nCode;
        }
    }
}

// ---- slot ranges ----

struct SlotCase {
    // A place, a slot in it and whether the pair is accepted.
    int32_t nPlace;
    int32_t nSlot;
    bool bValid;
};

// The place selects the range that the slot is checked against, so both numbers are needed in each
// case.
class ItemSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(ItemSlots, EachPlaceHasItsRange) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(IsValidItemSlot(c.nPlace, c.nSlot), c.bValid) << c.nPlace << "/" << c.nSlot;
}

// Valid slots run from 0 to 19 in place 0, to 119 in place 1 and to 159 in place 2. No other place
// has slots, so even slot 0 of place 3 or -1 is refused. The extreme integers check that the
// comparison does not wrap.
INSTANTIATE_TEST_SUITE_P(Ranges, ItemSlots,
                         testing::Values(SlotCase{0, 0, true}, SlotCase{0, 19, true}, SlotCase{0, 20, false},
                                         SlotCase{1, -1, false}, SlotCase{1, 0, true}, SlotCase{1, 119, true},
                                         SlotCase{1, 120, false}, SlotCase{2, 159, true}, SlotCase{2, 160, false},
                                         SlotCase{2, -1, false}, SlotCase{3, 0, false}, SlotCase{-1, 0, false},
                                         SlotCase{0, INT32_MIN, false}, SlotCase{INT32_MAX, 0, false}),
                         [](const auto& r) { return "Case" + std::to_string(r.index); });

// ---- face code ----

struct FaceCase {
    // Also the name of the test, so it must be unique and hold only letters, digits or
    // underscores.
    const char* szName;
    int8_t nClass;
    int16_t nFaceCode;
    uint8_t byFirstEffect;
    uint8_t bySecondEffect;
    int16_t nSlot12Code;
    int nExpected;
};

// Each case fills only the few record fields that decide the face code.
class FaceCode : public testing::TestWithParam<FaceCase> {};

// The effect code replaces the face code when three things hold together: class 2, a code in slot
// 12 and a first effect code other than 0. Otherwise the item code in slot 0 is returned
// unchanged.
TEST_P(FaceCode, ClassTwoWithSlotTwelveTakesTheFirstEffectCode) {
    const FaceCase& c = GetParam();
    // Zeroed, so fields that are not set below cannot influence the result.
    CharacterRecord record{};
    record.m_nClass = c.nClass;
    // Equipment slot 0 holds the face. Its first effect is the possible replacement, and the
    // second is set only to show that it is not used.
    record.m_aEquipment[0].m_nItemCode = c.nFaceCode;
    record.m_aEquipment[0].m_aEffects[0].m_byCode = c.byFirstEffect;
    record.m_aEquipment[0].m_aEffects[1].m_byCode = c.bySecondEffect;
    record.m_aEquipment[12].m_nItemCode = c.nSlot12Code;
    EXPECT_EQ(GetModelFaceCode(record), c.nExpected);
}

// 7, 33 and 44 are all different, so the result shows which field it came from. The -5 in slot 12
// tells a test for "not 0" from a test for "above 0".
INSTANTIATE_TEST_SUITE_P(Records, FaceCode,
                         testing::Values(FaceCase{"ClassTwoSecondFace", 2, 7, 33, 44, 1200, 33},
                                         FaceCase{"EmptySlotTwelveKeepsTheFace", 2, 7, 33, 44, 0, 7},
                                         FaceCase{"NoFirstEffectKeepsTheFace", 2, 7, 0, 44, 1200, 7},
                                         FaceCase{"OtherClassKeepsTheFace", 1, 7, 33, 44, 1200, 7},
                                         // Any code but 0 counts as an item in slot 12.
                                         FaceCase{"OddSlotTwelveCodeCounts", 2, 7, 33, 0, -5, 33}),
                         [](const auto& r) { return std::string(r.param.szName); });

// ---- move pacing ----

struct PacingCase {
    // The pacing value and the repeat interval in milliseconds expected from it.
    int32_t nPacing;
    uint32_t uInterval;
};

class MovePacing : public testing::TestWithParam<PacingCase> {
protected:
    // The pacing is a global, so it goes back to 0 to keep one case from changing the interval
    // seen by later tests.
    void TearDown() override { g_nMovePacing = 0; }
};

// A positive pacing gives pacing + 20 as long as that stays below 1000, and everything else gives
// 1000. So 979 gives 999, 980 reaches the cap, and 0 and -5 give 1000 rather than 20 and 15.
TEST_P(MovePacing, PacingPlusTwentyBelowOneSecond) {
    g_nMovePacing = GetParam().nPacing;
    EXPECT_EQ(GetMoveRepeatInterval(), GetParam().uInterval);
}

INSTANTIATE_TEST_SUITE_P(Values, MovePacing,
                         testing::Values(PacingCase{0, 1000}, PacingCase{100, 120}, PacingCase{979, 999},
                                         PacingCase{980, 1000}, PacingCase{1000, 1000}, PacingCase{-5, 1000},
                                         PacingCase{1, 21}, PacingCase{900, 920}),
                         [](const auto& r) {
                             // Four cases share the interval 1000, so the index is what makes the
                             // names unique. The pacing itself would not do as a name, since -5
                             // contains a minus sign.
                             return "Pacing" + std::to_string(r.index) + "_" + std::to_string(r.param.uInterval);
                         });

// ---- leave for reconnect ----

class LeaveForReconnect : public FieldStartTest {
protected:
    // The tests point m_pMyHuman at an object on their own stack, which is already gone when
    // TearDown runs. The pointer is cleared before the base class takes the scene down.
    void TearDown() override {
        m_pScene->m_pMyHuman = nullptr;
        g_nReconnectSavedX = 0;
        g_nReconnectSavedY = 0;
        FieldStartTest::TearDown();
    }
};

TEST_F(LeaveForReconnect, SendsFortyTwoDirectlyAndKeepsThePosition) {
    KXHuman human;
    // The node id, the server id and the client id set below are all different, so the id found in
    // the message can only have come from one of them.
    human.m_nId = 0xFFFF;
    human.m_nValue = 0x0123;
    // The fraction is cut off, not rounded: 1234.9 is kept as 1234.
    human.m_fX = 1234.9f;
    human.m_fZ = -70000.7f; // truncated to 16 bits
    m_pScene->m_pMyHuman = &human;
    g_nGameTime = 777000;
    m_pManager->m_nOwnClientId = 0x4455;
    m_pScene->SendLeaveForReconnect();
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    const std::vector<uint8_t>& m = vSent[0];
    ASSERT_EQ(m.size(), 16u);
    EXPECT_EQ(GetMsgU16(m.data(), 0), 16);
    EXPECT_EQ(GetMsgU16(m.data(), 4), 942);
    EXPECT_EQ(GetMsgU16(m.data(), 6), 0x0123) << "the own character's server id, not its node id";
    // The four bytes after the 12-byte header carry nothing and must be zero, not leftovers from
    // the stack.
    for (size_t i = 12; i < 16; ++i) {
        EXPECT_EQ(m[i], 0) << i;
    }
    EXPECT_EQ(g_nReconnectSavedX, 1234);
    // -70000 does not fit in 16 bits. Adding 65536 gives -4464, the value that is kept.
    EXPECT_EQ(g_nReconnectSavedY, int16_t(int32_t(-70000)));
    EXPECT_EQ(m_pScene->m_nReconnectLeaveTime, GetGameTimeNow());
}

TEST_F(LeaveForReconnect, GoesOutEvenRightAfterAnotherMessage) {
    KXHuman human;
    m_pScene->m_pMyHuman = &human;
    // The clock is not moved between the two calls, so an interval check in this path would
    // swallow the second message.
    m_pScene->SendLeaveForReconnect();
    m_pScene->SendLeaveForReconnect();
    EXPECT_EQ(Sent().size(), 2u) << "no pacing drops the repeat";
}

// ---- quest tracker ----

struct TrackerIcon {
    // An affect icon and its optional time text, in render pixels.
    float fX, fY, fW, fH;
    bool bShown;
    bool bText;      // a time text exists
    bool bTextShown; // and is shown
    float fTextY;    // where the text was last drawn
};

// The icons of one case and the Y the panel must end at.
struct TrackerCase {
    const char* szName;
    std::vector<TrackerIcon> vIcons;
    float fExpectedY;
};

// Panel at (600, 100) (base y 100), its list at (20, 30) 200 wide: the list spans x 620..820 from y 130.
class QuestTracker : public testing::TestWithParam<TrackerCase> {
protected:
    void SetUp() override {
        m_fOldScaleY = g_fRenderScaleY;
        // At a scale of 1 the distances in the cases can be read directly as pixels. The old scale
        // is put back in TearDown.
        g_fRenderScaleY = 1.0f;
        m_pPanel = std::make_unique<SPanel>(-2, 600, 100, 240, 200, 0xFFFFFFFF, 4);
        m_pList = new SPanel(-2, 20, 30, 200, 100, 0xFFFFFFFF, 4);
        m_pPanel->AddChild(m_pList);
        // Layout values in render pixels regardless of the design scaling.
        m_pPanel->m_fX = 600;
        m_pPanel->m_fY = 100;
        m_pList->m_fX = 20;
        m_pList->m_fY = 30;
        m_pList->m_fWidth = 200;
        // The function under test finds the panel, the list and the base height through these
        // globals, not through arguments.
        g_pQuestTrackerPanel = m_pPanel.get();
        g_pQuestTrackerList = m_pList;
        // The height the panel returns to when nothing pushes it. The shift is added to this and
        // not to the panel's current Y.
        g_fQuestTrackerBaseY = 100;
    }
    // The panel is freed only with the fixture object, after this runs, so the globals never point
    // at a freed panel.
    void TearDown() override {
        g_pQuestTrackerPanel = nullptr;
        g_pQuestTrackerList = nullptr;
        g_fQuestTrackerBaseY = 0;
        g_fRenderScaleY = m_fOldScaleY;
    }
    std::unique_ptr<SPanel> m_pPanel;
    SPanel* m_pList = nullptr;
    float m_fOldScaleY = 1.0f;
};

// The expected Y is the base 100 plus the amount by which the lowest counted bottom, with a gap of
// 4, passes the list's top at 130. Nothing is added when it ends above that.
TEST_P(QuestTracker, MovesBelowTheOverlappingShownIcons) {
    const TrackerCase& c = GetParam();
    std::vector<std::unique_ptr<SPanel>> vIcons;
    std::vector<std::unique_ptr<SText>> vTexts;
    std::vector<SControl*> vIconRefs;
    std::vector<SText*> vTextRefs;
    for (const TrackerIcon& r : c.vIcons) {
        auto pIcon = std::make_unique<SPanel>(-2, 0, 0, 10, 10, 0xFFFFFFFF, 4);
        // Set on the fields after construction, so the values in the table are used exactly as
        // written.
        pIcon->m_fX = r.fX;
        pIcon->m_fY = r.fY;
        pIcon->m_fWidth = r.fW;
        pIcon->m_fHeight = r.fH;
        pIcon->m_bVisible = r.bShown ? 1 : 0;
        vIconRefs.push_back(pIcon.get());
        vIcons.push_back(std::move(pIcon));
        // An icon without a text still puts a null in the list. Leaving it out would shift the
        // later texts to the wrong icons, since the two arrays are matched by index.
        SText* pText = nullptr;
        if (r.bText) {
            auto p = std::make_unique<SText>(-2, "1:00", 0xFFFFFFFF, 0, 0, 30, 16, 0, 0, 1, 0);
            p->m_bVisible = r.bTextShown ? 1 : 0;
            // The place of the text is read from its first line sprite, where it was last drawn,
            // so the test sets it there.
            p->m_aLineSprites[0].m_fY = r.fTextY;
            pText = p.get();
            vTexts.push_back(std::move(p));
        }
        vTextRefs.push_back(pText);
    }
    // If the function built on this value, the shift would add up from frame to frame.
    // "NoIconsBackToBase" must give 100 and not 55.
    m_pPanel->m_fY = 55; // a stale value from the last frame
    // With no icons the count is 0 and data() may be null, so neither array may be read.
    PlaceQuestTrackerBelowAffects(vIconRefs.data(), vTextRefs.data(), int32_t(vIconRefs.size()));
    EXPECT_FLOAT_EQ(m_pPanel->m_fY, c.fExpectedY);
}

// Touching edges count as overlap: an icon at x 588 that is 32 wide ends at 620, exactly the
// list's left edge, while one at 587 ends at 619 and is ignored. In "LowestOfSeveral" the second
// icon decides: 150 + 60 + 4 = 214, which is 84 below 130, so the panel goes to 184.
INSTANTIATE_TEST_SUITE_P(
    Icons, QuestTracker,
    testing::Values(TrackerCase{"NoIconsBackToBase", {}, 100},
                    // Bottom 170 + 4 = 174, 44 below the list's top 130.
                    TrackerCase{"OverlappingIconPushesDown", {{700, 140, 32, 30, true, false, false, 0}}, 144},
                    TrackerCase{"IconRightOfTheListIgnored", {{821, 140, 32, 30, true, false, false, 0}}, 100},
                    TrackerCase{"IconTouchingTheRightEdgeCounts", {{820, 140, 32, 30, true, false, false, 0}}, 144},
                    TrackerCase{"IconTouchingTheLeftEdgeCounts", {{588, 140, 32, 30, true, false, false, 0}}, 144},
                    TrackerCase{"IconLeftOfTheListIgnored", {{587, 140, 32, 30, true, false, false, 0}}, 100},
                    TrackerCase{"HiddenIconIgnored", {{700, 140, 32, 30, false, true, true, 300}}, 100},
                    TrackerCase{"ZeroWidthIconIgnored", {{700, 140, 0, 30, true, false, false, 0}}, 100},
                    // Bottom 100 + 4 lies above the top 130: no shift.
                    TrackerCase{"IconAboveTheListLeavesTheBase", {{700, 50, 32, 50, true, false, false, 0}}, 100},
                    // The shown time text below its icon: 200 + 16 + 4 = 220, 90 below the top.
                    TrackerCase{"ShownTextBelowItsIcon", {{700, 140, 32, 30, true, true, true, 200}}, 190},
                    TrackerCase{"HiddenTextIgnored", {{700, 140, 32, 30, true, true, false, 200}}, 144},
                    // A shown text of a hidden icon moves nothing, a second overlapping icon still does.
                    TrackerCase{"TextOfHiddenIconIgnored",
                                {{700, 140, 32, 30, false, true, true, 400}, {650, 120, 32, 20, true, false, false, 0}},
                                100 + (144 - 130)},
                    TrackerCase{"LowestOfSeveral",
                                {{600, 140, 32, 30, true, false, false, 0}, {760, 150, 32, 60, true, false, false, 0}},
                                184}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST(QuestTrackerMissing, NothingWithoutPanelOrList) {
    SPanel panel(-2, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    // 42 differs from the base of 7, so an unchanged 42 proves that the panel was not even moved
    // back to its base.
    panel.m_fY = 42;
    g_pQuestTrackerPanel = &panel;
    g_pQuestTrackerList = nullptr;
    g_fQuestTrackerBaseY = 7;
    PlaceQuestTrackerBelowAffects(nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(panel.m_fY, 42);
    // The panel is a local of this test, so the global must be cleared before it goes out of
    // scope.
    g_pQuestTrackerPanel = nullptr;
    g_fQuestTrackerBaseY = 0;
}

} // namespace
