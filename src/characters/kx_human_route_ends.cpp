/*
 * Keeps one process-wide map from a cell to the characters whose last route point lies on it, so a
 * destination check costs a single lookup. NoteRouteEnd files a character and stores the cell on
 * the character itself, and removal goes by that stored cell, not by the current route. The map
 * holds plain pointers, so ForgetRouteEnd has to run before a character is destroyed. The queries
 * only read the map; group, death and kind are tested at query time, so changes to them need no
 * relisting.
 */
#include "characters/kx_human_route_ends.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_route.h"
#include "rules/float_rules.h"

namespace {

uint64_t CellKey(int32_t nX, int32_t nZ) {
    // The cast to uint32_t stops a negative nZ from sign-extending into the upper half: (1, -1)
    // gives 0x00000001FFFFFFFF.
    return (uint64_t(uint32_t(nX)) << 32) | uint32_t(nZ);
}

using RouteEndMap = std::unordered_map<uint64_t, std::vector<KXHuman*>>;

// Never destroyed: characters of static lifetime may still leave it at exit.
RouteEndMap& RouteEnds() {
    static auto* pMap = new RouteEndMap();
    return *pMap;
}

void Unlist(KXHuman& rHuman) {
    RouteEndMap& rMap = RouteEnds();
    auto it = rMap.find(CellKey(rHuman.m_RouteEndCell.m_nX, rHuman.m_RouteEndCell.m_nZ));
    if (it == rMap.end()) {
        return;
    }
    std::vector<KXHuman*>& rv = it->second;
    rv.erase(std::remove(rv.begin(), rv.end(), &rHuman), rv.end());
    // Dropping emptied cells keeps the map from growing with each cell once used.
    if (rv.empty()) {
        rMap.erase(it);
    }
}

} // namespace

void NoteRouteEnd(KXHuman& rHuman) {
    const HumanPoint2& rEnd = rHuman.m_avRoute[kHumanRoutePoints - 1];
    const HumanCell cell{TruncToInt(rEnd.m_fX), TruncToInt(rEnd.m_fZ)};
    if (rHuman.m_bRouteEndListed && cell.m_nX == rHuman.m_RouteEndCell.m_nX &&
        cell.m_nZ == rHuman.m_RouteEndCell.m_nZ) {
        return;
    }
    if (rHuman.m_bRouteEndListed) {
        // Must run before the stored cell is overwritten, because Unlist searches by the old one.
        Unlist(rHuman);
    }
    rHuman.m_RouteEndCell = cell;
    rHuman.m_bRouteEndListed = true;
    RouteEnds()[CellKey(cell.m_nX, cell.m_nZ)].push_back(&rHuman);
}

void ForgetRouteEnd(KXHuman& rHuman) {
    if (rHuman.m_bRouteEndListed) {
        Unlist(rHuman);
        rHuman.m_bRouteEndListed = false;
    }
}

bool IsRouteEndTaken(const TreeNode* pGroup, const KXHuman* pSelf, int32_t nX, int32_t nZ) {
    if (pGroup == nullptr) {
        return false;
    }
    const RouteEndMap& rMap = RouteEnds();
    auto it = rMap.find(CellKey(nX, nZ));
    if (it == rMap.end()) {
        return false;
    }
    for (const KXHuman* pOther : it->second) {
        if (pOther == pSelf || pOther->GetParent() != pGroup || pOther->IsDead() || pOther->m_bDead != 0 ||
            (pOther->m_nModelType >= 200 && IsPassThroughKind(pOther->m_nModelType) != 0)) {
            continue;
        }
        return true;
    }
    return false;
}

int CountRouteEndsOn(int32_t nX, int32_t nZ) {
    const RouteEndMap& rMap = RouteEnds();
    auto it = rMap.find(CellKey(nX, nZ));
    return it == rMap.end() ? 0 : int(it->second.size());
}
