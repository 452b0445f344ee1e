// The companion window's drawing kit: one full redraw that uses every pool (240 labels, 64 action buttons,
// 40 click areas, 620 panels from both rectangle queues and icons) on the field scene with the null back
// end, its texts alternating so every label is set again; and FitTextWithDots over 1,000 names with the
// interface font's real measurer (a render device's text surface). Items are redraws and names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"
#include "scenes/scene.h"

namespace {

// Times two parts of the drawing kit: a redraw that takes every control of every pool, and the
// shortening of long names to a pixel width. Both run inside WindowBench, which supplies the
// device with its text surface and a built, visible window. DrawEveryPool follows the kit's frame
// order: begin, add controls, flush the queued rectangles, hide what was not used. The kit's use
// counters are then compared with the pool sizes, so a change to a pool shows up as an error.
constexpr int kNames = 1000;

// The names differ in length so that the fitting meets short and long ones. Name 39 gets the
// two-byte characters and 39 trailing x, while name 40 gets neither, since 40 % 3 is 1 and 40 % 40
// is 0.
std::vector<std::string> MakeNames() {
    std::vector<std::string> v;
    v.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        std::string s = "Mercenary of the " + std::to_string(i) + "th company";
        if (i % 3 == 0) {
            // Two-byte characters among the letters: the fitting must not split them.
            s += " \xB0\xA1\xB0\xA2\xB0\xA3";
        }
        s += std::string(size_t(i % 40), 'x');
        v.push_back(s);
    }
    return v;
}

struct WindowBench {
    WindowBench() {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        pDevice->CreateTextSurface();
        pScene = new KXFieldScene();
        g_pCurrentScene = pScene;
        pScene->BuildMercenaryWindow();
        // The panel is shown by hand because no mercenary list is delivered here.
        GetMercenaryWindowPanel()->SetVisible(1);
    }
    ~WindowBench() {
        // Kit and controls let go of the window before the scene is deleted, and the text surface
        // goes while pDevice is still alive, as members are destroyed only after this body.
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        g_pCurrentScene = nullptr;
        delete pScene;
        pDevice->DeleteTextSurface();
    }
    ObjectManager manager;
    std::unique_ptr<RenderDevice> pDevice;
    KXFieldScene* pScene = nullptr;
};

void DrawEveryPool(int nRound) {
    char sz[64];
    BeginMercenaryUiFrame();
    for (int i = 0; i < kMercenaryLabelPool; ++i) {
        // Only the parity of the round enters the text, so a label differs from its previous text
        // in every round while its length stays the same.
        std::snprintf(sz, sizeof(sz), "Label %d of round %d", i, nRound & 1);
        // Six labels to a row: label 13 lands in column 1, row 2, at x 110 and y 26.
        AddFittedLabel(float(i % 6) * 110.0f, float(i / 6) * 13.0f, 100, sz, 0xFFF2EEE6, i % 3, 95);
    }
    for (int i = 0; i < kMercenaryButtonPool; ++i) {
        // The last argument is true for a single button, which moves on by one each round and
        // wraps at the pool size. Every fifth button gets false for the argument before it.
        AddActionButton(float(i % 8) * 85.0f, 400.0f + float(i / 8) * 20.0f, 80, 18, "Send out", 2, i % 6, 0,
                        i % 5 != 0, i == nRound % kMercenaryButtonPool);
    }
    for (int i = 0; i < kMercenaryClickAreaPool; ++i) {
        AddClickArea(float(i % 10) * 60.0f, 300.0f + float(i / 10) * 60.0f, 58, 58, 19, i, 0);
    }
    for (int i = 0; i < 20; ++i) {
        AddIcon(float(i) * 30.0f, 520.0f, 28, 3015 + i, i % 2 == 0);
    }
    for (int i = 0; i < 150; ++i) {
        AddFramedRect(float(i % 15) * 40.0f, float(i / 15) * 40.0f, 38, 38, 0xFF25201A, 0xFF3A322A);
    }
    // Together with the icons and the front rectangles above, this count brings the panels exactly
    // to kMercenaryPanelPool. Changing one of the three loops means adjusting another.
    for (int i = 0; i < 145; ++i) {
        AddBackFramedRect(float(i % 15) * 45.0f, float(i / 15) * 45.0f, 44, 44, 0xFF4A3B24, 0xFFB08A4A);
    }
    // The framed rectangles wait in queues until this call, so it has to come before the unused
    // controls are hidden; otherwise their panels would not yet count as used.
    FlushQueuedRects();
    HideUnusedPoolControls();
}

void BM_MercenaryFullRedraw(benchmark::State& state) {
    WindowBench b;
    int nRound = 0;
    for (auto _ : state) {
        DrawEveryPool(nRound++);
        benchmark::DoNotOptimize(g_MercenaryKit.m_nPanelsUsed);
    }
    // The test is for equality, not a minimum: if a pool grows, the loops above that use fixed
    // counts must grow with it.
    if (g_MercenaryKit.m_nLabelsUsed != kMercenaryLabelPool || g_MercenaryKit.m_nPanelsUsed != kMercenaryPanelPool ||
        g_MercenaryKit.m_nButtonsUsed != kMercenaryButtonPool ||
        g_MercenaryKit.m_nClickAreasUsed != kMercenaryClickAreaPool) {
        state.SkipWithError("a pool was not used to its end");
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MercenaryFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_FitTextWithDots1000Names(benchmark::State& state) {
    WindowBench b;
    const std::vector<std::string> vNames = MakeNames();
    // A width of zero or less for a plain word means that there is no usable font, and the timing
    // would then say nothing about real measuring.
    if (MeasureUiTextWidth("Mercenary", 9) <= 0) {
        state.SkipWithError("no interface font to measure with");
        return;
    }
    char szText[kMercenaryLabelBytes];
    for (auto _ : state) {
        for (const std::string& s : vNames) {
            // FitTextWithDots works on the buffer in place, so each name is copied in afresh. The
            // limit of kMercenaryLabelBytes - 1 leaves room for the terminator, and the copy is
            // timed along with the fitting.
            CutTextAtCharacter(szText, sizeof(szText), s.c_str(), kMercenaryLabelBytes - 1);
            FitTextWithDots(szText, sizeof(szText), 150);
            benchmark::DoNotOptimize(szText[0]);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNames);
}
BENCHMARK(BM_FitTextWithDots1000Names)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
