// The item-mix and mission windows' least confirmations until their recipes and pages are built.
#include "fieldtools/item_mix.h"

int32_t CItemMix::OnConfirm(SMessagePanel*, SGridControl* const*, int32_t) {
    return 0;
}
int32_t CMission::OnConfirm(SMessagePanel*, SGridControl* const*, int32_t, int32_t, int32_t) {
    return 0;
}
