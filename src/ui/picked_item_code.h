// The item code of the item last picked in an item grid; -1 when none. Messages that change the items
// forget it.
#pragma once
#include <cstdint>

extern int16_t g_sPickedItemCode;
