// The equipment loadouts window's state, its request, the kept set list, the result texts and the two
// message lines, and the comparison with what the last refresh drew.
#include <cstring>
#include <string>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "progression/loadout_state.h"
#include "rules/character_record.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

// Holds the one state object behind the loadouts window, sends its requests and turns server
// result codes into coloured text on two lines. A request stamps a time and a pending flag here,
// and the window code drops that flag on an answer, a timeout or a close. Set lookups read the
// bytes of the last kept list message, so their result counts only while that list is marked
// valid. The view comparison relies on a refresh having stored its snapshot first; until then it
// reports a change.
LoadoutState g_LoadoutState;

constexpr uint32_t kGrey = 0xffa89f92;
constexpr uint32_t kGreen = 0xff8cd46a;
constexpr uint32_t kRed = 0xffff8a7a;
constexpr int32_t kFirstResultText = 1967;
constexpr size_t kMessageBytes = 199;

// The defaults of texts 1967 + code; code 0 has none.
constexpr const char* kResultDefaults[16] = {
    "",
    "Set saved.",
    "Done: %d slot(s) changed.",
    "Set cleared.",
    "This feature is closed.",
    "Please wait %d s.",
    "You cannot switch while in combat.",
    "You cannot switch right now.",
    "This set is empty.",
    "Slot %d: the item is gone. Nothing was changed.",
    "Slot %d: you cannot wear it now. Nothing was changed.",
    "Bag space: %d more free slot(s) needed. Nothing was changed.",
    "Take off the mount costume first.",
    "Loading, try again.",
    "Unlock your items first.",
    "Failed. Nothing was changed.",
};

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p != nullptr) {
        p->SetText(szText, 0);
        p->SetTextColor(dwColour);
    }
}

} // namespace

LoadoutState& GetLoadoutState() {
    return g_LoadoutState;
}

void ResetLoadoutWindow() {
    g_LoadoutState.Reset();
}

void SendLoadoutRequest(int32_t nKind, int32_t nSet) {
    MsgLoadoutRequest msg{};
    msg.m_header.m_wType = MSG_LoadoutRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nKind = nKind;
    msg.m_nSet = nSet;
    g_LoadoutState.m_dwRequestTime = GetGameTimeNow();
    // While pending is set, the window refuses put on, save and clear. A list request leaves it at
    // 0, so waiting for a list does not block those buttons.
    g_LoadoutState.m_bPending = nKind != kLoadoutSendList ? 1 : 0;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

LoadoutSet GetLoadoutSet(int32_t nSet) {
    LoadoutSet set{};
    if (nSet >= 0 && nSet < kLoadoutSets) {
        // Sets lie 114 bytes apart from offset 24, so set 2 starts at 24 + 2 * 114 = 252. An index
        // out of range leaves the set zeroed, which reads as empty.
        std::memcpy(&set, g_LoadoutState.m_abyList + kLoadoutFirstSet + sizeof(LoadoutSet) * size_t(nSet), sizeof(set));
    }
    return set;
}

bool IsLoadoutSetSaved(int32_t nSet) {
    return nSet >= 0 && nSet < kLoadoutSets && g_LoadoutState.m_bListValid != 0 && GetLoadoutSet(nSet).m_wState == 1;
}

bool HasLoadoutViewChanged() {
    const LoadoutState& s = g_LoadoutState;
    const LoadoutView& v = s.m_View;
    if (v.m_bValid == 0 || v.m_nSelectedSet != s.m_nSelectedSet || v.m_nFailedSlot != s.m_nFailedSlot ||
        v.m_bListValid != s.m_bListValid || v.m_bPending != s.m_bPending ||
        std::memcmp(v.m_abyList, s.m_abyList, kLoadoutListSize) != 0) {
        return true;
    }
    // Equipment entry 0 is not part of a set; entries 1 to 14 match snapshot entries 0 to 13. This
    // catches gear that changed without a loadout message.
    return std::memcmp(v.m_aWorn, &GetOwnCharacterRecord().m_aEquipment[1], sizeof(v.m_aWorn)) != 0;
}

bool FormatLoadoutResult(int32_t nCode, int32_t nArgument, char* szOut, size_t uCapacity, uint32_t& rColour) {
    if (nCode < 0 || nCode > 15 || uCapacity == 0) {
        return false;
    }
    szOut[0] = '\0';
    rColour = nCode == 0 ? kGrey : nCode <= 3 ? kGreen : kRed;
    // Code 0 keeps the empty text and still returns true, so showing it wipes both lines. Code 9
    // with argument 5 reads text 1976, by default "Slot 5: the item is gone. Nothing was changed."
    if (nCode != 0) {
        const char* szDefault = kResultDefaults[nCode];
        // Every placeholder of the entry gets the argument; an entry whose conversions differ from its
        // default's falls back to the default.
        FormatDataText(szOut, uCapacity, GetStringById(kFirstResultText + nCode, szDefault), szDefault, nArgument);
    }
    return true;
}

void ShowLoadoutResult(int32_t nCode, int32_t nArgument) {
    char sz[300];
    uint32_t dwColour = kGrey;
    if (FormatLoadoutResult(nCode, nArgument, sz, sizeof(sz), dwColour)) {
        ShowLoadoutMessage(sz, dwColour);
    }
}

size_t FindLoadoutLineCut(const char* szText) {
    const size_t uLength = std::strlen(szText);
    size_t i = 0;
    while (i < kLoadoutLineBytes && i < uLength) {
        // After 43 single-byte characters a two-byte one moves i from 43 to 45, so the pair stays
        // on the first line.
        i += static_cast<uint8_t>(szText[i]) >= 0x80 ? 2 : 1;
    }
    return i < uLength ? i : uLength;
}

void ShowLoadoutMessage(const char* szText, uint32_t dwColour) {
    LoadoutState& s = g_LoadoutState;
    // At most 199 bytes, never ending in the first byte of a two-byte character.
    char sz[kMessageBytes + 1] = {};
    for (size_t i = 0; szText != nullptr && szText[i] != '\0';) {
        // A high byte right before the terminator counts as one byte, so the loop cannot step over
        // the end. A pair starting at byte 198 would need 200 bytes and is dropped. A null text
        // copies nothing and clears both lines.
        const size_t uStep = static_cast<uint8_t>(szText[i]) >= 0x80 && szText[i + 1] != '\0' ? 2 : 1;
        if (i + uStep > kMessageBytes) {
            break;
        }
        std::memcpy(sz + i, szText + i, uStep);
        i += uStep;
    }
    if (std::strlen(sz) <= kLoadoutLineBytes) {
        SetLine(s.m_apLines[0], sz, dwColour);
        // Without this the tail of an earlier long message would stay on the second line.
        SetLine(s.m_apLines[1], "", dwColour);
        return;
    }
    const size_t uCut = FindLoadoutLineCut(sz);
    const std::string strFirst(sz, uCut);
    SetLine(s.m_apLines[0], strFirst.c_str(), dwColour);
    SetLine(s.m_apLines[1], sz + uCut, dwColour);
}
