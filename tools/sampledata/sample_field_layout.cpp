#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_chat_line.h"
#include "sampledata/sample_field_services.h"
#include "sampledata/sample_item_mix.h"
#include "sampledata/sample_player_shop.h"
#include "sampledata/sample_premium_box.h"
#include "sampledata/sample_quick_menu.h"
#include "sampledata/sample_social_lookup.h"
#include "sampledata/sample_window_family.h"

#include "sampledata/sample_chat_link_tooltip.h"
#include "sampledata/sample_details_page.h"
#include "sampledata/sample_drop_list.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_field_own_data.h"
#include "sampledata/sample_field_windows.h"
#include "sampledata/sample_hud_buttons.h"
#include "sampledata/sample_hud_panels.h"
#include "sampledata/sample_minimap.h"
#include "sampledata/sample_point_shop.h"
#include "sampledata/sample_point_shop_window.h"
#include "sampledata/sample_quest_windows.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_text_entry.h"

namespace sampledata {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kWindowColour = 0xC0202020;
constexpr uint32_t kListColour = 0x60000000;
constexpr int32_t kNoText = -1;
constexpr int32_t kIconSize = 24;
constexpr int32_t kIconsPerRow = 16;

// Controls of one window: the window panel, then ids first + 1 .. last alternating buttons and lists,
// the list given (if any) at its own id.
void AddWindow(ControlFileWriter& w, int32_t nFirst, int32_t nLast, int32_t nX, int32_t nY, int32_t nListId) {
    if (!w.HasControl(nFirst)) {
        w.Panel(nFirst, 0, -1, nX, nY, 320, 360, kWindowColour, 4, 1);
    }
    int32_t nRow = 0;
    for (int32_t nId = nFirst + 1; nId <= nLast; ++nId, ++nRow) {
        if (w.HasControl(nId)) {
            continue;
        }
        if (nId == nListId || (nRow % 3) == 2) {
            w.ListBox(nId, nFirst, -1, 100, 10, 10, 30 + 20 * (nRow % 12), 300, 160, kListColour, 4, 1, 2);
        } else {
            w.Button(nId, nFirst, -1, 10 + 60 * (nRow % 5), 320, 56, 24, 0xFF306090, 1, kNoText);
        }
    }
}

} // namespace

Bytes BuildFieldSceneControls() {
    ControlFileWriter w;
    w.DressPlainControls();
    // The affect window: two rows of 16 icons, each with its time label and its box.
    w.Panel(kFieldAffectWindowId, 0, -1, 304, 600, kIconsPerRow * kIconSize, 2 * (kIconSize + 14), 0x00000000, 4, 0);
    for (int i = 0; i < kFieldAffectSlots; ++i) {
        const int32_t nX = (i % kIconsPerRow) * kIconSize;
        const int32_t nY = (i / kIconsPerRow) * (kIconSize + 14);
        w.Panel(kFieldAffectIconFirstId + i, kFieldAffectWindowId, -1, nX, nY, kIconSize, kIconSize, kWhite, 4, 0);
        w.Text(kFieldAffectLabelFirstId + i, kFieldAffectWindowId, -2, nX, nY + kIconSize, kIconSize, 12, kWhite, 0, 0,
               1, 1, kNoText);
        w.Panel(kFieldAffectBoxFirstId + i, kFieldAffectWindowId, -1, nX, nY, kIconSize, kIconSize + 12, 0x40FFFFFF, 4,
                0);
    }
    // The system and chat lists.
    w.ListBox(kFieldNoticeListId, 0, -1, 100, 8, 10, 420, 300, 130, kListColour, 4, 1, 2);
    w.ListBox(kFieldSampleChatListId, 0, -1, 100, 10, 10, 560, 300, 160, kListColour, 4, 1, 2);
    // The character window with a point button beside each stat and mastery.
    w.Panel(kFieldCharacterWindowId, 0, -1, 600, 100, 300, 400, kWindowColour, 4, 1);
    for (int i = 0; i < 8; ++i) {
        w.Button(kFieldPointButtonIds[i], kFieldCharacterWindowId, -1, 260, 120 + 28 * i, 20, 20, 0xFF306090, 1,
                 kNoText);
    }
    // The party member list and the two HUD controls the frame places by resolution type.
    w.ListBox(kFieldPartyListId, 0, -1, 13, 13, 890, 120, 114, 260, kListColour, 4, 1, 2);
    w.Panel(kFieldHudControlIds[0], 0, kSceneSetHudNotice, 50, 515, 40, 40, kWhite, 4, 0);
    w.Panel(kFieldHudControlIds[1], 0, kSceneSetHudBadge, 15, 515, 30, 40, kWhite, 4, 0);
    // The help, quest and flight route windows.
    AddWindow(w, kFieldHelpFirstId, kFieldHelpLastId, 200, 100, 874);
    AddQuestWindowControls(w); // (w11-quest) the quest window's own controls; the loop fills the other ids
    AddWindow(w, kFieldQuestFirstId, kFieldQuestLastId, 240, 120, kFieldQuestFirstId + 1);
    AddWindow(w, kFieldFlightFirstId, kFieldFlightLastId, 280, 140, kFieldFlightFirstId + 1);
    // The large minimap's ground and the details page's are the colours the marks and stripes lie on.
    w.DressPlainControls(false);
    AddMinimapControls(w);
    w.DressPlainControls();
    AddPointShopControls(w);
    w.DressPlainControls(false);
    AddDetailsPageControls(w);
    w.DressPlainControls();
    AddFieldOwnDataControls(w);
    AddFieldWindowsControls(w);
    AddFieldServicesControls(w);
    AddWindowFamilyControls(w);
    AddHudPanelsControls(w);
    AddHudButtonControls(w);
    AddChatLineControls(w);
    w.DressPlainControls(false); // a tooltip's ground is its plain fill
    AddItemTooltipControls(w);   // (w13-linkrun) before the parked ids take the tooltip's
    w.DressPlainControls();
    AddDropListControls(w);      // (w15-droplist) before the parked ids take its filter window's
    AddPointShopMenuControls(w); // (w16-pointshop) the menu's point shop button, before the parked ids
    AddHudLockControls(w);       // (w16-friends) before the parked ids take the lock window's
    AddSkillWindowControls(w);   // (w16-skillfx) before the parked ids take the skill window's cells
    AddQuickMenuControls(w);     // (w16-skillfx) the row's origin inside the HUD menu panel
    // The binding's parked windows first: the text entry's buttons go into some of them.
    AddFieldBindingControls(w);
    AddTextEntryControls(w);
    AddItemMixControls(w);    // (w12-mix)
    AddPlayerShopControls(w); // (w13-shop) after the bindings: it adds only what they left out
    AddPremiumBoxControls(w); // (w15-premium)
    return w.GetBytes();
}

bool WriteFieldLayoutFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "UI" / "FieldScene2.bin", BuildFieldSceneControls());
}

} // namespace sampledata
