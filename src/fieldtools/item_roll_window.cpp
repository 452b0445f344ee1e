// The premium box window: opening a box (3845), the roll request, the roll result (3846), the eight-second
// reel and the close; its state is the window itself, a member of the field scene.
#include "fieldtools/item_roll_window.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/core_rand.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "fieldtools/item_roll_state.h"
#include "fieldtools/premium_item_name.h"
#include "fieldtools/premium_texts.h"
#include "platform/base/clock.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

// Indexed through GradeIndex, so a grade outside 1 to 5 gets the first colour, white.
const uint32_t g_aItemRollGradeColors[5] = {0xFFFFFFFF, 0xFF05EDDA, 0xFFFE9B00, 0xFF950AB2, 0xFFFE0004};

namespace {

constexpr int32_t kRollGridKind = 5;
constexpr int kPremiumIdentityEffect = 203;
constexpr int16_t kPremiumBoxCode = 5381;
constexpr int16_t kPremiumKeyCode = 5382;
// Both messages check the box tier against this before it indexes g_aPremiumBoxTexts.
constexpr int kBoxTiers = 100;

// Null for a missing control and for one of another type; the window goes on working without it,
// so each use tests its pointer.
template <typename T> T* FindAs(SControlContainer* pControls, int32_t nId) {
    return pControls != nullptr ? dynamic_cast<T*>(pControls->FindControl(nId)) : nullptr;
}

void ResetGrid(SGridControl* pGrid) {
    if (pGrid != nullptr) {
        pGrid->Clear();
        pGrid->m_nGridKind = kRollGridKind;
    }
}

void SetText(SText* pText, const char* szText) {
    if (pText != nullptr) {
        pText->SetText(szText, 0);
    }
}

void SetColor(SText* pText, uint32_t dwColor) {
    if (pText != nullptr) {
        pText->SetTextColor(dwColor);
    }
}

// Builds an item for display that carries its tier as the value of effect 203, the same effect
// HasKey reads from the items in the inventory.
ItemSlot IdentityItem(int16_t nCode, int32_t nTier) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    SetItemEffect(s, kPremiumIdentityEffect, nTier);
    return s;
}

void SendHeaderOnly(uint16_t wType) {
    // The field scene's own value word, which is 0, is the header id of these two.
    MsgHeader msg{};
    msg.m_wSize = sizeof(msg);
    msg.m_wType = wType;
    msg.m_wId = 0;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

// The 0..4 frame of a grade 1..5; anything else gives 0.
int32_t GradeIndex(int32_t nGrade) {
    return nGrade >= 1 && nGrade <= 5 ? nGrade - 1 : 0;
}

} // namespace

// Without size, hidden and closed to the mouse, the anchor has no effect on the window it is added
// to.
ItemRollAnchor::ItemRollAnchor() : SControl(0.0f, 0.0f, 0.0f, 0.0f) {
    m_bVisible = 0;
    m_bTakesMouse = 0;
}
ItemRollAnchor::~ItemRollAnchor() = default;

// Has to run before a control pointer is used, so the entry points that touch controls call it
// first. Once the anchor is gone the stored pointers would dangle, and they are all set to null.
// The roll itself is left alone, so Update can still end it by time without any controls.
void ItemRollWindow::CheckControls() {
    if (m_Anchor) {
        return;
    }
    m_pControls = nullptr;
    m_pWindow = nullptr;
    m_pBoxGrid = m_pResultGrid = m_pKeyGrid = nullptr;
    m_pBoxName = m_pStatus = m_pLuckText = nullptr;
    m_pLuckBar = nullptr;
    for (int i = 0; i < kItemRollReelCells; ++i) {
        m_apPrizeGrids[i] = nullptr;
        m_apReelCells[i] = m_apCellIcons[i] = m_apCellFrames[i] = nullptr;
    }
}

// Besides answering, it puts the required key into the key grid, so it must run after Receive3845
// has reset that grid. A negative key tier means no key is needed and leaves the grid empty.
bool ItemRollWindow::HasKey(int32_t nKeyTier, int32_t nBoxTier) {
    if (nKeyTier < 0) {
        return true;
    }
    if (m_pKeyGrid != nullptr) {
        const ItemSlot key = IdentityItem(kPremiumKeyCode, nKeyTier);
        m_pKeyGrid->AddItem(&key, 0, 0);
    }
    // Without the object manager there is no inventory to search, which counts as having no key.
    if (g_pObjectManager == nullptr) {
        return false;
    }
    for (const ItemSlot& r : g_pObjectManager->m_OwnCharacter.m_aInventory) {
        if (r.m_nItemCode == kPremiumKeyCode && FindItemEffectValue(r, kPremiumIdentityEffect) == nBoxTier) {
            return true;
        }
    }
    return false;
}

// Takes a prize index and returns that prize's icon frame. -1 draws one of the 20 prizes at
// random; another index outside 0 to 19 gives frame 0.
int32_t ItemRollWindow::GetPrizeIcon(int32_t nIndex) const {
    if (nIndex == -1) {
        nIndex = CoreRand() % kItemRollReelPrizes;
    }
    if (nIndex < 0 || nIndex >= kItemRollReelPrizes) {
        return 0;
    }
    return m_anIcons[nIndex];
}

// Searches by icon and not by prize index, so prizes that share an icon all show the grade frame
// of the first of them.
int32_t ItemRollWindow::GetPrizeGradeFrame(int32_t nIcon) const {
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        if (m_anIcons[i] == nIcon) {
            return m_anGradeFrames[i];
        }
    }
    return 0;
}

void ItemRollWindow::ShowLuckGauge(int32_t nValue) {
    if (nValue < 0) {
        if (m_pLuckBar != nullptr) {
            m_pLuckBar->SetVisible(0);
        }
        SetText(m_pLuckText, "");
        return;
    }
    if (m_pLuckBar != nullptr) {
        m_pLuckBar->SetVisible(1);
        m_pLuckBar->SetMaximum(100);
        m_pLuckBar->SetValue(nValue);
    }
    char szText[32];
    std::snprintf(szText, sizeof(szText), "( %d / 100 )", int(nValue));
    SetText(m_pLuckText, szText);
}

// Places the cells for the moment t of the roll, where 0 is the start and 1 the end. The cells
// form a ring 11 widths long that moves left; a cell leaving on the left comes back on the right
// with a new icon. The positions come from t alone, but the icons depend on the wraps counted in
// earlier calls.
void ItemRollWindow::StepReel(float t) {
    if (t > 1.0f) {
        t = 1.0f;
    }
    if (m_apReelCells[0] == nullptr) {
        return;
    }
    const float a = m_apReelCells[0]->m_fWidth;
    const float L = 11.0f * a;
    const int32_t nL = int32_t(L);
    // Guards the remainders below against a division by zero when the cells have no width.
    if (nL <= 0) {
        return;
    }
    // The sine is flat at its end, so the reel slows to a stop. It travels 80 cell widths in all.
    const float p = std::pow(std::sin(t * 1.5707964f), 2.6f);
    const float s = p * a * 80.0f;
    for (int i = 0; i < kItemRollReelCells; ++i) {
        const float f = float(i + 1) * a - s;
        const int32_t nF = int32_t(f);
        // The remainder of a negative number is not positive, so nL is added and the remainder
        // taken again. With a width of 10 and nL = 110, f = -30 gives (110 - 30) % 110 = 80 and x
        // = 70. The last subtraction lets a cell slide out fully on the left before it returns.
        const float x = float((nL + nF % nL) % nL) - a;
        // Counts how often the cell has gone round: with the same numbers, floor(-30 / 110) is -1
        // and w is 1. At the very start the last cell has f = L and w = -1, which evens out as
        // soon as the reel moves.
        const int32_t w = -int32_t(std::floor(f / L));
        SPanel* pCell = m_apReelCells[i];
        if (pCell != nullptr) {
            pCell->SetPosition(x, pCell->m_fY);
        }
        // Without a new wrap the cell keeps its icon, so pictures do not change while they are in
        // view.
        if (w == m_anWraps[i]) {
            continue;
        }
        m_nWrapTotal += w - m_anWraps[i];
        m_anWraps[i] = w;
        // Wrap 75 brings the winner, the others a random prize. As 75 = 6 * 11 + 9, it falls to
        // the ninth cell, index 8, which is kItemRollWinnerCell. After 80 widths that cell rests
        // at x = 5 widths. Changing the travel, the number of cells or the wrap count means
        // working out all of these again.
        const int32_t nIcon = GetPrizeIcon(m_nWrapTotal == kItemRollWinnerWraps ? m_nReelWinner : -1);
        if (m_apCellIcons[i] != nullptr) {
            m_apCellIcons[i]->m_Sprite.m_nFrame = nIcon;
        }
        if (m_apCellFrames[i] != nullptr) {
            m_apCellFrames[i]->m_Sprite.m_nFrame = GetPrizeGradeFrame(nIcon);
        }
    }
}

// Sends type 3846, which the server also uses for its answer. m_bRolling is raised by that answer
// in Receive3846, not here.
void ItemRollWindow::RequestRoll() {
    if (m_bRolling == 0) {
        SendHeaderOnly(MSG_ItemRoll3846);
    }
}

void ItemRollWindow::Close() {
    // In spite of its name this type, 3847, tells the server that the roll is over. It goes out
    // here even if no roll was running.
    SendHeaderOnly(MSG_ItemRollRequest);
    // Stops a running reel at once; Update then shows no result for it.
    m_bRolling = 0;
    m_dwRollStart = 0;
    if (m_pWindow != nullptr) {
        m_pWindow->SetVisible(0);
    }
}

// Returns true for the two buttons it handles and false for other ids.
bool ItemRollWindow::OnControl(int32_t nControlId, int32_t) {
    CheckControls();
    if (nControlId == kItemRollCloseButtonId) {
        Close();
        return true;
    }
    if (nControlId == kItemRollButtonId) {
        RequestRoll();
        return true;
    }
    return false;
}

bool ItemRollWindow::Receive3845(const uint8_t* pMessage, size_t uSize) {
    CheckControls();
    // A short message is logged and refused before anything in the window changes, so the copy
    // below cannot read past the end of the data.
    if (pMessage == nullptr || uSize < sizeof(MsgItemRoll3845)) {
        WriteLogLine("MSG_ItemRoll3845: %zu bytes, %zu needed", uSize, sizeof(MsgItemRoll3845));
        return false;
    }
    MsgItemRoll3845 msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // The tier is unsigned, so the upper limit is enough to keep the index into the box texts in
    // range.
    if (msg.m_byBoxTier >= kBoxTiers) {
        return false;
    }
    ResetGrid(m_pBoxGrid);
    ResetGrid(m_pKeyGrid);
    ResetGrid(m_pResultGrid);
    if (m_pBoxGrid != nullptr) {
        const ItemSlot box = IdentityItem(kPremiumBoxCode, msg.m_byBoxTier);
        m_pBoxGrid->AddItem(&box, 0, 0);
    }
    SetText(m_pBoxName, g_aPremiumBoxTexts[msg.m_byBoxTier].m_szName);
    SetColor(m_pStatus, 0xFFCCCCCC);
    // HasKey also fills the key grid, so the call is needed for more than the text.
    SetText(m_pStatus, HasKey(msg.m_nKeyTier, msg.m_byBoxTier) ? GetStringById(1743, "Pronto para abrir...")
                                                               : GetStringById(1744, "Nao possui a chave"));
    ShowLuckGauge(msg.m_nLuck);
    for (int i = 0; i < kItemRollReelCells; ++i) {
        // The reel cells stay hidden until a roll result arrives; until then the prize grids show
        // what the box can give.
        if (m_apReelCells[i] != nullptr) {
            m_apReelCells[i]->SetVisible(0);
        }
        ResetGrid(m_apPrizeGrids[i]);
        // A code of 0 or below marks an unused prize, and its grid stays empty.
        if (m_apPrizeGrids[i] != nullptr && msg.m_aPrizes[i].m_nItemCode > 0) {
            m_apPrizeGrids[i]->AddItem(&msg.m_aPrizes[i], 0, 0);
        }
    }
    if (auto* pScene = dynamic_cast<KXFieldScene*>(g_pCurrentScene); pScene != nullptr) {
        if (pScene->m_pInventoryWindow != nullptr) {
            pScene->m_pInventoryWindow->SetVisible(0);
        }
    }
    if (m_pWindow != nullptr) {
        m_pWindow->SetVisible(1);
    }
    return true;
}

// Takes over the outcome and starts the reel. The winner is already known here, but it is shown
// only when Update ends the roll.
bool ItemRollWindow::Receive3846(const uint8_t* pMessage, size_t uSize) {
    CheckControls();
    if (pMessage == nullptr || uSize < sizeof(MsgItemRoll3846Result)) {
        WriteLogLine("MSG_ItemRoll3846: %zu bytes, %zu needed", uSize, sizeof(MsgItemRoll3846Result));
        return false;
    }
    MsgItemRoll3846Result msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // The winner indexes the arrays of 20 prizes later on, so a value outside 0 to 19 is refused.
    // A bad box tier is no reason to refuse; it only leaves the name empty.
    if (msg.m_nWinner < 0 || msg.m_nWinner >= kItemRollReelPrizes) {
        return false;
    }
    const char* szBoxName =
        msg.m_nBoxTier >= 0 && msg.m_nBoxTier < kBoxTiers ? g_aPremiumBoxTexts[msg.m_nBoxTier].m_szName : "";
    m_nWinner = msg.m_nWinner;
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        m_aPrizes[i] = msg.m_aPrizes[i];
        m_anIcons[i] = GetPremiumItemIcon(msg.m_aPrizes[i]);
        m_anGrades[i] = msg.m_anGrades[i];
        m_anGradeFrames[i] = GradeIndex(msg.m_anGrades[i]);
    }
    for (int i = 0; i < kItemRollReelCells; ++i) {
        if (m_apReelCells[i] == nullptr) {
            continue;
        }
        m_apReelCells[i]->SetVisible(1);
        // Needs the icons stored by the loop above, since it draws from m_anIcons. The cells show
        // random prizes before the first wrap.
        const int32_t nIcon = GetPrizeIcon(-1);
        if (m_apCellIcons[i] != nullptr) {
            m_apCellIcons[i]->m_Sprite.m_nFrame = nIcon;
        }
        if (m_apCellFrames[i] != nullptr) {
            m_apCellFrames[i]->m_Sprite.m_nFrame = GetPrizeGradeFrame(nIcon);
        }
    }
    ShowLuckGauge(msg.m_nLuck);
    if (m_pResultGrid != nullptr) {
        m_pResultGrid->Clear();
    }
    SetColor(m_pStatus, 0xFFBEBEBE);
    SetText(m_pStatus, GetStringById(1745, "Sorteando..."));
    if (msg.m_nLuck == 100) {
        char szName[128];
        FormatDataText(szName, sizeof(szName), GetStringById(1746, "[Super Drop] %s"), "[Super Drop] %s", szBoxName);
        SetText(m_pBoxName, szName);
        SetColor(m_pBoxName, 0xFFFFFF00);
    } else {
        SetText(m_pBoxName, szBoxName);
        SetColor(m_pBoxName, 0xFFFFFFFF);
    }
    m_nReelWinner = m_nWinner;
    // StepReel waits for wrap 75, so the counts must start from 0 for each roll; leftovers from
    // the last one would bring the winner at the wrong time or not at all.
    std::memset(m_anWraps, 0, sizeof(m_anWraps));
    m_nWrapTotal = 0;
    // Must come from the clock that Update() without arguments passes on, as the two are
    // subtracted.
    m_dwRollStart = plat::timeGetTime();
    m_bRolling = 1;
    return true;
}

void ItemRollWindow::Update(uint32_t dwNow) {
    CheckControls();
    if (m_bRolling == 0) {
        return;
    }
    // The unsigned difference stays right when the millisecond clock overflows: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    const uint32_t e = dwNow - m_dwRollStart;
    // A duration of 0 gives 2, which ends the roll at once and avoids a division by zero.
    const float t = m_dwRollDuration != 0 ? float(e) / float(m_dwRollDuration) : 2.0f;
    char szText[96];
    // Shows the elapsed time with tenths cut off, not rounded: 3456 ms becomes 3.4.
    FormatDataText(szText, sizeof(szText), GetStringById(1747, "Sorteando em... %d.%ds"), "Sorteando em... %d.%ds",
                   int(e / 1000), int((e % 1000) / 100));
    SetText(m_pStatus, szText);
    if (t <= 1.0f) {
        StepReel(t);
        return;
    }
    // The last regular step may have come a little before the end, so this one brings the cells to
    // their resting place.
    StepReel(1.0f);
    // Cleared before the result is shown, so that the ending runs once per roll.
    m_bRolling = 0;
    m_dwRollStart = 0;
    const ItemSlot& rWon = m_aPrizes[m_nWinner];
    SetText(m_pStatus, GetPremiumItemName(rWon));
    SetColor(m_pStatus, g_aItemRollGradeColors[GradeIndex(m_anGrades[m_nWinner])]);
    // The winning cell makes way for the result grid, which shows the same prize as an item.
    if (m_apReelCells[kItemRollWinnerCell] != nullptr) {
        m_apReelCells[kItemRollWinnerCell]->SetVisible(0);
    }
    PlaySoundById(kItemRollEndSound, 0, 0);
    if (m_pResultGrid != nullptr) {
        m_pResultGrid->AddItem(&rWon, 0, 0);
    }
    // The server hears that the roll is over only now, after the reel has stopped.
    SendHeaderOnly(MSG_ItemRollRequest);
}

// Binds the window to a new set of controls and drops all earlier state, including a running roll.
// Controls that are not found stay null.
void ItemRollWindow::Build(SControlContainer* pControls) {
    ItemRollWindow& st = *this;
    static_cast<ItemRollRecord&>(st) = ItemRollRecord{};
    // The anchor reference is not part of ItemRollRecord, so the assignment above does not clear
    // it.
    st.m_Anchor.Reset();
    st.m_pControls = pControls;
    // Must follow the reset, which sets the duration to 0; with that value Update would end each
    // roll at once.
    st.m_dwRollDuration = kItemRollDurationMs;
    if (pControls == nullptr || pControls->m_pRootControl == nullptr) {
        return;
    }
    st.m_pWindow = FindAs<SPanel>(pControls, kItemRollWindowId);
    st.m_pBoxGrid = FindAs<SGridControl>(pControls, kItemRollBoxGridId);
    st.m_pResultGrid = FindAs<SGridControl>(pControls, kItemRollResultGridId);
    st.m_pKeyGrid = FindAs<SGridControl>(pControls, kItemRollKeyGridId);
    st.m_pBoxName = FindAs<SText>(pControls, kItemRollBoxNameId);
    st.m_pStatus = FindAs<SText>(pControls, kItemRollStatusId);
    st.m_pLuckText = FindAs<SText>(pControls, kItemRollLuckTextId);
    st.m_pLuckBar = FindAs<SProgressBar>(pControls, kItemRollLuckBarId);
    for (int i = 0; i < kItemRollReelCells; ++i) {
        st.m_apPrizeGrids[i] = FindAs<SGridControl>(pControls, kItemRollPrizeGridFirst + i);
        st.m_apReelCells[i] = FindAs<SPanel>(pControls, kItemRollReelCellFirst + i);
        st.m_apCellIcons[i] = FindAs<SPanel>(pControls, kItemRollCellIconFirst + i);
        st.m_apCellFrames[i] = FindAs<SPanel>(pControls, kItemRollCellFrameFirst + i);
    }
    // Added only when there is a root control to hold it. Until m_Anchor is set, CheckControls
    // would take the pointers found above as gone and clear them.
    auto* pAnchor = new ItemRollAnchor();
    pControls->m_pRootControl->AddChild(pAnchor);
    st.m_Anchor.Set(pAnchor);
    if (st.m_pWindow != nullptr) {
        // The window stays hidden until Receive3845 opens it for a box.
        st.m_pWindow->SetVisible(0);
    }
}

bool ItemRollWindow::IsOpen() {
    CheckControls();
    return m_pWindow != nullptr && m_pWindow->IsVisible() != 0;
}

void ItemRollWindow::Update() {
    Update(plat::timeGetTime());
}

bool ItemRollWindow::OnKey(int32_t, int32_t) {
    return false;
}

bool ItemRollWindow::OnReceiveItemRoll3845(const uint8_t* pMessage) {
    // The size is read from the message itself. A null pointer gives size 0, and Receive3845 logs
    // and refuses it.
    return Receive3845(pMessage, pMessage != nullptr ? GetMsgSize(pMessage) : 0);
}

bool ItemRollWindow::OnReceiveItemRoll3846(const uint8_t* pMessage) {
    return Receive3846(pMessage, pMessage != nullptr ? GetMsgSize(pMessage) : 0);
}
