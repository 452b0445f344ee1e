// The field scene's timed HUD steps: the prize and event countdowns, the announcement and timed-text
// time-outs, the news lines, the chat auto-clear, the point buttons' auto-repeat, the affect time labels
// and the full-screen fade.
#include "field/field_timers.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "field/field_affect_icons.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "packs/settings.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Runs the HUD's time-driven steps, each given the current time in milliseconds and comparing it
// with a stamp kept in the scene. Elapsed times written as now minus a stamp are unsigned, so they
// stay right when the clock wraps past zero. The prize and event countdowns share one total,
// m_nCountdownSeconds, but each has its own start stamp and on switch. Steps that draw text build
// it in a local buffer first and then hand it to the control. For the button repeat and the fade,
// a stamp of 0 means that nothing is being timed.
const uint32_t g_aAffectTimeColors[kAffectTimeColorSteps] = {0xFF000000, 0xFFFF00FF, 0xFFFFAA00, 0xFFFFFF00,
                                                             0xFF00FFFF, 0xFFAAAAFF, 0xFFFFFFFF};
// Upper limits in seconds, paired by index with the colours above. They must stay in ascending
// order, because the lookup takes the first limit greater than the time left.
const int16_t g_aAffectTimeSteps[kAffectTimeColorSteps] = {120, 240, 360, 3360, 3656, 5936, 7375};
int32_t g_nPrizeValue = 0;

namespace {

constexpr int kCountdownBytes = 128;
constexpr uint32_t kAnnounceShowMs = 5000;
constexpr uint32_t kNewsPeriodMs = 180000;
constexpr uint32_t kChatClearPeriodMs = 10000;
constexpr uint32_t kRepeatDelayMs = 1500;
constexpr uint32_t kRepeatPeriodMs = 100;
constexpr uint32_t kTimedTextShowMs = 6000;
constexpr uint32_t kTimedTextArenaShowMs = 900000;
constexpr int32_t kAffectTimeColorType = 34;
constexpr int32_t kPrizeTextId = 1941;
// The stat point buttons, then the mastery point buttons, in the order the held one is picked.
constexpr int32_t kPointButtonIds[8] = {65716, 65719, 65722, 65725, 65754, 65757, 65760, 65763};

// The text a countdown shows: minutes and seconds left, or false when none is left.
bool CountdownLeft(int32_t nTotalSeconds, uint32_t uStart, uint32_t now, int32_t* pnMinutes, int32_t* pnSeconds) {
    // The total is the server's and may be anywhere in its type: the difference is taken in 64 bits.
    const int64_t nRemaining = int64_t(nTotalSeconds) - int64_t((now - uStart) / 1000);
    // Only whole elapsed seconds count. With a total of 125 and 5400 ms gone, 120 remain, giving 2
    // minutes and 0 seconds. At zero or below the outputs are left untouched.
    if (nRemaining < 1) {
        return false;
    }
    *pnMinutes = int32_t(nRemaining / 60);
    *pnSeconds = int32_t(nRemaining % 60);
    return true;
}

void AddListRow(SListBox* pList, const char* szText, uint32_t dwColor) {
    pList->AddItem(new SListBoxItem(szText, dwColor, 0.0f, 0.0f, 300.0f, 16.0f, 0, 0x77777777, 1, 0));
}

// The time label's text of step 33 (its own fixed formats; the tooltip's go through the text table).
void FormatAffectTimerText(char* szOut, size_t uCapacity, int32_t nValue, int32_t nSeconds, int32_t nServerYear,
                           int32_t nServerDay) {
    // Starts empty, so a date code that GetDatedAffectDays cannot turn into days leaves a blank
    // label.
    szOut[0] = '\0';
    if (nValue >= kAffectDateCodeBase) {
        int32_t nDays = 0;
        if (GetDatedAffectDays(nValue, nServerYear, nServerDay, &nDays)) {
            std::snprintf(szOut, uCapacity, "%dD", nDays);
        }
    } else if (nSeconds > 86400) {
        std::snprintf(szOut, uCapacity, "%dD", nSeconds / 86400);
    } else if (nSeconds > 3600) {
        std::snprintf(szOut, uCapacity, "%dH", nSeconds / 3600);
    } else if (nSeconds > 600) {
        std::snprintf(szOut, uCapacity, "%dM", nSeconds / 60);
    } else {
        std::snprintf(szOut, uCapacity, "%5d", nSeconds);
    }
}

} // namespace

int FormatPrizeCountdown(char* szOut, size_t uCapacity, int32_t nMinutes, int32_t nSeconds, int32_t nPrize) {
    const char* szText = GetStringById(kPrizeTextId, nullptr);
    // The wording comes from the string table, so its placeholders are checked against the three
    // integers before use. If the text is missing or does not fit, the built-in format is used
    // with minutes and seconds only, and the prize is not shown.
    if (szText != nullptr && IsFormatCompatible(szText, "%d %d %d")) {
        return FormatDataText(szOut, uCapacity, szText, "%d %d %d", nMinutes, nSeconds, nPrize);
    }
    return FormatDataText(szOut, uCapacity, szText, kPrizeCountdownFormat, nMinutes, nSeconds);
}

uint32_t FadeColorAt(float fProgress) {
    // The panel is coloured from a tenth of the way up to, but not including, nine tenths; both
    // ends of the fade are fully transparent.
    return fProgress >= 0.1f && fProgress < 0.9f ? kFadePanelColor : 0x00000000;
}

uint32_t AffectTimeColor(int32_t nType, int32_t nSeconds) {
    // Only type 34 is coloured by time. With 200 seconds left, 120 is too small and 240 is the
    // first limit above it, so the second colour is used. From 7375 seconds on, the result is
    // white, as for other types.
    if (nType == kAffectTimeColorType && nSeconds < g_aAffectTimeSteps[kAffectTimeColorSteps - 1]) {
        for (int k = 0; k < kAffectTimeColorSteps; ++k) {
            if (g_aAffectTimeSteps[k] > nSeconds) {
                return g_aAffectTimeColors[k];
            }
        }
    }
    return 0xFFFFFFFF;
}

void KXFieldScene::UpdatePrizeCountdown(uint32_t now) {
    if (m_pPrizeCountdownText == nullptr || m_bPrizeCountdown == 0) {
        return;
    }
    int32_t nMinutes = 0;
    int32_t nSeconds = 0;
    // When time runs out the text is hidden but the on switch stays set, so later calls end here
    // again until the switch or the start time changes.
    if (!CountdownLeft(m_nCountdownSeconds, m_nPrizeCountdownStart, now, &nMinutes, &nSeconds)) {
        m_pPrizeCountdownText->SetVisible(0);
        return;
    }
    char szText[kCountdownBytes] = {};
    FormatPrizeCountdown(szText, sizeof(szText), nMinutes, nSeconds, g_nPrizeValue);
    m_pPrizeCountdownText->SetText(szText, 0);
    // Seconds are always below 60 here, so the minutes decide: from 100 minutes up the text is
    // updated but the control is not made visible.
    if (nMinutes < 100 && nSeconds < 100) {
        m_pPrizeCountdownText->SetVisible(1);
    }
}

void KXFieldScene::UpdateEventCountdown(uint32_t now) {
    if (m_pEventCountdownText == nullptr || m_bEventCountdown == 0) {
        return;
    }
    int32_t nMinutes = 0;
    int32_t nSeconds = 0;
    if (!CountdownLeft(m_nCountdownSeconds, m_nEventCountdownStart, now, &nMinutes, &nSeconds)) {
        m_pEventCountdownText->SetVisible(0);
        return;
    }
    char szText[kCountdownBytes] = {};
    std::snprintf(szText, sizeof(szText), kEventCountdownFormat, nMinutes, nSeconds);
    m_pEventCountdownText->SetText(szText, 0);
    if (nMinutes < 100 && nSeconds < 100) {
        m_pEventCountdownText->SetVisible(1);
    }
}

void KXFieldScene::UpdateAnnounceTimeout(uint32_t now) {
    if (now - m_nAnnounceTime > kAnnounceShowMs && m_pAnnouncePanel != nullptr && m_pAnnouncePanel->IsVisible() != 0) {
        m_pAnnouncePanel->SetVisible(0);
    }
}

void KXFieldScene::UpdateNewsLines(uint32_t now) {
    if (now - m_nLastNewsTime <= kNewsPeriodMs) {
        return;
    }
    // Stamped before the list is checked, so a missing list still uses up the period.
    m_nLastNewsTime = now;
    for (int i = kNewsLines - 1; i >= 0 && m_pNoticeList != nullptr; --i) {
        // A line that fills its field has no NUL of its own.
        char szLine[kNewsLineBytes + 1] = {};
        std::memcpy(szLine, m_aNewsLines[i], kNewsLineBytes);
        if (szLine[0] != '\0') {
            AddListRow(m_pNoticeList, szLine, 0xFFFFF6A6);
        }
    }
}

void KXFieldScene::UpdateChatAutoClear(uint32_t now) {
    if (GetSettings().m_nChatAutoClear != 1 || now - m_nLastChatClearTime <= kChatClearPeriodMs ||
        m_pChatList == nullptr) {
        return;
    }
    // Nothing is removed from the chat: one empty row is added per period. The stamp moves only
    // when a row is added, so time spent with the setting off counts towards the next one.
    AddListRow(m_pChatList, "", 0xFFAAFFAA);
    m_nLastChatClearTime = now;
}

// A press passes through two stages: a wait of over 1500 ms, then a repeat each time over 100 ms
// have passed. Held from 10000, the repeat starts at about 11501 and the first event is sent at
// about 11602. Releasing the mouse button or leaving the point buttons resets both stages.
void KXFieldScene::UpdatePointButtonRepeat(uint32_t now) {
    if (m_pCharacterWindow == nullptr || m_pCharacterWindow->IsVisible() == 0 || m_pControlContainer == nullptr) {
        return;
    }
    int32_t nHeld = 0;
    for (int32_t nId : kPointButtonIds) {
        SControl* pButton = m_pControlContainer->FindControl(nId);
        if (pButton != nullptr && pButton->IsHovered() != 0) {
            // The loop does not stop at a match, so the last hovered button in the table wins.
            // Sliding straight from one button to another keeps the running stamp and only changes
            // which id is sent.
            nHeld = nId;
        }
    }
    const bool bLeftDown = g_pEventTranslator != nullptr && g_pEventTranslator->m_nLeftButton != 0;
    if (nHeld == 0 || !bLeftDown) {
        m_bRepeating = 0;
        m_nRepeatStamp = 0;
    } else if (m_bRepeating == 0) {
        if (m_nRepeatStamp == 0) {
            // A stored 0 would read as no press being timed, which is why stamps go through
            // StampNotZero.
            m_nRepeatStamp = StampNotZero(now);
        } else if (now - m_nRepeatStamp > kRepeatDelayMs) {
            m_nRepeatStamp = StampNotZero(now);
            m_bRepeating = 1;
        }
    } else if (m_nRepeatStamp + kRepeatPeriodMs < now) {
        OnControlEvent(nHeld, 0);
        m_nRepeatStamp = StampNotZero(now);
    }
}

void KXFieldScene::UpdateTimedHudText(uint32_t now) {
    if (m_pTimedNoticeText != nullptr && g_nMapZoneKind != 5) {
        // Zone kind 4 keeps the text for 900000 ms, which is 15 minutes, instead of 6 seconds. In
        // kind 5 this time-out is not applied and the minute timer is called on each step instead.
        const uint32_t uShowMs = g_nMapZoneKind == 4 ? kTimedTextArenaShowMs : kTimedTextShowMs;
        if (now - m_nHudCounterTime > uShowMs) {
            m_pTimedNoticeText->SetVisible(0);
        }
    }
    if (g_nMapZoneKind == 5) {
        ShowMinuteTimer();
    } else if (m_pZoneLabel != nullptr && m_pZoneLabel->IsVisible() != 0) {
        ShowZoneLabel(0);
    }
}

void KXFieldScene::UpdateAffectTimers(uint32_t now) {
    KXHuman* pPlayer = m_pMyHuman;
    if (pPlayer == nullptr) {
        return;
    }
    for (int i = 0; i < kAffectSlots; ++i) {
        const HumanAffectTimer& rEntry = pPlayer->m_aAffectTime[i];
        // Read as an unsigned byte, so the type lies between 0 and 255 and cannot be negative in
        // the tests below; 0 marks an empty slot.
        const int32_t nType = uint8_t(rEntry.m_nType);
        SControl* pBox = m_apAffectBox[i];
        SText* pText = m_apAffectTimeText[i];
        if (nType == 0) {
            if (pBox != nullptr) {
                pBox->SetVisible(0);
            }
            m_aAffectHighlight[i] = 0;
            continue;
        }
        const int32_t nValue = rEntry.m_nTime;
        // The stored time counts units of 8 seconds: a value of 10 is 80 seconds, and 5500 ms
        // after the slot's start 75 are left. The 64-bit arithmetic keeps the multiplication from
        // overflowing.
        const int32_t nSeconds = int32_t(int64_t(nValue) * 8 - int64_t((now - m_aAffectStartTime[i]) / 1000));
        if (nSeconds <= 0) {
            if (pBox != nullptr) {
                if (pText != nullptr) {
                    if (i == 0) {
                        pText->SetTextColor(0xFF000000);
                    }
                    pText->SetText("    0", 0);
                }
                pBox->SetVisible(0);
            }
            continue;
        }
        char szText[kAffectTimeBytes] = {};
        FormatAffectTimerText(szText, sizeof(szText), nValue, nSeconds, m_nServerYear, m_nServerDayOfYear);
        if (pBox != nullptr) {
            if (pText != nullptr) {
                // Only the first slot's label is recoloured by the time left; the others keep the
                // colour they have.
                if (i == 0) {
                    pText->SetTextColor(AffectTimeColor(nType, nSeconds));
                }
                pText->SetText(szText, 0);
            }
            pBox->SetVisible(0);
        }
        if (m_pAffectWindow != nullptr && m_apAffectIcon[i] != nullptr) {
            // Types from 50 up do not go through GetAffectSkill and use frame 0.
            m_apAffectIcon[i]->m_Sprite.m_nFrame = nType < 50 ? GetAffectSkill(nType) : 0;
            m_apAffectIcon[i]->m_Sprite.m_nPicture = kAffectIconPictureSet;
        }
    }
}

void KXFieldScene::UpdateScreenFade(uint32_t now) {
    if (m_nFadeStartTime == 0) {
        return;
    }
    // Keeps the division below from dividing by zero: a duration of zero or less becomes 1 ms, so
    // the fade ends on the first step at least 1 ms after its start.
    if (m_fFadeDuration <= 0.0f) {
        m_fFadeDuration = 1.0f;
    }
    const float fProgress = float(now - m_nFadeStartTime) / m_fFadeDuration;
    if (fProgress >= 1.0f) {
        // Clearing the stamp ends the fade, but this step still goes on to write the colour.
        // Progress is then past nine tenths, so the panel is left transparent.
        m_nFadeStartTime = 0;
    }
    if (m_pFadePanel != nullptr) {
        m_pFadePanel->m_Sprite.m_dwColor = FadeColorAt(fProgress);
    }
    // The attack target is dropped on each step while the fade runs, the last one included, so a
    // target picked during the fade does not last.
    m_pAttackTarget = nullptr;
}
