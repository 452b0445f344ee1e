// Direct3D 9's default device state, the render-state buckets, and vertex layouts from FVFs and
// declarations.
#include "platform/gfx/gfx_state.h"

#include <cstring>

namespace plat {
namespace {

// Builds the starting device record, sorts render states into dirty buckets, and turns an FVF or
// an element array into the same GfxVertexLayout form. InitDefaultDeviceState zeroes the whole
// record and then writes the defaults that are not zero, with float-valued states kept as raw
// bits. Both layout builders clear their output first and append attributes in order. They rely on
// DeclTypeSize, one to advance its offset and the other to refuse types of size 0. A builder that
// returns false can leave the layout partly filled, so the layout is usable only after true.
DWORD FloatBits(float f) {
    DWORD dw = 0;
    std::memcpy(&dw, &f, sizeof(dw));
    return dw;
}

// Clears all sixteen entries first, so the old contents of the matrix do not matter.
void SetIdentity(D3DMATRIX& m) {
    std::memset(&m, 0, sizeof(m));
    m._11 = m._22 = m._33 = m._44 = 1.0f;
}

} // namespace

// Whatever is not set below means its zero value: handles are "none", lights are unset and
// disabled, flags are false and no FVF is active. The memset must stay first, or it would wipe the
// defaults, and it needs DeviceState to remain plain data without constructors or owning members.
void InitDefaultDeviceState(DeviceState& s) {
    std::memset(&s, 0, sizeof(s));
    DWORD* rs = s.aRender;
    rs[D3DRS_ZENABLE] = D3DZB_TRUE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    // The table holds DWORDs, so 1.0f must go in as its bits, 0x3F800000; a plain conversion would
    // store the integer 1.
    rs[D3DRS_FOGEND] = FloatBits(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MIN] = FloatBits(1.0f);
    rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_DEBUGMONITORTOKEN] = 1;
    rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
    // One bit each for red, green, blue and alpha, so all four channels are written.
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    rs[D3DRS_POSITIONDEGREE] = 3; // cubic
    rs[D3DRS_NORMALDEGREE] = 1;   // linear
    rs[D3DRS_MINTESSELLATIONLEVEL] = FloatBits(1.0f);
    rs[D3DRS_MAXTESSELLATIONLEVEL] = FloatBits(1.0f);
    rs[D3DRS_ADAPTIVETESS_Z] = FloatBits(1.0f);
    rs[D3DRS_CCW_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_COLORWRITEENABLE1] = 0xF;
    rs[D3DRS_COLORWRITEENABLE2] = 0xF;
    rs[D3DRS_COLORWRITEENABLE3] = 0xF;
    rs[D3DRS_BLENDFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;

    // Runs over all 10 stored stages, so that 8 and 9 also hold proper defaults when they are read
    // back.
    for (uint32_t i = 0; i < kMaxBoundStages; ++i) {
        DWORD* ts = s.aStage[i];
        // Only stage 0 starts active. D3DTOP_DISABLE on stage 1 ends the cascade there, so later
        // stages have no effect until stage 1 is enabled.
        ts[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage starts on the coordinate set of its own number: stage 3 reads set 3.
        ts[D3DTSS_TEXCOORDINDEX] = i;
        ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        ts[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    for (uint32_t i = 0; i < kMaxSamplers; ++i) {
        DWORD* ss = s.aSampler[i];
        ss[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        ss[D3DSAMP_MAXANISOTROPY] = 1;
    }
    // Marks all pipeline stages and samplers as changed: 8 stages give 0xFF, 16 samplers give
    // 0xFFFF. Stages 8 and 9 get no bit. The shifts are valid only while both counts stay below
    // 32.
    s.dwStageDirty = (1u << kMaxTextureStages) - 1;
    s.dwSamplerDirty = (1u << kMaxSamplers) - 1;

    // The memset left the matrices all zero, which would map every point to zero, so each one
    // needs an explicit identity.
    SetIdentity(s.matView);
    SetIdentity(s.matProjection);
    for (D3DMATRIX& m : s.aWorld) {
        SetIdentity(m);
    }
    for (D3DMATRIX& m : s.aTextureMatrix) {
        SetIdentity(m);
    }
    // MinZ stays 0, which gives the depth range 0 to 1. The viewport's position and size are still
    // zero when this returns.
    s.viewport.MaxZ = 1.0f;
    s.eIndexFormat = D3DFMT_INDEX16;
}

// A pure lookup that marks nothing itself; the caller merges the returned bit into its mask. Each
// state maps to exactly one bucket, so code that flushes by bucket has to read a state under the
// bucket named here.
GfxDirty RenderStateBucket(D3DRENDERSTATETYPE eState) {
    switch (eState) {
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC:
    case D3DRS_STENCILENABLE:
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
    case D3DRS_STENCILWRITEMASK:
    case D3DRS_TWOSIDEDSTENCILMODE:
    case D3DRS_CCW_STENCILFAIL:
    case D3DRS_CCW_STENCILZFAIL:
    case D3DRS_CCW_STENCILPASS:
    case D3DRS_CCW_STENCILFUNC:
    case D3DRS_DEPTHBIAS:
    case D3DRS_SLOPESCALEDEPTHBIAS:
        return kDirtyDepthStencil;
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_ALPHAREF:
    case D3DRS_ALPHAFUNC:
    case D3DRS_ALPHABLENDENABLE:
    // The texture factor counts as blend state although texture stages read it, so changing it
    // does not raise kDirtyStages.
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_COLORWRITEENABLE:
    case D3DRS_COLORWRITEENABLE1:
    case D3DRS_COLORWRITEENABLE2:
    case D3DRS_COLORWRITEENABLE3:
    case D3DRS_BLENDOP:
    case D3DRS_BLENDFACTOR:
    case D3DRS_SRGBWRITEENABLE:
    case D3DRS_SEPARATEALPHABLENDENABLE:
    case D3DRS_SRCBLENDALPHA:
    case D3DRS_DESTBLENDALPHA:
    case D3DRS_BLENDOPALPHA:
        return kDirtyBlend;
    case D3DRS_FOGENABLE:
    case D3DRS_FOGCOLOR:
    case D3DRS_FOGTABLEMODE:
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_RANGEFOGENABLE:
    case D3DRS_FOGVERTEXMODE:
        return kDirtyFog;
    case D3DRS_SPECULARENABLE:
    case D3DRS_LIGHTING:
    case D3DRS_AMBIENT:
    case D3DRS_COLORVERTEX:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_VERTEXBLEND:
    case D3DRS_INDEXEDVERTEXBLENDENABLE:
    case D3DRS_TWEENFACTOR:
        return kDirtyLighting;
    // The wrap states are not one contiguous range: WRAP0 to WRAP7 are 128 to 135, WRAP8 to WRAP15
    // are 198 to 205. A single range test would not cover them.
    case D3DRS_WRAP0:
    case D3DRS_WRAP1:
    case D3DRS_WRAP2:
    case D3DRS_WRAP3:
    case D3DRS_WRAP4:
    case D3DRS_WRAP5:
    case D3DRS_WRAP6:
    case D3DRS_WRAP7:
    case D3DRS_WRAP8:
    case D3DRS_WRAP9:
    case D3DRS_WRAP10:
    case D3DRS_WRAP11:
    case D3DRS_WRAP12:
    case D3DRS_WRAP13:
    case D3DRS_WRAP14:
    case D3DRS_WRAP15:
        return kDirtySamplers;
    // Any value not listed above lands here, even an unknown one, so a new state that belongs to
    // another bucket needs its own case.
    default:
        return kDirtyRaster;
    }
}

// Packed types such as UDEC3 and DEC3N keep three 10-bit components in one DWORD, hence 4 bytes.
// D3DDECLTYPE_UNUSED falls through to 0, which LayoutFromDeclaration treats as a refusal.
uint32_t DeclTypeSize(uint32_t uType) {
    switch (uType) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
    case D3DDECLTYPE_FLOAT16_2:
        return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
        return 8;
    case D3DDECLTYPE_FLOAT3:
        return 12;
    case D3DDECLTYPE_FLOAT4:
        return 16;
    default:
        return 0;
    }
}

namespace {

// Appends one attribute on stream 0 and advances uOffset past it, so the order of calls fixes the
// vertex layout. With a full table it returns false and changes nothing. LayoutFromFVF can ignore
// the result because it adds at most 15 attributes: position, weights, indices, normal, point
// size, two colours and eight texture sets.
bool AddAttribute(GfxVertexLayout& layout, uint32_t uType, uint32_t uUsage, uint32_t uUsageIndex, uint32_t& uOffset) {
    if (layout.uCount >= kMaxVertexElements) {
        return false;
    }
    GfxVertexAttribute& a = layout.aAttr[layout.uCount++];
    a.byStream = 0;
    a.byType = static_cast<uint8_t>(uType);
    a.byUsage = static_cast<uint8_t>(uUsage);
    a.byUsageIndex = static_cast<uint8_t>(uUsageIndex);
    a.wOffset = static_cast<uint16_t>(uOffset);
    uOffset += DeclTypeSize(uType);
    return true;
}

} // namespace

// Visits the FVF bits in the fixed order in which Direct3D lays out such a vertex, not in the
// order of their bit positions. For XYZ, NORMAL and one two-float texture set, the offsets are 0,
// 12 and 24 and the stride is 32.
bool LayoutFromFVF(DWORD dwFVF, GfxVertexLayout& layout) {
    std::memset(&layout, 0, sizeof(layout));
    layout.dwFVF = dwFVF;
    uint32_t uOffset = 0;
    const DWORD dwPosition = dwFVF & D3DFVF_POSITION_MASK;
    uint32_t uBetas = 0;
    switch (dwPosition) {
    case D3DFVF_XYZ:
        AddAttribute(layout, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, uOffset);
        break;
    case D3DFVF_XYZRHW:
        AddAttribute(layout, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0, uOffset);
        layout.bPretransformed = true;
        break;
    case D3DFVF_XYZW:
        AddAttribute(layout, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0, uOffset);
        break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
        AddAttribute(layout, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, uOffset);
        // XYZRHW is 4 and the codes go up in steps of 2, so XYZB3 (10) gives (10 - 4) / 2 = 3
        // betas.
        uBetas = (dwPosition - D3DFVF_XYZRHW) / 2; // XYZB1 = 6 ... XYZB5 = 14
        break;
    default:
        return false; // no position, or a reserved position code
    }
    if (uBetas != 0) {
        // With a LASTBETA flag the last beta holds four packed indices instead of a weight: XYZB4
        // with LASTBETA_UBYTE4 gives three weights and one index DWORD.
        const bool bIndices = (dwFVF & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        const uint32_t uWeights = bIndices ? uBetas - 1 : uBetas;
        // No element type holds five floats, so XYZB5 is accepted only with a LASTBETA flag.
        if (uWeights > 4) {
            return false;
        }
        if (uWeights != 0) {
            // FLOAT1 to FLOAT4 are consecutive values, so 3 weights select FLOAT1 + 2, which is
            // FLOAT3.
            AddAttribute(layout, D3DDECLTYPE_FLOAT1 + (uWeights - 1), D3DDECLUSAGE_BLENDWEIGHT, 0, uOffset);
        }
        if (bIndices) {
            const uint32_t uType = (dwFVF & D3DFVF_LASTBETA_D3DCOLOR) != 0 ? D3DDECLTYPE_D3DCOLOR : D3DDECLTYPE_UBYTE4;
            AddAttribute(layout, uType, D3DDECLUSAGE_BLENDINDICES, 0, uOffset);
        }
    } else if ((dwFVF & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0) {
        // A LASTBETA flag makes no sense without betas, so the FVF is malformed.
        return false;
    }
    if ((dwFVF & D3DFVF_NORMAL) != 0) {
        AddAttribute(layout, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0, uOffset);
    }
    if ((dwFVF & D3DFVF_PSIZE) != 0) {
        AddAttribute(layout, D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0, uOffset);
    }
    if ((dwFVF & D3DFVF_DIFFUSE) != 0) {
        AddAttribute(layout, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0, uOffset);
    }
    // Both colours share the usage COLOR; usage index 1 tells specular from diffuse.
    if ((dwFVF & D3DFVF_SPECULAR) != 0) {
        AddAttribute(layout, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1, uOffset);
    }
    const uint32_t uTexSets = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // The count field is four bits wide and can say up to 15, but only 8 sets have size bits.
    if (uTexSets > 8) {
        return false;
    }
    for (uint32_t i = 0; i < uTexSets; ++i) {
        static constexpr uint32_t kTypeBySizeCode[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4,
                                                        D3DDECLTYPE_FLOAT1};
        // Each set has a two-bit size code from bit 16 up, and the codes are not in size order: 0
        // is two floats, 1 three, 2 four and 3 one. An FVF without size bits therefore gets two
        // floats per set.
        const uint32_t uCode = (dwFVF >> (16 + 2 * i)) & 3;
        AddAttribute(layout, kTypeBySizeCode[uCode], D3DDECLUSAGE_TEXCOORD, i, uOffset);
    }
    layout.uFvfStride = uOffset;
    return true;
}

// uCount must leave out the D3DDECL_END marker, since its stream 0xFF and unused type would be
// refused. Offsets are taken as given, and dwFVF and uFvfStride stay 0. A count of 0 succeeds with
// an empty layout.
bool LayoutFromDeclaration(const D3DVERTEXELEMENT9* pElements, uint32_t uCount, GfxVertexLayout& layout) {
    std::memset(&layout, 0, sizeof(layout));
    if (uCount > kMaxVertexElements) {
        return false;
    }
    for (uint32_t i = 0; i < uCount; ++i) {
        const D3DVERTEXELEMENT9& e = pElements[i];
        if (e.Stream >= kMaxStreams || DeclTypeSize(e.Type) == 0 || e.Usage > D3DDECLUSAGE_SAMPLE ||
            e.Method != D3DDECLMETHOD_DEFAULT || e.UsageIndex > 15) {
            return false;
        }
        // Compares with earlier elements only, which finds each pair once. The stream is not part
        // of the test, so the same usage and index in two different streams is refused too.
        for (uint32_t j = 0; j < i; ++j) {
            if (pElements[j].Usage == e.Usage && pElements[j].UsageIndex == e.UsageIndex) {
                return false; // D3D refuses a usage given twice
            }
        }
        GfxVertexAttribute& a = layout.aAttr[layout.uCount++];
        a.byStream = static_cast<uint8_t>(e.Stream);
        a.byType = e.Type;
        a.byUsage = e.Usage;
        a.byUsageIndex = e.UsageIndex;
        a.wOffset = e.Offset;
        // One POSITIONT element marks the whole layout as already transformed, as XYZRHW does for
        // an FVF.
        if (e.Usage == D3DDECLUSAGE_POSITIONT) {
            layout.bPretransformed = true;
        }
    }
    return true;
}

} // namespace plat
