// The request for a page of party leaders (MSG_ListaGrupo) that the party list window and the reconnect
// panel's party recovery send.
#pragma once
#include "core/msg_header.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_ListaGrupo = 52657;

#pragma pack(push, 1)
struct MsgListaGrupo {
    MsgHeader m_header;
    int32_t m_nPage;
};
#pragma pack(pop)
static_assert(sizeof(MsgListaGrupo) == 16);
static_assert(offsetof(MsgListaGrupo, m_nPage) == 12);

// The page of party leaders the party list window shows (0 at start).
extern int32_t g_nListaGrupoCurrentPage;

// The record for a page, with the own client id in the header.
MsgListaGrupo EncodeListaGrupo(uint16_t wClientId, int32_t nPage);
// Sends the request for the current page straight through the main socket (nothing without one); 1.
int RequestListaGrupoPage();
