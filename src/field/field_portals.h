// The portal prompt of the field frame: the portal table and the rules that offer the confirm box (request
// code 16) when the player steps on a portal cell.
#pragma once
#include <cstdint>

struct PortalEntry {
    int32_t m_nCellX;
    int32_t m_nCellY;
    int32_t m_nLevel;
    // Text-table id of the destination's name.
    int32_t m_nTextId;
};

constexpr int kPortalCount = 46;
extern const PortalEntry PortalTable[kPortalCount];

// The confirm box's request code of the portal prompt.
constexpr int32_t kPortalConfirmCode = 16;
// The attribute bit of a portal cell.
constexpr uint8_t kAttributePortal = 0x10;
// Texts: the two closed doors' notices, the question and its level line.
constexpr int32_t kPortalClosedText = 160;
constexpr int32_t kPortalThunderDoorText = 258;
constexpr int32_t kPortalQuestionText = 208;
constexpr int32_t kPortalLevelText = 207;
constexpr uint32_t kPortalNoticeMs = 3000;
constexpr int kPortalLineBytes = 256;

// The first row whose cell is (x & 0xFFFC, y & 0xFFFC), -1 none.
int32_t FindPortalEntry(int32_t x, int32_t y);
// Whether two rows lie in different 64-unit blocks.
bool ArePortalsInDifferentBlocks(int32_t nFirst, int32_t nSecond);
