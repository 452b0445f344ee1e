// Sample data of the pet breeding window: item rows of its materials and of a few eggs, young pets and
// mounts, the window's texts, the mount the sample characters wear in slot 14, and the pet messages for
// the tests, the fuzz seeds and the test server's scenarios.
#pragma once
#include <cstdint>
#include <filesystem>

#include "rules/item_slot.h"
#include "sampledata/sample_data.h"

namespace sampledata {

// The worn mount: item 2360 (kind 0, rarity 0) at level 57 with its HP share at 0, so the sample
// characters are not shown riding it.
constexpr int kSamplePetMountCode = 2360;
constexpr int kSamplePetMountLevel = 57;
ItemSlot BuildSamplePetMount();
// Writes the mount into equipment slot 14 of every character of a character list (its equipment block
// of 20 slots of 8 bytes per character at 272 + 160 x character).
void PutSamplePetMount(Bytes& vCharacterList, int nCharacters);

// MSG_PetState (76 bytes): switch, coefficient, flags, the reroll gold 5000, the stand-up gold 20000 a
// level, the awakening and inheritance units 100000 and 10000, waiting codes 13, 14, 15, 16, 17, a
// streak of 4, and the 4-byte tail 0x5A.
Bytes BuildPetStateMessage(int32_t nSwitch, int32_t nCoefficient, int32_t nFlags);
// MSG_PetResult (44 bytes).
Bytes BuildPetResultMessage(int32_t nOp, int32_t nCode, int32_t nLevel, int32_t nUsed, int32_t nWorked);

// Patches the item list and adds the window's texts. Runs after the item writer.
bool WritePetFiles(const std::filesystem::path& folder);

} // namespace sampledata
