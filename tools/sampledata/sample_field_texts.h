// The field scene's sample text files and numbered texts: the help pages and interface guide (coloured
// description lines), the other quest subject files, more subjects for the fixed teleport list's names, the
// texts the help, board, quest and teleport windows and the recovery read, and the guild emblem address.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {

std::string BuildHelpInterfaceText();
std::string BuildHelpCommandText();
std::string BuildHelpEtcText();
// Interface guide page 1..3.
std::string BuildGuidePageText(int nPage);
const std::vector<SampleNumberedText>& SampleFieldTexts();
// The emblem server's address in the sample GM.ini (the test server's HTTP port, or another one a run's own
// test server serves on).
constexpr int kSampleEmblemHttpPort = 5080;
std::string SampleGuildMarkUrl(int nPort = kSampleEmblemHttpPort);

// Writes the files; patches "UI\strdef.bin" (its entries added) and the quest subjects (lines appended), so
// it runs after the scenes' writer.
bool WriteFieldTextFiles(const std::filesystem::path& folder);

} // namespace sampledata
