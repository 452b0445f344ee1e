// The item grids' hooks into the item-mix and mission windows of the current field scene.
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "ui/grid_hooks.h"

namespace {

// Connects the item grids' mouse hooks to the crafting and mission windows embedded in the field
// scene. Each hook asks for the current scene when it is called, so installing needs no field
// scene, and under another scene the hook does nothing.
KXFieldScene* Field() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

void InstallItemMixGridHooks() {
    GridWindowHooks& h = g_GridWindowHooks;
    h.pfnSelectRecipe = [](int32_t nItemCode) {
        if (KXFieldScene* p = Field()) {
            p->m_ItemMix.SelectRecipe(nItemCode);
        }
    };
    h.pfnGatherMaterials = [] {
        if (KXFieldScene* p = Field()) {
            // The scene's own bag grids are passed along, since the grid's hook brings none.
            p->m_ItemMix.GatherMaterials(p->m_apBagGrids);
        }
    };
    h.pfnMissionSelectItem = [](int32_t nItemCode) {
        if (KXFieldScene* p = Field()) {
            // The two overloads run in turn: first the item code, then the bag grids.
            p->m_Mission.SelectItem(nItemCode);
            p->m_Mission.SelectItem(p->m_apBagGrids);
        }
    };
    h.pfnItemMixItemDropped = [](SGridControlItem* pItem, int32_t nPage) {
        if (KXFieldScene* p = Field()) {
            p->m_ItemMix.OnItemDropped(pItem, p->m_apBagGrids, nPage);
        }
    };
    h.pfnMissionItemDropped = [](SGridControlItem* pItem, int32_t nPage) {
        if (KXFieldScene* p = Field()) {
            p->m_Mission.OnItemDropped(pItem, p->m_apBagGrids, nPage);
        }
    };
}
