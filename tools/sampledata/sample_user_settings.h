// The user settings file a fresh installation has: frames paced at 60 a second. A player's own file is
// never replaced.
#pragma once
#include <filesystem>
#include <string>

namespace sampledata {

// The file's bytes as the launcher's settings writer leaves them for these keys in a new file.
std::string BuildFreshUserSettingsText();
// Writes "使用者設定.ini" into the folder when it has none; true when the folder has the file afterwards.
bool WriteFreshUserSettingsFile(const std::filesystem::path& folder);

} // namespace sampledata
