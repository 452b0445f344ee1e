// The Mercenary page, the window's heaviest page (redrawn every 400 ms): one whole RedrawMercenaryWindow of
// a hired mercenary that is out with its tactic row, gear and aura panels and the Buy out button, on the
// field scene with the null back end; the state alternates between two health and experience figures so
// that the value texts are set again every other redraw. Items are redraws.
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

// Times the redraw of a fully populated page. PageBench brings up a device, an object manager and
// a field scene, then feeds the scene its flags, an options update and a mercenary list, in that
// order, so the page is filled through the message handlers. The timed loop bypasses those
// handlers: it copies one of two prepared lists into g_MercenaryState and redraws. Device, scene,
// kit and stores are reached through globals, so the destructor clears them again.
struct PageBench {
    PageBench() {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        pDevice->CreateTextSurface();
        manager.m_OwnCharacter.m_nLevel = 59;
        g_pObjectManager = &manager;
        pScene = new KXFieldScene();
        g_pCurrentScene = pScene;
        pScene->BuildMercenaryWindow();
        pScene->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
        // The update is built as raw bytes: zeroed first, so that every field not written below
        // reads as 0, then size, type and two values at their byte offsets.
        std::vector<uint8_t> v(kMercenaryUpdate4088Bytes, 0);
        SetMsgU16(v.data(), 0, kMercenaryUpdate4088Bytes);
        SetMsgType(v.data(), MSG_MercenaryUpdate4088);
        SetMsgU32(v.data(), 20,
                  kMercenaryOptionTactic | kMercenaryOptionAuraPanel | kMercenaryOptionGoldServices |
                      kMercenaryOptionRenaming);
        // The cast keeps the bit pattern of -400 (0xFFFFFE70), which a reader taking the field as
        // signed gets back as -400.
        SetMsgU32(v.data(), 140, uint32_t(-400));
        pScene->OnReceiveMercenaryUpdate4088(v.data());
        // Round 0 gives 50 and 5200, round 1 gives 60 and 5100, and the entry's large figure goes
        // from 20000 to 20001. All else is equal in both lists, and what is not set here stays
        // zero from the member's initializer.
        for (int i = 0; i < 2; ++i) {
            MercenaryListMessage& m = aStates[i];
            m.m_header.m_wType = MSG_MercenaryList;
            m.m_header.m_wSize = kMercenaryListBytes;
            m.m_nOpenFlag = 1;
            m.m_dwServerSeconds = 100000;
            m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 50 + 10 * i, {}};
            m.m_anStats[0][0] = 5200 - 100 * i;
            m.m_anStats[0][1] = 310;
            m.m_anStats[0][2] = 240;
            m.m_block.m_nCoins = 420;
            // The sum lies 86400 seconds, one day, after m_dwServerSeconds above.
            m.m_block.m_aEntries[0] = MercenaryEntry{1, 2, 45, {2, 1, 0, 0}, uint32_t(20000 + i), 100000 + 86400, 0};
            m.m_block.m_aEntries[2] = MercenaryEntry{2, 0, 30, {1, 1, 1, 0}, 1000, 0, 0};
            m.m_block.m_aGear[0][2].m_nItemCode = 7782;
            m.m_block.m_aGear[0][3].m_nItemCode = 7783;
        }
        // The handler takes raw bytes, so the header's type and size have to be filled in before
        // this call. Only the first list goes this way; the loop assigns both directly.
        pScene->OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&aStates[0]));
    }
    ~PageBench() {
        // Kit, controls and stores are reset while the scene still exists. The device outlives
        // this body because its unique_ptr is destroyed afterwards, so the text surface can still
        // be deleted on the last line.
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
    MercenaryListMessage aStates[2]{};
};

void BM_MercenaryPageRedraw(benchmark::State& state) {
    PageBench b;
    if (!IsMercenaryWindowShown()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int nRound = 0;
    for (auto _ : state) {
        // The low bit of the counter picks lists 0, 1, 0, 1 and so on. The copy of the whole
        // message is part of the measured time.
        g_MercenaryState.m_Message = b.aStates[nRound++ & 1];
        RedrawMercenaryWindow();
        benchmark::DoNotOptimize(g_MercenaryKit.m_nLabelsUsed);
    }
    // The counters still hold the last redraw. A page that drew fewer labels or buttons would look
    // fast, so it is reported as an error instead of a time.
    if (g_MercenaryKit.m_nLabelsUsed < 40 || g_MercenaryKit.m_nButtonsUsed < 12) {
        state.SkipWithError("the page drew less than a whole Mercenary page");
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MercenaryPageRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
