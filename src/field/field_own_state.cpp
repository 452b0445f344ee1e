// The own character's special state: a jump that lands the character ends it.
#include "characters/kx_human.h"
#include "field/field_scene.h"

void KXFieldScene::EndOwnSpecialState() {
    m_bOwnSpecialState = 0;
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || pMe->IsRemoved()) {
        return;
    }
    const float fX = pMe->m_fX + pMe->m_vOffset.m_fX;
    const float fZ = pMe->m_fZ + pMe->m_vOffset.m_fZ;
    const float fHeight = pMe->m_fHeight;
    const int32_t nMotion = pMe->m_nMotion < 0 ? 1 : pMe->m_nMotion;
    if (pMe->m_bMounted != 0 && pMe->m_pMountModel != nullptr) {
        pMe->m_bMounted = 0;
        pMe->RefreshPartMeshes();
    } else {
        // The body built again from the character's own look takes back its own model type.
        pMe->InitObject();
    }
    pMe->m_vOffset = HumanPoint2{};
    pMe->SetPosition(fX, fHeight, fZ);
    pMe->SetMotion(nMotion, 0);
}
