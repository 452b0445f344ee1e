// Float-to-integer conversion that stays defined for every float: positions and sizes from the server
// and from layouts can be anything.
#pragma once
#include <cstdint>

// Truncation toward zero; out-of-range values saturate and NaN gives 0.
inline int32_t TruncToInt(float f) {
    if (!(f == f)) {
        return 0;
    }
    if (f >= 2147483520.0f) {
        return 2147483520;
    }
    if (f <= -2147483520.0f) {
        return -2147483520;
    }
    return static_cast<int32_t>(f);
}
