/*
 * Defines the single shared picked-item code, starting with none picked.
 */
#include "ui/picked_item_code.h"

int16_t g_sPickedItemCode = -1;
