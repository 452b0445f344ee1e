// The status messages' link to the bag tab refresh (kept apart: the status and item message headers
// cannot share one file).
#include "characters/kx_human_status_msgs.h"
#include "field/field_window_helpers.h"

void OfferBagTabRefreshToStatusMessages(void (*pfnRefresh)()) {
    g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = pfnRefresh;
}
