// HandleServerMove: the server sends the player to another server of its group. While the old connection
// is open the move is only kept (the dispatcher replays it once the server closes); without a connection
// the client connects to the named server and logs in again with the 120-byte request.
#include "fieldinput/field_server_move.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/machine_adapter_id.h"
#include "packs/scrambled_text.h"
#include "packs/server_address.h"
#include "platform/net/adapters.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

// Takes a server move from raw message to login request. HandleServerMove filters by size and own
// id, then either stores the message in the scene or goes through with the move, depending on the
// main socket. ReadServerMoveNumber turns the message's text into a server number, with 0 for an
// unusable one, and BuildServerMoveLogin makes the request from the same message, with
// FillServerMoveMachineId supplying its machine bytes. An unusable number, a missing socket and a
// failed connect all end in one failure branch at the bottom.
SavedReconnectState g_SavedReconnectState;

namespace {

constexpr int32_t kLowestServer = 1;
constexpr int32_t kHighestServer = 10;
constexpr int32_t kConnectingText = 7;
constexpr int32_t kConnectFailedText = 8;
constexpr uint32_t kConnectFailedMs = 4000;
// A field scene of this type code stays where it is when the move fails.
constexpr int32_t kStayingSceneKind = 30002;
constexpr size_t kAdapterGroupChars = 8;
constexpr size_t kAdapterNameKept = 255;

// A fixed field's text, terminated within the field.
void CopyField(char* pOut, const uint8_t* pField, size_t uBytes) {
    // The field may be full with no terminator, so pOut needs room for uBytes + 1.
    std::memcpy(pOut, pField, uBytes);
    pOut[uBytes] = '\0';
}

void ShowMovePanel(KXFieldScene* pScene, const char* szText, uint32_t uMs, int32_t bSound) {
    if (pScene == nullptr || pScene->m_pMessagePanel == nullptr) {
        return;
    }
    pScene->m_pMessagePanel->ShowMessage(szText, uMs);
    pScene->m_pMessagePanel->Show(1, bSound);
}

// A socket object with handle 0 counts as not connected; HandleServerMove can then call Connect on
// that same object.
bool IsMainSocketConnected() {
    return g_pMainSocket != nullptr && g_pMainSocket->GetSocketHandle() != 0;
}

// The first listed adapter's name without braces and dashes, a blank after every eight characters.
bool FirstAdapterName(char* szOut, size_t uOut) {
    uint32_t uSize = 0;
    // The first call passes no buffer just to learn the size, so the overflow code is the expected
    // answer and anything else means there is no list to read.
    if (plat::GetAdaptersInfo(nullptr, &uSize) != plat::kAdaptersBufferOverflow || uSize == 0) {
        return false;
    }
    // Rounds the byte count up to whole entries, so the buffer is never smaller than the size
    // asked for.
    const size_t uCount = (uSize + sizeof(plat::IP_ADAPTER_INFO) - 1) / sizeof(plat::IP_ADAPTER_INFO);
    std::unique_ptr<plat::IP_ADAPTER_INFO[]> pList(new (std::nothrow) plat::IP_ADAPTER_INFO[uCount]);
    if (pList == nullptr || plat::GetAdaptersInfo(pList.get(), &uSize) != plat::kAdaptersOk) {
        return false;
    }
    char szName[sizeof(plat::IP_ADAPTER_INFO::AdapterName) + 1] = {};
    std::memcpy(szName, pList[0].AdapterName, sizeof(pList[0].AdapterName));
    size_t uAt = 0;
    size_t uInGroup = 0;
    // "{01234567-89AB-CDEF-" becomes "01234567 89ABCDEF ", the spacing that
    // FillServerMoveMachineId needs to read the groups as separate hex numbers. The bounds leave
    // one byte for the terminator.
    for (const char* p = szName; *p != '\0' && uAt < kAdapterNameKept && uAt + 1 < uOut; ++p) {
        if (*p == '{' || *p == '}' || *p == '-') {
            continue;
        }
        szOut[uAt++] = *p;
        if (++uInGroup == kAdapterGroupChars && uAt < kAdapterNameKept && uAt + 1 < uOut) {
            szOut[uAt++] = ' ';
            uInGroup = 0;
        }
    }
    szOut[uAt] = '\0';
    return true;
}

} // namespace

int32_t ReadServerMoveNumber(const char* pText, size_t uBytes) {
    char szText[kServerMoveServerBytes + 1] = {};
    const size_t uKept = uBytes < kServerMoveServerBytes ? uBytes : kServerMoveServerBytes;
    std::memcpy(szText, pText, uKept);
    int nServer = 0;
    // The star is required: "*3" gives 3, while "3", "*0" and "*11" all give 0, which the caller
    // treats as a failed move.
    if (std::sscanf(szText, "*%d", &nServer) != 1 || nServer < kLowestServer || nServer > kHighestServer) {
        return 0;
    }
    return nServer;
}

// Writes into 8 bytes at pOut. If GetMachineAdapterId fails, the adapter name is used instead, and
// that path sets at most the first four bytes, each the low byte of one group: 89ABCDEF gives EF.
void FillServerMoveMachineId(uint8_t* pOut) {
    std::memset(pOut, 0, 8);
    if (GetMachineAdapterId(pOut)) {
        return;
    }
    char szGroups[kAdapterNameKept + 1] = {};
    if (!FirstAdapterName(szGroups, sizeof(szGroups))) {
        return;
    }
    unsigned int auGroups[4] = {};
    const int nRead = std::sscanf(szGroups, "%x %x %x %x", &auGroups[0], &auGroups[1], &auGroups[2], &auGroups[3]);
    // nRead can be less than 4, or negative when there was nothing to read; the loop then leaves
    // the other bytes alone.
    for (int i = 0; i < nRead && i < 4; ++i) {
        pOut[i] = static_cast<uint8_t>(auGroups[i] & 0xFF);
    }
}

// pOut must hold kServerMoveLoginSize bytes. Clearing it first matters, because the text copies
// stop one byte short and rely on the zero already there as their end.
void BuildServerMoveLogin(const uint8_t* pMove, uint8_t* pOut) {
    std::memset(pOut, 0, kServerMoveLoginSize);
    SetMsgU16(pOut, 0, static_cast<uint16_t>(kServerMoveLoginSize));
    SetMsgType(pOut, kServerMoveLoginType);
    SetMsgId(pOut, 0);
    // Both texts keep their field's last byte as the end.
    std::memcpy(pOut + kServerMoveLoginAccountOffset, pMove + kServerMoveAccountOffset, kServerMoveAccountBytes - 1);
    std::memcpy(pOut + kServerMoveLoginServerOffset, pMove + kServerMoveServerOffset, kServerMoveServerBytes - 1);
    SetMsgU32(pOut, kServerMoveLoginVersionOffset, static_cast<uint32_t>(kServerMoveClientVersion));
    SetMsgU32(pOut, kServerMoveLoginKindOffset, 1);
    FillServerMoveMachineId(pOut + kServerMoveLoginMachineOffset);
}

void WipeRecoveryPartyPassword() {
    WipeSecret(g_szRecoveryPartyPassword, sizeof(g_szRecoveryPartyPassword));
}

// Returns 1 on every path, so the result does not tell whether the move was ignored, kept, sent or
// failed.
int32_t HandleServerMove(const uint8_t* pMessage) {
    if (pMessage == nullptr || GetMsgSize(pMessage) < kServerMoveSize) {
        return 1;
    }
    const int32_t nOwnId = g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0;
    // The header's id has 16 bits, so the own id is cut to the same width before comparing.
    if (GetMsgId(pMessage) != static_cast<uint16_t>(nOwnId)) {
        return 1;
    }
    auto* pScene = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
    if (IsMainSocketConnected()) {
        if (pScene != nullptr) {
            // The message is copied so that the replay does not depend on the caller's buffer; a
            // second move arriving before then replaces the first.
            std::memcpy(pScene->m_ServerMoveMessage, pMessage, sizeof(pScene->m_ServerMoveMessage));
            pScene->m_bServerMovePending = 1;
        }
        return 1;
    }
    ShowMovePanel(pScene, GetStringById(kConnectingText, ""), 0, 0);
    g_bCharacterFlag1961 = 0;

    char szServer[kServerMoveServerBytes + 1];
    CopyField(szServer, pMessage + kServerMoveServerOffset, kServerMoveServerBytes);
    const int32_t nServer = ReadServerMoveNumber(szServer, kServerMoveServerBytes);
    bool bSent = false;
    if (nServer != 0 && g_pMainSocket != nullptr) {
        // The ObjectManager keeps the server number (group + 1), as the login road does.
        const int32_t nNumber = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[0] : 0;
        // The stored number counts from 1 and the group from 0: 3 gives group 2, and a number out
        // of range falls back to group 0.
        const int32_t nGroup = nNumber >= 1 && nNumber <= kServerGroupCount ? nNumber - 1 : 0;
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->m_anServerChoice[1] = nServer;
        }
        char szHost[kServerHostSize] = {};
        std::snprintf(szHost, sizeof(szHost), "%s", GetServerHost(nGroup, nServer));
        const int nPort = GetServerPort(nGroup, nServer);
        // The app's host and port are set before the attempt, so they name the new server even if
        // Connect fails.
        if (g_pApp != nullptr) {
            std::snprintf(g_pApp->m_szServerHost, sizeof(g_pApp->m_szServerHost), "%s", szHost);
            g_pApp->m_nServerPort = nPort;
        }
        if (g_pMainSocket->Connect(szHost, nPort, 0, kMainSocketMessage) != 0) {
            uint8_t abyLogin[kServerMoveLoginSize];
            BuildServerMoveLogin(pMessage, abyLogin);
            SendGameMessage(abyLogin, static_cast<int>(sizeof(abyLogin)));
            // The request carries the account text, so the stack buffer is wiped as soon as it has
            // been sent.
            WipeSecret(abyLogin, sizeof(abyLogin));
            bSent = true;
        }
    }
    if (!bSent) {
        ShowMovePanel(pScene, GetStringById(kConnectFailedText, ""), kConnectFailedMs, 1);
        // With no field scene, or one of another type code, the player is taken to server
        // selection; type 30002 just shows the message.
        if ((pScene == nullptr || pScene->m_nSceneId != kStayingSceneKind) && g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kSceneCodeSelectServer);
        }
    }
    return 1;
}
