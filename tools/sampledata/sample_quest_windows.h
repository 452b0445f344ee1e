// The quest window's sample layout (four book tabs, subject and content lists, the close and notice
// buttons), the quest content files (20 lines per subject row), the hell store's description pages
// (lines 21..100) and the numbered texts the quest, notice, help and small windows' controls read. (w11-quest)
#pragma once
#include <filesystem>
#include <string>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// Written before the field's generic help and quest window controls, so these are the ones kept.
void AddQuestWindowControls(ControlFileWriter& w);
// Content file of book 1..4: nRows subject rows of 20 lines each, the last row nLastRowLines long (1..20).
std::string BuildQuestContentsText(int nBook, int nRows, int nLastRowLines);
// The hell store's description: the store's own first page (lines 0..20), then four pages of 20 lines.
std::string BuildHellStorePagesText();
// The four content files and the hell store description.
bool WriteQuestContentFiles(const std::filesystem::path& folder);
// Those files, then the empty "UI\strdef.bin" entries these windows use are filled (it runs after the
// writers that make the table).
bool WriteQuestWindowFiles(const std::filesystem::path& folder);

} // namespace sampledata
