// The walk over a group's characters that the route-end index replaces, kept as the tests' reference.
#pragma once
#include <cstdint>

#include "characters/kx_human.h"
#include "characters/kx_human_route.h"
#include "rules/float_rules.h"

namespace routeends {

inline bool WalkFindsRouteEnd(TreeNode* pGroup, const KXHuman* pSelf, int32_t nX, int32_t nZ) {
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr; p = p->GetNextSibling()) {
        auto* pOther = dynamic_cast<KXHuman*>(p);
        if (pOther == nullptr || pOther == pSelf || pOther->IsDead() || pOther->m_bDead != 0 ||
            (pOther->m_nModelType >= 200 && IsPassThroughKind(pOther->m_nModelType) != 0)) {
            continue;
        }
        const HumanPoint2& rEnd = pOther->m_avRoute[kHumanRoutePoints - 1];
        if (TruncToInt(rEnd.m_fX) == nX && TruncToInt(rEnd.m_fZ) == nZ) {
            return true;
        }
    }
    return false;
}

} // namespace routeends
