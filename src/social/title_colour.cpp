/*
 * Computes a title's text colour and backing colour from the system tick count alone. It keeps no
 * state between calls, so a caller must ask again each time it draws to see movement, and titles
 * of the same kind run in step. Each kind reduces the tick count to a phase within its own period,
 * turns that into channel values, and packs them through the clamping helpers.
 */
#include "social/title_colour.h"

#include <cmath>

#include "platform/base/clock.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Each channel is capped before the shift, so 300 becomes 255 instead of spilling into its
// neighbour.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    auto Byte = [](uint32_t n) { return n > 255u ? 255u : n; };
    return (Byte(a) << 24) | (Byte(r) << 16) | (Byte(g) << 8) | Byte(b);
}

// Converting a negative float to an unsigned integer is undefined in C++, hence the floor at 0.
uint32_t Trunc(float f) {
    return f <= 0.0f ? 0u : uint32_t(f);
}

} // namespace

uint32_t AnimateTitleColor(uint32_t dwColour, int32_t nKind, uint32_t* pdwBacking) {
    const uint32_t dwBase = dwColour | 0xFF000000u;
    const uint32_t R = (dwColour >> 16) & 0xFFu;
    const uint32_t G = (dwColour >> 8) & 0xFFu;
    const uint32_t B = dwColour & 0xFFu;
    const uint32_t t = plat::GetTickCount();
    uint32_t dwBacking = kDefaultTitleGlow;
    uint32_t dwText = dwBase;
    switch (nKind) {
    case 1: {
        // Six segments of 500 ms make a cycle. At 1250 ms p is 2.5: segment 2, f 0.5, up 127, so
        // the colour is (0, 255, 127).
        const float p = float(t % 3000u) / 500.0f;
        const uint32_t uSegment = uint32_t(p);
        const float f = p - float(uSegment);
        const uint32_t up = Trunc(255.0f * f);
        const uint32_t down = Trunc(255.0f * (1.0f - f));
        switch (uSegment % 6u) {
        case 0:
            dwText = Argb(255, 255, up, 0);
            break;
        case 1:
            dwText = Argb(255, down, 255, 0);
            break;
        case 2:
            dwText = Argb(255, 0, 255, up);
            break;
        case 3:
            dwText = Argb(255, 0, down, 255);
            break;
        case 4:
            dwText = Argb(255, up, 0, 255);
            break;
        default:
            dwText = Argb(255, 255, 0, down);
            break;
        }
        break;
    }
    case 2:
        // The text is cut to a quarter of its brightness for the first 300 ms of every 900.
        if (t % 900u < 300u) {
            dwText = Argb(255, R >> 2, G >> 2, B >> 2);
        }
        break;
    case 3: {
        // The factor swings between 0.4 and 1.0 and never reaches black.
        const float s = std::sin(float(t % 2000u) / 2000.0f * kTwoPi) * 0.3f + 0.7f;
        dwText = Argb(255, Trunc(float(R) * s), Trunc(float(G) * s), Trunc(float(B) * s));
        break;
    }
    case 4: {
        const float s = std::sin(float(t % 1600u) / 1600.0f * kTwoPi) * 0.5f + 0.5f;
        // At most 60 percent of the title's colour is mixed into the default backing (29, 36, 48);
        // the text itself stays steady.
        const float k = 0.6f * s;
        dwBacking = Argb(0xD0, Trunc((1.0f - k) * 29.0f + float(R) * k), Trunc((1.0f - k) * 36.0f + float(G) * k),
                         Trunc((1.0f - k) * 48.0f + float(B) * k));
        break;
    }
    case 5: {
        const float c = float(t % 1200u) / 1200.0f;
        const float g = 0.5f - std::cos(c * kTwoPi) * 0.5f;
        const float R1 = float(R) + (255.0f - float(R)) * g;
        const float G1 = float(G) + (210.0f - float(G)) * g;
        const float B1 = float(B) + (48.0f - float(B)) * g;
        // A short flash towards white around mid-cycle: r is 0.5 at c = 0.46 and 1 at c = 0.5. At
        // that peak the gold (255, 210, 48) becomes about (255, 246, 213).
        const float r = c > 0.42f && c < 0.58f ? 1.0f - std::fabs(c - 0.5f) / 0.08f : 0.0f;
        dwText = Argb(255, Trunc(R1 + (255.0f - R1) * r * 0.8f), Trunc(G1 + (255.0f - G1) * r * 0.8f),
                      Trunc(B1 + (255.0f - B1) * r * 0.8f));
        dwBacking = Argb(0xD0, 29u + Trunc(64.0f * g), 36u + Trunc(48.0f * g), 48);
        break;
    }
    default:
        break;
    }
    if (pdwBacking != nullptr) {
        *pdwBacking = dwBacking;
    }
    return dwText;
}
