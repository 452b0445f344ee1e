// The Effects page's sample items, texts and its 4024 message (w16-skillfx).
#include "sampledata/sample_skill_fx.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

void Put(Bytes& v, size_t uOffset, uint32_t dw) {
    SetMsgU32(v.data(), uOffset, dw);
}

const std::pair<int, const char*> kTexts[] = {
    {2694, "Skills"},
    {2695, "Effects"},
    {2696, "Put in"},
    {2697, "Take out"},
    {2698, "Click a skill to see its effect."},
    {2699, "In: %s"},
    {2944, "Empty (needs %s)"},
    {2946, "Put in: %s"},
    {2947, "Take out: %s"},
    {2949, "%s gold"},
};

// The list stays encoded in memory; only the records written here are encoded one by one. The file
// must already exist, as a failed read ends the patch with nothing written.
bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    // A short list grows with the XOR byte itself, which decodes to zero. The new records
    // therefore read as unnamed and can be filled; zero bytes would decode to a nonzero value and
    // look taken.
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    // Items another writer named (the point shop preview's 7201) stay as they are.
    auto isNamed = [&](int nCode) { return (v[sizeof(ItemDef) * size_t(nCode)] ^ interop::kDataFileXorByte) != 0; };
    // The definition comes in by value, so encoding it in place leaves the caller's copy plain.
    // The highest code passed is 7298, which kItemDefCount must exceed.
    auto writeDef = [&](int nCode, ItemDef def) {
        if (isNamed(nCode)) {
            return;
        }
        auto* p = reinterpret_cast<uint8_t*>(&def);
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        std::memcpy(v.data() + sizeof(ItemDef) * size_t(nCode), &def, sizeof(def));
    };
    // Every field but the name and price stays zero; snprintf cuts a long name and still ends it
    // with a null.
    auto named = [](const char* szName) {
        ItemDef def{};
        std::snprintf(def.m_szName, sizeof(def.m_szName), "%s", szName);
        def.m_nPrice = 100;
        return def;
    };
    char sz[64];
    // The 96 items share 24 icons, numbers 40 to 63: n = 25 gives item 5025 and icon 40 + 1 = 41.
    for (int n = 0; n < 96; ++n) {
        std::snprintf(sz, sizeof(sz), "Skill %d", n);
        ItemDef def = named(sz);
        def.m_nTextureNumber = int16_t(kSampleSkillIconFirst + n % 24);
        writeDef(5000 + n, def);
    }
    for (int i = 0; i < 82; ++i) {
        std::snprintf(sz, sizeof(sz), "Effect Orb %d", i + 1);
        writeDef(kSampleSkillFxFirstItem + i, named(sz));
    }
    const char* aszStones[8] = {"Gold Slash Stone", "Blue Slash Stone", "Red Slash Stone", "Fire Stone",
                                "Ice Stone",        "Thunder Stone",    "Shadow Stone",    "Light Stone"};
    // The stones take 7290 to 7297, right below the fee item, so a ninth would collide with it.
    for (int i = 0; i < 8; ++i) {
        writeDef(kSampleSkillFxFirstStone + i, named(aszStones[i]));
    }
    writeDef(kSampleSkillFxFeeItem, named("Effect Dust"));
    return WriteFileBytes(path, v);
}

} // namespace

// The size stands both in the buffer and in the field at offset 0, so the two must change
// together. The dwords at 8, 68 and 72 are not set and stay zero.
Bytes BuildSkillFxStateMessage(const SampleSkillFxState& s) {
    Bytes v(92, 0);
    SetMsgU16(v.data(), 0, 92);
    SetMsgU16(v.data(), 4, 4024);
    Put(v, 12, uint32_t(s.nFeatureOn));
    Put(v, 16, uint32_t(s.nOpenPage));
    Put(v, 20, uint32_t(s.nVisit));
    Put(v, 24, uint32_t(s.nResult));
    Put(v, 28, uint32_t(s.nClass));
    Put(v, 32, s.dwInMask);
    Put(v, 36, kSampleSkillFxFirstItem);
    Put(v, 40, uint32_t(s.nPutGold));
    Put(v, 44, uint32_t(s.nPutItem));
    Put(v, 48, uint32_t(s.nPutCount));
    Put(v, 52, uint32_t(s.nTakeGold));
    Put(v, 56, uint32_t(s.nTakeItem));
    Put(v, 60, uint32_t(s.nTakeCount));
    Put(v, 64, s.dwBagMask);
    Put(v, 76, s.dwCurrentStones);
    Put(v, 80, s.dwOwnedStones);
    Put(v, 84, kSampleSkillFxFirstStone);
    Put(v, 88, uint32_t(s.nSlotsOpen));
    return v;
}

// The texts are added only once the items are written; a failure there skips them.
bool WriteSkillFxFiles(const std::filesystem::path& folder) {
    return PatchItems(folder / "ItemList.bin") &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
