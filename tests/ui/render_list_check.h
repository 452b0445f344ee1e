// What is wrong with a container's render lists, for the tests of the frame walks that fill them: a chain
// that meets itself, a record standing twice (in one list or in two), a tail that is not where the chain
// ends, a record whose list index names another list. An empty answer is a sound set of lists.
#pragma once
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "render/sprite_desc.h"
#include "ui/sprite_queue.h"

namespace uitest {

inline std::vector<std::string> RenderListFaults(const SpriteRenderList* pLists) {
    std::vector<std::string> v;
    auto Fault = [&v](int nList, const char* szWhat) {
        char sz[96];
        std::snprintf(sz, sizeof(sz), "list %d: %s", nList, szWhat);
        v.emplace_back(sz);
    };
    std::unordered_set<const SpriteDesc*> seen;
    for (int nList = 0; nList < kRenderListCount; ++nList) {
        const SpriteRenderList& rList = pLists[nList];
        if ((rList.m_pHead == nullptr) != (rList.m_pTail == nullptr)) {
            Fault(nList, "a head without a tail or a tail without a head");
            continue;
        }
        const SpriteDesc* pLast = nullptr;
        bool bBroken = false;
        for (const SpriteDesc* p = rList.m_pHead; p != nullptr; p = p->m_pNext) {
            if (!seen.insert(p).second) {
                Fault(nList, p == pLast ? "a record links to itself" : "a record stands twice");
                bBroken = true;
                break;
            }
            if (p->m_nListIndex != nList) {
                Fault(nList, "a record names another list");
            }
            pLast = p;
        }
        if (!bBroken && pLast != rList.m_pTail) {
            Fault(nList, "the tail is not the chain's last record");
        }
    }
    return v;
}

} // namespace uitest
