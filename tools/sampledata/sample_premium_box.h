// Sample data of the elemental-scroll macro and the premium box window: the box window's layout controls
// (82443 with its buttons, grids, texts, luck bar and the eleven reel cells), the grade frame pictures, the
// needed ring 3914, the scrolls of the three families, the premium items 5380..5382 and their texts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sampledata {

class ControlFileWriter;

// The grade frame set: five 40 x 40 frames side by side in one picture, rim colour by grade.
constexpr int kSampleGradeFrameSet = 341;
constexpr int kSampleGradeFrameTexture = 341;
constexpr uint32_t kSampleGradeFrameSide = 40;
// The item icon set of the sample grids, whose row n is icon number n.
constexpr int kSampleItemIconSet = 526;
// The reel: eleven cells of 44 x 44 design units at x -44 .. 396 of the window (the reel moves them along
// the window's own x; cell 8, the winner's, comes to rest at 5 x 44).
constexpr int32_t kSampleReelCellSide = 44;
constexpr int32_t kSampleReelY = 150;
constexpr int32_t kSamplePremiumWindowX = 180;
constexpr int32_t kSamplePremiumWindowY = 90;
constexpr int32_t kSamplePremiumWindowWidth = 440;
constexpr int32_t kSamplePremiumWindowHeight = 330;

// The rim colour of grade frame g (0..4) and the texels of the frame picture (ARGB, row by row).
uint32_t GradeFrameColour(int nFrame);
std::vector<uint32_t> BuildGradeFrameTexels();

// The box opening (3845, 104 bytes) of a box tier with eleven sample prizes, the roll result (3846, 218
// bytes) with twenty prizes of grades 1..5 in turn, and the scroll macro's 1877 (28 bytes): for the tests,
// the fuzz seeds and the scenarios.
std::vector<uint8_t> BuildSampleItemRoll3845(int16_t nLuck, uint8_t byBoxTier, int8_t nKeyTier);
std::vector<uint8_t> BuildSampleItemRoll3846(int16_t nBoxTier, int16_t nWinner, int16_t nLuck);
std::vector<uint8_t> BuildSampleFieldValues1877(int32_t nItemCode, int32_t nX, int32_t nY);

void AddPremiumBoxControls(ControlFileWriter& w);
// The grade frame picture, its interface list record and its set (after the grid writer, which writes both
// lists afresh).
bool WritePremiumFramePictures(const std::filesystem::path& folder);
// Texts, the frame picture with its list record and set, and the items (patched into "ItemList.bin"). Runs
// after the item and grid writers.
bool WritePremiumBoxFiles(const std::filesystem::path& folder);

} // namespace sampledata
