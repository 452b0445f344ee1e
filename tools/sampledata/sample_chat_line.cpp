// The chat window's lists and channel menu as the sample field shows them, and the chat line's texts: the
// flood notice, the reply name, the placeholder, the localised command words and their refusals, and the
// experience and kill switch lines; each text written only where no other writer filled the entry.
#include "sampledata/sample_chat_line.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {
namespace {

constexpr int32_t kNoText = -1;
constexpr uint32_t kListColour = 0x60000000;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kMenuColour = 0xC0202020;

const std::pair<int, const char*> kTexts[] = {
    {33, "You are typing too fast."},
    {61, "Reply"},
    {191, "Type a message here"},
    {234, "mover"},
    {370, "You cannot found a guild."},
    {373, "Only a guild officer can hand the guild over."},
    {386, "guildcreate"},
    {387, "guildhand"},
    {388, "guildinvite"},
    {389, "speak"},
    {390, "guildwar"},
    {391, "guildout"},
    {496, "lockitem"},
    {497, "unlockitem"},
    {1933, "Show Exp : OFF"},
    {1934, "Show Exp : ON"},
    {1935, "Show KILL : OFF"},
    {1936, "Show KILL : ON"},
};

} // namespace

void AddChatLineControls(ControlFileWriter& w) {
    // The chat list stands above the input line (the field's layout moves it there), the system lines above it.
    if (w.HasControl(65667) || w.HasControl(90128)) {
        return;
    }
    w.ListBox(65667, 0, -1, 100, 4, 10, 660, 300, 64, kListColour, 4, 1, 2);
    w.ListBox(65944, 0, -1, 100, 3, 10, 600, 300, 48, kListColour, 4, 1, 2);
    w.Button(90114, 0, -1, 254, 746, 56, 16, kButtonColour, 1, kNoText);
    w.Panel(90128, 0, -1, 254, 600, 60, 8 * 18 + 4, kMenuColour, 4, 0);
    for (int32_t i = 1; i < 8; ++i) {
        w.Button(90129 + i, 90128, -1, 2, 2 + 18 * i, 56, 16, kButtonColour, 1, kNoText);
    }
}

bool WriteChatLineFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    v.resize(kStrdefBinTextBytes);
    for (const auto& [nId, szText] : kTexts) {
        uint8_t* pEntry = v.data() + size_t(nId) * kStringTableEntrySize;
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's text
        }
        const size_t uLength = std::min(std::strlen(szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            pEntry[i] = uint8_t(i < uLength ? uint8_t(szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

} // namespace sampledata
