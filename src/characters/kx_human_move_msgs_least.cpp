// Stand-ins for the route operations of the route and frame-update code: their definitions replace these
// weak ones at link time.
#include <cstring>

#include "characters/kx_human.h"

// Turns a start cell and a text of direction digits into cell-centre points, one cell per digit;
// the other two route steps do nothing here, so a walk gets its points but no rebasing.
[[gnu::weak]] void KXHuman::ExpandRoute(int32_t nStartX, int32_t nStartZ, const char* szDigits, HumanPoint2* pPoints,
                                        int32_t* pnCount) {
    if (IsRemoved() || pPoints == nullptr) {
        return;
    }
    // Laid out like a number pad: 7 gives dx -1 and dz +1, 5 stays put.
    static constexpr int kDx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr int kDz[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    const size_t uLength = szDigits != nullptr ? strnlen(szDigits, kHumanRoutePoints - 1) : 0;
    pPoints[0] = HumanPoint2{float(nStartX) + 0.5f, float(nStartZ) + 0.5f};
    // Points past the text, and characters outside 1..9, repeat the point before them.
    for (int i = 1; i < kHumanRoutePoints; ++i) {
        pPoints[i] = pPoints[i - 1];
        if (size_t(i - 1) < uLength && szDigits[i - 1] >= '1' && szDigits[i - 1] <= '9') {
            const int d = szDigits[i - 1] - '0';
            pPoints[i].m_fX += float(kDx[d]);
            pPoints[i].m_fZ += float(kDz[d]);
        }
    }
    if (pnCount != nullptr) {
        *pnCount = static_cast<int32_t>(uLength) + 2;
    }
}

[[gnu::weak]] bool KXHuman::RebaseRoute(int32_t, int32_t, HumanPoint2*) {
    return false;
}

[[gnu::weak]] void KXHuman::BeginRouteSegment(HumanPoint2) {}
