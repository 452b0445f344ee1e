// Applies the field scene's binding tables: the lookups, the stored references and the start states.
#include "field/field_bindings.h"

#include <cstdio>

#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "ui/s_button.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

// Connects the field scene to its controls by working through table rows. BindControlGroup picks a
// group by its letter and applies the rows of one stage in table order; each row looks up its
// controls by id, hands them to the scene's store functions and sets their start state. Since
// later rows act on what earlier ones left, the order in the tables matters. Controls that the
// layout lacks get no start state, and a state that does not fit a control's kind is logged and
// skipped.
int32_t g_bChatAlwaysOpen = 0;

namespace {

// A start word that needs a kind the layout did not give the control: one line per id and word.
void LogWrongKind(int32_t nId, const char* szWord) {
    WriteLogLine("Field control [%d] cannot take '%s'\r\n", nId, szWord);
}

// The steps run in a fixed order: kind settings, position, the row's own rule, then visibility.
// Where a row carries two opposite bits, the one applied last wins, so shown beats hidden and
// centred beats a given position.
void ApplyStartState(KXFieldScene& rScene, const FieldBindingRow& rRow, SControl* pControl) {
    const uint32_t u = rRow.uState;
    const int32_t nId = pControl->m_nControlId;
    if ((u & (kBindKind | kBindCellPictures | kBindNoCellPictures)) != 0) {
        if (auto* pGrid = dynamic_cast<SGridControl*>(pControl)) {
            if ((u & kBindKind) != 0) {
                // The same nValue serves as the modal slot further down, so one row cannot give a
                // different number to each.
                pGrid->m_nGridKind = rRow.nValue;
            }
            if ((u & kBindCellPictures) != 0) {
                pGrid->m_bShowEmptyCells = 1;
            }
            if ((u & kBindNoCellPictures) != 0) {
                pGrid->m_bShowEmptyCells = 0;
            }
        } else {
            LogWrongKind(nId, "grid");
        }
    }
    if ((u & (kBindScrollBarShown | kBindScrollBarHidden)) != 0) {
        auto* pList = dynamic_cast<SListBox*>(pControl);
        if (pList != nullptr && pList->m_pScrollBar != nullptr) {
            // A list box without a scroll bar is passed over silently; only a control that is no
            // list box gets logged.
            pList->m_pScrollBar->SetVisible((u & kBindScrollBarShown) != 0 ? 1 : 0);
        } else if (pList == nullptr) {
            LogWrongKind(nId, "scroll bar");
        }
    }
    if ((u & (kBindSelected | kBindUnselected)) != 0) {
        if (auto* pButton = dynamic_cast<SButton*>(pControl)) {
            pButton->SetSelected((u & kBindSelected) != 0 ? 1 : 0);
        } else {
            LogWrongKind(nId, "selected");
        }
    }
    if ((u & kBindEmptyText) != 0) {
        if (auto* pText = dynamic_cast<SText*>(pControl)) {
            pText->SetText("", 0);
        } else {
            LogWrongKind(nId, "text");
        }
    }
    if ((u & kBindNoMouse) != 0) {
        pControl->m_bTakesMouse = 0;
    }
    if ((u & kBindTakesMouse) != 0) {
        pControl->m_bTakesMouse = 1;
    }
    if ((u & kBindDraggable) != 0) {
        if (auto* pPanel = dynamic_cast<SPanel*>(pControl)) {
            pPanel->m_bDraggable = 1;
        } else {
            LogWrongKind(nId, "draggable");
        }
    }
    if ((u & kBindModal) != 0) {
        pControl->m_bModal = 1;
    }
    // An index outside the modal slots is ignored, which keeps the write inside the array.
    if ((u & kBindModalSlot) != 0 && rScene.m_pControlContainer != nullptr && rRow.nValue >= 0 &&
        rRow.nValue < kModalSlotCount) {
        rScene.m_pControlContainer->m_apModalControls[rRow.nValue] = pControl;
    }
    if ((u & kBindAt) != 0) {
        // Table positions are in unscaled layout units: x 100 at a scale of 1.25 lands at 125.
        pControl->SetPosition(rRow.fX * g_fRenderScaleX, rRow.fY * g_fRenderScaleY);
    }
    if ((u & kBindCentred) != 0) {
        // Uses the control's present size, so that must be final by now: 200 wide on a 1024 wide
        // screen gives 512 - 100 = 412.
        pControl->SetPosition(GetRenderWidth() / 2.0f - pControl->m_fWidth / 2.0f,
                              GetRenderHeight() / 2.0f - pControl->m_fHeight / 2.0f);
    }
    // The rule sees the control already placed and may move it again, but the visibility bits
    // after it override what it shows or hides.
    if (rRow.pfnRule != nullptr) {
        rRow.pfnRule(rScene, pControl);
    }
    if ((u & kBindHidden) != 0) {
        pControl->SetVisible(0);
    }
    if ((u & kBindShown) != 0) {
        pControl->SetVisible(1);
    }
    if ((u & kBindFlagCleared) != 0) {
        // Writes the flag directly instead of going through SetVisible, and comes last, so it also
        // overrides a shown bit.
        pControl->m_bVisible = 0;
    }
}

} // namespace

void ApplyFieldBindingRow(KXFieldScene& rScene, const FieldBindingRow& rRow) {
    SControlContainer* pContainer = rScene.m_pControlContainer.get();
    auto fnFind = [pContainer](int32_t nId) { return pContainer != nullptr ? pContainer->FindControl(nId) : nullptr; };
    // A missing needed control skips the whole row, stores included. Zero means that the row has
    // no such condition.
    if (rRow.nNeedsId != 0 && fnFind(rRow.nNeedsId) == nullptr) {
        return;
    }
    // A local row sets start states without keeping a reference in the scene.
    const bool bStore = (rRow.uState & kBindLocal) == 0 && rRow.target.pfnStore != nullptr;
    for (int32_t i = 0; i < rRow.nCount; ++i) {
        SControl* pControl = fnFind(rRow.nFirstId + i * rRow.nStride);
        if (bStore) {
            // Called for a missing control too, with null, so a store function has to accept that.
            rRow.target.pfnStore(rScene, i, pControl);
        }
        if (rRow.nPairFirstId != 0 && rRow.pairTarget.pfnStore != nullptr) {
            // Pair ids rise by one and ignore the stride: with first id 100, stride 10 and pair id
            // 500, the second round takes 110 and 501. The pair is only stored; the start state
            // goes to the first control.
            rRow.pairTarget.pfnStore(rScene, i, fnFind(rRow.nPairFirstId + i));
        }
        if (pControl != nullptr) {
            ApplyStartState(rScene, rRow, pControl);
        }
    }
}

const FieldBindingGroup* FindFieldBindingGroup(char cGroup) {
    size_t uCount = 0;
    const FieldBindingGroup* pGroups = GetFieldBindingGroups(&uCount);
    for (size_t i = 0; i < uCount; ++i) {
        if (pGroups[i].cGroup == cGroup) {
            return &pGroups[i];
        }
    }
    // Null for an unknown letter, which the caller has to check.
    return nullptr;
}

void KXFieldScene::BindControlGroup(char cGroup, int32_t nStage) {
    const FieldBindingGroup* pGroup = FindFieldBindingGroup(cGroup);
    if (pGroup == nullptr) {
        WriteLogLine("No field control group [%c]\r\n", cGroup);
        return;
    }
    for (size_t i = 0; i < pGroup->uRows; ++i) {
        // Rows of other stages are left for their own call. Calling a stage again looks its
        // controls up anew and resets them to their start state.
        if (pGroup->pRows[i].nStage == nStage) {
            ApplyFieldBindingRow(*this, pGroup->pRows[i]);
        }
    }
}

FieldReconnectFields* KXFieldScene::GetReconnectFields() {
    // Points into the scene itself, so it is never null but must not be kept longer than the scene
    // lives.
    return &m_ReconnectFields;
}
