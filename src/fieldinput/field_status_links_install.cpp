// The status messages' routines as the field scene answers them: the bag tabs and the kept refine level of
// the cooldowns (kept apart: the status and item message headers cannot share one file).
#include "characters/kx_human_status_msgs.h"
#include "field/field_scene.h"
#include "fieldinput/field_status_panel.h"

void InstallStatusMessageLinks() {
    g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = [] {
        if (auto* p = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
            p->RefreshBagExtensionTabs();
        }
    };
    g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel = [] {
        if (auto* p = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
            p->UpdateCooldownRefineLevel();
        }
    };
}
