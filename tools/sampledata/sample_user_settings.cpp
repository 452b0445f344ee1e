// The fresh installation's user settings file.
#include "sampledata/sample_user_settings.h"

#include "packs/settings.h"
#include "sampledata/sample_data.h"

#include <system_error>

namespace sampledata {

std::string BuildFreshUserSettingsText() {
    // Signature, the new file's comment line, then each key after its own comment line, CR LF throughout.
    return "\xEF\xBB\xBF"
           "; 使用者設定（啟動畫面的「遊戲設定」會自動寫入）\r\n"
           "; FPS 上限 30~240，0=跟螢幕同步（v407）\r\n"
           "MaxFPS=60\r\n";
}

bool WriteFreshUserSettingsFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kUserSettingsFileName;
    std::error_code error;
    // Whatever lies there is the player's: a setting chosen in the launcher, an explicit MaxFPS=0.
    if (std::filesystem::exists(path, error) || error) {
        return !error;
    }
    return WriteFileText(path, BuildFreshUserSettingsText());
}

} // namespace sampledata
