// Skill-effect previews: the animated picture sheets of "UI/SkillFxPrev" with their manifest, the mapping
// from a skill-effect item to its look, and the look-effect step of the shop slot's render pass.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/d3d9.h"

constexpr int32_t kSkillFxLooks = 96;
constexpr int32_t kFirstSkillFxItem = 7201;
constexpr int32_t kLastSkillFxItem = 7282;
// The sheet: 7 x 6 cells of 224 x 168; cells 0..40 animate, cell 41 rests between two runs.
constexpr int32_t kSkillFxSheetColumns = 7;
constexpr int32_t kSkillFxCellWidth = 224;
constexpr int32_t kSkillFxCellHeight = 168;
constexpr int32_t kSkillFxRestCell = 41;
constexpr uint32_t kSkillFxRestMs = 900;

extern uint32_t g_aSkillFxPictureDurations[kSkillFxLooks];
extern plat::IDirect3DTexture9* g_apSkillFxPictures[kSkillFxLooks];
extern bool g_bSkillFxManifestRead;

// Reads "%d %u" pairs from the text until one fails; looks outside 0..95 are skipped, a later pair of a
// look replaces an earlier one.
void ParseSkillFxManifest(const char* pText, size_t uLength, uint32_t adwDurations[kSkillFxLooks]);
// ms of the look's animation (reads the manifest on the first call); 0 outside 0..95 or without a picture.
uint32_t GetSkillFxPictureDuration(int32_t nLook);
// The look's picture sheet, created on first use; null without one (a failed file zeroes the duration).
plat::IDirect3DTexture9* GetSkillFxPicture(int32_t nLook);
// The look an item 7201..7282 changes, or -1.
int32_t GetSkillFxLookOfItem(int32_t nItem);
// The sheet cell shown t ms into a period of duration + 900 ms.
int32_t GetSkillFxCell(uint32_t nDuration, uint32_t dwElapsed);
// Forgets the manifest and releases the pictures (tests, and a new run of the same process).
// test seam: tests go back to the program's start state
void ResetSkillFxPreviews();
