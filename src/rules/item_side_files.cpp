// The item tables' side files: icon numbers, names and prices, each replacing what the item list gave.
#include <cstring>

#include "platform/base/bytes.h"
#include "rules/client_log.h"
#include "rules/data_file_io.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"

namespace {
// Overwrites the icon table and the name and price fields of the item definitions from three
// binary files. The definitions have to be filled first, since a later fill would undo the names
// and prices set here. Icons form a plain array indexed by item code, while names and prices come
// as records that carry their own code. A file that cannot be opened leaves its table as it was,
// and a name or price record cut off by the end of the file is ignored.
constexpr int kRaisedNameBytes = 62; // name bytes 0..61 are stored raised by their position
constexpr int kFallbackIcon = 2401;
} // namespace

// Returns 1 with or without the file, so the result does not tell a caller whether icons were
// read.
int LoadItemIcons() {
    StreamPtr pFile = OpenDataFile(kItemIconFile, "rb");
    if (!pFile) {
        return 1;
    }
    // Cleared only after the open succeeded, so a missing file keeps the present icons. Entries
    // beyond the end of a short file stay 0 and get the fallback icon below.
    std::memset(g_aItemIcons, 0, sizeof(g_aItemIcons));
    unsigned char abyFile[sizeof(g_aItemIcons)] = {};
    const size_t uRead = ReadDataBlock(pFile.get(), abyFile, sizeof(abyFile), "itemicon.bin");
    pFile.reset();
    plat::ByteReader reader(abyFile, uRead);
    for (int32_t& rIcon : g_aItemIcons) {
        if (!reader.ReadI32(rIcon)) {
            break;
        }
    }
    for (int nItem : {758, 759, 760, 761}) {
        g_aItemIcons[nItem] = g_aItemIcons[752];
    }
    for (int nItem : {4616, 4617, 4618, 4621}) {
        g_aItemIcons[nItem] = 657;
    }
    // Entry 0 is left out because it names no item.
    for (int nItem = 1; nItem < kItemIconCount; ++nItem) {
        if (g_aItemIcons[nItem] < 1) {
            g_aItemIcons[nItem] = kFallbackIcon;
        }
    }
    return 1;
}

void LoadItemNames() {
    StreamPtr pFile = OpenDataFile(kItemNamesFile, "rb");
    if (!pFile) {
        return;
    }
    for (int nRecord = 0; nRecord < kItemDefCount; ++nRecord) {
        unsigned char abyRecord[kItemNameRecordSize];
        const size_t uRead = std::fread(abyRecord, 1, sizeof(abyRecord), pFile.get());
        if (uRead < sizeof(abyRecord)) {
            if (uRead != 0) {
                WriteLogLine("Itemname.bin ends inside record %d: %zu of %zu bytes, record ignored\r\n", nRecord, uRead,
                             sizeof(abyRecord));
            }
            break;
        }
        plat::ByteReader reader(abyRecord, sizeof(abyRecord));
        int32_t nItemCode = 0;
        char szName[kItemNameSize] = {};
        reader.ReadI32(nItemCode);
        reader.ReadBytes(szName, sizeof(szName));
        for (int i = 0; i < kRaisedNameBytes; ++i) {
            // Undoes the raise modulo 256: a stored 69 at position 3 becomes 66, and padding
            // stored as its own position becomes 0 and ends the name.
            szName[i] = static_cast<char>(static_cast<unsigned char>(szName[i]) - i);
        }
        if (!IsItemTableIndex(nItemCode)) {
            continue;
        }
        // Byte 62 is not lowered by the loop, so it becomes the terminator and bounds the strlen
        // below to 62.
        szName[kRaisedNameBytes] = 0;
        char* szTarget = g_aItemDefs[nItemCode].m_szName;
        // Clears the whole field so that no tail of a longer old name remains.
        std::memset(szTarget, 0, kItemNameSize);
        std::memcpy(szTarget, szName, std::strlen(szName));
    }
}

void LoadItemPrices() {
    constexpr size_t kRecordSize = 8;
    // The zero fill doubles as the end mark: code 0 stops the loop below, which also covers a
    // missing or short file.
    unsigned char abyRecords[kItemPriceRecords * kRecordSize] = {};
    if (StreamPtr pFile = OpenDataFile(kItemPriceFile, "rb")) {
        const size_t uRead = std::fread(abyRecords, 1, sizeof(abyRecords), pFile.get());
        // A list shorter than 100 records is normal; a record cut in the middle is dropped, so that no
        // price is taken from half a number.
        if (uRead % kRecordSize != 0) {
            WriteLogLine("ItemPrice.bin ends inside record %zu, record ignored\r\n", uRead / kRecordSize);
            // With 20 bytes read, two records are whole and bytes 16 to 19 are cleared, so the
            // third code reads 0 and ends the list.
            std::memset(abyRecords + uRead / kRecordSize * kRecordSize, 0, uRead % kRecordSize);
        }
    }
    plat::ByteReader reader(abyRecords, sizeof(abyRecords));
    for (int i = 0; i < kItemPriceRecords; ++i) {
        int32_t nItemCode = 0;
        int32_t nPrice = 0;
        reader.ReadI32(nItemCode);
        reader.ReadI32(nPrice);
        if (nItemCode == 0) {
            break;
        }
        if (IsValidItemCode(nItemCode)) {
            g_aItemDefs[nItemCode].m_nPrice = nPrice;
        }
    }
}
