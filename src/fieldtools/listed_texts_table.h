// The listed texts' built-in table: 625 id/default pairs in ascending id order (4200..4854 without
// 4490..4499, 4690..4699 and 4770..4779).
#pragma once
#include <cstdint>

struct ListedTextPair {
    int32_t nId;
    const char* szDefault;
};

constexpr int32_t kListedTextCount = 625;
extern const ListedTextPair g_aListedTexts[kListedTextCount];
