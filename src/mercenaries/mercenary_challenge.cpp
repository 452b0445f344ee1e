// The challenge's state machine: what MSG_MercenaryUpdate4090 leaves, the choice and its default, the
// paced information requests, start and leave, and the replies the reply notice offers first.
#include "mercenaries/mercenary_challenge.h"

#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/client_log.h"

// Holds the whole state of the challenge, which the functions here change in turn.
// UpdateChallengeRequests asks for information on the chosen level and mercenaries,
// OnChallengeReply matches the replies to the queued requests, and KeepChallengeState takes in
// level information, the room's progress and the result. Commands from the page change the choice
// or start a challenge, and the challenge window's buttons leave it or close the result. Times are
// compared as unsigned differences, so a wrapping clock does no harm.
ChallengeState g_ChallengeState;

namespace {

constexpr int32_t kLevelNameText = 4738;
constexpr int32_t kMaxChallengeMercenariesRule = 15;

bool IsChallengeLevel(int32_t n) {
    return n >= 0 && n < kChallengeLevels;
}

void EmptyRequestQueue() {
    g_ChallengeState.m_nRequestCount = 0;
}

// No real key is -1, so the next update sees a changed choice and asks again. The time of the last
// request is kept, so the spacing between requests still holds after a reset.
void ForgetRequests() {
    ChallengeState& c = g_ChallengeState;
    c.m_nLastRequestedKey = -1;
    c.m_bInfoReceived = false;
    EmptyRequestQueue();
}

void StartChallenge() {
    ChallengeState& c = g_ChallengeState;
    // A start already pending blocks a second one until the reply, a message on the challenge's
    // state or the time limit in UpdateChallengeRequests clears it. At least one of the six
    // mercenary bits must be set.
    if (IsInChallenge() || c.m_bStartPending || (c.m_nChosenBits & 0x3F) == 0 || !IsChallengeOpen()) {
        return;
    }
    c.m_bStartPending = true;
    c.m_dwStartMs = GetGameClockMs();
    SendMercenaryAction(kMercenaryActionStartChallenge, c.m_nChosenLevel, c.m_nChosenBits);
}

} // namespace

bool IsChallengeOpen() {
    return g_MercenaryState.m_bReceived && g_MercenaryFlags.m_bMercenaryPart && g_MercenarySettings.m_bReceived &&
           (g_MercenarySettings.m_nOptionBits & kMercenaryOptionChallenge) != 0;
}

// A room state counts only for a limited time: when no newer one arrives within
// kChallengeStateLifeMs, the player is taken to be out, although m_bInRoom is still set.
bool IsInChallenge() {
    const ChallengeState& c = g_ChallengeState;
    return c.m_bInRoom && c.m_RoomState.m_nKind != kChallengeKindLevelInfo &&
           GetGameClockMs() - c.m_dwRoomStateMs < kChallengeStateLifeMs;
}

// The six mercenary bits stay below 64, so each level and choice has its own key: level 2 with
// mercenaries 0 and 3 (bits 9) gives 2 * 64 + 9 = 137.
int32_t GetChallengeKey() {
    return g_ChallengeState.m_nChosenLevel * 64 + g_ChallengeState.m_nChosenBits;
}

// Uses the rule value, held to the number of mercenaries, or 3 while no list has arrived or the
// rule is below 1.
int32_t GetMaxChallengeMercenaries() {
    const int32_t n = g_MercenaryState.m_Message.m_anRules[kMaxChallengeMercenariesRule];
    if (g_MercenaryState.m_bReceived && n > 0) {
        return std::min(n, kMercenaryCount);
    }
    return 3;
}

bool CanFightInChallenge(int32_t nMercenary) {
    return IsMercenaryHired(nMercenary) && GetFallenSecondsLeft(nMercenary) == 0;
}

const char* GetChallengeLevelName(int32_t nLevel) {
    return IsChallengeLevel(nLevel) ? GetListedText(kLevelNameText + nLevel) : "";
}

// Repairs the choice and, if it is empty, fills it. Mercenaries who can't fight are dropped first,
// so that they don't take up places when the choice is cut to the maximum.
void PickDefaultChallengeMercenaries() {
    ChallengeState& c = g_ChallengeState;
    const int32_t nMax = GetMaxChallengeMercenaries();
    c.m_nChosenBits &= 0x3F;
    for (int32_t m = 0; m < kMercenaryCount; ++m) {
        if ((c.m_nChosenBits & (1 << m)) != 0 && !CanFightInChallenge(m)) {
            c.m_nChosenBits &= ~(1 << m);
        }
    }
    // Cuts from the highest number down: with a maximum of 3, mercenaries 0, 1, 2 and 4 become 0,
    // 1 and 2. Clearing a bit that is not set changes nothing, and the count is taken again each
    // round.
    for (int32_t m = kMercenaryCount - 1; m >= 0 && CountBits(uint32_t(c.m_nChosenBits)) > nMax; --m) {
        c.m_nChosenBits &= ~(1 << m);
    }
    // A choice the player has emptied by hand stays empty; defaults are only for a choice not yet
    // touched.
    if (c.m_nChosenBits != 0 || c.m_bChoiceChanged) {
        return;
    }
    const MercenaryListMessage& r = g_MercenaryState.m_Message;
    // Mercenaries who are out come first, up to the maximum. The slot's number is checked before
    // it is used as a bit position.
    for (int k = 0; k < kMercenaryOutSlots && CountBits(uint32_t(c.m_nChosenBits)) < nMax; ++k) {
        const int32_t m = r.m_aOutSlots[k].m_nMercenary;
        if (r.m_aOutSlots[k].m_nInUse != 0 && m >= 0 && m < kMercenaryCount && CanFightInChallenge(m)) {
            c.m_nChosenBits |= 1 << m;
        }
    }
    // With nobody suitable out, the first one able to fight is taken alone; the loop stops as soon
    // as a bit is set.
    for (int32_t m = 0; m < kMercenaryCount && c.m_nChosenBits == 0; ++m) {
        if (CanFightInChallenge(m)) {
            c.m_nChosenBits = 1 << m;
        }
    }
}

void RequestChallengeInfo(uint32_t now) {
    ChallengeState& c = g_ChallengeState;
    const int32_t nKey = GetChallengeKey();
    // A full queue is emptied before the write below, which would otherwise land past the array's
    // end. The keys of requests still unanswered are dropped with it.
    if (c.m_nRequestCount > kChallengeRequestQueue - 1) {
        EmptyRequestQueue();
    }
    c.m_anRequestKeys[c.m_nRequestCount++] = nKey;
    c.m_nLastRequestedKey = nKey;
    c.m_dwLastRequestMs = now;
    c.m_bRequestSent = true;
    c.m_bInfoReceived = false;
    SendMercenaryAction(kMercenaryActionChallengeInfo, c.m_nChosenLevel, c.m_nChosenBits);
}

void UpdateChallengeRequests(uint32_t now) {
    ChallengeState& c = g_ChallengeState;
    // Gives up waiting for an answer to a start, so the player can try again.
    if (c.m_bStartPending && now - c.m_dwStartMs > kChallengeStartPendingMs) {
        c.m_bStartPending = false;
        RequestMercenaryRedraw();
    }
    // Requests go out only while page 7 is really shown and the player is outside a challenge, and
    // not for an empty choice.
    if (g_MercenaryWindow.m_nPage != 7 || !IsMercenaryWindowShown() || !IsChallengeOpen() || IsInChallenge() ||
        c.m_nChosenBits == 0) {
        return;
    }
    const uint32_t dwSince = now - c.m_dwLastRequestMs;
    // Same choice as last time: ask again only after the unanswered or the answered waiting time,
    // whichever applies. The queue is emptied first, so that the new request is the only one in it
    // and its reply counts as the answer.
    if (GetChallengeKey() == c.m_nLastRequestedKey) {
        if ((!c.m_bInfoReceived && dwSince > kChallengeUnansweredMs) ||
            (c.m_bInfoReceived && dwSince > kChallengeAnsweredMs)) {
            EmptyRequestQueue();
            RequestChallengeInfo(now);
        }
    } else if (!c.m_bRequestSent || dwSince >= kChallengeRequestSpacingMs) {
        // The clock can stand anywhere in 32 bits: the spacing is an unsigned difference from the last request.
        RequestChallengeInfo(now);
    }
}

// Goes further than ResetChallengeInfoRequests: clearing the mark of a changed choice lets the
// defaults be picked again.
void ResetChallengeRequestsForTab() {
    ForgetRequests();
    g_ChallengeState.m_bChoiceChanged = false;
}

void ResetChallengeInfoRequests() {
    ForgetRequests();
}

void ResetMercenaryChallenge() {
    g_ChallengeState = ChallengeState{};
}

void OnChallengeCommand(int32_t nKind, int32_t nValue, int32_t) {
    ChallengeState& c = g_ChallengeState;
    switch (nKind) {
    case 48:
        if (IsChallengeLevel(nValue)) {
            c.m_nChosenLevel = nValue;
        }
        break;
    case 49:
        if (nValue < 0 || nValue >= kMercenaryCount || !CanFightInChallenge(nValue)) {
            break;
        }
        // Set even when the maximum then stops the mercenary from being added, so from here on an
        // empty choice is not refilled.
        c.m_bChoiceChanged = true;
        if ((c.m_nChosenBits & (1 << nValue)) != 0) {
            // A second click takes the mercenary out again, which works at the maximum too; only
            // adding is limited.
            c.m_nChosenBits &= ~(1 << nValue);
        } else if (CountBits(uint32_t(c.m_nChosenBits)) < GetMaxChallengeMercenaries()) {
            c.m_nChosenBits |= 1 << nValue;
        }
        break;
    case 50:
        StartChallenge();
        break;
    default:
        break;
    }
}

void OnChallengeWindowControl(int32_t nControlId) {
    ChallengeState& c = g_ChallengeState;
    const int32_t nKind = c.m_RoomState.m_nKind;
    // Leaving makes sense only from the preparing state to the pause between waves, so it relies
    // on the order of the kind values.
    const bool bInWaves = c.m_bInRoom && nKind >= kChallengeKindPreparing && nKind <= kChallengeKindBetweenWaves;
    switch (nControlId) {
    case kChallengeLeaveButtonId:
        if (bInWaves) {
            c.m_bLeaveArmed = true;
        }
        break;
    case kChallengeLeaveConfirmButtonId:
        c.m_bLeaveArmed = false;
        // Tested again because the waves may have ended between arming and confirming. The armed
        // state is cleared in either case.
        if (bInWaves) {
            SendMercenaryAction(kMercenaryActionLeaveChallenge, 0, 0);
        }
        break;
    case kChallengeLeaveCancelButtonId:
        c.m_bLeaveArmed = false;
        break;
    case kChallengeResultCloseButtonId:
        c.m_bResultClosed = true;
        break;
    default:
        break;
    }
}

void KeepChallengeState(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return;
    }
    alignas(4) MSG_MercenaryUpdate4090Record m;
    // Copied into an aligned record, since the message bytes need not be aligned for its integers.
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nSubCode != 1 || m.m_nKind < kChallengeKindLevelInfo || m.m_nKind > kChallengeKindResult) {
        return;
    }
    ChallengeState& c = g_ChallengeState;
    const uint32_t now = GetGameClockMs();
    if (m.m_nKind == kChallengeKindLevelInfo) {
        // Level information with waves and monsters fills that level's record and leaves the room
        // state alone. Any other level information means there is no room: the state is cleared,
        // and the key -1 makes the next update ask again.
        if (m.m_nWaves > 0 && m.m_nMonsters > 0 && IsChallengeLevel(m.m_nLevel)) {
            c.m_aLevels[m.m_nLevel] = ChallengeLevelRecord{true, m.m_nWaves, m.m_nMonsters, m.m_nSecondsLeft};
        } else {
            c.m_bInRoom = false;
            c.m_RoomState = MSG_MercenaryUpdate4090Record{};
            c.m_bLeaveArmed = false;
            c.m_bStartPending = false;
            c.m_nLastRequestedKey = -1;
        }
        RequestMercenaryRedraw();
        return;
    }
    if (!IsChallengeLevel(m.m_nLevel)) {
        // Shown without a level name; everything else of the state still holds.
        WriteLogLine("Mercenary challenge state kind %d with level %d\r\n", int(m.m_nKind), int(m.m_nLevel));
    }
    // Preparing marks a new run, so the last result may be replaced and shown anew, and the
    // pending start has been answered.
    if (m.m_nKind == kChallengeKindPreparing) {
        c.m_bResultShown = false;
        c.m_bResultClosed = false;
        c.m_bStartPending = false;
        c.m_bLeaveArmed = false;
    }
    c.m_RoomState = m;
    c.m_bInRoom = true;
    c.m_dwRoomStateMs = now;
    if (m.m_nKind == kChallengeKindResult) {
        c.m_Result = m;
        c.m_dwResultMs = now;
        // A result message that is repeated does not reopen a result the player has closed; only
        // the next preparing state clears the mark.
        if (!c.m_bResultShown) {
            c.m_bResultShown = true;
            c.m_bResultClosed = false;
        }
        c.m_bLeaveArmed = false;
        c.m_bStartPending = false;
    }
    RequestMercenaryRedraw();
}

// Goes by the last action sent, as the reply is not asked which action it answers. True means the
// reply has been dealt with here; false leaves it to the caller.
bool OnChallengeReply(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return false;
    }
    ChallengeState& c = g_ChallengeState;
    const auto nCode = int32_t(GetMsgU32(pMessage, 12));
    const auto nDetail = int32_t(GetMsgU32(pMessage, 16));
    switch (g_nMercenaryLastAction) {
    case kMercenaryActionChallengeInfo: {
        if (c.m_nRequestCount <= 0) {
            return false;
        }
        const int32_t nKey = c.m_anRequestKeys[0];
        // Replies are taken in the order of the requests, so the oldest key is removed and the
        // rest move up: keys 5 and 69 leave 69 waiting.
        std::copy(c.m_anRequestKeys + 1, c.m_anRequestKeys + c.m_nRequestCount, c.m_anRequestKeys);
        --c.m_nRequestCount;
        // Only the reply to the last request in the queue is kept as the answer, since earlier
        // ones belong to choices since replaced. The last action is cleared only then, so that the
        // replies still due also come this way.
        if (c.m_nRequestCount == 0) {
            c.m_bInfoReceived = true;
            c.m_nAnsweredKey = nKey;
            c.m_nAnsweredCode = nCode;
            c.m_nAnsweredDetail = nDetail;
            g_nMercenaryLastAction = 0;
        }
        RequestMercenaryRedraw();
        return true;
    }
    case kMercenaryActionStartChallenge:
        g_nMercenaryLastAction = 0;
        c.m_bStartPending = false;
        RequestMercenaryRedraw();
        if (nCode != kMercenaryResultDone) {
            // After a refused start the information is asked for again, because what the page
            // shows may no longer hold.
            c.m_nLastRequestedKey = -1;
            ShowMercenaryNotice(GetMercenaryResultText(nCode, nDetail).c_str(), kMercenaryFailureColour);
        }
        return true;
    case kMercenaryActionLeaveChallenge:
        g_nMercenaryLastAction = 0;
        // Code 0 and success need no notice; any other code is handed back to the caller.
        return nCode == 0 || nCode == kMercenaryResultDone;
    default:
        return false;
    }
}
