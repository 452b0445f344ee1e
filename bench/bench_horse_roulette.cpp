// One frame of the horse race window while racing (six horses placed, their frames picked, 16 ms a frame)
// and one frame of the roulette window while the ball settles, both with their pictures loaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "casino/horse_race.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "sampledata/sample_horse_roulette.h"

namespace {

constexpr uint32_t kStart = 500000;

// Every picture file is there (40 x 40); the textures are the address of a token.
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

void ClearPictures() {
    for (CasinoPicture& r : g_aExtraPictures) {
        r = CasinoPicture{};
    }
}

void BM_HorseRaceFrameRacing(benchmark::State& state) {
    LoadedPictures pictures;
    ExtraPictureFactory* pOld = SetExtraPictureFactory(&pictures);
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    ResetHorseRaceWindowState();
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildHorseRaceWindow();
    sampledata::SampleHorseRace race;
    race.nPhase = 2;
    race.nMsRun = 4000;
    pScene->OnReceiveHorseRaceState(sampledata::BuildHorseRaceStateMessage(race).data());
    // Within one second of the clock, so the frames place the horses without a text refresh.
    uint32_t now = kStart + 1;
    pScene->UpdateHorseRaceWindow(now);
    for (auto _ : state) {
        pScene->UpdateHorseRaceWindow(now);
        now = now + 16 < kStart + 999 ? now + 16 : kStart + 1;
    }
    pScene.reset();
    ResetHorseRaceWindowState();
    ClearPictures();
    SetExtraPictureFactory(pOld);
}

void BM_RouletteFrameSettling(benchmark::State& state) {
    LoadedPictures pictures;
    ExtraPictureFactory* pOld = SetExtraPictureFactory(&pictures);
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildRouletteWindow();
    pScene->OnReceiveRouletteOpen(sampledata::BuildRouletteStateMessage({}).data());
    pScene->OnRouletteControl(61474 + 17);
    pScene->OnRouletteControl(61470);
    g_nGameTime = kStart + 1000;
    pScene->OnReceiveRouletteResult(sampledata::BuildRouletteResultMessage({}).data());
    const uint32_t uSettle = kStart + 1000;
    const uint32_t uLast = uSettle + uint32_t(pScene->m_RouletteWindowState.settleDuration) - 20;
    uint32_t now = uSettle;
    for (auto _ : state) {
        pScene->UpdateRouletteWindow(now);
        // Round within the settling run, so every frame moves the ball and none ends the round.
        now = now + 16 < uLast ? now + 16 : uSettle;
    }
    if (!pScene->m_RouletteWindowState.spinning) {
        state.SkipWithError("the ball came to rest");
    }
    pScene.reset();
    ClearPictures();
    SetExtraPictureFactory(pOld);
}

} // namespace

BENCHMARK(BM_HorseRaceFrameRacing);
BENCHMARK(BM_RouletteFrameSettling);
BENCHMARK_MAIN();
