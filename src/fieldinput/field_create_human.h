// Characters and monsters entering view (867 brief, 868 full): the creation message's layout, the title
// extension, the brief form's rewrite and the own character's position pointers.
#pragma once
#include <cstddef>
#include <cstdint>

class KXHuman;

constexpr uint16_t MSG_CreateHumanBrief = 867;
constexpr uint16_t MSG_CreateHumanFull = 868;

// The bytes the handler reads of each form, and the size from which an 868 carries a title.
constexpr size_t kCreateHumanBriefMinSize = 263;
constexpr size_t kCreateHumanFullMinSize = 244;
constexpr size_t kCreateHumanTitleSize = 292;
// The whole record the handler works on (a copy; shorter messages read zeros past their end).
constexpr size_t kCreateHumanRecordSize = 292;

// Offsets from the start of the message.
namespace createhuman {
constexpr size_t kCellX = 12;
constexpr size_t kCellY = 14;
constexpr size_t kId = 16;
constexpr size_t kName = 18;
constexpr size_t kNameTone = 30;
constexpr size_t kFragMark = 31;
constexpr size_t kFragCount = 32;
constexpr size_t kNameEnd = 33;
constexpr size_t kAppearance = 34;
constexpr size_t kAffects = 74;
constexpr size_t kGuildWord = 138;
constexpr size_t kGuildRank = 140;
constexpr size_t kScore = 144;
constexpr size_t kBackgroundWord = 148;
constexpr size_t kFlags = 156;
constexpr size_t kMovementStat = 182;
constexpr size_t kStartWord = 192;
constexpr size_t kTextures = 194;
constexpr size_t kGuildName = 214;
constexpr size_t kGuildNameEnd = 239;
constexpr size_t kAllegiance = 240;
constexpr size_t kLookExtra = 241;
constexpr size_t kSignText = 240;
constexpr size_t kSignTextEnd = 261;
constexpr size_t kTitleColour = 248;
constexpr size_t kTitleText = 252;
constexpr size_t kTitleTextEnd = 279;
constexpr size_t kTitleValue = 280;
constexpr size_t kTitleBytes = 282;
constexpr size_t kTitleWord = 288;
} // namespace createhuman

// The brief form's look: one body, movement stat 400.
constexpr uint16_t kBriefLookCode = 230;
constexpr int16_t kBriefMovementStat = 400;

// Resets the character's title, then takes it from an 868 message of at least 292 bytes (pRecord is the
// working copy, nType and nSize the message's type and size field).
void ApplyHumanTitle(KXHuman& rHuman, const uint8_t* pRecord, int32_t nType, size_t uSize);

// Rewrites a working copy of an 867 message as the brief form shows it: only the look, no affects.
void RewriteBriefCreateHuman(uint8_t* pRecord);

// Point at the own character's position once a creation message named it (null before).
extern float* g_pMyPositionA;
extern float* g_pMyPositionB;
