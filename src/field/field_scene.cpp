// KXFieldScene: scene id 30000, its start and the chat-mode and reconnect members.
#include "field/field_scene.h"
#include "field/field_request_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_overhead.h"
#include "core/game_clock.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/cargo_keeper.h"
#include "field/field_auto_reconnect.h"
#include "field/field_frame.h"
#include "field/field_item_state.h"
#include "field/field_rules.h"
#include "field/hunt_mode_globals.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/drop_list_state.h"
#include "fieldtools/scroll_macro_window.h"
#include "mercenaries/mercenary_window.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/skill_rules.h"
#include "scenes/login_state.h"
#include "social/quick_menu.h"
#include "trade/preview_slots.h"
#include "ui/grid_hooks.h"
#include "ui/item_tooltip.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

float g_vConfirmBoxPos[2] = {};
uint8_t g_bRestoreConfirmBoxPos = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Loops that belong to the world and stop with it.
constexpr int kFieldLoopSoundA = 107;
constexpr int kFieldLoopSoundB = 6;
// Scene ids that keep the field music playing.
constexpr int32_t kSceneKindFieldB = 30004;
constexpr int32_t kSceneKindFieldC = 30005;
// Where the character list keeps each slot's name and its 64-bit value.
constexpr size_t kCharacterListNameOffset = 16;
constexpr size_t kCharacterListNameBytes = 16;
constexpr size_t kCharacterListAmountOffset = 936;

} // namespace

KXFieldScene::KXFieldScene() {
    WriteLogLine(">> New Field Scene\r\n");
    m_nSceneId = kSceneKindField;
    m_nId = m_nSceneId;
    // What the previous stay in the world left behind; a reconnect keeps the hunting and patrol modes,
    // which its start shows again and the kept settings bring back.
    if (g_bReconnecting == 0) {
        g_nAutoHuntMode = 0;
        g_nPatrolMode = 0;
    }
    g_nAttackCounter = 0;
    g_nLastOwnMoveType = 0;
    g_nCargoKeeperId = 0;
    g_nFieldCameraMode = 0; // the scene's camera mode, which starts at 0
    // The scene's values that the item grids and the status messages share start over with it; a new
    // field asks for the server date again until the day notice answers.
    ResetFieldItemState();
    m_nServerYear = 0;
    m_nServerDayOfYear = 0;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_bySkillBarSlot = 0;
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_nFogEnable = 1;
    }
    for (int k = 0; k < kFieldAttackCirclePoints; ++k) {
        const double dAngle = 2.0 * kPi * double(k) / double(kFieldAttackCirclePoints);
        m_avAttackCircle[k] = Vector2{kFieldAttackCircleRadius * float(std::cos(dAngle)),
                                      kFieldAttackCircleRadius * float(std::sin(dAngle))};
    }
}

namespace {

// The controls of one scene, by address: a global is compared with them, never followed (it may still
// point into a window an earlier scene deleted).
class SceneControlSet {
public:
    explicit SceneControlSet(const TreeNode* pRoot) {
        std::vector<const TreeNode*> vStack;
        if (pRoot != nullptr) {
            vStack.push_back(pRoot);
        }
        while (!vStack.empty()) {
            const TreeNode* p = vStack.back();
            vStack.pop_back();
            m_set.insert(p);
            for (const TreeNode* pChild = p->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling()) {
                vStack.push_back(pChild);
            }
        }
    }
    bool Holds(const TreeNode* p) const { return p != nullptr && m_set.count(p) != 0; }
    template <class T> void Forget(T*& rp) const {
        if (Holds(rp)) {
            rp = nullptr;
        }
    }

private:
    std::unordered_set<const TreeNode*> m_set;
};

// Clears the program-wide pointers into the scene's controls. A field scene replacing this one is built
// before this one is deleted, so only what points into this scene's own controls is forgotten.
void ForgetFieldSceneGlobals(const KXFieldScene& rScene) {
    if (rScene.m_pControlContainer == nullptr) {
        return;
    }
    // The container owns its controls under its root control.
    const SceneControlSet controls(rScene.m_pControlContainer->m_pRootControl);
    const QuickMenuControls& q = g_QuickMenu;
    bool bQuickMenuHere = controls.Holds(q.m_pMenuPanel) || controls.Holds(q.m_pBadge);
    for (SButton* p : q.m_apButtons) {
        bQuickMenuHere = bQuickMenuHere || controls.Holds(p);
    }
    if (bQuickMenuHere) {
        ResetQuickMenu();
    }
    // The tooltip's controls go with the container.
    if (g_pCurrentScene == &rScene || controls.Holds(g_ItemTooltip.m_pTooltipPanel)) {
        g_ItemTooltip = ItemTooltipControls{};
    }
    controls.Forget(g_pQuestTrackerPanel);
    controls.Forget(g_pQuestTrackerList);
    controls.Forget(g_pDropListGrid);
    controls.Forget(g_pDropListBackground);
    controls.Forget(g_pDropListCloseButton);
    controls.Forget(g_pDropFilterBackground);
    for (int i = 0; i < kScrollMacroFamilies; ++i) {
        controls.Forget(g_apScrollMacroCountText[i]);
        controls.Forget(g_apScrollMacroButton[i]);
    }
    for (SControl*& rp : g_FieldLabelSwitches.m_apRidingControls) {
        controls.Forget(rp);
    }
    if (g_MercenaryWindowControls.m_pScene == &rScene) {
        g_MercenaryWindowControls.Reset();
    }
}

} // namespace

KXFieldScene::~KXFieldScene() {
    ForgetFieldSceneGlobals(*this);
    // Without a field scene the ground pick has no camera mode to follow.
    g_nFieldCameraMode = 0;
    DestroyPreviews();
    KeepMessageList();
    if (g_pSoundManager != nullptr) {
        for (int nSound : {kFieldLoopSoundA, kFieldLoopSoundB}) {
            CSound* pSound = g_pSoundManager->GetSound(nSound);
            if (pSound != nullptr && pSound->IsPlaying()) {
                pSound->Stop();
            }
        }
    }
    if (g_pCurrentScene != nullptr) {
        const int32_t nNext = g_pCurrentScene->GetSceneId();
        if (nNext != kSceneKindField && nNext != kSceneKindFieldB && nNext != kSceneKindFieldC && g_pApp != nullptr &&
            g_pApp->m_pMusicPlayer != nullptr) {
            g_pApp->m_pMusicPlayer->Stop();
        }
    }
    KeepOwnCharacterValue();
}

void KXFieldScene::KeepMessageList() {
    if (m_pControlContainer == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kFieldMessageListId));
    if (pList == nullptr) {
        return;
    }
    uint8_t* pBlock = g_pObjectManager->m_abyFieldSceneBlock;
    std::memset(pBlock, 0, sizeof(g_pObjectManager->m_abyFieldSceneBlock));
    constexpr size_t kRowBytes = 4 + kFieldKeptMessageTextBytes;
    const int32_t nRows = std::min(pList->GetItemCount(), kFieldKeptMessageRows);
    for (int32_t i = 0; i < nRows; ++i) {
        SListBoxItem* pRow = pList->GetItem(i);
        if (pRow == nullptr) {
            continue;
        }
        uint8_t* pEntry = pBlock + size_t(i) * kRowBytes;
        const int32_t nValue = pRow->m_nValue;
        std::memcpy(pEntry, &nValue, 4);
        const char* szText = pRow->GetText();
        if (szText != nullptr) {
            // The entry keeps at most 128 characters; a longer text is cut without its terminator.
            std::memcpy(pEntry + 4, szText, strnlen(szText, kFieldKeptMessageTextBytes));
        }
    }
}

void KXFieldScene::KeepOwnCharacterValue() {
    if (m_pMyHuman == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    uint8_t* pList = g_pObjectManager->m_abyCharacterList;
    for (int s = 0; s < kCharacterSlotRecords; ++s) {
        const char* szSlotName = reinterpret_cast<const char*>(pList + kCharacterListNameOffset + 16 * s);
        if (std::strncmp(szSlotName, m_pMyHuman->m_szName, kCharacterListNameBytes) == 0) {
            const int64_t nValue = g_pObjectManager->m_OwnCharacter.m_nShownAmount;
            std::memcpy(pList + kCharacterListAmountOffset + 8 * s, &nValue, 8);
            return;
        }
    }
}

int KXFieldScene::InitializeScene() {
    if (g_pApp != nullptr) {
        g_pApp->LoadResolutionLayout(g_pApp->LoadResolutionConfig(g_nDisplayMode));
    }
    WriteLogLine(">> Init Field Scene::Start\r\n");
    RunFieldStart();
    WriteLogLine(">> Init Field Scene::End\r\n");
    g_bRebuildPlayerModel = 1;
    KXScene::InitializeScene();
    return 1;
}

// A confirmed chat mode flips its button pair: the buttons' selected state is what the chat filter reads.
void KXFieldScene::SetWhisperMode(int32_t bOn) {
    m_bWhisperMode = bOn != 0 ? 1 : 0;
    ToggleWhisperMode();
}

void KXFieldScene::SetCitizenChatMode(int32_t bOn) {
    m_bCitizenChatMode = bOn != 0 ? 1 : 0;
    ToggleChatModePair(m_bCitizenChatMode);
}

void KXFieldScene::SetGuildChatMode(int32_t bOn) {
    m_bGuildChatMode = bOn != 0 ? 1 : 0;
    ToggleGuildChatMode();
}

void KXFieldScene::SetKingdomChatMode(int32_t bOn) {
    m_bKingdomChatMode = bOn != 0 ? 1 : 0;
    ToggleTradeChatMode();
}
