// The probe over the object manager's scene and the current control container; a failed wait is logged,
// said on stderr and ends the program, so an end-to-end run fails at the step that did not come.
#include "core/scripted_input_probe.h"

#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "platform/input/scripted_input.h"
#include "rules/client_log.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Visible itself and under visible parents, up to the container's root.
bool IsShownInTree(const SControl* pControl) {
    for (const TreeNode* pNode = pControl; pNode != nullptr; pNode = pNode->GetParent()) {
        const auto* pAncestor = dynamic_cast<const SControl*>(pNode);
        if (pAncestor == nullptr) {
            break;
        }
        if (pAncestor->IsDead() || pAncestor->m_bVisible == 0) {
            return false;
        }
    }
    return true;
}

// The best state among the live controls with the id under pNode (several controls may share one).
uint32_t StateUnder(TreeNode* pNode, int32_t nControlId) {
    uint32_t uBest = 0;
    for (TreeNode* pChild = pNode != nullptr ? pNode->GetFirstChild() : nullptr; pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        if (pChild->IsDead()) {
            continue;
        }
        auto* pControl = dynamic_cast<SControl*>(pChild);
        if (pControl != nullptr && pControl->GetControlId() == nControlId) {
            uint32_t uState = 0;
            if (IsShownInTree(pControl)) {
                uState = plat::kScriptedControlShown | (pControl->m_bEnabled != 0 ? plat::kScriptedControlEnabled : 0);
            }
            uBest = uState > uBest ? uState : uBest;
        }
        const uint32_t uBelow = StateUnder(pChild, nControlId);
        uBest = uBelow > uBest ? uBelow : uBest;
    }
    return uBest;
}

uint32_t CurrentControlState(int32_t nControlId) {
    return ScriptedProbeControlState(GetCurrentContainer(), nControlId);
}

void WaitFailed(const char* szReport) {
    WriteLogLine("%s\r\n", szReport);
    std::fprintf(stderr, "%s\n", szReport);
    std::fflush(stderr);
    // The run ends here: the steps after the wait would click on the wrong window.
    std::_Exit(plat::kScriptedWaitFailedExitCode);
}

void FeedLogLine(const char* pText, size_t uLength) {
    plat::NoteScriptedInputLogLine(std::string_view(pText, uLength));
}

plat::ScriptedInputProbe MakeProbe() {
    plat::ScriptedInputProbe probe;
    probe.pCurrentScene = &ScriptedProbeCurrentScene;
    probe.pControlState = &CurrentControlState;
    probe.pWaitFailed = &WaitFailed;
    return probe;
}

const plat::ScriptedInputProbe g_probe = MakeProbe();

} // namespace

int32_t ScriptedProbeCurrentScene() {
    // A scene counts once it is the current one, after its initialisation.
    if (g_pObjectManager == nullptr || g_pCurrentScene == nullptr) {
        return -1;
    }
    return g_pObjectManager->GetCurrentSceneCode();
}

uint32_t ScriptedProbeControlState(SControlContainer* pContainer, int32_t nControlId) {
    if (pContainer == nullptr || pContainer->m_pRootControl == nullptr) {
        return 0;
    }
    SControl* pRoot = pContainer->m_pRootControl;
    uint32_t uState = 0;
    if (!pRoot->IsDead() && pRoot->GetControlId() == nControlId && IsShownInTree(pRoot)) {
        uState = plat::kScriptedControlShown | (pRoot->m_bEnabled != 0 ? plat::kScriptedControlEnabled : 0);
    }
    const uint32_t uBelow = StateUnder(pRoot, nControlId);
    return uBelow > uState ? uBelow : uState;
}

void InstallScriptedInputProbe() {
    plat::SetScriptedInputProbe(&g_probe);
    SetClientLogLineSink(&FeedLogLine);
}

void RemoveScriptedInputProbe() {
    SetClientLogLineSink(nullptr);
    plat::SetScriptedInputProbe(nullptr);
}
