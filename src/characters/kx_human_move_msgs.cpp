// The movement messages: the walk loads a route for the frame update, the slide glides 2 s in a straight
// line, the jump places the character at once with its portal effects, the teleport cost and, for the own
// character, the camera's far rows and the tile reload.
#include "characters/kx_human_move_msgs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "characters/kx_human_item_msgs.h"
#include "characters/kx_human_route_ends.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_small.h"
#include "effects/skill_aura.h"
#include "effects/skill_effect.h"
#include "effects/skill_judgement.h"
#include "field/field_scene.h"
#include "models/skinned_model.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "scenes/scene.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int kPlanSteps = 12;
constexpr int kPlanTolerance = 8;
// The kinds are compared with the 32-bit word at offset 16: the walk tests for 2, the jump for 5
// and 6.
constexpr int32_t kKindKeepMotion = 2;
constexpr int32_t kKindQuietJump = 5;
constexpr int32_t kKindTeleportSkill = 6;
// This is a message type and not a kind, so a teleport jump is told from other jumps by the
// header, whatever kind word it carries.
constexpr uint16_t kTypeTeleportJump = 872;

struct MoveFields {
    int32_t nStartX;
    int32_t nStartY;
    int32_t nKind;
    int32_t nSpeed;
    char szRoute[kMoveRouteTextMax + 1];
    int32_t nDestX;
    int32_t nDestY;
    uint16_t wType;
};

// Decodes the one layout that walk, slide and jump share: start at 12, kind at 16, speed at 20,
// route text at 24, destination at 48. It takes no length, so the caller must hand over at least
// 52 bytes.
MoveFields ReadMove(const uint8_t* p) {
    MoveFields f{};
    f.wType = GetMsgType(p);
    // The start is sign-extended while the destination stays unsigned: the bytes FF FF read as -1
    // here but as 65535 in nDestX.
    f.nStartX = static_cast<int16_t>(GetMsgU16(p, 12));
    f.nStartY = static_cast<int16_t>(GetMsgU16(p, 14));
    f.nKind = static_cast<int32_t>(GetMsgU32(p, 16));
    f.nSpeed = static_cast<int32_t>(GetMsgU32(p, 20));
    // The server's text need not end inside its 24 bytes.
    std::memcpy(f.szRoute, p + 24, kMoveRouteTextMax);
    // Index 23 ends the text even when the message fills all 24 bytes with digits, so strlen on
    // szRoute stays inside the array.
    f.szRoute[kMoveRouteTextMax] = '\0';
    f.nDestX = GetMsgU16(p, 48);
    f.nDestY = GetMsgU16(p, 50);
    return f;
}

// Null when the current scene is no KXScene, which covers having no scene at all, since a
// dynamic_cast of null gives null.
const int8_t* CurrentCellGrid() {
    auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
    return pScene != nullptr ? &pScene->m_aCellHeights[0][0] : nullptr;
}

bool InFieldScene() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

FieldCell ToFieldCell(const HumanCell& c) {
    return FieldCell{c.m_nX, c.m_nZ};
}

// The field scene's record of where the own character's last move ended.
void SetOwnMoveTargets(KXFieldScene* pField, const HumanCell& vCell) {
    // Callers pass CurrentFieldScene() unchecked, so outside the field nothing is recorded.
    if (pField != nullptr) {
        pField->m_MoveTargetCell = ToFieldCell(vCell);
        pField->m_LastMoveTarget = ToFieldCell(vCell);
    }
}

// Cell heights are stored in tenths: a stored 25 stands for 2.5. Without a scene the ground counts
// as 0.
float CellHeightAt(float fX, float fZ) {
    return g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(fX, fZ)) * 0.1f : 0.0f;
}

KXCamera* Camera() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
}

// Takes the result of new (std::nothrow) directly: when the allocation fails, the effect is left
// out and the message is still carried out.
void AddEffect(TreeNode* pNode) {
    if (pNode != nullptr) {
        AddToEffectGroup(pNode);
    }
}

int32_t ClampStep(int32_t n) {
    return std::clamp(n, 0, kHumanRoutePoints - 1);
}

} // namespace

// Picks a route in three tries: the message's digits if they start at the shown cell, a plan from
// the shown cell, and for other characters in the field a plan from the message's start. A dead
// character ignores the message. The result is 1 on every path.
int KXHuman::OnReceiveMove(const uint8_t* pMessage) {
    if (m_bDead == 1) {
        return 1;
    }
    const MoveFields f = ReadMove(pMessage);
    if (f.nKind == kKindKeepMotion) {
        m_bKeepMotionOnMove = 1;
    }
    m_fMoveSpeed = f.nSpeed < 1 ? 1.0f : float(f.nSpeed);
    // The nearer of two route points counts as the current cell: step 4 with fraction 0.7 gives
    // point 5, while exactly 0.5 stays at 4. The clamp matters at the last step, where adding 1
    // would leave the array.
    const int32_t nAt = ClampStep(m_nRouteStep + (m_fStepFraction > 0.5f ? 1 : 0));
    // Route points lie on cell centres, so truncation gives the cell back: 100.5 becomes 100.
    int32_t cx = static_cast<int32_t>(m_avRoute[nAt].m_fX);
    int32_t cy = static_cast<int32_t>(m_avRoute[nAt].m_fZ);
    // Without digits there is nothing to follow, and the flag forces the planning branch below
    // even when the start matches.
    if (f.szRoute[0] == '\0') {
        m_bDirectMove = 1;
    }
    const bool bOwn = GetCurrentOwnCharacter() == this;
    // Makes a digit text the current route. It is called only with digits that lead to the
    // message's destination, because m_Cell is set to that cell without looking at the digits.
    // Clearing the buffer first leaves no tail of a longer earlier route, and clearing m_bSliding
    // lets a walk end a slide.
    auto takeRoute = [&](const char* szDigits, int32_t nFromX, int32_t nFromY) {
        std::memset(m_szRouteDigits, 0, sizeof(m_szRouteDigits));
        std::memcpy(m_szRouteDigits, szDigits, std::min<size_t>(std::strlen(szDigits), kMoveRouteTextMax));
        m_Cell = HumanCell{f.nDestX, f.nDestY};
        m_bSliding = 0;
        ExpandRoute(nFromX, nFromY, m_szRouteDigits, m_avRoute, &m_nRouteLength);
        // Keeps the count a valid index into m_avRoute, whatever ExpandRoute reports for the text.
        m_nRouteLength = std::min(m_nRouteLength, kHumanRoutePoints - 1);
    };
    // Digits are relative steps, so from any other cell they would end beside the destination.
    if (f.nStartX == cx && f.nStartY == cy && m_bDirectMove != 1) {
        takeRoute(f.szRoute, f.nStartX, f.nStartY);
    } else {
        // Either axis is enough: with the character shown at x 100, a start of 130 still plans
        // from 100, while 140 is 40 cells off and moves the plan's start to 140. A difference of
        // exactly 33 does not resync.
        if (std::abs(f.nStartX - cx) > kMoveResyncCells || std::abs(f.nStartY - cy) > kMoveResyncCells) {
            cx = f.nStartX;
            cy = f.nStartY;
        }
        const int8_t* pGrid = CurrentCellGrid();
        char szPlan[kRouteBufferSize] = {};
        // The target goes in by pointer, so comparing it with the destination afterwards tells
        // whether the plan really ends there.
        int nTx = f.nDestX;
        int nTy = f.nDestY;
        BuildMoveRoute(cx, cy, &nTx, &nTy, szPlan, kPlanSteps, pGrid, kPlanTolerance);
        // With no plan the old route and its start time stay as they are; only the speed and the
        // flags set above have changed.
        if (szPlan[0] == '\0') {
            return 1;
        }
        if (nTx == f.nDestX && nTy == f.nDestY) {
            takeRoute(szPlan, cx, cy);
        } else if (InFieldScene() && !bOwn) {
            // The shown cell is kept for RebaseRoute, since this second plan begins at the
            // message's start instead.
            const int32_t ox = cx;
            const int32_t oy = cy;
            // The first call may have moved the target, so it is set again before planning anew.
            nTx = f.nDestX;
            nTy = f.nDestY;
            BuildMoveRoute(f.nStartX, f.nStartY, &nTx, &nTy, szPlan, kPlanSteps, pGrid, kPlanTolerance);
            if (szPlan[0] != '\0' && nTx == f.nDestX && nTy == f.nDestY) {
                takeRoute(szPlan, f.nStartX, f.nStartY);
                // Has to follow takeRoute, which fills the m_avRoute points handed over here.
                RebaseRoute(ox, oy, m_avRoute);
            }
        }
    }
    if (m_bDirectMove != 0 && bOwn) {
        if (KXFieldScene* pField = CurrentFieldScene()) {
            pField->m_LastMoveStart = FieldCell{f.nStartX, f.nStartY};
            pField->m_LastMoveTarget = FieldCell{f.nDestX, f.nDestY};
        }
    }
    // Point 0 is the cell the route starts from, so the first segment heads for point 1.
    BeginRouteSegment(m_avRoute[1]);
    m_fTurnFromYaw = m_fYaw;
    m_dwRouteStart = GetGameTimeNow();
    return 1;
}

// Unlike the walk, a slide is also carried out for a dead character, and it uses neither the route
// text nor the speed.
int KXHuman::OnReceiveSlide(const uint8_t* pMessage) {
    const MoveFields f = ReadMove(pMessage);
    m_bSliding = 1;
    m_SlideFrom = HumanCell{TruncToInt(m_fX), TruncToInt(m_fZ)};
    m_Cell = HumanCell{f.nDestX, f.nDestY};
    const HumanPoint2 vCentre{float(f.nDestX) + 0.5f, float(f.nDestY) + 0.5f};
    // With all points on the destination, any route step reads the same place; a walk message that
    // follows finds the destination as the current cell.
    std::fill(std::begin(m_avRoute), std::end(m_avRoute), vCentre);
    NoteRouteEnd(*this);
    if (GetCurrentOwnCharacter() == this) {
        SetOwnMoveTargets(CurrentFieldScene(), m_Cell);
        m_LastSentTarget = m_Cell;
    }
    m_dwRouteStart = GetGameTimeNow();
    return 1;
}

namespace {

// The after-image of a teleport-skill jump: the character (the mount carrying it as the rider) in its
// current motion, fading out where it stood.
void LeaveAfterImage(const KXHuman& rHuman) {
    const bool bMounted = rHuman.m_bMounted >= 1 && rHuman.m_pMountModel != nullptr;
    // A mounted character is pictured by its mount as the main model, with itself as the rider. If
    // the allocation fails, only the after-image is lost.
    auto* pImage = new (std::nothrow)
        KXEffectSkinMesh(bMounted ? rHuman.m_nMountModelType : rHuman.m_nModelType, Vector3{}, Vector3{}, 0, nullptr);
    if (pImage == nullptr) {
        return;
    }
    if (bMounted) {
        std::copy(std::begin(rHuman.m_asMountPart), std::end(rHuman.m_asMountPart), pImage->m_aParts);
        pImage->m_nRiderModelKind = rHuman.m_nModelType;
        std::copy(std::begin(rHuman.m_asPart), std::end(rHuman.m_asPart), pImage->m_aRiderParts);
        pImage->m_fRiderScale = rHuman.m_fScale;
    } else {
        std::copy(std::begin(rHuman.m_asPart), std::end(rHuman.m_asPart), pImage->m_aParts);
    }
    pImage->m_fScale = rHuman.m_fScale;
    // Model type, parts and scales are filled in before the build, and the two model pointers are
    // looked at only after it. Classes 4 and 8 pass 1, the others 0.
    pImage->BuildModels(rHuman.m_nModelClass == 4 || rHuman.m_nModelClass == 8 ? 1 : 0);
    pImage->m_nFadeMode = 1;
    pImage->m_dwDuration = kTeleportAfterImageMs;
    pImage->SetPosition(rHuman.m_fX, rHuman.m_fHeight + 0.1f, rHuman.m_fZ);
    const int32_t nMotion = rHuman.m_nMotion < 0 ? 0 : rHuman.m_nMotion;
    if (pImage->m_pModel != nullptr) {
        // Mount and rider share one motion number, but each looks it up by its own model type.
        pImage->m_pModel->SetMotion(GetActionMotion(pImage->m_nModelType, nMotion));
    }
    if (pImage->m_pRiderModel != nullptr) {
        pImage->m_pRiderModel->SetMotion(GetActionMotion(rHuman.m_nModelType, nMotion));
    }
    pImage->m_fBaseAngle = rHuman.m_fYaw;
    // A full turn leaves the facing unchanged but keeps m_fYaw apart from m_fBaseAngle: yaw 1.0
    // gives about 7.28 against 1.0. With left weapon class 101 the two are equal.
    pImage->m_fYaw = rHuman.m_nLeftWeaponClass == 101 ? rHuman.m_fYaw : rHuman.m_fYaw + kTwoPi;
    AddEffect(pImage);
}

} // namespace

// The order matters: departure effects, the far-row test and the zone label need the old position,
// so they run before the first SetPosition; the arrival effects and the tile load need the new
// one.
int KXHuman::OnReceiveJump(const uint8_t* pMessage) {
    const MoveFields f = ReadMove(pMessage);
    const HumanCell vDest{f.nDestX, f.nDestY};
    const float fPx = float(f.nDestX) + 0.5f;
    const float fPz = float(f.nDestY) + 0.5f;
    const bool bTeleport = f.wType == kTypeTeleportJump;
    const int32_t nPortalKind = f.nKind == kKindTeleportSkill ? 2 : 1;
    const bool bOwn = GetCurrentOwnCharacter() == this;
    KXFieldScene* pField = CurrentFieldScene();
    const bool bField = pField != nullptr;
    KXCamera* pCamera = Camera();

    if (m_bUntargetable == 0) {
        if (bTeleport) {
            if (g_pObjectManager != nullptr) {
                g_pObjectManager->m_OwnCharacter.m_nMp -= GetSkillDef(kTeleportSkill).m_nManaCostBase;
            }
            // Copies position, yaw and motion, so it has to run before the character is moved and
            // given its new motion.
            LeaveAfterImage(*this);
        } else if (f.nKind != kKindQuietJump) {
            AddEffect(new (std::nothrow) KXSkillTownPortal(m_fX, m_fHeight + 0.05f, m_fZ, nPortalKind));
            m_dwAttackLockTime = g_pTimerManager != nullptr ? uint32_t(g_pTimerManager->GetAux()) : 0;
        }
    }
    if (bOwn) {
        // A tile is 128 cells, so the far rows begin at cell 26 * 128 = 3328: a destination of
        // 3327 is row 25 and not far, 3328 is row 26 and far.
        const bool bDestFar = (f.nDestY >> 7) > kFarTileRow;
        const bool bHereFar = (TruncToInt(m_fZ) >> 7) > kFarTileRow;
        if (pField != nullptr) {
            pField->m_bFarRows = bDestFar ? 1 : 0;
        }
        // Only a jump that crosses the boundary touches the camera; between two far or two near
        // rows its distances stay.
        if (pCamera != nullptr) {
            if (bDestFar && !bHereFar) {
                pCamera->m_fMaxDistance = kFarRowsCameraDistance;
                pCamera->m_fDistance = std::min(pCamera->m_fDistance, kFarRowsCameraDistance);
            } else if (bHereFar && !bDestFar) {
                pCamera->m_fMaxDistance = kFarRowsCameraDistance;
                pCamera->m_fDistance = std::min(pCamera->m_fDistance + 4.0f, kFarRowsCameraDistance);
            }
        }
        if (bField) {
            const int32_t nTileX = TruncToInt(m_fX) >> 7;
            const int32_t nTileZ = TruncToInt(m_fZ) >> 7;
            const int32_t nDestTileX = f.nDestX >> 7;
            const int32_t nDestTileZ = f.nDestY >> 7;
            // A jump from tile (25, 13), cells 3200..3327 by 1664..1791, into tiles 26..30 by
            // 8..12 shows the label. Other ways into those tiles do not.
            if (nTileX == 25 && nTileZ == 13 && nDestTileX >= 26 && nDestTileX <= 30 && nDestTileZ >= 8 &&
                nDestTileZ <= 12) {
                pField->ShowZoneLabel(1);
            }
            SetOwnMoveTargets(pField, vDest);
        }
        m_LastSentTarget = vDest;
    }
    SetPosition(fPx, CellHeightAt(fPx, fPz), fPz);
    if (!bOwn) {
        m_LastSentTarget = vDest;
    } else {
        SetOwnMoveTargets(pField, vDest);
    }
    // Ends death as well: OnReceiveMove drops walks while m_bDead is 1, so without this the
    // character could not walk after the jump.
    m_bDead = 0;
    // The arrival sounds are played only for the character the camera follows.
    const bool bFollowed = pCamera != nullptr && pCamera->m_pFocusNode == this;
    if (m_bUntargetable == 0 && f.nKind != kKindQuietJump && !bTeleport) {
        const float fH = CellHeightAt(fPx, fPz);
        const int32_t c = m_nModelClass;
        const int32_t nStartKind = c == 1 || c == 2 || c == 4 || c == 8 || c == 26 ? 0 : 1;
        AddEffect(new (std::nothrow) KXEffectStart(fPx, fH + 0.05f, fPz, nStartKind, nullptr));
        if (bFollowed) {
            PlaySoundById(151, 0, 0);
        }
        // This one model sinks 2 units below the ground and gets the judgement effect in place of
        // the arrival portal. For the own character the SetPosition after the tile load lifts it
        // back to ground height.
        if (f.nKind == kKindTeleportSkill && m_nModelClass == 62 && m_asPart[0] == 2) {
            SetPosition(m_fX, fH - 2.0f, m_fZ);
            AddEffect(new (std::nothrow) KXSkillJudgement(Vector3{m_fX, fH + 0.2f, m_fZ}, 4, 0.1f));
        } else {
            AddEffect(new (std::nothrow) KXSkillTownPortal(fPx, fH + 0.05f, fPz, nPortalKind));
        }
    }
    if (bOwn) {
        // Read before the tile load, so that a teleport jump can put the same view direction back
        // afterwards.
        const float fYaw = pCamera != nullptr ? pCamera->m_fYaw : 0.0f;
        if (auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene)) {
            pScene->LoadPlayerTile();
        }
        if (bTeleport && pCamera != nullptr) {
            pCamera->m_fYaw = fYaw;
        }
        if (pField != nullptr) {
            pField->m_cOwnCellAttribute = GetMapAttribute(f.nDestX, f.nDestY);
        }
        // Placed a second time because the tile load can change the cell heights the first
        // placement used.
        SetPosition(fPx, CellHeightAt(fPx, fPz), fPz);
    }
    if (bTeleport) {
        SetMotion(1, 0);
        if (bFollowed) {
            PlaySoundById(175, 0, 0);
        }
    } else {
        SetMotion(14, 0);
        if (m_bUntargetable == 0) {
            AddEffect(new (std::nothrow) KXEffectLevelUp(m_fX, m_fHeight - 4.0f, m_fZ, 0));
            if (m_bHostile == 0) {
                const float fH = CellHeightAt(fPx, fPz);
                AddEffect(new (std::nothrow) KXSkillTownPortal(fPx, fH + 0.05f, fPz, 1));
            }
        }
    }
    // The overhead labels hide the extra bar while this is 1, so a jump lets it show again.
    m_bOffsetOn = 0;
    if (bOwn && pField != nullptr && pField->m_bOwnSpecialState == 1) {
        pField->EndOwnSpecialState();
    }
    return 1;
}
