// The drop list search: case-folded, double-byte-aware matching of monster and item names, the counts per
// region over the drop index, the index request with its limits, and the switch to a region with matches.
#include "fieldtools/drop_list_search.h"

#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "packs/language.h"
#include "platform/base/clock.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"

namespace {

// Finds monsters and items by typed text and steers the window to a region that has them.
// OnDropListSearchChanged folds the text into g_strDropListSearch, asks for the index if it is
// stale, and applies the search with whatever index is loaded. ApplyDropListSearch redraws the
// regions and monsters, then may request another region's monsters. Matching folds the searched
// names the same way, so the stored text must already be lowered.
constexpr uint32_t kIndexFreshMs = 300000;
constexpr uint32_t kIndexRequestGapMs = 5000;
constexpr uint16_t kMsgDropList4093 = 4093;
constexpr int32_t kTitleAlignment = 3;
// Item codes outside 1 to 9999 never match and are not looked up, so a slot with code 0 is passed
// over.
constexpr int32_t kFirstNamedItem = 1;
constexpr int32_t kLastNamedItem = 9999;

// Bytes from 0x81 up are taken as the first half of a two-byte character.
bool IsLead(uint8_t by) {
    return by >= 0x81;
}

bool ItemNameMatches(int32_t nCode) {
    return nCode >= kFirstNamedItem && nCode <= kLastNamedItem && DropListTextContains(GetItemDef(nCode).m_szName);
}

void ShowRegionTitle(KXFieldScene& rScene, int32_t nRegion) {
    if (auto* pText = dynamic_cast<SText*>(FindDropListControl(rScene, kDropListMobHeaderId))) {
        pText->m_nAlignment = kTitleAlignment;
        pText->SetText(GetDropListRegionTitle(nRegion), 0);
    }
}

} // namespace

// Lowers A to Z and copies a two-byte character as a pair, because its second byte may look like a
// capital: 0x83 0x41 stays as it is, while a plain 0x41 becomes 0x61. Null gives an empty string,
// and a lead byte at the very end is copied alone.
std::string LowerDropListText(const char* szText) {
    std::string strOut;
    if (szText == nullptr) {
        return strOut;
    }
    for (size_t i = 0; szText[i] != '\0'; ++i) {
        const auto by = static_cast<uint8_t>(szText[i]);
        if (IsLead(by) && szText[i + 1] != '\0') {
            strOut += szText[i];
            strOut += szText[++i];
        } else if (by >= 'A' && by <= 'Z') {
            strOut += static_cast<char>(by + 32);
        } else {
            strOut += szText[i];
        }
    }
    return strOut;
}

// Steps through the text by whole characters, so a match cannot start on the second half of a
// pair: searching 0x61 in 0x83 0x61 fails at 0, moves on by 2 and ends. An empty search matches
// every text.
bool DropListTextContains(const char* szText) {
    const std::string t = LowerDropListText(szText);
    const std::string& s = g_strDropListSearch;
    size_t p = 0;
    while (p + s.size() <= t.size()) {
        if (t.compare(p, s.size(), s) == 0) {
            return true;
        }
        p += IsLead(static_cast<uint8_t>(t[p])) && p + 1 < t.size() ? 2 : 1;
    }
    return false;
}

// With a level the result sits in a static buffer that the next such call overwrites, so use it at
// once. Level 42 and "Wolf" give "Lv.42 Wolf" with the default format, which lets a search for the
// level match too.
const char* GetDropIndexEntryName(const DropIndexEntry& rEntry) {
    static char s_szName[96];
    const char* szTranslated = TranslateMobName(rEntry.name);
    if (rEntry.level == 0) {
        return szTranslated;
    }
    char szLevel[32];
    FormatStringById(szLevel, sizeof(szLevel), 2042, "Lv.%d", int(rEntry.level));
    std::snprintf(s_szName, sizeof(s_szName), "%s %s", szLevel, szTranslated);
    return s_szName;
}

// A monster also matches through what it drops, so an item name leads to its monsters.
bool DropIndexEntryMatches(const DropIndexEntry& rEntry) {
    if (DropListTextContains(GetDropIndexEntryName(rEntry))) {
        return true;
    }
    for (uint16_t wCode : rEntry.vItems) {
        if (ItemNameMatches(wCode)) {
            return true;
        }
    }
    return false;
}

bool DropListMobMatches(const DropListMob& rRecord) {
    if (g_strDropListSearch.empty() || DropListTextContains(GetDropListMobName(rRecord))) {
        return true;
    }
    for (const ItemSlot& rSlot : rRecord.m_aDrops) {
        if (ItemNameMatches(rSlot.m_nItemCode)) {
            return true;
        }
    }
    return false;
}

// Returns -1 when nothing can be said: no search, no index, or no entry for the region. 0 means
// the region is known to have no match, and HasNoDropListMatches relies on that difference.
int32_t CountDropListMatches(int32_t nRegionIndex) {
    if (g_strDropListSearch.empty() || !g_bDropIndexLoaded) {
        return -1;
    }
    const auto it = g_DropIndex.find(nRegionIndex);
    if (it == g_DropIndex.end()) {
        return -1;
    }
    int32_t n = 0;
    for (const DropIndexEntry& e : it->second) {
        n += DropIndexEntryMatches(e) ? 1 : 0;
    }
    return n;
}

bool HasNoDropListMatches(int32_t nControlId) {
    return CountDropListMatches(GetDropListRegionIndex(nControlId)) == 0;
}

// Does nothing while the index is under five minutes old or a request went out less than five
// seconds ago. The unsigned differences hold when the tick count wraps: from 0xFFFFFF00 to 0x100
// is 512 ms.
void RequestDropIndex() {
    const uint32_t dwNow = plat::GetTickCount();
    if (g_bDropIndexLoaded && dwNow - g_dwDropIndexLoadTime < kIndexFreshMs) {
        return;
    }
    if (g_dwDropIndexRequestTime != 0 && dwNow - g_dwDropIndexRequestTime < kIndexRequestGapMs) {
        return;
    }
    // A request time of 0 means none was sent, so the stamp must not be 0.
    g_dwDropIndexRequestTime = StampNotZero(dwNow);
    // Leftover pages would otherwise count towards the new answer. The loaded index stays in use
    // meanwhile.
    g_PendingDropIndex.clear();
    g_DropIndexPages.clear();
    uint8_t aby[kMsgHeaderSize] = {};
    SetMsgU16(aby, 0, kMsgHeaderSize);
    SetMsgType(aby, kMsgDropList4093);
    SetMsgId(aby, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SendGameMessage(aby, kMsgHeaderSize);
}

void OnDropListSearchChanged(const char* szText) {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return;
    }
    g_strDropListSearch = LowerDropListText(szText);
    if (!g_strDropListSearch.empty()) {
        RequestDropIndex();
    }
    if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
        ApplyDropListSearch(*pField);
    }
}

// Acts only on a visible window in drop mode. It leaves the region alone if a shown monster
// matches; otherwise it tries the fixed regions, then the extra ones, and stops at the first with
// a match.
void ApplyDropListSearch(KXFieldScene& rScene) {
    SControl* pRoot = FindDropListControl(rScene, kDropListRootId);
    if (pRoot == nullptr || !pRoot->IsVisible() || g_nDropListMode != 1) {
        return;
    }
    ArrangeDropListRegions(DropListContainer(rScene), 1);
    RebuildDropListMobList(rScene);
    if (g_strDropListSearch.empty() || !g_bDropIndexLoaded) {
        return;
    }
    for (const DropListMob& r : g_aDropListMobs) {
        if (DropListMobMatches(r)) {
            return;
        }
    }
    // Counts of 0 and -1 are both refused. If region 3 is shown, region 1 counts 0 and region 2
    // counts 4, then region 2 is requested.
    auto tryRegion = [&rScene](int32_t nRegion) {
        if (nRegion == g_nDropListRegion || CountDropListMatches(nRegion) <= 0) {
            return false;
        }
        ShowRegionTitle(rScene, nRegion);
        g_nDropListRegion = nRegion;
        RequestDropListMobs(nRegion, 0);
        return true;
    };
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        if (r.nRegionIndex != 9 && r.nRegionIndex != 10 && tryRegion(r.nRegionIndex)) {
            return;
        }
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        if (tryRegion(r.nRegionIndex)) {
            return;
        }
    }
}

// The region buttons are rearranged only if a search was set and the mode is 1, so callers must
// set the mode first; in filter mode their arrangement is left alone. The box's settled text is
// emptied along with its input.
void ResetDropListSearch(KXFieldScene& rScene) {
    const bool bWasEmpty = g_strDropListSearch.empty();
    g_strDropListSearch.clear();
    if (!bWasEmpty && g_nDropListMode == 1) {
        ArrangeDropListRegions(DropListContainer(rScene), 1);
    }
    if (auto* pBox = dynamic_cast<SEditableText*>(FindDropListControl(rScene, kDropListSearchBoxId))) {
        pBox->SetInputText("");
        pBox->m_szSettled[0] = '\0';
    }
}
