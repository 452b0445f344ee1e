// The minimap marks ("minimap.dat": named places drawn as dots and labels on the minimap), the rules that
// place them around the followed object, and the position and server texts of the HUD.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/new_app.h"
#include "field/minimap_zoom.h"

constexpr int kMinimapMarkCount = 256;
constexpr int kMinimapMarkNameSize = 32;
constexpr int32_t kFieldCompassId = 291;
constexpr int32_t kFieldCoordTextId = 771;
constexpr int32_t kFieldServerTextId = 6137;
// The two minimap sizes in pixels and the label margins.
constexpr float kMinimapLargeSize = 400.0f;
constexpr float kMinimapSmallSize = 130.0f;
constexpr float kMinimapLabelMarginX = 60.0f;
constexpr float kMinimapLabelMarginY = 10.0f;
constexpr int kPositionTextBytes = 64;

#pragma pack(push, 1)
struct MinimapMark {
    int32_t m_nX;
    int32_t m_nY;
    // Where the label sits relative to the dot.
    int32_t m_nLabelDx;
    int32_t m_nLabelDy;
    uint32_t m_dwColor; // ARGB, from the file's kind
    char m_szName[kMinimapMarkNameSize];
};
#pragma pack(pop)
static_assert(sizeof(MinimapMark) == 52);

// Cleared before every load; the marks the minimap draws.
extern MinimapMark g_aMinimapMarks[kMinimapMarkCount];
// The same table under the name the scene construction uses.
inline MinimapMark (&g_aMinimapEntries)[kMinimapMarkCount] = g_aMinimapMarks;
// The minimap zoom: below 1 the small minimap, 1 or more the large one.
inline float& g_fMinimapScale = g_fMiniMapZoom;
// The short server names ("sn.bin", read at start-up into the server group names).
inline char (&g_aServerShortNames)[kServerGroupCount][kServerGroupNameSize] = g_aszServerGroupNames;

// The dot colour of a mark kind: 1 white, 2 green, 3 blue, 4 violet, any other kind 0.
uint32_t MinimapMarkColorOfKind(int32_t nKind);
// Reads lines "x y kind labeldx labeldy name" from a text (not NUL-terminated) into at most nMax marks,
// which the caller has cleared; a line that matches only partly still takes its mark, blank lines take
// none. The number of marks taken.
int ParseMinimapMarks(const char* pText, size_t uSize, MinimapMark* pMarks, int nMax);
// Replaces the mark's name by its translation when that differs (at most 31 bytes, terminated).
void TranslateMarkName(MinimapMark& rMark);

// Where a mark lies on the minimap (panel-relative, before the screen scaling) and what is shown.
struct MinimapMarkPlace {
    float fU;
    float fV;
    bool bDotShown;
    bool bLabelShown;
};
// fDx, fDy: followed object minus mark; fScale the minimap zoom.
MinimapMarkPlace PlaceMinimapMark(float fDx, float fDy, int32_t nLabelDx, int32_t nLabelDy, float fScale);

// The server text: the short name of the server index (an empty name outside the table) and the channel.
void FormatServerText(char* pBuffer, size_t uSize, int32_t nServerIndex, int32_t nChannel);
