// The Sic Bo window: its build, its texts and buttons from the record, the dice faces and the bet clamp.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/extra_picture_load.h"
#include "casino/sic_bo.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the Sic Bo window and draws it from the scene's window record. The build creates the
// controls, keeps pointers to them in the record and leaves the window hidden until the table's
// settings arrive. After that the round code changes the record, fits the amount to the limits and
// calls the refresh, which rewrites texts, visibility and selection from it. The dice faces are
// set apart from the refresh, since they change throughout a roll.
constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kBodyColour = 0xFFF2EEE6;
constexpr uint32_t kInfoColour = 0xFFB0B0B0;
constexpr uint32_t kRowTitleColour = 0xFFE0E0E0;
constexpr uint32_t kTrayColour = 0xFF1E5E3A;
constexpr uint32_t kDieColour = 0xFFF6F0E0;
constexpr uint32_t kDieTextColour = 0xFF101010;
constexpr uint32_t kNoBackground = 0x77777777;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
// In the order of the step ids. The first four must match the amounts in the round code's step
// table; the refresh replaces the last two with texts from the string table.
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};

SText* AddText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, const char* szText = "") {
    auto* p = new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, 16, 0, kNoBackground, 1, 0);
    // Leaves the mouse to the controls around and under the text, since a label is not meant to be
    // pressed.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SPanel* AddPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    auto* p = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Where bet button b sits and how wide it is.
void BetButtonPlace(int32_t b, float& fX, float& fY, float& fWidth) {
    // The ranges here must match those in GetSicBoButtonBet, or a button would land in another
    // kind's row. The first row holds three wide buttons at x 10, 193 and 376.
    if (b <= 2) {
        fX = 10.0f + 183.0f * float(b);
        fY = 146.0f;
        fWidth = 174.0f;
    } else if (b <= 8) {
        // Starts at x 80 to leave room for the row's title on the left; the last of the six begins
        // at 475 and ends at 549.
        fX = 80.0f + 79.0f * float(b - 3);
        fY = 176.0f;
        fWidth = 74.0f;
    } else if (b <= 14) {
        fX = 80.0f + 79.0f * float(b - 9);
        fY = 206.0f;
        fWidth = 74.0f;
    } else if (b <= 21) {
        // Totals fill two rows of seven: buttons 15 to 21 are totals 4 to 10, buttons 22 to 28 are
        // 11 to 17, the same split as Small and Big.
        fX = 80.0f + 67.5f * float(b - 15);
        fY = 236.0f;
        fWidth = 63.0f;
    } else {
        fX = 80.0f + 67.5f * float(b - 22);
        fY = 266.0f;
        fWidth = 63.0f;
    }
}

// Gives 0 for a bet without a pay entry, so callers treat it like one that is not offered.
int32_t PayOf(const SicBoWindowState& s, int32_t nKind, int32_t nValue) {
    const int32_t i = GetSicBoPayIndex(nKind, nValue);
    return i >= 0 && i < 20 ? s.pays[i] : 0;
}

} // namespace

void KXFieldScene::BuildSicBoWindow() {
    // Nothing to do when this container already holds the window. Looking it up by id as well
    // catches a pointer left from an earlier container.
    if (m_pControlContainer != nullptr && m_pSicBoWindow != nullptr &&
        m_pControlContainer->FindControl(kSicBoWindowId) == m_pSicBoWindow) {
        return;
    }
    // A rebuild means a new control container: the old controls went with the old one.
    m_pSicBoWindow = nullptr;
    // Drops every pointer to the old controls, and with them the settings, bet and roll in flight.
    // It comes before the container check, so the record holds no stale pointers even when nothing
    // can be built.
    m_SicBoWindowState = SicBoWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    SicBoWindowState& s = m_SicBoWindowState;
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = new SFlatWindow(0, 0, 560, 430, 30, kWindowColour);
    pRoot->SetControlId(kSicBoWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // Centred across, with the top at 12% of the height: a 560 wide window in a 1280 wide view
    // starts at x 360.
    pRoot->SetPosition((GetRenderWidth() - pRoot->m_fWidth) / 2.0f, GetRenderHeight() * 0.12f);
    m_pSicBoWindow = pRoot;

    auto* pTitle =
        new SText(kPlainPicture, GetStringById(2250, "Sic Bo"), kTitleColour, 12, 8, 200, 18, 0, kNoBackground, 1, 0);
    pTitle->m_bTakesMouse = 0;
    pRoot->AddChild(pTitle);
    AddCasinoFlatButton(pRoot, pListener, kSicBoRankingId, 470, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kSicBoGameIndex, 386, 6);
    AddCasinoHistoryButton(pRoot, kSicBoGameIndex, 302, 6);

    s.diceTray = AddPanel(pRoot, 10, 32, 540, 106, kTrayColour);
    for (int d = 0; d < 3; ++d) {
        // The label goes in first, so its number shows over the die.
        s.diceLabels[d] = AddText(s.diceTray, 182.0f + 66.0f * float(d), 28, 52, kDieTextColour);
        s.dice[d] = AddPanel(s.diceTray, 180.0f + 66.0f * float(d), 8, 56, 56, kDieColour);
    }
    s.diceText = AddText(s.diceTray, 10, 68, 520, kBodyColour);
    s.resultText = AddText(s.diceTray, 10, 86, 520, kTitleColour);

    AddText(pRoot, 10, 180, 66, kRowTitleColour, GetStringById(2255, "Single"));
    AddText(pRoot, 10, 210, 66, kRowTitleColour, GetStringById(2256, "Triple"));
    AddText(pRoot, 10, 240, 66, kRowTitleColour, GetStringById(2257, "Total"));
    for (int b = 0; b < kSicBoBetButtons; ++b) {
        float fX = 0;
        float fY = 0;
        float fWidth = 0;
        BetButtonPlace(b, fX, fY, fWidth);
        // Created without a caption; RefreshSicBoWindow writes it and hides the bets that do not
        // pay.
        s.betButtons[b] = AddCasinoFlatButton(pRoot, pListener, kSicBoBetFirstId + b, fX, fY, fWidth, 24, "");
    }
    for (int c = 0; c < 3; ++c) {
        s.currencyButtons[c] = AddCasinoFlatButton(pRoot, pListener, kSicBoCurrencyFirstId + c,
                                                   10.0f + 84.0f * float(c), 300, 78, 22, GetCurrencyText(c));
    }
    s.betText = AddText(pRoot, 266, 303, 284, kBodyColour);
    for (int n = 0; n < 6; ++n) {
        s.stepButtons[n] = AddCasinoFlatButton(pRoot, pListener, kSicBoStepFirstId + n, 10.0f + 90.0f * float(n), 328,
                                               84, 22, kStepCaptions[n]);
    }
    s.infoTexts[0] = AddText(pRoot, 10, 358, 540, kTitleColour);
    s.infoTexts[1] = AddText(pRoot, 10, 378, 540, kInfoColour);
    s.rollButton = AddCasinoFlatButton(pRoot, pListener, kSicBoRollId, 330, 400, 106, 24, GetStringById(2251, "Roll"));
    s.closeButton =
        AddCasinoFlatButton(pRoot, pListener, kSicBoCloseId, 444, 400, 106, 24, GetStringById(2093, "Close"));
    // Stays hidden until OnReceiveSicBoOpen has filled in the limits and pays.
    pRoot->SetVisible(0);
}

// Raises the amount to the minimum, then cuts it to the maximum, so the maximum wins if the two
// ever cross. Call it after a change of currency, amount or limits and before the refresh, which
// shows the amount as it stands.
void KXFieldScene::ClampSicBoBet() {
    SicBoWindowState& s = m_SicBoWindowState;
    const int32_t c = std::clamp(s.currency, 0, 2);
    if (s.betAmount < s.minBet[c]) {
        s.betAmount = s.minBet[c];
    }
    if (s.betAmount > s.maxBet[c]) {
        s.betAmount = s.maxBet[c];
    }
}

// Shows a face as a picture, or as a number on the plain die if the picture does not load. A value
// outside 1 to 6 shows "?". Both the picture and the label are set each time, so nothing remains
// of the previous face.
void KXFieldScene::SetSicBoDie(int32_t nDie, int32_t nValue) {
    SicBoWindowState& s = m_SicBoWindowState;
    if (nDie < 0 || nDie > 2 || s.dice[nDie] == nullptr || s.diceLabels[nDie] == nullptr) {
        return;
    }
    char szLabel[16] = "?";
    int32_t nPicture = kPlainPicture;
    if (nValue >= 1 && nValue <= 6) {
        if (LoadExtraPicture(nValue - 1)) {
            // Picture codes count down from the base: face 1 uses the base itself, face 3 the base
            // minus 2.
            nPicture = kExtraPictureCodeBase - (nValue - 1);
            szLabel[0] = '\0';
        } else {
            std::snprintf(szLabel, sizeof(szLabel), "%d", nValue);
        }
    }
    s.dice[nDie]->SetPicture(nPicture);
    s.diceLabels[nDie]->SetText(szLabel, 0);
}

// Rewrites the controls from the record without changing the record, so it can be repeated freely.
// It leaves the dice and the result line alone; the round code sets those.
void KXFieldScene::RefreshSicBoWindow() {
    SicBoWindowState& s = m_SicBoWindowState;
    if (m_pSicBoWindow == nullptr) {
        return;
    }
    const int32_t c = std::clamp(s.currency, 0, 2);
    for (int i = 0; i < 3; ++i) {
        SFlatButton* p = s.currencyButtons[i];
        if (p == nullptr) {
            continue;
        }
        p->SetVisible(s.enabled[i] != 0 ? 1 : 0);
        p->SetText(GetCurrencyText(i));
        p->SetSelected(i == s.currency ? 1 : 0);
        p->Refresh();
    }
    if (s.stepButtons[4] != nullptr) {
        s.stepButtons[4]->SetText(GetStringById(2109, "Min"));
    }
    if (s.stepButtons[5] != nullptr) {
        s.stepButtons[5]->SetText(GetStringById(2110, "Max"));
    }
    char szLine[200];
    if (s.betText != nullptr) {
        FormatStringById(szLine, sizeof(szLine), 2122, "Bet: %d   (min %d, max %d)", s.betAmount, s.minBet[c],
                         s.maxBet[c]);
        s.betText->SetText(szLine, 0);
    }
    for (int b = 0; b < kSicBoBetButtons; ++b) {
        SFlatButton* p = s.betButtons[b];
        int32_t nKind = 0;
        int32_t nValue = 0;
        if (p == nullptr || !GetSicBoButtonBet(b, &nKind, &nValue)) {
            continue;
        }
        char szCaption[32];
        // The first row has no title beside it, so its buttons carry the full bet name; the other
        // rows need only their numbers.
        if (b <= 2) {
            GetSicBoBetLabel(szCaption, sizeof(szCaption), nKind, nValue);
        } else if (nKind == kSicBoTriple) {
            std::snprintf(szCaption, sizeof(szCaption), "%d %d %d", nValue, nValue, nValue);
        } else {
            std::snprintf(szCaption, sizeof(szCaption), "%d", nValue);
        }
        // A bet with no pay is hidden, by the same test the round code uses when it picks a bet.
        p->SetVisible(PayOf(s, nKind, nValue) > 0 ? 1 : 0);
        p->SetText(szCaption);
        const bool bValued = nKind == kSicBoSingle || nKind == kSicBoTriple || nKind == kSicBoTotal;
        // Big, Small and Any Triple are told apart by kind alone; for the other kinds the value
        // must match too, or the whole row would light up.
        p->SetSelected(nKind == s.betKind && (!bValued || nValue == s.betValue) ? 1 : 0);
        p->Refresh();
    }
    if (s.infoTexts[0] != nullptr) {
        char szLabel[64];
        char szPay[96];
        GetSicBoBetLabel(szLabel, sizeof(szLabel), s.betKind, s.betValue);
        // A single has three pays, in entries 1 to 3, and all are shown: 200, 300 and 400 give
        // "1:1 / 2:1 / 3:1".
        if (s.betKind == kSicBoSingle) {
            char aszOdds[3][24];
            for (int k = 0; k < 3; ++k) {
                FormatSicBoOdds(aszOdds[k], sizeof(aszOdds[k]), s.pays[1 + k]);
            }
            std::snprintf(szPay, sizeof(szPay), "%s / %s / %s", aszOdds[0], aszOdds[1], aszOdds[2]);
        } else {
            FormatSicBoOdds(szPay, sizeof(szPay), PayOf(s, s.betKind, s.betValue));
        }
        const int32_t r = GetSicBoReturnIndex(s.betKind, s.betValue);
        // Held in tenths of a percent: 972 is shown as 97.2%. A bet without an entry shows 0.0%.
        const int32_t nReturn = r >= 0 && r < 18 ? s.returns[r] : 0;
        FormatStringById(szLine, sizeof(szLine), 2258, "Bet on %s   pays %s   return %d.%d%%", szLabel, szPay,
                         nReturn / 10, nReturn % 10);
        s.infoTexts[0]->SetText(szLine, 0);
    }
    if (s.infoTexts[1] != nullptr) {
        szLine[0] = '\0';
        size_t uUsed = 0;
        if (s.tripleLoses != 0) {
            std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(2260, "Big / small lose on any triple."));
            // Measured from the buffer, not taken from the return value of snprintf, which counts
            // cut characters too; the space left for the rounds text is then right even after a
            // cut.
            uUsed = std::strlen(szLine);
        }
        // Zero is still shown, as it means the day's rounds are used up; a negative count means no
        // limit and adds no text.
        if (s.roundsLeft >= 0) {
            FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2265, "   Rounds left today: %d", s.roundsLeft);
        }
        s.infoTexts[1]->SetText(szLine, 0);
    }
}
