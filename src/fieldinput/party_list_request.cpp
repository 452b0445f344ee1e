// RequestListaGrupoPage and the party list's kept state.
#include "fieldinput/party_list_request.h"

#include "core/game_socket.h"
#include "core/object_manager.h"

#include <cstring>

int32_t g_nListaGrupoCurrentPage = 1;
int32_t g_nListaGrupoTotalPages = 1;
MsgListaGrupoReply g_ListaGrupoReply = {};
char g_szListaGrupoLeader[kListaGrupoNameBytes] = {};
char g_szListaGrupoPassword[kListaGrupoPasswordBytes] = {};

void WipeListaGrupoPassword() {
    // volatile so the wipe is not dropped as a dead store
    volatile char* p = g_szListaGrupoPassword;
    for (int i = 0; i < kListaGrupoPasswordBytes; ++i) {
        p[i] = 0;
    }
}

MsgListaGrupo EncodeListaGrupo(uint16_t wClientId, int32_t nPage) {
    MsgListaGrupo msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ListaGrupo;
    msg.m_header.m_wId = wClientId;
    msg.m_nPage = nPage;
    return msg;
}

int RequestListaGrupoPage() {
    uint16_t wClientId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    MsgListaGrupo msg = EncodeListaGrupo(wClientId, g_nListaGrupoCurrentPage);
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    }
    return 1;
}
