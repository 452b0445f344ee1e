// The blackjack table's window: its build, its texts and the cards shown on it.
#include <cstdio>
#include <cstring>

#include "casino/blackjack.h"
#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/extra_picture_load.h"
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

constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kBodyColour = 0xFFF2EEE6;
constexpr uint32_t kInfoColour = 0xFFB0B0B0;
constexpr uint32_t kTableColour = 0xFF1E5E3A;
constexpr uint32_t kCardColour = 0xFFF6F0E0;
constexpr uint32_t kCardTextColour = 0xFF101010;
// Given in place of a picture number for controls that have only a colour or text.
// ShowBlackjackCard also sets it to take an earlier card picture off a panel.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
// Caption i belongs to control id kBlackjackStepFirstId + i, and OnBlackjackControl reads the same
// order as amounts. The last two are replaced by string table texts at the first refresh.
constexpr const char* kStepCaptions[6] = {"-10000", "-1000", "+1000", "+10000", "Min", "Max"};

// Creates an empty line that the refresh or result code fills later. The parent holds the control,
// so the stored pointer becomes invalid when the window goes.
SText* NewLine(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour) {
    auto* pText = new SText(kPlainPicture, "", dwColour, fX, fY, fWidth, 16, 0, 0, 1, 0);
    pParent->AddChild(pText);
    return pText;
}

void SetVisibleIf(SControl* pControl, bool bVisible) {
    if (pControl != nullptr) {
        pControl->SetVisible(bVisible ? 1 : 0);
    }
}

} // namespace

// Returns early while the current container still finds this very window under its id, so repeated
// calls cost little and keep the hand. Otherwise it resets the state, builds the controls and
// leaves the window hidden; the open and result messages make it visible.
void KXFieldScene::BuildBlackjackWindow() {
    if (m_pControlContainer != nullptr && m_pBlackjackWindow != nullptr &&
        m_pControlContainer->FindControl(kBlackjackWindowId) == m_pBlackjackWindow) {
        return;
    }
    // A rebuild means a new control container: the old window and its controls went with the old one,
    // and the table's state comes again with its next open message.
    m_pBlackjackWindow = nullptr;
    // Clears the control pointers together with the hand and the limits. It is done before the
    // container test, so that no pointer to an old control survives even when nothing can be
    // built.
    m_Blackjack = BlackjackWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    BlackjackWindowState& s = m_Blackjack;
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = new SFlatWindow(0, 0, 560, 436, 30, kWindowColour);
    pRoot->SetControlId(kBlackjackWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    pRoot->SetPosition(GetRenderWidth() * 0.5f - pRoot->m_fWidth * 0.5f, GetRenderHeight() * 0.1f);
    m_pBlackjackWindow = pRoot;

    auto* pTitle = new SText(kPlainPicture, GetStringById(2290, "Blackjack"), kTitleColour, 12, 8, 200, 18, 0, 0, 1, 0);
    pRoot->AddChild(pTitle);
    AddCasinoFlatButton(pRoot, pListener, kBlackjackRankingId, 470, 6, 80, 22, GetStringById(2175, "Ranking"));
    AddCasinoRulesButton(pRoot, kBlackjackGameIndex, 386, 6);
    AddCasinoHistoryButton(pRoot, kBlackjackGameIndex, 302, 6);

    auto* pTable = new SPanel(kPlainPicture, 10, 32, 540, 250, kTableColour, kSpriteKind);
    pTable->m_bTakesMouse = 0;
    pRoot->AddChild(pTable);
    s.m_pDealerLine = NewLine(pTable, 10, 6, 300, kBodyColour);
    s.m_pPlayerLine = NewLine(pTable, 10, 128, 300, kBodyColour);
    for (int nRow = 0; nRow < 2; ++nRow) {
        // Row 0 is the dealer, row 1 the player. Cards are 95 high, so the dealer's row ends at
        // 121, above the player's line at 128, and the player's row ends at 243 within the table's
        // 250.
        const float fY = nRow == 0 ? 26.0f : 148.0f;
        SPanel** apPanels = nRow == 0 ? s.m_apDealerCardPanels : s.m_apPlayerCardPanels;
        SText** apTexts = nRow == 0 ? s.m_apDealerCardTexts : s.m_apPlayerCardTexts;
        // From the last position down, so the first card lies on top of the ones after it.
        for (int j = kBlackjackMaxCards - 1; j >= 0; --j) {
            // Cards are 70 wide but only 36 apart, so they overlap: the first three start at 10,
            // 46 and 82. The name is 32 wide from fX + 2 and so ends before the next card's left
            // edge.
            const float fX = 10.0f + 36.0f * float(j);
            apTexts[j] = NewLine(pTable, fX + 2, fY + 4, 32, kCardTextColour);
            apTexts[j]->SetVisible(0);
            auto* pCard = new SPanel(kPlainPicture, fX, fY, 70, 95, kCardColour, kSpriteKind);
            pCard->m_bTakesMouse = 0;
            pTable->AddChild(pCard);
            pCard->SetVisible(0);
            apPanels[j] = pCard;
        }
    }
    s.m_pResultLine = NewLine(pRoot, 10, 290, 540, kTitleColour);
    s.m_pInfoLine = NewLine(pRoot, 10, 310, 540, kInfoColour);
    for (int i = 0; i < 3; ++i) {
        s.m_apCurrencyButtons[i] = AddCasinoFlatButton(pRoot, pListener, kBlackjackCurrencyFirstId + i,
                                                       10.0f + 84.0f * float(i), 332, 78, 22, GetCurrencyText(i));
    }
    s.m_pBetLine = NewLine(pRoot, 266, 335, 284, kBodyColour);
    for (int i = 0; i < 6; ++i) {
        s.m_apBetStepButtons[i] = AddCasinoFlatButton(pRoot, pListener, kBlackjackStepFirstId + i,
                                                      10.0f + 90.0f * float(i), 360, 84, 22, kStepCaptions[i]);
    }
    const char* aszActions[5] = {GetStringById(2291, "Deal"), GetStringById(2292, "Hit"), GetStringById(2293, "Stand"),
                                 GetStringById(2294, "Double"), GetStringById(2093, "Close")};
    SFlatButton** appActions[5] = {&s.m_pDealButton, &s.m_pHitButton, &s.m_pStandButton, &s.m_pDoubleButton,
                                   &s.m_pCloseButton};
    // The loop index serves as id offset, caption index and pointer slot at once, so both arrays
    // must keep the order Deal, Hit, Stand, Double, Close of the consecutive ids. The play code
    // subtracts kBlackjackDealId again to get the action number.
    for (int i = 0; i < 5; ++i) {
        *appActions[i] = AddCasinoFlatButton(pRoot, pListener, kBlackjackDealId + i, 10.0f + 108.0f * float(i), 402,
                                             100, 26, aszActions[i]);
    }
    pRoot->SetVisible(0);
}

// True while either side has received more cards than are on view. With no hand both counts are 0
// and nothing is being revealed. The play code uses this to refuse actions and to put off the
// result until the last card is turned.
bool KXFieldScene::IsBlackjackRevealing() const {
    const BlackjackWindowState& s = m_Blackjack;
    return s.m_nPlayerCardsShown < s.m_nPlayerCardCount || s.m_nDealerCardsShown < s.m_nDealerCardCount;
}

// Shows the card by picture if it can be loaded, else by name on a plain panel. Card 22 asks for
// picture 222 and has the name "10H" (22 % 13 is rank index 9, 22 / 13 is suit 1). A negative card
// asks for the back, 252, and reads "?" without it.
void KXFieldScene::ShowBlackjackCard(SPanel* pPanel, SText* pText, int32_t nCard) {
    if (pPanel == nullptr || pText == nullptr) {
        return;
    }
    const int32_t nPicture = GetBlackjackCardPicture(nCard);
    // The range test comes first because a value above 51 gives -1, for which no load should be
    // tried.
    if (nPicture >= 0 && LoadExtraPicture(nPicture)) {
        pPanel->SetPicture(kExtraPictureCodeBase - nPicture);
        // The slot may still carry the name of an earlier card, which would otherwise appear
        // together with the picture.
        pText->SetText("", 0);
    } else {
        char szName[16];
        FormatBlackjackCardName(szName, sizeof(szName), nCard);
        pPanel->SetPicture(kPlainPicture);
        pText->SetText(szName, 0);
    }
    pText->SetVisible(1);
    pPanel->SetVisible(1);
}

// Redraws everything from m_Blackjack and may be called at any time once the window exists. It
// only reads the hand, so the reveal counts must be updated before the call.
void KXFieldScene::RefreshBlackjackTexts() {
    BlackjackWindowState& s = m_Blackjack;
    if (m_pBlackjackWindow == nullptr) {
        return;
    }
    // Guards the index into the limits. The selection mark below compares with the stored value
    // instead.
    const int32_t nCurrency = s.m_nCurrency >= 0 && s.m_nCurrency < 3 ? s.m_nCurrency : 0;
    for (int i = 0; i < 3; ++i) {
        SFlatButton* pButton = s.m_apCurrencyButtons[i];
        if (pButton == nullptr) {
            continue;
        }
        pButton->SetVisible(s.m_anCurrencyOpen[i] != 0 ? 1 : 0);
        pButton->SetText(GetCurrencyText(i));
        pButton->SetSelected(i == s.m_nCurrency ? 1 : 0);
    }
    if (s.m_apBetStepButtons[4] != nullptr) {
        s.m_apBetStepButtons[4]->SetText(GetStringById(2109, "Min"));
    }
    if (s.m_apBetStepButtons[5] != nullptr) {
        s.m_apBetStepButtons[5]->SetText(GetStringById(2110, "Max"));
    }

    char szLine[256];
    if (s.m_pBetLine != nullptr) {
        FormatStringById(szLine, sizeof(szLine), 2122, "Bet: %d   (min %d, max %d)", s.m_nBet, s.m_anMinBet[nCurrency],
                         s.m_anMaxBet[nCurrency]);
        s.m_pBetLine->SetText(szLine, 0);
    }

    const int32_t anShown[2] = {s.m_nPlayerCardsShown, s.m_nDealerCardsShown};
    SPanel* const* apPanels[2] = {s.m_apPlayerCardPanels, s.m_apDealerCardPanels};
    SText* const* apTexts[2] = {s.m_apPlayerCardTexts, s.m_apDealerCardTexts};
    const int32_t* apCards[2] = {s.m_anPlayerCards, s.m_anDealerCards};
    for (int h = 0; h < 2; ++h) {
        for (int j = 0; j < kBlackjackMaxCards; ++j) {
            // Slots beyond the shown count are hidden on each refresh, which also clears away the
            // cards of a longer previous hand.
            if (j < anShown[h]) {
                ShowBlackjackCard(apPanels[h][j], apTexts[h][j], apCards[h][j]);
            } else {
                SetVisibleIf(apPanels[h][j], false);
                SetVisibleIf(apTexts[h][j], false);
            }
        }
    }

    const bool bRevealing = IsBlackjackRevealing();
    char szValue[48] = "";
    if (s.m_pDealerLine != nullptr) {
        if (s.m_nDealerCardCount > 0) {
            const int32_t nShown =
                s.m_nDealerCardsShown < kBlackjackMaxCards ? s.m_nDealerCardsShown : kBlackjackMaxCards;
            // Counted from the cards on view, so the total grows with the reveal. Face-down cards
            // are skipped: a king beside one shows 10, an ace and a six show 17.
            std::snprintf(szValue, sizeof(szValue), "%d", CountBlackjackCards(s.m_anDealerCards, nShown));
        }
        FormatStringById(szLine, sizeof(szLine), 2295, "Dealer  %s", szValue);
        s.m_pDealerLine->SetText(szLine, 0);
    }
    if (s.m_pPlayerLine != nullptr) {
        // szValue still holds the dealer's count at this point and would otherwise appear as the
        // player's.
        szValue[0] = '\0';
        // The player's total comes finished from the server and covers the whole hand, so it stays
        // blank until the last card is turned. A soft 17 then reads "7/17".
        if (s.m_nPlayerCardCount > 0 && !bRevealing) {
            FormatBlackjackHandValue(szValue, sizeof(szValue), s.m_nPlayerTotal, s.m_bPlayerSoft);
        }
        FormatStringById(szLine, sizeof(szLine), 2296, "You  %s", szValue);
        s.m_pPlayerLine->SetText(szLine, 0);
    }

    if (s.m_pInfoLine != nullptr) {
        const char* szRule = s.m_bDealerHitsSoft17 != 0 ? GetStringById(2303, "hits") : GetStringById(2304, "stands");
        const int n = FormatStringById(
            szLine, sizeof(szLine), 2302, "Blackjack pays %s   dealer %s soft 17   return %d.%d%%",
            s.m_nBlackjackPay == 220 ? "6:5" : "3:2", szRule, s.m_nReturnRate / 10, s.m_nReturnRate % 10);
        const size_t uUsed = n > 0 ? size_t(n) : 0;
        if (s.m_nHandState == 1) {
            const int64_t nLeft =
                int64_t(s.m_nAutoStandSeconds) - int64_t((GetUIGameTime() - s.m_uHandReceivedAt) / 1000);
            FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2305, "   Auto stand in %d s",
                             int(nLeft > 0 ? nLeft : 0));
        } else if (s.m_nRoundsLeft >= 0) {
            FormatStringById(szLine + uUsed, sizeof(szLine) - uUsed, 2265, "   Rounds left today: %d", s.m_nRoundsLeft);
        }
        s.m_pInfoLine->SetText(szLine, 0);
    }

    const bool bTurn = s.m_nHandState == 1;
    SetVisibleIf(s.m_pDealButton, !bTurn);
    // The three hand buttons wait for the reveal, so the player decides with all cards and the
    // total on view.
    SetVisibleIf(s.m_pHitButton, bTurn && !bRevealing);
    SetVisibleIf(s.m_pStandButton, bTurn && !bRevealing);
    SetVisibleIf(s.m_pDoubleButton, bTurn && !bRevealing && s.m_bDoubleAllowed != 0);
    // Has to come after the currency loop at the top, which shows the open currencies again on
    // each refresh. When the hand ends, that loop alone brings them back.
    if (bTurn) {
        for (SFlatButton* pButton : s.m_apCurrencyButtons) {
            SetVisibleIf(pButton, false);
        }
    }
}
