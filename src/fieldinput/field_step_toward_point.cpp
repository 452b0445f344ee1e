// The one-cell step of a long left press on empty ground: a route of one cell toward the point, sent as
// MSG_MoveStep (870) and given to the own character as its own echo.
#include <cstdlib>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "characters/kx_human_route.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "fieldinput/field_mouse.h"
#include "rules/map_attribute.h"

namespace {

constexpr int kStepRouteSteps = 12;
constexpr int kStepRouteStepsSteep = 6;
constexpr int kStepHeightTolerance = 8;
constexpr int32_t kSteepCellHeight = 30;

// Moves one coordinate by at most one cell, and only when the point lies a whole cell away. With n
// = 10, a point at 11.0 or beyond gives 11, one at 9.0 or below gives 9, and 10.9 or 9.5 stays at
// 10.
int32_t StepToward(int32_t n, float fPoint) {
    if (fPoint >= static_cast<float>(n + 1)) {
        return n + 1;
    }
    return static_cast<float>(n - 1) >= fPoint ? n - 1 : n;
}

} // namespace

MsgMoveRequest BuildMoveStep(uint16_t wOwnId, FieldCell start, FieldCell destination, float fSpeed) {
    MsgMoveRequest msg{};
    msg.m_header.m_wSize = static_cast<uint16_t>(sizeof(msg));
    msg.m_header.m_wType = MSG_MoveStep;
    msg.m_header.m_wId = wOwnId;
    msg.m_sStartX = static_cast<int16_t>(start.m_nX);
    msg.m_sStartZ = static_cast<int16_t>(start.m_nZ);
    msg.m_nMoveKind = 0;
    // The message field is an integer, but this request carries the bits of the float. A plain
    // assignment would convert the value instead of keeping its bits.
    std::memcpy(&msg.m_nSpeed, &fSpeed, sizeof(fSpeed));
    msg.m_wTargetX = static_cast<uint16_t>(destination.m_nX);
    msg.m_wTargetZ = static_cast<uint16_t>(destination.m_nZ);
    return msg;
}

// Returns the game time it read. With an own character present, that time is also stored as the
// last move time and the move request is cleared, whether or not a step went out.
uint32_t KXFieldScene::StepTowardPoint(float fGroundX, float fGroundZ) {
    const uint32_t now = GetGameTimeNow();
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr) {
        return now;
    }
    KXHuman& me = *pMe;
    // The route starts at the cell last sent, while the target is worked out from the character's
    // present position, so the two may lie more than one cell apart.
    const FieldCell start{me.m_LastSentTarget.m_nX, me.m_LastSentTarget.m_nZ};
    FieldCell target{StepToward(static_cast<int32_t>(me.m_fX), fGroundX),
                     StepToward(static_cast<int32_t>(me.m_fZ), fGroundZ)};
    // BuildMoveRoute receives the target by address and may change it. This copy keeps the cell
    // first asked for, which the height test and the second attempt need.
    const FieldCell wanted = target;
    char szRoute[kRouteBufferSize] = {};
    bool bBuilt = BuildMoveRoute(start.m_nX, start.m_nZ, &target.m_nX, &target.m_nZ, szRoute, kStepRouteSteps,
                                 &m_aCellHeights[0][0], kStepHeightTolerance) != 0;
    // A height difference of exactly 30 keeps the first route; 31 builds it again with the smaller
    // step count. The second result replaces the first, even where the first had succeeded.
    if (std::abs(GetCellHeightByCell(start.m_nX, start.m_nZ) - GetCellHeightByCell(wanted.m_nX, wanted.m_nZ)) >
        kSteepCellHeight) {
        target = wanted;
        bBuilt = BuildMoveRoute(start.m_nX, start.m_nZ, &target.m_nX, &target.m_nZ, szRoute, kStepRouteStepsSteep,
                                &m_aCellHeights[0][0], kStepHeightTolerance) != 0;
    }
    if (!bBuilt) {
        target = FieldCell{};
    }
    // Sending stores MSG_MoveStep as the last own move type, so this test holds back further steps
    // until other code sets another type.
    if (bBuilt && g_nLastOwnMoveType != MSG_MoveStep && me.m_bMoveRequested == 0) {
        m_nWalkTargetX = target.m_nX;
        m_nWalkTargetY = target.m_nZ;
        me.m_Cell = HumanCell{target.m_nX, target.m_nZ};
        // The next step will start from this cell. The local start still holds the old one, which
        // the message and the move-from fields below need.
        me.m_LastSentTarget = HumanCell{target.m_nX, target.m_nZ};
        MsgMoveRequest msg =
            BuildMoveStep(static_cast<uint16_t>(me.m_nValue), start, target, static_cast<float>(g_nOwnMoveSpeed));
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMoveMessageSize);
        m_nMoveFromX = start.m_nX;
        m_nMoveFromY = start.m_nZ;
        m_nMoveCellX = target.m_nX;
        m_nMoveCellY = target.m_nZ;
        // The character's move handler reads the speed as a whole number (as 876 carries it): the echo gets
        // that form, or the float's bits would read as a speed of about a billion.
        MsgMoveRequest echo = msg;
        echo.m_nSpeed = g_nOwnMoveSpeed;
        me.OnPacketEvent(MSG_MoveStep, reinterpret_cast<const uint8_t*>(&echo));
        g_nLastOwnMoveType = MSG_MoveStep;
    }
    me.m_bMoveRequested = 0;
    me.m_dwLastMoveTime = now;
    return now;
}
