// The party list window: parties looking for members, ten leaders a page, paged, filtered and joined
// from the list; the four party chat commands of its buttons.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kListaGrupoWindowId = 19930;
constexpr int32_t kListaGrupoLeaderListId = 19931;
constexpr int32_t kListaGrupoFilterBoxId = 19932;
constexpr int32_t kListaGrupoRefreshId = 19933;
constexpr int32_t kListaGrupoNextId = 19934;
constexpr int32_t kListaGrupoPreviousId = 19935;
constexpr int32_t kListaGrupoPageTextId = 19936;
constexpr int32_t kListaGrupoPassId = 19944;
constexpr int32_t kListaGrupoSummonId = 19945;
constexpr int32_t kListaGrupoOpenId = 19946;
constexpr int32_t kListaGrupoFollowId = 19947;
constexpr int32_t kListaGrupoStatusListId = 19951;
constexpr int32_t kListaGrupoMembersListId = 19961;

// Copies at most nMaxBytes of szText into a field of uCapacity bytes, never ending inside a double-byte
// character; the field always ends with a NUL.
void CopyListaGrupoText(char* szOut, size_t uCapacity, const char* szText, int nMaxBytes);
