// SGridControl::OnItemRightPress: the use gesture. Casting the skill of a skill-list cell (871/925/926 with
// its cooldowns and mana check), putting a carried item back, and using the bag item under the pointer by
// its code and use kind (883, 740, 942, 3799, the confirm boxes, the windows, the field scene's routines).
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "field/field_item_state.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control_actions.h"
#include "ui/s_grid_control_actions_msgs.h"

using namespace gridactions;

namespace {

// Decides what a right press on a grid does, in a fixed order: cast from a skill-list cell, put
// back a carried item, pick an item as a skill's target, then use a bag item by its code and use
// kind. Using means sending a request, opening a window, asking through the confirm box or handing
// the item to a hook of g_FieldItemHooks. Repeats are held back by the 200 ms gap since
// m_nLastItemUseTime and by the right-drag flag. LowerStack may delete the item, so slots are read
// and requests built before it runs.
constexpr int32_t kSkillListFirst = 65574;
constexpr int32_t kSkillListLast = 65597;
constexpr uint32_t kSkillCastGapMs = 1000;
constexpr uint32_t kItemUseGapMs = 200;
constexpr int32_t kAffectCooldown = 8;
constexpr int32_t kAffectNoUse = 32;
constexpr int32_t kNoManaText = 30;
constexpr int32_t kUseKindEffect = 38;
constexpr int32_t kScrollSound = 54;
constexpr int32_t kSkillTargetEntry = 83;
constexpr int32_t kSkillTargetText = 149;
constexpr int32_t kSkillTargetSecondText = 150;
constexpr int32_t kSkillTargetRequest = 84;
constexpr int32_t kBagExtensionItem = 3467;
constexpr int32_t kTwoWeaponGrid = 65546;

uint32_t Now() {
    return GetGridClock();
}

// Zero means no use so far, which is why uses are stamped through StampNotZero. The unsigned
// difference stays right when the clock wraps: last 4294967280 and now 32 give 48 ms, still inside
// the gap.
bool ItemUseThrottled(uint32_t uNow) {
    const uint32_t uLast = g_FieldItemState.m_nLastItemUseTime;
    return uLast != 0 && uNow - uLast < kItemUseGapMs;
}

// The status flags of the two affect types the item uses test.
bool HasAffect(const KXHuman& rHuman, int32_t nType) {
    switch (nType) {
    case kAffectCooldown:
        return rHuman.m_bAffect8 != 0;
    case kAffectNoUse:
        return rHuman.m_bAffect32 != 0;
    default:
        return false;
    }
}

// Cuts the fraction and narrows to 16 bits, so 2100.9 is sent as 2100. PositionY does the same
// with element 2 of the position, not element 1.
int16_t PositionX(const KXHuman& rHuman) {
    return int16_t(int32_t(rHuman.m_afPosition[0]));
}

int16_t PositionY(const KXHuman& rHuman) {
    return int16_t(int32_t(rHuman.m_afPosition[2]));
}

MsgUseItem UseRequest(int32_t nSlot, const KXHuman& rHuman) {
    MsgUseItem msg = BuildUseItem(kPlaceBag, nSlot, 0, 0);
    const int16_t an[2] = {PositionX(rHuman), PositionY(rHuman)};
    // The position is placed by byte offset, X at 28 and Y at 30, so a change to the layout of
    // MsgUseItem has to keep these offsets.
    std::memcpy(reinterpret_cast<uint8_t*>(&msg) + 28, an, sizeof(an));
    return msg;
}

void SendUse(int32_t nSlot, const KXHuman& rHuman) {
    MsgUseItem msg = UseRequest(nSlot, rHuman);
    SendGridRequest(&msg, int(sizeof(msg)));
}

// The two numbers from kInventorySlots on mean the bag extension: kInventorySlots + 1 clears
// m_aBagExtension[1]. Other numbers outside the inventory, negative ones included, are ignored.
void ClearRecordSlot(int32_t nSlot) {
    CharacterRecord* pRecord = OwnRecord();
    if (pRecord == nullptr) {
        return;
    }
    if (nSlot >= 0 && nSlot < kInventorySlots) {
        pRecord->m_aInventory[nSlot] = ItemSlot{};
    } else if (nSlot >= kInventorySlots && nSlot < kInventorySlots + 2) {
        pRecord->m_aBagExtension[nSlot - kInventorySlots] = ItemSlot{};
    }
}

// One off the stack; the last one leaves its grid and the character record (nRecordSlot).
void LowerStack(SGridControlItem* pItem, int32_t nRecordSlot) {
    if (pItem == nullptr || pItem->GetItem() == nullptr) {
        return;
    }
    const int32_t nCode = pItem->GetItemCode();
    // Codes 2330 to 2389 count as amount 0, so such an item is removed whole whatever amount its
    // slot holds.
    const int32_t nAmount = nCode >= 2330 && nCode <= 2389 ? 0 : GetItemAmount(*pItem->GetItem());
    // A stack of 5 becomes 4 and its drawn text follows; the item survives and nRecordSlot is not
    // used.
    if (nAmount > 1) {
        SetItemAmount(*pItem->GetItem(), nAmount - 1);
        std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount - 1);
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
        return;
    }
    // Grid and cursor must let go of the pointer before the delete, or they would keep one to
    // freed memory. Callers must treat pItem as gone after this function, since they are not told
    // which way it went.
    if (SGridControl* pGrid = pItem->m_pOwnerGrid) {
        pGrid->TakeItemAt(pItem->m_nColumn, pItem->m_nRow);
    }
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->m_pCarried = nullptr;
    }
    delete pItem;
    ClearRecordSlot(nRecordSlot);
}

void RefreshStatus() {
    if (InFieldScene() && g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
}

// Packs the column in the high half and the row in the low half: column 3, row 2 becomes 196610.
// This is the pressed cell and not the item, so whoever handles the answer has to look the item up
// again.
void AskWithCell(int32_t nTextId, int32_t nRequest, int32_t nColumn, int32_t nRow) {
    AskConfirm(GetStringById(nTextId, ""), nRequest, nullptr, true,
               int32_t((uint32_t(nColumn) << 16) | uint32_t(nRow)));
}

void Notice(int32_t nTextId) {
    ShowTimedNotice(GetStringById(nTextId, ""), 3000);
}

// The skill-list cast (871, 925 or 926).
void CastFromSkillList(SGridControl& rGrid, KXHuman& rHuman) {
    // The skill comes from cell 0, 0 of the grid, so the pressed cell plays no part in the cast.
    SGridControlItem* pItem = rGrid.PickItemWithOrigin(0, 0);
    CharacterRecord* pRecord = OwnRecord();
    if (pItem == nullptr || pRecord == nullptr) {
        return;
    }
    const uint32_t uNow = Now();
    const int32_t s = pItem->GetItemCode() - 5000;
    // Skill items are numbered from 5000, so code 5010 is skill 10. The range test has to come
    // before s is used to look up the definition and the last use time.
    if (s < 0 || s >= kSkillDefCount || !CanUseClassSkill(s)) {
        return;
    }
    const SkillDef& d = GetSkillDef(s);
    if ((d.m_nTargetKind != 0 && d.m_nTargetKind != 2) || d.m_nSpecialFlag == 1 ||
        (d.m_nWord36 <= 0 && d.m_nWord28 <= 0) || d.m_nNoSkillBar == 1) {
        return;
    }
    FieldItemState& st = g_FieldItemState;
    // Counted in seconds. Refine level 9 or more takes one off when at least 2 are set, affect 8
    // takes one more, and 1 is the floor: a cooldown of 5 with both becomes 3, a wait of 3000 ms.
    int64_t c = d.m_nCooldown;
    if (st.m_nCooldownRefineLevel >= 9 && c >= 2) {
        --c;
    }
    if (HasAffect(rHuman, kAffectCooldown)) {
        --c;
    }
    c = c < 1 ? 1 : c;
    // The sums are made in 64 bits, so adding a wait to a late 32-bit clock value cannot wrap to a
    // small number.
    const int64_t nNow = uNow;
    const int64_t nLast = st.m_anSkillUseTimes[s];
    // Besides the skill's own cooldown, the last test spans all skills: one cast holds back every
    // other for a second.
    if (nNow < nLast + c * 1000 || nNow < nLast + kSkillCastGapMs ||
        nNow < int64_t(st.m_nLastSkillUseTime) + kSkillCastGapMs) {
        return;
    }
    int32_t nMastery = rHuman.m_nMastery;
    // Skills below 96 come in blocks of 24 per class, each with three trees of 8: class 2 and
    // skill 61 give (61 - 48) / 8 = tree 1. Outside trees 0 to 2 the human's own mastery is kept.
    if (s < 96) {
        const int32_t nTree = (s - pRecord->m_nClass * 24) / 8;
        if (nTree >= 0 && nTree < 3) {
            nMastery = pRecord->m_awMastery[nTree];
        }
    }
    const int32_t nCost = GetSkillManaCost(s, pRecord->m_byManaReduction, nMastery);
    // Mana is compared here but not taken off; having exactly the cost is enough.
    if (nCost > pRecord->m_nMp) {
        RefuseWithChatLine(GetStringById(kNoManaText, ""));
        return;
    }
    // One zeroed buffer serves all three forms: 72 bytes for use count 1, 80 for 2 and 168
    // otherwise. The fields written below end at byte 67, so they fit the shortest form.
    uint8_t aby[kSkillAttackBytes] = {};
    uint16_t wType = MSG_AttackMulti;
    int nSize = kSkillAttackBytes;
    if (d.m_nUseCount == 1) {
        wType = MSG_AttackSingle;
        nSize = 72;
    } else if (d.m_nUseCount == 2) {
        wType = MSG_AttackArea;
        nSize = 80;
    }
    auto fnPut16 = [&](int nAt, int32_t n) {
        const int16_t w = int16_t(n);
        std::memcpy(aby + nAt, &w, 2);
    };
    auto fnPut32 = [&](int nAt, int32_t n) { std::memcpy(aby + nAt, &n, 4); };
    const uint16_t wOwn = GridRequestOwnId();
    fnPut16(0, nSize);
    fnPut16(4, wType);
    fnPut16(6, wOwn);
    // Both position pairs, at 34 and at 38, get the same point: the caster's own.
    fnPut16(34, PositionX(rHuman));
    fnPut16(36, PositionY(rHuman));
    fnPut16(38, PositionX(rHuman));
    fnPut16(40, PositionY(rHuman));
    fnPut16(42, wOwn);
    aby[46] = 0xFF;
    fnPut32(52, -1);
    fnPut16(56, s);
    fnPut16(60, wOwn);
    fnPut32(64, -1);
    SendGridRequest(aby, nSize);
    // The local handler gets a changed copy, with the grid's id at byte 6 in place of the own id
    // and byte 47 set, so the buffer handed to SendGridRequest stays as it was.
    uint8_t abyCopy[kSkillAttackBytes] = {};
    std::memcpy(abyCopy, aby, size_t(nSize));
    const uint16_t wNode = uint16_t(rGrid.m_nId);
    std::memcpy(abyCopy + 6, &wNode, 2);
    abyCopy[47] = 1;
    if (g_FieldItemHooks.OnPacketEvent != nullptr) {
        g_FieldItemHooks.OnPacketEvent(wType, abyCopy);
    }
    // Stamped after sending, so a cast refused above starts no cooldown.
    st.m_nLastSkillUseTime = uNow;
    st.m_anSkillUseTimes[s] = uNow;
    if (g_FieldItemHooks.ClearAttackTarget != nullptr) {
        g_FieldItemHooks.ClearAttackTarget();
    }
}

} // namespace

// Returns 0 on every path. The order of the tests is part of the behaviour: earlier cases claim an
// item before later, wider ones see it, and the UseItem hook at the end takes what is left.
int32_t SGridControl::OnItemRightPress(int32_t nColumn, int32_t nRow, int32_t bInside) {
    KXHuman* pHuman = OwnHuman();
    if (g_pCurrentScene == nullptr || pHuman == nullptr) {
        return 0;
    }
    // Without a cursor object the mode counts as free, so the carrying branch can use g_pCursor
    // without its own null test.
    const int32_t nMode = g_pCursor != nullptr ? g_pCursor->GetMode() : kCursorModeFree;
    if (nMode == kCursorModeFree && bInside != 0 && m_nControlId >= kSkillListFirst && m_nControlId <= kSkillListLast &&
        pHuman->m_nMotion != 2 && pHuman->m_nMotion != 3) {
        CastFromSkillList(*this, *pHuman);
        return 0;
    }
    if (nMode == kCursorModeCarrying && g_pCursor->m_pCarried != nullptr) {
        g_pCursor->EndDrag();
        // The press that puts an item back is marked as spent, so it does not also use an item
        // before the release.
        SetRightDrag();
        return 0;
    }
    if (nMode != kCursorModeFree || m_nSlotMask != 0 || (m_nGridKind != 0 && m_nGridKind != 3)) {
        return 0;
    }
    FieldItemState& st = g_FieldItemState;
    const FieldItemHooks& f = g_FieldItemHooks;
    const uint32_t uNow = Now();
    CharacterRecord* pRecord = OwnRecord();
    SGridControl* pCurrentBag =
        g_GridWindowHooks.pfnGetCurrentBagGrid != nullptr ? g_GridWindowHooks.pfnGetCurrentBagGrid() : nullptr;
    // The lock tested is that of the current bag page, not of the grid that was pressed.
    const bool bPageLocked = pRecord != nullptr && pCurrentBag != nullptr &&
                             IsBagPageLocked(pRecord->m_aInventory, pCurrentBag->m_nControlId - kBagPageGridFirst);
    if (ItemUseThrottled(uNow) || bPageLocked || bInside == 0 || RightDragSet()) {
        return 0;
    }
    SGridControlItem* pItem = PickItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->GetItem() == nullptr) {
        return 0;
    }
    const ItemSlot& rSlot = *pItem->GetItem();
    const int32_t nUse = GetItemAbility(rSlot, kUseKindEffect);
    const int32_t nCode = pItem->GetItemCode();
    const bool bField = InFieldScene();

    if (g_pObjectManager != nullptr) {
        const uint8_t byIndex = g_pObjectManager->m_bySkillBarSlot;
        // Bar entries are read as signed bytes, and values from 105 up are moved by 95: 105 means
        // 200 and 127 means 222. An index outside the bar gives -1, which matches no skill.
        int32_t v = byIndex < kSkillBarSlots ? int8_t(g_pObjectManager->m_abySkillBar[byIndex]) : -1;
        v = v >= 105 ? v + 95 : v;
        if (v == kSkillTargetEntry && bField) {
            // Within a second of the last cast nothing is asked, yet the return below still ends
            // the press, so the item is not used instead.
            if (uNow - st.m_nLastSkillUseTime > kSkillCastGapMs) {
                char szText[128];
                FormatStringById(szText, sizeof(szText), kSkillTargetText, "%s", ItemName(*pItem));
                AskConfirm(szText, kSkillTargetRequest, GetStringById(kSkillTargetSecondText, ""));
                const SGridControl* pOwner = pItem->m_pOwnerGrid != nullptr ? pItem->m_pOwnerGrid : this;
                // The target is kept as place and slot, not as a pointer, so the stored values do
                // not depend on the item object living until the answer.
                st.m_nSkillTargetPlace = int16_t(GetSourceKind(pOwner->m_nSlotMask, pOwner->m_nGridKind));
                st.m_nSkillTargetSlot = int16_t(BagSlotOf(*pItem));
            }
            return 0;
        }
    }
    // From here on only items on the four bag pages count; items of other grids can be a skill's
    // target above but are not used.
    if (BagPageOf(pItem->m_pOwnerGrid) < 0) {
        return 0;
    }
    const int32_t nSlot = BagSlotOf(*pItem);
    // No return follows: after opening the cargo window, item 3207 goes on through the tests
    // below.
    if (nCode == 3207 && f.ShowCargoWindow != nullptr &&
        !(g_GridWindowHooks.pfnIsCargoWindowShown != nullptr && g_GridWindowHooks.pfnIsCargoWindowShown())) {
        f.ShowCargoWindow(1);
    }
    if (nCode >= 3468 && nCode <= 3471) {
        if (HasAffect(*pHuman, kAffectNoUse) || ItemUseThrottled(uNow)) {
            return 0;
        }
        // The request goes out first, because LowerStack may free the item; rSlot came from that
        // item, so neither is read afterwards.
        SendUse(nSlot, *pHuman);
        LowerStack(pItem, nSlot);
        RefreshStatus();
        st.m_nLastItemUseTime = StampNotZero(uNow);
        return 0;
    }
    if (nCode == kBagExtensionItem) {
        if (HasAffect(*pHuman, kAffectNoUse) || ItemUseThrottled(uNow)) {
            return 0;
        }
        SendUse(nSlot, *pHuman);
        st.m_nLastItemUseTime = StampNotZero(uNow);
        // With 3467 already in both extension slots the use request is all that is sent; otherwise
        // request 740 follows with the bag slot.
        if (pRecord != nullptr && pRecord->m_aBagExtension[0].m_nItemCode == kBagExtensionItem &&
            pRecord->m_aBagExtension[1].m_nItemCode == kBagExtensionItem) {
            return 0;
        }
        auto msg = MakeGridRequest<MsgGridRequest740>(MSG_GridRequest740, GridRequestOwnId());
        msg.m_nBagSlot = nSlot;
        msg.m_nItemCode = kBagExtensionItem;
        SendGridRequest(&msg, int(sizeof(msg)));
        return 0;
    }
    if (nUse == 14) {
        AskWithCell(175, 38, nColumn, nRow);
        return 0;
    }
    if (nUse == 11 || nUse == 13) {
        if (bField) {
            // Not between two route points: a scroll waits until the step is nearly done.
            if (pHuman->m_fStepProgress > 0.0f && pHuman->m_fStepProgress < 0.9f) {
                return 0;
            }
            // This local lives only to the end of the block, so the hook has to copy the bytes
            // during the call if it needs them later.
            MsgUseItem stored = UseRequest(nSlot, *pHuman);
            if (f.StartDeferredItemUse != nullptr) {
                f.StartDeferredItemUse(reinterpret_cast<const uint8_t*>(&stored), uNow);
            }
            auto msg = MakeGridRequest<MsgValue16>(MSG_LeaveGame, GridRequestOwnId());
            msg.m_nValue = 1;
            SendGridRequest(&msg, int(sizeof(msg)));
        }
        SetRightDrag();
        // The record slot keeps the page term only below the 124 slots the record has room for.
        const int32_t nPlain = pItem->m_nRow * 5 + pItem->m_nColumn;
        LowerStack(pItem, nSlot < 124 ? nSlot : nPlain);
        // Cleared even when part of the stack is left, so the null test below ends the press. In
        // between only nCode is read, which is a plain copy.
        pItem = nullptr;
        PlaySoundById(kScrollSound, 0, 0);
        RefreshStatus();
    }
    if (nCode == 3336 && bField) {
        Notice(286);
        return 0;
    }
    if (pItem == nullptr) {
        return 0;
    }
    if (nCode == 3442) {
        if (ItemUseThrottled(uNow)) {
            return 0;
        }
        if (f.ShowListWindow != nullptr) {
            f.ShowListWindow();
        }
        // The window is opened for one bag item, and the pressed cell is what identifies it later.
        st.m_nListWindowColumn = nColumn;
        st.m_nListWindowRow = nRow;
        st.m_nLastItemUseTime = StampNotZero(uNow);
        SetRightDrag();
        return 0;
    }
    if (nUse == 195) {
        if (f.ShowPortalListWindow != nullptr) {
            // The second argument counts from code 3432, so item 3434 passes 2.
            f.ShowPortalListWindow(1, nCode - 3432);
        }
        MsgUseItem stored = UseRequest(nSlot, *pHuman);
        // The request is built now but only stored, so it keeps the slot and position of the
        // moment of the press.
        std::memcpy(st.m_abyPortalUse, &stored, sizeof(stored));
        return 0;
    }
    if (nUse == 187 && bField) {
        AskWithCell(300, 883, nColumn, nRow);
        return 0;
    }
    // The special cases above apply whatever this test answers; moving it up would let it cut them
    // off.
    if (IsUsableItem(nUse, nCode) == 0) {
        return 0;
    }
    if (bField && HasAffect(*pHuman, kAffectNoUse) && nUse == 1) {
        return 0;
    }
    if (nCode >= 2390 && nCode <= 2418) {
        if (f.UseItemStack != nullptr) {
            f.UseItemStack(pItem, nUse, nCode, nColumn, nRow);
        }
        return 0;
    }
    // Calls the same hook as the end of the method, but without the checks in between.
    if (nCode == 5381) {
        if (f.UseItem != nullptr) {
            f.UseItem(pItem, nUse, nCode, nColumn, nRow);
        }
        return 0;
    }
    if (nUse >= 70 && nUse <= 89) {
        if (bField) {
            auto* pTwoWeapon = dynamic_cast<SGridControl*>(FindSceneControl(kTwoWeaponGrid));
            // In the field these use kinds are refused while grid 65546 holds an item; otherwise
            // the press goes on to the code checks below.
            if (pTwoWeapon != nullptr && pTwoWeapon->m_nItemCount > 0) {
                Notice(285);
                return 0;
            }
        }
    } else if (nUse == 206) {
        // An item whose first effect has code 59 is asked for a text; other items of kind 206 get
        // the confirm box.
        if (rSlot.m_aEffects[0].m_byCode == 59) {
            if (f.PromptItemText != nullptr) {
                f.PromptItemText(pItem, nColumn, nRow);
            }
            return 0;
        }
        AskWithCell(350, 883, nColumn, nRow);
        return 0;
    } else if (nUse == 211) {
        // Shares request 883 with kinds 187 and 206 and differs from them only in the question's
        // text.
        AskWithCell(356, 883, nColumn, nRow);
        return 0;
    }
    if (nCode == 4030) {
        if (ItemUseThrottled(uNow)) {
            return 0;
        }
        auto msg = MakeGridRequest<MsgValue16>(MSG_AmountRequest3799, GridRequestOwnId());
        // The request goes out with value 0 and does not name the item, which is not lowered here
        // either.
        msg.m_nValue = 0;
        SendGridRequest(&msg, int(sizeof(msg)));
        st.m_nLastItemUseTime = StampNotZero(uNow);
        return 0;
    }
    // A press on these codes that gets this far ends without effect, before the hook below can see
    // it.
    if (nCode == 4906 || (nCode >= 4132 && nCode <= 4139)) {
        return 0;
    }
    // Both windows are closed before the UseItem hook gets the item.
    if (nCode >= 4111 && nCode <= 4113) {
        if (f.ShowNpcShopWindow != nullptr) {
            f.ShowNpcShopWindow(0);
        }
        if (f.ShowCargoWindow != nullptr) {
            f.ShowCargoWindow(0);
        }
    }
    if (f.UseItem != nullptr) {
        f.UseItem(pItem, nUse, nCode, nColumn, nRow);
    }
    return 0;
}
