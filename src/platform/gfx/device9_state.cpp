// The device's fixed-function state: render, texture-stage and sampler states with their value
// checks, textures, transforms, lights, material, viewport. Values the pipeline does not implement
// are refused with D3DERR_NOTAVAILABLE and one log line per distinct value.
#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_log.h"

namespace plat {
namespace {

// Both bounds are inclusive. Most D3D9 enums used with it start at 1, so a zero value is refused
// without a test of its own.
bool InRange(DWORD v, DWORD lo, DWORD hi) {
    return v >= lo && v <= hi;
}

// D3D9's state numbers have gaps that an array bound alone would let through: 138 lies between the
// ranges 128 to 137 and 139 to 143, so it is unknown.
bool IsKnownRenderState(DWORD s) {
    switch (s) {
    case 7:
    case 8:
    case 9:
    case 14:
    case 15:
    case 16:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 48:
        return true;
    default:
        return InRange(s, 52, 60) || InRange(s, 128, 137) || InRange(s, 139, 143) || InRange(s, 145, 148) ||
               InRange(s, 151, 152) || InRange(s, 154, 163) || InRange(s, 165, 168) || InRange(s, 170, 176) ||
               InRange(s, 178, 195) || InRange(s, 198, 209);
    }
}

// D3D_OK, D3DERR_INVALIDCALL for a value D3D9 does not define, D3DERR_NOTAVAILABLE for one it defines
// and this pipeline does not implement.
HRESULT CheckRenderStateValue(DWORD s, DWORD v) {
    switch (s) {
    case D3DRS_ZENABLE:
        // D3DZB_TRUE is 1 and D3DZB_USEW is 2, so 0 and 1 pass, 2 is known but not implemented,
        // and 3 is invalid.
        return v <= D3DZB_TRUE ? D3D_OK : v == D3DZB_USEW ? D3DERR_NOTAVAILABLE : D3DERR_INVALIDCALL;
    case D3DRS_FILLMODE:
        return InRange(v, D3DFILL_POINT, D3DFILL_SOLID) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_SHADEMODE:
        return InRange(v, D3DSHADE_FLAT, D3DSHADE_GOURAUD) ? D3D_OK
               : v == D3DSHADE_PHONG                       ? D3DERR_NOTAVAILABLE
                                                           : D3DERR_INVALIDCALL;
    case D3DRS_CULLMODE:
        // D3DCULL_NONE is 1, not 0, so a zero cull mode is an invalid call rather than "no
        // culling".
        return InRange(v, D3DCULL_NONE, D3DCULL_CCW) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_ZFUNC:
    case D3DRS_ALPHAFUNC:
    case D3DRS_STENCILFUNC:
    case D3DRS_CCW_STENCILFUNC:
        return InRange(v, D3DCMP_NEVER, D3DCMP_ALWAYS) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_SRCBLENDALPHA:
    case D3DRS_DESTBLENDALPHA:
        return InRange(v, D3DBLEND_ZERO, D3DBLEND_INVBLENDFACTOR) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_BLENDOP:
    case D3DRS_BLENDOPALPHA:
        return InRange(v, D3DBLENDOP_ADD, D3DBLENDOP_MAX) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_CCW_STENCILFAIL:
    case D3DRS_CCW_STENCILZFAIL:
    case D3DRS_CCW_STENCILPASS:
        return InRange(v, D3DSTENCILOP_KEEP, D3DSTENCILOP_DECR) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_FOGTABLEMODE:
    case D3DRS_FOGVERTEXMODE:
        // D3DFOG_NONE is 0, so an upper bound is enough here; the same holds for the material
        // sources below, where D3DMCS_MATERIAL is 0.
        return v <= D3DFOG_LINEAR ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
        return v <= D3DMCS_COLOR2 ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DRS_VERTEXBLEND:
        // The valid values are not contiguous: 0 to 3 name weight counts, D3DVBF_TWEENING is 255
        // and D3DVBF_0WEIGHTS is 256. So 256 passes, 255 is not implemented and 4 is invalid.
        return v <= D3DVBF_3WEIGHTS || v == D3DVBF_0WEIGHTS ? D3D_OK
               : v == D3DVBF_TWEENING                       ? D3DERR_NOTAVAILABLE
                                                            : D3DERR_INVALIDCALL;
    // Features this layer leaves out: user clip planes, sRGB writes, tessellation.
    case D3DRS_CLIPPLANEENABLE:
    case D3DRS_SRGBWRITEENABLE:
    case D3DRS_PATCHEDGESTYLE:
    case D3DRS_ENABLEADAPTIVETESSELLATION:
        return v == 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
    case D3DRS_POSITIONDEGREE:
        // 3 is D3DDEGREE_CUBIC, the D3D9 default, and 1 below is D3DDEGREE_LINEAR, the default for
        // normals. A program that writes the defaults back therefore succeeds.
        return v == 3 ? D3D_OK : D3DERR_NOTAVAILABLE;
    case D3DRS_NORMALDEGREE:
        return v == 1 ? D3D_OK : D3DERR_NOTAVAILABLE;
    default:
        // The remaining states take any value: among them are colours, masks and floats passed as
        // their bit patterns, which have no range to test.
        return D3D_OK;
    }
}

// The three ranges are 1 to 11, 22 to 24 and 26 to 28, with D3DTSS_CONSTANT at 32. Type 0 and the
// gaps, such as 25, are refused.
bool IsKnownStageState(DWORD t) {
    return InRange(t, D3DTSS_COLOROP, D3DTSS_TEXCOORDINDEX) || InRange(t, D3DTSS_BUMPENVLSCALE, 24) ||
           InRange(t, D3DTSS_COLORARG0, D3DTSS_RESULTARG) || t == D3DTSS_CONSTANT;
}

// An argument is a source selector in the low four bits plus two optional modifier bits. 0x12 is
// texture (2) with complement (0x10) and passes; 0x07 fails because no selector lies above
// D3DTA_CONSTANT (6), and 0x40 fails because it is outside the mask.
HRESULT CheckArgument(DWORD v, bool bResult) {
    if ((v & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) != 0 ||
        (v & D3DTA_SELECTMASK) > D3DTA_CONSTANT) {
        return D3DERR_INVALIDCALL;
    }
    // A result names a register to write, so the whole value is compared, not just the selector:
    // D3DTA_CURRENT (1) passes, while 0x11, the same register with complement, is refused.
    if (bResult && v != D3DTA_CURRENT && v != D3DTA_TEMP) {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT CheckStageStateValue(DWORD t, DWORD v) {
    switch (t) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP:
        // The range test comes first so that an undefined operation is an invalid call; the three
        // operations picked out below are defined by D3D9 and only lack an implementation.
        if (!InRange(v, D3DTOP_DISABLE, D3DTOP_LERP)) {
            return D3DERR_INVALIDCALL;
        }
        return v == D3DTOP_BUMPENVMAP || v == D3DTOP_BUMPENVMAPLUMINANCE || v == D3DTOP_PREMODULATE
                   ? D3DERR_NOTAVAILABLE
                   : D3D_OK;
    case D3DTSS_COLORARG0:
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG0:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
        return CheckArgument(v, false);
    case D3DTSS_RESULTARG:
        return CheckArgument(v, true);
    case D3DTSS_TEXCOORDINDEX:
        // The low 16 bits hold the coordinate set and the high 16 bits the generation mode.
        // 0x00020001 is set 1 with mode 2 and passes; 8 fails on the set, and 0x00050000 fails
        // because the sphere map mode, 4, is the highest.
        return (v & 0xFFFF) < 8 && (v >> 16) <= (D3DTSS_TCI_SPHEREMAP >> 16) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DTSS_TEXTURETRANSFORMFLAGS:
        // The projected flag (256) may accompany any count, so it is removed before the
        // comparison: 0x103 leaves 3 and passes, 0x105 leaves 5 and is refused.
        return (v & ~static_cast<DWORD>(D3DTTFF_PROJECTED)) <= D3DTTFF_COUNT4 ? D3D_OK : D3DERR_INVALIDCALL;
    default:
        return D3D_OK;
    }
}

HRESULT CheckSamplerStateValue(DWORD t, DWORD v) {
    switch (t) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
    case D3DSAMP_ADDRESSW:
        return InRange(v, D3DTADDRESS_WRAP, D3DTADDRESS_MIRRORONCE) ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
        // The filter numbers have a gap: 0 to 3 pass, the two quad filters 6 and 7 are not
        // implemented, and 4, 5 or anything above 7 is invalid.
        return v <= D3DTEXF_ANISOTROPIC                                  ? D3D_OK
               : v == D3DTEXF_PYRAMIDALQUAD || v == D3DTEXF_GAUSSIANQUAD ? D3DERR_NOTAVAILABLE
                                                                         : D3DERR_INVALIDCALL;
    case D3DSAMP_MIPFILTER:
        // Between mip levels only none, point and linear exist, so D3DTEXF_ANISOTROPIC (3),
        // accepted above for the other two filters, is invalid here.
        return v <= D3DTEXF_LINEAR ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DSAMP_MAXANISOTROPY:
        return v >= 1 ? D3D_OK : D3DERR_INVALIDCALL;
    case D3DSAMP_SRGBTEXTURE:
        return v == 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
    default:
        return D3D_OK;
    }
}

} // namespace

HRESULT Device9::SetRenderState(D3DRENDERSTATETYPE eState, DWORD dwValue) {
    // The call is recorded before any check, so a recording also holds the calls that are refused.
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetRenderState), eState, dwValue, 0);
    }
    // The bound protects the index into aRender, while the second test rejects gaps inside the
    // array. Both must pass before the state is read or written.
    if (eState >= kRenderStateCount || !IsKnownRenderState(eState)) {
        GfxLogOnce("gfx: SetRenderState(%u): no such render state", static_cast<unsigned>(eState));
        return D3DERR_INVALIDCALL;
    }
    const HRESULT hr = CheckRenderStateValue(eState, dwValue);
    if (hr != D3D_OK) {
        GfxLogOnce("gfx: SetRenderState(%u, %u) %s", static_cast<unsigned>(eState), dwValue,
                   hr == D3DERR_NOTAVAILABLE ? "not implemented" : "is not a valid value");
        return hr;
    }
    // Writing the value already held marks nothing dirty, so repeated sets cause no extra work.
    // RenderStateBucket picks the dirty group the state belongs to.
    if (m_State.aRender[eState] != dwValue) {
        m_State.aRender[eState] = dwValue;
        m_dwDirty |= RenderStateBucket(eState);
    }
    return D3D_OK;
}

HRESULT Device9::GetRenderState(D3DRENDERSTATETYPE eState, DWORD* pValue) {
    // The same tests as in the setter, but without a log line; on failure *pValue is left
    // untouched.
    if (pValue == nullptr || eState >= kRenderStateCount || !IsKnownRenderState(eState)) {
        return D3DERR_INVALIDCALL;
    }
    *pValue = m_State.aRender[eState];
    return D3D_OK;
}

HRESULT Device9::SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetTextureStageState), dwStage, eType, dwValue);
    }
    // Type 0 needs no test of its own because the ranges in IsKnownStageState start at 1.
    if (dwStage >= kMaxBoundStages || eType >= kTextureStageStateCount || !IsKnownStageState(eType)) {
        GfxLogOnce("gfx: SetTextureStageState(%u, %u): no such stage or state", dwStage, static_cast<unsigned>(eType));
        return D3DERR_INVALIDCALL;
    }
    const HRESULT hr = CheckStageStateValue(eType, dwValue);
    if (hr != D3D_OK) {
        // The text says "stage" instead of its number, so the same refused value on several stages
        // gives one log line, not one per stage.
        GfxLogOnce("gfx: SetTextureStageState(stage, %u, %u) %s", static_cast<unsigned>(eType), dwValue,
                   hr == D3DERR_NOTAVAILABLE ? "not implemented" : "is not a valid value");
        return hr;
    }
    DWORD& dwSlot = m_State.aStage[dwStage][eType];
    if (dwSlot != dwValue) {
        dwSlot = dwValue;
        // A stage at or above kMaxTextureStages still stores its value, so GetTextureStageState
        // returns it, but it raises no dirty bit.
        if (dwStage < kMaxTextureStages) {
            // Two levels of marking: this bit names the stage (stage 3 sets 8), and kDirtyStages
            // says that some stage changed. Both have to be set together.
            m_State.dwStageDirty |= 1u << dwStage;
            m_dwDirty |= kDirtyStages;
        }
    }
    return D3D_OK;
}

HRESULT Device9::GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pValue) {
    if (pValue == nullptr || dwStage >= kMaxBoundStages || eType >= kTextureStageStateCount ||
        !IsKnownStageState(eType)) {
        return D3DERR_INVALIDCALL;
    }
    *pValue = m_State.aStage[dwStage][eType];
    return D3D_OK;
}

HRESULT Device9::SetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD dwValue) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetSamplerState), dwSampler, eType, dwValue);
    }
    // D3D9 gives these samplers numbers from 256 to 260. They are tested before the general bound
    // so that they answer "not available" instead of "invalid call".
    if (dwSampler == D3DDMAPSAMPLER ||
        (dwSampler >= D3DVERTEXTEXTURESAMPLER0 && dwSampler <= D3DVERTEXTEXTURESAMPLER3)) {
        GfxLogOnce("gfx: SetSamplerState(%u): displacement and vertex samplers are not implemented", dwSampler);
        return D3DERR_NOTAVAILABLE;
    }
    // Sampler state types start at 1, so type 0 is refused explicitly; it would otherwise index an
    // array slot that stands for no state.
    if (dwSampler >= kMaxSamplers || eType == 0 || eType >= kSamplerStateCount) {
        GfxLogOnce("gfx: SetSamplerState(%u, %u): no such sampler or state", dwSampler, static_cast<unsigned>(eType));
        return D3DERR_INVALIDCALL;
    }
    const HRESULT hr = CheckSamplerStateValue(eType, dwValue);
    if (hr != D3D_OK) {
        GfxLogOnce("gfx: SetSamplerState(sampler, %u, %u) %s", static_cast<unsigned>(eType), dwValue,
                   hr == D3DERR_NOTAVAILABLE ? "not implemented" : "is not a valid value");
        return hr;
    }
    DWORD& dwSlot = m_State.aSampler[dwSampler][eType];
    if (dwSlot != dwValue) {
        dwSlot = dwValue;
        // As with stages, one bit names the sampler (sampler 2 sets 4) and kDirtySamplers
        // announces that at least one changed.
        m_State.dwSamplerDirty |= 1u << dwSampler;
        m_dwDirty |= kDirtySamplers;
    }
    return D3D_OK;
}

HRESULT Device9::GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pValue) {
    if (pValue == nullptr || dwSampler >= kMaxSamplers || eType == 0 || eType >= kSamplerStateCount) {
        return D3DERR_INVALIDCALL;
    }
    *pValue = m_State.aSampler[dwSampler][eType];
    return D3D_OK;
}

HRESULT Device9::SetTexture(DWORD dwStage, BaseTexture9* pTexture) {
    // This path records the call itself, with handle 0, because it returns before the texture's
    // handle is looked up.
    if (dwStage >= kMaxBoundStages) {
        if (m_bRecordCalls) {
            RecordCall(static_cast<uint32_t>(GfxCall::SetTexture), dwStage, 0, 0);
        }
        GfxLogOnce("gfx: SetTexture(%u): only stages 0 to %u are implemented", dwStage, kMaxBoundStages - 1);
        return D3DERR_INVALIDCALL;
    }
    // A null texture skips these tests and is valid: it unbinds the stage. Any other must belong
    // to this device and live in a pool the device can draw from.
    if (pTexture != nullptr && (pTexture->m_pDevice != this || pTexture->GetPool() == D3DPOOL_SYSTEMMEM ||
                                pTexture->GetPool() == D3DPOOL_SCRATCH)) {
        GfxLogOnce("gfx: SetTexture with a system-memory, scratch or foreign texture");
        return D3DERR_INVALIDCALL;
    }
    // Handle 0 stands for no texture. It is fetched before recording because the record carries
    // the handle, not the pointer.
    const GfxHandle hTexture = pTexture != nullptr ? pTexture->BackendHandle() : 0;
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetTexture), dwStage, hTexture, 0);
    }
    // The binding is kept twice: m_apTexture holds the object that GetTexture returns, and
    // m_State.aTexture holds its back-end handle. They must change together.
    if (m_apTexture[dwStage] != pTexture) {
        Rebind(m_apTexture[dwStage], pTexture);
        m_State.aTexture[dwStage] = hTexture;
        m_dwDirty |= kDirtyTextures;
    }
    return D3D_OK;
}

HRESULT Device9::GetTexture(DWORD dwStage, BaseTexture9** ppTexture) {
    if (ppTexture == nullptr || dwStage >= kMaxBoundStages) {
        return D3DERR_INVALIDCALL;
    }
    *ppTexture = m_apTexture[dwStage];
    // The caller receives its own reference and must release it. An empty stage gives a null
    // pointer and still succeeds.
    if (*ppTexture != nullptr) {
        (*ppTexture)->AddRef();
    }
    return D3D_OK;
}

namespace {

// The set, get and multiply calls all find their matrix here, so they agree on which states exist.
// The pointer leads into the state passed in; null means there is no slot for it.
D3DMATRIX* TransformSlot(DeviceState& s, D3DTRANSFORMSTATETYPE e) {
    if (e == D3DTS_VIEW) {
        return &s.matView;
    }
    if (e == D3DTS_PROJECTION) {
        return &s.matProjection;
    }
    if (e >= D3DTS_TEXTURE0 && e <= D3DTS_TEXTURE7) {
        return &s.aTextureMatrix[e - D3DTS_TEXTURE0];
    }
    // D3DTS_WORLD is 256, so state 257 is aWorld[1]. States past kMaxWorldMatrices fall through to
    // null.
    if (e >= D3DTS_WORLD && e < D3DTS_WORLD + kMaxWorldMatrices) {
        return &s.aWorld[e - D3DTS_WORLD];
    }
    return nullptr;
}

HRESULT RefuseTransform(D3DTRANSFORMSTATETYPE e) {
    // Reached only when TransformSlot found nothing, so a world matrix here is one of the 256 that
    // D3D9 defines but beyond those kept. Any other state number is simply invalid.
    if (e >= D3DTS_WORLD && e < D3DTS_WORLD + 256) {
        GfxLogOnce("gfx: world matrix %u not implemented (0 to %u are)", static_cast<unsigned>(e - D3DTS_WORLD),
                   kMaxWorldMatrices - 1);
        return D3DERR_NOTAVAILABLE;
    }
    return D3DERR_INVALIDCALL;
}

} // namespace

HRESULT Device9::SetTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pMatrix) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetTransform), eState, 0, 0);
    }
    D3DMATRIX* pSlot = TransformSlot(m_State, eState);
    // The state is checked before the pointer, so an unsupported state with a null matrix reports
    // the state's error.
    if (pSlot == nullptr) {
        return RefuseTransform(eState);
    }
    if (pMatrix == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pSlot = *pMatrix;
    // Matrices are not compared with the old ones; each successful set marks the transforms dirty.
    m_dwDirty |= kDirtyTransforms;
    return D3D_OK;
}

HRESULT Device9::GetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pMatrix) {
    D3DMATRIX* pSlot = TransformSlot(m_State, eState);
    if (pSlot == nullptr) {
        return RefuseTransform(eState);
    }
    if (pMatrix == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pMatrix = *pSlot;
    return D3D_OK;
}

HRESULT Device9::MultiplyTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pMatrix) {
    D3DMATRIX* pSlot = TransformSlot(m_State, eState);
    if (pSlot == nullptr) {
        return RefuseTransform(eState);
    }
    if (pMatrix == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The new matrix multiplies in front: slot = M * slot.
    D3DMATRIX r;
    // The product goes into a local because each element reads a whole column of the old slot;
    // writing in place would feed new values into later elements. With D3D9's row vectors, the new
    // matrix takes effect before the one already there.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = pMatrix->m[i][0] * pSlot->m[0][j] + pMatrix->m[i][1] * pSlot->m[1][j] +
                        pMatrix->m[i][2] * pSlot->m[2][j] + pMatrix->m[i][3] * pSlot->m[3][j];
        }
    }
    *pSlot = r;
    m_dwDirty |= kDirtyTransforms;
    if (m_bRecordCalls) {
        // Recorded as a SetTransform with 1 in the second argument, which tells it from a plain
        // set, where that argument is 0.
        RecordCall(static_cast<uint32_t>(GfxCall::SetTransform), eState, 1, 0);
    }
    return D3D_OK;
}

HRESULT Device9::SetViewport(const D3DVIEWPORT9* pViewport) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetViewport), 0, 0, 0);
    }
    if (pViewport == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The sums are 64-bit so they cannot wrap: X = 0xFFFFFFFF with Width = 2 gives 0x100000001 and
    // is refused, where a 32-bit sum would give 1 and seem to fit.
    const uint64_t uRight = static_cast<uint64_t>(pViewport->X) + pViewport->Width;
    const uint64_t uBottom = static_cast<uint64_t>(pViewport->Y) + pViewport->Height;
    // Touching the edge is allowed: X = 600 with Width = 200 fits a target 800 wide, Width = 201
    // does not. An empty area is refused, but MinZ may equal MaxZ.
    if (pViewport->Width == 0 || pViewport->Height == 0 || uRight > m_State.renderTarget.uWidth ||
        uBottom > m_State.renderTarget.uHeight || pViewport->MinZ < 0.0f || pViewport->MaxZ > 1.0f ||
        pViewport->MinZ > pViewport->MaxZ) {
        return D3DERR_INVALIDCALL; // D3D9 refuses a viewport outside the render target
    }
    m_State.viewport = *pViewport;
    m_dwDirty |= kDirtyViewport;
    return D3D_OK;
}

HRESULT Device9::GetViewport(D3DVIEWPORT9* pViewport) {
    if (pViewport == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pViewport = m_State.viewport;
    return D3D_OK;
}

HRESULT Device9::SetMaterial(const D3DMATERIAL9* pMaterial) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetMaterial), 0, 0, 0);
    }
    if (pMaterial == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    m_State.material = *pMaterial;
    // Material and lights share one dirty group, so a change to either marks the lighting as a
    // whole.
    m_dwDirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device9::GetMaterial(D3DMATERIAL9* pMaterial) {
    if (pMaterial == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pMaterial = m_State.material;
    return D3D_OK;
}

HRESULT Device9::SetLight(DWORD dwIndex, const D3DLIGHT9* pLight) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetLight), dwIndex, 0, 0);
    }
    // The light's contents are checked before its index, so a malformed light is an invalid call
    // even at an index that is not implemented.
    if (pLight == nullptr || !InRange(pLight->Type, D3DLIGHT_POINT, D3DLIGHT_DIRECTIONAL)) {
        return D3DERR_INVALIDCALL;
    }
    // Spot and directional lights need a direction, and a zero vector has none. A point light
    // shines all round, so its direction is not looked at.
    if (pLight->Type != D3DLIGHT_POINT && pLight->Direction.x == 0.0f && pLight->Direction.y == 0.0f &&
        pLight->Direction.z == 0.0f) {
        return D3DERR_INVALIDCALL;
    }
    if (pLight->Range < 0.0f) {
        return D3DERR_INVALIDCALL;
    }
    if (dwIndex >= kMaxLights) {
        GfxLogOnce("gfx: SetLight(%u): light indices 0 to %u are implemented", dwIndex, kMaxLights - 1);
        return D3DERR_NOTAVAILABLE;
    }
    m_State.aLight[dwIndex].light = *pLight;
    // bSet lets GetLight return the light and keeps LightEnable from replacing it with the
    // default. bEnabled is left as it was: setting a light neither turns it on nor off.
    m_State.aLight[dwIndex].bSet = true;
    m_dwDirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device9::GetLight(DWORD dwIndex, D3DLIGHT9* pLight) {
    // A light that was neither set nor given the default by LightEnable has nothing to return, so
    // it is an invalid call.
    if (pLight == nullptr || dwIndex >= kMaxLights || !m_State.aLight[dwIndex].bSet) {
        return D3DERR_INVALIDCALL;
    }
    *pLight = m_State.aLight[dwIndex].light;
    return D3D_OK;
}

HRESULT Device9::LightEnable(DWORD dwIndex, BOOL bEnable) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::LightEnable), dwIndex, bEnable != FALSE, 0);
    }
    if (dwIndex >= kMaxLights) {
        GfxLogOnce("gfx: LightEnable(%u): light indices 0 to %u are implemented", dwIndex, kMaxLights - 1);
        return D3DERR_NOTAVAILABLE;
    }
    GfxLightSlot& slot = m_State.aLight[dwIndex];
    // This runs even when bEnable is FALSE, so disabling an unknown light also creates it, and
    // GetLight then succeeds for that index.
    if (!slot.bSet) {
        // D3D9 enables a light never set with its default: a white directional light along +z.
        std::memset(&slot.light, 0, sizeof(slot.light));
        // The memory was just zeroed and 0 is no valid light type, so the type has to be filled
        // in; the fields not named here stay zero.
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        slot.light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
        slot.bSet = true;
    }
    // A nonzero BOOL other than 1 counts as enabled; the comparison reduces it to a plain bool.
    slot.bEnabled = bEnable != FALSE;
    m_dwDirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device9::GetLightEnable(DWORD dwIndex, BOOL* pEnable) {
    // A light never set answers with an error, not with FALSE.
    if (pEnable == nullptr || dwIndex >= kMaxLights || !m_State.aLight[dwIndex].bSet) {
        return D3DERR_INVALIDCALL;
    }
    *pEnable = m_State.aLight[dwIndex].bEnabled ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT Device9::SetSoftwareVertexProcessing(BOOL bSoftware) {
    // Only a mixed device may switch; the flag changes nothing else here.
    if ((m_dwBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) == 0) {
        // On a device that is not mixed the mode is fixed: asking for the mode it already has
        // succeeds, asking for the other fails, and nothing is stored either way.
        return (bSoftware != FALSE) == m_State.bSoftwareVertexProcessing ? D3D_OK : D3DERR_INVALIDCALL;
    }
    m_State.bSoftwareVertexProcessing = bSoftware != FALSE;
    m_dwDirty |= kDirtyShaders;
    return D3D_OK;
}

BOOL Device9::GetSoftwareVertexProcessing() {
    return m_State.bSoftwareVertexProcessing ? TRUE : FALSE;
}

} // namespace plat
