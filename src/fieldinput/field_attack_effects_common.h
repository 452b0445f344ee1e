// What the skill effects and the boss attacks read of an attack message, and the small helpers they share.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>

#include "core/tree_node.h"
#include "models/vector3.h"

class KXFieldScene;
class KXHuman;

namespace attackfx {

constexpr size_t kEffectWord = 32;
constexpr size_t kAttackerCellX = 34;
constexpr size_t kAttackerCellZ = 36;
constexpr size_t kPointX = 38;
constexpr size_t kPointZ = 40;
constexpr size_t kAttackerId = 42;
constexpr size_t kMotion = 46;
constexpr size_t kEcho = 47;
constexpr size_t kProjectile = 49;
constexpr size_t kSkill = 56;
constexpr size_t kFirstRecord = 60;
constexpr size_t kRecordSize = 8;
constexpr int kMaxRecords = 13;

inline uint16_t U16(const uint8_t* p, size_t uOffset) {
    uint16_t w = 0;
    std::memcpy(&w, p + uOffset, sizeof(w));
    return w;
}
inline int16_t Skill(const uint8_t* p) { return int16_t(U16(p, kSkill)); }
inline uint8_t Motion(const uint8_t* p) { return p[kMotion]; }
// The target records the type carries: 13 for 871, 2 for 926, 1 for 925 (and any other type).
int RecordCount(const uint8_t* p);
inline uint16_t RecordId(const uint8_t* p, int k) { return U16(p, kFirstRecord + kRecordSize * size_t(k)); }
// The character of record k, through the checked look-up; null for id 0 or an unknown id.
KXHuman* RecordTarget(const uint8_t* p, int k);
// The random number 0..n-1 of the one scriptable source.
int32_t Draw(int32_t n);
// The ground height of the scene's cell grid at a world point (cell height in tenths).
float GroundHeight(const KXFieldScene* pScene, float fX, float fZ);
// The message's target point, and that point at ground height with the half-cell offset.
Vector3 PointAtGround(const KXFieldScene* pScene, const uint8_t* p);
// The timer's current time (ms).
uint32_t Now();
// A character of model kind 56 with sub kind 0 (the two-emitter body).
bool IsTwinEmitter(const KXHuman* h);
// Hangs a new effect under the scene's effect group; null (nothing made) without a group or memory.
TreeNode* AddToGroup(KXFieldScene* pScene, TreeNode* pNode);
template <class T, class... A> T* Make(KXFieldScene* pScene, A&&... args) {
    T* p = new (std::nothrow) T(static_cast<A&&>(args)...);
    return p != nullptr && AddToGroup(pScene, p) != nullptr ? p : nullptr;
}

} // namespace attackfx
