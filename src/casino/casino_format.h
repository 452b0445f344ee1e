// The casino's shared texts: grouped amounts, currency and game names, odds, payouts, record times and
// items of "|"-separated lists. Each writes a NUL-terminated text into the caller's buffer of uSize bytes.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kCasinoGameCount = 8;
constexpr int32_t kCasinoCurrencyCount = 3;

// The value with "," between groups of three digits and a leading "-" when negative (at most 47
// characters; the smallest 64-bit value included). A caller buffer too small gets the cut text.
void FormatGroupedNumber(char* szOut, size_t uSize, int64_t nValue);
// Currency 0..2 (Gold, Cash, Honor); any other index gives an empty text.
void GetCurrencyName(int32_t nCurrency, char* szOut, size_t uSize);
const char* GetCurrencyText(int32_t nCurrency);
// Odds as the total return per unit in hundredths (200 is 1:1); 0 or less is "not offered".
void FormatCasinoOdds(char* szOut, size_t uSize, int32_t nValue);
// A value in hundredths as "%d.%02d".
void FormatCasinoOddsValue(char* szOut, size_t uSize, int32_t nValue);
// The pattern (two "%s") filled with the grouped paid amount and the signed grouped net amount.
void FormatCasinoPayout(char* szOut, size_t uSize, const char* szPattern, int64_t nPaid, int64_t nNet);
// Seconds since 1970 UTC in local time: "hh:mm" on today's date, else "mm/dd hh:mm"; "-" when it cannot
// be converted. nNow is the current time in the same seconds.
void FormatRecordTime(uint32_t uTime, char* szOut, size_t uSize);
void FormatRecordTimeAt(uint32_t uTime, int64_t nNow, char* szOut, size_t uSize);
// Item n (from 0) of a "|"-separated list, cut to uSize - 1 characters; empty when there are fewer.
void GetListItem(const char* szList, int32_t n, char* szOut, size_t uSize);
// The name of a game by its history index 0..7 (text 2771); empty above 7.
void GetCasinoGameName(int32_t nHistoryIndex, char* szOut, size_t uSize);
