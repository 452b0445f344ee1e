// Sample data of the compact HUD and the party list window: the HUD picture sheet (UI texture 305, large
// enough for the restyled skill bar), texture sets 990-998, the party list window's controls and a user
// settings text that selects HUDStyle 2.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

constexpr int kHudSheetWidth = 640;
constexpr int kHudSheetHeight = 560;
constexpr const char* kHudSheetPicture = "UI\\hud_sheet_v305.qet";
// The game-folder file the compact-HUD runs copy over the user settings file.
constexpr const char* kCompactHudSettingsFile = "settings_hudstyle2.ini";

// The sheet's colour at a pixel: each cut rectangle has its own plain colour (frame ring, gauge rows).
uint32_t HudSheetTexel(int x, int y);
Bytes BuildHudSheetPicture();
// The user settings lines of the compact HUD.
std::string BuildCompactHudSettingsText();
void AddHudPanelsControls(ControlFileWriter& w);

// One leader of a party list page.
struct SampleListaGrupoLeader {
    std::string strName;     // at most 16 bytes are written
    std::string strPassword; // at most 16 bytes are written
    int32_t nOpen = 1;
    int32_t nMembers = 1;
};
// A 424-byte MSG_ListaGrupo page (52657) with the count as claimed (which may differ from the leaders
// written, at most ten), the update flag and the total; the size field says uSize.
Bytes BuildListaGrupoPage(int32_t nCount, const std::vector<SampleListaGrupoLeader>& vLeaders, int32_t nTotalPages,
                          uint8_t byUpdate = 0, uint16_t uSize = 424);
bool WriteHudPanelsFiles(const std::filesystem::path& folder);

} // namespace sampledata
