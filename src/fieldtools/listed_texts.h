// The companion windows' and companion links' texts by id (4200 to 4854).
#pragma once
#include <cstdint>

// The text table's entry for the id when it is not empty, else the text's built-in default.
const char* GetListedText(int32_t nId);
