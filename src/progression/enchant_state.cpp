// The enchant window's kept messages, the request it sends, its enchant test and the bag slot's grid item.
#include <cstring>

#include "casino/casino_format.h"
#include "core/core_services.h"
#include "core/game_send.h"
#include "progression/enchant_state.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"

namespace {

// Holds the enchant window's one shared state and answers questions about the two server messages
// kept in it as raw bytes. Readers pull fields out by byte offset, so the buffers must keep the
// message layout. The request sender takes the interaction id from the kept info and stamps the
// time that the per-frame wait check compares against. A reset clears messages, flags and control
// pointers together.
EnchantState g_EnchantState;

// The bound is tested before the read: in the 1392-byte info the last readable offset is 1388.
// Past it the result is 0, which looks the same as a stored 0.
int32_t ReadField(const uint8_t* p, size_t uSize, size_t uOffset) {
    return uOffset + 4 <= uSize ? static_cast<int32_t>(GetMsgU32(p, uOffset)) : 0;
}

} // namespace

EnchantState& GetEnchantState() {
    return g_EnchantState;
}

int32_t EnchantInfoField(size_t uOffset) {
    return ReadField(g_EnchantState.m_abyInfo, kEnchantInfoSize, uOffset);
}

int32_t EnchantOutcomeField(size_t uOffset) {
    return ReadField(g_EnchantState.m_abyOutcome, kEnchantOutcomeSize, uOffset);
}

int32_t GetEnchantOutcomeCount() {
    const int32_t n = EnchantInfoField(kEnchantOutcomeCount);
    return n < 0 || n > kEnchantMaxOutcomes ? 0 : n;
}

EnchantOutcomeEntry GetEnchantOutcomeEntry(int32_t i) {
    EnchantOutcomeEntry e{};
    if (i < 0 || i >= kEnchantMaxOutcomes) {
        return e;
    }
    // An entry is 8 bytes: two codes, two values, then the 32-bit chance. Entry 3 starts at 112 +
    // 24 = 136 and its chance at 140.
    const uint8_t* p = g_EnchantState.m_abyInfo + kEnchantOutcomes + 8 * size_t(i);
    e.anCode[0] = p[0];
    e.anCode[1] = p[1];
    e.anValue[0] = p[2];
    e.anValue[1] = p[3];
    e.dwChance = GetMsgU32(p, 4);
    return e;
}

bool IsEnchantWindowShown() {
    const EnchantWindow* p = g_EnchantState.Window();
    return p != nullptr && p->IsVisible() != 0;
}

void SendEnchantRequest(int32_t nKind, int32_t nSlot, int32_t nItemCode) {
    MsgEnchantRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_EnchantRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nKind = nKind;
    msg.m_nInteraction = EnchantInfoField(kEnchantInteraction);
    msg.m_nSlot = nSlot;
    msg.m_nItemCode = nItemCode;
    // UpdateEnchantWindow measures the wait from here. Setting m_bWaiting is left to the caller,
    // as a cancel does not wait.
    g_EnchantState.m_dwLastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

bool CanEnchantNow() {
    const EnchantState& s = g_EnchantState;
    // After a reset the slot reads 0 and passes its test, but the outcome count of 0 still
    // refuses. A refine equal to the limit is allowed.
    if (s.m_bWaiting || EnchantInfoField(kEnchantSlot) < 0 || GetEnchantOutcomeCount() <= 0 ||
        EnchantInfoField(kEnchantRefine) > EnchantInfoField(kEnchantRefineLimit)) {
        return false;
    }
    for (int32_t i = 0; i < kEnchantBallKinds; ++i) {
        if (EnchantInfoField(kEnchantBalls + 4 * size_t(i)) < 1) {
            return false;
        }
    }
    return true;
}

SGridControlItem* GetBagGridItemForSlot(int32_t nSlot) {
    if (nSlot < 0 || nSlot >= kEnchantBagSlots) {
        return nullptr;
    }
    SControlContainer* pContainer = GetCurrentContainer();
    if (pContainer == nullptr) {
        return nullptr;
    }
    // A grid holds 30 slots in rows of 5: slot 47 is cell 17 of the second grid, so column 2, row
    // 3.
    auto* pGrid = dynamic_cast<SGridControl*>(pContainer->FindControl(kEnchantFirstBagGrid + nSlot / 30));
    return pGrid != nullptr ? pGrid->PickItemAt(nSlot % 30 % 5, nSlot % 30 / 5) : nullptr;
}

std::string GetEnchantResultText(int32_t nCode) {
    if (nCode > -1 || nCode < -8) {
        return "";
    }
    char sz[128];
    // Codes count down from -1 while list parts count up from 0, so -3 picks part 2.
    GetListItem(GetStringById(2865, "Enchant is not open|Too far from the Enchanter|That item cannot be enchanted. "
                                    "Pick a weapon in your bag|Refine too high|Enchant orbs missing|Cannot "
                                    "enchant now|Please wait a moment|The weapon could not be written"),
                -nCode - 1, sz, sizeof(sz));
    return sz;
}

void ResetEnchantWindow() {
    g_EnchantState.Reset();
}
