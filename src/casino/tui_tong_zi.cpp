// The Tui Tong Zi window: its build, the bet and currency choice, the deal with its holds, the table's
// settings and the round's result.
#include "casino/tui_tong_zi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/tui_tong_zi_messages.h"
#include "casino/tui_tong_zi_pictures.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the window hidden, then lets messages and button presses drive it. The settings message
// fills the limits, turns the tiles face down and shows the window; a deal press sends currency
// and bet and marks the round open; the result message closes the round, turns the tiles up and
// writes points and outcome. The handlers share the scene's m_TuiTongZi record, and they return
// early while the window has not been built. The bet is clamped to the chosen currency's limits
// after each change, before the labels are refreshed.
constexpr int32_t kCurrencyFirstId = 61111;
constexpr int32_t kStepFirstId = 61121;
constexpr int32_t kDealId = 61131;
constexpr int32_t kCloseId = 61132;
constexpr int32_t kPlainPicture = -2;
// A panel's picture code is this base minus the picture index, so picture 6 becomes -30006.
// kPlainPicture is used instead when a picture does not load.
constexpr int32_t kPictureCodeBase = -30000;
constexpr int32_t kBackgroundPicture = 0;
constexpr int32_t kFaceDownPicture = 11;
constexpr uint32_t kBodyColour = 0xFF1E1A16;
constexpr uint32_t kTileColour = 0xFFF3EBD0;
constexpr uint32_t kTileTextColour = 0xFF101010;
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr uint32_t kNoBackground = 0x77777777;
// Indexed by control id minus kStepFirstId. The first four captions below must stay in the same
// order as these amounts; captions 4 and 5 belong to the minimum and maximum buttons.
constexpr int32_t kSteps[4] = {-1000, -100, 100, 1000};
constexpr const char* kStepCaptions[6] = {"-1000", "-100", "+100", "+1000", "Min", "Max"};

// Panels and texts of this window sit at window pixels: the constructors' design scaling is undone.
template <typename T> T* Unscaled(T* p, float fX, float fY, float fWidth, float fHeight) {
    // Must run after the constructor, since it overwrites the position and size that the
    // constructor scaled.
    p->SetPosition(fX, fY);
    p->SetSize(fWidth, fHeight);
    return p;
}

SText* AddText(SControl* pParent, const char* szText, uint32_t dwColour, float fX, float fY, float fWidth,
               float fHeight = 16.0f) {
    auto* p = Unscaled(new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, fHeight, 0, kNoBackground, 1, 0), fX,
                       fY, fWidth, fHeight);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Called only for codes other than 0, as the result handler treats 0 as success first. Code 1 and
// unknown codes share the default text.
const char* ErrorText(int32_t nCode) {
    switch (nCode) {
    case 2:
        return GetStringById(2102, "This currency is not available");
    case 3:
        return GetStringById(2103, "Bet out of range");
    case 4:
        return GetStringById(2104, "Not enough funds");
    case 5:
        return GetStringById(2105, "Please wait a moment");
    case 6:
        return GetStringById(2106, "Go back to the dealer and try again");
    case 7:
        return GetStringById(2107, "Balance would exceed the limit");
    default:
        return GetStringById(2101, "Not open right now");
    }
}

} // namespace

// nPoints counts half points, so the whole part is nPoints / 2 and an odd count adds .5: 17 prints
// as 8.5 and 16 as 8.0. A null name prints as empty text.
void FormatTuiTongZiPoints(char* szOut, size_t uSize, const char* szName, int32_t nPoints) {
    FormatDataText(szOut, uSize, GetStringById(2097, "%s: %d.%d pts"), "%s: %d.%d pts", szName != nullptr ? szName : "",
                   nPoints / 2, (nPoints & 1) != 0 ? 5 : 0);
}

void KXFieldScene::BuildTuiTongZiWindow() {
    TuiTongZiState& s = m_TuiTongZi;
    // Cleared first, so that without a control container the pointer is null and the other methods
    // of this window do nothing.
    m_pTuiTongZiWindow = nullptr;
    if (m_pControlContainer == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = Unscaled(new SPanel(kPlainPicture, 0, 0, 420, 330, kBodyColour, 4), 0, 0, 420, 330);
    pRoot->SetControlId(kTuiTongZiWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // Centred across and 18 percent down the screen: at 1024 by 768 the corner is at 302, 138.24.
    // It replaces the 0, 0 given at creation.
    pRoot->SetPosition((GetRenderWidth() - 420.0f) / 2.0f, GetRenderHeight() * 0.18f);
    m_pTuiTongZiWindow = pRoot;

    AddText(pRoot, GetStringById(2086, "Tui Tong Zi"), kCasinoGold, 10, 8, 400, 18);
    for (int i = 0; i < 3; ++i) {
        char szName[32];
        GetCurrencyName(i, szName, sizeof(szName));
        s.currencyButtons[i] =
            AddCasinoFlatButton(pRoot, pListener, kCurrencyFirstId + i, 10.0f + 100.0f * float(i), 34, 90, 22, szName);
    }
    s.betLabel = AddText(pRoot, "", kCasinoLight, 10, 66, 400);
    for (int i = 0; i < 6; ++i) {
        s.stepButtons[i] = AddCasinoFlatButton(pRoot, pListener, kStepFirstId + i, 10.0f + 66.0f * float(i), 88, 62, 22,
                                               kStepCaptions[i]);
    }
    for (int nSide = 0; nSide < 2; ++nSide) {
        s.pointsLabels[nSide] = AddText(pRoot, "", kCasinoLight, 20.0f + 200.0f * float(nSide), 126, 190);
        for (int k = 0; k < 2; ++k) {
            const float fX = 20.0f + 200.0f * float(nSide) + 64.0f * float(k);
            auto* pTile = Unscaled(new SPanel(kPlainPicture, fX, 148, 56, 76, kTileColour, 4), fX, 148, 56, 76);
            pTile->m_bTakesMouse = 0;
            pRoot->AddChild(pTile);
            // Slots 0 and 1 are the player's tiles and 2 and 3 the banker's; SetTuiTongZiTile and
            // the result handler rely on this order. Slot 3 is side 1, tile 1, at x = 20 + 200 +
            // 64 = 284.
            s.tilePanels[2 * nSide + k] = pTile;
            s.tileTexts[2 * nSide + k] = AddText(pTile, "", kTileTextColour, 4, 30, 50);
        }
    }
    s.statusLabel = AddText(pRoot, "", kCasinoGold, 10, 236, 400);
    s.feeLabel = AddText(pRoot, "", kGrey, 10, 258, 400);
    s.dealButton = AddCasinoFlatButton(pRoot, pListener, kDealId, 90, 288, 100, 28, GetStringById(2092, "Deal"));
    s.closeButton = AddCasinoFlatButton(pRoot, pListener, kCloseId, 230, 288, 100, 28, GetStringById(2093, "Close"));
    // Stays hidden until the settings message arrives, because the limits and offered currencies
    // are not known before it.
    pRoot->SetVisible(0);
}

void KXFieldScene::ClampTuiTongZiBet() {
    TuiTongZiState& s = m_TuiTongZi;
    const int32_t c = std::clamp(s.currency, 0, 2);
    // The maximum is applied last, so it wins if the minimum is ever larger; std::clamp would be
    // undefined for such a pair. With limits 100 and 5000, a bet of 7000 becomes 5000 and a bet of
    // 0 becomes 100.
    s.bet = std::min(std::max(s.bet, s.minBet[c]), s.maxBet[c]);
}

void KXFieldScene::RefreshTuiTongZiWindow() {
    TuiTongZiState& s = m_TuiTongZi;
    if (m_pTuiTongZiWindow == nullptr) {
        return;
    }
    // The currency names are read once and kept in the record, so later refreshes reuse them.
    if (!s.currencyNamesRead) {
        for (int i = 0; i < 3; ++i) {
            GetCurrencyName(i, s.currencyNames[i], sizeof(s.currencyNames[i]));
        }
        s.currencyNamesRead = true;
    }
    for (int i = 0; i < 3; ++i) {
        SFlatButton* p = s.currencyButtons[i];
        if (p == nullptr) {
            continue;
        }
        p->SetVisible(s.offered[i] != 0 ? 1 : 0);
        p->SetText(s.currencyNames[i]);
        p->SetSelected(i == s.currency ? 1 : 0);
        p->Refresh();
    }
    // Only the minimum and maximum captions come from the string table; the four amounts keep the
    // captions given at the build.
    if (s.stepButtons[4] != nullptr) {
        s.stepButtons[4]->SetText(GetStringById(2109, "Min"));
    }
    if (s.stepButtons[5] != nullptr) {
        s.stepButtons[5]->SetText(GetStringById(2110, "Max"));
    }
    const int32_t c = std::clamp(s.currency, 0, 2);
    char szLine[128];
    if (s.betLabel != nullptr) {
        FormatDataText(szLine, sizeof(szLine), GetStringById(2094, "Bet: %d   (min %d, max %d)"),
                       "Bet: %d   (min %d, max %d)", s.bet, s.minBet[c], s.maxBet[c]);
        s.betLabel->SetText(szLine, 0);
    }
    if (s.feeLabel != nullptr) {
        // The threshold is in half points like the scores, so 16 is shown as 8 points.
        FormatDataText(szLine, sizeof(szLine), GetStringById(2108, "Fee: %d%% on wins of %d points or more"),
                       "Fee: %d%% on wins of %d points or more", s.feePercent, s.feeThreshold / 2);
        s.feeLabel->SetText(szLine, 0);
    }
}

void KXFieldScene::SetTuiTongZiTile(int32_t nSlot, int32_t nValue) {
    TuiTongZiState& s = m_TuiTongZi;
    if (nSlot < 0 || nSlot > 3 || s.tilePanels[nSlot] == nullptr || s.tileTexts[nSlot] == nullptr) {
        return;
    }
    // Values above 9 are treated like negative ones and show the face-down tile.
    if (nValue > 9) {
        nValue = -1;
    }
    // Faces 0..9 use pictures 1..10, because picture 0 is the window background. Value 5 gives
    // picture 6.
    const int32_t nPicture = nValue < 0 ? kFaceDownPicture : nValue + 1;
    const bool bLoaded = LoadTuiTongZiPicture(nPicture);
    s.tilePanels[nSlot]->SetPicture(bLoaded ? kPictureCodeBase - nPicture : kPlainPicture);
    char szText[32] = "";
    // Text stands in only when the face picture did not load. A loaded picture or a face-down tile
    // gets empty text, which also removes the words of the previous round.
    if (nValue > 0 && !bLoaded) {
        FormatDataText(szText, sizeof(szText), GetStringById(2095, "%d Dots"), "%d Dots", nValue);
    } else if (nValue == 0 && !bLoaded) {
        // The table text is passed as an argument, not as the format, so a percent sign in it is
        // printed as it is.
        std::snprintf(szText, sizeof(szText), "%s", GetStringById(2096, "White"));
    }
    s.tileTexts[nSlot]->SetText(szText, 0);
}

int32_t KXFieldScene::OnTuiTongZiControl(int32_t nId) {
    TuiTongZiState& s = m_TuiTongZi;
    if (m_pTuiTongZiWindow == nullptr) {
        return 1;
    }
    if (nId >= kCurrencyFirstId && nId < kCurrencyFirstId + 3) {
        if (s.offered[nId - kCurrencyFirstId] != 0) {
            s.currency = nId - kCurrencyFirstId;
            ClampTuiTongZiBet();
            RefreshTuiTongZiWindow();
        }
    } else if (nId >= kStepFirstId && nId < kStepFirstId + 6) {
        const int32_t c = std::clamp(s.currency, 0, 2);
        const int32_t nStep = nId - kStepFirstId;
        if (nStep < 4) {
            // Added in 64 bits and clamped before it is narrowed: a bet at the top of the range never wraps.
            const int64_t n =
                std::min<int64_t>(std::max<int64_t>(int64_t(s.bet) + kSteps[nStep], s.minBet[c]), s.maxBet[c]);
            // n already lies within the limits, so the narrowing loses nothing. With a minimum of
            // 10, a bet of 100 and the -1000 step give -900, which becomes 10.
            s.bet = int32_t(n);
        } else {
            s.bet = nStep == 4 ? s.minBet[c] : s.maxBet[c];
        }
        ClampTuiTongZiBet();
        RefreshTuiTongZiWindow();
    } else if (nId == kDealId) {
        const uint32_t now = GetUIGameTime();
        // Two holds count from the last send. The longer wait for an answer applies only while
        // roundOpen is set; kTuiTongZiDealHoldMs applies even after the answer has come, so a
        // quick reply does not allow an immediate second deal.
        if ((s.roundOpen && now < s.sentAt + kTuiTongZiUnansweredHoldMs) || now < s.sentAt + kTuiTongZiDealHoldMs) {
            return 1;
        }
        MsgTuiTongZiBet msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_TuiTongZiBet;
        msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
        msg.m_nCurrency = s.currency;
        msg.m_nBet = s.bet;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        s.roundOpen = true;
        s.sentAt = now;
    } else if (nId == kCloseId) {
        m_pTuiTongZiWindow->SetVisible(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveTuiTongZiOpen(const uint8_t* pMessage) {
    TuiTongZiState& s = m_TuiTongZi;
    if (m_pTuiTongZiWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgTuiTongZiState msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    for (int i = 0; i < 3; ++i) {
        s.offered[i] = msg.m_anOffered[i];
        s.minBet[i] = msg.m_anMinBet[i];
        s.maxBet[i] = msg.m_anMaxBet[i];
    }
    s.feePercent = msg.m_nFeePercent;
    s.feeThreshold = msg.m_nFeeThreshold;
    // An offered currency survives a new settings message; otherwise the first offered one is
    // taken, or 0 when there is none. The index must be valid before the minimum bet is read
    // below.
    if (s.currency < 0 || s.currency > 2 || s.offered[s.currency] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.offered[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    // Only a bet that was never set starts at the minimum. An earlier bet is kept and merely
    // clamped to the new limits.
    if (s.bet <= 0) {
        s.bet = s.minBet[s.currency];
    }
    ClampTuiTongZiBet();
    // The tiles, points and status of the previous round are wiped before the window is shown
    // again.
    for (int nSlot = 0; nSlot < 4; ++nSlot) {
        SetTuiTongZiTile(nSlot, -1);
    }
    if (s.pointsLabels[0] != nullptr) {
        s.pointsLabels[0]->SetText(GetStringById(2087, "Player"), 0);
    }
    if (s.pointsLabels[1] != nullptr) {
        s.pointsLabels[1]->SetText(GetStringById(2088, "Banker"), 0);
    }
    if (s.statusLabel != nullptr) {
        s.statusLabel->SetText("", 0);
    }
    // The background is loaded at opening, not at the build, and tried again at each opening. The
    // cast is needed because SetPicture is called on an SPanel; if it fails, the background is
    // left alone.
    if (auto* pRoot = dynamic_cast<SPanel*>(m_pTuiTongZiWindow)) {
        pRoot->SetPicture(LoadTuiTongZiPicture(kBackgroundPicture) ? kPictureCodeBase - kBackgroundPicture
                                                                   : kPlainPicture);
    }
    s.roundOpen = false;
    RefreshTuiTongZiWindow();
    m_pTuiTongZiWindow->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveTuiTongZiResult(const uint8_t* pMessage) {
    TuiTongZiState& s = m_TuiTongZi;
    // Cleared before the checks, so a refusal or an early return also ends the wait for an answer.
    s.roundOpen = false;
    if (m_pTuiTongZiWindow == nullptr || s.statusLabel == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgTuiTongZiResult msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // A refusal changes only the status text; tiles and points stay as they were.
    if (msg.m_nCode != 0) {
        s.statusLabel->SetText(ErrorText(msg.m_nCode), 0);
        return 1;
    }
    SetTuiTongZiTile(0, msg.m_anPlayerTiles[0]);
    SetTuiTongZiTile(1, msg.m_anPlayerTiles[1]);
    SetTuiTongZiTile(2, msg.m_anBankerTiles[0]);
    SetTuiTongZiTile(3, msg.m_anBankerTiles[1]);
    char szPoints[64];
    if (s.pointsLabels[0] != nullptr) {
        FormatTuiTongZiPoints(szPoints, sizeof(szPoints), GetStringById(2087, "Player"), msg.m_nPlayerPoints);
        s.pointsLabels[0]->SetText(szPoints, 0);
    }
    if (s.pointsLabels[1] != nullptr) {
        FormatTuiTongZiPoints(szPoints, sizeof(szPoints), GetStringById(2088, "Banker"), msg.m_nBankerPoints);
        s.pointsLabels[1]->SetText(szPoints, 0);
    }
    char szStatus[160];
    uint32_t dwColour = kCasinoGold;
    // Outcome 1 is a win and 0 a loss; any other value is reported as a push with the bet
    // returned.
    if (msg.m_nOutcome == 1) {
        char szPaid[48];
        char szNet[48];
        char szFee[48];
        // The amount paid includes the stake, added in 64 bits: stake 1000 and net 950 show 1,950
        // in value.
        FormatGroupedNumber(szPaid, sizeof(szPaid), int64_t(msg.m_nStake) + msg.m_nNet);
        // The plus sign takes the first byte, so the number is written from the second and its
        // buffer size is one less.
        szNet[0] = '+';
        FormatGroupedNumber(szNet + 1, sizeof(szNet) - 1, msg.m_nNet);
        FormatGroupedNumber(szFee, sizeof(szFee), msg.m_nFee);
        FormatDataText(szStatus, sizeof(szStatus), GetStringById(2920, "Paid %s (net %s, fee %s)"),
                       "Paid %s (net %s, fee %s)", szPaid, szNet, szFee);
        dwColour = kGreen;
    } else if (msg.m_nOutcome == 0) {
        FormatDataText(szStatus, sizeof(szStatus), GetStringById(2099, "You lose %d"), "You lose %d", msg.m_nStake);
        dwColour = kCasinoRed;
    } else {
        std::snprintf(szStatus, sizeof(szStatus), "%s", GetStringById(2100, "Push - bet returned"));
    }
    s.statusLabel->SetTextColor(dwColour);
    s.statusLabel->SetText(szStatus, 0);
    // There are no reels to wait for here, so the result is shown at once and not queued as on the
    // slot machine.
    ShowCasinoResult(m_pTuiTongZiWindow, msg.m_nCurrency, msg.m_nStake, msg.m_nNet);
    return 1;
}
