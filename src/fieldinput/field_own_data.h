// The own character's and the account's data messages of the field scene (266, 276, 278, 825, 903, 904,
// 888): their sizes and the skill-bar rule shared by the enter-world data and the skill-bar update.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_BackToCharacterSelect = 278;
constexpr uint16_t MSG_StorageGold = 825;
constexpr uint16_t MSG_StorageGoldWithdraw = 903;
constexpr uint16_t MSG_StorageGoldDeposit = 904;
constexpr uint16_t MSG_SkillBarUpdate = 888;

constexpr size_t kBackToCharacterSelectMinSize = 12;
constexpr size_t kStorageGoldMinSize = 16;
constexpr size_t kStorageGoldAmountOffset = 12;
constexpr size_t kSkillBarUpdateMinSize = 32;
constexpr size_t kSkillBarUpdateOffset = 12;
constexpr size_t kEnterWorldSkyStateOffset = 1352;
// Inside the character list: the look block and the equipment group of character slot s.
constexpr size_t kCharListLookOffset = 80;
constexpr size_t kCharListLookBytes = 48;
constexpr size_t kCharListEquipmentOffset = 272;
constexpr size_t kCharListEquipmentBytes = 160;

// A class-relative skill-bar byte made absolute: below 24 → class x 24 + byte; with bSecondRange (the
// skill-bar update only) 105..116 → class x 12 + byte. Other bytes (0xFF empty among them) stay.
uint8_t MakeSkillBarByteAbsolute(uint8_t byValue, int32_t nClass, bool bSecondRange);
