// KXFieldScene::OnPacketEvent: a kept server move on the lost connection, the messages every scene takes,
// the scroll macro's bookkeeping, then the field's table from type to handler and the default route.
#include <cstring>

#include "core/message_check.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fieldinput/field_dispatch.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "platform/input/scripted_input.h"
#include "scenes/login_state.h"
#include "social/cash_honor_labels.h"

namespace {

constexpr uint16_t kServerMoveType = 1322;

// The last stop for a message: its result is both noted and returned to the caller unchanged.
int32_t RouteToDefault(uint16_t wType, const uint8_t* pMessage) {
    const int32_t nResult = OnReceiveHudLockStatus(kFieldScenePageCode, pMessage);
    NoteFieldDispatch(wType, FieldDispatchStep::DefaultRoute, nResult);
    return nResult;
}

// A listed message whose size the row refuses: consumed; only the mended rows say so in the log.
bool RefuseSize(const FieldDispatchRow& rRow, const uint8_t* pMessage) {
    // Returns true when the message must stop here, so the handler can rely on the size its row
    // asks for.
    if (FieldRowSizeFits(rRow, GetMsgSize(pMessage))) {
        return false;
    }
    if (rRow.eSize == FieldSizeRule::CheckedMinimum) {
        CheckMessageSize(pMessage, rRow.wBytes);
    } else if (rRow.eSize == FieldSizeRule::CheckedExact) {
        WriteLogLine("Wrong size message %u: %u bytes, needs exactly %u\r\n", unsigned(rRow.wType),
                     unsigned(GetMsgSize(pMessage)), unsigned(rRow.wBytes));
    }
    // Noted for each refused message, also for rows whose size rule writes no log line.
    NoteFieldDispatch(rRow.wType, FieldDispatchStep::SizeRefused, 1);
    plat::RefuseScriptedInputMessage();
    return true;
}

} // namespace

// Returns 1 when the message is used up and 0 when it is passed on. A null message is a valid
// call: it can replay the kept server move, and otherwise gets no further than the base scene.
int KXFieldScene::OnPacketEvent(int32_t nType, const uint8_t* pMessage) {
    if (pMessage == nullptr && m_bServerMovePending != 0 && IsCurrentScene()) {
        // Cleared before the handler runs, so a new move kept by the handler stays pending instead
        // of being wiped afterwards.
        m_bServerMovePending = 0;
        m_nChannelChangeTime = 0;
        // The handler may keep a new server move in the same buffer.
        uint8_t abMove[sizeof(m_ServerMoveMessage)];
        std::memcpy(abMove, m_ServerMoveMessage, sizeof(abMove));
        const int32_t nResult = HandleServerMove(abMove);
        NoteFieldDispatch(kServerMoveType, FieldDispatchStep::ServerMoveReplay, nResult);
        return nResult;
    }
    if (KXScene::OnPacketEvent(nType, pMessage) == 1) {
        return 1;
    }
    if (pMessage == nullptr || !IsCurrentScene()) {
        return 0;
    }
    // Done before the table lookup, so messages that have no row or are later refused for size
    // count as well.
    RecordMacroPosition();
    if (g_nScrollMacroRefreshPending == 1) {
        RefreshScrollMacroAfterMessage();
    }
    const uint16_t wType = GetMsgType(pMessage);
    const FieldDispatchRow* pRow = FindFieldDispatchRow(wType);
    if (pRow == nullptr) {
        return RouteToDefault(wType, pMessage);
    }
    if (RefuseSize(*pRow, pMessage)) {
        return 1;
    }
    // With automatic reconnect off, such a message skips both its handler and the default route.
    if (pRow->eResult == FieldResultRule::ReconnectThenDefault && g_bAutoReconnect == 0) {
        return 0;
    }
    const int32_t nResult = pRow->pfnHandler(*this, pMessage);
    NoteFieldDispatch(wType, FieldDispatchStep::Handler, nResult);
    // The row decides what the handler's result means. For a result of 5, Taken gives 1, PassedOn
    // gives 0, Handler gives 5 and Truth gives 1; the two default rules drop it and return the
    // default route's result.
    switch (pRow->eResult) {
    case FieldResultRule::Taken:
        return 1;
    case FieldResultRule::PassedOn:
        return 0;
    case FieldResultRule::Handler:
        return nResult;
    case FieldResultRule::Truth:
        return nResult != 0 ? 1 : 0;
    case FieldResultRule::ThenDefault:
    case FieldResultRule::ReconnectThenDefault:
        break;
    }
    return RouteToDefault(wType, pMessage);
}

// Leaves the message unread and reports it as not used up.
int32_t KXFieldScene::PassMessageOn(const uint8_t*) {
    return 0;
}

// The counterpart that swallows a message without reading it.
int32_t KXFieldScene::ConsumeMessage(const uint8_t*) {
    return 1;
}
