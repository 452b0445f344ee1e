// The composed interface texture (pieces of interface pictures copied into one slot) and the ground
// detail noise: value noise of five octaves, tiling, grey.
#include "render/generated_textures.h"

#include <cmath>
#include <cstring>

#include "packs/settings.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/format_info.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Builds two textures on the processor by writing locked texels. CopyTextureRect works on two
// slots of the manager's interface texture array: it loads the source if needed, makes the
// destination if needed, clips and checks the piece, then copies raw texels. GetNoiseTexture fills
// a square grid by asking NoiseTexelLevel for each texel, which adds up octaves of SmoothNoise,
// which in turn blends four NoiseHash values. Both results stay in the TextureManager, and both
// builders need g_pRenderDevice with a live device.
constexpr int32_t kNoiseSize = 256;
constexpr int kOctaves = 5;
// Lattice cells across the 256 texels, per octave. Whole numbers make the last cell join the
// first, so the texture tiles.
constexpr int32_t kOctavePeriods[kOctaves] = {8, 16, 32, 64, 128};
// The weights add up to 1.0, which keeps the octave sum within 0..1; NoiseTexelLevel centres on
// 0.5 and relies on that.
constexpr float kOctaveWeights[kOctaves] = {0.15f, 0.2f, 0.25f, 0.22f, 0.18f};

// Unlocks and releases what a copy still holds, whatever step it stopped at.
struct LockedSurface {
    IDirect3DSurface9* pSurface = nullptr;
    // Set only after LockRect succeeded, so the destructor never unlocks a surface whose lock
    // failed.
    bool bLocked = false;
    D3DLOCKED_RECT locked{};
    ~LockedSurface() {
        if (bLocked) {
            pSurface->UnlockRect();
        }
        SafeRelease(pSurface);
    }
};

// Stores the surface in rOut before trying the lock, so after a failed lock the destructor of rOut
// still releases the reference that GetSurfaceLevel added.
bool LockWhole(IDirect3DTexture9* pTexture, LockedSurface& rOut) {
    if (FAILED(pTexture->GetSurfaceLevel(0, &rOut.pSurface)) || rOut.pSurface == nullptr) {
        return false;
    }
    if (FAILED(rOut.pSurface->LockRect(&rOut.locked, nullptr, 0)) || rOut.locked.pBits == nullptr) {
        return false;
    }
    rOut.bLocked = true;
    return true;
}

} // namespace

// The destination slot is prepared before the piece is clipped and checked, so a call that returns
// false late, or true for an empty piece, may already have replaced the slot's texture.
bool CopyTextureRect(TextureManager& rManager, int32_t nDst, int32_t nSrc, int32_t nDstX, int32_t nDstY, int32_t nSrcX,
                     int32_t nSrcY, int32_t nWidth, int32_t nHeight) {
    const int32_t nW = g_nLargeTextureWidth;
    const int32_t nH = g_nLargeTextureHeight;
    const bool bHalved = nW == 256;
    // At width 256 the size and the destination are halved: a 100 wide piece for x = 20 becomes 50
    // texels at x = 10.
    if (bHalved) {
        nWidth /= 2;
        nHeight /= 2;
        nDstX /= 2;
        nDstY /= 2;
    }
    nWidth = nWidth < nW ? nWidth : nW;
    nHeight = nHeight < nH ? nHeight : nH;
    if (nDst < 0 || nDst >= kUITextureCount || nSrc < 0 || nSrc >= kUITextureCount) {
        return false;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return false;
    }
    IDirect3DTexture9** ppSlots = rManager.m_apUITextures;
    if (ppSlots[nSrc] == nullptr) {
        rManager.LoadUITexture(nSrc);
        // The slot itself is tested again after loading, as it is what the copy reads.
        if (ppSlots[nSrc] == nullptr) {
            return false;
        }
    }
    LockedSurface source;
    D3DSURFACE_DESC srcDesc{};
    if (FAILED(ppSlots[nSrc]->GetSurfaceLevel(0, &source.pSurface)) || source.pSurface == nullptr ||
        FAILED(source.pSurface->GetDesc(&srcDesc))) {
        return false;
    }
    if (FAILED(source.pSurface->LockRect(&source.locked, nullptr, 0)) || source.locked.pBits == nullptr) {
        return false;
    }
    source.bLocked = true;

    // A reference to the slot, so releasing or creating through it changes the manager's array
    // directly.
    IDirect3DTexture9*& rDest = ppSlots[nDst];
    if (rDest != nullptr) {
        D3DSURFACE_DESC dstDesc{};
        // The copy moves raw bytes without converting, so a slot in another format has to be made
        // anew.
        if (FAILED(rDest->GetLevelDesc(0, &dstDesc)) || dstDesc.Format != srcDesc.Format) {
            SafeRelease(rDest);
        }
    }
    if (rDest == nullptr && FAILED(D3DXCreateTexture(g_pRenderDevice->m_pDevice, UINT(nW), UINT(nH), 1, 0,
                                                     srcDesc.Format, D3DPOOL_MANAGED, &rDest))) {
        rDest = nullptr;
        return false;
    }
    LockedSurface dest;
    if (!LockWhole(rDest, dest)) {
        return false;
    }

    // Clips at the right edge: with nW = 512, nDstX = 500 and nWidth = 30, 12 columns remain. A
    // start beyond the edge gives a negative width, caught below.
    if (nDstX + nWidth >= nW) {
        nWidth = nW - nDstX;
    }
    if (nDstY + nHeight >= nH) {
        nHeight = nH - nDstY;
    }
    // An empty piece counts as success, and must leave before the "last texel" sums below, which
    // subtract 1 from the size.
    if (nWidth <= 0 || nHeight <= 0) {
        return true;
    }
    const uint32_t uTexel = g_pRenderDevice->m_uColorDepth == 16 ? 2 : 4;
    const int64_t nSrcWidth = srcDesc.Width;
    const int64_t nSrcBytes = int64_t(source.locked.Pitch) * int64_t(srcDesc.Height);
    const int64_t nDstBytes = int64_t(dest.locked.Pitch) * int64_t(nH);
    // The texels the copy reads and writes, first and last, in texel units of the two strides.
    const int64_t nStep = bHalved ? 2 : 1;
    // These sums use 64 bits so that large coordinates cannot overflow, and follow the same
    // addressing as the copy loop; change the two together.
    const int64_t nFirstRead = nStep * nSrcY * nSrcWidth + nSrcX;
    const int64_t nLastRead = nStep * (int64_t(nSrcY) + nHeight - 1) * nSrcWidth + nSrcX + nStep * (nWidth - 1);
    const int64_t nLastColumn = nSrcX + nStep * (nWidth - 1);
    const int64_t nFirstWrite = int64_t(nDstY) * nW + nDstX;
    const int64_t nLastWrite = (int64_t(nDstY) + nHeight - 1) * nW + nDstX + nWidth - 1;
    // The column test stops a row from running on into the next one: halved, nSrcX = 200 and
    // nWidth = 40 end at column 200 + 2 * 39 = 278, refused for a 256 wide picture.
    // Block-compressed formats are refused because their single texels have no address.
    if (FormatUnitBytes(srcDesc.Format) != uTexel || IsBlockCompressed(srcDesc.Format) || nSrcX < 0 || nSrcY < 0 ||
        nLastColumn >= nSrcWidth || nFirstRead < 0 || (nLastRead + 1) * uTexel > nSrcBytes || nDstX < 0 || nDstY < 0 ||
        nFirstWrite < 0 || (nLastWrite + 1) * uTexel > nDstBytes) {
        WriteLogLine("CopyTextureRect: the piece lies outside picture %d or has another texel size\r\n", nSrc);
        return false;
    }
    const uint8_t* pSrc = static_cast<const uint8_t*>(source.locked.pBits);
    uint8_t* pDst = static_cast<uint8_t*>(dest.locked.pBits);
    for (int32_t r = 0; r < nHeight; ++r) {
        uint8_t* pRow = pDst + ((int64_t(nDstY) + r) * nW + nDstX) * uTexel;
        // Halving skips every second texel, so texels are copied singly; otherwise a row is one
        // contiguous run.
        if (bHalved) {
            const int64_t nRowStart = 2 * (int64_t(nSrcY) + r) * nSrcWidth + nSrcX;
            for (int32_t c = 0; c < nWidth; ++c) {
                std::memcpy(pRow + int64_t(c) * uTexel, pSrc + (nRowStart + 2 * int64_t(c)) * uTexel, uTexel);
            }
        } else {
            std::memcpy(pRow, pSrc + ((int64_t(nSrcY) + r) * nSrcWidth + nSrcX) * uTexel, size_t(nWidth) * uTexel);
        }
    }
    return true;
}

// Wraps the point into the period, mixes the bits and scales the low 16 to 0..1, both ends
// included. The period enters the hash too, so octaves differ at the same point. A period of 0 or
// less means no wrapping.
float NoiseHash(int32_t nX, int32_t nY, int32_t nPeriod) {
    int64_t nWrappedX = nX;
    int64_t nWrappedY = nY;
    if (nPeriod > 0) {
        // The second remainder handles negative points, as % keeps the sign: -1 with period 8
        // gives -1 + 8 = 7.
        nWrappedX = ((int64_t(nX) % nPeriod) + nPeriod) % nPeriod;
        nWrappedY = ((int64_t(nY) % nPeriod) + nPeriod) % nPeriod;
    }
    uint32_t h =
        uint32_t(nWrappedX) * 0x165667B1u + uint32_t(nWrappedY) * 0x27D4EB2Fu + uint32_t(nPeriod) * 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0x4BF19F61u;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 65535.0f;
}

// Floor instead of a plain cast keeps the fraction within 0..1 below zero too: -0.5 lies in cell
// -1 at 0.5.
float SmoothNoise(float fX, float fY, int32_t nPeriod) {
    const float fFloorX = std::floor(fX);
    const float fFloorY = std::floor(fY);
    const int32_t nXi = int32_t(fFloorX);
    const int32_t nYi = int32_t(fFloorY);
    const float fFx = fX - float(nXi);
    const float fFy = fY - float(nYi);
    // The curve 3t² - 2t³ is flat at both ends, so no creases show at cell borders: 0.25 becomes
    // 0.15625, 0.5 stays 0.5.
    const float fSx = fFx * fFx * (3.0f - 2.0f * fFx);
    const float fSy = fFy * fFy * (3.0f - 2.0f * fFy);
    const float fA = NoiseHash(nXi, nYi, nPeriod);
    const float fB = NoiseHash(nXi + 1, nYi, nPeriod);
    const float fC = NoiseHash(nXi, nYi + 1, nPeriod);
    const float fD = NoiseHash(nXi + 1, nYi + 1, nPeriod);
    return ((fB - fA) * fSx + fA) * (1.0f - fSy) + ((fD - fC) * fSx + fC) * fSy;
}

int32_t NoiseTexelLevel(int32_t nColumn, int32_t nRow, float fAmplitude) {
    float fSum = 0.0f;
    for (int k = 0; k < kOctaves; ++k) {
        // Lattice cells per texel: period 8 gives 1/32, so column 256 lands on point 8, which
        // wraps to 0.
        const float fStep = float(kOctavePeriods[k]) / 256.0f;
        fSum += kOctaveWeights[k] * SmoothNoise(float(nColumn) * fStep, float(nRow) * fStep, kOctavePeriods[k]);
    }
    // Maps the sum 0..1 to 128 plus or minus the amplitude; the last 0.5 rounds. Amplitude 40
    // gives 88..168, so the clamp matters only for amplitudes of about 128 and up.
    const int32_t nLevel = int32_t((fSum - 0.5f) * 2.0f * fAmplitude + 128.0f + 0.5f);
    return nLevel < 0 ? 0 : (nLevel > 255 ? 255 : nLevel);
}

IDirect3DTexture9* GetNoiseTexture(TextureManager& rManager) {
    if (rManager.m_pNoiseTexture != nullptr) {
        return rManager.m_pNoiseTexture;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return nullptr;
    }
    IDirect3DTexture9* pTexture = nullptr;
    // Zero levels asks for the full mipmap chain down to 1 x 1.
    if (FAILED(D3DXCreateTexture(g_pRenderDevice->m_pDevice, kNoiseSize, kNoiseSize, 0, 0, D3DFMT_X8R8G8B8,
                                 D3DPOOL_MANAGED, &pTexture)) ||
        pTexture == nullptr) {
        return nullptr;
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(pTexture->LockRect(0, &locked, nullptr, 0)) || locked.pBits == nullptr) {
        pTexture->Release();
        return nullptr;
    }
    // Read only while the texture is being made; a later change of the setting does not alter a
    // texture already kept.
    const float fAmplitude = GetSettings().m_nTerrainDetail >= 2 ? 40.0f : 24.0f;
    for (int32_t r = 0; r < kNoiseSize; ++r) {
        // Rows are stepped by Pitch in bytes, which may exceed 256 * 4.
        uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + int64_t(r) * locked.Pitch);
        for (int32_t c = 0; c < kNoiseSize; ++c) {
            const uint32_t v = uint32_t(NoiseTexelLevel(c, r, fAmplitude));
            pRow[c] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    }
    // Level 0 must be unlocked before the filter reads it to fill the smaller levels.
    pTexture->UnlockRect(0);
    D3DXFilterTexture(pTexture, nullptr, 0, D3DX_FILTER_BOX);
    // Kept only once complete, so each earlier failure leaves the pointer null.
    rManager.m_pNoiseTexture = pTexture;
    return pTexture;
}
