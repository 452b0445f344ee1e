// Chat item links: companion link ids, the companion labels' titles and colours, and the link request.
// Least forms until the chat item links are built: what the doll and mercenary links use of them.
#pragma once
#include <cstdint>

constexpr uint16_t kMsgItemLinkRequest = 4044;
constexpr int kItemLinkRequestSize = 28;

// The source of a create request (MSG_ItemLinkRequest mode 1).
enum LinkSourceKind : int32_t {
    kLinkSourceBag = 0,
    kLinkSourceEquipment = 1,
    kLinkSourceCargo = 2,
    kLinkSourceDoll = 3,
    kLinkSourceMercenary = 4,
};

// Bit 21 marks a link of a doll or a mercenary.
bool IsCompanionLinkId(int32_t nLinkId);
// The companion index of a pseudo item code (-1 for any other code), with its second-set and mercenary
// flags.
int32_t GetDollLinkIndex(int32_t nItemCode, bool* pbSecondSet, bool* pbMercenary);
const char* GetDollLinkTitle(int32_t nIndex, bool bSecondSet, bool bMercenary);
uint32_t GetDollLinkTitleColor(int32_t nIndex, bool bSecondSet, bool bMercenary);
// Sends MSG_ItemLinkRequest (mode 1 create, 2 fetch).
void RequestLinkSnapshot(int32_t nMode, int32_t nKind, int32_t nSlotOrValue, int32_t nLinkId);
