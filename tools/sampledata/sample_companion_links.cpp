// The doll and mercenary link commands' usage text; its number lies above the binary table's entries, so
// it goes into "UI\strdef.txt".
#include "sampledata/sample_companion_links.h"

#include <utility>

#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

bool WriteCompanionLinkFiles(const std::filesystem::path& folder) {
    static const std::pair<int, const char*> kTexts[] = {{4693, "linkdoll [0-49|s40-s49]   linkmerc [0-5]"}};
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
