// The field's main window family in the sample layout, and the hell store's description file.
#include "sampledata/sample_window_family.h"

#include "sampledata/sample_data.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

constexpr uint32_t kFamilyWindowColour = 0xD0182838;
constexpr uint32_t kFamilyButtonColour = 0xFF406080;
constexpr uint32_t kFamilyWhite = 0xFFFFFFFF;
constexpr int32_t kNoCaption = -1;
// Width of the left place up to the inventory's place, and the inventory's width.
constexpr int32_t kLeftPlaceWidth = 514 - 287;
constexpr int32_t kSideHeight = 420;

void Window(ControlFileWriter& w, int32_t nId, int32_t nY, int32_t nWidth, int32_t nHeight) {
    if (!w.HasControl(nId)) {
        w.Panel(nId, 0, -1, kFieldParkedX, nY, nWidth, nHeight, kFamilyWindowColour, 4, 1);
    }
}

} // namespace

void AddWindowFamilyControls(ControlFileWriter& w) {
    Window(w, 65686, 0, kLeftPlaceWidth, kSideHeight);    // cargo
    Window(w, 65692, 440, kLeftPlaceWidth, kSideHeight);  // NPC shop
    Window(w, 65567, 880, kLeftPlaceWidth, kSideHeight);  // skill
    Window(w, 576, 1320, 360, 300);                       // trade
    Window(w, 475136, 1640, 260, 320);                    // party
    if (!w.HasControl(65790)) {
        w.Button(65790, 576, -1, 200, 260, 60, 24, kFamilyButtonColour, 1, kNoCaption);
        w.Button(65791, 576, -1, 280, 260, 60, 24, kFamilyButtonColour, 1, kNoCaption);
    }
    if (!w.HasControl(619)) {
        w.Text(619, 576, -2, 20, 230, 120, 14, kFamilyWhite, 0, 0, 1, 0, kNoCaption);
        w.Text(603, 576, -2, 200, 230, 120, 14, kFamilyWhite, 0, 0, 1, 0, kNoCaption);
    }
    // The small map's corner label.
    if (!w.HasControl(12841)) {
        w.Text(12841, 0, -2, kFieldParkedX, 1980, 120, 14, kFamilyWhite, 0, 0, 1, 0, kNoCaption);
    }
}

std::string BuildHellStoreDescText() {
    return "FFFFFF Trade your hell points for the goods below.\n"
           "FFFF80 Each good costs the points shown beside it.\n"
           "FF8080 Points spent are not given back.\n";
}

bool WriteWindowFamilyFiles(const std::filesystem::path& folder) {
    return WriteFileText(GameFilePath(folder, "UI\\hellStoredesc.txt"), BuildHellStoreDescText());
}

} // namespace sampledata
