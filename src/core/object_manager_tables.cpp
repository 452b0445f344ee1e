// The ObjectManager's start-up tables: the interface resource table "UI\RC.bin" and the motion table
// "AniSound4.txt" with the built-in model size lists.
#include "core/object_manager.h"

#include "packs/game_file.h"
#include "platform/base/bytes.h"
#include "rules/client_log.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// 2560 records of 52 bytes, 133120 in all; bytes beyond that in the file are not read.
constexpr size_t kResourceFileBytes = kResourceRecords * sizeof(ResourceEntry);

struct ModelSize {
    int nKind;
    float fFirst;
    float fSecond;
};

constexpr ModelSize kModelSizeListA[] = {
    {88, 2.6f, 2.4f}, {89, 2.4f, 2.6f}, {90, 2.6f, 2.2f}, {91, 2.8f, 2.4f}, {92, 1.6f, 2.6f},
    {93, 2.6f, 1.8f}, {94, 2.4f, 3.0f}, {95, 2.4f, 2.6f}, {96, 2.8f, 2.2f}, {97, 2.2f, 2.8f},
};

constexpr ModelSize kModelSizeListB[] = {
    {15, 1.4f, 1.0f},  {16, 0.9f, 2.0f},  {17, 1.2f, 1.6f},  {18, 1.0f, 1.6f},  {19, 1.6f, 1.0f},  {58, 2.4f, 4.6f},
    {98, 2.6f, 2.4f},  {99, 3.0f, 3.0f},  {200, 1.4f, 1.6f}, {201, 1.0f, 2.2f}, {202, 0.8f, 2.2f}, {203, 0.8f, 2.6f},
    {204, 1.6f, 2.6f}, {205, 2.4f, 4.8f}, {206, 2.2f, 5.0f}, {207, 2.8f, 3.8f}, {208, 1.4f, 2.8f}, {209, 1.2f, 3.0f},
    {210, 1.2f, 3.0f}, {211, 1.8f, 2.6f}, {212, 1.4f, 2.2f}, {213, 2.0f, 5.2f}, {214, 2.6f, 5.0f}, {215, 2.6f, 5.0f},
    {216, 2.6f, 5.8f}, {217, 0.8f, 1.6f}, {218, 0.8f, 1.5f}, {219, 0.8f, 1.7f}, {220, 0.8f, 2.2f}, {221, 0.8f, 1.5f},
    {222, 0.8f, 1.5f}, {223, 1.3f, 4.5f}, {224, 2.6f, 6.5f}, {225, 1.2f, 2.4f}, {226, 1.1f, 2.5f}, {227, 1.2f, 2.2f},
    {228, 2.7f, 6.1f}, {229, 3.0f, 7.2f}, {230, 1.5f, 4.9f}, {231, 0.9f, 1.7f}, {232, 0.8f, 1.8f}, {233, 1.9f, 3.9f},
    {234, 2.5f, 5.1f}, {235, 3.6f, 9.8f}, {236, 3.5f, 7.6f},
};

// The two lists share no kind, so their order does not matter. Kinds in neither list nor the range
// below keep the sizes the table already holds. The kinds index the table unchecked, so a new list
// entry must stay below kModelKinds.
void ApplyModelSizeLists() {
    for (const ModelSize& r : kModelSizeListA) {
        ModelSizeTable[r.nKind][0] = r.fFirst;
        ModelSizeTable[r.nKind][1] = r.fSecond;
    }
    for (const ModelSize& r : kModelSizeListB) {
        ModelSizeTable[r.nKind][0] = r.fFirst;
        ModelSizeTable[r.nKind][1] = r.fSecond;
    }
    // The lists end at kind 236; the kinds from 237 up share one size, except 247 and 248, which
    // keep theirs.
    for (int nKind = 237; nKind <= 255; ++nKind) {
        if (nKind == 247 || nKind == 248) {
            continue;
        }
        ModelSizeTable[nKind][0] = 0.6f;
        ModelSizeTable[nKind][1] = 1.2f;
    }
}

// One motion row: a name and nCount integers. False at the end of the file or on a malformed row.
bool ReadMotionRow(FILE* pFile, int nCount, int* pnValues) {
    char szName[128];
    if (nCount == 9) {
        // fscanf returns the number of fields it converted, so a full row gives the name plus nine
        // integers, 10. The width 127 leaves room for the terminator in szName.
        return std::fscanf(pFile, "%127s %d %d %d %d %d %d %d %d %d\n", szName, &pnValues[0], &pnValues[1],
                           &pnValues[2], &pnValues[3], &pnValues[4], &pnValues[5], &pnValues[6], &pnValues[7],
                           &pnValues[8]) == 10;
    }
    return std::fscanf(pFile, "%127s %d %d %d\n", szName, &pnValues[0], &pnValues[1], &pnValues[2]) == 4;
}

} // namespace

// The table is cleared first, so after a failed open it is empty and FindResourceId finds nothing.
int ObjectManager::LoadResourceTable() {
    std::memset(m_aResourceTable, 0, sizeof(m_aResourceTable));
    FILE* pFile = OpenGameFile("UI\\RC.bin", "rb");
    if (pFile == nullptr) {
        return 1;
    }
    std::vector<uint8_t> vBytes(kResourceFileBytes);
    size_t uRead = std::fread(vBytes.data(), 1, vBytes.size(), pFile);
    std::fclose(pFile);
    // The reader is limited to the bytes really read. A file of 100 bytes gives one record; the 48
    // left over hold a name but no id, so the loop stops there and the remaining records stay
    // zero.
    plat::ByteReader reader(vBytes.data(), uRead);
    for (ResourceEntry& rEntry : m_aResourceTable) {
        ResourceEntry entry{};
        if (!reader.ReadBytes(entry.m_szName, sizeof(entry.m_szName)) || !reader.ReadI32(entry.m_nId)) {
            break;
        }
        // A name that fills its field gets its terminator here, so lookups never run past it.
        entry.m_szName[kResourceNameBytes - 1] = '\0';
        // Copied only once both fields have been read, so a cut-off record never reaches the
        // table.
        rEntry = entry;
    }
    return 0;
}

// The search is case-sensitive and the first of several equal names wins. Empty records are
// skipped, so an empty name is never found. pnId may be null to ask only whether the name exists,
// and it is left unchanged on false.
bool ObjectManager::FindResourceId(const char* szName, int32_t* pnId) const {
    if (szName == nullptr) {
        return false;
    }
    for (const ResourceEntry& rEntry : m_aResourceTable) {
        if (rEntry.m_szName[0] != '\0' && std::strcmp(rEntry.m_szName, szName) == 0) {
            if (pnId != nullptr) {
                *pnId = rEntry.m_nId;
            }
            return true;
        }
    }
    return false;
}

// Without the file the motion tables and the model sizes stay as they were. Once it is open, the
// size lists are applied even if the reading breaks off.
void ObjectManager::LoadAnimationSounds() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "AniSound4.txt", "r") != 0 || pFile == nullptr) {
        return;
    }
    bool bBroken = false;
    for (int nEntry = 0; nEntry < kModelKinds && !bBroken; ++nEntry) {
        char szName[128];
        int nKind = 0;
        if (std::fscanf(pFile, "%127s %d\n", szName, &nKind) != 2) {
            break;
        }
        // Kinds 0 and 1 (and negative kinds, which are skipped) have rows of nine integers, the others three.
        int nCount = nKind <= 1 ? 9 : 3;
        // The rows are read even for a kind outside the table, because the next entry can only be
        // found after all 56 have been consumed.
        for (int nRow = 0; nRow < kMotionRows; ++nRow) {
            int anValues[9] = {};
            if (!ReadMotionRow(pFile, nCount, anValues)) {
                WriteLogLine("AniSound4.txt: entry %d breaks off at motion row %d\r\n", nEntry, nRow);
                // Ends the outer loop too, since the start of the next entry is unknown; rows
                // stored before the break are kept.
                bBroken = true;
                break;
            }
            if (nKind < 0 || nKind >= kModelKinds) {
                continue;
            }
            MotionEntry& rMotion = g_aMotionTable[nKind][nRow];
            if (nKind <= 1) {
                for (int nVariant = 0; nVariant < kPlayerMotionVariants; ++nVariant) {
                    // Integers 0 to 7 are four pairs: variant 2, for example, takes integers 4 and
                    // 5.
                    g_aPlayerMotionVariants[nKind][nRow][nVariant] =
                        MotionVariant{anValues[2 * nVariant], anValues[2 * nVariant + 1]};
                }
                // The general table gets the first variant, with the ninth integer as the sound
                // for the whole row.
                rMotion = MotionEntry{anValues[0], anValues[1], anValues[8]};
            } else {
                rMotion = MotionEntry{anValues[0], anValues[1], anValues[2]};
            }
        }
    }
    std::fclose(pFile);
    ApplyModelSizeLists();
}
