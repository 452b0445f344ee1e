// The hunting skill cast's attack messages (871 with its 925 and 926 cuts), its target entries and the
// switches it reads, shared by the field scene, the test server and the tests.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/core_messages.h"
#include "field/field_request_state.h"

class KXFieldScene;
class KXHuman;

constexpr uint16_t MSG_ObjectEffect884 = 884;

// MSG_AttackMulti is 168 bytes; the first 72 form the single attack, the first 80 the attack of two.
constexpr size_t kAttackMultiBytes = 168;
constexpr size_t kAttackSingleBytes = 72;
constexpr size_t kAttackAreaBytes = 80;
constexpr size_t kObjectEffectBytes = 20;
constexpr int kSkillTargetEntries = 13;

// Offsets of the attack message.
constexpr size_t kAttackFirstCellX = 34;
constexpr size_t kAttackFirstCellY = 36;
constexpr size_t kAttackSecondCellX = 38;
constexpr size_t kAttackSecondCellY = 40;
constexpr size_t kAttackOwnId = 42;
constexpr size_t kAttackCounter = 44;
constexpr size_t kAttackConstant46 = 46;
constexpr size_t kAttackLocalFlag = 47;
constexpr size_t kAttackLocalBits = 48;
constexpr size_t kAttackConstant52 = 52;
constexpr size_t kAttackSkill = 56;
constexpr size_t kAttackEntries = 60;

#pragma pack(push, 1)
// One listed target: its object id, two zero bytes and -1 (a normal target) or -2 (the counter entry).
struct SkillTargetEntry {
    uint16_t m_wObjectId;
    uint8_t m_abyZero[2];
    int32_t m_nValue;
};
#pragma pack(pop)
static_assert(sizeof(SkillTargetEntry) == 8);
constexpr int32_t kSkillTargetNormal = -1;
constexpr int32_t kSkillTargetCounter = -2;

// The attack-all switch is the free-attack switch of the move and attack requests (one value).
inline int32_t& g_bAttackAllMode = g_bFreeAttack;
// MSG_EventTimer +16; while 0 no skill is cast during the motions 2 and 3. Initially 1.
extern int32_t g_nCastWhileActingSwitch;

// The flight route window (control 12544) is shown: no skill is cast then.
bool IsFlightRouteWindowShown(KXFieldScene& rScene);
// While one lives, the casts take the window's state as given instead of looking the window up (the
// hunting step's search offers every object of the group to the cast).
class ScopedFlightWindowState {
public:
    explicit ScopedFlightWindowState(bool bShown);
    ~ScopedFlightWindowState();
    ScopedFlightWindowState(const ScopedFlightWindowState&) = delete;
    ScopedFlightWindowState& operator=(const ScopedFlightWindowState&) = delete;

private:
    int32_t m_nPrevious;
};
// The message type by the skill's target count: 925 for one, 926 for two, 871 otherwise; and its size.
uint16_t AttackTypeForTargetCount(int32_t nTargetCount);
size_t AttackBytesForType(uint16_t wType);
// Whether a skill-bar number (after the s + 95 shift of numbers above 104) names a skill of the table.
bool IsCastableSkillNumber(int32_t nSkill);
// The skill-bar byte of a slot, shifted: numbers above 104 become s + 95; -1 for an empty slot.
int32_t ShiftedSkillNumber(uint8_t bySlot);
