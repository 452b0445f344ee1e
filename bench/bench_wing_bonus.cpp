// The worn wing's stat bonus as the ability totals ask for it: one effect code against a full wing state
// (8 ability lines, 3 used slots, 12 kinds), and the own character's total of one effect with the wing in.
#include <benchmark/benchmark.h>

#include "progression/wing_stat_bonus.h"
#include "progression/wing_state.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "sampledata/sample_wing_workshop.h"

namespace {

void StoreFullState() {
    sampledata::SampleWingState s;
    s.nKindCount = 12;
    s.nAbilityCount = 8;
    sampledata::Bytes v = sampledata::BuildWingStateMessage(s);
    const int32_t anSlots[3][2] = {{2, 4}, {62, 3}, {71, 5}};
    for (size_t i = 0; i < 3; ++i) {
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, uint32_t(anSlots[i][0]));
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, uint32_t(anSlots[i][1]));
    }
    StoreWingState(v.data());
}

void BM_GetWingStatBonus(benchmark::State& state) {
    StoreFullState();
    int nCode = 0;
    for (auto _ : state) {
        // Effect codes 1..90 in turn: hits on lines and slots, and misses.
        nCode = nCode % 90 + 1;
        benchmark::DoNotOptimize(GetWingStatBonus(nCode));
    }
    ResetWingWorkshop();
}
BENCHMARK(BM_GetWingStatBonus);

void BM_OwnAbilityWithWing(benchmark::State& state) {
    StoreFullState();
    CharacterRecord record{};
    record.m_aEquipment[19].m_nItemCode = int16_t(sampledata::kSampleWorkshopWing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetCharacterAbilityOf(record, 2, true));
    }
    ResetWingWorkshop();
}
BENCHMARK(BM_OwnAbilityWithWing);

} // namespace

BENCHMARK_MAIN();
