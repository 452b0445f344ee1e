// KXFieldScene::BuildHelpAndQuestWindows: the board header, the help window's pages and HUD buttons, the
// interface guide, the quest window with its lists and level marks, the start-up quest line of a new
// character and the teleport window.
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace {

// Looks up ready-made controls by id in the scene's control container, then fills, places and
// hides them. Each window's block runs only when that window is found, so a missing one skips its
// own block and the rest go on. In the quest block the level marks must be built before the
// start-up line is picked, because that choice reads them. DesignX and DesignY give the render
// pixels per design unit and turn design offsets into the controls' units. The local helpers that
// take a control accept null, so lookup results can go straight in.
float DesignX() {
    return GetRenderWidth() / g_fDesignWidth;
}
float DesignY() {
    return GetRenderHeight() / g_fDesignHeight;
}

void Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
}

// The top edge goes 0.6 of the height above the screen's middle, so the window sits a tenth of its
// height higher than true centre. On a screen 600 high, a window 200 high gets its top at 300 -
// 120 = 180. The control's size must be final before this call.
void CentreOnScreen(SControl* p) {
    if (p != nullptr) {
        p->SetPosition((GetRenderWidth() - p->m_fWidth) / 2.0f, GetRenderHeight() / 2.0f - 0.6f * p->m_fHeight);
    }
}

// The caption (the hover text) moves by the offset; blinking alternates the button's look.
void MakeBlinkingHudButton(SButton* pButton, float fShiftX, float fShiftY, bool bHoverShown) {
    if (pButton == nullptr) {
        return;
    }
    if (pButton->m_pHoverText != nullptr) {
        pButton->m_pHoverText->m_fX += fShiftX;
        pButton->m_pHoverText->m_fY += fShiftY;
        pButton->m_pHoverText->SetVisible(bHoverShown ? 1 : 0);
    }
    pButton->m_byBlink = 1;
    pButton->m_byKeepHover = bHoverShown ? 1 : 0;
}

// Right of the HUD bar's left edge and above its top, in design units.
void PlaceOverHudBar(SControl* p, const SControl* pBar, float fRight, float fAbove) {
    if (p != nullptr && pBar != nullptr) {
        // The bar's position is already in render units, so only the offsets are scaled. Y grows
        // downwards, hence the minus: at twice the design height, an fAbove of 105 lifts the
        // control 210 pixels.
        p->SetPosition(pBar->m_fX + fRight * DesignX(), pBar->m_fY - fAbove * DesignY());
    }
}

} // namespace

// Needs the container with its controls loaded and does nothing without it. It is not repeatable
// on the same controls: the board rows are added and the button captions shifted from where they
// stand, so a second run would add and shift again.
void KXFieldScene::BuildHelpAndQuestWindows() {
    SControlContainer* pContainer = m_pControlContainer.get();
    if (pContainer == nullptr) {
        return;
    }
    auto Find = [pContainer](int32_t nId) { return pContainer->FindControl(nId); };
    // The cast gives null both for an unknown id and for a control that is not a list box.
    auto FindList = [&Find](int32_t nId) { return dynamic_cast<SListBox*>(Find(nId)); };
    SControl* pHudBar = Find(kHudBarId);

    if (SControl* pBoard = Find(kBoardWindowId)) {
        if (SControl* pBoardList = Find(kBoardContainerId)) {
            auto* pHeader =
                new SListBoxBoardItem("0", GetStringById(176, ""), GetStringById(177, ""), GetStringById(178, ""),
                                      GetStringById(179, ""), GetStringById(180, ""), kBoardHeaderColour, 0);
            pHeader->SetControlId(kBoardHeaderRowId);
            pHeader->SetPosition(4.0f, 28.0f);
            pBoardList->AddChild(pHeader);
            auto* pButtons = new SButtonBox(4.0f, 320.0f, 500.0f, 16.0f);
            pButtons->SetControlId(kBoardButtonBoxId);
            pBoardList->AddChild(pButtons);
        }
        pBoard->SetVisible(0);
    }

    if (SControl* pHelp = Find(kHelpWindowId)) {
        auto* pHelpButton = dynamic_cast<SButton*>(Find(kHelpHudButtonId));
        auto* pSecondButton = dynamic_cast<SButton*>(Find(kHelpSecondHudButtonId));
        MakeBlinkingHudButton(pHelpButton, -26.0f * DesignX(), -17.0f * DesignY(), false);
        MakeBlinkingHudButton(pSecondButton, -26.0f * DesignX(), -17.0f * DesignY(), false);
        PlaceOverHudBar(pHelpButton, pHudBar, 665.0f, 105.0f);
        PlaceOverHudBar(pSecondButton, pHudBar, 616.0f, 90.0f);
        LoadDescriptionText(FindList(kHelpInterfaceListId), "UI\\interface.txt");
        LoadDescriptionText(FindList(kHelpCommandListId), "UI\\command.txt");
        LoadDescriptionText(FindList(kHelpEtcListId), "UI\\etc.txt");
        // The interface list is the one help page not hidden here, so it is the page left showing
        // inside the window.
        Hide(Find(kHelpCommandListId));
        Hide(Find(kHelpEtcListId));
        Hide(Find(kHelpMessageListId));
        Hide(pHelpButton);
        Hide(pSecondButton);
        pHelp->SetVisible(0);
        CentreOnScreen(pHelp);
        Hide(Find(kGuideSecondId));
        Hide(Find(kGuideThirdId));
        LoadDescriptionText(FindList(kGuidePageFirstId), "UI\\interface1.txt");
        LoadDescriptionText(FindList(kGuidePageFirstId + 1), "UI\\interface2.txt");
        LoadDescriptionText(FindList(kGuidePageFirstId + 2), "UI\\interface3.txt");
        m_nGuidePage = 0;
    }

    if (SControl* pQuest = Find(kQuestWindowId)) {
        for (int i = 0; i < 4; ++i) {
            Hide(Find(kQuestSubjectListIds[i]));
            Hide(Find(kQuestDetailListIds[i]));
            if (SControl* pList = Find(kQuestSubjectListIds[i])) {
                pList->SetEventListener(pContainer);
            }
        }
        pQuest->SetVisible(0);
        CentreOnScreen(pQuest);
        // Cleared first because the files are marked one after another into the same array and a
        // later mark replaces an earlier one. The message file comes last, so its 'd' wins over
        // the subject files' letters.
        std::memset(m_aQuestLevelMarks, 0, sizeof(m_aQuestLevelMarks));
        for (const QuestFile& rFile : kQuestFiles) {
            MarkQuestLevels(m_aQuestLevelMarks, rFile.szFileName, rFile.cMark);
        }
        if (auto* pButton = dynamic_cast<SButton*>(Find(kQuestHudButtonId))) {
            MakeBlinkingHudButton(pButton, -20.0f, -10.0f, true);
            PlaceOverHudBar(pButton, pHudBar, 700.0f, 105.0f);
            pButton->SetVisible(0);
        }

        const CharacterRecord* pRecord = g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
        if (pRecord != nullptr && pRecord->m_nLevel == 0) {
            // The stage is the last decimal digit of the item code in the first equipment slot, so
            // a code of 23 gives stage 3. The subject lists and the message lookup both use it.
            const int32_t nStage = pRecord->m_aEquipment[0].m_nItemCode % 10;
            for (const QuestFile& rFile : kQuestFiles) {
                // An id of 0 belongs to the message file, which has no subject list to fill.
                if (rFile.nSubjectListId != 0) {
                    FillQuestList(FindList(rFile.nSubjectListId), rFile.szFileName, 1, nStage);
                }
            }
            char szLine[kQuestLineBytes] = {};
            uint32_t dwColour = kQuestDefaultColour;
            // A 'd' in the first entry means the message file marked it, so both the text and its
            // colour come from that file. Otherwise the default text is shown in the default
            // colour.
            if (m_aQuestLevelMarks[0] == 'd') {
                dwColour = GetQuestMessage(szLine, sizeof(szLine), kQuestFiles[4].szFileName, 1, nStage);
            } else {
                std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(kQuestDefaultTextId, ""));
            }
            if (SListBox* pMessages = FindList(kHudMessageListId)) {
                pMessages->AddItem(new SListBoxItem(szLine, dwColour, 0, 0, 300, 16, 0, 0x77777777, 1, 0));
            }
        }
    }

    if (SControl* pTeleport = Find(kTeleportWindowId)) {
        CentreOnScreen(pTeleport);
        if (SControl* pList = Find(kTeleportListId)) {
            pList->SetEventListener(pContainer);
        }
        pTeleport->SetVisible(0);
    }

    // This stands outside the quest window's block, so the lists are sized even when that window
    // is not found. Only the width changes: at twice the design width, 200 becomes 400 pixels.
    for (int i = 0; i < 4; ++i) {
        if (SControl* p = Find(kQuestSubjectListIds[i])) {
            p->SetSize(200.0f * DesignX(), p->m_fHeight);
        }
        if (SControl* p = Find(kQuestDetailListIds[i])) {
            p->SetSize(300.0f * DesignX(), p->m_fHeight);
        }
    }
}
