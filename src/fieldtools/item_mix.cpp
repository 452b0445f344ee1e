// CItemMix: its construction, the window's controls, the recipe file and the clearing of list, materials
// and request.
#include "fieldtools/item_mix.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "packs/game_file.h"
#include "platform/win/message_box.h"
#include "render/render_device.h"
#include "ui/grid_item.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_trade.h"
#include "ui/s_text.h"

namespace {

// Binds the crafting window's controls by id, loads the recipe and group tables from one binary
// file and empties the window again. Build stores the control root through which the clearing
// methods look up grids and texts afresh, so before Build they find no control to change. The
// confirmation depends on the state left here: a selection of -1 stops it, a material code of 0 is
// not counted, and a bag-slot byte of 255 marks an empty request slot.
constexpr float kPanelDesignX = 160.0f;
constexpr float kPanelDesignY = 35.0f;
constexpr uint32_t kTitleTextColour = 0xFF000000;

// Handed out by reference, so it has to outlive the call. With its needed count of 0, no material
// count compared against it is too low.
const MaterialGroup kNoGroup{};

// A control of another type under the id also gives null, because the cast is checked at run time.
SGridControl* FindGrid(SControlContainer* pRoot, int32_t nId) {
    return pRoot != nullptr ? dynamic_cast<SGridControl*>(pRoot->FindControl(nId)) : nullptr;
}

SText* FindText(SControlContainer* pRoot, int32_t nId) {
    return pRoot != nullptr ? dynamic_cast<SText*>(pRoot->FindControl(nId)) : nullptr;
}

// Takes the item out of cell (0, 0) and deletes it; the grid found again gets kind 0. A destroyed grid
// item lets go of the hover reference itself.
void EmptyGrid(SControlContainer* pRoot, int32_t nId) {
    if (SGridControl* pGrid = FindGrid(pRoot, nId)) {
        delete pGrid->TakeItemAt(0, 0);
    }
    if (SGridControl* pGrid = FindGrid(pRoot, nId)) {
        pGrid->m_nGridKind = 0;
    }
}

void SetText(SControlContainer* pRoot, int32_t nId, const char* szText) {
    if (SText* p = FindText(pRoot, nId)) {
        p->SetText(szText, 0);
    }
}

} // namespace

CItemMix::CItemMix() {
    std::memset(m_aRecipes, 0, sizeof(m_aRecipes));
    std::memset(m_aGroups, 0, sizeof(m_aGroups));
    std::memset(&m_Request, 0, sizeof(m_Request));
    // The zero fill is not enough here: bag slot 0 is a real place (page 0, row 0, column 0), so
    // empty entries need 255.
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
}

CItemMix::~CItemMix() = default;

void CItemMix::Build(SControlContainer* pUIRoot, int32_t nOwnId) {
    m_pUIRoot = pUIRoot;
    m_wOwnId = uint16_t(nOwnId);
    m_pPanel = pUIRoot != nullptr ? pUIRoot->FindControl(kItemMixPanelId) : nullptr;
    if (m_pPanel != nullptr) {
        // The design position is scaled to the screen: at a scale of 2 on both axes the panel
        // lands at (320, 70).
        m_pPanel->SetPosition(kPanelDesignX * g_fRenderScaleX, kPanelDesignY * g_fRenderScaleY);
        m_pPanel->SetVisible(0);
    }
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        m_apResultGrids[i] = FindGrid(pUIRoot, kItemMixResultGridFirst + i);
        if (m_apResultGrids[i] != nullptr) {
            m_apResultGrids[i]->m_nGridKind = 0;
        }
    }
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        m_apMaterialGrids[j] = FindGrid(pUIRoot, kItemMixMaterialGridFirst + j);
        if (m_apMaterialGrids[j] != nullptr) {
            m_apMaterialGrids[j]->m_nGridKind = 0;
        }
    }
    if (SText* pTitle = FindText(pUIRoot, kItemMixTitleTextId)) {
        pTitle->SetTextColor(kTitleTextColour);
    }
    std::memset(&m_Request, 0, sizeof(m_Request));
    // Has to follow the zero fill, which would wipe the id.
    m_Request.m_header.m_wId = m_wOwnId;
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
}

void CItemMix::Load() {
    ReadMixList();
}

int32_t CItemMix::ReadMixList() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, ".\\Mixlist.bin", "rb") != 0 || pFile == nullptr) {
        plat::MessageBoxA(nullptr, "Can't read Mixlist.bin", "ERROR", plat::kMB_OK);
        return 0;
    }
    std::vector<uint8_t> v(kMixListFileBytes);
    const size_t uRead = std::fread(v.data(), 1, v.size(), pFile);
    std::fclose(pFile);
    // Passes on only the bytes really read, so a short file does not overwrite the end of the
    // tables with the buffer's zeros. The result is 1 in that case too.
    ReadMixListBytes(v.data(), uRead);
    return 1;
}

void CItemMix::ReadMixListBytes(const uint8_t* pBytes, size_t uSize) {
    if (pBytes == nullptr) {
        return;
    }
    // Recipes come first, groups after them. A buffer of 265,664 bytes fills all 100 recipes and,
    // with the 64 bytes left, group 0. Bytes past both tables are ignored.
    const size_t uRecipes = uSize < kMixListRecipeBytes ? uSize : kMixListRecipeBytes;
    std::memcpy(m_aRecipes, pBytes, uRecipes);
    if (uSize > kMixListRecipeBytes) {
        const size_t uRest = uSize - kMixListRecipeBytes;
        std::memcpy(m_aGroups, pBytes + kMixListRecipeBytes, uRest < kMixListGroupBytes ? uRest : kMixListGroupBytes);
    }
}

const MaterialGroup& CItemMix::GetMaterialGroup(int32_t nIndex) const {
    return nIndex >= 0 && nIndex < kMixGroupCount ? m_aGroups[nIndex] : kNoGroup;
}

void CItemMix::ClearRecipeList() {
    // Recipe index 0 is valid, so "nothing selected" has to be -1.
    m_nSelected = -1;
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        EmptyGrid(m_pUIRoot, kItemMixResultGridFirst + i);
    }
}

void CItemMix::ClearMaterials() {
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        EmptyGrid(m_pUIRoot, kItemMixMaterialGridFirst + j);
    }
    std::memset(m_aMaterials, 0, sizeof(m_aMaterials));
    SetText(m_pUIRoot, kItemMixPriceTextId, "");
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        SetText(m_pUIRoot, kItemMixCountTextFirst + j, "");
        SetText(m_pUIRoot, kItemMixNameTextFirst + j, "");
    }
}

void CItemMix::ClearRequest() {
    // This wipes the header as well; OnConfirm writes size, type and id again before it sends.
    std::memset(&m_Request, 0, sizeof(m_Request));
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
    // Pages are walked only up to the first null entry.
    for (SGridControl* pBag : m_apBagGrids) {
        if (pBag == nullptr) {
            break;
        }
        for (int32_t n = 0; n < pBag->m_nItemCount; ++n) {
            if (SGridControlItem* pItem = pBag->m_apItems[n]) {
                pItem->m_Sprite.m_dwColor = kGridItemNormalColor; // free again
            }
        }
    }
}

void CItemMix::Reset() {
    ClearRecipeList();
    ClearMaterials();
    std::memset(m_aMaterials, 0, sizeof(m_aMaterials));
    // Only the bag-slot bytes of the request are reset here; its item slots and the bag items'
    // colour are left to ClearRequest.
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
}
