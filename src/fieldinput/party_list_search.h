// The party list's leader-name search (SendListaGrupoSearch) and a page request for a given page.
#pragma once
#include <cstdint>

#include "fieldinput/party_list_request.h"

// Clears the list (the kept reply and, in the field scene, its three list boxes), then sends
// MSG_ListaGrupoAction with the current page and the name cut to 15 bytes (a double-byte character is
// never split) through the paced sender; 1.
int32_t SendListaGrupoSearch(const char* szName);
// The edit box's older name for the same search.
inline int32_t SearchPartyList(const char* szName) {
    return SendListaGrupoSearch(szName);
}
// MSG_ListaGrupo asking for the page, straight through the main socket; false without one.
bool SendListaGrupoPage(int32_t nPage);
