// The Hi-Lo table's window: its build, its open test, its texts and the card row.
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_rules.h"
#include "casino/extra_picture_load.h"
#include "casino/hi_lo.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Creates the window's controls once per control container and redraws them from the shared
// record. BuildHiLoWindow stores the control pointers in that record and leaves the window hidden
// until a table or hand message shows it. RefreshHiLoTexts then derives texts, cards and button
// visibility from the record alone, so callers change the record first and refresh afterwards.
// Nothing here changes the bet or the hand. The control ids given out at build time are what
// OnHiLoControl later turns back into currencies, bet steps and actions.
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kBodyColour = 0xFFF2EEE6;
constexpr uint32_t kInfoColour = 0xFFB0B0B0;
constexpr uint32_t kTableColour = 0xFF1E5E3A;
constexpr uint32_t kCardColour = 0xFFF6F0E0;
constexpr uint32_t kCardTextColour = 0xFF101010;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};

// The returned pointer is good only as long as the parent's tree lives, which is why
// ForgetControls clears the stored ones.
SText* NewLine(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour) {
    auto* pText = new SText(kPlainPicture, "", dwColour, fX, fY, fWidth, 16, 0, kCasinoNoBackground, 1, 0);
    pParent->AddChild(pText);
    return pText;
}

SPanel* NewPlainPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    auto* pPanel = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    pPanel->m_bTakesMouse = 0;
    pParent->AddChild(pPanel);
    return pPanel;
}

// Accepts null, as the record's control pointers are null until the window is built.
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

// Must agree with the test of the same name in the play code: this one hides the guess buttons,
// that one refuses their requests.
bool IsRevealing(const HiLoTable& t) {
    return t.cardsShown < t.cardCount;
}

} // namespace

SFlatButton* AddHiLoButton(SControl* pParent, SControlContainer* pContainer, int32_t nId, float fX, float fY,
                           float fWidth, float fHeight, const char* szCaption) {
    return AddCasinoFlatButton(pParent, pContainer, nId, fX, fY, fWidth, fHeight, szCaption);
}

void ShowHiLoCard(SPanel* pPanel, SText* pText, int32_t nCard) {
    // The name is made even for a card with a picture, since ShowCasinoCard takes both and needs
    // it where the picture cannot be used.
    char szName[16];
    FormatHiLoCardName(szName, sizeof(szName), nCard);
    ShowCasinoCard(pPanel, pText, GetHiLoCardPicture(nCard), szName);
}

void KXFieldScene::BuildHiLoWindow() {
    HiLoWindowState& s = g_HiLoWindowState;
    SControlContainer* pContainer = m_pControlContainer.get();
    // Nothing to do when this container still holds the very window in the record. Both tests
    // matter: a living root may belong to another container.
    if (pContainer != nullptr && s.root && pContainer->FindControl(kHiLoWindowId) == s.root.Get()) {
        return;
    }
    // A new container (a new field scene): the old controls went with the old one; the table stays.
    s.ForgetControls();
    if (pContainer == nullptr) {
        return;
    }
    CasinoSharedWindow* pRoot = NewCasinoSharedWindow(pContainer, kHiLoWindowId, 560, 440, 0, 0);
    // Centred across the screen: at a render width of 1024, a window 560 wide starts at 232.
    pRoot->SetPosition(GetRenderWidth() * 0.5f - pRoot->m_fWidth * 0.5f, GetRenderHeight() * 0.1f);
    s.root.Set(pRoot);
    HiLoControls& u = s.ui;

    auto* pTitle = new SText(kPlainPicture, GetStringById(2380, "Hi-Lo"), kTitleColour, 12, 8, 200, 18, 0,
                             kCasinoNoBackground, 1, 0);
    pRoot->AddChild(pTitle);
    AddHiLoButton(pRoot, pContainer, kHiLoRankingId, 470, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kHiLoGameIndex, 386, 6);
    AddCasinoHistoryButton(pRoot, kHiLoGameIndex, 302, 6);

    SPanel* pTable = NewPlainPanel(pRoot, 10, 32, 540, 170, kTableColour);
    u.stepLine = NewLine(pTable, 10, 6, 520, kBodyColour);
    // From the last slot down, so each card lies on top of the ones after it.
    for (int i = kHiLoRowSlots - 1; i >= 0; --i) {
        // Cards are 70 wide but only 36 apart, so they overlap. Slot 12 starts at 446 and ends at
        // 516, inside the table's 540; more slots or wider steps would run out of it.
        const float fX = 14.0f + 36.0f * float(i);
        u.cardTexts[i] = NewLine(pTable, fX + 2, 44, 32, kCardTextColour);
        // Text and panel start hidden, and RefreshHiLoTexts shows the slots that hold a card.
        u.cardTexts[i]->SetVisible(0);
        u.cardPanels[i] = NewPlainPanel(pTable, fX, 40, 70, 95, kCardColour);
        u.cardPanels[i]->SetVisible(0);
    }
    u.resultLine = NewLine(pRoot, 10, 210, 540, kTitleColour);
    u.rulesLine = NewLine(pRoot, 10, 232, 540, kInfoColour);
    u.limitsLine = NewLine(pRoot, 10, 250, 540, kInfoColour);
    for (int i = 0; i < 3; ++i) {
        // The ids must stay consecutive, because the handler subtracts the first id to get the
        // currency's index.
        u.currencyButtons[i] = AddHiLoButton(pRoot, pContainer, kHiLoCurrencyFirstId + i, 10.0f + 84.0f * float(i), 332,
                                             78, 22, GetCurrencyText(i));
    }
    u.betLine = NewLine(pRoot, 266, 335, 284, kBodyColour);
    for (int i = 0; i < 6; ++i) {
        // The captions follow the handler's order: 0 to 3 are the amounts in kBetSteps, 4 the
        // minimum and 5 the maximum. A change to one list needs the same change to the other.
        u.betSteps[i] = AddHiLoButton(pRoot, pContainer, kHiLoStepFirstId + i, 10.0f + 90.0f * float(i), 360, 84, 22,
                                      kStepCaptions[i]);
    }
    // Captions, pointers and ids share one order, from Deal at 61670 to Close at 61674. An entry
    // moved in one array alone would put a caption on another button's action.
    const char* aszActions[5] = {GetStringById(2291, "Deal"), GetStringById(2381, "Higher"),
                                 GetStringById(2382, "Lower"), GetStringById(2383, "Collect"),
                                 GetStringById(2093, "Close")};
    SFlatButton** appActions[5] = {&u.dealButton, &u.higherButton, &u.lowerButton, &u.collectButton, &u.closeButton};
    for (int i = 0; i < 5; ++i) {
        *appActions[i] =
            AddHiLoButton(pRoot, pContainer, kHiLoDealId + i, 10.0f + 108.0f * float(i), 402, 100, 26, aszActions[i]);
    }
    pRoot->SetVisible(0);
}

// A living root is not enough, since closing only hides the window.
int32_t KXFieldScene::IsHiLoWindowOpen() {
    const HiLoWindowState& s = g_HiLoWindowState;
    return s.root && s.root->IsVisible() != 0 ? 1 : 0;
}

// Safe to call at any time in the sense that it returns without a root and skips missing controls;
// it sets everything anew, so nothing from an earlier state lingers.
void KXFieldScene::RefreshHiLoTexts() {
    HiLoWindowState& s = g_HiLoWindowState;
    if (!s.root) {
        return;
    }
    HiLoControls& u = s.ui;
    const int32_t c = s.currency >= 0 && s.currency < 3 ? s.currency : 0;
    const bool bInPlay = s.handState == 1;
    const bool bRevealing = IsRevealing(s);
    for (int i = 0; i < 3; ++i) {
        SFlatButton* pButton = u.currencyButtons[i];
        if (pButton == nullptr) {
            continue;
        }
        // Hidden during a hand, matching the handler, which refuses a change of currency then.
        pButton->SetVisible(s.currencyOpen[i] != 0 && !bInPlay ? 1 : 0);
        pButton->SetText(GetCurrencyText(i));
        pButton->SetSelected(i == s.currency ? 1 : 0);
    }
    if (u.betSteps[4] != nullptr) {
        u.betSteps[4]->SetText(GetStringById(2109, "Min"));
    }
    if (u.betSteps[5] != nullptr) {
        u.betSteps[5]->SetText(GetStringById(2110, "Max"));
    }

    char szLine[256];
    // During a hand the line shows the stake being played, otherwise the bet chosen for the next
    // deal.
    FormatStringById(szLine, sizeof(szLine), 2122, "Bet: %d   (min %d, max %d)", bInPlay ? s.stake : s.bet, s.minBet[c],
                     s.maxBet[c]);
    SetLine(u.betLine, szLine);

    // The last 13 shown cards.
    const int32_t nShown = s.cardsShown < kHiLoHandCards ? (s.cardsShown > 0 ? s.cardsShown : 0) : kHiLoHandCards;
    // With 15 cards shown the first is 2, so the row holds cards 2 to 14 and the oldest two drop
    // out.
    const int32_t nFirst = nShown > kHiLoRowSlots ? nShown - kHiLoRowSlots : 0;
    for (int i = 0; i < kHiLoRowSlots; ++i) {
        const int32_t n = nFirst + i;
        if (n < nShown) {
            ShowHiLoCard(u.cardPanels[i], u.cardTexts[i], s.cards[n]);
        } else {
            // Clears slots left over from a longer hand.
            SetShown(u.cardPanels[i], false);
            SetShown(u.cardTexts[i], false);
        }
    }

    char szMultiplier[24];
    char szGrouped[48];
    FormatHiLoMultiplier(szMultiplier, sizeof(szMultiplier), s.multiplier);
    // Blank during the reveal, as the new multiplier would give the outcome away before the card
    // is seen.
    if (s.cardCount == 0 || bRevealing) {
        SetLine(u.stepLine, "");
    } else {
        // In play this is what collecting would pay, with the payout limit applied; afterwards it
        // is what the message said was paid.
        FormatGroupedNumber(szGrouped, sizeof(szGrouped), bInPlay ? GetHiLoCollectAmount(s) : int64_t(s.paid));
        FormatStringById(szLine, sizeof(szLine), 2384, "Step %d/%d   Multiplier x%s   Collect now: %s", s.step,
                         s.maxSteps, szMultiplier, szGrouped);
        SetLine(u.stepLine, szLine);
    }

    // 64-bit: an edge from the message near the smallest value must not wrap.
    const int64_t nKept = 1000 - int64_t(s.stepEdge);
    FormatStringById(szLine, sizeof(szLine), 2390,
                     "Ace lowest, King highest, the same rank loses. Each step returns %d.%d%%", int(nKept / 10),
                     int(nKept % 10));
    SetLine(u.rulesLine, szLine);

    FormatGroupedNumber(szGrouped, sizeof(szGrouped), s.payoutLimit);
    const int n =
        FormatStringById(szLine, sizeof(szLine), 2391, "Up to %d steps, payout limit %s", s.maxSteps, szGrouped);
    // The second part is written where the first ended, or from the start if the first could not
    // be formatted.
    const size_t uUsed = n > 0 ? size_t(n) : 0;
    if (bInPlay) {
        // Counts whole seconds since the last hand message: with 20 allowed and 3500 ms gone, 17
        // are left. It stops at 0 and is for display only.
        const int64_t nLeft = int64_t(s.autoCollectSeconds) - int64_t((GetUIGameTime() - s.handReceivedAt) / 1000);
        FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2392, "   Auto collect in %d s",
                         int(nLeft > 0 ? nLeft : 0));
    } else if (s.roundsLeft >= 0) {
        // Left out when negative, which means there is no daily limit.
        FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2265, "   Rounds left today: %d", s.roundsLeft);
    }
    SetLine(u.limitsLine, szLine);

    // Deal already shows while the last card of an ended hand is being revealed, but the handler
    // refuses it until then.
    SetShown(u.dealButton, !bInPlay);
    const bool bGuessing = bInPlay && !bRevealing;
    // A multiplier of 0 marks a guess that is not on offer, so its button is hidden.
    SetShown(u.higherButton, bGuessing && s.higherMultiplier > 0);
    SetShown(u.lowerButton, bGuessing && s.lowerMultiplier > 0);
    SetShown(u.collectButton, bGuessing);
    if (bGuessing) {
        // The buttons carry what a right guess would bring, so 12345 reads x1.23. The captions are
        // set even on a hidden button.
        FormatHiLoMultiplier(szMultiplier, sizeof(szMultiplier), s.higherMultiplier);
        std::snprintf(szLine, sizeof(szLine), "%s x%s", GetStringById(2381, "Higher"), szMultiplier);
        if (u.higherButton != nullptr) {
            u.higherButton->SetText(szLine);
        }
        FormatHiLoMultiplier(szMultiplier, sizeof(szMultiplier), s.lowerMultiplier);
        std::snprintf(szLine, sizeof(szLine), "%s x%s", GetStringById(2382, "Lower"), szMultiplier);
        if (u.lowerButton != nullptr) {
            u.lowerButton->SetText(szLine);
        }
    }
}
