#include "ui/drop_list_choice.h"

// -1 until the drop-filter grid chooses: no entry is valid before that.
int32_t g_nDropListChoiceA = -1;
int32_t g_nDropListChoiceB = -1;
