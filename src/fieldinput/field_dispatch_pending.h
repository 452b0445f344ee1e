// Receivers of the field input's message table that live outside the scene: the server move, the attack
// messages and the party list page.
#pragma once
#include <cstdint>

// MSG_ServerMove (1322), built in field_server_move.cpp: 1.
int32_t HandleServerMove(const uint8_t* pMessage);
// MSG_AttackMulti, MSG_AttackSingle, MSG_AttackArea (871, 925, 926): 1 when taken.
int32_t HandleAttackMessage(const uint8_t* pMessage);
// MSG_ListaGrupo (52657), taken by the current field scene's party list (field_party_list_window.cpp):
// 0 without a message, else 1.
int32_t OnReceiveListaGrupo(const uint8_t* pMessage);
