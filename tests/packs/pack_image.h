// Test helpers for language packs: images built byte by byte (so that broken ones can be made
// too), a parser of the index, and a fixture that owns the game folder, language and index.
#pragma once
#include "packs/game_file.h"
#include "packs/language.h"
#include "platform/base/bytes.h"
#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qelpacktest {

using qeltest::ScopedGameFolder;

struct PackRecord {
    std::string strName;
    uint32_t dwOffset;
    uint32_t dwSize;
};

// Magic, count and records; dwCount may differ from the records given.
inline std::vector<uint8_t> PackHead(uint32_t dwCount, const std::vector<PackRecord>& vRecords) {
    plat::ByteWriter writer;
    writer.WriteBytes("QELPAK1", 8);
    writer.WriteU32(dwCount);
    for (const PackRecord& record : vRecords) {
        writer.WriteU16(static_cast<uint16_t>(record.strName.size()));
        writer.WriteBytes(record.strName.data(), record.strName.size());
        writer.WriteU32(record.dwOffset);
        writer.WriteU32(record.dwSize);
    }
    return writer.Take();
}

// Scrambles (or unscrambles) an image from offset 8 on.
inline std::vector<uint8_t> Scrambled(std::vector<uint8_t> vImage) {
    if (vImage.size() > 8) {
        ScramblePackBytes(vImage.data() + 8, static_cast<uint32_t>(vImage.size() - 8), 8);
    }
    return vImage;
}

// A well-formed pack of (name, content) pairs in the order given (duplicates allowed).
inline std::vector<uint8_t> MakePack(const std::vector<std::pair<std::string, std::string>>& vEntries) {
    uint32_t dwIndexSize = 12;
    for (const auto& entry : vEntries) {
        dwIndexSize += static_cast<uint32_t>(entry.first.size()) + 10;
    }
    std::vector<PackRecord> vRecords;
    std::string strData;
    for (const auto& [strName, strContent] : vEntries) {
        vRecords.push_back(
            {strName, dwIndexSize + static_cast<uint32_t>(strData.size()), static_cast<uint32_t>(strContent.size())});
        strData += strContent;
    }
    std::vector<uint8_t> vImage = PackHead(static_cast<uint32_t>(vRecords.size()), vRecords);
    vImage.insert(vImage.end(), strData.begin(), strData.end());
    return Scrambled(std::move(vImage));
}

// The index of a pack image as written, records in file order; false when it is malformed.
inline bool ParsePack(std::vector<uint8_t> vImage, std::vector<PackRecord>& vOut) {
    vOut.clear();
    if (vImage.size() < 12) {
        return false;
    }
    vImage = Scrambled(std::move(vImage));
    plat::ByteReader reader(vImage);
    uint32_t dwCount = 0;
    if (!reader.Skip(8) || !reader.ReadU32(dwCount)) {
        return false;
    }
    for (uint32_t i = 0; i < dwCount; ++i) {
        uint16_t wLength = 0;
        PackRecord record;
        if (!reader.ReadU16(wLength) || !reader.ReadString(record.strName, wLength) ||
            !reader.ReadU32(record.dwOffset) || !reader.ReadU32(record.dwSize)) {
            return false;
        }
        vOut.push_back(record);
    }
    return true;
}

inline std::vector<uint8_t> FileBytes(const std::string& strNative) {
    std::string str = ScopedGameFolder::Read(strNative);
    return std::vector<uint8_t>(str.begin(), str.end());
}

// A game folder of its own, the selected language and a fresh pack index for every test.
class PackFolderTest : public testing::Test {
protected:
    PackFolderTest() : m_nOldLanguage(g_nSelectedLanguage) { DropPackIndex(); }
    ~PackFolderTest() override {
        DropPackIndex();
        g_nSelectedLanguage = m_nOldLanguage;
    }

    // Writes Lang/<code>.pak for the given language index.
    static void WritePack(int nLanguage, const std::vector<uint8_t>& vImage) {
        ScopedGameFolder::Write(std::string("Lang/") + GetLanguageCode(nLanguage) + ".pak", vImage);
    }
    static std::string ReadEntry(const char* szPath) {
        std::vector<uint8_t> v;
        return ReadPackEntry(szPath, v) ? std::string(v.begin(), v.end()) : std::string("<none>");
    }

    ScopedGameFolder m_folder;
    int m_nOldLanguage;
};

} // namespace qelpacktest
