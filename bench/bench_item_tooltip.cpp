// The item tooltip on every pointer move over a grid: a move over the item whose texts are kept (the
// cache holds) against a full rebuild of a set weapon's title, rows, set bonuses and price.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "scenes/scene.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// A scene with no behaviour of its own: it answers every control event with 0, so no window logic
// adds to the hover times.
class BenchScene : public KXScene {
public:
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

// Shared set-up of both benchmarks. The members are built before the constructor body runs, in the
// order of their declaration, so the scene and its control container already exist when the
// controls are added.
struct TooltipBench {
    TooltipBench() {
        // Code 600 ties the data together: this definition, the member of item set 0 and the item
        // in the grid all use it.
        ItemDef& r = g_aItemDefs[600];
        r = ItemDef{};
        std::strcpy(r.m_szName, "Knight Sword");
        r.m_aEffects[1] = ItemDefEffect{2, 25};
        r.m_aEffects[2] = ItemDefEffect{3, 10};
        r.m_nSlotMask = 64;
        r.m_nLevelRequirement = 9;
        r.m_nPrice = 2000;
        FieldItemState& s = g_FieldItemState;
        s.m_nItemSetCount = 1;
        std::memcpy(s.m_aItemSets[0].m_szName, "Knight", 6);
        s.m_aItemSets[0].m_anMembers[0] = 600;
        s.m_aItemSets[0].m_nMemberCount = 2;
        s.m_nItemSetBonusCount = 2;
        s.m_aItemSetBonuses[0] = ItemSetBonus{0, 1, "Attack +10"};
        s.m_aItemSetBonuses[1] = ItemSetBonus{0, 2, "Defense +20"};
        SControlContainer& rContainer = *scene.m_pControlContainer;
        auto* pPanel = new SPanel(-1, 0, 0, 200, 250, 0xFFFFFFFF, 4);
        pPanel->m_nControlId = kTooltipPanelId;
        rContainer.AddControl(pPanel);
        auto* pTitle = new SText(-1, "", 0xFFFFFFFF, 0, 0, 200, 14, 0, 0, 0, 0);
        pTitle->m_nControlId = kTooltipTitleId;
        pPanel->AddChild(pTitle);
        for (int i = 0; i < kTooltipLineCount; ++i) {
            auto* pLine = new SText(-1, "", 0xFFFFFFFF, 0, 14.0f * float(i + 1), 200, 14, 0, 0, 0, 0);
            pLine->m_nControlId = kTooltipLineIds[i];
            pPanel->AddChild(pLine);
        }
        // Receives nothing but the container, so the panel, title and lines must already hang in
        // it with their ids set.
        BindItemTooltipControls(rContainer);
        pGrid = new SGridControl(-1, 6, 5, 0, 0, 175, 210, 0);
        pGrid->m_nGridKind = 3;
        rContainer.AddControl(pGrid);
        ItemSlot item{};
        item.m_nItemCode = 600;
        item.m_aEffects[0] = ItemEffectPair{43, 23};
        item.m_aEffects[1] = ItemEffectPair{4, 12};
        // Cell 0, 0 is the one both benchmarks hover over.
        pGrid->AddItem(&item, 0, 0);
        g_pCursor = &cursor;
    }
    ~TooltipBench() {
        // The destructor body runs before the members are destroyed, so the globals let go of the
        // controls and the cursor while these still exist.
        g_ItemTooltip = ItemTooltipControls{};
        g_pCursor = nullptr;
        ResetFieldItemState();
    }
    ObjectManager manager;
    BenchScene scene;
    SGridControl* pGrid = nullptr;
    SCursor cursor{-1, 300, 300, 32, 32};
};

void BM_HoverKeptTooltip(benchmark::State& state) {
    TooltipBench b;
    // The first hover builds the texts outside the timing, so the loop measures repeated moves
    // over the same item.
    b.pGrid->OnHoverCell(0, 0, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.pGrid->OnHoverCell(0, 0, 1));
    }
}
BENCHMARK(BM_HoverKeptTooltip);

void BM_HoverRebuiltTooltip(benchmark::State& state) {
    TooltipBench b;
    for (auto _ : state) {
        // Forgetting the hovered item makes the next call treat the same cell as newly entered and
        // build the texts again. This store is part of the timed work, but tiny beside the
        // rebuild.
        g_pHoveredGridItem = nullptr;
        benchmark::DoNotOptimize(b.pGrid->OnHoverCell(0, 0, 1));
    }
}
BENCHMARK(BM_HoverRebuiltTooltip);

} // namespace

BENCHMARK_MAIN();
