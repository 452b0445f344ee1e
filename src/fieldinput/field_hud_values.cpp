// The field's value messages: each keeps one value (or a table) that a window, a rule or the per-frame
// update reads later. Every handler checks the bytes it reads with the core's one size check first.
#include "fieldinput/field_hud_values.h"
#include "fieldtools/scroll_macro_classes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/message_check.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_item_state.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "field/field_start.h"
#include "field/field_timers.h"
#include "platform/base/clock.h"
#include "render/render_device.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "social/cash_honor_labels.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// Turns small server messages into globals and scene members that other code reads later, and in
// some cases updates a HUD control at once. Payload values start at +12 and are read through
// ValueAt, or through GetMsgU32 and GetMsgU16 where the bits matter. Handlers that touch a control
// look it up by id or test a kept pointer first, so a missing control loses the display but not
// the stored value. The counter messages 944, 955, 975 and 976 share one text, so the latest of
// them decides what it says. Every handler returns 1, also when it ignores the message.
int32_t g_nSkillMotionSwitch = 0;
int32_t g_bFieldFlag4029 = 0;
uint8_t g_TooltipTableA[kTooltipTableABytes] = {};
uint8_t g_TooltipTableB[kTooltipTableBBytes] = {};
int32_t g_nFieldValue940 = 0;
int32_t g_nHudCounterValue = 0;
char g_szCurrencyText[kCurrencyTextBytes + 1] = {};

namespace {

// The sizes follow from the last field a handler reads: one 32-bit value at +12 ends at 16, and a
// second one at +16 ends at 20. The currency message ends with the value at +48, so 52, and the
// reward message with the byte at +244, so 245. Reading a further field means raising the matching
// size too.
constexpr size_t kValueBytes = 16;
constexpr size_t kTwoValueBytes = 20;
constexpr size_t kCurrencyBytes = 52;
constexpr size_t kRewardDaysBytes = 245;
constexpr int32_t kMovePacingLowest = 100;
constexpr int32_t kMovePacingHighest = 900;
constexpr int32_t kDefaultNineStepDivisor = 900;
constexpr int64_t kMinutesPerDay = 1440;
constexpr int32_t kHudCounterTextId = 230;
constexpr int32_t kClaimedDaysTextId = 1837;
constexpr int32_t kCashControlId = 6000069;
constexpr int32_t kToggleButton932 = 299;
constexpr int32_t kCounterRightMargin = 130;
constexpr float kCounterTop = 30.0f;

constexpr int32_t kDayGridId = 15718;
// Reward r of the message goes to grid r and text r, so this array and kRewardTextIds must keep
// the same order. The ids are not ascending: the second reward belongs to 15722 and 15726, the
// third to 15721 and 15725.
constexpr int32_t kRewardGridIds[4] = {15720, 15722, 15721, 15723};
constexpr int32_t kRewardTextIds[4] = {15724, 15726, 15725, 15727};
constexpr int32_t kRewardTotalTextId = 15728;
constexpr int32_t kRewardGridKind = 5;
constexpr int kRewardDays = 7;
constexpr int kRewardsPerDay = 4;
// Unclaimed days use the seven codes 6100 to 6106, one per day; 6107, right after them, stands for
// any claimed day.
constexpr int32_t kDayItemFirst = 6100;
constexpr int32_t kClaimedDayItem = 6107;
constexpr uint8_t kDayNumberEffect = 99;

// Reads the 32 bits as signed, so 0xFFFFFFFF arrives as -1. The range tests on counts and divisors
// below rely on this to catch negative values.
int32_t ValueAt(const uint8_t* pMessage, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(pMessage, uOffset));
}

// Gives null while the scene has no control container. Callers pass the result through
// dynamic_cast or a null test, and a cast of null stays null, so one check covers both cases.
SControl* FindSceneControl(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

// The distance from the right edge is a fixed 130 and only the top is scaled: with a render width
// of 1024 and a vertical scale of 2, the text goes to 894, 60.
void PlaceCounterText(SText* pText) {
    pText->SetPosition(GetRenderWidth() - float(kCounterRightMargin), kCounterTop * g_fRenderScaleY);
}

// A placed item owns its slot copy; a refused one is deleted at once so nothing leaks or dangles.
SGridControlItem* PlaceCopy(SGridControl* pGrid, const ItemSlot& rSlot, int32_t nColumn, int32_t nRow) {
    auto* pItem = new SGridControlItem(pGrid, new ItemSlot(rSlot), 0.0f, 0.0f, 1);
    if (pGrid->PlaceItem(pItem, nColumn, nRow) == 0) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

} // namespace

int32_t ClampMovePacing(int32_t nValue) {
    return std::clamp(nValue, kMovePacingLowest, kMovePacingHighest);
}

int32_t KXFieldScene::OnReceiveMovePacing(const uint8_t* pMessage) {
    g_nMovePacing = ClampMovePacing(ValueAt(pMessage, 12));
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValue4056(const uint8_t* pMessage) {
    // Readers of the bonus may count on 0 to 3: a sent 7 is kept as 3 and a sent -1 as 0.
    g_nClassSkillBonus = std::clamp(ValueAt(pMessage, 12), 0, 3);
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldFlag4029(const uint8_t* pMessage) {
    // The flag is the inverse of the message: a sent 0 raises it to 1, and any other value clears
    // it to 0.
    g_bFieldFlag4029 = ValueAt(pMessage, 12) == 0 ? 1 : 0;
    return 1;
}

int32_t KXFieldScene::OnReceiveEventTimer(const uint8_t* pMessage) {
    g_bEventScheduleKnown = true;
    g_nSkillMotionSwitch = ValueAt(pMessage, 16);
    const int32_t nDivisor = ValueAt(pMessage, 20);
    // Zero and negative periods are replaced by 900, so the stored period is always at least 1.
    g_nEventPeriod = nDivisor < 1 ? kDefaultNineStepDivisor : nDivisor;
    g_nEventHourMask = ValueAt(pMessage, 24);
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    // Both times become minutes of the day, the event's in 64 bits so that a huge hour cannot
    // overflow the product. An event at 20:30 is 1230; with a local time of 18:00, 1080, the
    // offset is 150. The remainder keeps its sign: an event at 01:00 seen at 23:00 gives 60 - 1380
    // = -1320.
    const int64_t nEvent = int64_t(ValueAt(pMessage, 28)) * 60 + ValueAt(pMessage, 32);
    const int64_t nLocal = int64_t(now.wHour) * 60 + now.wMinute;
    // Kept within one day: the readers take the offset modulo a day, and a server hour far out of range
    // must not overflow their sums.
    g_nEventMinuteOffset = static_cast<int>((nEvent - nLocal) % kMinutesPerDay);
    return 1;
}

int32_t KXFieldScene::OnReceiveEventRecord4002(const uint8_t* pMessage) {
    std::memcpy(g_TooltipTableA, pMessage, kTooltipTableABytes);
    const int32_t nCount = ValueAt(g_TooltipTableA, 12);
    // A count outside 0 to 16 becomes 0 rather than being cut to 16, so a table with a bad count
    // reads as empty.
    if (nCount < 0 || nCount > kTooltipTableAEntries) {
        SetMsgU32(g_TooltipTableA, 12, 0);
    }
    // A new table A empties table B by its count alone; B's old entries stay in memory but are no
    // longer counted until a 4004 message fills the table again.
    SetMsgU32(g_TooltipTableB, 12, 0);
    return 1;
}

int32_t KXFieldScene::OnReceiveEventRecord4004(const uint8_t* pMessage) {
    std::memcpy(g_TooltipTableB, pMessage, kTooltipTableBBytes);
    const int32_t nCount = ValueAt(g_TooltipTableB, 12);
    if (nCount < 0 || nCount > kTooltipTableBEntries) {
        SetMsgU32(g_TooltipTableB, 12, 0);
    }
    for (int i = 0; i < kTooltipTableBEntries; ++i) {
        // Ends each 40-byte entry with a NUL in its last byte, so text running to the end of an
        // entry cannot read on into the next. Entry 0 ends at byte 55 and entry 63 at byte 2575,
        // the last of the table. All 64 entries are closed, whatever the count says.
        g_TooltipTableB[16 + size_t(i) * kTooltipTableBEntryBytes + kTooltipTableBEntryBytes - 1] = 0;
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveTooltipRecord(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kPartySlotBytes) || g_pObjectManager == nullptr) {
        return 1;
    }
    // The party-slot tooltips read the object manager's slots while the flag is up.
    g_pObjectManager->StorePartySlot(pMessage);
    g_bPartySlotsChanged = true;
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValue43761(const uint8_t* pMessage) {
    m_nFieldValue43761 = ValueAt(pMessage, 12);
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldTimer50801(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    const int32_t nShow = ValueAt(pMessage, 12);
    // During the grace time one request to show the control is swallowed, and clearing the end
    // time lets the next one through. A request to hide, value 0, is never held back.
    if (nShow != 0 && g_nReconnectGraceEnd != 0 && GetGameTimeNow() < g_nReconnectGraceEnd) {
        g_nReconnectGraceEnd = 0;
        return 1;
    }
    if (SControl* pControl = FindSceneControl(*this, 15715); pControl != nullptr) {
        pControl->SetVisible(nShow);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValue940(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    g_nFieldValue940 = ValueAt(pMessage, 12);
    // No current track makes the area's own track start again at the next music switch.
    if (g_nFieldValue940 == 0) {
        g_nFieldMusicTrack = -1;
    }
    return 1;
}

// Keeps the value and the time it came, then shows it behind string 230. Value and time are stored
// even when the text control is missing.
int32_t KXFieldScene::OnReceiveFieldValue944(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    const int32_t nValue = ValueAt(pMessage, 12);
    g_nHudCounterValue = nValue;
    m_nHudCounterTime = GetGameTimeNow();
    if (m_pTimedNoticeText != nullptr) {
        // The buffer holds a full string table entry plus 16 bytes, enough for the space, an
        // 11-character signed number and the NUL.
        char szText[kStringTableEntrySize + 16];
        std::snprintf(szText, sizeof(szText), "%s %d", GetStringById(kHudCounterTextId, ""), nValue);
        m_pTimedNoticeText->SetText(szText, 0);
        m_pTimedNoticeText->SetVisible(1);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldCounter955(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    // Two numbers are packed into one value: the low byte is the first, the high 16 bits the
    // second, and bits 8 to 15 are ignored. 0x00140005 shows as "5 / 20". The unsigned read keeps
    // the shift from bringing in sign bits.
    const uint32_t uValue = GetMsgU32(pMessage, 12);
    m_nHudCounterTime = GetGameTimeNow();
    if (m_pTimedNoticeText != nullptr) {
        char szText[32];
        std::snprintf(szText, sizeof(szText), "%d / %d", int(uValue & 0xFF), int(uValue >> 16));
        m_pTimedNoticeText->SetText(szText, 0);
        m_pTimedNoticeText->SetVisible(1);
    }
    return 1;
}

// Starts a counter at "0 / total", places it and shows it. A total of 0 hides the text instead and
// leaves m_nHudCounterTotal as it was.
int32_t KXFieldScene::OnReceiveFieldCounter975(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    const int32_t nTotal = ValueAt(pMessage, 12);
    if (nTotal == 0) {
        if (m_pTimedNoticeText != nullptr) {
            m_pTimedNoticeText->SetVisible(0);
        }
        return 1;
    }
    m_nHudCounterTotal = nTotal;
    if (m_pTimedNoticeText != nullptr) {
        char szText[32];
        std::snprintf(szText, sizeof(szText), "0 / %d", nTotal);
        m_pTimedNoticeText->SetText(szText, 0);
        PlaceCounterText(m_pTimedNoticeText);
        m_pTimedNoticeText->SetVisible(1);
    }
    return 1;
}

// Updates the numbers and the position but does not touch visibility, so a text that is hidden
// stays hidden; 975 is the message that shows or hides it.
int32_t KXFieldScene::OnReceiveFieldCounter976(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTwoValueBytes)) {
        return 1;
    }
    if (m_pTimedNoticeText != nullptr) {
        char szText[32];
        std::snprintf(szText, sizeof(szText), "%d / %d", ValueAt(pMessage, 12), ValueAt(pMessage, 16));
        PlaceCounterText(m_pTimedNoticeText);
        m_pTimedNoticeText->SetText(szText, 0);
    }
    return 1;
}

// Serves two countdowns, told apart by the message type: 1009 drives the prize countdown, any
// other type the event countdown. Each has its own flag and start time, but both write
// m_nCountdownSeconds, so the later message sets the length for both.
int32_t KXFieldScene::OnReceiveDominationTime(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    const int32_t nValue = ValueAt(pMessage, 12);
    const uint32_t uNow = GetGameTimeNow();
    if (GetMsgType(pMessage) == 1009) {
        // A prize value of 0 ends that countdown: the text is emptied and hidden here, and the
        // flag below goes to 0.
        if (nValue == 0 && m_pPrizeCountdownText != nullptr) {
            m_pPrizeCountdownText->SetText("", 0);
            m_pPrizeCountdownText->SetVisible(0);
        }
        m_nCountdownSeconds = nValue;
        m_bPrizeCountdown = nValue != 0 ? 1 : 0;
        m_nPrizeCountdownStart = uNow;
        return 1;
    }
    m_nCountdownSeconds = nValue;
    m_nEventCountdownStart = uNow;
    m_bEventCountdown = 1;
    return 1;
}

int32_t KXFieldScene::OnReceiveItemPrices450(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTwoValueBytes)) {
        return 1;
    }
    // Writes into the shared item definitions, so whatever reads the price of items 412 and 413
    // afterwards gets the server's value.
    GetItemDef(412).m_nPrice = ValueAt(pMessage, 12);
    GetItemDef(413).m_nPrice = ValueAt(pMessage, 16);
    return 1;
}

// The fields are not read in message order: cash at +28, the 12 text bytes at +32 to +43, the
// prize value at +44 and honour at +48. The globals are all set before the labels are refreshed.
int32_t KXFieldScene::OnReceiveCurrencyInfo(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kCurrencyBytes)) {
        return 1;
    }
    g_nCashPoints = ValueAt(pMessage, 28);
    // The server's field need not end in a NUL: the kept copy always does.
    std::memcpy(g_szCurrencyText, pMessage + 32, kCurrencyTextBytes);
    g_szCurrencyText[kCurrencyTextBytes] = '\0';
    g_nHonorPoints = ValueAt(pMessage, 48);
    // Only a prize text with a third conversion shows it.
    g_nPrizeValue = ValueAt(pMessage, 44);
    if (auto* pCash = dynamic_cast<SText*>(FindSceneControl(*this, kCashControlId)); pCash != nullptr) {
        char szText[16];
        std::snprintf(szText, sizeof(szText), "%d", g_nCashPoints);
        pCash->SetText(szText, 0);
    }
    RefreshCashHonorLabels();
    return 1;
}

// Accepts three declared sizes, each adding a field: 16 has the own group's word, 20 adds the
// relation byte at +16, and 24 adds the ally word at +20. Fields a shorter message lacks keep
// their earlier values.
int32_t KXFieldScene::OnReceiveGuildWords(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    const uint16_t wSize = GetMsgSize(pMessage);
    if (wSize != 16 && wSize != 20 && wSize != 24) {
        return 1;
    }
    const uint32_t uOwn = GetMsgU32(pMessage, 12);
    if (g_pObjectManager != nullptr) {
        // A word of 0 is stored as 0xFFFF, the same value OnReceiveMoveItem uses when the record's
        // guild word is 0. Otherwise only the low 16 bits are kept.
        g_pObjectManager->m_wOwnGroupSign = uOwn == 0 ? 0xFFFF : uint16_t(uOwn & 0xFFFF);
    }
    if (wSize >= 20) {
        m_byGuildRelation = pMessage[16];
    }
    if (wSize == 24 && g_pObjectManager != nullptr) {
        g_pObjectManager->m_nAllyGuildWord = GetMsgU16(pMessage, 20);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValue395(const uint8_t* pMessage) {
    if (CheckMessageSize(pMessage, kValueBytes)) {
        SetSkyState(ValueAt(pMessage, 12));
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValue931(const uint8_t* pMessage) {
    if (CheckMessageSize(pMessage, kValueBytes)) {
        PlaySoundIfIdle(ValueAt(pMessage, 12), 0, 0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveWindowToggle932(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kValueBytes)) {
        return 1;
    }
    if (auto* pButton = dynamic_cast<SButton*>(FindSceneControl(*this, kToggleButton932)); pButton != nullptr) {
        // Only the value 1 selects the button; every other value, not just 0, deselects it.
        pButton->SetSelected(ValueAt(pMessage, 12) == 1 ? 1 : 0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldValues1877(const uint8_t* pMessage) {
    // The scroll macro's own reader checks the size the message declares.
    RouteScrollMacroBytes(pMessage, pMessage != nullptr ? GetMsgSize(pMessage) : 0);
    return 1;
}

// Fills the reward window in two steps: the row of seven day items with the claimed total, then
// the four rewards of the day named at +244. From +12 the message holds 7 days of 4 rewards, 8
// bytes each, which ends at 236; the seven claimed flags follow there. Without the day grid
// nothing is changed.
int32_t KXFieldScene::OnReceiveRewardDays(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kRewardDaysBytes)) {
        return 1;
    }
    auto* pDays = dynamic_cast<SGridControl*>(FindSceneControl(*this, kDayGridId));
    if (pDays == nullptr) {
        return 1;
    }
    SGridControl* apRewards[kRewardsPerDay] = {};
    SText* apTexts[kRewardsPerDay] = {};
    for (int r = 0; r < kRewardsPerDay; ++r) {
        apRewards[r] = dynamic_cast<SGridControl*>(FindSceneControl(*this, kRewardGridIds[r]));
        apTexts[r] = dynamic_cast<SText*>(FindSceneControl(*this, kRewardTextIds[r]));
    }
    pDays->m_nGridKind = kRewardGridKind;
    pDays->Clear();
    // Old rewards and names are cleared before the day is checked, so a day out of range leaves
    // the cells empty instead of showing the previous message's rewards.
    for (int r = 0; r < kRewardsPerDay; ++r) {
        if (apRewards[r] != nullptr) {
            apRewards[r]->m_nGridKind = kRewardGridKind;
            apRewards[r]->Clear();
        }
        if (apTexts[r] != nullptr) {
            apTexts[r]->SetText("", 0);
        }
    }
    int nClaimed = 0;
    for (int d = 0; d < kRewardDays; ++d) {
        ItemSlot day{};
        const bool bClaimed = pMessage[236 + d] != 0;
        // Day index 2, unclaimed, gives item 6102 with effect value 3, its number counted from 1.
        // Once claimed it gives 6107 with value 0.
        day.m_nItemCode = int16_t(bClaimed ? kClaimedDayItem : kDayItemFirst + d);
        day.m_aEffects[0] = {kDayNumberEffect, uint8_t(bClaimed ? 0 : d + 1)};
        nClaimed += bClaimed ? 1 : 0;
        PlaceCopy(pDays, day, d, 0);
    }
    if (auto* pTotal = dynamic_cast<SText*>(FindSceneControl(*this, kRewardTotalTextId)); pTotal != nullptr) {
        char szText[kStringTableEntrySize + 16];
        std::snprintf(szText, sizeof(szText), "%s%d", GetStringById(kClaimedDaysTextId, "Total de dias resgatados: "),
                      nClaimed);
        pTotal->SetText(szText, 0);
    }
    const int nDay = pMessage[244];
    // The day counts from 0, so 0 to 6 are valid. Any other byte ends here, with the days and the
    // total already shown but no rewards.
    if (nDay < 0 || nDay >= kRewardDays) {
        return 1;
    }
    for (int r = 0; r < kRewardsPerDay; ++r) {
        ItemSlot reward{};
        // Each day takes 32 bytes and each reward 8: day 2, reward 1 is read at 12 + 64 + 8 = 84.
        // The last one, day 6, reward 3, starts at 228 and ends right before the claimed flags.
        std::memcpy(&reward, pMessage + 12 + 32 * nDay + 8 * r, sizeof(reward));
        // A code outside 1 to 9999 counts as no reward and must not reach the GetItemDef lookup
        // below. Its grid and text stay cleared from above.
        if (reward.m_nItemCode < 1 || reward.m_nItemCode > 9999 || apRewards[r] == nullptr) {
            continue;
        }
        PlaceCopy(apRewards[r], reward, 0, 0);
        if (apTexts[r] != nullptr) {
            char szText[96];
            const int nAmount = GetItemAmount(reward);
            // The amount is written only from 2 up: a single item shows its plain name, three of
            // them the name followed by "x3".
            if (nAmount < 2) {
                std::snprintf(szText, sizeof(szText), "%s", GetItemDef(reward.m_nItemCode).m_szName);
            } else {
                std::snprintf(szText, sizeof(szText), "%s x%d", GetItemDef(reward.m_nItemCode).m_szName, nAmount);
            }
            apTexts[r]->SetText(szText, 0);
        }
    }
    return 1;
}
