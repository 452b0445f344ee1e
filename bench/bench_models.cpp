// The mesh loaders on the null back end: a 5,000-vertex skin mesh read and split by palette (60 bones,
// 16- and 32-bit indices), and "Mesh\MeshList.txt" of 3,000 entries read and parsed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_null_device.h"
#include "models/list_text_reader.h"
#include "models/models_services.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace {

// A null device in a game folder with the sample render and model files, and a mesh manager.
class BenchModels {
public:
    // The second set of files is written only if the first succeeded. The manager is created only
    // when a device came up, so a null Manager() is how the benchmarks learn of a failed start.
    BenchModels()
        : m_device([](const std::string& strFolder) {
              return sampledata::WriteRenderFiles(strFolder) && sampledata::WriteModelFiles(strFolder);
          }) {
        if (m_device.Device() != nullptr) {
            m_pManager = std::make_unique<MeshManager>();
        }
    }
    MeshManager* Manager() { return m_pManager.get(); }

private:
    // Declared before the manager so that it is built first and destroyed last: the manager's
    // meshes are released while the device and its folder still exist.
    benchsupport::NullDeviceFolder m_device;
    std::unique_ptr<MeshManager> m_pManager;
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
        // Slot 0 is filled by hand on each pass. The entry owns the buffers and the CMesh only
        // borrows the pointer, with m_nEntryIndex naming the slot it belongs to.
        SkinMeshEntry& rEntry = pManager->m_aSkinMeshes[0];
        rEntry.m_pBuffers = std::make_unique<KXMesh>();
        std::snprintf(rEntry.m_szMeshName, sizeof(rEntry.m_szMeshName), "mesh\\bench.msh");
        CMesh mesh(nullptr);
        mesh.m_nEntryIndex = 0;
        mesh.m_pBuffers = rEntry.m_pBuffers.get();
        // The file bytes come from memory, so no disk access is timed. Success is exactly 1, and
        // the break is needed because SkipWithError does not leave the loop by itself.
        if (mesh.ReadSkinMeshFile("mesh\\bench.msh", vFile.data(), vFile.size()) != 1) {
            state.SkipWithError("the mesh did not load");
            break;
        }
        // Read before ReleaseAll, because the subsets live in the buffers that the manager's entry
        // owns.
        uSubsets = mesh.m_pBuffers->m_vecSubsets.size();
        // Empties the slot for the next pass; its cost is included in the measured time.
        pManager->ReleaseAll();
    }
    state.counters["subsets"] = double(uSubsets);
    // Must match the vertex count given to BuildSkinStrip, so that items stay vertices.
    state.SetItemsProcessed(state.iterations() * 5000);
    state.SetBytesProcessed(state.iterations() * int64_t(vFile.size()));
}
// Runs twice: argument 0 builds the mesh with 16-bit indices, argument 1 with 32-bit ones.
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
        // The escapes leave two backslashes in the text, so entry 7 is the line "7
        // Mesh\\object7.kxm" ended by CR and LF.
        strText += std::to_string(i) + " Mesh\\\\object" + std::to_string(i) + ".kxm\r\n";
    }
    sampledata::WriteFileText("Mesh/MeshList.txt", strText);
    std::vector<uint8_t> vText;
    for (auto _ : state) {
        // The file is written once above but read on every pass, so both the reading and the
        // parsing are timed.
        if (!ReadGameFileWhole("Mesh\\MeshList.txt", "rt", vText)) {
            state.SkipWithError("no list");
            break;
        }
        // The view carries the length, so the vector needs no terminating zero.
        pManager->ReadMeshListText(std::string_view(reinterpret_cast<const char*>(vText.data()), vText.size()));
        benchmark::DoNotOptimize(pManager->m_aStaticMeshes[2999].m_szMeshName[0]);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_MeshListLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
