// 200 skinned models of the sample character: UpdateAnimation and Render per model per frame on the null
// back end (the CPU side: posing, frame passes, bone constants, state caches), and the frame time on GL.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "models/models_services.h"
#include "platform/base/file.h"
#include "platform/gfx/device_gl_bench.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace {

// Builds a complete small scene and times whole frames of it, once on the null back end and once
// in a GL window. The BenchScene constructor goes through folder, back end, device, mesh manager
// and models in that order and raises its ready flag last, so a benchmark must check Ready before
// it calls Frame. Frame advances the global game time, then updates and draws the models between
// BeginFrame and EndFrame.
constexpr int kModels = 200;

// A game folder with the sample render and model files, a render device on the chosen back end, the mesh
// manager with its lists, and 200 characters built, spread over a grid and walking.
class BenchScene {
public:
    // Any step that fails returns early with m_bReady still false. The destructor still runs then,
    // and copes with pointers that were never filled.
    BenchScene(plat::GfxBackendKind eKind, plat::HWND hWnd) {
        m_strPrevious = std::filesystem::current_path().string();
        // mkdtemp replaces the X characters in place, so this must be a writable array; afterwards
        // it holds the real path.
        char szTemplate[] = "/tmp/qelbench_XXXXXX";
        m_strFolder = mkdtemp(szTemplate) != nullptr ? szTemplate : "";
        sampledata::WriteRenderFiles(m_strFolder);
        sampledata::WriteModelFiles(m_strFolder);
        // The working directory belongs to the whole process, which is why the previous one is
        // saved first and put back by the destructor.
        plat::SetCurrentDirectory(m_strFolder.c_str());
        if (!plat::SelectGfxBackend(eKind)) {
            return;
        }
        m_pDevice = std::make_unique<RenderDevice>(640, 480, 32, 0);
        if (m_pDevice->Init(hWnd) != 1) {
            return;
        }
        // The null check lets one constructor serve both back ends: recording is switched off only
        // where there is a null back end to ask.
        if (plat::NullBackend* pNull = plat::GetNullBackend(m_pDevice->m_pDevice)) {
            pNull->SetRecording(false);
        }
        m_pManager = std::make_unique<MeshManager>();
        if (m_pManager->LoadMeshList() != 1) {
            return;
        }
        g_nQualityLevel = 2;
        for (int i = 0; i < kModels; ++i) {
            auto p = std::make_unique<SkinnedModel>(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
            p->m_pOwnerObject = &m_owner;
            p->m_aParts[6].m_wMesh = uint16_t(sampledata::kSampleWeaponMesh);
            if (p->Build() != 0) {
                return;
            }
            // Twenty models to a row, 1.2 apart in x, with rows 1.5 apart in z. Model 47 is column
            // 7 of row 2, so it stands at x = 8.4 - 12 = -3.6 and z = 3; 200 models fill ten rows.
            p->SetPosition(float(i % 20) * 1.2f - 12.0f, 0.0f, float(i / 20) * 1.5f);
            p->SetAngles(1.5707963f, 1.5707963f, 0.0f);
            p->m_nFrameTime = 40;
            // Even models get motion 1 and odd ones motion 2, so neighbours in a row differ.
            p->SetMotion(1 + i % 2);
            m_vModels.push_back(std::move(p));
        }
        m_bReady = true;
    }
    // Takes things down in the reverse of the order they were built. The explicit resets make this
    // happen before the directory is restored and the folder deleted; left to the members, it
    // would come after this body.
    ~BenchScene() {
        m_vModels.clear();
        m_pManager.reset();
        m_pDevice.reset();
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        std::error_code error;
        std::filesystem::remove_all(m_strFolder, error);
    }
    bool Ready() const { return m_bReady; }
    void Frame() {
        // A fixed step of 16 per frame, however long the frame really took.
        g_nGameTime += 16;
        m_pDevice->BeginFrame(1);
        m_pDevice->SetCameraView(0.0f, 6.0f, -14.0f, 0.0f, 1.0f, 6.0f);
        for (auto& p : m_vModels) {
            p->UpdateAnimation();
            p->Render(0, 0, 0);
        }
        m_pDevice->EndFrame(1);
    }

private:
    std::string m_strPrevious;
    std::string m_strFolder;
    std::unique_ptr<RenderDevice> m_pDevice;
    std::unique_ptr<MeshManager> m_pManager;
    // One owner shared by all the models through a raw pointer, so it has to outlive them.
    KXHuman m_owner;
    std::vector<std::unique_ptr<SkinnedModel>> m_vModels;
    bool m_bReady = false;
};

void BM_SkinnedModelsNull(benchmark::State& state) {
    BenchScene scene(plat::GfxBackendKind::Null, nullptr);
    if (!scene.Ready()) {
        state.SkipWithError("the scene did not start");
        return;
    }
    for (auto _ : state) {
        scene.Frame();
    }
    // Items are models, so the reported rate is models per second and not frames per second.
    state.SetItemsProcessed(state.iterations() * kModels);
    state.SetLabel("items: models updated and drawn");
}
BENCHMARK(BM_SkinnedModelsNull)->Unit(benchmark::kMillisecond);

void BM_SkinnedModelsGl(benchmark::State& state) {
    plat::HWND hWnd = plat::OpenGlBenchWindow(640, 480);
    if (hWnd == nullptr) {
        state.SkipWithError("no GL window");
        return;
    }
    {
        // The enclosing block ends the scene's life before the window is closed, so the models and
        // the device go while their window still exists.
        BenchScene scene(plat::GfxBackendKind::OpenGL, hWnd);
        if (!scene.Ready()) {
            state.SkipWithError("the scene did not start");
        } else {
            for (auto _ : state) {
                scene.Frame();
                // Part of the timed work: GL may queue commands, so a return from Frame alone does
                // not mean that the drawing is done.
                plat::FinishGlWork();
            }
            state.SetItemsProcessed(state.iterations() * kModels);
            state.SetLabel("time per frame of 200 models");
        }
    }
    plat::KeepGlDriverLoaded();
    plat::CloseGlBenchWindow(hWnd);
}
BENCHMARK(BM_SkinnedModelsGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
