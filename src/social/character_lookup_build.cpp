// The character lookup window's controls, built once hidden, and its place on the screen.
#include <algorithm>

#include "field/field_scene.h"
#include "render/ui_font.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "social/character_lookup_window.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the character lookup window from fixed design coordinates and keeps pointers to the parts
// that change in g_CharacterLookupWindowState. BuildCharacterLookupWindow creates the frame,
// registers it with the scene's control container and adds texts, buttons, item grids and panels
// through the small New helpers. GetLookupSlotPosition is the single source for where an equipment
// slot sits, shared by its label, grid, background and frame. PlaceCharacterLookupWindow positions
// the finished window from the render size and does nothing while the record holds no window.
constexpr int32_t kWindowId = 63120, kCloseId = 63121, kFirstFormId = 63122, kWhisperId = 63124, kAddFriendId = 63125,
                  kFirstRotateId = 63126, kFirstGridId = 63130;
constexpr float kWidth = 680, kHeight = 500;
constexpr float c = kGridItemDesignSize;
constexpr int32_t kViewGridKind = 55;
constexpr int32_t kPreviewPicture = -31102;
constexpr uint32_t kBody = 0xFF1E1A16, kTitleGold = 0xFFF0C878, kNote = 0xFFBFB5A5, kLight = 0xFFF2EEE6,
                   kFrame = 0xFF3A322A, kColumn = 0xFF25201A, kSlotBack = 0xFF17130F, kPreviewBack = 0xFF2E2820,
                   kEmptyLabel = 0xFF7E766C;

// The window's record points into the window: it is cleared when the window goes with its scene.
class LookupWindowFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~LookupWindowFrame() override {
        // The comparison matters when a newer window has already taken over the record: an older
        // frame destroyed late must not wipe the pointers of its successor.
        if (g_CharacterLookupWindowState.pWindow == this) {
            g_CharacterLookupWindowState = CharacterLookupWindowState{};
        }
    }
};

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment = 0) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// The listener is the scene's control container, not the window, so button events go there and are
// told apart by nId.
SFlatButton* NewButton(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fWidth, float fHeight,
                       const char* szCaption, int32_t nStyle = 0) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(r.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

SPanel* NewPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour,
                 int32_t nPicture = -2) {
    auto* p = new SPanel(nPicture, fX, fY, fWidth, fHeight, dwColour, 4);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// A row's text sits in the middle of the row for the interface font's height.
float RowTextY(float fTop, float fRowHeight) {
    // The font height is in pixels and the layout in design units. With a design height of 600, a
    // render height of 1200 and a 16 pixel font, the font takes 8 units, so a 21 unit row at 128
    // puts its text at 134.5. Without a render height the scale is 1.
    const float fBackBuffer = GetRenderHeight() > 0 ? GetRenderHeight() : g_fDesignHeight;
    const float fFont = float(g_nUIFontHeight) * g_fDesignHeight / fBackBuffer;
    return fTop + (fRowHeight - fFont) / 2;
}

// Both texts are handed back through the references, so the window's record can change them after
// the build; the value starts empty.
void Labelled(SControl* pParent, float fTop, float fRowHeight, float fLabelX, float fLabelWidth, float fValueX,
              float fValueWidth, SText*& rLabel, SText*& rValue, const char* szLabel, uint32_t dwValueColour) {
    const float fY = RowTextY(fTop, fRowHeight);
    rLabel = NewText(pParent, fLabelX, fY, fLabelWidth, kNote, 0);
    rLabel->SetText(szLabel, 0);
    rValue = NewText(pParent, fValueX, fY, fValueWidth, dwValueColour, 2);
}

} // namespace

// Covers slots 1 to 19: the combat gear in two columns, four accessories in a row, and five looks
// and mount slots in two columns. For any other slot it returns false and leaves fX and fY
// untouched.
bool GetLookupSlotPosition(int32_t nSlot, float& fX, float& fY) {
    static constexpr int32_t kBottom[4] = {11, 16, 17, 13};
    static constexpr int32_t kRight[5] = {19, 15, 12, 14, 18};
    if (nSlot >= 1 && nSlot <= 10) {
        // Slots 1 to 5 run down the left column and 6 to 10 down the right: slot 7 has i = 1, so
        // it sits on the right at 102 + 54 = 156.
        const int32_t i = (nSlot - 1) % 5;
        fX = nSlot <= 5 ? 228 : 466 - c;
        fY = 102 + 54.0f * float(i);
        return true;
    }
    // The gap shares out what four boxes leave of 238 units, so the last box ends at 228 + 238 =
    // 466, flush with the right gear column.
    const float g = (238 - 4 * c) / 3;
    for (int32_t b = 0; b < 4; ++b) {
        if (kBottom[b] == nSlot) {
            fX = 228 + float(b) * (c + g);
            fY = 410;
            return true;
        }
    }
    for (int32_t k = 0; k < 5; ++k) {
        if (kRight[k] == nSlot) {
            // Even indexes go left and odd ones right, two to a line: slot 12 has k = 2, so it is
            // on the left at 102 + 54 = 156.
            fX = k % 2 == 0 ? 512 : 642 - c;
            fY = 102 + 54.0f * float(k / 2);
            return true;
        }
    }
    return false;
}

void PlaceCharacterLookupWindow() {
    SControl* pWindow = g_CharacterLookupWindowState.pWindow;
    if (pWindow == nullptr) {
        return;
    }
    const float fWidth = GetRenderWidth(), fHeight = GetRenderHeight();
    // The top is at 8% of the height, or higher to leave 70 below the window, but not above the
    // screen. For a window 500 high, a height of 1000 gives 80, while 550 gives min(44, -20) and
    // so 0.
    const float fY = std::max(0.0f, std::min(fHeight * 0.08f, fHeight - pWindow->m_fHeight - 70));
    const float fX = std::max(0.0f, (fWidth - pWindow->m_fWidth) / 2);
    pWindow->SetPosition(fX, fY);
}

void KXFieldScene::BuildCharacterLookupWindow() {
    CharacterLookupWindowState& st = g_CharacterLookupWindowState;
    // The record is emptied before the container check, so a build that stops there leaves null
    // pointers rather than those of an earlier window.
    st = CharacterLookupWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* w = new LookupWindowFrame(0, 0, kWidth, kHeight, 30, kBody);
    w->SetControlId(kWindowId);
    MakePanelFixed(w);
    RegisterTopWindow(w);
    m_pControlContainer->AddControl(w);
    st.pWindow = w;
    NewText(w, 10, 8, 120, kTitleGold)->SetText(GetStringById(3280, "Character info"), 0);
    st.pStatus = NewText(w, 120, 8, 300, kNote);
    NewButton(*this, w, kCloseId, 638, 3, 36, 26, "X");
    st.apForms[0] = NewButton(*this, w, kFirstFormId, 14, 38, 96, 24, GetStringById(3285, "Ascendant"), 1);
    st.apForms[1] = NewButton(*this, w, kFirstFormId + 1, 114, 38, 96, 24, GetStringById(3286, "Sub ascendant"), 1);
    st.pDate = NewText(w, 220, RowTextY(38, 24), 300, kNote);
    st.pName = NewText(w, 24, 82, 172, kTitleGold);
    st.pLevel = NewText(w, 24, 102, 172, kLight);
    static constexpr struct {
        int32_t nId;
        const char* szDefault;
    } kInfo[6] = {{3288, "Guild"}, {3289, "Class"},     {3290, "Fame"},
                  {3291, "Power"}, {3292, "PvP kills"}, {3293, "Monster kills"}};
    for (int32_t i = 0; i < 6; ++i) {
        Labelled(w, 128 + 21.0f * float(i), 21, 24, 80, 82, 114, st.apInfoLabels[i], st.apInfoValues[i],
                 GetStringById(kInfo[i].nId, kInfo[i].szDefault), 0xFFE0E0E0);
    }
    st.pEquipmentHeading = NewText(w, 24, 264, 172, kTitleGold);
    st.pEquipmentHeading->SetText(GetStringById(3294, "Equipment"), 0);
    static constexpr struct {
        int32_t nId;
        const char* szDefault;
    } kEquipment[4] = {{3295, "Avg. refine"}, {3296, "Best refine"}, {3297, "Set"}, {3298, "Slots"}};
    for (int32_t i = 0; i < 4; ++i) {
        Labelled(w, 286 + 21.0f * float(i), 21, 24, 80, 82, 114, st.apEquipmentLabels[i], st.apEquipmentValues[i],
                 GetStringById(kEquipment[i].nId, kEquipment[i].szDefault), 0xFFE0E0E0);
    }
    st.pWhisper = NewButton(*this, w, kWhisperId, 22, 454, 84, 26, GetStringById(3299, "Whisper"));
    st.pAddFriend = NewButton(*this, w, kAddFriendId, 114, 454, 84, 26, GetStringById(3300, "Add friend"));
    NewText(w, 226, 79, 160, kTitleGold)->SetText(GetStringById(3301, "Combat gear"), 0);
    NewText(w, 226, 387, 160, kTitleGold)->SetText(GetStringById(3302, "Accessories"), 0);
    NewText(w, 496, 79, 160, kTitleGold)->SetText(GetStringById(3303, "Looks and mount"), 0);
    NewPanel(w, 496, 268, 162, 1, kFrame);
    st.pMountName = NewText(w, 498, 276, 158, kTitleGold);
    for (int32_t i = 0; i < 3; ++i) {
        // Mount and wing rows get empty captions here; their labels are kept in the record along
        // with the values because both are still to be filled.
        Labelled(w, 296 + 19.0f * float(i), 19, 498, 96, 566, 90, st.apMountLabels[i], st.apMountValues[i], "",
                 0xFFE0E0E0);
    }
    NewPanel(w, 496, 359, 162, 1, kFrame);
    st.pWingName = NewText(w, 498, 367, 158, kTitleGold);
    for (int32_t i = 0; i < 4; ++i) {
        Labelled(w, 387 + 19.0f * float(i), 19, 498, 110, 566, 90, st.apWingLabels[i], st.apWingValues[i], "",
                 0xFFE0E0E0);
    }
    float fX = 0, fY = 0;
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        // The result is not checked: a slot missing from the position tables would land on the
        // previous slot's place. Extending the slot range means extending those tables too.
        GetLookupSlotPosition(s, fX, fY);
        st.apSlotLabels[s] = NewText(w, fX - 20, fY + c + 2, c + 40, kEmptyLabel, 1);
    }
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        GetLookupSlotPosition(s, fX, fY);
        auto* pGrid = new SGridControl(-1, 1, 1, fX, fY, c, c, 0);
        // The id carries the slot: slot 7 is 63137, so subtracting 63130 gives the slot back.
        pGrid->SetControlId(kFirstGridId + s);
        pGrid->m_nGridKind = kViewGridKind;
        pGrid->SetEventListener(m_pControlContainer.get());
        w->AddChild(pGrid);
        st.apGrids[s] = pGrid;
    }
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        GetLookupSlotPosition(s, fX, fY);
        NewPanel(w, fX, fY, c, c, kSlotBack);
    }
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        GetLookupSlotPosition(s, fX, fY);
        // The frame sticks out 2 units on each side of the slot. Labels, grids, backgrounds and
        // frames are added in separate passes, each opaque backing after what lies on it; a new
        // part must keep to that order.
        st.apSlotFrames[s] = NewPanel(w, fX - 2, fY - 2, c + 4, c + 4, kFrame);
    }
    // The preview fills the space between the gear columns with 10 units free on each side. Its
    // middle p + q / 2 is 347 whatever c is, the middle of the column panel at 216 to 478, and the
    // rotate buttons sit 4 units to either side of it.
    const float p = 238 + c, q = 262 - 2 * (c + 22);
    st.apRotate[0] = NewButton(*this, w, kFirstRotateId, p + q / 2 - 34, 342, 30, 22, "<");
    st.apRotate[1] = NewButton(*this, w, kFirstRotateId + 1, p + q / 2 + 4, 342, 30, 22, ">");
    st.pHint = NewText(w, p, 322, q, kNote, 1);
    st.pPreview = NewPanel(w, p, 100, q, 238, 0xFFFFFFFF, kPreviewPicture);
    NewPanel(w, p, 100, q, 238, kPreviewBack);
    // The column panels come last because they lie behind everything added before them.
    NewPanel(w, 12, 72, 196, 416, kColumn);
    NewPanel(w, 216, 72, 262, 300, kColumn);
    NewPanel(w, 216, 380, 262, 108, kColumn);
    NewPanel(w, 486, 72, 182, 416, kColumn);
    NewPanel(w, 0, 68, 680, 1, kFrame);
    w->SetVisible(0);
}
