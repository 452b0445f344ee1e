// The baccarat table's window: its build, its open test, its texts and the cards shown on it.
#include <cstdio>
#include <cstring>

#include "casino/baccarat.h"
#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_rules.h"
#include "casino/extra_picture_load.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kBodyColour = 0xFFF2EEE6;
constexpr uint32_t kTableColour = 0xFF1E5E3A;
constexpr uint32_t kCardColour = 0xFFF6F0E0;
constexpr uint32_t kCardTextColour = 0xFF101010;
// The top byte is 0x18 where the other colours here have 0xFF, so the button adds only a faint
// tint; a spot's own colour comes from the kSpotColours panel built over the same rectangle.
constexpr uint32_t kSpotButtonColour = 0x18FFFFFF;
constexpr uint32_t kSideColours[2] = {0xFF9CC8FF, 0xFFFF9C9C};
constexpr uint32_t kSpotColours[kBaccaratSpotCount] = {0xFF1C3C78, 0xFF781C1C, 0xFF1E5E3A, 0xFF2C4C88, 0xFF883030};
constexpr uint32_t kLineColours[5] = {0xFFFFFFFF, 0xFFFFE070, 0xFFD8D8D8, 0xFFB0B0B0, 0xFFB0B0B0};
constexpr float kLineY[5] = {238, 258, 278, 296, 314};
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
// The order is tied to the control ids: caption i goes on the button with id kBaccaratStepFirstId
// + i. RefreshBaccaratTexts later replaces entries 4 and 5 with texts from the string table.
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};

// Starts with an empty text, which a later SetLine call fills in. The parent holds the control
// from AddChild on, so the returned pointer is for access only and must not be deleted by the
// caller.
SText* NewLine(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour) {
    auto* pText = new SText(kPlainPicture, "", dwColour, fX, fY, fWidth, 16, 0, kCasinoNoBackground, 1, 0);
    pParent->AddChild(pText);
    return pText;
}

SPanel* NewPlainPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    auto* pPanel = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    // The spot panels cover exactly the same rectangles as the spot buttons, so a panel that took
    // the mouse could keep a click from its button.
    pPanel->m_bTakesMouse = 0;
    pParent->AddChild(pPanel);
    return pPanel;
}

// Accepts null, so a refresh can run over control slots that were never filled or have been
// forgotten.
void SetShown(SControl* pControl, bool bVisible) {
    if (pControl != nullptr) {
        pControl->SetVisible(bVisible ? 1 : 0);
    }
}

void SetLine(SText* pText, const char* szText) {
    if (pText != nullptr) {
        pText->SetText(szText, 0);
    }
}

} // namespace

SFlatButton* AddBaccaratButton(SControl* pParent, SControlContainer* pContainer, int32_t nId, float fX, float fY,
                               float fWidth, float fHeight, const char* szCaption) {
    return AddCasinoFlatButton(pParent, pContainer, nId, fX, fY, fWidth, fHeight, szCaption);
}

// Passes on both the picture number and the written name, so the shared helper has a text at hand
// as well as a picture for the same card.
void ShowBaccaratCard(SPanel* pPanel, SText* pText, int32_t nCard) {
    char szName[16];
    FormatBaccaratCardName(szName, sizeof(szName), nCard);
    ShowCasinoCard(pPanel, pText, GetBaccaratCardPicture(nCard), szName);
}

// Can be called repeatedly: it returns early while the stored root is still the control that the
// current container finds under the window id. Otherwise it drops the old pointers and builds
// everything again. The window is left hidden with empty lines, and RefreshBaccaratTexts fills
// them without showing the window.
void KXFieldScene::BuildBaccaratWindow() {
    BaccaratWindowState& s = g_BaccaratWindowState;
    SControlContainer* pContainer = m_pControlContainer.get();
    // Comparing the pointer as well as the id matters, because a new container could hold no such
    // window, or another one, while the state still remembers the old root.
    if (pContainer != nullptr && s.root && pContainer->FindControl(kBaccaratWindowId) == s.root.Get()) {
        return;
    }
    // A new container (a new field scene): the old controls went with the old one; the table stays.
    s.ForgetControls();
    // This test comes after ForgetControls on purpose: with no container there is nothing to
    // build, but the pointers to the former controls must be gone all the same.
    if (pContainer == nullptr) {
        return;
    }
    CasinoSharedWindow* pRoot = NewCasinoSharedWindow(pContainer, kBaccaratWindowId, 560, 440, 0, 0);
    pRoot->SetPosition(GetRenderWidth() * 0.5f - pRoot->m_fWidth * 0.5f, GetRenderHeight() * 0.1f);
    s.root.Set(pRoot);
    BaccaratControls& u = s.ui;

    auto* pTitle = new SText(kPlainPicture, GetStringById(2360, "Baccarat"), kTitleColour, 12, 8, 200, 18, 0,
                             kCasinoNoBackground, 1, 0);
    pRoot->AddChild(pTitle);
    AddBaccaratButton(pRoot, pContainer, kBaccaratRankingId, 470, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kBaccaratGameIndex, 386, 6);
    AddCasinoHistoryButton(pRoot, kBaccaratGameIndex, 302, 6);

    SPanel* pTable = NewPlainPanel(pRoot, 10, 32, 540, 150, kTableColour);
    for (int nSide = 0; nSide < 2; ++nSide) {
        // Each side has its own half of the table. Cards are 70 wide and placed 80 apart, so
        // neighbours keep a gap of 10: the first side's cards start at 14, 94 and so on, the
        // second side's at 284, 364 and so on.
        const float fX0 = nSide == 0 ? 14.0f : 284.0f;
        u.sideLabels[nSide] = NewLine(pTable, fX0, 6, 240, kSideColours[nSide]);
        for (int j = 0; j < kBaccaratSideCards; ++j) {
            const float fX = fX0 + 80.0f * float(j);
            // Both sides share one flat array, side 0 first. The refresh uses the same formula for
            // panels, texts and s.cards, so a change here has to be made there too.
            const int k = nSide * kBaccaratSideCards + j;
            u.cardTexts[k] = NewLine(pTable, fX + 2, 34, 32, kCardTextColour);
            u.cardTexts[k]->SetVisible(0);
            u.cardPanels[k] = NewPlainPanel(pTable, fX, 30, 70, 95, kCardColour);
            u.cardPanels[k]->SetVisible(0);
        }
    }
    for (int i = 0; i < kBaccaratSpotCount; ++i) {
        const float fX = 10.0f + 108.0f * float(i);
        u.spotAmounts[i] = NewLine(pRoot, fX + 4, 212, 96, kTitleColour);
        auto* pSpot = new SButton(kPlainPicture, fX, 188, 104, 44, kSpotButtonColour, 1, GetBaccaratSpotName(i));
        PlaceControlScaled(pSpot, fX, 188);
        // The ids run on from kBaccaratSpotFirstId in spot order, so the spot's index can be
        // recovered from a clicked control's id by subtraction.
        pSpot->SetControlId(kBaccaratSpotFirstId + i);
        pSpot->SetEventListener(pContainer);
        pRoot->AddChild(pSpot);
        u.spotButtons[i] = pSpot;
        // This pointer is not kept, so the refresh can hide a spot's button and blank its amount,
        // but the coloured panel stays where it is.
        NewPlainPanel(pRoot, fX, 188, 104, 44, kSpotColours[i]);
    }
    for (int i = 0; i < 5; ++i) {
        u.lines[i] = NewLine(pRoot, 10, kLineY[i], 540, kLineColours[i]);
    }
    for (int i = 0; i < 3; ++i) {
        u.currencyButtons[i] = AddBaccaratButton(pRoot, pContainer, kBaccaratCurrencyFirstId + i,
                                                 10.0f + 84.0f * float(i), 340, 78, 22, GetCurrencyText(i));
    }
    u.chipLine = NewLine(pRoot, 266, 343, 284, kBodyColour);
    for (int i = 0; i < 6; ++i) {
        u.chipSteps[i] = AddBaccaratButton(pRoot, pContainer, kBaccaratStepFirstId + i, 10.0f + 90.0f * float(i), 368,
                                           84, 22, kStepCaptions[i]);
    }
    AddBaccaratButton(pRoot, pContainer, kBaccaratClearId, 10, 404, 100, 26, GetStringById(2271, "Clear"));
    AddBaccaratButton(pRoot, pContainer, kBaccaratDealId, 342, 404, 100, 26, GetStringById(2291, "Deal"));
    AddBaccaratButton(pRoot, pContainer, kBaccaratCloseId, 450, 404, 100, 26, GetStringById(2093, "Close"));
    pRoot->SetVisible(0);
}

// Returns 0 before the first build and after the controls are forgotten, since the root is tested
// before its visibility is asked for.
int32_t KXFieldScene::IsBaccaratWindowOpen() {
    const BaccaratWindowState& s = g_BaccaratWindowState;
    return s.root && s.root->IsVisible() != 0 ? 1 : 0;
}

// Rewrites the texts, spot buttons and cards from the table state, so it can be called after any
// change to that state. It changes no bets and no reveal progress. lines[1] is not written here
// and keeps whatever text it has.
void KXFieldScene::RefreshBaccaratTexts() {
    BaccaratWindowState& s = g_BaccaratWindowState;
    if (!s.root) {
        return;
    }
    BaccaratControls& u = s.ui;
    // Used only to index the limits per currency. An out-of-range currency falls back to 0 here,
    // while the buttons below compare with the raw value and then show none as selected.
    const int32_t c = s.currency >= 0 && s.currency < 3 ? s.currency : 0;
    for (int i = 0; i < 3; ++i) {
        SFlatButton* pButton = u.currencyButtons[i];
        if (pButton == nullptr) {
            continue;
        }
        pButton->SetVisible(s.currencyOpen[i] != 0 ? 1 : 0);
        pButton->SetText(GetCurrencyText(i));
        pButton->SetSelected(i == s.currency ? 1 : 0);
    }
    if (u.chipSteps[4] != nullptr) {
        u.chipSteps[4]->SetText(GetStringById(2109, "Min"));
    }
    if (u.chipSteps[5] != nullptr) {
        u.chipSteps[5]->SetText(GetStringById(2110, "Max"));
    }

    char szGrouped[48];
    char szLine[256];
    FormatGroupedNumber(szGrouped, sizeof(szGrouped), s.chip);
    FormatStringById(szLine, sizeof(szLine), 2279, "Chip: %s", szGrouped);
    SetLine(u.chipLine, szLine);

    for (int i = 0; i < kBaccaratSpotCount; ++i) {
        // A spot is offered only when its pay is above zero. Its amount is blank when the spot is
        // not offered or carries no bet.
        SetShown(u.spotButtons[i], s.spotPays[i] > 0);
        // The buffer still holds the chip or the previous spot's amount, so without this reset an
        // empty spot would repeat that number.
        szGrouped[0] = '\0';
        if (s.spotBets[i] > 0 && s.spotPays[i] > 0) {
            FormatGroupedNumber(szGrouped, sizeof(szGrouped), s.spotBets[i]);
        }
        SetLine(u.spotAmounts[i], szGrouped);
    }

    // Each side shows as many positions as the dealt cards revealed so far reach.
    int32_t anShown[2] = {0, 0};
    const int32_t nCount = GetBaccaratCardCount(s);
    // cardsRevealed may run past the number of dealt cards; the smaller of the two is used, so no
    // slot is asked for that has no card.
    const int32_t nRevealed = s.cardsRevealed < nCount ? s.cardsRevealed : nCount;
    for (int32_t n = 0; n < nRevealed; ++n) {
        int32_t nSide = 0;
        int32_t nPosition = 0;
        GetBaccaratDealSlot(n, s.playerCardCount, &nSide, &nPosition);
        // Keeps the highest position reached, plus one. If the revealed cards fill positions 0 and
        // 1 of a side, its entry ends as 2 and the loop below shows j = 0 and j = 1.
        if (anShown[nSide] < nPosition + 1) {
            anShown[nSide] = nPosition + 1;
        }
    }
    for (int nSide = 0; nSide < 2; ++nSide) {
        int32_t nPoints = 0;
        for (int j = 0; j < kBaccaratSideCards; ++j) {
            const int k = nSide * kBaccaratSideCards + j;
            if (s.handPresent != 0 && j < anShown[nSide]) {
                ShowBaccaratCard(u.cardPanels[k], u.cardTexts[k], s.cards[k]);
                // Only cards already on view are added, so the label's points grow with the reveal
                // and do not give away the coming cards.
                nPoints += GetBaccaratCardPoints(s.cards[k]);
            } else {
                SetShown(u.cardPanels[k], false);
                SetShown(u.cardTexts[k], false);
            }
        }
        if (s.handPresent != 0 && anShown[nSide] > 0) {
            // Only the last digit of the sum counts in baccarat: cards worth 7 and 8 add up to 15
            // and show as 5.
            std::snprintf(szLine, sizeof(szLine), "%s  %d", GetBaccaratSpotName(nSide), nPoints % 10);
        } else {
            std::snprintf(szLine, sizeof(szLine), "%s", GetBaccaratSpotName(nSide));
        }
        SetLine(u.sideLabels[nSide], szLine);
    }

    FormatGroupedNumber(szGrouped, sizeof(szGrouped), GetBaccaratTotalBet(s));
    FormatStringById(szLine, sizeof(szLine), 2280, "Total bet: %s   (min %d per spot, max %d per round)", szGrouped,
                     s.minPerSpot[c], s.maxPerRound[c]);
    SetLine(u.lines[0], szLine);

    char aszOdds[4][32];
    FormatBaccaratOdds(aszOdds[0], sizeof(aszOdds[0]), s.spotPays[0]);
    FormatBaccaratOdds(aszOdds[1], sizeof(aszOdds[1]), s.spotPays[1]);
    FormatBaccaratOdds(aszOdds[2], sizeof(aszOdds[2]), s.spotPays[2]);
    // Both pair spots share one text. The pay of spot 3 is used, or that of spot 4 when spot 3 is
    // not offered.
    FormatBaccaratOdds(aszOdds[3], sizeof(aszOdds[3]), s.spotPays[3] > 0 ? s.spotPays[3] : s.spotPays[4]);
    FormatStringById(szLine, sizeof(szLine), 2369, "Pays: Player %s  Banker %s  Tie %s  Pairs %s", aszOdds[0],
                     aszOdds[1], aszOdds[2], aszOdds[3]);
    SetLine(u.lines[2], szLine);

    const int32_t* r = s.spotReturns;
    // The returns are whole numbers in tenths of a percent, printed without floating point: 986
    // gives 986 / 10 = 98 and 986 % 10 = 6, so "98.6%".
    FormatStringById(szLine, sizeof(szLine), 2370, "Return: Player %d.%d%%  Banker %d.%d%%  Tie %d.%d%%  Pairs %d.%d%%",
                     r[0] / 10, r[0] % 10, r[1] / 10, r[1] % 10, r[2] / 10, r[2] % 10, r[3] / 10, r[3] % 10);
    SetLine(u.lines[3], szLine);

    const int n = FormatStringById(szLine, sizeof(szLine), 2371,
                                   "%d decks, reshuffled every round; a tie returns the player / banker bets", s.decks);
    const size_t uUsed = n > 0 ? size_t(n) : 0;
    // A negative roundsLeft leaves this part out. The length test comes before the subtraction
    // below because sizeof(szLine) - uUsed is unsigned and would wrap to a huge size if the first
    // part were reported longer than the buffer.
    if (s.roundsLeft >= 0 && uUsed < sizeof(szLine)) {
        FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2265, "   Rounds left today: %d", s.roundsLeft);
    }
    SetLine(u.lines[4], szLine);
}
