// The sample skills of the attack effects: the chain, the volley, the billboards, the storms and the boss
// attacks, each with the targeting kind and target count the effects read.
#include "sampledata/sample_skill_effects.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "sampledata/sample_data.h"

namespace sampledata {

namespace {

SkillDef EffectSkill(int nTargetKind, int nTargets, int nMana) {
    SkillDef d{};
    d.m_nTargetKind = nTargetKind;
    d.m_nLinkedIndex = -1;
    d.m_nManaCostBase = nMana;
    d.m_nCooldown = 4;
    d.m_nKind = 1;
    d.m_nBaseValue = 40;
    d.m_nSpecialFlag = 1;
    d.m_nUseCount = nTargets;
    return d;
}

} // namespace

const std::vector<SampleEffectSkill>& SampleEffectSkills() {
    static const std::vector<SampleEffectSkill> s_v = {
        {33, EffectSkill(1, 5, 30)},   // a single target, chained to four more
        {87, EffectSkill(0, 1, 20)},   // on oneself
        {86, EffectSkill(2, 6, 40)},   // a target in front
        {35, EffectSkill(3, 8, 50)},   // a circle around oneself
        {39, EffectSkill(4, 8, 60)},   // a circle around a point
        {2, EffectSkill(5, 5, 20)},    // a cone in front, chained
        {110, EffectSkill(6, 13, 0)},  // the boss's wide area
        {115, EffectSkill(6, 13, 0)},
    };
    return s_v;
}

bool WriteSkillEffectFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "SkillData.bin";
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < sizeof(SkillDef) * kSkillDefCount) {
        return false;
    }
    for (const SampleEffectSkill& r : SampleEffectSkills()) {
        const size_t uAt = sizeof(SkillDef) * size_t(r.m_nSkill);
        std::memcpy(v.data() + uAt, &r.m_Def, sizeof(SkillDef));
        for (size_t i = uAt; i < uAt + sizeof(SkillDef); ++i) {
            v[i] ^= interop::kDataFileXorByte;
        }
    }
    return WriteFileBytes(path, v);
}

} // namespace sampledata
