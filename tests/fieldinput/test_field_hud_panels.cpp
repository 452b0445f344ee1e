// The compact HUD of HUDStyle 2: its texture sets, panels, gauges, texts and the moved classic controls,
// the restyled skill bar buttons on a small and a large sheet, and the window title kept per change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/new_app.h"
#include "field_own_data_support.h"
#include "fieldinput/field_hud_panels.h"
#include "packs/settings.h"
#include "platform/win/window_title.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

// Receives the titles in place of the real window and keeps them in order, so a test can check how
// often a title was set as well as its text.
class RecordingTitles : public plat::WindowTitleSink {
public:
    void SetTitle(plat::HWND, const std::string& strTitle) override { m_vTitles.push_back(strTitle); }
    std::vector<std::string> m_vTitles;
};

// Sets up a field with a texture manager, HUD style 2 and a record named Hero with both gauges
// half full. Nothing is built here: a test first adds the classic controls it needs and then calls
// CreateHudPanels, which builds only once.
class HudPanels : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        // The application object opens the client log anew; the fixture's own log comes after it.
        CloseClientLog();
        m_pApp = std::make_unique<NewApp>();
        OwnDataTest::SetUp();
        // RefreshHudCaption sets no title while this is null, so the title tests depend on it.
        g_pApp = m_pApp.get();
        m_pTextures = TextureManager::Create();
        ASSERT_NE(m_pTextures, nullptr);
        // The settings are shared by the whole program, so the old style is kept for TearDown.
        m_nSavedStyle = GetSettings().m_nHUDStyle;
        GetSettings().m_nHUDStyle = 2;
        plat::SetWindowTitleSink(&m_Titles);
        // With an empty table the HUD uses its built-in texts, such as "Jogando com [Hero : Nv
        // 6]". A test that wants another title format fills entry 1854.
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        std::memset(Record().m_szName, 0, sizeof(Record().m_szName));
        std::strcpy(Record().m_szName, "Hero");
        // The stored level counts from 0, so 5 appears as 6 in the title and in the level line.
        Record().m_nLevel = 5;
        Record().m_nHp = 50;
        Record().m_nMaxHp = 100;
        Record().m_nMp = 30;
        Record().m_nMaxMp = 60;
    }
    // The sink goes first, because it points at a member of this fixture. The base fixture is torn
    // down while the textures and the application still exist, and g_pApp is cleared before the
    // object it points to is destroyed.
    void TearDown() override {
        plat::SetWindowTitleSink(nullptr);
        GetSettings().m_nHUDStyle = m_nSavedStyle;
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        OwnDataTest::TearDown();
        m_pTextures.reset();
        g_pApp = nullptr;
        m_pApp.reset();
    }
    // Turns design units into screen units across the width, and Ky does the same for the height.
    // At twice the design width, the frame's x of 4 units lands at 8.
    static float Kx() { return GetRenderWidth() / g_fDesignWidth; }
    static float Ky() { return GetRenderHeight() / g_fDesignHeight; }
    // Reads row 0 directly, so the set must not be empty; tests check the row count where it might
    // be.
    const UITextureSetRow& First(int32_t nSet) { return m_pTextures->m_aUITextureSets[nSet].m_pRows[0]; }
    void SetRow(int32_t nSet, UITextureSetRow row) { ReplaceUITextureSet(nSet, &row, 1); }
    // A UI texture 305 of the given height in the manager's slot, as if loaded from its ".qet".
    void MakeSheet(uint32_t uHeight) {
        if (m_pDevice->m_pDevice == nullptr) {
            // The bare device only: the full start would make a second TextureManager.
            ASSERT_EQ(m_pDevice->D3DDevice::Create(nullptr), plat::D3D_OK);
        }
        plat::IDirect3DTexture9* pTexture = nullptr;
        // The sheet tests vary only the height, so the width is a fixed small value.
        ASSERT_EQ(m_pDevice->m_pDevice->CreateTexture(16, uHeight, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                                                      &pTexture, nullptr),
                  plat::D3D_OK);
        // CreateHudPanels reads the sheet when it builds, so a test has to call this before it.
        m_pTextures->m_apUITextures[kHudSheetTexture] = pTexture;
    }
    // Makes a control of the classic HUD that the new one looks up by id. Tests compare with the
    // control's own fields afterwards and not with the numbers passed in.
    SPanel* ClassicPanel(int32_t nId, float fX, float fY, float fW, float fH) {
        return FieldControl(new SPanel(-1, fX, fY, fW, fH, 0xffffffff, 4), nId);
    }
    SButton* ClassicButton(int32_t nId, float fX, float fY, float fW, float fH) {
        return FieldControl(new SButton(-1, fX, fY, fW, fH, 0xffffffff, 0, ""), nId);
    }

    std::unique_ptr<NewApp> m_pApp;
    std::unique_ptr<TextureManager> m_pTextures;
    RecordingTitles m_Titles;
    int m_nSavedStyle = -1;
};

// Style 1 stops the building but not the title. CreateHudPanels must leave the frame null, the
// classic gauge where it was and set 990 empty, while RefreshHudCaption still works without any
// panels.
TEST_F(HudPanels, TheClassicLookBuildsNothingButTheTitleStillFollows) {
    GetSettings().m_nHUDStyle = 1;
    SProgressBar* pHp = FieldBar(65621);
    const float fX = pHp->m_fX;
    m_pField->CreateHudPanels();
    EXPECT_EQ(m_pField->m_pHudFrame, nullptr);
    EXPECT_EQ(pHp->m_fX, fX);
    EXPECT_EQ(m_pTextures->m_aUITextureSets[990].m_nRowCount, 0);
    m_pField->RefreshHudCaption();
    ASSERT_EQ(m_Titles.m_vTitles.size(), 1u);
    EXPECT_EQ(m_Titles.m_vTitles[0], "Jogando com [Hero : Nv 6]");
    EXPECT_STREQ(g_pApp->m_szWindowTitle, "Jogando com [Hero : Nv 6]");
}

// Six refreshes give three titles: one for the first call, one for the new level and one for the
// new name. The repeats in between must not reach the sink.
TEST_F(HudPanels, TheTitleIsSetOncePerChange) {
    for (int i = 0; i < 3; ++i) {
        m_pField->RefreshHudCaption();
    }
    Record().m_nLevel = 6;
    m_pField->RefreshHudCaption();
    m_pField->RefreshHudCaption();
    std::strcpy(Record().m_szName, "Other");
    m_pField->RefreshHudCaption();
    const std::vector<std::string> vExpected = {"Jogando com [Hero : Nv 6]", "Jogando com [Hero : Nv 7]",
                                                "Jogando com [Other : Nv 7]"};
    EXPECT_EQ(m_Titles.m_vTitles, vExpected);
}

// Two separate guards, an empty name and a null application. Each refresh has only one of them in
// force, so neither can hide the loss of the other.
TEST_F(HudPanels, NoNameOrNoApplicationLeavesTheTitleAlone) {
    Record().m_szName[0] = '\0';
    m_pField->RefreshHudCaption();
    std::strcpy(Record().m_szName, "Hero");
    g_pApp = nullptr;
    m_pField->RefreshHudCaption();
    EXPECT_TRUE(m_Titles.m_vTitles.empty());
}

// The limit counts bytes, not characters. In the first format 61 letters and the two-byte
// character make exactly 63, so the character stays and the name and level fall off the end.
TEST_F(HudPanels, ALongTitleIsCutTo63BytesAtACharacterBoundary) {
    // A data format longer than the title: 61 ASCII bytes, then a double-byte character across byte 63.
    SetStringTableEntry(1854, (std::string(61, 'x') + "\xB2\xE2" + "%s%d").c_str());
    m_pField->RefreshHudCaption();
    ASSERT_EQ(m_Titles.m_vTitles.size(), 1u);
    EXPECT_EQ(std::string(g_pApp->m_szWindowTitle), std::string(61, 'x') + "\xB2\xE2");
    // With 62 letters the character would fill bytes 63 and 64. Cutting at 63 would leave its
    // first half, so the title ends after 62 bytes. Name and level are unchanged, so the new title
    // comes from the format alone.
    SetStringTableEntry(1854, (std::string(62, 'y') + "\xB2\xE2" + "%s%d").c_str());
    m_pField->RefreshHudCaption();
    EXPECT_EQ(std::string(g_pApp->m_szWindowTitle), std::string(62, 'y')) << "the half character goes";
}

// A texture set and the single row it must hold once the HUD is built.
struct SetCase {
    int32_t nSet;
    UITextureSetRow row;
};
// Sets 990 to 992 are the gauge fills, 993 to 995 their backs and 996 the frame. A fill and its
// back are three sets apart and have the same size, and the back's artwork lies 40 rows higher on
// the texture: 210 against 250 for the first gauge.
const SetCase kSetCases[] = {
    {990, {305, 2, 250, 202, 14, 0, 0}}, {991, {305, 2, 267, 202, 14, 0, 0}}, {992, {305, 2, 284, 202, 4, 0, 0}},
    {993, {305, 2, 210, 202, 14, 0, 0}}, {994, {305, 2, 227, 202, 14, 0, 0}}, {995, {305, 2, 244, 202, 4, 0, 0}},
    {996, {305, 1, 328, 88, 88, 0, 0}},
};

TEST_F(HudPanels, TheSetsAreReplacedWhateverTheListGaveThem) {
    // The list file's sets had other items; three rows each.
    for (const SetCase& c : kSetCases) {
        // Three junk rows, so a final count of 1 proves the set was replaced and not added to or
        // edited in its first row.
        UITextureSetRow a[3] = {{1, 9, 9, 9, 9, 9, 9}, {1, 9, 9, 9, 9, 9, 9}, {1, 9, 9, 9, 9, 9, 9}};
        ReplaceUITextureSet(c.nSet, a, 3);
    }
    Record().m_nHp = 100; // a full bar keeps the fill row's whole width
    Record().m_nMp = 60;
    m_pField->CreateHudPanels();
    ASSERT_NE(m_pField->m_pHudFrame, nullptr);
    for (const SetCase& c : kSetCases) {
        const UITextureSet& rSet = m_pTextures->m_aUITextureSets[c.nSet];
        ASSERT_EQ(rSet.m_nRowCount, 1) << c.nSet;
        const UITextureSetRow& r = rSet.m_pRows[0];
        const bool bThirdFill = c.nSet == 992; // empty without the classic third gauge: width 1
        EXPECT_EQ(r.m_nTexture, c.row.m_nTexture) << c.nSet;
        EXPECT_EQ(r.m_nSrcX, c.row.m_nSrcX) << c.nSet;
        EXPECT_EQ(r.m_nSrcY, c.row.m_nSrcY) << c.nSet;
        EXPECT_EQ(r.m_nWidth, bThirdFill ? 1 : c.row.m_nWidth) << c.nSet;
        EXPECT_EQ(r.m_nHeight, c.row.m_nHeight) << c.nSet;
        EXPECT_EQ(r.m_nOffsetX, 0) << c.nSet;
    }
    EXPECT_EQ(m_pTextures->m_aUITextureSets[997].m_nRowCount, 0) << "a small (missing) sheet";
}

// Set numbers run from 0 to 999. A number outside that range, an empty set and a missing manager
// all give a null pointer, and callers have to check for it.
TEST_F(HudPanels, SetServicesRefuseWhatIsMissing) {
    EXPECT_EQ(GetFirstUITextureSetItem(-1), nullptr);
    EXPECT_EQ(GetFirstUITextureSetItem(1000), nullptr);
    EXPECT_EQ(GetFirstUITextureSetItem(500), nullptr) << "an empty set";
    SetRow(500, {3, 1, 2, 3, 4, 0, 0});
    ASSERT_NE(GetFirstUITextureSetItem(500), nullptr);
    // The returned pointer leads to the live row and not to a copy, which is how a caller can
    // change one value without replacing the set.
    GetFirstUITextureSetItem(500)->m_nWidth = 77;
    EXPECT_EQ(First(500).m_nWidth, 77) << "edited in place";
    ReplaceUITextureSet(500, nullptr, 0);
    EXPECT_EQ(GetFirstUITextureSetItem(500), nullptr);
    ReplaceUITextureSet(1000, nullptr, 0); // outside: nothing happens
    m_pTextures.reset();
    EXPECT_EQ(GetFirstUITextureSetItem(500), nullptr);
    // With the manager gone this call must simply do nothing; there is no result to check.
    SetRow(500, {3, 1, 2, 3, 4, 0, 0});
    GetSettings().m_nHUDStyle = 2;
    m_pField->CreateHudPanels();
    EXPECT_EQ(m_pField->m_pHudFrame, nullptr) << "no HUD without a TextureManager";
}

TEST_F(HudPanels, PanelsTakeTheirRectanglesAndAreBuiltOnce) {
    m_pField->CreateHudPanels();
    SPanel* pFrame = m_pField->m_pHudFrame;
    ASSERT_NE(pFrame, nullptr);
    EXPECT_FLOAT_EQ(pFrame->m_fX, 4 * Kx());
    EXPECT_FLOAT_EQ(pFrame->m_fWidth, 72 * Kx());
    EXPECT_EQ(pFrame->m_Sprite.m_nPicture, 996);
    EXPECT_EQ(pFrame->m_bTakesMouse, 0);
    EXPECT_EQ(pFrame->m_Sprite.m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(m_pField->m_pHudPortrait->m_Sprite.m_nPicture, 541);
    // Tops and heights of the three gauge rows in design units. The third row is a thin one.
    const float afY[3] = {27, 45, 62};
    const float afH[3] = {15, 15, 5};
    for (int i = 0; i < 3; ++i) {
        SPanel* pBack = m_pField->m_apHudGaugeBack[i];
        EXPECT_EQ(pBack->m_Sprite.m_nPicture, 993 + i);
        EXPECT_EQ(m_pField->m_apHudGaugeFill[i]->m_Sprite.m_nPicture, 990 + i);
        EXPECT_FLOAT_EQ(pBack->m_fX, 80 * Kx());
        EXPECT_FLOAT_EQ(pBack->m_fY, afY[i] * Ky());
        EXPECT_FLOAT_EQ(pBack->m_fHeight, afH[i] * Ky());
    }
    // No control 65625 was made in this test, so the third row exists but stays hidden.
    EXPECT_EQ(m_pField->m_apHudGaugeBack[2]->IsVisible(), 0) << "no classic third gauge";
    m_pField->CreateHudPanels();
    EXPECT_EQ(m_pField->m_pHudFrame, pFrame) << "a second call builds nothing";
}

// nSourceWidth is the number of texture columns the fill is cut to: the fraction times 202, plus
// 0.5, truncated, and at least 1. A third gives 67.33 + 0.5, so 67; a half gives 101.5, so 101.
struct GaugeCase {
    int32_t nHp;
    int32_t nMaxHp;
    float fFraction;
    int32_t nSourceWidth;
    const char* szText;
};
const GaugeCase kGaugeCases[] = {
    {50, 100, 0.5f, 101, "50 / 100"},   {100, 100, 1.0f, 202, "100 / 100"},
    {150, 100, 1.0f, 202, "150 / 100"}, // over the maximum: a full bar, the real numbers
    {-5, 100, 0.0f, 1, "-5 / 100"},     // negative: empty
    {7, 0, 0.0f, 1, "7 / 0"},           // a maximum of 0: empty, source width 1
    {7, -3, 0.0f, 1, "7 / -3"},         {1, 3, 1.0f / 3.0f, 67, "1 / 3"},
    {0, 100, 0.0f, 1, "0 / 100"},       {1, 1000, 0.001f, 1, "1 / 1000"}, // a sliver still cuts one source column
};

class HudGauges : public HudPanels, public testing::WithParamInterface<GaugeCase> {};

// The fraction is clamped for the drawing only, while the text keeps the raw numbers. The panel's
// width and the source width shrink together, so the artwork is cut off and not squeezed.
TEST_P(HudGauges, TheHpFillFollowsTheClampedFraction) {
    const GaugeCase& c = GetParam();
    Record().m_nHp = c.nHp;
    Record().m_nMaxHp = c.nMaxHp;
    m_pField->CreateHudPanels();
    SPanel* pFill = m_pField->m_apHudGaugeFill[0];
    SPanel* pBack = m_pField->m_apHudGaugeBack[0];
    EXPECT_NEAR(pFill->m_fWidth, pBack->m_fWidth * c.fFraction, 1e-3);
    EXPECT_EQ(pFill->m_fHeight, pBack->m_fHeight);
    // An empty gauge is hidden outright, because its source width never drops below one column and
    // would still have something to draw.
    EXPECT_EQ(pFill->IsVisible(), c.fFraction > 0.0f ? 1 : 0);
    EXPECT_EQ(First(990).m_nWidth, c.nSourceWidth);
    EXPECT_STREQ(m_pField->m_pHudHpText->GetText(), c.szText);
}
INSTANTIATE_TEST_SUITE_P(Cases, HudGauges, testing::ValuesIn(kGaugeCases));

// These two functions need neither a field nor textures, so they are tested without the fixture.
// The INT32_MAX case shows that the largest values still give exactly 1.
TEST(HudGaugeMaths, FractionAndSourceWidth) {
    EXPECT_EQ(HudGaugeFraction(5, 0), 0.0f);
    EXPECT_EQ(HudGaugeFraction(5, -1), 0.0f);
    EXPECT_EQ(HudGaugeFraction(-1, 10), 0.0f);
    EXPECT_EQ(HudGaugeFraction(11, 10), 1.0f);
    EXPECT_EQ(HudGaugeFraction(INT32_MAX, INT32_MAX), 1.0f);
    EXPECT_EQ(HudFillSourceWidth(0.0f), 1);
    EXPECT_EQ(HudFillSourceWidth(0.001f), 1) << "0.202 + 0.5 truncates to 0: a shown fill keeps one column";
    EXPECT_EQ(HudFillSourceWidth(0.5f), 101);
    EXPECT_EQ(HudFillSourceWidth(1.0f), 202);
}

// The row's back follows whether bar 65625 is shown, and the fill also needs a value above 0. So a
// hidden bar removes both, while a shown bar at 0 leaves an empty back.
TEST_F(HudPanels, TheThirdRowShowsAndHidesWithTheClassicThirdGauge) {
    SProgressBar* pThird = FieldBar(65625);
    pThird->SetMaximum(60);
    pThird->SetValue(30);
    m_pField->CreateHudPanels();
    SPanel* pFill = m_pField->m_apHudGaugeFill[2];
    SPanel* pBack = m_pField->m_apHudGaugeBack[2];
    EXPECT_EQ(pFill->IsVisible(), 1);
    EXPECT_EQ(pBack->IsVisible(), 1);
    EXPECT_NEAR(pFill->m_fWidth, pBack->m_fWidth * 0.5f, 1e-3);
    EXPECT_EQ(First(992).m_nWidth, 101);
    pThird->SetVisible(0);
    // The refresh updates the gauges as well as the title, so changes to the classic bar show up
    // without building again.
    m_pField->RefreshHudCaption();
    EXPECT_EQ(pFill->IsVisible(), 0);
    EXPECT_EQ(pBack->IsVisible(), 0);
    pThird->SetVisible(1);
    pThird->SetValue(0);
    m_pField->RefreshHudCaption();
    EXPECT_EQ(pBack->IsVisible(), 1);
    EXPECT_EQ(pFill->IsVisible(), 0) << "an empty third row";
}

// The controls are moved and not hidden, because 65625 is among them and its own visibility still
// decides whether the third row shows. Texts stand in for all nine, as the move goes by id and not
// by type.
TEST_F(HudPanels, TheNineClassicStatusControlsMoveFarLeftOnce) {
    const int32_t anIds[] = {65621, 65623, 65625, 469636, 569636, 65614, 65615, 65616, 65617};
    std::vector<std::pair<SControl*, float>> v;
    for (int32_t nId : anIds) {
        SText* p = FieldText(nId);
        p->SetPosition(100.0f, 50.0f);
        v.emplace_back(p, p->m_fX);
    }
    // The id just after the last one in the list, which must stay where it is.
    SText* pOther = FieldText(65618);
    pOther->SetPosition(100.0f, 50.0f);
    m_pField->CreateHudPanels();
    for (auto& [p, fX] : v) {
        EXPECT_FLOAT_EQ(p->m_fX, fX - 30000.0f) << p->GetControlId();
        EXPECT_FLOAT_EQ(p->m_fY, 50.0f);
    }
    EXPECT_FLOAT_EQ(pOther->m_fX, 100.0f);
    // A second move would put the controls at 60000 to the left.
    m_pField->CreateHudPanels();
    EXPECT_FLOAT_EQ(v[0].first->m_fX, v[0].second - 30000.0f) << "built once, moved once";
}

// Like the title, the name is cut by bytes. Of 19 letters the first 16 remain, A to P.
TEST_F(HudPanels, TheLevelLineCutsTheNameTo16) {
    std::strcpy(Record().m_szName, "ABCDEFGHIJKLMNOPQRS");
    m_pField->CreateHudPanels();
    EXPECT_STREQ(m_pField->m_pHudLevelText->GetText(), "Lv 6  ABCDEFGHIJKLMNOP");
    // Fifteen ASCII bytes then a double-byte character across byte 16: the half goes.
    std::strcpy(Record().m_szName, "ABCDEFGHIJKLMNO\xB2\xE2");
    // The new name has 15 letters and a character on bytes 16 and 17. A cut at 16 would keep only
    // its first half, so 15 bytes remain.
    Record().m_nLevel = 6;
    m_pField->RefreshHudCaption();
    EXPECT_STREQ(m_pField->m_pHudLevelText->GetText(), "Lv 7  ABCDEFGHIJKLMNO");
}

// The cache compares the numbers and not the text on the control, so whatever is written to these
// texts directly stays until the record changes.
TEST_F(HudPanels, TextsAreWrittenOnlyWhenTheirValuesChange) {
    m_pField->CreateHudPanels();
    EXPECT_STREQ(m_pField->m_pHudMpText->GetText(), "30 / 60");
    // A text changed behind the cache's back stays until a value changes.
    m_pField->m_pHudMpText->SetText("kept", 0);
    m_pField->m_pHudLevelText->SetText("kept", 0);
    m_pField->RefreshHudCaption();
    EXPECT_STREQ(m_pField->m_pHudMpText->GetText(), "kept");
    EXPECT_STREQ(m_pField->m_pHudLevelText->GetText(), "kept");
    // One of the two numbers is enough: the value stays 30 and only the maximum changes, yet the
    // whole text is written again.
    Record().m_nMaxMp = 61;
    m_pField->RefreshHudCaption();
    EXPECT_STREQ(m_pField->m_pHudMpText->GetText(), "30 / 61");
}

// The cache starts outside every value, so zeros (a record not filled yet) are written by the first refresh.
TEST_F(HudPanels, ZeroValuesAreShownByTheFirstRefresh) {
    Record().m_nHp = 0;
    Record().m_nMaxHp = 0;
    Record().m_nMp = 0;
    Record().m_nMaxMp = 0;
    // Shown as level 0. A cache that started at -1 would take this for an unchanged value and
    // leave the line empty.
    Record().m_nLevel = -1;
    m_pField->CreateHudPanels();
    EXPECT_STREQ(m_pField->m_pHudHpText->GetText(), "0 / 0");
    EXPECT_STREQ(m_pField->m_pHudMpText->GetText(), "0 / 0");
    EXPECT_STREQ(m_pField->m_pHudLevelText->GetText(), "Lv 0  Hero");
}

// The HP fill borrows texture, source position and height from the picture of classic bar 65621,
// but only for pictures 545 to 547 whose set has a row. Otherwise it uses its default artwork.
TEST_F(HudPanels, TheHpArtworkFollowsTheClassicGaugesPicture) {
    SProgressBar* pHp = FieldBar(65621);
    // The width of 99 is there to be ignored: at 50 of 100 HP the fill must keep its own 101.
    SetRow(546, {12, 5, 6, 99, 9, 0, 0});
    pHp->m_BarSprite.m_nPicture = 546;
    m_pField->CreateHudPanels();
    EXPECT_EQ(First(990).m_nTexture, 12);
    EXPECT_EQ(First(990).m_nSrcX, 5);
    EXPECT_EQ(First(990).m_nSrcY, 6);
    EXPECT_EQ(First(990).m_nHeight, 9);
    EXPECT_EQ(First(990).m_nWidth, 101) << "the width stays the fill's own";
    pHp->m_BarSprite.m_nPicture = 544; // not one of 545..547: the default artwork
    m_pField->RefreshHudCaption();
    EXPECT_EQ(First(990).m_nTexture, 305);
    EXPECT_EQ(First(990).m_nSrcY, 250);
    EXPECT_EQ(First(990).m_nHeight, 14);
    pHp->m_BarSprite.m_nPicture = 547; // a set without items: the default too
    // The default is already in place from the step before, so the texture is spoiled by hand to
    // show that this refresh writes it again.
    GetFirstUITextureSetItem(990)->m_nTexture = 1;
    m_pField->RefreshHudCaption();
    EXPECT_EQ(First(990).m_nTexture, 305);
}

// The frame number is taken over only while classic panel 69636 shows picture 541, the portrait's
// own. With picture 600 its frame 2 is ignored and the portrait keeps the last good one, 7.
TEST_F(HudPanels, ThePortraitFollowsTheClassicPanelsFace) {
    SPanel* pClassic = ClassicPanel(69636, 0, 0, 50, 50);
    pClassic->SetPicture(541);
    pClassic->m_Sprite.m_nFrame = 7;
    m_pField->CreateHudPanels();
    EXPECT_EQ(m_pField->m_pHudPortrait->m_Sprite.m_nFrame, 7);
    pClassic->SetPicture(600);
    pClassic->m_Sprite.m_nFrame = 2;
    m_pField->RefreshHudCaption();
    EXPECT_EQ(m_pField->m_pHudPortrait->m_Sprite.m_nFrame, 7) << "another picture is not a class face";
}

TEST_F(HudPanels, TheTwoControlsUnderTheGaugesFollowTheThirdRow) {
    SPanel* p69633 = ClassicPanel(69633, 0, 0, 10, 10);
    SPanel* p5749 = ClassicPanel(5749, 0, 0, 10, 10);
    SProgressBar* pThird = FieldBar(65625);
    pThird->SetVisible(0);
    m_pField->CreateHudPanels();
    // One design unit scaled by the width. It is used for the vertical distances below as well, so
    // they do not follow the height's scale.
    const float u = ScaleToScreenWidth(1.0f);
    SPanel* pBack0 = m_pField->m_apHudGaugeBack[0];
    SPanel* pBack1 = m_pField->m_apHudGaugeBack[1];
    SPanel* pBack2 = m_pField->m_apHudGaugeBack[2];
    // Without panel 90400 a width of 20 units is assumed for it, which puts 69633 six units left
    // of the gauge backs: 15 - (1 + 20).
    const float fX = pBack0->m_fX + 15 * u - (u + 20 * u);
    EXPECT_FLOAT_EQ(p69633->m_fX, fX);
    EXPECT_FLOAT_EQ(p69633->m_fY, pBack1->m_fY + pBack1->m_fHeight + 25 * u);
    EXPECT_FLOAT_EQ(p5749->m_fX, fX + 5 * u);
    EXPECT_FLOAT_EQ(p5749->m_fY, p69633->m_fY - 20 * u);
    // Created only after the HUD was built, so the refresh has to look it up anew. Its real width
    // then takes the place of the 20 units, and with the third row shown the height is measured
    // from the third back and no longer from the second.
    SPanel* pIcon = ClassicPanel(90400, 0, 0, 30, 30);
    pThird->SetVisible(1);
    m_pField->RefreshHudCaption();
    EXPECT_FLOAT_EQ(p69633->m_fX, pBack0->m_fX + 15 * u - (u + pIcon->m_fWidth));
    EXPECT_FLOAT_EQ(p69633->m_fY, pBack2->m_fY + pBack2->m_fHeight + 25 * u);
}

struct SheetCase {
    uint32_t uSheetHeight; // 0: no texture
    bool bLarge;
};
// The limit lies between 544 and 545 rows. No texture at all counts as a small sheet.
const SheetCase kSheetCases[] = {{0, false}, {544, false}, {545, true}, {1024, true}};

class HudSheets : public HudPanels, public testing::WithParamInterface<SheetCase> {};

// The large sheet brings new artwork for the bar and its buttons, and with it a smaller button
// size and a shifted left anchor. The small sheet leaves every picture at -1 and only places the
// controls.
TEST_P(HudSheets, BarButtonsAndNoticesArePlacedForTheSheet) {
    const SheetCase& c = GetParam();
    if (c.uSheetHeight != 0) {
        MakeSheet(c.uSheetHeight);
    }
    // The bar sits inside a parent panel, so the notices' stacking adds the parent's offset.
    SPanel* pHolder = ClassicPanel(7001, 10, 500, 800, 200);
    auto* pBar = new SPanel(-1, 100, 30, 614, 69, 0xffffffff, 4);
    pBar->m_nControlId = 65641;
    pHolder->AddChild(pBar);
    SButton* pLeft = ClassicButton(66570, 0, 0, 30, 30);
    SPanel* pRight = ClassicPanel(65787, 0, 0, 30, 30); // a panel: never takes the button face
    SButton* pAuction = ClassicButton(875, 0, 0, 40, 20);
    SButton* pNotice = ClassicButton(1054273, 0, 0, 24, 20);
    m_pField->CreateHudPanels();

    const float x = pBar->m_fX, y = pBar->m_fY, w = pBar->m_fWidth, h = pBar->m_fHeight;
    // Sizes are shares of the bar's real height, in terms of a bar 69 high: 42 of 69 on the large
    // sheet and 66 of 69 on the small one.
    const float s = c.bLarge ? h * 42 / 69 : h * 66 / 69;
    EXPECT_FLOAT_EQ(pLeft->m_fWidth, s);
    EXPECT_FLOAT_EQ(pRight->m_fHeight, s);
    const float fLeftAnchor = c.bLarge ? w * 35.5f / 614 : w * 37 / 614;
    // The anchors are button centres, so half the size is taken off to get the corner.
    EXPECT_FLOAT_EQ(pLeft->m_fX, x + fLeftAnchor - s / 2);
    EXPECT_FLOAT_EQ(pLeft->m_fY, y + h * 35.5f / 69 - s / 2);
    // The right anchor, 559.5 of 614, is the same for both sheets.
    EXPECT_FLOAT_EQ(pRight->m_fX, x + w * 559.5f / 614 - s / 2);
    EXPECT_EQ(pLeft->m_Sprite.m_nPicture, c.bLarge ? 998 : -1);
    EXPECT_EQ(pRight->m_Sprite.m_nPicture, -1);
    EXPECT_EQ(pBar->m_Sprite.m_nPicture, c.bLarge ? 997 : -1);
    EXPECT_EQ(m_pTextures->m_aUITextureSets[998].m_nRowCount, c.bLarge ? 5 : 0);
    if (c.bLarge) {
        EXPECT_EQ(First(997).m_nWidth, 614);
        EXPECT_EQ(m_pTextures->m_aUITextureSets[998].m_pRows[4].m_nSrcY, 475);
    }
    // Right to left above the bar, from the right edge of button 65787, in screen terms.
    const float fOriginX = x + pHolder->m_fX;
    const float fOriginY = y + pHolder->m_fY;
    // The right edge of button 65787, its centre plus half its size, is where the row of notices
    // starts.
    const float fCursor = fOriginX + w * 559.5f / 614 + s / 2;
    EXPECT_FLOAT_EQ(pAuction->m_fX, fCursor - pAuction->m_fWidth);
    EXPECT_FLOAT_EQ(pAuction->m_fY, fOriginY - pAuction->m_fHeight - 4 * Ky());
    // Each notice ends where the one before it began, less a gap of 4 units, so this one lies a
    // button width and a gap further left than the first.
    EXPECT_FLOAT_EQ(pNotice->m_fX, fCursor - pAuction->m_fWidth - 4 * Kx() - pNotice->m_fWidth);
}
INSTANTIATE_TEST_SUITE_P(Cases, HudSheets, testing::ValuesIn(kSheetCases));

// Button places are shares of the bar's size, so a width of 0 gives nothing to place by and the
// button keeps its position. The 600-row sheet counts as large, which shows that the artwork is
// chosen independently of the placing.
TEST_F(HudPanels, ABarWithoutSizePlacesNoButtons) {
    auto* pBar = ClassicPanel(65641, 100, 600, 0, 69);
    SButton* pLeft = ClassicButton(66570, 3, 4, 30, 30);
    const float fX = pLeft->m_fX;
    MakeSheet(600);
    m_pField->CreateHudPanels();
    EXPECT_FLOAT_EQ(pLeft->m_fX, fX);
    EXPECT_EQ(pBar->m_Sprite.m_nPicture, 997) << "the large sheet still restyles the bar";
}

} // namespace
