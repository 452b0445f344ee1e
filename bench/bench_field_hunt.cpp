// The automatic hunting's hot paths over an object group of 1000 monsters: one circle skill cast (the
// list built over the whole group) and the per-frame hunting step in weapon and skill mode.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_auto_hunt.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "models/vector3.h"
#include "rules/skill_rules.h"

namespace {

uint32_t g_uClock = 100000;
uint32_t Ticks() {
    return g_uClock;
}
int64_t Wall() {
    return int64_t(g_uClock / 1000);
}

constexpr int kMonsters = 1000;
constexpr int32_t kOwnX = 2103;
constexpr int32_t kOwnY = 2103;
constexpr int32_t kCircleSkill = 8;
constexpr int32_t kSingleSkill = 4;

struct HuntWorld {
    HuntWorld() : timer(Ticks, Wall) {
        timer.SetServerTime(g_uClock);
        g_pObjectManager = &manager;
        pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = pScene.get();
        own.m_nValue = 7;
        own.m_fX = kOwnX + 0.5f;
        own.m_fZ = kOwnY + 0.5f;
        own.m_nMotion = 0;
        pScene->m_pMyHuman = &own;
        CharacterRecord& r = manager.m_OwnCharacter;
        r.m_dwLearnedMask = 0x00ffffffu;
        r.m_nMp = 100000;
        SkillDef& circle = g_aSkillDefs[kCircleSkill];
        circle = SkillDef{};
        circle.m_nTargetKind = 6;
        circle.m_nCooldown = 1;
        circle.m_nManaCostBase = 10;
        circle.m_nSpecialFlag = 1;
        circle.m_nUseCount = 13;
        SkillDef& single = g_aSkillDefs[kSingleSkill];
        single = SkillDef{};
        single.m_nTargetKind = 1;
        single.m_nLinkedIndex = 3;
        single.m_nCooldown = 1;
        single.m_nManaCostBase = 10;
        single.m_nSpecialFlag = 1;
        single.m_nUseCount = 1;
        // Most monsters stand beyond the search distance; a few around the player, inside the circle.
        for (int i = 0; i < kMonsters; ++i) {
            auto* p = new KXHuman();
            p->m_nValue = 1000 + i;
            const bool bNear = i % 100 == 0;
            p->m_fX = float(kOwnX + (bNear ? 1 + i % 3 : 12 + i % 40)) + 0.5f;
            p->m_fZ = float(kOwnY + (bNear ? 1 : i / 40 % 25)) + 0.5f;
            pScene->m_pObjectGroup->AddChild(p);
            vMonsters.push_back(p);
        }
    }
    ~HuntWorld() {
        pScene->m_pMyHuman = nullptr;
        g_pCurrentScene = nullptr;
        pScene.reset();
        g_pObjectManager = nullptr;
    }
    void Ready(int32_t nSkill) {
        manager.m_abySkillBar[0] = uint8_t(nSkill);
        manager.m_bySkillBarSlot = 0;
        pScene->m_nLastAttackTime = 0;
        pScene->m_aSkillCastTime[nSkill] = 0;
        pScene->m_pHuntTarget.Reset();
    }
    ObjectManager manager;
    TimerManager timer;
    std::unique_ptr<KXFieldScene> pScene;
    KXHuman own;
    std::vector<KXHuman*> vMonsters;
};

void BM_CastCircleSkill(benchmark::State& state) {
    HuntWorld world;
    KXHuman* pTarget = world.vMonsters[0];
    const Vector3 vPoint{pTarget->m_fX, 0.0f, pTarget->m_fZ};
    for (auto _ : state) {
        world.Ready(kCircleSkill);
        benchmark::DoNotOptimize(world.pScene->CastSkillOnTarget(0, 0, vPoint, 0, 0, pTarget));
    }
}
BENCHMARK(BM_CastCircleSkill)->Unit(benchmark::kMicrosecond);

// The same cast with the flight route window's state given, as the hunting step's search gives it: the
// cast's own work without the lookup of the window among the scene's controls.
void BM_CastCircleSkillWindowGiven(benchmark::State& state) {
    HuntWorld world;
    KXHuman* pTarget = world.vMonsters[0];
    const Vector3 vPoint{pTarget->m_fX, 0.0f, pTarget->m_fZ};
    const ScopedFlightWindowState flight(false);
    for (auto _ : state) {
        world.Ready(kCircleSkill);
        benchmark::DoNotOptimize(world.pScene->CastSkillOnTarget(0, 0, vPoint, 0, 0, pTarget));
    }
}
BENCHMARK(BM_CastCircleSkillWindowGiven)->Unit(benchmark::kMicrosecond);

void BM_UpdateAutoHunt(benchmark::State& state) {
    HuntWorld world;
    g_nAutoHuntMode = int32_t(state.range(0));
    for (auto _ : state) {
        world.Ready(kSingleSkill);
        // Past every cooldown; the potion checks run on one frame in three, as in the game.
        g_uClock += 3001;
        world.pScene->UpdateAutoHunt();
    }
    g_nAutoHuntMode = 0;
}
BENCHMARK(BM_UpdateAutoHunt)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
