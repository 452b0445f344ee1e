// One frame of the open pet breeding window on a mount's Overview page with all 120 bag slots filled
// (materials spread among other items): the frame that only takes the fingerprint, and the frame that
// redraws the page as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "progression/pet_breeding_window.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"

namespace {

constexpr uint32_t kStart = 900000;

void FillOwnCharacter(ObjectManager& rManager) {
    ItemSlot& rMount = rManager.m_OwnCharacter.m_aEquipment[14];
    rMount.m_nItemCode = 2364;
    const uint64_t u = 10u | 13u << 5 | 16u << 10 | 19u << 15 | 22u << 20 | uint64_t(57) << 25 | uint64_t(31) << 32;
    for (int i = 0; i < 6; ++i) {
        GetPetData(rMount)[i] = uint8_t(u >> (8 * i));
    }
    const int kCodes[] = {7697, 101, 3315, 102, 7694, 103, 7698, 104, 3438, 105, 7692, 106};
    for (int i = 0; i < kInventorySlots; ++i) {
        ItemSlot& r = rManager.m_OwnCharacter.m_aInventory[i];
        r.m_nItemCode = int16_t(kCodes[i % std::size(kCodes)]);
        SetItemAmount(r, 1 + i % 50);
    }
}

void RunFrames(benchmark::State& state, bool bRedraw) {
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    auto pManager = std::make_unique<ObjectManager>();
    FillOwnCharacter(*pManager);
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildPetBreedingWindow();
    pScene->OnPetBreedingKey(121);
    if (!pScene->IsPetBreedingWindowOpen()) {
        state.SkipWithError("the window did not open");
        return;
    }
    uint32_t now = kStart;
    pScene->UpdatePetBreedingWindow(now);
    for (auto _ : state) {
        if (bRedraw) {
            GetPetBreedingState().m_byDirty = 1;
        }
        // Frames of 16 ms within one second of the last redraw: only the fingerprint decides.
        g_nGameTime = now;
        pScene->UpdatePetBreedingWindow(now);
        now = now + 16 < kStart + 960 ? now + 16 : kStart;
    }
    pScene.reset();
    pManager.reset();
}

void BM_PetWindowFrameFingerprintOnly(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_PetWindowFrameWithRedraw(benchmark::State& state) {
    RunFrames(state, true);
}

} // namespace

BENCHMARK(BM_PetWindowFrameFingerprintOnly);
BENCHMARK(BM_PetWindowFrameWithRedraw);
BENCHMARK_MAIN();
