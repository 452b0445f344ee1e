// The small value messages of a character: HP and MP (385), a heal with its floating number (394), the
// hostile sign (403), and for the own character the second amount (463), learned skills and experience
// (823, with the skill bar's update 888) and gold (943).
#pragma once
#include <cstddef>
#include <cstdint>

// The own character's status panel controls.
constexpr int32_t kStatusHpBarId = 65621;
constexpr int32_t kStatusMpBarId = 65623;
constexpr int32_t kStatusMountBarId = 65625;
constexpr int32_t kStatusMountBar2Id = 65626;
constexpr int32_t kStatusHpTextId = 65614;
constexpr int32_t kStatusMaxHpTextId = 65615;
constexpr int32_t kStatusMpTextId = 65616;
constexpr int32_t kStatusMaxMpTextId = 65617;
constexpr int32_t kStatusMountTextId = 65618;
constexpr int32_t kStatusMountMaxTextId = 65619;
constexpr int32_t kStatusNameTextId = 69635;

constexpr int32_t kHostileFlagValue = 4;
constexpr uint32_t kHostileNameBackground = 0x5500AA00;
constexpr int32_t kLyingDeadMotion = 12;
constexpr int32_t kStandUpMotion = 14;
constexpr int kSkillLearnedSound = 31;
// Record offset of the carried gold.
constexpr size_t kRecordGold = 24;

// The floating label of a heal: its text, picture kind and colour; false when none is shown (amount 0).
struct HealLabel {
    char szText[16] = {};
    int32_t nKind = 0;
    uint32_t dwColour = 0;
};
bool MakeHealLabel(int32_t nAmount, bool bOwn, HealLabel* pLabel);

// Empties the skill-bar slots whose skill the learned bits no longer hold (only values below 24); true when
// one was emptied.
bool DropUnlearnedSkillSlots(uint8_t* pabyBar, int nSlots, uint32_t dwLearned, int32_t nClass);
