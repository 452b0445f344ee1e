// The terrain tile's clock, its minimap window (glyph 0 of interface texture set 11, centred on the own
// character) and the minimap mosaic of the tile and its eight neighbours in interface texture 4.
#include <cstdio>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "field/minimap_zoom.h"
#include "render/generated_textures.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/kx_object.h"

namespace {

constexpr int32_t kMiniMapSet = 11;
constexpr int32_t kMiniMapTexture = 4;
constexpr int32_t kMissingMiniMapPicture = 13;
constexpr int32_t kMiniMapPieceSize = 128;

} // namespace

// Stores the clock before any early return, because Draw and the lava effects of every tile read
// m_nNow. Only the scene's current ground goes on to move the minimap window.
int KXGround::FrameUpdate(uint32_t) {
    m_nNow = GetGameTimeNow();
    KXScene* pScene = GetCurrentKXScene();
    const KXObject* pMe = GetCurrentOwnCharacter();
    if (pScene == nullptr || pMe == nullptr || pScene->m_pCurrentGround != this || g_pTextureManager == nullptr) {
        return 1;
    }
    UITextureSet* pSet = g_pTextureManager->GetUITextureSet(kMiniMapSet);
    // A set without rows has no glyph to rewrite.
    if (pSet == nullptr || pSet->m_nRowCount < 1 || pSet->m_pRows == nullptr) {
        return 1;
    }
    const int32_t W = g_nMiniMapWidth;
    const int32_t H = g_nMiniMapHeight;
    // World units per map pixel. A width above 512 gives 0, and the return below then avoids
    // dividing by it.
    const int32_t d = W > 0 ? 512 / W : 0;
    if (d <= 0) {
        return 1;
    }
    // With W = H = 512, zoom 1 and the character 64 units into the tile on both axes, px is 192
    // and pz is 320. The window then starts at x = 192 - 64 = 128 and y = 512 - 320 - 64 - 4 =
    // 124, and is 128 pixels wide and high.
    const int32_t px = TruncToInt(pMe->m_afPosition[0] - m_fOriginX + 128.0f) / d;
    const int32_t pz = TruncToInt(pMe->m_afPosition[2] - m_fOriginZ + 256.0f) / d;
    const float fZoom = g_fMiniMapZoom;
    UITextureSetRow& rGlyph = pSet->m_pRows[0];
    rGlyph.m_nSrcX = px - TruncToInt(float(W / 8) * fZoom);
    rGlyph.m_nSrcY = TruncToInt(float(H - pz) - float(H / 8) * fZoom) - 4;
    rGlyph.m_nWidth = TruncToInt(float(W / 4) * fZoom);
    rGlyph.m_nHeight = TruncToInt(float(H / 4) * fZoom);
    return 1;
}

int32_t KXGround::BuildMiniMap() {
    if (g_pTextureManager == nullptr) {
        return 1;
    }
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            char szName[32];
            std::snprintf(szName, sizeof(szName), "UI\\m%02d%02d.qet", m_nTileX + c - 1, m_nTileY + r - 1);
            int32_t nPicture = g_pTextureManager->FindUITexture(szName);
            if (nPicture < 0) {
                nPicture = kMissingMiniMapPicture;
            }
            // Rows are flipped so that higher tile numbers lie at the top: for tile (28, 22), r =
            // 2 and c = 0 copy picture m2723 to (0, 0).
            CopyTextureRect(*g_pTextureManager, kMiniMapTexture, nPicture, kMiniMapPieceSize * c,
                            kMiniMapPieceSize * (2 - r), 0, 0, kMiniMapPieceSize, kMiniMapPieceSize);
        }
    }
    return 1;
}

// The mosaic is assembled by copying, so after a device reset it has to be put together again.
void KXGround::RestoreDeviceObjects() {
    BuildMiniMap();
}
