// ObjectManager construction, the scene switch by scene code, the current scene, and the account data
// blocks that the login road's messages fill.
#include "core/object_manager.h"

#include "core/camera.h"
#include "core/core_messages.h"
#include "core/core_services.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/render_hooks.h"
#include "effects/effect_billboard2.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_message_box.h"

#include <cmath>
#include <cstring>

namespace {

// SwitchScene calls this without a null test; SetSceneFactory keeps it non-null by putting
// CreateSceneForCode in place of null.
SceneFactory g_pfnSceneFactory = CreateSceneForCode;

// A message on screen stays up through a scene switch and this much longer.
constexpr uint32_t kCarriedMessageExtraMs = 6000;

// WM_CLOSE is posted, not handled here, so the caller returns normally and the program runs on
// until the message queue delivers it.
void ShowFatalBoxAndClose(const char* szText) {
    plat::MessageBoxA(g_hwnd, szText, "Error", plat::kMB_OK | plat::kMB_SYSTEMMODAL);
    plat::PostMessage(g_hwnd, plat::WM_CLOSE, 0, 0);
}

// Copies nothing unless both scenes have a message panel.
void CarryMessagePanel(const SceneInterface& rOld, SceneInterface& rNew) {
    const SMessagePanel* pOld = rOld.GetMessagePanel();
    SMessagePanel* pNew = rNew.GetMessagePanel();
    if (pOld == nullptr || pNew == nullptr) {
        return;
    }
    pNew->m_pTextLine->SetText(pOld->m_pTextLine->GetText(), 0);
    pNew->m_pSecondLine->SetText(pOld->m_pSecondLine->GetText(), 0);
    pNew->SetVisible(pOld->IsVisible());
    pNew->m_dwShownTime = pOld->m_dwShownTime;
    // The shown time is kept and the extra time is added to the duration, so a 3000 ms message
    // lasts 9000 ms from its first showing after one switch and 15000 ms after two.
    pNew->m_dwDuration = pOld->m_dwDuration + kCarriedMessageExtraMs;
}

} // namespace

SceneFactory SetSceneFactory(SceneFactory pFactory) {
    SceneFactory pOld = g_pfnSceneFactory;
    g_pfnSceneFactory = pFactory != nullptr ? pFactory : CreateSceneForCode;
    return pOld;
}

ObjectManager::ObjectManager() {
    // The application's SetObjectManager: the loaders below and every later caller reach it from here on.
    g_pObjectManager = this;
    LoadResourceTable();
    LoadAnimationSounds();
    m_pPreviewModel = nullptr;
    m_pRootNode = new TreeNode(0);
    m_pCamera = new KXCamera();
    m_pRootNode->AddChild(m_pCamera);
    g_pCurrentScene = nullptr;
    // No scene code is -1, so the first SwitchScene is not mistaken for a repeat of the current
    // scene.
    m_nCurrentSceneCode = -1;
    m_anServerChoice[0] = m_anServerChoice[1] = -1;
    m_nSessionFlag = 0;
    m_nShopValue = 0;
    m_nEnterWorldValue = 0;
    m_bySelectedCharacter = kNoSelectedCharacter;
    ResetTradeState(m_TradeStateMsg);
    ResetItemCombine(m_EightSlotCombineMsg);
    ResetItemCombine(m_ThreeSlotCombineMsg);
    m_bySkillBarSlot = 0;
    std::memset(m_abyCharacterList, 0, sizeof(m_abyCharacterList));
    std::memset(m_aStorage, 0, sizeof(m_aStorage));
    std::memset(&m_OwnCharacter, 0, sizeof(m_OwnCharacter));
    std::memset(m_aabyPartySlots, 0, sizeof(m_aabyPartySlots));
    std::memset(m_aCharacterSlots, 0, sizeof(m_aCharacterSlots));
    // The empty mark 255 is not below 24, so the renumbering in StoreEnterWorld leaves empty slots
    // alone.
    std::memset(m_abySkillBar, kEmptySkillBarSlot, sizeof(m_abySkillBar));
    std::memset(m_abyFieldSceneBlock, 0, sizeof(m_abyFieldSceneBlock));
    m_nPendingDeletion = 0;
}

ObjectManager::~ObjectManager() {
    // Nothing may reach the scenes through the global while their tree is being deleted.
    g_pCurrentScene = nullptr;
    // The camera goes with the tree; objects deleted after it must not ask it for its focus.
    m_pCamera = nullptr;
    delete m_pRootNode;
    m_pRootNode = nullptr;
    // Scenes that SwitchScene put under the root were deleted with it, so this pointer is only
    // dropped, not deleted again.
    m_pHeldPreviousScene = nullptr;
    // Another manager that has published itself since then keeps its place in the global.
    if (g_pObjectManager == this) {
        g_pObjectManager = nullptr;
    }
}

void ObjectManager::ReservedOperation() {}

// Code 9 turns into 0 and skips the repeat test, so it rebuilds the field scene even while that
// scene is current; code 0 would return at once in that case.
void ObjectManager::SwitchScene(int32_t nCode) {
    if (nCode == kSceneCodeFieldAgain) {
        nCode = kSceneCodeField;
    } else if (nCode == m_nCurrentSceneCode) {
        return;
    }
    m_nCurrentSceneCode = nCode;
    if (m_pCamera != nullptr) {
        m_pCamera->Reset();
    }
    SceneInterface* pScene = g_pfnSceneFactory(nCode);
    // SetCurrentScene has not run yet, so the old scene is still current when the factory returns
    // null.
    if (pScene == nullptr) {
        ShowFatalBoxAndClose("Create Scene Fail.");
        return;
    }
    if (nCode == kSceneCodeSelectServer && pScene->GetEffectGroup() != nullptr) {
        auto* pBillboard = new KXEffectBillBoard2(93, 20000, 1000.0f, 1000.0f, 1000.0f, 0.002f, 0);
        pBillboard->m_bEnabled = 1;
        pBillboard->m_vPosition = Vector3{10.0f, 10.1f, 10.0f};
        pScene->GetEffectGroup()->AddChild(pBillboard);
    }
    // The scene becomes current before InitializeScene runs, so code called from there already
    // finds it through g_pCurrentScene.
    SetCurrentScene(pScene);
    SControlContainer* pContainer = pScene->GetControlContainer();
    SCursor* pCursor = pContainer != nullptr && pContainer->m_pCursor != nullptr ? pContainer->m_pCursor : g_pCursor;
    if (pCursor != nullptr) {
        pCursor->SetMode(0);
    }
    if (pScene->InitializeScene() != 0) {
        // Only an initialized scene enters the tree. A failed one has no parent yet, which is why
        // it can be deleted directly below.
        m_pRootNode->AddChild(pScene);
        return;
    }
    // Nothing may keep pointing at the deleted scene, during its deletion or after: the walks of the
    // frames before the close would use it.
    if (g_pCurrentScene == pScene) {
        g_pCurrentScene = nullptr;
    }
    delete pScene;
    ShowFatalBoxAndClose("Initialize Scene Fail.");
}

// The old scene is only marked dead and held; DeleteDeadNodes deletes it later. A node of the old
// scene that asks for the switch from its own handler therefore still exists when the call
// returns.
void ObjectManager::SetCurrentScene(SceneInterface* pScene) {
    SceneInterface* pOld = g_pCurrentScene;
    m_pHeldPreviousScene = pOld;
    g_pCurrentScene = pScene;
    if (pOld == nullptr) {
        return;
    }
    pOld->m_byDead = 1;
    if (pScene != nullptr) {
        CarryMessagePanel(*pOld, *pScene);
    }
    // This must follow the change of g_pCurrentScene: MarkDead clears the links to the old scene
    // in whichever scene is current, here the new one.
    MarkDead(pOld);
}

SceneInterface* ObjectManager::GetCurrentScene() {
    return g_pCurrentScene;
}

KXCamera* ObjectManager::GetCamera() {
    return m_pCamera;
}

// The size check comes before the first write, so a message that is too short leaves the earlier
// account data as it was.
bool ObjectManager::StoreLoginReply(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kLoginReplyMinSize)) {
        return false;
    }
    std::memcpy(m_abyCharacterList, pMessage + kLoginReplyCharacterListOffset, sizeof(m_abyCharacterList));
    std::memcpy(m_aStorage, pMessage + kLoginReplyStorageOffset, sizeof(m_aStorage));
    m_nLoginValue = static_cast<int32_t>(GetMsgU32(pMessage, kLoginReplyValueOffset));
    std::memset(m_abyFieldSceneBlock, 0, sizeof(m_abyFieldSceneBlock));
    return true;
}

// Replaces the character list alone; storage and the login value stay as the login reply left
// them.
bool ObjectManager::StoreCharacterList(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kCharacterListMessageMinSize)) {
        return false;
    }
    std::memcpy(m_abyCharacterList, pMessage + kCharacterListMessageOffset, sizeof(m_abyCharacterList));
    return true;
}

bool ObjectManager::StoreEnterWorld(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kEnterWorldMinSize)) {
        return false;
    }
    std::memcpy(&m_OwnCharacter, pMessage + kEnterWorldRecordOffset, sizeof(m_OwnCharacter));
    // The position has its own fields in the message and is written after the record copy, so it
    // replaces the position that came with the record.
    m_OwnCharacter.m_nPositionX = static_cast<int16_t>(GetMsgU16(pMessage, kEnterWorldPositionXOffset));
    m_OwnCharacter.m_nPositionY = static_cast<int16_t>(GetMsgU16(pMessage, kEnterWorldPositionYOffset));
    // The cast to 16 signed bits comes before the widening, so 0xFFFF is stored as -1, not 65535.
    m_nOwnClientId = static_cast<int16_t>(GetMsgU16(pMessage, kEnterWorldClientIdOffset));
    m_nEnterWorldValue = static_cast<int32_t>(GetMsgU32(pMessage, kEnterWorldValueOffset));
    // The message fills slots 4 to 19. Slots 0 to 3 keep their contents, yet the loop below covers
    // them as well.
    std::memcpy(m_abySkillBar + 4, pMessage + kEnterWorldSkillBarOffset, kSkillBarSlots - 4);
    // Class-relative skill numbers become absolute ones.
    for (uint8_t& rbySkill : m_abySkillBar) {
        // For class 2, skill 5 becomes 5 + 48 = 53. Numbers from 24 up count as absolute already
        // and stay, and class 0 adds nothing, so running over the same slot again does no harm.
        if (rbySkill < 24) {
            rbySkill = static_cast<uint8_t>(rbySkill + 24 * m_OwnCharacter.m_nClass);
        }
    }
    return true;
}

void ObjectManager::StorePartySlot(const uint8_t* pRecord) {
    if (pRecord == nullptr) {
        return;
    }
    // The key is the 32-bit value at byte 12 of a record, and a stored key of 0 marks a free slot.
    // The caller must pass a full 56 bytes, as only null is tested here.
    uint32_t uKey = GetMsgU32(pRecord, 12);
    int nTarget = -1;
    for (int i = 0; i < kPartySlots && nTarget < 0; ++i) {
        if (GetMsgU32(m_aabyPartySlots[i], 12) == uKey) {
            nTarget = i;
        }
    }
    for (int i = 0; i < kPartySlots && nTarget < 0; ++i) {
        if (GetMsgU32(m_aabyPartySlots[i], 12) == 0) {
            nTarget = i;
        }
    }
    std::memcpy(m_aabyPartySlots[nTarget < 0 ? 0 : nTarget], pRecord, kPartySlotBytes);
}

// fClose is a 0 or 1 switch for distances below 1. It shifts the target and turns the eye by a
// further 135 degrees, from facing + 180 to facing + 315. At distance 0.5 the target height is
// model height + 1 + 1, the same as the + 2 at distance 1. The eye stays 1.2 away horizontally and
// 0.2 above the target at every distance. Model Y goes into element 2, since element 1 is the
// height.
void ComputePreviewView(float fModelX, float fModelY, float fModelHeight, float fFacing, float fDistance, float* pfEye,
                        float* pfTarget) {
    constexpr float kPi = 3.14159265f;
    float fClose = fDistance < 1.0f ? 1.0f : 0.0f;
    pfTarget[0] = fModelX - 0.1f + 0.15f * fClose;
    pfTarget[1] = fModelHeight + 2.0f * fDistance + fClose;
    pfTarget[2] = fModelY;
    float fAngle = fFacing + kPi + fClose * kPi * 3.0f / 4.0f;
    pfEye[0] = pfTarget[0] + 1.2f * std::cos(fAngle);
    pfEye[1] = pfTarget[1] + 0.2f;
    pfEye[2] = pfTarget[2] + 1.2f * std::sin(fAngle);
}

// ForgetDeletedObject sets m_pPreviewModel to null when that model is deleted, so the null test
// also covers a model that has gone.
void ObjectManager::DrawPreviewModel(float fDistance) {
    if (m_pPreviewModel != nullptr && g_SceneRenderHooks.pfnDrawPreviewModel != nullptr) {
        g_SceneRenderHooks.pfnDrawPreviewModel(m_pPreviewModel, fDistance);
    }
}

// Without a manager every caller gets the same static record, so the reference is valid but
// anything written to it would be seen by later callers.
CharacterRecord& GetOwnCharacterRecord() {
    static CharacterRecord s_zeroRecord{};
    return g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter : s_zeroRecord;
}
