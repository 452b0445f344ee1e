// A right-click area skill over an object group of 1,000 characters: the candidate rules and the radius
// test for every character, then the request and its local copy; and the cone in front of the player.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "models/vector3.h"
#include "rules/skill_rules.h"

namespace {

// Nothing here steps this clock: Ticks stays at 100000 and Wall at 100, so elapsed time never
// differs between iterations.
uint32_t g_uClock = 100000;
uint32_t Ticks() {
    return g_uClock;
}
int64_t Wall() {
    return int64_t(g_uClock / 1000);
}

constexpr int kCharacters = 1000;
constexpr int32_t kOwnX = 2103;
constexpr int32_t kOwnY = 2103;
constexpr int32_t kAreaSkill = 21;
constexpr int32_t kConeSkill = 20;

struct SkillWorld {
    SkillWorld() : timer(Ticks, Wall) {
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
        for (int32_t s : {kAreaSkill, kConeSkill}) {
            SkillDef& d = g_aSkillDefs[s];
            // Clears the global entry first, so nothing set earlier carries over into the fields
            // left unset below.
            d = SkillDef{};
            d.m_nTargetKind = s == kAreaSkill ? 6 : 5;
            d.m_nLinkedIndex = 5;
            d.m_nManaCostBase = 10;
            d.m_nSpecialFlag = 1;
            d.m_nUseCount = 12;
        }
        // Monsters, players and NPCs spread around; only a few stand within three cells, so the scan
        // runs over the whole group.
        for (int i = 0; i < kCharacters; ++i) {
            auto* p = new KXHuman();
            // Every fifth character gets a low number, one above a multiple of 5, so none shares
            // the own character's 7. Low numbers repeat after 900: i = 0 and i = 900 both get 1.
            p->m_nValue = i % 5 == 0 ? 1 + i % 900 : 1000 + i;
            p->m_Score.m_byFlags = i % 7 == 0 ? 2 : 0;
            const bool bNear = i % 100 == 0;
            // Ten characters are near, at 1 to 3 cells in x and 1 in z. The rest fill a grid 6 to
            // 45 cells off in x and 0 to 24 in z; i = 85 lands at 11 and 2.
            p->m_fX = float(kOwnX + (bNear ? 1 + i % 3 : 6 + i % 40)) + 0.5f;
            p->m_fZ = float(kOwnY + (bNear ? 1 : i / 40 % 25)) + 0.5f;
            pScene->m_pObjectGroup->AddChild(p);
        }
    }
    ~SkillWorld() {
        // The own character is a member of this struct, so the scene lets go of it before being
        // destroyed; the manager outlives both.
        pScene->m_pMyHuman = nullptr;
        g_pCurrentScene = nullptr;
        pScene.reset();
        g_pObjectManager = nullptr;
    }
    // Runs before every use: with the clock standing still, the times left by the previous use
    // would otherwise equal the current time.
    void Ready(int32_t nSkill) {
        manager.m_abySkillBar[0] = uint8_t(nSkill);
        manager.m_bySkillBarSlot = 0;
        pScene->m_dwLastSkillRequest = 0;
        pScene->m_adwSkillUsedAt[nSkill] = 0;
    }
    ObjectManager manager;
    TimerManager timer;
    std::unique_ptr<KXFieldScene> pScene;
    KXHuman own;
};

void BM_UseAreaSkill(benchmark::State& state) {
    SkillWorld world;
    // Two cells from the player in x, so the near characters lie within 1.5 cells of this point
    // and all others at least 4 away.
    const Vector3 vPoint{kOwnX + 2.5f, 0.0f, kOwnY + 0.5f};
    for (auto _ : state) {
        world.Ready(kAreaSkill);
        benchmark::DoNotOptimize(world.pScene->UseSelectedSkill(0, 0, vPoint, g_uClock, 1, nullptr));
    }
}
BENCHMARK(BM_UseAreaSkill)->Unit(benchmark::kMicrosecond);

void BM_UseConeSkill(benchmark::State& state) {
    SkillWorld world;
    // Same z as the player, so the aim runs straight along x; a near character at offset 1, 1
    // stands 45 degrees off it.
    const Vector3 vPoint{kOwnX + 9.5f, 0.0f, kOwnY + 0.5f};
    for (auto _ : state) {
        world.Ready(kConeSkill);
        benchmark::DoNotOptimize(world.pScene->UseSelectedSkill(0, 0, vPoint, g_uClock, 1, nullptr));
    }
}
BENCHMARK(BM_UseConeSkill)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
