// Vector2: two float32 values, (0, 0) by default, added member by member.
#pragma once

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2 operator+(const Vector2& rOther) const { return Vector2{x + rOther.x, y + rOther.y}; }
    bool operator==(const Vector2& rOther) const = default;
};
