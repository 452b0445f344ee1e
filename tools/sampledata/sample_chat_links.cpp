/*
 * Passes its table of numbered link notices to AddMissingStrdefTxtTexts for "UI\strdef.txt" and
 * returns that call's result.
 */
#include "sampledata/sample_chat_links.h"

#include <string>
#include <utility>

#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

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
    // GameFilePath turns the backslash into a slash, so strdef.txt lands inside the UI folder on
    // every platform.
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
