// What the GL back end's fixed-function pipeline implements, as packed keys built from the device state:
// exactly the render states, texture-stage operations and arguments, texture-coordinate generation,
// transform counts, light types, fog modes and sampler states the game uses. Anything else is refused
// with D3DERR_NOTAVAILABLE and one log line per distinct value.
#include <cstring>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/gfx_log.h"

namespace plat::gl {
namespace {

// Each check in this file refuses by returning this call's result, so the first state that fails
// decides both the log line and the outcome, and later states go unchecked.
HRESULT Refuse(const char* szWhat, DWORD dwValue) {
    GfxLogOnce("gfx: GL: %s = %u not implemented", szWhat, dwValue);
    return D3DERR_NOTAVAILABLE;
}

// D3DTOP_DISABLE is not in the list, so callers must deal with it before asking. The alpha
// operation is tested with the same list, less the one entry that only makes sense for colour.
bool IsColorOp(DWORD dw) {
    switch (dw) {
    case D3DTOP_SELECTARG1:
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_ADDSIGNED2X:
    case D3DTOP_ADDSMOOTH:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
    case D3DTOP_DOTPRODUCT3:
        return true;
    default:
        return false;
    }
}

// An argument the operation ignores is neither validated nor stored by BuildFragmentKey, so a
// stale value in it cannot refuse a draw.
bool ReadsSecondArgument(DWORD dwOp) {
    return dwOp != D3DTOP_SELECTARG1 && dwOp != D3DTOP_DISABLE;
}

// Compares the whole value, so an argument carrying a modifier bit such as D3DTA_COMPLEMENT or
// D3DTA_ALPHAREPLICATE fails, as do the specular, temporary and constant arguments.
bool IsArgument(DWORD dw) {
    return dw == D3DTA_DIFFUSE || dw == D3DTA_CURRENT || dw == D3DTA_TEXTURE || dw == D3DTA_TFACTOR;
}

// D3DDECLTYPE_FLOAT1 to FLOAT4 are numbered 0 to 3, so the type plus one is the component count:
// FLOAT2 is 1 and gives 2. The packed, short and half types give 0, which the caller treats as a
// refusal.
uint8_t ComponentsOf(uint8_t byType) {
    return byType <= D3DDECLTYPE_FLOAT4 ? static_cast<uint8_t>(byType + 1) : 0;
}

} // namespace

// A byte left unset would take part in the comparison, which is why the builders zero the whole
// key before filling it. A field wider than a byte could bring in padding and break this.
bool FfVertexKey::operator==(const FfVertexKey& o) const {
    return std::memcmp(this, &o, sizeof(*this)) == 0;
}

// The padding bytes at the end of the key are compared as well, so they must stay zero.
bool FfFragmentKey::operator==(const FfFragmentKey& o) const {
    return std::memcmp(this, &o, sizeof(*this)) == 0;
}

namespace {

// Folds in one byte at a time, xor before multiply in the manner of FNV-1a, with the product
// wrapping at 64 bits. It must cover the same bytes as the memcmp in operator==, so that equal
// keys land in the same bucket.
size_t HashBytes(const void* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ pb[i]) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

} // namespace

size_t KeyHash::operator()(const FfVertexKey& k) const {
    return HashBytes(&k, sizeof(k));
}

size_t KeyHash::operator()(const FfFragmentKey& k) const {
    return HashBytes(&k, sizeof(k));
}

// Covers the states that do not end up in a key. A state that has no effect under the current
// settings is skipped: blend factors count only while blending is on, and vertex blending only
// when no vertex shader replaces the fixed pipeline.
HRESULT CheckFixedStates(const DeviceState& s, bool bFixedVertex) {
    const DWORD* rs = s.aRender;
    if (rs[D3DRS_ALPHABLENDENABLE] != 0) {
        for (D3DRENDERSTATETYPE e : {D3DRS_SRCBLEND, D3DRS_DESTBLEND}) {
            // The accepted factors are contiguous, from D3DBLEND_ZERO (1) to D3DBLEND_INVDESTCOLOR
            // (10). Saturated source alpha (11) and the constant blend factors lie above the range
            // and are refused.
            if (rs[e] < D3DBLEND_ZERO || rs[e] > D3DBLEND_INVDESTCOLOR) {
                return Refuse(e == D3DRS_SRCBLEND ? "D3DRS_SRCBLEND" : "D3DRS_DESTBLEND", rs[e]);
            }
        }
        if (rs[D3DRS_BLENDOP] != D3DBLENDOP_ADD) {
            return Refuse("D3DRS_BLENDOP", rs[D3DRS_BLENDOP]);
        }
        if (rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0) {
            return Refuse("D3DRS_SEPARATEALPHABLENDENABLE", rs[D3DRS_SEPARATEALPHABLENDENABLE]);
        }
    }
    struct Off {
        D3DRENDERSTATETYPE e;
        DWORD dwWanted;
        const char* szName;
    };
    // Each row names a state with the single value accepted for it. The write mask 0xF means all
    // four channels. The two depth biases are floats stored as raw bits, so the comparison accepts
    // only positive zero: -0.0f is 0x80000000 and is refused.
    static constexpr Off s_aOff[] = {
        {D3DRS_STENCILENABLE, 0, "D3DRS_STENCILENABLE"},
        {D3DRS_FILLMODE, D3DFILL_SOLID, "D3DRS_FILLMODE"},
        {D3DRS_COLORWRITEENABLE, 0xF, "D3DRS_COLORWRITEENABLE"},
        {D3DRS_SCISSORTESTENABLE, 0, "D3DRS_SCISSORTESTENABLE"},
        {D3DRS_DEPTHBIAS, 0, "D3DRS_DEPTHBIAS"},
        {D3DRS_SLOPESCALEDEPTHBIAS, 0, "D3DRS_SLOPESCALEDEPTHBIAS"},
        {D3DRS_POINTSPRITEENABLE, 0, "D3DRS_POINTSPRITEENABLE"},
        {D3DRS_POINTSCALEENABLE, 0, "D3DRS_POINTSCALEENABLE"},
        {D3DRS_ANTIALIASEDLINEENABLE, 0, "D3DRS_ANTIALIASEDLINEENABLE"},
        {D3DRS_WRAP0, 0, "D3DRS_WRAP0"},
        {D3DRS_WRAP1, 0, "D3DRS_WRAP1"},
        {D3DRS_WRAP2, 0, "D3DRS_WRAP2"},
        {D3DRS_WRAP3, 0, "D3DRS_WRAP3"},
        {D3DRS_WRAP4, 0, "D3DRS_WRAP4"},
        {D3DRS_WRAP5, 0, "D3DRS_WRAP5"},
        {D3DRS_WRAP6, 0, "D3DRS_WRAP6"},
        {D3DRS_WRAP7, 0, "D3DRS_WRAP7"},
    };
    for (const Off& o : s_aOff) {
        if (rs[o.e] != o.dwWanted) {
            return Refuse(o.szName, rs[o.e]);
        }
    }
    // Only per-pixel table fog is refused here; the vertex fog mode is judged in BuildVertexKey.
    // With fog off, a leftover table mode does no harm and is ignored.
    if (rs[D3DRS_FOGENABLE] != 0 && rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
        return Refuse("D3DRS_FOGTABLEMODE", rs[D3DRS_FOGTABLEMODE]);
    }
    if (bFixedVertex) {
        if (rs[D3DRS_VERTEXBLEND] != D3DVBF_DISABLE) {
            return Refuse("D3DRS_VERTEXBLEND", rs[D3DRS_VERTEXBLEND]);
        }
        if (rs[D3DRS_INDEXEDVERTEXBLENDENABLE] != 0) {
            return Refuse("D3DRS_INDEXEDVERTEXBLENDENABLE", rs[D3DRS_INDEXEDVERTEXBLENDENABLE]);
        }
    }
    return D3D_OK;
}

// Takes the state array of one sampler, indexed by D3DSAMP_ values. The third address coordinate
// is not examined.
HRESULT CheckSamplerStates(const DWORD* ss) {
    // D3DTEXF_NONE (0) is refused for minification, while the mip filter below accepts it, since
    // there it means that no mip levels are used.
    if (ss[D3DSAMP_MINFILTER] < D3DTEXF_POINT || ss[D3DSAMP_MINFILTER] > D3DTEXF_ANISOTROPIC) {
        return Refuse("D3DSAMP_MINFILTER", ss[D3DSAMP_MINFILTER]);
    }
    // Anisotropic magnification is linear magnification with the stage's anisotropy.
    if (ss[D3DSAMP_MAGFILTER] != D3DTEXF_POINT && ss[D3DSAMP_MAGFILTER] != D3DTEXF_LINEAR &&
        ss[D3DSAMP_MAGFILTER] != D3DTEXF_ANISOTROPIC) {
        return Refuse("D3DSAMP_MAGFILTER", ss[D3DSAMP_MAGFILTER]);
    }
    if (ss[D3DSAMP_MIPFILTER] > D3DTEXF_LINEAR) {
        return Refuse("D3DSAMP_MIPFILTER", ss[D3DSAMP_MIPFILTER]);
    }
    // Mirror, border and mirror-once addressing are refused.
    for (D3DSAMPLERSTATETYPE e : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV}) {
        if (ss[e] != D3DTADDRESS_WRAP && ss[e] != D3DTADDRESS_CLAMP) {
            return Refuse(e == D3DSAMP_ADDRESSU ? "D3DSAMP_ADDRESSU" : "D3DSAMP_ADDRESSV", ss[e]);
        }
    }
    // The bias is a float held as raw bits, so only positive zero passes; -0.5f arrives as
    // 0xBF000000.
    if (ss[D3DSAMP_MIPMAPLODBIAS] != 0) {
        return Refuse("D3DSAMP_MIPMAPLODBIAS", ss[D3DSAMP_MIPMAPLODBIAS]);
    }
    if (ss[D3DSAMP_MAXMIPLEVEL] != 0) {
        return Refuse("D3DSAMP_MAXMIPLEVEL", ss[D3DSAMP_MAXMIPLEVEL]);
    }
    return D3D_OK;
}

// GL returns an alpha of 1 when it samples a format that stores none. A format missing from this
// list merely gives false, which costs the shortcut in BuildFragmentKey but does not change the
// picture.
bool SamplesOpaqueAlpha(GLint nInternal) {
    return nInternal == GL_RGB8 || nInternal == GL_RGB5 || nInternal == GL_RGB565 || nInternal == GL_LUMINANCE8;
}

namespace {

// Whether a stage argument's alpha is exactly 1 (bCurrent: the current alpha's).
bool ArgumentAlphaIsOne(const DeviceState& s, uint32_t uStage, DWORD dwArg, bool bCurrent, uint32_t dwOpaqueTextures) {
    switch (dwArg) {
    case D3DTA_TEXTURE:
        // Bit n of the mask stands for stage n, so stage 2 tests the value 4. With no texture
        // bound the answer is false whatever the mask says.
        return s.aTexture[uStage] != 0 && (dwOpaqueTextures & (1u << uStage)) != 0;
    case D3DTA_TFACTOR:
        // The factor is packed as ARGB, so the top byte is its alpha: 0xFF804020 counts as opaque,
        // 0xFE804020 does not.
        return (s.aRender[D3DRS_TEXTUREFACTOR] >> 24) == 0xFF;
    case D3DTA_CURRENT:
        return bCurrent;
    default:
        return false; // the diffuse alpha comes from the vertices
    }
}

// The alpha test against an alpha of 255, as the fragment program compares it.
bool AlphaTestPassesOpaque(DWORD dwFunc, DWORD dwRef) {
    // Only the low byte of the reference counts, so 0x1FF compares as 255. As r cannot exceed 255,
    // LESS never passes here and LESSEQUAL passes only for r = 255.
    const DWORD r = dwRef & 0xFF;
    switch (dwFunc) {
    case D3DCMP_NEVER:
        return false;
    case D3DCMP_LESS:
        return 255 < r;
    case D3DCMP_EQUAL:
        return r == 255;
    case D3DCMP_LESSEQUAL:
        return 255 <= r;
    case D3DCMP_GREATER:
        return 255 > r;
    case D3DCMP_NOTEQUAL:
        return r != 255;
    case D3DCMP_GREATEREQUAL:
        return true;
    default:
        return true;
    }
}

} // namespace

// Walks the stages in order, validating and packing each one while tracking whether the alpha is
// still known to be 1; that knowledge then decides the alpha test and the discard at the end. A
// refusal can leave the key half filled, so it may be used only after D3D_OK.
HRESULT BuildFragmentKey(const DeviceState& s, bool bVertexShader, uint32_t dwOpaqueTextures, FfFragmentKey& key) {
    // Stages past the last active one, unread arguments and padding keep this zero. Without it,
    // equal states could hash and compare as different keys.
    std::memset(&key, 0, sizeof(key));
    // Whether the current alpha is exactly 1 after each stage; it starts as the diffuse alpha.
    bool bAlphaOne = false;
    uint32_t i = 0;
    for (; i < kMaxTextureStages; ++i) {
        const DWORD* ts = s.aStage[i];
        const DWORD dwColorOp = ts[D3DTSS_COLOROP];
        // The first disabled colour operation ends the cascade, so later stages are neither
        // checked nor stored, even if they hold valid operations.
        if (dwColorOp == D3DTOP_DISABLE) {
            break;
        }
        if (!IsColorOp(dwColorOp)) {
            return Refuse("D3DTSS_COLOROP", dwColorOp);
        }
        const DWORD dwAlphaOp = ts[D3DTSS_ALPHAOP];
        // A disabled alpha operation is accepted and lets the current alpha through.
        // MODULATEALPHA_ADDCOLOR is a colour-only operation, hence the extra test.
        if (dwAlphaOp != D3DTOP_DISABLE && (!IsColorOp(dwAlphaOp) || dwAlphaOp == D3DTOP_MODULATEALPHA_ADDCOLOR)) {
            return Refuse("D3DTSS_ALPHAOP", dwAlphaOp);
        }
        FfStageKey& k = key.aStage[i];
        k.byColorOp = static_cast<uint8_t>(dwColorOp);
        k.byAlphaOp = static_cast<uint8_t>(dwAlphaOp);
        struct Arg {
            DWORD dwState;
            bool bRead;
            uint8_t* pby;
            const char* szName;
        };
        // Pairs each argument with whether its operation reads it. An unread one stays 0 in the
        // key, so SELECTARG1 gives the same key whether COLORARG2 is D3DTA_CURRENT or
        // D3DTA_TEXTURE.
        const Arg aArgs[] = {
            {D3DTSS_COLORARG1, true, &k.byColorArg1, "D3DTSS_COLORARG1"},
            {D3DTSS_COLORARG2, ReadsSecondArgument(dwColorOp), &k.byColorArg2, "D3DTSS_COLORARG2"},
            {D3DTSS_ALPHAARG1, dwAlphaOp != D3DTOP_DISABLE, &k.byAlphaArg1, "D3DTSS_ALPHAARG1"},
            {D3DTSS_ALPHAARG2, ReadsSecondArgument(dwAlphaOp), &k.byAlphaArg2, "D3DTSS_ALPHAARG2"},
        };
        bool bReadsTexture = false;
        for (const Arg& a : aArgs) {
            if (!a.bRead) {
                continue;
            }
            if (!IsArgument(ts[a.dwState])) {
                return Refuse(a.szName, ts[a.dwState]);
            }
            *a.pby = static_cast<uint8_t>(ts[a.dwState]);
            bReadsTexture = bReadsTexture || ts[a.dwState] == D3DTA_TEXTURE;
        }
        if (ts[D3DTSS_RESULTARG] != D3DTA_CURRENT) {
            return Refuse("D3DTSS_RESULTARG", ts[D3DTSS_RESULTARG]);
        }
        // Zero covers both a stage that reads no texture and one that reads a missing one; the
        // tests below tell them apart by the arguments.
        k.byTexture = bReadsTexture && s.aTexture[i] != 0 ? 1 : 0;
        // As the fragment program computes the stage: a dot product replaces the alpha too, a stage that
        // reads a missing texture passes the current colour on.
        const bool bColorTex = k.byColorArg1 == D3DTA_TEXTURE || k.byColorArg2 == D3DTA_TEXTURE;
        // The argument bytes are used instead of the raw states, so an unread argument, stored as
        // 0 (D3DTA_DIFFUSE), is not mistaken for a texture.
        const bool bAlphaTex =
            dwAlphaOp != D3DTOP_DISABLE && (k.byAlphaArg1 == D3DTA_TEXTURE || k.byAlphaArg2 == D3DTA_TEXTURE);
        if (dwColorOp == D3DTOP_DOTPRODUCT3 && (!bColorTex || k.byTexture != 0)) {
            bAlphaOne = false;
        } else if (dwAlphaOp != D3DTOP_DISABLE && (!bAlphaTex || k.byTexture != 0)) {
            const bool b1 = ArgumentAlphaIsOne(s, i, k.byAlphaArg1, bAlphaOne, dwOpaqueTextures);
            const bool b2 = ArgumentAlphaIsOne(s, i, k.byAlphaArg2, bAlphaOne, dwOpaqueTextures);
            // Only selection and plain modulation are followed, since 1 x 1 is 1. Other operations
            // count as not opaque even where they would saturate to 1, which at worst keeps an
            // alpha test that was not needed. If neither branch runs, the previous alpha carries
            // on.
            bAlphaOne = dwAlphaOp == D3DTOP_SELECTARG1 ? b1 : dwAlphaOp == D3DTOP_MODULATE ? b1 && b2 : false;
        }
        // Fixed-function vertices come out per stage; a vertex shader's are picked by the stage's index.
        k.byCoord = static_cast<uint8_t>(bVertexShader ? (ts[D3DTSS_TEXCOORDINDEX] & 7) : i);
    }
    // The loop index stops at the first disabled stage, so it equals the number of active stages.
    key.byStages = static_cast<uint8_t>(i);
    const DWORD* rs = s.aRender;
    key.bySpecular = rs[D3DRS_SPECULARENABLE] != 0 ? 1 : 0;
    if (!bVertexShader) {
        // Fixed-function vertices without a specular colour and without lighting give a specular of 0.
        bool bSpecularColour = false;
        for (uint32_t a = 0; a < s.layout.uCount; ++a) {
            const GfxVertexAttribute& attr = s.layout.aAttr[a];
            bSpecularColour = bSpecularColour || (attr.byUsage == D3DDECLUSAGE_COLOR && attr.byUsageIndex == 1);
        }
        const bool bLit = !s.layout.bPretransformed && rs[D3DRS_LIGHTING] != 0;
        // Clearing the flag lets draws that differ only in a specular enable without effect share
        // a program.
        if (!bSpecularColour && !bLit) {
            key.bySpecular = 0;
        }
    }
    key.byFog = rs[D3DRS_FOGENABLE] != 0 ? 1 : 0;
    // An alpha of exactly 1 meets the test the same way for every fragment: a test that always passes is left out.
    if (rs[D3DRS_ALPHATESTENABLE] != 0 && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS &&
        !(bAlphaOne && AlphaTestPassesOpaque(rs[D3DRS_ALPHAFUNC], rs[D3DRS_ALPHAREF]))) {
        // Only the function is stored, not the reference. With an opaque alpha, GREATER against
        // 0x80 is 255 > 128, so the test is dropped and this stays 0; against 0xFF it fails and
        // the test remains.
        key.byAlphaFunc = static_cast<uint8_t>(rs[D3DRS_ALPHAFUNC]);
    }
    key.byFlat = !bVertexShader && rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
    // Source alpha with its inverse or one: an alpha of 0 blends to the target's own value, alpha included.
    const bool bNoDepthWrite = rs[D3DRS_ZENABLE] == D3DZB_FALSE || rs[D3DRS_ZWRITEENABLE] == 0;
    // With alpha 0 the blend gives source x 0 + target x 1, which is the target itself. Discarding
    // would lose a depth value if depth were written, so that case is excluded, and an alpha known
    // to be 1 would make the check pointless.
    if (rs[D3DRS_ALPHABLENDENABLE] != 0 && rs[D3DRS_SRCBLEND] == D3DBLEND_SRCALPHA &&
        (rs[D3DRS_DESTBLEND] == D3DBLEND_INVSRCALPHA || rs[D3DRS_DESTBLEND] == D3DBLEND_ONE) && bNoDepthWrite &&
        !bAlphaOne) {
        key.byDiscardClear = 1;
    }
    return D3D_OK;
}

// The vertex attributes are scanned first because the later steps depend on them: material sources
// need to know which colours exist, and stage coordinates need the size of each set. As with the
// fragment key, the result is valid only after D3D_OK.
HRESULT BuildVertexKey(const DeviceState& s, uint32_t uTexcoordMask, FfVertexKey& key) {
    std::memset(&key, 0, sizeof(key));
    const GfxVertexLayout& layout = s.layout;
    // A layout without an FVF code skips these checks and is judged by its attributes alone.
    if (layout.dwFVF != 0) {
        const DWORD dwPosition = layout.dwFVF & D3DFVF_POSITION_MASK;
        if (dwPosition == D3DFVF_XYZW) {
            return Refuse("FVF position D3DFVF_XYZW", layout.dwFVF);
        }
        if ((layout.dwFVF & D3DFVF_PSIZE) != 0) {
            return Refuse("FVF with D3DFVF_PSIZE", layout.dwFVF);
        }
        if ((layout.dwFVF & D3DFVF_LASTBETA_D3DCOLOR) != 0) {
            return Refuse("FVF with D3DFVF_LASTBETA_D3DCOLOR", layout.dwFVF);
        }
    }
    bool bPosition = false;
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const GfxVertexAttribute& a = layout.aAttr[i];
        switch (a.byUsage) {
        case D3DDECLUSAGE_POSITION:
        case D3DDECLUSAGE_POSITIONT:
            if (a.byUsageIndex == 0) {
                const bool bT = a.byUsage == D3DDECLUSAGE_POSITIONT;
                // A pre-transformed position needs four floats, the fourth being the reciprocal w;
                // an ordinary one needs exactly three. Positions with a usage index above 0 are
                // ignored.
                if (a.byType != (bT ? D3DDECLTYPE_FLOAT4 : D3DDECLTYPE_FLOAT3)) {
                    return Refuse("fixed-function position of declaration type", a.byType);
                }
                bPosition = true;
            }
            break;
        case D3DDECLUSAGE_NORMAL:
            // A normal of another type or index is ignored, not refused, and leaves an earlier
            // match standing.
            key.byNormal = a.byUsageIndex == 0 && a.byType == D3DDECLTYPE_FLOAT3 ? 1 : key.byNormal;
            break;
        case D3DDECLUSAGE_COLOR:
            // Index 0 is the diffuse colour and index 1 the specular one. Higher indices are
            // skipped whatever their type.
            if (a.byType != D3DDECLTYPE_D3DCOLOR && a.byUsageIndex < 2) {
                return Refuse("fixed-function colour of declaration type", a.byType);
            }
            (a.byUsageIndex == 0 ? key.byDiffuse : key.bySpecular) |= a.byUsageIndex < 2 ? 1 : 0;
            break;
        case D3DDECLUSAGE_TEXCOORD:
            if (a.byUsageIndex < 8) {
                if (ComponentsOf(a.byType) == 0) {
                    return Refuse("fixed-function texture coordinates of declaration type", a.byType);
                }
                key.abySetSize[a.byUsageIndex] = ComponentsOf(a.byType);
            }
            break;
        default:
            break; // blend weights and indices: vertex blending is off
        }
    }
    // This is an invalid call, not a missing feature, so it returns a different error from the
    // refusals.
    if (!bPosition) {
        GfxLogOnce("gfx: GL: fixed-function vertices without a position");
        return D3DERR_INVALIDCALL;
    }
    key.byPretransformed = layout.bPretransformed ? 1 : 0;
    const DWORD* rs = s.aRender;
    const bool bTransformed = !layout.bPretransformed;
    // Pre-transformed vertices are never lit, so their lighting fields stay 0 whatever the render
    // states say.
    if (bTransformed && rs[D3DRS_LIGHTING] != 0) {
        key.byLighting = 1;
        for (uint32_t i = 0; i < kMaxLights; ++i) {
            const GfxLightSlot& l = s.aLight[i];
            if (!l.bEnabled) {
                continue;
            }
            // The type is stored under the light's own slot, so the same lights in other slots
            // make a different key. Spot lights are refused, but only if enabled.
            if (l.light.Type == D3DLIGHT_DIRECTIONAL) {
                key.abyLight[i] = 1;
            } else if (l.light.Type == D3DLIGHT_POINT) {
                key.abyLight[i] = 2;
            } else {
                return Refuse("D3DLIGHT9 Type", l.light.Type);
            }
        }
        if (rs[D3DRS_LOCALVIEWER] == 0) {
            return Refuse("D3DRS_LOCALVIEWER", rs[D3DRS_LOCALVIEWER]);
        }
        key.byNormalize = rs[D3DRS_NORMALIZENORMALS] != 0 ? 1 : 0;
        key.byLocalViewer = 1;
        key.bySpecularEnable = rs[D3DRS_SPECULARENABLE] != 0 ? 1 : 0;
        // The order must match abyMaterialSource: diffuse, specular, ambient, emissive.
        const D3DRENDERSTATETYPE aSources[4] = {D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE,
                                                D3DRS_AMBIENTMATERIALSOURCE, D3DRS_EMISSIVEMATERIALSOURCE};
        for (int i = 0; i < 4; ++i) {
            // With D3DRS_COLORVERTEX off, all four sources come from the material. With it on, a
            // diffuse source of D3DMCS_COLOR1 survives only if the scan above found a diffuse
            // colour.
            DWORD dw = rs[D3DRS_COLORVERTEX] != 0 ? rs[aSources[i]] : D3DMCS_MATERIAL;
            // A vertex colour the vertices do not carry falls back to the material's.
            if ((dw == D3DMCS_COLOR1 && key.byDiffuse == 0) || (dw == D3DMCS_COLOR2 && key.bySpecular == 0)) {
                dw = D3DMCS_MATERIAL;
            }
            key.abyMaterialSource[i] = static_cast<uint8_t>(dw);
        }
    }
    if (rs[D3DRS_FOGENABLE] != 0) {
        const DWORD dwMode = rs[D3DRS_FOGVERTEXMODE];
        // Linear fog needs a camera-space distance, which pre-transformed vertices lack, so they
        // take the next branch. So do transformed vertices with the mode set to D3DFOG_NONE. The
        // exponential modes are refused.
        if (dwMode == D3DFOG_LINEAR && bTransformed) {
            key.byFog = rs[D3DRS_RANGEFOGENABLE] != 0 ? 2 : 1;
        } else if (dwMode == D3DFOG_NONE || dwMode == D3DFOG_LINEAR) {
            key.byFog = 3; // the vertices' own factor in the specular alpha (pre-transformed vertices)
        } else {
            return Refuse("D3DRS_FOGVERTEXMODE", dwMode);
        }
    }
    key.byFlat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        // Zero would mean set 0, so "no set" needs its own marker. A stage outside the mask keeps
        // it, and its coordinate states are neither checked nor stored.
        key.abyStageSet[i] = 0xFF;
        if ((uTexcoordMask & (1u << i)) == 0) {
            continue;
        }
        const DWORD dwIndex = s.aStage[i][D3DTSS_TEXCOORDINDEX];
        // The low word is the set and the high word the generator: 0x00020001 splits into set 1
        // and D3DTSS_TCI_CAMERASPACEPOSITION, giving generation 1.
        const DWORD dwSet = dwIndex & 0xFFFF;
        const DWORD dwGen = dwIndex & 0xFFFF0000u;
        const DWORD dwFlags = s.aStage[i][D3DTSS_TEXTURETRANSFORMFLAGS];
        // Must come before abySetSize is indexed with this value, as that array has eight entries.
        if (dwSet >= 8) {
            return Refuse("D3DTSS_TEXCOORDINDEX", dwIndex);
        }
        if (!bTransformed) {
            // Pre-transformed vertices have no camera space: their coordinates pass unchanged.
            key.abyStageSet[i] = key.abySetSize[dwSet] != 0 ? static_cast<uint8_t>(dwSet) : 0xFF;
            continue;
        }
        if (dwGen == D3DTSS_TCI_PASSTHRU) {
            key.abyStageGen[i] = 0;
        } else if (dwGen == D3DTSS_TCI_CAMERASPACEPOSITION) {
            key.abyStageGen[i] = 1;
        } else if (dwGen == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR) {
            key.abyStageGen[i] = 2;
        } else {
            return Refuse("D3DTSS_TEXCOORDINDEX generation", dwGen);
        }
        // D3DTTFF_DISABLE to D3DTTFF_COUNT4 are 0 to 4, so an accepted value is itself the count
        // stored below. Projection adds 256: COUNT3 with it is 259 and is refused.
        if ((dwFlags & D3DTTFF_PROJECTED) != 0 || dwFlags > D3DTTFF_COUNT4) {
            return Refuse("D3DTSS_TEXTURETRANSFORMFLAGS", dwFlags);
        }
        if (key.abyStageGen[i] == 0 && key.abySetSize[dwSet] == 0) {
            continue; // the set is missing: the stage reads (0, 0, 0, 1)
        }
        // A generated coordinate reads no set, so a fixed 0 keeps the ignored index out of the
        // key. It must not be 0xFF, which would leave the output at its default.
        key.abyStageSet[i] = key.abyStageGen[i] == 0 ? static_cast<uint8_t>(dwSet) : 0;
        key.abyStageCount[i] = static_cast<uint8_t>(dwFlags);
    }
    return D3D_OK;
}

} // namespace plat::gl
