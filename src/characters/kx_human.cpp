// KXHuman construction and its death.
#include "characters/kx_human.h"

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"

KXHuman::KXHuman(int32_t nValue) : KXObject(nValue) {}

KXHuman::~KXHuman() = default;

void KXHuman::Die() {
    const uint32_t uNow = GetGameTimeNow();
    m_nMotion = kDeathMotion;
    m_bIsDead = 1;
    m_uDeathTime = uNow != 0 ? uNow : 1;
    if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
        if (pField->m_pMyHuman == this) {
            pField->m_nDeathTime = uNow;
        }
        if (pField->m_nAreaBossId != 0 && pField->m_nAreaBossId == m_nValue) {
            pField->m_nAreaBossId = 0;
        }
    }
}

int32_t KXHuman::GetEvolutionTier() const {
    const CharacterRecord& rOwn = GetOwnCharacterRecord();
    const auto* pFace = reinterpret_cast<const uint8_t*>(&rOwn.m_aEquipment[0]);
    if (pFace[5] == 0) {
        return 0;
    }
    return (rOwn.m_dwLearnedMask & (1u << 30)) != 0 ? 2 : 1;
}

int KXHuman::FrameUpdate(uint32_t) {
    if (m_bIsDead != 0 && m_uDeathTime != 0 && GetGameTimeNow() - m_uDeathTime >= kDeathShowMs &&
        g_pObjectManager != nullptr) {
        // The player's own character stays: the field scene's death return takes over.
        auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
        if (pField == nullptr || pField->m_pMyHuman != this) {
            g_pObjectManager->MarkDead(this);
        }
        m_uDeathTime = 0;
    }
    return 1;
}
