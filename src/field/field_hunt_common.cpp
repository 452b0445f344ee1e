/*
 * Answers small questions about cells, reach, ids, guilds and teams for the hunting code, and adds
 * one kind of system line. The functions keep no state of their own: they work from their
 * arguments, the scene's height grid or the global object manager. Both line tests work alike:
 * they hand a copy of the target to a path rule and see whether it came back changed. Guild
 * lookups give 0 while there is no object manager.
 */
#include "field/field_hunt_common.h"

#include <algorithm>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "rules/character_record.h"
#include "rules/float_rules.h"
#include "rules/item_ability.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"

namespace fieldhunt {

Cell CellOf(const KXObject& rObject) {
    return {TruncToInt(rObject.m_fX), TruncToInt(rObject.m_fZ)};
}

bool IsPlayerId(int32_t nId) {
    return nId >= 1 && nId <= 999;
}

bool IsLargeMonster(const KXHuman& rHuman) {
    return rHuman.m_nModelClass == 56 && rHuman.m_asPart[0] == 0;
}

// For a large monster a distance of 30 becomes 18, and 5 becomes 0 instead of a negative number.
int32_t LargeAdjusted(int32_t nDistance, const KXHuman& rHuman) {
    return IsLargeMonster(rHuman) ? std::max(nDistance - kLargeMonsterCells, 0) : nDistance;
}

bool IsWalkableLine(const KXFieldScene& rScene, Cell a, Cell b) {
    // The rule writes through the pointers, so it gets a copy; an end cell pulled back by even one
    // cell makes the line count as blocked.
    Cell c = b;
    ClampMoveTarget(a.x, a.y, &c.x, &c.y, &rScene.m_aCellHeights[0][0], kLineHeightTolerance);
    return c == b;
}

bool IsDirectPathClear(const KXFieldScene& rScene, Cell a, Cell b) {
    Cell c = b;
    CheckDirectPath(a.x, a.y, &c.x, &c.y, &rScene.m_aCellHeights[0][0], kLineHeightTolerance);
    return c == b;
}

bool IsInNoHuntSquare(Cell c) {
    return c.x >= 2362 && c.x <= 2370 && c.y >= 3927 && c.y <= 3935;
}

int32_t ReachBonus(const CharacterRecord& rRecord) {
    return ((rRecord.m_dwLearnedMask >> 29) & 1u) != 0 ? 1 : 0;
}

int32_t WeaponReach(const CharacterRecord& rRecord) {
    return GetCharacterAbility(rRecord, 27) + ReachBonus(rRecord);
}

void AddShortageLine(KXFieldScene& rScene, int32_t nTextId) {
    if (rScene.m_pChatList != nullptr) {
        rScene.m_pChatList->AddItem(new SListBoxItem(GetStringById(nTextId, ""), kShortageLineColour, 0.0f, 0.0f,
                                                     300.0f, 16.0f, 0, 0x77777777, 1, 0));
    }
    // Stands outside the test above, so the sound is played even when there is no chat list to
    // take the line.
    PlaySoundById(kShortageSound, 0, 0);
}

uint16_t OwnGuild() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_wOwnGroupSign : 0;
}

uint16_t AlliedGuild() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_nAllyGuildWord : 0;
}

int32_t TeamOf(const KXHuman& rHuman) {
    // The cast restores the sign: a byte of 0xFF reads as -1, not 255.
    return static_cast<int8_t>(rHuman.m_cTeam);
}

bool IsAimedCircleSkill(int32_t nSkill) {
    constexpr int32_t kAimedCircleSkills[] = {0, 7, 16, 17, 23, 35, 39, 51, 55, 95};
    return std::find(std::begin(kAimedCircleSkills), std::end(kAimedCircleSkills), nSkill) !=
           std::end(kAimedCircleSkills);
}

} // namespace fieldhunt
