// The party list's leader-name search (SearchPartyList) and a page request for a given page.
#pragma once
#include <cstdint>

#include "fieldinput/party_list_request.h"

// MSG_ListaGrupoAction with the current page and the name cut to 15 bytes (a double-byte character is
// never split), through the paced sender; 1.
int32_t SearchPartyList(const char* szName);
// MSG_ListaGrupo asking for the page, straight through the main socket; false without one.
bool SendListaGrupoPage(int32_t nPage);
