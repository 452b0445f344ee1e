// The field start's sample text files.
#include "sampledata/sample_field_start.h"

#include "sampledata/sample_data.h"

namespace sampledata {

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

bool WriteFieldStartFiles(const std::filesystem::path& folder) {
    return WriteFileText(GameFilePath(folder, "notice.txt"), BuildNoticeText()) &&
           WriteFileText(GameFilePath(folder, "UI\\mix4desc.txt"), BuildMix4DescText());
}

} // namespace sampledata
