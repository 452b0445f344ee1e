// Small rules the hunting skill cast and the automatic hunting share: cells, walkable lines, large
// monsters, the player and NPC tests and the system line with its sound.
#pragma once
#include <cstdint>

class KXFieldScene;
class KXHuman;
class KXObject;
struct CharacterRecord;

namespace fieldhunt {

constexpr int kLineHeightTolerance = 8;
constexpr int kMaxObjectsVisited = 1001;
constexpr int kLargeMonsterCells = 12;
constexpr uint32_t kShortageLineColour = 0xffffaaaa;
constexpr int kShortageSound = 33;
constexpr int kWeaponSlot = 6;
constexpr int kMountSlot = 14;

struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Cell&) const = default;
};

// The integer part of the world x and z.
Cell CellOf(const KXObject& rObject);
bool IsPlayerId(int32_t nId);
// Model kind 56 with variant 0: its distances count 12 cells less, never below 0.
bool IsLargeMonster(const KXHuman& rHuman);
int32_t LargeAdjusted(int32_t nDistance, const KXHuman& rHuman);
// ClampMoveTarget from a toward b over the scene's cell-height grid leaves b unchanged.
bool IsWalkableLine(const KXFieldScene& rScene, Cell a, Cell b);
// CheckDirectPath from a toward b leaves b unchanged.
bool IsDirectPathClear(const KXFieldScene& rScene, Cell a, Cell b);
// The square x 2362..2370, y 3927..3935 where nothing is hunted.
bool IsInNoHuntSquare(Cell c);
// Bit 29 of the flag word gives one more cell of reach.
int32_t ReachBonus(const CharacterRecord& rRecord);
int32_t WeaponReach(const CharacterRecord& rRecord);
// A line of the system list in the shortage colour with sound 33.
void AddShortageLine(KXFieldScene& rScene, int32_t nTextId);
// The own guild and the allied guild.
uint16_t OwnGuild();
uint16_t AlliedGuild();
// A team number as the signed byte it is.
int32_t TeamOf(const KXHuman& rHuman);
// The skills whose circle is aimed at a point in range; every other circle skill is centred on the caster.
bool IsAimedCircleSkill(int32_t nSkill);

} // namespace fieldhunt
