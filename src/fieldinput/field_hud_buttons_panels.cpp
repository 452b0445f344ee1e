// The HUD ids of the skill-bar pages, the bag and storage tabs, the character window pages, the auto-reconnect
// and auto-hunt panel and the system menu (exit, logout, channel list).
#include <cstdio>
#include <mutex>
#include <shared_mutex>

#include "characters/kx_human.h"
#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/exit_countdown.h"
#include "field/field_auto_reconnect.h"
#include "field/field_request_state.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field/three_state_button.h"
#include "fieldinput/field_hud_buttons.h"
#include "fieldinput/field_hud_buttons_internal.h"
#include "fieldinput/field_window_family.h"
#include "platform/win/message_queue.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/channel_list.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

using namespace windowfamily;
using namespace hudbuttons;

namespace {

// Skill-bar pages.
constexpr int32_t kSkillBarPageOneId = 65646;
constexpr int32_t kSkillBarPageTwoId = 65647;
constexpr int32_t kSkillBarPanelOne = 65644;
constexpr int32_t kSkillBarPanelTwo = 65645;
constexpr int32_t kSkillBarPageLabel = 65643;
constexpr int32_t kSkillBarPageSound = 53;

// Character window pages: the two tabs, the detail page and the controls of the main page.
constexpr int32_t kCharacterMainPageId = 67651;
constexpr int32_t kCharacterDetailPageId = 67654;
constexpr int32_t kCharacterMainTab = 67650;
constexpr int32_t kCharacterDetailTab = 67653;
constexpr int32_t kCharacterDetailPage = 67658;
// Both ends are inclusive, so the range covers 66 ids; the two extras below lie outside it and are
// switched separately.
constexpr int32_t kCharacterMainPageFirst = 65701; // .. 65766
constexpr int32_t kCharacterMainPageLast = 65766;
constexpr int32_t kCharacterMainPageExtras[] = {65768, 65771};
constexpr uint32_t kTabChosenColour = 0xFF3A2F20;
constexpr uint32_t kTabOtherColour = 0xFF29231D;

// The auto-reconnect and auto-hunt panel.
constexpr int32_t kReconnectPanelToggleId = 66570;
constexpr int32_t kHuntPanelId = 66817;
constexpr int32_t kReconnectStateButtonId = 66818;
constexpr int32_t kSecondValueButtonId = 66819;
constexpr int32_t kFirstValueButtonId = 66820;
constexpr int32_t kPatrolButtonId = 66821;
constexpr int32_t kPatrolButtonAltId = 65804;
constexpr int32_t kHuntStateButtonId = 65802;
constexpr int32_t kHuntModeButtonId = 65803;
constexpr int32_t kKeepSettingsButtonId = 267552;
constexpr int32_t kSecondValueLabel = 66823;
constexpr int32_t kFirstValueLabel = 66824;
constexpr uint32_t kHuntLineColour = 0xFFFFAAAA;
constexpr int32_t kKeptNoticeText = 1766;
constexpr uint32_t kKeptNoticeMs = 2000;
// Indexed by the reconnect state 0..3, as are the string ids below. A new state needs an entry in
// both tables and a wider range in NextReconnectState.
constexpr int32_t kStatePictures[] = {458, 455, 456, 459};
constexpr int kStateUIStrings[] = {229, 226, 227, 230};
constexpr int32_t kHuntModePictures[] = {462, 461, 460, 466};

// One row per storage tab, with the normal picture first and the chosen one second; tab 2 shows
// 535, or 536 when chosen.
constexpr int32_t kStoragePictures[4][2] = {{531, 532}, {533, 534}, {535, 536}, {567, 568}};

// Null both when the id has no control and when the control is of another kind, because
// dynamic_cast passes null through.
SButton* FindButton(KXFieldScene& r, int32_t nId) {
    return dynamic_cast<SButton*>(Find(r, nId));
}

void SetLabel(KXFieldScene& r, int32_t nId, const char* szText) {
    if (auto* pText = dynamic_cast<SText*>(Find(r, nId))) {
        pText->SetText(szText, 0);
    }
}

// Null and controls that are not panels are left as they are, so callers can pass the result of
// Find straight in.
void SetControlPicture(SControl* pControl, int32_t nPicture) {
    if (auto* pPanel = dynamic_cast<SPanel*>(pControl)) {
        pPanel->SetPicture(nPicture);
    }
}

// Recolours the sprite in place; a control without a sprite description is skipped.
void SetControlColour(KXFieldScene& r, int32_t nId, uint32_t dwColour) {
    SControl* p = Find(r, nId);
    if (SpriteDesc* pSprite = p != nullptr ? p->GetSpriteDesc() : nullptr) {
        pSprite->m_dwColor = dwColour;
    }
}

// The request times treat 0 as "nothing pending", so a clock reading of 0 is stored as 1.
uint32_t NowNotZero() {
    const uint32_t uNow = GetGameTimeNow();
    return uNow != 0 ? uNow : 1;
}

// Serves both page ids and shows exactly one of the two panels. Any id other than the page one id
// counts as page two, which is enough because the table sends only these two here.
int32_t SkillBarPage(KXFieldScene& r, int32_t nId, int32_t) {
    const bool bFirst = nId == kSkillBarPageOneId;
    SetShown(r, kSkillBarPanelOne, bFirst ? 1 : 0);
    SetShown(r, kSkillBarPanelTwo, bFirst ? 0 : 1);
    PlaySoundById(kSkillBarPageSound, 0, 0);
    ClearFocus(r);
    SetLabel(r, kSkillBarPageLabel, bFirst ? "1" : "2");
    // The key is passed on before the new page number is stored below, and it is '1' for either
    // page.
    r.OnSkillBarKey('1');
    // The stored page counts from 0 while the label counts from 1: page two shows "2" and stores
    // 1.
    r.m_nSkillBarPage = bFirst ? 0 : 1;
    return 0;
}

// Switches the bag to the clicked tab by resetting all pages and then showing one. The tab number
// indexes the grid array without a check, so it relies on kPanelIds passing only the ids of
// existing tabs.
int32_t BagTab(KXFieldScene& r, int32_t nId, int32_t) {
    const int32_t nTab = nId - kBagTabFirstId;
    const ItemSlot* pInventory = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_aInventory : nullptr;
    for (int32_t i = 0; i < kFieldBagPages; ++i) {
        if (r.m_apBagGrids[i] != nullptr) {
            r.m_apBagGrids[i]->SetVisible(0);
        }
        const bool bChosen = i == nTab;
        r.m_abBagPage[i] = bChosen ? 1 : 0;
        // The extension array starts at page 2, so page 3 is kept in entry 1.
        if (i >= 2) {
            r.m_abyBagExtensionTabCurrent[i - 2] = r.m_abBagPage[i];
        }
        // Every tab gets its picture again, not just the old and new ones, so a change of the lock
        // state also shows up on the next click.
        SetControlPicture(Find(r, kBagTabFirstId + i), GetBagTabPicture(i, bChosen, IsBagPageLocked(pInventory, i)));
    }
    // The loop has hidden every grid, so showing this one leaves a single visible page. If the
    // grid is null, the current grid becomes null too and no page is shown.
    r.m_pCurrentBagGrid = r.m_apBagGrids[nTab];
    if (r.m_pCurrentBagGrid != nullptr) {
        r.m_pCurrentBagGrid->SetVisible(1);
    }
    return 0;
}

// Works like BagTab but without page flags or locks: hide all grids, repaint all tabs, then show
// the chosen grid. It depends on the same bound on the id.
int32_t StorageTab(KXFieldScene& r, int32_t nId, int32_t) {
    const int32_t nTab = nId - kStorageTabFirstId;
    for (int32_t i = 0; i < kFieldBagPages; ++i) {
        if (r.m_apStorageGrids[i] != nullptr) {
            r.m_apStorageGrids[i]->SetVisible(0);
        }
        SetControlPicture(Find(r, kStorageTabFirstId + i), GetStorageTabPicture(i, i == nTab));
    }
    r.m_pCurrentStorageGrid = r.m_apStorageGrids[nTab];
    if (r.m_pCurrentStorageGrid != nullptr) {
        r.m_pCurrentStorageGrid->SetVisible(1);
    }
    return 0;
}

void ShowCharacterMainPage(KXFieldScene& r, int32_t bShow) {
    for (int32_t nId : kCharacterMainPageExtras) {
        SetShown(r, nId, bShow);
    }
    for (int32_t nId = kCharacterMainPageFirst; nId <= kCharacterMainPageLast; ++nId) {
        SetShown(r, nId, bShow);
    }
}

// The clicked ids (67651, 67654) differ from the ids whose colour changes (67650, 67653). The
// detail page is a single control, while the main page has to be switched control by control.
int32_t CharacterPage(KXFieldScene& r, int32_t nId, int32_t) {
    const bool bMain = nId == kCharacterMainPageId;
    SetControlColour(r, kCharacterMainTab, bMain ? kTabChosenColour : kTabOtherColour);
    SetControlColour(r, kCharacterDetailTab, bMain ? kTabOtherColour : kTabChosenColour);
    SetShown(r, kCharacterDetailPage, bMain ? 0 : 1);
    ShowCharacterMainPage(r, bMain ? 1 : 0);
    // The main page's tab leaves the event to the routing's later steps.
    return bMain ? kHudNotTaken : 0;
}

void KeepReconnectSettings(KXFieldScene& r, int32_t nMode) {
    if (r.m_pReconnectPanel != nullptr) {
        r.m_pReconnectPanel->KeepSettings(nMode);
    }
}

// A visible panel is closed and its settings are reset; in any other case the opening branch runs.
// That includes a panel that was not found: the settings are still kept and the chat line is still
// written.
int32_t ReconnectPanelToggle(KXFieldScene& r, int32_t, int32_t) {
    SControl* pPanel = Find(r, kHuntPanelId);
    if (pPanel != nullptr && pPanel->IsVisible() != 0) {
        // KeepSettings gets 0 on closing and 1 on opening. It has to run ahead of
        // ResetReconnectSettings, so that the reset cannot change what it works with.
        KeepReconnectSettings(r, 0);
        pPanel->SetVisible(0);
        r.ResetReconnectSettings();
        return 0;
    }
    if (pPanel != nullptr) {
        pPanel->SetVisible(1);
    }
    KeepReconnectSettings(r, 1);
    char szLine[256];
    // The second percentage is printed first: with m_nSecondPercent 50 and m_nFirstPercent 30 the
    // built-in format gives "50% 30%". A replacement for text 476 must take its two integers in
    // the same order.
    FormatStringById(szLine, sizeof(szLine), 476, "%d%% %d%%", g_ReconnectSettings.m_nSecondPercent,
                     g_ReconnectSettings.m_nFirstPercent);
    AddChatListLine(r, szLine, kHuntLineColour);
    r.ResizeChatList();
    return 0;
}

// Steps the mode and puts it into the keep area at once, whereas the percentages and the patrol
// state are copied there by KeepSettingsButton.
int32_t ReconnectStateButton(KXFieldScene& r, int32_t nId, int32_t) {
    const int32_t nState = NextReconnectState(g_ReconnectSettings.m_nMode);
    g_ReconnectSettings.m_nMode = nState;
    g_ReconnectKeepArea[kKeepAreaState] = nState;
    SButton* pButton = FindButton(r, nId);
    if (pButton != nullptr) {
        pButton->SetPicture(kStatePictures[nState]);
        // The caption label is optional. The text goes through the sprite's own buffer, which
        // limits its length, so sprite and label hold the same string.
        if (pButton->m_pCaptionLabel != nullptr) {
            SpriteDesc& rSprite = pButton->m_Sprite;
            std::snprintf(rSprite.m_szText, sizeof(rSprite.m_szText), "%s", g_aUIStrings[kStateUIStrings[nState]]);
            pButton->m_pCaptionLabel->SetText(rSprite.m_szText, 0xffffffff, 0);
        }
    }
    return 0;
}

void ShowPercent(KXFieldScene& r, int32_t nLabel, int32_t nValue) {
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%d%%", nValue);
    SetLabel(r, nLabel, szText);
}

// Writes the chat line for a changed percentage: 0 selects the plain "off" text, any other value
// is formatted into the "on" text.
void AddValueLine(KXFieldScene& r, int32_t nValue, int32_t nOffText, int32_t nOnText, const char* szOnDefault) {
    char szLine[256];
    if (nValue == 0) {
        std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(nOffText, ""));
    } else {
        FormatStringById(szLine, sizeof(szLine), nOnText, szOnDefault, nValue);
    }
    AddChatListLine(r, szLine, kHuntLineColour);
}

// The value runs 0, 10, .. 90 and back to 0. A click at 90 therefore writes text 479 to the chat
// and "0%" to the label.
int32_t SecondValueButton(KXFieldScene& r, int32_t, int32_t) {
    g_ReconnectSettings.m_nSecondPercent = NextSecondReconnectValue(g_ReconnectSettings.m_nSecondPercent);
    AddValueLine(r, g_ReconnectSettings.m_nSecondPercent, 479, 480, "%d%%");
    ShowPercent(r, kSecondValueLabel, g_ReconnectSettings.m_nSecondPercent);
    return 0;
}

// Same steps as the second value, but a click at 90 goes to 30 and not to 0.
int32_t FirstValueButton(KXFieldScene& r, int32_t, int32_t) {
    g_ReconnectSettings.m_nFirstPercent = NextFirstReconnectValue(g_ReconnectSettings.m_nFirstPercent);
    AddValueLine(r, g_ReconnectSettings.m_nFirstPercent, 477, 478, "%d%%");
    ShowPercent(r, kFirstValueLabel, g_ReconnectSettings.m_nFirstPercent);
    return 0;
}

// Two ids lead here, yet the picture is always set on kPatrolButtonId, whichever of them was
// clicked.
int32_t PatrolButton(KXFieldScene& r, int32_t, int32_t) {
    g_nReconnectButtonState = NextReconnectButtonState(g_nReconnectButtonState);
    SetThreeStateButton(FindButton(r, kPatrolButtonId), g_nReconnectButtonState);
    // Only state 1 with an own character present sets an anchor; states 2 and 0, or no character,
    // clear it to 0, 0.
    if (g_nReconnectButtonState == 1 && r.m_pMyHuman != nullptr) {
        r.m_nHuntAnchorX = static_cast<int32_t>(r.m_pMyHuman->m_fX);
        // The anchor lies on the ground plane, so its Y comes from the character's Z. The casts
        // drop the fraction: 120.9 becomes 120.
        r.m_nHuntAnchorY = static_cast<int32_t>(r.m_pMyHuman->m_fZ);
    } else {
        r.m_nHuntAnchorX = 0;
        r.m_nHuntAnchorY = 0;
    }
    return 0;
}

// Steps the same m_nMode as ReconnectStateButton, but drops the current hunt target and leaves the
// keep area and that button's picture alone. The mode and patrol buttons are shown for modes 1 to
// 3 and hidden when the mode wraps to 0.
int32_t HuntStateButton(KXFieldScene& r, int32_t, int32_t) {
    g_ReconnectSettings.m_nMode = NextReconnectState(g_ReconnectSettings.m_nMode);
    r.m_pHuntTarget.Reset();
    const int32_t bShow = g_ReconnectSettings.m_nMode != 0 ? 1 : 0;
    SetShown(r, kHuntModeButtonId, bShow);
    SetShown(r, kPatrolButtonId, bShow);
    return 0;
}

// The hunt mode is separate from the reconnect mode but uses the same cycle, which keeps it a
// valid index into the four pictures.
int32_t HuntModeButton(KXFieldScene& r, int32_t, int32_t) {
    r.m_nHuntMode = NextReconnectState(r.m_nHuntMode);
    SetControlPicture(Find(r, kHuntModeButtonId), kHuntModePictures[r.m_nHuntMode]);
    return 0;
}

// With auto-reconnect off, the click is taken but nothing is copied and no notice appears.
int32_t KeepSettingsButton(KXFieldScene& r, int32_t, int32_t) {
    if (g_bAutoReconnectOn == 0) {
        return 0;
    }
    g_ReconnectKeepArea[kKeepAreaFirst] = g_ReconnectSettings.m_nFirstPercent;
    g_ReconnectKeepArea[kKeepAreaSecond] = g_ReconnectSettings.m_nSecondPercent;
    g_ReconnectKeepArea[kKeepAreaState] = g_ReconnectSettings.m_nMode;
    g_ReconnectKeepArea[kKeepAreaButton] = g_nReconnectButtonState;
    // The notice is optional; the settings above are already copied when there is no message
    // panel.
    if (r.m_pMessagePanel != nullptr) {
        r.m_pMessagePanel->ShowMessage(GetStringById(kKeptNoticeText, "Macro CC gravado com sucesso."), kKeptNoticeMs);
        r.m_pMessagePanel->Show(1, 0);
    }
    return 0;
}

void SendLeaveGame(KXFieldScene& r, bool bDirect) {
    SendHudRequest(r, MSG_LeaveGame, 0, bDirect);
}

// The checks run in order and the first that applies ends the click: the countdown toggle, then an
// exit that is already allowed, then a leave request still pending. Only when none applies is a
// leave sent. The status detail is toggled on every click, before these checks.
int32_t ExitButton(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleStatusDetail();
    if (ToggleExitCountdown() != 0) {
        return 0;
    }
    if (g_bExitAllowed != 0) {
        // Posting only queues the close, so this handler returns before the window handles it.
        plat::PostMessage(g_pApp != nullptr ? g_pApp->GetWindowHandle() : nullptr, plat::WM_CLOSE, 0, 0);
        return 0;
    }
    // A non-zero time means a leave was already requested, so further clicks send nothing.
    if (g_dwLeaveRequestTime != 0) {
        return 0;
    }
    // A leave at clock 0 is still a leave: 0 would let the next click send a second one.
    g_dwLeaveRequestTime = NowNotZero();
    SendLeaveGame(r, true);
    return 0;
}

// The position is saved before the logout is requested, so a click that ends at
// RequestLogoutOrCancel has refreshed it too.
int32_t LogoutButton(KXFieldScene& r, int32_t, int32_t) {
    if (r.m_pMyHuman != nullptr) {
        // The fraction goes first and then the value is narrowed to 16 bits: 2100.7 is saved as
        // 2100. Going through int32_t matters, since converting a float straight to an int16_t
        // that cannot hold it is undefined.
        g_nReconnectSavedX = static_cast<int16_t>(static_cast<int32_t>(r.m_pMyHuman->m_fX));
        g_nReconnectSavedY = static_cast<int16_t>(static_cast<int32_t>(r.m_pMyHuman->m_fZ));
    }
    if (RequestLogoutOrCancel() != 0) {
        return 0;
    }
    r.m_nLogoutTime = NowNotZero();
    SendLeaveGame(r, false);
    return 0;
}

int32_t CloseSystemMenu(KXFieldScene& r, int32_t, int32_t) {
    SetShown(r, kSystemMenuId, 0);
    return 0;
}

// The shared lock ends with this function, so the caller gets a snapshot and holds no lock when it
// goes on to FetchChannelList.
bool IsChannelListBusy() {
    std::shared_lock<std::shared_mutex> lock(g_ChannelListLock);
    return g_bChannelListBusy;
}

// A click is ignored while the list is busy or a request time is set. The time set here blocks
// further clicks until it is put back to 0.
int32_t ChannelListButton(KXFieldScene& r, int32_t, int32_t) {
    if (IsChannelListBusy() || r.m_nChannelListTime != 0) {
        return 0;
    }
    FetchChannelList();
    r.m_nChannelListTime = NowNotZero();
    SendHudRequest(r, MSG_FieldRequest1984, 0, true);
    return 0;
}

// An inclusive range of control ids with one handler; the handler receives the id and works out
// which control of the range was clicked.
struct PanelIdRange {
    int32_t nFirst;
    int32_t nLast;
    HudAction pfnAction;
};

// The bag and storage rows cover four ids each, which keeps the tab number in 0..3. Widening them
// means enlarging the grid arrays and the picture table as well.
constexpr PanelIdRange kPanelIds[] = {
    {kSkillBarPageOneId, kSkillBarPageTwoId, SkillBarPage},
    {kBagTabFirstId, kBagTabFirstId + 3, BagTab},
    {kStorageTabFirstId, kStorageTabFirstId + 3, StorageTab},
    {kCharacterMainPageId, kCharacterMainPageId, CharacterPage},
    {kCharacterDetailPageId, kCharacterDetailPageId, CharacterPage},
    {kReconnectPanelToggleId, kReconnectPanelToggleId, ReconnectPanelToggle},
    {kReconnectStateButtonId, kReconnectStateButtonId, ReconnectStateButton},
    {kSecondValueButtonId, kSecondValueButtonId, SecondValueButton},
    {kFirstValueButtonId, kFirstValueButtonId, FirstValueButton},
    {kPatrolButtonId, kPatrolButtonId, PatrolButton},
    {kPatrolButtonAltId, kPatrolButtonAltId, PatrolButton},
    {kHuntStateButtonId, kHuntStateButtonId, HuntStateButton},
    {kHuntModeButtonId, kHuntModeButtonId, HuntModeButton},
    {kKeepSettingsButtonId, kKeepSettingsButtonId, KeepSettingsButton},
    {kSystemMenuExitId, kSystemMenuExitId, ExitButton},
    {kSystemMenuLogoutId, kSystemMenuLogoutId, LogoutButton},
    {kSystemMenuCloseId, kSystemMenuCloseId, CloseSystemMenu},
    {kSystemMenuChannelsId, kSystemMenuChannelsId, ChannelListButton},
};

} // namespace

namespace hudbuttons {

// Returns the handler of the first matching row, so overlapping ranges would be decided by table
// order. Id 65647 falls into the first row and gives SkillBarPage; an id outside all rows gives
// null.
HudAction FindHudPanelAction(int32_t nControlId) {
    for (const PanelIdRange& rRange : kPanelIds) {
        if (nControlId >= rRange.nFirst && nControlId <= rRange.nLast) {
            return rRange.pfnAction;
        }
    }
    return nullptr;
}

} // namespace hudbuttons

// The lock counts only from tab 2 on: tabs 0 and 1 get the ordinary pictures even when bLocked is
// true.
int32_t GetBagTabPicture(int32_t nTab, bool bChosen, bool bLocked) {
    if (nTab >= 2 && bLocked) {
        return bChosen ? kLockedBagTabChosenPicture : kLockedBagTabNormalPicture;
    }
    return bChosen ? kBagTabChosenPicture : kBagTabNormalPicture;
}

// A tab outside 0..3 uses the first row instead of reading past the table: tab 7, chosen, gives
// 532.
int32_t GetStorageTabPicture(int32_t nTab, bool bChosen) {
    const int32_t n = nTab >= 0 && nTab < 4 ? nTab : 0;
    return kStoragePictures[n][bChosen ? 1 : 0];
}

// Cycles 0, 1, 2, 3, 0. Any value out of range also goes to 0, so the result can index the
// four-entry picture and string tables.
int32_t NextReconnectState(int32_t nState) {
    return nState >= 0 && nState < 3 ? nState + 1 : 0;
}

// Runs 30, 40, .. 90, 30. The lower bound applies only at the wrap: 0 gives 10, not 30.
int32_t NextFirstReconnectValue(int32_t nValue) {
    return nValue >= 90 ? 30 : nValue + 10;
}

// Runs 0, 10, .. 90, 0, so unlike the first value it can be switched off by clicking on.
int32_t NextSecondReconnectValue(int32_t nValue) {
    return nValue >= 90 ? 0 : nValue + 10;
}

// Cycles through three states, 0, 1, 2; PatrolButton sets the anchor on reaching 1.
int32_t NextReconnectButtonState(int32_t nState) {
    return nState >= 0 && nState < 2 ? nState + 1 : 0;
}
