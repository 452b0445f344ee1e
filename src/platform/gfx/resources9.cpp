// Reference counting and the resource objects: surfaces with CPU copies and locks, textures and
// their levels, vertex and index buffers, declarations and shaders.
#include <algorithm>
#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_log.h"

namespace plat {

// Keeps Direct3D 9 style objects alive through two counts, public references held by callers and
// internal ones, and moves locked data between CPU copies and the back end. An object goes away
// when both counts are zero, but its hold on the device follows the public count alone: it is
// dropped at zero and taken again on revival. Texture levels forward their counting to the texture
// that owns them, and swap-chain images count against the device. Locks hand out pointers into the
// CPU copy, and the matching unlock uploads the locked range unless the lock was read-only.
ULONG Unknown9::AddRef() {
    if (m_uRefs == 0) {
        OnPublicRevived();
    }
    return ++m_uRefs;
}

ULONG Unknown9::Release() {
    if (m_uRefs == 0) {
        GfxLogOnce("gfx: Release of an object whose count is already 0");
        return 0;
    }
    // The new count is kept in a local because either branch below may destroy this object, after
    // which m_uRefs can no longer be read.
    const ULONG uLeft = --m_uRefs;
    if (uLeft == 0) {
        // With internal references outstanding the object outlives its public count, and
        // ReleaseInternalRef deletes it once the second count is zero too.
        if (m_uInternal == 0) {
            delete this;
        } else {
            OnLastPublicRelease(); // may end the device, and with it this object: nothing after this
        }
    }
    return uLeft;
}

// Deletes the object when the internal count falls to zero and no public reference is left. If
// public references remain, the final Release does the deleting instead, so the two counts may run
// out in either order. A call at zero does nothing, which keeps the count from wrapping.
void Unknown9::ReleaseInternalRef() {
    if (m_uInternal == 0) {
        return;
    }
    if (--m_uInternal == 0 && m_uRefs == 0) {
        delete this;
    }
}

// ---- Resource9 ----

Resource9::Resource9(Device9* pDevice, D3DRESOURCETYPE eType, D3DPOOL ePool, bool bHoldDevice)
    : m_pDevice(pDevice), m_eType(eType), m_ePool(ePool), m_bHoldsDevice(bHoldDevice) {
    // Texture levels and swap-chain images come with bHoldDevice false: they belong to the texture
    // or the device, so they take no device reference here and are not reported as created.
    if (m_bHoldsDevice) {
        m_pDevice->AddRef();
        m_pDevice->OnResourceCreated(ePool);
    }
}

// The back-end object goes first, while the device is sure to be reachable; releasing the device
// reference comes last because that may end the device.
Resource9::~Resource9() {
    if (m_hBackend != 0) {
        m_pDevice->Backend().Destroy(m_hBackend);
    }
    if (m_bHoldsDevice) {
        m_pDevice->OnResourceDestroyed(m_ePool);
        // The reference is still held when Release deletes the object directly. If
        // OnLastPublicRelease has already given it back, a second Release here would unbalance the
        // device's count.
        if (!m_bDeviceRefDropped) {
            m_pDevice->Release();
        }
    }
}

void Resource9::OnLastPublicRelease() {
    if (m_bHoldsDevice && !m_bDeviceRefDropped) {
        // The flag is set before the call because the release may end the device and delete this
        // object, whose destructor reads the flag.
        m_bDeviceRefDropped = true;
        m_pDevice->Release();
    }
}

// Undoes OnLastPublicRelease when AddRef raises the public count from zero on an object kept by
// internal references, so a caller holding the object holds the device again.
void Resource9::OnPublicRevived() {
    if (m_bHoldsDevice && m_bDeviceRefDropped) {
        m_bDeviceRefDropped = false;
        m_pDevice->AddRef();
    }
}

void Resource9::PreLoad() {
    if (m_pDevice != nullptr) {
        m_pDevice->OnPreLoad(*this);
    }
}

HRESULT Resource9::GetDevice(Device9** ppDevice) {
    if (ppDevice == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The returned pointer carries a reference of its own, which the caller has to release.
    m_pDevice->AddRef();
    *ppDevice = m_pDevice;
    return D3D_OK;
}

// ---- Surface9 ----

Surface9::Surface9(Device9* pDevice, Texture9* pContainer, const D3DSURFACE_DESC& desc, UINT uLevel, bool bLockable,
                   bool bHoldDevice)
    : Resource9(pDevice, D3DRTYPE_SURFACE, desc.Pool, bHoldDevice), m_pContainer(pContainer), m_Desc(desc),
      m_uLevel(uLevel), m_uPitch(FormatPitch(desc.Format, desc.Width)), m_bLockable(bLockable) {
    // Images the back end alone draws into get their CPU copy on the first lock, and so do managed texture
    // levels (a managed texture is written before it is drawn, and its copy may be dropped then).
    const bool bBackendOwned = (desc.Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0 ||
                               (pContainer != nullptr && desc.Pool == D3DPOOL_MANAGED);
    if (bLockable && !bBackendOwned) {
        m_vBits.assign(static_cast<size_t>(FormatLevelBytes(desc.Format, desc.Width, desc.Height)), 0);
    }
    if (!bHoldDevice && pContainer == nullptr) {
        m_uRefs = 0; // a swap-chain image: the device owns it, callers borrow counted references
    }
}

Surface9::~Surface9() = default;

// A texture level has no count of its own and returns the texture's. A swap-chain image takes one
// device reference for each of its own, so two AddRef calls raise both counts by two, and a
// borrowed image keeps the device alive.
ULONG Surface9::AddRef() {
    if (m_pContainer != nullptr) {
        return m_pContainer->AddRef();
    }
    if (!m_bHoldsDevice) {
        m_pDevice->AddRef();
        return ++m_uRefs;
    }
    return Unknown9::AddRef();
}

ULONG Surface9::Release() {
    if (m_pContainer != nullptr) {
        return m_pContainer->Release();
    }
    if (!m_bHoldsDevice) {
        if (m_uRefs == 0) {
            GfxLogOnce("gfx: Release of a swap-chain surface without a reference");
            return 0;
        }
        --m_uRefs;
        // Saved before the device is released, since that release may end the device and with it
        // this surface.
        const ULONG uLeft = m_uRefs;
        m_pDevice->Release();
        return uLeft;
    }
    return Unknown9::Release();
}

// Internal references go to the texture as well, so holding one level keeps the texture and the
// other levels alive.
void Surface9::AddInternalRef() {
    if (m_pContainer != nullptr) {
        m_pContainer->AddInternalRef();
    } else {
        Unknown9::AddInternalRef();
    }
}

void Surface9::ReleaseInternalRef() {
    if (m_pContainer != nullptr) {
        m_pContainer->ReleaseInternalRef();
    } else {
        Unknown9::ReleaseInternalRef();
    }
}

HRESULT Surface9::GetDesc(D3DSURFACE_DESC* pDesc) {
    if (pDesc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pDesc = m_Desc;
    return D3D_OK;
}

HRESULT Surface9::GetContainer(Texture9** ppTexture) {
    if (ppTexture == nullptr || m_pContainer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    m_pContainer->AddRef();
    *ppTexture = m_pContainer;
    return D3D_OK;
}

// Fills the CPU copy from the back end, allocating it first if it is missing. A level is read from
// its texture's image at index m_uLevel; other surfaces use their own handle. Without a back-end
// image the call succeeds and the copy keeps what it holds, or zeros if it was just allocated.
HRESULT Surface9::SyncFromBackend() {
    const GfxHandle hImage = m_pContainer != nullptr ? m_pContainer->BackendHandle() : m_hBackend;
    const size_t uBytes = static_cast<size_t>(FormatLevelBytes(m_Desc.Format, m_Desc.Width, m_Desc.Height));
    if (m_vBits.size() != uBytes) {
        m_vBits.assign(uBytes, 0);
    }
    if (hImage == 0) {
        return D3D_OK;
    }
    return m_pDevice->Backend().ReadImage(hImage, m_uLevel, m_vBits.data(), m_uPitch);
}

HRESULT Surface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD dwFlags) {
    if (pLockedRect == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (!m_bLockable) {
        GfxLogOnce("gfx: LockRect on a surface that is not lockable (format %u, usage 0x%X, pool %u)",
                   static_cast<unsigned>(m_Desc.Format), m_Desc.Usage, static_cast<unsigned>(m_Desc.Pool));
        return D3DERR_INVALIDCALL;
    }
    if (m_bLocked) {
        return D3DERR_INVALIDCALL;
    }
    RECT rc{0, 0, static_cast<LONG>(m_Desc.Width), static_cast<LONG>(m_Desc.Height)};
    if (pRect != nullptr) {
        rc = *pRect;
        // Empty and inverted rectangles are refused along with those leaving the surface, so the
        // pointer computed below lies inside the copy.
        if (rc.left < 0 || rc.top < 0 || rc.left >= rc.right || rc.top >= rc.bottom ||
            rc.right > static_cast<LONG>(m_Desc.Width) || rc.bottom > static_cast<LONG>(m_Desc.Height)) {
            return D3DERR_INVALIDCALL;
        }
        // Blocks cover 4 by 4 texels, so the left and top edges must be multiples of 4. OR-ing
        // them tests both at once: left 8 and top 6 give 14, whose low two bits are 2, and the
        // lock fails.
        if (IsBlockCompressed(m_Desc.Format) && ((rc.left | rc.top) & 3) != 0) {
            return D3DERR_INVALIDCALL;
        }
    }
    const bool bBackendOwned = (m_Desc.Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    // Render targets and depth surfaces are read back on every lock without D3DLOCK_DISCARD,
    // because drawing changes them behind the CPU copy. A dropped managed copy is read back even
    // with DISCARD, since the texels outside the locked rectangle must be restored too.
    if ((bBackendOwned && (dwFlags & D3DLOCK_DISCARD) == 0) || m_bBitsInBackend) {
        const HRESULT hr = SyncFromBackend();
        if (FAILED(hr)) {
            return hr;
        }
    } else if (m_vBits.empty()) {
        m_vBits.assign(static_cast<size_t>(FormatLevelBytes(m_Desc.Format, m_Desc.Width, m_Desc.Height)), 0);
    }
    const bool bBlocks = IsBlockCompressed(m_Desc.Format);
    // For compressed formats the pitch spans a row of blocks, so the offset counts blocks. With
    // 8-byte blocks, left 8 and top 4 start at block row 1, byte 16.
    const size_t uRow = bBlocks ? static_cast<size_t>(rc.top) / 4 : static_cast<size_t>(rc.top);
    const size_t uColumnBytes = bBlocks ? static_cast<size_t>(rc.left) / 4 * FormatUnitBytes(m_Desc.Format)
                                        : static_cast<size_t>(rc.left) * FormatUnitBytes(m_Desc.Format);
    // The CPU copy is complete again from here, so later locks need no read back on this account.
    m_bBitsInBackend = false;
    pLockedRect->Pitch = static_cast<INT>(m_uPitch);
    pLockedRect->pBits = m_vBits.data() + uRow * m_uPitch + uColumnBytes;
    m_bLocked = true;
    m_bReadOnlyLock = (dwFlags & D3DLOCK_READONLY) != 0;
    m_rcLock = rc;
    return D3D_OK;
}

HRESULT Surface9::UnlockRect() {
    if (!m_bLocked) {
        return D3DERR_INVALIDCALL;
    }
    m_bLocked = false;
    const GfxHandle hImage = m_pContainer != nullptr ? m_pContainer->BackendHandle() : m_hBackend;
    const bool bWasComplete = m_bBackendComplete;
    // Uploads just the locked rectangle, found with the same block arithmetic as in LockRect.
    // Read-only locks skip this, and so do surfaces without a back-end image.
    if (!m_bReadOnlyLock && hImage != 0) {
        const bool bBlocks = IsBlockCompressed(m_Desc.Format);
        const size_t uRow = bBlocks ? static_cast<size_t>(m_rcLock.top) / 4 : static_cast<size_t>(m_rcLock.top);
        const size_t uColumnBytes = bBlocks ? static_cast<size_t>(m_rcLock.left) / 4 * FormatUnitBytes(m_Desc.Format)
                                            : static_cast<size_t>(m_rcLock.left) * FormatUnitBytes(m_Desc.Format);
        m_pDevice->Backend().UploadImage(hImage, m_uLevel, m_rcLock, m_vBits.data() + uRow * m_uPitch + uColumnBytes,
                                         m_uPitch);
        // Turns true when a single writing lock covers the whole level, and then stays true.
        // Partial locks do not add up: two halves locked in turn leave it false.
        m_bBackendComplete = m_bBackendComplete || (m_rcLock.left == 0 && m_rcLock.top == 0 &&
                                                    m_rcLock.right == static_cast<LONG>(m_Desc.Width) &&
                                                    m_rcLock.bottom == static_cast<LONG>(m_Desc.Height));
    }
    // A managed texture keeps its texels in the back end, as a driver keeps them in video memory: the copy
    // goes once the back end first holds every texel. The next lock reads them back, so locks behave as
    // Direct3D 9 says, and the copy stays from then on: a texture locked again is one that changes (a label
    // set every frame) or is read, and keeping it spares a read back per lock.
    if (!bWasComplete && m_bBackendComplete && KeepsBitsInBackend()) {
        m_bBitsInBackend = true;
        std::vector<uint8_t>().swap(m_vBits);
    }
    return D3D_OK;
}

// The copy may be dropped just for managed texture levels whose image the back end can read back
// exactly; otherwise the next lock would return texels that differ from those written.
bool Surface9::KeepsBitsInBackend() const {
    if (m_pContainer == nullptr || m_Desc.Pool != D3DPOOL_MANAGED) {
        return false;
    }
    const GfxHandle hImage = m_pContainer->BackendHandle();
    return hImage != 0 && m_pDevice->Backend().ReadsImageExactly(hImage);
}

// ---- Texture9 ----

Texture9::Texture9(Device9* pDevice, UINT uWidth, UINT uHeight, UINT uLevels, DWORD dwUsage, D3DFORMAT eFormat,
                   D3DPOOL ePool)
    : BaseTexture9(pDevice, D3DRTYPE_TEXTURE, ePool, uLevels), m_dwUsage(dwUsage), m_eFormat(eFormat) {
    // Textures in the default pool can be locked only if they are dynamic; those in the other
    // pools always can.
    const bool bLockable = ePool != D3DPOOL_DEFAULT || (dwUsage & D3DUSAGE_DYNAMIC) != 0;
    m_vLevels.reserve(uLevels);
    for (UINT i = 0; i < uLevels; ++i) {
        D3DSURFACE_DESC desc{};
        desc.Format = eFormat;
        desc.Type = D3DRTYPE_SURFACE;
        desc.Usage = dwUsage;
        desc.Pool = ePool;
        desc.Width = MipDimension(uWidth, i);
        desc.Height = MipDimension(uHeight, i);
        // Each level points back to this texture and does not hold the device, which the texture
        // already does. The texture owns the level objects and deletes them directly in its
        // destructor, whatever their own counts say.
        m_vLevels.push_back(new Surface9(pDevice, this, desc, i, bLockable, false));
    }
}

Texture9::~Texture9() {
    for (Surface9* p : m_vLevels) {
        delete p;
    }
}

HRESULT Texture9::GetLevelDesc(UINT uLevel, D3DSURFACE_DESC* pDesc) {
    Surface9* p = Level(uLevel);
    if (p == nullptr || pDesc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pDesc = p->Desc();
    return D3D_OK;
}

// The reference is taken on the texture because the level forwards its Release there. The caller
// balances it by releasing the surface.
HRESULT Texture9::GetSurfaceLevel(UINT uLevel, Surface9** ppSurface) {
    Surface9* p = Level(uLevel);
    if (p == nullptr || ppSurface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    AddRef();
    *ppSurface = p;
    return D3D_OK;
}

HRESULT Texture9::LockRect(UINT uLevel, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD dwFlags) {
    Surface9* p = Level(uLevel);
    return p == nullptr ? D3DERR_INVALIDCALL : p->LockRect(pLockedRect, pRect, dwFlags);
}

HRESULT Texture9::UnlockRect(UINT uLevel) {
    Surface9* p = Level(uLevel);
    return p == nullptr ? D3DERR_INVALIDCALL : p->UnlockRect();
}

// ---- Buffers ----

Buffer9::Buffer9(Device9* pDevice, D3DRESOURCETYPE eType, UINT uSize, DWORD dwUsage, D3DPOOL ePool)
    : Resource9(pDevice, eType, ePool, true), m_dwUsage(dwUsage), m_vBytes(uSize, 0) {}

// Returns a pointer into the CPU copy and records which bytes the last Unlock should upload. A
// size of 0 means up to the end: offset 40 in a 100-byte buffer locks 60 bytes.
HRESULT Buffer9::Lock(UINT uOffset, UINT uSize, void** ppData, DWORD dwFlags) {
    if (ppData == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    const UINT uTotal = Size();
    // The offset is tested first so that the unsigned subtraction cannot wrap. Comparing against
    // the remainder also avoids overflow in uOffset + uSize.
    if (uOffset > uTotal || (uSize != 0 && uSize > uTotal - uOffset)) {
        *ppData = nullptr;
        return D3DERR_INVALIDCALL;
    }
    if (uSize == 0) {
        uSize = uTotal - uOffset;
    }
    // Nested locks widen the range handed to the back end at the last Unlock.
    if (m_bLocked) {
        // The union also covers any gap between the ranges: locking bytes 0 to 16 and then 32 to
        // 48 gives offset 0 and size 48. Uploading the gap does no harm, as m_vBytes holds the
        // whole buffer.
        const UINT uStart = std::min(m_uLockOffset, uOffset);
        const UINT uEnd = std::max(m_uLockOffset + m_uLockSize, uOffset + uSize);
        m_uLockOffset = uStart;
        m_uLockSize = uEnd - uStart;
        // One writing lock in the nest is enough to make the upload necessary.
        m_bReadOnlyLock = m_bReadOnlyLock && (dwFlags & D3DLOCK_READONLY) != 0;
    } else {
        m_uLockOffset = uOffset;
        m_uLockSize = uSize;
        m_bReadOnlyLock = (dwFlags & D3DLOCK_READONLY) != 0;
    }
    ++m_uLockDepth;
    m_bLocked = true;
    *ppData = m_vBytes.data() + uOffset;
    return D3D_OK;
}

// Every Lock needs its own Unlock, and the upload waits for the outermost one.
HRESULT Buffer9::Unlock() {
    if (!m_bLocked) {
        return D3DERR_INVALIDCALL;
    }
    if (--m_uLockDepth != 0) {
        return D3D_OK;
    }
    m_bLocked = false;
    if (!m_bReadOnlyLock && m_hBackend != 0 && m_uLockSize != 0) {
        m_pDevice->Backend().UploadBuffer(m_hBackend, m_uLockOffset, m_uLockSize, m_vBytes.data() + m_uLockOffset);
    }
    return D3D_OK;
}

HRESULT VertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* pDesc) {
    if (pDesc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    pDesc->Format = D3DFMT_VERTEXDATA;
    pDesc->Type = D3DRTYPE_VERTEXBUFFER;
    pDesc->Usage = m_dwUsage;
    pDesc->Pool = m_ePool;
    pDesc->Size = Size();
    pDesc->FVF = m_dwFVF;
    return D3D_OK;
}

HRESULT IndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* pDesc) {
    if (pDesc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    pDesc->Format = m_eFormat;
    pDesc->Type = D3DRTYPE_INDEXBUFFER;
    pDesc->Usage = m_dwUsage;
    pDesc->Pool = m_ePool;
    pDesc->Size = Size();
    return D3D_OK;
}

// ---- Declarations and shaders ----

VertexDeclaration9::VertexDeclaration9(Device9* pDevice, const D3DVERTEXELEMENT9* pElements, UINT uCount,
                                       const GfxVertexLayout& layout)
    : m_pDevice(pDevice), m_vElements(pElements, pElements + uCount), m_Layout(layout) {
    // The end marker is stored with the elements, so uCount must not include one.
    m_vElements.push_back(D3DDECL_END());
    m_pDevice->AddRef();
}

VertexDeclaration9::~VertexDeclaration9() {
    if (!m_bDeviceRefDropped) {
        m_pDevice->Release();
    }
}

void VertexDeclaration9::OnLastPublicRelease() {
    // Set before the release for the same reason as in Resource9: the device may end and take this
    // declaration with it.
    m_bDeviceRefDropped = true;
    m_pDevice->Release();
}

void VertexDeclaration9::OnPublicRevived() {
    m_bDeviceRefDropped = false;
    m_pDevice->AddRef();
}

// The count written back includes the end marker. Passing null for pElements asks for the count
// alone; otherwise the array must have room for that many entries, as the incoming count is not
// read.
HRESULT VertexDeclaration9::GetDeclaration(D3DVERTEXELEMENT9* pElements, UINT* pNumElements) {
    if (pNumElements == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (pElements != nullptr) {
        std::copy(m_vElements.begin(), m_vElements.end(), pElements);
    }
    *pNumElements = static_cast<UINT>(m_vElements.size());
    return D3D_OK;
}

Shader9::Shader9(Device9* pDevice, std::vector<DWORD> vTokens, shader::TranslatedShader translated, GfxHandle hBackend)
    : m_pDevice(pDevice), m_vTokens(std::move(vTokens)), m_Translated(std::move(translated)), m_hBackend(hBackend) {
    m_pDevice->AddRef();
}

// The shader owns its back-end handle and destroys it before giving up the device, through which
// the back end is reached.
Shader9::~Shader9() {
    if (m_hBackend != 0) {
        m_pDevice->Backend().Destroy(m_hBackend);
    }
    if (!m_bDeviceRefDropped) {
        m_pDevice->Release();
    }
}

void Shader9::OnLastPublicRelease() {
    m_bDeviceRefDropped = true;
    m_pDevice->Release();
}

void Shader9::OnPublicRevived() {
    m_bDeviceRefDropped = false;
    m_pDevice->AddRef();
}

// With a null pData it reports the byte size alone, 20 for five tokens. With a buffer, the
// incoming size must be at least that, or nothing is copied and the size is left as it was.
HRESULT Shader9::GetFunction(void* pData, UINT* pSizeOfData) {
    if (pSizeOfData == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    const UINT uBytes = static_cast<UINT>(m_vTokens.size() * sizeof(DWORD));
    if (pData != nullptr) {
        if (*pSizeOfData < uBytes) {
            return D3DERR_MOREDATA;
        }
        std::memcpy(pData, m_vTokens.data(), uBytes);
    }
    *pSizeOfData = uBytes;
    return D3D_OK;
}

} // namespace plat
