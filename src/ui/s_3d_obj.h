// S3DObj: a control that shows a mesh-manager model as one kind-5 record; the model turns while hovered.
#pragma once
#include <cstdint>

#include "render/sprite_desc.h"
#include "ui/s_control.h"

class S3DObj : public SControl {
public:
    // x, y, width, height in design units.
    S3DObj(int32_t nModel, float fX, float fY, float fWidth, float fHeight);
    ~S3DObj() override;

    // Consumes nothing.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    virtual void SetModel(int32_t nModel);
    SpriteDesc* GetSpriteDesc() override;

    SpriteDesc m_Sprite; // owned record
};
