// The field scene's own HUD ids: one table from id to action. This file holds the HUD bar, window and chat
// window buttons; the tabs, pages, reconnect panel and system menu are in field_hud_buttons_panels.cpp.
#include "fieldinput/field_hud_buttons.h"

#include <cstdio>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "fieldinput/field_hud_buttons_internal.h"
#include "fieldinput/field_window_family.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/cape_ranking_sexy.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"

using namespace windowfamily;

// Turns HUD control ids into scene actions. OnHudButtonControl looks an id up in kHudIds, then in
// the panel table behind FindHudPanelAction, and calls the function it finds with the scene, the
// id and the event's value. The actions mostly toggle windows and keep their buttons' pressed look
// in step, and some send a small request to the server. Confirmed actions take two events: the
// first opens the confirm box with the id as its request code, and the box's answer later passes
// that code to OnClick. The chat background step is file-level state, not part of the scene.
int16_t g_nChatBackgroundStep = 0;

namespace hudbuttons {

// The buffer starts zeroed, so bytes not written here go out as 0, and the sender id is 0 while
// there is no own character. A negative value keeps its bit pattern: -1 is sent as 0xFFFFFFFF. A
// direct request is dropped silently when there is no main socket.
void SendHudRequest(KXFieldScene& rScene, uint16_t wType, int32_t nValue, bool bDirect) {
    uint8_t aby[kHudRequestSize] = {};
    SetMsgU16(aby, 0, kHudRequestSize);
    SetMsgType(aby, wType);
    SetMsgId(aby, static_cast<uint16_t>(rScene.m_pMyHuman != nullptr ? rScene.m_pMyHuman->m_nValue : 0));
    SetMsgU32(aby, 12, static_cast<uint32_t>(nValue));
    if (!bDirect) {
        SendGameMessage(aby, kHudRequestSize);
    } else if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(aby, kHudRequestSize);
    }
}

void AddChatListLine(KXFieldScene& rScene, const char* szText, uint32_t dwColour) {
    // The item is allocated only when there is a list to hand it to.
    if (rScene.m_pChatList != nullptr) {
        rScene.m_pChatList->AddItem(new SListBoxItem(szText, dwColour, 0.0f, 0.0f, 300.0f, 16.0f, 0, 0x77777777, 1, 0));
    }
}

void ClearFocus(KXFieldScene& rScene) {
    if (rScene.m_pControlContainer != nullptr) {
        rScene.m_pControlContainer->SetFocus(nullptr);
    }
}

} // namespace hudbuttons

using namespace hudbuttons;

namespace {

constexpr int32_t kInventoryButtonId = 65791;
constexpr int32_t kCharacterButtonId = 65790;
constexpr int32_t kWindow646Id = 646;
constexpr int32_t kAffectPanelId = 65788;
constexpr int32_t kNoticeWindowId = 669;
constexpr int32_t kTableWindowId = 17600;
constexpr int32_t kInspectWindowId = 148700;
constexpr int32_t kPlayerShopControlId = 6000063;
constexpr int32_t kConfirmText = 319;
constexpr int32_t kPlayerShopCancelGridKind = 29;
constexpr int32_t kRankingSideControls[] = {77965, 82342};
constexpr int32_t kChatModeButtonPartnerId = 65673;
constexpr int32_t kChatModeLineText = 452;
constexpr int32_t kChatModeOnText = 446;
constexpr int32_t kChatModeOffText = 447;
constexpr uint32_t kChatModeLineColour = 0xFFCCAAFF;
constexpr int32_t kChatSizeHiddenStep = 3;
constexpr int32_t kChatSizeKey = '+';

// Black at five opacities, from fully transparent to solid. The limit of 4 in ChatBackground and
// GetChatBackgroundColour must match the last index of this table.
constexpr uint32_t kChatBackgroundColours[] = {0x00000000, 0x66000000, 0x88000000, 0xAA000000, 0xFF000000};

// Gives null both for a missing control and for one that is not a button; SetPressed and
// FlipPressed accept that null.
SButton* FindButton(KXFieldScene& rScene, int32_t nId) {
    return dynamic_cast<SButton*>(Find(rScene, nId));
}

// Any nonzero value is stored as 1, so results of visibility calls can be passed straight in.
// Refresh follows the change so that the button takes on its new state.
void SetPressed(SButton* pButton, int32_t bPressed) {
    if (pButton != nullptr) {
        pButton->m_bPressed = bPressed != 0 ? 1 : 0;
        pButton->Refresh();
    }
}

void FlipPressed(SButton* pButton) {
    if (pButton != nullptr) {
        SetPressed(pButton, pButton->m_bPressed == 0);
    }
}

// The window is toggled first and the button then copies whether it is really shown, so the two
// agree even if the toggle was refused.
int32_t Inventory(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleInventory();
    SetPressed(FindButton(r, kInventoryButtonId), IsShown(r, kInventoryWindowId));
    r.FocusChatInputIfOpen();
    return 0;
}

// Here the button flips by itself without asking the window, unlike Inventory, and the chat input
// doesn't get the focus back.
int32_t InventoryButton(KXFieldScene& r, int32_t, int32_t) {
    FlipPressed(FindButton(r, kInventoryButtonId));
    r.ToggleInventory();
    return 0;
}

int32_t CharacterWindow(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleCharacterWindow();
    SetPressed(FindButton(r, kCharacterButtonId), IsShown(r, kCharacterWindowId));
    r.FocusChatInputIfOpen();
    return 0;
}

int32_t CharacterButton(KXFieldScene& r, int32_t, int32_t) {
    // While any of these three windows is shown the click changes neither the button nor the
    // character window. The test must come before the flip, or the button would change alone.
    if (IsShown(r, kWindow646Id) || IsShown(r, kNpcShopWindowId) || IsShown(r, kTradeWindowId)) {
        return 0;
    }
    FlipPressed(FindButton(r, kCharacterButtonId));
    r.ToggleCharacterWindow();
    return 0;
}

int32_t HideSkillWindow(KXFieldScene& r, int32_t, int32_t) {
    r.ShowSkillWindow(0);
    r.FocusChatInputIfOpen();
    return 0;
}

int32_t WorldMap(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleWorldMap();
    return 0;
}
int32_t StatusDetail(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleStatusDetail();
    return 0;
}
int32_t Option921(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleOption921();
    return 0;
}
int32_t Option307(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleOption307();
    return 0;
}
int32_t CameraMode(KXFieldScene& r, int32_t, int32_t) {
    r.CycleCameraMode();
    return 0;
}
int32_t AutoHunt(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleAutoHunt();
    return 0;
}
int32_t HpPotion(KXFieldScene& r, int32_t, int32_t) {
    r.UseFirstHpPotion();
    return 0;
}
int32_t MpPotion(KXFieldScene& r, int32_t, int32_t) {
    r.UseFirstMpPotion();
    return 0;
}
// Ids mapped here or to Ignored still count as taken: the result 0 makes OnHudButtonControl report
// the event as handled.
int32_t Empty(KXFieldScene& r, int32_t, int32_t) {
    r.EmptyHook();
    return 0;
}
int32_t Ignored(KXFieldScene&, int32_t, int32_t) {
    return 0;
}
int32_t Inspect(KXFieldScene& r, int32_t nId, int32_t) {
    r.OnInspectControl(nId);
    return 0;
}

// Passes the click on as an event of another control and returns that event's result, but only
// while the shop window exists.
int32_t PlayerShop(KXFieldScene& r, int32_t, int32_t) {
    if (Find(r, kPlayerShopWindowId) == nullptr) {
        return 0;
    }
    return r.OnControlEvent(kPlayerShopControlId, 0);
}

int32_t SystemMenu(KXFieldScene& r, int32_t, int32_t) {
    SetShown(r, kSystemMenuId, 1);
    // A drag still in progress ends when the menu opens.
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
    return 0;
}

int32_t CloseNotice(KXFieldScene& r, int32_t, int32_t) {
    SetShown(r, kNoticeWindowId, 0);
    ClearFocus(r);
    return 0;
}

int32_t CloseTable(KXFieldScene& r, int32_t, int32_t) {
    SetShown(r, kTableWindowId, 0);
    return 0;
}

int32_t AffectPanel(KXFieldScene& r, int32_t nId, int32_t) {
    SControl* pPanel = Find(r, kAffectPanelId);
    if (pPanel != nullptr) {
        pPanel->SetVisible(pPanel->IsVisible() != 0 ? 0 : 1);
        // Visibility is read again after the change, so the button shows the panel's actual state.
        // The id is that of the clicked button itself.
        SetPressed(FindButton(r, nId), pPanel->IsVisible());
    }
    return 0;
}

int32_t CodePanel(KXFieldScene& r, int32_t nId, int32_t) {
    r.SendFieldFeature5269(nId);
    return 0;
}

int32_t Ranking(KXFieldScene& r, int32_t, int32_t) {
    // The request goes out on each click, also when the click closes the panel or when no ranking
    // panel exists.
    SendHudRequest(r, MSG_RankingRequest, 1, true);
    auto* pRanking = dynamic_cast<CapeRankingSexy*>(r.m_pRankingPanel);
    if (pRanking == nullptr) {
        return 0;
    }
    pRanking->Reset();
    // This runs only when the panel is about to open: the point shop closes and the side controls
    // are hidden. The focus is cleared only if one of them was showing, so otherwise it stays
    // where it was.
    if (pRanking->IsVisible() == 0) {
        r.ClosePointShopWindow();
        bool bSideShown = false;
        for (int32_t nSide : kRankingSideControls) {
            bSideShown = bSideShown || IsShown(r, nSide);
        }
        if (bSideShown) {
            for (int32_t nSide : kRankingSideControls) {
                SetShown(r, nSide, 0);
            }
            ClearFocus(r);
        }
    }
    pRanking->ShowPanel(pRanking->IsVisible() == 0, true);
    return 0;
}

int32_t TableRequest(KXFieldScene& r, int32_t, int32_t) {
    // Without the table window nothing is sent.
    if (Find(r, kTableWindowId) != nullptr) {
        SendHudRequest(r, MSG_FieldRequest37146, 0, false);
    }
    return 0;
}

int32_t Confirm(KXFieldScene& r, int32_t nId, int32_t) {
    if (r.m_pConfirmBox != nullptr) {
        // The clicked id becomes the box's request code, which is how MessageBoxResult later knows
        // what was confirmed. For 6434 the box is asked with 6434, and an OK answer calls
        // OnClick(6434).
        r.m_pConfirmBox->Ask(GetStringById(kConfirmText, ""), nId, nullptr);
        r.m_pConfirmBox->SetVisible(1);
    }
    return 0;
}

int32_t CloseInspect(KXFieldScene& r, int32_t, int32_t) {
    SetShown(r, kInspectWindowId, 0);
    if (r.m_pTooltipPanel != nullptr) {
        r.m_pTooltipPanel->SetVisible(0);
    }
    ClearFocus(r);
    return 0;
}

// An OK answer returns whatever OnClick gives for the stored code. Any other answer counts as a
// cancel: it sets the player shop's grid kind if that window is shown and gives the focus back to
// the chat input.
int32_t MessageBoxResult(KXFieldScene& r, int32_t nId, int32_t nValue) {
    if (nValue == kMessageBoxAnswerOk) {
        // The confirm routine acts on the request code the box was asked with.
        return r.OnClick(r.m_pConfirmBox != nullptr ? r.m_pConfirmBox->GetRequestCode() : nId);
    }
    if (IsShown(r, kPlayerShopWindowId) && r.m_pPlayerShopGrid != nullptr) {
        r.m_pPlayerShopGrid->m_nGridKind = kPlayerShopCancelGridKind;
    }
    r.FocusChatInputIfOpen();
    return 0;
}

int32_t PartyJoinFlag(KXFieldScene& r, int32_t, int32_t) {
    r.m_bPartyJoinPending = r.m_bPartyJoinPending != 0 ? 0 : 1;
    return 0;
}

int32_t ChatBackground(KXFieldScene& r, int32_t, int32_t) {
    // Steps run 0, 1, 2, 3, 4 and back to 0; a negative value also restarts at 0. The step moves
    // on even if the panel is missing, and the colour is applied only where the panel has a
    // sprite.
    g_nChatBackgroundStep =
        static_cast<int16_t>(g_nChatBackgroundStep >= 4 || g_nChatBackgroundStep < 0 ? 0 : g_nChatBackgroundStep + 1);
    if (SControl* pPanel = Find(r, kChatBackgroundPanelId)) {
        if (SpriteDesc* pSprite = pPanel->GetSpriteDesc()) {
            pSprite->m_dwColor = GetChatBackgroundColour(g_nChatBackgroundStep);
        }
    }
    return 0;
}

int32_t ChatSizeUp(KXFieldScene& r, int32_t, int32_t) {
    r.OnChatSizeKey(kChatSizeKey);
    return 0;
}

// Sets the step just before the wanted one and lets the size key do the change, so hiding and
// showing go through the same code as the key. From step 1 the list is set to 2 and the key takes
// it to 3, hidden.
int32_t ChatListToggle(KXFieldScene& r, int32_t, int32_t) {
    // Step 2 goes on to 3 (hidden), step 3 on to 0 (smallest).
    r.m_nChatSizeStep = r.m_nChatSizeStep == kChatSizeHiddenStep ? kChatSizeHiddenStep : 2;
    r.OnChatSizeKey(kChatSizeKey);
    return 0;
}

int32_t ChatModeButton(KXFieldScene& r, int32_t nId, int32_t) {
    SButton* pButton = FindButton(r, nId);
    // Both chat mode buttons flip together. The pressed state is read after the flip, so the line
    // below names the new mode; a missing button reads as off.
    FlipPressed(pButton);
    FlipPressed(FindButton(r, kChatModeButtonPartnerId));
    const bool bPressed = pButton != nullptr && pButton->m_bPressed != 0;
    char szLine[256];
    // Both texts are passed as arguments, so a percent sign in them is not taken as a format. A
    // line over 255 characters is cut.
    std::snprintf(szLine, sizeof(szLine), "%s%s", GetStringById(kChatModeLineText, ""),
                  GetStringById(bPressed ? kChatModeOnText : kChatModeOffText, ""));
    AddChatListLine(r, szLine, kChatModeLineColour);
    return 0;
}

// Both ends are included, so a single id has the same number twice and 475569 to 475571 covers
// three ids.
struct HudIdRange {
    int32_t nFirst;
    int32_t nLast;
    HudAction pfnAction;
};

// The search takes the first range that matches and the order is otherwise free, so ranges should
// not overlap. An id listed here also hides the same id in the panel table, which is asked only
// when nothing matches.
constexpr HudIdRange kHudIds[] = {
    {65562, 65562, Inventory},
    {65791, 65791, InventoryButton},
    {65769, 65769, CharacterWindow},
    {65790, 65790, CharacterButton},
    {65568, 65568, HideSkillWindow},
    {296, 296, WorldMap},
    {298, 298, StatusDetail},
    {306, 306, Option921},
    {307, 307, Option307},
    {308, 308, CameraMode},
    {312, 312, AutoHunt},
    {1045, 1045, HpPotion},
    {1046, 1046, MpPotion},
    {1047, 1047, Empty},
    {8964, 8964, Empty},
    {8966, 8966, Empty},
    {8978, 8978, Empty},
    {916, 916, Inspect},
    {65794, 65794, PlayerShop},
    {65796, 65796, SystemMenu},
    {671, 671, CloseNotice},
    {6016, 6016, CloseTable},
    {65787, 65787, AffectPanel},
    {65785, 65785, Option921},
    {15766, 15766, CodePanel},
    {657897, 657897, Ranking},
    {17604, 17604, TableRequest},
    {6434, 6434, Confirm},
    {65859, 65859, Confirm},
    {81923, 81923, Confirm},
    {86019, 86019, Confirm},
    {148735, 148735, CloseInspect},
    {4617, 4617, MessageBoxResult},
    {7602194, 7602194, PartyJoinFlag},
    {20004, 20004, Ignored},
    {20015, 20015, Ignored},
    {20023, 20023, Ignored},
    {200012, 200012, Ignored},
    {475569, 475571, Ignored},
    {657156, 657158, Ignored},
    {8602194, 8602194, Ignored},
    {65687, 65687, ChatBackground},
    {65686, 65686, ChatSizeUp},
    {5696, 5696, ChatListToggle},
    {65677, 65677, ChatModeButton},
};

} // namespace

uint32_t GetChatBackgroundColour(int32_t nStep) {
    return nStep >= 0 && nStep <= 4 ? kChatBackgroundColours[nStep] : kChatBackgroundColours[0];
}

// Does nothing unless chat is set to stay open. Actions that change windows call it last, so that
// typing goes back to the chat input.
void KXFieldScene::FocusChatInputIfOpen() {
    if (g_bChatAlwaysOpen != 0 && m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(m_pControlContainer->FindControl(kHudChatInputId));
    }
}

// Returns true when the event is finished here. On false *pResult is left untouched, and a null
// pResult is allowed.
bool KXFieldScene::OnHudButtonControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    HudAction pfnAction = nullptr;
    for (const HudIdRange& rRange : kHudIds) {
        if (nControlId >= rRange.nFirst && nControlId <= rRange.nLast) {
            pfnAction = rRange.pfnAction;
            break;
        }
    }
    if (pfnAction == nullptr) {
        pfnAction = FindHudPanelAction(nControlId);
    }
    if (pfnAction == nullptr) {
        return false;
    }
    const int32_t nResult = pfnAction(*this, nControlId, nValue);
    // The action has already run at this point; false only lets the later routing steps see the
    // same event. An id without an action also gives false, but then nothing has run.
    if (nResult == kHudNotTaken) {
        return false;
    }
    if (pResult != nullptr) {
        *pResult = nResult;
    }
    return true;
}
