// The 12-byte item-link code inside chat text (ESC, 'L', six and four uppercase hexadecimal digits) and the
// label texts and colours of a link.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr char kChatLinkEsc = 27;
constexpr size_t kChatLinkCodeBytes = 12;

// The value of n uppercase hexadecimal digits; -1 on any other character.
int32_t ReadHexDigits(const char* pDigits, int32_t nCount);
// True when a valid code starts at pCode with uRemaining bytes from it on: 'L', digits, link id above 0 and
// item code 1..9999.
bool ReadChatLinkCode(const char* pCode, size_t uRemaining, int32_t* pnLinkId, int32_t* pnItemCode);
// Bit 21: a doll or mercenary link.
bool IsCompanionLinkId(int32_t nLinkId);

// "[item name]" with '_' as blanks, "[?]" for an empty name.
std::string MakeItemLinkLabel(int32_t nItemCode);
// The companion title for a companion link whose code names a doll or mercenary, else the item label.
std::string MakeChatLinkLabel(int32_t nLinkId, int32_t nItemCode);

// The doll or mercenary index a companion item code names (-1 none), with its two flags.
int32_t GetDollLinkIndex(int32_t nItemCode, int32_t* pbSecondSet, int32_t* pbMercenary);
std::string GetDollLinkTitle(int32_t nIndex, int32_t bSecondSet, int32_t bMercenary);
uint32_t GetDollLinkTitleColor(int32_t nIndex, int32_t bSecondSet, int32_t bMercenary);
