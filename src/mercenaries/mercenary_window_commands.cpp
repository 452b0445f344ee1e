// The companion window's control events: the plates, the close button, the tabs and the commands the
// pooled buttons and click areas carry, with the dismiss and buy-out confirmations.
#include <algorithm>
#include <cstring>

#include "field/field_dolls.h"
#include "field/field_scene.h"
#include "fieldtools/companion_link.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

namespace {

// Control ids come in through OnMercenaryControl, which handles the toggle, close, challenge and
// tab ids itself and looks the others up in the table of pooled commands. RunMercenaryCommand
// raises the redraw flag and routes by kind: selections change g_MercenaryWindow, and requests go
// out through calls such as SendMercenaryAction. Dismissing and buying out take two steps, in
// which an Ask function stores the index and opens the confirm box, and the matching confirm
// handler takes the index back and tests the conditions again. Gear, dismiss, buy-out and revive
// actions share one busy lock.
constexpr int32_t kStoppedByYouText = 4652;
constexpr int32_t kPointShopCompanionsControl = 62518;
constexpr int32_t kRenamePromptText = 4686;
constexpr int32_t kMercenaryNameChars = 12;
constexpr uint8_t kContractPermanent = 2;

bool IsMercenaryIndex(int32_t m) {
    return m >= 0 && m < kMercenaryCount;
}

// The index is tested before the entry is read. An index out of range yields false, the same as a
// contract that is not permanent, so a caller that needs a valid index has to test it separately.
bool IsPermanent(int32_t m) {
    return IsMercenaryIndex(m) && GetMercenaryState()->m_aEntries[m].m_byContract == kContractPermanent;
}

void OnTab(int32_t nTab) {
    MercenaryWindowState& w = g_MercenaryWindow;
    // A click on the tab already open leaves a running chain and an open overlay alone, though the
    // notice and the hover are still cleared below.
    if (nTab != w.m_nPage) {
        StopChainSynthesis(kStoppedByYouText);
        w.m_nOverlayMode = 0;
    }
    if (nTab == 7) {
        ResetChallengeRequestsForTab();
    }
    w.m_nPage = nTab;
    w.m_szNotice[0] = '\0';
    w.m_nHoveredCollectionCell = -1;
    w.m_bRedraw = true;
}

void AskDismiss(KXFieldScene& rScene, int32_t m) {
    SMessageBox* pBox = rScene.GetConfirmBox();
    if (!IsMercenaryHired(m) || IsPermanent(m) || IsGearActionBusy() || pBox == nullptr) {
        return;
    }
    // The box is given a code but no index, so the mercenary has to be remembered here until the
    // answer comes.
    g_MercenaryWindow.m_nPendingDismiss = m;
    const char* szDefault =
        "Dismiss %s? Its level, skills and all worn gear will be lost for good. This cannot be undone.";
    const std::string strName = GetMercenaryDisplayName(m);
    const std::string strText = FormatMercenaryText(GetStringById(4865, szDefault), szDefault, strName.c_str());
    pBox->Ask(strText.c_str(), kMercenaryDismissBoxCode, nullptr);
    pBox->SetVisible(1);
}

void AskBuyOut(KXFieldScene& rScene, int32_t m) {
    SMessageBox* pBox = rScene.GetConfirmBox();
    const int64_t nPrice = GetBuyOutPrice(m);
    // A price below 1 means there is nothing to buy out, and no question is asked.
    if (!AreGoldServicesOpen() || !IsMercenaryIndex(m) || IsPermanent(m) || nPrice < 1 || IsGearActionBusy() ||
        pBox == nullptr) {
        return;
    }
    g_MercenaryWindow.m_nPendingBuyOut = m;
    const char* szDefault =
        "Buy out %s for %s gold? The contract becomes permanent and is bound to your account (cannot be traded).";
    const std::string strName = GetMercenaryDisplayName(m);
    const std::string strPrice = FormatGroupedAmount(nPrice);
    // The text takes two strings in this order, the name and then the grouped price.
    const std::string strText =
        FormatMercenaryText(GetStringById(4879, szDefault), szDefault, strName.c_str(), strPrice.c_str());
    pBox->Ask(strText.c_str(), kMercenaryBuyOutBoxCode, nullptr);
    pBox->SetVisible(1);
}

void OpenRecycleScreen() {
    MercenaryWindowState& w = g_MercenaryWindow;
    // The two doll generations keep their choice in different fields. It is copied, so a later
    // choice on the page does not change what the open screen recycles.
    w.m_nRecycleDoll = g_MercenaryFlags.m_bSecondGeneration ? w.m_nChosenStackKind : w.m_nChosenDoll;
    w.m_nRecycleAmount = 1;
    w.m_bTier5Confirmed = false;
    w.m_nOverlayMode = 3;
}

void ConfirmRecycle() {
    MercenaryWindowState& w = g_MercenaryWindow;
    const RecycleInfo info = GetRecycleInfo();
    // The buttons change the amount without limiting it, so the range is held here: with a most of
    // 3, an amount of 0 or 4 sends nothing.
    if (info.m_nMost < 1 || w.m_nRecycleAmount < 1 || w.m_nRecycleAmount > info.m_nMost) {
        return;
    }
    // Tier 5 needs two presses. The first one just sets the flag, the second goes on to send, and
    // a change of the amount in between takes the flag back.
    if (info.m_nTier == 5 && !w.m_bTier5Confirmed) {
        w.m_bTier5Confirmed = true;
        return;
    }
    w.m_bTier5Confirmed = false;
    SendMercenaryAction(14, w.m_nRecycleDoll, w.m_nRecycleAmount);
}

void ConfirmRename() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    // Coins and name are tested at the click; if either fails, nothing is sent and the overlay
    // stays open.
    if (GetMercenaryState()->m_nCoins >= g_MercenarySettings.m_nRenamePrice && IsValidMercenaryName(w.m_szNewName)) {
        SendMercenaryName(w.m_nRenameMercenary, w.m_szNewName);
    }
}

void ReviveForGold(int32_t m) {
    if (AreGoldServicesOpen() && GetFallenSecondsLeft(m) > 0 && !IsGearActionBusy()) {
        SendMercenaryAction(36, m, 0);
        // The lock is set right after sending, so a second click does not send the action again
        // while it holds.
        SetGearActionBusy();
    }
}

// Kinds 1..30: selections, plain requests, the Dolls and Synthesis pages and the links.
bool RunFirstKinds(KXFieldScene& rScene, int32_t nKind, int32_t v, int32_t v2) {
    MercenaryWindowState& w = g_MercenaryWindow;
    switch (nKind) {
    case 1:
        w.m_nSelectedMercenary = v;
        // The chosen gear slot belonged to the mercenary selected before.
        w.m_nChosenGearSlot = -1;
        return true;
    case 2:
    case 3:
        // Kinds 2 and 3 go out under their own numbers. A kind is not an action number in general:
        // kind 4 sends action 6 and kind 7 sends action 4.
        SendMercenaryAction(nKind, v, 0);
        return true;
    case 4:
        SendMercenaryAction(6, v, 0);
        return true;
    case 5:
        SendMercenaryAction(5, v, 0);
        return true;
    case 6:
        SendMercenaryAction(7, v, v2);
        return true;
    case 7:
        SendMercenaryAction(4, v, v2);
        return true;
    case 8:
        SendMercenaryAction(8, v, 0);
        return true;
    case 9:
        SendMercenaryAction(21, v, 0);
        return true;
    case 10:
        SendMercenaryAction(30, v, 0);
        return true;
    case 11:
        SendMercenaryAction(10, v, v2);
        return true;
    case 12:
        SendMercenaryAction(11, 0, 0);
        return true;
    case 13:
        w.m_nDollListScroll += v;
        return true;
    case 14:
        g_MercenarySynthesis.m_nTier = v;
        // The main choice and the slots were filled for the former tier, so they are dropped along
        // with it.
        w.m_nValuedMainChoice = -1;
        ClearSynthesisSlots();
        return true;
    case 15:
        AddSynthesisDoll(v);
        return true;
    case 16:
        // The slot number is tested because it indexes an array of four; -1 marks an empty slot.
        if (v >= 0 && v <= 3) {
            g_MercenarySynthesis.m_anSlots[v] = -1;
        }
        return true;
    case 17:
        ClearSynthesisSlots();
        return true;
    case 18: {
        const int32_t* s = g_MercenarySynthesis.m_anSlots;
        // The button drawn enabled may be clicked in the frame after a reply emptied the slots.
        if (std::any_of(s, s + kSynthesisSlots, [](int32_t n) { return n < 0; })) {
            return true;
        }
        // The slots are copied and sent as the list of values, with the tier and the count 4
        // beside them.
        const int32_t anValues[4] = {s[0], s[1], s[2], s[3]};
        SendMercenaryAction(12, g_MercenarySynthesis.m_nTier, 4, anValues);
        return true;
    }
    case 19:
        w.m_nChosenDoll = v;
        return true;
    case 20:
        AutoFillSynthesisMaterials();
        return true;
    case 21:
        w.m_nLineFilter = v;
        // A new filter or sort order changes which dolls stand where, so the list goes back to its
        // top. The next three kinds do the same.
        w.m_nDollListScroll = 0;
        return true;
    case 22:
        w.m_nTierFilter = v;
        w.m_nDollListScroll = 0;
        return true;
    case 23:
        w.m_nSortMode = v;
        w.m_nDollListScroll = 0;
        return true;
    case 24:
        w.m_bOwnedOnly = !w.m_bOwnedOnly;
        w.m_nDollListScroll = 0;
        return true;
    case 25:
        // This window closes first. The shop has to be open before its control is run, and it is
        // opened only if it was not, in case the open call acts as a toggle.
        rScene.CloseMercenaryWindow();
        if (!rScene.IsPointShopWindowOpen()) {
            rScene.OpenPointShopWindow();
        }
        rScene.OnPointShopControl(kPointShopCompanionsControl);
        return true;
    case 26:
        CycleOtherDollsMode();
        return true;
    case 27:
        // The second value picks between two number ranges within link type 3: v = 12 is sent as
        // 12, or as 62 when v2 is set. Kind 64 uses the same type with an offset of 200.
        RequestCompanionLink(3, v2 != 0 ? v + 50 : v);
        return true;
    case 28:
        RequestCompanionLink(4, v);
        return true;
    case 29:
        // There are two pages, 0 and 1, and a step past either end stays where it is. The hovered
        // cell is cleared because its number includes the page.
        w.m_nCollectionPage = std::min(1, std::max(0, w.m_nCollectionPage + v));
        w.m_nHoveredCollectionCell = -1;
        return true;
    case 30:
        ToggleDollRankingWindow();
        return true;
    default:
        return false;
    }
}

// Kinds 31..64: chain synthesis, recycling, renaming, tactics, talk, the challenge and the valued dolls.
bool RunLaterKinds(int32_t nKind, int32_t v, int32_t v2) {
    MercenaryWindowState& w = g_MercenaryWindow;
    switch (nKind) {
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
        OnChainSynthesisCommand(nKind, v, v2);
        return true;
    case 37:
        OpenRecycleScreen();
        return true;
    case 38:
        // v is a signed step. The amount is not limited here, ConfirmRecycle does that, and a
        // changed amount asks for the tier 5 confirmation anew.
        w.m_nRecycleAmount += v;
        w.m_bTier5Confirmed = false;
        return true;
    case 39:
        w.m_nRecycleAmount = GetRecycleInfo().m_nMost;
        w.m_bTier5Confirmed = false;
        return true;
    case 40:
        ConfirmRecycle();
        return true;
    case 41:
    case 45:
        w.m_nOverlayMode = 0;
        return true;
    case 42:
        // The name arrives later through the text-entry hook, so the mercenary it is meant for is
        // kept here. The limit of 12 leaves one byte of the 13-byte name buffer for the
        // terminator.
        w.m_nRenameMercenary = v;
        OpenMercenaryNameInput(GetListedText(kRenamePromptText), kMercenaryNameChars);
        return true;
    case 43:
        SendMercenaryName(v, "");
        return true;
    case 44:
        ConfirmRename();
        return true;
    case 46:
        SendMercenaryAction(16, v, v2);
        return true;
    case 47:
        // The cooldown counts from the click and not from a reply.
        w.m_dwTalkTime = GetGameClockMs();
        w.m_bTalked = true;
        SendMercenaryAction(17, 0, 0);
        return true;
    case 48:
    case 49:
    case 50:
        OnChallengeCommand(nKind, v, v2);
        return true;
    case 51:
        w.m_nChosenValuedSlot = v;
        // A valued doll and a stack are never chosen together: picking one clears the other and
        // disarms a recycling that was waiting for its second press.
        w.m_nChosenStackKind = -1;
        w.m_nArmedRecycleValue = 0;
        return true;
    case 52:
        w.m_nChosenStackKind = v;
        w.m_nChosenValuedSlot = -1;
        w.m_nArmedRecycleValue = 0;
        return true;
    case 53:
        // Only the lower end is held here; a step forward is taken as it comes.
        w.m_nValuedListPage = std::max(0, w.m_nValuedListPage + v);
        return true;
    case 54:
        w.m_nStackPage = std::max(0, w.m_nStackPage + v);
        return true;
    case 55:
        SendMercenaryAction(26, v, 0);
        return true;
    case 56:
        SendMercenaryAction(27, v, 0);
        return true;
    case 57:
        // The first press arms and the second sends. The armed value is v + 1 so that 0 can mean
        // none: doll 0 arms as 1. A press on another doll moves the arming there, and doll 7 is
        // sent as 1007 with an amount of 1.
        if (w.m_nArmedRecycleValue == v + 1) {
            w.m_nArmedRecycleValue = 0;
            SendMercenaryAction(14, 1000 + v, 1);
        } else {
            w.m_nArmedRecycleValue = v + 1;
        }
        return true;
    case 58:
        w.m_nValuedMainChoice = v;
        return true;
    case 59:
        w.m_nSynthesisValuedListPage = std::max(0, w.m_nSynthesisValuedListPage + v);
        return true;
    case 60:
        w.m_nLookChoice = v;
        return true;
    case 61:
        w.m_nAbilityChoice = v;
        return true;
    case 62:
        w.m_bMaterialMode = !w.m_bMaterialMode;
        return true;
    case 63:
        SendValuedSynthesis();
        return true;
    case 64:
        RequestCompanionLink(3, v + 200);
        return true;
    default:
        return false;
    }
}

} // namespace

void RunMercenaryCommand(KXFieldScene& rScene, const MercenaryCommand& rCommand) {
    const int32_t nKind = rCommand.m_nKind;
    if (nKind == 0) {
        return;
    }
    // The flag is raised before the command runs, so a command that merely changes state needs no
    // redraw call of its own. Kinds that no branch handles cause a redraw and nothing else.
    g_MercenaryWindow.m_bRedraw = true;
    const int32_t v = rCommand.m_nValue;
    const int32_t v2 = rCommand.m_nValue2;
    if (nKind <= 30) {
        RunFirstKinds(rScene, nKind, v, v2);
    } else if (nKind <= 64) {
        RunLaterKinds(nKind, v, v2);
    } else if (nKind == 100) {
        AskDismiss(rScene, v);
    } else if (nKind == 101) {
        AskBuyOut(rScene, v);
    } else if (nKind == 102) {
        ReviveForGold(v);
    }
}

int32_t KXFieldScene::OnMercenaryControl(int32_t nControlId) {
    MercenaryWindowPanel* pWindow = g_MercenaryWindowControls.m_Window.Get();
    if (pWindow == nullptr) {
        return 1;
    }
    // These three ids toggle the window. Closing happens at once, while opening just sends a
    // request and leaves the window hidden for now.
    if (nControlId == 62959 || nControlId == 62998 || nControlId == 62999) {
        if (pWindow->IsVisible() != 0) {
            CloseMercenaryWindow();
        } else {
            SendMercenaryAction(kMercenaryActionOpen, 0, 0);
        }
        return 1;
    }
    if (nControlId == kMercenaryCloseButtonId) {
        CloseMercenaryWindow();
        return 1;
    }
    if (nControlId >= 63104 && nControlId <= 63109) {
        OnChallengeWindowControl(nControlId);
        RequestMercenaryRedraw();
        return 1;
    }
    // A negative result means that the id is not a tab's, and the search goes on in the command
    // table.
    const int32_t nTab = GetMercenaryTabFromControlId(nControlId);
    if (nTab >= 0) {
        OnTab(nTab);
        return 1;
    }
    if (const MercenaryCommand* pCommand = GetMercenaryCommand(nControlId)) {
        // A copy: the command may redraw the window, which rewrites the table.
        const MercenaryCommand command = *pCommand;
        RunMercenaryCommand(*this, command);
    }
    return 1;
}

int32_t KXFieldScene::OnMercenaryConfirmDismiss() {
    const int32_t m = g_MercenaryWindow.m_nPendingDismiss;
    // The index is taken out before the tests, so a second answer finds -1 and not the same
    // mercenary again.
    g_MercenaryWindow.m_nPendingDismiss = -1;
    // The box may have stood open for a while, so the contract, the hire and the lock are tested
    // again at the moment of the answer.
    if (IsMercenaryWindowBuilt() && IsMercenaryHired(m) && !IsPermanent(m) && !IsGearActionBusy()) {
        SendMercenaryAction(34, m, 0);
        SetGearActionBusy();
    }
    return 1;
}

int32_t KXFieldScene::OnMercenaryConfirmBuyOut() {
    const int32_t m = g_MercenaryWindow.m_nPendingBuyOut;
    g_MercenaryWindow.m_nPendingBuyOut = -1;
    // The price is looked up again and must still be above 0. The action carries the index and not
    // the price that was shown in the question.
    if (IsMercenaryWindowBuilt() && IsMercenaryIndex(m) && !IsPermanent(m) && GetBuyOutPrice(m) > 0 &&
        !IsGearActionBusy()) {
        SendMercenaryAction(35, m, 0);
        SetGearActionBusy();
    }
    return 1;
}
