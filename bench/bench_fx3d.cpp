// Text-defined effects: parsing the sample definition files, BuildLayer of a heavy definition (vertices
// per ms), and one frame (FrameUpdate and Draw) of 100 live nodes on the null back end with recording off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_game_folder.h"
#include "core/game_clock.h"
#include "core/tree_node.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_node.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_fx3d.h"
#include "sampledata/sample_render.h"

namespace {

// A hand-driven clock in milliseconds. The timer reads it through BenchTicks and the frame
// benchmark advances it, so animation time does not depend on how fast the machine runs the loop.
uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              // The writers run in this order and stop at the first failure, which leaves Ready()
              // false.
              return sampledata::WriteRenderFiles(f) && sampledata::WriteEffectSampleFiles(f) &&
                     sampledata::WriteFx3DSampleFiles(f);
          }) {}
};

void BM_ParseSampleDefinitions(benchmark::State& state) {
    const std::string strMain = sampledata::SampleFx3DMainText();
    const std::string strOverlay = sampledata::SampleSkillOverlayText();
    for (auto _ : state) {
        ParseFx3DText(strMain, "Effect\\skill4_fx3d.txt", 200, 0, 128);
        ParseFx3DText(strOverlay, "Effect\\skill_overlay.txt", 0, 128, 96);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(strMain.size() + strOverlay.size()));
    // Parsing leaves its results in global tables, so they are cleared here before another
    // benchmark uses them.
    ResetFx3DDefinitions();
}
BENCHMARK(BM_ParseSampleDefinitions)->Unit(benchmark::kMicrosecond);

// A heavy definition: every kind with large counts.
Fx3Def HeavyDefinition() {
    Fx3Def def;
    ParseFx3DText("SKILL 200 2000 1\n"
                  "L CROSS cell=slash_03 n=64 k=3 R=4 h0=1 h1=3 stagger=300\n"
                  "L PART cell=spark_01 n=400 life=1500 spread=400 vo=3 vy=2 g=1 s0=0.3 s1=0.8\n"
                  "L PART cell=smoke_04 n=200 life=1200 stretch=3 shape=disc R=2\n"
                  "L HELIX cell=trace_07 strands=4 seg=96\nL SPHERE cell=smoke_09 r0=2\n"
                  "L CYL cell=@wall seg=64 r0=2 h0=3\nL BEAM cell=light_01 n=32 R=3 h0=5\n"
                  "L DISC cell=magic_01 r0=3 pitch=20 prec=30\nL SPRITE cell=star_04 r0=1\n"
                  "L STREAK cell=slash_01 h0=2 h1=2\n",
                  "Effect\\bench.txt", 200, 0, 128);
    def = g_aFx3Defs[0];
    ResetFx3DDefinitions();
    return def;
}

void BM_BuildHeavyDefinition(benchmark::State& state) {
    const Fx3Def def = HeavyDefinition();
    KXEffectFx3D node(0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    // The camera axes and the time are set by hand because this benchmark calls neither
    // FrameUpdate nor Draw. With the time fixed at 700, below both life values in the text (1500
    // and 1200), the builds all work from the same input.
    node.m_vCamRight = Vector3{1.0f, 0.0f, 0.0f};
    node.m_vCamUp = Vector3{0.0f, 1.0f, 0.0f};
    node.m_fTime = 700.0f;
    size_t uVertices = 0;
    for (auto _ : state) {
        node.BuildAllLayers(def);
        uVertices += node.VertexCount();
        benchmark::DoNotOptimize(node.m_aVertexLists[0].data());
    }
    // Items are vertices: the figure reads as vertices per second.
    state.SetItemsProcessed(int64_t(uVertices));
    // The mean over all iterations: the running total divided by the number of builds.
    state.counters["vertices_per_build"] = double(uVertices) / double(state.iterations());
}
BENCHMARK(BM_BuildHeavyDefinition)->Unit(benchmark::kMicrosecond);

// The order of the locals matters. They are destroyed in reverse, so the node group goes before
// the device and the temporary folder is removed last.
void BM_HundredNodesFrame(benchmark::State& state) {
    BenchFolder folder;
    // The back end is chosen before the device is created, since GetNullBackend below expects a
    // device that runs on the null one.
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    // If the folder is not ready, the test stops there and Init is not run. Either failure skips
    // the benchmark before its loop.
    if (!folder.Ready() || pDevice->Init(nullptr) != 1) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
    ResetFx3DDefinitions();
    // Runs while the sample folder is the current directory, after the reset has dropped
    // definitions left from earlier.
    LoadFx3DDefinitions();
    TreeNode group(0);
    std::vector<KXEffectFx3D*> vNodes;
    for (int n = 0; n < 100; ++n) {
        // Lays the nodes out as a 10 by 10 grid with a spacing of 3. For n = 47 the position is 7
        // * 3 = 21 and 4 * 3 = 12, and 47 % 3 = 2 selects definition 202 below.
        auto* p = new KXEffectFx3D(n % 3, 0, float(n % 10) * 3.0f, 0.0f, float(n / 10) * 3.0f, 1.0f, 0);
        // Looping copies, as auras play them: every layer stays alive however long the benchmark runs.
        p->SetDefinition(GetLoopingFx3DDef(200 + n % 3));
        p->m_bLoop = true;
        group.AddChild(p);
        // A second list of plain pointers to the nodes added to the group, so the timed loops can
        // call the effect methods directly without walking the tree.
        vNodes.push_back(p);
    }
    // One scene spans the whole run, so the cost of beginning and ending a scene stays out of the
    // frame time.
    pDevice->m_pDevice->BeginScene();
    size_t uVertices = 0;
    for (auto _ : state) {
        // One step of 16 ms per iteration, about 60 frames a second. All nodes are then updated to
        // the same time before the first is drawn.
        g_uBenchClock += 16;
        for (KXEffectFx3D* p : vNodes) {
            p->FrameUpdate(g_uBenchClock);
        }
        for (KXEffectFx3D* p : vNodes) {
            p->Draw();
            uVertices += p->VertexCount();
        }
    }
    pDevice->m_pDevice->EndScene();
    // An item is one node in one frame, so 100 are counted per iteration and the rate is nodes per
    // second, not frames per second.
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["vertices_per_frame"] = double(uVertices) / double(state.iterations());
    ResetFx3DDefinitions();
}
BENCHMARK(BM_HundredNodesFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
