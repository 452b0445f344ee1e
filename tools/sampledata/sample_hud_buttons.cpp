// Sample data of the HUD buttons: the system menu and the auto-reconnect panel's controls and texts.
#include "sampledata/sample_hud_buttons.h"

#include <fstream>

#include "sampledata/sample_field_own_data.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

constexpr uint32_t kMenuColour = 0xE0202830;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kExitColour = 0xFF903030;
constexpr int32_t kNoText = -1;
constexpr int32_t kHuntPanel = 66817;
constexpr int32_t kSystemMenu = 65879;

void AddButton(ControlFileWriter& w, int32_t nId, int32_t nParent, int32_t nX, int32_t nY, int32_t nW, int32_t nH,
               uint32_t dwColour) {
    if (!w.HasControl(nId)) {
        w.Button(nId, nParent, -1, nX, nY, nW, nH, dwColour, 1, kNoText);
    }
}

} // namespace

void AddHudButtonControls(ControlFileWriter& w) {
    // The system menu (the scene centres it): channels, logout, exit and close, top to bottom; hidden until
    // its HUD button.
    if (!w.HasControl(kSystemMenu)) {
        w.Panel(kSystemMenu, 0, -1, 352, 264, 320, 240, kMenuColour, 4, 0);
    }
    AddButton(w, 65880, kSystemMenu, 80, 30, 160, 34, kButtonColour);
    AddButton(w, 65881, kSystemMenu, 80, 80, 160, 34, kButtonColour);
    AddButton(w, 65882, kSystemMenu, 80, 130, 160, 34, kExitColour);
    AddButton(w, 65883, kSystemMenu, 80, 186, 160, 34, kButtonColour);
    // The system menu and reconnect panel buttons, just right of the HUD bar.
    AddButton(w, 65796, 0, 774, 714, 22, 22, kButtonColour);
    AddButton(w, 66570, 0, 774, 740, 22, 22, kButtonColour);
    // The HUD menu panel's button (it shows and hides the panel with the quick menu row).
    AddButton(w, 65787, 0, 800, 740, 22, 22, kButtonColour);
    // The reconnect panel's value, hunt-state, hunt-mode, patrol and save buttons under its two options.
    AddButton(w, 66819, kHuntPanel, 55, 48, 20, 18, kButtonColour);
    AddButton(w, 66820, kHuntPanel, 150, 48, 20, 18, kButtonColour);
    AddButton(w, 65802, kHuntPanel, 10, 68, 24, 18, kButtonColour);
    AddButton(w, 65803, kHuntPanel, 40, 68, 24, 18, kButtonColour);
    AddButton(w, 65804, kHuntPanel, 70, 68, 24, 18, kButtonColour);
    AddButton(w, 267552, kHuntPanel, 150, 68, 40, 18, 0xFF309040);
    // (w17-rank) the ranking button, right of the system menu button.
    AddButton(w, 657897, 0, 800, 714, 22, 22, kButtonColour);
}

const std::vector<SampleNumberedText>& SampleHudButtonTexts() {
    static const std::vector<SampleNumberedText> s_v = {
        {319, "Tem certeza?"},
        {452, "Modo de chat:"},
        {476, "Caca automatica: pocao %d%%, montaria %d%%"},
        {477, "Montaria: cuidado desligado"},
        {478, "Montaria: alimentar abaixo de %d%%"},
        {479, "Pocao: uso desligado"},
        {480, "Pocao: usar abaixo de %d%%"},
        {1766, "Macro CC gravado com sucesso."},
    };
    return s_v;
}

bool WriteHudButtonFiles(const std::filesystem::path& folder) {
    if (!PatchEmptyEntries(GameFilePath(folder, "UI\\strdef.bin"), SampleHudButtonTexts())) {
        return false;
    }
    std::ofstream out(GameFilePath(folder, "UI\\UIString.txt"), std::ios::binary | std::ios::app);
    out << "226 Arma\r\n227 Magia\r\n229 Desligado\r\n230 Apoio\r\n";
    return static_cast<bool>(out);
}

} // namespace sampledata
