// The item tooltip over a bag page, drawn by the render device on the GL back end (Mesa, offscreen): a
// refined weapon's title, its requirement, ability and option rows, its set bonuses and its selling
// price, against the expected picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/string_table.h"
#include "sampledata/sample_grids.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using namespace plat;

constexpr uint32_t kPanelColor = 0xFF203040;
constexpr int kSword = 120;
constexpr int kPotion = 121;

// The item tables, string table, tooltip controls and design size are globals that outlive a test,
// so the fixture copies what a test replaces and puts it back afterwards. Only the records of
// kSword and kPotion are copied: a test that changes another item must add its code to the loop in
// SetUp.
class TooltipGolden : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        for (int n : {kSword, kPotion}) {
            m_SavedDefs[n] = g_aItemDefs[n];
            m_SavedIcons[n] = g_aItemIcons[n];
        }
        ResetFieldItemState();
    }
    void TearDown() override {
        for (const auto& [n, r] : m_SavedDefs) {
            g_aItemDefs[n] = r;
            g_aItemIcons[n] = m_SavedIcons[n];
        }
        for (const auto& [nId, str] : m_SavedTexts) {
            SetStringTableEntry(nId, str.c_str());
        }
        ResetFieldItemState();
        // The controls a test hooks in here are locals of its body. A failing ASSERT leaves that
        // body before its own reset, so the pointers are cleared here as well, before another test
        // can follow them.
        g_ItemTooltip = ItemTooltipControls{};
        g_nHoveredItemCode = -1;
        g_pHoveredGridItem = nullptr;
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }
    void Text(int nId, const char* sz) {
        // Only the first replacement of an id saves the old text. A second call for the same id
        // would otherwise save the test's own text, and TearDown would put that back.
        if (m_SavedTexts.count(nId) == 0) {
            m_SavedTexts[nId] = GetStringById(nId, "");
        }
        SetStringTableEntry(nId, sz);
    }
    static void Queue(SpriteRenderList* pLists, SControl& rControl, float fX, float fY, int nList) {
        rControl.Render(pLists, fX, fY, nList, 0);
    }

    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    std::map<int, ItemDef> m_SavedDefs;
    std::map<int, int32_t> m_SavedIcons;
    std::map<int, std::string> m_SavedTexts;
};

TEST_F(TooltipGolden, ARefinedSetWeaponOverABagPage) {
    gltest::HiddenWindow window(400, 300);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(400, 300, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    // A design size equal to the window and a scale of 1 make one layout unit one pixel, so the
    // pixel checks below can use layout coordinates directly.
    g_fDesignWidth = 400.0f;
    g_fDesignHeight = 300.0f;
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;
    ObjectManager manager;
    manager.m_nShopValue = 10;
    manager.m_OwnCharacter.m_nLevel = 20;
    ItemSlot worn{};
    worn.m_nItemCode = kSword;
    // Slot 6 matches the sword's slot mask, 64 = 1 << 6. Of the set's members 120 and 122 only 120
    // is worn, which gives the "1/2" in the title.
    manager.m_OwnCharacter.m_aEquipment[6] = worn;

    Text(74, "Level");
    Text(75, "Strength");
    Text(79, "Attack");
    Text(80, "Defense");
    Text(81, "Agility");
    Text(58, "Sells for %d");
    Text(146, "rate");
    Text(2680, "[Set: %s %d/%d]");
    ItemDef& rSword = g_aItemDefs[kSword];
    rSword = ItemDef{};
    std::snprintf(rSword.m_szName, sizeof(rSword.m_szName), "Knight Sword");
    rSword.m_aEffects[0] = ItemDefEffect{33, 2}; // 1 x 3
    rSword.m_aEffects[1] = ItemDefEffect{18, 255};
    rSword.m_aEffects[2] = ItemDefEffect{2, 25};
    rSword.m_nSlotMask = 64;
    rSword.m_nLevelRequirement = 9;
    rSword.m_anStatRequirement[0] = 30;
    rSword.m_nPrice = 2000;
    g_aItemIcons[kSword] = 3;
    g_aItemDefs[kPotion] = ItemDef{};
    g_aItemIcons[kPotion] = 2;
    FieldItemState& s = g_FieldItemState;
    s.m_nItemSetCount = 1;
    // Six letters are copied without a terminator, so this relies on the byte after them being
    // zero already.
    std::memcpy(s.m_aItemSets[0].m_szName, "Knight", 6);
    s.m_aItemSets[0].m_anMembers[0] = kSword;
    s.m_aItemSets[0].m_anMembers[1] = 122;
    s.m_aItemSets[0].m_nMemberCount = 2;
    s.m_nItemSetBonusCount = 2;
    // The bonuses need one and two pieces, so the single worn sword reaches the first and misses
    // the second.
    s.m_aItemSetBonuses[0] = ItemSetBonus{0, 1, "Attack +10"};
    s.m_aItemSetBonuses[1] = ItemSetBonus{0, 2, "Defense +20"};
    {
        SGridControl grid(-1, 6, 5, 10.0f, 10.0f, 175.0f, 210.0f, 0);
        grid.m_nControlId = kBagPageGridFirst;
        grid.m_nGridKind = 3; // the NPC shop is open: bag items show their selling price
        grid.m_nFrameMode = 1;
        ItemSlot item{};
        item.m_nItemCode = kSword;
        item.m_aEffects[0] = ItemEffectPair{43, 23}; // refine +3
        item.m_aEffects[1] = ItemEffectPair{4, 12};  // an option
        ASSERT_EQ(grid.AddItem(&item, 1, 0), 1);
        // The same local is filled twice; without this reset the sword's two effects would stay in
        // the potion's slot.
        item = ItemSlot{};
        item.m_nItemCode = kPotion;
        item.m_aEffects[0] = ItemEffectPair{61, 7};
        ASSERT_EQ(grid.AddItem(&item, 3, 2), 1);

        SPanel panel(-1, 0, 0, 220, 100, kPanelColor, 4);
        panel.m_nControlId = kTooltipPanelId;
        auto* pTitle = new SText(-1, "", 0xFFFFFFFF, 8, 6, 204, 14, 0, 0, 0, 0);
        pTitle->m_nControlId = kTooltipTitleId;
        panel.AddChild(pTitle);
        std::vector<SText*> vLines;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            auto* pLine = new SText(-1, "", 0xFFFFFFFF, 8, 24.0f + 14.0f * float(i), 204, 14, 0, 0, 0, 0);
            pLine->m_nControlId = kTooltipLineIds[i];
            panel.AddChild(pLine);
            vLines.push_back(pLine);
        }
        g_ItemTooltip.m_pTooltipPanel = &panel;
        g_ItemTooltip.m_pTooltipTitle = pTitle;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            g_ItemTooltip.m_apTooltipLines[i] = vLines[size_t(i)];
        }
        // From x 300 a panel 220 wide would end at 520, past the 400 wide window, so this position
        // forces the tooltip to shift left to 180.
        SCursor cursor(-1, 300.0f, 270.0f, 32.0f, 32.0f);
        SCursor* pOldCursor = g_pCursor;
        g_pCursor = &cursor;
        cursor.m_bVisible = 0;
        // The hub sizes the frame from the previous build before each hover, so the second one fits.
        ASSERT_EQ(grid.OnHoverCell(1, 1, 1), 1);
        FitTooltipFrame();
        // With the item still marked as hovered, the second call would count as the same hover and
        // keep the old build; clearing the mark makes it build and place the tooltip again. Cell
        // (1, 1) belongs to the sword put at (1, 0), as it takes three cells.
        g_pHoveredGridItem = nullptr;
        ASSERT_EQ(grid.OnHoverCell(1, 1, 1), 1);
        g_pCursor = pOldCursor;
        EXPECT_EQ(std::string(pTitle->GetText()), "Knight Sword +3 (+8%) [Set: Knight 1/2]");
        const int nLast = GetLastTooltipLine();
        // A quarter of the price 2000 is 500, and the shop value of 10 percent brings it to 550.
        EXPECT_EQ(std::string(vLines[13]->GetText()), "Sells for 550 (rate:10%)");
        EXPECT_EQ(nLast, 13);
        ASSERT_EQ(panel.m_bVisible, 1);
        EXPECT_FLOAT_EQ(panel.m_fX, 400.0f - 220.0f) << "kept inside the right edge";
        EXPECT_FLOAT_EQ(panel.m_fY, 270.0f - 245.0f - 10.0f);
        EXPECT_FLOAT_EQ(panel.m_fHeight, 24.0f + 14.0f * 13 + 14.0f + 25.0f);

        // The lists are drawn in index order, so the numbers given below set the layers: grid in
        // 3, frame in 5 over it, texts in 6 over the frame.
        SpriteRenderList aLists[kRenderListCount];
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        grid.Render(aLists, 0.0f, 0.0f, 3, 0);
        Queue(aLists, panel, 0.0f, 0.0f, 5);
        Queue(aLists, *pTitle, panel.m_fX, panel.m_fY, 6);
        for (SText* pLine : vLines) {
            Queue(aLists, *pLine, panel.m_fX, panel.m_fY, 6);
        }
        for (SpriteRenderList& rList : aLists) {
            for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
                // The link is read before the node is unhooked; reading it afterwards would give
                // null and end the list after one sprite.
                SpriteDesc* pNext = p->m_pNext;
                DrawSpriteDesc(*m_pDevice, p);
                p->m_nListIndex = -1;
                p->m_pNext = nullptr;
                p = pNext;
            }
            rList = SpriteRenderList{};
        }
        ASSERT_EQ(m_pDevice->EndFrame(1), 1);
        m_pDevice->CaptureScreen();
        g_ItemTooltip = ItemTooltipControls{};
    }
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    // One mebibyte is enough for 400 x 300 pixels even at four bytes each (480,000 bytes plus
    // headers). The vector is then cut to the count really read.
    std::vector<uint8_t> v(1 << 20);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 400u);
    // The frame is an opaque plain rectangle: its colour stands unchanged where no text lies, at its lower
    // right corner (180 + 220 - 3, 15 + 245 - 3).
    EXPECT_EQ(p.At(397, 257) & 0xFFFFFF, kPanelColor & 0xFFFFFF);
    // Beside the frame the bag page's left line is opaque 0xffc8a060.
    EXPECT_EQ(p.At(11, 130) & 0xFFFFFF, 0xC8A060u);
    // The strength row (line 1 at y 15 + 24 + 14) is red: the character's strength misses the need.
    size_t uRed = 0;
    for (uint32_t y = 53; y < 67; ++y) {
        for (uint32_t x = 188; x < 340; ++x) {
            const uint32_t c = p.At(x, y);
            uRed += ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 ? 1 : 0;
        }
    }
    EXPECT_GT(uRed, 20u);
    EXPECT_TRUE(gltest::MatchesExpected("item_tooltip_bag_page", p, 24, 80));
    // The device is a fixture member and the window a local, so without this reset the device
    // would outlive the window it draws to.
    m_pDevice.reset();
}

} // namespace
