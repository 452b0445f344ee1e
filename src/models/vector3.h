// Vector3 and Quaternion: small float value types, zero when default-constructed.
#pragma once

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 operator+(const Vector3& rOther) const { return Vector3{x + rOther.x, y + rOther.y, z + rOther.z}; }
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
static_assert(sizeof(Quaternion) == 16);
