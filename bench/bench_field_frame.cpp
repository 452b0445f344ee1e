// The field scene's whole frame on the null back end: the sample field layout, 20 skill-bar slots with
// their grid items cooling down, 13 party rows whose members are in sight, and 32 own affects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_field_layout.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

// Row i and its member share the id 100 + i, so the party uses 100 to 112.
constexpr int kPartyRows = 13;
constexpr int kAffects = 32;

struct FieldWorld : benchsupport::FieldBenchWorld {
    // An early return leaves bReady false, which the benchmarks test before use. The flag's
    // initialiser runs before this body, so the true set at the end stands. The skill bar and
    // party need the scene, so they come after Open.
    FieldWorld() : FieldBenchWorld(Ticks, Wall) {
        if (!Open()) {
            return;
        }
        own.m_fX = 500.0f;
        own.m_fZ = 700.0f;
        for (int i = 0; i < kAffects; ++i) {
            // The high byte holds 1 to 32 and the low byte stays 0: the last entry is 32 << 8, or
            // 8192.
            own.m_asAffect[i] = uint16_t((1 + i % 40) << 8);
        }
        pScene->m_pMyHuman = &own;
        BuildSkillBar();
        BuildParty();
        bReady = true;
    }
    // Fills two grids of ten columns, one for each half of the bar. The skill definitions are
    // global, so the cooldowns written here outlive this world, and the next world writes the same
    // values again.
    void BuildSkillBar() {
        SGridControl* apRows[2] = {new SGridControl(-1, 1, 10, 300, 700, 350, 35, 0),
                                   new SGridControl(-1, 1, 10, 300, 735, 350, 35, 0)};
        for (SGridControl* p : apRows) {
            pScene->m_pControlContainer->AddControl(p);
        }
        pScene->m_pSkillBarGrid = apRows[0];
        pScene->m_pSkillBarGrid2 = apRows[1];
        for (int s = 0; s < kSkillBarSlots; ++s) {
            // Slot 13, for example, takes skill 23 with cooldown 43, and its item 5023 goes into
            // column 3 of the second grid.
            const int nSkill = 10 + s;
            manager.m_abySkillBar[s] = uint8_t(nSkill);
            g_aSkillDefs[nSkill].m_nCooldown = 30 + s;
            pScene->m_aSkillCastTime[nSkill] = 500;
            ItemSlot slot{};
            slot.m_nItemCode = int16_t(5000 + nSkill);
            apRows[s / 10]->AddItem(&slot, s % 10, 0);
        }
    }
    void BuildParty() {
        // Gives null when the control is absent or is not a list box, and then neither rows nor
        // members are made.
        pScene->m_pPartyList =
            dynamic_cast<SListBox*>(pScene->m_pControlContainer->FindControl(sampledata::kFieldPartyListId));
        if (pScene->m_pPartyList == nullptr) {
            return;
        }
        for (int i = 0; i < kPartyRows; ++i) {
            auto* pRow = new SListBoxPartyItem("Member^", 0xFFFFFFFF, 0, 0, 114, 20, 100 + i, 0, i, 50, 100);
            // Rows 0, 3, 6, 9 and 12 get blink state 2, and members 0, 4, 8 and 12 get the affect,
            // so rows 0 and 12 combine both.
            pRow->m_nBlinkState = (i % 3 == 0) ? 2 : 0;
            pScene->m_pPartyList->AddItem(pRow);
            auto* pMember = new KXHuman();
            pMember->m_nValue = 100 + i;
            pMember->m_bAffect32 = uint8_t(i % 4 == 0);
            // Members go into the scene's object group, where a search by id can find them.
            pScene->m_pObjectGroup->AddChild(pMember);
        }
    }

    bool bReady = false;
};

// The world is built once before the loop, so iterations are successive frames of one scene, 16
// ticks apart, and setup is not timed.
void BM_FieldFrameUpdate(benchmark::State& state) {
    FieldWorld world;
    if (!world.bReady) {
        state.SkipWithError("the field world could not be built");
        return;
    }
    for (auto _ : state) {
        g_uClock += 16;
        benchmark::DoNotOptimize(world.pScene->FrameUpdate(0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldFrameUpdate)->Unit(benchmark::kMicrosecond);

// The frame's own HUD passes alone: the HUD placement, the 20 cooldown lookups and the 13 party searches.
void BM_FieldFrameHudPasses(benchmark::State& state) {
    FieldWorld world;
    if (!world.bReady) {
        state.SkipWithError("the field world could not be built");
        return;
    }
    for (auto _ : state) {
        g_uClock += 16;
        // Calls the three passes directly on a world built the same way, so the result can be set
        // against the whole frame's time.
        world.pScene->PlaceHudControls();
        world.pScene->UpdateSkillBarCooldowns(g_uClock);
        world.pScene->UpdatePartyListColours();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldFrameHudPasses)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
