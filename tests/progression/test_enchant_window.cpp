// The enchant window on a field scene: the 4060 requests of each kind, bag clicks and their refusals, the
// open placement beside the inventory, closing, the wait and its lapse, and the two server messages.
#include <cstring>

#include "progression/enchant_fixture.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_message_box.h"

namespace {

using namespace enchanttest;

// Drives the enchant window as a player and a server would: Deliver hands it messages, Press and
// OnEnchantGridClick act on it, and Requests returns what it sent in answer. A request starts a
// wait that blocks further bag clicks until a reply arrives or the time runs out. Requests and
// Sent both empty the record of sent messages, so each check covers only what happened since the
// last such call. The tests also follow what the window does to its neighbours: the inventory, the
// bag grids and the confirm box.
constexpr int32_t kWindowId = 62520;
constexpr int32_t kClose = 62521;
constexpr int32_t kTakeOut = 62522;
constexpr int32_t kEnchant = 62528;
constexpr int32_t kCancel = 62529;

class EnchantWindowTest : public EnchantTest {
protected:
    // Opens the window on an item and drops the open request traffic.
    void Open(const Info& r = Info{}) {
        Deliver(BuildInfo(r));
        ASSERT_TRUE(m_pField->IsEnchantWindowOpen());
        Sent();
    }
};

enum class Action { BagClick, Confirm, TakeOut, Close };

// Only the kind, slot and item of the expected request are compared. Its interaction and id stay 0
// here, because the test checks those against the same constants for each kind.
struct RequestCase {
    const char* szName;
    Action eAction;
    Request expected;
};

class EnchantRequestTest : public EnchantWindowTest, public testing::WithParamInterface<RequestCase> {};

// A bag click sends the slot and item clicked, here 30 + 2 + 3 x 5 = 47, while the confirm sends
// those of the last info message. Taking out and closing concern no slot and send -1 with item 0.
TEST_P(EnchantRequestTest, SendsItsKindWithTheKeptInteraction) {
    const RequestCase& c = GetParam();
    Open();
    switch (c.eAction) {
    case Action::BagClick:
        PutInBag(1, 2, 3, 1207);
        EXPECT_TRUE(m_pField->OnEnchantGridClick(kEnchantFirstBagGrid + 1, m_apBag[1], 2, 3));
        break;
    case Action::Confirm:
        // Pressing the button only opens the question. The request is sent by OnEnchantConfirm, so
        // exactly one is expected for the two steps.
        Press(kEnchant);
        ASSERT_EQ(m_pField->GetConfirmBox()->m_nRequestCode, kEnchantConfirmCode);
        m_pField->OnEnchantConfirm();
        break;
    case Action::TakeOut:
        Press(kTakeOut);
        break;
    case Action::Close:
        Press(kClose);
        break;
    }
    const std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, c.expected.nKind);
    EXPECT_EQ(v[0].nInteraction, 0x4711);
    EXPECT_EQ(v[0].nSlot, c.expected.nSlot);
    EXPECT_EQ(v[0].nItem, c.expected.nItem);
    EXPECT_EQ(v[0].wId, 0x0107);
    EXPECT_EQ(S().m_dwLastRequestTime, 100000u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnchantRequestTest,
                         testing::Values(RequestCase{"Choose", Action::BagClick, {1, 0, 30 + 2 + 3 * 5, 1207, 0}},
                                         RequestCase{"Enchant", Action::Confirm, {2, 0, 7, kWeapon, 0}},
                                         RequestCase{"TakeOut", Action::TakeOut, {3, 0, -1, 0, 0}},
                                         RequestCase{"Cancel", Action::Close, {4, 0, -1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A bag page has 30 slots in rows of five, so page 2, column 3, row 4 is 2 x 30 + 3 + 4 x 5 = 83.
// With four pages the last slot is 119; 120 and -1 lie outside and find no item.
TEST_F(EnchantWindowTest, BagSlotCountsPageColumnAndRow) {
    Open();
    PutInBag(2, 3, 4, 1300);
    EXPECT_TRUE(m_pField->OnEnchantGridClick(kEnchantFirstBagGrid + 2, m_apBag[2], 3, 4));
    const std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nSlot, 83);
    EXPECT_TRUE(S().m_bWaiting);
    // The bag grid item of a slot is found the same way.
    EXPECT_EQ(GetBagGridItemForSlot(83), m_apBag[2]->PickItemAt(3, 4));
    EXPECT_EQ(GetBagGridItemForSlot(120), nullptr);
    EXPECT_EQ(GetBagGridItemForSlot(-1), nullptr);
}

enum class Refusal { Waiting, Carrying, GridBelow, GridAbove, EmptyCell, Hidden };

struct RefusalCase {
    const char* szName;
    Refusal eRefusal;
};

class EnchantRefusalTest : public EnchantWindowTest, public testing::WithParamInterface<RefusalCase> {};

// Each case spoils one condition of a click that would otherwise succeed on the item at column 1,
// row 1. The false result matters as much as the missing request: it tells the caller that the
// click was not used and may be handled elsewhere.
TEST_P(EnchantRefusalTest, BagClickIsNeitherSentNorConsumed) {
    Open();
    PutInBag(0, 1, 1, 1300);
    int32_t nGrid = kEnchantFirstBagGrid;
    int32_t nColumn = 1;
    SPanel carried(-2, 0, 0, 1, 1, 0, 4);
    SControlContainer& rContainer = *m_pField->m_pControlContainer;
    // The scene may come without a cursor, but the Carrying case and the clean-up after the click
    // both write through it.
    if (rContainer.m_pCursor == nullptr) {
        rContainer.m_pCursor = new SCursor(-1, 0, 0, 8, 8);
    }
    switch (GetParam().eRefusal) {
    case Refusal::Waiting:
        Press(kTakeOut);
        // Taking out starts the wait and sends a request of its own; that one is dropped here so
        // that the final check sees only the click.
        Sent();
        break;
    case Refusal::Carrying:
        rContainer.m_pCursor->m_pCarried = &carried;
        break;
    case Refusal::GridBelow:
        nGrid = kEnchantFirstBagGrid - 1;
        break;
    case Refusal::GridAbove:
        // The four bag grids have consecutive ids, so this is the first one past the last page.
        nGrid = kEnchantFirstBagGrid + 4;
        break;
    case Refusal::EmptyCell:
        nColumn = 0;
        break;
    case Refusal::Hidden:
        S().Window()->SetVisible(0);
        break;
    }
    EXPECT_FALSE(m_pField->OnEnchantGridClick(nGrid, m_apBag[0], nColumn, 1));
    // The carried panel is a local of this test, so the cursor must let go of it before the test
    // ends and the panel is destroyed.
    rContainer.m_pCursor->m_pCarried = nullptr;
    EXPECT_TRUE(Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, EnchantRefusalTest,
    testing::Values(RefusalCase{"Waiting", Refusal::Waiting}, RefusalCase{"Carrying", Refusal::Carrying},
                    RefusalCase{"GridBelow", Refusal::GridBelow}, RefusalCase{"GridAbove", Refusal::GridAbove},
                    RefusalCase{"EmptyCell", Refusal::EmptyCell}, RefusalCase{"Hidden", Refusal::Hidden}),
    [](const auto& info) { return std::string(info.param.szName); });

// The cancel answers an open window, so a close code that finds it hidden must not send one. The
// message still counts as consumed, hence the result 1.
TEST_F(EnchantWindowTest, CloseCodeOnAHiddenWindowSendsNoCancel) {
    Info r;
    r.nOpen = 0;
    r.nResult = -1;
    EXPECT_EQ(Deliver(BuildInfo(r)), 1);
    EXPECT_FALSE(m_pField->IsEnchantWindowOpen());
    EXPECT_TRUE(Requests().empty());
    // The same code on a shown window closes it with the cancel.
    Open();
    Deliver(BuildInfo(r));
    EXPECT_FALSE(m_pField->IsEnchantWindowOpen());
    const std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kEnchantCancel);
}

// A count that is too large is replaced by 0, not cut down to the table's size, so no odds are
// built from part of a message. The enchant is then barred, and pressing its button does not even
// open the question.
TEST_F(EnchantWindowTest, OutcomeCountOutsideTheTableIsKeptAsZero) {
    Info r;
    r.nCount = 200;
    Open(r);
    EXPECT_EQ(EnchantInfoField(kEnchantOutcomeCount), 0);
    EXPECT_TRUE(S().m_vOdds.empty());
    EXPECT_FALSE(CanEnchantNow());
    EXPECT_FALSE(Enabled(S().m_pEnchant));
    EXPECT_FALSE(Shown(S().m_apCells[0][0]));
    Press(kEnchant);
    EXPECT_EQ(m_pField->GetConfirmBox()->IsVisible(), 0);
}

// The orb counts come from the outcome message itself, with no new info message in between. Ball 1
// is down to 0 of the 1 needed and turns red; ball 7 has 7 and stays green.
TEST_F(EnchantWindowTest, SuccessfulOutcomeShowsTheBallsLeftAtOnce) {
    Open();
    Press(kEnchant);
    m_pField->OnEnchantConfirm();
    ASSERT_TRUE(S().m_bWaiting);
    Deliver(BuildOutcome(Outcome4061{}));
    EXPECT_FALSE(S().m_bWaiting);
    EXPECT_TRUE(S().m_bOutcomeView);
    EXPECT_EQ(TextOf(S().m_apBalls[0]), "Ball 1  0/1");
    EXPECT_TRUE(HasColour(S().m_apBalls[0], 0xffff8a7a));
    EXPECT_EQ(TextOf(S().m_apBalls[6]), "Ball 7  7/1");
    EXPECT_TRUE(HasColour(S().m_apBalls[6], 0xff8cd46a));
    EXPECT_EQ(S().m_pCancel->m_pCaption->GetText(), std::string("Back"));
    // The outcome view's table: refine, then the changed effect in green.
    EXPECT_EQ(TextOf(S().m_apCells[0][0]), "Refine");
    EXPECT_EQ(TextOf(S().m_apCells[1][1]), "Damage +4");
    EXPECT_EQ(TextOf(S().m_apCells[1][2]), "Attack speed +2");
    // "Back" leaves the outcome view; the window stays.
    Press(kCancel);
    EXPECT_FALSE(S().m_bOutcomeView);
    EXPECT_TRUE(m_pField->IsEnchantWindowOpen());
}

// A failed status ends in a message text and leaves the normal view in place, as there is no
// changed item to compare.
TEST_F(EnchantWindowTest, FailedOutcomeShowsItsText) {
    Open();
    Outcome4061 o;
    o.nStatus = -5;
    Deliver(BuildOutcome(o));
    EXPECT_FALSE(S().m_bOutcomeView);
    EXPECT_EQ(TextOf(S().m_pMessage), "Enchant orbs missing");
}

// The window remembers whether it opened the inventory itself and hides it on closing only in that
// case. The three parts cover an inventory opened by the window, one the player closed in the
// meantime, and one that was already open.
TEST_F(EnchantWindowTest, ClosingClosesTheInventoryItOpened) {
    m_pInventory->SetVisible(0);
    Open();
    EXPECT_TRUE(S().m_bInventoryOpenedHere);
    EXPECT_TRUE(Shown(m_pInventory));
    Press(kClose);
    EXPECT_FALSE(Shown(m_pInventory));
    // Once the player closed the inventory, closing the window leaves it alone.
    Open();
    m_pField->ToggleInventory();
    ASSERT_FALSE(Shown(m_pInventory));
    Press(kClose);
    EXPECT_FALSE(Shown(m_pInventory));
    // An inventory that was already open stays open.
    m_pField->ToggleInventory();
    Open();
    EXPECT_FALSE(S().m_bInventoryOpenedHere);
    Press(kClose);
    EXPECT_TRUE(Shown(m_pInventory));
}

struct PlaceCase {
    const char* szName;
    float fX, fY, fWidth;
    float fExpectedX, fExpectedY;
};

class EnchantPlaceTest : public EnchantWindowTest, public testing::WithParamInterface<PlaceCase> {};

// The right side is tried first, then the left, both with a gap of 8: 100 + 200 + 8 = 308 fits,
// while from 700 it would run past 1024, so 700 - 620 - 8 = 72 is used. When neither side fits, x
// is 1024 - 620 - 8 = 396. If there is room above the inventory, y is 600 - 470 - 4 = 126; an
// inventory at y 200 leaves none, and y stays at 61.44.
TEST_P(EnchantPlaceTest, StandsBesideTheInventory) {
    const PlaceCase& c = GetParam();
    m_pInventory->SetPosition(c.fX, c.fY);
    m_pInventory->SetSize(c.fWidth, 400);
    Open();
    EXPECT_FLOAT_EQ(S().Window()->m_fX, c.fExpectedX);
    EXPECT_FLOAT_EQ(S().Window()->m_fY, c.fExpectedY);
}

// 1024 x 768 render; the window is 620 x 470; 0.08 x 768 = 61.44.
INSTANTIATE_TEST_SUITE_P(Places, EnchantPlaceTest,
                         testing::Values(PlaceCase{"Right", 100, 100, 200, 308, 61.44f},
                                         PlaceCase{"Left", 700, 100, 200, 72, 61.44f},
                                         PlaceCase{"Above", 300, 600, 200, 396, 126},
                                         PlaceCase{"Default", 300, 200, 200, 396, 61.44f}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The limit itself still counts as waiting: after exactly 5000 ms nothing changes, and one more
// millisecond ends the wait. The lapse only frees the window; the request is not sent again.
TEST_F(EnchantWindowTest, WaitLapsesAfter5000MsWithoutRepeating) {
    Open();
    Press(kTakeOut);
    ASSERT_EQ(Requests().size(), 1u);
    ASSERT_TRUE(S().m_bWaiting);
    Frame(5000);
    EXPECT_TRUE(S().m_bWaiting);
    Frame(1);
    EXPECT_FALSE(S().m_bWaiting);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(EnchantWindowTest, WaitLapsesAcrossTheClockWrap) {
    // This is 4096 ms before the 32-bit clock wraps, so after 5000 ms it reads 904. The elapsed
    // time has to be an unsigned difference, which still gives 5000; comparing against a stored
    // end time would go wrong here.
    g_nGameTime = 0xfffff000u;
    Open();
    Press(kTakeOut);
    Frame(5000);
    ASSERT_LT(g_nGameTime, 5000u);
    EXPECT_TRUE(S().m_bWaiting);
    Frame(1);
    EXPECT_FALSE(S().m_bWaiting);
}

TEST_F(EnchantWindowTest, ChosenItemIsDimmedInTheBagUntilClosed) {
    PutInBag(1, 2, 1, kWeapon);
    Info r;
    // The same place as the item put in the bag above: page 1, column 2, row 1. Dimming needs the
    // two to agree.
    r.nSlot = 30 + 2 + 5;
    Open(r);
    Frame(16);
    SGridControlItem* pItem = m_apBag[1]->PickItemAt(2, 1);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, 0xff606060u);
    EXPECT_EQ(S().m_nDimmedSlot, 37);
    Press(kClose);
    // The colour has to be restored by the close itself, since no further frame is run before this
    // check.
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, 0xffffffffu);
    EXPECT_EQ(S().m_nDimmedSlot, -1);
}

TEST_F(EnchantWindowTest, ConfirmQuestionNamesTheItemAndTheRefineRule) {
    Open();
    Press(kEnchant);
    SMessageBox* pBox = m_pField->GetConfirmBox();
    EXPECT_EQ(pBox->IsVisible(), 1);
    // The question is spread over the box's two lines, so they are joined first and the test does
    // not depend on where the text breaks.
    const std::string str = std::string(pBox->m_pFirstLine->GetText()) + pBox->m_pSecondLine->GetText();
    EXPECT_NE(str.find("Test Sword"), std::string::npos) << str;
    EXPECT_NE(str.find("goes back to +3"), std::string::npos) << str;
}

// The question needs the item's name where this entry has %d, and the refine as a number where the
// other has %s. Neither may be formatted as it stands.
TEST_F(EnchantWindowTest, HostileConfirmTextFallsBackToItsDefault) {
    SetText(2858, "Enchant %d %d?");
    SetText(2859, "kept %s|goes back to %s");
    Open();
    Press(kEnchant);
    SMessageBox* pBox = m_pField->GetConfirmBox();
    const std::string str = std::string(pBox->m_pFirstLine->GetText()) + pBox->m_pSecondLine->GetText();
    EXPECT_NE(str.find("Enchant Test Sword?"), std::string::npos) << str;
    EXPECT_NE(str.find("goes back to +3"), std::string::npos) << str;
}

// With the controls gone there is nothing to fill, yet both messages must report 1 as handled.
// Nothing is kept from them for a window built later.
TEST_F(EnchantWindowTest, RepliesBeforeTheWindowIsBuiltAreConsumed) {
    ResetEnchantWindow();
    EXPECT_EQ(Deliver(BuildInfo(Info{})), 1);
    EXPECT_EQ(Deliver(BuildOutcome(Outcome4061{})), 1);
    EXPECT_FALSE(S().m_bInfoReceived);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(EnchantWindowTest, WrongSizedInfoIsConsumedWithoutEffect) {
    Bytes v = BuildInfo(Info{});
    v.resize(1391);
    // The size in the header is brought in line with the shortened message, so that the two agree
    // and only the unexpected length itself can cause the refusal.
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    Deliver(v);
    EXPECT_FALSE(S().m_bInfoReceived);
    EXPECT_FALSE(m_pField->IsEnchantWindowOpen());
}

// The window exists from the start and is merely hidden; the id lookup and the enchant state must
// lead to the same control.
TEST_F(EnchantWindowTest, BuiltHiddenAfterTheWindowAnchor) {
    EXPECT_FALSE(m_pField->IsEnchantWindowOpen());
    SControl* pRoot = m_pField->m_pControlContainer->FindControl(kWindowId);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot, S().Window());
    EXPECT_FLOAT_EQ(pRoot->m_fWidth, 620);
    EXPECT_FLOAT_EQ(pRoot->m_fHeight, 470);
}

} // namespace
