// The field scene's item-action and tooltip state, and the table of its routines.
#include "field/field_item_state.h"

#include "core/new_app.h"

FieldItemState g_FieldItemState;
FieldItemHooks g_FieldItemHooks;
int32_t g_nDropFilterAddCode = 0;
int32_t g_nDropFilterRemoveCode = 0;
bool g_bPartySlotsChanged = false;
MixHelpRecord g_aRecipeHelp[kRecipeHelpCount];

void ResetFieldItemState() {
    g_FieldItemState = FieldItemState{};
    g_nDropFilterAddCode = 0;
    g_nDropFilterRemoveCode = 0;
    g_bPartySlotsChanged = false;
}
