// The tile streaming with an arbitrary neighbour terrain file: whatever tile the file claims to be, the
// character walks across the borders and a corner, the scene loads it by coordinates, every ground query
// answers, the current tile stays the one in the current slot, and the scene takes both tiles with it.
#include <cstddef>
#include <cstdint>

#include "characters/kx_human.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"
#include "scenes/scene.h"
#include "scenes/scene_tiles.h"
#include "world/kx_ground.h"

namespace {

class FuzzScene : public KXScene {
public:
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

void CheckSlots(const KXScene& rScene) {
    if (rScene.m_pCurrentGround != nullptr && rScene.m_apGroundSlots[rScene.m_nCurrentSlot] != rScene.m_pCurrentGround) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    static bool s_bFiles = [] {
        qelfuzz::WriteGameFile("cdata.bin", sampledata::BuildTerrainUvFile());
        qelfuzz::WriteGameFile("Env\\Field1716.trn", sampledata::BuildSampleTerrainTile(0));
        qelfuzz::WriteGameFile("Env\\Field1716.dat", sampledata::BuildObjectListFile({}));
        qelfuzz::WriteGameFile("Env\\Field1816.dat", sampledata::BuildObjectListFile({}));
        return true;
    }();
    (void)s_bFiles;
    static KXHuman* s_pHuman = new KXHuman();
    qelfuzz::WriteGameFile("Env\\Field1816.trn", pData, uSize);

    auto* pScene = new FuzzScene();
    g_pCurrentScene = pScene;
    pScene->m_pMyHuman = s_pHuman;
    pScene->LoadStartTile("env\\Field1716.trn", "env\\Field1716.dat");
    const float fX0 = 17 * 128.0f;
    const float fZ0 = 16 * 128.0f;
    const float afWalk[][2] = {{120, 64}, {130, 64}, {130, 120}, {250, 122}, {2, 64}, {-1, 5}, {64, 64}};
    for (const auto& rStep : afWalk) {
        s_pHuman->m_fX = fX0 + rStep[0];
        s_pHuman->m_fZ = fZ0 + rStep[1];
        pScene->FrameUpdate(0);
        CheckSlots(*pScene);
        for (int i = -10; i < 270; i += 13) {
            const float fX = fX0 + float(i);
            const float fZ = fZ0 + float((i * 7) % 263) - 3.0f;
            pScene->GetCellHeight(fX, fZ);
            pScene->GetBaseCellHeight(fX, fZ);
            pScene->GetTerrainHeight(fX, fZ);
            pScene->GetGroundColor(fX, fZ);
            pScene->GetGroundKind(fX, fZ);
            float fOut = 0.0f;
            pScene->GetSeaSurface(fX, fZ, &fOut);
            pScene->GetWaterHeightAtCell(fX, fZ, &fOut);
        }
    }
    pScene->LoadFieldTile(18, 16);
    CheckSlots(*pScene);
    pScene->LoadPlayerTile();
    CheckSlots(*pScene);
    pScene->m_pMyHuman = nullptr;
    g_pCurrentScene = nullptr;
    delete pScene;
    return 0;
}

// The sample map's tiles as the neighbour, a tile that claims to be another one, and cut files.
QEL_FUZZ_SEEDS(sink) {
    sink.Add("shore.trn", sampledata::BuildSampleTerrainTile(1));
    sink.Add("map_north.trn", sampledata::BuildSampleMapTerrain(18, 17));
    sink.Add("claims_west.trn", sampledata::BuildSampleMapTerrain(16, 16));
    sink.Add("claims_current.trn", sampledata::BuildSampleMapTerrain(17, 16));
    sink.Add("claims_far.trn", sampledata::BuildSampleMapTerrain(250, 3));
    sampledata::Bytes vCut = sampledata::BuildSampleMapTerrain(18, 16);
    vCut.resize(40);
    sink.Add("cut.trn", vCut);
    vCut.resize(2);
    sink.Add("cut_header.trn", vCut);
}
