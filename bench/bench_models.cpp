// The mesh loaders on the null back end: a 5,000-vertex skin mesh read and split by palette (60 bones,
// 16- and 32-bit indices), and "Mesh\MeshList.txt" of 3,000 entries read and parsed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "models/list_text_reader.h"
#include "models/models_services.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace {

// A game folder with the sample render and model files, made the current folder, a device initialised in
// it and a mesh manager.
class BenchModels {
public:
    BenchModels() {
        m_strPrevious = std::filesystem::current_path().string();
        char szTemplate[] = "/tmp/qelbench_XXXXXX";
        m_strFolder = mkdtemp(szTemplate) != nullptr ? szTemplate : "";
        sampledata::WriteRenderFiles(m_strFolder);
        sampledata::WriteModelFiles(m_strFolder);
        plat::SetCurrentDirectory(m_strFolder.c_str());
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        m_bReady = m_pDevice->Init(nullptr) == 1;
        if (m_bReady) {
            plat::GetNullBackend(m_pDevice->m_pDevice)->SetRecording(false);
            m_pManager = std::make_unique<MeshManager>();
        }
    }
    ~BenchModels() {
        m_pManager.reset();
        m_pDevice.reset();
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        std::error_code error;
        std::filesystem::remove_all(m_strFolder, error);
    }
    MeshManager* Manager() { return m_bReady ? m_pManager.get() : nullptr; }

private:
    std::string m_strPrevious;
    std::string m_strFolder;
    std::unique_ptr<RenderDevice> m_pDevice;
    std::unique_ptr<MeshManager> m_pManager;
    bool m_bReady = false;
};

void BM_SkinMeshLoadAndSplit(benchmark::State& state) {
    BenchModels models;
    MeshManager* pManager = models.Manager();
    if (pManager == nullptr) {
        state.SkipWithError("no device");
        return;
    }
    const bool b32Bit = state.range(0) != 0;
    const std::vector<uint8_t> vFile = sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(60, 5000, b32Bit));
    size_t uSubsets = 0;
    for (auto _ : state) {
        SkinMeshEntry& rEntry = pManager->m_aSkinMeshes[0];
        rEntry.m_pBuffers = std::make_unique<KXMesh>();
        std::snprintf(rEntry.m_szMeshName, sizeof(rEntry.m_szMeshName), "mesh\\bench.msh");
        CMesh mesh(nullptr);
        mesh.m_nEntryIndex = 0;
        mesh.m_pBuffers = rEntry.m_pBuffers.get();
        if (mesh.ReadSkinMeshFile("mesh\\bench.msh", vFile.data(), vFile.size()) != 1) {
            state.SkipWithError("the mesh did not load");
            break;
        }
        uSubsets = mesh.m_pBuffers->m_vecSubsets.size();
        pManager->ReleaseAll();
    }
    state.counters["subsets"] = double(uSubsets);
    state.SetItemsProcessed(state.iterations() * 5000);
    state.SetBytesProcessed(state.iterations() * int64_t(vFile.size()));
}
BENCHMARK(BM_SkinMeshLoadAndSplit)->Arg(0)->Arg(1)->ArgName("index32")->Unit(benchmark::kMicrosecond);

void BM_MeshListLoad(benchmark::State& state) {
    BenchModels models;
    MeshManager* pManager = models.Manager();
    if (pManager == nullptr) {
        state.SkipWithError("no device");
        return;
    }
    std::string strText;
    for (int i = 0; i < 3000; ++i) {
        strText += std::to_string(i) + " Mesh\\\\object" + std::to_string(i) + ".kxm\r\n";
    }
    sampledata::WriteFileText("Mesh/MeshList.txt", strText);
    std::vector<uint8_t> vText;
    for (auto _ : state) {
        if (!ReadGameFileWhole("Mesh\\MeshList.txt", "rt", vText)) {
            state.SkipWithError("no list");
            break;
        }
        pManager->ReadMeshListText(std::string_view(reinterpret_cast<const char*>(vText.data()), vText.size()));
        benchmark::DoNotOptimize(pManager->m_aStaticMeshes[2999].m_szMeshName[0]);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_MeshListLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
