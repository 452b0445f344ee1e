// The start-up loaders of the item list, the skill data, the server list and the attribute grid.
#include "rules/data_files.h"

#include <cstring>
#include <string>

#include "packs/interop_constants.h"
#include "platform/base/file.h"
#include "platform/win/message_box.h"
#include "rules/client_log.h"
#include "rules/data_file_io.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"

namespace {

// Fills the global tables from binary files at start-up. A loader opens its file, zeroes its
// table, reads one block straight over it and then undoes the byte scrambling where the format has
// it. A short file is logged and still counts as loaded; only a file that can't be opened makes a
// loader return 0. The item loader finally replaces a few names with entries of the text table.
struct NamedItem {
    int m_nItemCode;
    int m_nTextId;
    const char* m_szDefault;
};
// Items whose names come from the numbered text table.
constexpr NamedItem kTextNamedItems[] = {
    {4533, 1903, "Moeda de 200 QP"},          {4534, 1904, "Moeda de 500 QP"},
    {4535, 1905, "Moeda de 1000 QP"},         {4616, 1906, "Passe de Missoes: 30 Dias"},
    {4617, 1907, "Passe de Missoes: 7 Dias"}, {4618, 1908, "Passe de Missoes: 15 Dias"},
    {4621, 1909, "Passe de Missoes: 1 Dia"},
};

// Zero-fills the whole field first, so the copy is terminated and no tail of a longer old name
// remains. With a capacity of 4, "Moeda" becomes "Moe" plus the zero; null text gives an empty
// name.
void CopyName(char* szOut, size_t uCapacity, const char* szText) {
    std::memset(szOut, 0, uCapacity);
    if (szText != nullptr) {
        std::memcpy(szOut, szText, strnlen(szText, uCapacity - 1));
    }
}

} // namespace

void SetDirectoryToExecutable() {
    // The whole folder is taken: a path cut at a fixed length could name some other folder.
    const std::string strFolder = plat::GetExecutableFolder();
    plat::SetCurrentDirectory(strFolder.c_str());
}

int LoadItemList() {
    StreamPtr pFile = OpenDataFile(kItemListFile, "rb");
    if (!pFile) {
        plat::MessageBoxA(nullptr, "Can't read ItemList.bin", "ERROR", plat::kMB_OK);
        return 0;
    }
    // The read leaves the part a short file doesn't reach untouched, so records of an earlier load
    // would survive there without this.
    std::memset(g_aItemDefs, 0, sizeof(g_aItemDefs));
    const size_t uRead = ReadDataBlock(pFile.get(), g_aItemDefs, sizeof(g_aItemDefs), "ItemList.bin");
    pFile.reset();
    UnscrambleDataBytes(g_aItemDefs, uRead);
    for (ItemDef& rDef : g_aItemDefs) {
        // This has to follow the unscrambling, which would otherwise XOR the terminator too. A
        // name filling its whole field loses its last byte.
        rDef.m_szName[kItemNameSize - 1] = 0;
    }
    // Runs last because the block read overwrites every name. The codes index the table directly,
    // so each one added to the list must be below kItemDefCount.
    for (const NamedItem& rItem : kTextNamedItems) {
        CopyName(g_aItemDefs[rItem.m_nItemCode].m_szName, kItemNameSize,
                 GetStringById(rItem.m_nTextId, rItem.m_szDefault));
    }
    return 1;
}

int LoadSkillData() {
    StreamPtr pFile = OpenDataFile(kSkillDataFile, "rb");
    if (!pFile) {
        plat::MessageBoxA(nullptr, "Can't read SkillData.bin", "ERROR", plat::kMB_OK);
        return 0;
    }
    std::memset(g_aSkillDefs, 0, sizeof(g_aSkillDefs));
    const size_t uRead = ReadDataBlock(pFile.get(), g_aSkillDefs, sizeof(g_aSkillDefs), "SkillData.bin");
    unsigned char abyTrailer[kSkillDataTrailer] = {};
    // The trailer follows the last record, so it is tried only after a full table. If it is short,
    // that is logged and the load still succeeds.
    if (uRead == sizeof(g_aSkillDefs)) {
        ReadDataBlock(pFile.get(), abyTrailer, sizeof(abyTrailer), "SkillData.bin trailer");
    }
    pFile.reset();
    // Only the bytes read are unscrambled: records past a short file stay zero.
    UnscrambleDataBytes(g_aSkillDefs, uRead);
    return 1;
}

int LoadServerList() {
    StreamPtr pFile = OpenDataFile(kServerListFile, "rb");
    if (!pFile) {
        return 0;
    }
    std::memset(g_aServerList, 0, sizeof(g_aServerList));
    const size_t uRead = ReadDataBlock(pFile.get(), g_aServerList, sizeof(g_aServerList), "serverlist.bin");
    pFile.reset();
    auto* pBytes = reinterpret_cast<unsigned char*>(g_aServerList);
    for (size_t i = 0; i < uRead; ++i) {
        // The key restarts with each entry and runs backwards: offset 0 takes the last key byte,
        // offset 1 the one before it, and offset 64 the last one again. The subtraction wraps
        // within a byte, so 5 minus 10 gives 251.
        const int k = static_cast<int>(i % kServerEntrySize);
        pBytes[i] =
            static_cast<unsigned char>(pBytes[i] - interop::ServerListKeyByte(interop::kServerListKeySize - 1 - k));
    }
    // Readers take the entries as texts: each one ends inside its 64 bytes.
    for (auto& rGroup : g_aServerList) {
        for (char* szEntry : rGroup) {
            szEntry[kServerEntrySize - 1] = 0;
        }
    }
    return 1;
}

int LoadGameTables() {
    // The results are stored before they are combined, so one failed file doesn't keep the other
    // tables from loading. Calling the loaders inside the && expression would stop at the first
    // failure.
    const int nServers = LoadServerList();
    const int nSkills = LoadSkillData();
    const int nItems = LoadItemList();
    return (nServers && nSkills && nItems) ? 1 : 0;
}

int LoadAttributeMap() {
    StreamPtr pFile = OpenDataFile(kAttributeMapFile, "rb");
    if (!pFile) {
        pFile = OpenDataFile(kAttributeMapDevFile, "rb");
    }
    // Cleared before the stream is checked: when both paths fail, the grid is left all zero
    // instead of keeping an earlier map.
    std::memset(g_aAttributeMap, 0, sizeof(g_aAttributeMap));
    if (!pFile) {
        plat::MessageBoxA(nullptr, "There is no file", "Attributemap.dat", plat::kMB_OK);
        return 0;
    }
    ReadDataBlock(pFile.get(), g_aAttributeMap, sizeof(g_aAttributeMap), "AttributeMap.dat");
    return 1;
}

int LoadTotoGameTable(const char* szFileName) {
    (void)szFileName;
    return 0;
}
