// HandleAttackMessage of an 871 with 13 targets on the headless field scene (null back end, sample field
// layout): a second player strikes 13 monsters around the own character, each record a damage; the numbers
// project (a flat projection over the cells), so each message makes 13 floating numbers, which the untimed
// part of the next iteration deletes again. A second case sends the own character's local echo.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack.h"
#include "platform/gfx/d3dx9_math.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

// The message names characters by id, so the ids must stay distinct: the targets take 2001 to
// 2013, clear of 7 and 12.
constexpr int kTargets = 13;
constexpr uint16_t kOwnId = 7;
constexpr uint16_t kPlayerId = 12;
constexpr uint16_t kFirstMonster = 2001;

// Builds the message in a zeroed buffer of the full copy size, so fields not set here read as 0.
// The two cases differ only in the attacker id and the echo byte.
std::vector<uint8_t> BuildMulti(uint16_t wAttacker, uint8_t byEcho) {
    std::vector<uint8_t> m(kAttackCopySize, 0);
    SetMsgU16(m.data(), 0, uint16_t(m.size()));
    SetMsgType(m.data(), MSG_AttackMulti);
    SetMsgU16(m.data(), attackmsg::kPointX, 100);
    SetMsgU16(m.data(), attackmsg::kPointZ, 100);
    SetMsgU16(m.data(), attackmsg::kAttackerId, wAttacker);
    m[attackmsg::kMotion] = 5;
    m[attackmsg::kEcho] = byEcho;
    m[attackmsg::kFlags] = attackmsg::kFlagDouble;
    const int16_t sSkill = -1;
    std::memcpy(m.data() + attackmsg::kSkill, &sSkill, 2);
    for (int k = 0; k < kTargets; ++k) {
        // Records are 8 bytes apart, with the id at the start and the damage at byte 4. For k = 12
        // the record starts 96 bytes in, with id 2013 and damage 112.
        SetMsgU16(m.data(), attackmsg::kTargets + 8 * size_t(k), uint16_t(kFirstMonster + k));
        SetMsgU32(m.data(), attackmsg::kTargets + 8 * size_t(k) + 4, uint32_t(100 + k));
    }
    return m;
}

// Nodes are marked during the walk and deleted together afterwards, so reading the next sibling
// does not touch a deleted node.
void ClearNumbers(benchsupport::FieldBenchWorld& world) {
    for (TreeNode* pGroup : {world.pScene->m_pTextGroup, world.pScene->m_pEffectGroup}) {
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            world.manager.MarkDead(p);
        }
    }
    world.manager.DeleteDeadNodes();
}

void BM_AttackMulti(benchmark::State& state, bool bEcho) {
    benchsupport::FieldBenchWorld world(Ticks, Wall);
    if (!world.Open()) {
        state.SkipWithError("the field scene could not be built");
        return;
    }
    world.own.m_nValue = kOwnId;
    world.own.m_fX = 100.0f;
    world.own.m_fZ = 100.0f;
    world.own.m_Score.m_nMaxMp = 1000;
    world.pScene->m_pMyHuman = &world.own;
    world.pScene->m_pObjectGroup->AddChild(&world.own);
    // A flat projection: x / 512 and y / 256 around the own character.
    plat::D3DXMatrixIdentity(&world.pDevice->m_matView);
    // Moves x = 100 to the centre. A monster at x = 106 then projects to 6 / 512, about 0.012. The
    // constant depth of 0.5 and w of 1 below leave out perspective.
    world.pDevice->m_matView._41 = -100.0f;
    world.pDevice->m_matProjection = plat::D3DXMATRIX();
    world.pDevice->m_matProjection._11 = 1.0f / 512.0f;
    world.pDevice->m_matProjection._22 = 1.0f / 256.0f;
    world.pDevice->m_matProjection._43 = 0.5f;
    world.pDevice->m_matProjection._44 = 1.0f;
    std::vector<KXHuman*> vHumans;
    auto Add = [&](uint16_t wId, float x, float z) {
        auto* p = new KXHuman(world.pScene.get());
        p->m_nValue = wId;
        p->m_fX = x;
        p->m_fZ = z;
        // Fits a signed 32-bit value and is far above the 1,378 points of damage that one message
        // lists.
        p->m_Score.m_nMaxHp = 2000000000;
        p->m_Score.m_nHp = 2000000000;
        world.pScene->m_pObjectGroup->AddChild(p);
        vHumans.push_back(p);
    };
    Add(kPlayerId, 102.0f, 100.0f);
    for (int k = 0; k < kTargets; ++k) {
        // A row from x = 94 to 106 at z = 104, centred on the own character's x.
        Add(uint16_t(kFirstMonster + k), 94.0f + float(k), 104.0f);
    }
    // Built once and sent unchanged in each iteration, so building it is not timed.
    const std::vector<uint8_t> vMessage = BuildMulti(bEcho ? kOwnId : kPlayerId, bEcho ? 1 : 0);
    for (auto _ : state) {
        // Clearing comes first, so each message starts with empty text and effect groups. The
        // clock step puts successive messages 1000 ticks apart.
        state.PauseTiming();
        ClearNumbers(world);
        g_uClock += 1000;
        state.ResumeTiming();
        benchmark::DoNotOptimize(HandleAttackMessage(*world.pScene, vMessage.data()));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("items = messages");
    // The loop clears before each message, so the last message's numbers are still there.
    ClearNumbers(world);
    for (KXHuman* p : vHumans) {
        world.manager.MarkDead(p);
    }
    world.manager.DeleteDeadNodes();
    // The own character is a member of the world and not a heap node like the others, so it is
    // taken out of the group instead of being marked dead.
    world.own.Unlink();
    world.pScene->m_pMyHuman = nullptr;
}

void BM_Attack871Results13Targets(benchmark::State& state) {
    BM_AttackMulti(state, false);
}
void BM_Attack871OwnEcho13Targets(benchmark::State& state) {
    BM_AttackMulti(state, true);
}
BENCHMARK(BM_Attack871Results13Targets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Attack871OwnEcho13Targets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
