// The right-click skill use's dash request (872) and the pieces its files share: the click in hand, the
// attack message under construction and the reach, mana, send and approach steps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "field/field_hunt_common.h"
#include "field/field_skill_cast.h"
#include "models/vector3.h"

class KXFieldScene;
class KXHuman;
struct CharacterRecord;
struct SkillDef;

constexpr uint16_t MSG_MoveClick = 872;
constexpr size_t kMoveClickBytes = 52;
constexpr int32_t kDashSkill = 73;
constexpr uint32_t kSkillRequestPaceMs = 1000;
constexpr uint32_t kDashPaceMs = 1000;
constexpr int kDashRouteSteps = 8;
// The area scan looks at this many objects at most; the cone and the side scans at kMaxObjectsVisited.
constexpr int kAreaScanSteps = 1000;

// MSG_NpcShopRequest's neighbours, the talk and shop requests of the NPC clicks.
constexpr uint16_t MSG_FieldRequest651 = 651;
constexpr uint16_t MSG_FieldRequest654 = 654;
constexpr uint16_t MSG_FieldRequest922 = 922;
constexpr size_t kFieldRequest651Bytes = 20;
constexpr size_t kFieldRequest654Bytes = 16;
constexpr size_t kFieldRequest922Bytes = 16;

// The cast-while-acting switch under the skill use's name.
inline int32_t& g_nSkillMotionSwitch = g_nCastWhileActingSwitch;

namespace skilluse {

using fieldhunt::Cell;

// The click being decided.
struct Click {
    KXFieldScene* pScene = nullptr;
    KXHuman* pMe = nullptr;
    KXHuman* pTarget = nullptr;
    bool bExplicitTarget = false;
    const CharacterRecord* pRecord = nullptr;
    const SkillDef* pDef = nullptr;
    int32_t s = 0;
    uint32_t now = 0;
    Vector3 vPicked{};
    int32_t bWalk = 0;
    int32_t nBonus = 0;
    // The own cell: the last move's destination while it is set, else the own position.
    Cell own;
    bool bHostile = false;
    bool bAll = false;
    bool bField = false;
    // Skill 97's marker object's yaw.
    float fMarkerYaw = 0.0f;
};

// The 168-byte attack message: every entry starts as (0, -1); entries are filled in order.
class AttackMsg {
public:
    uint8_t m_aby[kAttackMultiBytes] = {};
    int m_nCount = 0;

    void Append(int32_t nId, int32_t nValue);
    uint16_t EntryId(int i) const;
    // Swaps two entries' object ids.
    void SwapEntries(int i, int j);
    void SetOwnCell(Cell c);
    void SetEffectCell(Cell c);
    // Entries from nFirst on are zero.
    void ClearFrom(int32_t nFirst);
};

// The message base: type 871, own id at 6 and 42, 0xFF at 46, -1 at 52, the skill at 56, the own cell
// and the effect cell, every entry's value -1; the counter at 44 with a range of -1.
void BuildBase(AttackMsg& rMsg, const Click& c, Cell ownCell);
// Range + bonus, -1 counting as 1; with bWeapon the weapon reach replaces it when larger (and the
// left hand's ability 21 is below 100).
int32_t ReachOf(const Click& c, bool bWeapon);
int32_t WeaponReachOf(const Click& c);
// The mastery the mana cost reads: the tree's short for skills below 96 (0 for a tree outside the
// record's three), else the own level.
int32_t MasteryOf(const Click& c);
// False (with the system line 30 and sound 33) when the mana does not cover the cost.
bool HasMana(const Click& c);
// Position skills: the local copy first, then the request. Target skills: the other way round.
void SendPositionCast(const Click& c, AttackMsg& rMsg);
void SendTargetCast(const Click& c, AttackMsg& rMsg);
// The walk into reach of the target; true with *pnResult when it ended the click early.
bool Approach(const Click& c, KXHuman& rTarget, int32_t nReach, int32_t* pnResult);

// The branches of UseSelectedSkill. The position skills give kGoOnToTargetSteps for skill 85.
constexpr int32_t kGoOnToTargetSteps = -100;
int32_t UsePositionSkill(Click& c);
int32_t UseTargetSteps(Click& c);
int32_t UseDash(Click& c);

bool InPvp(KXHuman& r);
bool IsGreen(const KXHuman& r);
bool IsParty(const KXHuman& r);
uint16_t GuildOf(const KXHuman& r);
bool SameTeamAbove0(const KXHuman& a, const KXHuman& b);

} // namespace skilluse
