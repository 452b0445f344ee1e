// The right-click skill use's sample skills and the texts of its refusals and of the NPC prompts.
#include "sampledata/sample_skill_use.h"

#include <algorithm>
#include <cstring>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"

namespace sampledata {
namespace {

// Some values land in fields with other names: the range in m_nLinkedIndex, the hostile flag in
// m_nSpecialFlag and the target count in m_nUseCount. Fields not set here stay zero.
SkillDef UseSkill(int nKind, int nRange, int nCooldown, int nMana, int nHostile, int nTargets) {
    SkillDef d{};
    d.m_nTargetKind = nKind;
    d.m_nLinkedIndex = nRange;
    d.m_nCooldown = nCooldown;
    d.m_nManaCostBase = nMana;
    d.m_nSpecialFlag = nHostile;
    d.m_nUseCount = nTargets;
    d.m_nKind = 1;
    d.m_nBaseValue = 25;
    return d;
}

// XOR with one fixed byte undoes itself, so a second pass over the same bytes would turn them
// plain again.
void Scramble(uint8_t* p, size_t uCount) {
    for (size_t i = 0; i < uCount; ++i) {
        p[i] ^= interop::kDataFileXorByte;
    }
}

// Each listed record is replaced whole, whatever an earlier writer put there. A missing or short
// file is refused rather than grown.
bool PatchSkills(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < sizeof(SkillDef) * kSkillDefCount) {
        return false;
    }
    for (const SampleSkillUseSkill& r : SampleSkillUseSkills()) {
        uint8_t* p = v.data() + sizeof(SkillDef) * size_t(r.m_nSkill);
        std::memcpy(p, &r.m_Def, sizeof(SkillDef));
        Scramble(p, sizeof(SkillDef));
    }
    return WriteFileBytes(path, v);
}

bool PatchTexts(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Cuts off whatever follows the text block, such as an earlier check value, so that the new
    // one lands directly behind the texts.
    v.resize(kStrdefBinTextBytes);
    for (const SampleNumberedText& r : SampleSkillUseTexts()) {
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        // Keeps at least one byte of the entry for the ending null, which the clearing below
        // supplies.
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        std::memset(pEntry, 0, kStringTableEntrySize);
        std::memcpy(pEntry, r.m_szText, uLength);
        // The whole entry is encoded, padding included, so the zeros after the text also decode as
        // zeros.
        Scramble(pEntry, kStringTableEntrySize);
    }
    // Taken over the encoded bytes, so it has to come after the last entry is changed.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    // Appended low byte first: 0x11223344 would be stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

} // namespace

const std::vector<SampleSkillUseSkill>& SampleSkillUseSkills() {
    static const std::vector<SampleSkillUseSkill> s_v = {
        {kSampleConeSkill, UseSkill(5, 1, 3, 25, 1, 4)}, // class 1: a cone of four in front
        {kSampleDashSkill, UseSkill(0, 8, 2, 15, 0, 1)}, // class 3: the dash
    };
    return s_v;
}

const std::vector<SampleNumberedText>& SampleSkillUseTexts() {
    static const std::vector<SampleNumberedText> s_v = {
        {31, "You are in a party."},   {32, "You are not in a party."},
        {131, "Enter the arena?"},     {136, "Enter a name:"},
        {152, "Do you want to talk?"}, {155, "Not enough points for this skill."},
        {233, "Offer the relics?"},    {241, "You need the charm to ride here."},
        {348, "Open the vault?"},      {357, "Learn a prerequisite skill first."},
        {404, "Pass the gate?"},       {437, "Enter the hall?"},
    };
    return s_v;
}

// The skills are already on disk when the texts are tried, so a false result can leave the first
// file patched and the second untouched.
bool WriteSkillUseFiles(const std::filesystem::path& folder) {
    return PatchSkills(folder / "SkillData.bin") && PatchTexts(folder / "UI" / "strdef.bin");
}

} // namespace sampledata
