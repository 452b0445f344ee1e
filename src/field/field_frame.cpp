// KXFieldScene::FrameUpdate: the order of the field scene's frame. The window hooks run first, then the
// timed commands (which may end the game or leave the field), then the scene's own steps; every step reads
// the one clock value taken at the start.
#include "field/field_frame.h"

#include "casino/casino_frame_hooks.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/scroll_macro.h"
#include "ui/s_message_box.h"

// Any value other than 1 is ignored; the frame's first block reads this once and puts it back to
// 0.
int32_t g_bRebuildPlayerModel = 0;

namespace {

// Several questions share the one confirm box, so the frame compares this code before it hides the
// box; a question with another code stays open.
constexpr int32_t kConfirmCodeRevive = 11;

} // namespace

// The time argument is ignored and each way out returns 1, so the caller can't tell a full frame
// from one that was cut short.
int KXFieldScene::FrameUpdate(uint32_t) {
    if (!IsCurrentScene()) {
        return 1;
    }
    // True when a test's trace asks to end the frame at this step.
    auto Trace = [this](int32_t nStep) {
        // With no trace set this is false. The answer is used at only two places, after the timed
        // commands (7) and after the portals (41); at the other steps the trace can watch but not
        // stop the frame.
        return m_pfnFrameStepTrace != nullptr && m_pfnFrameStepTrace(*this, nStep) == 1;
    };

    // The rebuild comes before the first step, so the scene's steps meet the new model in the same
    // frame. The flag is cleared after the call, so a request raised during the rebuild itself is
    // dropped.
    if (g_bRebuildPlayerModel == 1) {
        RebuildPlayerModel();
        g_bRebuildPlayerModel = 0;
    }
    Trace(1);
    // Read after the rebuild, so the time a slow rebuild took is already in the value that the
    // steps compare with their own stamps.
    const uint32_t now = GetGameTimeNow();
    Trace(2);
    KXScene::FrameUpdate(now);
    Trace(3);
    ProcessGuildEmblemResults();
    Trace(4);

    UpdateGuildWindow();
    Trace(kFrameHookStepBase + 1);
    RefreshHudCaption();
    Trace(kFrameHookStepBase + 2);
    UpdateScrollMacro(now);
    Trace(kFrameHookStepBase + 3);
    UpdateSlotMachineWindow(now);
    Trace(kFrameHookStepBase + 4);
    UpdateSicBoWindow(now);
    Trace(kFrameHookStepBase + 5);
    UpdateRouletteWindow(now);
    Trace(kFrameHookStepBase + 6);
    UpdateBlackjackWindow(now);
    Trace(kFrameHookStepBase + 7);
    UpdateBaccaratWindow(now);
    Trace(kFrameHookStepBase + 8);
    UpdateHiLoWindow(now);
    Trace(kFrameHookStepBase + 9);
    UpdateHorseRaceWindow(now);
    Trace(kFrameHookStepBase + 10);
    UpdateCasinoResultBanner(now);
    Trace(kFrameStepCasinoBanner);

    // Taken after the casino window hooks and before both music steps, so a window that its hook
    // has just opened or closed counts at once.
    m_nCasinoIndex = GetCasinoIndex();
    // Index 0 is an open window too, hence the test against 0 and not for a nonzero value; only -1
    // passes 0 on.
    UpdateWorldBossMusic(now, m_nCasinoIndex >= 0 ? 1 : 0);
    Trace(kFrameHookStepBase + 11);
    UpdateCasinoMusic(m_nCasinoIndex);
    Trace(kFrameHookStepBase + 12);
    UpdateAuctionWindow(now);
    Trace(kFrameHookStepBase + 13);
    UpdateActivityCenterWindow(now);
    Trace(kFrameHookStepBase + 14);
    UpdateQuickMenuWindow();
    Trace(kFrameHookStepBase + 15);
    UpdatePetBreedingWindow(now);
    Trace(kFrameHookStepBase + 16);
    UpdateWingWorkshopWindow(now);
    Trace(kFrameHookStepBase + 17);
    UpdateSkillFxWindow(now);
    Trace(kFrameHookStepBase + 18);
    UpdateGachaWindow(now);
    Trace(kFrameHookStepBase + 19);
    UpdateLoadoutWindow(now);
    Trace(kFrameHookStepBase + 20);
    UpdateMercenaryWindow(now);
    Trace(kFrameHookStepBase + 21);
    UpdateUpgradeGuideWindow(now);
    Trace(kFrameHookStepBase + 22);
    UpdateEnchantWindow(now);
    Trace(kFrameHookStepBase + 23);
    UpdatePointShopWindow(now);
    Trace(kFrameHookStepBase + 24);
    UpdateWorldBossWindow(now);
    Trace(kFrameHookStepBase + 25);
    UpdateHuntStatsWindow(now);
    Trace(kFrameHookStepBase + 26);

    // The timed commands may have ended the game or left the field: nothing else runs this frame.
    const bool bLeft = RunTimedCommands(now) == 1;
    // Trace stands first in the condition so that step 7 is reported even when the commands have
    // left the field; with the operands swapped the short circuit would skip it.
    if (Trace(kFrameStepTimedCommands) || bLeft) {
        return 1;
    }

    PlaceHudControls();
    Trace(8);
    UpdateAutoRecovery(now);
    RestoreReconnectState();
    Trace(9);
    UpdateFlightTravel(now);
    UpdateAffectIcons(now);
    Trace(10);
    UpdatePrizeCountdown(now);
    Trace(11);
    UpdateArenaTiles();
    Trace(12);
    UpdateMapLoadedFlag(now);
    Trace(13);
    UpdateAutoHunt();
    Trace(14);
    UpdateHoldArea();
    Trace(15);
    UpdateDeathReturn(now);
    Trace(16);
    UpdateAnnounceTimeout(now);
    Trace(17);
    // Has to be set before UpdateFieldMusic, which takes this value further down; without an own
    // character it is 0.
    m_bInSafeZone = m_pMyHuman != nullptr ? m_pMyHuman->IsInSafeZone() : 0;
    Trace(18);
    UpdateNewsLines(now);
    Trace(19);
    UpdatePointButtonRepeat(now);
    Trace(20);
    StopHouseSound(now);
    Trace(21);

    // Broken game data freezes the scene's own work; the notice says so every frame while it lasts.
    if (m_bCriticalDataError == 1) {
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->ShowMessage("Critical Data Error In Client", 0);
            m_pMessagePanel->Show(1, 0);
        }
        Trace(kFrameStepCriticalError);
        return 1;
    }
    Trace(kFrameStepCriticalError);

    // The revive question goes away once the character lives again.
    if (m_pMessagePanel != nullptr && m_pConfirmBox != nullptr &&
        m_pConfirmBox->GetRequestCode() == kConfirmCodeRevive && m_pConfirmBox->IsVisible() != 0 &&
        g_pObjectManager != nullptr && g_pObjectManager->m_OwnCharacter.m_nHp > 0) {
        m_pConfirmBox->SetVisible(0);
    }
    Trace(23);
    UpdateCompass();
    Trace(24);
    UpdateMinimapMarks();
    Trace(25);
    UpdateDestinationMarker();
    Trace(26);
    UpdateSafeSpotNotice();
    Trace(27);
    UpdateDarkZone();
    Trace(28);
    UpdateTimedHudText(now);
    Trace(29);
    UpdateFixedTilePanels();
    Trace(30);
    UpdateFieldMusic(now, m_bInSafeZone);
    Trace(31);
    UpdatePositionText();
    Trace(32);
    UpdateAffectTimers(now);
    Trace(33);
    UpdateOwnMovement(now);
    Trace(34);
    UpdateScreenFade(now);
    Trace(35);
    UpdateSkyAndWeather(now);
    Trace(36);
    UpdateSkillBarCooldowns(now);
    Trace(37);
    UpdateChatAutoClear(now);
    Trace(38);
    UpdateEventCountdown(now);
    Trace(39);
    UpdateAutoAttack(now);
    Trace(40);
    // After a portal result of 1 the field objects, the ping, the party colours and the item roll
    // window are left out of this frame. The trace again comes first, so it still sees step 41.
    const bool bPortal = UpdatePortals(now) == 1;
    if (Trace(kFrameStepPortals) || bPortal) {
        return 1;
    }
    UpdateNearbyFieldObjects();
    Trace(42);
    SendKeepAlivePing();
    Trace(43);
    UpdatePartyListColours();
    Trace(44);
    m_ItemRollWindow.Update();
    Trace(kFrameLastStep);
    return 1;
}
