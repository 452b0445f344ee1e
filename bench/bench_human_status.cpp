// The per-frame skill and status call of characters: 500 initialised characters on a field scene with
// status visuals that stay (ground glow, signs, head mesh, rings, companions), kept and moved every frame
// 16 ms apart; and the same characters firing a skill record each, one skill number after another.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_character_world.h"
#include "characters/kx_human.h"
#include "scenes/scene.h"

namespace {

using benchsupport::BenchWorld;
using benchsupport::ClearGroup;
using benchsupport::Dress;
using benchsupport::g_uBenchClock;

constexpr int kCharacters = 500;

// The characters hang under the scene's object group (their targets are found there by server id), all
// within 20 cells of the first, the player's own.
std::vector<KXHuman*> MakeCharacters(benchsupport::BenchFieldScene* pScene) {
    std::vector<KXHuman*> v;
    for (int i = 0; i < kCharacters; ++i) {
        auto* p = new KXHuman(pScene);
        Dress(*p, i);
        p->m_nValue = i < 250 ? 1 + i : 1000 + i;
        p->m_nLifeState = 4;
        p->InitObject();
        p->m_bInView = 1;
        p->m_fX = float(i % 25) * 0.8f + 0.5f;
        p->m_fZ = float(i / 25) * 0.8f + 0.5f;
        pScene->m_pObjectGroup->AddChild(p);
        v.push_back(p);
    }
    pScene->m_pMyHuman = v[0];
    return v;
}

void BM_StatusVisualsKept(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    std::vector<KXHuman*> vHumans = MakeCharacters(world.Scene());
    for (int i = 0; i < kCharacters; ++i) {
        KXHuman& h = *vHumans[size_t(i)];
        h.m_bAffect17 = uint8_t(i % 2);
        h.m_bAffect30 = uint8_t(i % 3 == 0);
        h.m_bAffect39 = uint8_t(i % 5 == 0);
        h.m_bAffect24 = uint8_t(i % 4 == 0);
        h.m_bAffect37 = uint8_t(i % 6 == 0);
        h.m_bAffect19 = uint8_t(i % 7 == 0);
        h.m_sBackCode = int16_t(i % 8 == 0 ? 3914 : 0);
    }
    for (auto _ : state) {
        for (KXHuman* p : vHumans) {
            p->m_fX += 0.01f;
            p->SpawnSkillEffects(g_uBenchClock);
        }
        g_uBenchClock += 16;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    // The effects first: the followers among them still name their characters.
    ClearGroup(world.Scene()->m_pEffectGroup);
    ClearGroup(world.Scene()->m_pGroundEffectGroup);
    world.Scene()->m_pMyHuman = nullptr;
    ClearGroup(world.Scene()->m_pObjectGroup);
}
BENCHMARK(BM_StatusVisualsKept)->Unit(benchmark::kMillisecond);

void BM_SkillRecordsFired(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    std::vector<KXHuman*> vHumans = MakeCharacters(world.Scene());
    static constexpr int16_t kSkills[] = {3, 11, 13, 20, 23, 37, 44, 46, 53, 72, 75, 77, 79, 81, 88, 151};
    int nRound = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearGroup(world.Scene()->m_pEffectGroup);
        ClearGroup(world.Scene()->m_pGroundEffectGroup);
        for (int i = 0; i < kCharacters; ++i) {
            KXHuman& h = *vHumans[size_t(i)];
            const KXHuman& rTarget = *vHumans[size_t((i + 1) % kCharacters)];
            h.m_sSkillFxSkill = kSkills[size_t(i + nRound) % std::size(kSkills)];
            h.m_bSkillFxFresh = 1;
            h.m_dwSkillFxTime = g_uBenchClock - 1;
            h.m_nSkillFxTargetId = rTarget.m_nValue;
            h.m_vSkillFxPoint = Vector3{rTarget.m_fX, rTarget.m_fHeight, rTarget.m_fZ};
        }
        state.ResumeTiming();
        for (KXHuman* p : vHumans) {
            p->SpawnSkillEffects(g_uBenchClock);
        }
        g_uBenchClock += 16;
        ++nRound;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    // The effects first: the followers among them still name their characters.
    ClearGroup(world.Scene()->m_pEffectGroup);
    ClearGroup(world.Scene()->m_pGroundEffectGroup);
    world.Scene()->m_pMyHuman = nullptr;
    ClearGroup(world.Scene()->m_pObjectGroup);
}
BENCHMARK(BM_SkillRecordsFired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
