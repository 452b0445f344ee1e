// The guild emblem cache over the texture manager's guild mark slots: finding, freeing and evicting a slot,
// starting a download, applying finished downloads, and forgetting a guild whose emblem changed.
#include "field/guild_emblem.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "render/texture_manager.h"
#include "ui/s_panel.h"

namespace {

// Shares a fixed table of guild mark textures among all panels that show emblems.
// StartGuildEmblemDownload looks up the guild's key, otherwise claims a free or evicted slot,
// writes the key into it and starts a worker. Once per frame ApplyGuildEmblemResults takes the
// finished downloads and accepts one only if its slot still holds the same key. The key is thus
// the link between request, slot and picture, and -1 marks a free slot. A request's m_nRequested
// of 0 means that its owner may ask again.
constexpr int32_t kFreeKey = -1;
constexpr int32_t kFrameNone = 3;
constexpr int32_t kFrameGold = 1;
constexpr int32_t kFrameSilver = 2;

// Builds the value byte by byte, so neither alignment nor the machine's byte order matters: 76 02
// 00 00 in hex gives 630.
uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void FreeSlot(GuildMarkSlot& rSlot) {
    rSlot.m_nKey = kFreeKey;
    plat::SafeRelease(rSlot.m_pTexture);
    rSlot.m_dwLastDrawn = 0;
}

} // namespace

int32_t FindGuildEmblemSlot(int32_t nKey) {
    if (g_pTextureManager == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < kGuildMarkSlotCount; ++i) {
        if (g_pTextureManager->m_aGuildMarks[i].m_nKey == nKey) {
            return i;
        }
    }
    return -1;
}

// Works because no real key is -1: StartGuildEmblemDownload turns away negative guild numbers
// before it builds a key.
int32_t FindFreeGuildEmblemSlot() {
    return FindGuildEmblemSlot(kFreeKey);
}

// A slot with time 0 ends the search at once; otherwise the smallest time wins, and the lower
// index on a tie. Times 500, 300, 0 give slot 2. The slot comes back with key -1, so the caller
// must claim it.
int32_t EvictGuildEmblemSlot() {
    if (g_pTextureManager == nullptr) {
        return -1;
    }
    GuildMarkSlot* aSlots = g_pTextureManager->m_aGuildMarks;
    int32_t nChosen = 0;
    for (int32_t i = 0; i < kGuildMarkSlotCount; ++i) {
        if (aSlots[i].m_dwLastDrawn == 0) {
            nChosen = i;
            break;
        }
        if (aSlots[i].m_dwLastDrawn < aSlots[nChosen].m_dwLastDrawn) {
            nChosen = i;
        }
    }
    FreeSlot(aSlots[nChosen]);
    return nChosen;
}

// Only points the panel at a slot; the slot may still be waiting for its texture. The ground
// items' kind 1 falls in no range and keeps frame 3.
void SetGuildEmblemTarget(SPanel* pPanel, int32_t nSlot, int16_t nStyleCode) {
    if (pPanel == nullptr) {
        return;
    }
    int32_t nFrame = kFrameNone;
    if ((nStyleCode >= 3 && nStyleCode <= 8) || (nStyleCode >= 526 && nStyleCode <= 531)) {
        nFrame = kFrameSilver;
    } else if (nStyleCode == 9 || nStyleCode == 509) {
        nFrame = kFrameGold;
    }
    pPanel->m_Sprite.m_nGuildMark = nSlot;
    pPanel->m_Sprite.m_nMarkFrameStyle = nFrame;
}

void FormatGuildEmblemFileName(char* szBuffer, int32_t nGuild) {
    if (szBuffer == nullptr) {
        return;
    }
    // The number is not padded, so the name's length varies with it: guild 7 adds one digit and
    // guild 4095 adds four.
    std::snprintf(szBuffer, kEmblemFileNameSize, "b0100000%d.bmp", nGuild);
}

// The guild mark setting wins and is used as it stands; the update setting gets "guild/" added, so
// "a/b" becomes "a/b/guild/" before the file name. On failure with a usable buffer, the output is
// an empty string.
bool BuildGuildEmblemUrl(char* szOut, size_t uSize, const char* szGuildMarkUrl, const char* szUpdateUrl,
                         const char* szFileName) {
    if (szOut == nullptr || uSize == 0) {
        return false;
    }
    szOut[0] = '\0';
    auto EndsWithSlash = [](const char* sz) {
        const size_t n = std::strlen(sz);
        return n > 0 && sz[n - 1] == '/';
    };
    int nWritten = 0;
    if (szGuildMarkUrl != nullptr && szGuildMarkUrl[0] != '\0') {
        nWritten = std::snprintf(szOut, uSize, "%s", szGuildMarkUrl);
    } else if (szUpdateUrl != nullptr && szUpdateUrl[0] != '\0') {
        nWritten = std::snprintf(szOut, uSize, "%s%sguild/", szUpdateUrl, EndsWithSlash(szUpdateUrl) ? "" : "/");
    } else {
        return false;
    }
    // snprintf returns the length it needed, not what it wrote, so a value equal to the size
    // already means the text was cut.
    if (nWritten < 0 || size_t(nWritten) >= uSize) {
        szOut[0] = '\0';
        return false;
    }
    // A cut address would fetch another file: refuse it whole.
    const size_t uUsed = size_t(nWritten);
    nWritten = std::snprintf(szOut + uUsed, uSize - uUsed, "%s%s", EndsWithSlash(szOut) ? "" : "/",
                             szFileName != nullptr ? szFileName : "");
    if (nWritten < 0 || size_t(nWritten) >= uSize - uUsed) {
        szOut[0] = '\0';
        return false;
    }
    return true;
}

// 630 is the 54-byte header plus 12 rows of 16 x 3 = 48 bytes, which need no row padding. Bytes up
// to index 29 are read, hence the minimum of 30. A top-down bitmap stores a negative height and
// fails the test for 12.
int32_t IsValidGuildEmblemPicture(const uint8_t* pBytes, size_t uSize) {
    if (pBytes == nullptr || uSize < 30) {
        return 0;
    }
    const uint32_t uFileSize = ReadLe32(pBytes + 2);
    const uint32_t uBitsPerPixel = uint32_t(pBytes[28]) | uint32_t(pBytes[29]) << 8;
    return pBytes[0] == 'B' && pBytes[1] == 'M' && (uFileSize == 630 || uFileSize == 632) &&
                   ReadLe32(pBytes + 10) == 54 && ReadLe32(pBytes + 18) == 16 && ReadLe32(pBytes + 22) == 12 &&
                   uBitsPerPixel == 24
               ? 1
               : 0;
}

int32_t StartGuildEmblemDownload(SceneInterface* pScene, GuildEmblemRequest& rRequest) {
    if (pScene == nullptr || rRequest.m_pPanel == nullptr || rRequest.m_nGuildIndex < 0) {
        return 0;
    }
    if (g_pTextureManager == nullptr) {
        // Nowhere to keep a picture: the panel shows none and the caller may ask again.
        rRequest.m_nSlot = -1;
        rRequest.m_nRequested = 0;
        SetGuildEmblemTarget(rRequest.m_pPanel, -1, rRequest.m_nPanelKind);
        return 1;
    }
    const int32_t nKey = GuildEmblemKey(rRequest);
    int32_t nSlot = FindGuildEmblemSlot(nKey);
    rRequest.m_nRequested = 1;
    // A slot whose download is still running matches too, so several panels of one guild share a
    // single download.
    if (nSlot >= 0) {
        rRequest.m_nSlot = nSlot;
        SetGuildEmblemTarget(rRequest.m_pPanel, nSlot, rRequest.m_nPanelKind);
        return 1;
    }
    nSlot = FindFreeGuildEmblemSlot();
    if (nSlot < 0) {
        nSlot = EvictGuildEmblemSlot();
    }
    rRequest.m_nSlot = nSlot;
    FormatGuildEmblemFileName(rRequest.m_szFileName, rRequest.m_nGuildIndex);
    GuildMarkSlot& rSlot = g_pTextureManager->m_aGuildMarks[nSlot];
    // Claimed before the worker starts, so a second request finds the slot, and the result can be
    // matched to it later.
    rSlot.m_nKey = nKey;
    SetGuildEmblemTarget(rRequest.m_pPanel, nSlot, rRequest.m_nPanelKind);
    // At the limit the claim is undone and the request reset, so a later call tries again. Leaving
    // the key in place would make that call take the empty slot for a cached emblem.
    if (GetActiveGuildEmblemDownloads() >= kMaxGuildEmblemDownloads) {
        rSlot.m_nKey = kFreeKey;
        rRequest.m_nRequested = 0;
        return 1;
    }
    auto pBlock = std::make_unique<GuildEmblemThreadParams>();
    pBlock->m_nSlot = nSlot;
    pBlock->m_nKey = nKey;
    // The worker gets its own copy of the name, so it never touches the request, whose owner may
    // be gone before the download ends.
    std::memcpy(pBlock->m_szFileName, rRequest.m_szFileName, sizeof(pBlock->m_szFileName));
    if (!StartGuildEmblemWorker(pBlock)) {
        // Asking again later is the only way the emblem can still come.
        rSlot.m_nKey = kFreeKey;
        rRequest.m_nRequested = 0;
    }
    return 1;
}

void ApplyGuildEmblemResults(SceneInterface* pScene) {
    // Taken before the manager is checked, so results don't pile up when there is none; they are
    // dropped.
    std::vector<GuildEmblemResult> vResults = TakeGuildEmblemResults();
    if (vResults.empty() || g_pTextureManager == nullptr) {
        return;
    }
    const bool bField = pScene != nullptr && pScene->GetSceneId() == kSceneKindField;
    for (const GuildEmblemResult& r : vResults) {
        if (r.m_nSlot < 0 || r.m_nSlot >= kGuildMarkSlotCount) {
            continue;
        }
        GuildMarkSlot& rSlot = g_pTextureManager->m_aGuildMarks[r.m_nSlot];
        // The slot was freed or given to another guild during the download, so this picture no
        // longer belongs there.
        if (rSlot.m_nKey != r.m_nKey) {
            continue;
        }
        if (r.m_bOk != 0 && bField && IsValidGuildEmblemPicture(r.m_abyBytes, sizeof(r.m_abyBytes)) == 1 &&
            g_pTextureManager->CreateGuildMarkTexture(r.m_nSlot, r.m_abyBytes)) {
            continue;
        }
        // Without a texture the key must go, or later requests would find the slot and never
        // download. A slot that already has a texture keeps it.
        if (rSlot.m_pTexture == nullptr) {
            rSlot.m_nKey = kFreeKey;
        }
    }
}

int32_t InvalidateGuildEmblem(SceneInterface* pScene, int32_t nGuild) {
    int32_t nReleased = 0;
    if (g_pTextureManager != nullptr) {
        for (GuildMarkSlot& rSlot : g_pTextureManager->m_aGuildMarks) {
            // Matches the guild in every group: group 2, guild 37 has key 131109, whose low 16
            // bits are 37. Freeing the key also makes ApplyGuildEmblemResults discard a download
            // still under way for it.
            if (rSlot.m_nKey != kFreeKey && (rSlot.m_nKey & 0xFFFF) == nGuild) {
                nReleased += rSlot.m_pTexture != nullptr ? 1 : 0;
                FreeSlot(rSlot);
            }
        }
    }
    TreeNode* pGroup = pScene != nullptr ? pScene->GetObjectGroup() : nullptr;
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr; p = p->GetNextSibling()) {
        if (auto* pHuman = dynamic_cast<KXHuman*>(p);
            pHuman != nullptr && pHuman->m_GroupSignLabel.m_nGuildIndex == nGuild) {
            // The characters' labels still hold the old slot number; this lets them ask again and
            // get a new one.
            pHuman->m_GroupSignLabel.m_nRequested = 0;
        }
    }
    return nReleased;
}

void KXFieldScene::ProcessGuildEmblemResults() {
    ApplyGuildEmblemResults(g_pCurrentScene);
}
