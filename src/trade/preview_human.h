// PreviewHuman: a character shown only in a preview slot; always drawn, whatever the world's camera sees.
#pragma once
#include "characters/kx_human.h"
#include "core/scene_interface.h"

class PreviewHuman : public KXHuman {
public:
    PreviewHuman() : KXHuman(g_pCurrentScene) {}
    int32_t UpdateVisibility() override {
        m_bInView = 1;
        return 1;
    }
};
