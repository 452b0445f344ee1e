// KXFieldScene::ShowFixedTeleportList: the teleport window with its fixed list of five destinations, and the
// close order that its closing walks; ClearTeleportListValue.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/ui_sound.h"

namespace {

// Opens the fixed teleport list in place of five other windows, or closes it together with one
// more open window. Opening refills the quest subject lists first, because the first three
// destination names are read from rows of the first list; each destination is then formatted as
// one text line and split into a colour and a list row. Closing walks a chain ordered by priority
// that stops at the first window found open. The chain goes by visibility, so the teleport
// window's own state is set before it starts.
constexpr int32_t kPlayerShopWindowId = 6000011;
constexpr int32_t kWindow640 = 640;
constexpr int32_t kQuestHudToggleId = 65793;
constexpr int32_t kPickerWindowId = 8705;
constexpr int32_t kWindow8961 = 8961;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kPartyWindowId = 475136;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kFieldObjectPanelId = 6400;
constexpr int32_t kNameEntryWindowId = 65885;
constexpr int32_t kNoticeWindowId = 669;
constexpr int32_t kHelpHudToggleId = 65795;
constexpr int32_t kWindow12288 = 12288;
constexpr int32_t kWindowCloseSound = 51;
constexpr size_t kTeleportLineBytes = 128;

// Null counts as not shown, so a window the container does not have is passed over in the close
// order.
bool Shown(SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

// Needed where a window is hidden directly with SetVisible: its HUD button would otherwise stay
// selected.
void Unselect(SControlContainer& rContainer, int32_t nButtonId) {
    if (auto* pButton = dynamic_cast<SButton*>(rContainer.FindControl(nButtonId))) {
        pButton->SetSelected(0);
    }
}

// The text of a list row without its first character, or "" when the row is missing or empty.
const char* RowName(SListBox* pList, int32_t nRow) {
    SListBoxItem* pRow = pList != nullptr ? pList->GetItem(nRow) : nullptr;
    const char* szText = pRow != nullptr ? pRow->GetText() : nullptr;
    // The result points into the text GetText returned, so the caller copies it instead of keeping
    // the pointer.
    return szText != nullptr && szText[0] != '\0' ? szText + 1 : "";
}

} // namespace

void FormatFixedTeleportLine(char* szOut, size_t uSize, const FixedTeleport& rDest, const char* szName) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // The two star arguments are the least width, 18, and the greatest length, 63. "Gate" is
    // followed by 14 blanks, while a name of 30 bytes pushes the final 0 to the right. A null name
    // prints as 18 blanks, and snprintf ends the text within uSize.
    std::snprintf(szOut, uSize, "FFFFFF    %04d %04d  %-*.*s               %d", rDest.nX, rDest.nY, kTeleportNameWidth,
                  kTeleportTextNameMax, szName != nullptr ? szName : "", 0);
}

void KXFieldScene::ClearTeleportListValue() {
    m_nTeleportListValue = 0;
}

// Only the low byte of nShow counts and only 1 opens: 0x101 opens, 2 closes. Returns 0 when the
// window or its list is missing or, on opening, when either of the first two subject lists is;
// otherwise 1.
int32_t KXFieldScene::ShowFixedTeleportList(int32_t nShow) {
    const bool bShow = (nShow & 0xFF) == 1;
    ClearTeleportListValue();
    SControlContainer* pContainer = m_pControlContainer.get();
    SControl* pWindow = pContainer != nullptr ? pContainer->FindControl(kTeleportWindowId) : nullptr;
    auto* pList = pContainer != nullptr ? dynamic_cast<SListBox*>(pContainer->FindControl(kTeleportListId)) : nullptr;
    if (pWindow == nullptr || pList == nullptr) {
        return 0;
    }
    pWindow->SetVisible(bShow ? 1 : 0);
    if (bShow) {
        if (Shown(pContainer->FindControl(kSkillWindowId))) {
            ShowSkillWindow(0);
        }
        if (Shown(pContainer->FindControl(kCharacterWindowId))) {
            // This method takes no wanted state, so the test above is what keeps the call from
            // opening a closed window. The same holds for the inventory below.
            ToggleCharacterWindow();
        }
        if (Shown(pContainer->FindControl(kCargoWindowId))) {
            ShowCargoWindow(0);
        }
        if (Shown(pContainer->FindControl(kInventoryWindowId))) {
            ToggleInventory();
        }
        if (Shown(pContainer->FindControl(kNpcShopWindowId))) {
            ShowNpcShopWindow(0);
        }
        for (int i = 0; i < 4; ++i) {
            if (auto* pCaption = dynamic_cast<SText*>(pContainer->FindControl(kTeleportCaptionIds[i]))) {
                pCaption->SetText(GetStringById(kTeleportCaptionTextIds[i], ""), 0);
                if (i == 0) {
                    pCaption->SetTextColor(0xFFFFFFFF);
                }
            }
        }
        // These are the quest window's own lists, so the fill shows there too. List ids and files
        // pair by index for the first four entries; the fifth file has no list and is left out.
        SListBox* apSubjects[4] = {};
        for (int i = 0; i < 4; ++i) {
            apSubjects[i] = dynamic_cast<SListBox*>(pContainer->FindControl(kQuestSubjectListIds[i]));
            // Every line up to level 400 counts as reached.
            FillQuestList(apSubjects[i], kQuestFiles[i].szFileName, 400, 0);
        }
        if (apSubjects[0] == nullptr || apSubjects[1] == nullptr) {
            return 0;
        }
        char aszNames[kFixedTeleportCount][kTeleportTextNameMax + 1] = {};
        for (int k = 0; k < 3; ++k) {
            // Cut to 18 bytes, the padded name width, so the text after these names lines up. A
            // missing row gives an empty name and the destination is still listed by its position.
            // The string table names below may run to 63 bytes.
            std::snprintf(aszNames[k], kTeleportNameWidth + 1, "%s", RowName(apSubjects[0], kFixedTeleportNameRows[k]));
        }
        for (int k = 0; k < 2; ++k) {
            std::snprintf(aszNames[3 + k], sizeof(aszNames[3 + k]), "%s",
                          GetStringById(kFixedTeleportNameTexts[k], ""));
        }
        // Without this, each opening would add another five rows under the old ones.
        pList->ClearItems();
        for (int t = 0; t < kFixedTeleportCount; ++t) {
            char szLine[kTeleportLineBytes];
            FormatFixedTeleportLine(szLine, sizeof(szLine), kFixedTeleports[t], aszNames[t]);
            // A line feed brought in by a name ends the row there, which also drops the padding
            // and the final 0.
            if (char* pFeed = std::strchr(szLine, '\n')) {
                *pFeed = '\0';
            }
            char szColour[7] = {};
            std::memcpy(szColour, szLine, 6);
            // The line's first six characters are the colour in hex: FFFFFF parses to 0x00FFFFFF,
            // and the OR below adds full alpha to make 0xFFFFFFFF. The row text starts after them.
            const uint32_t dwColour = uint32_t(std::strtoul(szColour, nullptr, 16));
            const char* szText = std::strlen(szLine) > 6 ? szLine + 6 : "";
            pList->AddItem(
                new SListBoxItem(szText, dwColour | 0xFF000000, 0, 0, pList->m_fWidth, 16, 0, 0x77777777, 1, 0));
        }
        if (pList->m_pScrollBar != nullptr) {
            pList->m_pScrollBar->SetValue(0);
        }
    }
    m_bFixedTeleportListOpen = bShow ? 1 : 0;
    if (bShow) {
        return 1;
    }

    // Closing: the first other window shown goes too.
    auto Find = [pContainer](int32_t nId) { return pContainer->FindControl(nId); };
    // Reports whether it hid anything, so a true result ends the else-if chain below even where
    // the branch body is empty.
    auto HideShown = [&Find](int32_t nId) {
        SControl* p = Find(nId);
        if (!Shown(p)) {
            return false;
        }
        p->SetVisible(0);
        return true;
    };
    // The order is the priority, and one call closes at most one window here: with the quest
    // window and the inventory both open, the quest window goes and the inventory stays. Windows
    // with a Show or Toggle method are closed through it instead of being hidden directly.
    if (Shown(Find(kPlayerShopWindowId))) {
        ShowPlayerShop(0, 0);
    } else if (HideShown(kWindow640)) {
    } else if (HideShown(kQuestWindowId)) {
        Unselect(*pContainer, kQuestHudToggleId);
        PlayUISound(kWindowCloseSound);
    } else if (HideShown(kPickerWindowId) || HideShown(kWindow8961)) {
    } else if (Shown(Find(kInventoryWindowId))) {
        ToggleInventory();
    } else if (Shown(Find(kSkillWindowId))) {
        ShowSkillWindow(0);
    } else if (Shown(Find(kCharacterWindowId))) {
        ToggleCharacterWindow();
    } else if (Shown(Find(kTradeWindowId))) {
        ShowTradeWindow(0);
    } else if (Shown(Find(kPartyWindowId))) {
        TogglePartyWindow();
    } else if (Shown(Find(kNpcShopWindowId))) {
        ShowNpcShopWindow(0);
    } else if (Shown(Find(kCargoWindowId))) {
        ShowCargoWindow(0);
    } else if (Shown(Find(kFieldObjectPanelId))) {
        ShowFieldObjectPanel(0, 0);
    } else if (HideShown(kNameEntryWindowId)) {
    } else if (HideShown(kNoticeWindowId)) {
        // The focus is dropped so that no control inside the hidden window keeps it.
        pContainer->SetFocus(nullptr);
    } else if (HideShown(kHelpWindowId)) {
        Unselect(*pContainer, kHelpHudToggleId);
        PlayUISound(kWindowCloseSound);
    } else if (HideShown(kWindow12288) || HideShown(kTeleportWindowId)) {
    } else if (Shown(m_pConfirmBox)) {
        m_pConfirmBox->SetVisible(0);
    }
    return 1;
}
