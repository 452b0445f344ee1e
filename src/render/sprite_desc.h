// SpriteDesc: the record of one interface picture, text label or 3D model that a control owns and
// queues into its scene's render lists; its initialisation, the colour packing helpers, and the hooks
// through which the object manager draws and unlinks the records of a frame.
#pragma once
#include <cstdint>

class KXFont2;

// Record kinds.
constexpr int32_t kSpriteKindText = 0;
constexpr int32_t kSpriteKindShadowText = 1;
constexpr int32_t kSpriteKindPicture = 2;   // source size
constexpr int32_t kSpriteKindTiled = 3;     // repeated over the rectangle
constexpr int32_t kSpriteKindStretched = 4; // stretched, with overlays
constexpr int32_t kSpriteKindModel = 5;
constexpr int32_t kSpriteKindHidden = 6;

constexpr uint32_t kSpriteDefaultColor = 0xFFAAAAAA;
constexpr int kSpriteTextBytes = 256;
constexpr int kSpriteMarkNameBytes = 128;
constexpr int32_t kNoGuildMark = -1;
constexpr int32_t kNoMarkFrame = 3;

struct SpriteDesc {
    // Every field to its start value (kind 2, colour 0xFFAAAAAA, visible 1, picture -1, ...).
    void Reset();
    // Sets kind, picture, position, size and colour, and the other drawing fields to their start values;
    // the guild-list fields and the mark name keep theirs. The int32 after the height is not used.
    void Init(int32_t nKind, int32_t nPicture, float fX, float fY, float fWidth, float fHeight, int32_t nUnused,
              uint32_t dwColor);

    int32_t m_nKind = kSpriteKindPicture;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fAngle = 0.0f; // radians
    float m_fScale = 1.0f;
    float m_fBandTop = 0.0f;
    float m_fBandBottom = 0.0f;
    uint32_t m_dwColor = kSpriteDefaultColor; // packed ARGB
    int32_t m_nVisible = 1;                   // drawn only when exactly 1
    int32_t m_nModel = 0;                     // mesh number of a kind-5 record
    int32_t m_nPicture = -1;
    int32_t m_nFrame = 0;
    int16_t m_nOverlayCode = 0;
    int16_t m_nOverlayNumber = 0;
    char m_szText[kSpriteTextBytes] = {}; // code page 936
    int32_t m_nListIndex = -1;
    KXFont2* m_pLabel = nullptr; // not owned
    SpriteDesc* m_pNext = nullptr;
    float m_fGlowWidth = 0.0f;
    float m_fGlowHeight = 0.0f;
    uint32_t m_dwHighlightColor = 0; // 0: no glow
    int32_t m_nGuildMark = kNoGuildMark;
    int32_t m_nMarkFrameStyle = kNoMarkFrame; // 1 gold, 2 silver
    char m_szMarkName[kSpriteMarkNameBytes] = {};
    int32_t m_nGuildListMark = 0;
    int32_t m_nGuildListId = 0;
    int32_t m_nBandFlag = 0;
};

// The bytes of a packed colour (bits 24-31, 16-23, 8-15, 0-7).
constexpr uint32_t ColorAlpha(uint32_t dwColor) {
    return (dwColor >> 24) & 0xFF;
}
constexpr uint32_t ColorRed(uint32_t dwColor) {
    return (dwColor >> 16) & 0xFF;
}
constexpr uint32_t ColorGreen(uint32_t dwColor) {
    return (dwColor >> 8) & 0xFF;
}
constexpr uint32_t ColorBlue(uint32_t dwColor) {
    return dwColor & 0xFF;
}
// (alpha << 24) | red, green, blue bytes; an alpha of 256 or more becomes 255, or its top byte when its
// low 24 bits are all 0.
uint32_t PackColorArgb(int32_t nRed, int32_t nGreen, int32_t nBlue, int32_t nAlpha);

// Installs (or removes) the object manager's hooks that draw one record (fog off first) and take a
// record's next link; the render device's hook installation calls it next to its own.
void InstallSpriteDescHooks(bool bInstall);
