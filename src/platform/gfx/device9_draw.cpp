// Vertex input, shaders and their constants, and drawing: each draw checks its ranges against the
// bound buffers, flushes the dirty state buckets to the back end once, then draws.
#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_log.h"

namespace plat {
namespace {

// Setters here keep a picture of the pipeline in m_State, next to the object pointers that the
// getters hand back, and mark what changed in m_dwDirty instead of calling the back end. A draw
// runs CheckDrawReady, then its own buffer or pointer checks, then the test of the layout against
// the strides. Only after these does it call FlushState and Draw, so a refused draw leaves the
// bindings and pending bits as they were. Draws from caller memory also unbind stream 0, and the
// indexed one the index buffer, so both must be set again before the next draw from buffers.
UINT VerticesOf(D3DPRIMITIVETYPE eType, UINT uPrims) {
    switch (eType) {
    case D3DPT_POINTLIST:
        return uPrims;
    case D3DPT_LINELIST:
        return uPrims * 2;
    case D3DPT_LINESTRIP:
        return uPrims + 1;
    case D3DPT_TRIANGLELIST:
        return uPrims * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        // After the first triangle each further one adds a single vertex: 4 triangles need 6
        // vertices, where a list would need 12.
        return uPrims + 2;
    default:
        // Zero marks an unknown primitive type; CheckDrawReady refuses the draw when it sees it.
        return 0;
    }
}

// Writes whole registers of four T, so uStart and uCount count registers, not floats or ints. A
// refused call leaves the store untouched, which lets the callers raise the dirty bit on success
// alone.
template <class T> HRESULT SetConstants(T (*pStore)[4], UINT uMax, UINT uStart, const T* pData, UINT uCount) {
    // Testing uCount against the room left, not uStart + uCount against uMax, avoids wraparound:
    // with uMax 256 and uStart 250, a count of 6 passes and 7 fails, while a count of 0xFFFFFFFF
    // would make the sum wrap to 249. uStart must be tested first, or uMax - uStart could itself
    // wrap. A count of 0 succeeds and copies nothing.
    if (pData == nullptr || uStart > uMax || uCount > uMax - uStart) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(pStore[uStart], pData, sizeof(T) * 4 * uCount);
    return D3D_OK;
}

// Reads back from the CPU-side store, so it returns values that no draw has flushed yet. On
// failure the caller's array is not written.
template <class T> HRESULT GetConstants(const T (*pStore)[4], UINT uMax, UINT uStart, T* pData, UINT uCount) {
    if (pData == nullptr || uStart > uMax || uCount > uMax - uStart) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(pData, pStore[uStart], sizeof(T) * 4 * uCount);
    return D3D_OK;
}

// A boolean register is one BOOL, not a group of four, so the offsets step by single elements:
// start 2 with count 3 writes elements 2, 3 and 4.
HRESULT SetBools(BOOL* pStore, UINT uMax, UINT uStart, const BOOL* pData, UINT uCount) {
    if (pData == nullptr || uStart > uMax || uCount > uMax - uStart) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(pStore + uStart, pData, sizeof(BOOL) * uCount);
    return D3D_OK;
}

// Same bounds rule as SetBools, copying in the other direction.
HRESULT GetBools(const BOOL* pStore, UINT uMax, UINT uStart, BOOL* pData, UINT uCount) {
    if (pData == nullptr || uStart > uMax || uCount > uMax - uStart) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(pData, pStore + uStart, sizeof(BOOL) * uCount);
    return D3D_OK;
}

// Every attribute of the layout must end within its stream's stride, or the back end would read each
// vertex into the next one (and the last one past the buffer).
bool LayoutFitsStrides(const GfxVertexLayout& layout, const UINT* aStrides, UINT uStreams) {
    // A layout with no attributes passes this loop; CheckDrawReady has already refused that case
    // before a draw gets here.
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const GfxVertexAttribute& a = layout.aAttr[i];
        // A stream the caller gave no stride for counts as stride 0, so an attribute that reads it
        // is refused. This is how a draw from memory, which passes one stride, rejects layouts
        // that use stream 1 or higher.
        const UINT uStride = a.byStream < uStreams ? aStrides[a.byStream] : 0;
        const uint32_t uEnd = a.wOffset + DeclTypeSize(a.byType);
        // Ending exactly at the stride is fine: a 4-byte attribute at offset 12 ends at 16, which
        // passes with stride 16 and fails with stride 12.
        if (uEnd > uStride) {
            GfxLogOnce("gfx: draw refused: the vertex layout ends at byte %u of stream %u, past its stride of %u",
                       uEnd, unsigned(a.byStream), uStride);
            return false;
        }
    }
    return true;
}

// Gathers the strides last given to SetStreamSource. Streams without one hold 0, which matters
// only if the layout reads them.
bool LayoutFitsStreams(const DeviceState& state) {
    UINT aStrides[kMaxStreams];
    for (uint32_t i = 0; i < kMaxStreams; ++i) {
        aStrides[i] = state.aStream[i].uStride;
    }
    return LayoutFitsStrides(state.layout, aStrides, kMaxStreams);
}

} // namespace

// A vertex format and a declaration replace each other: success here drops the bound declaration
// and puts the decoded layout in its place.
HRESULT Device9::SetFVF(DWORD dwFVF) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetFVF), dwFVF, 0, 0);
    }
    if (dwFVF == 0) {
        return D3D_OK; // D3D9 ignores FVF 0
    }
    // Decoded into a local first, so an invalid format leaves the current layout and declaration
    // in force.
    GfxVertexLayout layout;
    if (!LayoutFromFVF(dwFVF, layout)) {
        GfxLogOnce("gfx: SetFVF(0x%X): not a valid vertex format", dwFVF);
        return D3DERR_INVALIDCALL;
    }
    Rebind<VertexDeclaration9>(m_pDecl, nullptr);
    m_State.layout = layout;
    m_dwDirty |= kDirtyVertexInput;
    return D3D_OK;
}

// Reports 0 while a declaration is bound, whatever its layout holds, since the active input then
// did not come from SetFVF.
HRESULT Device9::GetFVF(DWORD* pFVF) {
    if (pFVF == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pFVF = m_pDecl != nullptr ? 0 : m_State.layout.dwFVF;
    return D3D_OK;
}

HRESULT Device9::SetVertexDeclaration(VertexDeclaration9* pDecl) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetVertexDeclaration), pDecl != nullptr, 0, 0);
    }
    // Setting the declaration that is already bound changes nothing and costs no flush.
    if (pDecl == m_pDecl) {
        return D3D_OK;
    }
    Rebind(m_pDecl, pDecl);
    if (pDecl != nullptr) {
        // The layout is copied into m_State, so the draw checks and the back end read it there and
        // need not go through the declaration object.
        m_State.layout = pDecl->Layout();
    } else {
        // Clearing sets the attribute count to 0, so CheckDrawReady refuses draws until a format
        // or declaration is set again.
        std::memset(&m_State.layout, 0, sizeof(m_State.layout));
    }
    m_dwDirty |= kDirtyVertexInput;
    return D3D_OK;
}

// The caller gets its own reference and must release it. With nothing bound the result is null and
// the call still succeeds; the shader and index getters follow the same rule.
HRESULT Device9::GetVertexDeclaration(VertexDeclaration9** ppDecl) {
    if (ppDecl == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppDecl = m_pDecl;
    if (m_pDecl != nullptr) {
        m_pDecl->AddRef();
    }
    return D3D_OK;
}

// The call is recorded before the comparison below, so a repeated set appears in the record even
// though it leaves the state alone.
HRESULT Device9::SetVertexShader(VertexShader9* pShader) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetVertexShader), pShader != nullptr ? pShader->BackendHandle() : 0,
                   0, 0);
    }
    if (pShader != m_pVertexShader) {
        Rebind(m_pVertexShader, pShader);
        // m_State carries back-end handles rather than objects; 0 stands for no shader.
        m_State.hVertexShader = pShader != nullptr ? pShader->BackendHandle() : 0;
        // Vertex and pixel shaders share this bucket, so a change to either one makes the next
        // flush report both as dirty.
        m_dwDirty |= kDirtyShaders;
    }
    return D3D_OK;
}

HRESULT Device9::GetVertexShader(VertexShader9** ppShader) {
    if (ppShader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppShader = m_pVertexShader;
    if (m_pVertexShader != nullptr) {
        m_pVertexShader->AddRef();
    }
    return D3D_OK;
}

// Works as SetVertexShader does, with its own pointer and handle but the same dirty bucket.
HRESULT Device9::SetPixelShader(PixelShader9* pShader) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetPixelShader), pShader != nullptr ? pShader->BackendHandle() : 0, 0,
                   0);
    }
    if (pShader != m_pPixelShader) {
        Rebind(m_pPixelShader, pShader);
        m_State.hPixelShader = pShader != nullptr ? pShader->BackendHandle() : 0;
        m_dwDirty |= kDirtyShaders;
    }
    return D3D_OK;
}

HRESULT Device9::GetPixelShader(PixelShader9** ppShader) {
    if (ppShader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppShader = m_pPixelShader;
    if (m_pPixelShader != nullptr) {
        m_pPixelShader->AddRef();
    }
    return D3D_OK;
}

// The values are copied during the call, so the caller may reuse its array at once. They reach the
// back end with the next flush, and several calls between two draws lead to one ApplyState.
HRESULT Device9::SetVertexShaderConstantF(UINT uStart, const float* pData, UINT uCount) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetVertexShaderConstantF), uStart, uCount, 0);
    }
    const HRESULT hr = SetConstants(m_State.aVsConstF, kMaxVsConstantsF, uStart, pData, uCount);
    // A refused call changed nothing and so raises no bit. An accepted one raises it without
    // comparing old and new values.
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyVsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetVertexShaderConstantF(UINT uStart, float* pData, UINT uCount) {
    return GetConstants(m_State.aVsConstF, kMaxVsConstantsF, uStart, pData, uCount);
}

// Integer registers have their own store and limit but share the vertex constant bucket with the
// float and boolean ones.
HRESULT Device9::SetVertexShaderConstantI(UINT uStart, const int* pData, UINT uCount) {
    const HRESULT hr = SetConstants(m_State.aVsConstI, kMaxConstantsI, uStart, pData, uCount);
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyVsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetVertexShaderConstantI(UINT uStart, int* pData, UINT uCount) {
    return GetConstants(m_State.aVsConstI, kMaxConstantsI, uStart, pData, uCount);
}

// Goes through SetBools because these registers are single values, then marks the same bucket as
// the other vertex constants.
HRESULT Device9::SetVertexShaderConstantB(UINT uStart, const BOOL* pData, UINT uCount) {
    const HRESULT hr = SetBools(m_State.aVsConstB, kMaxConstantsB, uStart, pData, uCount);
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyVsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetVertexShaderConstantB(UINT uStart, BOOL* pData, UINT uCount) {
    return GetBools(m_State.aVsConstB, kMaxConstantsB, uStart, pData, uCount);
}

// Pixel constants have a register limit and a bucket of their own, so changing them does not mark
// the vertex constants dirty.
HRESULT Device9::SetPixelShaderConstantF(UINT uStart, const float* pData, UINT uCount) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetPixelShaderConstantF), uStart, uCount, 0);
    }
    const HRESULT hr = SetConstants(m_State.aPsConstF, kMaxPsConstantsF, uStart, pData, uCount);
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyPsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetPixelShaderConstantF(UINT uStart, float* pData, UINT uCount) {
    return GetConstants(m_State.aPsConstF, kMaxPsConstantsF, uStart, pData, uCount);
}

HRESULT Device9::SetPixelShaderConstantI(UINT uStart, const int* pData, UINT uCount) {
    const HRESULT hr = SetConstants(m_State.aPsConstI, kMaxConstantsI, uStart, pData, uCount);
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyPsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetPixelShaderConstantI(UINT uStart, int* pData, UINT uCount) {
    return GetConstants(m_State.aPsConstI, kMaxConstantsI, uStart, pData, uCount);
}

HRESULT Device9::SetPixelShaderConstantB(UINT uStart, const BOOL* pData, UINT uCount) {
    const HRESULT hr = SetBools(m_State.aPsConstB, kMaxConstantsB, uStart, pData, uCount);
    m_dwDirty |= SUCCEEDED(hr) ? static_cast<uint32_t>(kDirtyPsConstants) : 0u;
    return hr;
}

HRESULT Device9::GetPixelShaderConstantB(UINT uStart, BOOL* pData, UINT uCount) {
    return GetBools(m_State.aPsConstB, kMaxConstantsB, uStart, pData, uCount);
}

// Binds buffer, offset and stride as one unit. There is no shortcut for the same buffer, because
// offset or stride may differ while the pointer stays equal.
HRESULT Device9::SetStreamSource(UINT uStreamNumber, VertexBuffer9* pStreamData, UINT uOffsetInBytes, UINT uStride) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetStreamSource), uStreamNumber,
                   pStreamData != nullptr ? pStreamData->BackendHandle() : 0, uStride);
    }
    // The stream number is checked before it indexes the arrays below. A buffer of another device
    // is refused, since its handle would go to this device's back end. The offset must be a
    // multiple of 4: 8 passes, 10 does not.
    if (uStreamNumber >= kMaxStreams || (pStreamData != nullptr && pStreamData->m_pDevice != this) ||
        (uOffsetInBytes & 3) != 0) {
        return D3DERR_INVALIDCALL;
    }
    Rebind(m_apStream[uStreamNumber], pStreamData);
    // Offset and stride are stored even when the buffer is null, which is why
    // UnbindForDrawFromMemory looks at those fields as well as at the pointer.
    m_State.aStream[uStreamNumber] =
        GfxStream{pStreamData != nullptr ? pStreamData->BackendHandle() : 0, uOffsetInBytes, uStride};
    m_dwDirty |= kDirtyVertexInput;
    return D3D_OK;
}

// Needs all three output pointers and writes none of them if one is missing. The returned buffer
// carries a reference that the caller must release.
HRESULT Device9::GetStreamSource(UINT uStreamNumber, VertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                 UINT* pStride) {
    if (uStreamNumber >= kMaxStreams || ppStreamData == nullptr || pOffsetInBytes == nullptr || pStride == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppStreamData = m_apStream[uStreamNumber];
    if (*ppStreamData != nullptr) {
        (*ppStreamData)->AddRef();
    }
    *pOffsetInBytes = m_State.aStream[uStreamNumber].uOffset;
    *pStride = m_State.aStream[uStreamNumber].uStride;
    return D3D_OK;
}

HRESULT Device9::SetIndices(IndexBuffer9* pIndexData) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetIndices), pIndexData != nullptr ? pIndexData->BackendHandle() : 0,
                   0, 0);
    }
    if (pIndexData != nullptr && pIndexData->m_pDevice != this) {
        return D3DERR_INVALIDCALL;
    }
    if (pIndexData != m_pIndices) {
        Rebind(m_pIndices, pIndexData);
        m_State.hIndices = pIndexData != nullptr ? pIndexData->BackendHandle() : 0;
        // The format comes from the buffer, so index size and buffer cannot disagree. With no
        // buffer it falls back to 16 bit, the same value UnbindForDrawFromMemory restores.
        m_State.eIndexFormat = pIndexData != nullptr ? pIndexData->Format() : D3DFMT_INDEX16;
        m_dwDirty |= kDirtyVertexInput;
    }
    return D3D_OK;
}

HRESULT Device9::GetIndices(IndexBuffer9** ppIndexData) {
    if (ppIndexData == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppIndexData = m_pIndices;
    if (m_pIndices != nullptr) {
        m_pIndices->AddRef();
    }
    return D3D_OK;
}

// Hands the pending changes to the back end in one call, and makes none if nothing changed since
// the last flush. Draws call it last before Draw, when no check can refuse them any more.
HRESULT Device9::FlushState() {
    if (m_dwDirty != 0) {
        m_pBackend->ApplyState(m_State, m_dwDirty);
        m_dwDirty = 0;
        // The stage and sampler masks travel inside m_State, so they may be cleared only after
        // ApplyState has read them. They are looked at only when m_dwDirty is set, so code that
        // marks one must also mark a bucket.
        m_State.dwStageDirty = 0;
        m_State.dwSamplerDirty = 0;
    }
    return D3D_OK;
}

// Tests shared by the four draws. The count it writes is the number of vertices, or of indices for
// an indexed draw, and callers use it only on success. They must handle zero primitives first: a
// strip of 0 would count as 2 vertices and get past the test for 0.
HRESULT Device9::CheckDrawReady(D3DPRIMITIVETYPE eType, UINT uPrimCount, UINT* pVertexCount) {
    if (!m_bInScene) {
        GfxLogOnce("gfx: draw outside BeginScene/EndScene");
        return D3DERR_INVALIDCALL;
    }
    *pVertexCount = VerticesOf(eType, uPrimCount);
    if (*pVertexCount == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (uPrimCount > m_Caps.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    if (m_State.layout.uCount == 0) {
        GfxLogOnce("gfx: draw without a vertex format or declaration");
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE ePrimitiveType, UINT uStartVertex, UINT uPrimitiveCount) {
    // Drawing nothing succeeds before any check, even outside a scene.
    if (uPrimitiveCount == 0) {
        return D3D_OK;
    }
    UINT uVertices = 0;
    HRESULT hr = CheckDrawReady(ePrimitiveType, uPrimitiveCount, &uVertices);
    if (FAILED(hr)) {
        return hr;
    }
    const GfxStream& s = m_State.aStream[0];
    // The end of the last vertex must lie within the buffer: 2 listed triangles from vertex 3 with
    // stride 32 and offset 16 need (3 + 6) * 32 + 16 = 304 bytes. The sum is made in 64 bits, so a
    // start near the top of UINT cannot wrap to a small number.
    if (m_apStream[0] == nullptr || s.uStride == 0 ||
        static_cast<uint64_t>(uStartVertex + static_cast<uint64_t>(uVertices)) * s.uStride + s.uOffset >
            m_apStream[0]->Size()) {
        GfxLogOnce("gfx: DrawPrimitive reads past the vertex buffer (or none is bound)");
        return D3DERR_INVALIDCALL;
    }
    if (!LayoutFitsStreams(m_State)) {
        return D3DERR_INVALIDCALL;
    }
    FlushState();
    // Value-initialised, so the members not set below, such as the index and memory pointers, keep
    // their defaults.
    GfxDrawCall call{};
    call.eType = ePrimitiveType;
    call.uPrimitiveCount = uPrimitiveCount;
    call.uVertexCount = uVertices;
    call.uStartVertex = uStartVertex;
    return m_pBackend->Draw(m_State, call);
}

// Checks two ranges: the indices read from the index buffer, and the vertex range the caller
// declares for them.
HRESULT Device9::DrawIndexedPrimitive(D3DPRIMITIVETYPE eType, INT nBaseVertexIndex, UINT uMinVertexIndex,
                                      UINT uNumVertices, UINT uStartIndex, UINT uPrimCount) {
    if (uPrimCount == 0) {
        return D3D_OK;
    }
    UINT uIndices = 0;
    HRESULT hr = CheckDrawReady(eType, uPrimCount, &uIndices);
    if (FAILED(hr)) {
        return hr;
    }
    if (m_pIndices == nullptr) {
        GfxLogOnce("gfx: DrawIndexedPrimitive without an index buffer");
        return D3DERR_INVALIDCALL;
    }
    const uint64_t uIndexSize = m_pIndices->Format() == D3DFMT_INDEX32 ? 4 : 2;
    // For example 12 indices of 2 bytes from start index 6 need (6 + 12) * 2 = 36 bytes.
    if ((static_cast<uint64_t>(uStartIndex) + uIndices) * uIndexSize > m_pIndices->Size()) {
        GfxLogOnce("gfx: DrawIndexedPrimitive reads past the index buffer");
        return D3DERR_INVALIDCALL;
    }
    const GfxStream& s = m_State.aStream[0];
    // The base may be negative as long as the first vertex is not: base -4 with minimum 4 starts
    // at vertex 0. Signed 64-bit arithmetic keeps the sign, and the test for nFirst < 0 must come
    // before the cast to unsigned.
    const int64_t nFirst = static_cast<int64_t>(nBaseVertexIndex) + uMinVertexIndex;
    if (m_apStream[0] == nullptr || s.uStride == 0 || nFirst < 0 || uNumVertices == 0 ||
        static_cast<uint64_t>(nFirst + uNumVertices) * s.uStride + s.uOffset > m_apStream[0]->Size()) {
        GfxLogOnce("gfx: DrawIndexedPrimitive's vertex range lies outside the vertex buffer (or none is bound)");
        return D3DERR_INVALIDCALL;
    }
    if (!LayoutFitsStreams(m_State)) {
        return D3DERR_INVALIDCALL;
    }
    FlushState();
    GfxDrawCall call{};
    call.eType = eType;
    call.uPrimitiveCount = uPrimCount;
    call.uVertexCount = uIndices;
    call.bIndexed = true;
    call.nBaseVertexIndex = nBaseVertexIndex;
    call.uMinVertexIndex = uMinVertexIndex;
    call.uNumVertices = uNumVertices;
    call.uStartIndex = uStartIndex;
    return m_pBackend->Draw(m_State, call);
}

HRESULT Device9::DrawPrimitiveUP(D3DPRIMITIVETYPE ePrimitiveType, UINT uPrimitiveCount,
                                 const void* pVertexStreamZeroData, UINT uVertexStreamZeroStride) {
    if (uPrimitiveCount == 0) {
        return D3D_OK;
    }
    UINT uVertices = 0;
    HRESULT hr = CheckDrawReady(ePrimitiveType, uPrimitiveCount, &uVertices);
    if (FAILED(hr)) {
        return hr;
    }
    // The caller's memory has no known size, so only the pointer, the stride and the layout can be
    // checked. The layout is tested against the given stride, not the one bound to stream 0.
    if (pVertexStreamZeroData == nullptr || uVertexStreamZeroStride == 0 ||
        !LayoutFitsStrides(m_State.layout, &uVertexStreamZeroStride, 1)) {
        return D3DERR_INVALIDCALL;
    }
    // D3D9 leaves stream 0 unbound after a draw from memory; the call carries its own stride.
    UnbindForDrawFromMemory(false);
    FlushState();
    GfxDrawCall call{};
    call.eType = ePrimitiveType;
    call.uPrimitiveCount = uPrimitiveCount;
    call.uVertexCount = uVertices;
    call.pUpVertices = pVertexStreamZeroData;
    call.uUpStride = uVertexStreamZeroStride;
    return m_pBackend->Draw(m_State, call);
}

HRESULT Device9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE ePrimitiveType, UINT uMinVertexIndex, UINT uNumVertices,
                                        UINT uPrimitiveCount, const void* pIndexData, D3DFORMAT eIndexDataFormat,
                                        const void* pVertexStreamZeroData, UINT uVertexStreamZeroStride) {
    if (uPrimitiveCount == 0) {
        return D3D_OK;
    }
    UINT uIndices = 0;
    HRESULT hr = CheckDrawReady(ePrimitiveType, uPrimitiveCount, &uIndices);
    if (FAILED(hr)) {
        return hr;
    }
    if (pIndexData == nullptr || pVertexStreamZeroData == nullptr || uVertexStreamZeroStride == 0 ||
        uNumVertices == 0 || (eIndexDataFormat != D3DFMT_INDEX16 && eIndexDataFormat != D3DFMT_INDEX32) ||
        !LayoutFitsStrides(m_State.layout, &uVertexStreamZeroStride, 1)) {
        return D3DERR_INVALIDCALL;
    }
    // The back end reads the caller's vertex memory through these indices: every one must lie in the
    // range the caller declared.
    const uint64_t uEnd = static_cast<uint64_t>(uMinVertexIndex) + uNumVertices;
    // Reads all the indices on the CPU, so the cost grows with the draw. It runs before the
    // unbind, so a bad index leaves the bindings alone.
    for (UINT i = 0; i < uIndices; ++i) {
        const uint32_t uIndex = eIndexDataFormat == D3DFMT_INDEX16 ? static_cast<const uint16_t*>(pIndexData)[i]
                                                                   : static_cast<const uint32_t*>(pIndexData)[i];
        if (uIndex < uMinVertexIndex || uIndex >= uEnd) {
            GfxLogOnce("gfx: DrawIndexedPrimitiveUP index %u outside %u..%llu", uIndex, uMinVertexIndex,
                       static_cast<unsigned long long>(uEnd - 1));
            return D3DERR_INVALIDCALL;
        }
    }
    // Must precede FlushState, so that the state sent with this draw already shows stream 0 and
    // the indices as unbound.
    UnbindForDrawFromMemory(true);
    FlushState();
    GfxDrawCall call{};
    call.eType = ePrimitiveType;
    call.uPrimitiveCount = uPrimitiveCount;
    call.uVertexCount = uIndices;
    call.bIndexed = true;
    call.uMinVertexIndex = uMinVertexIndex;
    call.uNumVertices = uNumVertices;
    call.pUpVertices = pVertexStreamZeroData;
    call.uUpStride = uVertexStreamZeroStride;
    call.pUpIndices = pIndexData;
    call.eUpIndexFormat = eIndexDataFormat;
    return m_pBackend->Draw(m_State, call);
}

void Device9::UnbindForDrawFromMemory(bool bIndices) {
    const GfxStream& s = m_State.aStream[0];
    // Tests the stored fields too, since a null buffer can have left an offset or stride behind.
    // If all are clear no bit is raised, so a run of draws from memory does not flush the vertex
    // input each time.
    if (m_apStream[0] != nullptr || s.hBuffer != 0 || s.uOffset != 0 || s.uStride != 0) {
        Rebind<VertexBuffer9>(m_apStream[0], nullptr);
        m_State.aStream[0] = GfxStream{0, 0, 0};
        m_dwDirty |= kDirtyVertexInput;
    }
    if (bIndices && m_pIndices != nullptr) {
        Rebind<IndexBuffer9>(m_pIndices, nullptr);
        m_State.hIndices = 0;
        m_State.eIndexFormat = D3DFMT_INDEX16;
        m_dwDirty |= kDirtyVertexInput;
    }
}

} // namespace plat
