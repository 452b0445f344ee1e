// The rules that ask about the own character: its record is the one the object manager holds.
#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/skill_rules.h"

int32_t GetCharacterAbility(const CharacterRecord& rRecord, int nCode) {
    return GetCharacterAbilityOf(rRecord, nCode, &rRecord == &GetOwnCharacterRecord());
}

bool CanUseClassSkill(int nSkill) {
    return CanUseClassSkillOf(GetOwnCharacterRecord(), nSkill);
}

bool HasLearnedSkill(int nSkill) {
    return HasLearnedSkillOf(GetOwnCharacterRecord(), nSkill);
}
