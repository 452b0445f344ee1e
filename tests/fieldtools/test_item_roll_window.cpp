// The premium box window: the box opening (3845), the key test, the luck gauge, the roll request, the result
// (3846), the reel, the per-frame countdown and its end, and the close by button and Escape.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/human_fx_recorder.h"
#include "item_roll_fixture.h"

namespace {

using rolltest::g_dwNow;
using rolltest::g_nRand;
using rolltest::ItemRollTest;

// Takes the premium box window through its whole life. Message 3845 opens it, the roll button
// sends request 3846, the 3846 result starts the reel, Update moves it by the clock, and the end
// of the roll or a close sends 3847. Messages are built as byte vectors, while g_dwNow and g_nRand
// fix time and chance, so positions and texts can be checked exactly. Window() receives messages
// and frames, and State() holds the roll. Reading SentTypes also empties it, so each check sees
// just what was sent since the last one.
TEST_F(ItemRollTest, OpeningShowsTheBoxItsPrizesAndHidesTheInventory) {
    // The arguments are luck, box tier, key tier and number of prizes. Tiers count from 0: box
    // tier 3 is stored as 3 in effect 203 but named IV.
    const auto v = Open(40, 3, -1, 4);
    EXPECT_TRUE(Window().OnReceiveItemRoll3845(v.data()));
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(m_pInventory->IsVisible(), 0);
    const ItemSlot box = GridItem(kItemRollBoxGridId);
    EXPECT_EQ(box.m_nItemCode, 5381);
    EXPECT_EQ(FindItemEffectValue(box, 203), 3);
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "Good Luck Box IV");
    // Key tier -1: ready without any key, and the key grid stays empty.
    EXPECT_EQ(TextOf(kItemRollStatusId), "Pronto para abrir...");
    EXPECT_EQ(Text(kItemRollStatusId)->m_aLineSprites[0].m_dwColor, 0xFFCCCCCCu);
    EXPECT_EQ(GridItem(kItemRollKeyGridId).m_nItemCode, -1);
    for (int i = 0; i < kItemRollReelCells; ++i) {
        EXPECT_EQ(Cell(i)->IsVisible(), 0) << i;
        EXPECT_EQ(Find<SGridControl>(kItemRollPrizeGridFirst + i)->m_nGridKind, 5);
        // Four prizes were sent, so grids 0 to 3 show items 100 to 103 and the rest must read -1,
        // the value of an empty grid.
        EXPECT_EQ(GridItem(kItemRollPrizeGridFirst + i).m_nItemCode, i < 4 ? 100 + i : -1) << i;
    }
    EXPECT_EQ(Find<SGridControl>(kItemRollBoxGridId)->m_nGridKind, 5);
}

// The box tier is fixed at 2 in the test. nKeyTier is what the message says, nBagKeyTier what the
// player owns.
struct KeyCase {
    const char* szName;
    int8_t nKeyTier;
    int nBagKeyTier; // -1: no key in the bag
    bool bReady;
};
class ItemRollKeys : public ItemRollTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ItemRollKeys, TheBagIsSearchedForTheBoxTiersKey) {
    const KeyCase& c = GetParam();
    if (c.nBagKeyTier >= 0) {
        // Slot 77 lies deep in the inventory, so a search that covers just the first slots would
        // miss the key. The tier is held in effect 203, as it is for the box.
        ItemSlot& rKey = g_pObjectManager->m_OwnCharacter.m_aInventory[77];
        rKey.m_nItemCode = 5382;
        SetItemEffect(rKey, 203, c.nBagKeyTier);
    }
    const auto v = Open(0, 2, c.nKeyTier);
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(v.data()));
    EXPECT_EQ(TextOf(kItemRollStatusId), c.bReady ? "Pronto para abrir..." : "Nao possui a chave");
    const ItemSlot key = GridItem(kItemRollKeyGridId);
    // The key grid shows the wanted key whether or not the player has one, so its icon says
    // nothing about being ready; the status text does.
    EXPECT_EQ(key.m_nItemCode, 5382);
    EXPECT_EQ(FindItemEffectValue(key, 203), c.nKeyTier);
}

// The last row separates the two tiers: the grid shows a key of tier 4, but the tier 2 key in the
// bag matches the box and the status is ready. In the row before, the bag's tier 3 key matches
// neither.
const KeyCase kKeyCases[] = {
    {"KeyOfTheBoxTier", 2, 2, true},
    {"NoKey", 2, -1, false},
    {"AnotherTiersKey", 2, 3, false},
    // The grid shows the message's key tier, the bag is searched for the box tier.
    {"ShownTierDiffersFromTheBoxTier", 4, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Table, ItemRollKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ItemRollTest, ABoxTierOf100OrAShortOpeningChangesNothing) {
    EXPECT_FALSE(Window().OnReceiveItemRoll3845(Open(0, 100, -1).data()));
    EXPECT_FALSE(Window().OnReceiveItemRoll3845(Open(0, 255, -1).data()));
    auto vShort = Open(0, 1, -1);
    vShort.resize(103);
    // The length field at offset 0 is set to the shortened size as well. Header and buffer then
    // agree, and the refusal can come from the length alone.
    SetMsgU16(vShort.data(), 0, 103);
    EXPECT_FALSE(Window().OnReceiveItemRoll3845(vShort.data()));
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_EQ(GridItem(kItemRollBoxGridId).m_nItemCode, -1);
    EXPECT_NE(Log().find("MSG_ItemRoll3845: 103 bytes"), std::string::npos);
}

struct LuckCase {
    const char* szName;
    int16_t nLuck;
    int32_t bBarShown;
    int32_t nBarValue;
    const char* szText;
};
class ItemRollLuck : public ItemRollTest, public testing::WithParamInterface<LuckCase> {};

TEST_P(ItemRollLuck, Gauge) {
    const LuckCase& c = GetParam();
    // Old text is put in first. Without it the -1 case would also pass if the window never touched
    // the label.
    Text(kItemRollLuckTextId)->SetText("stale", 0);
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(Open(c.nLuck, 0, -1).data()));
    auto* pBar = Find<SProgressBar>(kItemRollLuckBarId);
    EXPECT_EQ(pBar->IsVisible(), c.bBarShown);
    // For a hidden bar the maximum and value are not checked, since nothing shows them.
    if (c.bBarShown != 0) {
        EXPECT_EQ(pBar->GetMaximum(), 100);
        EXPECT_EQ(pBar->GetValue(), c.nBarValue);
    }
    EXPECT_EQ(TextOf(kItemRollLuckTextId), c.szText);
}
// -1 means that there is no gauge, which is not the same as 0: zero luck still shows a bar, empty,
// with its text.
const LuckCase kLuckCases[] = {
    {"MinusOneHides", -1, 0, 0, ""},
    {"ZeroShowsAnEmptyBar", 0, 1, 0, "( 0 / 100 )"},
    {"Hundred", 100, 1, 100, "( 100 / 100 )"},
};
INSTANTIATE_TEST_SUITE_P(Table, ItemRollLuck, testing::ValuesIn(kLuckCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ItemRollTest, ARollPressSendsTheRequestOnlyWhileIdle) {
    // A return of 1 means that the window handled the event. The press during a roll below also
    // gives 1 but sends nothing, and the unknown id 4242 gives 0 so that others can handle it.
    EXPECT_EQ(m_pField->OnControlEvent(kItemRollButtonId, 0), 1);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{3846});
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(1, 4, 10).data()));
    EXPECT_EQ(m_pField->OnControlEvent(kItemRollButtonId, 0), 1);
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_EQ(m_pField->OnControlEvent(4242, 0), 0);
}

TEST_F(ItemRollTest, ResultStartsTheRollAndNamesTheBox) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(Open(50, 1, -1).data()));
    // The arguments are box tier, index of the winning prize and luck, with the winner's grade as
    // an optional fourth. Luck 100 is what adds the Super Drop prefix and the yellow colour; 99 is
    // already an ordinary roll.
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(1, 7, 100).data()));
    EXPECT_EQ(State().m_bRolling, 1);
    EXPECT_EQ(State().m_dwRollStart, 100000u);
    EXPECT_EQ(TextOf(kItemRollStatusId), "Sorteando...");
    EXPECT_EQ(Text(kItemRollStatusId)->m_aLineSprites[0].m_dwColor, 0xFFBEBEBEu);
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "[Super Drop] Good Luck Box II");
    EXPECT_EQ(Text(kItemRollBoxNameId)->m_aLineSprites[0].m_dwColor, 0xFFFFFF00u);
    EXPECT_EQ(TextOf(kItemRollLuckTextId), "( 100 / 100 )");
    for (int i = 0; i < kItemRollReelCells; ++i) {
        EXPECT_EQ(Cell(i)->IsVisible(), 1);
        EXPECT_EQ(CellIcon(i), 999); // rand() 0: prize 0's icon
        // A grade from 1 to 5 selects the frame one below it, so frame 2 stands for grade 3.
        EXPECT_EQ(CellFrame(i), 2);
    }
    // A lower luck turns the name white again.
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(1, 7, 99).data()));
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "Good Luck Box II");
    EXPECT_EQ(Text(kItemRollBoxNameId)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
}

// The name is passed as a string, so a text that asks for %d first would read it as a number. Such
// a format is replaced by the built-in one, while <<%s>>, which takes one string, is used as it
// stands.
TEST_F(ItemRollTest, TheSuperDropFormatComesThroughTheFormatGuard) {
    SetText(1746, "%d %s");
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 0, 100).data()));
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "[Super Drop] Good Luck Box I");
    SetText(1746, "<<%s>>");
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 0, 100).data()));
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "<<Good Luck Box I>>");
}

TEST_F(ItemRollTest, BadResultsAreIgnoredOrNameNoBox) {
    // Winners run from 0 to 19: 20 and -1 lie just outside and 19, used further down, is the last
    // that works. An index let through here would later pick a prize outside the table.
    EXPECT_FALSE(Window().OnReceiveItemRoll3846(Result(1, 20, 0).data()));
    EXPECT_FALSE(Window().OnReceiveItemRoll3846(Result(1, -1, 0).data()));
    auto vShort = Result(1, 3, 0);
    vShort.resize(217);
    SetMsgU16(vShort.data(), 0, 217);
    EXPECT_FALSE(Window().OnReceiveItemRoll3846(vShort.data()));
    EXPECT_EQ(State().m_bRolling, 0);
    EXPECT_NE(Log().find("MSG_ItemRoll3846: 217 bytes"), std::string::npos);
    // An unknown tier rolls with an empty name.
    Text(kItemRollBoxNameId)->SetText("stale", 0);
    // A bad tier costs just the name, unlike a bad winner, which refuses the message. The old text
    // must still be cleared, or the previous box would seem to be rolling.
    EXPECT_TRUE(Window().OnReceiveItemRoll3846(Result(150, 19, 0).data()));
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "");
    EXPECT_EQ(State().m_bRolling, 1);
}

TEST_F(ItemRollTest, GradeFramesAreLimitedAndSharedIconsTakeTheFirst) {
    auto v = Result(0, 0, 0);
    // The edits go straight into the message bytes, so they have to be done before the message is
    // handed over.
    auto* pMsg = reinterpret_cast<MsgItemRoll3846Result*>(v.data());
    pMsg->m_anGrades[0] = 9;  // outside 1..5: frame 0
    pMsg->m_anGrades[1] = -4; // likewise
    pMsg->m_anGrades[2] = 5;
    pMsg->m_aPrizes[3] = pMsg->m_aPrizes[2]; // shares prize 2's icon
    pMsg->m_anGrades[3] = 1;
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(v.data()));
    EXPECT_EQ(State().m_anGradeFrames[0], 0);
    EXPECT_EQ(State().m_anGradeFrames[1], 0);
    EXPECT_EQ(State().m_anGradeFrames[2], 4);
    // The frame is looked up by icon, not by prize. Prizes 2 and 3 share icon 1001, and the search
    // stops at prize 2: frame 4 from grade 5, not frame 0 from prize 3's grade 1.
    EXPECT_EQ(State().GetPrizeGradeFrame(1001), 4);
    EXPECT_EQ(State().GetPrizeGradeFrame(5555), 0);
    EXPECT_EQ(State().GetPrizeIcon(20), 0);
    EXPECT_EQ(State().GetPrizeIcon(-2), 0);
    // An index of -1 asks for a random prize: 145 mod 20 = 5, and as prize 0 has icon 999, prize 5
    // has 1004. Other indexes outside the table, such as -2 and 20, give 0.
    g_nRand = 20 * 7 + 5;
    EXPECT_EQ(State().GetPrizeIcon(-1), 1004);
}

struct ReelCase {
    // Progress of the roll, from 0 at the start to 1 at rest. Larger values count as 1, so 3.0
    // gives the same positions as 1.0.
    float t;
    float afX[kItemRollReelCells];
};
class ItemRollReel : public ItemRollTest, public testing::WithParamInterface<ReelCase> {};

// StepReel gets the progress directly, so no clock is involved. The cells move left on a strip of
// 11 * 20 = 220 pixels. At t = 0.5 cell 0 stands at 0 - 649 + 3 * 220 = 11, and cell 10, which
// starts at -20, at -669 + 660 = -9. At t = 1 the reel has run 80 widths: cell 0 stands at -1600 +
// 8 * 220 = 160.
TEST_P(ItemRollReel, CellPositions) {
    const ReelCase& c = GetParam();
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 5, 0).data()));
    State().StepReel(c.t);
    for (int i = 0; i < kItemRollReelCells; ++i) {
        EXPECT_FLOAT_EQ(Cell(i)->m_fX, c.afX[i]) << "cell " << i;
        EXPECT_FLOAT_EQ(Cell(i)->m_fY, 40.0f * g_fRenderScaleY) << "cell " << i;
    }
}
// a = 20: at t = 0 the cells stand one width apart with the last wrapped to -a; at t = 0.5 the reel has
// run sin(pi/4)^2.6 x 80 = 32.49 widths (649 whole pixels); at t = 1 cell i rests at ((i + 9) mod 11 - 1) a.
INSTANTIATE_TEST_SUITE_P(Times, ItemRollReel,
                         testing::Values(ReelCase{0.0f, {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, -20}},
                                         ReelCase{0.5f, {11, 31, 51, 71, 91, 111, 131, 151, 171, 191, -9}},
                                         ReelCase{1.0f, {160, 180, -20, 0, 20, 40, 60, 80, 100, 120, 140}},
                                         ReelCase{3.0f, {160, 180, -20, 0, 20, 40, 60, 80, 100, 120, 140}}));

TEST_F(ItemRollTest, AReelTooNarrowIsNotAnimated) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 5, 0).data()));
    // With a strip of zero pixels there is no length to wrap the cells around, so the step must
    // leave before it computes positions. The odd value 77 in cell 3 shows that nothing was moved.
    Cell(0)->m_fWidth = 0.05f; // 11 widths truncate to 0
    Cell(3)->m_fX = 77.0f;
    State().StepReel(0.5f);
    EXPECT_FLOAT_EQ(Cell(3)->m_fX, 77.0f);
}

TEST_F(ItemRollTest, TheWholeRollLandsOnTheWinnerInCell8AndEndsAfter8000Ms) {
    humanfx::SoundRecorder sounds;
    ASSERT_TRUE(sounds.Start());
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(Open(30, 0, -1).data()));
    // Prize 13 wins with grade 4. The checks below follow from that: icon 999 + 13 = 1012, frame 3
    // and item 113.
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 13, 30, 4).data()));
    const uint32_t dwStart = g_dwNow;
    std::vector<std::string> vShown;
    // Small steps imitate real frames, because cells get new icons as they wrap and a single jump
    // would skip that. The loop includes 8000 itself, where the roll is still running; it ends on
    // the first frame after that.
    for (uint32_t e = 0; e <= 8000; e += 10) {
        g_dwNow = dwStart + e;
        Window().Update();
        if (e % 1000 == 0) {
            vShown.push_back(TextOf(kItemRollStatusId));
        }
    }
    EXPECT_EQ(vShown.front(), "Sorteando em... 0.0s");
    EXPECT_EQ(vShown[3], "Sorteando em... 3.0s");
    EXPECT_EQ(vShown.back(), "Sorteando em... 8.0s");
    EXPECT_EQ(State().m_bRolling, 1);
    EXPECT_EQ(State().m_nWrapTotal, 79);
    // Cell 8 rests at (8 + 9) mod 11 - 1 = 5 widths. The winner has to be in this cell when the
    // reel stops, while its neighbour keeps a random prize, here prize 0.
    EXPECT_FLOAT_EQ(Cell(8)->m_fX, 5 * rolltest::kCellWidth);
    EXPECT_EQ(CellIcon(8), 1012);
    EXPECT_EQ(CellFrame(8), 3);
    EXPECT_EQ(CellIcon(7), 999);
    EXPECT_TRUE(SentTypes().empty());

    // One millisecond more ends the roll. The winning cell is hidden, the result grid shows the
    // item, and the 3847 notice and sound 43 go out once.
    g_dwNow = dwStart + 8001;
    Window().Update();
    EXPECT_EQ(State().m_bRolling, 0);
    EXPECT_EQ(State().m_dwRollStart, 0u);
    EXPECT_EQ(TextOf(kItemRollStatusId), GetItemDef(113).m_szName);
    EXPECT_EQ(Text(kItemRollStatusId)->m_aLineSprites[0].m_dwColor, 0xFF950AB2u);
    EXPECT_EQ(Cell(8)->IsVisible(), 0);
    EXPECT_EQ(Cell(7)->IsVisible(), 1);
    EXPECT_EQ(GridItem(kItemRollResultGridId).m_nItemCode, 113);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{3847});
    EXPECT_EQ(sounds.Take(), std::vector<int32_t>{43});
    // The window stays open and the next press asks again.
    EXPECT_TRUE(Window().IsOpen());
    // Another frame must not end the roll a second time. The cleared rolling flag prevents that,
    // and a second 3847 would show up here.
    Window().Update();
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(ItemRollTest, TheElapsedTimeShowsSecondsAndTenths) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 1, 0).data()));
    const struct {
        uint32_t e;
        const char* sz;
    } kCases[] = {{99, "0.0"}, {100, "0.1"}, {1234, "1.2"}, {5999, "5.9"}, {7950, "7.9"}};
    for (const auto& c : kCases) {
        g_dwNow = 100000 + c.e;
        Window().Update();
        EXPECT_EQ(TextOf(kItemRollStatusId), std::string("Sorteando em... ") + c.sz + "s") << c.e;
    }
}

TEST_F(ItemRollTest, AGradeOutsideOneToFiveColoursTheResultWhite) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 2, 0, 6).data()));
    // One late frame, long after the 8000 ms, must finish the roll just as many small ones do.
    g_dwNow += 9000;
    Window().Update();
    EXPECT_EQ(Text(kItemRollStatusId)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
}

TEST_F(ItemRollTest, EscapeDuringARollStopsItAndHidesTheWindow) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(Open(30, 0, -1).data()));
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 13, 30).data()));
    g_dwNow += 2000;
    Window().Update();
    // The position is kept to show later that the reel stood still, since a stopped roll must not
    // move its cells again.
    const float fX = Cell(0)->m_fX;
    EXPECT_EQ(m_pField->CloseTopWindow(), 1);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{3847});
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_EQ(State().m_bRolling, 0);
    // The clock is moved well past the normal end. If closing had not cleared the roll, this frame
    // would show a result and send a second 3847.
    g_dwNow += 9000;
    Window().Update();
    EXPECT_FLOAT_EQ(Cell(0)->m_fX, fX);
    EXPECT_EQ(GridItem(kItemRollResultGridId).m_nItemCode, -1);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(ItemRollTest, CloseSendsTheNoticeEvenWithoutARoll) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3845(Open(30, 0, -1).data()));
    EXPECT_EQ(m_pField->OnControlEvent(kItemRollCloseButtonId, 0), 1);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{3847});
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(Window().OnKey('x', 0));
}

TEST_F(ItemRollTest, AResultWhileClosedRollsUnseenAndEnds) {
    // No 3845 came first, so the window was never shown. The roll still runs on the clock and
    // sends its notice, and its end must not open the window.
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 0, 0).data()));
    g_dwNow += 8001;
    Window().Update();
    EXPECT_EQ(State().m_bRolling, 0);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{3847});
    EXPECT_FALSE(Window().IsOpen());
}

// The window is the field scene's own: a roll running when its scene ends goes with it, and the next field
// scene's window starts closed, with no controls and no roll.
TEST_F(ItemRollTest, TheNextFieldSceneHasAWindowOfItsOwn) {
    ASSERT_TRUE(Window().OnReceiveItemRoll3846(Result(0, 0, 0).data()));
    // This is an ASSERT because the rest proves nothing unless a roll really was running when the
    // scene ended.
    ASSERT_EQ(State().m_bRolling, 1);
    LeaveScene();
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    // The new scene's state starts idle and has no panel pointer yet. Its methods still have to
    // work in that condition, which the two calls below try.
    EXPECT_EQ(State().m_bRolling, 0);
    EXPECT_EQ(State().m_pWindow, nullptr);
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_TRUE(State().OnControl(kItemRollCloseButtonId, 0)) << "its buttons are still its own";
    // The time given is longer than a whole roll. A start time carried over from the old scene
    // would make this call finish that roll on controls that are not there.
    State().Update(g_dwNow + 9000);
    EXPECT_EQ(State().m_bRolling, 0);
}

} // namespace
