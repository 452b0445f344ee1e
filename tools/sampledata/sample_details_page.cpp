/*
 * Adds a details page to the character window and supplies its texts. AddDetailsPageControls
 * creates the panel and its two sections of eight label and value rows, while
 * WriteDetailsPageFiles adds the numbered texts to "UI\strdef.txt". SampleDetailsRowLabel and
 * SampleDetailsRowValue give the sample contents for the same section and row indices.
 */
#include "sampledata/sample_details_page.h"

#include <utility>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

constexpr int32_t kCharacterWindowId = 65696;
// Row k uses the first id plus k, so section 0 has labels 67750..67757 and values 67768..67775.
// The hidden ids lie between these runs.
constexpr int32_t kLabelFirstIds[2] = {67750, 67759};
constexpr int32_t kValueFirstIds[2] = {67768, 67779};
constexpr int32_t kHiddenIds[4] = {67758, 67776, 67777, 67778};
constexpr uint32_t kPageColour = 0xFF1A1612;
constexpr uint32_t kLabelColour = 0xFFC8C0B0;
constexpr uint32_t kValueColour = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;
// The numbered texts: the missing-material notice and the two table headers.
constexpr std::pair<const char*, const char*> kTexts[] = {
    {"274", "Place the required materials first."}, {"2940", "Basic"}, {"2941", "Combat"}};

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

// Section 1, row 2 gives 10 * (8 + 2) + 7 = 107, so each of the sixteen rows shows a different
// number.
std::string SampleDetailsRowValue(int nSection, int k) {
    return std::to_string(10 * (nSection * 8 + k) + 7);
}

bool WriteDetailsPageFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "UI" / "strdef.txt";
    Bytes v;
    // A missing file leaves v empty, and the write at the end then creates it.
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    // Written again into the same folder, the file keeps one line per text.
    for (const auto& [szId, szText] : kTexts) {
        // The tab ends the number, so "274" does not match a line for 2740; requiring the start of
        // a line rules out 1274.
        const std::string strKey = std::string(szId) + "\t";
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue;
        }
        // Closes an unterminated last line, which would otherwise swallow the new entry.
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace sampledata
