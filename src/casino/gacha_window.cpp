// The prize machine window: its build, the refresh of every text, cell and button from the record, the
// machine's animation frame, the won prize's highlight and the refusal texts.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/extra_picture_load.h"
#include "casino/gacha_state.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Draws the machine window from one shared record, m_Gacha, which holds both the last messages and
// the pointers to the controls. BuildGachaWindow has to run first: it clears the record, creates
// the controls hidden and stores their pointers. RefreshGachaWindow then derives each text, cell
// and button from the record without changing it, so it can be repeated after any change. It calls
// HighlightGachaPrize once the prize cells have been shown or hidden, because the highlight
// depends on their visibility. SetGachaMachineFrame works apart from the refresh and swaps only
// the machine's picture.
constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kLight = 0xFFF2EEE6;
constexpr uint32_t kPale = 0xFFE0E0E0;
constexpr uint32_t kMuted = 0xFFA89F92;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kBlue = 0xFF9CD8FF;
constexpr uint32_t kRareFrame = 0xFF6A4A18;
constexpr uint32_t kBackdrop = 0xE01E1A16;
constexpr uint32_t kDivider = 0xFF3A322A;
constexpr uint32_t kMachinePlain = 0xFF2A241D;
constexpr uint32_t kMachineFrame = 0xFF7A5E36;
constexpr uint32_t kNoBackground = 0x77777777;
// Picture code for controls that show just their colour; the machine picture also falls back to it
// when its image cannot be loaded.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr int32_t kPrizeGridKind = 55;
constexpr float kCell = 35.0f;
// Effect code that RefreshGachaWindow writes into a copied item so that a cell of a multi-play
// carries its amount.
constexpr int32_t kStackEffect = 61;
// The field scene's window anchor: the window goes right after it in the child list.
constexpr int32_t kFieldWindowAnchorId = 6000011;

SText* AddText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment = 0) {
    auto* p = new SText(kPlainPicture, "", dwColour, fX, fY, fWidth, 16, 0, kNoBackground, 1, nAlignment);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// The frames and the backdrop share their area with item cells, so the mouse flag is cleared to
// keep these panels from taking the pointer from the cells.
SPanel* AddPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    auto* p = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Makes a one-item grid. The id tells the listener which cell an event came from, so cells in a
// series get consecutive ids.
SGridControl* AddCell(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fSize) {
    auto* p = new SGridControl(-1, 1, 1, fX, fY, fSize, fSize, 0);
    p->SetControlId(nId);
    p->m_nGridKind = kPrizeGridKind;
    p->m_bShowEmptyCells = 1;
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

void Show(SControl* p, bool bVisible) {
    if (p != nullptr) {
        p->SetVisible(bVisible ? 1 : 0);
    }
}

void Enable(SControl* p, bool bEnabled) {
    if (p != nullptr) {
        p->SetEnabled(bEnabled ? 1 : 0);
    }
}

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p != nullptr) {
        p->SetTextColor(dwColour);
        p->SetText(szText, 0);
    }
}

// Scales a design coordinate to the rendered size: with a design width of 1024 and a render width
// of 2048, 34 becomes 68. The build passes raw design numbers to the constructors; this is for
// controls moved afterwards. A design size that is not set falls back to 1024 by 768, which also
// avoids dividing by zero.
float DesignX(float f) {
    const float fDesign = g_fDesignWidth > 0.0f ? g_fDesignWidth : 1024.0f;
    return f * GetRenderWidth() / fDesign;
}
float DesignY(float f) {
    const float fDesign = g_fDesignHeight > 0.0f ? g_fDesignHeight : 768.0f;
    return f * GetRenderHeight() / fDesign;
}

// Item n of a "|"-list text used as a format, checked against the same item of the default.
void FormatListItem(char* szOut, size_t uSize, int nId, const char* szDefault, int32_t nItem, int32_t a, int32_t b) {
    char szItem[128];
    char szDefaultItem[128];
    // Both lists are cut at the same zero-based index, so the loaded item is checked against the
    // default that takes the same arguments.
    GetListItem(GetStringById(nId, szDefault), nItem, szItem, sizeof(szItem));
    GetListItem(szDefault, nItem, szDefaultItem, sizeof(szDefaultItem));
    FormatDataText(szOut, uSize, szItem, szDefaultItem, a, b);
}

const char* ItemName(int32_t nCode) {
    return GetItemDef(nCode).m_szName;
}

// The pity and bag-full notes of a result.
void Notes(SText* pStatus, bool bPity, bool bBagFull) {
    char szNotes[256] = "";
    if (bPity) {
        std::snprintf(szNotes, sizeof(szNotes), "%s", GetStringById(2678, "Pity prize!"));
    }
    if (bBagFull) {
        // The bag note goes after the pity note, with a space only when there is one. The first
        // note is cut to the buffer at most, so at least one byte is left for the terminator.
        const size_t uUsed = std::strlen(szNotes);
        std::snprintf(szNotes + uUsed, sizeof(szNotes) - uUsed, "%s%s", uUsed > 0 ? " " : "",
                      GetStringById(2675, "Your bag was full: the prize was sent to your mailbox (/mail)."));
    }
    // With neither flag set this writes an empty text, which clears an earlier note or refusal.
    // Red wins over gold when both notes are present.
    SetLine(pStatus, szNotes, bBagFull ? kRed : kGold);
}

} // namespace

void GetGachaErrorText(char* szOut, size_t uSize, int32_t nCode, int32_t nBagSlots) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Emptied before the code is looked at, so a code outside -10 to -1 leaves a valid empty
    // string.
    szOut[0] = '\0';
    static constexpr const char* kFirst =
        "The machine is not open yet.|Go back to the machine.|Not enough tickets.|Not enough gold.|Today's plays are "
        "used up.";
    static constexpr const char* kSecond = "Please wait a moment.|You cannot play now (dead, trading or own shop).|The "
                                           "machine has no prizes.|That cannot be done.";
    if (nCode >= -5 && nCode <= -1) {
        // Turns the code into a zero-based list position: -1 gives item 0 and -4 gives item 3,
        // "Not enough gold."
        GetListItem(GetStringById(2676, kFirst), -nCode - 1, szOut, uSize);
    } else if (nCode >= -9 && nCode <= -6) {
        // The second list starts again at 0 for -6, so -8 gives item 2, "The machine has no
        // prizes." A new code needs its text at the matching position of the right list.
        GetListItem(GetStringById(2677, kSecond), -nCode - 6, szOut, uSize);
    } else if (nCode == -10) {
        FormatStringById(szOut, uSize, 2229, "Free %d slots in your bag first.", nBagSlots);
    }
}

void KXFieldScene::BuildGachaWindow() {
    GachaWindowState& s = m_Gacha;
    // Cleared before the container test, so without a container the pointers stay null and the
    // refresh, frame and highlight methods have nothing to draw on.
    s = GachaWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = new SFlatWindow(0, 0, 660, 540, 30, kWindowColour);
    pRoot->SetControlId(kGachaWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    s.window = pRoot;

    s.title = AddText(pRoot, 10, 8, 400, kGold);
    s.closeButton = AddCasinoFlatButton(pRoot, pListener, kGachaCloseId, 618, 3, 36, 28, "X");
    s.resultLine = AddText(pRoot, 22, 310, 284, kGold, 1);
    // The four edges of the prize highlight start as hidden one-unit panels; HighlightGachaPrize
    // gives them their place and size.
    for (SPanel*& p : s.bars) {
        p = AddPanel(pRoot, 0, 0, 1, 1, kGold);
        p->SetVisible(0);
    }
    s.singleCell = AddCell(pRoot, pListener, kGachaSingleCellId, 132, 236, 64);
    // Centres a row of five cells on x 164, the middle of the machine picture. Four steps of 52
    // plus one cell of 35 make 243, so the row starts at 42.5.
    const float fX0 = 164.0f - (208.0f + kCell) / 2.0f;
    for (int k = 0; k < kGachaMultiShown; ++k) {
        // Five cells to a row: k = 7 is column 2 of row 1, at x 146.5 and y 244.
        const float fX = fX0 + float(k % 5) * 52.0f;
        const float fY = 194.0f + float(k / 5) * 50.0f;
        s.multiCells[k] = AddCell(pRoot, pListener, kGachaMultiCellFirstId + k, fX, fY, kCell);
        s.multiCells[k]->SetVisible(0);
    }
    // A separate loop adds the frames after all the cells, since later children are drawn beneath
    // earlier ones. Each frame reaches 4 units past its cell, and that rim is what shows. The
    // positions must match those of the loop above.
    for (int k = 0; k < kGachaMultiShown; ++k) {
        const float fX = fX0 + float(k % 5) * 52.0f;
        const float fY = 194.0f + float(k / 5) * 50.0f;
        s.multiFrames[k] = AddPanel(pRoot, fX - 4, fY - 4, kCell + 8, kCell + 8, kRareFrame);
        s.multiFrames[k]->SetVisible(0);
    }
    // Added after the result text and result cells so that it lies beneath them, and before the
    // machine picture so that it lies above that.
    s.backdrop = AddPanel(pRoot, 34, 228, 260, 104, kBackdrop);
    // The wide and the narrow button share one id, so the listener handles a single play the same
    // way for both. The refresh shows exactly one of them.
    s.playWide = AddCasinoFlatButton(pRoot, pListener, kGachaPlayId, 14, 350, 300, 32, GetStringById(2666, "Play"));
    s.playNarrow = AddCasinoFlatButton(pRoot, pListener, kGachaPlayId, 14, 350, 146, 32, GetStringById(2666, "Play"));
    s.playNarrow->SetVisible(0);
    s.multiPlay = AddCasinoFlatButton(pRoot, pListener, kGachaMultiPlayId, 168, 350, 146, 32, "");
    s.multiPlay->SetVisible(0);
    for (int k = 0; k < 4; ++k) {
        s.infoLines[k] = AddText(pRoot, 16, 390.0f + 20.0f * float(k), 300, kPale);
    }
    s.statusLine = AddText(pRoot, 16, 514, 632, kMuted);
    s.heading = AddText(pRoot, 340, 40, 306, kGold);
    // Centres a 35-unit cell in a 50-unit box, leaving 7.5 on each side.
    const float m = (50.0f - kCell) / 2.0f;
    for (int k = 0; k < kGachaPrizeSlots; ++k) {
        // Columns are 62 apart and rows 70: k = 7 has its box at 468, 138, its cell at 475.5,
        // 145.5 and its label at y 192.
        const float bx = 344.0f + float(k % 5) * 62.0f;
        const float by = 68.0f + float(k / 5) * 70.0f;
        s.prizeLabels[k] = AddText(pRoot, bx - 6, by + 54, 62, kPale, 1);
        s.prizeCells[k] = AddCell(pRoot, pListener, kGachaPrizeCellFirstId + k, bx + m, by + m, kCell);
    }
    for (int k = 0; k < kGachaPrizeSlots; ++k) {
        const float bx = 344.0f + float(k % 5) * 62.0f;
        const float by = 68.0f + float(k / 5) * 70.0f;
        s.prizeFrames[k] = AddPanel(pRoot, bx + m - 4, by + m - 4, kCell + 8, kCell + 8, kRareFrame);
    }
    AddPanel(pRoot, 328, 40, 1, 464, kDivider);
    // The picture comes near the end to stay beneath the result controls. The frame panel after it
    // is one unit larger on each side, so only a thin border of it is seen.
    s.machinePicture = AddPanel(pRoot, 14, 40, 300, 300, kMachinePlain);
    AddPanel(pRoot, 13, 39, 302, 302, kMachineFrame);

    pRoot->SetVisible(0);
    // Without the anchor the window keeps the place AddControl gave it.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kFieldWindowAnchorId)) {
        MoveNodeAfter(pRoot, pAnchor);
    }
}

void KXFieldScene::SetGachaMachineFrame(int32_t nFrame) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr || s.machinePicture == nullptr) {
        return;
    }
    // Kind 1 uses pictures 450 to 485, other kinds 400 to 435. The clamp keeps a frame outside 0
    // to 35 within its own range: frame 40 of kind 1 gives 485.
    const int32_t nPicture = (s.state.m_nKind == 1 ? 450 : 400) + std::clamp(nFrame, 0, kGachaAnimSteps - 1);
    if (LoadExtraPicture(nPicture)) {
        s.machinePicture->SetPicture(kExtraPictureCodeBase - nPicture);
        // White replaces the plain colour that the build or a failed load left on the sprite.
        s.machinePicture->m_Sprite.m_dwColor = 0xFFFFFFFF;
    } else {
        s.machinePicture->SetPicture(kPlainPicture);
        s.machinePicture->m_Sprite.m_dwColor = kMachinePlain;
    }
}

// Frames one prize cell with the four bars. An index outside the list, such as the -1 the refresh
// passes when no single win is shown, or a hidden cell takes the bars away instead.
void KXFieldScene::HighlightGachaPrize(int32_t nIndex) {
    GachaWindowState& s = m_Gacha;
    SGridControl* pCell = nIndex >= 0 && nIndex < kGachaPrizeSlots ? s.prizeCells[nIndex] : nullptr;
    if (pCell == nullptr || pCell->IsVisible() == 0) {
        for (SPanel* p : s.bars) {
            Show(p, false);
        }
        return;
    }
    // Starts from the cell's current position and size, with no design scaling applied here. For a
    // cell at 100, 200 of size 35 the outline starts at 98, 198 and is 39 square.
    const float X = pCell->m_fX - 2;
    const float Y = pCell->m_fY - 2;
    const float W = pCell->m_fWidth + 4;
    const float H = pCell->m_fHeight + 4;
    // Top, bottom, left and right strips, each 2 thick and just outside the cell: in the example
    // above the bottom strip lies at y 235, where the cell ends.
    const float aPlace[4][4] = {{X, Y, W, 2}, {X, Y + H - 2, W, 2}, {X, Y, 2, H}, {X + W - 2, Y, 2, H}};
    for (int i = 0; i < 4; ++i) {
        if (s.bars[i] == nullptr) {
            continue;
        }
        s.bars[i]->SetPosition(aPlace[i][0], aPlace[i][1]);
        s.bars[i]->SetSize(aPlace[i][2], aPlace[i][3]);
        s.bars[i]->SetVisible(1);
    }
}

void KXFieldScene::RefreshGachaWindow() {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr) {
        return;
    }
    const MsgGachaState& st = s.state;
    char szLine[256];
    char szItem[128];

    // Title.
    GetListItem(GetStringById(2665, "Gacha Machine|Claw Machine"), st.m_nKind == 1 ? 1 : 0, szItem, sizeof(szItem));
    char szName[kGachaNameBytes + 1] = {};
    // Copies one byte less than the field into a zeroed, larger buffer, so the name is terminated
    // even if the message holds no terminator.
    std::memcpy(szName, st.m_szName, kGachaNameBytes - 1);
    if (szName[0] != '\0') {
        std::snprintf(szLine, sizeof(szLine), "%s - %s", szItem, szName);
    } else {
        std::snprintf(szLine, sizeof(szLine), "%s", szItem);
    }
    SetLine(s.title, szLine, kGold);

    // Cost.
    char szCost[160] = "";
    if (st.m_nTicketItem > 0 && st.m_nTicketsPerPlay > 0) {
        std::snprintf(szCost, sizeof(szCost), "%s x%d", ItemName(st.m_nTicketItem), st.m_nTicketsPerPlay);
    }
    if (st.m_nGoldPerPlay > 0) {
        char szGold[48];
        FormatGroupedNumber(szGold, sizeof(szGold), st.m_nGoldPerPlay);
        // Gold is appended to the ticket part, joined by " + " when there is one, as in "Coin x2 +
        // 500 gold".
        const size_t uUsed = std::strlen(szCost);
        std::snprintf(szCost + uUsed, sizeof(szCost) - uUsed, "%s%s %s", uUsed == 0 ? "" : " + ", szGold,
                      GetStringById(2668, "gold"));
    }
    // Neither tickets nor gold are asked for, so the cost reads as free.
    if (szCost[0] == '\0') {
        std::snprintf(szCost, sizeof(szCost), "%s", GetStringById(2679, "Free"));
    }
    FormatStringById(szLine, sizeof(szLine), 2667, "Cost per play: %s", szCost);
    SetLine(s.infoLines[0], szLine, kPale);

    // A machine without a ticket item counts as having enough, so the ticket test cannot block its
    // button.
    const bool bEnoughTickets = !(st.m_nTicketItem > 0 && st.m_nTicketsOwned < st.m_nTicketsPerPlay);
    szLine[0] = '\0';
    if (st.m_nTicketItem >= 1) {
        std::snprintf(szLine, sizeof(szLine), "%s: %d", ItemName(st.m_nTicketItem), st.m_nTicketsOwned);
    }
    SetLine(s.infoLines[1], szLine, bEnoughTickets ? kLight : kRed);

    // A limit below 1 means unlimited. The second list item then has one number, and the 0 passed
    // along with it is not printed.
    const bool bNoLimit = st.m_nDailyLimit < 1;
    if (bNoLimit) {
        FormatListItem(szLine, sizeof(szLine), 2669, "Today %d / %d|Today %d", 1, st.m_nPlaysToday, 0);
    } else {
        FormatListItem(szLine, sizeof(szLine), 2669, "Today %d / %d|Today %d", 0, st.m_nPlaysToday, st.m_nDailyLimit);
    }
    SetLine(s.infoLines[2], szLine, bNoLimit || st.m_nPlaysToday < st.m_nDailyLimit ? kMuted : kRed);

    if (st.m_nPityThreshold < 1) {
        SetLine(s.infoLines[3], "", kMuted);
    } else {
        // Subtracted in 64 bits so that extreme message values cannot overflow. Threshold 50 with
        // counter 47 gives 3; a counter at or past the threshold still gives 1.
        const int64_t nLeft = std::max<int64_t>(int64_t(st.m_nPityThreshold) - st.m_nPityCounter, 1);
        FormatStringById(szLine, sizeof(szLine), 2671, "A rare prize at the latest in %d plays", int(nLeft));
        SetLine(s.infoLines[3], szLine, kBlue);
    }
    SetLine(s.heading, GetStringById(2672, "Prizes and chances (point at a prize for its name)"), kGold);

    // The prize list.
    const int32_t n = std::clamp(st.m_nPrizeCount, 0, kGachaPrizeSlots);
    // Goes through all slots, not just the first n, so that prizes left from a longer list are
    // hidden.
    for (int k = 0; k < kGachaPrizeSlots; ++k) {
        const bool bShown = k < n;
        const GachaPrize& prize = st.m_aPrizes[k];
        Show(s.prizeCells[k], bShown);
        Show(s.prizeLabels[k], bShown);
        Show(s.prizeFrames[k], bShown && prize.m_nRare != 0);
        if (!bShown) {
            continue;
        }
        if (s.prizeCells[k] != nullptr) {
            // Emptied first because the cell may still hold the item of the previous refresh.
            s.prizeCells[k]->Clear();
            s.prizeCells[k]->AddItem(&prize.m_item, 0, 0);
        }
        // Chances are in hundredths of a percent: 1250 prints as 12.50% and 5 as 0.05%. The amount
        // is put in front only from 2 upwards.
        if (prize.m_nAmount < 2) {
            std::snprintf(szLine, sizeof(szLine), "%d.%02d%%", prize.m_nChance / 100, prize.m_nChance % 100);
        } else {
            std::snprintf(szLine, sizeof(szLine), "x%d %d.%02d%%", prize.m_nAmount, prize.m_nChance / 100,
                          prize.m_nChance % 100);
        }
        SetLine(s.prizeLabels[k], szLine, prize.m_nRare != 0 ? kGold : kPale);
    }

    // The result.
    const bool bSingleShown = s.resultShown && !s.lastWasMulti && s.singleResult.m_nResult == 1;
    const int32_t nMulti = s.resultShown && s.lastWasMulti && s.multiResult.m_nResult == 1
                               ? std::clamp(s.multiResult.m_nPrizeCount, 0, kGachaMultiShown)
                               : 0;
    Show(s.backdrop, bSingleShown || nMulti > 0);
    Show(s.resultLine, bSingleShown || nMulti > 0);
    Show(s.singleCell, bSingleShown);
    // Has to follow the prize list loop, since a cell that is still hidden would clear the
    // highlight.
    HighlightGachaPrize(bSingleShown ? s.singleResult.m_nPrizeIndex : -1);
    // The multi result needs room for two rows of cells, so the backdrop is placed again at each
    // refresh and returns to the single size afterwards.
    if (s.backdrop != nullptr) {
        if (nMulti > 0) {
            s.backdrop->SetPosition(DesignX(24), DesignY(184));
            s.backdrop->SetSize(DesignX(280), DesignY(152));
        } else {
            s.backdrop->SetPosition(DesignX(34), DesignY(228));
            s.backdrop->SetSize(DesignX(260), DesignY(104));
        }
    }
    bool bAnyRare = false;
    bool bAnyPity = false;
    for (int k = 0; k < kGachaMultiShown; ++k) {
        const bool bShown = k < nMulti;
        const GachaPrize& prize = s.multiResult.m_aPrizes[k];
        Show(s.multiCells[k], bShown);
        Show(s.multiFrames[k], bShown && prize.m_nRare != 0);
        if (!bShown) {
            continue;
        }
        bAnyRare = bAnyRare || prize.m_nRare != 0;
        bAnyPity = bAnyPity || (s.multiResult.m_anPityBits[k] & 1) != 0;
        // A copy, so that the effect added for display does not get into the kept result.
        ItemSlot shown = prize.m_item;
        // Written only when the first effect place is empty, so an item's own effect is not lost.
        // The value is one byte, so an amount of 300 is stored as 255.
        if (prize.m_nAmount > 1 && shown.m_aEffects[0].m_byCode == 0) {
            shown.m_aEffects[0].m_byCode = uint8_t(kStackEffect);
            shown.m_aEffects[0].m_byValue = uint8_t(std::min(prize.m_nAmount, 255));
        }
        if (s.multiCells[k] != nullptr) {
            s.multiCells[k]->Clear();
            s.multiCells[k]->AddItem(&shown, 0, 0);
        }
    }
    if (nMulti > 0) {
        // The line names the server's count, which may be above the ten cells shown.
        FormatStringById(szLine, sizeof(szLine), 2228, "You got %d prizes!", s.multiResult.m_nPrizeCount);
        SetLine(s.resultLine, szLine, bAnyRare ? kGold : kLight);
        Notes(s.statusLine, bAnyPity, s.multiResult.m_nBagFull != 0);
    }
    if (bSingleShown) {
        const MsgGachaResult& r = s.singleResult;
        if (s.singleCell != nullptr) {
            s.singleCell->Clear();
            s.singleCell->AddItem(&r.m_item, 0, 0);
        }
        FormatStringById(szLine, sizeof(szLine), 2674, "You got %s x%d!", ItemName(r.m_item.m_nItemCode), r.m_nAmount);
        SetLine(s.resultLine, szLine, r.m_nRare != 0 ? kGold : kLight);
        Notes(s.statusLine, r.m_nPity != 0, r.m_nBagFull != 0);
    }
    // With no win on show, the status line gives the last refusal or is emptied, which removes the
    // note of an earlier win.
    if (!bSingleShown && nMulti == 0) {
        if (s.lastResult < 0) {
            // Used only by the refusal that names bag slots. A positive count in the multi result
            // goes before the one in the machine state.
            const int32_t nBag =
                s.multiResult.m_nBagSlotsNeeded > 0 ? s.multiResult.m_nBagSlotsNeeded : st.m_nBagSlotsNeeded;
            GetGachaErrorText(szLine, sizeof(szLine), s.lastResult, nBag);
            SetLine(s.statusLine, szLine, kRed);
        } else {
            SetLine(s.statusLine, "", kMuted);
        }
    }

    // The Play buttons.
    const bool bLimitReached = st.m_nDailyLimit > 0 && st.m_nPlaysToday >= st.m_nDailyLimit;
    // A play needs an open machine, no request waiting, no running animation, at least one prize,
    // enough tickets and plays left today. CloseGachaWindow resets playPending and animating, so
    // neither keeps the button disabled after reopening.
    const bool bCanPlay =
        st.m_nOpen != 0 && s.playPending == 0 && !s.animating && n >= 1 && bEnoughTickets && !bLimitReached;
    // Counts outside 2 to 10 become 0, which hides the multi button and brings back the wide one.
    const int32_t nMultiPlays = st.m_nMultiPlays >= 2 && st.m_nMultiPlays <= 10 ? st.m_nMultiPlays : 0;
    Show(s.playWide, nMultiPlays == 0);
    Show(s.playNarrow, nMultiPlays > 0);
    Show(s.multiPlay, nMultiPlays > 0);
    Enable(s.playWide, bCanPlay);
    Enable(s.playNarrow, bCanPlay);
    if (nMultiPlays > 0 && s.multiPlay != nullptr) {
        FormatStringById(szLine, sizeof(szLine), 2227, "Play x%d", nMultiPlays);
        s.multiPlay->SetText(szLine);
        // The whole batch must be covered: at 3 tickets a play, 10 plays need 30, so 25 tickets
        // leave single plays enabled but not this button. The product is 64-bit to avoid overflow.
        const bool bTickets =
            !(st.m_nTicketItem > 0 && int64_t(st.m_nTicketsOwned) < int64_t(st.m_nTicketsPerPlay) * nMultiPlays);
        // All plays of the batch must fit in the day: with 12 of 20 used, 10 more would make 22
        // and the button is disabled.
        const bool bLimit = st.m_nDailyLimit < 1 || int64_t(st.m_nPlaysToday) + nMultiPlays <= st.m_nDailyLimit;
        Enable(s.multiPlay, bCanPlay && bTickets && bLimit);
    }
}
