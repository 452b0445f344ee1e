// g_nCargoKeeperId (set when the cargo window opens).
#include "field/cargo_keeper.h"

uint16_t g_nCargoKeeperId = 0;
