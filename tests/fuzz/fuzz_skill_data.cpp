// "SkillData.bin": the scrambled skill records and trailer, then the skill rules over each skill.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/table_seeds.h"
#include "rules/character_record.h"
#include "rules/data_files.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile(kSkillDataFile, pData, uSize);
    // Loading must report 1 for every input, an empty or cut file included.
    if (LoadSkillData() != 1) {
        __builtin_trap();
    }
    static CharacterRecord s_record{};
    // The loop runs over the whole table whatever the file's length, so skills that a short file
    // does not reach are queried too. The results are dropped: the calls are there to expose bad
    // reads on odd field values.
    for (int nSkill = 0; nSkill < kSkillDefCount; ++nSkill) {
        GetSkillDef(nSkill);
        GetSkillManaCost(nSkill, 10, 3);
        for (int nMode = 0; nMode < 3; ++nMode) {
            GetSkillValue(nSkill, s_record, nMode, 1, 0);
        }
        GetSpecialSkillIndex(nSkill);
        IsCharacterSkill(nSkill);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddCutFile(sink, "sample.bin", sampledata::BuildSkillDataFile(), 1u << 20, sizeof(SkillDef));
    // This seed is limited to the size of sixteen records, which gives the fuzzer a small start
    // beside the larger sample.
    qelfuzz::AddCutFile(sink, "first_skills.bin", sampledata::BuildSkillDataFile(), 16 * sizeof(SkillDef),
                        sizeof(SkillDef));
}
