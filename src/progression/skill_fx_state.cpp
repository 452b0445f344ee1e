// The skill-effect page's kept 4024, its 4025 request, and the rules of stones, costs and result texts.
#include "progression/skill_fx_state.h"

#include <cstring>

#include "casino/casino_format.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "progression/wing_state.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

// Reads the kept 92-byte 4024 message through one bounds-checked accessor and derives from it
// which stones are owned, current or next, with their item codes and colours. Nothing is cached: a
// new message changes the answers at once, and before the first one the zeroed buffer reads as no
// stones owned and none put in. The text helpers turn costs and result codes into lines for the
// page. The request sender takes the visit value back out of the same message and stamps the
// window record, which the page's click limit reads.
SkillFxState g_SkillFxState;
SkillFxWindow g_SkillFxWindow;

// Each position pairs with the same position in m_abSavedVisible, so the order must not change
// while the page is open.
const int32_t kSkillFxHiddenControls[kSkillFxHiddenControlCount] = {
    94208, 94209, 94210, 94211, 94212, 94213, 94214, 94215, 94216, 94217, 94218, 94219, 66536, 66535,
    66534, 66533, 66523, 66522, 66521, 66520, 66511, 66510, 66509, 66508, 66507, 66506, 66505, 66504,
    66503, 66502, 66501, 66500, 66499, 66498, 66497, 66496, 65598, 65573, 65599, 65600};

namespace {

constexpr uint32_t kSlashColours[3] = {0xffffc050, 0xff50b4ff, 0xffff3040};
constexpr uint32_t kElementColours[5] = {0xffff7a20, 0xff9fe8ff, 0xffc8dcff, 0xffb050ff, 0xfffff0b0};

const char* ItemName(int32_t nCode) {
    return nCode > 0 ? GetItemDef(nCode).m_szName : "";
}

} // namespace

// Cell 14 is the seventh of the second group: 14 % 8 = 6, so it starts the short row at x 30 and y
// 61 + 90 + 32 = 183.
float SkillFxCellX(int32_t i) {
    return 30.0f + 29.0f * float((i % 8) % 6);
}

float SkillFxCellY(int32_t i) {
    return 61.0f + 90.0f * float(i / 8) + 32.0f * float((i % 8) / 6);
}

int32_t SkillFxField(size_t uOffset) {
    // The last field, at 88, just fits because 88 + 4 = 92; a later offset yields 0 instead of
    // reading past the buffer.
    return uOffset + 4 <= kSkillFxStateSize ? static_cast<int32_t>(GetMsgU32(g_SkillFxState.m_abyMessage, uOffset)) : 0;
}

bool IsSkillFxFeatureOn() {
    return g_SkillFxState.m_bReceived && SkillFxField(kSkillFxFeatureOn) != 0;
}

int32_t GetSkillFxStoneCount(int32_t nSlot) {
    return nSlot == 0 ? 3 : 5;
}

int32_t GetSkillFxCurrentStone(int32_t nSlot) {
    const auto dw = static_cast<uint32_t>(SkillFxField(kSkillFxCurrentStones));
    // Bits 0-1 hold the slash stone and bits 2-4 the element stone, with 0 for an empty slot: 14
    // (binary 01110) means slash 2, element 3. The three element bits can also carry 6 or 7,
    // beyond the five stones.
    return nSlot == 0 ? int32_t(dw & 3u) : int32_t((dw >> 2) & 7u);
}

bool IsSkillFxStoneOwned(int32_t nSlot, int32_t nStone) {
    if (nStone <= 0 || nStone > GetSkillFxStoneCount(nSlot)) {
        return false;
    }
    const auto dw = static_cast<uint32_t>(SkillFxField(kSkillFxOwnedStones));
    // Slash stones take bits 0-2 and element stones bits 3-7, so element stone 2 is bit 2 - 1 + 3
    // = 4. The item codes run in the same order.
    return ((dw >> uint32_t(nStone - 1 + 3 * nSlot)) & 1u) != 0;
}

int32_t GetSkillFxStoneItem(int32_t nSlot, int32_t nStone) {
    if (nStone <= 0) {
        return 0;
    }
    return static_cast<int32_t>(uint32_t(SkillFxField(kSkillFxFirstStone)) + uint32_t(nStone - 1 + 3 * nSlot));
}

uint32_t GetSkillFxStoneColour(int32_t nSlot, int32_t nStone) {
    if (nSlot == 0) {
        return nStone >= 1 && nStone <= 3 ? kSlashColours[nStone - 1] : 0;
    }
    return nStone >= 1 && nStone <= 5 ? kElementColours[nStone - 1] : 0;
}

int32_t GetNextSkillFxStone(int32_t nSlot, int32_t nAfter) {
    const int32_t n = GetSkillFxStoneCount(nSlot);
    const int32_t nCurrent = GetSkillFxCurrentStone(nSlot);
    // Stones count from 1, so nAfter itself is the zero-based index of the stone after it: with 5
    // stones, 2 starts at stone 3 and 5 wraps to stone 1. The second modulo keeps a negative
    // nAfter in range.
    const int32_t nStart = ((nAfter % n) + n) % n;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t nStone = (nStart + i) % n + 1;
        if (IsSkillFxStoneOwned(nSlot, nStone) && nStone != nCurrent) {
            return nStone;
        }
    }
    return 0;
}

int32_t CountOtherSkillFxStones(int32_t nSlot) {
    int32_t nCount = 0;
    for (int32_t a = 1; a <= GetSkillFxStoneCount(nSlot); ++a) {
        nCount += IsSkillFxStoneOwned(nSlot, a) && a != GetSkillFxCurrentStone(nSlot) ? 1 : 0;
    }
    return nCount;
}

void FormatSkillFxCost(char* szOut, size_t uSize, int32_t nGold, int32_t nItemCode, int32_t nCount) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    char szGoldPart[128] = {};
    if (nGold > 0) {
        char szGold[48];
        FormatGroupedNumber(szGold, sizeof(szGold), nGold);
        FormatDataText(szGoldPart, sizeof(szGoldPart), GetStringById(2949, "%s gold"), "%s gold", szGold);
    }
    // The item part needs both a code and a count; the plus sign goes in just when a gold part
    // stands before it.
    if (nItemCode > 0 && nCount > 0) {
        FormatDataText(szOut, uSize, nullptr, "%s%s%s x%d", szGoldPart, szGoldPart[0] != '\0' ? " + " : "",
                       ItemName(nItemCode), nCount);
    } else {
        FormatDataText(szOut, uSize, nullptr, "%s", szGoldPart);
    }
    if (szOut[0] == '\0') {
        FormatDataText(szOut, uSize, nullptr, "%s", GetStringById(2948, "Free"));
    }
}

void GetSkillFxResultText(int32_t nCode, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (nCode == 1) {
        FormatDataText(szOut, uSize, nullptr, "%s",
                       GetStringById(2995, "Put in. The effect is shown when you use this skill."));
    } else if (nCode == 2) {
        FormatDataText(szOut, uSize, nullptr, "%s",
                       GetStringById(2996, "Taken out. The effect item is back in your bag."));
    } else if (nCode >= -4 && nCode <= -1) {
        // Codes map to parts counted from 0: -3 gives part 2, the fee item text. The second group
        // starts at -5, so -6 gives its part 1.
        GetDelimitedPart(GetStringById(2997, "The effect item of this skill is not in your bag.|Not enough gold.|"
                                             "Not enough of the fee item.|Your bag is full."),
                         -nCode - 1, szOut, uSize);
    } else if (nCode >= -8 && nCode <= -5) {
        GetDelimitedPart(GetStringById(2998, "It is already so.|Go back to the skill effect NPC.|That cannot be "
                                             "done.|Skill effect items are not open yet."),
                         -nCode - 5, szOut, uSize);
    }
}

void SendSkillFxRequest(int32_t nOperation, int32_t nTarget, int32_t nStone) {
    MsgSkillEffectRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_SkillEffectRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nOperation = nOperation;
    msg.m_nTarget = nTarget;
    msg.m_nVisit = SkillFxField(kSkillFxVisit);
    msg.m_nStone = nStone;
    // Stamped on sending, not on the answer, so the gap in RunRequest runs from the click.
    g_SkillFxWindow.m_dwLastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void ResetSkillFxState() {
    // The window record's control pointers are dropped without deleting anything, as the control
    // tree owns them.
    g_SkillFxState = SkillFxState{};
    g_SkillFxWindow = SkillFxWindow{};
}
