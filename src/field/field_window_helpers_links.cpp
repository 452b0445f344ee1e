// The status messages' links to the bag tab refresh and the cooldown refine level (kept apart: the status and item
// message headers cannot share one file).
#include "characters/kx_human_status_msgs.h"
#include "field/field_window_helpers.h"

void OfferBagTabRefreshToStatusMessages(void (*pfnRefresh)()) {
    g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = pfnRefresh;
}

void OfferCooldownRefreshToStatusMessages(void (*pfnRefresh)()) {
    g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel = pfnRefresh;
}
