// Presses on chat link labels and the link preview: the press cache, the hit test, fetching a missing
// snapshot, the placement beside the chat list, keeping it shown and Escape.
#include <gtest/gtest.h>

#include <string>

#include "chat_link_rows_fixture.h"
#include "fieldtools/chat_link_state_internal.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "ui/s_control.h"
#include "ui/s_grid_control.h"

namespace chatlinkrowstest {
namespace {

// Presses on a chat row that reads "ab[Sword] tail" and follows the link preview from opening to
// closing. SetUp draws the chat and measures where the label lies, so tests can press on the
// label, on the plain text or beside the row. A press finds its label, then looks for the link's
// stored snapshot: if there is one the preview opens or closes, if not the link goes to the front
// of the fetch queue. Time moves only through Later, which the double-press and fetch limits
// depend on.
constexpr int32_t kLink = 21;
const std::string kPrefix = "ab";

class PreviewTest : public ChatLinkRowsTest {
protected:
    void SetUp() override {
        ChatLinkRowsTest::SetUp();
        // Label positions are measured in render pixels and used as mouse positions, which agree
        // only at a scale of 1.
        ASSERT_EQ(g_fUIScaleX, 1.0f);
        ASSERT_EQ(g_fUIScaleY, 1.0f);
        AddChatLinkText(m_pChat, (kPrefix + Code(kLink, kSword) + " tail").c_str(), kRowColour);
        ASSERT_EQ(m_pChat->GetItemCount(), 1);
        // Drawing gives the row's line sprites their positions, so it must come before they are
        // read.
        RenderChat();
        const SpriteDesc& rRow = m_pChat->GetItem(0)->m_aLineSprites[0];
        // The label begins after the width of "ab" and ends after that of "ab[Sword]"; its middle
        // is the point to press.
        const int32_t x0 = int32_t(rRow.m_fX) + Width(kPrefix);
        const int32_t x1 = int32_t(rRow.m_fX) + Width(kPrefix + "[Sword]");
        ASSERT_GT(x1, x0 + 2) << "the label has a width on the text surface";
        m_nLabelX = (x0 + x1) / 2;
        m_nLabelY = int32_t(rRow.m_fY) + 8;
        // This point is at the end of "ab[Sword] ta", inside the plain tail of the same row.
        m_nPlainX = int32_t(rRow.m_fX) + Width(kPrefix + "[Sword] ta");
        m_item.m_nItemCode = kSword;
        m_uNow = m_uStart;
    }
    // Measures with the render device's label context, in whole pixels.
    static int32_t Width(const std::string& str) {
        plat::SIZE size{};
        GetTextExtent(g_pRenderDevice->m_hLabelDC, str.c_str(), int(str.size()), &size);
        return int32_t(size.cx);
    }
    int32_t Press(int32_t nX, int32_t nY) { return OnChatLinkMouse(kMouseLeftDown, nX, nY); }
    int32_t PressLabel() { return Press(m_nLabelX, m_nLabelY); }
    int32_t Release() { return OnChatLinkMouse(kMouseLeftUp, m_nLabelX, m_nLabelY); }
    void Later(uint32_t uMs) {
        m_uNow += uMs;
        SetClock(m_uNow);
    }
    // An open preview can have a hidden panel, for example while the cursor carries something, so
    // both are checked.
    bool Shown() const { return IsChatLinkPreviewOpen() && m_pPanel->IsVisible() != 0; }

    int32_t m_nLabelX = 0;
    int32_t m_nLabelY = 0;
    int32_t m_nPlainX = 0;
    uint32_t m_uNow = 0;
    ItemSlot m_item{};
};

TEST_F(PreviewTest, APressOnACachedLabelOpensThePreviewAndASecondPressClosesIt) {
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    EXPECT_EQ(PressLabel(), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(GetChatLinkPreviewLinkId(), kLink);
    EXPECT_EQ(Release(), 1) << "the press's release is swallowed";
    EXPECT_EQ(Release(), 0) << "only that one";
    // After 300 ms the press no longer counts as a repeat of the first, which would leave the
    // preview open.
    Later(300);
    EXPECT_EQ(PressLabel(), 1);
    EXPECT_FALSE(IsChatLinkPreviewOpen());
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    EXPECT_EQ(Release(), 1);
}

TEST_F(PreviewTest, APressOffEveryLabelClosesThePreviewAndGoesOnToTheScene) {
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    PressLabel();
    Later(300);
    EXPECT_EQ(Press(m_nPlainX, m_nLabelY), 0) << "plain text of the same row";
    EXPECT_FALSE(IsChatLinkPreviewOpen());
    // The press was not taken, so its release also goes on to the scene.
    EXPECT_EQ(Release(), 0);
    PressLabel();
    Later(300);
    EXPECT_EQ(Press(m_nLabelX, m_nLabelY - 40), 0) << "above the rows";
    EXPECT_FALSE(IsChatLinkPreviewOpen());
}

TEST_F(PreviewTest, ARowWhoseDisplayTimeRanOutHasNoLabels) {
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    // A fade time together with a hidden line sprite is what marks the row as run out; the row
    // itself is still in the list.
    m_pChat->m_dwFadeTime = 1;
    m_pChat->GetItem(0)->m_aLineSprites[0].m_nVisible = 0;
    EXPECT_EQ(PressLabel(), 0);
    EXPECT_FALSE(IsChatLinkPreviewOpen());
}

struct DoublePressCase {
    const char* szName;
    uint32_t uAfterMs;
    int32_t nDx;
    int32_t nDy;
    bool bOpenAfter; // the second press repeated the first answer instead of closing
};

// A press repeats the last answer if it comes less than 250 ms later and at most 2 pixels away on
// each axis. At 249 ms and (2, -2) it still does; 3 pixels or 250 ms make it a new press, which
// closes the preview.
const DoublePressCase kDoublePressCases[] = {
    {"same_point_soon", 100, 0, 0, true},
    {"two_pixels_off", 249, 2, -2, true},
    {"three_pixels_off", 100, 3, 0, false},
    {"250_ms_later", 250, 0, 0, false},
};

class DoublePressTest : public PreviewTest, public testing::WithParamInterface<DoublePressCase> {};

TEST_P(DoublePressTest, ADoubleClickDoesNotToggleTwice) {
    const DoublePressCase& c = GetParam();
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    ASSERT_EQ(PressLabel(), 1);
    Later(c.uAfterMs);
    // The press is taken in both cases; only the state of the preview differs.
    EXPECT_EQ(Press(m_nLabelX + c.nDx, m_nLabelY + c.nDy), 1);
    EXPECT_EQ(IsChatLinkPreviewOpen(), c.bOpenAfter);
}

INSTANTIATE_TEST_SUITE_P(Presses, DoublePressTest, testing::ValuesIn(kDoublePressCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(PreviewTest, APressOnAMissingSnapshotFetchesItFirstOncePerSecond) {
    const ChatLinkState& s = GetChatLinkState();
    for (int32_t nLink : {30, kLink, 31}) {
        QueueLinkSnapshotFetch(nLink);
    }
    EXPECT_EQ(PressLabel(), 1);
    EXPECT_FALSE(IsChatLinkPreviewOpen());
    // The queue was 30, 21, 31. The pressed link 21 moves to the front and is not added a second
    // time.
    EXPECT_EQ(std::vector<int32_t>(s.fetchQueue, s.fetchQueue + s.fetchCount), (std::vector<int32_t>{kLink, 30, 31}));
    EXPECT_EQ(s.lastClickedLink, kLink);
    // Removes the link as if it had been sent; s refers to the same state and sees the change.
    MutableChatLinkState().fetchQueue[0] = 30; // the pump sent it
    MutableChatLinkState().fetchQueue[1] = 31;
    MutableChatLinkState().fetchCount = 2;
    Later(600);
    EXPECT_EQ(PressLabel(), 1);
    EXPECT_EQ(s.fetchQueue[0], 30) << "a second press within a second asks nothing more";
    // 600 + 400 makes a full second since the first press. The press at 600 asked for nothing and
    // did not restart the wait.
    Later(400);
    EXPECT_EQ(PressLabel(), 1);
    EXPECT_EQ(s.fetchQueue[0], kLink) << "a second later it is asked again";
}

// The list's place, the panel's size and the expected top-left corner of the preview.
struct PlaceCase {
    const char* szName;
    float fListY;
    float fPanelWidth;
    float fPanelHeight;
    bool bListShown;
    float fX;
    float fY;
};

// The list at x 20 with its 300 x 80 size; its first row's text starts at 28 and 2 below the list's top,
// so its rectangle is 20, y - 2 to 320, y + 78. The screen is 1024 x 768, the cursor at 400, 300.
const PlaceCase kPlaceCases[] = {
    {"above_the_list", 600, 200, 120, true, 20, 598 - 120 - 4},
    {"right_of_a_list_at_the_top", 10, 200, 60, true, 320 + 4, 88 - 60},
    {"wider_than_the_screen", 600, 1100, 120, true, 0, 598 - 120 - 4},
    {"at_the_cursor_without_the_list", 600, 200, 120, false, 400 - 100, 300 - 120 - 10},
    {"kept_on_the_screen", 10, 200, 120, true, 324, 0},
};

class PlaceTest : public PreviewTest, public testing::WithParamInterface<PlaceCase> {};

// The preview goes 4 pixels above the list if it fits: 598 - 120 - 4 = 474. With the list at the
// top it goes 4 pixels to the right, its bottom level with the list's: 88 - 60 = 28. A height of
// 120 would give -32 there, which becomes 0. Without the list it is centred above the cursor, at
// 400 - 100 = 300 and 300 - 120 - 10 = 170.
TEST_P(PlaceTest, ThePreviewSitsBesideTheChatList) {
    const PlaceCase& c = GetParam();
    m_pChat->SetPosition(20, c.fListY);
    // Drawn after the move and before the list may be hidden, so that the row's sprites have the
    // new position.
    RenderChat();
    m_pChat->SetVisible(c.bListShown ? 1 : 0);
    m_pPanel->SetSize(c.fPanelWidth, c.fPanelHeight);
    OpenChatLinkPreview(kLink, m_item);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_pPanel->m_fX, c.fX);
    EXPECT_EQ(m_pPanel->m_fY, c.fY);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(PreviewTest, EscapeClosesOnlyThePreview) {
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    PressLabel();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_pField->CloseTopWindow(), 1) << "the key is used up";
    EXPECT_FALSE(IsChatLinkPreviewOpen());
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    EXPECT_NE(m_pChat->IsVisible(), 0);
    EXPECT_EQ(m_pChat->GetItemCount(), 1);
    // Nothing is open any more, so a second close reports 0.
    EXPECT_EQ(CloseChatLinkPreview(), 0);
}

TEST_F(PreviewTest, ThePreviewComesBackWhenAHoverTooltipHidTheSharedPanel) {
    OpenChatLinkPreview(kLink, m_item);
    m_pPanel->SetVisible(0); // a bag item's hover tooltip came and went
    RestoreChatLinkPreview();
    EXPECT_TRUE(Shown()) << "after the next mouse event";
    m_pPanel->SetVisible(0);
    // The frame update brings the panel back by itself, without a mouse event.
    UpdateChatLinks();
    EXPECT_TRUE(Shown()) << "at the next frame";
}

TEST_F(PreviewTest, TheFieldScenesMouseHandlerOffersPressesToTheLabelsAndRestoresThePreview) {
    StoreLinkSnapshot(kLink, m_item, 0, 0);
    EXPECT_EQ(m_pField->OnMouseEvent(kMouseLeftDown, 0, m_nLabelX, m_nLabelY), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_pField->OnMouseEvent(kMouseLeftUp, 0, m_nLabelX, m_nLabelY), 1) << "its release is swallowed";
    m_pPanel->SetVisible(0);
    // The move is far from the label, so the panel returns because the preview is still open, not
    // because of a hit.
    m_pField->OnMouseEvent(kMouseMove, 0, 500, 100);
    EXPECT_TRUE(Shown()) << "shown again as the handler returns";
}

TEST_F(PreviewTest, WhileTheCursorCarriesAnObjectThePreviewWaits) {
    // Any object will do as the carried one; the chat list is simply at hand.
    m_pCursor->m_pCarried = m_pChat;
    OpenChatLinkPreview(kLink, m_item);
    EXPECT_TRUE(IsChatLinkPreviewOpen());
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    // The preview stays open while it waits, so the first update after the cursor is free shows it
    // without another press.
    UpdateChatLinks();
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    m_pCursor->m_pCarried = nullptr;
    UpdateChatLinks();
    EXPECT_TRUE(Shown());
}

TEST_F(PreviewTest, WithoutThePanelThePreviewIsForgotten) {
    OpenChatLinkPreview(kLink, m_item);
    // Only the scene's pointer is cleared; the panel itself lives on and is put back below.
    m_pField->m_pTooltipPanel = nullptr;
    UpdateChatLinks();
    EXPECT_FALSE(IsChatLinkPreviewOpen());
    m_pField->m_pTooltipPanel = m_pPanel;
    // The preview was dropped, not put off, so it does not return with the panel.
    UpdateChatLinks();
    EXPECT_FALSE(IsChatLinkPreviewOpen());
}

TEST_F(PreviewTest, TheSnapshotsKindGoesWithThePreview) {
    // The last two arguments are stored with the snapshot, and the press passes them on to the
    // open preview.
    StoreLinkSnapshot(kLink, m_item, 3, 0x1234);
    PressLabel();
    EXPECT_EQ(GetChatLinkPreviewKind(), 3);
    EXPECT_EQ(GetChatLinkPreviewValue(), 0x1234);
    ASSERT_NE(GetChatLinkPreviewGrid(), nullptr);
    EXPECT_EQ(GetChatLinkPreviewGrid()->m_nGridKind, 55);
}

} // namespace
} // namespace chatlinkrowstest
