// Creating 200 characters from 868 messages on the headless field scene (null back end, sample field layout,
// sample items): each iteration builds them all under the object group, then the next iteration's setup
// (untimed) deletes them again. A second case re-initialises 200 known characters in place.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "effects/effect_small.h"
#include "field/field_scene.h"
#include "fieldinput/field_create_human.h"
#include "rules/data_files.h"
#include "sampledata/sample_items.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

constexpr int kCharacters = 200;

// Half players, half monsters, in a 20 x 10 block of cells, every other one with a start effect.
std::vector<std::vector<uint8_t>> BuildMessages() {
    using namespace createhuman;
    std::vector<std::vector<uint8_t>> v;
    for (int i = 0; i < kCharacters; ++i) {
        std::vector<uint8_t> m(kCreateHumanTitleSize, 0);
        SetMsgU16(m.data(), 0, uint16_t(m.size()));
        SetMsgType(m.data(), MSG_CreateHumanFull);
        const int16_t sX = int16_t(1030 + i % 20), sY = int16_t(1720 + i / 20);
        const uint16_t wId = uint16_t(i % 2 == 0 ? 100 + i : 2000 + i);
        std::memcpy(m.data() + kCellX, &sX, 2);
        std::memcpy(m.data() + kCellY, &sY, 2);
        std::memcpy(m.data() + kId, &wId, 2);
        std::memcpy(m.data() + kName, "BenchWalker", 11);
        const uint16_t wLook = uint16_t(i % 3 == 0 ? sampledata::kSampleFaceArcher : sampledata::kSampleFaceWarrior);
        std::memcpy(m.data() + kAppearance, &wLook, 2);
        const uint16_t wSword = uint16_t(sampledata::kSampleSword);
        std::memcpy(m.data() + kAppearance + 2 * 7, &wSword, 2);
        const int32_t nHp = 500;
        std::memcpy(m.data() + kScore + 16, &nHp, 4);
        std::memcpy(m.data() + kScore + 24, &nHp, 4);
        m[kFlags] = uint8_t(((i % 9) + 1) << 4);
        const uint16_t wStart = uint16_t(i % 2 == 0 ? 2 : 0);
        std::memcpy(m.data() + kStartWord, &wStart, 2);
        std::memcpy(m.data() + kTitleText, "Bencher", 7);
        v.push_back(std::move(m));
    }
    return v;
}

void ClearCreated(benchsupport::FieldBenchWorld& world) {
    for (TreeNode* pGroup : {world.pScene->m_pObjectGroup, world.pScene->m_pEffectGroup}) {
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (p != &world.own) {
                world.manager.MarkDead(p);
            }
        }
    }
    world.manager.DeleteDeadNodes();
}

void BM_CreateHumans(benchmark::State& state, bool bKnown) {
    benchsupport::FieldBenchWorld world(Ticks, Wall);
    if (!world.Open() || LoadItemList() != 1) {
        state.SkipWithError("the field scene could not be built");
        return;
    }
    world.own.m_nValue = 7;
    world.pScene->m_pMyHuman = &world.own;
    const std::vector<std::vector<uint8_t>> vMessages = BuildMessages();
    if (bKnown) {
        for (const std::vector<uint8_t>& m : vMessages) {
            world.pScene->OnReceiveCreateHuman(m.data());
        }
    }
    for (auto _ : state) {
        if (!bKnown) {
            state.PauseTiming();
            ClearCreated(world);
            state.ResumeTiming();
        }
        for (const std::vector<uint8_t>& m : vMessages) {
            benchmark::DoNotOptimize(world.pScene->OnReceiveCreateHuman(m.data()));
        }
        if (bKnown) {
            // The start effects pile up in the effect group otherwise.
            state.PauseTiming();
            for (TreeNode* p = world.pScene->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                // Only the arrival effects: the characters keep links to their shields and shades.
                if (dynamic_cast<KXEffectStart*>(p) != nullptr || dynamic_cast<KXEffectLevelUp*>(p) != nullptr) {
                    world.manager.MarkDead(p);
                }
            }
            world.manager.DeleteDeadNodes();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    ClearCreated(world);
    world.pScene->m_pMyHuman = nullptr;
}

void BM_Create200New(benchmark::State& state) {
    BM_CreateHumans(state, false);
}
void BM_Reinit200Known(benchmark::State& state) {
    BM_CreateHumans(state, true);
}
BENCHMARK(BM_Create200New)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reinit200Known)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
