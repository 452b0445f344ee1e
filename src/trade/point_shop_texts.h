// The point shop's text rules: amounts with the points diamond, sale end times, the bracket number of an
// item name, an item name split over two lines and the discount of a sale.
#pragma once
#include <cstddef>
#include <cstdint>

// The CP936 diamond (A1 F4), a blank and the amount with its digits grouped by three.
void FormatPointAmount(char* szOut, size_t uSize, int64_t nAmount);
// A sale end written as MMDDhhmm, shown as "M/DD hh:mm"; empty for 0 or less.
void FormatSaleEndTime(char* szOut, size_t uSize, int32_t nValue);
// The number between the name's last "(" and the next ")", when it starts with a digit and is 1..9 bytes.
void GetBracketNumber(const char* szName, char* szOut, size_t uSize);
// The name in two lines of at most nWidth bytes each (buffers of uSize bytes), never splitting a
// two-byte character; a name longer than both lines ends in "..".
void SplitItemName(const char* szName, int32_t nWidth, char* szLine1, char* szLine2, size_t uSize);
// 100 minus the sale price as a percentage of the normal price, rounded up; 0 without a normal price.
int64_t GetPointShopDiscount(int32_t nPrice, int32_t nSalePrice);
