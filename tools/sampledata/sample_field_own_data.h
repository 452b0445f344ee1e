// Sample data of the own character's panels: the numbered texts the status panel, the enter-world
// notice and the prompts show, the HUD and character-window texts the layout still lacks, and sample
// messages of the own character's data and item slots.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {

class ControlFileWriter;

// The status panel's CP line: a 32-bit CP value and a 64-bit percentage, written as the data files do.
constexpr const char* kSampleCpText = "CP %d (%I64d%%)";

// The character-window and HUD texts of the status panel the other writers leave out (parked off screen).
void AddFieldOwnDataControls(ControlFileWriter& w);
// The texts 1036, 1835, 1943, 1944, 304, the class names and labels and the prompts, into "UI\strdef.bin"
// where the entry is still empty.
bool WriteFieldOwnDataFiles(const std::filesystem::path& folder);
// Writes the texts whose entries of the strdef file are still empty (another writer's text stays), then
// the check value again; false when the file is missing or short.
bool PatchEmptyEntries(const std::filesystem::path& path, const std::vector<SampleNumberedText>& vTexts);

struct SampleOwnDataMessage {
    std::string strName;
    Bytes vBytes;
};
// One well-formed message of each of 266, 276, 278, 825, 903, 904, 888, 373, 369, 890 and 886.
std::vector<SampleOwnDataMessage> BuildOwnDataMessages();

} // namespace sampledata
