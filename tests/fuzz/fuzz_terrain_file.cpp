// "Env\Field%02d%02d.trn": a terrain tile's file, then the walk grid, the edges and every query of the tile
// over the loaded part.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_terrain.h"
#include "world/kx_ground.h"

// The ground object lives as long as the process, so each input is loaded over the state the one
// before it left, including the colours written by SetVertexColor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    // Written once, before the ground object is built and before the first load; its content is
    // the same for every input.
    static bool s_bUvFile = [] {
        qelfuzz::WriteGameFile("cdata.bin", sampledata::BuildTerrainUvFile());
        return true;
    }();
    (void)s_bUvFile;
    qelfuzz::WriteGameFile("Env\\Field0000.trn", pData, uSize);
    static KXGround* s_pGround = new KXGround();
    const int32_t nResult = s_pGround->LoadTerrain("Env\\Field0000.trn");
    // Both answers are accepted, and the queries below run after either, so they must also hold
    // when the load gave 0.
    if (nResult != 0 && nResult != 1) {
        __builtin_trap();
    }
    // The tile coordinates come from the file: every query must stay inside the tile's arrays.
    for (int i = -2; i < 132; i += 3) {
        // Some points lie before the origin: i = -2 gives offsets -1.5 in X and -14 - 1.5 = -15.5
        // in Z. The last, i = 130, gives 130.5 and 122.5.
        const float fX = s_pGround->m_fOriginX + float(i) + 0.5f;
        const float fZ = s_pGround->m_fOriginZ + float((i * 7) % 131) - 1.5f;
        const float fHeight = s_pGround->GetHeight(fX, fZ);
        // Written as a negated range so that NaN traps too, since its comparisons are false.
        if (!(fHeight >= -10000.0f && fHeight <= 1000.0f)) {
            __builtin_trap();
        }
        plat::D3DXCOLOR color;
        s_pGround->GetColor(&color, fX, fZ);
        s_pGround->GetGroundKind(fX, fZ);
        s_pGround->SetVertexColor(fX, fZ, 0x102030);
    }
    for (int j = 0; j < kTerrainVertsPerSide; j += 9) {
        Vector3 v;
        s_pGround->ComputeNormal(&v, kTerrainVertsPerSide - 1, j);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.Add("meadow.trn", sampledata::BuildSampleTerrainTile(0));
    sink.Add("shore.trn", sampledata::BuildSampleTerrainTile(1));
    sampledata::Bytes vCut = sampledata::BuildSampleTerrainTile(0);
    // This keeps 1,584 bytes; the same vector is cut again to 9 for the next seed.
    vCut.resize(17 + 12 * 130 + 7);
    sink.Add("cut_records.trn", vCut);
    vCut.resize(9);
    sink.Add("cut_header.trn", vCut);
    sink.Add("long_name.trn", sampledata::BuildTerrainFile(std::string(255, 'x'), 255, 255, [](int i, int j) {
                 sampledata::SampleTerrainVertex s;
                 // Covers -128..127, so the cast loses nothing: i = 1, j = 2 gives 59 - 128 = -69.
                 s.cHeight = int8_t((i * 37 + j * 11) % 256 - 128);
                 s.byBaseTexture = uint8_t(i * j);
                 return s;
             }));
}
