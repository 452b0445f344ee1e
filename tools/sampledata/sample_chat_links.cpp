#include "sampledata/sample_chat_links.h"

#include <string>
#include <utility>

#include "sampledata/sample_data.h"

namespace sampledata {

namespace {

constexpr std::pair<int, const char*> kTexts[] = {
    {2230, "This item link has expired."},
    {2231, "Up to 2 item links in one message."},
    {2232, "The message is too long; the item links were removed."},
    {2233, "This item cannot be linked."},
    {2234, "There is no room for the item in the chat box."},
    {4692, "Cannot link: you do not have it, it is not out, or the companion system is closed."},
};

} // namespace

// All of these numbers lie above the binary table's 2000 entries.
bool WriteChatLinkFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.txt");
    Bytes v;
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    for (const auto& [nId, szText] : kTexts) {
        const std::string strKey = std::to_string(nId) + "\t";
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue; // another writer's text
        }
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace sampledata
