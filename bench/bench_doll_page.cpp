// The classic Dolls page with a full list: one whole RedrawMercenaryWindow on page 4 with all fifty kinds and
// the ten shinies owned (60 entries), rebuilt and sorted every redraw, on the field scene with the null back
// end; the sort mode alternates between "Count" and "Tier" so that the cards change every other redraw.
// Items are redraws.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"
#include "scenes/scene.h"

namespace {

struct DollPageBench {
    DollPageBench() {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        pDevice->CreateTextSurface();
        g_pObjectManager = &manager;
        pScene = new KXFieldScene();
        g_pCurrentScene = pScene;
        pScene->BuildMercenaryWindow();
        pScene->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
        MercenaryListMessage m{};
        m.m_header.m_wType = MSG_MercenaryList;
        m.m_header.m_wSize = kMercenaryListBytes;
        m.m_nOpenFlag = 1;
        m.m_dwServerSeconds = 100000;
        for (int i = 0; i < kDollCountSlots; ++i) {
            m.m_block.m_awDollCounts[i] = uint16_t(1 + (i * 7) % 5);
        }
        m.m_block.m_byDollOut = 23;
        pScene->OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
        g_MercenaryWindow.m_nPage = 4;
    }
    ~DollPageBench() {
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        g_bMercenaryWindowBuilt = false;
        g_pCurrentScene = nullptr;
        delete pScene;
        g_pObjectManager = nullptr;
        pDevice->DeleteTextSurface();
    }
    ObjectManager manager;
    std::unique_ptr<RenderDevice> pDevice;
    KXFieldScene* pScene = nullptr;
};

void BM_DollPageRedrawFullList(benchmark::State& state) {
    DollPageBench b;
    if (!IsMercenaryWindowShown()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int nRound = 0;
    for (auto _ : state) {
        g_MercenaryWindow.m_nSortMode = (nRound++ & 1) != 0 ? 0 : 1;
        RedrawMercenaryWindow();
        benchmark::DoNotOptimize(g_MercenaryKit.m_nLabelsUsed);
    }
    if (g_MercenaryKit.m_nClickAreasUsed < 12 + 11) {
        state.SkipWithError("the page drew less than a full grid");
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DollPageRedrawFullList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
