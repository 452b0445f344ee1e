// Least forms of the chat item links' companion labels and link request.
#include "fieldtools/chat_link_code.h"

#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "fieldtools/listed_texts.h"
#include "rules/string_table.h"

// Identifies companion links, names and colours them, and sends link requests. GetDollLinkIndex
// turns an item code into an index and two flags, and the title and colour functions need all
// three, because the index ranges of the sets overlap. RequestLinkSnapshot is independent of them.
bool IsCompanionLinkId(int32_t nLinkId) {
    return (nLinkId & (1 << 21)) != 0;
}

// Code 7905 gives index 105, 7873 gives 43 with the second-set flag, and 438 gives 2 with the
// mercenary flag. Both flags are written even when the result is -1, and either pointer may be
// null.
int32_t GetDollLinkIndex(int32_t nItemCode, bool* pbSecondSet, bool* pbMercenary) {
    bool bSecondSet = false;
    bool bMercenary = false;
    int32_t nIndex = -1;
    if (nItemCode >= 7700 && nItemCode <= 7749) {
        nIndex = nItemCode - 7700;
    } else if (nItemCode >= 7900 && nItemCode <= 7949) {
        nIndex = nItemCode - 7800;
    } else if (nItemCode >= 7870 && nItemCode <= 7879) {
        nIndex = nItemCode - 7830;
        bSecondSet = true;
    } else if (nItemCode >= 436 && nItemCode <= 441) {
        nIndex = nItemCode - 436;
        bMercenary = true;
    }
    if (pbSecondSet != nullptr) {
        *pbSecondSet = bSecondSet;
    }
    if (pbMercenary != nullptr) {
        *pbMercenary = bMercenary;
    }
    return nIndex;
}

const char* GetDollLinkTitle(int32_t nIndex, bool bSecondSet, bool bMercenary) {
    if (bMercenary) {
        return GetStringById(nIndex + 4260, "Mercenary");
    }
    if (nIndex < 100) {
        // The ids follow on without overlap: first-set index 49 is 4249, second-set index 40 is
        // 4250, and mercenary index 0 is 4260.
        return GetStringById(nIndex + (bSecondSet ? 4210 : 4200), "Doll");
    }
    return GetListedText((nIndex - 100) / 10 * 6 + (nIndex - 100) % 10 + 4823);
}

uint32_t GetDollLinkTitleColor(int32_t nIndex, bool bSecondSet, bool bMercenary) {
    static constexpr uint32_t kTierColors[5] = {0xFFFFFFFF, 0xFFAAFFAA, 0xFFAAAAFF, 0xFFDD99FF, 0xFFFFDD66};
    if (bMercenary) {
        return 0xFF99DDFF;
    }
    if (nIndex >= 100) {
        // Ten indices share a colour: 112 gives 12 / 10 = 1, the second entry.
        return kTierColors[((nIndex - 100) / 10) % 5];
    }
    if (bSecondSet) {
        return 0xFFFF99DD;
    }
    return kTierColors[(nIndex / 10) % 5];
}

void RequestLinkSnapshot(int32_t nMode, int32_t nKind, int32_t nSlotOrValue, int32_t nLinkId) {
    uint8_t aby[kItemLinkRequestSize] = {};
    SetMsgU16(aby, 0, kItemLinkRequestSize);
    SetMsgType(aby, kMsgItemLinkRequest);
    SetMsgId(aby, g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0);
    // Four 32-bit values from byte 12 on fill the message exactly: 12 + 16 = 28.
    SetMsgU32(aby, 12, uint32_t(nMode));
    SetMsgU32(aby, 16, uint32_t(nKind));
    SetMsgU32(aby, 20, uint32_t(nSlotOrValue));
    SetMsgU32(aby, 24, uint32_t(nLinkId));
    SendGameMessage(aby, kItemLinkRequestSize);
}
