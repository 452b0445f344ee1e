// The static mesh reader on arbitrary bytes: a file either loads with buffers that hold every range and
// index, or fails and leaves none.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_models_support.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_effects_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::ModelFuzzWorld::Get();
    qelfuzz::InputCursor cursor(pData, uSize);
    // Odd: a mesh whose own name gives every range its picture, so inputs reach the buffers; even: the
    // pictures come from the file's fields.
    const char* szPath = (cursor.TakeByte() & 1) != 0 ? "Mesh\\\\aafuzz.kxm" : "Mesh\\\\sword01.kxm";
    KXMesh mesh;
    const int32_t nLoaded = mesh.LoadFromBytes(szPath, cursor.Data(), cursor.Size());
    if ((nLoaded == 1) != (mesh.m_pVertexBuffer != nullptr)) {
        __builtin_trap();
    }
    if (nLoaded == 1) {
        for (uint32_t i = 0; i < mesh.m_dwAttributeCount; ++i) {
            const MeshAttributeRange& r = mesh.m_aAttributeRanges[i];
            if (uint64_t(r.m_uVertexStart) + r.m_uVertexCount > mesh.m_uVertexCount) {
                __builtin_trap();
            }
        }
        // Scrolling writes into the buffer by the ranges.
        mesh.ApplyScroll(1, 1234);
        mesh.ApplyScroll(101, 99);
    }
    return 0;
}

// The sample static meshes, and the weapon with a picture of the mesh's own name.
QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleStaticMesh& r : sampledata::SampleStaticMeshes()) {
        std::vector<uint8_t> v = sampledata::BuildSampleStaticMesh(r.nNumber);
        v.insert(v.begin(), 0);
        sink.Add("mesh" + std::to_string(r.nNumber) + ".bin", v);
        v[0] = 1;
        sink.Add("mesh" + std::to_string(r.nNumber) + "_own.bin", v);
    }
    // The effect meshes: the coloured format among them.
    for (const sampledata::SampleStaticMesh& r : sampledata::SampleEffectMeshes()) {
        std::vector<uint8_t> v = sampledata::BuildEffectMesh(r.nNumber);
        v.insert(v.begin(), 0);
        sink.Add("effectmesh" + std::to_string(r.nNumber) + ".bin", v);
    }
}
