// The chat list with two link labels in their colours and the open link preview beside it, drawn by the GL
// back end (Mesa, offscreen): the preview is the shared tooltip panel with the linked item's name as its
// title, placed above the chat list.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"
#include "rules/item_defs.h"
#include "ui/item_tooltip.h"
#include "ui/s_cursor.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr int kWidth = 400;
constexpr int kHeight = 240;
constexpr uint32_t kBackground = 0xFF101820;
constexpr int32_t kYellowItem = 4141; // a pale yellow label
constexpr int32_t kBlueItem = 405;    // a pale blue label

std::string Code(int32_t nLinkId, int32_t nItemCode) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%cL%06X%04X", 27, unsigned(nLinkId), unsigned(nItemCode));
    return sz;
}

class ChatLinkPreviewGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            std::memcpy(m_aSavedNames[i], g_aItemDefs[kCodes[i]].m_szName, kItemNameSize);
        }
        std::snprintf(g_aItemDefs[kYellowItem].m_szName, kItemNameSize, "Bright_Lamp");
        std::snprintf(g_aItemDefs[kBlueItem].m_szName, kItemNameSize, "Blue_Stone");
    }
    void TearDown() override {
        ForgetPendingChatLinkText();
        ForgetChatLinkPreview();
        ResetChatLinkState();
        g_ItemTooltip = ItemTooltipControls{};
        m_pCursor.reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        for (int i = 0; i < 2; ++i) {
            std::memcpy(g_aItemDefs[kCodes[i]].m_szName, m_aSavedNames[i], kItemNameSize);
        }
        FieldGlTest::TearDown();
    }
    static constexpr int32_t kCodes[2] = {kYellowItem, kBlueItem};
    std::unique_ptr<KXFieldScene> m_pScene;
    std::unique_ptr<SCursor> m_pCursor;
    char m_aSavedNames[2][kItemNameSize] = {};
};

// The brightest texel of a rectangle.
uint32_t Brightest(const gltest::Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    uint32_t dwBest = 0;
    int nBest = -1;
    for (uint32_t y = y0; y < y1 && y < p.uHeight; ++y) {
        for (uint32_t x = x0; x < x1 && x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, y);
            const int n = int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF);
            if (n > nBest) {
                nBest = n;
                dwBest = c;
            }
        }
    }
    return dwBest;
}

TEST_F(ChatLinkPreviewGl, TwoColouredLabelsAndTheOpenPreview) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    m_pCursor = std::make_unique<SCursor>(-1, 200, 120, 32, 32);
    auto* pChat = new SListBox(-1, 50, 5, 10, 150, 300, 80, 0xC0000000, 4, 0, 0, 0);
    pChat->SetControlId(65667);
    m_pScene->m_pControlContainer->AddControl(pChat);
    m_pScene->m_pChatList = pChat;
    // The shared tooltip panel with its title, as the field layout has them.
    auto* pPanel = new SPanel(-1, 0, 0, 180, 40, 0xE0303850, 4);
    pPanel->SetControlId(kTooltipPanelId);
    auto* pTitle = new SText(-1, "", 0xFFFFFFFF, 0, 8, 180, 16, 0, 0, 1, kTextAlignCentre);
    pTitle->SetControlId(kTooltipTitleId);
    pPanel->AddChild(pTitle);
    m_pScene->m_pControlContainer->AddControl(pPanel);
    m_pScene->m_pTooltipPanel = BindItemTooltipControls(*m_pScene->m_pControlContainer);
    ASSERT_EQ(m_pScene->m_pTooltipPanel, pPanel);

    pChat->AddItem(new SListBoxItem("plain words", 0xFFFFFFFF, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
    pChat->AddItem(new SListBoxItem(("see " + Code(1, kYellowItem) + " or " + Code(2, kBlueItem)).c_str(), 0xFFFFFFFF,
                                    0, 0, 280, 16, 0, 0x77777777, 1, 0));
    UpdateChatLinks();
    ASSERT_EQ(pChat->GetItemCount(), 2);
    auto* pLine = dynamic_cast<SChatLinkLine*>(pChat->GetItem(1));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_strFullText, "see [Bright Lamp] or [Blue Stone]");

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    // A first frame lays the rows out, as the preview is placed from where they were drawn.
    gltest::Picture first;
    ASSERT_TRUE(DrawFrame({{&background, 0, 0}, {pChat, 0, 0}}, first)) << Log();
    ItemSlot item{};
    item.m_nItemCode = kYellowItem;
    StoreLinkSnapshot(1, item, 0, 0);
    OpenChatLinkPreview(1, item);
    ASSERT_NE(pPanel->IsVisible(), 0);
    EXPECT_STREQ(pTitle->GetText(), "Bright Lamp") << "the preview's title is the linked item's name";

    gltest::Picture picture;
    // The panel and its title as the container's walk places them.
    ASSERT_TRUE(
        DrawFrame({{&background, 0, 0}, {pChat, 0, 0}, {pPanel, 0, 0}, {pTitle, pPanel->m_fX, pPanel->m_fY}}, picture))
        << Log();
    // The list's first row text starts 8 right of the list and 2 below it; its rectangle is 10, 148 to
    // 310, 228, so the panel stands at 10, 148 - 40 - 4.
    EXPECT_EQ(pPanel->m_fX, 10.0f);
    EXPECT_EQ(pPanel->m_fY, 104.0f);
    // The labels' texels in their colours: pale yellow (FF FF AA) and pale blue (AA AA FF) at their peaks.
    const SpriteDesc& rRow = pLine->m_aLineSprites[0];
    const auto uRowTop = uint32_t(rRow.m_fY);
    const SpriteDesc& rYellow = pLine->m_aSegments[0].sprite;
    const SpriteDesc& rBlue = pLine->m_aSegments[2].sprite;
    ASSERT_EQ(pLine->m_aSegments[0].linkIndex, 0);
    ASSERT_EQ(pLine->m_aSegments[2].linkIndex, 1);
    const uint32_t dwYellow =
        Brightest(picture, uint32_t(rYellow.m_fX), uRowTop, uint32_t(rYellow.m_fX) + 40, uRowTop + 16);
    EXPECT_TRUE(Near(dwYellow, 0xFFFFFFAA, 12)) << std::hex << dwYellow;
    const uint32_t dwBlue = Brightest(picture, uint32_t(rBlue.m_fX), uRowTop, uint32_t(rBlue.m_fX) + 40, uRowTop + 16);
    EXPECT_TRUE(Near(dwBlue, 0xFFAAAAFF, 12)) << std::hex << dwBlue;
    // The plain row and the plain words stay white.
    const uint32_t dwPlain = Brightest(picture, uint32_t(rRow.m_fX), uRowTop, uint32_t(rYellow.m_fX), uRowTop + 16);
    EXPECT_TRUE(Near(dwPlain, 0xFFFFFFFF, 20)) << std::hex << dwPlain;
    // The title (the item's name, pale yellow as the item's tooltip titles it) stands in the panel's middle band.
    EXPECT_GT(CountBright(picture, 10, 104 + 8, 190, 104 + 28, 160), 20) << "the item's name on the panel";
    // Right of the list and below the panel, the background.
    EXPECT_TRUE(Near(picture.At(360, 60), kBackground, 2)) << std::hex << picture.At(360, 60);
    EXPECT_TRUE(gltest::MatchesExpected("../fieldtools/chat_link_preview", picture, 24, 120));
}

} // namespace
