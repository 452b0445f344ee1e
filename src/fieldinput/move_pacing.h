// The move pacing and the move repeat interval live with the small field rules; this header keeps the
// field input's older name of the pacing value (one variable).
#pragma once
#include "field/field_rules.h"

inline int32_t& g_nMovePacingValue = g_nMovePacing;
