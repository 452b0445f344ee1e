// The settings files: the user's "使用者設定.ini" (read, then rewritten with a changed key and read
// again) and the pack's "GM.ini"; the first byte picks which. Every text setting stays terminated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/pack_seeds.h"
#include "fuzz/seeds/settings_checks.h"
#include "packs/game_file.h"
#include "packs/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    // Only the lowest bit counts: 0 takes the user's file, 1 the pack's.
    const bool bGm = (input.TakeByte() & 1) != 0;
    const std::string strText(reinterpret_cast<const char*>(input.Data()), input.Size());
    // The settings outlive one call, so they go back to their defaults first; otherwise a result
    // could depend on the input before.
    GetSettings() = ClientSettings{};
    if (bGm) {
        qelfuzz::InstallPack(qelfuzz::BuildPlainPack({{"gm.ini", strText}}));
        ReadPackSettingsFile();
        qelfuzz::CheckSettingsTexts();
        DropPackIndex();
    } else {
        qelfuzz::WriteGameFile(kUserSettingsFileName, input.Data(), input.Size());
        ReadUserSettingsFile();
        qelfuzz::CheckSettingsTexts();
        // The two lines cover a key with a comment and one without. The count passed below must
        // match this array.
        const UserSettingLine aLines[] = {{"Resolution", "3", "; the window size"}, {"Font", "SimSun", nullptr}};
        WriteUserSettings(aLines, 2);
        // Cleared again so that the 3 checked below can only come from the rewritten file, not
        // from what the first read left in memory.
        GetSettings() = ClientSettings{};
        ReadUserSettingsFile();
        qelfuzz::CheckSettingsTexts();
        if (GetSettings().m_nResolution != 3) {
            __builtin_trap(); // the rewritten key is what the file says now
        }
    }
    // Both branches end here with whatever settings the input produced. The record gets its
    // defaults before the settings are applied over them. Nothing is compared, so only a crash or
    // a sanitizer report counts as a finding.
    DisplayRecord record{};
    SetDefaultDisplayRecord(record);
    ApplySettingsToDisplay(record);
    ApplyLoginTextOverrides();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const std::string strUser = "; user settings\r\nLanguage=en\r\nResolution=5\r\nWindow=1\r\nFontSize=14\r\n"
                                "FontWeight=700\r\nFont=Microsoft YaHei\r\nMusicVolume=40\r\nMaxFPS=60\r\n"
                                "BackgroundFPS=5\r\nAntialias=4\r\nHUDStyle=1\r\n";
    // The text opens with a UTF-8 byte order mark. The last hex escape ends at the S because that
    // is no hex digit; a key starting with A to F would be drawn into it.
    const std::string strGm = "\xEF\xBB\xBFServerIP=127.0.0.1\r\nWindowTitle=QEL test\r\nLoginWelcome=Welcome\r\n"
                              "UpdateURL=http://127.0.0.1:8080/update/\r\nLauncherButtonColor=#FF8800\r\n"
                              "LoginMusic0=music\\login.mp3\r\nLoginDemo=off\r\nReconnectSec=30\r\nTexDxt=1\r\n";
    // The picking byte is built by count, because a plain "\0" literal would convert to an empty
    // string and the first letter of the text would be taken instead.
    sink.AddText("user.ini", std::string(1, '\0') + strUser);
    sink.AddText("gm.ini", std::string(1, '\1') + strGm);
    sink.AddText("long_lines.ini", std::string(1, '\0') + "Font=" + std::string(600, 'x') + "\nWindow=0\n");
}
