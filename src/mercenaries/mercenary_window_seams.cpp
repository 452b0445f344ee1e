// Least bodies of the companion window's later parts: the doll pages draw nothing, chain synthesis never runs.
// The gear grids' visibility is whole.
#include "mercenaries/mercenary_window_seams.h"

#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "ui/s_grid_control.h"

void ResetChainSynthesis() {}
void OnChainSynthesisCommand(int32_t, int32_t, int32_t) {}
void StepChainSynthesis() {}
void StopChainSynthesis(int32_t) {}
void AutoFillSynthesisMaterials() {}

void DrawDollPage() {}
void DrawValuedDollPage() {}
void DrawDollSynthesisPage() {}
void DrawValuedDollSynthesisPage() {}
void DrawDollCollectionPage() {}
void DrawValuedDollCollectionPage() {}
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
