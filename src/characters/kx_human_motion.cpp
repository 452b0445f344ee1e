// KXHuman motion and placement: the motion choice with its remaps and frame times, the placing and
// turning of the body and mount models, the move speed and the start of a turn.
#include "characters/kx_human_motion.h"
#include "characters/kx_human.h"

#include <cmath>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_swswing.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "rules/model_kinds.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kLastMotionType = 27;
// Rows of the motion table come in two blocks: 0 to 27 on foot, then the same motions for a rider.
// Motion 3 while mounted is therefore row 31.
constexpr int kRideRowOffset = 28;

// Guards the index into g_aMotionTable and ModelSizeTable alike, because kinds come from character
// data and either table would be read out of bounds otherwise.
bool IsTableKind(int32_t nKind) {
    return nKind >= 0 && nKind < kModelKinds;
}

// The row of the animation table; an empty entry for a kind or row outside the table.
const MotionEntry& MotionRow(int32_t nKind, int nRow) {
    static const MotionEntry kNone{};
    if (!IsTableKind(nKind) || nRow < 0 || nRow >= kMotionRows) {
        return kNone;
    }
    return g_aMotionTable[nKind][nRow];
}

// The arguments are kind, variant, row, while the table is indexed kind, row, variant. Just kinds
// 0 and 1 have variant rows.
const MotionVariant& VariantRow(int32_t nKind, int nVariant, int nRow) {
    static const MotionVariant kNone{};
    if (nKind < 0 || nKind > 1 || nVariant < 0 || nVariant >= kPlayerMotionVariants || nRow < 0 ||
        nRow >= kMotionRows) {
        return kNone;
    }
    return g_aPlayerMotionVariants[nKind][nRow][nVariant];
}

// The loaded motion number of a player body's stance and slot; 0 when the table has no such entry (the
// slot comes from a data file).
int32_t MotionNumber(int32_t nType, int32_t nStance, int32_t nSlot) {
    if (nType < 0 || nType >= kMotionSlotTypes || nStance < 0 || nStance >= kMotionSlotGroups || nSlot < 0 ||
        nSlot >= kMotionSlotVariants) {
        return 0;
    }
    return g_aMotionSlots[nType][nStance][nSlot];
}

// Integer halving of the truncated difference, then the size factor, truncated toward zero.
int32_t PacedFrameTime(float fBase, float fScale) {
    // With a base of 25 and a scale of 1.5 the half is 12, not 12.5, and the result is 18.
    const int32_t nHalf = static_cast<int32_t>(fBase) / 2;
    return static_cast<int32_t>(static_cast<float>(nHalf) * fScale);
}

int32_t Truncate(float f) {
    return static_cast<int32_t>(f);
}

void ClearTrailSparkles(SkinnedModel* pModel) {
    for (KXEffectSWSwing* pTrail : pModel->m_apTrails) {
        if (pTrail != nullptr) {
            pTrail->m_bTipGlow = 0;
            pTrail->m_bSparkle = 0;
        }
    }
}

bool IsFollowedByCamera(const KXHuman* pHuman) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr && pCamera->m_pFocusNode == pHuman;
}

// A sound number of 0 or less means silence, so a table row without a sound can be passed straight
// in.
void PlayMotionSound(int nSound) {
    if (g_pSoundManager != nullptr && nSound > 0) {
        PlaySoundById(nSound, 0, 0);
    }
}

} // namespace

int32_t g_nOwnMoveSpeed = 2;

// A cell is 128 units wide, so x = 300 lies in cell 2. The cast truncates toward zero, which puts
// -50 in cell 0 as well.
bool IsInFieldCell(float fX, float fZ, int32_t nCellX, int32_t nCellZ) {
    return static_cast<int32_t>(fX / 128.0f) == nCellX && static_cast<int32_t>(fZ / 128.0f) == nCellZ;
}

bool KXHuman::IsOnTile(float fX, float fZ, int32_t nTileX, int32_t nTileZ) const {
    return IsInFieldCell(fX, fZ, nTileX, nTileZ);
}

// The set picks the stance group in MotionNumber. Changing it doesn't touch the animation being
// played; the next SetMotion that reaches that lookup uses it. A character with a removal time
// keeps its last set.
void KXHuman::SetMotionSet(int32_t nSet) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_nMotionSet = nSet;
}

void KXHuman::PlayMotion(int32_t nMotion) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    SetMotion(nMotion, 0);
}

// Needs a non-null m_pModel, which SetMotion checks before it reaches the callers. Slot 0 holds
// the right trail and slot 1 the left, and either may be null.
void KXHuman::StartAttackTrails(float fFactor) {
    KXEffectSWSwing* pRight = m_pModel->m_apTrails[0];
    KXEffectSWSwing* pLeft = m_pModel->m_apTrails[1];
    const uint32_t uNow = GetGameTimeNow();
    if (m_bLeftWeaponShown == 1 && pLeft != nullptr) {
        // Left weapon class 41 borrows the right weapon's length, provided a right trail exists.
        const float fLength = m_nLeftWeaponClass == 41 && pRight != nullptr ? m_fRightWeaponGlow : m_fLeftWeaponGlow;
        pLeft->m_fBladeLength = fLength * fFactor;
        pLeft->m_nSwingStart = StampNotZero(uNow);
    }
    if (m_bRightWeaponShown == 1 && pRight != nullptr) {
        pRight->m_fBladeLength = m_fRightWeaponGlow * fFactor;
        pRight->m_nSwingStart = StampNotZero(uNow);
    }
}

// Codes below 40 select a variant in two ways: ending in 1, the tens digit counts (21 gives 2);
// ending in 6 to 9, the last digit less 6 counts (8 gives 2). Other codes, such as 25, give -1,
// and the base motion table is used.
int32_t KXHuman::GetMotionVariant() const {
    const int32_t f = m_sFaceCode;
    const int32_t nDigit = f % 10;
    if (f >= 40 || (nDigit != 1 && nDigit <= 5)) {
        return -1;
    }
    const int32_t nVariant = nDigit == 1 ? f / 10 : nDigit - 6;
    return nVariant > 3 ? 0 : nVariant;
}

// Works in three stages: remap the requested motion for the body, hand it to the player or
// creature routine, then stamp the start time. The remaps run in order and feed one another, so
// moving one changes the outcome.
void KXHuman::SetMotion(int32_t nType, int32_t nMode) {
    if (nType < 0 || nType > kLastMotionType || m_dwRemoveTime != 0 || m_pModel == nullptr) {
        return;
    }
    int32_t t = nType;
    int32_t m = nMode;
    const int32_t nBody = m_nModelType;
    const int32_t nMesh0 = m_asPart[0];
    const int32_t nMesh1 = m_asPart[2];

    // The 1 produced here can still become 0 in the safe zone check below. The next remap produces
    // 14 after this test, so that 14 is kept.
    if (t == 14 && (m_nModelClass == 34 || m_nModelClass == 38)) {
        t = 1;
    }
    if ((t == 23 || t == 19) && (nBody == 3 || nBody == 7 || nBody == 25 || nBody == 28)) {
        t = 14;
    }
    if (nBody == 8 && t == 23) {
        t = 4;
        m = 0;
    }
    if (t == 1 && m_nMotionSet == 0 && IsInSafeZone() != 0) {
        t = 0;
    }

    const bool bRiding = m_bMounted != 0;
    // Runs before the model accepts the motion, so the running flag and the cloak change even when
    // the call ends early below.
    if (t == 0 || t == 1) {
        m_bRunning = 0;
        if (m_cTeam > 0 && m_pCloakModel != nullptr) {
            m_pCloakModel->SetMotion(bRiding ? 3 : 0);
        }
    }

    // Shifts 4, 5 and 6 to 7, 8 and 9, which stay inside the 4 to 9 range that starts the weapon
    // trails.
    if (nBody == 31 && t >= 4 && t <= 6) {
        t += 3;
    }
    if (nBody == 21 && nMesh0 > 1 && t == 2) {
        t = 3;
    }
    if (nBody == 24 && m_bPartyMember != 0 && t == 2) {
        t = 3;
    }
    if (nBody == 20 && nMesh0 != 0 && nMesh1 != 2 && t == 3) {
        t = 2;
    }

    if (nBody == 20 && nMesh0 == 4 && t == 2) {
        m_pModel->m_nFrameTime = PacedFrameTime(34.0f - m_fMoveSpeed, m_fScale);
    } else if (nBody == 20 && nMesh0 == 7 && (t == 2 || t == 3)) {
        m_pModel->m_nFrameTime = 6;
    }

    // Model kinds 0 to 5 look their animation up through stance slots or variants; the rest read
    // it directly from the motion table.
    const bool bStarted = nBody >= 0 && nBody <= 5 ? SetPlayerBodyMotion(t, bRiding) : SetCreatureMotion(t, bRiding);
    // On a refusal the visible state and start time stay as they were, so the clock of the current
    // motion isn't restarted.
    if (!bStarted) {
        return;
    }
    m_nVisibleState = m;
    m_dwMotionStart = GetGameTimeNow();
    if (m_bSkillFxTiming != 0) {
        m_dwEffectStart = m_dwMotionStart;
    }
}

// Chooses the animations first, then works out one frame time in nFrame and stores it at the end.
// Returns false just when an unmounted body's model returns 0 for slot 0; a mounted call always
// returns true.
bool KXHuman::SetPlayerBodyMotion(int32_t t, bool bRiding) {
    const int32_t nBody = m_nModelType;
    const int32_t nVariant = nBody <= 1 ? GetMotionVariant() : -1;
    // The shifted row serves the rider's animation alone. The timing lookups further down use
    // plain t, mounted or not.
    const int nRow = bRiding ? kRideRowOffset + t : t;
    const int32_t nMount = m_nMountModelType;
    SkinnedModel* pMount = bRiding ? m_pMountModel : nullptr;

    if (bRiding) {
        if (pMount != nullptr) {
            // The mount has its own row: during an attack motion such as 5 it plays row 1 while
            // the rider uses row 33.
            int nMountRow = t;
            if (nMount == 20 && (t == 2 || t == 3) && pMount->m_aParts[0].m_wMesh == 7) {
                nMountRow = 2;
            } else if (t >= 4 && t <= 9) {
                nMountRow = 1;
            }
            pMount->SetMotion(MotionRow(nMount, nMountRow).m_nAnimation);
        }
        int32_t nNumber = 0;
        if (nVariant >= 0) {
            // The table value here is a slot, which MotionNumber converts using the current
            // stance. Kind 3 skips that step when mounted, since its riding rows are used as
            // motion numbers directly.
            nNumber = MotionNumber(nBody, m_nMotionSet, VariantRow(nBody, nVariant, nRow).m_nAnimation);
        } else if (nBody == 3) {
            nNumber = MotionRow(nBody, nRow).m_nAnimation;
        } else {
            nNumber = MotionNumber(nBody, m_nMotionSet, MotionRow(nBody, nRow).m_nAnimation);
        }
        m_pModel->SetMotion(nNumber);
    } else {
        const int32_t nSlot =
            nVariant >= 0 ? VariantRow(nBody, nVariant, t).m_nAnimation : MotionRow(nBody, t).m_nAnimation;
        if (m_pModel->SetMotion(MotionNumber(nBody, m_nMotionSet, nSlot)) == 0 && nSlot == 0) {
            // The motion is recorded although false is returned, so m_nMotion can change without a
            // new start time.
            m_nMotion = t;
            return false;
        }
    }

    m_nMotion = t;
    int32_t nFrame = 0;
    if (t == 3) {
        // A higher speed shortens the frame time: at scale 1, speed 3 gives 24 / 2 = 12 and speed
        // 5 gives 11.
        nFrame = PacedFrameTime(27.0f - m_fMoveSpeed, m_fScale);
        if (m_pCloakModel != nullptr) {
            m_pCloakModel->SetMotion(bRiding ? 3 : 2);
        }
        // Mount kind 40 keeps the frame time it has. The others follow the rider's speed without
        // the size factor, unless their kind has a fixed value.
        if (pMount != nullptr && nMount != 40) {
            int32_t nMountFrame = Truncate(27.0f - m_fMoveSpeed) / 2;
            if (nMount == 20 || nMount == 39) {
                nMountFrame = 20;
            } else if (nMount == 48) {
                nMountFrame = 3;
            } else if (nMount == 49 || nMount == 50 || nMount == 52) {
                nMountFrame = 6;
            }
            pMount->m_nFrameTime = nMountFrame;
        }
        ClearTrailSparkles(m_pModel);
    } else if (t == 2) {
        if (m_pCloakModel != nullptr) {
            m_pCloakModel->SetMotion(bRiding ? 3 : 1);
        }
        // Speed weighs three times as much here as in motion 3. At speed 2 and scale 1 the result
        // is 15, or 17 for kind 2.
        const float fBase = nBody == 2 ? 40.0f - 3.0f * m_fMoveSpeed : 36.0f - 3.0f * m_fMoveSpeed;
        nFrame = PacedFrameTime(fBase, m_fScale);
        if (pMount != nullptr) {
            // nFrame already contains the rider's scale, so the mount's time is multiplied by both
            // scales.
            pMount->m_nFrameTime = Truncate(static_cast<float>(nFrame) * m_fMountScale);
        }
        ClearTrailSparkles(m_pModel);
    } else {
        if (m_pCloakModel != nullptr) {
            m_pCloakModel->SetMotion(bRiding ? 3 : 1);
        }
        nFrame = nVariant >= 0 ? VariantRow(nBody, nVariant, t).m_nTiming : MotionRow(nBody, t).m_nTiming;
        if (pMount != nullptr) {
            pMount->m_nFrameTime = MotionRow(nMount, t).m_nTiming;
        }
    }

    // The factors apply in sequence with a truncation after each: a timing of 20 becomes 23 with
    // m_bAffect1, then 19 with a loop count above 1. The loop count takes precedence over the
    // quick attack, so the two divisions never combine.
    if (t >= 4 && t <= 9) {
        StartAttackTrails(bRiding ? 1.2f : 1.0f);
        if (m_bAffect1 != 0) {
            nFrame = Truncate(static_cast<float>(nFrame) * 1.15f);
        }
        if (m_nMotionLoop > 1) {
            nFrame = Truncate(static_cast<float>(nFrame) / 1.2f);
        } else if (m_bQuickAttack != 0) {
            nFrame = Truncate(static_cast<float>(nFrame) / (m_nLeftWeaponClass == 101 ? 2.0f : 1.7f));
        }
    } else {
        // The loop count survives from one attack motion to the next and is cleared by any other
        // motion.
        m_nMotionLoop = 0;
    }

    if (t == 14) {
        if (nBody == 2 && m_nMotionSet == 4) {
            nFrame = Truncate(static_cast<float>(nFrame) * 1.6f);
        }
        // The character the camera follows gets the sound of its own kind; everyone else shares
        // sound 158.
        if (IsFollowedByCamera(this)) {
            if (bRiding && nMount == 31) {
                PlayMotionSound(279);
            }
            const bool bAlt = nBody == 2 && (m_asPart[0] == 5 || m_asPart[0] == 6);
            PlayMotionSound(bAlt ? 225 : MotionRow(nBody, 14).m_nSound);
        } else {
            PlayMotionSound(158);
        }
    }
    m_pModel->m_nFrameTime = nFrame;
    return true;
}

bool KXHuman::SetCreatureMotion(int32_t t, bool bRiding) {
    const int32_t nBody = m_nModelType;
    // Base pace for motions 2 and 3, where a smaller value means faster frames. The tests for a
    // kind with a particular motion must stay ahead of the general test for that kind, as with 21,
    // or they would never be reached.
    int32_t d = 30;
    if (nBody == 31) {
        d = 38;
    } else if (nBody == 39) {
        d = 40;
    } else if (nBody == 38) {
        d = 38;
    } else if (nBody == 30) {
        d = 40;
    } else if (nBody == 21 && t == 2) {
        d = 24;
    } else if (nBody == 24 && t == 2) {
        d = 20;
    } else if (nBody == 22) {
        d = 26;
    } else if (nBody == 21) {
        d = 28;
    } else if (nBody == 29 && t == 3) {
        d = 36;
    } else if (nBody == 7) {
        d = 34;
    } else if (nBody == 28) {
        d = 31;
    } else if (nBody == 2) {
        d = 26;
    } else if (nBody == 11 || nBody == 44) {
        d = 50;
    } else if (nBody == 35) {
        d = 28;
    }

    // Trails and the sound below start before the model is asked, so they occur even if this
    // method returns false.
    if (t >= 4 && t <= 9) {
        StartAttackTrails(1.0f);
    }
    if (nBody == 37 && t == 14) {
        PlayMotionSound(294);
    }
    if (t == 2 || t == 3) {
        // With base 30, speed 2 and scale 1.5 this gives 24 / 2 = 12, then 18. The fixed 20
        // ignores speed but is still scaled.
        int32_t nHalf = Truncate(static_cast<float>(d) - 3.0f * m_fMoveSpeed) / 2;
        if (nBody == 40 || ((nBody == 20 || nBody == 39) && t == 3)) {
            nHalf = 20;
        }
        m_pModel->m_nFrameTime = Truncate(static_cast<float>(nHalf) * m_fScale);
    }

    const int32_t nMount = m_nMountModelType;
    SkinnedModel* pMount = bRiding ? m_pMountModel : nullptr;
    if (bRiding) {
        if (pMount != nullptr) {
            pMount->m_nFrameTime = m_pModel->m_nFrameTime;
            pMount->SetMotion(MotionRow(nMount, t).m_nAnimation);
        }
        // The result isn't checked while riding, so a mounted creature always gets through to the
        // timing below.
        m_pModel->SetMotion(MotionRow(nBody, kRideRowOffset + t).m_nAnimation);
    } else {
        const int32_t nValue = MotionRow(nBody, t).m_nAnimation;
        // A return of 0 leaves early, so for motions 2 and 3 the paced frame time set above
        // remains. Otherwise the table timing replaces it.
        if (m_pModel->SetMotion(nValue) == 0) {
            if (nValue == 0) {
                m_nMotion = t;
            }
            return false;
        }
    }
    m_nMotion = t;
    m_pModel->m_nFrameTime = MotionRow(nBody, t).m_nTiming;
    if (pMount != nullptr) {
        pMount->m_nFrameTime = MotionRow(nMount, t).m_nTiming;
    }
    return true;
}

// Stores the given position unchanged but draws the model half its scaled width away along the
// current yaw. With width 2, scale 1 and yaw 0 the model stands at x + 1. ApplyAngle doesn't redo
// this offset, so set the yaw first when both change.
void KXHuman::ApplyPosition(float fX, float fHeight, float fZ) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_fX = fX;
    m_fHeight = fHeight;
    m_fZ = fZ;
    const bool bRiding = m_bMounted != 0;
    const int32_t nSizeKind = bRiding ? m_nMountModelType : m_nModelType;
    // A kind outside the table counts as zero wide and is drawn exactly at the given position.
    const float fWidth = IsTableKind(nSizeKind) ? ModelSizeTable[nSizeKind][0] : 0.0f;
    const float r = fWidth * m_fScale / 2.0f;
    float dx = std::cos(m_fYaw) * r;
    const float dz = std::sin(m_fYaw) * r;
    if (!bRiding) {
        if (m_nModelClass == 44) {
            dx += 0.5f;
        }
        if (m_pModel != nullptr) {
            m_pModel->SetPosition(fX + dx, fHeight, fZ - dz);
        }
        return;
    }
    if (m_pMountModel != nullptr) {
        m_pMountModel->SetPosition(fX + dx, fHeight, fZ - dz);
    }
    if (m_pModel != nullptr) {
        // The mount carries the world position; the rider's own offset is zeroed.
        m_pModel->SetPosition(0.0f, 0.0f, 0.0f);
    }
}

void KXHuman::ApplyAngle(float fPitch, float fYaw, float fRoll) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_fYaw = fYaw;
    if (m_bMounted == 0) {
        if (m_pModel != nullptr) {
            m_pModel->SetAngles(fPitch, -fYaw, fRoll);
        }
        return;
    }
    if (m_pMountModel != nullptr) {
        // Equivalent to the -fYaw used on foot, one full turn on: yaw 1 gives about 5.28 instead
        // of -1. The rider's own angles are zeroed below.
        m_pMountModel->SetAngles(fPitch, 2.0f * kPi - fYaw, fRoll);
    }
    if (m_pModel != nullptr) {
        m_pModel->SetAngles(0.0f, 0.0f, 0.0f);
    }
}

// Derives the speed from the score block. SetMotion reads it when pacing motions 2 and 3, so a new
// speed doesn't alter a frame time already set. The player's own speed is also copied to
// g_nOwnMoveSpeed.
void KXHuman::UpdateMoveSpeed(int32_t /*nUnused*/) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const int nSpeed = GetMoveSpeedOfScore(reinterpret_cast<const uint8_t*>(&m_Score));
    m_fMoveSpeed = static_cast<float>(nSpeed);
    if (GetCurrentOwnCharacter() == this) {
        g_nOwnMoveSpeed = nSpeed;
    }
}

// Records just the two ends of the turn; m_fYaw itself doesn't move here. Model class 44 ignores
// the requested angle and heads for pi.
void KXHuman::StartTurn(float fAngle) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_fTargetYaw = m_nModelClass == 44 ? kPi : fAngle;
    m_fTurnFromYaw = m_fYaw;
}
