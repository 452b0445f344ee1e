// The sample item list, names, prices and icons: ".\ItemList.bin", "Itemname.bin", "ItemPrice.bin",
// "./itemicon.bin" and the translation text "ItemName.txt".
#include "sampledata/sample_items.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "platform/base/bytes.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_data.h"

namespace sampledata {

// Supplies the sample items and turns them into five files. This table feeds the item list and the
// icon table, both indexed by item code, so a code must be below the size of each. The binary
// names, the prices and the name text are separate short lists that repeat a few of these codes
// with other values and add irregular records. WriteItemFiles builds and writes the five in turn.
// The table is built on the first call and shared by reference afterwards.
const std::vector<SampleItem>& SampleItems() {
    // Effect 18 is the class mask (bit = character class), 2 attack, 4 defence, 61 stack amount.
    static const std::vector<SampleItem> s_vItems = {
        {kSampleFaceWarrior, "Warrior Face", 1, 1, 1, 0, {0, 0, 0, 0}, {{18, 1}}, 0, 1},
        {kSampleFaceArcher, "Archer Face", 2, 1, 2, 0, {0, 0, 0, 0}, {{18, 2}}, 0, 2},
        {kSampleFaceAdvanced, "Veteran Face", 4, 1, 3, 0, {0, 0, 0, 0}, {{18, 1}}, 0, 3},
        {kSampleFaceMage, "Mage Face", 21, 1, 4, 0, {0, 0, 0, 0}, {{18, 4}}, 0, 4},
        {kSamplePotion, "Healing Potion", 0, 0, 0, 0, {0, 0, 0, 0}, {{61, 1}}, 20, 0},
        {kSampleLantern, "Lantern", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 5, 0},
        {758, "Red Lantern", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 5, 0},
        {786, "Training Sword", 41, 64, 101, 1, {0, 0, 0, 0}, {{2, 10}, {18, 15}}, 10, 0},
        {kSampleSword, "Bronze Sword", 41, 64, 100, 10, {20, 0, 0, 0}, {{2, 100}, {18, 1}, {67, 5}}, 1000, 11},
        {kSampleGreatsword, "Iron Greatsword", 46, 192, 102, 30, {60, 10, 0, 0}, {{2, 220}, {18, 1}}, 2000, 12},
        {kSampleBow, "Oak Bow", 45, 64, 103, 12, {0, 25, 0, 0}, {{2, 80}, {18, 2}, {27, 3}}, 1200, 13},
        {kSampleStaff, "Ash Staff", 47, 64, 104, 15, {0, 0, 30, 0}, {{2, 60}, {45, 40}, {18, 4}}, 1400, 14},
        {kSampleShield, "Steel Shield", 50, 128, 105, 20, {30, 0, 0, 0}, {{4, 50}, {18, 15}}, 900, 15},
        {kSampleCap, "Leather Cap", 11, 4, 41, 5, {0, 0, 0, 0}, {{4, 8}, {18, 1}}, 150, 21},
        {kSampleVest, "Leather Vest", 12, 8, 44, 8, {10, 0, 0, 0}, {{4, 20}, {18, 4}}, 400, 22},
        {kSampleBoots, "Cloth Boots", 13, 16, 46, 3, {0, 0, 0, 0}, {{4, 4}, {3, 30}, {18, 15}}, 120, 23},
        {kSampleGloves, "Silk Gloves", 14, 32, 52, 6, {0, 0, 0, 0}, {{4, 5}, {2, 24}, {18, 15}}, 130, 24},
        {kSampleRing, "Jade Ring", 15, 2, 60, 25, {0, 0, 0, 40}, {{60, 12}, {18, 15}}, 5000, 25},
        {kSampleCp936Blade, kSampleCp936Name, 41, 64, 106, 40, {80, 0, 0, 0}, {{2, 150}, {18, 1}}, 8000, 26},
        {kSampleEgg, "Dragon Egg", 0, 0, 200, 0, {0, 0, 0, 0}, {}, 300, 30},
        {kSampleYoungPet, "Young Dragon", 0, 0, 201, 0, {0, 0, 0, 0}, {}, 600, 31},
        {kSampleMount, "Dragon Mount", 0, 16384, 202, 20, {0, 0, 0, 0}, {{2, 1}}, 1200, 32},
        {2380, "Storm Drake", 0, 16384, 203, 20, {0, 0, 0, 0}, {}, 1500, 33},
        {kSampleBanner, "Guild Banner", 0, 0, 0, 0, {0, 0, 0, 0}, {{2, 5}}, 100, 0},
        {kSampleBagExtension, "Bag Extension", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 2000, 0},
        {3980, "Old Relic", 0, 32, 0, 0, {0, 0, 0, 0}, {{2, 1}}, 100, 0},
        {kSampleFixedRelic, "Sun Relic", 0, 32, 0, 0, {0, 0, 0, 0}, {{2, 1}}, 100, 0},
        {4533, "Coin A", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4534, "Coin B", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4535, "Coin C", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4616, "Pass A", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4617, "Pass B", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4618, "Pass C", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        {4621, "Pass D", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 0, 0},
        // (w17-sicbo) the prize machine's ticket and prizes
        {kSampleGachaTicket, "Gacha Ticket", 0, 0, 0, 0, {0, 0, 0, 0}, {{61, 1}}, 100, 0},
        {kSamplePlushBear, "Plush Bear", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 50, 0},
        {kSampleLuckyCapsule, "Lucky Capsule", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 500, 0},
        {kSampleSkillBook, "Skill Book", 0, 0, 0, 1, {0, 0, 0, 0}, {}, 50, 0},
        {kSampleSecondSkillBook, "Second Skill Book", 0, 0, 0, 1, {0, 0, 0, 0}, {}, 50, 0},
        {kSampleExtraMount, "Storm Steed", 0, 16384, 210, 30, {0, 0, 0, 0}, {}, 9000, 40},
        {7581, "Storm Steed Saddle", 0, 0, 0, 0, {0, 0, 0, 0}, {}, 100, 0},
        {7582, "Storm Steed Feed", 0, 0, 0, 0, {0, 0, 0, 0}, {{59, 1}}, 10, 0},
    };
    return s_vItems;
}

namespace {

ItemDef MakeItemDef(const SampleItem& rItem) {
    ItemDef def{};
    std::strncpy(def.m_szName, rItem.m_szName, kItemNameSize - 1);
    def.m_nMeshNumber = static_cast<int16_t>(rItem.m_nMesh);
    // The texture is the code's last three digits: item 2380 gets 380, and items 1000 apart would
    // share a number.
    def.m_nTextureNumber = static_cast<int16_t>(rItem.m_nCode % 1000);
    def.m_nLevelRequirement = static_cast<int16_t>(rItem.m_nLevel);
    for (int i = 0; i < 4; ++i) {
        def.m_anStatRequirement[i] = static_cast<int16_t>(rItem.m_anStat[i]);
    }
    // Effects past the record's kItemDefEffectCount places are dropped; places not filled stay 0.
    for (size_t i = 0; i < rItem.m_vEffects.size() && i < kItemDefEffectCount; ++i) {
        def.m_aEffects[i].m_nCode = rItem.m_vEffects[i].m_nCode;
        def.m_aEffects[i].m_nValue = rItem.m_vEffects[i].m_nValue;
    }
    def.m_nPrice = rItem.m_nPrice;
    def.m_nItemClass = static_cast<int16_t>(rItem.m_nItemClass);
    def.m_nSlotMask = rItem.m_nSlotMask;
    def.m_nAppearance = static_cast<int16_t>(rItem.m_nAppearance);
    return def;
}

// Writes one record of 68 bytes: the code and a 64-byte name field. Names longer than 63 bytes are
// cut.
void PutName(plat::ByteWriter& rWriter, int32_t nCode, const char* szName) {
    rWriter.WriteI32(nCode);
    unsigned char abyName[64] = {};
    std::strncpy(reinterpret_cast<char*>(abyName), szName, 63);
    // Each of the first 62 bytes has its position added, the padding too: in "Negative" the N
    // stays 78, the e becomes 102, and the first zero after the name becomes 8. Bytes 62 and 63
    // stay as they are. Sums above 255 wrap, so a reader must subtract in 8 bits to get code page
    // 936 names back.
    for (int i = 0; i < 62; ++i) {
        abyName[i] = static_cast<unsigned char>(abyName[i] + i);
    }
    rWriter.WriteBytes(abyName, sizeof(abyName));
}

} // namespace

// Records lie at their code's position, whatever the order of the table. A code used twice would
// keep only its later entry.
Bytes BuildItemListFile() {
    Bytes vBytes(sizeof(ItemDef) * kItemDefCount, 0);
    for (const SampleItem& rItem : SampleItems()) {
        const ItemDef def = MakeItemDef(rItem);
        std::memcpy(vBytes.data() + sizeof(ItemDef) * rItem.m_nCode, &def, sizeof(def));
    }
    // The whole buffer is scrambled, empty records included, so an unused record holds the XOR
    // byte throughout and turns to zeros when decoded.
    for (uint8_t& rByte : vBytes) {
        rByte ^= interop::kDataFileXorByte;
    }
    return vBytes;
}

// Records carry their own code and need no order. The shield is "Steel Buckler" here but "Steel
// Shield" in the item list, which shows which source a displayed name came from.
Bytes BuildItemNamesFile() {
    plat::ByteWriter writer;
    PutName(writer, kSampleSword, kSampleSwordBinName);
    PutName(writer, 12000, "Out Of Range");
    // A code of -3 cannot be a position in a table, so a reader that indexes by code has to test
    // it first.
    PutName(writer, -3, "Negative");
    PutName(writer, kSampleCp936Blade, kSampleCp936Name);
    PutName(writer, kSampleShield, "Steel Buckler");
    return writer.Take();
}

Bytes BuildItemPriceFile() {
    plat::ByteWriter writer;
    // The order matters: the ring's pair comes after the pair of zeros, so a reader that ends at
    // code 0 does not reach the ring's price. Six pairs make 48 bytes.
    const int32_t aRecords[][2] = {
        {kSampleSword, kSampleSwordPrice},
        {kSampleGreatsword, kSampleGreatswordPrice},
        {12000, 99},
        {kSampleCap, kSampleCapPrice},
        {0, 0},
        {kSampleRing, kSampleRingPriceAfterEnd},
    };
    for (const auto& r : aRecords) {
        writer.WriteI32(r[0]);
        writer.WriteI32(r[1]);
    }
    return writer.Take();
}

Bytes BuildItemIconFile() {
    // Codes without a sample item keep icon 0.
    std::vector<int32_t> vIcons(kItemIconCount, 0);
    for (const SampleItem& rItem : SampleItems()) {
        // The general rule is code plus 100, so item 758 gets icon 858.
        vIcons[rItem.m_nCode] = rItem.m_nCode + 100;
    }
    // These three replace values the loop has just set and so must follow it. The lantern gets a
    // number outside the rule, the shield 0 and the ring a negative one.
    vIcons[kSampleLantern] = kSampleLanternIcon;
    vIcons[kSampleShield] = 0;
    vIcons[kSampleRing] = -5;
    plat::ByteWriter writer;
    for (int32_t nIcon : vIcons) {
        writer.WriteI32(nIcon);
    }
    return writer.Take();
}

// Each line shows a different form: comments begin with # or ;, a name follows a tab, and line
// ends are CR LF or LF alone.
std::string BuildItemNameText() {
    std::string str = "# item names of the sample data\n";
    str += std::to_string(kSampleSword) + "\t" + kSampleSwordTextName + "\r\n";
    // The greatsword has a tab but an empty name after it.
    str += std::to_string(kSampleGreatsword) + "\t\n";
    str += "12000\tIgnored Name\n";
    str += "; another comment\n";
    // With no tab there is nothing to split into a code and a name.
    str += "no tab on this line\n";
    return str;
}

bool WriteItemFiles(const std::filesystem::path& folder) {
    // The item list alone is XOR scrambled and the binary names have their own shift; prices,
    // icons and the text are written plain. The first failed write skips the files after it.
    return WriteFileBytes(folder / "ItemList.bin", BuildItemListFile()) &&
           WriteFileBytes(folder / "Itemname.bin", BuildItemNamesFile()) &&
           WriteFileBytes(folder / "ItemPrice.bin", BuildItemPriceFile()) &&
           WriteFileBytes(folder / "itemicon.bin", BuildItemIconFile()) &&
           WriteFileText(folder / "ItemName.txt", BuildItemNameText());
}

} // namespace sampledata
