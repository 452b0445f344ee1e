// The item-link code inside chat text (ESC, 'L', six hex digits of the link id, four of the item code) and
// the records of the link request (4044) and reply (4045). A pure leaf: no game state.
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/item_slot.h"

// A code is exactly this many bytes, no terminator.
constexpr size_t kChatLinkCodeBytes = 12;
constexpr char kChatLinkCodeEscape = 27;
constexpr char kChatLinkCodeMark = 'L';
constexpr int32_t kChatLinkMaxItemCode = 9999;
// Link ids are 24 bits; bit 21 marks a doll or mercenary link.
constexpr uint32_t kChatLinkIdMask = 0xFFFFFF;
constexpr uint32_t kCompanionLinkBit = 1u << 21;

// The value of nDigits uppercase hexadecimal digits ('0'-'9', 'A'-'F'); -1 on any other character.
int32_t ReadHexDigits(const char* pDigits, int32_t nDigits);
// True when a valid code starts at pText with uRemaining bytes left from the ESC: the mark, both digit
// groups uppercase hex, the link id above 0 and the item code 1..9999. The outputs may be null.
bool ReadChatLinkCode(const char* pText, size_t uRemaining, int32_t* pnLinkId, int32_t* pnItemCode);
// Writes the 12 code bytes (no terminator): the low 24 bits of the link id, the item code as 16 bits.
void WriteChatLinkCode(char* pOut, int32_t nLinkId, int32_t nItemCode);
// True for the link of a doll or a mercenary.
inline bool IsCompanionLinkId(int32_t nLinkId) {
    return (static_cast<uint32_t>(nLinkId) & kCompanionLinkBit) != 0;
}

constexpr uint16_t MSG_ItemLinkRequest = 4044;
constexpr uint16_t MSG_ItemLinkReply = 4045;

// What a create request links.
enum LinkSourceKind : int32_t {
    kLinkSourceBag = 0,
    kLinkSourceEquipment = 1,
    kLinkSourceCargo = 2,
    kLinkSourceDoll = 3,
    kLinkSourceMercenary = 4,
};

enum ItemLinkMode : int32_t { kItemLinkStatus = 0, kItemLinkCreate = 1, kItemLinkFetch = 2 };

#pragma pack(push, 1)
struct ItemLinkRequestRecord {
    uint8_t m_abHeader[12]; // type 4044, id = own client id
    int32_t m_nMode;        // 1 create, 2 fetch
    int32_t m_nKind;        // create: LinkSourceKind; fetch: 0
    int32_t m_nSlot;        // create: the slot, or the companion value; fetch: 0
    int32_t m_nLinkId;      // fetch: the link id; create: 0
};
struct ItemLinkReplyRecord {
    uint8_t m_abHeader[12];
    int32_t m_nMode;   // 0 status, 1 create answer, 2 fetch answer
    int32_t m_nResult; // see the reply handling
    int32_t m_nLinkId;
    int32_t m_nKind;  // 3 doll, 4 mercenary, else an item
    int32_t m_nValue; // the packed companion fields, kinds 3 and 4 only
    ItemSlot m_Item;
};
#pragma pack(pop)
static_assert(sizeof(ItemLinkRequestRecord) == 28);
static_assert(sizeof(ItemLinkReplyRecord) == 40);
