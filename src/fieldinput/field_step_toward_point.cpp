// The one-cell step of a long left press on empty ground (the least the picked-character click calls,
// until the mouse handler's route and step request are built): the walk target one cell toward the point.
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/field_scene.h"

uint32_t KXFieldScene::StepTowardPoint(float fGroundX, float fGroundZ) {
    const uint32_t now = GetGameTimeNow();
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr) {
        return now;
    }
    int32_t x = static_cast<int32_t>(pMe->m_fX);
    int32_t z = static_cast<int32_t>(pMe->m_fZ);
    const auto Step = [](int32_t n, float fPoint) {
        if (fPoint >= static_cast<float>(n + 1)) {
            return n + 1;
        }
        return static_cast<float>(n - 1) >= fPoint ? n - 1 : n;
    };
    x = Step(x, fGroundX);
    z = Step(z, fGroundZ);
    m_nWalkTargetX = x;
    m_nWalkTargetY = z;
    pMe->m_bMoveRequested = 0;
    pMe->m_dwLastMoveRequest = now;
    return now;
}
