/*
 * Builds a language pack in memory, scrambles it and puts it where the game looks for the selected
 * language.
 */
#include "fuzz/seeds/pack_seeds.h"

#include "packs/game_file.h"
#include "packs/language.h"
#include "platform/base/bytes.h"

namespace qelfuzz {

Bytes BuildPlainPack(const std::vector<std::pair<std::string, std::string>>& vEntries) {
    // The data begins after 8 magic bytes, a 4-byte count and, for each entry, its name plus 10
    // bytes (2 for the name length, 4 each for offset and size). One entry named "a.txt" puts its
    // data at 12 + 5 + 10 = 27.
    uint32_t dwAt = 12;
    for (const auto& entry : vEntries) {
        dwAt += static_cast<uint32_t>(entry.first.size()) + 10;
    }
    plat::ByteWriter writer;
    // Seven characters and the literal's terminating zero make the 8 bytes.
    writer.WriteBytes("QELPAK1", 8);
    writer.WriteU32(static_cast<uint32_t>(vEntries.size()));
    for (const auto& [strName, strContent] : vEntries) {
        writer.WriteU16(static_cast<uint16_t>(strName.size()));
        writer.WriteBytes(strName.data(), strName.size());
        writer.WriteU32(dwAt);
        writer.WriteU32(static_cast<uint32_t>(strContent.size()));
        dwAt += static_cast<uint32_t>(strContent.size());
    }
    for (const auto& entry : vEntries) {
        writer.WriteBytes(entry.second.data(), entry.second.size());
    }
    return writer.Take();
}

void ScramblePackImage(Bytes& vImage) {
    if (vImage.size() > 8) {
        ScramblePackBytes(vImage.data() + 8, static_cast<uint32_t>(vImage.size() - 8), 8);
    }
}

void InstallPack(const Bytes& vPlainImage) {
    Bytes vStored = vPlainImage;
    ScramblePackImage(vStored);
    WriteGameFile(std::string("Lang\\") + GetSelectedLanguageCode() + ".pak", vStored);
    DropPackIndex();
}

} // namespace qelfuzz
