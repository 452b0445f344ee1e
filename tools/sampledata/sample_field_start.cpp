// The field start's sample files: its texts and the sound it plays once.
#include "sampledata/sample_field_start.h"

#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"

namespace sampledata {

// Every line starts with its six-digit colour and one space, and ends in a bare line feed.
std::string BuildNoticeText() {
    return "FFDD55 Welcome to the sample world.\n"
           "FFFFFF Walk with a left click on the ground; hold it to step.\n"
           "FFFFFF Press the keys shown on the help window for the windows.\n"
           "AAFFAA The test server answers every request of this sample.\n";
}

std::string BuildMix4DescText() {
    return "FFFFFF Put three items into the slots.\n"
           "FFFFFF The combine button joins them into one.\n"
           "FF8080 Items used up by a failed combine are lost.\n";
}

namespace {

// The sound the field start plays once (a short chime), listed unless the list has it already.
constexpr int kFieldStartSound = 102;

// Running this again adds nothing: once the list names the sound, it returns true without writing
// the wave or the list.
bool AddFieldStartSound(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "sound\\soundlist.txt");
    Bytes v;
    // A list that cannot be read counts as empty and is then created with this one line.
    ReadFileBytes(list, v);
    std::string strList(v.begin(), v.end());
    // The tab belongs to the key, so 1020 does not pass for 102; the line break in the search does
    // the same for 2102.
    const std::string strKey = std::to_string(kFieldStartSound) + "\t";
    if (strList.starts_with(strKey) || strList.find("\n" + strKey) != std::string::npos) {
        return true;
    }
    const char* szWave = "sound\\qelfieldstart.wav";
    if (!strList.empty() && strList.back() != '\n') {
        strList += "\r\n";
    }
    strList += strKey + szWave + "\t1\r\n";
    // The wave goes first, so a failed write leaves the list without a line for it.
    return WriteFileBytes(GameFilePath(folder, szWave), BuildToneWave(22050, 16, 1, 4410, 660.0)) &&
           WriteFileText(list, strList);
}

} // namespace

bool WriteFieldStartFiles(const std::filesystem::path& folder) {
    return WriteFileText(GameFilePath(folder, "notice.txt"), BuildNoticeText()) &&
           WriteFileText(GameFilePath(folder, "UI\\mix4desc.txt"), BuildMix4DescText()) && AddFieldStartSound(folder);
}

} // namespace sampledata
