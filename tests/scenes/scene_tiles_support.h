// The tile tests' fixture: the scene tests' folder with terrain tiles made here (each tile flat at its own
// height, so a grid cell tells which tile it came from), an own character the test moves, and a plain
// scene made current.
#pragma once
#include <string>

#include "characters/kx_human.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"
#include "scenes/scene_tiles.h"
#include "scenes_test_support.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"

namespace scenetest {

// A tile's flat height (tenths of a unit), distinct for every tile the tests use.
inline int8_t FakeTileHeight(int nTileX, int nTileY) {
    return static_cast<int8_t>(((nTileX * 5 + nTileY * 3) % 60) + 1);
}

inline std::string TileFile(const char* szFolder, int nTileX, int nTileY, const char* szExtension) {
    char sz[48];
    std::snprintf(sz, sizeof(sz), "%s/Field%02d%02d.%s", szFolder, nTileX, nTileY, szExtension);
    return sz;
}

class TileSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        m_nSavedSky = g_nSkyState;
        g_nGameTime = 777;
        const sampledata::Bytes vUv = sampledata::BuildTerrainUvFile();
        qeltest::ScopedGameFolder::Write("cdata.bin", std::string(vUv.begin(), vUv.end()));
    }
    void TearDown() override {
        if (m_pOwnedScene != nullptr) {
            m_pOwnedScene->m_pMyHuman = nullptr;
        }
        LeaveScene();
        m_pHuman.reset();
        SceneTest::TearDown();
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        g_nSkyState = m_nSavedSky;
    }

    // Writes the tile's terrain and, unless told not to, an object list with one tree.
    static void WriteFakeTile(int nTileX, int nTileY, bool bObjectList = true) {
        const int8_t cHeight = FakeTileHeight(nTileX, nTileY);
        const sampledata::Bytes vTerrain =
            sampledata::BuildTerrainFile("fake", nTileX, nTileY, [cHeight](int, int) {
                sampledata::SampleTerrainVertex s;
                s.cHeight = cHeight;
                s.dwColor = 0x102030;
                return s;
            });
        qeltest::ScopedGameFolder::Write(TileFile("Env", nTileX, nTileY, "trn"),
                                         std::string(vTerrain.begin(), vTerrain.end()));
        if (bObjectList) {
            const sampledata::Bytes vList = sampledata::BuildObjectListFile({});
            qeltest::ScopedGameFolder::Write(TileFile("Env", nTileX, nTileY, "dat"),
                                             std::string(vList.begin(), vList.end()));
        }
    }

    // A plain scene with the own character at the world point, started on the tile (tx, ty).
    PlainScene& StartOn(int nTileX, int nTileY, float fX, float fZ) {
        PlainScene& rScene = Enter(std::make_unique<PlainScene>(kSceneKindSelectServer));
        m_pHuman = std::make_unique<KXHuman>();
        rScene.m_pMyHuman = m_pHuman.get();
        MoveTo(fX, fZ);
        char szTrn[48];
        char szDat[48];
        FormatTileFileName(szTrn, sizeof(szTrn), "env\\", nTileX, nTileY, "trn");
        FormatTileFileName(szDat, sizeof(szDat), "env\\", nTileX, nTileY, "dat");
        EXPECT_EQ(rScene.LoadStartTile(szTrn, szDat), 0);
        return rScene;
    }
    void MoveTo(float fX, float fZ) {
        m_pHuman->m_fX = fX;
        m_pHuman->m_fZ = fZ;
    }

    static bool IsTile(const KXGround* pGround, int nTileX, int nTileY) {
        return pGround != nullptr && pGround->m_nTileX == nTileX && pGround->m_nTileY == nTileY;
    }
    static bool IsChildOf(const TreeNode* pNode, const TreeNode* pParent) {
        return pNode != nullptr && pNode->GetParent() == pParent;
    }
    // The other slot's tile, or null.
    static KXGround* OtherTile(const KXScene& rScene) {
        return rScene.m_apGroundSlots[(rScene.m_nCurrentSlot + 1) % kSceneTileSlots];
    }

    std::unique_ptr<KXHuman> m_pHuman;

private:
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
    int32_t m_nSavedSky = 0;
};

} // namespace scenetest
