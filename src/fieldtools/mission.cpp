// CMission: the mission window's controls. The window only shows and hides: what a mission does with the
// items is not settled, so its item operations stay empty and its request is never sent.
#include <cstring>

#include "fieldtools/item_mix.h"
#include "render/render_device.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"

namespace {

// Wires the mission window to the controls it finds by id and prepares an empty request. Build
// does all the work; the selection, drop, confirm and reset entry points accept their calls and
// change nothing.
constexpr float kPanelDesignX = 423.0f;
constexpr float kPanelDesignY = 35.0f;

SGridControl* FindGrid(SControlContainer* pRoot, int32_t nId) {
    return pRoot != nullptr ? dynamic_cast<SGridControl*>(pRoot->FindControl(nId)) : nullptr;
}

} // namespace

CMission::CMission() {
    std::memset(&m_Request, 0, sizeof(m_Request));
}

CMission::~CMission() = default;

void CMission::Build(SControlContainer* pUIRoot, int32_t nOwnId) {
    m_pUIRoot = pUIRoot;
    m_pPanel = pUIRoot != nullptr ? pUIRoot->FindControl(kMissionPanelId) : nullptr;
    // A root without the panel leaves m_pPanel null, and the grids are still looked up. The design
    // position is scaled by the render factors, and the panel starts hidden.
    if (m_pPanel != nullptr) {
        m_pPanel->SetPosition(kPanelDesignX * g_fRenderScaleX, kPanelDesignY * g_fRenderScaleY);
        m_pPanel->SetVisible(0);
    }
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        // FindGrid gives null for a missing control or one that is not a grid, so an entry may
        // stay null.
        if ((m_apResultGrids[i] = FindGrid(pUIRoot, kMissionResultGridFirst + i)) != nullptr) {
            m_apResultGrids[i]->m_nGridKind = 0;
        }
    }
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        if ((m_apMaterialGrids[j] = FindGrid(pUIRoot, kMissionMaterialGridFirst + j)) != nullptr) {
            m_apMaterialGrids[j]->m_nGridKind = 0;
        }
    }
    std::memset(&m_Request, 0, sizeof(m_Request));
    // Must follow the zeroing above, which would wipe the marker and leave each slot byte at 0.
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
    m_Request.m_header.m_wId = uint16_t(nOwnId);
}

void CMission::SelectItem(int32_t) {}
void CMission::SelectItem(SGridControl* const*) {}
void CMission::OnItemDropped(SGridControlItem*, SGridControl* const*, int32_t) {}
int32_t CMission::OnConfirm(SMessagePanel*, SGridControl* const*, int32_t, int32_t, int32_t) {
    return 0;
}
void CMission::Reset() {}
