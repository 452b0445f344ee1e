// The quest window's books (subject lists filled when it opens, content pages of 20 lines per subject row),
// the notice window filled from "notice.txt", and the help window's pages, guide sub-pages and the two
// notice windows that lead into it.
#include <cstdio>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "fieldinput/field_window_family.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

namespace {

// Routes control ids to the quest, notice and help windows. OnQuestWindowControl offers an id to
// OnQuestWindowId first and to OnHelpWindowId only if it was not taken; an id that belongs to them
// counts as taken even when its window cannot be found. Controls are looked up by id on each
// click, and what is open is read from or written to their visibility. The one page number kept in
// the scene is m_nHelpSubPage, the guide sub-page on show. Tabs, lists and files of a book share
// one array index, so these tables must stay in the same order.
constexpr int32_t kQuestToggleButtonId = 65793;
constexpr int32_t kQuestCloseId = 1054257;
constexpr int32_t kQuestBookTabIds[4] = {1054259, 1054262, 1054265, 1054268};
constexpr const char* kQuestContentFiles[4] = {"UI\\QuestContents.txt", "UI\\QuestContents2.txt",
                                               "UI\\QuestContents3.txt", "UI\\QuestContents4.txt"};
constexpr int32_t kQuestContentLinesPerRow = 20;
// Rows past a list's capacity never come from a list; the bound keeps 20 x row inside an int.
constexpr int32_t kQuestSubjectRowLimit = kListBoxMaxItems;

constexpr int32_t kNoticeWindowId = 669;
constexpr int32_t kNoticeListId = 670;
constexpr const char* kNoticeFileName = "notice.txt";
constexpr float kNoticeWindowRise = 0.3f;

constexpr int32_t kHelpToggleButtonId = 65795;
constexpr int32_t kHelpCloseId = 866;
constexpr int32_t kHelpPageButtonIds[4] = {867, 869, 871, 873};
constexpr int32_t kHelpPageIds[4] = {kHelpInterfaceListId, kHelpCommandListId, kHelpEtcListId, kHelpMessageListId};
constexpr int32_t kHelpSubPageIds[3] = {6064, 6065, 6066};
constexpr int32_t kHelpSubPageBackId = 6068;
constexpr int32_t kHelpSubPageNextId = 6069;
constexpr int32_t kKillNoticeWindowId = 875;
constexpr int32_t kFieldTextWindowId = 878;
constexpr int32_t kHelpHideId = 879;
constexpr int32_t kFieldTextQuestionText = 228;
constexpr int32_t kFieldTextSecondLineText = 229;
constexpr int32_t kFieldTextRequestCode = 228;

// Accepts null, so a FindControl result can be passed straight in and a missing control is
// skipped.
void Show(SControl* p, int32_t nShow) {
    if (p != nullptr) {
        p->SetVisible(nShow);
    }
}

// Null and controls that are not an SButton are left alone.
void Select(SControl* p, int32_t nSelected) {
    if (auto* pButton = dynamic_cast<SButton*>(p)) {
        pButton->SetSelected(nSelected);
    }
}

} // namespace

// Both handlers dereference m_pControlContainer without a test of their own, so the null check
// here must stay in front of them. pResult is written only for a taken id.
bool KXFieldScene::OnQuestWindowControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    if (m_pControlContainer == nullptr) {
        return false;
    }
    const bool bTaken = OnQuestWindowId(nControlId, nValue) || OnHelpWindowId(nControlId);
    if (bTaken && pResult != nullptr) {
        *pResult = 0;
    }
    return bTaken;
}

bool KXFieldScene::OnQuestWindowId(int32_t nControlId, int32_t nValue) {
    SControlContainer& rControls = *m_pControlContainer;
    auto FindList = [&rControls](int32_t nId) { return dynamic_cast<SListBox*>(rControls.FindControl(nId)); };

    if (nControlId == kQuestToggleButtonId) {
        SControl* pWindow = rControls.FindControl(kQuestWindowId);
        if (pWindow != nullptr) {
            // The window's own visibility decides the direction of the toggle, and the button's
            // selected state is then set to match.
            const int32_t nShow = pWindow->IsVisible() != 0 ? 0 : 1;
            pWindow->SetVisible(nShow);
            Select(rControls.FindControl(kQuestToggleButtonId), nShow);
            if (nShow != 0) {
                const CharacterRecord* pRecord =
                    g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
                // The limit is one above the player's level, so level 39 gives 40; without a
                // record it falls back to 1.
                const int32_t nLevelLimit = pRecord != nullptr ? pRecord->m_nLevel + 1 : 1;
                // The stage is the last decimal digit of the item code in equipment entry 0: code
                // 1234 gives 4.
                const int32_t nStage = pRecord != nullptr ? pRecord->m_aEquipment[0].m_nItemCode % 10 : 0;
                // The lists are filled again on each opening, so a changed level or item shows up
                // the next time; closing skips this work.
                for (int k = 0; k < 4; ++k) {
                    FillQuestList(FindList(kQuestSubjectListIds[k]), kQuestFiles[k].szFileName, nLevelLimit, nStage);
                }
            }
        }
        windowfamily::PlayWindowSound();
        return true;
    }
    if (nControlId == kQuestCloseId) {
        if (SControl* pWindow = rControls.FindControl(kQuestWindowId)) {
            pWindow->SetVisible(0);
            Select(rControls.FindControl(kQuestToggleButtonId), 0);
        }
        return true;
    }
    for (int k = 0; k < 4; ++k) {
        if (nControlId == kQuestBookTabIds[k]) {
            // Walks all four books, not just the chosen one, so that the lists of the previous
            // book are hidden and disabled in the same pass.
            for (int j = 0; j < 4; ++j) {
                for (int32_t nListId : {kQuestSubjectListIds[j], kQuestDetailListIds[j]}) {
                    if (SControl* pList = rControls.FindControl(nListId)) {
                        pList->SetVisible(j == k ? 1 : 0);
                        pList->m_bEnabled = j == k ? 1 : 0;
                    }
                }
            }
            Show(rControls.FindControl(kQuestHudButtonId), 0);
            return true;
        }
        if (nControlId == kQuestSubjectListIds[k]) {
            // A row outside the limit, such as -1, loads nothing, yet the id still counts as
            // taken.
            if (nValue >= 0 && nValue < kQuestSubjectRowLimit) {
                const int32_t nFirst = kQuestContentLinesPerRow * nValue;
                FillTextPage(FindList(kQuestDetailListIds[k]), kQuestContentFiles[k], nFirst,
                             nFirst + kQuestContentLinesPerRow - 1);
            }
            return true;
        }
    }
    if (nControlId == kQuestHudButtonId) {
        if (SControl* pWindow = rControls.FindControl(kNoticeWindowId)) {
            SListBox* pList = FindList(kNoticeListId);
            if (pList != nullptr) {
                // Emptied first, since the loader is called on each opening and the old lines
                // should not remain above the new ones.
                pList->ClearItems();
            }
            // A result of 0 is only logged; the window opens all the same.
            if (LoadDescriptionText(pList, kNoticeFileName) == 0) {
                WriteLogLine("The notice window opens without \"notice.txt\"\r\n");
            }
            Show(pList, 1);
            pWindow->SetVisible(1);
            // Centred across, but with 30 percent of the free height above it: a window 268 high
            // on a 768 screen sits at 150.
            pWindow->SetPosition((GetRenderWidth() - pWindow->m_fWidth) * 0.5f,
                                 (GetRenderHeight() - pWindow->m_fHeight) * kNoticeWindowRise);
            Show(rControls.FindControl(kQuestHudButtonId), 0);
        }
        return true;
    }
    return false;
}

bool KXFieldScene::OnHelpWindowId(int32_t nControlId) {
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pHelp = rControls.FindControl(kHelpWindowId);
    auto ShowSubPage = [&rControls](int32_t nIndex, int32_t nShow) {
        // m_nHelpSubPage is passed in as an index, so a value outside the three sub-pages is
        // ignored here instead of reading past the id table.
        if (nIndex >= 0 && nIndex < 3) {
            Show(rControls.FindControl(kHelpSubPageIds[nIndex]), nShow);
        }
    };

    if (nControlId == kHelpCloseId) {
        if (pHelp != nullptr) {
            pHelp->SetVisible(0);
            Select(rControls.FindControl(kHelpToggleButtonId), 0);
        }
        return true;
    }
    for (int nPage = 0; nPage < 4; ++nPage) {
        if (nControlId != kHelpPageButtonIds[nPage]) {
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            Show(rControls.FindControl(kHelpPageIds[i]), i == nPage ? 1 : 0);
        }
        // Page 0 holds the guide, and choosing it starts again at the first sub-page; the counter
        // has to be reset along with the controls, or back and next would start from the wrong
        // one.
        if (nPage == 0) {
            for (int i = 0; i < 3; ++i) {
                ShowSubPage(i, i == 0 ? 1 : 0);
            }
            m_nHelpSubPage = 0;
        }
        return true;
    }
    if (nControlId == kHelpSubPageBackId || nControlId == kHelpSubPageNextId) {
        const bool bBack = nControlId == kHelpSubPageBackId;
        // Back needs at least 1 and next at most 1, which keeps the index within 0 to 2. From 1,
        // next hides sub-page 1, moves to 2 and shows that; from 2 it does nothing.
        if (bBack ? m_nHelpSubPage >= 1 : m_nHelpSubPage <= 1) {
            ShowSubPage(m_nHelpSubPage, 0);
            m_nHelpSubPage += bBack ? -1 : 1;
            ShowSubPage(m_nHelpSubPage, 1);
        }
        return true;
    }
    if (nControlId == kKillNoticeWindowId) {
        // When this returns true the click is used up: help stays as it was and the notice is not
        // hidden here.
        if (OpenAuctionFromNotice()) {
            return true;
        }
        if (pHelp != nullptr) {
            pHelp->SetVisible(1);
            Select(rControls.FindControl(kHelpToggleButtonId), 1);
            // Raises the first page button's own event, so the page switch and the sub-page reset
            // are not repeated here.
            OnControlEvent(kHelpPageButtonIds[0], 0);
        }
        Show(rControls.FindControl(kKillNoticeWindowId), 0);
        return true;
    }
    if (nControlId == kFieldTextWindowId) {
        if (SMessageBox* pBox = m_pConfirmBox) {
            char szQuestion[128];
            // The number 228 serves twice, as the string id of the question and as the request
            // code given to the box.
            FormatStringById(szQuestion, sizeof(szQuestion), kFieldTextQuestionText, "%s", m_szFieldText946);
            pBox->Ask(szQuestion, kFieldTextRequestCode, GetStringById(kFieldTextSecondLineText, ""));
            pBox->SetVisible(1);
        }
        Show(rControls.FindControl(kFieldTextWindowId), 0);
        return true;
    }
    if (nControlId == kHelpHideId) {
        Show(pHelp, 0);
        return true;
    }
    return false;
}
