// Sample data of the HUD buttons: the system menu panel with its four buttons, the HUD's system menu and
// reconnect panel buttons, the reconnect panel's value, hunt and save buttons, and the texts they show.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_scenes.h"

namespace sampledata {

class ControlFileWriter;

// The controls the layout still lacks (the system menu parked hidden in the middle of the screen).
void AddHudButtonControls(ControlFileWriter& w);
// The numbered texts 319, 452, 476..480 and 1766 (where still empty) and the UI strings 226, 227, 229, 230.
const std::vector<SampleNumberedText>& SampleHudButtonTexts();
bool WriteHudButtonFiles(const std::filesystem::path& folder);

} // namespace sampledata
