// The hook table test's view of the status messages' two routines (kept apart: the status and item message
// headers cannot share one file).
#include "characters/kx_human_status_msgs.h"

struct StatusLinksSaved {
    void (*pfnBagTabs)() = nullptr;
    void (*pfnRefine)() = nullptr;
};

bool StatusLinksInstalled() {
    return g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs != nullptr &&
           g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel != nullptr;
}

// The routines as they were; the table is left empty.
StatusLinksSaved TakeStatusLinks() {
    StatusLinksSaved r{g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs,
                       g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel};
    g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = nullptr;
    g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel = nullptr;
    return r;
}

void PutStatusLinks(const StatusLinksSaved& r) {
    g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = r.pfnBagTabs;
    g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel = r.pfnRefine;
}
