// "ItemList.bin": the scrambled item records, then the item rules over every loaded item.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/table_seeds.h"
#include "rules/character_record.h"
#include "rules/data_files.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "sampledata/sample_data.h"

// Writes the input as the item list file, loads it and runs the item rules on the loaded records.
// The load must return 1 whatever the file holds, and each checked name must end within its field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile(kItemListFile, pData, uSize);
    if (LoadItemList() != 1) {
        __builtin_trap();
    }
    // Only the items the file reached: the rest are zero records.
    const int nItems = static_cast<int>(std::min<size_t>(uSize / sizeof(ItemDef) + 1, kItemDefCount));
    // The added one covers a record that the file only partly fills: two and a half records give
    // three items to check.
    for (int nCode = 0; nCode < nItems; ++nCode) {
        if (strnlen(g_aItemDefs[nCode].m_szName, kItemNameSize) >= kItemNameSize) {
            __builtin_trap();
        }
        ItemSlot slot{};
        slot.m_nItemCode = static_cast<int16_t>(nCode);
        // The results are dropped; the calls are made so that bad memory accesses show up.
        for (int nEffect : {kEffectLevel, kEffectSlotMask, kEffectClassMask, kEffectRefine}) {
            GetItemAbility(slot, nEffect);
            GetItemBaseAbility(slot, nEffect);
        }
        GetItemNameColor(&slot);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddCutFile(sink, "first_items.bin", sampledata::BuildItemListFile(), 24 * sizeof(ItemDef),
                        sizeof(ItemDef));
}
