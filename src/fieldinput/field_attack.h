// The attack messages 871, 925 and 926 (one layout): the attacker's side, the damage numbers and hit
// points of the targets, and the own mana bookkeeping. The handler works on its own copy of the message.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/core_messages.h"
#include "fieldinput/field_ground_objects.h"

class KXFieldScene;
class KXHuman;

constexpr int kRequestObjectSize = 16;
// The copy the handler works on: the longest form of the layout.
constexpr size_t kAttackCopySize = 168;

// Offsets of the layout (header included).
namespace attackmsg {
constexpr size_t kCp = 12;
constexpr size_t kMana = 16;
constexpr size_t kExperience = 24;
constexpr size_t kEffectWord = 32;
constexpr size_t kAttackerCellX = 34;
constexpr size_t kAttackerCellZ = 36;
constexpr size_t kPointX = 38;
constexpr size_t kPointZ = 40;
constexpr size_t kAttackerId = 42;
constexpr size_t kMotion = 46;
constexpr size_t kEcho = 47;
constexpr size_t kFlags = 48;
constexpr size_t kProjectile = 49;
constexpr size_t kAttackerMana = 52;
constexpr size_t kSkill = 56;
constexpr size_t kTargets = 60;
constexpr size_t kTargetStride = 8;
constexpr size_t kBonus = 72;
constexpr uint8_t kFlagDouble = 0x01;
constexpr uint8_t kFlagCritical = 0x02;
constexpr uint8_t kFlagBonus = 0x04;
constexpr uint8_t kFlagGlow = 0x08;
} // namespace attackmsg

// The smallest size of each type (0 for other types), and the target records each type carries.
size_t AttackMessageMinimum(uint16_t wType);
int AttackTargetCount(uint16_t wType);

// What one message's steps share.
struct AttackState {
    KXFieldScene* pScene = nullptr;
    uint8_t* pMsg = nullptr; // the working copy (kAttackCopySize bytes)
    uint16_t wType = 0;
    int nTargets = 0;
    KXHuman* pAttacker = nullptr;
    KXHuman* pFirstTarget = nullptr;
    KXHuman* pOwn = nullptr;
    bool bOwnAttacker = false;
    bool bResultsSide = false;
    int32_t nHitDelay = 0;
    int32_t nHitKind = 0;
    float fSourceX = 0.0f;
    float fSourceZ = 0.0f;
};

// The step results: go on with the next step, or end the handler with this value.
constexpr int32_t kAttackGoOn = -1;

// Area skills on the results side; kAttackGoOn or the handler's result.
int32_t ShowAreaHitResults(AttackState& rState);
// Every other skill; kAttackGoOn or the handler's result (0 for a target out of range).
int32_t ShowTargetHitResults(AttackState& rState);
// The own mana bookkeeping and the status panel; always 1.
int32_t FinishOwnStatus(AttackState& rState);

// The handler on a given field scene; the dispatcher's form finds the current field scene.
int32_t HandleAttackMessage(KXFieldScene& rScene, const uint8_t* pMessage);
