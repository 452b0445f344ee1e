// MeshManager: construction, the static mesh list, the static mesh cache with its keep times and purge,
// the release of everything, and the skin-mesh entry lookups.
#include "models/mesh_manager.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "models/list_text_reader.h"
#include "platform/base/clock.h"
#include "render/render_clock.h"
#include "rules/client_log.h"

// Fills a numbered table of mesh names from the list text and loads a mesh when GetMesh first asks
// for its number. Each successful GetMesh stamps the mesh with the render time and the caller's
// keep time, and PurgeUnused compares those stamps to choose what to delete. The name stays in the
// table, so a later request loads the file again. GetManagedMesh needs no manager pointer: it
// tries an installed lookup first, then the current manager.
MeshManager* g_pMeshManager = nullptr;

namespace {

constexpr size_t kMeshListPathChars = 254;
MeshLookup g_pfnMeshLookup = nullptr;

// Cut to 63 characters.
void CopyName(char (&szOut)[kMeshNameSize], const char* szName) {
    const size_t uLength = strnlen(szName, kMeshNameSize - 1);
    std::memcpy(szOut, szName, uLength);
    szOut[uLength] = '\0';
}

} // namespace

// Resetting m_pBuffers is what frees the entry for FindFreeSkinMeshEntry. The parent frame,
// influence and palette counts keep their last values.
void SkinMeshEntry::Release() {
    std::memset(m_szMeshName, 0, sizeof(m_szMeshName));
    m_pBuffers.reset();
    m_pPaletteMatrices.reset();
    m_pBoneIds.reset();
}

MeshManager::MeshManager() {
    // The motion slots are global, so constructing another manager wipes them for the first one
    // too.
    std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots));
    g_pMeshManager = this;
    m_dwLastPurgeTime = 0;
}

MeshManager::~MeshManager() {
    ReleaseAll();
    // A manager constructed later may have taken the global pointer; it is cleared only if it
    // still points here.
    if (g_pMeshManager == this) {
        g_pMeshManager = nullptr;
    }
}

int32_t MeshManager::OnListsLoaded() {
    return 0;
}

int32_t MeshManager::LoadMeshList() {
    if (LoadBoneAnimations() == 0) {
        WriteLogLine("Initialize Bone Animation Failed\r\n");
        return 0;
    }
    std::vector<uint8_t> vText;
    if (!ReadGameFileWhole("Mesh\\MeshList.txt", "rt", vText)) {
        return 0;
    }
    ReadMeshListText(std::string_view(reinterpret_cast<const char*>(vText.data()), vText.size()));
    return ReadObjectTable();
}

void MeshManager::ReadMeshListText(std::string_view strText) {
    ListTextReader reader(strText);
    while (!reader.AtEnd()) {
        int32_t nIndex = 0;
        std::string strPath;
        // ReadInt leaves the cursor on a word that is no number, so the log can name it and
        // SkipLine gets past it; without the skip the loop would meet the same word forever.
        if (!reader.ReadInt(nIndex) || !reader.ReadWord(strPath, kMeshListPathChars)) {
            WriteLogLine("MeshList: unreadable entry near \"%s\"\r\n", reader.PeekWord().c_str());
            reader.SkipLine();
            continue;
        }
        // Number and path are both consumed by now, so reading simply goes on with the next entry.
        if (nIndex < 0 || nIndex >= kStaticMeshCount) {
            WriteLogLine("MeshList: invalid index %d (%s)\r\n", nIndex, strPath.c_str());
            continue;
        }
        // If a number is listed twice, the later path wins. A mesh already loaded under that
        // number is not reloaded.
        CopyName(m_aStaticMeshes[nIndex].m_szMeshName, strPath.c_str());
    }
}

KXMesh* MeshManager::GetMesh(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime) {
    if (nMesh < 0 || nMesh >= kStaticMeshCount) {
        return nullptr;
    }
    StaticMeshEntry& rEntry = m_aStaticMeshes[nMesh];
    if (!rEntry.m_pMesh) {
        LoadMeshEntry(nMesh, bEffectTextures);
    }
    if (!rEntry.m_pMesh) {
        return nullptr;
    }
    KXMesh* pMesh = rEntry.m_pMesh.get();
    // The latest caller decides: its flag and keep time replace those of earlier callers, even
    // when its keep time is shorter.
    pMesh->m_bEffectTextures = bEffectTextures;
    pMesh->m_dwLastUseTime = GetRenderTime();
    pMesh->m_dwKeepTime = dwKeepTime;
    return pMesh;
}

int32_t MeshManager::LoadMeshEntry(int32_t nMesh, int32_t bEffectTextures) {
    plat::Sleep(0);
    if (nMesh < 0 || nMesh >= kStaticMeshCount) {
        return 0;
    }
    StaticMeshEntry& rEntry = m_aStaticMeshes[nMesh];
    if (rEntry.m_pMesh) {
        return 0;
    }
    rEntry.m_pMesh.reset(new (std::nothrow) KXMesh());
    // When memory runs out the entry stays null, so the next GetMesh tries again, unlike after a
    // failed file load.
    if (!rEntry.m_pMesh) {
        return 0;
    }
    KXMesh& rMesh = *rEntry.m_pMesh;
    // Set before Load, so the flag is already in place while the file is read.
    if (bEffectTextures == 1) {
        rMesh.m_bEffectTextures = 1;
    }
    // A failed mesh stays: it draws nothing and its file is not read again until it is purged.
    if (rMesh.Load(rEntry.m_szMeshName) == 0) {
        rMesh.m_bEffectTextures = 0;
    }
    return 1;
}

void MeshManager::PurgeUnused() {
    const uint32_t dwNow = GetRenderTime();
    // Measured as a difference, so the pass keeps its pace when the millisecond timer wraps.
    if (dwNow - m_dwLastPurgeTime < kPurgeIntervalMs) {
        return;
    }
    m_dwLastPurgeTime = dwNow;
    for (StaticMeshEntry& rEntry : m_aStaticMeshes) {
        // A keep time of 300000 ms keeps a mesh through exactly 300000 ms of disuse; the first
        // pass after that deletes it, and pointers from GetMesh then dangle. The unsigned
        // difference also holds across a timer wrap.
        if (rEntry.m_pMesh && dwNow - rEntry.m_pMesh->m_dwLastUseTime > rEntry.m_pMesh->m_dwKeepTime) {
            rEntry.m_pMesh.reset();
        }
    }
}

void MeshManager::ReleaseAll() {
    for (StaticMeshEntry& rEntry : m_aStaticMeshes) {
        rEntry.m_pMesh.reset();
    }
    for (SkinMeshEntry& rEntry : m_aSkinMeshes) {
        rEntry.Release();
    }
}

int32_t MeshManager::FindSkinMeshEntry(const char* szName) const {
    if (szName == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < kSkinMeshEntryCount; ++i) {
        // The buffer test comes first because a name counts only while its entry is in use.
        if (m_aSkinMeshes[i].m_pBuffers && std::strcmp(m_aSkinMeshes[i].m_szMeshName, szName) == 0) {
            return i;
        }
    }
    return -1;
}

// Nothing is reserved: repeated calls return the same index until the caller sets that entry's
// m_pBuffers.
int32_t MeshManager::FindFreeSkinMeshEntry() const {
    for (int32_t i = 0; i < kSkinMeshEntryCount; ++i) {
        if (!m_aSkinMeshes[i].m_pBuffers) {
            return i;
        }
    }
    return -1;
}

MeshLookup SetMeshLookup(MeshLookup pfnLookup) {
    const MeshLookup pfnPrevious = g_pfnMeshLookup;
    g_pfnMeshLookup = pfnLookup;
    return pfnPrevious;
}

KXMesh* GetManagedMesh(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime) {
    if (g_pfnMeshLookup != nullptr) {
        // An installed lookup gets the number unchecked and is used even while a manager exists.
        return g_pfnMeshLookup(nMesh, bEffectTextures, dwKeepTime);
    }
    return g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(nMesh, bEffectTextures, dwKeepTime) : nullptr;
}

// Normal maps make no device objects yet, so there is nothing to let go.
void ReleaseBumpMapResources() {}
