// The roulette window: the board's spots and labels, the wheel's pockets, the build, the texts and the
// ball's placement.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/extra_picture_load.h"
#include "casino/roulette_messages.h"
#include "casino/roulette_state.h"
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

// Lays out the roulette window once and afterwards redraws it from the kept state.
// BuildRouletteWindow creates the controls hidden and stores their pointers in
// m_RouletteWindowState; RefreshRouletteWindow then writes bets, limits, odds and history into
// them whenever the play code has changed something. Spot numbers 0..45 tie it all together: the
// same number gives a spot's rectangle, label, kind of bet, control id and place in the bets
// array. The ball is placed separately by angle and radius, as it moves far more often than the
// texts change.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr uint32_t kWheelColour = 0xFF3A2410;
constexpr uint32_t kBallColour = 0xFFF0F0F0;
constexpr uint32_t kChipColour = 0xFFE8C040;
constexpr uint32_t kSpotFace = 0x18FFFFFF;
constexpr uint32_t kZeroColour = 0xFF00803A;
constexpr uint32_t kRedColour = 0xFFB01E24;
constexpr uint32_t kBlackColour = 0xFF1C1C20;
constexpr uint32_t kFeltColour = 0xFF1E5E3A;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr int32_t kRouletteWindowId = 61460;
// These ids are repeated in roulette_play.cpp, where clicks are sorted by range, so both lists
// have to change together. Each run must stay unbroken: three currencies, six steps, and 46 spots
// from 61474 to 61519.
constexpr int32_t kCurrencyFirstId = 61461;
constexpr int32_t kStepFirstId = 61464;
constexpr int32_t kSpinId = 61470;
constexpr int32_t kClearId = 61471;
constexpr int32_t kCloseId = 61472;
constexpr int32_t kRankingId = 61473;
constexpr int32_t kSpotFirstId = 61474;
constexpr int32_t kRouletteGame = 3;
constexpr int32_t kChipPicture = 102;
// The first four captions name the amounts in kChipSteps in roulette_play.cpp, in the same order;
// Min and Max come last because their ids follow the steps.
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};
constexpr size_t kLineBytes = 256;
// Pockets clockwise from the top. A number's index here, not its value, gives its angle, so the
// order must match the wheel picture.
constexpr int kWheelOrder[37] = {0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
                                 5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

struct SpotRect {
    float x, y, w, h;
    uint32_t colour;
};

// Gives a spot's place and colour in the window's own units. The numbers stand in twelve columns
// of three on a 31-unit grid, with the dozens and the even-money row below, each as wide as the
// columns it spans.
SpotRect GetSpotRect(int32_t nSpot) {
    if (nSpot == 0) {
        return {220, 32, 30, 92, kZeroColour};
    }
    if (nSpot >= 1 && nSpot <= 36) {
        // Numbers climb each column from the bottom row. For 17 the column is 16 / 3 = 5 and the
        // row 2 - 16 % 3 = 1, which puts it at x 407, y 63.
        const int nColumn = (nSpot - 1) / 3;
        const int nRow = 2 - (nSpot - 1) % 3;
        return {252.0f + 31.0f * float(nColumn), 32.0f + 31.0f * float(nRow), 30, 30,
                IsRedNumber(nSpot) ? kRedColour : kBlackColour};
    }
    if (nSpot >= 43 && nSpot <= 45) {
        // A dozen spans four columns, 4 * 31 = 124, less a gap of 2.
        return {252.0f + 124.0f * float(nSpot - 43), 127, 122, 24, kFeltColour};
    }
    // The even-money row from the left: 1-18, Even, Red, Black, Odd, 19-36.
    static constexpr int32_t kRowOrder[6] = {41, 40, 37, 38, 39, 42};
    // The position is looked up because the row's order on screen differs from the spot order:
    // spot 41 (1-18) comes first and spot 37 (Red) third. A spot outside the row would land at
    // position 0.
    int nPosition = 0;
    for (int i = 0; i < 6; ++i) {
        if (kRowOrder[i] == nSpot) {
            nPosition = i;
        }
    }
    const uint32_t dwColour = nSpot == 37 ? kRedColour : (nSpot == 38 ? kBlackColour : kFeltColour);
    return {252.0f + 62.0f * float(nPosition), 153, 60, 24, dwColour};
}

// The parent takes the control as a child; the returned pointer is only for later updates. Mouse
// input is turned off, as it is for the panels, because labels and pictures lie among the buttons.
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

void SetLine(SText* p, const char* szText) {
    if (p != nullptr) {
        p->SetText(szText, 0);
    }
}

} // namespace

// The result indexes pays and returns, so a caller must keep to spots 0..45 or check for -1 first.
int32_t GetRouletteSpotKind(int32_t nSpot) {
    if (nSpot >= 0 && nSpot <= 36) {
        return 2;
    }
    if (nSpot >= 37 && nSpot <= 42) {
        return 0;
    }
    if (nSpot >= 43 && nSpot <= 45) {
        return 1;
    }
    return -1;
}

// Writes at most uSize bytes with the terminator, cutting a longer text. Table texts go through
// "%s", so a percent sign in a translation is printed as it is.
void GetRouletteSpotLabel(int32_t nSpot, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    const char* szText = "";
    switch (nSpot) {
    case 37:
        szText = GetStringById(2275, "Red");
        break;
    case 38:
        szText = GetStringById(2276, "Black");
        break;
    case 39:
        szText = GetStringById(2277, "Odd");
        break;
    case 40:
        szText = GetStringById(2278, "Even");
        break;
    case 41:
        szText = "1-18";
        break;
    case 42:
        szText = "19-36";
        break;
    case 43:
        szText = GetStringById(2272, "1st 12");
        break;
    case 44:
        szText = GetStringById(2273, "2nd 12");
        break;
    case 45:
        szText = GetStringById(2274, "3rd 12");
        break;
    default:
        if (nSpot >= 0 && nSpot <= 36) {
            std::snprintf(szOut, uSize, "%d", nSpot);
            return;
        }
        break;
    }
    std::snprintf(szOut, uSize, "%s", szText);
}

// Zero is in neither colour group: it gives false here, so callers that tell black from green test
// for 0 themselves.
bool IsRedNumber(int32_t n) {
    static constexpr int32_t kRed[18] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int32_t r : kRed) {
        if (r == n) {
            return true;
        }
    }
    return false;
}

float GetPocketAngle(int32_t n) {
    for (int i = 0; i < 37; ++i) {
        if (kWheelOrder[i] == n) {
            // 360 / 37 = 9.72973 degrees per pocket: 32 at index 1 lies at 9.73 and 26 at index 36
            // at about 350.27.
            return float(i) * 9.72973f;
        }
    }
    return 0.0f;
}

void FormatRouletteOdds(char* szOut, size_t uSize, int32_t nPay) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Taking off 100 removes the returned stake: 3600 becomes 35:1 and 250 becomes 1.5:1. Only one
    // decimal is kept, so 295 gives 1.9:1. The 64-bit type keeps the subtraction from overflowing
    // at the lowest int32.
    const int64_t v = int64_t(nPay) - 100;
    if (v % 100 == 0) {
        std::snprintf(szOut, uSize, "%d:1", int32_t(v / 100));
    } else {
        std::snprintf(szOut, uSize, "%d.%d:1", int32_t(v / 100), int32_t(v % 100 / 10));
    }
}

// Breaks only between two bets, never inside one, by relying on the double space that
// RefreshRouletteWindow puts between them. Both outputs are always written, so an old second line
// is cleared when one line is enough.
void SplitRouletteBetsText(const char* szText, char* szLine1, size_t uSize1, char* szLine2, size_t uSize2) {
    const size_t n = std::strlen(szText);
    int nSplit = -1;
    if (n >= 71) {
        for (int i = 1; i <= 70; ++i) {
            if (szText[i] == ' ' && szText[i + 1] == ' ') {
                nSplit = i;
            }
        }
    }
    if (nSplit < 0) {
        std::snprintf(szLine1, uSize1, "%s", szText);
        std::snprintf(szLine2, uSize2, "%s", "");
        return;
    }
    std::snprintf(szLine1, uSize1, "%.*s", nSplit, szText);
    const char* szRest = szText + nSplit + 2;
    if (std::strlen(szRest) > 76) {
        std::snprintf(szLine2, uSize2, "%.73s...", szRest);
    } else {
        std::snprintf(szLine2, uSize2, "%s", szRest);
    }
}

// Creates only the controls: bets, settings and history in the state are not reset. Without a
// control container m_pRouletteWindow stays null, and the message and click handlers test for that
// before they touch the window.
void KXFieldScene::BuildRouletteWindow() {
    RouletteWindowState& s = m_RouletteWindowState;
    m_pRouletteWindow = nullptr;
    if (m_pControlContainer == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = new SFlatWindow(0, 0, 636, 440, 30, kWindowColour);
    pRoot->SetControlId(kRouletteWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    pRoot->SetPosition((GetRenderWidth() - pRoot->m_fWidth) / 2.0f, 0.1f * GetRenderHeight());
    m_pRouletteWindow = pRoot;

    AddText(pRoot, GetStringById(2270, "Roulette"), kCasinoGold, 12, 8, 200, 18);
    AddCasinoFlatButton(pRoot, pListener, kRankingId, 546, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kRouletteGame, 462, 6);
    AddCasinoHistoryButton(pRoot, kRouletteGame, 378, 6);
    s.wheel = AddPanel(pRoot, kWheelColour, 10, 32, 200, 200);
    // As a child of the wheel the ball is placed relative to it. PlaceRouletteBall relies on these
    // sizes: 200 for the wheel and 12 for the ball.
    s.ball = AddPanel(s.wheel, kBallColour, 0, 0, 12, 12);
    s.ball->SetVisible(0);
    s.numberText = AddText(pRoot, "", kCasinoLight, 10, 240, 200, 16);
    s.resultText = AddText(pRoot, "", kCasinoGold, 10, 262, 200, 16);
    s.historyText = AddText(pRoot, "", kGrey, 10, 290, 200, 16);
    for (int nSpot = 0; nSpot < kRouletteSpots; ++nSpot) {
        const SpotRect r = GetSpotRect(nSpot);
        // Each spot gets a chip icon in its top right corner, a button and a coloured panel of the
        // button's size. Only the button has an id and a listener, and a refresh may hide it while
        // the panel stays.
        s.chipIcons[nSpot] = AddPanel(pRoot, kChipColour, r.x + r.w - 15.0f, r.y + 1.0f, 14, 14);
        s.chipIcons[nSpot]->SetVisible(0);
        char szLabel[32];
        GetRouletteSpotLabel(nSpot, szLabel, sizeof(szLabel));
        auto* pButton = new SButton(kPlainPicture, r.x, r.y, r.w, r.h, kSpotFace, 1, szLabel);
        pButton->SetControlId(kSpotFirstId + nSpot);
        pButton->SetEventListener(pListener);
        pRoot->AddChild(pButton);
        s.spotButtons[nSpot] = pButton;
        AddPanel(pRoot, r.colour, r.x, r.y, r.w, r.h);
    }
    for (int c = 0; c < 3; ++c) {
        s.currencyButtons[c] = AddCasinoFlatButton(pRoot, pListener, kCurrencyFirstId + c, 220.0f + 84.0f * float(c),
                                                   186, 78, 22, GetCurrencyText(c));
    }
    s.chipText = AddText(pRoot, "", kCasinoLight, 476, 189, 150, 16);
    for (int n = 0; n < 6; ++n) {
        s.stepButtons[n] = AddCasinoFlatButton(pRoot, pListener, kStepFirstId + n, 220.0f + 68.0f * float(n), 214, 64,
                                               22, kStepCaptions[n]);
    }
    static constexpr float kInfoY[6] = {244, 266, 284, 310, 328, 346};
    static constexpr uint32_t kInfoColours[6] = {0xFFFFFFFF, 0xFFD8D8D8, 0xFFD8D8D8, 0xFFFFE070, kGrey, kGrey};
    // The index decides the content in RefreshRouletteWindow: total and limits, two lines of bets,
    // odds, returns, rounds left. The heights and colours above follow that order.
    for (int m = 0; m < 6; ++m) {
        s.infoTexts[m] = AddText(pRoot, "", kInfoColours[m], 220, kInfoY[m], 410, 16);
    }
    s.clearButton = AddCasinoFlatButton(pRoot, pListener, kClearId, 220, 404, 100, 26, GetStringById(2271, "Clear"));
    s.spinButton = AddCasinoFlatButton(pRoot, pListener, kSpinId, 418, 404, 100, 26, GetStringById(2121, "Spin"));
    s.closeButton = AddCasinoFlatButton(pRoot, pListener, kCloseId, 526, 404, 100, 26, GetStringById(2093, "Close"));
    // Stays hidden until the settings message arrives and shows it with its limits filled in.
    pRoot->SetVisible(0);
}

// The maximum is applied last and wins if the two conflict: a minimum of 1000 with a maximum of
// 500 gives 500. The chip can thus end at 0 or below, which the bet check in OnRouletteControl
// turns away. The text is not updated here, so callers refresh afterwards.
void KXFieldScene::ClampRouletteChip() {
    RouletteWindowState& s = m_RouletteWindowState;
    const int32_t c = s.currency >= 0 && s.currency < 3 ? s.currency : 0;
    if (s.chip < s.minPerSpot[c]) {
        s.chip = s.minPerSpot[c];
    }
    if (s.chip > s.maxPerRound[c]) {
        s.chip = s.maxPerRound[c];
    }
}

int64_t KXFieldScene::GetRouletteBetTotal() const {
    // Summed in 64 bits because 46 spots of int32 amounts can exceed an int32, and the total is
    // compared with the limit before a bet is accepted.
    int64_t nTotal = 0;
    for (int32_t n : m_RouletteWindowState.bets) {
        nTotal += n;
    }
    return nTotal;
}

void KXFieldScene::PlaceRouletteBall(float fAngle, float fRadius) {
    SPanel* pBall = m_RouletteWindowState.ball;
    if (pBall == nullptr) {
        return;
    }
    // Angles run clockwise from the top and y grows downwards, hence sine for x and minus cosine
    // for y. 90 degrees at radius 0.695 gives x = 100 + 69.5 - 6 = 163.5 and y = 94; the 6 centres
    // the ball. Negative angles and those past 360 work too, so callers needn't reduce them.
    const float t = fAngle * 3.14159265f / 180.0f;
    PlaceControlScaled(pBall, 100.0f + 100.0f * fRadius * std::sin(t) - 6.0f,
                       100.0f - 100.0f * fRadius * std::cos(t) - 6.0f);
    pBall->SetVisible(1);
}

// Used when a spin ends without a number, by an error or the give-up time: the ball goes back to
// the last winning pocket, or is hidden if there was none yet.
void KXFieldScene::RestRouletteBall() {
    RouletteWindowState& s = m_RouletteWindowState;
    if (s.historyCount > 0) {
        PlaceRouletteBall(GetPocketAngle(s.history[0]), 0.695f);
    } else if (s.ball != nullptr) {
        s.ball->SetVisible(0);
    }
}

// Rewrites the controls from the state and changes no bet or limit, so it can be called after any
// change. The number and result lines are left out on purpose of the round's own messages: a
// refresh doesn't wipe what the play code wrote there.
void KXFieldScene::RefreshRouletteWindow() {
    RouletteWindowState& s = m_RouletteWindowState;
    if (m_pRouletteWindow == nullptr) {
        return;
    }
    if (!s.currencyNamesRead) {
        for (int i = 0; i < 3; ++i) {
            GetCurrencyName(i, s.currencyNames[i], sizeof(s.currencyNames[i]));
        }
        s.currencyNamesRead = true;
    }
    const int32_t c = s.currency >= 0 && s.currency < 3 ? s.currency : 0;
    for (int i = 0; i < 3; ++i) {
        if (SFlatButton* p = s.currencyButtons[i]) {
            p->SetVisible(s.enabled[i] != 0 ? 1 : 0);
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
    char szAmount[48];
    char szLine[kLineBytes];
    FormatGroupedNumber(szAmount, sizeof(szAmount), s.chip);
    FormatStringById(szLine, sizeof(szLine), 2279, "Chip: %s", szAmount);
    SetLine(s.chipText, szLine);

    const bool bChipPicture = LoadExtraPicture(kChipPicture);
    for (int nSpot = 0; nSpot < kRouletteSpots; ++nSpot) {
        if (s.spotButtons[nSpot] != nullptr) {
            // Kinds that pay less than 1 are not offered, so their buttons disappear.
            // OnReceiveRouletteOpen removes the bets on such spots, so none remains out of reach.
            s.spotButtons[nSpot]->SetVisible(s.pays[GetRouletteSpotKind(nSpot)] >= 1 ? 1 : 0);
        }
        if (SPanel* pChip = s.chipIcons[nSpot]) {
            pChip->SetVisible(s.bets[nSpot] >= 1 ? 1 : 0);
            if (s.bets[nSpot] >= 1) {
                pChip->SetPicture(bChipPicture ? kExtraPictureCodeBase - kChipPicture : kPlainPicture);
            }
        }
    }

    FormatGroupedNumber(szAmount, sizeof(szAmount), GetRouletteBetTotal());
    FormatStringById(szLine, sizeof(szLine), 2280, "Total bet: %s   (min %d per spot, max %d per round)", szAmount,
                     s.minPerSpot[c], s.maxPerRound[c]);
    SetLine(s.infoTexts[0], szLine);

    char szPieces[kLineBytes] = "";
    for (int nSpot = 0; nSpot < kRouletteSpots; ++nSpot) {
        if (s.bets[nSpot] <= 0) {
            continue;
        }
        char szLabel[32];
        GetRouletteSpotLabel(nSpot, szLabel, sizeof(szLabel));
        FormatGroupedNumber(szAmount, sizeof(szAmount), s.bets[nSpot]);
        const size_t n = std::strlen(szPieces);
        // Appends at the current end. A piece that doesn't fit is cut at the buffer's end, and
        // since the length stays below the size, the room passed is never 0. The double space is
        // what SplitRouletteBetsText looks for, so the two must change together.
        std::snprintf(szPieces + n, sizeof(szPieces) - n, "%s%s x %s", n == 0 ? "" : "  ", szLabel, szAmount);
    }
    char szBets[kLineBytes];
    FormatStringById(szBets, sizeof(szBets), 2281, "Bets: %s", szPieces);
    char szLine1[kLineBytes];
    char szLine2[kLineBytes];
    // The split comes after formatting, so the "Bets: " prefix counts towards the 71 characters.
    // "Bets: 17 x 500  Red x 200" has 25 and stays on one line.
    SplitRouletteBetsText(szBets, szLine1, sizeof(szLine1), szLine2, sizeof(szLine2));
    SetLine(s.infoTexts[1], szLine1);
    SetLine(s.infoTexts[2], szLine2);

    char szOutside[32];
    char szDozens[32];
    char szNumbers[32];
    FormatRouletteOdds(szOutside, sizeof(szOutside), s.pays[0]);
    FormatRouletteOdds(szDozens, sizeof(szDozens), s.pays[1]);
    FormatRouletteOdds(szNumbers, sizeof(szNumbers), s.pays[2]);
    FormatStringById(szLine, sizeof(szLine), 2283, "Outside bets pay %s, dozens %s, numbers %s", szOutside, szDozens,
                     szNumbers);
    SetLine(s.infoTexts[3], szLine);
    // Tenths of a percent are split into whole and decimal part: 973 prints as 97.3%.
    FormatStringById(szLine, sizeof(szLine), 2284, "Return: outside %d.%d%%, dozens %d.%d%%, numbers %d.%d%%",
                     s.returns[0] / 10, s.returns[0] % 10, s.returns[1] / 10, s.returns[1] % 10, s.returns[2] / 10,
                     s.returns[2] % 10);
    SetLine(s.infoTexts[4], szLine);
    // Emptied first, so that without a daily limit the line is cleared instead of repeating the
    // returns text still in the buffer. Zero rounds left is still shown.
    szLine[0] = '\0';
    if (s.roundsLeft >= 0) {
        FormatStringById(szLine, sizeof(szLine), 2265, "   Rounds left today: %d", s.roundsLeft);
    }
    SetLine(s.infoTexts[5], szLine);

    szLine[0] = '\0';
    if (s.historyCount > 0) {
        char szNumbers2[kLineBytes] = "";
        // Newest first, as stored, so the number that just came up leads the line.
        for (int i = 0; i < s.historyCount && i < kRouletteHistorySize; ++i) {
            const size_t n = std::strlen(szNumbers2);
            std::snprintf(szNumbers2 + n, sizeof(szNumbers2) - n, i == 0 ? "%d" : " %d", s.history[i]);
        }
        FormatStringById(szLine, sizeof(szLine), 2289, "Last: %s", szNumbers2);
    }
    SetLine(s.historyText, szLine);
}
