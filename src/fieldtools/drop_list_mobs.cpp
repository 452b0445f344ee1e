// The drop list's mob list and drop pages: the rows named after the monster records, the chosen row's
// drops 60 to a page, and the model key of the chosen monster.
#include <cstring>
#include <set>
#include <string>

#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

constexpr uint8_t kLevelMark = 76; // 'L'
// The name field has no room reserved for a terminator: a name may fill all 20 bytes.
constexpr size_t kNameBytes = 20;
constexpr size_t kLevelAt = 57;
constexpr uint32_t kRowTextColor = 0xFFF2EEE6;
constexpr uint32_t kRowBackground = 0x55B08A4A;
constexpr int32_t kRowAlignedLeft = 3;

SListBox* MobList(KXFieldScene& rScene) {
    return dynamic_cast<SListBox*>(FindDropListControl(rScene, kDropListMobListId));
}

SGridControl* DropGrid(KXFieldScene& rScene) {
    return dynamic_cast<SGridControl*>(FindDropListControl(rScene, kDropListGridId));
}

void ClearDropGrid(KXFieldScene& rScene) {
    if (SGridControl* pGrid = DropGrid(rScene)) {
        pGrid->Clear();
    }
}

// A non-null szValue is shown as it is, and the format and number are then ignored, so the format
// may be null in that case.
void SetNumberText(KXFieldScene& rScene, int32_t nId, const char* szFormat, const char* szValue, int32_t nValue) {
    auto* pText = dynamic_cast<SText*>(FindDropListControl(rScene, nId));
    if (pText == nullptr) {
        return;
    }
    char szOut[80];
    if (szValue != nullptr) {
        std::snprintf(szOut, sizeof(szOut), "%s", szValue);
    } else {
        std::snprintf(szOut, sizeof(szOut), szFormat, nValue);
    }
    pText->SetText(szOut, 0);
}

// Steps 2 on of showing a page: the chosen row's record, its texts, the walk over its drop slots.
void ShowChosenDrops(KXFieldScene& rScene, int32_t nPage) {
    SListBox* pList = MobList(rScene);
    if (pList == nullptr || pList->GetItemCount() == 0) {
        return;
    }
    // The selected index is read from the list, so callers set it first. An index outside the rows
    // ends here, with the grid already cleared by the caller.
    const int32_t nRow = pList->GetSelectedIndex();
    SListBoxItem* pRow = nRow >= 0 && nRow < pList->GetItemCount() ? pList->GetItem(nRow) : nullptr;
    if (pRow == nullptr) {
        return;
    }
    const std::string strRow = pRow->GetText();
    const DropListMob* pRecord = nullptr;
    // The search leaves rows out, so a row's number isn't its record's number. The record is
    // looked up by the row's text, and the first one that matches is taken.
    for (const DropListMob& r : g_aDropListMobs) {
        if (IsDropListMobNamed(r, strRow.c_str())) {
            pRecord = &r;
            break;
        }
    }
    if (pRecord == nullptr) {
        SetDropListModelKey(nullptr);
        return;
    }
    SetDropListModelKey(pRecord);
    // Further pages belong to the same monster, so its name and numbers are written on the first
    // page only.
    if (nPage == 0) {
        SetNumberText(rScene, kDropListMobNameTextId, nullptr, strRow.c_str(), 0);
        SetNumberText(rScene, kDropListNumber72TextId, " %d", nullptr, pRecord->m_nNumber72);
        SetNumberText(rScene, kDropListNumber68TextId, " %d", nullptr, pRecord->m_nNumber68);
    }
    char szName[21];
    CopyDropListMobName(*pRecord, szName);
    // A name of 16 bytes or more never equals its 15-byte copy, so such a monster starts over each time.
    if (std::strcmp(szName, g_szDropListShownMob) != 0) {
        // Zeroed first and filled up to one byte short of its size, so the kept name always ends
        // in a zero.
        std::memset(g_szDropListShownMob, 0, sizeof(g_szDropListShownMob));
        std::memcpy(g_szDropListShownMob, szName, strnlen(szName, sizeof(g_szDropListShownMob) - 1));
        g_nDropListLastSlot = 0;
    }
    SGridControl* pGrid = DropGrid(rScene);
    if (pGrid == nullptr) {
        return;
    }
    // The item codes on this page. A monster can list the same item in several slots; it is shown
    // once, and the limit of 60 counts different items, not slots.
    std::set<int16_t> placed;
    int32_t c = 0;
    int32_t r = 0;
    // Any page but 0 goes on after the last slot shown, so pages have to be asked for in order. If
    // the sixtieth item came from slot 71, the next page starts at 72.
    for (int32_t nSlot = nPage == 0 ? 0 : g_nDropListLastSlot + 1;
         nSlot < kDropListMobDrops && int32_t(placed.size()) < kDropListPageItems; ++nSlot) {
        const ItemSlot& rSlot = pRecord->m_aDrops[nSlot];
        if (rSlot.m_nItemCode == 0 || placed.count(rSlot.m_nItemCode) != 0) {
            continue;
        }
        // The grid item gets its own copy of the slot and doesn't point into the record.
        auto* pItem = new SGridControlItem(nullptr, new ItemSlot(rSlot), 0, 0, 1);
        if (pGrid->PlaceItem(pItem, c, r) == 0) {
            delete pItem;
            break;
        }
        pGrid->SetVisible(1);
        pItem->m_fHeight = 30.5f * g_fRenderScaleX;
        pItem->m_fWidth = 30.5f * g_fRenderScaleY;
        // Noted only after the item was placed, so a slot the grid refused comes up again on the
        // next page.
        g_nDropListLastSlot = nSlot;
        placed.insert(rSlot.m_nItemCode);
        if (++c >= kDropListGridColumns) {
            c = 0;
            ++r;
        }
    }
}

} // namespace

// The name sits at the start of the model key bytes. A full 20-byte name without a zero gets its
// terminator at index 20, the last byte of the output.
void CopyDropListMobName(const DropListMob& rRecord, char (&szOut)[21]) {
    const char* pName = reinterpret_cast<const char*>(rRecord.m_abyModelKey);
    const size_t uLength = strnlen(pName, kNameBytes);
    std::memcpy(szOut, pName, uLength);
    szOut[uLength] = '\0';
}

// The text lives in one static buffer that IsDropListMobNamed overwrites too, so copy it before
// matching other records.
const char* GetDropListMobName(const DropListMob& rRecord) {
    static char s_szName[96];
    // The level counts only when byte 20 holds the mark. It is stored low byte first: 0x2C
    // followed by 0x01 gives 300. Without the mark, or with level 0, the name stands alone.
    const int32_t nLevel = rRecord.m_abyModelKey[20] == kLevelMark
                               ? int32_t(rRecord.m_abyModelKey[kLevelAt] | (rRecord.m_abyModelKey[kLevelAt + 1] << 8))
                               : 0;
    char szName[21];
    CopyDropListMobName(rRecord, szName);
    const char* szTranslated = TranslateMobName(szName);
    if (nLevel == 0) {
        std::snprintf(s_szName, sizeof(s_szName), "%s", szTranslated);
        return s_szName;
    }
    char szLevel[32];
    FormatStringById(szLevel, sizeof(szLevel), 2042, "Lv.%d", nLevel);
    std::snprintf(s_szName, sizeof(s_szName), "%s %s", szLevel, szTranslated);
    return s_szName;
}

// Tries the raw name, the translated name and the full display name with its level, each as it is
// and with blanks, so both "Red_Fox" and "Red Fox" find a record named "Red_Fox".
bool IsDropListMobNamed(const DropListMob& rRecord, const char* szText) {
    char szName[21];
    CopyDropListMobName(rRecord, szName);
    // A row shows its text with underscores as blanks, so a name matches in either form.
    auto matches = [szText](const char* szCandidate) {
        if (std::strcmp(szText, szCandidate) == 0) {
            return true;
        }
        std::string strShown(szCandidate);
        UnderscoresToSpaces(strShown.data());
        return strShown == szText;
    };
    return matches(szName) || matches(TranslateMobName(szName)) || matches(GetDropListMobName(rRecord));
}

// Null clears the whole key; otherwise the record's bytes are copied, so the key stays valid when
// the records change.
void SetDropListModelKey(const DropListMob* pRecord) {
    if (pRecord == nullptr) {
        std::memset(g_aDropListModelKey, 0, sizeof(g_aDropListModelKey));
    } else {
        std::memcpy(g_aDropListModelKey, pRecord->m_abyModelKey, sizeof(g_aDropListModelKey));
    }
}

// Fills the list with the monsters that match the search, chooses the first row and shows its
// first page.
void RebuildDropListMobList(KXFieldScene& rScene) {
    SListBox* pList = MobList(rScene);
    if (pList == nullptr) {
        return;
    }
    pList->ClearItems();
    pList->m_bTakesMouse = 1;
    for (const DropListMob& r : g_aDropListMobs) {
        if (!DropListMobMatches(r)) {
            continue;
        }
        auto* pRow = new SListBoxItem(GetDropListMobName(r), kRowTextColor, 0, 0, 144, 13.0f * g_fRenderScaleY, 0,
                                      kRowBackground, 1, 0);
        pRow->m_nAlignment = kRowAlignedLeft;
        pList->SetSize(pList->m_fWidth, 380.0f * g_fRenderScaleY);
        pList->AddItem(pRow);
    }
    if (pList->GetItemCount() == 0) {
        // Without rows nothing else would remove the previous monster's drops and model.
        ClearDropGrid(rScene);
        SetDropListModelKey(nullptr);
        return;
    }
    pList->m_nSelectedIndex = 0;
    ShowDropListDrops(rScene, 0);
}

// Clears the grid before any check, so old drops disappear even when no row or record is found.
void ShowDropListDrops(KXFieldScene& rScene, int32_t nPage) {
    ClearDropGrid(rScene);
    ShowChosenDrops(rScene, nPage);
}

void SelectDropListMob(KXFieldScene& rScene, int32_t nRow) {
    ClearDropGrid(rScene);
    if (SListBox* pList = MobList(rScene)) {
        // Set before the drops are shown, because ShowChosenDrops reads the choice back from the
        // list. The row isn't checked here; one out of range leaves the grid empty.
        pList->m_nSelectedIndex = nRow;
    }
    ShowChosenDrops(rScene, 0);
}
