// The mercenary stores, their queries, the result texts and the two requests.
#include "mercenaries/mercenary_state.h"

#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenaries_services.h"

// Holds the mercenary data as plain globals and answers questions from it, so a query reflects
// whatever was stored last and never waits for the server. ResetMercenaryStores puts the stores
// back to their defaults, and the time queries combine the kept server seconds with the local game
// clock. Requests go the other way: each is built in a zeroed record, noted as the last action
// with its time, and then sent.
MercenaryState g_MercenaryState;
MercenarySettings g_MercenarySettings;
MercenaryQuestTable g_MercenaryQuestTable;
MercenaryFeatureFlags g_MercenaryFlags;
bool g_bMercenaryWindowBuilt = false;
int32_t g_nMercenaryLastAction = 0;
uint32_t g_dwMercenaryLastActionMs = 0;

namespace {

constexpr int32_t kResultTextCount = 32;
// Fallback for codes and details without a text; the table also gives it to code 14.
constexpr int32_t kCannotBeDone = 4438;
// The text id of each result code 0..31; 0 where the code has none.
constexpr int32_t kResultTexts[kResultTextCount] = {
    0, 4425, 4426, 4427, 4428, 4429, 4430, 4431, 4432, 4433, 4434, 4435, 4436, 4437, 4438, 0,
    0, 4439, 4440, 4441, 4442, 0,    4443, 4488, 4733, 4705, 4735, 4736, 4734, 0,    0,    4675,
};

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

std::string ListedWithDetail(int32_t nId, int32_t nDetail) {
    char sz[256];
    // A text with a second conversion takes the detail again rather than whatever the stack holds.
    FormatListedText(sz, sizeof(sz), nId, nDetail, nDetail);
    return sz;
}

} // namespace

// Leaves g_bMercenaryWindowBuilt alone, so that flag is the caller's to set. The stores are
// assigned in place, so pointers from GetMercenaryState stay valid but then see zeros.
void ResetMercenaryStores() {
    g_MercenaryState = MercenaryState{};
    g_MercenarySettings = MercenarySettings{};
    g_MercenaryQuestTable = MercenaryQuestTable{};
    g_MercenaryFlags = MercenaryFeatureFlags{};
    g_nMercenaryLastAction = 0;
    g_dwMercenaryLastActionMs = 0;
}

MercenaryBlock* GetMercenaryState() {
    return &g_MercenaryState.m_Message.m_block;
}

uint32_t GetGameClockMs() {
    return GetGameTimeNow();
}

uint32_t GetServerSeconds() {
    // Both sums wrap like the server's own 32-bit clocks.
    const uint32_t dwElapsed = GetGameClockMs() - g_MercenaryState.m_dwReceiptMs;
    // A list kept at 10000 ms with server second 500 gives 502 at 12999 ms, since the 2999 ms
    // elapsed count as 2 whole seconds.
    return g_MercenaryState.m_Message.m_dwServerSeconds + dwElapsed / 1000u;
}

bool IsMercenaryFeatureOn() {
    // The second-generation flag alone does not turn the feature on.
    return g_bMercenaryWindowBuilt && (g_MercenaryFlags.m_bMercenaryPart || g_MercenaryFlags.m_bDollPart);
}

bool IsMercenaryAltModelSet() {
    return g_MercenaryFlags.m_bSecondGeneration;
}

int32_t GetMercenaryShinyPercent() {
    // The rules are zero until a list is kept, so 120 is also the answer before then.
    const int32_t n = g_MercenaryState.m_Message.m_anRules[14];
    return n < 1 ? 120 : n;
}

bool IsPartialFeatureAction(int32_t nAction) {
    switch (nAction) {
    case kMercenaryActionTactic:
    case kMercenaryActionTalk:
    case kMercenaryActionStartChallenge:
    case kMercenaryActionLeaveChallenge:
    case kMercenaryActionChallengeInfo:
        return true;
    default:
        return false;
    }
}

// Looks at the table alone: codes 29 and 30 give false here, although GetMercenaryResultText has
// special texts for them.
bool HasMercenaryResultText(int32_t nCode) {
    return nCode >= 0 && nCode < kResultTextCount && kResultTexts[nCode] != 0;
}

std::string GetMercenaryResultText(int32_t nCode, int32_t nDetail) {
    // Codes 29 and 30 are handled before the table, where their zero entries would lead to the
    // fallback. Detail 3 of code 29 gives text 4751 + 3 = 4754.
    if (nCode == 29) {
        switch (nDetail) {
        case 0:
            return GetListedText(4426);
        case 1:
        case 2:
        case 3:
        case 4:
            return GetListedText(4751 + nDetail);
        default:
            return GetListedText(kCannotBeDone);
        }
    }
    if (nCode == 30) {
        if (nDetail == 2) {
            return GetListedText(4757);
        }
        // This text is given the daily attempt limit from the settings, not the reply's detail.
        return ListedWithDetail(4756, g_MercenarySettings.m_nChallengeAttemptsPerDay);
    }
    if (nCode >= 0 && nCode < kResultTextCount && kResultTexts[nCode] != 0) {
        return ListedWithDetail(kResultTexts[nCode], nDetail);
    }
    return GetListedText(kCannotBeDone);
}

void SendMercenaryAction(int32_t nAction, int32_t nValue, int32_t nValue2, const int32_t* pValues) {
    MSG_MercenaryActionRecord msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = kMercenaryActionBytes;
    msg.m_header.m_wType = MSG_MercenaryAction;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nAction = nAction;
    msg.m_nValue = nValue;
    msg.m_nValue2 = nValue2;
    if (pValues != nullptr) {
        // Copies 16 bytes, so a non-null pValues must point to four int32_t values.
        std::memcpy(msg.m_anValues, pValues, sizeof(msg.m_anValues));
    }
    // Recorded before sending, so it is in place when the reply is handled. There is one slot: a
    // second request overwrites the first.
    g_nMercenaryLastAction = nAction;
    g_dwMercenaryLastActionMs = GetGameClockMs();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMercenaryActionBytes);
}

// Does not apply the name rule; a caller that wants it must use IsValidMercenaryName first. A null
// name leaves the zeroed field empty.
void SendMercenaryName(int32_t nMercenary, const char* szName) {
    MSG_MercenaryNameRecord msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = kMercenaryNameBytes;
    msg.m_header.m_wType = MSG_MercenaryName;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSubCode = kMercenaryActionRename;
    msg.m_nMercenary = nMercenary;
    if (szName != nullptr) {
        // Cut to fit with the NUL kept; the server refuses a name it does not like.
        std::strncpy(msg.m_szName, szName, sizeof(msg.m_szName) - 1);
    }
    g_nMercenaryLastAction = kMercenaryActionRename;
    g_dwMercenaryLastActionMs = GetGameClockMs();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMercenaryNameBytes);
}
