// The sample minimap marks ("minimap.dat": a few named places around the town) and the field layout's
// minimap controls: the minimap panel, the compass needle, the position text and the server text.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sampledata {

class ControlFileWriter;

constexpr int32_t kFieldMinimapPanelId = 289;
constexpr int32_t kFieldMinimapCompassId = 291;
constexpr int32_t kFieldMinimapCoordTextId = 771;
constexpr int32_t kFieldMinimapServerTextId = 6137;
// Where the layout puts the minimap panel (design units) and its size (the large minimap).
constexpr int32_t kFieldMinimapPanelX = 616;
constexpr int32_t kFieldMinimapPanelY = 8;
constexpr int32_t kFieldMinimapPanelSize = 400;
// A plain opaque ground colour stands in for the terrain picture of the minimap.
constexpr uint32_t kFieldMinimapPanelColour = 0xFF203828;

struct SampleMinimapMark {
    int nX;
    int nY;
    int nKind;
    int nLabelDx;
    int nLabelDy;
    const char* szName;
};
// The marks in file order.
const std::vector<SampleMinimapMark>& SampleMinimapMarks();
// The text of "minimap.dat".
std::string BuildMinimapText();
void AddMinimapControls(ControlFileWriter& w);
bool WriteMinimapFiles(const std::filesystem::path& folder);

} // namespace sampledata
