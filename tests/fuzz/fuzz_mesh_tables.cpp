// The mesh manager's two tables: "Mesh\MeshList.txt" (number and path lines over the static mesh names) and
// "object.bin" (the scrambled footprint table and its check sum). Byte 0 picks the file, the rest is its
// bytes. Every name the list leaves stays terminated within its field, and a table shorter than its records
// and sum is never taken.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "models/mesh_manager.h"
#include "models/object_table.h"
#include "packs/interop_constants.h"
#include "sampledata/sample_models.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor input(pData, uSize);
    if ((input.TakeByte() & 1) == 0) {
        static MeshManager* s_pMeshes = new MeshManager(); // kept to the end of the process
        MeshManager& rMeshes = *s_pMeshes;
        for (StaticMeshEntry& rEntry : rMeshes.m_aStaticMeshes) {
            rEntry.m_szMeshName[0] = '\0';
        }
        rMeshes.ReadMeshListText(std::string_view(reinterpret_cast<const char*>(input.Data()), input.Size()));
        for (const StaticMeshEntry& rEntry : rMeshes.m_aStaticMeshes) {
            if (std::memchr(rEntry.m_szMeshName, 0, sizeof(rEntry.m_szMeshName)) == nullptr) {
                __builtin_trap();
            }
        }
        return 0;
    }
    const ObjectTableResult eResult = DecodeObjectTable(input.Data(), input.Size());
    if (eResult == ObjectTableResult::Ok && input.Size() < interop::kObjectTableBytes + 4) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byPick, const std::vector<uint8_t>& vFile) {
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), vFile.begin(), vFile.end());
        sink.Add(strName, v);
    };
    Add("mesh_list", 0, qelfuzz::ToBytes(sampledata::BuildMeshListText()));
    Add("mesh_list_odd", 0,
        qelfuzz::ToBytes("-1 a.msh\n3048 b.msh\n2147483648 c.msh\n12\n7 " + std::string(300, 'p') +
                         "\nx y\n5 Mesh\\ok.msh\r\n"));
    const sampledata::Bytes vTable = sampledata::BuildObjectTableFile(sampledata::SampleObjectFootprints());
    Add("object_table", 1, vTable);
    Add("object_table_cut", 1, sampledata::Bytes(vTable.begin(), vTable.begin() + 4000));
    sampledata::Bytes vBadSum = vTable;
    vBadSum.back() ^= 0x5A;
    Add("object_table_bad_sum", 1, vBadSum);
}
