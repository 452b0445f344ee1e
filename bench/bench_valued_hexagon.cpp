// The valued Doll page's value chart: one DrawValueHexagon at radius 52 (the value shape and three rings,
// 80 strips of 3 units at radius 52 into the kit's rectangle queue; no window, so no labels), and one
// FillPolygonStrips of the outer ring alone. Items are charts and polygons.
#include <benchmark/benchmark.h>

#include <cmath>

#include "mercenaries/mercenary_kit.h"
#include "mercenaries/valued_dolls.h"

namespace {

void BM_ValueHexagon(benchmark::State& state) {
    const int32_t anValues[6] = {1251, 257, 48, 84, 17, 96};
    int nRects = 0;
    for (auto _ : state) {
        g_MercenaryKit.m_nFrontRects = 0;
        DrawValueHexagon(448, 206, 52, anValues);
        nRects = g_MercenaryKit.m_nFrontRects;
        benchmark::DoNotOptimize(g_MercenaryKit.m_aFrontRects[0]);
    }
    g_MercenaryKit.m_nFrontRects = 0;
    state.counters["rects"] = double(nRects);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueHexagon);

void BM_FillPolygonStripsRing(benchmark::State& state) {
    float afX[6];
    float afY[6];
    for (int i = 0; i < 6; ++i) {
        const double d = (60.0 * i - 90.0) * 3.14159265358979323846 / 180.0;
        afX[i] = 448.0f + 52.0f * float(std::cos(d));
        afY[i] = 206.0f + 52.0f * float(std::sin(d));
    }
    for (auto _ : state) {
        g_MercenaryKit.m_nFrontRects = 0;
        FillPolygonStrips(afX, afY, 6, 0xFF38302A, 3.0f);
        benchmark::DoNotOptimize(g_MercenaryKit.m_aFrontRects[0]);
    }
    g_MercenaryKit.m_nFrontRects = 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillPolygonStripsRing);

} // namespace
BENCHMARK_MAIN();
