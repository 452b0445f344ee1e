// Route digits into route points, re-anchoring a route on another cell, and the own move request.
#include "characters/kx_human_route.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "characters/kx_human_route_ends.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/scene_interface.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "fieldinput/move_pacing.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"

namespace {

// Turns keypad-digit routes into arrays of cell-centre points, and plans, limits and issues a
// character's moves. ExpandRoute is the shared step: RebaseRoute uses it to splice a new approach
// onto an existing route, and RequestMove to find a free end cell. BuildMoveRoute takes its target
// by pointer and leaves there the cell the plan reaches, so callers keep the wanted cell apart or
// set it again before replanning. When m_avRoute itself changes, NoteRouteEnd must follow, because
// RequestMove consults the route ends of other characters.
constexpr int kLastRoutePoint = kHumanRoutePoints - 1;
constexpr int kPlanSteps = 12;
constexpr int kHeightTolerance = 8;
constexpr int kHeightStepLimit = 30;
constexpr uint32_t kBusyWindowMs = 6000;

// One row of the model-type table: type, number, two sizes, a value and the pass-through flag.
struct ModelTypeRow {
    int32_t nModelType;
    int32_t nNumber;
    float fWidth;
    float fHeight;
    int32_t nValue;
    uint8_t byPassThrough;
};

// 8 listed types plus 200..255 without 247 and 248: 8 + 56 - 2 = 62.
constexpr int kModelTypeRows = 62;

constexpr auto MakeModelTypeRows() {
    struct Table {
        ModelTypeRow a[kModelTypeRows];
    } t{};
    int n = 0;
    for (int nType : {15, 16, 17, 18, 19, 58, 98, 99}) {
        t.a[n++] = {nType, 0, 0.0f, 0.0f, 0, 0};
    }
    for (int nType = 200; nType <= 255; ++nType) {
        if (nType == 247 || nType == 248) {
            continue;
        }
        // The flag is set for 237..246 and 249..255; the other rows carry 0.
        const bool bFlag = (nType >= 237 && nType <= 246) || nType >= 249;
        t.a[n++] = {nType, 0, 0.0f, 0.0f, 0, static_cast<uint8_t>(bFlag ? 1 : 0)};
    }
    return t;
}
constexpr auto kModelTypes = MakeModelTypeRows();
// Catches a row count that is too large, since the last row would then stay zero. One that is too
// small already fails as an out-of-bounds write during constant evaluation.
static_assert(kModelTypes.a[kModelTypeRows - 1].nModelType == 255);

KXScene* CurrentKXScene() {
    return dynamic_cast<KXScene*>(g_pCurrentScene);
}

const int8_t* CurrentGrid() {
    KXScene* pScene = CurrentKXScene();
    return pScene != nullptr ? &pScene->m_aCellHeights[0][0] : nullptr;
}

int32_t CellHeight(int32_t nX, int32_t nZ) {
    KXScene* pScene = CurrentKXScene();
    return pScene != nullptr ? pScene->GetCellHeightByCell(nX, nZ) : 0;
}

int32_t SceneId() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() : 0;
}

bool Within(uint32_t dwStamp, uint32_t dwWindow) {
    // A zero stamp means nothing is pending. The unsigned difference stays right when the clock
    // wraps.
    return dwStamp != 0 && g_nGameTime - dwStamp < dwWindow;
}

int32_t CellOf(float f) {
    return TruncToInt(f);
}

} // namespace

// Maps a keypad digit to a cell step: '1' is (-1, -1), '6' is (1, 0) and '8' is (0, 1). On false
// the outputs are left untouched, so callers set them beforehand.
bool GetRouteDigitStep(char cDigit, int32_t* pnDx, int32_t* pnDz) {
    if (cDigit < '1' || cDigit > '9' || cDigit == '5') {
        return false;
    }
    const int n = cDigit - '1';
    *pnDx = n % 3 - 1;
    *pnDz = n / 3 - 1;
    return true;
}

uint8_t IsPassThroughKind(int32_t nModelType) {
    for (const ModelTypeRow& r : kModelTypes.a) {
        if (r.nModelType == nModelType) {
            return r.byPassThrough;
        }
    }
    return 0;
}

// Fills the whole array of kHumanRoutePoints points, repeating the last one after the digits run
// out. From cell (10, 20), "66" gives x 10.5, 11.5, 12.5, then 12.5 to the end, with a count of 4.
// On the early return *pnCount is not written, so callers preset it to 2, which means no steps.
void KXHuman::ExpandRoute(int32_t nStartX, int32_t nStartZ, const char* szDigits, HumanPoint2* pavPoints,
                          int32_t* pnCount) {
    if (IsRemoved() || pavPoints == nullptr) {
        return;
    }
    // The digits come from messages too: never read past the last step a 48-point route can hold.
    int32_t nDigits = 0;
    if (szDigits != nullptr) {
        while (nDigits < kLastRoutePoint && szDigits[nDigits] != '\0') {
            ++nDigits;
        }
    }
    pavPoints[0] = {float(nStartX) + 0.5f, float(nStartZ) + 0.5f};
    if (pnCount != nullptr) {
        *pnCount = std::min(nDigits + 2, kLastRoutePoint);
    }
    for (int i = 1; i < kHumanRoutePoints; ++i) {
        pavPoints[i] = pavPoints[i - 1];
        int32_t nDx = 0;
        int32_t nDz = 0;
        // A character that is no valid digit makes a standing step; the digits after it still
        // count.
        if (i - 1 < nDigits && GetRouteDigitStep(szDigits[i - 1], &nDx, &nDz)) {
            pavPoints[i].m_fX += float(nDx);
            pavPoints[i].m_fZ += float(nDz);
        }
    }
    if (pavPoints == m_avRoute) {
        NoteRouteEnd(*this);
    }
}

// Joins the route to a new start cell at the farthest point a plan can reach exactly. Returns
// false with pavPoints unchanged if there is no such point, which includes a route whose points
// are all equal.
bool KXHuman::RebaseRoute(int32_t nCellX, int32_t nCellZ, HumanPoint2* pavPoints) {
    if (pavPoints == nullptr) {
        return false;
    }
    const int8_t* pGrid = CurrentGrid();
    char szRoute[kRouteBufferSize] = {};
    int nJoin = -1;
    for (int i = kHumanRoutePoints - 2; i >= 0; --i) {
        // Skips the repeated points that pad the tail, so planning is not run again for the same
        // resting cell.
        if (pavPoints[i].m_fX == pavPoints[i + 1].m_fX && pavPoints[i].m_fZ == pavPoints[i + 1].m_fZ) {
            continue;
        }
        int nTx = CellOf(pavPoints[i].m_fX);
        int nTz = CellOf(pavPoints[i].m_fZ);
        const int nWantX = nTx;
        const int nWantZ = nTz;
        BuildMoveRoute(nCellX, nCellZ, &nTx, &nTz, szRoute, kPlanSteps, pGrid, kHeightTolerance);
        if (nTx == nWantX && nTz == nWantZ) {
            nJoin = i;
            break;
        }
    }
    if (nJoin < 0) {
        return false;
    }
    HumanPoint2 avPath[kHumanRoutePoints];
    int32_t nCount = 2;
    ExpandRoute(nCellX, nCellZ, szRoute, avPath, &nCount);
    const int nSteps = nCount - 2;
    HumanPoint2 avNew[kHumanRoutePoints];
    for (int k = 0; k < kHumanRoutePoints; ++k) {
        // New steps come first, then the old route from the join, then its last point repeated.
        // With a join at 5 and 3 steps, entries 0..2 are new, 3..45 are old points 5..47, and 46
        // and 47 are padding.
        if (k < nSteps) {
            avNew[k] = avPath[k];
        } else if (nJoin + k - nSteps < kHumanRoutePoints) {
            avNew[k] = pavPoints[nJoin + k - nSteps];
        } else {
            avNew[k] = avNew[k - 1];
        }
    }
    // Copied only once complete, because the loop above still reads the old points.
    std::copy(avNew, avNew + kHumanRoutePoints, pavPoints);
    if (pavPoints == m_avRoute) {
        NoteRouteEnd(*this);
    }
    return true;
}

// Plans from the nearest route point, applies the pacing and height limits, then passes the move
// to the character and, for the own one, to the server. A nonzero nKind skips the first interval
// test, and kind 2 is not sent. A target equal to the last one sent is dropped at once.
void KXHuman::RequestMove(int32_t nTargetX, int32_t nTargetZ, int32_t /*nIgnored*/, int32_t nKind) {
    if (IsRemoved() || (nTargetX == m_LastSentTarget.m_nX && nTargetZ == m_LastSentTarget.m_nZ)) {
        return;
    }
    const uint32_t dwNow = g_nGameTime;
    const bool bOwn = GetCurrentOwnCharacter() == this;
    const int32_t nSceneId = SceneId();
    auto* pField = nSceneId == kSceneKindField ? dynamic_cast<KXFieldScene*>(g_pCurrentScene) : nullptr;

    // Past the middle of a step the plan starts from the next point, so the character does not
    // turn back; the clamp keeps the index inside m_avRoute.
    int nStep = m_nRouteStep + (m_fStepFraction > 0.5f ? 1 : 0);
    nStep = std::clamp(nStep, 0, kLastRoutePoint);
    const int32_t nStartX = CellOf(m_avRoute[nStep].m_fX);
    const int32_t nStartZ = CellOf(m_avRoute[nStep].m_fZ);

    uint32_t dwInterval = 1000;
    if (bOwn) {
        const int32_t nSpeed = TruncToInt(m_fMoveSpeed);
        if (nSpeed == 4 || nSpeed == 5) {
            dwInterval = 500;
        } else if (nSpeed == 6 || nSpeed == 7) {
            dwInterval = 100;
        } else {
            dwInterval = GetMoveRepeatInterval();
        }
    }

    // In the field, the own character does not move while a leave request or another pending
    // action is under 6000 ms old, or while the exit countdown runs.
    if (bOwn && pField != nullptr) {
        if (Within(g_dwLeaveRequestTime, kBusyWindowMs) || IsExitCountdownActive()) {
            return;
        }
        for (uint32_t dwPending : pField->m_adwPendingActionTime) {
            if (Within(dwPending, kBusyWindowMs)) {
                return;
            }
        }
    }
    if (!(dwNow - m_dwLastMoveRequest > dwInterval || nKind != 0)) {
        return;
    }

    const int8_t* pGrid = CurrentGrid();
    char szPlan[kRouteBufferSize] = {};
    int nPlanX = nTargetX;
    int nPlanZ = nTargetZ;
    BuildMoveRoute(nStartX, nStartZ, &nPlanX, &nPlanZ, szPlan, kPlanSteps, pGrid, kHeightTolerance);

    const int32_t hLast = CellHeight(m_LastSentTarget.m_nX, m_LastSentTarget.m_nZ);
    const int32_t hStart = CellHeight(nStartX, nStartZ);
    // Refuses an end more than 30 height units from the last sent target. A zero in either
    // coordinate of that target turns the check off.
    if (std::abs(CellHeight(nPlanX, nPlanZ) - hLast) > kHeightStepLimit && m_LastSentTarget.m_nX != 0 &&
        m_LastSentTarget.m_nZ != 0) {
        return;
    }
    // If the end lies more than 30 units above or below the start, plans again with 6 steps and
    // then 3. The target is reset each time because the previous plan moved it. The result of the
    // 3-step plan is not tested again.
    for (int nSteps : {kPlanSteps / 2, kPlanSteps / 4}) {
        if (std::abs(CellHeight(nPlanX, nPlanZ) - hStart) <= kHeightStepLimit) {
            break;
        }
        nPlanX = nTargetX;
        nPlanZ = nTargetZ;
        BuildMoveRoute(nStartX, nStartZ, &nPlanX, &nPlanZ, szPlan, nSteps, pGrid, kHeightTolerance);
    }

    MsgMoveRequest msg{};
    // The move is also handed to the character itself, whose handler checks the size first.
    msg.m_header.m_wSize = static_cast<uint16_t>(sizeof(msg));
    msg.m_header.m_wId = static_cast<uint16_t>(m_nValue);
    msg.m_sStartX = static_cast<int16_t>(nStartX);
    msg.m_sStartZ = static_cast<int16_t>(nStartZ);
    msg.m_nSpeed = bOwn ? g_nOwnMoveSpeed : TruncToInt(m_fMoveSpeed);

    // Already standing on the planned cell: a stop request.
    if (CellOf(m_fX) == nPlanX && CellOf(m_fZ) == nPlanZ) {
        // With kind 0 there is nothing to do here; other kinds stop the character unless this cell
        // was already the last sent target.
        if (nKind != 0 && (nPlanX != m_LastSentTarget.m_nX || nPlanZ != m_LastSentTarget.m_nZ)) {
            m_cLastMoveKind = 1;
            if (bOwn && nSceneId != kSceneKindSelectServer) {
                m_LastSentTarget = {nPlanX, nPlanZ};
                msg.m_header.m_wType = MSG_Move;
                msg.m_wTargetX = static_cast<uint16_t>(nPlanX);
                msg.m_wTargetZ = static_cast<uint16_t>(nPlanZ);
                if (g_pCurrentScene != nullptr) {
                    g_pCurrentScene->OnPacketEvent(MSG_Move, reinterpret_cast<const uint8_t*>(&msg));
                }
                if (nKind != 2) {
                    if (pField != nullptr) {
                        pField->m_LastMoveStart = {nStartX, nStartZ};
                        pField->m_LastMoveTarget = {nPlanX, nPlanZ};
                    }
                    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMoveMessageSize);
                    g_nLastMoveType = MSG_Move;
                }
            }
            // Collapses the whole route onto the start cell's centre, so no later point is left to
            // walk to.
            for (HumanPoint2& rPoint : m_avRoute) {
                rPoint = {float(nStartX) + 0.5f, float(nStartZ) + 0.5f};
            }
            NoteRouteEnd(*this);
            m_dwLastMoveRequest = dwNow;
        }
        return;
    }
    const int nPlanSteps = static_cast<int>(strnlen(szPlan, kRouteBufferSize));
    if (nPlanSteps == 0) {
        return;
    }

    // Do not end where another character's route ends: walk the end back along the plan.
    HumanPoint2 avPlan[kHumanRoutePoints];
    int32_t nCount = 2;
    ExpandRoute(nStartX, nStartZ, szPlan, avPlan, &nCount);
    // The count is steps + 2, so the index starts in the padding behind the end. For "666" from x
    // 10 it is 5, and points 3 to 5 all lie in cell 13; if 13 is taken, the walk stops at index 2,
    // cell 12. Index 0 is the start and is not tested.
    int nIndex = std::min(nCount, kLastRoutePoint);
    // The route-end index answers per cell, so the crowd in view does not make the request grow.
    const TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetObjectGroup() : nullptr;
    while (nIndex >= 1 && IsRouteEndTaken(pGroup, this, CellOf(avPlan[nIndex].m_fX), CellOf(avPlan[nIndex].m_fZ))) {
        --nIndex;
    }
    const int32_t nFinalX = CellOf(avPlan[nIndex].m_fX);
    const int32_t nFinalZ = CellOf(avPlan[nIndex].m_fZ);
    if (bOwn && pField != nullptr) {
        pField->m_MoveTargetCell = {nFinalX, nFinalZ};
    }
    // Backed up to the start, or for kind 0 to the character's present cell, there is no move left
    // to make.
    if ((nFinalX == nStartX && nFinalZ == nStartZ) ||
        (nKind == 0 && nFinalX == m_Cell.m_nX && nFinalZ == m_Cell.m_nZ)) {
        return;
    }

    // The index may exceed the plan by up to two, or fall short after backing up, so the smaller
    // value decides: in the example above only "66" is kept.
    const int nDigits = std::min({nIndex, nPlanSteps, kMoveRouteDigits});
    std::memset(m_szRouteDigits, 0, sizeof(m_szRouteDigits));
    std::memcpy(m_szRouteDigits, szPlan, size_t(nDigits));
    msg.m_header.m_wType = nKind != 0 ? MSG_MoveStep : MSG_Move;
    std::memcpy(msg.m_szRoute, szPlan, size_t(nDigits));
    msg.m_wTargetX = static_cast<uint16_t>(nFinalX);
    msg.m_wTargetZ = static_cast<uint16_t>(nFinalZ);

    if (nFinalX != m_LastSentTarget.m_nX || nFinalZ != m_LastSentTarget.m_nZ) {
        // Two kind 1 moves in a row end here, before the character is given the second one.
        if (nKind == 1 && m_cLastMoveKind == 1) {
            return;
        }
        m_cLastMoveKind = static_cast<uint8_t>(nKind);
        // Sending has its own interval, which also holds for nonzero kinds. The request time and
        // last sent target change only when a message goes out, so a skipped send does not block
        // the next try.
        if (bOwn && nSceneId != kSceneKindSelectServer && dwNow - m_dwLastMoveRequest > GetMoveRepeatInterval() &&
            nKind != 2) {
            if (pField != nullptr) {
                pField->m_LastMoveStart = {nStartX, nStartZ};
                pField->m_LastMoveTarget = {nFinalX, nFinalZ};
            }
            SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMoveMessageSize);
            g_nLastMoveType = msg.m_header.m_wType;
            m_dwLastMoveRequest = dwNow;
            m_LastSentTarget = {nFinalX, nFinalZ};
        }
    }
    // Reached whether or not the message was sent, so the character starts walking without waiting
    // for a reply. The event type is MSG_Move even when the header says MSG_MoveStep.
    OnPacketEvent(MSG_Move, reinterpret_cast<const uint8_t*>(&msg));
}
