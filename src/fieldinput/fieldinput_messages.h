// The party list's leader-name search request: code and record (the page request lives with
// RequestListaGrupoPage).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_ListaGrupoAction = 52662;

#pragma pack(push, 1)
// A leader-name search, client to server (the header id is the own client id); the text NUL-terminated,
// at most 15 bytes, the rest zero.
struct MsgListaGrupoAction {
    MsgHeader m_header;
    int32_t m_nPage;
    char m_szText[16];
};
#pragma pack(pop)
static_assert(sizeof(MsgListaGrupoAction) == 32);
