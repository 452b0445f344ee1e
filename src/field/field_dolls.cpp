// Magic dolls: recognising them, the display mode in the user settings and the nearest-dolls limit.
#include "field/field_dolls.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_values.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "packs/settings.h"
#include "rules/string_table.h"

// Recognises magic dolls by look code and name, and answers whether a given doll is to be hidden.
// A recognised doll carries its owner's id, which the hiding test compares with the player's own.
// Mode and limit live in one program-wide state, read from the settings file on first need; a mode
// change is written back. With a limit set, the ids of the dolls too far down the distance order
// are kept in a set that is rebuilt at most every half second, so an answer can lag behind
// movement by that long.
OtherDollsState g_OtherDolls;

namespace {

constexpr char kDollName[] = "Doll";
constexpr size_t kDollPrefix = 4;
constexpr size_t kNameBufferSize = 16;

// Decimal digits (an optional sign first) saturating at the 32-bit limits; stops at the first non-digit.
int32_t ParseSaturated(const char* p, const char* pEnd) {
    bool bNegative = false;
    if (p < pEnd && (*p == '-' || *p == '+')) {
        bNegative = *p == '-';
        ++p;
    }
    int64_t n = 0;
    for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // Capping at 2147483648, one above INT32_MAX, keeps a long run of digits from overflowing
        // 64 bits and still lets -2147483648 come out exactly.
        if (n > int64_t(INT32_MAX) + 1) {
            n = int64_t(INT32_MAX) + 1;
        }
    }
    n = bNegative ? -n : n;
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

bool EqualsNoCase(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    // Whole keys must match, or "OtherDollsAuto" would also be taken for "OtherDolls".
    if (a.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Handles one "key = value" line without its line feed. Empty lines, comments and lines without
// '=' change nothing, nor do unknown keys; when a key is repeated, the last one wins.
void ParseLine(const char* p, const char* pEnd) {
    // A UTF-8 byte order mark would otherwise become part of the first key and keep it from
    // matching.
    if (pEnd - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
        p += 3;
    }
    while (p < pEnd && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    if (p == pEnd || *p == ';' || *p == '#') {
        return;
    }
    const char* pEquals = static_cast<const char*>(std::memchr(p, '=', size_t(pEnd - p)));
    if (pEquals == nullptr) {
        return;
    }
    const char* pKeyEnd = pEquals;
    while (pKeyEnd > p && (pKeyEnd[-1] == ' ' || pKeyEnd[-1] == '\t')) {
        --pKeyEnd;
    }
    const std::string strKey(p, pKeyEnd);
    const char* pValue = pEquals + 1;
    // Leading blanks of the value are read as the decimal reader of the C library reads them.
    while (pValue < pEnd && (*pValue == ' ' || *pValue == '\t')) {
        ++pValue;
    }
    const int32_t nValue = ParseSaturated(pValue, pEnd);
    if (EqualsNoCase(strKey, "OtherDolls")) {
        // Out-of-range values go to the nearest end, 7 to 2 and -5 to 0, so a mode from the file
        // can't be mistaken for the -1 that means not yet read.
        g_OtherDolls.m_nMode = std::clamp(nValue, kDollModeAll, kDollModeNone);
    } else if (EqualsNoCase(strKey, "OtherDollsAuto")) {
        g_OtherDolls.m_nLimit = std::clamp(nValue, 0, kDollLimitMax);
    }
}

// Without an own character the answer is -1, which matches no doll because doll numbers are
// positive.
int32_t OwnId() {
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    return pOwn != nullptr ? pOwn->m_nValue : -1;
}

} // namespace

bool DollItemIndex2(int nItemCode, int* pnIndex) {
    if (nItemCode < 7950 || nItemCode > 7979) {
        return false;
    }
    // Each block of six codes fills the first six of ten indices: 7963 gives n = 13, so 13 / 6 x
    // 10 + 13 % 6 = 21.
    const int n = nItemCode - 7950;
    if (pnIndex != nullptr) {
        *pnIndex = n / 6 * 10 + n % 6;
    }
    return true;
}

bool IsDollLookCode(int nItemCode) {
    int nIndex = 0;
    bool bSecond = false;
    return DollItemIndex(nItemCode, &nIndex, &bSecond) || DollItemIndex2(nItemCode, &nIndex);
}

void SetDollNumber(KXHuman* pHuman, const char* szName, int32_t nLookCode) {
    if (pHuman == nullptr) {
        return;
    }
    // Cleared before the checks, so a character that fails one keeps no number from an earlier
    // call.
    pHuman->m_nDollNumber = 0;
    if (pHuman->m_nValue < 1000 || szName == nullptr || !IsDollLookCode(nLookCode)) {
        return;
    }
    // Looks at 16 bytes at most, so a name that fills its buffer without a NUL is not read past.
    const size_t uLength = strnlen(szName, kNameBufferSize);
    if (uLength < kDollPrefix || std::memcmp(szName, kDollName, kDollPrefix) != 0) {
        return;
    }
    const char* pDigits = szName + kDollPrefix;
    const char* pEnd = szName + uLength;
    // The digit must follow at once; the number reader alone would also accept a sign, as in
    // "Doll+5".
    if (pDigits == pEnd || *pDigits < '0' || *pDigits > '9') {
        return;
    }
    // Reading ends at the first non-digit, so "Doll123abc" gives owner 123.
    const int32_t n = ParseSaturated(pDigits, pEnd);
    if (n < 1 || n > 999) {
        return;
    }
    pHuman->m_nDollNumber = n;
    // The caller's text is read-only here; the name shown is the character's own.
    std::memset(pHuman->m_szName, 0, sizeof(pHuman->m_szName));
    std::memcpy(pHuman->m_szName, kDollName, sizeof(kDollName));
}

void ParseOtherDollsSetting(const uint8_t* pBytes, size_t uSize) {
    const char* p = reinterpret_cast<const char*>(pBytes);
    const char* pEnd = p + uSize;
    // Ends after a last line without a line feed, and does not run at all for an empty file.
    while (p != nullptr && p < pEnd) {
        const char* pLineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(pEnd - p)));
        const char* pStop = pLineEnd != nullptr ? pLineEnd : pEnd;
        // A carriage return before the line feed is a blank at the value's end: the number stops before it.
        ParseLine(p, pStop);
        p = pLineEnd != nullptr ? pLineEnd + 1 : nullptr;
    }
}

void LoadOtherDollsSetting() {
    // Defaults go in first: they end the unread state even when the file can't be opened, so later
    // queries do not try it again.
    g_OtherDolls.m_nMode = kDollModeAll;
    g_OtherDolls.m_nLimit = 0;
    FILE* pFile = std::fopen(kUserSettingsFileName, "rb");
    if (pFile == nullptr) {
        return;
    }
    std::vector<uint8_t> vBytes;
    uint8_t abyBlock[512];
    size_t uRead = 0;
    while ((uRead = std::fread(abyBlock, 1, sizeof(abyBlock), pFile)) > 0) {
        vBytes.insert(vBytes.end(), abyBlock, abyBlock + uRead);
    }
    std::fclose(pFile);
    ParseOtherDollsSetting(vBytes.data(), vBytes.size());
}

int32_t GetOtherDollsMode() {
    if (g_OtherDolls.m_nMode < 0) {
        LoadOtherDollsSetting();
    }
    return g_OtherDolls.m_nMode;
}

void SetOtherDollsMode(int32_t nMode) {
    // Loading first also fetches the limit. Once the mode is set it is no longer negative, and the
    // getter would not read the file any more.
    if (g_OtherDolls.m_nMode < 0) {
        LoadOtherDollsSetting();
    }
    g_OtherDolls.m_nMode = std::clamp(nMode, kDollModeAll, kDollModeNone);
    char szValue[12] = {};
    std::snprintf(szValue, sizeof(szValue), "%d", g_OtherDolls.m_nMode);
    const UserSettingLine line{"OtherDolls", szValue,
                               "other players' magic dolls: 0 = all, 1 = only mine, 2 = hide all"};
    WriteUserSettings(&line, 1);
}

void CycleOtherDollsMode() {
    // The getter's answer lies in 0..2, so the order is 0, 1, 2 and back to 0, with a settings
    // write at each step.
    SetOtherDollsMode((GetOtherDollsMode() + 1) % 3);
}

const char* GetOtherDollsLabel() {
    switch (GetOtherDollsMode()) {
    case kDollModeOwn: return GetStringById(4697, "Others:Me");
    case kDollModeNone: return GetStringById(4698, "Others:Off");
    default: return GetStringById(4696, "Others:All");
    }
}

void RefreshHiddenDolls() {
    OtherDollsState& s = g_OtherDolls;
    const uint32_t uNow = GetGameTimeNow();
    // The flag lets the first call through whatever the clock says; the unsigned difference stays
    // right when the clock wraps.
    if (s.m_bRebuilt && uNow - s.m_uLastRebuild < kHiddenDollsRebuildMs) {
        return;
    }
    s.m_bRebuilt = true;
    s.m_uLastRebuild = uNow;
    // Emptied before the early return, so no old ids survive outside the field scene or without an
    // own character.
    s.m_HiddenIds.clear();
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetObjectGroup() : nullptr;
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField || pOwn == nullptr ||
        pGroup == nullptr) {
        return;
    }
    std::vector<std::pair<float, int32_t>> vDolls;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        const auto* pHuman = dynamic_cast<const KXHuman*>(p);
        // The player's own dolls are skipped here, so they neither use up the limit nor get hidden
        // by it.
        if (pHuman == nullptr || pHuman->m_nDollNumber <= 0 || pHuman->m_nDollNumber == pOwn->m_nValue) {
            continue;
        }
        const float dx = pHuman->m_fX - pOwn->m_fX;
        const float dz = pHuman->m_fZ - pOwn->m_fZ;
        vDolls.emplace_back(dx * dx + dz * dz, pHuman->m_nValue);
    }
    // The clamp on reading keeps the limit at 0 or above, as this cast needs. A limit of 0 would
    // hide every doll collected here; ShouldHideDoll answers that case before calling.
    const size_t uLimit = static_cast<size_t>(s.m_nLimit);
    if (vDolls.size() <= uLimit) {
        return;
    }
    // Squared distances order the same as real ones; dolls equally far away keep their order in
    // the object group.
    std::stable_sort(vDolls.begin(), vDolls.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // With a limit of 3 and five dolls, entries 3 and 4, the two farthest, are hidden.
    for (size_t i = uLimit; i < vDolls.size(); ++i) {
        s.m_HiddenIds.insert(vDolls[i].second);
    }
}

bool ShouldHideDoll(const KXHuman& rHuman) {
    if (rHuman.m_nDollNumber <= 0) {
        return false;
    }
    const int32_t nMode = GetOtherDollsMode();
    // Tested before ownership, so this mode hides the player's own dolls too.
    if (nMode == kDollModeNone) {
        return true;
    }
    if (rHuman.m_nDollNumber == OwnId()) {
        return false;
    }
    if (nMode == kDollModeOwn) {
        return true;
    }
    if (g_OtherDolls.m_nLimit <= 0) {
        return false;
    }
    RefreshHiddenDolls();
    return g_OtherDolls.m_HiddenIds.count(rHuman.m_nValue) != 0;
}
