// Pure rules of the character-select scene: where the slot characters and class previews stand, the
// mount look of a slot's mount item, the class table of the creation view and the class lines of
// "UI\selchar.txt".
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/item_slot.h"
#include "scenes/select_char_scene.h"

struct SelCharPoint {
    float fX;
    float fZ;
};

// Slot s on the line from (2053.0, 2048.2) to (2048.2, 2053.0), 0.333 apart; class n on its own line.
SelCharPoint GetSlotPosition(int32_t nSlot);
SelCharPoint GetClassPosition(int32_t nClass);

// The mount look of a slot's mount item (equipment item 14).
struct SlotMountLook {
    int32_t bMounted = 0;
    int32_t nModel = 0;          // the mount item whose definition gives the look
    int16_t asWords[7] = {};     // mount part table words 0..6
    uint8_t abyTints[5] = {};    // mount tint bytes 0..4
    int32_t bHasClass = 0;       // the mount class below was set
    int32_t nClass = 0;
    float fFactor = 0.7f;
};
SlotMountLook ComputeSlotMount(const ItemSlot& rMount);

// One row of the creation view's class table.
struct SelCharClassInfo {
    const char* aszStats[4];
    int32_t anBars[4];
    const char* szDescriptionFile;
    int32_t nPoseMotion;
};
const SelCharClassInfo& GetSelCharClassInfo(int32_t nClass);

// Reads up to four class lines from the text: a line with fewer than 7 numbers is skipped, a missing
// eighth number is 0; lines longer than 255 characters are read in pieces of 255.
std::vector<SelCharClassLine> ParseSelCharText(const char* pText, size_t uSize);
