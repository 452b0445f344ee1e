// TextureManager: reading the list files at start-up and loading one entry's picture into its table slot.
#include <cstring>
#include <string>

#include "core/startup_globals.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/gfx/d3dx9.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Fills the texture manager's tables from the list files at start-up and later turns single table
// entries into Direct3D textures. InitTables must come first, because LoadTableTexture takes both
// the path and the format letter from the entries it read. A load then picks the file, restores it
// in memory, chooses format, levels and filters, and writes the texture into the slot with the
// same index.
constexpr uint32_t kKeepDxtMinimumPixels = 512 * 512;
constexpr D3DCOLOR kQetColorKey = 0xFF000000;

} // namespace

bool TextureManager::LoadEffectTextureList() {
    if (!ReadTextureListFile("Effect\\EffectTextureList.bin", m_aEffectEntries, kEffectTextureCount)) {
        WriteLogLine("Cannot init Effect Textur List\n");
        return false;
    }
    return true;
}

bool TextureManager::LoadModelTextureList() {
    if (!ReadTextureListFile("Mesh\\MeshTextureList.bin", m_aModelEntries, kModelTextureCount)) {
        WriteLogLine("Cannot init model texture list \n");
        return false;
    }
    return true;
}

bool TextureManager::LoadEnvTextureList() {
    if (!ReadTextureListFile("Env\\EnvTextureList3.bin", m_aEnvEntries, kEnvTextureCount)) {
        WriteLogLine("Cannot init env texture list \n");
        return false;
    }
    return true;
}

// Stops at the first failure and leaves the tables read so far filled. The interface and effect
// lists share one message here; an effect failure is preceded by the line from
// LoadEffectTextureList.
bool TextureManager::InitTables() {
    if (!LoadUITextureList(m_aUIEntries)) {
        WriteLogLine("Error in Init Dynamic Texture\r\n");
        return false;
    }
    if (!ReadUITextureSetList(m_aUITextureSets)) {
        WriteLogLine("Error in Init UI Texture Set\r\n");
        return false;
    }
    if (!LoadEffectTextureList()) {
        WriteLogLine("Error in Init Dynamic Texture\r\n");
        return false;
    }
    if (!LoadModelTextureList()) {
        WriteLogLine("Error in Init Model Texture\r\n");
        return false;
    }
    if (!LoadEnvTextureList()) {
        WriteLogLine("Error in Init Environment Texture\r\n");
        return false;
    }
    return true;
}

// The index is not checked here, so callers must do it. False also covers a slot that is already
// filled, which is why GetTexture looks at the slot again instead of trusting the result.
bool TextureManager::LoadTableTexture(TextureTable eTable, int32_t nIndex) {
    IDirect3DTexture9** ppSlot = &Textures(eTable)[nIndex];
    if (*ppSlot != nullptr || g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return false;
    }
    const TextureEntry& rEntry = Entries(eTable)[nIndex];
    // The record is kept as read from the file, so the length is bounded in case the path has no
    // NUL.
    std::string strPath(rEntry.m_szPath, strnlen(rEntry.m_szPath, 254));
    PictureKind eKind = GetPictureKind(strPath.c_str());
    std::string strQes;
    // The kind must change together with the path, since it steers the reading, the format and the
    // colour key below.
    if (eTable == TextureTable::UI && eKind == PictureKind::Qet && GetItemIconQesPath(strPath.c_str(), strQes) &&
        FileExists(strQes.c_str())) {
        strPath = strQes;
        eKind = PictureKind::Qes;
    }
    PictureImage image;
    if (ReadPictureFile(strPath.c_str(), eKind, image) != PictureReadResult::Ok) {
        return false;
    }

    const bool b16Bit = g_pRenderDevice->m_uColorDepth == 16;
    const char cLetter = rEntry.m_cFormat;
    D3DFORMAT eFormat = ChoosePictureFormat(eKind, cLetter, eTable, b16Bit, g_pRenderDevice->m_eAdapterFormat);
    // D3DX turns pixels of the key colour into transparent black; a key of 0 switches this off.
    D3DCOLOR dwColorKey = eKind == PictureKind::Qet ? kQetColorKey : 0;
    const bool bMipmapped = IsMipmappedEntry(eTable, g_nTextureDetail, nIndex);
    UINT uLevels = 1;
    DWORD dwFilter = D3DX_FILTER_NONE;
    DWORD dwMipFilter = D3DX_FILTER_NONE;
    if (bMipmapped) {
        // For a 256 x 256 picture, 4 levels end at 32 x 32, while D3DX_DEFAULT builds the full
        // chain down to 1 x 1.
        uLevels = GetSettings().m_nFullMipmap == 1 ? 4 : D3DX_DEFAULT;
        dwFilter = D3DX_FILTER_BOX;
        dwMipFilter = D3DX_FILTER_BOX;
    }
    if (eTable == TextureTable::Model && eKind == PictureKind::Qes) {
        const uint8_t* pImage = image.pBytes.get();
        // True when the file brings its own smaller levels and may stay compressed. If a chain is
        // wanted but the file holds one level, bKeep is false and the levels are generated in the
        // chosen format with the box filter.
        const bool bComplete =
            CountDxtLevels(pImage, image.uSize) > 1 && CanKeepDxt(pImage, image.uSize, cLetter, kKeepDxtMinimumPixels);
        const bool bKeep =
            (!bMipmapped || bComplete) && CanKeepDxt(pImage, image.uSize, cLetter, kKeepDxtMinimumPixels);
        if (bKeep) {
            eFormat = D3DFMT_UNKNOWN;
            dwColorKey = 0;
        }
        if (!bMipmapped || bComplete) {
            uLevels = bComplete ? D3DX_FROM_FILE : 1;
            dwFilter = D3DX_FILTER_NONE;
            dwMipFilter = D3DX_FILTER_NONE;
        }
    }
    HRESULT hr = CreateTextureFromMemory(g_pRenderDevice->m_pDevice, image.pBytes.get(), image.uSize, D3DX_DEFAULT,
                                         D3DX_DEFAULT, uLevels, 0, eFormat, D3DPOOL_MANAGED, dwFilter, dwMipFilter,
                                         dwColorKey, nullptr, nullptr, ppSlot);
    if (FAILED(hr)) {
        *ppSlot = nullptr;
        return false;
    }
    return true;
}

// Leaves the entry's last-use and keep times alone, so the next sweep judges the texture by the
// last GetUITexture request.
bool TextureManager::LoadUITexture(int32_t nIndex) {
    return nIndex >= 0 && nIndex < kUITextureCount && LoadTableTexture(TextureTable::UI, nIndex);
}
