// The status visuals of a character, second half: the auras of model class 8, the signs of affects 30 and
// 39, the affect-25 companion, the affect-24 head mesh, the affect-37 rings, the item companions and the
// skill-4 afterimage trail.
#include <algorithm>

#include "characters/kx_human.h"
#include "characters/kx_human_skillfx.h"
#include "core/game_clock.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/effect_skinmesh.h"
#include "fieldinput/display_switches.h"
#include "models/skinned_model.h"

namespace {

// Back codes 3900..3916 and 4060 share one companion; the texture of parts 0 and 1 varies by code.
constexpr CompanionRow kMountKind2381{20, 3, {2, 0, 2, 0}, 0.09f, 0, 7};
// The values equal those of the mount kind 2381 row, so both sources give the same companion.
constexpr CompanionRow kBack753{20, 3, {2, 0, 2, 0}, 0.09f, 0, 7};
constexpr CompanionRow kBack769{32, 4, {1, 0, 1, 0}, 1.2f, 1, 5};
constexpr CompanionRow kBack1726{32, 5, {2, 0, 2, 0}, 1.0f, 0, 5};
// t fills the texture place of both part pairs and nothing else differs between the rows; t = 2
// gives the parts {3, 2, 3, 2}.
constexpr CompanionRow MakeCrystalRow(int16_t t) {
    return CompanionRow{32, 6, {3, t, 3, t}, 1.0f, 1, 5};
}
// Indexed directly by the result of CrystalTexture, so a new texture number there needs its own
// row here.
constexpr CompanionRow kCrystalRows[5] = {MakeCrystalRow(0), MakeCrystalRow(1), MakeCrystalRow(2), MakeCrystalRow(3),
                                          MakeCrystalRow(4)};

// The texture of a crystal back code, -1 for a code outside the set (3909 and 3910 have none).
int32_t CrystalTexture(int16_t s) {
    switch (s) {
    case 3900:
    case 3903:
    case 3906:
    case 3911:
    case 3912:
    case 3913:
        return 0;
    case 3901:
    case 3904:
    case 3907:
    case 4060:
        return 1;
    case 3902:
    case 3905:
    case 3908:
        return 2;
    case 3914:
        return 3;
    case 3915:
    case 3916:
        return 4;
    default:
        return -1;
    }
}

// The head top, or over the model point of a riding character.
Vector3 HeadTop(const KXHuman& h, float H) {
    // A rider's sign hangs from the model point and sits 0.3 lower than on foot: with H = 2.0 and
    // a model point at y = 5.0 it is placed at 6.7.
    if (h.m_bMounted == 1) {
        return Vector3{h.m_vecModelPoint.x, h.m_vecModelPoint.y + H - 0.3f, h.m_vecModelPoint.z};
    }
    return Vector3{h.m_fX, h.m_fHeight + H, h.m_fZ};
}

// Keeps one sign in step with its condition. The slot itself is the memory: while it is filled the
// same sign is moved along, so calling this every frame does not pile up signs.
void KeepSign(TreeNode*& rpSlot, bool bShown, int32_t nTexture, const Vector3& vAt) {
    if (!bShown) {
        EmptyEffectSlot(rpSlot);
        return;
    }
    // If the allocation fails the slot stays null, and the next call with bShown set tries again.
    if (rpSlot == nullptr) {
        auto* pSign = new (std::nothrow) KXEffectBillBoard(nTexture, 0, 0.4f, 0.4f, 0.4f, 0.0f, 1, 80);
        if (pSign == nullptr) {
            return;
        }
        pSign->m_nBlendMode = 1;
        pSign->m_nColorMode = 2;
        pSign->m_nMotion = 10;
        pSign->m_fMoveX = 0.1f;
        pSign->m_fMoveY = 0.1f;
        rpSlot = AddEffectNode(pSign);
    }
    // Runs for a new sign as well as an old one, so a sign has its place in the frame it is made.
    // The slot holds a plain TreeNode, hence the cast; a null slot is skipped.
    if (auto* pSign = dynamic_cast<KXEffect*>(rpSlot)) {
        pSign->m_vPosition = vAt;
    }
}

// Builds a companion from its row and returns the node for the caller to keep, or null when the
// allocation fails. It does not look at the slot, so the caller must check that it is empty first.
TreeNode* MakeCompanion(KXHuman& h, const CompanionRow& rRow) {
    // The clamp keeps an unexpected model type from indexing outside ModelSizeTable.
    const int32_t nType = std::clamp(h.m_nModelType, 0, kModelSizeEntries - 1);
    const float fLift = (ModelSizeTable[nType][1] + 0.3f) * h.m_fScale;
    const Vector3 P{h.m_fX, rRow.nModelType == 32 ? fLift + h.m_fHeight : fLift, h.m_fZ};
    auto* pCopy = new (std::nothrow) KXEffectSkinMesh(rRow.nModelType, P, P, rRow.nValue, &h);
    if (pCopy == nullptr) {
        return nullptr;
    }
    std::copy(std::begin(rRow.asPart), std::end(rRow.asPart), pCopy->m_aParts);
    pCopy->m_fScale = rRow.fScale;
    pCopy->BuildModels(0);
    pCopy->m_dwDuration = 0;
    pCopy->m_nFadeMode = 1;
    pCopy->m_vColorFrom = SkinMeshColor{1.0f, 1.0f, 1.0f, 0.0f};
    pCopy->m_fBaseAngle = h.m_fYaw;
    pCopy->m_nDrawMode = rRow.nDrawStyle;
    pCopy->m_nMotion = rRow.nMode;
    return AddEffectNode(pCopy);
}

} // namespace

// Returns a pointer into the constant rows above, not to be freed, or null when the back code has
// no companion. Code 3905, for example, has texture 2 and so gets the third crystal row.
const CompanionRow* FindBackCodeCompanion(int16_t sBackCode) {
    switch (sBackCode) {
    case 753:
        return &kBack753;
    case 769:
        return &kBack769;
    case 1726:
        return &kBack1726;
    default:
        break;
    }
    const int32_t t = CrystalTexture(sBackCode);
    return t >= 0 ? &kCrystalRows[t] : nullptr;
}

const CompanionRow* FindMountKindCompanion(int16_t sMountKind) {
    return sMountKind == 2381 ? &kMountKind2381 : nullptr;
}

// Brings the character's effect slots in line with its affect flags and item codes. In most blocks
// a null slot means "not made yet" and a filled one stops a second effect, so a slot must be
// nulled whenever its effect is dropped. uNow is in milliseconds.
void UpdateStatusSlots(KXHuman& h, uint32_t uNow) {
    const float H = HumanHeadHeight(h);

    // The first aura slot stands for the whole set: if it is null the others are not looked at.
    if (h.m_nModelClass == 8 && h.m_bAffect31 != 1 && h.m_apAuraA[0] != nullptr) {
        for (KXEffectBillBoard*& rp : h.m_apAuraA) {
            if (rp != nullptr) {
                // The aura is marked dead and not deleted here; the slot is cleared at once so
                // later frames do not use the pointer again.
                MarkEffectDead(rp);
                rp = nullptr;
            }
        }
    }

    const Vector3 vTop = HeadTop(h, H);
    const bool b30 = h.m_bAffect30 == 1;
    const bool b39 = h.m_bAffect39 == 1;
    // The three conditions exclude each other, so at most one sign is asked for. When affect 39
    // joins affect 30, the first call empties the 438 sign and the third shows 440 in the same
    // frame.
    KeepSign(h.m_pAffect30Sign, b30 && !b39, 438, vTop);
    KeepSign(h.m_pAffect39Sign, b39 && !b30, 439, vTop);
    KeepSign(h.m_pAffect30And39Sign, b30 && b39, 440, vTop);

    // The display switch holds back the making of a new companion but does not remove one already
    // in the slot; that happens when the flag returns to 0.
    if (h.m_bAffect25 == 0) {
        EmptyEffectSlot(h.m_pAffect25Clone);
    } else if (g_bStatusEffectsOff2 == 0 && h.m_bAffect25 == 1 && h.m_pAffect25Clone == nullptr) {
        const Vector3 P{h.m_fX, h.m_fHeight + 2.5f, h.m_fZ};
        if (auto* pCopy = new (std::nothrow) KXEffectSkinMesh(32, P, P, 3, &h)) {
            pCopy->m_fScale = 0.3f;
            pCopy->BuildModels(0);
            pCopy->m_dwDuration = 0;
            pCopy->m_nDrawMode = 1;
            pCopy->m_nFadeMode = 1;
            pCopy->m_vColorFrom = SkinMeshColor{1.0f, 1.0f, 1.0f, 0.0f};
            pCopy->m_fBaseAngle = h.m_fYaw;
            pCopy->m_nMotion = 5;
            h.m_pAffect25Clone = AddEffectNode(pCopy);
        }
    }

    if (h.m_bAffect24 == 0) {
        EmptyEffectSlot(h.m_pAffect24Mesh);
    } else if (g_bStatusEffectsOff == 0 && h.m_bAffect24 == 1) {
        // The mesh floats 0.7 above the head height when riding and 0.3 on foot, measured from the
        // model point or the character's own height.
        const Vector3 P = h.m_bMounted == 1
                              ? Vector3{h.m_vecModelPoint.x, h.m_vecModelPoint.y + H + 0.7f, h.m_vecModelPoint.z}
                              : Vector3{h.m_fX, h.m_fHeight + H + 0.3f, h.m_fZ};
        // An existing mesh follows the character's place and yaw each time; the branch below makes
        // one only for an empty slot.
        if (auto* pMesh = dynamic_cast<KXEffectMesh*>(h.m_pAffect24Mesh)) {
            pMesh->m_vPosition = P;
            pMesh->m_fYaw = h.m_fYaw;
        } else if (h.m_pAffect24Mesh == nullptr) {
            if (auto* pNew = new (std::nothrow) KXEffectMesh(2838, 0xff999999, h.m_fYaw, 0)) {
                pNew->m_nTexture = 413;
                pNew->m_nPeriod = 1500;
                pNew->m_fScaleX = 0.0f;
                pNew->m_fScaleY = 0.5f;
                pNew->m_nBlendMode = 1;
                pNew->m_bPulse = 1;
                pNew->m_vPosition = Vector3{P.x, P.y + 1.0f, P.z};
                h.m_pAffect24Mesh = AddEffectNode(pNew);
            }
        }
    }

    // Death or invisibility drops both rings even while affect 37 lasts; they are made again once
    // all three conditions hold.
    if (h.m_bAffect37 == 1 && h.m_bDead != 1 && h.m_bInvisible == 0) {
        for (int i = 0; i < 2; ++i) {
            // The rings are checked one by one, so a lost or failed ring is replaced without
            // touching the other.
            if (h.m_apAffect37Ring[i] != nullptr) {
                continue;
            }
            const float fi = float(i);
            auto* pRing = new (std::nothrow)
                KXEffectMeshRotate(h.m_fX, h.m_fHeight + 0.8f + 0.2f * fi, h.m_fZ, 1, &h, 1, 0);
            if (pRing == nullptr) {
                continue;
            }
            pRing->m_vPosition = vTop;
            // The second ring's start lies 1000 ms further back, which keeps the pair out of step:
            // at uNow = 5000 they start at 5000 and 4000.
            pRing->m_nStartTime = uNow - 1000u * uint32_t(i);
            pRing->m_nMesh = 2839;
            pRing->m_nBlendMode = 1;
            pRing->m_fScale = 1.4f;
            pRing->SetColor(0xff999999);
            h.m_apAffect37Ring[i] = AddEffectNode(pRing);
        }
    } else {
        EmptyEffectSlot(h.m_apAffect37Ring[0]);
        EmptyEffectSlot(h.m_apAffect37Ring[1]);
    }

    // Item companions: the mount kind's is made first; the slot is emptied only when neither the mount kind
    // nor the back code asks for one (a mount-kind companion is otherwise made and dropped every frame).
    const CompanionRow* pMountRow = FindMountKindCompanion(h.m_sMountKind);
    const CompanionRow* pBackRow = FindBackCodeCompanion(h.m_sBackCode);
    // The mount kind wins when both rows exist, because the back code is tried only if the slot is
    // still empty afterwards.
    if (pMountRow != nullptr && h.m_pCompanionClone == nullptr) {
        h.m_pCompanionClone = MakeCompanion(h, *pMountRow);
    }
    if (pBackRow != nullptr && h.m_pCompanionClone == nullptr) {
        h.m_pCompanionClone = MakeCompanion(h, *pBackRow);
    }
    if (pMountRow == nullptr && pBackRow == nullptr) {
        EmptyEffectSlot(h.m_pCompanionClone);
    }

    // The skill-4 trail: an afterimage every 300 ms for 1.5 s after the attack began.
    if (h.m_bHitAfterimage == 1 && uNow - h.m_dwHitAfterimageStart > 1500u) {
        h.m_bHitAfterimage = 0;
    }
    // The check above clears the flag first, so no image is added after the window. Unsigned
    // subtraction keeps both intervals right when the clock wraps past zero.
    if (h.m_bHitAfterimage == 1 && uNow - h.m_dwHitAfterimageTime > 300u) {
        HumanCloneDesc desc;
        if (KXEffectSkinMesh* pClone = BuildHumanClone(h, desc)) {
            pClone->m_vColorFrom = SkinMeshColor{0.5f, 0.5f, 0.5f, 0.0f};
            pClone->m_nFadeMode = 1;
            pClone->m_dwStartTime = StampNotZero(uNow);
            pClone->m_dwDuration = 700;
            pClone->SetPosition(h.m_fX, h.m_fHeight + 0.1f, h.m_fZ);
            pClone->m_fBaseAngle = h.m_fYaw;
            pClone->m_fYaw = h.m_fYaw;
            pClone->m_nDrawMode = 1;
            CopyCurrentMotion(*pClone, h, -1);
            pClone->m_nMotion = 0;
            // No slot keeps this node: the trail's images get a duration of 700, unlike the slot
            // effects above that use 0 and are emptied by their flags.
            AddEffectNode(pClone);
        }
        PlaySoundIfIdle(160, 0, 0);
        // Stamped even when no clone could be built, so a failure waits for the next interval and
        // is not retried, with its sound, every frame.
        h.m_dwHitAfterimageTime = uNow;
    }
}
