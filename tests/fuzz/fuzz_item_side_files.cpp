// The item side files over the item table: "itemicon.bin" (icon numbers), "Itemname.bin" (numbered,
// raised names) and "ItemPrice.bin" (code and price records); the first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/table_seeds.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_data.h"

// Takes the first byte modulo 3 to choose a side file, writes the remaining bytes under that
// file's name and runs its loader. Icons and names are checked in the global tables after loading,
// while for prices the load itself is the test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    switch (input.TakeByte() % 3) {
    case 0:
        qelfuzz::WriteGameFile(kItemIconFile, input.Data(), input.Size());
        LoadItemIcons();
        // The check starts at 1, so entry 0 may hold any value.
        for (int nItem = 1; nItem < kItemIconCount; ++nItem) {
            if (g_aItemIcons[nItem] < 1) {
                __builtin_trap(); // every item has an icon
            }
        }
        break;
    case 1:
        qelfuzz::WriteGameFile(kItemNamesFile, input.Data(), input.Size());
        LoadItemNames();
        // Walks the whole table, because a numbered record can name any item, not just the first
        // ones.
        for (const ItemDef& rDef : g_aItemDefs) {
            if (strnlen(rDef.m_szName, kItemNameSize) >= kItemNameSize) {
                __builtin_trap();
            }
        }
        break;
    default:
        qelfuzz::WriteGameFile(kItemPriceFile, input.Data(), input.Size());
        LoadItemPrices();
        break;
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Puts the picking byte in front, so sizes below count it too: 4097 is that byte and 1024
    // four-byte icon numbers.
    auto Prefixed = [](uint8_t byKind, const qelfuzz::Bytes& v) {
        qelfuzz::Bytes vOut{byKind};
        vOut.insert(vOut.end(), v.begin(), v.end());
        return vOut;
    };
    qelfuzz::AddCutFile(sink, "itemicon.bin", Prefixed(0, sampledata::BuildItemIconFile()), 4097, 4);
    qelfuzz::AddCutFile(sink, "itemname.bin", Prefixed(1, sampledata::BuildItemNamesFile()),
                        1 + 16 * kItemNameRecordSize, kItemNameRecordSize);
    qelfuzz::AddCutFile(sink, "itemprice.bin", Prefixed(2, sampledata::BuildItemPriceFile()), 1u << 20, 8);
}
