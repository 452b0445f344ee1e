// The numbered texts of the chat, party and kill-log lines, the guild invitation and the gain texts; each
// written only where no other writer filled the entry.
#include "sampledata/sample_chat_messages.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {
namespace {

const std::pair<int, const char*> kTexts[] = {
    {62, "%s joined the party."},
    {63, "You joined the party of %s."},
    {148, "Experience +%d"},
    {226, "Notice from %s"},
    {259, "Event"},
    {260, "News"},
    {305, "CP -%d"},
    {407, "The field is closing. Leave now?"},
    {1945, "Exp +%d"},
    {1946, "[%02d:%02d:%02d] Killer[%s] "},
    {1994, "%s invites you to a guild."},
    {1995, "[%s] Do you want to join?"},
};

} // namespace

bool WriteChatMessageFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    return AddMissingStrdefBinTexts(path, kTexts);
}

} // namespace sampledata
