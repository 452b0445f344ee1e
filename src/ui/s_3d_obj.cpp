// S3DObj: the model record, its turn while hovered and the screen culling of panels.
#include "ui/s_3d_obj.h"

#include "ui/s_panel.h"

namespace {

constexpr uint32_t kTurnPeriodMs = 3000;

} // namespace

S3DObj::S3DObj(int32_t nModel, float fX, float fY, float fWidth, float fHeight) : SControl(fX, fY, fWidth, fHeight) {
    m_Sprite.Reset();
    m_Sprite.Init(kSpriteKindModel, 0, 0.0f, 0.0f, fWidth, fHeight, 0, 0xFFFFFFFF);
    m_nKind = kControlKind3DObj;
    // Set after Reset and Init, so that neither can overwrite the model number.
    m_Sprite.m_nModel = nModel;
}

S3DObj::~S3DObj() {
    // Render queues the address of m_Sprite, so it must leave the lists before the object is gone.
    UnqueueFromLiveContainers(&m_Sprite);
}

int S3DObj::OnMouseEvent(uint32_t, uint32_t, int32_t, int32_t) {
    return 0;
}

void S3DObj::SetModel(int32_t nModel) {
    m_Sprite.m_nModel = nModel;
}

SpriteDesc* S3DObj::GetSpriteDesc() {
    return &m_Sprite;
}

void S3DObj::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t) {
    float fAngle = 0.0f;
    if (m_bHovered == 1) {
        // One full turn takes 3000 ms, so 1500 ms into it the angle is 3.14. The modulo is done on
        // integers, before a large time could lose precision as a float.
        fAngle = float(GetUIGameTime() % kTurnPeriodMs) * 6.28f / float(kTurnPeriodMs);
    }
    m_Sprite.m_fAngle = fAngle;
    m_Sprite.m_fX = fParentX + m_fX;
    m_Sprite.m_fY = fParentY + m_fY;
    m_Sprite.m_fWidth = m_fWidth;
    m_Sprite.m_fHeight = m_fHeight;
    m_Sprite.m_nListIndex = nListIndex;
    // Tested only after the position and size are refreshed, because the check reads them from the
    // sprite.
    if (IsSpriteOffScreen(m_Sprite)) {
        return;
    }
    QueueSpriteDesc(pLists, &m_Sprite, nListIndex);
}
