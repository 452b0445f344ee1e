// The gear grids' visibility, whole.
#include "mercenaries/mercenary_window_seams.h"

#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "ui/s_grid_control.h"

// Brings each gear grid to the wanted visibility, comparing with the grid's own state so that
// SetVisible runs only on a change; an unbuilt window is left alone.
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
