// Least bodies of the companion window's later parts: the pages draw nothing, chain synthesis and the
// challenge never run, and the doll ranking window does not exist yet. The challenge's open test and the
// gear grids' visibility are whole.
#include "mercenaries/mercenary_window_seams.h"

#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "ui/s_grid_control.h"

void ResetChainSynthesis() {}
void OnChainSynthesisCommand(int32_t, int32_t, int32_t) {}
void StepChainSynthesis() {}
void StopChainSynthesis(int32_t) {}
void AutoFillSynthesisMaterials() {}

void ResetMercenaryChallenge() {}

bool IsChallengeOpen() {
    return g_MercenaryState.m_bReceived && g_MercenaryFlags.m_bMercenaryPart && g_MercenarySettings.m_bReceived &&
           (g_MercenarySettings.m_nOptionBits & kMercenaryOptionChallenge) != 0;
}

void OnChallengeCommand(int32_t, int32_t, int32_t) {}
void OnChallengeWindowControl(int32_t) {}
void BuildChallengeWindows(KXFieldScene&) {}
void UpdateChallengeRoomWindow() {}
void UpdateChallengeResultWindow() {}
void UpdateChallengeRequests(uint32_t) {}
void ResetChallengeRequestsForTab() {}

bool OnChallengeReply(const uint8_t*) {
    return false;
}

void DrawDollPage() {}
void DrawValuedDollPage() {}
void DrawDollSynthesisPage() {}
void DrawValuedDollSynthesisPage() {}
void DrawDollCollectionPage() {}
void DrawValuedDollCollectionPage() {}
void DrawMercenaryChallengePage() {}
void DrawMercenaryOverlay() {}

void SetGearGridsVisible(bool bShow) {
    if (!IsMercenaryWindowBuilt()) {
        return;
    }
    const int32_t nShow = bShow ? 1 : 0;
    for (SGridControl* pGrid : g_MercenaryWindowControls.m_apGearGrids) {
        if (pGrid != nullptr && pGrid->IsVisible() != nShow) {
            pGrid->SetVisible(nShow);
        }
    }
}

void ToggleDollRankingWindow() {}
