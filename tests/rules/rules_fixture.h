// Test helpers of the game rules: a fixture that saves and restores the rule tables and switches, and
// small builders of item slots and item definitions.
#pragma once
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/skill_rules.h"

namespace qeltest {

// Saves the item and skill tables and the server-set switches, clears the tables, restores all at the end.
class RulesTables : public testing::Test {
protected:
    void SetUp() override {
        m_pItems = std::make_unique<ItemDef[]>(kItemDefCount);
        std::memcpy(m_pItems.get(), g_aItemDefs, sizeof(g_aItemDefs));
        std::memcpy(m_aSkills, g_aSkillDefs, sizeof(g_aSkillDefs));
        m_anSwitches[0] = g_bPetAptitudeRule;
        m_anSwitches[1] = g_nPetAptitudeCoefficient;
        m_anSwitches[2] = g_bPetBaseStatBoost;
        m_anSwitches[3] = g_bPetRarityRule;
        m_anSwitches[4] = g_nClassSkillBonus;
        std::memset(g_aItemDefs, 0, sizeof(g_aItemDefs));
        std::memset(g_aSkillDefs, 0, sizeof(g_aSkillDefs));
        g_bPetAptitudeRule = 1;
        g_nPetAptitudeCoefficient = 1000;
        g_bPetBaseStatBoost = 0;
        g_bPetRarityRule = 0;
        g_nClassSkillBonus = 0;
    }
    void TearDown() override {
        std::memcpy(g_aItemDefs, m_pItems.get(), sizeof(g_aItemDefs));
        std::memcpy(g_aSkillDefs, m_aSkills, sizeof(g_aSkillDefs));
        g_bPetAptitudeRule = m_anSwitches[0];
        g_nPetAptitudeCoefficient = m_anSwitches[1];
        g_bPetBaseStatBoost = m_anSwitches[2];
        g_bPetRarityRule = m_anSwitches[3];
        g_nClassSkillBonus = m_anSwitches[4];
    }

private:
    std::unique_ptr<ItemDef[]> m_pItems;
    SkillDef m_aSkills[kSkillDefCount];
    int m_anSwitches[5] = {};
};

struct Pair {
    int nCode;
    int nValue;
};

inline ItemSlot MakeSlot(int nItemCode, std::initializer_list<Pair> pairs = {}) {
    ItemSlot slot{};
    slot.m_nItemCode = static_cast<int16_t>(nItemCode);
    int i = 0;
    for (const Pair& p : pairs) {
        slot.m_aEffects[i].m_byCode = static_cast<uint8_t>(p.nCode);
        slot.m_aEffects[i].m_byValue = static_cast<uint8_t>(p.nValue);
        ++i;
    }
    return slot;
}

// A slot whose six effect bytes are the given PetBits value (low byte first).
inline ItemSlot MakePetSlot(int nItemCode, uint64_t uBits) {
    ItemSlot slot{};
    slot.m_nItemCode = static_cast<int16_t>(nItemCode);
    uint8_t* p = GetPetData(slot);
    for (int i = 0; i < 6; ++i) {
        p[i] = static_cast<uint8_t>(uBits >> (8 * i));
    }
    return slot;
}

// Fills the item table entry of a code: class, slot mask and effect pairs of the definition.
inline ItemDef& DefineItem(int nCode, int nClass, int32_t nSlotMask, std::initializer_list<Pair> pairs = {}) {
    ItemDef& def = g_aItemDefs[nCode];
    std::memset(&def, 0, sizeof(def));
    def.m_nItemClass = static_cast<int16_t>(nClass);
    def.m_nSlotMask = nSlotMask;
    int i = 0;
    for (const Pair& p : pairs) {
        def.m_aEffects[i].m_nCode = static_cast<int16_t>(p.nCode);
        def.m_aEffects[i].m_nValue = static_cast<int16_t>(p.nValue);
        ++i;
    }
    return def;
}

} // namespace qeltest
