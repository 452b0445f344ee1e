// The one caps and format table: default facts, D3DCAPS9 from facts, and the format checks.
#include "platform/gfx/gfx_caps.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

// Turns a device type's GfxCapsFacts into the answers the front end gives. BuildDeviceCaps writes
// the facts into a D3DCAPS9, and the two Check...AgainstFacts functions search the same format
// lists, so a back end changes what is offered by changing its facts. The Is... functions and
// BackBufferMatchesDisplay use no facts: they classify format values alone, and a format they
// accept may still be one the device does not offer.
bool Contains(const std::vector<D3DFORMAT>& v, D3DFORMAT e) {
    return std::find(v.begin(), v.end(), e) != v.end();
}

} // namespace

// Starts from the member initialisers of GfxCapsFacts and adds the format lists, which are empty
// in a plain GfxCapsFacts and would make each list lookup fail.
GfxCapsFacts DefaultCapsFacts() {
    GfxCapsFacts f;
    f.vBackBufferFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5};
    f.vTextureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                         D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_L8,     D3DFMT_A8,
                         D3DFMT_DXT1,     D3DFMT_DXT3,     D3DFMT_DXT5};
    // Narrower than the back-buffer list: the two 1555 formats can be back buffers but not
    // separate render targets.
    f.vRenderTargetFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    f.vDepthFormats = {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8};
    // D3DMULTISAMPLE_NONE needs no entry, because CheckMultiSampleAgainstFacts answers it before
    // searching this list.
    f.vMultiSample = {{D3DMULTISAMPLE_2_SAMPLES, 1}, {D3DMULTISAMPLE_4_SAMPLES, 1}};
    return f;
}

// Mixes values from the facts with fixed ones that are the same for every back end. A capability
// that should vary between back ends needs a field in GfxCapsFacts, not an edit here.
D3DCAPS9 BuildDeviceCaps(const GfxCapsFacts& f, UINT uAdapter, D3DDEVTYPE eDevType) {
    D3DCAPS9 c;
    // Fields not assigned below stay 0, which reads as "not supported"; the cube and volume
    // texture filter caps are left that way, in line with CheckFormatAgainstFacts refusing those
    // types.
    std::memset(&c, 0, sizeof(c));
    c.DeviceType = eDevType;
    c.AdapterOrdinal = uAdapter;
    c.Caps2 = D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_FULLSCREENGAMMA;
    c.Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD;
    c.PresentationIntervals = f.dwPresentationIntervals;
    c.DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TEXTURESYSTEMMEMORY |
                D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWRASTERIZATION;
    if (f.bHwTransformAndLight) {
        c.DevCaps |= D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    }
    if (f.bPureDevice) {
        c.DevCaps |= D3DDEVCAPS_PUREDEVICE;
    }
    c.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                          D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_CLIPTLVERTS | D3DPMISCCAPS_TSSARGTEMP |
                          D3DPMISCCAPS_BLENDOP | D3DPMISCCAPS_SEPARATEALPHABLEND;
    if (f.bNullReference) {
        c.PrimitiveMiscCaps |= D3DPMISCCAPS_NULLREFERENCE;
    }
    c.RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE |
                   D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_FOGRANGE |
                   D3DPRASTERCAPS_SCISSORTEST;
    // bAnisotropicFilter governs three places: this raster bit, the min and mag filter bits, and
    // MaxAnisotropy. They must change together or the caps contradict each other.
    if (f.bAnisotropicFilter) {
        c.RasterCaps |= D3DPRASTERCAPS_ANISOTROPY;
    }
    c.ZCmpCaps = D3DPCMPCAPS_ALL;
    c.AlphaCmpCaps = D3DPCMPCAPS_ALL;
    c.SrcBlendCaps = D3DPBLENDCAPS_ALL;
    c.DestBlendCaps = D3DPBLENDCAPS_ALL;
    c.ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND |
                  D3DPSHADECAPS_FOGGOURAUD;
    c.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED |
                    D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE | D3DPTEXTURECAPS_POW2;
    // Together with the POW2 bit set above, this bit means that textures with other sizes work
    // under restrictions; without it, POW2 alone demands power-of-two sizes.
    if (f.bNonPow2Conditional) {
        c.TextureCaps |= D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
    }
    c.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                          D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    if (f.bAnisotropicFilter) {
        c.TextureFilterCaps |= D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
    }
    c.StretchRectFilterCaps =
        D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    c.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                           D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV;
    c.MaxTextureWidth = f.uMaxTextureWidth;
    c.MaxTextureHeight = f.uMaxTextureHeight;
    c.MaxTextureRepeat = 8192;
    // The larger limit is used, so the ratio does not restrict textures further: with 4096 x 4096
    // limits even a 4096 x 1 texture is within it.
    c.MaxTextureAspectRatio = std::max(f.uMaxTextureWidth, f.uMaxTextureHeight);
    // Without the filter the limit is 1, whatever uMaxAnisotropy says, since 1 means no
    // anisotropy.
    c.MaxAnisotropy = f.bAnisotropicFilter ? f.uMaxAnisotropy : 1;
    c.MaxVertexW = 1e10f;
    c.GuardBandLeft = -8192.0f;
    c.GuardBandTop = -8192.0f;
    c.GuardBandRight = 8192.0f;
    c.GuardBandBottom = 8192.0f;
    c.StencilCaps = D3DSTENCILCAPS_ALL;
    c.FVFCaps = 8 | D3DFVFCAPS_PSIZE;
    // The bit of a texture operation is its D3DTOP value minus 1, so D3DTOP_DISABLE (1) is bit 0.
    // Bump environment mapping, with and without luminance, and premodulation are taken out of the
    // full set.
    c.TextureOpCaps = D3DTEXOPCAPS_ALL & ~((1u << (D3DTOP_BUMPENVMAP - 1)) | (1u << (D3DTOP_BUMPENVMAPLUMINANCE - 1)) |
                                           (1u << (D3DTOP_PREMODULATE - 1)));
    c.MaxTextureBlendStages = 8;
    c.MaxSimultaneousTextures = f.uMaxSimultaneousTextures;
    c.VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                             D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
    c.MaxActiveLights = f.uMaxActiveLights;
    // Zero tells the program that no user clip planes are available; likewise, a
    // MaxVertexBlendMatrixIndex of 0 rules out indexed vertex blending.
    c.MaxUserClipPlanes = 0;
    c.MaxVertexBlendMatrices = f.uMaxVertexBlendMatrices;
    c.MaxVertexBlendMatrixIndex = 0;
    c.MaxPointSize = 64.0f;
    c.MaxPrimitiveCount = f.uMaxPrimitiveCount;
    c.MaxVertexIndex = f.uMaxVertexIndex;
    c.MaxStreams = kMaxStreams;
    c.MaxStreamStride = 255;
    c.VertexShaderVersion = f.dwVertexShaderVersion;
    c.MaxVertexShaderConst = f.uMaxVertexShaderConst;
    c.PixelShaderVersion = f.dwPixelShaderVersion;
    c.PixelShader1xMaxValue = 8.0f;
    // Each adapter is reported as the master of a group of one: adapter 1 gives master 1, position
    // 0, group size 1.
    c.MasterAdapterOrdinal = uAdapter;
    c.AdapterOrdinalInGroup = 0;
    c.NumberOfAdaptersInGroup = 1;
    c.DeclTypes = D3DDTCAPS_UBYTE4 | D3DDTCAPS_UBYTE4N | D3DDTCAPS_SHORT2N | D3DDTCAPS_SHORT4N;
    c.NumSimultaneousRTs = 1;
    c.VS20Caps.NumTemps = 12;
    c.PS20Caps.NumTemps = 12;
    c.PS20Caps.NumInstructionSlots = 96;
    c.MaxVShaderInstructionsExecuted = 65535;
    c.MaxPShaderInstructionsExecuted = 96;
    return c;
}

// Formats with an alpha channel in their 8888 or 1555 layout are absent, so a caller holding such
// a back-buffer format must map it to the X variant first, as CreateDevice does.
bool IsDisplayFormat(D3DFORMAT e) {
    return e == D3DFMT_X8R8G8B8 || e == D3DFMT_X1R5G5B5 || e == D3DFMT_R5G6B5 || e == D3DFMT_A2R10G10B10;
}

// Recognises depth formats by value, including ones a device may not list in vDepthFormats; the
// default facts offer three of them.
bool IsDepthFormat(D3DFORMAT e) {
    switch (e) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D32:
    case D3DFMT_D15S1:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D16:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
        return true;
    default:
        return false;
    }
}

bool IsCompressedFormat(D3DFORMAT e) {
    return e == D3DFMT_DXT1 || e == D3DFMT_DXT2 || e == D3DFMT_DXT3 || e == D3DFMT_DXT4 || e == D3DFMT_DXT5;
}

bool IsKnownImageFormat(D3DFORMAT e) {
    switch (e) {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8:
    case D3DFMT_L8:
    case D3DFMT_A8L8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_A2R10G10B10:
        return true;
    default:
        // Depth and DXT formats are delegated, so extending either of those helpers also widens
        // this test.
        return IsDepthFormat(e) || IsCompressedFormat(e);
    }
}

// The back buffer may differ from the display only by having alpha in place of unused bits; colour
// depths must agree. An X8R8G8B8 display takes A8R8G8B8 but not R5G6B5. Any other display format
// matches nothing, not even itself.
bool BackBufferMatchesDisplay(D3DFORMAT eDisplay, D3DFORMAT eBackBuffer, bool bWindowed) {
    switch (eDisplay) {
    case D3DFMT_X8R8G8B8:
        return eBackBuffer == D3DFMT_X8R8G8B8 || eBackBuffer == D3DFMT_A8R8G8B8;
    case D3DFMT_X1R5G5B5:
        return eBackBuffer == D3DFMT_X1R5G5B5 || eBackBuffer == D3DFMT_A1R5G5B5;
    case D3DFMT_R5G6B5:
        return eBackBuffer == D3DFMT_R5G6B5;
    case D3DFMT_A2R10G10B10:
        return !bWindowed && eBackBuffer == D3DFMT_A2R10G10B10; // full screen only
    default:
        return false;
    }
}

// Usage bits decide before the resource type is looked at, and depth-stencil comes first if both
// bits are set. With the default facts A4R4G4B4 is available as a plain texture but not with
// D3DUSAGE_RENDERTARGET.
HRESULT CheckFormatAgainstFacts(const GfxCapsFacts& f, DWORD dwUsage, D3DRESOURCETYPE eRType, D3DFORMAT eFormat) {
    if ((dwUsage & D3DUSAGE_DEPTHSTENCIL) != 0) {
        return Contains(f.vDepthFormats, eFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    if ((dwUsage & D3DUSAGE_RENDERTARGET) != 0) {
        return Contains(f.vRenderTargetFormats, eFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    switch (eRType) {
    // A surface without a usage bit may be of any texture, render-target or depth format, so D16
    // passes here but fails as a plain texture.
    case D3DRTYPE_SURFACE:
        return Contains(f.vTextureFormats, eFormat) || Contains(f.vRenderTargetFormats, eFormat) ||
                       Contains(f.vDepthFormats, eFormat)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    case D3DRTYPE_TEXTURE:
        return Contains(f.vTextureFormats, eFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    case D3DRTYPE_VERTEXBUFFER:
        return eFormat == D3DFMT_VERTEXDATA ? D3D_OK : D3DERR_NOTAVAILABLE;
    case D3DRTYPE_INDEXBUFFER:
        return eFormat == D3DFMT_INDEX16 || eFormat == D3DFMT_INDEX32 ? D3D_OK : D3DERR_NOTAVAILABLE;
    default:
        return D3DERR_NOTAVAILABLE; // cube and volume textures are not offered
    }
}

// pQualityLevels is optional and is written only on success, so a caller must test the result
// before reading it. The count is one more than the highest valid quality.
HRESULT CheckMultiSampleAgainstFacts(const GfxCapsFacts& f, D3DFORMAT eFormat, D3DMULTISAMPLE_TYPE eType,
                                     DWORD* pQualityLevels) {
    // The format is tested first, so even D3DMULTISAMPLE_NONE fails for a format that is no
    // target, back buffer or depth format, such as DXT1 with the default facts.
    const bool bKnown = Contains(f.vRenderTargetFormats, eFormat) || Contains(f.vBackBufferFormats, eFormat) ||
                        Contains(f.vDepthFormats, eFormat);
    if (!bKnown) {
        return D3DERR_NOTAVAILABLE;
    }
    if (eType == D3DMULTISAMPLE_NONE) {
        if (pQualityLevels != nullptr) {
            *pQualityLevels = 1;
        }
        return D3D_OK;
    }
    // The sample types are listed per device, not per format: a type found here applies to every
    // format that passed the test above. By default 2 and 4 samples succeed, and 3 or 8 fall
    // through to not available.
    for (const GfxCapsFacts::MultiSample& ms : f.vMultiSample) {
        if (ms.eType == eType) {
            if (pQualityLevels != nullptr) {
                *pQualityLevels = ms.dwQualityLevels;
            }
            return D3D_OK;
        }
    }
    return D3DERR_NOTAVAILABLE;
}

} // namespace plat
