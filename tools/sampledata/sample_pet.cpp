// Sample data of the pet breeding window: materials, pets, texts, the worn mount and the pet messages.
#include "sampledata/sample_pet.h"

#include <cstring>
#include <utility>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

// Prepares pet breeding sample data on disk and in memory. WritePetFiles fills free rows of the
// item list and then adds the texts, while the mount and message builders only work on byte
// buffers. The item table and the worn mount share the slot number 14, once as a mask bit and once
// as a position in the equipment block. Both messages start from one zeroed, headed buffer and put
// their 32-bit words from byte 12 on.
constexpr int kMountSlot = 14;
// Bit 14, so 16384. Only the two adult mounts in the table carry it; eggs, young pets and
// materials have mask 0 and so name no equipment slot.
constexpr int kMountSlotBit = 1 << kMountSlot;

// nCode is not stored in the row itself: it is the row's index in the item list. The other three
// fields are copied into the ItemDef.
struct PetItemRow {
    int nCode;
    const char* szName;
    int nSlotMask;
    int nPrice;
};
// Each code has to be below kItemDefCount, because PatchItems turns it into a byte offset as it
// stands. Names longer than kItemNameSize - 1 characters are cut.
constexpr PetItemRow kPetItems[] = {
    {7692, "Hatching Feed", 0, 50},
    {7693, "Hatch Catalyst", 0, 400},
    {3438, "Hatch Accelerator", 0, 900},
    {7694, "Reroll Stone", 0, 300},
    {7695, "Aptitude Booster", 0, 700},
    {7696, "Awakening Stone", 0, 2000},
    {7697, "Pet Essence", 0, 80},
    {7698, "Great Pet Essence", 0, 240},
    {3315, "Mount Potion (S)", 0, 100},
    {3316, "Mount Potion (M)", 0, 200},
    {3317, "Mount Potion (L)", 0, 400},
    {2301, "Wolf Egg", 0, 300},
    {2304, "Tiger Egg", 0, 500},
    {2331, "Young Wolf", 0, 600},
    {2334, "Young Tiger", 0, 900},
    {2361, "Wolf Mount", kMountSlotBit, 1200},
    {2364, "Tiger Mount", kMountSlotBit, 1800},
};

// Every text the window, its pages and the pet tooltip lines take from the table, with its default (all
// above the binary table's entries, so they live in the loose one).
constexpr std::pair<int, const char*> kPetTexts[] = {
    {2833, "Pet Breeding (F10)"},
    {2834, "Overview|Aptitude|Reroll|Boost|Inherit|Awaken"},
    {2835, "Hatch|Nurture"},
    {2836, "Attack|Magic|Evasion|Resist|HP"},
    {2837, "Poor|Normal|Good|Excellent|Legend"},
    {2838, "Put a pet egg, a young pet or an adult mount in the mount slot of the equipment window."},
    {2839, "Eggs and pets come from monsters, world bosses and the claw machine."},
    {2860, "Use 1"},
    {2880, "Success %d%%"},
    {2881, "The booster is used up either way: +1 step, no change, or -1 step."},
    {2882, "Pick a mount of the same kind from the bag; it is used up."},
    {2883, "Pick"},
    {2884, "No mount of the same kind in the bag."},
    {2885, "Result: %s"},
    {2886, "Inherit"},
    {2887, "A level 120 mount can awaken 3 times: +1 aptitude cap step, +1% to all abilities."},
    {2888, "A failure uses the stones and half of the gold."},
    {2889, "Awaken"},
    {2890, "Egg"},
    {2891, "Young pet"},
    {2892, "Adult mount"},
    {2893, "Wait for feeding|Hatched!|Grew up!|Level up!|No change|Fell 1 step"},
    {2894, "Done|Failed|System closed|No pet|Mount down|No materials"},
    {2895, "No gold|At the limit|Cooling down|Busy|Bad request|Wrong rarity"},
    {2896, "%d0k"},
    {2897, "Level %d (%d of %d worked)"},
    {2898, "No level gained (%d used)"},
    {2899, "Needs Lv 120|Wrong kind|Max 3 locks|Result waiting|Nothing waiting|Daily limit"},
    {2329, "Fed %d / %d"},
    {2330, "Next feeding in %d steps"},
    {2331, "Catalysts %d / 5 (+%d%%)"},
    {2332, "Hatch center %d%%"},
    {2333, "Level %d / %d"},
    {2334, "HP %d / %d"},
    {2335, "Overall %s"},
    {2336, "Power %d"},
    {2337, "Awakened %d / 3"},
    {2338, "Inherited %d / 5"},
    {2339, "Down! Stand it up at the mount merchant (%s gold)."},
    {2342, "Down. Back in %d s."},
    {2343, "cap %d%%"},
    {2344, "Feed the egg with hatching feed. After each feeding it needs some time."},
    {2345, "Catalysts raise every aptitude of the hatchling (+2% each, up to 5)."},
    {2346, "Feed"},
    {2347, "Add catalyst"},
    {2348, "Use accelerator"},
    {2349, "Each essence raises a young pet by 1 level for sure."},
    {2374, "Recovery potions"},
    {2375, "Cooldown %d s"},
    {2376, "Average %d.%d%%   Overall %s"},
    {2377, "Ability = base x (1 + (aptitude - 100%%) x %d.%d)"},
    {2378, "The cap grows by one step (+3%) with every awakening; at most 153%."},
    {2379, "Lock up to 3 aptitudes, the others are rolled again."},
    {2396, "Locked"},
    {2397, "Lock"},
    {2398, "Cost: %d stones + %s gold    (have %d)"},
    {2399, "Reroll"},
    {2465, "Keep"},
    {2466, "Drop"},
    {2467, "At the cap"},
    {2468, "Success %d%%  Fall %d%%"},
    {2623, "Success chance %d%% (streak bonus +%d%%)"},
    {2624, "Use 10"},
    {2625, "Use all (max 120)"},
    {2626, "Aptitudes"},
    {2627, "Call back"},
    {2628, "Let out"},
    {2629, "A young pet levels up by killing monsters and may gain aptitude steps."},
    {2032, "Atk %d  Magic %d  Eva %d  Res %d"},
};

// Reads the whole list, fills the rows that are still free and writes everything back. The file
// holds each byte XORed with one key byte, so rows are tested and stored through that key. A
// failed read returns false before anything is written.
bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    // Padding with the key byte itself makes the new rows decode to zeros, which the loop below
    // takes as free. Padding with plain zeros would decode to the key and look occupied. A longer
    // file keeps its size.
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    for (const PetItemRow& r : kPetItems) {
        uint8_t* pRow = v.data() + sizeof(ItemDef) * size_t(r.nCode);
        // A row is free when its first byte decodes to zero. Taken rows are left whole, so data
        // already there wins over this table.
        if ((pRow[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's row
        }
        // Zeroing first gives the fields not set here a defined value, and it supplies the name's
        // final NUL, since strncpy copies at most kItemNameSize - 1 characters.
        ItemDef def{};
        std::strncpy(def.m_szName, r.szName, kItemNameSize - 1);
        def.m_nSlotMask = r.nSlotMask;
        def.m_nPrice = r.nPrice;
        auto* p = reinterpret_cast<uint8_t*>(&def);
        // The encoding covers the full struct, zero bytes included, so that decoding the row gives
        // back exactly this ItemDef.
        for (size_t i = 0; i < sizeof(def); ++i) {
            pRow[i] = p[i] ^ interop::kDataFileXorByte;
        }
    }
    return WriteFileBytes(path, v);
}

// The total size goes into the first two bytes, so uSize must fit 16 bits and be large enough for
// the header. Payload bytes the callers do not set stay zero.
Bytes PetMessage(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

} // namespace

// Packs the pet's values into one 64-bit number and stores its low 48 bits in the effect bytes.
// With the values used here these bytes are AA C1 69 73 80 00.
ItemSlot BuildSamplePetMount() {
    // Aptitude codes 10, 13, 16, 19, 22 (90 % .. 126 %), the level, HP share 0, one inheritance.
    uint64_t u = 0;
    // The percentages follow 60 + 3 x code: code 10 gives 90, code 22 gives 126. A code must stay
    // below 32, or it would spill into the next 5-bit field.
    const int anCodes[5] = {10, 13, 16, 19, 22};
    for (int k = 0; k < 5; ++k) {
        u |= uint64_t(anCodes[k]) << (5 * k);
    }
    // The five codes end at bit 24, so the level starts right above them. 57 needs six bits and
    // ends at bit 30; bits 31 to 38 stay zero.
    u |= uint64_t(kSamplePetMountLevel) << 25;
    u |= uint64_t(1) << 39;
    ItemSlot s{};
    s.m_nItemCode = int16_t(kSamplePetMountCode);
    uint8_t* p = reinterpret_cast<uint8_t*>(s.m_aEffects); // the six effect bytes hold the PetBits
    // Shifting takes the lowest byte first whatever the byte order of the machine, which a plain
    // memcpy of u would not guarantee.
    for (int i = 0; i < 6; ++i) {
        p[i] = uint8_t(u >> (8 * i));
    }
    return s;
}

void PutSamplePetMount(Bytes& vCharacterList, int nCharacters) {
    const ItemSlot mount = BuildSamplePetMount();
    for (int c = 0; c < nCharacters; ++c) {
        // Slot 14 lies 112 bytes into a character's block, so the first character's mount goes to
        // byte 384 and the second's to byte 544.
        const size_t uAt = 272 + 160 * size_t(c) + 8 * size_t(kMountSlot);
        // A character whose slot would reach past the end is skipped, so a short list is neither
        // grown nor overrun by a larger nCharacters.
        if (uAt + sizeof(mount) <= vCharacterList.size()) {
            std::memcpy(vCharacterList.data() + uAt, &mount, sizeof(mount));
        }
    }
}

Bytes BuildPetStateMessage(int32_t nSwitch, int32_t nCoefficient, int32_t nFlags) {
    Bytes v = PetMessage(4070, 76);
    const int32_t anWords[] = {nSwitch, nCoefficient, nFlags, 0, 0, 5000, 20000, 100000, 10000, 13, 14, 15, 16, 17, 4};
    // The 15 words fill bytes 12 to 71, right up to the tail. One more word would be overwritten
    // by the tail, so adding one means moving the tail and raising the size of 76.
    for (size_t i = 0; i < std::size(anWords); ++i) {
        SetMsgU32(v.data(), 12 + 4 * i, uint32_t(anWords[i]));
    }
    SetMsgU32(v.data(), 72, 0x5A5A5A5Au);
    return v;
}

// The five words take bytes 12 to 31 in parameter order; the remaining 12 bytes of the message
// stay zero.
Bytes BuildPetResultMessage(int32_t nOp, int32_t nCode, int32_t nLevel, int32_t nUsed, int32_t nWorked) {
    Bytes v = PetMessage(4069, 44);
    const int32_t anWords[] = {nOp, nCode, nLevel, nUsed, nWorked};
    for (size_t i = 0; i < std::size(anWords); ++i) {
        SetMsgU32(v.data(), 12 + 4 * i, uint32_t(anWords[i]));
    }
    return v;
}

// The texts are only tried once the item list has been written, so false can mean that either step
// failed, with the item rows possibly already in place.
bool WritePetFiles(const std::filesystem::path& folder) {
    return PatchItems(folder / "ItemList.bin") &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kPetTexts);
}

} // namespace sampledata
