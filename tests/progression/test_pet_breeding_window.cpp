// The pet breeding window's frame on a field scene: the request bytes, opening by F10 and by the state
// message, the rule switches, the result texts, the click guard, locks, essence counts, the page falling
// back when the pet changes, and the refresh cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/pet_fixture.h"
#include "progression/progression_services.h"
#include "ui/s_editable_text.h"

namespace {

using namespace pettest;

TEST(PetRequest, OnlyTheEssenceOperationCarriesTheSecondValue) {
    for (int32_t nOp = 1; nOp <= 12; ++nOp) {
        uint8_t a[kPetRequestBytes];
        // The 0xAB fill proves that the zeros checked below were written by the encoder and not
        // left over.
        std::memset(a, 0xAB, sizeof(a));
        EncodePetRequest(a, nOp, 0x11223344, 77, 0x0305);
        EXPECT_EQ(GetMsgU16(a, 0), 32) << nOp;
        EXPECT_EQ(GetMsgType(a), 4068) << nOp;
        EXPECT_EQ(GetMsgId(a), 0x0305) << nOp;
        EXPECT_EQ(GetMsgU32(a, 12), uint32_t(nOp));
        EXPECT_EQ(GetMsgU32(a, 16), 0x11223344u) << nOp;
        // The second value is 77 on each call but reaches offset 20 for operation 2 alone; the
        // others send 0 there.
        EXPECT_EQ(GetMsgU32(a, 20), nOp == 2 ? 77u : 0u) << nOp;
        for (size_t i = 24; i < 32; ++i) {
            EXPECT_EQ(a[i], 0) << nOp << " byte " << i;
        }
        // The header words the socket fills stay zero.
        EXPECT_EQ(a[2] | a[3] | a[8] | a[9] | a[10] | a[11], 0) << nOp;
    }
}

using PetWindow = PetWindowTest;

TEST_F(PetWindow, FirstF10BeforeAnyStateOpensCentredAndAsksForTheState) {
    ASSERT_NE(Root(), nullptr);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(m_pField->OnPetBreedingKey(121));
    EXPECT_TRUE(IsOpen());
    // Centred across, at x 192, but a little above the middle: 0.4 of the spare height gives y
    // 139.2.
    EXPECT_FLOAT_EQ(Root()->m_fX, (1024.0f - 640.0f) * 0.5f);
    EXPECT_FLOAT_EQ(Root()->m_fY, (768.0f - 420.0f) * 0.4f);
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(vSent[0].size(), 32u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_PetRequest);
    EXPECT_EQ(GetMsgId(vSent[0].data()), kOwnId);
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 1u);
    // F10 again closes without a message.
    EXPECT_TRUE(m_pField->OnPetBreedingKey(121));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(m_pField->OnPetBreedingKey(120));
}

TEST_F(PetWindow, SwitchZeroHidesTheWindowAndKeepsF10FromOpeningIt) {
    Open();
    Dispatch(StateMessage(0, 1000, 0));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(g_bPetAptitudeRule, 0);
    // The key is still taken, as the return value shows, although the switch keeps the window shut
    // and no request goes out.
    EXPECT_TRUE(m_pField->OnPetBreedingKey(121));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Requests().empty());
    // Even the open flag does nothing while the switch is 0.
    Dispatch(StateMessage(0, 1000, kPetFlagOpen));
    EXPECT_FALSE(IsOpen());
    Dispatch(StateMessage(1, 1000, 0));
    m_pField->OnPetBreedingKey(121);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0}}));
}

TEST_F(PetWindow, OpenFlagOpensAHiddenWindowOnce) {
    Dispatch(StateMessage(1, 1000, kPetFlagOpen));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0}}));
    // A repeated flag on an open window must not ask again: opening sends a state request, so a
    // reply carrying the flag would otherwise draw another request each time.
    Dispatch(StateMessage(1, 1000, kPetFlagOpen));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PetWindow, StateSetsTheAptitudeRuleCoefficientAndBothRuleSwitches) {
    // nSwitches is the value expected of both rule switches. A switch word of 5 is kept as 5, not
    // reduced to 1. The last case sets all flag bits apart from two, to show that no other bit
    // turns the rules on; kPetFlagOpen is left out so that the window stays shut.
    struct {
        int32_t nSwitch, nCoefficient, nFlags, nSwitches;
    } const kCases[] = {{1, 750, kPetFlagAltRules, 1},
                        {5, 1200, kPetFlagAltRules | kPetFlagRerollWaiting, 1},
                        {1, 1000, 0, 0},
                        {1, 1000, ~kPetFlagAltRules & ~kPetFlagOpen, 0}};
    for (const auto& c : kCases) {
        // Both start at the opposite of the expected value, so a handler that did not write them
        // would fail each case.
        g_bPetBaseStatBoost = g_bPetRarityRule = 1 - c.nSwitches;
        EXPECT_EQ(Dispatch(StateMessage(c.nSwitch, c.nCoefficient, c.nFlags)), 1);
        EXPECT_EQ(g_bPetAptitudeRule, c.nSwitch);
        EXPECT_EQ(g_nPetAptitudeCoefficient, c.nCoefficient);
        EXPECT_EQ(g_bPetBaseStatBoost, c.nSwitches) << c.nFlags;
        EXPECT_EQ(g_bPetRarityRule, c.nSwitches) << c.nFlags;
        EXPECT_EQ(*GetPetRarityRuleFlag(), c.nSwitches);
        EXPECT_EQ(GetPetStateWord(kPetStateFlags), c.nFlags);
    }
}

TEST_F(PetWindow, MessagesOfTheWrongSizeAreDroppedWithALogLineAndTheStateKept) {
    Dispatch(StateMessage(1, 900, 0));
    Open();
    // A state message is exactly 76 bytes; one byte less, one more and a bare 12 byte header are
    // refused alike.
    for (size_t uSize : {size_t(75), size_t(77), size_t(12)}) {
        // Read, its switch of 0 would close the window and its flags would turn the rule switches on.
        Dispatch(StateMessage(0, 1, kPetFlagAltRules, uSize));
        EXPECT_TRUE(IsOpen()) << uSize;
        EXPECT_EQ(g_nPetAptitudeCoefficient, 900) << uSize;
        EXPECT_EQ(g_bPetRarityRule, 0) << uSize;
    }
    Dispatch(ResultMessage(2, 21, 57, 5, 3, 43));
    Refresh();
    EXPECT_EQ(FindText("Level 57 (3 of 5 worked)"), nullptr);
    const std::string strLog = Log();
    EXPECT_NE(strLog.find("Wrong size message 4070: 75 bytes, needs exactly 76"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Wrong size message 4069: 43 bytes, needs exactly 44"), std::string::npos) << strLog;
}

TEST_F(PetWindow, ResultTextsOfEveryCode) {
    const char* const kTexts[] = {
        "Done",           "Failed",          "System closed", "No pet",           "Mount down",
        "No materials",   "No gold",         "At the limit",  "Cooling down",     "Busy",
        "Bad request",    "Wrong rarity",    "Needs Lv 120",  "Wrong kind",       "Max 3 locks",
        "Result waiting", "Nothing waiting", "Daily limit",   "Wait for feeding", "Hatched!",
        "Grew up!",       "Level up!",       "No change",     "Fell 1 step"};
    for (int nCode = 0; nCode < 24; ++nCode) {
        EXPECT_STREQ(GetPetResultText(nCode), kTexts[nCode]) << nCode;
    }
    EXPECT_STREQ(GetPetResultText(24), "");
    EXPECT_STREQ(GetPetResultText(-1), "");
    // One table text holds several results separated by bars, and code 13 takes the second part.
    // Code 15 lies past the last part and gets an empty string, not its default "Result waiting".
    SetText(2899, "Lv 120|\xB0\xA1|Max");
    EXPECT_STREQ(GetPetResultText(13), "\xB0\xA1");
    EXPECT_STREQ(GetPetResultText(15), "");
}

TEST_F(PetWindow, ResultLinesTakeTheirTextArgumentsAndColours) {
    Wear(PetItem(kMountBase, MountBits({})));
    Open();
    // Codes 21 and 1 have a text with numbers for operation 2; operation 3 gets the same numbers
    // but shows the plain text. The colour follows the code: 22 is white, 1 and 23 are red, and 0,
    // 19 and 21 are green.
    struct {
        int32_t nOp, nCode, nLevel, nUsed, nWorked;
        const char* szText;
        uint32_t dwColour;
    } const kCases[] = {
        {2, 21, 57, 5, 3, "Level 57 (3 of 5 worked)", kPetGreen},
        {2, 1, 0, 5, 0, "No level gained (5 used)", kPetRed},
        {3, 21, 57, 5, 3, "Level up!", kPetGreen},
        {3, 1, 0, 5, 0, "Failed", kPetRed},
        {9, 19, 0, 0, 0, "Hatched!", kPetGreen},
        {5, 22, 0, 0, 0, "No change", kPetWhite},
        {5, 23, 0, 0, 0, "Fell 1 step", kPetRed},
        {1, 0, 0, 0, 0, "Done", kPetGreen},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Dispatch(ResultMessage(c.nOp, c.nCode, c.nLevel, c.nUsed, c.nWorked)), 1);
        m_pField->UpdatePetBreedingWindow(g_nGameTime);
        SText* p = FindText(c.szText);
        ASSERT_NE(p, nullptr) << c.szText;
        EXPECT_EQ(ColourOf(p), c.dwColour) << c.szText;
        EXPECT_FLOAT_EQ(p->m_fY, 382.0f);
    }
    // A data text whose conversions differ falls back to the default; a matching one is used.
    SetText(2897, "%s up");
    Dispatch(ResultMessage(2, 21, 57, 5, 3));
    Refresh();
    EXPECT_NE(FindText("Level 57 (3 of 5 worked)"), nullptr);
    SetText(2898, "Nada (%d)");
    Dispatch(ResultMessage(2, 1, 0, 6, 0));
    Refresh();
    EXPECT_NE(FindText("Nada (6)"), nullptr);
}

TEST_F(PetWindow, StatusLineLastsFiveSeconds) {
    Open();
    Dispatch(ResultMessage(1, 0));
    // The line stands at 4999 ms and is gone at exactly 5000, unlike the one second refresh, whose
    // limit has to be passed. The stored text is emptied too, not just the label.
    Advance(4999);
    Refresh();
    EXPECT_NE(FindText("Done"), nullptr);
    Advance(1);
    Refresh();
    EXPECT_EQ(FindText("Done"), nullptr);
    EXPECT_EQ(GetPetBreedingState().m_szStatus[0], '\0');
}

TEST_F(PetWindow, TwoClicksWithin250MsSendOneRequest) {
    Wear(PetItem(kMountBase, MountBits({})));
    Bag(0, kPetStoneItem, 10);
    Open();
    Advance(1000);
    ChoosePage(2);
    ClickCaption("Reroll");
    Advance(249);
    ClickCaption("Reroll");
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0, 0}}));
    // The refused click does not restart the guard: the next one comes 250 ms after the first
    // click but 1 ms after the second, and it is sent.
    Advance(1);
    ClickCaption("Reroll");
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0, 0}}));
}

TEST_F(PetWindow, AFourthLockIsRefusedWithMaxThreeLocks) {
    Wear(PetItem(kMountBase, MountBits({})));
    Bag(0, kPetStoneItem, 10);
    Open();
    Advance(1000);
    ChoosePage(2);
    // The caption turns from "Lock" to "Locked" after a click, so each pass finds the next free
    // line and the bits fill from 0 up to 0b111.
    for (int k = 0; k < 3; ++k) {
        Click(FindAction("Lock"));
    }
    EXPECT_EQ(GetPetBreedingState().m_nLockMask, 0b111);
    EXPECT_EQ(FindAction("Locked", 2) >= 0, true);
    EXPECT_TRUE(Action(FindAction("Locked"))->m_bSelected != 0);
    Click(FindAction("Lock"));
    EXPECT_EQ(GetPetBreedingState().m_nLockMask, 0b111);
    SText* p = FindText("Max 3 locks");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ColourOf(p), kPetRed);
    // Unlocking one and rerolling sends the mask of the two left.
    Click(FindAction("Locked", 1));
    ClickCaption("Reroll");
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0b101, 0}}));
}

TEST_F(PetWindow, UseAllWithThreeStacksOfAHundredSendsTheFirstStacksAmount) {
    Wear(PetItem(kMountBase, MountBits({}))); // kind 0, rarity 0: the common essence
    // The stacks total 300 and the caption allows 120, but a request names one bag slot, so the
    // count is bounded by the 100 in slot 10. The high essence in slot 5 comes earlier in the bag
    // and is passed over, because this pet takes the common one.
    Bag(10, kPetEssenceItem, 100);
    Bag(20, kPetEssenceItem, 100);
    Bag(30, kPetEssenceItem, 100);
    Bag(5, kPetHighEssenceItem, 4);
    Open();
    struct {
        const char* szCaption;
        int32_t nCount;
    } const kCases[] = {{"Use all (max 120)", 100}, {"Use 10", 10}, {"Use 1", 1}};
    for (const auto& c : kCases) {
        Advance(1000);
        ClickCaption(c.szCaption);
        EXPECT_EQ(Requests(), (std::vector<Request>{{2, 10, c.nCount}})) << c.szCaption;
    }
    // A high-rarity pet takes the other essence, and fewer than wanted bound the count.
    Wear(PetItem(kMountBase + 10, MountBits({}))); // kind 10, rarity 4
    Refresh();
    Advance(1000);
    ClickCaption("Use 10");
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 5, 4}}));
    Own().m_aInventory[5] = ItemSlot{};
    Advance(1000);
    // The id goes straight to the handler with no refresh after the bag changed, so the handler
    // itself has to notice that the essence is gone.
    m_pField->OnPetBreedingControl(kPetFirstActionId + FindAction("Use 10"));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PetWindow, AnEggInPlaceOfTheMountTakesTheRerollPageBackToHatch) {
    Wear(PetItem(kMountBase, MountBits({})));
    Open();
    ChoosePage(2);
    ASSERT_GE(FindAction("Reroll"), 0);
    EXPECT_EQ(GetPetBreedingState().m_nCurrentPage, 2);
    Wear(PetItem(kEggBase + 4, EggBits(3, 5, 0, 2)));
    m_pField->UpdatePetBreedingWindow(g_nGameTime); // the fingerprint changed
    // An egg offers page 0 alone, so a page number left at 2 would name a page it does not have.
    // FindAction gives -1 for a caption that is not there.
    EXPECT_EQ(GetPetBreedingState().m_nCurrentPage, 0);
    EXPECT_EQ(FindAction("Reroll"), -1);
    EXPECT_GE(FindAction("Feed"), 0);
    PetBreedingControls& c = GetPetBreedingControls();
    EXPECT_STREQ(c.apTabs[0]->m_Sprite.m_szText, "Hatch");
    EXPECT_NE(c.apTabs[0]->IsVisible(), 0);
    for (int i = 1; i < kPetTabCount; ++i) {
        EXPECT_EQ(c.apTabs[i]->IsVisible(), 0) << i;
    }
}

TEST_F(PetWindow, F10TypedIntoAFocusedEditBoxStaysWithIt) {
    auto* pEdit = new SEditableText(-2, "", 20, 0, 0xffffffff, 0, 0, 100, 16, 0, 0, 1, 0);
    m_pField->m_pControlContainer->AddControl(pEdit);
    // Two marks together make the box keep the key: the container's focus pointer and the box's
    // own focused flag.
    m_pField->m_pControlContainer->m_pFocus = pEdit;
    pEdit->SetFocused(1);
    EXPECT_FALSE(m_pField->OnPetBreedingKey(121));
    EXPECT_FALSE(IsOpen());
    // An edit box that is the container's focus but lost its own focus flag does not keep the key.
    pEdit->SetFocused(0);
    EXPECT_TRUE(m_pField->OnPetBreedingKey(121));
    EXPECT_TRUE(IsOpen());
    m_pField->m_pControlContainer->m_pFocus = nullptr;
}

TEST_F(PetWindow, RefreshesOnChangeOrOnceASecond) {
    Wear(PetItem(kMountBase, MountBits({})));
    Open();
    PetBreedingState& s = GetPetBreedingState();
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    const uint32_t uFirst = s.m_uLastRefreshTime;
    Advance(1000);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, uFirst); // not yet past the second
    Advance(1);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, uFirst + 1001);
    Advance(10);
    Bag(40, kPetBoosterItem, 3); // a counted material changed
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    // This refresh comes 10 ms after the last one because the counted material changed the
    // fingerprint; the next second is measured from here.
    EXPECT_EQ(s.m_uLastRefreshTime, uFirst + 1011);
    Advance(10);
    Bag(41, 101, 3); // an item that is not counted
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, uFirst + 1011);
    // A closed window does nothing.
    m_pField->ClosePetBreedingWindow();
    Advance(5000);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, uFirst + 1011);
}

TEST_F(PetWindow, RefreshTimerWorksAcrossTheClockWrap) {
    Wear(PetItem(kMountBase, MountBits({})));
    // Starts 256 ms before the 32-bit clock wraps. The elapsed time has to be an unsigned
    // difference: 0x100 - 0xFFFFFF00 gives 512, under a second, and 0x2F0 - 0xFFFFFF00 gives 1008,
    // over it.
    g_nGameTime = 0xFFFFFF00u;
    Open();
    m_pField->UpdatePetBreedingWindow(g_nGameTime); // keeps the fingerprint
    PetBreedingState& s = GetPetBreedingState();
    g_nGameTime = 0x100; // 512 ms later
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, 0xFFFFFF00u);
    g_nGameTime = 0x2F0; // 1008 ms later
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_EQ(s.m_uLastRefreshTime, 0x2F0u);
}

TEST_F(PetWindow, FingerprintFollowsTheMountSlotAndTheWeightedMaterials) {
    const ItemSlot pet = PetItem(kMountBase, 0x0102030405ULL);
    Wear(pet);
    const uint8_t* b = GetPetData(pet);
    // The item code times 31 comes first, then three pairs of data bytes are folded in. The
    // arithmetic is unsigned so that overflow wraps by definition, and the result is read as
    // int32_t at the end.
    uint32_t h = uint32_t(kMountBase) * 31u;
    for (int j = 0; j < 3; ++j) {
        h = h * 131u + b[2 * j] * 7u + b[2 * j + 1];
    }
    EXPECT_EQ(GetPetWindowFingerprint(), int32_t(h));
    Bag(0, 7698, 2);   // weight 3
    Bag(1, 3317);      // weight 31, counts one
    Bag(119, 7697, 4); // weight 1
    // Materials are added on top as weight times count: 2 * 3 = 6, 1 * 31 = 31 and 4 * 1 = 4,
    // which makes 41. A high slot such as 119 is counted too.
    EXPECT_EQ(GetPetWindowFingerprint(), int32_t(h + 6 + 31 + 4));
}

TEST_F(PetWindow, CloseButtonAndTheEscapeCloseSendNothing) {
    Open();
    m_pField->OnPetBreedingControl(kPetCloseId);
    EXPECT_FALSE(IsOpen());
    Open();
    m_pField->ClosePetBreedingWindow();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Requests().empty());
    // The window's ids run from 62700 to 62779, 80 in all; both ends and their outer neighbours
    // are checked.
    EXPECT_TRUE(IsPetBreedingControl(62700));
    EXPECT_TRUE(IsPetBreedingControl(62779));
    EXPECT_FALSE(IsPetBreedingControl(62780));
    EXPECT_FALSE(IsPetBreedingControl(62699));
}

TEST_F(PetWindow, AWindowThatWasNeverBuiltTakesNothing) {
    Enter(std::make_unique<KXFieldScene>()); // the old root goes with its scene
    // m_pField still points at the scene just replaced, so it is taken again from g_pCurrentScene
    // before use.
    m_pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
    EXPECT_EQ(Root(), nullptr);
    // With no window built, the key, the control and the message are still reported as taken, but
    // nothing opens and no request is sent.
    EXPECT_TRUE(m_pField->OnPetBreedingKey(121));
    EXPECT_FALSE(m_pField->IsPetBreedingWindowOpen());
    EXPECT_EQ(m_pField->OnPetBreedingControl(kPetFirstActionId), 1);
    EXPECT_EQ(Dispatch(StateMessage(1, 1000, kPetFlagOpen)), 1);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
