// Adapter and device enumeration over the Direct3D object: adapters, modes, device types, combinations.
#include "render/device_enumeration.h"

#include <cstdlib>
#include <cstring>
#include <new>

using namespace plat;

GrowableArray::GrowableArray(int nKind, uint32_t uEntrySize)
    : m_nKind(nKind), m_uEntrySize(nKind == kReferences ? uint32_t(sizeof(void*)) : uEntrySize) {}

GrowableArray::~GrowableArray() {
    std::free(m_pBuffer);
}

HRESULT GrowableArray::Add(const void* pEntry) {
    if (m_uEntrySize == 0) {
        return E_FAIL;
    }
    if (m_pBuffer == nullptr || m_uCapacity < m_uCount + 1) {
        uint32_t uNewCapacity = m_uCapacity == 0 ? 16 : m_uCapacity * 2;
        if (uNewCapacity < m_uCapacity || uint64_t(uNewCapacity) * m_uEntrySize > UINT32_MAX) {
            return E_OUTOFMEMORY;
        }
        auto* pNew = static_cast<uint8_t*>(std::malloc(size_t(uNewCapacity) * m_uEntrySize));
        if (pNew == nullptr) {
            return E_OUTOFMEMORY;
        }
        if (m_pBuffer != nullptr) {
            std::memcpy(pNew, m_pBuffer, size_t(m_uCount) * m_uEntrySize);
            std::free(m_pBuffer);
        }
        m_pBuffer = pNew;
        m_uCapacity = uNewCapacity;
    }
    uint8_t* pSlot = m_pBuffer + size_t(m_uCount) * m_uEntrySize;
    if (m_nKind == kReferences) {
        std::memcpy(pSlot, &pEntry, sizeof(pEntry));
    } else {
        std::memcpy(pSlot, pEntry, m_uEntrySize);
    }
    ++m_uCount;
    return S_OK;
}

bool GrowableArray::Contains(const void* pEntry) const {
    for (uint32_t i = 0; i < m_uCount; ++i) {
        if (m_nKind == kReferences ? GetAt(i) == pEntry : std::memcmp(GetAt(i), pEntry, m_uEntrySize) == 0) {
            return true;
        }
    }
    return false;
}

void* GrowableArray::GetAt(uint32_t i) const {
    uint8_t* pSlot = m_pBuffer + size_t(i) * m_uEntrySize;
    if (m_nKind == kReferences) {
        void* pReference = nullptr;
        std::memcpy(&pReference, pSlot, sizeof(pReference));
        return pReference;
    }
    return pSlot;
}

DeviceTypeEntry::~DeviceTypeEntry() {
    for (uint32_t i = 0; i < m_Combinations.Count(); ++i) {
        delete m_Combinations.RefAt<FormatCombination>(i);
    }
}

AdapterEntry::~AdapterEntry() {
    for (uint32_t i = 0; i < m_DeviceTypes.Count(); ++i) {
        delete m_DeviceTypes.RefAt<DeviceTypeEntry>(i);
    }
}

uint32_t ColorChannelBits(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return 5;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        return 4;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8R3G3B2:
        return 2;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
        return 10;
    default:
        return 0;
    }
}

uint32_t AlphaChannelBits(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8R3G3B2:
        return 8;
    case D3DFMT_A1R5G5B5:
        return 1;
    case D3DFMT_A4R4G4B4:
        return 4;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
        return 2;
    default:
        return 0;
    }
}

uint32_t DepthBits(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_D16:
        return 16;
    case D3DFMT_D15S1:
        return 15;
    case D3DFMT_D24X8:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4:
        return 24;
    case D3DFMT_D32:
        return 32;
    default:
        return 0;
    }
}

uint32_t StencilBits(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_D15S1:
        return 1;
    case D3DFMT_D24S8:
        return 8;
    case D3DFMT_D24X4S4:
        return 4;
    default:
        return 0;
    }
}

int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    auto Order = [](uint32_t x, uint32_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (int n = Order(a.Width, b.Width)) {
        return n;
    }
    if (int n = Order(a.Height, b.Height)) {
        return n;
    }
    if (int n = Order(uint32_t(a.Format), uint32_t(b.Format))) {
        return n;
    }
    return Order(a.RefreshRate, b.RefreshRate);
}

uint32_t BehaviorFlagsOf(VertexProcessingKind eKind) {
    switch (eKind) {
    case kVertexProcessingSoftware:
        return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    case kVertexProcessingMixed:
        return D3DCREATE_MIXED_VERTEXPROCESSING;
    case kVertexProcessingHardware:
        return D3DCREATE_HARDWARE_VERTEXPROCESSING;
    case kVertexProcessingPureHardware:
        return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
    }
    return 0;
}

HRESULT ConfirmDeviceSettings(const D3DCAPS9& rCaps, uint32_t dwBehaviorFlags, D3DFORMAT) {
    if ((dwBehaviorFlags & (D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING)) != 0) {
        return E_FAIL;
    }
    if ((dwBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0 && rCaps.MaxVertexBlendMatrices < 2) {
        return E_FAIL;
    }
    return S_OK;
}

bool ConfirmVertexProcessing(const D3DCAPS9& rCaps, VertexProcessingKind eKind, D3DFORMAT eBackBufferFormat) {
    return SUCCEEDED(ConfirmDeviceSettings(rCaps, BehaviorFlagsOf(eKind), eBackBufferFormat));
}

DeviceEnumeration::~DeviceEnumeration() {
    Destroy();
}

void DeviceEnumeration::Destroy() {
    if (m_pAdapters != nullptr) {
        for (uint32_t i = 0; i < m_pAdapters->Count(); ++i) {
            delete m_pAdapters->RefAt<AdapterEntry>(i);
        }
        delete m_pAdapters;
        m_pAdapters = nullptr;
    }
    delete m_pAllowedAdapterFormats;
    m_pAllowedAdapterFormats = nullptr;
}

HRESULT DeviceEnumeration::Enumerate() {
    if (m_pD3D == nullptr) {
        return E_FAIL;
    }
    Destroy();
    m_pAdapters = new (std::nothrow) GrowableArray(GrowableArray::kReferences, 0);
    m_pAllowedAdapterFormats = new (std::nothrow) GrowableArray(GrowableArray::kValues, sizeof(D3DFORMAT));
    if (m_pAdapters == nullptr || m_pAllowedAdapterFormats == nullptr) {
        return E_OUTOFMEMORY;
    }
    static const D3DFORMAT kAllowed[] = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_A2R10G10B10};
    for (D3DFORMAT eFormat : kAllowed) {
        if (HRESULT hr = m_pAllowedAdapterFormats->Add(&eFormat); FAILED(hr)) {
            return hr;
        }
    }
    GrowableArray formatsInUse(GrowableArray::kValues, sizeof(D3DFORMAT));
    const uint32_t uAdapterCount = m_pD3D->GetAdapterCount();
    for (uint32_t uOrdinal = 0; uOrdinal < uAdapterCount; ++uOrdinal) {
        auto* pAdapter = new (std::nothrow) AdapterEntry();
        if (pAdapter == nullptr) {
            return E_OUTOFMEMORY;
        }
        pAdapter->m_uAdapterOrdinal = uOrdinal;
        m_pD3D->GetAdapterIdentifier(uOrdinal, 0, &pAdapter->m_Identifier);
        formatsInUse.Clear();
        for (uint32_t f = 0; f < m_pAllowedAdapterFormats->Count(); ++f) {
            D3DFORMAT eFormat = m_pAllowedAdapterFormats->ValueAt<D3DFORMAT>(f);
            const uint32_t uModes = m_pD3D->GetAdapterModeCount(uOrdinal, eFormat);
            for (uint32_t m = 0; m < uModes; ++m) {
                D3DDISPLAYMODE mode{};
                if (FAILED(m_pD3D->EnumAdapterModes(uOrdinal, eFormat, m, &mode))) {
                    continue;
                }
                if (mode.Width < m_uMinFullscreenWidth || mode.Height < m_uMinFullscreenHeight ||
                    ColorChannelBits(mode.Format) < m_uMinColorChannelBits) {
                    continue;
                }
                pAdapter->m_DisplayModes.Add(&mode);
                if (!formatsInUse.Contains(&mode.Format)) {
                    formatsInUse.Add(&mode.Format);
                }
            }
        }
        // Insertion sort keeps equal modes in enumeration order.
        GrowableArray& rModes = pAdapter->m_DisplayModes;
        for (uint32_t i = 1; i < rModes.Count(); ++i) {
            D3DDISPLAYMODE key = rModes.ValueAt<D3DDISPLAYMODE>(i);
            uint32_t j = i;
            while (j > 0 && CompareDisplayModes(rModes.ValueAt<D3DDISPLAYMODE>(j - 1), key) > 0) {
                rModes.ValueAt<D3DDISPLAYMODE>(j) = rModes.ValueAt<D3DDISPLAYMODE>(j - 1);
                --j;
            }
            rModes.ValueAt<D3DDISPLAYMODE>(j) = key;
        }
        if (HRESULT hr = EnumerateDeviceTypes(pAdapter, &formatsInUse); FAILED(hr)) {
            delete pAdapter;
            return hr;
        }
        if (pAdapter->m_DeviceTypes.Count() == 0 || FAILED(m_pAdapters->Add(pAdapter))) {
            delete pAdapter;
        }
    }
    return S_OK;
}

HRESULT DeviceEnumeration::EnumerateDeviceTypes(AdapterEntry* pAdapter, GrowableArray* pAdapterFormats) {
    static const D3DDEVTYPE kTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};
    for (D3DDEVTYPE eType : kTypes) {
        auto* pEntry = new (std::nothrow) DeviceTypeEntry();
        if (pEntry == nullptr) {
            return E_OUTOFMEMORY;
        }
        pEntry->m_uAdapterOrdinal = pAdapter->m_uAdapterOrdinal;
        pEntry->m_eDeviceType = eType;
        if (FAILED(m_pD3D->GetDeviceCaps(pAdapter->m_uAdapterOrdinal, eType, &pEntry->m_Caps))) {
            delete pEntry;
            continue;
        }
        if (HRESULT hr = EnumerateFormatCombinations(pEntry, pAdapterFormats); FAILED(hr)) {
            delete pEntry;
            return hr;
        }
        if (pEntry->m_Combinations.Count() == 0 || FAILED(pAdapter->m_DeviceTypes.Add(pEntry))) {
            delete pEntry;
        }
    }
    return S_OK;
}

HRESULT DeviceEnumeration::EnumerateFormatCombinations(DeviceTypeEntry* pDeviceType, GrowableArray* pAdapterFormats) {
    static const D3DFORMAT kBackBufferFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                                   D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};
    for (uint32_t f = 0; f < pAdapterFormats->Count(); ++f) {
        D3DFORMAT eAdapterFormat = pAdapterFormats->ValueAt<D3DFORMAT>(f);
        for (D3DFORMAT eBackBuffer : kBackBufferFormats) {
            if (AlphaChannelBits(eBackBuffer) < m_uMinAlphaChannelBits) {
                continue;
            }
            for (bool bWindowed : {false, true}) {
                if ((!bWindowed && m_bRequiresWindowed) || (bWindowed && m_bRequiresFullscreen)) {
                    continue;
                }
                if (FAILED(m_pD3D->CheckDeviceType(pDeviceType->m_uAdapterOrdinal, pDeviceType->m_eDeviceType,
                                                   eAdapterFormat, eBackBuffer, bWindowed ? TRUE : FALSE))) {
                    continue;
                }
                auto* pCombination = new (std::nothrow) FormatCombination();
                if (pCombination == nullptr) {
                    return E_OUTOFMEMORY;
                }
                pCombination->m_uAdapterOrdinal = pDeviceType->m_uAdapterOrdinal;
                pCombination->m_eDeviceType = pDeviceType->m_eDeviceType;
                pCombination->m_eAdapterFormat = eAdapterFormat;
                pCombination->m_eBackBufferFormat = eBackBuffer;
                pCombination->m_bWindowed = bWindowed;
                if (m_bUsesDepthBuffer) {
                    BuildDepthStencilFormats(pCombination);
                    if (pCombination->m_DepthStencilFormats.Count() == 0) {
                        delete pCombination;
                        continue;
                    }
                }
                BuildMultisampleTypes(pCombination);
                if (pCombination->m_MultisampleTypes.Count() == 0) {
                    delete pCombination;
                    continue;
                }
                BuildConflicts(pCombination);
                BuildVertexProcessingKinds(pDeviceType, pCombination);
                if (pCombination->m_VertexProcessingKinds.Count() == 0) {
                    delete pCombination;
                    continue;
                }
                BuildPresentIntervals(pDeviceType, pCombination);
                if (FAILED(pDeviceType->m_Combinations.Add(pCombination))) {
                    delete pCombination;
                    return E_OUTOFMEMORY;
                }
            }
        }
    }
    return S_OK;
}

void DeviceEnumeration::BuildDepthStencilFormats(FormatCombination* pCombination) {
    static const D3DFORMAT kCandidates[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                                            D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
    for (D3DFORMAT eFormat : kCandidates) {
        if (DepthBits(eFormat) < m_uMinDepthBits || StencilBits(eFormat) < m_uMinStencilBits) {
            continue;
        }
        if (SUCCEEDED(m_pD3D->CheckDeviceFormat(pCombination->m_uAdapterOrdinal, pCombination->m_eDeviceType,
                                                pCombination->m_eAdapterFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                eFormat)) &&
            SUCCEEDED(m_pD3D->CheckDepthStencilMatch(pCombination->m_uAdapterOrdinal, pCombination->m_eDeviceType,
                                                     pCombination->m_eAdapterFormat, pCombination->m_eBackBufferFormat,
                                                     eFormat))) {
            pCombination->m_DepthStencilFormats.Add(&eFormat);
        }
    }
}

void DeviceEnumeration::BuildMultisampleTypes(FormatCombination* pCombination) {
    for (int nType = 0; nType <= 16; ++nType) {
        D3DMULTISAMPLE_TYPE eType = D3DMULTISAMPLE_TYPE(nType);
        DWORD dwQuality = 0;
        if (SUCCEEDED(m_pD3D->CheckDeviceMultiSampleType(
                pCombination->m_uAdapterOrdinal, pCombination->m_eDeviceType, pCombination->m_eBackBufferFormat,
                pCombination->m_bWindowed ? TRUE : FALSE, eType, &dwQuality))) {
            uint32_t uQuality = dwQuality;
            pCombination->m_MultisampleTypes.Add(&eType);
            pCombination->m_MultisampleQualities.Add(&uQuality);
        }
    }
}

void DeviceEnumeration::BuildConflicts(FormatCombination* pCombination) {
    for (uint32_t d = 0; d < pCombination->m_DepthStencilFormats.Count(); ++d) {
        D3DFORMAT eDepth = pCombination->m_DepthStencilFormats.ValueAt<D3DFORMAT>(d);
        for (uint32_t m = 0; m < pCombination->m_MultisampleTypes.Count(); ++m) {
            D3DMULTISAMPLE_TYPE eType = pCombination->m_MultisampleTypes.ValueAt<D3DMULTISAMPLE_TYPE>(m);
            if (FAILED(m_pD3D->CheckDeviceMultiSampleType(pCombination->m_uAdapterOrdinal, pCombination->m_eDeviceType,
                                                          eDepth, pCombination->m_bWindowed ? TRUE : FALSE, eType,
                                                          nullptr))) {
                DepthMultisampleConflict conflict{eDepth, eType};
                pCombination->m_Conflicts.Add(&conflict);
            }
        }
    }
}

void DeviceEnumeration::BuildVertexProcessingKinds(DeviceTypeEntry* pDeviceType, FormatCombination* pCombination) {
    auto Offer = [&](VertexProcessingKind eKind) {
        if (m_pfnConfirm == nullptr || m_pfnConfirm(pDeviceType->m_Caps, eKind, pCombination->m_eBackBufferFormat)) {
            pCombination->m_VertexProcessingKinds.Add(&eKind);
        }
    };
    if ((pDeviceType->m_Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0) {
        if ((pDeviceType->m_Caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0) {
            Offer(kVertexProcessingPureHardware);
        }
        Offer(kVertexProcessingHardware);
        if (m_bUsesMixedVertexProcessing) {
            Offer(kVertexProcessingMixed);
        }
    }
    Offer(kVertexProcessingSoftware);
}

void DeviceEnumeration::BuildPresentIntervals(DeviceTypeEntry* pDeviceType, FormatCombination* pCombination) {
    static const uint32_t kCandidates[] = {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                                           D3DPRESENT_INTERVAL_ONE,       D3DPRESENT_INTERVAL_TWO,
                                           D3DPRESENT_INTERVAL_THREE,     D3DPRESENT_INTERVAL_FOUR};
    for (uint32_t uInterval : kCandidates) {
        if (pCombination->m_bWindowed &&
            (uInterval == D3DPRESENT_INTERVAL_TWO || uInterval == D3DPRESENT_INTERVAL_THREE ||
             uInterval == D3DPRESENT_INTERVAL_FOUR)) {
            continue;
        }
        if (uInterval == D3DPRESENT_INTERVAL_DEFAULT || (pDeviceType->m_Caps.PresentationIntervals & uInterval) != 0) {
            pCombination->m_PresentIntervals.Add(&uInterval);
        }
    }
}
