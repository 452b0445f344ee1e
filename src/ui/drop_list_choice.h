// The drop filter's two chosen entries (item indices 0..10000), set by the drop-filter grid when it asks
// whether to remove an item; the confirm box's drop-list requests read them.
#pragma once
#include <cstdint>

extern int32_t g_nDropListChoiceA;
extern int32_t g_nDropListChoiceB;
