// The slot machine window: its build, the bet clamp, the texts with the payout table and the reels.
#include "casino/slot_machine.h"

#include <algorithm>
#include <cstdio>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/slot_machine_pictures.h"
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

// Builds the slot machine window and fills it from the scene's slot machine record. The build
// creates the machine with its three reels on the left and the currency, bet and payout controls
// on the right, keeps their pointers in the record and leaves the window hidden. The refresh then
// writes the texts, button states and payout lines from the record, and the reels are set one at a
// time by their own method. Both return early while the controls they need do not exist. The bet
// clamp works on the record alone, so a refresh must follow it for the new amount to show.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kMachinePicture = 319;
// Codes count down from here by symbol number: symbol 0 is -30101 and symbol 2 is -30103.
constexpr int32_t kSymbolPictureCodeBase = -30101;
constexpr int32_t kCurrencyFirstId = 61161;
constexpr int32_t kStepFirstId = 61171;
constexpr int32_t kSpinId = 61181;
constexpr int32_t kCloseId = 61182;
constexpr int32_t kSlotGame = 1;
constexpr uint32_t kBodyColour = 0xFF1E1A16;
constexpr uint32_t kReelColour = 0xFFF6F0E0;
constexpr uint32_t kReelTextColour = 0xFF101010;
constexpr uint32_t kValueColour = 0xFFE0E0E0;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr uint32_t kNoBackground = 0x77777777;
// In the order of the step ids; the refresh replaces the last two with texts from the string
// table.
constexpr const char* kStepCaptions[6] = {"-1000", "-100", "+100", "+1000", "Min", "Max"};

SText* AddText(SControl* pParent, const char* szText, uint32_t dwColour, float fX, float fY, float fWidth,
               float fHeight = 16.0f) {
    auto* p = new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, fHeight, 0, kNoBackground, 1, 0);
    pParent->AddChild(p);
    return p;
}

SPanel* AddPanel(SControl* pParent, int32_t nPicture, uint32_t dwColour, float fX, float fY, float fWidth,
                 float fHeight) {
    auto* p = new SPanel(nPicture, fX, fY, fWidth, fHeight, dwColour, 4);
    // A panel added here is only a backdrop, so it leaves the mouse to other controls.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

} // namespace

// Symbols 0 to 4 have their own case; 5 and any other number give the last name. Callers must
// therefore check the range first where an unknown symbol should look different, as
// SetSlotMachineReel does.
const char* GetSlotSymbolName(int32_t nSymbol) {
    switch (nSymbol) {
    case 0:
        return GetStringById(2123, "Cherry");
    case 1:
        return GetStringById(2124, "Lemon");
    case 2:
        return GetStringById(2125, "Bell");
    case 3:
        return GetStringById(2126, "BAR");
    case 4:
        return GetStringById(2127, "Seven");
    default:
        return GetStringById(2128, "Diamond");
    }
}

// Makes a new set of controls on each call and overwrites the pointers in the record. The other
// fields of the record, such as bet, limits and payouts, are kept.
void KXFieldScene::BuildSlotMachineWindow() {
    SlotMachineWindowState& s = m_SlotMachine;
    // Cleared first, so without a container the refresh finds no window and returns.
    m_pSlotMachineWindow = nullptr;
    if (m_pControlContainer == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    // A root without a colour of its own, wide enough for both halves: the left takes 227, the
    // right starts at 235 and is 260 wide, which makes 495.
    auto* pRoot = new SPanel(kPlainPicture, 0, 0, 495, 421, 0, 4);
    pRoot->SetControlId(kSlotMachineWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // 247.5 is half the root's width, so the window is centred across; the two must change
    // together.
    pRoot->SetPosition(GetRenderWidth() * 0.5f - 247.5f, GetRenderHeight() * 0.12f);
    m_pSlotMachineWindow = pRoot;

    SPanel* pLeft = AddPanel(pRoot, kMachinePicture, 0xFFFFFFFF, 0, 0, 227, 421);
    AddText(pLeft, GetStringById(2120, "Slot Machine"), kCasinoGold, 56, 34, 150, 18);
    const float afReelX[3] = {21, 84, 147};
    for (int j = 0; j < 3; ++j) {
        s.reelPanels[j] = new SPanel(kPlainPicture, afReelX[j], 135, 60, 60, kReelColour, 4);
        pLeft->AddChild(s.reelPanels[j]);
        // A child of its reel, so its place is relative to the reel. It shows the symbol's name or
        // "?" when there is no picture.
        s.reelTexts[j] = AddText(s.reelPanels[j], "", kReelTextColour, 2, 22, 56);
    }
    s.currencyText = AddText(pLeft, "", kCasinoGold, 28, 283, 58);
    s.betText = AddText(pLeft, "", kCasinoLight, 112, 283, 84);
    s.spinButton = new SButton(kPlainPicture, 68, 311, 90, 24, kNoBackground, 1, GetStringById(2121, "Spin"));
    s.spinButton->SetControlId(kSpinId);
    s.spinButton->SetEventListener(pListener);
    pLeft->AddChild(s.spinButton);
    s.resultLine = AddText(pLeft, "", kCasinoGold, 18, 366, 192);

    // A plain backdrop of the same size as the machine picture. It is added after the picture
    // because earlier children show over later ones; added first, it would cover the machine.
    AddPanel(pRoot, kPlainPicture, kBodyColour, 0, 0, 227, 421);

    auto* pRight = new SFlatWindow(235, 0, 260, 421, 0, kBodyColour);
    pRight->m_bTakesMouse = 0;
    pRoot->AddChild(pRight);
    for (int i = 0; i < 3; ++i) {
        char szName[32];
        GetCurrencyName(i, szName, sizeof(szName));
        s.currencyButtons[i] = AddCasinoFlatButton(pRight, pListener, kCurrencyFirstId + i, 6.0f + 84.0f * float(i), 10,
                                                   78, 22, szName, 1);
    }
    s.betLine = AddText(pRight, "", kCasinoLight, 8, 42, 244);
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: step 4 (Min) is in column 1 of row 1, at x 90 and y 92.
        s.stepButtons[i] = AddCasinoFlatButton(pRight, pListener, kStepFirstId + i, 6.0f + 84.0f * float(i % 3),
                                               64.0f + 28.0f * float(i / 3), 78, 22, kStepCaptions[i], 0);
    }
    for (int i = 0; i < 10; ++i) {
        const float fY = i < 8 ? 130.0f + 20.0f * float(i) : 306.0f + 20.0f * float(i - 8);
        s.tableLines[i] = AddText(pRight, "", i < 8 ? kValueColour : kGrey, 12, fY, 236);
    }
    AddGambleRankingButton(pRight, 1, 150, 387);
    AddCasinoRulesButton(pRight, kSlotGame, 150, 358);
    AddCasinoHistoryButton(pRight, kSlotGame, 40, 358);
    s.closeButton = AddCasinoFlatButton(pRight, pListener, kCloseId, 30, 386, 100, 24, GetStringById(2093, "Close"), 0);
    pRoot->SetVisible(0);
}

// Fits the bet to the limits of the current currency. The minimum is applied first, so the maximum
// wins if the two cross; the clamped index keeps a bad currency number inside the arrays.
void KXFieldScene::ClampSlotMachineBet() {
    SlotMachineWindowState& s = m_SlotMachine;
    const int32_t c = std::clamp(s.currency, 0, 2);
    if (s.bet < s.minBet[c]) {
        s.bet = s.minBet[c];
    }
    if (s.bet > s.maxBet[c]) {
        s.bet = s.maxBet[c];
    }
}

// Writes the whole window except the reels and the result line. Each control is checked for null
// before use, so a missing one is skipped and the rest are still updated.
void KXFieldScene::RefreshSlotMachineTexts() {
    SlotMachineWindowState& s = m_SlotMachine;
    if (m_pSlotMachineWindow == nullptr) {
        return;
    }
    // The names are read once and kept in the record, so later refreshes use the stored copies.
    if (!s.currencyNamesRead) {
        for (int i = 0; i < 3; ++i) {
            GetCurrencyName(i, s.currencyNames[i], sizeof(s.currencyNames[i]));
        }
        s.currencyNamesRead = true;
    }
    const int32_t c = std::clamp(s.currency, 0, 2);
    for (int i = 0; i < 3; ++i) {
        if (SFlatButton* p = s.currencyButtons[i]) {
            // A currency that is not open is hidden, not greyed out.
            p->SetVisible(s.open[i] != 0 ? 1 : 0);
            p->SetText(s.currencyNames[i]);
            p->SetSelected(i == c ? 1 : 0);
        }
    }
    if (s.stepButtons[4] != nullptr) {
        s.stepButtons[4]->SetText(GetStringById(2109, "Min"));
    }
    if (s.stepButtons[5] != nullptr) {
        s.stepButtons[5]->SetText(GetStringById(2110, "Max"));
    }
    char szLine[160];
    if (s.betLine != nullptr) {
        FormatDataText(szLine, sizeof(szLine), GetStringById(2122, "Bet: %d   (min %d, max %d)"),
                       "Bet: %d   (min %d, max %d)", s.bet, s.minBet[c], s.maxBet[c]);
        s.betLine->SetText(szLine, 0);
    }
    if (s.currencyText != nullptr) {
        s.currencyText->SetText(s.currencyNames[c], 0);
    }
    if (s.betText != nullptr) {
        std::snprintf(szLine, sizeof(szLine), "%d", s.bet);
        s.betText->SetText(szLine, 0);
    }
    // Paid entries fill the lines from the top; an unpaid entry leaves no gap.
    int nLine = 0;
    for (int nEntry = 0; nEntry < 8; ++nEntry) {
        const int32_t nPay = s.payout[nEntry];
        if (nPay <= 0) {
            continue;
        }
        // Entries 0 to 5 are three of the symbol with the same number; entries 6 and 7 both belong
        // to symbol 0.
        const char* szSymbol = GetSlotSymbolName(nEntry < 6 ? nEntry : 0);
        // Entry 6 stands for two of symbol 0 and entry 7 for one, from 8 - 6 and 8 - 7.
        const int32_t nCount = nEntry < 6 ? 3 : 8 - nEntry;
        char szPay[64];
        // Pays are in hundredths of the bet: 1000 gives "10x" and 250 gives "2.5x". A second
        // decimal is cut, so 255 also shows as 2.5x.
        if (nPay % 100 == 0) {
            std::snprintf(szPay, sizeof(szPay), "%s x%d   %dx", szSymbol, nCount, nPay / 100);
        } else {
            std::snprintf(szPay, sizeof(szPay), "%s x%d   %d.%dx", szSymbol, nCount, nPay / 100, nPay % 100 / 10);
        }
        if (s.tableLines[nLine] != nullptr) {
            s.tableLines[nLine]->SetText(szPay, 0);
        }
        // Moves on even when the line's control is missing, so the index keeps in step with the
        // paid entries; with eight entries it stays within the table's lines.
        ++nLine;
    }
    // Blanks the lines left over, or entries from an earlier, longer table would stay on show.
    for (; nLine < 8; ++nLine) {
        if (s.tableLines[nLine] != nullptr) {
            s.tableLines[nLine]->SetText("", 0);
        }
    }
    if (s.tableLines[8] != nullptr) {
        // Held in tenths of a percent: 965 is shown as 96.5%.
        FormatDataText(szLine, sizeof(szLine), GetStringById(2139, "Return %d.%d%%"), "Return %d.%d%%",
                       s.returnRate / 10, s.returnRate % 10);
        s.tableLines[8]->SetText(szLine, 0);
    }
    if (s.tableLines[9] != nullptr) {
        szLine[0] = '\0';
        // The count is kept in the scene, not in the window's record. Zero is shown; a negative
        // count leaves the line empty.
        if (m_nSlotMachineSpinsLeft >= 0) {
            FormatDataText(szLine, sizeof(szLine), GetStringById(2140, "   Spins left today: %d"),
                           "   Spins left today: %d", m_nSlotMachineSpinsLeft);
        }
        s.tableLines[9]->SetText(szLine, 0);
    }
}

// Shows a symbol as its picture, or as its name on the plain reel if the picture does not load. A
// number outside the symbols shows "?". Each branch sets both picture and text, so nothing of the
// previous symbol remains.
void KXFieldScene::SetSlotMachineReel(int32_t nReel, int32_t nSymbol) {
    SlotMachineWindowState& s = m_SlotMachine;
    if (nReel < 0 || nReel > 2 || s.reelPanels[nReel] == nullptr || s.reelTexts[nReel] == nullptr) {
        return;
    }
    SPanel* pPanel = s.reelPanels[nReel];
    SText* pText = s.reelTexts[nReel];
    if (nSymbol < 0 || nSymbol >= kSlotSymbolCount) {
        pPanel->SetPicture(kPlainPicture);
        pText->SetText("?", 0);
    } else if (LoadSlotMachinePicture(nSymbol + 1)) {
        pPanel->SetPicture(kSymbolPictureCodeBase - nSymbol);
        pText->SetText("", 0);
    } else {
        pPanel->SetPicture(kPlainPicture);
        pText->SetText(GetSlotSymbolName(nSymbol), 0);
    }
}
