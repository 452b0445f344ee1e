// GetListedText: the listed texts answered from the text table over their built-in defaults.
#include "fieldtools/listed_texts.h"

#include <algorithm>
#include <cstdarg>

#include "fieldtools/listed_texts_table.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

const char* FindDefault(int32_t nId) {
    const ListedTextPair* pEnd = g_aListedTexts + kListedTextCount;
    const ListedTextPair* p =
        std::lower_bound(g_aListedTexts, pEnd, nId, [](const ListedTextPair& r, int32_t n) { return r.nId < n; });
    return p != pEnd && p->nId == nId ? p->szDefault : nullptr;
}

} // namespace

const char* GetListedTextDefault(int32_t nId) {
    const char* sz = FindDefault(nId);
    return sz != nullptr ? sz : "";
}

const char* GetListedText(int32_t nId) {
    const char* szDefault = FindDefault(nId);
    if (szDefault == nullptr) {
        return "";
    }
    return GetStringById(nId, szDefault);
}

int FormatListedText(char* szOut, size_t uCapacity, int32_t nId, ...) {
    va_list args;
    va_start(args, nId);
    const int n = VFormatDataText(szOut, uCapacity, GetListedText(nId), GetListedTextDefault(nId), args);
    va_end(args);
    return n;
}
