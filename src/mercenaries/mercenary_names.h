// The names a mercenary is shown under, whether it is hired or out, its level rules, the count of a doll
// line, and the rename and tactic rows of the Mercenary page with the tactic hover rectangles.
#pragma once
#include <cstdint>
#include <string>

// The custom name (at most 12 bytes, whole characters) or listed text 4260 + m ("Ironwall the Heavy Guard").
std::string GetMercenaryDisplayName(int32_t nMercenary);
// The custom name or listed text 4536 + m ("Ironwall").
std::string GetMercenaryShortName(int32_t nMercenary);
// m is 0..5 and both its contract byte and its level are non-zero.
bool IsMercenaryHired(int32_t nMercenary);
bool IsMercenaryOut(int32_t nMercenary);
// The server's cap when it gives one (option bit 0x2000 and a cap above 0), else own level + 1 - 5 in 1..100.
int32_t GetMercenaryLevelCap();
// Experience for the next level: F x L x (3L - 1) / 1000 in 1..2,000,000,000 with m's factor F, else L x 2000.
int64_t GetMercenaryExpNeeded(int32_t nMercenary, int32_t nLevel);
// Owned copies of line l over its five tiers (doll kinds l, l + 10, .. l + 40).
int32_t CountDollLine(int32_t nLine);

// Seconds until the next rename: the cooldown of the settings less the whole seconds since their receipt.
int32_t GetRenameSecondsLeft();

// The tactic row's option boxes as last drawn, in design units; the window's update finds the hovered one.
struct MercenaryTacticHover {
    struct Rect {
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
        int32_t m_nZero = 0;
    };
    Rect m_aRects[3];
    bool m_bDrawn = false;
    int32_t m_nHovered = -1; // the window's hovered tactic: -1 none, 0..2
};
extern MercenaryTacticHover g_MercenaryTacticHover;
// The option 0..2 whose box holds the point, else -1; -1 while the boxes were not drawn.
int32_t FindHoveredTactic(float fX, float fY);

// The rows of the Mercenary page (drawn with the window's kit).
void DrawMercenaryRenameRow(float fX, float fWidth, int32_t nMercenary, bool bHired);
void DrawMercenaryTacticRow(float fX, float fY, float fWidth, int32_t nMercenary, bool bHired);
