// The sample guild emblem: a 16 x 12 24-bit uncompressed bitmap file as the emblem server hands it out.
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int32_t kSampleEmblemGuild = 7;
constexpr const char* kSampleEmblemFileName = "b01000007.bmp";

// 630 bytes (632 with bPadded); the left half one colour, the right half the other (0xRRGGBB each).
Bytes BuildGuildEmblemBitmap(uint32_t dwLeft, uint32_t dwRight, bool bPadded = false);
// The sample guild's emblem: red left, white right.
Bytes BuildSampleGuildEmblem();
// The emblem under "guild\" of the folder (what an emblem server would serve).
bool WriteGuildEmblemFiles(const std::filesystem::path& folder);

} // namespace sampledata
