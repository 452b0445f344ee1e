// The field scene's character-key chain: its rows in the order a character is offered to them, the
// command ids of the key mode that keeps the chat open, and a probe that names every row the walk reaches
// (tests watch the order and the other windows' hooks through it).
#pragma once
#include <cstdint>
#include <span>

class KXFieldScene;

namespace charkeys {

constexpr int32_t kCharEnter = 13;
constexpr int32_t kCharEscape = 27;
constexpr int32_t kCharTab = 9;
// Rows of group C are offered only while the own character is alive.
constexpr int32_t kGroupAlways = 0;
constexpr int32_t kGroupAliveOnly = 1;
// The page the end of the chain hands the HUD lock.
constexpr int32_t kHudLockChainPage = 30000;
// The confirm box's request codes during which Enter is swallowed.
constexpr int32_t kEnterBlockedCodeA = 601;
constexpr int32_t kEnterBlockedCodeB = 927;

struct CharKeyRow {
    int32_t nGroup;
    bool (*pfnHandler)(KXFieldScene& rScene, int32_t nChar, int32_t nEvent);
    const char* szName;
};
// test seam: lets tests check the chain's order
std::span<const CharKeyRow> GetCharKeyChain();

// Called with the row's name and the character, before the walk offers the character to it; null: none.
using CharKeyProbe = void (*)(const char* szHandler, int32_t nChar);
// test seam: lets tests record the handler a key reached
CharKeyProbe SetCharKeyProbe(CharKeyProbe pfnProbe);
void ProbeCharKey(const char* szHandler, int32_t nChar);

// The skill-bar slot of a digit or shifted digit ('1'..'9' 0..8, '0' 9; '!' 0 .. ')' 9), -1 for others.
int32_t SkillBarSlotOfKey(int32_t nChar);
// The bar slot a shifted digit assigns ('!' 0 .. ')' 9), -1 for others (digits included).
int32_t AssignSlotOfKey(int32_t nChar);

} // namespace charkeys
