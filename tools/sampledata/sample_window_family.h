// Sample data of the field's main window family: the cargo, NPC shop, skill, trade and party windows with
// the trade window's buttons and gold texts, the map's corner label, and "UI\hellStoredesc.txt".
#pragma once
#include <filesystem>
#include <string>

namespace sampledata {

class ControlFileWriter;

// The windows sized for their places (left place 287, 35; inventory 514, 0), written off screen: the
// toggles move them to their places when they open.
void AddWindowFamilyControls(ControlFileWriter& w);
// The hell store's description lines (coloured text lines).
std::string BuildHellStoreDescText();
bool WriteWindowFamilyFiles(const std::filesystem::path& folder);

} // namespace sampledata
