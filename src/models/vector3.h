// Vector3 and Quaternion: small float value types, zero when default-constructed.
#pragma once
#include <cmath>

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 operator+(const Vector3& rOther) const { return Vector3{x + rOther.x, y + rOther.y, z + rOther.z}; }
    Vector3 operator-(const Vector3& rOther) const { return Vector3{x - rOther.x, y - rOther.y, z - rOther.z}; }
    Vector3 operator*(float f) const { return Vector3{x * f, y * f, z * f}; }
    Vector3 operator/(float f) const { return Vector3{x / f, y / f, z / f}; }
    bool operator==(const Vector3& rOther) const = default;
};

// A rotation as the four floats x, y, z, w (the layout of D3DXQUATERNION).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Quaternion& rOther) const = default;
};
static_assert(sizeof(Vector3) == 12);

// The length of the vector.
inline float Vector3Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
static_assert(sizeof(Quaternion) == 16);
