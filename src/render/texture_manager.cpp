// TextureManager: construction, the table getters with their keep times, path searches, the sweeps,
// the low-memory release and the guild mark textures.
#include "render/texture_manager.h"

#include <cstring>
#include <new>

#include "platform/gfx/d3dx9.h"
#include "render/render_clock.h"
#include "render/render_device.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Serves textures from four tables, each a pair of entry and texture arrays sharing one index. A
// getter loads an empty slot on first use and stamps its entry with the time and keep time, and
// FreeUnusedTextures later releases what has outlived that stamp. When a load runs out of memory,
// GetTexture frees older textures and tries once more. The returned pointers are borrowed and a
// later sweep can release them, so request a texture again for each use. Guild marks stay outside
// the sweeps and have their own create and release calls.
constexpr uint32_t kSweepInterval = 900;
constexpr uint32_t kLowMemoryUnusedTime = 1000;
constexpr uint32_t kLowMemoryLogInterval = 10000;
// The constructor, both sweeps and ReleaseAllTextures walk this list, so a new table needs a place
// here as well as in the switches of Entries, Textures and Count.
constexpr TextureTable kTables[] = {TextureTable::UI, TextureTable::Effect, TextureTable::Model, TextureTable::Env};

} // namespace

// Null also when the allocation fails, but then without a log line. The constructor registers the
// instance, so a second call is refused until the first manager is destroyed.
std::unique_ptr<TextureManager> TextureManager::Create() {
    if (g_pTextureManager != nullptr) {
        WriteLogLine("TextureManager already initialized\r\n");
        return nullptr;
    }
    std::unique_ptr<TextureManager> pManager(new (std::nothrow) TextureManager());
    return pManager;
}

TextureManager::TextureManager() {
    // The entry arrays have no initialisers in the class, unlike the texture pointers, so they
    // hold no usable values until they are cleared here.
    for (TextureTable eTable : kTables) {
        ClearTextureEntries(Entries(eTable), Count(eTable));
    }
    g_pTextureManager = this;
}

TextureManager::~TextureManager() {
    // The tables hold raw pointers, which nothing else releases when the manager goes.
    ReleaseAllTextures();
    for (UITextureSet& rSet : m_aUITextureSets) {
        rSet.m_pRows.reset();
        rSet.m_nRowCount = 0;
    }
    ReleaseGuildMarkTextures();
    if (g_pTextureManager == this) {
        g_pTextureManager = nullptr;
    }
}

TextureEntry* TextureManager::Entries(TextureTable eTable) {
    switch (eTable) {
    case TextureTable::UI:
        return m_aUIEntries;
    case TextureTable::Effect:
        return m_aEffectEntries;
    case TextureTable::Model:
        return m_aModelEntries;
    case TextureTable::Env:
        return m_aEnvEntries;
    }
    return nullptr;
}

IDirect3DTexture9** TextureManager::Textures(TextureTable eTable) {
    switch (eTable) {
    case TextureTable::UI:
        return m_apUITextures;
    case TextureTable::Effect:
        return m_apEffectTextures;
    case TextureTable::Model:
        return m_apModelTextures;
    case TextureTable::Env:
        return m_apEnvTextures;
    }
    return nullptr;
}

int TextureManager::Count(TextureTable eTable) {
    switch (eTable) {
    case TextureTable::UI:
        return kUITextureCount;
    case TextureTable::Effect:
        return kEffectTextureCount;
    case TextureTable::Model:
        return kModelTextureCount;
    case TextureTable::Env:
        return kEnvTextureCount;
    }
    // Reached only by a value outside the enum. The count of 0 keeps GetTexture and the loops away
    // from the null tables that Entries and Textures return in that case.
    return 0;
}

IDirect3DTexture9* TextureManager::GetTexture(TextureTable eTable, int32_t nIndex, uint32_t uKeepTime) {
    if (nIndex < 0 || nIndex >= Count(eTable)) {
        return nullptr;
    }
    IDirect3DTexture9** ppTextures = Textures(eTable);
    if (ppTextures[nIndex] == nullptr) {
        // The second attempt happens only if the first failed for lack of memory; a missing or
        // broken picture ends here without releasing anything. The slot, not the return value,
        // then decides the outcome.
        if (!LoadTableTexture(eTable, nIndex) && FreeTexturesOnLowMemory(this, Entries(eTable)[nIndex].m_szPath)) {
            LoadTableTexture(eTable, nIndex);
        }
        if (ppTextures[nIndex] == nullptr) {
            return nullptr;
        }
    }
    TextureEntry& rEntry = Entries(eTable)[nIndex];
    // Each successful request restarts the clock, and its keep time replaces the earlier one even
    // when shorter. Requested at 5000 with a keep time of 3000, a texture survives a sweep at 8000
    // and goes in one at 8001.
    rEntry.m_dwLastUse = GetRenderTime();
    rEntry.m_dwKeepTime = uKeepTime;
    return ppTextures[nIndex];
}

IDirect3DTexture9* TextureManager::GetUITexture(int32_t nIndex, uint32_t uKeepTime) {
    return GetTexture(TextureTable::UI, nIndex, uKeepTime);
}
IDirect3DTexture9* TextureManager::GetEffectTexture(int32_t nIndex, uint32_t uKeepTime) {
    return GetTexture(TextureTable::Effect, nIndex, uKeepTime);
}
IDirect3DTexture9* TextureManager::GetModelTexture(int32_t nIndex, uint32_t uKeepTime) {
    return GetTexture(TextureTable::Model, nIndex, uKeepTime);
}
IDirect3DTexture9* TextureManager::GetEnvTexture(int32_t nIndex, uint32_t uKeepTime) {
    return GetTexture(TextureTable::Env, nIndex, uKeepTime);
}

// The comparison is case-sensitive and the lowest matching index wins.
int32_t TextureManager::FindTexture(TextureTable eTable, const char* szPath) const {
    if (szPath == nullptr) {
        return -1;
    }
    const size_t uLength = strnlen(szPath, 512);
    // Below 3 the unsigned uLength - 3 would wrap to a huge size. A length of 512 means no NUL was
    // found within the limit.
    if (uLength < 3 || uLength >= 512) {
        return -1;
    }
    const TextureEntry* pEntries = const_cast<TextureManager*>(this)->Entries(eTable);
    const int nCount = Count(eTable);
    for (int i = 0; i < nCount; ++i) {
        const char* szEntry = pEntries[i].m_szPath;
        const size_t uEntryLength = strnlen(szEntry, 255);
        if (uEntryLength < 3 || uEntryLength != uLength) {
            continue;
        }
        // Same length, same text up to the extension: the last three characters may differ.
        if (std::memcmp(szPath, szEntry, uLength - 3) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t TextureManager::FindUITexture(const char* szPath) const {
    return FindTexture(TextureTable::UI, szPath);
}
int32_t TextureManager::FindEffectTexture(const char* szPath) const {
    return FindTexture(TextureTable::Effect, szPath);
}
int32_t TextureManager::FindModelTexture(const char* szPath) const {
    return FindTexture(TextureTable::Model, szPath);
}

bool TextureManager::HasModelTexture(int32_t nIndex) const {
    return nIndex >= 0 && nIndex < kModelTextureCount && m_apModelTextures[nIndex] != nullptr;
}

// The set stays owned by the manager. A valid index can still give an empty set, whose m_pRows is
// null.
UITextureSet* TextureManager::GetUITextureSet(int32_t nIndex) {
    return nIndex >= 0 && nIndex < kUITextureSetCount ? &m_aUITextureSets[nIndex] : nullptr;
}

void TextureManager::FreeUnusedTextures() {
    const uint32_t uNow = GetRenderTime();
    // With the last sweep at 1000, a call at 1899 returns and one at 1900 sweeps.
    if (m_dwLastSweep + kSweepInterval > uNow) {
        return;
    }
    m_dwLastSweep = uNow;
    for (TextureTable eTable : kTables) {
        TextureEntry* pEntries = Entries(eTable);
        IDirect3DTexture9** ppTextures = Textures(eTable);
        for (int i = 0; i < Count(eTable); ++i) {
            // The unsigned difference stays right when the millisecond clock wraps: last used at
            // 0xFFFFFF00 and now 0x100 gives 512.
            if (ppTextures[i] != nullptr && uNow - pEntries[i].m_dwLastUse > pEntries[i].m_dwKeepTime) {
                SafeRelease(ppTextures[i]);
            }
        }
    }
}

// True means the low-memory state was set, not that anything was released, so the retry can still
// fail.
bool FreeTexturesOnLowMemory(TextureManager* pManager, const char* szPath) {
    if (!g_bTextureLowMemory || pManager == nullptr) {
        return false;
    }
    // Cleared before the retry so that a later failure of another kind is not taken for a lack of
    // memory.
    g_bTextureLowMemory = false;
    const uint32_t uNow = GetRenderTime();
    for (TextureTable eTable : kTables) {
        TextureEntry* pEntries = pManager->Entries(eTable);
        IDirect3DTexture9** ppTextures = pManager->Textures(eTable);
        for (int i = 0; i < TextureManager::Count(eTable); ++i) {
            // Keep times are ignored here: a texture meant to stay for a minute goes after 1001 ms
            // without a request. Textures requested within the last second stay, as they may still
            // be in use for drawing.
            if (ppTextures[i] != nullptr && uNow - pEntries[i].m_dwLastUse > kLowMemoryUnusedTime) {
                SafeRelease(ppTextures[i]);
            }
        }
    }
    if (uNow - g_dwLastLowMemoryLog > kLowMemoryLogInterval) {
        g_dwLastLowMemoryLog = uNow;
        // The precision bounds the read, since the path may come straight from a list record
        // without a NUL.
        WriteLogLine("Out of memory loading %.254s, freed unused textures\r\n", szPath != nullptr ? szPath : "");
    }
    return true;
}

// The entries keep their paths, so the next request loads a picture again.
void TextureManager::ReleaseAllTextures() {
    for (TextureTable eTable : kTables) {
        IDirect3DTexture9** ppTextures = Textures(eTable);
        for (int i = 0; i < Count(eTable); ++i) {
            SafeRelease(ppTextures[i]);
        }
    }
    SafeRelease(m_pNoiseTexture);
}

// An occupied slot is refused, so its old texture must be released first. pImage must hold
// kGuildMarkImageSize bytes. The slot's key and draw time are not set here and remain the caller's
// task.
bool TextureManager::CreateGuildMarkTexture(int32_t nSlot, const uint8_t* pImage) {
    if (nSlot < 0 || nSlot >= kGuildMarkSlotCount || pImage == nullptr || m_aGuildMarks[nSlot].m_pTexture != nullptr) {
        return false;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return false;
    }
    // Created into a local pointer so that the slot changes only on success.
    IDirect3DTexture9* pTexture = nullptr;
    HRESULT hr = CreateTextureFromMemory(g_pRenderDevice->m_pDevice, pImage, kGuildMarkImageSize, 16, 12, 1, 0,
                                         g_pRenderDevice->m_eAdapterFormat, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                         D3DX_FILTER_NONE, 0, nullptr, nullptr, &pTexture);
    if (FAILED(hr)) {
        return false;
    }
    m_aGuildMarks[nSlot].m_pTexture = pTexture;
    return true;
}

void TextureManager::ReleaseGuildMarkTextures() {
    for (GuildMarkSlot& rSlot : m_aGuildMarks) {
        SafeRelease(rSlot.m_pTexture);
        // The key is dropped with the texture; left behind, it would still name a guild whose mark
        // is gone.
        rSlot.m_nKey = -1;
        rSlot.m_dwLastDrawn = 0;
    }
}
