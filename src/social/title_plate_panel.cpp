// The title label's controls.
#include "social/title_plate_panel.h"

#include <new>

#include "social/title_colour.h"
#include "ui/s_text.h"

// Builds the title label's controls and leaves each of them hidden; the caller receives a raw
// pointer and has to check it for null, because the allocation reports failure that way.
SText* CreateTitleText() {
    auto* pText =
        new (std::nothrow) SText(-1, "", 0xFFFFFFAAu, 0.0f, 0.0f, 128.0f, 16.0f, 0, 0x55AA0000u, 1, kTextAlignLeft);
    if (pText == nullptr) {
        return nullptr;
    }
    pText->m_BackgroundSprite.m_nPicture = -2;
    pText->SetVisible(0);
    return pText;
}

TitlePlatePanel* CreateTitleBacking() {
    auto* pPanel = new (std::nothrow) TitlePlatePanel(-2, 0.0f, 0.0f, 16.0f, 16.0f, kDefaultTitleGlow, 4);
    if (pPanel == nullptr) {
        return nullptr;
    }
    pPanel->m_bTakesMouse = 0;
    pPanel->SetVisible(0);
    return pPanel;
}

// Set up like the backing, but as a plain SPanel in opaque white, so it is no RefTarget for a
// checked reference.
SPanel* CreateTitlePicturePanel() {
    auto* pPanel = new (std::nothrow) SPanel(-2, 0.0f, 0.0f, 16.0f, 16.0f, 0xFFFFFFFFu, 4);
    if (pPanel == nullptr) {
        return nullptr;
    }
    pPanel->m_bTakesMouse = 0;
    pPanel->SetVisible(0);
    return pPanel;
}
