// The casino shell's sample files; each text written only where no other writer filled the entry.
#include "sampledata/sample_casino_shell.h"

#include <string>
#include <utility>

#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

const std::pair<int, const char*> kTexts[] = {
    {2086, "Tui Tong Zi"},
    {2089, "Gold"},
    {2090, "Cash"},
    {2091, "Honor"},
    {2120, "Slot Machine"},
    {2175, "Ranking"},
    {2250, "Sic Bo"},
    {2270, "Roulette"},
    {2290, "Blackjack"},
    {2360, "Baccarat"},
    {2380, "Hi-Lo"},
    {2400, "Horse Race"},
    {2421, "Rules"},
    {2427, "not offered"},
    {2509, "History"},
    {2529, "Paid %s (net %s)"},
    {2534, "WIN +%s %s"},
    {2535, "LOSE -%s %s"},
    {2536, "PUSH - stake returned"},
    {2537, "BIG WIN! +%s %s"},
    {2771, "Sic Bo|Roulette|Blackjack|Baccarat|Hi-Lo|Horse Race|Slots|Tui Tong Zi"},
};

constexpr const char* kTrackFiles[] = {"music\\casino_ttz.mp3", "music\\casino_slot.mp3", "music\\casino_blackjack.mp3",
                                       // (w17-horse) the roulette table and the horse race
                                       "music\\casino_roulette.mp3", "music\\casino_horserace.mp3"};
// (w17-bacc) the baccarat and Hi-Lo tracks
constexpr const char* kCardTableTrackFiles[] = {"music\\casino_baccarat.mp3", "music\\casino_hilo.mp3"};

// All of these numbers lie above the binary table's 2000 entries: they go into "UI\strdef.txt".
bool WriteTexts(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace

std::string BuildCasinoMusicListText() {
    return "# casino music: one track per table, names relative to music\\\r\n"
           "ENABLE 1\r\n"
           "TTZ casino_ttz.mp3\r\n"
           "slot casino_slot.mp3\r\n"
           "BLACKJACK casino_blackjack.mp3\r\n"
           // (w17-bacc) baccarat and Hi-Lo
           "BACCARAT casino_baccarat.mp3\r\n"
           "HILO casino_hilo.mp3\r\n"
           // (w17-horse) the roulette table and the horse race
           "ROULETTE casino_roulette.mp3\r\n"
           "HORSERACE casino_horserace.mp3\r\n"
           // (w17-sicbo) the Sic Bo track, written with the Sic Bo pictures
           "SICBO casino_sicbo.mp3\r\n"
           "# refused: it would leave the music folder\r\n"
           "HILO ..\\login.mp3\r\n";
}

bool WriteCasinoShellFiles(const std::filesystem::path& folder) {
    const std::string strList = BuildCasinoMusicListText();
    if (!WriteFileBytes(GameFilePath(folder, "UI\\casino_bgm.txt"), Bytes(strList.begin(), strList.end()))) {
        return false;
    }
    for (const char* szTrack : kTrackFiles) {
        if (!WriteFileBytes(GameFilePath(folder, szTrack), BuildSilentMp3(1500))) {
            return false;
        }
    }
    for (const char* szTrack : kCardTableTrackFiles) {
        if (!WriteFileBytes(GameFilePath(folder, szTrack), BuildSilentMp3(1500))) {
            return false;
        }
    }
    return WriteTexts(folder);
}

} // namespace sampledata
