// Adapter and device enumeration: the growable list, the tree of adapters, device types and format
// combinations, the format filters, and the settings record chosen from the tree.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

// A list of references (kind 1) or of fixed-size values (kind 0).
class GrowableArray {
public:
    static constexpr int kValues = 0;
    static constexpr int kReferences = 1;

    GrowableArray(int nKind, uint32_t uEntrySize);
    ~GrowableArray();
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;

    // Reference kind: stores pEntry itself; value kind: copies the entry size bytes at pEntry.
    plat::HRESULT Add(const void* pEntry);
    bool Contains(const void* pEntry) const;
    // The stored reference, or the address of value i; callers keep i below the count.
    void* GetAt(uint32_t i) const;
    uint32_t Count() const { return m_uCount; }
    uint32_t Capacity() const { return m_uCapacity; } // test seam
    void Clear() { m_uCount = 0; }

    template <class T> T* RefAt(uint32_t i) const { return static_cast<T*>(GetAt(i)); }
    template <class T> T& ValueAt(uint32_t i) const { return *static_cast<T*>(GetAt(i)); }

private:
    int m_nKind;
    uint8_t* m_pBuffer = nullptr;
    uint32_t m_uEntrySize;
    uint32_t m_uCount = 0;
    uint32_t m_uCapacity = 0;
};

enum VertexProcessingKind : int32_t {
    kVertexProcessingSoftware = 0,
    kVertexProcessingMixed = 1,
    kVertexProcessingHardware = 2,
    kVertexProcessingPureHardware = 3,
};

struct DepthMultisampleConflict {
    plat::D3DFORMAT eDepthStencilFormat;
    plat::D3DMULTISAMPLE_TYPE eMultisampleType;
};

struct FormatCombination {
    uint32_t m_uAdapterOrdinal = 0;
    plat::D3DDEVTYPE m_eDeviceType{};
    plat::D3DFORMAT m_eAdapterFormat{};
    plat::D3DFORMAT m_eBackBufferFormat{};
    bool m_bWindowed = false;
    GrowableArray m_DepthStencilFormats{GrowableArray::kValues, sizeof(plat::D3DFORMAT)};
    GrowableArray m_MultisampleTypes{GrowableArray::kValues, sizeof(plat::D3DMULTISAMPLE_TYPE)};
    GrowableArray m_MultisampleQualities{GrowableArray::kValues, sizeof(uint32_t)};
    GrowableArray m_Conflicts{GrowableArray::kValues, sizeof(DepthMultisampleConflict)};
    GrowableArray m_VertexProcessingKinds{GrowableArray::kValues, sizeof(VertexProcessingKind)};
    GrowableArray m_PresentIntervals{GrowableArray::kValues, sizeof(uint32_t)};
};

struct DeviceTypeEntry {
    DeviceTypeEntry() = default;
    ~DeviceTypeEntry();
    DeviceTypeEntry(const DeviceTypeEntry&) = delete;
    DeviceTypeEntry& operator=(const DeviceTypeEntry&) = delete;

    uint32_t m_uAdapterOrdinal = 0;
    plat::D3DDEVTYPE m_eDeviceType{};
    plat::D3DCAPS9 m_Caps{};
    GrowableArray m_Combinations{GrowableArray::kReferences, 0}; // FormatCombination, owned
};

struct AdapterEntry {
    AdapterEntry() = default;
    ~AdapterEntry();
    AdapterEntry(const AdapterEntry&) = delete;
    AdapterEntry& operator=(const AdapterEntry&) = delete;

    uint32_t m_uAdapterOrdinal = 0;
    plat::D3DADAPTER_IDENTIFIER9 m_Identifier{};
    GrowableArray m_DisplayModes{GrowableArray::kValues, sizeof(plat::D3DDISPLAYMODE)};
    GrowableArray m_DeviceTypes{GrowableArray::kReferences, 0}; // DeviceTypeEntry, owned
};

using ConfirmDeviceCallback = bool (*)(const plat::D3DCAPS9& rCaps, VertexProcessingKind eKind,
                                       plat::D3DFORMAT eBackBufferFormat);

// Format properties used as filters.
uint32_t ColorChannelBits(plat::D3DFORMAT eFormat);
uint32_t AlphaChannelBits(plat::D3DFORMAT eFormat);
uint32_t DepthBits(plat::D3DFORMAT eFormat);
uint32_t StencilBits(plat::D3DFORMAT eFormat);

// Ascending by width, height, format number, refresh rate.
int CompareDisplayModes(const plat::D3DDISPLAYMODE& a, const plat::D3DDISPLAYMODE& b);
// The fixed acceptance rule of the framework: mixed and software vertex processing only.
plat::HRESULT ConfirmDeviceSettings(const plat::D3DCAPS9& rCaps, uint32_t dwBehaviorFlags,
                                    plat::D3DFORMAT eBackBufferFormat);
bool ConfirmVertexProcessing(const plat::D3DCAPS9& rCaps, VertexProcessingKind eKind,
                             plat::D3DFORMAT eBackBufferFormat);
// The creation flags of a vertex-processing kind: software 0x20, mixed 0x80, hardware 0x40, pure 0x50.
uint32_t BehaviorFlagsOf(VertexProcessingKind eKind);

class DeviceEnumeration {
public:
    DeviceEnumeration() = default;
    ~DeviceEnumeration();
    DeviceEnumeration(const DeviceEnumeration&) = delete;
    DeviceEnumeration& operator=(const DeviceEnumeration&) = delete;

    plat::HRESULT Enumerate();
    plat::HRESULT EnumerateDeviceTypes(AdapterEntry* pAdapter, GrowableArray* pAdapterFormats);
    plat::HRESULT EnumerateFormatCombinations(DeviceTypeEntry* pDeviceType, GrowableArray* pAdapterFormats);
    void BuildDepthStencilFormats(FormatCombination* pCombination);
    void BuildMultisampleTypes(FormatCombination* pCombination);
    void BuildConflicts(FormatCombination* pCombination);
    void BuildVertexProcessingKinds(DeviceTypeEntry* pDeviceType, FormatCombination* pCombination);
    void BuildPresentIntervals(DeviceTypeEntry* pDeviceType, FormatCombination* pCombination);
    // Deletes the whole tree and both lists.
    void Destroy();

    uint32_t AdapterCount() const { return m_pAdapters != nullptr ? m_pAdapters->Count() : 0; }
    AdapterEntry* GetAdapter(uint32_t i) const { return m_pAdapters->RefAt<AdapterEntry>(i); }

    plat::IDirect3D9* m_pD3D = nullptr; // not owned
    GrowableArray* m_pAdapters = nullptr;
    ConfirmDeviceCallback m_pfnConfirm = nullptr;
    uint32_t m_uMinFullscreenWidth = 640;
    uint32_t m_uMinFullscreenHeight = 480;
    uint32_t m_uMinColorChannelBits = 5;
    uint32_t m_uMinAlphaChannelBits = 0;
    uint32_t m_uMinDepthBits = 15;
    uint32_t m_uMinStencilBits = 0;
    bool m_bUsesDepthBuffer = false;
    bool m_bUsesMixedVertexProcessing = false;
    bool m_bRequiresWindowed = false;
    bool m_bRequiresFullscreen = false;
    GrowableArray* m_pAllowedAdapterFormats = nullptr;
};

// One half of the settings: a configuration for windowed or for full-screen presentation.
struct DeviceSettingsHalf {
    AdapterEntry* m_pAdapter = nullptr;
    DeviceTypeEntry* m_pDeviceType = nullptr;
    FormatCombination* m_pCombination = nullptr;
    plat::D3DDISPLAYMODE m_DisplayMode{};
    plat::D3DFORMAT m_eDepthStencilFormat{};
    plat::D3DMULTISAMPLE_TYPE m_eMultisampleType{};
    uint32_t m_uMultisampleQuality = 0;
    VertexProcessingKind m_eVertexProcessing = kVertexProcessingSoftware;
    uint32_t m_uPresentInterval = 0;
};

struct DeviceSettings {
    bool m_bWindowed = false;
    DeviceSettingsHalf m_Windowed;
    DeviceSettingsHalf m_Fullscreen;

    DeviceSettingsHalf& Current() { return m_bWindowed ? m_Windowed : m_Fullscreen; }
    const DeviceSettingsHalf& Current() const { return m_bWindowed ? m_Windowed : m_Fullscreen; }
    uint32_t GetAdapterOrdinal() const { return Current().m_pCombination->m_uAdapterOrdinal; }
    plat::D3DDEVTYPE GetDeviceType() const { return Current().m_pCombination->m_eDeviceType; }
    plat::D3DDISPLAYMODE& DisplayMode() { return Current().m_DisplayMode; }
    plat::D3DFORMAT GetDepthStencilFormat() const { return Current().m_eDepthStencilFormat; }
    plat::D3DMULTISAMPLE_TYPE GetMultisampleType() const { return Current().m_eMultisampleType; }
    void SetMultisampleType(plat::D3DMULTISAMPLE_TYPE eType) { Current().m_eMultisampleType = eType; }
    uint32_t GetMultisampleQuality() const { return Current().m_uMultisampleQuality; }
    void SetMultisampleQuality(uint32_t uQuality) { Current().m_uMultisampleQuality = uQuality; }
    VertexProcessingKind GetVertexProcessing() const { return Current().m_eVertexProcessing; }
    uint32_t GetPresentInterval() const { return Current().m_uPresentInterval; }
};
