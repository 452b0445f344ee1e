// The drop list's spine and layout: the build, the opener and general 300 ms guards, the tabs with their
// captions, the region buttons and their places, the window's widths and the requests it sends.
#include "fieldtools/drop_list_fixture.h"

#include "trade/preview_slots.h"

namespace {

using droptest::Bytes;
using droptest::DropListTest;
using droptest::kOwnClient;

// Builds the expected request: a 12-byte header, then two 32-bit values at offsets 12 and 16. The
// id in the header stays 0, so comparing whole messages also checks that the window sends no
// client id with this type.
Bytes Request2568(int32_t a, int32_t b) {
    Bytes v(20, 0);
    SetMsgU16(v.data(), 0, 20);
    SetMsgType(v.data(), 2568);
    SetMsgU32(v.data(), 12, uint32_t(a));
    SetMsgU32(v.data(), 16, uint32_t(b));
    return v;
}

// The sent message with the socket's own bytes (key, check, time) cleared.
Bytes Plain(Bytes v) {
    // These bytes vary from one sending to the next and would spoil a comparison of whole
    // messages. The parameter is a copy, so the caller's message is left as it was.
    v[2] = v[3] = 0;
    std::memset(v.data() + 8, 0, 4);
    return v;
}

// Requests are compared as whole messages after Plain. PlainSent also empties the record of sent
// messages, so each check sees only what was sent since the one before. Tests of the time guards
// use EventNow and move g_nGameTime themselves.
class DropListWindow : public DropListTest {
protected:
    std::vector<Bytes> PlainSent() {
        std::vector<Bytes> v;
        for (Bytes& b : Sent()) {
            v.push_back(Plain(b));
        }
        return v;
    }
};

TEST_F(DropListWindow, BuildHidesTheWindowAndItsDropGridAndMarksTheGrids) {
    // The root is made visible first, so that finding it hidden afterwards is the work of the
    // build.
    m_pRoot->SetVisible(1);
    Build();
    EXPECT_EQ(m_pField->m_pDropListWindow, m_pRoot);
    EXPECT_FALSE(Shown(kDropListRootId));
    EXPECT_FALSE(Shown(kDropListGridId));
    EXPECT_EQ(g_pDropListGrid, m_pGrid);
    EXPECT_EQ(m_pGrid->m_nGridKind, 33);
    EXPECT_EQ(m_pFilterGrid->m_nGridKind, 33);
    EXPECT_EQ(g_nDropListMode, 1);
    EXPECT_EQ(TextOf(kDropFilterHintId), "Clique sobre o item para retira-lo do filtro");
    EXPECT_EQ(TextOf(kDropListMobHeaderId), "     Nomes");
    EXPECT_EQ(TextOf(kDropListDropHeaderId), "Drops");
    EXPECT_EQ(TextOf(kDropListTitleId), "Drop List");
    EXPECT_TRUE(PlainSent().empty());
}

TEST_F(DropListWindow, ABuildWithoutTheWindowsControlsSkipsThemAll) {
    // An empty container makes every control lookup fail. The build must then leave the window
    // pointer null, and the event handlers must cope with that: the opener still answers 1.
    m_pField->m_pControlContainer = std::make_unique<SControlContainer>();
    m_pField->BuildDropListWindow();
    EXPECT_EQ(m_pField->m_pDropListWindow, nullptr);
    EXPECT_EQ(OnDropListControl(kDropListOpenerId, 0), 1);
    EXPECT_EQ(Event(578482), 1) << "a region is still asked for";
}

TEST_F(DropListWindow, TheOpenerSwallowsASecondPressWithin300MsAndClosesAfterwards) {
    Build();
    g_nGameTime = 200000;
    EXPECT_EQ(EventNow(kDropListOpenerId), 1);
    EXPECT_TRUE(Shown(kDropListRootId));
    EXPECT_TRUE(Shown(kDropFilterWindowId));
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(13, 13)});
    // The press at 299 ms is answered with 1 but changes nothing. The next one, at exactly 300 ms
    // after the first, closes the window, so a swallowed press does not start the 300 ms again.
    g_nGameTime += 299;
    EXPECT_EQ(EventNow(kDropListOpenerId), 1);
    EXPECT_TRUE(Shown(kDropListRootId)) << "swallowed";
    // Gives the search box the focus, so that its loss when the opener closes the window can be
    // seen.
    m_pField->m_pControlContainer->SetFocus(m_pSearch);
    g_nGameTime += 1;
    EXPECT_EQ(EventNow(kDropListOpenerId), 1);
    EXPECT_FALSE(Shown(kDropListRootId));
    EXPECT_FALSE(Shown(kDropFilterWindowId));
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr) << "the opener clears the focus";
    EXPECT_TRUE(PlainSent().empty());
}

TEST_F(DropListWindow, TheGeneralGuardDeclinesAnyIdWithin300MsButNotThePreviewButtons) {
    Build();
    Open();
    g_nGameTime += 1000;
    EXPECT_EQ(EventNow(578482), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(2, 0)});
    // The guard answers 0 within 300 ms of the accepted region button, so no request goes out and
    // the region stays 2. The rotate and zoom buttons answer 1 at the same moment.
    g_nGameTime += 299;
    EXPECT_EQ(EventNow(578483), 0) << "declined";
    EXPECT_EQ(EventNow(555555), 0) << "a foreign id inside the guard";
    EXPECT_EQ(EventNow(kDropListRotateLeftId), 1);
    EXPECT_EQ(EventNow(kDropListZoomInId), 1);
    EXPECT_TRUE(PlainSent().empty());
    EXPECT_EQ(g_nDropListRegion, 2);
    g_nGameTime += 1;
    // At 300 ms the guard has run out, so this 0 means that the id is unknown. The event still
    // starts a new guard, which is why the region button right after it is declined and only
    // passes 300 ms later.
    EXPECT_EQ(EventNow(555555), 0) << "not the window's, but it starts the guard";
    EXPECT_EQ(EventNow(578483), 0);
    g_nGameTime += 300;
    EXPECT_EQ(EventNow(578483), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(3, 0)});
}

TEST_F(DropListWindow, OpeningPassesTheGuardEvenRightAfterAnotherEvent) {
    Build();
    g_nGameTime = 500000;
    // This event starts the general guard. The opener, pressed 10 ms later, has to get through it
    // all the same.
    EXPECT_EQ(EventNow(90006), 1);
    g_nGameTime += 10;
    EXPECT_EQ(EventNow(kDropListOpenerId), 1);
    EXPECT_TRUE(Shown(kDropListRootId));
}

TEST_F(DropListWindow, RegionButtonsAskForTheirRegionAndTitleTheMobList) {
    Build();
    Open();
    struct Case {
        int32_t nButton;
        int32_t nRegion;
        const char* szTitle;
    };
    // The region cannot be worked out from the button id. Ids 578481 to 578492 match regions 1 to
    // 12 in these cases, but 578496 asks for 21 and 578506 for 29.
    const Case cases[] = {{578481, 1, "Solmar Mobs"},
                          {578491, 11, "Rune Trail Mobs"},
                          {578492, 12, "Nearby Mobs"},
                          {578496, 21, "Emerald Wood"},
                          {578506, 29, "Dragon Throne"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Event(c.nButton), 1) << c.nButton;
        EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(c.nRegion, 0)}) << c.nButton;
        EXPECT_EQ(TextOf(kDropListMobHeaderId), c.szTitle);
        EXPECT_EQ(dynamic_cast<SText*>(Find(kDropListMobHeaderId))->m_nAlignment, 3);
        EXPECT_EQ(g_nDropListRegion, c.nRegion);
    }
}

TEST_F(DropListWindow, RefreshAsksSixteenBeforeAnyRegionThenTheChosenOne) {
    Build();
    Open();
    // No region has been chosen since the window was opened, so the refresh sends the pair (16,
    // 16) in place of a region and 0.
    EXPECT_EQ(Event(kDropListActionButtonId), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(16, 16)});
    EXPECT_EQ(Event(578485), 1);
    // Drops the region button's own request, which is equal to the refresh expected next and would
    // hide a missing one.
    Sent();
    EXPECT_EQ(Event(kDropListActionButtonId), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{Request2568(5, 0)});
    // Closing and opening keeps the region and the list's header; the opening asks for (13, 13).
    EXPECT_EQ(Event(kDropListCloseId), 1);
    EXPECT_FALSE(Shown(kDropListRootId));
    Open();
    EXPECT_EQ(g_nDropListRegion, 5);
    EXPECT_EQ(TextOf(kDropListMobHeaderId), "Deserto Mobs");
}

// Buttons show underscores as blanks: text 1800 "RUNE_TRAIL" reads "RUNE TRAIL".
TEST_F(DropListWindow, TheTabsSwitchModesWithTheirCaptions) {
    Build();
    Open();
    EXPECT_EQ(Caption(578491), "RUNE TRAIL");
    EXPECT_EQ(Caption(578481), "SOLMAR");
    EXPECT_EQ(Event(kDropListFiltersTabId), 1);
    EXPECT_EQ(g_nDropListMode, 2);
    EXPECT_EQ(Caption(578481), "Filtro 1");
    EXPECT_EQ(Caption(578491), "Filtro 11");
    EXPECT_EQ(Caption(kDropListActionButtonId), "Filter: OFF");
    EXPECT_EQ(TextOf(kDropListMobHeaderId), "");
    EXPECT_EQ(TextOf(kDropListDropHeaderId), "");
    // The fixed regions have no use as numbered filters, so their buttons disappear in filter
    // mode.
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        EXPECT_FALSE(Shown(r.nControlId)) << r.nControlId;
    }
    EXPECT_TRUE(dynamic_cast<SButton*>(Find(kDropListFiltersTabId))->m_bSelected);
    EXPECT_EQ(Event(kDropListDropsTabId), 1);
    EXPECT_EQ(g_nDropListMode, 1);
    // The tab writes a different caption for this button than the opening does. Closing and
    // opening the window below brings the first one back.
    EXPECT_EQ(Caption(578491), "RUNE TRAIL 2");
    EXPECT_EQ(Caption(578481), "SOLMAR");
    EXPECT_EQ(Caption(kDropListActionButtonId), "Atualizar");
    EXPECT_EQ(TextOf(kDropListMobHeaderId), "     Nomes");
    EXPECT_TRUE(dynamic_cast<SButton*>(Find(kDropListDropsTabId))->m_bSelected);
    EXPECT_FALSE(dynamic_cast<SButton*>(Find(kDropListFiltersTabId))->m_bSelected);
    EXPECT_EQ(Event(kDropListOpenerId), 1);
    EXPECT_FALSE(Shown(kDropListRootId));
    Open();
    EXPECT_EQ(Caption(578491), "RUNE TRAIL") << "the opening names it again";
}

TEST_F(DropListWindow, InFilterModeRegionButtonsAreDeclined) {
    Build();
    Open();
    Event(kDropListFiltersTabId);
    // The answer 0 leaves the click unhandled, and no monster list is requested for a region that
    // is not on view.
    EXPECT_EQ(Event(578482), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DropListWindow, DropModeListsTheRegionsButNineAndTenFromY92InStepsOf19) {
    Build();
    Open();
    // Places are counted over the listed buttons only, so the gaps in the ids leave no gaps on the
    // screen. 578491 has index 8 and stands at 92 + 19 * 8 = 244; the last button, index 20,
    // stands at 472.
    const int32_t kOrder[] = {578481, 578482, 578483, 578484, 578485, 578486, 578487, 578488, 578491, 578492, 578493,
                              578494, 578496, 578497, 578498, 578499, 578500, 578503, 578504, 578505, 578506};
    EXPECT_FALSE(Shown(578489));
    EXPECT_FALSE(Shown(578490));
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        SControl* p = Find(kOrder[i]);
        ASSERT_NE(p, nullptr) << kOrder[i];
        EXPECT_TRUE(p->IsVisible()) << kOrder[i];
        EXPECT_FLOAT_EQ(p->m_fX, 10.0f * g_fDropListScaleX);
        EXPECT_FLOAT_EQ(p->m_fY, (92.0f + 19.0f * float(i)) * g_fDropListScaleY) << kOrder[i];
        EXPECT_FLOAT_EQ(p->m_fHeight, 17.0f * g_fDropListScaleY);
    }
    EXPECT_EQ(Caption(578492), "Nearby") << "without a search the plain caption";
}

TEST_F(DropListWindow, TheLayoutReplacesTheButtonsAndScalesByTheRootsSize) {
    // The old button has to be fetched before the build, because afterwards the same id finds its
    // replacement.
    SButton* pOld = dynamic_cast<SButton*>(Find(kDropListClearFilterId));
    Build();
    // The root was made 530 x 480 design units, so the window's units are the render scale.
    EXPECT_FLOAT_EQ(g_fDropListScaleX, GetRenderWidth() / g_fDesignWidth);
    EXPECT_FLOAT_EQ(g_fDropListScaleY, GetRenderHeight() / g_fDesignHeight);
    SFlatButton* pNew = Flat(kDropListClearFilterId);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(static_cast<SButton*>(pNew), pOld);
    // The replaced button is marked dead but its object still exists, so the pointer can be read
    // here.
    EXPECT_TRUE(pOld->IsDead());
    EXPECT_EQ(Caption(kDropListClearFilterId), "Clear Filter");
    EXPECT_EQ(Caption(kDropListActionButtonId), "Refresh") << "a layout button's own caption";
    EXPECT_EQ(pNew->GetParent(), m_pRoot);
    EXPECT_FLOAT_EQ(pNew->m_fX, 464.0f * g_fDropListScaleX);
    EXPECT_FLOAT_EQ(pNew->m_fY, 488.0f * g_fDropListScaleY);
    // The new button must report to the control container, otherwise its clicks would not reach
    // the window's handler.
    EXPECT_EQ(pNew->m_pListener, m_pField->m_pControlContainer.get());
    // The list is widened by 44 units.
    EXPECT_FLOAT_EQ(m_pList->m_fX, 112.0f * g_fDropListScaleX);
    // A second layout does nothing.
    const TreeNode* pFirstChild = m_pRoot->GetFirstChild();
    // A repeated layout would put new controls into the root, so an unchanged first child shows
    // that it returned early.
    LayoutDropListWindow(*m_pField);
    EXPECT_EQ(m_pRoot->GetFirstChild(), pFirstChild);
}

struct WidthCase {
    bool bPreview;
    float fDropWidth;
    bool bPreviewButtons;
};

void PrintTo(const WidthCase& c, std::ostream* pOs) {
    *pOs << (c.bPreview ? "preview_on" : "preview_off");
}

// Takes the window fixture and adds only the parameter interface. TestWithParam would bring in a
// second testing::Test base beside the one the fixture already has.
class DropListWidths : public DropListWindow, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(DropListWidths, TheWindowIsWideWithThePreviewInDropModeOnly) {
    const WidthCase& c = GetParam();
    Build(c.bPreview);
    Open();
    const float sx = g_fDropListScaleX;
    EXPECT_FLOAT_EQ(g_fDropListWidth, c.fDropWidth);
    EXPECT_FLOAT_EQ(m_pRoot->m_fWidth, c.fDropWidth * sx);
    EXPECT_FLOAT_EQ(m_pRoot->m_fHeight, 520.0f * g_fDropListScaleY);
    // The close button keeps 36 units from the right edge: 798 - 36 = 762 with the preview and 574
    // - 36 = 538 without it.
    EXPECT_FLOAT_EQ(g_pDropListCloseButton->m_fX, (c.fDropWidth - 36.0f) * sx);
    EXPECT_EQ(Find(kDropListRotateLeftId) != nullptr, c.bPreviewButtons);
    EXPECT_EQ(Find(kDropListZoomOutId) != nullptr, c.bPreviewButtons);
    Event(kDropListFiltersTabId);
    // Filter mode has no preview, so both cases end at 574 units, whatever width they started
    // with.
    EXPECT_FLOAT_EQ(m_pRoot->m_fWidth, 574.0f * sx);
    EXPECT_FLOAT_EQ(g_pDropListCloseButton->m_fX, 538.0f * sx);
    EXPECT_FLOAT_EQ(g_pDropListBackground->m_fWidth, 574.0f * sx);
}

INSTANTIATE_TEST_SUITE_P(Setting, DropListWidths,
                         ::testing::Values(WidthCase{true, 798.0f, true}, WidthCase{false, 574.0f, false}));

TEST_F(DropListWindow, ARootLeavingTheScreenMovesLeftButNeverBelowZero) {
    // 1024 pixels wide: the root's 798 units at scale 1 from x 400 stick out.
    m_pRoot->SetPosition(400.0f, 10.0f);
    // A root of 530 x 480 gives a scale of 1, so units and pixels are the same here. The right
    // edge would lie at 400 + 798 = 1198, and the root moves left to 1024 - 798 = 226.
    m_pRoot->SetSize(530.0f, 480.0f);
    Build(true);
    EXPECT_FLOAT_EQ(m_pRoot->m_fX, 1024.0f - 798.0f);
    // Wider than the screen: d is negative and the root stays.
    m_pRoot->SetPosition(30.0f, 10.0f);
    // The width is set by hand and the arrangement called directly, as no setting makes the window
    // this wide. 1024 - 2000 is negative, and moving there would put the left edge off the screen.
    g_fDropListWidth = 2000.0f;
    ArrangeDropListRegions(m_pField->m_pControlContainer.get(), 1);
    EXPECT_FLOAT_EQ(m_pRoot->m_fX, 30.0f);
}

TEST_F(DropListWindow, APreviewButtonIsThereOnlyWhileAModelIsShown) {
    Build(true);
    Open();
    auto* pRotate = dynamic_cast<SButton*>(Find(kDropListRotateLeftId));
    ASSERT_NE(pRotate, nullptr);
    EXPECT_FALSE(IsDropListPreviewActive());
    EXPECT_FALSE(IsDropListRotateEnabled());
    const SControl& r = *pRotate;
    // The press lands 2 pixels inside the button. With no model shown the button must answer 0, as
    // if it were not there, so the press is left for whatever else handles it.
    EXPECT_EQ(pRotate->OnMouseEvent(kMouseLeftDown, 1, int32_t(r.m_fX + 2), int32_t(r.m_fY + 2)), 0);
}

TEST_F(DropListWindow, TheWindowsCloseControlHidesBothWindowsAndKeepsTheFocus) {
    Build();
    Open();
    // The focus is set so that keeping it can be checked; the opener would have cleared it on
    // closing.
    m_pField->m_pControlContainer->SetFocus(m_pSearch);
    EXPECT_EQ(Event(kDropFilterCloseId), 1);
    EXPECT_FALSE(Shown(kDropListRootId));
    EXPECT_FALSE(Shown(kDropFilterWindowId));
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pSearch);
}

TEST_F(DropListWindow, ClearFilterAndTheHintSendTheEmptyRequest) {
    Build();
    Open();
    // The empty filter is a full-size message of 216 bytes with zeros after the header. Unlike the
    // region request it carries the client's own id.
    Bytes e(216, 0);
    SetMsgU16(e.data(), 0, 216);
    SetMsgType(e.data(), 20589);
    SetMsgId(e.data(), kOwnClient);
    EXPECT_EQ(Event(kDropListClearFilterId), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{e});
    // The hint text acts as a second button and has to send the very same message.
    EXPECT_EQ(Event(kDropFilterHintId), 1);
    EXPECT_EQ(PlainSent(), std::vector<Bytes>{e});
    EXPECT_EQ(m_pFilterGrid->m_nGridKind, 0) << "no drop-list grid until the next refresh";
}

TEST_F(DropListWindow, Message3253IsTakenWithoutEffect) {
    Bytes v(16, 0);
    SetMsgU16(v.data(), 0, 16);
    SetMsgType(v.data(), 3253);
    EXPECT_EQ(OnReceiveIgnored3253(v.data()), 1);
    SetMsgType(v.data(), 3254);
    // Any other type is answered with 0, so the handler claims a message only by its type.
    EXPECT_EQ(OnReceiveIgnored3253(v.data()), 0);
}

} // namespace
