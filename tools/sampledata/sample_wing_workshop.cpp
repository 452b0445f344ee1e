// The wing workshop's sample items, texts and messages (w15-wing).
#include "sampledata/sample_wing_workshop.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

// A negative number is stored as its 32-bit two's complement pattern. The caller must keep uOffset
// + 4 within the buffer.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    SetMsgU32(v.data(), uOffset, uint32_t(n));
}

// The buffer starts zeroed, so fields a builder does not set are sent as 0. The size must fit in
// 16 bits.
Bytes Header(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgU16(v.data(), 4, wType);
    return v;
}

void PutKind(Bytes& v, int32_t k, int32_t nCode, int32_t nCap, int32_t nPerPoint, int32_t nToSpend,
             const char* szName) {
    // Records are 36 bytes long from offset 104: record 1 starts at 140, and record 11 ends at
    // 536, where the next field begins.
    const size_t u = 104 + 36 * size_t(k);
    Put(v, u, nCode);
    Put(v, u + 8, nCap);
    Put(v, u + 12, nPerPoint);
    Put(v, u + 16, nToSpend);
    // The name has the record's last 16 bytes. A longer one is cut so it cannot reach the next
    // record, and one of 16 or more has no terminator.
    std::memcpy(v.data() + u + 20, szName, std::min<size_t>(std::strlen(szName), 16));
}

const std::pair<int, const char*> kTexts[] = {
    {2950, "Wing Workshop"},
    {2951, "Refine"},
    {2952, "Attributes"},
    {2953, "Look"},
    {2954, "Skins"},
    {2956, "Novice|Hero / Ascendant|Sub ascendant"},
    {2957, "Refine +%d / limit +%d"},
    {2958, "Success rate %d.%d%% (failure bonus +%d%%)"},
    {2959, "Material: %s x%d (you have %d)"},
    {2960, "Gold: %s"},
    {2961, "Refine bonus %d%%  (next %d%%)"},
    {2962, "Refine +1"},
    {2964, "Abilities of the wing"},
    {2972, "Click a look, then press Change."},
    {2973, "Change look"},
    {2974, "Cost: %s x%d + %s gold (you have %d)"},
    {2975, "Refine succeeded!"},
    {2979, "The look of the wing changed."},
    {2980, "There is no wing in the wing slot."},
    {2037, "Amber frame: fine looks (lower chance)"},
    {2036, "Click a look to try it on"},
    {2637, "The skin is on.|The skin went back to your bag.|No room in the bag: free one slot first.|Wing "
           "attributes are not open yet."},
};

// Needs an item list that already holds item 7002, whose record is copied below; a file that
// cannot be read is a failure, not a reason to start a new one.
bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    // Padding with the XOR byte makes the added records decode to zeros; padding with 0 would
    // decode to garbage.
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    auto readDef = [&](int nCode) {
        ItemDef def;
        std::memcpy(&def, v.data() + sizeof(ItemDef) * size_t(nCode), sizeof(def));
        auto* p = reinterpret_cast<uint8_t*>(&def);
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        return def;
    };
    // def is taken by value, so encoding it does not scramble the caller's copy. The same XOR
    // serves both directions.
    auto writeDef = [&](int nCode, ItemDef def) {
        auto* p = reinterpret_cast<uint8_t*>(&def);
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        std::memcpy(v.data() + sizeof(ItemDef) * size_t(nCode), &def, sizeof(def));
    };
    // The workshop's own wing and the fine looks borrow the sample wing's look so every one can be worn.
    const ItemDef wing = readDef(7002);
    const std::pair<int, const char*> kWings[] = {
        {kSampleWorkshopWing, "Workshop Wings"}, {kSampleFineLookA, "Amber Wings"}, {kSampleFineLookB, "Dawn Wings"}};
    for (const auto& [nCode, szName] : kWings) {
        ItemDef def = wing;
        // Clears the copied name completely; strncpy then writes one byte less than the name size,
        // so a terminator remains.
        std::memset(def.m_szName, 0, sizeof(def.m_szName));
        std::strncpy(def.m_szName, szName, kItemNameSize - 1);
        writeDef(nCode, def);
    }
    const std::pair<int, const char*> kPlain[] = {
        {kSampleWingSkinA, "Frost Skin"}, {kSampleWingSkinB, "Ember Skin"}, {kSampleRefineStone, "Wing Stone"}};
    for (const auto& [nCode, szName] : kPlain) {
        // Zero-initialised, so the fields not set here are 0 and the name stays terminated.
        ItemDef def{};
        std::strncpy(def.m_szName, szName, kItemNameSize - 1);
        def.m_nPrice = 100;
        writeDef(nCode, def);
    }
    return WriteFileBytes(path, v);
}

} // namespace

Bytes BuildWingStateMessage(const SampleWingState& s) {
    Bytes v = Header(4006, 1156);
    Put(v, 12, s.nOpenPage);
    Put(v, 16, s.nEcho);
    Put(v, 20, s.nResult);
    Put(v, 24, s.nInfoFlag);
    Put(v, 28, s.nGrade);
    Put(v, 32, s.nWing);
    Put(v, 36, s.nRefineLevel);
    Put(v, 40, s.nRefineLimit);
    Put(v, 44, s.nFailureBonus);
    Put(v, 48, s.nSuccessRate);
    Put(v, 52, kSampleRefineStone);
    Put(v, 56, 3);
    Put(v, 60, s.nRefineGold);
    Put(v, 64, 5);
    Put(v, 68, 12);
    Put(v, 72, 15);
    Put(v, 76, kSampleWingKindPower);
    Put(v, 88, 4);
    // The count is written as given, whereas all twelve kind records are filled below whatever it
    // says.
    Put(v, 100, s.nKindCount);
    PutKind(v, 0, kSampleWingKindPower, 10, 3, 6, "Power");
    PutKind(v, 1, kSampleWingKindGuard, 8, 5, 0, "Guard");
    // Filler records with codes 62 to 71, distinct from the two named kinds.
    for (int32_t k = 2; k < 12; ++k) {
        PutKind(v, k, 60 + k, 5, 1, 1, "Extra");
    }
    Put(v, 536, kSampleRefineStone);
    Put(v, 540, 1);
    Put(v, 544, 5);
    Put(v, 548, kSampleRefineStone);
    Put(v, 552, 2);
    Put(v, 556, 50000);
    Put(v, 560, 5);
    // A count of 0 or more is sent even when it disagrees with the list; a negative one means the
    // list's real size.
    Put(v, 564, s.nLookCount >= 0 ? s.nLookCount : int32_t(s.vLooks.size()));
    // The space holds 128 looks: 568 + 4 * 128 = 1080, where the ability count is stored.
    for (size_t i = 0; i < s.vLooks.size() && i < 128; ++i) {
        Put(v, 568 + 4 * i, s.vLooks[i]);
    }
    Put(v, 1080, s.nAbilityCount);
    const int32_t anCodes[8] = {kSampleWingKindPower, 18, 3, 22, 23, 24, 25, 29};
    // Codes fill 1084 to 1115 and their values, 10 to 80, fill 1116 to 1147, so the two arrays
    // stay apart. Eight pairs are written whatever nAbilityCount is.
    for (int32_t i = 0; i < 8; ++i) {
        Put(v, 1084 + 4 * size_t(i), anCodes[i]);
        Put(v, 1116 + 4 * size_t(i), 10 * (i + 1));
    }
    Put(v, 1148, s.nDrawMode);
    Put(v, 1152, s.nDrawnLook);
    return v;
}

Bytes BuildWingLooksMessage(const std::vector<int32_t>& vSkins, int32_t nWornSkin, bool bAttributesOff) {
    Bytes v = Header(4030, 320);
    Put(v, 16, nWornSkin);
    // The wing is named only along with a worn skin; without one both fields are 0.
    Put(v, 20, nWornSkin > 0 ? kSampleWorkshopWing : 0);
    Put(v, 24, kSampleRefineStone);
    Put(v, 28, 1);
    Put(v, 32, 20000);
    Put(v, 48, 5000);
    Put(v, 56, bAttributesOff ? 0 : 1);
    // The full count is sent even above 64, but the loop stops at 64 entries, which end exactly at
    // byte 320, the message's size.
    Put(v, 60, int32_t(vSkins.size()));
    for (size_t i = 0; i < vSkins.size() && i < 64; ++i) {
        Put(v, 64 + 4 * i, vSkins[i]);
    }
    return v;
}

bool WriteWingWorkshopFiles(const std::filesystem::path& folder) {
    // The texts are added only once the items are patched, so a missing item list leaves the text
    // file untouched.
    return PatchItems(folder / "ItemList.bin") &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
