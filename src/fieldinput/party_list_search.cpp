// The party list's page request and leader-name search.
#include "fieldinput/party_list_search.h"

#include <cstring>

#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldinput/fieldinput_messages.h"
#include "rules/small_rules.h"

namespace {

// Sends the party list's two requests under the own client id, or id 0 while there is no object
// manager. The search clears the kept reply first and leaves through SendGameMessage; the page
// request goes straight to the main socket and does not itself store the page.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

} // namespace

int32_t SendListaGrupoSearch(const char* szName) {
    if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
        pField->ClearListaGrupoList();
    } else {
        g_ListaGrupoReply = {};
    }
    MsgListaGrupoAction msg{};
    msg.m_header.m_wType = MSG_ListaGrupoAction;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nPage = g_nListaGrupoCurrentPage;
    if (szName != nullptr) {
        // The length stops one byte short of the field, so the zeroed message keeps its ending
        // zero byte. A cut inside a double-byte character steps back by one, from 15 to 14.
        int nLength = int(strnlen(szName, sizeof(msg.m_szText) - 1));
        if (IsCharBoundary(szName, nLength) == 0) {
            --nLength;
        }
        std::memcpy(msg.m_szText, szName, size_t(nLength));
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}

bool SendListaGrupoPage(int32_t nPage) {
    if (g_pMainSocket == nullptr) {
        return false;
    }
    MsgListaGrupo msg = EncodeListaGrupo(OwnClientId(), nPage);
    return g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}
