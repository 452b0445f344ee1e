// The automatic hunting's sample skills, items and texts, patched into the files the other writers made.
#include "sampledata/sample_hunt.h"

#include <algorithm>
#include <cstring>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"

namespace sampledata {
namespace {

// Makes hunting skills, items and texts and writes them over single records of three data files
// that must already exist. Each patch function reads its file whole, refuses one that is too
// short, puts in its records scrambled with the data files' XOR byte, and writes the file back;
// other records keep their bytes. WriteHuntFiles runs the three in turn.
SkillDef HuntSkill(int nKind, int nRange, int nCooldown, int nMana, int nHostile, int nTargets) {
    SkillDef d{};
    d.m_nTargetKind = nKind;
    // The range is kept in m_nLinkedIndex; likewise the hostile flag goes to m_nSpecialFlag and
    // the target count to m_nUseCount.
    d.m_nLinkedIndex = nRange;
    d.m_nCooldown = nCooldown;
    d.m_nManaCostBase = nMana;
    d.m_nSpecialFlag = nHostile;
    d.m_nUseCount = nTargets;
    d.m_nKind = 1;
    d.m_nBaseValue = 20;
    return d;
}

// XOR of the data files over a byte range.
void Scramble(Bytes& v, size_t uFrom, size_t uCount) {
    // XOR with one byte undoes itself, so scrambling a range twice would leave it plain. The
    // second test stops at the end of the buffer.
    for (size_t i = uFrom; i < uFrom + uCount && i < v.size(); ++i) {
        v[i] ^= interop::kDataFileXorByte;
    }
}

bool PatchSkills(const std::filesystem::path& path) {
    Bytes v;
    // The length check makes room for every index below kSkillDefCount before records are copied
    // by position.
    if (!ReadFileBytes(path, v) || v.size() < sizeof(SkillDef) * kSkillDefCount) {
        return false;
    }
    for (const SampleHuntSkill& r : SampleHuntSkills()) {
        const size_t uAt = sizeof(SkillDef) * size_t(r.m_nSkill);
        // The whole record is replaced in plain form and then scrambled alone; scrambling more
        // would turn its neighbours plain. Since nothing of the old record is kept, a second run
        // gives the same file.
        std::memcpy(v.data() + uAt, &r.m_Def, sizeof(SkillDef));
        Scramble(v, uAt, sizeof(SkillDef));
    }
    return WriteFileBytes(path, v);
}

ItemDef HuntItem(const char* szName, int nCode, int nEffect, int nValue) {
    ItemDef d{};
    // The record starts as zeros and the copy stops one short, so even a cut name ends in a zero.
    std::strncpy(d.m_szName, szName, kItemNameSize - 1);
    d.m_nTextureNumber = int16_t(nCode % 1000);
    d.m_aEffects[0].m_nCode = int16_t(nEffect);
    d.m_aEffects[0].m_nValue = int16_t(nValue);
    d.m_nPrice = 10;
    return d;
}

bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < sizeof(ItemDef) * kItemDefCount) {
        return false;
    }
    struct Entry {
        int nCode;
        ItemDef def;
    };
    // Effect 38 of 15 makes an item the mount's food; the potions are known by their codes.
    const Entry aItems[] = {
        {kSampleHuntHpPotion, HuntItem("Hunter's Red Potion", kSampleHuntHpPotion, 61, 1)},
        {kSampleHuntMpPotion, HuntItem("Hunter's Blue Potion", kSampleHuntMpPotion, 61, 1)},
        {kSampleHuntMountFood, HuntItem("Mount Oats", kSampleHuntMountFood, 38, 15)},
    };
    for (const Entry& e : aItems) {
        const size_t uAt = sizeof(ItemDef) * size_t(e.nCode);
        std::memcpy(v.data() + uAt, &e.def, sizeof(ItemDef));
        Scramble(v, uAt, sizeof(ItemDef));
    }
    return WriteFileBytes(path, v);
}

bool PatchTexts(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Cuts off the old check value behind the texts; a new one is appended once the entries have
    // changed.
    v.resize(kStrdefBinTextBytes);
    for (const SampleNumberedText& r : SampleHuntTexts()) {
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            // The zero padding is scrambled as well, so the rest of a longer old text is cleared
            // and the entry reads as zeros after decoding.
            pEntry[i] = uint8_t((i < uLength ? uint8_t(r.m_szText[i]) : 0) ^ interop::kDataFileXorByte);
        }
    }
    // Taken over the scrambled bytes, so it has to follow the last change to an entry. It is
    // appended low byte first.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

} // namespace

const std::vector<SampleHuntSkill>& SampleHuntSkills() {
    static const std::vector<SampleHuntSkill> s_v = {
        {kSampleHuntSingleSkill, HuntSkill(1, 3, 1, 10, 1, 1)}, // class 0: one target in 3 cells
        {7, HuntSkill(4, 5, 2, 20, 1, 2)},                      // class 0: circle of 2 around a point
        {10, HuntSkill(5, 0, 3, 30, 1, 5)},                     // class 0: cone in front
        {13, HuntSkill(0, 0, 5, 15, 0, 1)},                     // class 0: on oneself
        {26, HuntSkill(3, 0, 2, 20, 1, 5)},                     // class 1: circle of 1 around oneself
    };
    return s_v;
}

const std::vector<SampleNumberedText>& SampleHuntTexts() {
    static const std::vector<SampleNumberedText> s_v = {
        {1, "Your bags are full."},
        {30, "Not enough mana."},
        {274, "Automatic hunting"},
    };
    return s_v;
}

// The first failure stops the chain, but files patched before it stay patched.
bool WriteHuntFiles(const std::filesystem::path& folder) {
    return PatchSkills(folder / "SkillData.bin") && PatchItems(folder / "ItemList.bin") &&
           PatchTexts(folder / "UI" / "strdef.bin");
}

} // namespace sampledata
