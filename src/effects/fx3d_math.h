// Small vector arithmetic the text-defined effect builders share.
#pragma once
#include <cmath>

#include "models/vector3.h"

namespace fx3d {

// Adds, subtracts, scales and measures three-component vectors by value, and holds the factors for
// angles: 90 degrees times kDegToRad is about 1.5708 radians.
constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 6.2831855f;

inline Vector3 Add(const Vector3& a, const Vector3& b) {
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 Sub(const Vector3& a, const Vector3& b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 Mul(const Vector3& a, float f) {
    return Vector3{a.x * f, a.y * f, a.z * f};
}
// A zero vector gives zero, so callers that divide by the result guard against it themselves.
inline float Length(const Vector3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

} // namespace fx3d
