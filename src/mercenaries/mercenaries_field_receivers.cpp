// The field scene's receivers of the mercenary messages: feature flags, the mercenary list, the quest
// rewards, the rule values and the challenge state's entry. The dispatcher has checked each size.
#include <cstring>

#include "field/field_scene.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "ui/s_flat_window.h"

namespace {

// Copies the received messages into the globals the mercenary pages draw from and then asks for a
// redraw. Fields are read at fixed byte offsets with no size check here, so the offsets must stay
// in step with the message layouts. The list receiver does the most: it keeps the list, adjusts
// the feature flags, passes the reply on to the synthesis and notice code and may open the window.
// Each receiver returns 1, also when it ignores the message.
int32_t GetI32(const uint8_t* p, size_t uOffset) {
    return int32_t(GetMsgU32(p, uOffset));
}

} // namespace

int32_t KXFieldScene::OnReceiveMercenaryFlags(int32_t nValue) {
    g_MercenaryFlags.m_bMercenaryPart = (nValue & kMercenaryFlagMercenaryPart) != 0;
    g_MercenaryFlags.m_bDollPart = (nValue & kMercenaryFlagDollPart) != 0;
    g_MercenaryFlags.m_bSecondGeneration = (nValue & kMercenaryFlagSecondGeneration) != 0;
    // One part still being on is enough to leave the window open.
    if (!g_MercenaryFlags.m_bMercenaryPart && !g_MercenaryFlags.m_bDollPart) {
        CloseMercenaryWindow();
    }
    RequestMercenaryRedraw();
    return 1;
}

int32_t KXFieldScene::OnReceiveMercenaryList(const uint8_t* pMessage) {
    if (!g_bMercenaryWindowBuilt || pMessage == nullptr) {
        return 1;
    }
    const int32_t nCode = GetI32(pMessage, 12);
    // A closed or loading reply does not overwrite the kept list, so the pages go on showing the
    // last full one. The steps below still run for such a reply.
    if (nCode != kMercenaryResultClosed && nCode != kMercenaryResultLoading) {
        std::memcpy(&g_MercenaryState.m_Message, pMessage, sizeof(g_MercenaryState.m_Message));
        g_MercenaryState.m_bReceived = true;
        g_MercenaryState.m_dwReceiptMs = GetGameClockMs();
    }
    // A closed reply turns both parts off, unless the last action counts as one of a partial
    // feature. This has to come before bPartOn is worked out, or the window could open for a
    // feature just switched off.
    if (nCode == kMercenaryResultClosed && !IsPartialFeatureAction(g_nMercenaryLastAction)) {
        g_MercenaryFlags.m_bMercenaryPart = false;
        g_MercenaryFlags.m_bDollPart = false;
    }
    // These calls come after the copy, so whatever they read from the kept state is already the
    // new list.
    OnChainSynthesisReply(pMessage);
    ShowMercenaryReplyNotice(pMessage);
    ValidateSynthesisSlots();
    const bool bPartOn = g_MercenaryFlags.m_bMercenaryPart || g_MercenaryFlags.m_bDollPart;
    SControl* pWindow = GetMercenaryWindowPanel();
    // A value other than 0 at offset 24 asks for the window to be shown. That also takes a list
    // kept now or earlier, a part that is on and an existing panel.
    if (GetI32(pMessage, 24) != 0 && g_MercenaryState.m_bReceived && bPartOn && pWindow != nullptr) {
        CenterMercenaryWindow();
        // Has to be tested before SetVisible: the requests are reset only when the window goes
        // from hidden to shown, not with every list that arrives while it is open.
        if (pWindow->IsVisible() == 0) {
            ResetChallengeInfoRequests();
        }
        pWindow->SetVisible(1);
    }
    RequestMercenaryRedraw();
    RefreshOutPlates();
    return 1;
}

int32_t KXFieldScene::OnReceiveMercenaryUpdate4086(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    // Ties the table's size to the message less its first 28 bytes, so the copy ends exactly at
    // the message's end. A change to either size stops the build.
    static_assert(sizeof(g_MercenaryQuestTable.m_aSteps) == kMercenaryUpdate4086Bytes - 28);
    std::memcpy(g_MercenaryQuestTable.m_aSteps, pMessage + 28, sizeof(g_MercenaryQuestTable.m_aSteps));
    g_MercenaryQuestTable.m_bReceived = true;
    RequestMercenaryRedraw();
    return 1;
}

int32_t KXFieldScene::OnReceiveMercenaryUpdate4088(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    MercenarySettings& r = g_MercenarySettings;
    r.m_bReceived = true;
    r.m_nOptionBits = GetI32(pMessage, 20);
    r.m_nCoinCap = GetI32(pMessage, 24);
    // A cap of 0 or less is replaced by 99999, so the kept cap is always positive.
    if (r.m_nCoinCap <= 0) {
        r.m_nCoinCap = 99999;
    }
    for (int t = 0; t < 5; ++t) {
        // The five values fill offsets 36 to 55, right up to the daily cap at 56.
        r.m_anRecycleCoins[t] = GetI32(pMessage, 36 + 4 * size_t(t));
    }
    r.m_nRecycleDailyCap = GetI32(pMessage, 56);
    r.m_nRecycleToday = GetI32(pMessage, 60);
    r.m_nRecycleComputerLeft = GetI32(pMessage, 68);
    r.m_bChainIntervalGiven = true;
    r.m_nChainIntervalMs = GetI32(pMessage, 76);
    r.m_nRenamePrice = GetI32(pMessage, 80);
    r.m_nRenameCooldownSeconds = GetI32(pMessage, 84);
    // Three arrays with single values between them: the fees end at 99, the attempts used run from
    // 104 to 115 and the experience from 124 to 135. Offsets 100, 116 and 120 are read on their
    // own below.
    for (int i = 0; i < 3; ++i) {
        r.m_anChallengeFee[i] = GetI32(pMessage, 88 + 4 * size_t(i));
        r.m_anChallengeAttemptsUsed[i] = GetI32(pMessage, 104 + 4 * size_t(i));
        r.m_anChallengeExp[i] = GetI32(pMessage, 124 + 4 * size_t(i));
    }
    r.m_nChallengeAttemptsPerDay = GetI32(pMessage, 100);
    r.m_nFirstClearTakenBits = GetI32(pMessage, 116);
    r.m_nRecycleGainNow = GetI32(pMessage, 120);
    r.m_nFirstClearBonusPercent = GetI32(pMessage, 136);
    r.m_anBuyOutRule[0] = GetI32(pMessage, 140);
    r.m_anBuyOutRule[1] = GetI32(pMessage, 144);
    r.m_nRevivalBase = GetI32(pMessage, 148);
    r.m_nRevivalPerLevel = GetI32(pMessage, 152);
    r.m_nServerLevelCap = GetI32(pMessage, 156);
    for (int m = 0; m < kMercenaryCount; ++m) {
        r.m_anExpFactor[m] = GetI32(pMessage, 160 + 4 * size_t(m));
    }
    r.m_dwReceiptMs = GetGameClockMs();
    RequestMercenaryRedraw();
    return 1;
}

int32_t KXFieldScene::OnReceiveMercenaryUpdate4090(const uint8_t* pMessage) {
    // Only messages with the value 1 at offset 12 go on; KeepChallengeState then checks the kind
    // itself.
    if (!g_bMercenaryWindowBuilt || pMessage == nullptr || GetI32(pMessage, 12) != 1) {
        return 1;
    }
    KeepChallengeState(pMessage);
    RequestMercenaryRedraw();
    return 1;
}
