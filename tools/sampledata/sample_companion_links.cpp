// The doll and mercenary link commands' usage text; its number lies above the binary table's entries, so
// it goes into "UI\strdef.txt".
#include "sampledata/sample_companion_links.h"

#include <string>

#include "sampledata/sample_data.h"

namespace sampledata {

bool WriteCompanionLinkFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.txt");
    Bytes v;
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    const std::string strKey = "4693\t";
    if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
        return true; // another writer's text
    }
    if (!strText.empty() && strText.back() != '\n') {
        strText += "\r\n";
    }
    strText += strKey + "linkdoll [0-49|s40-s49]   linkmerc [0-5]\r\n";
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace sampledata
