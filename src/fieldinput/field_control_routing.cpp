// The field scene's control events: which window or action takes an event, decided from the id alone
// and in a fixed order.
#include "fieldinput/field_control_routing.h"

#include <cstdio>

#include "core/core_services.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "field/field_auto_reconnect.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "progression/progression_services.h"
#include "rules/character_record.h"
#include "social/cash_honor_labels.h"
#include "social/social_services.h"
#include "trade/trade_services.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_reconnect_panel.h"

namespace {

constexpr int32_t kChatInputId = 65671;
constexpr int32_t kChatEventEnter = 0;
// This value on the chat input ends the event, but only after the reconnect panel, the shop and
// the group list have seen it.
constexpr int32_t kChatEventTaken = 8;

// In the order the windows are asked: the first test that holds decides.
constexpr FeatureControlRow kFeatureControlChain[] = {
    {&KXFieldScene::IsTuiTongZiControl, &KXFieldScene::OnTuiTongZiControl, "OnTuiTongZiControl"},
    {&KXFieldScene::IsSlotMachineControl, &KXFieldScene::OnSlotMachineControl, "OnSlotMachineControl"},
    {&KXFieldScene::IsSicBoControl, &KXFieldScene::OnSicBoControl, "OnSicBoControl"},
    {&KXFieldScene::IsRouletteControl, &KXFieldScene::OnRouletteControl, "OnRouletteControl"},
    {&KXFieldScene::IsBlackjackControl, &KXFieldScene::OnBlackjackControl, "OnBlackjackControl"},
    {&KXFieldScene::IsBaccaratControl, &KXFieldScene::OnBaccaratControl, "OnBaccaratControl"},
    {&KXFieldScene::IsHiLoControl, &KXFieldScene::OnHiLoControl, "OnHiLoControl"},
    {&KXFieldScene::IsHorseRaceControl, &KXFieldScene::OnHorseRaceControl, "OnHorseRaceControl"},
    {&KXFieldScene::IsCasinoRulesControl, &KXFieldScene::OnCasinoRulesControl, "OnCasinoRulesControl"},
    {&KXFieldScene::IsCasinoHistoryControl, &KXFieldScene::OnCasinoHistoryControl, "OnCasinoHistoryControl"},
    {&KXFieldScene::IsTitlesControl, &KXFieldScene::OnTitlesControl, "OnTitlesControl"},
    {&KXFieldScene::IsGambleRankingControl, &KXFieldScene::OnGambleRankingControl, "OnGambleRankingControl"},
    {&KXFieldScene::IsGuildControl, &KXFieldScene::OnGuildControl, "OnGuildControl"},
    {&IsAuctionControl, &KXFieldScene::OnAuctionControl, "OnAuctionControl"},
    {&KXFieldScene::IsActivityCenterControl, &KXFieldScene::OnActivityCenterControl, "OnActivityCenterControl"},
    {&IsQuickMenuControl, &KXFieldScene::OnQuickMenuControl, "OnQuickMenuControl"},
    {&IsPetBreedingControl, &KXFieldScene::OnPetBreedingControl, "OnPetBreedingControl"},
    {&KXFieldScene::IsFriendsControl, &KXFieldScene::OnFriendsControl, "OnFriendsControl"},
    {&KXFieldScene::IsWingWorkshopControl, &KXFieldScene::OnWingWorkshopControl, "OnWingWorkshopControl"},
    {&KXFieldScene::IsSkillFxControl, &KXFieldScene::OnSkillFxControl, "OnSkillFxControl"},
    {&KXFieldScene::IsGachaControl, &KXFieldScene::OnGachaControl, "OnGachaControl"},
    {&KXFieldScene::IsLoadoutControl, &KXFieldScene::OnLoadoutControl, "OnLoadoutControl"},
    {&KXFieldScene::IsDollRankingControl, &KXFieldScene::OnDollRankingControl, "OnDollRankingControl"},
    {&KXFieldScene::IsMercenaryControl, &KXFieldScene::OnMercenaryControl, "OnMercenaryControl"},
    {&KXFieldScene::IsCharacterLookupControl, &KXFieldScene::OnCharacterLookupControl, "OnCharacterLookupControl"},
    {&KXFieldScene::IsUpgradeGuideControl, &KXFieldScene::OnUpgradeGuideControl, "OnUpgradeGuideControl"},
    {&KXFieldScene::IsEnchantControl, &KXFieldScene::OnEnchantControl, "OnEnchantControl"},
    {&KXFieldScene::IsPointShopControl, &KXFieldScene::OnPointShopControl, "OnPointShopControl"},
    {&KXFieldScene::IsWorldBossControl, &KXFieldScene::OnWorldBossControl, "OnWorldBossControl"},
    {&KXFieldScene::IsPartyBoardControl, &KXFieldScene::OnPartyBoardControl, "OnPartyBoardControl"},
    {&KXFieldScene::IsHelpDeskControl, &KXFieldScene::OnHelpDeskControl, "OnHelpDeskControl"},
};
// Adding or removing a window needs this count changed too, so a row can't get lost unnoticed. The
// order is not checked here.
static_assert(std::size(kFeatureControlChain) == 31);

// The ids of the quest notice, exchange, teleport and arena controls that are taken before anything else.
constexpr bool IsEarlyFieldWindowId(int32_t n) {
    // Ids without a common range are listed one by one; the two ranges in the default branch
    // include both of their ends.
    switch (n) {
    case 177561:
    case 177562:
    case 177563:
    case 177565:
    case 177569:
    case 177570:
    case 6421:
    case 15716:
    case 15733:
        return true;
    default:
        return (n >= 6192 && n <= 6196) || (n >= 6401 && n <= 6405);
    }
}
constexpr bool IsEarlyPlayerMenuId(int32_t n) {
    return n == 2475137 || n == 148335;
}
constexpr int32_t kEarlyChatId = 177566;

ControlRouteProbe g_pfnControlRouteProbe = nullptr;

// Called just before a handler, so the recorded names give the order of the calls, including those
// of handlers that then decline the event.
void Note(const char* szHandler, int32_t nControlId) {
    if (g_pfnControlRouteProbe != nullptr) {
        g_pfnControlRouteProbe(szHandler, nControlId);
    }
}

// Acts only when the focused control is a visible text field, so the button has no effect while
// the player is not typing.
void ToggleImeConversion(const KXFieldScene& rScene) {
    SControl* pFocus = rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->m_pFocus : nullptr;
    // A cast of a null focus gives null, so this test covers a missing container, no focus and a
    // focus of another type before IsVisible is called.
    if (g_pEventTranslator == nullptr || dynamic_cast<SEditableText*>(pFocus) == nullptr || pFocus->IsVisible() == 0) {
        return;
    }
    if (g_pEventTranslator->IsImeNativeMode()) {
        g_pEventTranslator->SetImeAlphanumeric();
    } else {
        g_pEventTranslator->SetImeNative();
    }
}

} // namespace

// The span points at a constant table with static lifetime, so it may be kept for as long as the
// program runs.
std::span<const FeatureControlRow> GetFeatureControlChain() {
    return kFeatureControlChain;
}

// Hands back the probe that was set before, so a caller can restore it afterwards.
ControlRouteProbe SetControlRouteProbe(ControlRouteProbe pfnProbe) {
    ControlRouteProbe pfnOld = g_pfnControlRouteProbe;
    g_pfnControlRouteProbe = pfnProbe;
    return pfnOld;
}

// Passes an event through a fixed series of takers. Some end it with a nonzero answer, some only
// look on, and the early ids end it whatever their handler says; then come the scene's groups, the
// scroll macro and the feature windows. The order is part of the behaviour, since an id that fits
// two tests goes to the earlier one.
int KXFieldScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    std::printf("Handle: %d - %d\n", nControlId, nValue);

    // The lock stands before every handler, so while it holds not even the reconnect panel hears
    // the event. The caller gets 1, as for an event that was taken.
    if (IsFieldInputLocked(GetGameTimeNow())) {
        return 1;
    }
    // The panel only listens: it has no say in whether the event goes on.
    if (m_pReconnectPanel != nullptr) {
        Note("SReconnectPanel", nControlId);
        static_cast<IEventListener*>(m_pReconnectPanel)->OnControlEvent(nControlId, nValue);
    }

    Note("ToggleAutoReconnect", nControlId);
    // From here to the top-up test, a nonzero answer means the handler took the event, and the
    // caller then gets 1 rather than the handler's own value.
    if (ToggleAutoReconnect(*this, nControlId) != 0) {
        return 1;
    }
    Note("RequestItemSort", nControlId);
    if (RequestItemSort(*this, nControlId) != 0) {
        return 1;
    }
    Note("OnTopUpControl", nControlId);
    if (OnTopUpControl(nControlId) != 0) {
        return 1;
    }

    Note("OnPlayerShopControl", nControlId);
    // Whatever the player shop and the group list do with the event, it goes on to the tests
    // below.
    OnPlayerShopControl(nControlId);
    Note("OnListaGrupoControl", nControlId);
    OnListaGrupoControl(nControlId, nValue);

    // The toggle does not end the event; the button's id still runs through the rest of the
    // routing.
    if (nControlId == kImeToggleButtonId) {
        ToggleImeConversion(*this);
    }
    if (nControlId == kChatInputId && nValue == kChatEventTaken) {
        return 1;
    }

    // Taken first: whatever their handler answers ends the event.
    int32_t nResult = 0;
    // The handler's own yes or no is ignored here, unlike in the group walk below where a no
    // passes the event on. If it leaves nResult alone, the caller gets 0.
    if (IsEarlyFieldWindowId(nControlId)) {
        Note("OnFieldWindowControl", nControlId);
        OnFieldWindowControl(nControlId, nValue, &nResult);
        return nResult;
    }
    // The chat input comes this early for its enter event alone. Its values 2 to 6 are handled
    // further down, and others, such as 1 or 7, go through the groups.
    if (nControlId == kEarlyChatId || (nControlId == kChatInputId && nValue == kChatEventEnter)) {
        Note("OnChatControl", nControlId);
        OnChatControl(nControlId, nValue, &nResult);
        return nResult;
    }
    if (IsEarlyPlayerMenuId(nControlId)) {
        Note("OnPlayerMenuControl", nControlId);
        OnPlayerMenuControl(nControlId, nValue, &nResult);
        return nResult;
    }
    // The button stands in for another control: the handler and the probe both get the ticket's
    // id, not the id that was clicked.
    if (nControlId == kHelpDeskButtonId) {
        Note("OnHelpDeskControl", kHelpDeskTicketId);
        return OnHelpDeskControl(kHelpDeskTicketId);
    }
    // Recall and clearing of the chat line.
    if (nControlId == kChatInputId && nValue >= 2 && nValue <= 6) {
        Note("OnChatControl", nControlId);
        OnChatControl(nControlId, nValue, &nResult);
        // The answer is a fixed 0, whatever the handler wrote to nResult.
        return 0;
    }

    // The scene's own ids, group by group. The page, toggle, menu and point ids asked around the windows
    // below are the groups' own too; no window range holds one, so asking the groups here decides the same.
    using GroupHandler = bool (KXFieldScene::*)(int32_t, int32_t, int32_t*);
    // Pairs each handler with the name the probe is told, so the walk below needs no code of its
    // own for a group.
    struct Group {
        GroupHandler pfn;
        const char* szName;
    };
    static constexpr Group kGroups[] = {
        {&KXFieldScene::OnChatControl, "OnChatControl"},
        {&KXFieldScene::OnTextEntryControl, "OnTextEntryControl"},
        {&KXFieldScene::OnQuestWindowControl, "OnQuestWindowControl"},
        {&KXFieldScene::OnHudButtonControl, "OnHudButtonControl"},
        {&KXFieldScene::OnPlayerMenuControl, "OnPlayerMenuControl"},
        {&KXFieldScene::OnFieldWindowControl, "OnFieldWindowControl"},
    };
    // The groups carry no separate id test: each handler decides for itself, and the first to
    // return true ends the walk with the result it wrote. Handlers before it have been called and
    // noted as well.
    for (const Group& rGroup : kGroups) {
        Note(rGroup.szName, nControlId);
        if ((this->*rGroup.pfn)(nControlId, nValue, &nResult)) {
            return nResult;
        }
    }

    if (IsScrollMacroControl(nControlId)) {
        Note("OnScrollMacroControl", nControlId);
        return OnScrollMacroControl(nControlId);
    }
    // Unlike the groups, a window is called only after its test has accepted the id. From then on
    // the event is its own: even an answer of 0 is returned and no later row is asked.
    for (const FeatureControlRow& rRow : kFeatureControlChain) {
        if (rRow.pfnIsControl(nControlId)) {
            Note(rRow.szName, nControlId);
            return (this->*rRow.pfnOnControl)(nControlId);
        }
    }
    // The last stop, for ids that nobody above has taken; its answer is returned as it is.
    Note("OnHudLockControl", nControlId);
    return OnHudLockControl(kFieldHudLockPage, nControlId, nValue);
}
