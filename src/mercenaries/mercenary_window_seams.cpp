// The gear grids' visibility, whole; and the least body of the doll ranking window, which does not exist yet.
#include "mercenaries/mercenary_window_seams.h"

#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "ui/s_grid_control.h"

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
