// One frame of the slot machine window while its reels turn (no answer yet, 16 ms a frame): with the
// symbol pictures loaded, and without them (each reel asks for its picture again and shows the name).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "sampledata/sample_ttz_slot.h"

namespace {

constexpr uint32_t kStart = 714000;

// Every symbol file is there (40 x 40); the textures are the address of a token.
class LoadedPictures : public ExtraPictureFactory {
public:
    bool HasDevice() override { return true; }
    plat::HRESULT GetImageInfo(const char*, plat::D3DXIMAGE_INFO* pInfo) override {
        pInfo->Width = 40;
        pInfo->Height = 40;
        return 0;
    }
    plat::HRESULT CreateTexture(const char*, plat::IDirect3DTexture9** ppTexture) override {
        *ppTexture = reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken);
        return 0;
    }
    void ReleaseTexture(plat::IDirect3DTexture9*) override {}
    int m_nToken = 0;
};

void RunFrames(benchmark::State& state, bool bPictures) {
    LoadedPictures pictures;
    ExtraPictureFactory* pOld = SetExtraPictureFactory(bPictures ? &pictures : nullptr);
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildSlotMachineWindow();
    pScene->OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage({}).data());
    pScene->OnSlotMachineControl(61181);
    uint32_t now = kStart;
    for (auto _ : state) {
        pScene->UpdateSlotMachineWindow(now);
        // Round inside the 6000 ms before the give-up, so every frame turns all three reels.
        now = now + 16 < kStart + 5000 ? now + 16 : kStart;
    }
    if (!pScene->m_SlotMachine.spinning) {
        state.SkipWithError("the reels stopped");
    }
    pScene.reset();
    for (CasinoPicture& r : g_aSlotMachinePictures) {
        r = CasinoPicture{};
    }
    SetExtraPictureFactory(pOld);
}

void BM_SlotMachineFrameWithPictures(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_SlotMachineFrameWithoutPictures(benchmark::State& state) {
    RunFrames(state, false);
}

} // namespace

BENCHMARK(BM_SlotMachineFrameWithPictures);
BENCHMARK(BM_SlotMachineFrameWithoutPictures);
BENCHMARK_MAIN();
