// The party list's messages (MSG_ListaGrupo both ways) and the state other windows read: the last page
// received, the page asked for and the leader and password chosen for a join.
#pragma once
#include "core/msg_header.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_ListaGrupo = 52657;
constexpr int kListaGrupoRows = 10;
constexpr int kListaGrupoNameBytes = 16;
constexpr int kListaGrupoPasswordBytes = 6;

#pragma pack(push, 1)
struct MsgListaGrupo {
    MsgHeader m_header;
    int32_t m_nPage;
};

struct ListaGrupoEntry {
    char m_szLeader[kListaGrupoNameBytes];
    char m_szPassword[16];
    int32_t m_nOpen;
    int32_t m_nMembers;
};

struct MsgListaGrupoReply {
    MsgHeader m_header;
    int32_t m_nCount;
    ListaGrupoEntry m_aEntries[kListaGrupoRows];
    uint8_t m_byUpdate;
    uint8_t m_abyUnused[3];
    int32_t m_nTotalPages;
};
#pragma pack(pop)
static_assert(sizeof(MsgListaGrupo) == 16);
static_assert(offsetof(MsgListaGrupo, m_nPage) == 12);
static_assert(sizeof(ListaGrupoEntry) == 40);
static_assert(sizeof(MsgListaGrupoReply) == 424);
static_assert(offsetof(MsgListaGrupoReply, m_aEntries) == 16);
static_assert(offsetof(MsgListaGrupoReply, m_byUpdate) == 416);
static_assert(offsetof(MsgListaGrupoReply, m_nTotalPages) == 420);

// The page the party list asks for, 1-based (1 at start); the scene's m_nListaGrupoCurrentPage.
extern int32_t g_nListaGrupoCurrentPage;
// The total number of pages of the last reply (1 at start).
extern int32_t g_nListaGrupoTotalPages;
// The last reply, whole; zero after every new page or search is asked for. Its count is never above 10.
extern MsgListaGrupoReply g_ListaGrupoReply;
// The leader and password of the party being joined; the password is wiped once the join is sent.
extern char g_szListaGrupoLeader[kListaGrupoNameBytes];
extern char g_szListaGrupoPassword[kListaGrupoPasswordBytes];

// Other windows' names for the same state.
inline char (&g_szPartyJoinLeader)[kListaGrupoNameBytes] = g_szListaGrupoLeader;
inline char (&g_szPartyJoinPassword)[kListaGrupoPasswordBytes] = g_szListaGrupoPassword;
inline ListaGrupoEntry (&g_aPartyLeaderNames)[kListaGrupoRows] = g_ListaGrupoReply.m_aEntries;
inline int32_t& g_nPartyLeaderCount = g_ListaGrupoReply.m_nCount;

// Zeroes the password so it lives no longer than the join that needs it.
void WipeListaGrupoPassword();

// The record for a page, with the own client id in the header.
MsgListaGrupo EncodeListaGrupo(uint16_t wClientId, int32_t nPage);
// Sends the request for the current page straight through the main socket (nothing without one); 1.
int RequestListaGrupoPage();
