// The controls the field scene builds itself at its start: quiz window, event timer and HUD counter texts,
// zone label, wing grid, minimap set-up, character status window, reel panels, the ten-by-ten picker and
// panel 8961.
#include <cstdio>

#include "casino/extra_picture_load.h"
#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

constexpr uint32_t kNoBackground = 0x77777777;

constexpr int32_t kQuizWindowId = 896;
// Answer i gets the id 897 + i, so the answer ids follow directly on the window's 896 and need to
// stay a free, unbroken run.
constexpr int32_t kQuizFirstAnswerId = 897;

constexpr int kHudCounterTextId = 230;

constexpr int32_t kWingSourceGridId = 1048978;
constexpr int32_t kWingGridId = 61400;
constexpr uint32_t kWingSlotMask = 0x80000;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kWingPicture = 299;

constexpr int32_t kMinimapPanelId = 289;
constexpr int32_t kMinimapFrameId = 291;
constexpr int32_t kMinimapButtonId = 296;

constexpr int32_t kStatusWindowId = 67658;
constexpr int kStatusWindowSlot = 7;
constexpr int kStatusLabels = 17;
// The seventeen labels take the ids 67750 to 67766 in the order of kStatusLabelTexts.
constexpr int32_t kStatusFirstLabelId = 67750;

constexpr int32_t kFieldObjectPanelId = 6400;

constexpr int32_t kPickerPanelId = 8705;
// Button i gets the id 8706 + i, so a hundred buttons reach 8805 and stay below panel 8961.
constexpr int32_t kPickerFirstButtonId = 8706;
// An index into the container's m_apModalControls. The picker and panel 8961 hold neighbouring
// slots, 5 and 6, and would displace each other if they shared one.
constexpr int kPickerModalSlot = 5;
constexpr int32_t kPanel8961Id = 8961;
constexpr int kPanel8961ModalSlot = 6;

float RenderW() {
    return GetRenderWidth();
}
float RenderH() {
    return GetRenderHeight();
}

// Centres a control from its current size, so the size must be final before the call: a control
// 400 wide on a screen 1024 wide goes to x = 312. The result is passed to SetPosition with no
// correction for an ancestor's offset, so it is the screen's centre just for a control whose
// ancestors add none.
void Centre(SControl* pControl) {
    pControl->SetPosition(RenderW() / 2 - pControl->m_fWidth / 2, RenderH() / 2 - pControl->m_fHeight / 2);
}

// One tab of the status window: the panel that is recoloured and the button that is captioned. The
// two are looked up separately, so either may be absent. szDefault goes to GetStringById along
// with the text id.
struct StatusTab {
    int32_t nPanelId;
    uint32_t dwColour;
    int32_t nButtonId;
    int nTextId;
    const char* szDefault;
};
constexpr StatusTab kStatusTabs[] = {
    {67650, 0xFF3A2F20, 67651, 2938, "Equipment"},
    {67653, 0xFF29231D, 67654, 2939, "Details"},
};

struct StatusLabel {
    int nTextId; // 0: none
    const char* szDefault;
};
// The row number is the label's offset from kStatusFirstLabelId, so inserting or removing a row in
// the middle moves the later captions to other labels. Row 8 is a deliberate blank that keeps the
// numbering: label 67758 gets an empty text. A row too many does not compile, but a row too few
// would leave a null szDefault at the end.
constexpr StatusLabel kStatusLabelTexts[kStatusLabels] = {
    {2921, "HP"},
    {2922, "MP"},
    {2923, "Attack"},
    {2924, "Defense"},
    {2925, "Skill damage"},
    {2926, "Attack speed"},
    {2927, "Critical"},
    {2928, "Move speed"},
    {0, ""},
    {2930, "PvP attack"},
    {2931, "PvP defense"},
    {2932, "Critical damage"},
    {2933, "Critical resist"},
    {2934, "Hit rate"},
    {2935, "Evasion"},
    {2936, "Mana saving"},
    {2937, "Life steal"},
};

} // namespace

// Builds the quiz window with its question and answer buttons, and leaves it hidden. The pointers
// stay in members so that the texts can be reached later without a lookup by id. Without a control
// container nothing is built and those members keep their values.
void KXFieldScene::BuildQuizWindow() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    m_pQuizWindow = new SPanel(-9, ScaleToScreenWidth(275.0f) / 2, 100, 525, 54, 0x44FFFFFF, kSpriteKindStretched);
    m_pQuizWindow->SetControlId(kQuizWindowId);
    m_pQuizWindow->m_bTakesMouse = 0;
    rControls.AddControl(m_pQuizWindow);
    // Replaces the position given to the constructor. The width is read back from the control
    // instead of reusing 525, so the window is centred by the size it really has. The top edge is
    // a share of the screen height: about 12 pixels at 768.
    m_pQuizWindow->SetPosition(RenderW() / 2 - m_pQuizWindow->m_fWidth / 2, 0.016f * RenderH());
    m_pQuizQuestion = new SText(-2, "Question", 0xFFFFFFFF, 5, 104, 510, 16, 0, kNoBackground, 1, 0);
    m_pQuizWindow->AddChild(m_pQuizQuestion);
    for (int i = 0; i < kQuizAnswers; ++i) {
        char szCaption[16];
        std::snprintf(szCaption, sizeof(szCaption), "Answer%d", i + 1);
        // Buttons are 125 wide at a pitch of 130, which leaves gaps of 5. The fourth spans 395 to
        // 520 in the 525 wide window, so a fifth would need a wider window or narrower buttons.
        // Captions count from 1 while ids and array indexes count from 0: i = 0 is "Answer1" with
        // id 897.
        auto* pAnswer = new SButton(-2, 5.0f + 130.0f * float(i), 128, 125, 20, kNoBackground, 1, szCaption);
        pAnswer->SetControlId(kQuizFirstAnswerId + i);
        pAnswer->SetEventListener(&rControls);
        m_pQuizWindow->AddChild(pAnswer);
        m_apQuizAnswers[i] = pAnswer;
    }
    m_pQuizWindow->SetVisible(0);
}

// Creates three texts in the same way: construct, set the scale of the first line, set the
// visibility, add to the container, then set the final position. The countdown and the counter
// start hidden, while the zone label starts visible with an empty text.
void KXFieldScene::BuildTimerTexts() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    const float fW = RenderW();
    const float sx = g_fRenderScaleX;
    const float sy = g_fRenderScaleY;

    // Dividing by sx turns the screen width back into design units for the constructor, while the
    // later SetPosition works in screen pixels and decides the final place. With fW = 1600 and sx
    // = 2 the constructor gets x = 358 and SetPosition gets x = 750.
    m_pEventCountdownText = new SText(-2, "00 : 00", 0xFF00FF00, fW / sx / 2 - 42, 30, 200, 16, 0, kNoBackground, 1, 0);
    m_pEventCountdownText->m_aLineSprites[0].m_fScale = 2.0f;
    m_pEventCountdownText->SetVisible(0);
    // Cleared along with hiding the text, so that no earlier end time outlasts the build.
    m_nEventTimerEnd = 0;
    rControls.AddControl(m_pEventCountdownText);
    m_pEventCountdownText->SetPosition(fW * 0.5f - 50, 3 * sy + 55);

    // The caption may fill a whole string table entry. The added " 100" and the terminator need 5
    // characters, which the extra 8 cover; a longer suffix needs a larger reserve or snprintf cuts
    // it off.
    char szCounter[kStringTableEntrySize + 8];
    std::snprintf(szCounter, sizeof(szCounter), "%s 100", GetStringById(kHudCounterTextId, ""));
    m_pTimedNoticeText = new SText(-2, szCounter, 0xFFFFAA00, fW / sx - 210, 30, 100, 16, 0, kNoBackground, 1, 0);
    m_pTimedNoticeText->m_aLineSprites[0].m_fScale = 2.0f;
    m_pTimedNoticeText->SetVisible(0);
    rControls.AddControl(m_pTimedNoticeText);
    m_pTimedNoticeText->SetPosition(fW - 200, 30 * sy);

    m_pZoneLabel = new SText(-2, "", 0xDDFFFF33, fW / sx - 140, 5 * sy, 100, 16, 0, kNoBackground, 1, 0);
    m_pZoneLabel->m_aLineSprites[0].m_fScale = 1.0f;
    m_pZoneLabel->SetVisible(1);
    rControls.AddControl(m_pZoneLabel);
    // Narrow screens keep the label beyond the right edge.
    if (fW >= 800.0f) {
        m_pZoneLabel->SetPosition(276 * sx, 525 * sy);
    } else {
        // At a width of 640 this gives x = 675. The label still counts as visible here, so its
        // visibility flag does not tell whether it can be seen.
        m_pZoneLabel->SetPosition(fW + 35, 5 * sy);
    }
}

// Derives a second grid from an existing one, copying its rows, columns and size and placing it
// beside the source. The source must therefore already exist with its final geometry; if it is
// missing, no grid is built and m_pWingGrid is not touched.
void KXFieldScene::BuildWingGrid() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    auto* pSource = dynamic_cast<SGridControl*>(rControls.FindControl(kWingSourceGridId));
    if (pSource == nullptr) {
        return;
    }
    // The source's fields are in screen pixels and the constructor below is given design units, so
    // these ratios convert back. The casts to int32_t drop the fractions.
    const float kx = RenderW() / g_fDesignWidth;
    const float ky = RenderH() / g_fDesignHeight;
    const auto nW = int32_t(pSource->m_fWidth / kx);
    const auto nH = int32_t(pSource->m_fHeight / ky);
    // The offset is in proportion to the grid's size, with 35 as the reference size. A source at
    // (100, 200) of 35 by 35 gives (185, 197); at 70 by 70 the shift doubles to 170 right and 6
    // up.
    const auto nX = int32_t(pSource->m_fX / kx + float(nW) / 35.0f * 85.0f);
    const auto nY = int32_t(pSource->m_fY / ky + float(nH) / 35.0f * -3.0f);
    auto* pGrid = new SGridControl(-1, pSource->m_nRows, pSource->m_nColumns, float(nX), float(nY), float(nW),
                                   float(nH), kWingSlotMask);
    pGrid->SetControlId(kWingGridId);
    // Frame mode 1 and these colours are the fallback that remains if the picture below cannot be
    // loaded.
    pGrid->m_nFrameMode = 1;
    pGrid->m_aFrameSprites[0].m_dwColor = 0xFF4A4442;
    for (int i = 1; i < 5; ++i) {
        pGrid->m_aFrameSprites[i].m_dwColor = 0xFF7A6A5E;
    }
    if (LoadExtraPicture(kWingPicture)) {
        pGrid->m_nFrameMode = 2;
        // Extra picture codes count downwards from the base, so the number is subtracted. The
        // colour turns white so that the dark fallback colour does not tint the picture.
        pGrid->m_aFrameSprites[0].m_nPicture = kExtraPictureCodeBase - kWingPicture;
        pGrid->m_aFrameSprites[0].m_dwColor = 0xFFFFFFFF;
    }
    pGrid->SetEventListener(&rControls);
    if (SControl* pInventory = rControls.FindControl(kInventoryWindowId)) {
        // Walks to the last child so that the grid becomes the final sibling in the inventory
        // window. AddChild serves just an empty window, where there is no sibling to insert after.
        TreeNode* pLast = pInventory->GetFirstChild();
        while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
            pLast = pLast->GetNextSibling();
        }
        if (pLast != nullptr) {
            pLast->InsertAfter(pGrid);
        } else {
            pInventory->AddChild(pGrid);
        }
    } else {
        rControls.AddControl(pGrid);
    }
    m_pWingGrid = pGrid;
}

// Prepares minimap controls that already exist. The panel is required, and without it the mark
// controls are not built either; the frame and the button are optional.
void KXFieldScene::SetUpMinimapDots() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    auto* pMinimap = dynamic_cast<SPanel*>(rControls.FindControl(kMinimapPanelId));
    if (pMinimap == nullptr) {
        return;
    }
    // Minus a quarter of pi: an eighth of a turn, in radians.
    pMinimap->m_Sprite.m_fAngle = -0.7853982f;
    pMinimap->m_bTakesMouse = 0;
    pMinimap->SetVisible(0);
    pMinimap->m_Sprite.m_dwColor = 0x80FFFFFF;
    if (SControl* pFrame = rControls.FindControl(kMinimapFrameId)) {
        pFrame->m_bTakesMouse = 0;
    }
    // Keeps the button in step with the minimap, which has just been hidden.
    if (auto* pButton = dynamic_cast<SButton*>(rControls.FindControl(kMinimapButtonId))) {
        pButton->SetSelected(0);
    }
    BuildMinimapMarkControls();
}

// Dresses an existing window. If the window is missing nothing happens, while a missing tab panel,
// button or label is merely skipped. The details page is laid out last, once the labels have their
// texts.
void KXFieldScene::SetUpCharacterStatusWindow() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    auto* pWindow = dynamic_cast<SPanel*>(rControls.FindControl(kStatusWindowId));
    if (pWindow == nullptr) {
        return;
    }
    g_aTopWindows[kStatusWindowSlot] = pWindow;
    pWindow->m_bVisible = 0;
    pWindow->SetPicture(-2);
    pWindow->m_Sprite.m_dwColor = 0xFF1E1A16;
    for (const StatusTab& rTab : kStatusTabs) {
        if (auto* pPanel = dynamic_cast<SPanel*>(rControls.FindControl(rTab.nPanelId))) {
            pPanel->SetPicture(-2);
            pPanel->m_Sprite.m_dwColor = rTab.dwColour;
        }
        if (auto* pButton = dynamic_cast<SButton*>(rControls.FindControl(rTab.nButtonId))) {
            pButton->SetText(GetStringById(rTab.nTextId, rTab.szDefault));
        }
    }
    for (int i = 0; i < kStatusLabels; ++i) {
        auto* pLabel = dynamic_cast<SText*>(rControls.FindControl(kStatusFirstLabelId + i));
        if (pLabel == nullptr) {
            continue;
        }
        const StatusLabel& r = kStatusLabelTexts[i];
        // Id 0 marks a label without a string, so it bypasses the table and takes the row's own
        // default.
        pLabel->SetText(r.nTextId != 0 ? GetStringById(r.nTextId, r.szDefault) : r.szDefault, 0);
        pLabel->SetTextColor(0xFFF0C878);
    }
    LayoutCharacterDetailsPage(&rControls);
}

// Adds two reel panels as children of panel 6400, with the ids 330 and 340. Their index in
// m_apReelPanels follows the order of kReelIds.
void KXFieldScene::BuildReelPanels() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControl* pPanel = m_pControlContainer->FindControl(kFieldObjectPanelId);
    if (pPanel == nullptr) {
        return;
    }
    constexpr int32_t kReelIds[2] = {330, 340};
    for (int i = 0; i < 2; ++i) {
        auto* pReel = new SReelPanel(kReelIds[i], 21, 79);
        pReel->m_Sprite.m_dwColor = 0x01010101;
        pPanel->AddChild(pReel);
        m_apReelPanels[i] = pReel;
    }
}

// Fills the existing picker panel with its buttons, then registers it as modal, hides it and
// centres it. The id offset, the grid cell and the index in m_apPickerButtons all come from the
// same i.
void KXFieldScene::BuildPickerPanel() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pPicker = rControls.FindControl(kPickerPanelId);
    if (pPicker == nullptr) {
        return;
    }
    for (int i = 0; i < kPickerButtons; ++i) {
        // Column is i % 10 and row is i / 10, with a pitch of 25 for buttons of 24, leaving a gap
        // of 1. Button 37 sits in column 7, row 3, at (178, 78), with the id 8743.
        auto* pButton = new SButton(375, float(i % 10) * 25 + 3, float(i / 10) * 25 + 3, 24, 24, kNoBackground, 1, "");
        pButton->SetControlId(kPickerFirstButtonId + i);
        pButton->SetEventListener(&rControls);
        pPicker->AddChild(pButton);
        m_apPickerButtons[i] = pButton;
    }
    pPicker->m_bModal = 1;
    rControls.m_apModalControls[kPickerModalSlot] = pPicker;
    pPicker->SetVisible(0);
    Centre(pPicker);
}

// Applies the picker's modal steps to a panel that already exists, using slot 6, and creates no
// controls.
void KXFieldScene::BindPanel8961() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pPanel = rControls.FindControl(kPanel8961Id);
    if (pPanel == nullptr) {
        return;
    }
    // Its controls and their three-character edit boxes are bound with group U.
    pPanel->m_bModal = 1;
    rControls.m_apModalControls[kPanel8961ModalSlot] = pPanel;
    pPanel->SetVisible(0);
    Centre(pPanel);
}
