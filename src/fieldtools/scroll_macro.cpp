// The timed elemental-scroll macro: one scroll used for the player every 3000 ms at the family's rooms and
// at the shared entrance.
#include "fieldtools/scroll_macro.h"

#include <cstring>

#include "core/game_send.h"
#include "core/object_manager.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"
#include "ui/grid_messages.h"

// Runs the timed macro: UpdateScrollMacro keeps the pace, RunScrollMacroStep decides from the own
// character's last position whether a scroll may be used, and ChooseScrollMacroSlot picks the bag
// slot. The globals here are the shared state, and a step trusts the position stored in them.
// Running out of scrolls at the entrance switches everything off, while in a room the macro stays
// on and tries again.
const int32_t ScrollMacroItems[kScrollMacroFamilies] = {3173, 777, 3182};

// Within a family, rooms 0 to 7 go round the edge and room 8 is the middle one. The order matters,
// because the room index selects the preferred scroll.
const ScrollMacroRoom ScrollMacroRooms[kScrollMacroFamilies][kScrollMacroRoomsPerFamily] = {
    {{1040, 3545, 1055, 3560},
     {1040, 3510, 1055, 3525},
     {1040, 3475, 1055, 3490},
     {1080, 3475, 1095, 3490},
     {1115, 3475, 1130, 3490},
     {1115, 3510, 1130, 3525},
     {1115, 3545, 1130, 3560},
     {1075, 3545, 1096, 3560},
     {1075, 3505, 1095, 3530}},
    {{1170, 3675, 1185, 3690},
     {1170, 3635, 1185, 3655},
     {1170, 3600, 1185, 3620},
     {1205, 3600, 1220, 3620},
     {1240, 3600, 1255, 3620},
     {1240, 3640, 1255, 3655},
     {1240, 3675, 1255, 3690},
     {1205, 3675, 1220, 3690},
     {1205, 3630, 1225, 3655}},
    {{1295, 3545, 1315, 3565},
     {1295, 3510, 1315, 3525},
     {1300, 3470, 1315, 3490},
     {1335, 3475, 1350, 3490},
     {1370, 3475, 1385, 3490},
     {1370, 3510, 1385, 3525},
     {1365, 3545, 1385, 3565},
     {1330, 3545, 1350, 3565},
     {1330, 3505, 1355, 3530}},
};

const ScrollMacroRoom kScrollMacroEntrance = {1956, 1766, 1975, 1777};

uint8_t g_abScrollMacroOn[kScrollMacroFamilies] = {};
uint8_t g_bScrollMacroRunning = 0;
int32_t g_nScrollMacroX = 0;
int32_t g_nScrollMacroZ = 0;
uint32_t g_nScrollMacroNextStep = 0;

namespace {

bool Holds(const ScrollMacroRoom& r, int32_t nX, int32_t nZ) {
    return nX >= r.m_nX1 && nX <= r.m_nX2 && nZ >= r.m_nZ1 && nZ <= r.m_nZ2;
}

void SendScrollUse(int32_t nSlot) {
    MsgUseItem msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_UseItem;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nSourcePlace = 1;
    msg.m_nSourceSlot = nSlot;
    // The target cell is the own character's stored position, narrowed to 16 bits.
    msg.m_nCellX = int16_t(g_nScrollMacroX);
    msg.m_nCellY = int16_t(g_nScrollMacroZ);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

} // namespace

int32_t FindScrollMacroRoom(int32_t nFamily, int32_t nX, int32_t nZ) {
    if (nFamily < 0 || nFamily >= kScrollMacroFamilies) {
        return -1;
    }
    for (int32_t r = 0; r < kScrollMacroRoomsPerFamily; ++r) {
        if (Holds(ScrollMacroRooms[nFamily][r], nX, nZ)) {
            return r;
        }
    }
    return -1;
}

bool IsInScrollMacroEntrance(int32_t nX, int32_t nZ) {
    return Holds(kScrollMacroEntrance, nX, nZ);
}

int32_t CountItemAmount(int32_t nItemCode) {
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    int32_t nSum = 0;
    for (const ItemSlot& rSlot : g_pObjectManager->m_OwnCharacter.m_aInventory) {
        if (rSlot.m_nItemCode != nItemCode) {
            continue;
        }
        // Each amount pair counts, so stacks of 5 and 3 give 8; a matching item without such a
        // pair adds nothing.
        for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
            if (rPair.m_byCode == kEffectAmount) {
                nSum += rPair.m_byValue;
            }
        }
    }
    return nSum;
}

void UpdateScrollMacro(uint32_t now) {
    if (g_bScrollMacroRunning == 0 || now < g_nScrollMacroNextStep) {
        return;
    }
    // Set before the step and counted from now, so a step that sends nothing also waits, and a
    // late frame does not cause a burst. A step at 10000 puts the next at 13000.
    g_nScrollMacroNextStep = now + kScrollMacroStepMs;
    RunScrollMacroStep();
}

int32_t ChooseScrollMacroSlot(const CharacterRecord& rOwn, int32_t nFamily, int32_t nRoom) {
    // nFamily is used unchecked and must be 0 to 2.
    const int32_t nBase = ScrollMacroItems[nFamily];
    int32_t anFirst[kScrollMacroRoomsPerFamily];
    // Filling each byte with -1 makes every int32_t -1, meaning that scroll is not in the bag.
    std::memset(anFirst, -1, sizeof(anFirst));
    for (int32_t c = 0; c < kInventorySlots; ++c) {
        const int32_t d = rOwn.m_aInventory[c].m_nItemCode - nBase;
        // The test for a negative entry keeps the lowest slot when a scroll is held more than
        // once.
        if (d >= 0 && d < kScrollMacroRoomsPerFamily && anFirst[d] < 0) {
            anFirst[d] = c;
        }
    }
    // Room 2 of family 0 prefers code 3173 + 3 = 3176. Room 8 and the entrance have no preference
    // and go to the search below.
    int32_t nChosen = nRoom >= 0 && nRoom < kScrollMacroRoomsPerFamily - 1 ? anFirst[nRoom + 1] : -1;
    for (int32_t p = 0; nChosen < 0 && p < kScrollMacroRoomsPerFamily; ++p) {
        // The scroll whose offset equals the room is left out: with only offset 2 in the bag, room
        // 2 gives -1. At the entrance nRoom is -1, so all nine qualify.
        if (p != nRoom) {
            nChosen = anFirst[p];
        }
    }
    return nChosen;
}

void RunScrollMacroStep() {
    if (g_bScrollMacroRunning == 0 || g_pObjectManager == nullptr) {
        return;
    }
    int32_t nFamily = -1;
    for (int32_t k = 0; k < kScrollMacroFamilies && nFamily < 0; ++k) {
        if (g_abScrollMacroOn[k] != 0) {
            nFamily = k;
        }
    }
    if (nFamily < 0) {
        return;
    }
    const int32_t nRoom = FindScrollMacroRoom(nFamily, g_nScrollMacroX, g_nScrollMacroZ);
    const bool bEntrance = IsInScrollMacroEntrance(g_nScrollMacroX, g_nScrollMacroZ);
    // The counter limit applies only inside a room; at the entrance nRoom is negative and the
    // value is ignored.
    if ((nRoom < 0 && !bEntrance) || (nRoom >= 0 && g_nFieldValue944 > 1)) {
        return;
    }
    const int32_t nChosen = ChooseScrollMacroSlot(g_pObjectManager->m_OwnCharacter, nFamily, nRoom);
    if (nChosen >= 0) {
        SendScrollUse(nChosen);
        return;
    }
    if (bEntrance) {
        // The buttons keep their captions until the window is refreshed.
        g_bScrollMacroRunning = 0;
        std::memset(g_abScrollMacroOn, 0, sizeof(g_abScrollMacroOn));
    }
}
