#include "sampledata/sample_details_page.h"

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kLabelFirstIds[2] = {67750, 67759};
constexpr int32_t kValueFirstIds[2] = {67768, 67779};
constexpr int32_t kHiddenIds[4] = {67758, 67776, 67777, 67778};
constexpr uint32_t kPageColour = 0xFF1A1612;
constexpr uint32_t kLabelColour = 0xFFC8C0B0;
constexpr uint32_t kValueColour = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;

constexpr const char* kLabels[2][8] = {
    {"Level", "Strength", "Dexterity", "Vitality", "Energy", "Points", "Fame", "Gold"},
    {"Attack", "Defence", "Accuracy", "Dodge", "Critical", "Speed", "Resist", "Block"}};

} // namespace

void AddDetailsPageControls(ControlFileWriter& w) {
    w.Panel(kSampleDetailsPageId, kCharacterWindowId, -1, kSampleDetailsPageX, kSampleDetailsPageY,
            kSampleDetailsPageWidth, kSampleDetailsPageHeight, kPageColour, 4, 0);
    // Placed anywhere: the page lays its rows out itself.
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 8; ++k) {
            w.Text(kLabelFirstIds[s] + k, kSampleDetailsPageId, -2, 0, 20 * k, 100, 16, kLabelColour, 0, 0, 0, 0,
                   kNoText);
            w.Text(kValueFirstIds[s] + k, kSampleDetailsPageId, -2, 110, 20 * k, 100, 16, kValueColour, 0, 0, 0, 2,
                   kNoText);
        }
    }
    for (int32_t nId : kHiddenIds) {
        w.Text(nId, kSampleDetailsPageId, -2, 0, 0, 100, 16, kLabelColour, 0, 0, 0, 0, kNoText);
    }
}

std::string SampleDetailsRowLabel(int nSection, int k) {
    return nSection >= 0 && nSection < 2 && k >= 0 && k < 8 ? kLabels[nSection][k] : "";
}

std::string SampleDetailsRowValue(int nSection, int k) {
    return std::to_string(10 * (nSection * 8 + k) + 7);
}

bool WriteDetailsPageFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "UI" / "strdef.txt";
    Bytes v;
    ReadFileBytes(path, v);
    const std::string strMore = "274\tPlace the required materials first.\r\n2940\tBasic\r\n2941\tCombat\r\n";
    v.insert(v.end(), strMore.begin(), strMore.end());
    return WriteFileBytes(path, v);
}

} // namespace sampledata
