// Texts of the auction house: list fields, currency names, the search match, listing names and notices.
#include "trade/auction_texts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

namespace {

constexpr int32_t kCurrencyNamesText = 2556;
constexpr int32_t kListingItemsText = 2609;
constexpr uint32_t kNoticeDurationMs = 3000;

char ToLowerByte(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

void PickTextField(const char* szText, int32_t nIndex, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szText == nullptr) {
        return;
    }
    const char* p = szText;
    for (int32_t i = 0; i < nIndex; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    size_t uLength = std::strcspn(p, "|");
    if (uLength > uSize - 1) {
        uLength = uSize - 1;
    }
    std::memcpy(szOut, p, uLength);
    szOut[uLength] = '\0';
}

void FormatAuctionPageText(char* szOut, size_t uSize, int32_t nPage, int32_t nPageCount) {
    FormatStringById(szOut, uSize, 2555, "Page %d / %d", nPage < INT32_MAX ? nPage + 1 : INT32_MAX,
                     std::max(nPageCount, 1));
}

const char* GetAuctionCurrencyName(int32_t nIndex) {
    static char s_aszNames[kAuctionCurrencyCount][32];
    char* szOut = s_aszNames[nIndex >= 0 && nIndex < kAuctionCurrencyCount ? nIndex : 0];
    PickTextField(GetStringById(kCurrencyNamesText, "Gold|Cash|Honor"), nIndex, szOut, sizeof(s_aszNames[0]));
    return szOut;
}

bool ContainsTextNoCase(const char* szHaystack, const char* szNeedle) {
    if (szNeedle == nullptr || szNeedle[0] == '\0') {
        return true;
    }
    if (szHaystack == nullptr) {
        return false;
    }
    const size_t uNeedle = std::strlen(szNeedle);
    for (const char* p = szHaystack; *p != '\0'; ++p) {
        size_t i = 0;
        while (i < uNeedle && p[i] != '\0' && ToLowerByte(p[i]) == ToLowerByte(szNeedle[i])) {
            ++i;
        }
        if (i == uNeedle) {
            return true;
        }
    }
    return false;
}

AuctionText FormatListingName(const AuctionListing& rListing) {
    AuctionText text{};
    const char* szName = GetItemDef(rListing.m_Item.m_nItemCode).m_szName;
    const int32_t nCount = GetListingItemCount(rListing);
    if (nCount > 1) {
        const char* szDefault = "%s (%d items)";
        FormatDataText(text.m_sz, sizeof(text.m_sz), GetStringById(kListingItemsText, szDefault), szDefault, szName,
                       nCount);
    } else {
        std::strncpy(text.m_sz, szName, sizeof(text.m_sz) - 1);
    }
    return text;
}

void KXFieldScene::ShowAuctionNotice(const char* szText) {
    SMessagePanel* pPanel = GetMessagePanel();
    if (pPanel == nullptr) {
        return;
    }
    // The notice keeps its own copy of the text, cut to what the panel shows.
    char szCopy[256] = {};
    if (szText != nullptr) {
        std::strncpy(szCopy, szText, sizeof(szCopy) - 1);
    }
    pPanel->ShowMessage(szCopy, kNoticeDurationMs);
    pPanel->Show(1, 1);
}
