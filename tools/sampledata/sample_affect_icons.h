// The sample affect icons (one picture of 16 x 16 cells and interface set 29 over it) and the texts of the
// field HUD: the time formats, the prize countdown, the board and teleport captions, the safe-spot notice.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int kAffectIconSet = 29;
constexpr int kAffectIconTexture = 950;
constexpr int kAffectIconCell = 16;
constexpr int kAffectIconColumns = 16;
constexpr int kAffectIconRows = 12; // frames 0..191: every icon number an affect type gives (up to 177)
inline constexpr const char* kAffectIconPicture = "UI\\qel_affect_icons.qet";

// The colour of texel (x, y) of icon frame n: a dark one-texel frame around a fill of the frame's own colour.
uint32_t AffectIconTexel(int nFrame, int x, int y);
uint32_t AffectIconFill(int nFrame);
Bytes BuildAffectIconPicture();

struct SampleHudText {
    int m_nId;
    const char* m_szText;
};
const std::vector<SampleHudText>& SampleAffectTexts();

// Adds the icons and the texts to a folder that already holds the scene files (it patches their lists).
bool WriteAffectIconFiles(const std::filesystem::path& folder);

} // namespace sampledata
