// HideCurrentTooltipPanel: the item grids hide the current scene's tooltip panel through this.
#include "scenes/scene.h"
#include "ui/grid_hooks.h"
#include "ui/s_control.h"

void HideCurrentTooltipPanel() {
    KXScene* pScene = GetCurrentKXScene();
    if (pScene != nullptr && pScene->m_pTooltipPanel != nullptr && pScene->m_pTooltipPanel->IsVisible() != 0) {
        pScene->m_pTooltipPanel->SetVisible(0);
    }
}
