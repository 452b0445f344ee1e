// The casino shell's sample files: "UI\casino_bgm.txt" with its short tracks under "music\", and the
// numbered texts of the shell, the result banner and the three table buttons (w11-casino).
#pragma once
#include <filesystem>
#include <string>

namespace sampledata {

// The track list: ENABLE 1, tracks for Tui Tong Zi, the slot machine and blackjack, one refused value.
std::string BuildCasinoMusicListText();
// Writes the list and its tracks, and fills the empty "UI\strdef.bin" entries these texts use.
bool WriteCasinoShellFiles(const std::filesystem::path& folder);

} // namespace sampledata
