// KXHuman's frame update: removal and corpse time-outs, the walk along the route trail at the character's
// speed, turning and spinning, sliding, the ground height, the motion choice on arrival and at motion end.
#include "characters/kx_human_frame.h"

#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"
#include "characters/kx_human_tables.h"
#include "core/core_services.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "effects/effect_swswing.h"
#include "effects/shade.h"
#include "field/field_scene.h"
#include "field/field_sparring.h"
#include "models/model_kind_tables.h"
#include "models/skeleton_defs.h"
#include "models/skeleton_frame.h"
#include "models/skinned_model.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "social/social_services.h"
#include "ui/s_message_box.h"

namespace {

// Advances one character by one frame. FrameUpdate settles removal, visibility and timers first,
// then runs movement, arrival, ground effects and the end of the motion in that order; a false
// return from movement or arrival ends the frame early. The position is not accumulated but worked
// out anew from the time since m_dwRouteStart and the points in m_avRoute. RunMovementStep stores
// the route step, and RunArrival compares the points at that step to tell walking from standing.
// BeginRouteSegment prepares the turn for a new segment, and ComputeDisplayHeight turns the target
// height into the shown one.
constexpr float kPi = 3.14159265358979f;
constexpr float kOneDegree = 0.017453292f;
constexpr uint32_t kRemovedLingerMs = 10000;
constexpr uint32_t kCorpseMs = 10000;
constexpr uint32_t kLongCorpseMs = 600000;
constexpr uint32_t kSlideMs = 2000;
// A skill's approach walk starts a frame after the click: its pending target outlives the idle frames
// in between for as long as the mouse walk waits for the approach.
constexpr uint32_t kApproachWaitMs = 1000;
// Indexes are clamped to this value to stay inside m_avRoute. At this index a step and its
// successor are the same point, which RunArrival reads as having arrived.
constexpr int32_t kLast = kHumanRoutePoints - 1;

bool IsLeftMouseHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nLeftButton != 0;
}

bool IsRightMouseHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nRightButton != 0;
}

// The own character's death outside a safe zone: the scene asks whether to return to town.
void ShowOwnDeathQuestion() {
    if (g_pCurrentScene == nullptr) {
        return;
    }
    if (SMessageBox* pBox = g_pCurrentScene->GetConfirmBox()) {
        pBox->Ask(GetStringById(27, ""), 11, "");
        pBox->SetVisible(1);
    }
}

// Both the scene id and the dynamic type must match, so callers need only a null test.
KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

template <class T> void Hide(NodeRef<T>& rRef) {
    if (T* p = rRef.Get()) {
        p->SetVisible(0);
    }
}

template <class T> void ShowIfHidden(NodeRef<T>& rRef) {
    if (T* p = rRef.Get(); p != nullptr && p->IsVisible() == 0) {
        p->SetVisible(1);
    }
}

// A type outside the table has height 0, so a corpse of such a type does not sink.
float ModelHeight(int32_t nModelType) {
    return nModelType >= 0 && nModelType < kModelSizeEntries ? ModelSizeTable[nModelType][1] : 0.0f;
}

// An exact comparison is enough, because RunArrival ends a route by copying one point over the
// others, not by computing equal ones.
bool SamePoint(const HumanPoint2& a, const HumanPoint2& b) {
    return a.m_fX == b.m_fX && a.m_fZ == b.m_fZ;
}

// The length of a model's current motion in ms (its frame count less the two closing frames, four ticks a
// frame); 0 when the skeleton tables know no such motion.
uint32_t MotionLengthMs(const SkinnedModel* pModel) {
    // A model that cannot be looked up gives length 0, so RunMotionEnd takes its motion as ended
    // once the clock has passed the start.
    if (pModel == nullptr || pModel->m_nModelType < 0 || pModel->m_nModelType >= kSkeletonDefCount) {
        return 0;
    }
    const SkeletonDef& rDef = g_aSkeletonDefs[pModel->m_nModelType];
    if (pModel->m_nMotion < 0 || uint32_t(pModel->m_nMotion) >= kMaxMotionsPerType) {
        return 0;
    }
    uint32_t uFrames = rDef.m_aFrameCounts[pModel->m_nMotion];
    // With 30 frames and a frame time of 10 the result is 28 * 4 * 10 = 1120 ms. Counts of 2 or
    // less are left alone, so the unsigned value cannot wrap.
    if (uFrames > 2) {
        uFrames -= 2;
    }
    const int32_t nFrameTime = pModel->m_nFrameTime > 0 ? pModel->m_nFrameTime : 0;
    return uFrames * 4u * uint32_t(nFrameTime);
}

} // namespace

uint32_t KXHuman::GetMotionLengthMs() const {
    return MotionLengthMs(m_pModel);
}

// The own character's once-a-second look at pending field-state values: no field message leaves any value
// pending for it, so the hook has nothing to apply.
void KXHuman::ApplyPendingSceneState(uint32_t) {}
// The back piece's swing and glow have no rule of their own: the back model keeps the pose its animation gives
// and the texture its look chose.
void KXHuman::UpdateBackPhysics(uint32_t) {}
void KXHuman::UpdateBackGlow(uint32_t) {}

// No hop table is kept and nothing starts a hop, so no character is ever lifted by one.
float GetHopOffset(int32_t) {
    return 0.0f;
}

int KXHuman::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();

    if (m_nValue >= 1000 && IsInSparringArena(m_fX, m_fZ)) {
        m_fScale = GetSparringBotScale(m_Score.m_nSize);
    }

    // Hidden at the start of each frame, before the early returns, so whoever wants the sign seen
    // must show it again every frame.
    Hide(m_pShopSignText);
    Hide(m_pShopSignPanel);

    if (IsDead()) {
        return 1;
    }
    if (IsRemoved()) {
        if (uNow > m_dwRemoveTime + kRemovedLingerMs) {
            m_dwRemoveTime = 0;
            if (g_pObjectManager != nullptr) {
                g_pObjectManager->MarkDead(this);
            } else {
                m_byDead = 1;
            }
        }
        return 1;
    }

    KXScene* pScene = GetCurrentKXScene();
    if (pScene != nullptr && pScene->GetSceneId() == kSceneKindField && pScene->m_pMyHuman == this) {
        ApplyPendingSceneState(uNow);
    }
    UpdateFrameEffects(uNow);

    if (m_bHitFlash != 0 && uNow - m_dwHitFlashTime > 100) {
        m_bHitFlash = 0;
    }

    // A start of 0 means no chat is running. The unsigned difference stays right when the
    // millisecond clock wraps.
    const bool bChatRunning = m_dwChatStart != 0 && uNow - m_dwChatStart < m_dwChatDuration;
    if (m_bInView == 1) {
        HitTest();
        if (bChatRunning) {
            ShowIfHidden(m_pChatBubble);
            ShowIfHidden(m_pNameLabel);
        }
    }
    UpdateMinimapDot();

    if (m_bInView == 0) {
        Hide(m_pNameLabel);
        Hide(m_pHpBar);
        Hide(m_pMpBar);
        Hide(m_GroupSignPanelRef);
        Hide(m_pChatBubble);
        Hide(m_pGuildLabel);
        ShowTitleLabels(0);
        Hide(m_pFragLabel);
        // Out of view, life state 0 removes the character at once. In view it stays until the
        // later check finds motion -1, 0 or 1, so another motion can play out first.
        if (m_nLifeState == 0) {
            Remove();
            return 1;
        }
    }

    if (m_dwChatStart != 0 && uNow - m_dwChatStart > m_dwChatDuration) {
        Hide(m_pChatBubble);
        m_dwChatStart = 0;
        m_dwChatDuration = 3000;
    }

    const bool bLongCorpse = IsGiantBody();
    const bool bCorpse = m_nLifeState == 1 || m_nLifeState == 2;
    // Ten minutes for a giant body, ten seconds for the rest. The stamp is cleared before Remove,
    // so this time-out cannot fire twice for one death.
    if (m_dwDeathTime != 0 && bCorpse && uNow > m_dwDeathTime + (bLongCorpse ? kLongCorpseMs : kCorpseMs)) {
        m_dwDeathTime = 0;
        Remove();
        return 1;
    }

    float fSink = 0.0f;
    if (m_dwDeathTime != 0 && bCorpse && m_bDead == 1 && !bLongCorpse && m_nModelClass != 68) {
        // fLeft falls from 1 at death to 0 after ten seconds, so the sink runs from 0 to minus one
        // model height, or four for class 44. After 2500 ms with scale 1 and height 2 it is (0.75
        // - 1) * 2 = -0.5. The signed 64-bit sum lets a late frame give a negative value instead
        // of a huge one.
        const float fLeft = float(int64_t(m_dwDeathTime) + int64_t(kCorpseMs) - int64_t(uNow)) / float(kCorpseMs);
        fSink = (fLeft - 1.0f) * m_fScale * ModelHeight(m_nModelType) * (m_nModelClass == 44 ? 4.0f : 1.0f);
    }

    if (m_dwDelayedHitTime != 0 && uNow > m_dwDelayedHitTime + 200) {
        // The values are copied and the slot is cleared before ShowHpChange runs, so a hit stored
        // during that call would not be wiped.
        const int32_t a = m_anDelayedHit[0];
        const int32_t b = m_anDelayedHit[1];
        const int32_t c = m_anDelayedHit[2];
        m_dwDelayedHitTime = 0;
        m_anDelayedHit[0] = m_anDelayedHit[1] = m_anDelayedHit[2] = 0;
        ShowHpChange(a, b, c);
    }

    UpdateLandingAndSound(uNow);

    if (!RunMovementStep(uNow, fSink)) {
        return 1;
    }
    if (!RunArrival(uNow)) {
        return 1;
    }
    if ((m_nMotion == -1 || m_nMotion == 0 || m_nMotion == 1) && m_nLifeState == 0) {
        Remove();
        return 1;
    }
    const int32_t nGroundKind = UpdateGroundEffects(uNow);
    if (m_pModel != nullptr) {
        RunMotionEnd(uNow);
    }
    UpdateMotionEffects(nGroundKind);
    if (KXShade* pShade = m_pShade.Get()) {
        // A rider's shadow goes under the mount; without a mount model it falls back to the body.
        const SkinnedModel* pAt = m_bMounted != 0 && m_pMountModel != nullptr ? m_pMountModel : m_pModel;
        if (pAt != nullptr) {
            pShade->SetPosition(pAt->m_vPosition.x, pAt->m_vPosition.z);
        }
    }
    return 1;
}

// Blends two cell heights, which are scaled by 0.1, either by the step fraction between two route
// points or by the slide's progress between its two cells. Heights 12 and 20 at fraction 0.25 give
// 1.2 * 0.75 + 2.0 * 0.25 = 1.4. Without a scene the former target height stands.
float KXHuman::RouteHeight(uint32_t uNow, int32_t nStep, int32_t nNext, float fFraction, float fSlide) const {
    const auto* pScene = dynamic_cast<const KXScene*>(g_pCurrentScene);
    (void)uNow;
    if (pScene == nullptr) {
        return m_fTargetHeight;
    }
    float h0 = 0.0f;
    float h1 = 0.0f;
    float t = fFraction;
    if (m_bSliding == 1) {
        h0 = float(pScene->GetCellHeightByCell(m_SlideFrom.m_nX, m_SlideFrom.m_nZ)) * 0.1f;
        h1 = float(pScene->GetCellHeightByCell(m_Cell.m_nX, m_Cell.m_nZ)) * 0.1f;
        t = fSlide;
    } else {
        h0 = float(pScene->GetCellHeight(m_avRoute[nStep].m_fX, m_avRoute[nStep].m_fZ)) * 0.1f;
        h1 = float(pScene->GetCellHeight(m_avRoute[nNext].m_fX, m_avRoute[nNext].m_fZ)) * 0.1f;
    }
    return h0 * (1.0f - t) + h1 * t;
}

bool KXHuman::RunMovementStep(uint32_t uNow, float fSinkOffset) {
    // The time for one route point: speed 4 gives 250 ms, and zero or less counts as 1000 ms. A
    // speed above 1000 truncates to 0, which would divide by zero below, so that case leaves
    // first.
    const uint32_t uDuration = m_fMoveSpeed <= 0.0f ? 1000u : uint32_t(1000.0f / m_fMoveSpeed);
    if (uDuration == 0) {
        if (g_pCurrentScene != nullptr) {
            if (SMessagePanel* pPanel = g_pCurrentScene->GetMessagePanel()) {
                pPanel->ShowMessage("Crashed Character Unit Time", 0);
                pPanel->Show(1, 1);
            }
        }
        return false;
    }
    // Elapsed time drives the walk, not the number of frames. At 250 ms a point, 600 ms after the
    // start is step 2 with fraction 0.4, so a slow frame skips ahead instead of slowing the
    // character.
    const uint32_t uElapsed = uNow - m_dwRouteStart;
    int64_t nStep = uElapsed / uDuration;
    float fFraction = float(uElapsed % uDuration) / float(uDuration);
    if (nStep < m_nRouteLength) {
        m_bMoving = 1;
    } else {
        nStep = m_nRouteLength;
        fFraction = 1.0f;
        m_bMoving = 0;
    }
    const int32_t nStepAt = int32_t(std::clamp<int64_t>(nStep, 0, kLast));
    const int32_t nNext = nStepAt == kLast ? kLast : nStepAt + 1;

    // A differing point behind the recorded end extends the route by one per frame, so appended
    // points are walked without a new start time. This frame's step is already fixed, so the
    // longer route counts from the next frame.
    if (m_nRouteLength >= 0 && m_nRouteLength + 1 < kHumanRoutePoints &&
        !SamePoint(m_avRoute[m_nRouteLength + 1], m_avRoute[m_nRouteLength])) {
        ++m_nRouteLength;
    }
    // Acts only when the step changes, so the turn is stamped once per segment and not restarted
    // every frame.
    if (nStepAt != m_nRouteStep) {
        BeginRouteSegment(m_avRoute[(nStepAt + 1) % kHumanRoutePoints]);
        m_nRouteStep = nStepAt % kHumanRoutePoints;
    }

    // A turn takes 200 ms: t is 0.5 after 100 ms and is then held at 1.
    const float t = std::min(float(uNow - m_dwTurnStart) * 0.005f, 1.0f);
    float fDelta = 0.0f;
    if (m_bSpinning != 0) {
        m_fTargetYaw = m_fSpinYaw;
        m_fSpinYaw += 0.15f;
        if (m_fSpinYaw > 360.0f) {
            m_fSpinYaw = 0.0f;
        }
        fDelta = m_fTargetYaw - m_fTurnFromYaw;
        if (m_dwSpinNow >= m_dwSpinEnd) {
            m_bSpinning = 0;
            m_fSpinYaw = 0.0f;
            m_cSpinRestarts = 0;
            SetMotion(0, 0);
        } else {
            m_dwSpinNow = uNow;
            const uint32_t uRemaining = m_dwSpinEnd - m_dwSpinNow;
            // The counter lets each threshold fire once: the motion restarts when fewer than 6, 4
            // and 2 seconds remain, in that order.
            if ((m_cSpinRestarts == 0 && uRemaining < 6000) || (m_cSpinRestarts == 1 && uRemaining < 4000) ||
                (m_cSpinRestarts == 2 && uRemaining < 2000)) {
                ++m_cSpinRestarts;
                SetMotion(m_nMotion, 10);
            }
            m_fTargetYaw = m_fSpinYaw;
        }
    } else {
        fDelta = m_fTargetYaw - m_fTurnFromYaw;
    }
    // Within one degree the angle is left alone, so a character already facing its way is not
    // turned again every frame.
    if (std::fabs(m_fYaw - m_fTargetYaw) > kOneDegree) {
        const float fYaw = m_bSpinning != 0 ? t * fDelta : m_fTurnFromYaw + t * fDelta;
        ApplyAngle(0.0f, fYaw, 0.0f);
    }

    m_fStepFraction = fFraction;
    const HumanPoint2& a = m_avRoute[nStepAt];
    const HumanPoint2& b = m_avRoute[nNext];
    float fX = a.m_fX * (1.0f - fFraction) + b.m_fX * fFraction;
    float fZ = a.m_fZ * (1.0f - fFraction) + b.m_fZ * fFraction;
    float fSlide = 0.0f;
    // A slide overrides the route position worked out above and runs between cell centres, hence
    // the added 0.5. After 500 ms fSlide is 0.25, and a slide from cell 10 to 14 stands at 11.5.
    if (m_bSliding == 1) {
        fSlide = float(uNow - m_dwRouteStart) / float(kSlideMs);
        fX = float(m_SlideFrom.m_nX) * (1.0f - fSlide) + float(m_Cell.m_nX) * fSlide + 0.5f;
        fZ = float(m_SlideFrom.m_nZ) * (1.0f - fSlide) + float(m_Cell.m_nZ) * fSlide + 0.5f;
        if (fSlide > 1.0f) {
            m_bSliding = 0;
        }
    }
    m_fX = fX;
    m_fZ = fZ;
    SpawnSkillEffects(uNow);

    const auto* pScene = dynamic_cast<const KXScene*>(g_pCurrentScene);
    if (pScene != nullptr && pScene->m_pCurrentGround != nullptr) {
        m_fTargetHeight = RouteHeight(uNow, nStepAt, nNext, fFraction, fSlide);
        if (pScene->GetSceneId() == kSceneKindSelectChar) {
            // The character-select scene has two fixed floor levels chosen by Z, which replace the
            // cell height.
            m_fTargetHeight = m_fZ >= 2060.0f ? 4.09f : 0.1f;
        }
        if (m_nValue > kFirstNonPlayerId) {
            m_fTargetHeight += fSinkOffset;
        }
        // The raises below are added to a target height written afresh this frame, so they do not
        // pile up. They must stay after that assignment.
        const bool bRun = m_nMotion == 3;
        const bool bFast = m_fMoveSpeed > 2.0f || m_bPartyMember == 1;
        if (m_nModelType == 20 && bRun) {
            if (m_asPart[4] == 0) {
                m_fTargetHeight += 1.2f;
            } else if (m_asPart[4] == 2) {
                m_fTargetHeight += 1.0f;
            }
        } else if (m_nModelType == 24) {
            if (bRun || (m_nMotion == 2 && m_bPartyMember == 1) || ((m_nMotion == 0 || m_nMotion == 1) && bFast)) {
                m_fTargetHeight += 1.2f;
            } else if (m_nMotion >= 4 && m_nMotion <= 9 && bFast) {
                m_fTargetHeight += 1.1f;
            }
        }
    }

    // A world boss event may hold the character up in the air for a while; the lift rides on the ground
    // height of this frame only.
    if (m_fWorldBossLiftShown != 0.0f && m_fHeight == m_fWorldBossLiftedHeight) {
        // Last frame's lift comes off only while m_fHeight still holds the lifted value; a height
        // written since then is left alone. Without this, the easing in ComputeDisplayHeight would
        // start from the lifted height.
        m_fHeight -= m_fWorldBossLiftShown;
    }
    m_fWorldBossLiftShown = 0.0f;
    if (m_bOffsetOn == 0) {
        m_fHeight = ComputeDisplayHeight();
        const float fLift = GetWorldBossLift(m_nValue);
        const float fShown = m_fHeight + GetHopOffset(m_nValue) + fLift;
        ApplyPosition(m_fX, fShown, m_fZ);
        // The equality shows that ApplyPosition stored the lifted height in m_fHeight; only then
        // is there a lift to take off next frame.
        if (fLift != 0.0f && m_fHeight == fShown) {
            m_fWorldBossLiftShown = fLift;
            m_fWorldBossLiftedHeight = fShown;
        }
    } else {
        ApplyPosition(m_fX + m_vOffset.m_fX, m_fHeight, m_fZ + m_vOffset.m_fZ);
    }
    return true;
}

// Two equal points at the current step mean there is no way left to go; differing ones mean the
// character is walking. False means a pending target took over, and FrameUpdate drops the rest of
// the frame.
bool KXHuman::RunArrival(uint32_t uNow) {
    const int32_t nStep = std::clamp(m_nRouteStep, 0, kLast);
    const int32_t nNext = nStep == kLast ? kLast : nStep + 1;
    // Copies, because the loops below write into m_avRoute.
    const HumanPoint2 a = m_avRoute[nStep];
    const HumanPoint2 b = m_avRoute[nNext];
    // A character-select pose model stands whatever its score says.
    const int32_t nHp = m_nPoseSwitch == 1 ? std::max(m_Score.m_nHp, 1) : m_Score.m_nHp;
    if (SamePoint(a, b)) {
        if (nHp >= 1 && (m_nMotion == 2 || m_nMotion == 3)) {
            SetMotion(1, 1);
            // Up to speed 10 only the points ahead are overwritten; above that the whole trail
            // collapses to the arrival point. Either way later steps find equal points and the
            // character stays put.
            for (int32_t i = m_fMoveSpeed <= 10.0f ? nStep + 1 : 0; i < kHumanRoutePoints; ++i) {
                m_avRoute[i] = a;
            }
            NoteRouteEnd(*this);
            m_bDirectMove = 0;
            UpdateMoveSpeed(0);
            KXFieldScene* pField = CurrentField();
            if (pField != nullptr && pField->m_pMyHuman == this) {
                if (KXHuman* pTarget = m_pPendingAttackTarget.Get()) {
                    // Cleared before the call, so a new pending target set by AttackTarget would
                    // survive. An attack target is served before a click target.
                    m_pPendingAttackTarget.Reset();
                    AttackTarget(pTarget);
                    return false;
                }
                if (KXHuman* pTarget = m_pPendingClickTarget.Get()) {
                    m_pPendingClickTarget.Reset();
                    WalkToPendingClickTarget(*this, pTarget, uNow);
                    return false;
                }
            }
        } else if (nHp < 1 && m_nMotion != kDeathMotion && m_nLifeState == 4) {
            // With no health and no death motion running, the body goes straight to motion 12, the
            // one RunMotionEnd enters after the death motion.
            SetMotion(12, 1);
        } else if (nHp < 1 && m_nMotion != kDeathMotion && m_nMotion != 12 && m_nLifeState == 1) {
            SetMotion(12, 0);
        } else if (m_nMotion == 0 || m_nMotion == 1) {
            if (m_bDirectMove == 1 && m_bKeepMotionOnMove == 1 && m_fMoveSpeed > 6.0f) {
                for (HumanPoint2& r : m_avRoute) {
                    r = a;
                }
                NoteRouteEnd(*this);
            }
            m_pPendingAttackTarget.Reset();
            const KXFieldScene* pField = CurrentField();
            const bool bApproachStarting =
                pField != nullptr && pField->m_pMyHuman == this && uNow < pField->m_dwApproachStart + kApproachWaitMs;
            if (!bApproachStarting) {
                m_pPendingClickTarget.Reset();
            }
            if (m_bDirectMove == 1) {
                UpdateMoveSpeed(0);
            }
            m_bDirectMove = 0;
            m_bKeepMotionOnMove = 0;
        }
        return true;
    }
    // Motions 4 to 9 count as moving here, so walking does not cut short what RunMotionEnd handles
    // as an attack.
    const bool bMoveMotion = m_nMotion == 2 || m_nMotion == 3 || (m_nMotion >= 4 && m_nMotion <= 9);
    if (m_bKeepMotionOnMove == 0 && !bMoveMotion) {
        // Speed 2.5 runs (motion 3) at the normal threshold but walks (motion 2) at the higher
        // one.
        const bool bHighThreshold = (m_nModelType == 31 && m_fScale > 0.7f) ||
                                    (m_bMounted != 0 && m_nMountModelType == 31 && m_fMountScale > 0.7f) ||
                                    m_nMountModelType == 40 || m_nMountModelType == 20 || m_nMountModelType == 39;
        SetMotion(m_fMoveSpeed > (bHighThreshold ? 3.0f : 2.0f) ? 3 : 2, 1);
    }
    return true;
}

// Animates the models and, once the current motion's time is up, picks what follows. The caller
// must have checked m_pModel. A mounted death is timed by the mount's model, since the length is
// read from whichever model is passed.
void KXHuman::RunMotionEnd(uint32_t uNow) {
    const bool bMountedDie = m_bMounted != 0 && m_pMountModel != nullptr && m_nMotion == kDeathMotion;
    const uint32_t uLength = MotionLengthMs(bMountedDie ? m_pMountModel : m_pModel);
    const bool bEnded = uNow > m_dwMotionStart + uLength;
    const bool bAttack = m_nMotion >= 4 && m_nMotion <= 9;

    // Nothing is animated out of view; only the repeat flag is settled, so an attack loop still
    // ends when the left button is released.
    if (m_bInView == 0) {
        if (m_bDoubleShot == 1 && bEnded) {
            if (m_nVisibleState == 0) {
                if (m_nMotion != kDeathMotion) {
                    m_bDoubleShot = 0;
                }
            } else if (!bAttack) {
                m_bDoubleShot = 0;
            } else if (!IsLeftMouseHeld()) {
                SetMotion(1, 1);
                m_bDoubleShot = 0;
            }
        }
        return;
    }

    UpdateModelLighting();
    if (m_bMounted != 0 && m_pMountModel != nullptr) {
        m_pMountModel->UpdateAnimation();
    }
    m_pModel->UpdateAnimation();
    if (m_pCompanionModel != nullptr && m_bHasCompanion != 0) {
        m_pCompanionModel->UpdateAnimation();
    }
    if (m_pWingModel != nullptr && m_cTeam > 0) {
        // For these head items the wing follows the body: motion 3 gives wing motion 2, motion 2
        // gives 1, anything else 0.
        if (m_sHeadItem >= 4084 && m_sHeadItem <= 4089) {
            m_pWingModel->SetMotion(m_nMotion == 3 ? 2 : m_nMotion == 2 ? 1 : 0);
        }
        m_pWingModel->UpdateAnimation();
    }
    if (m_pCloakModel != nullptr) {
        UpdateBackPhysics(uNow);
        m_pCloakModel->UpdateAnimation();
        UpdateBackGlow(uNow);
    }
    if (m_nValue >= 1 && m_nValue <= 999 && m_nMotion == 3 && m_bDoubleShot == 1) {
        m_bDoubleShot = 0;
    }
    if (!bEnded) {
        return;
    }
    const float fTrail = m_bMounted != 0 ? 1.5f : 1.0f;
    if (m_nVisibleState == 0) {
        if (m_nMotion == kDeathMotion) {
            SetMotion(12, 1);
            if (m_nModelClass == 64 && m_sFaceCode == 397) {
                m_bUntargetable = 1;
                SpawnVanishingBurst();
            }
            KXFieldScene* pField = CurrentField();
            if (pField != nullptr && pField->m_pMyHuman == this) {
                if (IsInSafeZone() == 0) {
                    ShowOwnDeathQuestion();
                }
            } else if (m_nValue >= 0 && m_nValue <= 999) {
                // A stamp of 0 means no death is being timed, so an existing stamp is kept and a
                // new one goes through StampNotZero.
                if (m_dwDeathTime == 0) {
                    m_dwDeathTime = StampNotZero(uNow);
                }
                // Life state 1 lets FrameUpdate sink the body and time it out; a kept corpse is
                // not given it here.
                if (m_bKeepCorpse == 0) {
                    m_nLifeState = 1;
                }
            }
            m_bDoubleShot = 0;
        } else if (m_nMotion == 13) {
            SetMotion(24, 1);
        } else if (m_nMotion == 15) {
            SetMotion(26, 1);
        } else if (m_bDoubleShot == 1) {
            // The attack chain runs 4, 5, 6 and back to 4, while model class 33 repeats 4. Any
            // other motion ends the repeat.
            int32_t nNext = -1;
            if (m_nModelClass == 33 && m_nMotion == 4) {
                nNext = 4;
            } else if (m_nMotion == 4) {
                nNext = 5;
            } else if (m_nMotion == 5) {
                nNext = 6;
            } else if (m_nMotion == 6) {
                nNext = 4;
            }
            if (nNext >= 0) {
                m_pModel->m_nKeyFrame = 0;
                SetMotion(nNext, 0);
            } else {
                m_bDoubleShot = 0;
            }
        } else if (m_bMotionPending == 1 && m_nMotionStep >= 0 && m_nMotionStep <= 2 &&
                   m_anMotionQueue[m_nMotionStep + 1] != -1) {
            // The step was tested to lie in 0 to 2, so entries 1 to 3 are the ones read as
            // successors; -1 marks the end of the queue.
            ++m_nMotionStep;
            SetMotion(m_anMotionQueue[m_nMotionStep], 0);
        } else {
            if (m_nMotion == 23 || m_nMotion == 19) {
                StartAttackTrails(fTrail);
            }
            // Nothing follows, so the queue and the trails are cleared before motion 1 starts; a
            // leftover entry could otherwise be picked up when a later motion ends.
            m_bMotionPending = 0;
            m_nMotionStep = -1;
            for (int32_t& r : m_anMotionQueue) {
                r = -1;
            }
            m_bHitAfterimage = 0;
            for (KXEffectSWSwing* pTrail : m_pModel->m_apTrails) {
                if (pTrail != nullptr) {
                    pTrail->m_bTrailActive = 0;
                }
            }
            SetMotion(1, 1);
            m_bDoubleShot = 0;
        }
        return;
    }
    if (m_nMotion >= 4 && m_nMotion <= 9) {
        StartAttackTrails(fTrail);
        // In the other visible states, motions 4 to 6 last while the left button is held and 7 to
        // 9 while the right one is.
        if (!(m_nMotion <= 6 ? IsLeftMouseHeld() : IsRightMouseHeld())) {
            SetMotion(1, 1);
            m_bDoubleShot = 0;
        }
    } else {
        m_bDoubleShot = 0;
    }
}

void KXHuman::BeginRouteSegment(HumanPoint2 vPoint) {
    // A point at the current position gives no direction; atan2(0, 0) would turn the character to
    // a fixed yaw.
    if (IsRemoved() || (vPoint.m_fX == m_fX && vPoint.m_fZ == m_fZ)) {
        return;
    }
    m_vSegmentTarget = vPoint;
    const float dx = vPoint.m_fX - m_fX;
    const float dz = vPoint.m_fZ - m_fZ;
    // With dx first, atan2 is 0 along +Z, so a heading along +Z has yaw pi / 2 and one along +X
    // has yaw pi.
    m_fTargetYaw = std::atan2(dx, dz) + kPi / 2.0f;
    if (m_fYaw < 0.0f) {
        m_fYaw += 2.0f * kPi;
    } else if (m_fYaw > 2.0f * kPi) {
        m_fYaw -= 2.0f * kPi;
    }
    m_fTurnFromYaw = m_fYaw;
    // Keeps the turn to half a circle at most. From yaw 6.0 to target 0.5 the difference is -5.5,
    // so the target becomes 6.78 and the character turns 0.78 forward instead of 5.5 back.
    if (m_fTargetYaw - m_fTurnFromYaw < -kPi) {
        m_fTargetYaw += 2.0f * kPi;
    } else if (m_fTargetYaw - m_fTurnFromYaw > kPi) {
        m_fTargetYaw -= 2.0f * kPi;
    }
    m_vSegmentStart = {m_fX, m_fZ};
    m_vSegmentVector = {dx, dz};
    m_dwTurnStart = GetGameTimeNow();
}

float KXHuman::ComputeDisplayHeight() {
    const auto* pScene = dynamic_cast<const KXScene*>(g_pCurrentScene);
    if (pScene == nullptr) {
        return 0.0f;
    }
    // This case and the next also write m_fTargetHeight, so the field agrees with the height
    // returned.
    if (m_nModelClass == 45 && m_asPart[14] == 0) {
        m_fTargetHeight = 0.0f;
        return 0.0f;
    }
    if (m_nModelClass == 50 && pScene->m_pCurrentGround != nullptr) {
        m_fTargetHeight = float(pScene->GetBaseCellHeight(m_fX, m_fZ)) * 0.1f;
        return m_fTargetHeight;
    }
    bool bGlides = m_nModelType == 40 || m_nModelType == 24 || m_nModelType == 20 || m_nModelType == 39 ||
                   m_nModelType == 8 || (m_nModelType == 5 && m_asPart[0] != 1);
    if (m_bMounted != 0) {
        const int32_t t = m_nMountModelType;
        bGlides = bGlides || t == 40 || t == 20 || t == 39 || t == 45 || t == 46 || t == 47 || HasGroundHugFlag(t);
    }
    if (!bGlides) {
        return m_fTargetHeight;
    }
    if (std::fabs(m_fHeight - m_fTargetHeight) <= 0.1f) {
        return m_fTargetHeight;
    }
    // Closes a tenth of the gap per call: target 5 and shown height 3 give 5 - 2 * 0.9 = 3.2. The
    // pace depends on frames, not milliseconds, and a gap of 0.1 or less is closed at once.
    return m_fTargetHeight - (m_fTargetHeight - m_fHeight) * 0.9f;
}
