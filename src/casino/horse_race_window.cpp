// The horse race window: its build, its texts from the kept race and the horses on the track.
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/extra_picture_load.h"
#include "casino/horse_race.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Given to controls drawn without a picture; PlaceHorses also puts a horse back to it when its
// picture can't be loaded.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr uint32_t kTrackColour = 0xFF6E5030;
constexpr uint32_t kRowColour = 0xFFE0E0E0;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr uint32_t kFinishColour = 0xFFF4F4F4;
constexpr uint32_t kOddStripe = 0xFF3E7A3A;
constexpr uint32_t kEvenStripe = 0xFF468A42;
// These ids must equal those in horse_race_play.cpp, where OnHorseRaceControl turns a click back
// into a currency, step or horse by subtraction.
constexpr int32_t kCurrencyFirstId = 61711;
constexpr int32_t kStepFirstId = 61714;
constexpr int32_t kBetFirstId = 61720;
constexpr int32_t kCloseId = 61726;
constexpr int32_t kRankingId = 61727;
// Four pictures in a row belong to each horse, so the six horses use 300 to 323.
constexpr int32_t kHorsePictureFirst = 300;
constexpr int32_t kDefaultDuration = 20000;
// The order is that of the ids from kStepFirstId: four steps, then Min and Max. The last two
// captions are replaced by table texts at each refresh.
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};
constexpr size_t kLineBytes = 256;

// The text is a child of pParent; the returned pointer serves later updates, and nothing here
// deletes it. Taking no mouse input keeps labels from catching clicks.
SText* AddText(SControl* pParent, const char* szText, uint32_t dwColour, float fX, float fY, float fWidth,
               float fHeight) {
    auto* p = new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, fHeight, 0, kNoBackground, 1, 0);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SPanel* AddPanel(SControl* pParent, uint32_t dwColour, float fX, float fY, float fWidth, float fHeight) {
    auto* p = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Colour first, then the whole line (the lines are built within their own buffers).
void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    // Control pointers are null until the window is built, and a missing line is simply skipped.
    if (p != nullptr) {
        p->SetTextColor(dwColour);
        p->SetText(szText, 0);
    }
}

int64_t SecondsLeft(const MsgHorseRaceState& m, uint32_t uNow, uint32_t uReceivedAt) {
    // The subtraction is done in 32 bits so that a wrapped clock still gives the true elapsed
    // time, then widened for the comparison.
    const int64_t e = int64_t(uint32_t(uNow - uReceivedAt));
    const int64_t nLeft = m.m_nMsLeft;
    // Rounds up, so 0 appears only once the time is used up: 5000 ms left when sent and 3200 ms
    // since then leave 1800 ms, shown as 2.
    return nLeft > e ? (nLeft - e + 999) / 1000 : 0;
}

// Appends szMore to the line, cut at the buffer's end.
void Append(char* szLine, const char* szMore) {
    // The size isn't passed, so szLine must be a terminated buffer of exactly kLineBytes; a
    // shorter one would be overrun.
    const size_t n = std::strlen(szLine);
    std::snprintf(szLine + n, kLineBytes - n, "%s", szMore);
}

} // namespace

HorseRaceWindow::HorseRaceWindow() : SFlatWindow(0, 0, 620, 518, 30, kWindowColour) {}
HorseRaceWindow::~HorseRaceWindow() = default;

SFlatButton* KXFieldScene::AddHorseRaceButton(SControl* pParent, int32_t nControlId, float fX, float fY, float fWidth,
                                              float fHeight, const char* szCaption) {
    // A null result is allowed for: the refresh tests each button pointer before using it.
    if (pParent == nullptr) {
        return nullptr;
    }
    return AddCasinoFlatButton(pParent, m_pControlContainer.get(), nControlId, fX, fY, fWidth, fHeight, szCaption);
}

// Builds the window hidden and fills the record's control pointers. Texts that depend on the race
// start empty and are set by RefreshHorseRaceWindow.
void KXFieldScene::BuildHorseRaceWindow() {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    // The controls of an earlier field scene went with its container; the race itself is kept.
    s.window.Reset();
    // Only the pointers are cleared; state, currency and amount remain for the new window.
    static_cast<HorseRaceControls&>(s) = HorseRaceControls{};
    // Leaving here keeps the window reference empty, which the other methods take as having no
    // window.
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pRoot = new HorseRaceWindow();
    pRoot->SetControlId(kHorseRaceWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // Centres the window across the screen with its top at 8% of the height: a width of 620 on a
    // 1920 wide screen gives x = 650.
    pRoot->SetPosition((GetRenderWidth() - pRoot->m_fWidth) / 2.0f, 0.08f * GetRenderHeight());
    s.window.Set(pRoot);

    AddText(pRoot, GetStringById(2400, "Horse Race"), kCasinoGold, 12, 8, 160, 18);
    AddHorseRaceButton(pRoot, kRankingId, 446, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kHorseRaceGameIndex, 362, 6);
    AddCasinoHistoryButton(pRoot, kHorseRaceGameIndex, 278, 6);
    AddHorseRaceButton(pRoot, kCloseId, 530, 6, 80, 22, GetStringById(2093, "Close"));
    s.statusText = AddText(pRoot, "", kCasinoLight, 12, 32, 600, 16);

    SPanel* pTrack = AddPanel(pRoot, kTrackColour, 10, 52, 600, 204);
    for (int i = 0; i < kHorseCount; ++i) {
        // Lanes are 33 units apart. The horse at fY - 3 and its label at fY + 8 lie at 33 * i and
        // 33 * i + 11, the same heights PlaceHorses uses, so change both together.
        const float fY = 33.0f * float(i) + 3.0f;
        s.horseLabels[i] = AddText(pTrack, "", kCasinoLight, 26, fY + 8, 30, 16);
        s.horseLabels[i]->SetVisible(0);
        s.horses[i] = AddPanel(pTrack, GetHorseColour(i), 26, fY - 3, 54, 36);
        char szNumber[8];
        std::snprintf(szNumber, sizeof(szNumber), "%d", i + 1);
        AddText(pTrack, szNumber, kCasinoLight, 6, fY + 8, 16, 16);
        AddPanel(pTrack, GetHorseColour(i), 2, fY + 4, 18, 25);
    }
    // The line stands where a horse's front would be at full progress: 26 + 476 + the panel's
    // width of 54 = 556.
    AddPanel(pTrack, kFinishColour, 556, 2, 4, 200);
    for (int i = 0; i < kHorseCount; ++i) {
        // A stripe is 31 high in a lane of 33, leaving 2 units of track colour between lanes.
        // Stripes overlap the horses and tags added earlier, so keep the order of adding.
        AddPanel(pTrack, i % 2 != 0 ? kOddStripe : kEvenStripe, 0, 33.0f * float(i) + 3.0f, 600, 31);
    }

    for (int h = 0; h < kHorseCount; ++h) {
        s.rowTexts[h] = AddText(pRoot, "", kRowColour, 12, 22.0f * float(h) + 285.0f, 520, 16);
        // The id carries the horse: 61720 + h is turned back into h when the bet is sent.
        s.betButtons[h] = AddHorseRaceButton(pRoot, kBetFirstId + h, 540, 22.0f * float(h) + 282.0f, 70, 20,
                                             GetStringById(2411, "Bet"));
    }
    s.poolText = AddText(pRoot, "", kRowColour, 12, 416, 600, 16);
    s.resultText = AddText(pRoot, "", kCasinoGold, 12, 433, 600, 16);
    s.lastWinnersText = AddText(pRoot, "", kGrey, 12, 262, 600, 16);
    for (int c = 0; c < 3; ++c) {
        s.currencyButtons[c] =
            AddHorseRaceButton(pRoot, kCurrencyFirstId + c, 10.0f + 72.0f * float(c), 458, 68, 22, GetCurrencyText(c));
    }
    for (int n = 0; n < 6; ++n) {
        s.stepButtons[n] =
            AddHorseRaceButton(pRoot, kStepFirstId + n, 10.0f + 100.0f * float(n), 488, 90, 22, kStepCaptions[n]);
    }
    s.betAmountText = AddText(pRoot, "", kCasinoLight, 470, 461, 140, 16);
    // The window stays hidden until a state message with m_nOpen set shows it.
    pRoot->SetVisible(0);
}

// Rewrites all texts from the record and then places the horses, so callers change the record
// first and call this last. It keeps no partial state and may be called repeatedly.
void KXFieldScene::RefreshHorseRaceWindow() {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    if (!s.window) {
        return;
    }
    const MsgHorseRaceState& m = s.state;
    const uint32_t uNow = GetUIGameTime();
    // The names are read once and kept, as this runs every second while the window is visible.
    if (!s.currencyNamesRead) {
        for (int i = 0; i < 3; ++i) {
            GetCurrencyName(i, s.currencyNames[i], sizeof(s.currencyNames[i]));
        }
        s.currencyNamesRead = true;
    }
    const int32_t c = s.currency >= 0 && s.currency < 3 ? s.currency : 0;
    for (int i = 0; i < 3; ++i) {
        if (SFlatButton* p = s.currencyButtons[i]) {
            // Disabled currencies lose their button, so the chosen one is normally picked among
            // those still shown.
            p->SetVisible(m.m_anEnabled[i] != 0 ? 1 : 0);
            p->SetText(s.currencyNames[i]);
            p->SetSelected(i == c ? 1 : 0);
            p->Refresh();
        }
    }
    if (s.stepButtons[4] != nullptr) {
        s.stepButtons[4]->SetText(GetStringById(2109, "Min"));
    }
    if (s.stepButtons[5] != nullptr) {
        s.stepButtons[5]->SetText(GetStringById(2110, "Max"));
    }
    char szAmount[64];
    FormatGroupedNumber(szAmount, sizeof(szAmount), s.betAmount);
    SetLine(s.betAmountText, szAmount, kCasinoLight);

    char szLine[kLineBytes];
    // Both countdowns use the time since the message arrived, so they run on without new messages.
    const int32_t nSeconds = int32_t(SecondsLeft(m, uNow, s.stateReceivedAt));
    switch (m.m_nPhase) {
    case 1:
        FormatStringById(szLine, sizeof(szLine), 2407, "Race #%d   Betting closes in %d s", m.m_nRaceNumber, nSeconds);
        break;
    case 2:
        FormatStringById(szLine, sizeof(szLine), 2408, "Race #%d   Racing...", m.m_nRaceNumber);
        break;
    case 3:
        FormatStringById(szLine, sizeof(szLine), 2409, "Race #%d finished   Next race opens in %d s", m.m_nRaceNumber,
                         nSeconds);
        break;
    default:
        std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(2418, "The horse race is not open right now"));
        break;
    }
    // A negative count means no daily limit and adds nothing; 0 is shown as a count.
    if (m.m_nRoundsLeft >= 0) {
        char szRounds[kLineBytes];
        FormatStringById(szRounds, sizeof(szRounds), 2265, "   Rounds left today: %d", m.m_nRoundsLeft);
        Append(szLine, szRounds);
    }
    SetLine(s.statusText, szLine, kCasinoLight);

    // Sums are 64 bits wide because six 32-bit pools can exceed a 32-bit total. Only the chosen
    // currency counts.
    int64_t nTotal = 0;
    int64_t nStake = 0;
    for (int h = 0; h < kHorseCount; ++h) {
        nTotal += m.m_anPool[c][h];
        nStake += m.m_anOwnStake[c][h];
    }
    const int32_t nWinner = m.m_anFinishOrder[0];
    // The finish order already drives the horses in phase 2, so the winner is named only in phase
    // 3. The range test also protects the later use of nWinner as a horse.
    const bool bWinnerKnown = m.m_nPhase == 3 && nWinner >= 0 && nWinner < kHorseCount;
    for (int h = 0; h < kHorseCount; ++h) {
        char szPool[48];
        char szOdds[32];
        char szMine[48];
        FormatGroupedNumber(szPool, sizeof(szPool), m.m_anPool[c][h]);
        // The odds need the total of all six pools, hence the separate loop before this one.
        FormatHorseOdds(szOdds, sizeof(szOdds), nTotal, m.m_anPool[c][h], m.m_nTakeout);
        FormatGroupedNumber(szMine, sizeof(szMine), m.m_anOwnStake[c][h]);
        const int32_t nChance = m.m_anChance[h];
        FormatStringById(szLine, sizeof(szLine), 2412, "%d. %s   win %d.%d%%   pool %s   odds %s   mine %s", h + 1,
                         GetHorseName(h), nChance / 10, nChance % 10, szPool, szOdds, szMine);
        SetLine(s.rowTexts[h], szLine, bWinnerKnown && h == nWinner ? kCasinoGold : kRowColour);
        if (s.betButtons[h] != nullptr) {
            // A horse can be bet on only in phase 1 and with a chance above 0; otherwise its
            // button is hidden.
            s.betButtons[h]->SetVisible(m.m_nPhase == 1 && nChance > 0 ? 1 : 0);
        }
    }

    char szTotal[48];
    FormatGroupedNumber(szTotal, sizeof(szTotal), nTotal);
    FormatStringById(szLine, sizeof(szLine), 2410,
                     "Pool %s   Takeout %d.%d%%   Bettors %d (all refunded if fewer than %d)", szTotal,
                     m.m_nTakeout / 10, m.m_nTakeout % 10, m.m_anBettors[c], m.m_nMinBettors);
    SetLine(s.poolText, szLine, kRowColour);

    // One line serves three purposes in order of priority: an error text, then the result, then
    // the general hint. While an error is shown the banner below isn't reached, so it waits for a
    // refresh without one.
    if (s.hasNotice) {
        SetLine(s.resultText, s.notice, s.noticeColour);
    } else if (bWinnerKnown) {
        FormatStringById(szLine, sizeof(szLine), 2413, "Winner: %d. %s", nWinner + 1, GetHorseName(nWinner));
        const bool bRefunded = m.m_anRefunded[c] != 0;
        if (bRefunded) {
            Append(szLine, GetStringById(2415, "   Pool refunded"));
        }
        if (nStake > 0) {
            const int64_t nPayout = m.m_anPayout[c];
            char szPaid[48];
            char szNet[48];
            char szMore[kLineBytes];
            FormatGroupedNumber(szPaid, sizeof(szPaid), nPayout);
            // Net is payout less own stake: 750 paid on 300 staked gives 450, and a lost stake
            // gives a negative number.
            FormatGroupedNumber(szNet, sizeof(szNet), nPayout - nStake);
            FormatStringById(szMore, sizeof(szMore), 2414, "   You got %s (net %s)", szPaid, szNet);
            Append(szLine, szMore);
            // Phase 3 is refreshed every second, so the race number is remembered to show the
            // banner once. It is noted only when there is a stake in the chosen currency. A refund
            // is passed as a net of 0.
            if (m.m_nRaceNumber != g_nHorseRaceLastBannerRace) {
                g_nHorseRaceLastBannerRace = m.m_nRaceNumber;
                ShowCasinoResult(s.window.Get(), c, nStake, bRefunded ? 0 : nPayout - nStake);
            }
        }
        SetLine(s.resultText, szLine, kCasinoGold);
    } else {
        SetLine(s.resultText,
                GetStringById(2419, "Bets are taken at once; the pool less the takeout is shared by the bets on the "
                                    "winner"),
                kGrey);
    }

    char szList[kLineBytes] = "";
    for (int i = 0; i < kHorseLastWinnerCount; ++i) {
        const int32_t w = m.m_anLastWinners[i];
        // The first entry that is no horse ends the list: 2, 0, -1 gives "3 1", since horses are
        // shown counting from 1.
        if (w < 0 || w >= kHorseCount) {
            break;
        }
        char szOne[16];
        std::snprintf(szOne, sizeof(szOne), i == 0 ? "%d" : " %d", w + 1);
        Append(szList, szOne);
    }
    FormatStringById(szLine, sizeof(szLine), 2417, "Last winners: %s", szList[0] != '\0' ? szList : "-");
    SetLine(s.lastWinnersText, szLine, kGrey);

    // Needed for the phases in which UpdateHorseRaceWindow doesn't place the horses itself, so
    // they return to the start or stand at the finish.
    PlaceHorses(uNow);
}

// Works out every position anew from the kept state and the given time; nothing is carried over
// from the last frame.
void KXFieldScene::PlaceHorses(uint32_t now) {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    if (!s.window) {
        return;
    }
    const MsgHorseRaceState& m = s.state;
    int64_t nRaceTime = 0;
    if (m.m_nPhase == 2) {
        // m_nMsRun is the part already run when the message was sent, so a window opened in
        // mid-race shows the horses on their way.
        nRaceTime = int64_t(uint32_t(now - s.stateReceivedAt)) + m.m_nMsRun;
    } else if (m.m_nPhase == 3) {
        // Twice the duration lies beyond the last arrival at 97.5%, so every placed horse stands
        // at the finish.
        nRaceTime = 2 * int64_t(m.m_nDuration);
    }
    const int32_t nDuration = m.m_nDuration > 0 ? m.m_nDuration : kDefaultDuration;
    for (int h = 0; h < kHorseCount; ++h) {
        SPanel* pHorse = s.horses[h];
        if (pHorse == nullptr) {
            continue;
        }
        // Looks up the horse's place in the finish order. A horse missing from it keeps -1 and
        // stays at the start; if listed twice, the later place counts.
        int32_t k = -1;
        for (int i = 0; i < kHorseCount; ++i) {
            if (m.m_anFinishOrder[i] == h) {
                k = i;
            }
        }
        const float p = HorseProgress(h, k, nDuration, nRaceTime, m.m_dwSeed);
        // Progress 0.5 gives x = 264. The cap of 0.995 gives about 499.6, which leaves the front
        // of the 54 wide panel just short of the line at 556.
        const float fX = 26.0f + 476.0f * p;
        const float fY = 33.0f * float(h);
        PlaceControlScaled(pHorse, fX, fY);
        SText* pLabel = s.horseLabels[h];
        PlaceControlScaled(pLabel, fX + 4.0f, fY + 11.0f);
        // The picture changes every 90 ms, and adding h puts neighbouring horses out of step: at
        // 900 ms horse 1 shows frame (10 + 1) % 4 = 3. Outside the race, or still at the start,
        // frame 0 is used.
        const int32_t nFrame = m.m_nPhase == 2 && p > 0.0f && p < 1.0f ? int32_t((now / 90 + uint32_t(h)) % 4) : 0;
        // Horse 2 in frame 3 uses picture 300 + 8 + 3 = 311.
        const int32_t nPicture = kHorsePictureFirst + 4 * h + nFrame;
        if (LoadExtraPicture(nPicture)) {
            pHorse->SetPicture(kExtraPictureCodeBase - nPicture);
            if (pLabel != nullptr) {
                pLabel->SetText("", 0);
                pLabel->SetVisible(0);
            }
        } else {
            // Without its picture the horse is a plain panel in its own colour, so the number
            // label is shown to tell it apart. This is decided per frame, so the label goes once
            // the picture loads.
            pHorse->SetPicture(kPlainPicture);
            if (pLabel != nullptr) {
                char szNumber[8];
                std::snprintf(szNumber, sizeof(szNumber), "%d", h + 1);
                pLabel->SetText(szNumber, 0);
                pLabel->SetVisible(1);
            }
        }
    }
}
