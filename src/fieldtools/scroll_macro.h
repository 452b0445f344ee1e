// The elemental-scroll macro: its globals, the scroll families and their rooms, the timed step that uses a
// scroll for the player, and the use-item request it sends.
#pragma once
#include <cstdint>

struct CharacterRecord;

constexpr int kScrollMacroFamilies = 3;
constexpr int kScrollMacroRoomsPerFamily = 9;
constexpr uint32_t kScrollMacroStepMs = 3000;
// Item 3914 must sit in equipment slot 13 to switch a family on.
constexpr int kScrollMacroNeededItem = 3914;
constexpr int kScrollMacroNeededSlot = 13;

struct ScrollMacroRoom {
    int32_t m_nX1, m_nZ1, m_nX2, m_nZ2; // inclusive, world units
};

// The first scroll of each family; the family's nine are this code + 0..8.
extern const int32_t ScrollMacroItems[kScrollMacroFamilies];
// Room r of family k prefers the scroll ScrollMacroItems[k] + r + 1.
extern const ScrollMacroRoom ScrollMacroRooms[kScrollMacroFamilies][kScrollMacroRoomsPerFamily];
extern const ScrollMacroRoom kScrollMacroEntrance;

extern uint8_t g_abScrollMacroOn[kScrollMacroFamilies]; // at most one set
extern uint8_t g_bScrollMacroRunning;
extern int32_t g_nScrollMacroX; // the own character's position at the last message, whole units
extern int32_t g_nScrollMacroZ;
extern uint32_t g_nScrollMacroNextStep; // game time of the next step
// The last MSG_FieldValue944 value (the HUD counter's, one variable): above 1, no scroll is used inside a
// room.
extern int32_t g_nHudCounterValue;
inline int32_t& g_nFieldValue944 = g_nHudCounterValue;

// Room 0..8 of family k holding (x, z), or -1.
int32_t FindScrollMacroRoom(int32_t nFamily, int32_t nX, int32_t nZ);
bool IsInScrollMacroEntrance(int32_t nX, int32_t nZ);
// The sum of the amounts (effect 61) of the own bag items of that code.
int32_t CountItemAmount(int32_t nItemCode);
// Once per frame with the game time: one step every 3000 ms while a family is on.
void UpdateScrollMacro(uint32_t now);
void RunScrollMacroStep();
// The bag slot the step uses in a room (-1: none) from the own bag; -1 as room means the entrance.
int32_t ChooseScrollMacroSlot(const CharacterRecord& rOwn, int32_t nFamily, int32_t nRoom);
