// The sample skill table, "SkillData.bin": 248 records XOR the data files' byte, then a 4-byte trailer.
#include "sampledata/sample_skills.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"

namespace sampledata {

namespace {
SkillDef MakeSkill(int nTarget, int nMana, int nCooldown, int nKind, int nBase, int nBonus, int nNoBar = 0) {
    SkillDef def{};
    def.m_nTargetKind = nTarget;
    def.m_nManaCostBase = nMana;
    def.m_nCooldown = nCooldown;
    def.m_nLinkedIndex = -1;
    def.m_nKind = nKind;
    def.m_nBaseValue = nBase;
    def.m_nBonusValue = nBonus;
    def.m_nNoSkillBar = nNoBar;
    return def;
}
} // namespace

const std::vector<SampleSkill>& SampleSkills() {
    static const std::vector<SampleSkill> s_vSkills = {
        {0, MakeSkill(1, 20, 4, 1, 30, 0)},     // class 0, tree 0 attack
        {8, MakeSkill(1, 30, 6, 2, 45, 0)},     // class 0, tree 1 attack
        {11, MakeSkill(0, 10, 8, 0, 0, 5)},     // fixed formula
        {29, MakeSkill(0, 25, 20, 6, 12, 0)},   // tree mastery
        {30, MakeSkill(1, 40, 4, 3, 50, 0)},    // class 1 attack
        {44, MakeSkill(0, 15, 40, 0, 0, 0)},    // fixed formula
        {50, MakeSkill(3, 60, 12, 5, 80, 0)},   // class 2 attack
        {79, MakeSkill(1, 35, 4, 1, 0, 0)},     // class 3: the record's own value
        {80, MakeSkill(1, 35, 4, 4, 70, 0)},    // class 3 attack
        {97, MakeSkill(1, 100, 40, 1, 200, 0)}, // extra skill
        {100, MakeSkill(0, 0, 4, 11, 33, 0)},   // fixed value
        {203, MakeSkill(1, 50, 8, 7, 0, 0, 1)}, // second series, off the skill bar
    };
    return s_vSkills;
}

Bytes BuildSkillDataFile() {
    Bytes vBytes(sizeof(SkillDef) * kSkillDefCount + kSkillDataTrailer, 0);
    for (const SampleSkill& rSkill : SampleSkills()) {
        std::memcpy(vBytes.data() + sizeof(SkillDef) * rSkill.m_nSkill, &rSkill.m_Def, sizeof(SkillDef));
    }
    for (size_t i = 0; i < sizeof(SkillDef) * kSkillDefCount; ++i) {
        vBytes[i] ^= interop::kDataFileXorByte;
    }
    return vBytes;
}

bool WriteSkillFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "SkillData.bin", BuildSkillDataFile());
}

} // namespace sampledata
