// What the skill effects, status visuals and class change effects of a character share: making an effect in
// the current scene's effect group, the copies of a character's body, the item companions and the four class
// change routines.
#pragma once
#include <cstdint>
#include <new>
#include <utility>

#include "core/tree_node.h"
#include "models/vector3.h"

class KXHuman;
class KXObject;
class KXEffectSkinMesh;

// The skill numbers with two shots and the ones whose record is kept for a second shot.
bool IsShotSkill(int32_t nSkill);

// A new effect hung under the current scene's effect group; null (nothing made) without a group or memory.
TreeNode* AddEffectNode(TreeNode* pNode);
template <class T, class... A> T* MakeSceneEffect(A&&... args) {
    T* p = new (std::nothrow) T(std::forward<A>(args)...);
    if (p == nullptr) {
        return nullptr;
    }
    return AddEffectNode(p) != nullptr ? p : nullptr;
}

// Marks the slot's node dead and empties the slot.
void EmptyEffectSlot(TreeNode*& rpSlot);

// The height of the character's head above its feet (the model size table's height times the scale).
float HumanHeadHeight(const KXHuman& rHuman);
// The model size table's width of the character's model type times its scale.
float HumanBodyWidth(const KXHuman& rHuman);
// True while the character rides a built mount model.
bool IsRidingModel(const KXHuman& rHuman);

// How a copy of a character's body is built.
struct HumanCloneDesc {
    Vector3 vStart{};
    Vector3 vEnd{};
    int32_t nValue = 0;
    KXObject* pOwner = nullptr;
    // -1: 1 for model classes 4 and 8, else 0; otherwise the build value itself.
    int32_t nBuildValue = -1;
    // The build value of a riding character's copy when it differs from nBuildValue (-1 the same).
    int32_t nRidingBuildValue = -1;
    float fScale = 1.0f;
};
// A copy of the character's body (a riding character: the mount's body with the character as rider), built,
// not yet in the scene; null without memory. The caller sets its properties, then adds it.
KXEffectSkinMesh* BuildHumanClone(const KXHuman& rHuman, const HumanCloneDesc& rDesc);
// Sets the copy's motions to the ones the character shows now (a riding character's mount row
// nMountAction of the mount type when it is 0 or more) and its frame time to the body's.
void CopyCurrentMotion(KXEffectSkinMesh& rClone, const KXHuman& rHuman, int32_t nMountAction);

// An item companion: key, model type, value, part 0 and 1 (mesh, texture), model scale, draw style, mode.
struct CompanionRow {
    int32_t nModelType;
    int32_t nValue;
    int16_t asPart[4];
    float fScale;
    int32_t nDrawStyle;
    int32_t nMode;
};
// The companion of a back code, or null for a code without one.
const CompanionRow* FindBackCodeCompanion(int16_t sBackCode);
// The companion of a mount kind, or null.
const CompanionRow* FindMountKindCompanion(int16_t sMountKind);

// The second half of the status visuals: signs, companions, head mesh, rings and the skill-4 trail.
void UpdateStatusSlots(KXHuman& rHuman, uint32_t uNow);

// The class change effects by the last digit of the look code; each reads m_cClassChangeKind (1..3).
void SpawnClassChange6Effect(KXHuman& rHuman);
void SpawnClassChange7Effect(KXHuman& rHuman);
void SpawnClassChange8Effect(KXHuman& rHuman);
void SpawnClassChange9Effect(KXHuman& rHuman);

// The distance in cells at which another character's skill effects are still shown.
constexpr int32_t kSkillFxMaxCells = 20;
// The skill number of a class change record.
constexpr int16_t kClassChangeSkill = 102;
