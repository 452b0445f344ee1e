// The drop filter: its grid in both modes, the on/off button and its switch, and the add and remove roads
// from a grid click through the confirm box to the request.
#include "fieldtools/drop_list_fixture.h"

namespace {

using droptest::Bytes;
using droptest::DropListTest;
using droptest::FilterMessage;
using droptest::kOwnClient;
using droptest::Mob;
using droptest::MobsMessage;

// Each test starts with the window built and open in drop mode. Messages go in through Receive,
// clicks through the grids or Event, and the requests that result are compared byte for byte with
// Request.
class DropFilter : public DropListTest {
protected:
    // The base SetUp comes first, since Build and Open work on the scene it prepares.
    void SetUp() override {
        DropListTest::SetUp();
        Build();
        Open();
    }
    // MSG_DropListData as this client sends it.
    static Bytes Request(int32_t nKind, uint8_t byOn, uint16_t wCode) {
        // The layout is 216 bytes: size at 0, type and sender id in the header, the kind at 12,
        // the on flag at 16 and the item code at 18. Everything else stays 0. The kinds used below
        // are 1 to add, 2 to switch and 7 to remove.
        Bytes v(216, 0);
        SetMsgU16(v.data(), 0, 216);
        SetMsgType(v.data(), 20589);
        SetMsgId(v.data(), kOwnClient);
        SetMsgU32(v.data(), 12, uint32_t(nKind));
        v[16] = byOn;
        SetMsgU16(v.data(), 18, wCode);
        return v;
    }
    // Bytes 2, 3 and 8 to 11 of the header are zeroed, because Request leaves them 0 and whole
    // messages are compared. The tests count on Sent handing over each message once: the switch
    // test expects exactly one new message per round.
    std::vector<Bytes> PlainSent() {
        std::vector<Bytes> v = Sent();
        for (Bytes& b : v) {
            b[2] = b[3] = 0;
            std::memset(b.data() + 8, 0, 4);
        }
        return v;
    }
    SMessageBox& Box() { return *m_pField->m_pConfirmBox; }
    // A missing line or a null text reads as empty, so a failed expectation prints a difference
    // instead of crashing.
    std::string BoxLine(int n) {
        SText* p = n == 0 ? Box().m_pFirstLine : Box().m_pSecondLine;
        return p != nullptr && p->GetText() != nullptr ? p->GetText() : "";
    }
    std::string Notice() { return m_pField->m_pMessagePanel->m_pTextLine->GetText(); }
};

TEST_F(DropFilter, FreePlacesLeaveNoGapAndRowsHoldEight) {
    // Codes in places 0, 5 and 23 move up to the first three cells in the order of their places.
    Receive(FilterMessage(0, {{0, 11}, {5, 12}, {23, 13}}));
    EXPECT_EQ(Cells(m_pFilterGrid), (std::vector<int32_t>{11, 12, 13}));
    std::initializer_list<std::pair<int, int16_t>> lAll = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},
                                                           {6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12},
                                                           {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18},
                                                           {18, 19}, {19, 20}, {20, 21}, {21, 22}, {22, 23}, {23, 24}};
    Receive(FilterMessage(0, lAll));
    std::vector<int32_t> v = Cells(m_pFilterGrid);
    ASSERT_EQ(v.size(), 24u);
    EXPECT_EQ(v[8], 9);
    EXPECT_EQ(v[23], 24);
    // Column 7 of row 2 is item 2 x 8 + 7 = 23, the last of the 24 places.
    EXPECT_EQ(m_pFilterGrid->PickItemAt(7, 2)->GetItemCode(), 24);
}

TEST_F(DropFilter, TheFilterWindowSitsUnderTheDropGridInDropModeAndMidWindowInFilterMode) {
    const float sx = g_fDropListScaleX;
    const float sy = g_fDropListScaleY;
    // The window is placed in drop list units from the root's corner, while the grid inside it is
    // measured with the render scale. The two scales must not be swapped when these numbers
    // change.
    EXPECT_FLOAT_EQ(m_pFilterWindow->m_fX, 258.0f * sx + m_pRoot->m_fX);
    EXPECT_FLOAT_EQ(m_pFilterWindow->m_fY, 396.0f * sy + m_pRoot->m_fY);
    EXPECT_FLOAT_EQ(m_pFilterWindow->m_fWidth, 306.0f * sx);
    EXPECT_FLOAT_EQ(m_pFilterGrid->m_fWidth, 215.0f * g_fRenderScaleX);
    EXPECT_FLOAT_EQ(g_pDropFilterBackground->m_fHeight, 114.0f * sy);
    Event(kDropListFiltersTabId);
    EXPECT_FLOAT_EQ(m_pFilterWindow->m_fX, 167.0f * sx + m_pRoot->m_fX);
    EXPECT_FLOAT_EQ(m_pFilterWindow->m_fHeight, 190.0f * sy);
    EXPECT_FLOAT_EQ(m_pFilterGrid->m_fX, 24.0f * g_fRenderScaleX);
    EXPECT_FLOAT_EQ(m_pFilterGrid->m_fWidth, 295.0f * g_fRenderScaleX);
    Receive(FilterMessage(1, {{0, 11}}));
    EXPECT_FLOAT_EQ(m_pFilterGrid->PickItemAt(0, 0)->m_fWidth, 29.0f * g_fRenderScaleX);
}

// The request carries the opposite of the current flag. Only switching on needs an item: an empty
// list that is off gives the notice, while an empty list that is on can still be switched off.
TEST_F(DropFilter, TheSwitchSendsTheNewFlagOrTellsThatTheListIsEmpty) {
    Event(kDropListFiltersTabId);
    struct Case {
        uint8_t byOn;
        bool bItem;
        bool bSent;
        uint8_t bySentOn;
    };
    const Case cases[] = {{0, false, false, 0}, {1, false, true, 0}, {0, true, true, 1}, {1, true, true, 0}};
    for (const Case& c : cases) {
        Receive(c.bItem ? FilterMessage(c.byOn, {{3, 77}}) : FilterMessage(c.byOn, {}));
        EXPECT_EQ(Caption(kDropListActionButtonId), c.byOn != 0 ? "Filter: ON" : "Filter: OFF");
        // Clears the notice of the round before, so the text found after the click belongs to this
        // case.
        m_pField->m_pMessagePanel->ShowMessage("", 0);
        EXPECT_EQ(Event(kDropListActionButtonId), 1);
        const std::vector<Bytes> v = PlainSent();
        if (c.bSent) {
            EXPECT_EQ(v, std::vector<Bytes>{Request(2, c.bySentOn, 0)}) << int(c.byOn) << c.bItem;
            EXPECT_EQ(Notice(), "");
        } else {
            EXPECT_TRUE(v.empty());
            EXPECT_EQ(Notice(), "The filter list is empty. Click an item in the drop list to add it first.");
            EXPECT_EQ(m_pField->m_pMessagePanel->m_dwDuration, 4000u);
            EXPECT_TRUE(m_pField->m_pMessagePanel->IsVisible());
        }
        EXPECT_EQ(g_DropFilter.m_byOn, c.byOn) << "a request leaves the copy alone";
    }
}

TEST_F(DropFilter, ClickingADropAsksToAddItAndOkSendsKindOne) {
    NameItem(810, "Gem");
    Receive(MobsMessage(1, {Mob("Wolf", 0, {809, 810})}));
    // Column 1 is the second drop, 810.
    m_pGrid->OnItemPress(1, 0);
    EXPECT_EQ(Box().m_nRequestCode, 20589);
    EXPECT_EQ(BoxLine(0), "Adicionar o item Gem, ");
    EXPECT_EQ(BoxLine(1), "no filtro de drop?");
    EXPECT_EQ(g_nDropFilterAddCode, 810);
    EXPECT_TRUE(PlainSent().empty()) << "asking sends nothing; a cancel would leave it so";
    // The box's request code comes back as the control id of the OK click, and that click is what
    // sends the item remembered in g_nDropFilterAddCode.
    EXPECT_EQ(m_pField->OnClick(20589), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request(1, 0, 810)});
}

TEST_F(DropFilter, ClickingTheFilterGridInFilterModeAsksToRemoveAndOkSendsKindSeven) {
    NameItem(811, "Ore");
    Event(kDropListFiltersTabId);
    Receive(FilterMessage(1, {{4, 811}}));
    // The item sits in place 4 but is shown in the first cell, so the removal goes by its code and
    // not by its place.
    m_pFilterGrid->OnItemPress(0, 0);
    EXPECT_EQ(Box().m_nRequestCode, 20590);
    EXPECT_EQ(BoxLine(0), "Deseja remove o Ore, ");
    EXPECT_EQ(g_nDropFilterRemoveCode, 811);
    // 20590 only tells this answer apart from the one for adding; the message sent is still of
    // type 20589, with kind 7.
    EXPECT_EQ(m_pField->OnClick(20590), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request(7, 0, 811)});
}

TEST_F(DropFilter, TheFilterGridInDropModePressesTheFiltersTabUnlessTheGuardDeclines) {
    Receive(FilterMessage(1, {{0, 42}}));
    Receive(MobsMessage(1, {Mob("Wolf", 0, {809})}));
    // Past the guard: the tab switch empties the drop grid, so nothing is offered.
    g_nGameTime += 1000;
    m_pFilterGrid->OnItemPress(0, 0);
    EXPECT_EQ(g_nDropListMode, 2);
    EXPECT_EQ(Box().m_nRequestCode, -1);
    // Back in drop mode, within 300 ms of that tab: the switch is declined and the drop at the cell is offered.
    g_nGameTime += 1000;
    // The return to drop mode starts the 300 ms anew. The monsters are received again below
    // because the tab switch emptied the drop grid.
    EXPECT_EQ(OnDropListControl(kDropListDropsTabId, 0), 1);
    Receive(MobsMessage(1, {Mob("Wolf", 0, {809})}));
    // 100 ms is inside the guard. The click lands on the filter item 42, yet the code offered is
    // 809, the drop at the same cell of the other grid.
    g_nGameTime += 100;
    m_pFilterGrid->OnItemPress(0, 0);
    EXPECT_EQ(g_nDropListMode, 1);
    EXPECT_EQ(Box().m_nRequestCode, 20589);
    EXPECT_EQ(g_nDropFilterAddCode, 809);
}

} // namespace
