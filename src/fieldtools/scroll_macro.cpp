#include "fieldtools/scroll_macro.h"

// No scroll macro runs until the macro is built.
void UpdateScrollMacro(uint32_t) {}
