// The zone rules of the field's per-frame update: the arena tiles, the hold area, the safe-spot notice
// rectangles, the dark zone, the music areas and the region report (MSG_FieldRequest657).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

// A rectangle tested as left <= x < right and top <= y < bottom.
struct ZoneRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr int kSafeNoticeRectCount = 7;
constexpr int kSafeNoticeText = 42;
constexpr uint32_t kSafeNoticeMs = 2000;
constexpr int32_t kNoRegion = 5;

// 1 while the current ground tile is one of the four arena tiles; the attack, skill and ground-click code
// reads it under its other name.
extern int32_t g_bInArenaTiles;
inline int32_t& g_bInBattleField = g_bInArenaTiles;
// Event mode: track 10 and a region report on every region change (message 940 sets and clears it too).
extern int32_t g_bEventFieldMode;
// 1 while the player is inside the hold area of region 1: the 'n' key is ignored and the overhead labels
// are left as they are (KXHuman::PlaceOverheadLabels).
extern int32_t g_bInHoldArea;
extern const ZoneRect g_aSafeNoticeRects[kSafeNoticeRectCount];
extern const ZoneRect g_rcTownMusicArea;
extern const ZoneRect g_rcFieldMusicArea;

constexpr uint16_t MSG_FieldRequest657 = 657;
#pragma pack(push, 1)
struct MsgFieldRequest657 {
    MsgHeader m_header;
    int32_t m_nRegion;
};
#pragma pack(pop)
static_assert(sizeof(MsgFieldRequest657) == 16);

// The bytes of a region report (type 657, the own client id, the region at +12).
MsgFieldRequest657 BuildFieldRequest657(uint16_t wClientId, int32_t nRegion);

// The track the normal-mode rules give outside a safe zone (rows 1..8 of the zone table). bThunder is set
// when row 2 (the thunder area) chose it; bClosePanel when row 3 also closes the field-object panel.
struct FieldZoneTrack {
    int32_t nTrack;
    bool bThunder;
    bool bClosePanel;
};
FieldZoneTrack ChooseOpenFieldTrack(int32_t x, int32_t y, int32_t nZoneKind, bool bTimedNoticeShown);
// The track of a safe zone in normal mode: 8 in the town, else 2 r + 1 (region 2 counts as 0).
int32_t ChooseSafeZoneTrack(int32_t x, int32_t y);
