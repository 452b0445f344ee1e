// The sample item set: a few items of each kind the rules treat apart, with their file-side values.
#pragma once
#include <cstdint>
#include <vector>

namespace sampledata {

struct SampleEffect {
    int16_t m_nCode;
    int16_t m_nValue;
};

struct SampleItem {
    int m_nCode;
    const char* m_szName; // as in the item list (CP936)
    int m_nItemClass;
    int32_t m_nSlotMask;
    int m_nMesh;
    int m_nLevel;
    int m_anStat[4];                      // requirements of effects 22..25
    std::vector<SampleEffect> m_vEffects; // at most 12
    int32_t m_nPrice;                     // as in the item list; the price file replaces some
    int m_nAppearance;
};

// Every item of the sample item list, in code order.
const std::vector<SampleItem>& SampleItems();

// Notable codes for the tests.
enum SampleItemCode : int {
    kSampleFaceWarrior = 1,
    kSampleFaceArcher = 11,
    kSampleFaceMage = 21,
    kSampleFaceAdvanced = 16,
    kSampleSword = 1001,
    kSampleGreatsword = 1002,
    kSampleBow = 1003,
    kSampleStaff = 1004,
    kSampleShield = 1005,
    kSampleCap = 1101,
    kSampleVest = 1102,
    kSampleBoots = 1103,
    kSampleGloves = 1104,
    kSampleRing = 1201,
    kSampleCp936Blade = 1301,
    kSamplePotion = 412,
    kSampleLantern = 752,
    kSampleEgg = 2300,
    kSampleYoungPet = 2330,
    kSampleMount = 2360,
    kSampleExtraMount = 7580,
    kSampleSkillBook = 5000,
    kSampleSecondSkillBook = 5403,
    kSampleBanner = 3200,
    kSampleFixedRelic = 3992,
    kSampleBagExtension = 3467,
    // (w17-sicbo) the prize machine's ticket and prizes
    kSampleGachaTicket = 4801,
    kSamplePlushBear = 4802,
    kSampleLuckyCapsule = 4803,
};

// The names the side files give.
inline constexpr const char* kSampleSwordBinName = "Bronze Blade";         // "Itemname.bin"
inline constexpr const char* kSampleSwordTextName = "Bronze Sword of QEL"; // "ItemName.txt"
inline constexpr const char* kSampleCp936Name = "\xC1\xFA\xBD\xA3";        // a two-character CP936 name

// Icons of "itemicon.bin": item code + 100 for the listed items, with a few entries left below 1.
inline constexpr int kSampleLanternIcon = 42;

// Prices of "ItemPrice.bin" (the list ends before kSampleRing's record).
inline constexpr int32_t kSampleSwordPrice = 1500;
inline constexpr int32_t kSampleGreatswordPrice = 2500;
inline constexpr int32_t kSampleCapPrice = 300;
inline constexpr int32_t kSampleRingPriceAfterEnd = 777;

} // namespace sampledata
