// The field scene's walk to a world point that the movement-key walk calls: the move target,
// the route request when the route progress allows, and the attack and pick-up targets forgotten.
#include "characters/kx_human.h"
#include "field/field_movement.h"
#include "field/field_scene.h"

void KXFieldScene::MoveToPoint(float fX, float fY, uint32_t) {
    m_pAttackTarget = nullptr;
    m_pPickUpItem = nullptr;
    if (m_pMyHuman == nullptr) {
        return;
    }
    m_nMoveTargetX = static_cast<int32_t>(fX);
    m_nMoveTargetY = static_cast<int32_t>(fY);
    if (IsRouteStepReady(m_pMyHuman->m_fStepFraction, m_pMyHuman->m_fMoveSpeed)) {
        m_pMyHuman->RequestMove(m_nMoveTargetX, m_nMoveTargetY, 0, 0);
    }
}
