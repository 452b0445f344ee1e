// The character-select scene's sample files: its layout ("UI\SelCharScene2.bin"), the class lines
// ("UI\selchar.txt") and the class descriptions, the set ("env\character.trn" and its empty object list)
// and the four camera paths; and the two sample characters the test server lists.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "sampledata/sample_data.h"
#include "sampledata/sample_items.h"

namespace sampledata {

// The two sample characters of the account (slots 0 and 1); the first is a newcomer at the first level.
struct SampleSelectCharacter {
    const char* m_szName;
    int32_t m_nClass;
    int16_t m_nLevel;
    int16_t m_nFace;   // equipment item 0
    int16_t m_nHelmet; // item 1
    int16_t m_nBody;   // items 2..5
    int16_t m_nRightHand; // item 6
    int16_t m_nLeftHand;  // item 7
    uint16_t m_wMapX;
    uint16_t m_wMapY;
};
inline constexpr SampleSelectCharacter kSampleSelectCharacters[2] = {
    {"QelWarrior", 0, 0, kSampleFaceWarrior, kSampleCap, kSampleVest, kSampleSword, kSampleShield, 2100, 2100},
    {"QelArcher", 1, 4, kSampleFaceArcher, 0, kSampleVest, kSampleBow, 0, 2110, 2090},
};
inline constexpr int kSampleSelectCharacterCount = 2;

// The set's tile.
constexpr int kSelectSetTileX = 16;
constexpr int kSelectSetTileY = 16;

// "UI\SelCharScene2.bin".
Bytes BuildSelectCharControls();
// "UI\selchar.txt": four class lines with a comment line between the first two.
std::string BuildSelCharText();
// A camera path file of keys (time, x, height, z, yaw, pitch), not relative.
struct SampleCameraKey {
    uint32_t uTime;
    float fX, fHeight, fZ, fYaw, fPitch;
};
Bytes BuildCameraPathFile(const SampleCameraKey* pKeys, size_t uCount);
// The 968-byte character list with the sample characters in slots 0 and 1.
Bytes BuildSampleCharacterList();

bool WriteSelectCharFiles(const std::filesystem::path& folder);

} // namespace sampledata
