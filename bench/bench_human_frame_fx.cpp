// A character's per-frame effects and motion effects: 500 initialised characters running in view on a
// field scene on the null back end (no sound manager); one iteration is one frame of the ground marks and
// the motion effects of all of them, 16 ms of game time apart, their footprints on marked ground and a
// quarter of them swinging. The effects they make are deleted between iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_character_world.h"
#include "characters/kx_human.h"
#include "models/skinned_model.h"
#include "scenes/scene.h"

namespace {

using benchsupport::BenchWorld;
using benchsupport::ClearGroup;
using benchsupport::Dress;
using benchsupport::g_uBenchClock;

constexpr int kCharacters = 500;

// Deletes the children a group gained after the given first child (a group puts new children first), so
// the shields and shadows the characters hold stay.
void DropNewChildren(TreeNode* pGroup, const TreeNode* pFirstBefore) {
    while (pGroup->GetFirstChild() != nullptr && pGroup->GetFirstChild() != pFirstBefore) {
        delete pGroup->GetFirstChild();
    }
}

void BM_GroundMarksAndMotionEffects(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    benchsupport::BenchFieldScene* pScene = world.Scene();
    std::vector<std::unique_ptr<KXHuman>> vHumans;
    for (int i = 0; i < kCharacters; ++i) {
        auto p = std::make_unique<KXHuman>(pScene);
        Dress(*p, i);
        p->m_nValue = i < 250 ? 1 + i : 1000 + i;
        p->m_nLifeState = 4;
        p->InitObject();
        p->m_bInView = 1;
        p->m_fX = float(i % 25) * 4.0f + 0.5f;
        p->m_fZ = float(i / 25) * 4.0f + 0.5f;
        p->m_fMoveSpeed = 2.0f + float(i % 3);
        p->m_nFootstepKind = 1 + i % 5;
        p->m_nMotion = i % 4 == 3 ? 4 : 3;
        p->m_fAttackReach = 1.0f;
        p->m_vLookAt = {p->m_fX + 1.0f, p->m_fZ};
        p->m_nLeftWeaponClass = 1;
        vHumans.push_back(std::move(p));
    }
    const TreeNode* pEffectsBefore = pScene->m_pEffectGroup->GetFirstChild();
    const TreeNode* pShadesBefore = pScene->m_pGroundEffectGroup->GetFirstChild();
    int32_t nFrame = 0;
    for (auto _ : state) {
        for (auto& p : vHumans) {
            if (p->m_pModel != nullptr) {
                p->m_pModel->m_nKeyFrame = nFrame % 20;
            }
            p->LeaveGroundMarks(g_uBenchClock, 9);
            p->UpdateMotionEffects(9);
        }
        g_uBenchClock += 16;
        ++nFrame;
        state.PauseTiming();
        DropNewChildren(pScene->m_pEffectGroup, pEffectsBefore);
        DropNewChildren(pScene->m_pGroundEffectGroup, pShadesBefore);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    vHumans.clear();
    ClearGroup(pScene->m_pEffectGroup);
    ClearGroup(pScene->m_pGroundEffectGroup);
}
BENCHMARK(BM_GroundMarksAndMotionEffects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
