// SGridControl::OnMouseEvent and OnKeyDownEvent: the cell under the pointer, the gates, the window hooks
// and the routing to the item actions by grid kind, the press throttle, the stack-split prompt and the
// skill-bar Delete key.
#include <cmath>
#include <cstring>

#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_skill_bar_message.h"

// Turns raw mouse messages into item actions on one grid. OnMouseEvent maps the pointer to a cell,
// leaves if the grid or the character cannot act, offers left clicks to the window hooks, then
// handles press, release, hover and right button. On release a free cursor clicks, and a carrying
// one drops or moves. An answer of 2 from OnItemClick or DropCarriedItem means go on with the next
// step; other answers end the event. Hooks are optional and tested for null before the call. The
// Delete key removes a skill-bar item and sends the bar.
GridWindowHooks g_GridWindowHooks;

namespace {

constexpr uint32_t kMessageMove = 0x200;
constexpr uint32_t kMessageLeftDown = 0x201;
constexpr uint32_t kMessageLeftUp = 0x202;
constexpr uint32_t kMessageRightDown = 0x204;
constexpr uint32_t kMessageRightUp = 0x205;
constexpr int32_t kKeyDelete = 0x2E;
constexpr int32_t kSplitPromptText = 408;
constexpr int32_t kSplitInputCode = 12;
constexpr int32_t kKindWindowHooks = 55;

GridClock g_pfnGridClock = nullptr;

bool CtrlHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld != 0;
}

bool ShiftHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nShiftHeld != 0;
}

// Without a cursor object the mode counts as free, so clicks still reach the items.
int32_t CursorMode() {
    return g_pCursor != nullptr ? g_pCursor->GetMode() : kCursorModeFree;
}

// Null covers three cases: no cursor, nothing carried, or a carried control that is not a grid
// item.
SGridControlItem* CarriedGridItem() {
    if (g_pCursor == nullptr || g_pCursor->m_pCarried == nullptr) {
        return nullptr;
    }
    return dynamic_cast<SGridControlItem*>(g_pCursor->m_pCarried);
}

// Clears only the pointer: the item is not deleted and the cursor's mode is not set here.
void FreeCursorCarried() {
    if (g_pCursor != nullptr) {
        g_pCursor->m_pCarried = nullptr;
    }
}

// A null hook answers false, so a chain joined with || moves on to the next window.
bool Hook(bool (*pfn)(int32_t), int32_t n) {
    return pfn != nullptr && pfn(n);
}

// The skill-bar shortcuts act only on the two skill-bar rows, columns 0..9: other kind-5 grids
// (premium box, quest notice, inspection) have no shortcut entries behind them.
bool IsSkillBarCell(const SGridControl& rGrid, int32_t nColumn) {
    return (rGrid.m_nControlId == kSkillBarGridFirst || rGrid.m_nControlId == kSkillBarGridSecond) && nColumn >= 0 &&
           nColumn < kSkillBarColumns;
}

} // namespace

// Hands back the former clock so that the caller can restore it; null brings back GetUIGameTime.
GridClock SetGridClock(GridClock pfnClock) {
    GridClock pOld = g_pfnGridClock;
    g_pfnGridClock = pfnClock;
    return pOld;
}

uint32_t GetGridClock() {
    return g_pfnGridClock != nullptr ? g_pfnGridClock() : GetUIGameTime();
}

int SGridControl::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    // Cell sizes are cut to whole pixels: a width of 100 over 3 columns gives 33, so an offset of
    // 70 is column 2. Zero columns or rows give size 0 and index 0 instead of a division by zero.
    // The cast rounds toward zero, so a point 10 pixels left of the grid also yields column 0;
    // only bInside tells the two apart.
    const float fCellWidth = m_nColumns > 0 ? std::trunc(m_fWidth / float(m_nColumns)) : 0.0f;
    const float fCellHeight = m_nRows > 0 ? std::trunc(m_fHeight / float(m_nRows)) : 0.0f;
    const int32_t nColumn = fCellWidth > 0.0f ? int32_t((float(nX) - m_fX) / fCellWidth) : 0;
    const int32_t nRow = fCellHeight > 0.0f ? int32_t((float(nY) - m_fY) / fCellHeight) : 0;
    const int32_t bInside = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight);

    // These gates come before the hooks and the hover reset, so a grid that fails one leaves its
    // items' hover flags as they were.
    if (m_bTakesMouse == 0) {
        return 0;
    }
    // With no object manager the health test is skipped and the event goes on.
    if (g_pObjectManager != nullptr && g_pObjectManager->m_OwnCharacter.m_nHp <= 0) {
        return 0;
    }
    if (m_bEnabled == 0) {
        return 0;
    }
    const GridWindowHooks& h = g_GridWindowHooks;
    const bool bLeft = uMessage == kMessageLeftDown || uMessage == kMessageLeftUp;

    // This hook sees left presses and releases outside the grid too and gets bInside to tell them
    // apart; the chat link hook below is asked only for points inside.
    if (bLeft && h.pfnOnSkillFxGridClick != nullptr && h.pfnOnSkillFxGridClick(m_nControlId, uMessage, bInside)) {
        return 1;
    }
    if (bLeft && bInside != 0 && h.pfnOnChatLinkGridClick != nullptr &&
        h.pfnOnChatLinkGridClick(this, uMessage, nColumn, nRow) != 0) {
        return 1;
    }
    // Runs for every message type that gets this far, so the hover flags also drop on a click
    // elsewhere, not just on a move.
    if (bInside == 0) {
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            if (m_apItems[i] != nullptr) {
                m_apItems[i]->m_bHovered = 0;
            }
        }
    }
    // Called once per item index, including indexes whose entry in m_apItems is null.
    if (h.pfnSlotMoveOnGridEvent != nullptr) {
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            h.pfnSlotMoveOnGridEvent(m_nControlId, bInside, i);
        }
    }
    // Grids of this kind belong wholly to the windows: the first hook that answers true stops the
    // chain, and its result is dropped. A left press or release inside is consumed even if no hook
    // took it, and item actions are not reached.
    if (bLeft && m_nGridKind == kKindWindowHooks) {
        if (uMessage == kMessageLeftUp && bInside != 0) {
            (void)(Hook(h.pfnOnPointShopGridClick, m_nControlId) ||
                   (h.pfnOnWingWorkshopGridClick != nullptr &&
                    h.pfnOnWingWorkshopGridClick(m_nControlId, nColumn, nRow)) ||
                   Hook(h.pfnOnMercenaryGearGridClick, m_nControlId) ||
                   (h.pfnOnAuctionListGridClick != nullptr &&
                    h.pfnOnAuctionListGridClick(m_nControlId, nColumn, nRow)));
        }
        return bInside != 0 ? 1 : 0;
    }
    if (uMessage == kMessageLeftUp && bInside != 0) {
        // The order is the priority: the first window that claims the release ends the event, and
        // the later ones are not asked.
        for (auto pfn : {h.pfnOnAuctionGridClick, h.pfnOnEnchantGridClick, h.pfnOnMercenaryBagGridClick}) {
            if (pfn != nullptr && pfn(m_nControlId, this, nColumn, nRow)) {
                return 1;
            }
        }
    }

    // A press that is not turned away here falls through to the switch below, where Shift opens
    // the split prompt. Each early return in this branch therefore skips the prompt as well.
    if (uMessage == kMessageLeftDown) {
        if (SGridControlItem* pCarried = CarriedGridItem();
            pCarried != nullptr &&
            (pCarried->m_nColumn < 0 || pCarried->m_nColumn > 16 || pCarried->m_nRow < 0 || pCarried->m_nRow > 16)) {
            return 0;
        }
        if (CursorMode() == kCursorModeFree && bInside != 0) {
            // A stored time of 0 stands for no press yet, which is why the stamp goes through
            // StampNotZero. A clock going back from 1000 to 990 gives a difference of 4294967286,
            // not -10. Only a press that reaches OnItemPress renews the stamp, so refused presses
            // do not extend the wait.
            const uint32_t uNow = GetGridClock();
            // Unsigned: a clock that went back (a new timer manager) is not a press within the throttle.
            if (uNow - m_nLastPressTime < kGridPressThrottleMs && m_nLastPressTime != 0) {
                return 0;
            }
            switch (m_nGridKind) {
            case 6:
            case 7:
            case 8:
            case 9:
            case 10:
            case 13:
                return 0;
            default:
                break;
            }
            OnItemPress(nColumn, nRow);
            m_nLastPressTime = StampNotZero(uNow);
        }
    } else if (uMessage == kMessageLeftUp) {
        // With Ctrl held a release is not treated as a click or a drop, whether or not the cargo
        // window is shown. The carried pointer is cleared before the quick move starts.
        if (CtrlHeld()) {
            if (h.pfnIsCargoWindowShown != nullptr && h.pfnIsCargoWindowShown()) {
                FreeCursorCarried();
                QuickMoveItem(nColumn, nRow);
            }
            return 0;
        }
        const int32_t nMode = CursorMode();
        if (nMode == kCursorModeFree && bInside != 0) {
            if (m_nGridKind == 5) {
                if (!IsSkillBarCell(*this, nColumn)) {
                    return 1;
                }
                // Takes the focus from whichever control holds it before the shortcut is passed
                // on.
                if (SControlContainer* pContainer = GetCurrentContainer(); pContainer != nullptr) {
                    pContainer->SetFocus(nullptr);
                }
                if (h.pfnOnSkillBarKey != nullptr) {
                    // Columns 0 to 8 become the keys '1' to '9' and column 9 becomes '0', as on
                    // the keyboard's number row: column 4 sends '5'.
                    h.pfnOnSkillBarKey(nColumn <= 8 ? '1' + nColumn : '0', 0);
                }
                return 1;
            }
            if (m_nGridKind == 8 || m_nGridKind == 9 || m_nGridKind == 32 || m_nGridKind == 33) {
                return 1;
            }
            // OnItemClick may start a drag and then answers 1. Returning here keeps the same
            // release from dropping the item at once in the carrying branch below.
            const int32_t r = OnItemClick(nColumn, nRow);
            if (r != 2) {
                return r;
            }
            // Reached only on answer 2, which OnItemClick gives for kinds 24 and 26 without
            // touching the item. The item is taken from the hover state, not from the cell, so
            // nothing happens when none is hovered.
            if (m_nGridKind == 24 && g_pHoveredGridItem != nullptr) {
                const int32_t nCode = g_pHoveredGridItem->GetItemCode();
                if (nCode >= 1 && nCode <= 11499) {
                    if (h.pfnSelectRecipe != nullptr) {
                        h.pfnSelectRecipe(nCode);
                    }
                    if (h.pfnGatherMaterials != nullptr) {
                        h.pfnGatherMaterials();
                    }
                }
            } else if (m_nGridKind == 26 && g_pHoveredGridItem != nullptr) {
                const int32_t nCode = g_pHoveredGridItem->GetItemCode();
                if (nCode >= 1 && nCode <= 11599 && h.pfnMissionSelectItem != nullptr) {
                    h.pfnMissionSelectItem(nCode);
                }
            }
            FreeCursorCarried();
        }
        // The mode is asked again below instead of using nMode, since the click above may have
        // changed the cursor.
        const bool bCarrying = CarriedGridItem() != nullptr;
        if (CursorMode() == kCursorModeCarrying && bInside != 0 && bCarrying && g_pHeldGridItem == nullptr) {
            const int32_t r = DropCarriedItem(nColumn, nRow, kMessageLeftUp, uButtons);
            if (r != 2) {
                return r;
            }
        }
        // The carried item is looked up anew rather than read from bCarrying, so a change made by
        // the drop above is seen. This branch needs a held item, the drop needs none, so one state
        // of g_pHeldGridItem leads to one of them.
        if (CursorMode() == kCursorModeCarrying && bInside != 0 && CarriedGridItem() != nullptr &&
            g_pHeldGridItem != nullptr) {
            if (h.pfnIsCurrentBagPageLocked != nullptr && h.pfnIsCurrentBagPageLocked()) {
                return 0;
            }
            MoveHeldItem(nColumn, nRow);
        }
        // Every left release ends by this point; the switch below sees the other messages and the
        // presses that fell through.
        return 0;
    }

    switch (uMessage) {
    case kMessageMove: {
        // A blocking window hides the open tooltip and skips OnHoverCell, so no new hover is
        // worked out beneath it.
        if (h.pfnIsTooltipBlockingWindowShown != nullptr && h.pfnIsTooltipBlockingWindowShown()) {
            HideCurrentTooltipPanel();
            return 0;
        }
        if (h.pfnFitTooltipFrame != nullptr) {
            h.pfnFitTooltipFrame();
        }
        // bInside is passed on, so moves outside the grid are reported as well; the answer 2 is
        // turned into 0 for the caller.
        const int32_t r = OnHoverCell(nColumn, nRow, bInside);
        return r == 2 ? 0 : r;
    }
    case kMessageRightDown:
        OnItemRightPress(nColumn, nRow, bInside);
        return 0;
    case kMessageLeftDown:
        if (ShiftHeld() && m_nGridKind != 1) {
            return PromptStackSplit(nColumn, nRow);
        }
        return 0;
    case kMessageRightUp:
        if (bInside != 0 && CursorMode() == kCursorModeFree && (m_nGridKind == 0 || m_nGridKind == 2)) {
            return OnCtrlRightRelease(nColumn, nRow);
        }
        return 0;
    default:
        return 0;
    }
}

// Only opens the prompt. The chosen item is left in g_pPendingGridItem for whoever handles input
// code 12, and its tint shows which stack is meant. An amount of 1 or less cannot be split and
// leaves both untouched.
int32_t SGridControl::PromptStackSplit(int32_t nColumn, int32_t nRow) {
    SGridControlItem* pItem = HighlightItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->GetItem() == nullptr || GetItemAmount(*pItem->GetItem()) <= 1) {
        return 0;
    }
    g_pPendingGridItem = pItem;
    pItem->m_Sprite.m_dwColor = kGridSplitTint;
    if (g_GridWindowHooks.pfnPromptItemText != nullptr) {
        g_GridWindowHooks.pfnPromptItemText(kSplitInputCode, -1, GetStringById(kSplitPromptText, ""));
    }
    return 0;
}

int SGridControl::OnKeyDownEvent(int32_t nKey) {
    if (m_bEnabled == 0 || nKey != kKeyDelete || m_nGridKind != 5) {
        return 0;
    }
    const GridWindowHooks& h = g_GridWindowHooks;
    // While a text field has the focus, Delete belongs to the text and must not remove a skill.
    if (h.pfnHasFieldFocus != nullptr && h.pfnHasFieldFocus()) {
        return 0;
    }
    if (m_nControlId != kSkillBarGridFirst && m_nControlId != kSkillBarGridSecond) {
        return 0;
    }
    // Takes the first item in row 0 whose picture is 200 or 2, then stops: with matches in columns
    // 3 and 7, one key press removes column 3 only.
    int32_t nChosen = -1;
    for (int32_t c = 0; c < kSkillBarColumns; ++c) {
        SGridControlItem* pItem = PickItemAt(c, 0);
        if (pItem != nullptr && (pItem->m_Sprite.m_nPicture == 200 || pItem->m_Sprite.m_nPicture == 2)) {
            nChosen = c;
            SGridControlItem* pTaken = TakeItemAt(c, 0);
            delete pTaken; // frees the cursor and the shared pointers that name it
            break;
        }
    }
    if (g_pObjectManager != nullptr) {
        ObjectManager& rOm = *g_pObjectManager;
        if (nChosen >= 0) {
            // Both bars share one array, the second one behind the first: with ten columns, column
            // 3 is entry 3 on the first bar and 13 on the second. The shown bar decides, not this
            // grid's id.
            const bool bSecond = h.pfnIsSecondSkillBarShown != nullptr && h.pfnIsSecondSkillBarShown();
            const int32_t nEntry = nChosen + (bSecond ? kSkillBarColumns : 0);
            rOm.m_abySkillBar[nEntry] = kEmptySkillBarSlot;
        }
        // Built after the entry is emptied so that the message carries the new bar. It is sent
        // even when no item was chosen, and the refreshes below run then too.
        MsgSkillBarUpdate msg =
            BuildSkillBarUpdate(rOm.m_abySkillBar, uint16_t(rOm.m_nOwnClientId), rOm.m_OwnCharacter.m_nClass);
        SendGridRequest(&msg, int(sizeof(msg)));
    }
    if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
    if (h.pfnRefreshSkillBars != nullptr) {
        h.pfnRefreshSkillBars();
    }
    return 0;
}
