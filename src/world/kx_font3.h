// KXFont3: the floating text of combat and rewards (damage, "miss", heals, experience and contribution
// gains), drawn as a text label or as a row of picture glyphs from a UI texture set; it waits, drifts,
// grows, fades and removes itself. Style 5 can pop in a shaking burst with light streaks.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "world/kx_font2.h"

struct UITextureSet;

// One glyph of the row: x offset in pixels from the row's start, y offset (0), glyph number or -1 (a gap).
struct HitGlyph {
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nGlyph = -1;
};

constexpr int kHitGlyphMax = 11;
// The pixels a gap takes, before the interface scale.
constexpr int kHitGapWidth = 5;

class KXFont3 : public TreeNode {
public:
    KXFont3(const char* szText, int32_t nX, int32_t nY, uint32_t dwColor, float fLabelScale, int32_t nDelayMs,
            int16_t nDirection, uint32_t uDurationMs, int32_t bLate, int32_t nStyle);
    ~KXFont3() override;

    // For style 5 texts, after construction: chooses the burst from the "CritFx" setting.
    void SetHitStyle(int32_t bForceBurst);
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    int32_t m_nGlyphCount = 0;
    HitGlyph m_aGlyphs[kHitGlyphMax];
    int32_t m_nStyle = 0;
    int32_t m_nGlyphSet = -1;
    int16_t m_nDirection = 0;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    uint32_t m_dwStartTime = 0;
    uint32_t m_dwDuration = 0;
    float m_fFade = 0.0f;
    float m_fGlyphScale = 0.7f;
    KXFont2 m_Label;
    int32_t m_bVisible = 0;
    int32_t m_bLate = 0;
    uint32_t m_nRise = 0;
    float m_fSizeFactor = 0.0f;
    // 0 none, 1 burst, 2 burst with streaks.
    int32_t m_nHitStyle = 0;
    uint32_t m_dwSeed = 0;
    // 0 to 1 while bursting; negative: no burst now.
    float m_fBurst = -1.0f;
    int32_t m_nShakeX = 0;
    int32_t m_nShakeY = 0;

private:
    void BuildRow(const char* szText);
    void DrawRow(const UITextureSet& rSet, int32_t nAlpha);
    void DrawBurst(const UITextureSet& rSet, int32_t nAlpha);
    void DrawBurstStreaks(float fCentreX, float fCentreY);
};

// The glyph set and glyph scale of a style (set -1 for the label style and unknown styles).
int32_t HitGlyphSetOf(int32_t nStyle);
float HitGlyphScaleOf(int32_t nStyle);
// The glyph of a text that begins with '?' in a glyph set; -1 where the set has none.
int32_t HitQuestionGlyphOf(int32_t nGlyphSet);
// The burst's size factor at burst progress e (0.4 up to 2.6, down to 1.25, then slowly smaller).
float BurstSizeCurve(float e);
// The streaks' random sequence: a linear congruential step answering the state's upper 24 bits, and that
// as a unit value from 16 of its bits.
uint32_t LcgNext(uint32_t& rState);
float LcgUnit(uint32_t& rState);
