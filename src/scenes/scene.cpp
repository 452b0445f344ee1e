// KXScene: construction with the standard controls and group nodes, destruction, input offered to the
// controls first, the frame update, the camera path and the fault report; KXDemoScene.
#include "scenes/scene.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/game_file.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"
#include "scenes/scenes_messages.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"
#include "world/placed_lights.h"

namespace {

constexpr float kSceneFarDistance = 70.0f;
constexpr int32_t kDropListGridId = 478473;
constexpr int32_t kDropListListId = 478472;
constexpr float kCameraPathDistance = 11.0f;
// Every node destroyed with a scene reads the clock this far ahead (the timer keeps it as its auxiliary value).
constexpr int32_t kDestructionClockOffset = 20000;
constexpr int kMaxQueuedPerList = 100000;

// The caller gets a raw pointer and must pass the line to AddControl, since the container is what
// deletes the controls.
SText* MakeLine(const char* szText, uint32_t dwColor, float fX, float fY, float fWidth, float fHeight,
                uint8_t byBackground, uint32_t dwBackground) {
    return new SText(-2, szText, dwColor, fX, fY, fWidth, fHeight, byBackground, dwBackground, 1, 0);
}

} // namespace

// Called by the constructor and by ReinitializeScene. It overwrites the raw control pointers
// without deleting what they pointed to, so the controls of an earlier container must be gone by
// then.
void KXScene::BuildBaseControls() {
    const float fW = GetRenderWidth();
    const float fH = GetRenderHeight();
    // A scale of zero counts as 1, because the positions below divide by these values.
    const float fScaleX = g_fUIScaleX != 0.0f ? g_fUIScaleX : 1.0f;
    const float fScaleY = g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;

    m_pControlContainer = std::make_unique<SControlContainer>(this);

    m_pCenterText = new SText(-2, "oo", 0xFFFFFFFF, 120, 70, 540, 20, 1, 0xAAFF0000, 1, 1);
    m_pCenterText->m_bTakesMouse = 0;
    m_pCenterText->SetVisible(0);

    m_pMessagePanel = new SMessagePanel("Message Panel", 160, 80, 480, 24, 2000);
    m_pMessagePanel->SetPosition((fW - m_pMessagePanel->m_fWidth) * 0.5f, (fH - m_pMessagePanel->m_fHeight) * 0.105f);

    m_pReconnectPanel = new SReconnectPanel("", 250, 80, fW * fScaleX, fH * fScaleY);
    m_pReconnectPanel->SetPosition((fW - m_pReconnectPanel->m_fWidth) * 0.5f,
                                   (fH - m_pReconnectPanel->m_fHeight) * 0.1f);
    m_pReconnectPanel->SetVisible(0);

    // Centres a 256 by 152 box in design coordinates, that is, render size divided by scale. A
    // 2048 wide target at scale 2 gives (1024 - 256) / 2 = 384, the same as a 1024 wide target at
    // scale 1.
    const float fBoxX = (fW / fScaleX - 256.0f) / 2.0f;
    const float fBoxY = (fH / fScaleY - 152.0f) / 2.0f;
    m_pConfirmBox = new SMessageBox("Message Box", kMessageBoxOkCancel, fBoxX, fBoxY);
    m_pNoticeBox = new SMessageBox("Message Box", kMessageBoxOkOnly, fBoxX, fBoxY);

    // The lines stack downwards 16 units apart from 161 above the bottom edge. The tenth starts at
    // -161 + 144 = -17 and, being 16 high, ends one unit above the edge. On the right, 180 less
    // the width of 179 leaves one unit too.
    for (int k = 0; k < kSceneInfoLines; ++k) {
        m_apInfoLines[k] = MakeLine("", 0xFFFFFFFF, fW / fScaleX - 180.0f, fH / fScaleY - 161.0f + 16.0f * float(k),
                                    179, 16, 1, 0x9955AA55);
    }
    // All four status texts share one rectangle. Numbers 0 and 2 are white with the background
    // switched on, 1 and 3 yellow with it off.
    const float fStatusY = fH / fScaleY - 36.0f;
    m_apStatusTexts[0] = MakeLine("", 0xFFFFFFFF, 0, fStatusY, 200, 16, 1, 0xAA55AA55);
    m_apStatusTexts[1] = MakeLine("", 0xFFFFFF00, 0, fStatusY, 200, 16, 0, 0xAA55AA55);
    m_apStatusTexts[2] = MakeLine("", 0xFFFFFFFF, 0, fStatusY, 200, 16, 1, 0xAA55AA55);
    m_apStatusTexts[3] = MakeLine("", 0xFFFFFF00, 0, fStatusY, 200, 16, 0, 0xAA55AA55);
    m_apStatusTexts[0]->SetVisible(0);
    m_apStatusTexts[2]->SetVisible(0);
    m_apStatusTexts[1]->SetVisible(0);
    m_apStatusTexts[3]->SetVisible(0);

    m_pMessagePanel->Show(0, 1);
    m_pReconnectPanel->SetVisible(0);
    m_pConfirmBox->SetVisible(0);
    m_pNoticeBox->SetVisible(0);
    IEventListener* pListener = m_pControlContainer.get();
    m_pConfirmBox->SetEventListener(pListener);
    m_pNoticeBox->SetEventListener(pListener);
    m_pConfirmBox->m_bModal = 1;
    m_pNoticeBox->m_bModal = 1;
    m_pMessagePanel->m_bTakesMouse = 0;
    m_pReconnectPanel->m_bTakesMouse = 0;
    // The slots take the same pointers that AddControl receives below, so the boxes are reachable
    // both as modal controls and as ordinary ones.
    m_pControlContainer->m_apModalControls[kConfirmBoxModalSlot] = m_pConfirmBox;
    m_pControlContainer->m_apModalControls[kNoticeBoxModalSlot] = m_pNoticeBox;

    SControlContainer& rContainer = *m_pControlContainer;
    rContainer.AddControl(m_pMessagePanel);
    rContainer.AddControl(m_pConfirmBox);
    rContainer.AddControl(m_pNoticeBox);
    rContainer.AddControl(m_pCenterText);
    rContainer.AddControl(m_pReconnectPanel);
    for (SText* pLine : m_apInfoLines) {
        pLine->SetVisible(0);
        rContainer.AddControl(pLine);
    }
    rContainer.AddControl(m_apStatusTexts[1]);
    rContainer.AddControl(m_apStatusTexts[3]);
    rContainer.AddControl(m_apStatusTexts[0]);
    rContainer.AddControl(m_apStatusTexts[2]);

    // These two take the render height as a design coordinate.
    m_pImeModeText = MakeLine("Ch", 0xFFFFFFDD, 0, fH - 20.0f, 28, 16, 1, 0xAA000077);
    m_pImeDescText = MakeLine("IME Desc", 0xFFFFFFDD, 30, fH - 20.0f, 180, 16, 1, 0xAA000077);
    m_pImeModeText->SetVisible(0);
    m_pImeDescText->SetVisible(0);
    rContainer.AddControl(m_pImeModeText);
    rContainer.AddControl(m_pImeDescText);

    // Without a translator both labels keep their initial texts. Either way they stay hidden here;
    // only their contents are prepared.
    if (g_pEventTranslator != nullptr) {
        if (g_pEventTranslator->IsImeNativeMode()) {
            m_pImeModeText->SetText("Ch", 0);
            // One byte longer than the limit passed on and zeroed, so the text stays terminated
            // even when all 256 bytes are filled.
            char szDescription[257] = {};
            const int nLength = plat::GetInputMethodDescription(szDescription, 256);
            m_pImeDescText->SetText(szDescription, 0);
            // The label allows 8 units per byte plus 16 for the margin: 10 bytes give 96. A zero
            // or negative length gives 16.
            m_pImeDescText->SetSize(8.0f * float(nLength > 0 ? nLength : 0) + 16.0f, 16.0f);
        } else {
            m_pImeModeText->SetText("En", 0);
        }
    }
}

// Building a scene changes program-wide values at once, even if another scene is still the current
// one. m_pItemGroup stays null here and is left to the subclasses.
KXScene::KXScene() {
    g_fFarClipDistance = kSceneFarDistance;
    g_nControlSerial = 0;
    g_nNextLightIndex = 2;

    m_pTextGroup = new TreeNode(0);
    m_pEffectGroup = new TreeNode(0);
    m_pGroundEffectGroup = new TreeNode(0);
    m_pTileGroup = new TreeNode(0);
    m_pObjectGroup = new TreeNode(0);
    AddChild(m_pTextGroup);
    AddChild(m_pEffectGroup);
    AddChild(m_pGroundEffectGroup);
    AddChild(m_pTileGroup);
    AddChild(m_pObjectGroup);

    BuildBaseControls();

    // The clearing has to come before MarkBlockedCells, which writes its marks into the same grid;
    // the other way round they would be lost. The base grid gets no marks here.
    std::memset(m_aCellHeights, 0, sizeof(m_aCellHeights));
    std::memset(m_aBaseCellHeights, 0, sizeof(m_aBaseCellHeights));
    MarkBlockedCells(&m_aCellHeights[0][0], kSceneGridSize);
    std::memset(m_aReservedWords, 0, sizeof(m_aReservedWords));
}

// The order matters: the scene stops being current, the clock offset is set, then the groups, the
// controls and the dead nodes go, and only after that is the offset taken back.
KXScene::~KXScene() {
    // Nodes that leave follow-ups from their destructors ask the current scene for its effect group:
    // a scene being deleted must not answer (its groups go below).
    if (g_pCurrentScene == this) {
        g_pCurrentScene = nullptr;
    }
    if (g_pTimerManager != nullptr) {
        g_pTimerManager->SetAux(kDestructionClockOffset);
    }
    delete m_pObjectGroup;
    m_pObjectGroup = nullptr;
    // Null in a scene that made no item group, which delete accepts.
    delete m_pItemGroup;
    m_pItemGroup = nullptr;
    if (m_pControlContainer != nullptr) {
        // Queued records point into controls that go now; a list is never followed further than its cap.
        for (SpriteRenderList& rList : m_pControlContainer->m_aRenderLists) {
            SpriteDesc* pSprite = rList.m_pHead;
            // Each record's link is cut before moving on, so even a ring ends: with A to B to A,
            // the second visit to A finds its link already null. The cap bounds the walk in
            // addition.
            for (int i = 0; pSprite != nullptr && i < kMaxQueuedPerList; ++i) {
                SpriteDesc* pNext = pSprite->m_pNext;
                pSprite->m_pNext = nullptr;
                pSprite = pNext;
            }
            rList.m_pHead = nullptr;
            rList.m_pTail = nullptr;
        }
        m_pControlContainer.reset();
    }
    if (g_pObjectManager != nullptr) {
        // The object manager may still hold this scene as the previous one; the reference is
        // dropped before the memory goes.
        if (g_pObjectManager->GetHeldPreviousScene() == this) {
            g_pObjectManager->ClearHeldPreviousScene();
        }
        // The scene being deleted may still be current (a failed initialisation): its own tree is not walked.
        if (g_pCurrentScene != this) {
            g_pObjectManager->DeleteDeadNodes();
        }
    }
    m_pCurrentGround = nullptr;
    if (g_pTimerManager != nullptr) {
        // The offset goes back to zero, not to a value it may have had before.
        g_pTimerManager->SetAux(0);
    }
}

// The controls come first, and only a result of exactly 1 from them ends the event. Otherwise the
// node tree gets it, but its result is dropped, so 0 tells the caller that no control took the
// event.
int KXScene::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (!IsCurrentScene()) {
        return 0;
    }
    if (m_pControlContainer != nullptr && m_pControlContainer->OnMouseEvent(uMessage, uButtons, nX, nY) == 1) {
        return 1;
    }
    TreeNode::OnMouseEvent(uMessage, uButtons, nX, nY);
    return 0;
}

int KXScene::OnKeyDownEvent(int32_t nKey) {
    if (!IsCurrentScene()) {
        return 0;
    }
    if (m_pControlContainer != nullptr && m_pControlContainer->OnKeyDownEvent(nKey) == 1) {
        return 1;
    }
    TreeNode::OnKeyDownEvent(nKey);
    return 0;
}

// Works like the key-down handler except in the field scene: while the drop list window is
// visible, a key the controls did not take goes to that window and never reaches the node tree.
int KXScene::OnKeyUpEvent(int32_t nKey) {
    if (!IsCurrentScene()) {
        return 0;
    }
    if (m_pControlContainer != nullptr && m_pControlContainer->OnKeyUpEvent(nKey) == 1) {
        return 1;
    }
    if (m_nSceneId == kSceneKindField && m_pControlContainer != nullptr) {
        auto* pField = dynamic_cast<KXFieldScene*>(this);
        if (pField != nullptr && pField->m_pDropListWindow != nullptr && pField->m_pDropListWindow->IsVisible()) {
            // The grid is emptied on each key release that gets here, even when no valid selection
            // follows to fill it again.
            if (auto* pGrid = dynamic_cast<SGridControl*>(m_pControlContainer->FindControl(kDropListGridId))) {
                pGrid->Clear();
            }
            auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kDropListListId));
            const int32_t nSelected = pList != nullptr ? pList->GetSelectedIndex() : -1;
            const int32_t nCount = pList != nullptr ? pList->GetItemCount() : 0;
            // A missing list yields index -1 and count 0 and so fails here. With 3 items, index 2
            // passes and 3 does not.
            if (nSelected >= 0 && nSelected < nCount && nCount != 0) {
                return pField->OnDropListArrowKey(nKey & 0xFF, nSelected) == 1 ? 1 : 0;
            }
            return 0;
        }
    }
    TreeNode::OnKeyUpEvent(nKey);
    return 0;
}

int KXScene::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    if (!IsCurrentScene()) {
        return 0;
    }
    // The controls see only the low byte, so 0x141 reaches them as 0x41, while the node tree below
    // gets the full value.
    if (m_pControlContainer != nullptr && m_pControlContainer->OnCharEvent(nChar & 0xFF, uFlags) == 1) {
        return 1;
    }
    TreeNode::OnCharEvent(nChar, uFlags);
    return 0;
}

SControlContainer* KXScene::GetControlContainer() {
    return m_pControlContainer.get();
}

int KXScene::ReservedSlot16(int32_t, int32_t, int32_t) {
    return 0;
}

// The result 1 means success. A subclass that overrides this without calling it also loses the
// step that brings the window to the front.
int KXScene::InitializeScene() {
    if (g_pApp != nullptr && g_pApp->m_hWnd != nullptr) {
        plat::SetForegroundWindow(g_pApp->m_hWnd);
    }
    return 1;
}

int KXScene::NotifyFocusedControl(int32_t nValue) {
    return IsCurrentScene() && m_pControlContainer != nullptr && m_pControlContainer->NotifyFocusedControl(nValue) == 1
               ? 1
               : 0;
}

// Unlike NotifyFocusedControl, this answers for the container even when the scene is not the
// current one.
int KXScene::WantsAlphanumericInput() {
    return m_pControlContainer != nullptr && m_pControlContainer->WantsAlphanumericInput() == 1 ? 1 : 0;
}

int KXScene::OnCommand(int32_t) {
    return 1;
}

// The container goes first, and with it each control the members point to. BuildBaseControls sets
// most of those pointers anew; the three it does not touch are cleared by hand so that they don't
// dangle.
int KXScene::ReinitializeScene() {
    m_pControlContainer.reset();
    // The panels, boxes and texts every scene has went with the container.
    m_pRankingPanel = nullptr;
    m_pSlotMovePanel = nullptr;
    m_pTooltipPanel = nullptr;
    BuildBaseControls();
    // A virtual call: the subclass's own initialisation runs on the fresh base controls, and its
    // result is returned.
    return InitializeScene();
}

void KXScene::ReservedSlot25() {}

SText* KXScene::GetImeCandidateText(int nIndex) const {
    return nIndex >= 0 && nIndex < kSceneInfoLines ? m_apInfoLines[nIndex] : nullptr;
}

SText* KXScene::GetImeCompositionText(int nIndex) const {
    return nIndex >= 0 && nIndex < kImeCompositionTexts ? m_apStatusTexts[nIndex] : nullptr;
}

int32_t KXScene::GetSceneKindRank(int32_t nSceneId) {
    switch (nSceneId) {
    case kSceneKindField:
        return 3;
    case kSceneKindSelectChar:
        return 2;
    case kSceneKindSelectServer:
        return 1;
    default:
        return 0;
    }
}

// A null text is shown as an empty one; without a panel the call does nothing.
void KXScene::ShowNotice(const char* szText, uint32_t uDurationMs) {
    if (m_pMessagePanel == nullptr) {
        return;
    }
    m_pMessagePanel->ShowMessage(szText != nullptr ? szText : "", uDurationMs);
    m_pMessagePanel->Show(1, 1);
}

// The name is cut to 63 characters. Clearing the flag lets the end line be written once more for
// the new path.
void KXScene::NameCameraPath(const char* szName) {
    std::snprintf(m_szCameraPathName, sizeof(m_szCameraPathName), "%s", szName != nullptr ? szName : "");
    m_bCameraPathEndLogged = 0;
}

// The old keys and count are cleared before the file is opened, so a failed open leaves an empty
// path under the new name, never the previous path.
void KXScene::LoadCameraPath(const char* szName) {
    NameCameraPath(szName);
    m_nCameraKeyCount = 0;
    std::memset(m_aCameraKeys, 0, sizeof(m_aCameraKeys));
    char szFile[300];
    std::snprintf(szFile, sizeof(szFile), "%s.bin", szName != nullptr ? szName : "");
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, szFile, "rb") != 0 || pFile == nullptr) {
        return;
    }
    uint8_t abyCount[4] = {};
    if (std::fread(abyCount, 1, sizeof(abyCount), pFile) == sizeof(abyCount)) {
        // The count is stored low byte first: 2C 01 00 00 is 300. The top byte is shifted as
        // unsigned because shifting it into the sign bit of an int could overflow.
        int32_t nCount = static_cast<int32_t>(abyCount[0] | (abyCount[1] << 8) | (abyCount[2] << 16) |
                                              (static_cast<uint32_t>(abyCount[3]) << 24));
        // Keeps the read inside m_aCameraKeys: a count with its top bit set comes out negative and
        // becomes 0, and one above kCameraPathMaxKeys is cut to it.
        nCount = nCount < 0 ? 0 : (nCount > kCameraPathMaxKeys ? kCameraPathMaxKeys : nCount);
        // A short file leaves the keys it lacks cleared.
        std::fread(m_aCameraKeys, sizeof(CameraPathKey), static_cast<size_t>(nCount), pFile);
        m_nCameraKeyCount = nCount;
    }
    std::fclose(pFile);
}

// A start time of 0 means that no path is running. Before the first key's time the camera gets its
// distance only; between two keys it is blended, and after the last it is held there.
void KXScene::PlayCameraPath() {
    if (m_nCameraPathStart == 0 || g_pObjectManager == nullptr) {
        return;
    }
    KXCamera* pCamera = g_pObjectManager->GetCamera();
    if (pCamera == nullptr) {
        return;
    }
    // The path runs 100 ms ahead of the clock. On the very first frame the time is 100 rather than
    // 0, so a first key at time 0 already passes the strict comparison below. The unsigned
    // subtraction also stays right across a clock wrap.
    const uint32_t uT = GetGameTimeNow() - m_nCameraPathStart + 100;
    pCamera->m_fDistance = kCameraPathDistance;
    // Keys with the relative flag follow the own character (x, height, z); the camera keeps the focus as
    // (x, z) with the height as its look height.
    auto Base = [&](const CameraPathKey& rKey, int nAxis) {
        // Without the flag, or without an own character, the base is 0 and the key's offsets count
        // as world coordinates.
        if (rKey.m_nRelative == 1 && m_pMyHuman != nullptr) {
            return m_pMyHuman->m_afPosition[nAxis];
        }
        return 0.0f;
    };
    // Testing i + 1 keeps the second key inside the loaded ones; with fewer than two keys there is
    // no segment to blend.
    for (int i = 0; i + 1 < m_nCameraKeyCount; ++i) {
        const CameraPathKey& rA = m_aCameraKeys[i];
        const CameraPathKey& rB = m_aCameraKeys[i + 1];
        // Both comparisons are strict, so the second key's time is above the first's and the
        // division below can't be by zero.
        if (rA.m_uTime < uT && uT < rB.m_uTime) {
            // The share of the second key: with keys at 1000 and 3000 and time 1500 it is 0.25, so
            // yaws 0 and 2 blend to 0.5. Angles are blended as plain numbers: going from 3 to -3
            // passes through 0, not through pi.
            const float fF = float(uT - rA.m_uTime) / float(rB.m_uTime - rA.m_uTime);
            const float fG = 1.0f - fF;
            pCamera->m_fYaw = rA.m_fYaw * fG + rB.m_fYaw * fF;
            pCamera->m_fPitch = rA.m_fPitch * fG + rB.m_fPitch * fF;
            pCamera->m_fBaseYaw = pCamera->m_fYaw;
            pCamera->m_fBasePitch = pCamera->m_fPitch;
            // Each key gets its own base before the blend, so a relative key can lead into a fixed
            // one. With the character at x 100, an offset of 5 and a fixed 205 meet halfway at
            // 155.
            pCamera->m_afFocusPoint[0] = (Base(rA, 0) + rA.m_fX) * fG + (Base(rB, 0) + rB.m_fX) * fF;
            pCamera->m_fLookHeight = (Base(rA, 1) + rA.m_fHeight) * fG + (Base(rB, 1) + rB.m_fHeight) * fF;
            pCamera->m_afFocusPoint[1] = (Base(rA, 2) + rA.m_fZ) * fG + (Base(rB, 2) + rB.m_fZ) * fF;
            return;
        }
    }
    if (m_nCameraKeyCount > 0) {
        const CameraPathKey& rLast = m_aCameraKeys[m_nCameraKeyCount - 1];
        // This runs on every frame after the end, so a relative last key keeps the camera with the
        // moving character. Only the log line is limited to once.
        if (rLast.m_uTime < uT) {
            pCamera->m_fYaw = rLast.m_fYaw;
            pCamera->m_fPitch = rLast.m_fPitch;
            pCamera->m_afFocusPoint[0] = Base(rLast, 0) + rLast.m_fX;
            pCamera->m_fLookHeight = Base(rLast, 1) + rLast.m_fHeight;
            pCamera->m_afFocusPoint[1] = Base(rLast, 2) + rLast.m_fZ;
            if (m_bCameraPathEndLogged == 0) {
                m_bCameraPathEndLogged = 1;
                char szLine[128];
                std::snprintf(szLine, sizeof(szLine), "Camera: the path %s ends\r\n", m_szCameraPathName);
                WriteLogLine(szLine);
            }
        }
    }
}

// Nothing is sent without an own character, because the message takes its id and position from it.
void KXScene::ReportClientFault(int32_t nCode, int32_t nA, int32_t nB, int32_t nC, int32_t nD) {
    if (m_pMyHuman == nullptr) {
        return;
    }
    // Zeroed as a whole because the full structure is sent, including the bytes after the text.
    MsgClientFault msg{};
    msg.m_header.m_wType = MSG_ClientFault;
    msg.m_header.m_wId = static_cast<uint16_t>(m_pMyHuman->m_nValue);
    // This code has a fixed text, and the four values are ignored.
    if (nCode == 10) {
        std::snprintf(msg.m_szText, sizeof(msg.m_szText), "00000000 , Load Tile Map Fail");
    } else {
        // The code comes last and the position sits between nB and nC, cut to whole numbers. Code
        // 3 with values 42, 1, 0, 0 at x 100.7, z 200.2 gives "00000042 , Critical Data Err
        // Cl,1,100,200,0,0, 3".
        std::snprintf(msg.m_szText, sizeof(msg.m_szText), "%08d , Critical Data Err Cl,%d,%d,%d,%d,%d, %d", nA, nB,
                      static_cast<int>(m_pMyHuman->m_afPosition[0]), static_cast<int>(m_pMyHuman->m_afPosition[2]), nC,
                      nD, nCode);
    }
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
    }
}

KXDemoScene::KXDemoScene() = default;
KXDemoScene::~KXDemoScene() = default;

int KXDemoScene::OnPacketEvent(int32_t, const uint8_t*) {
    return 0;
}

// Returns before the controls or the node tree see the event. Key presses are not overridden and
// still take the base class's way.
int KXDemoScene::OnMouseEvent(uint32_t, uint32_t, int32_t, int32_t) {
    return 0;
}

int KXDemoScene::OnCharEvent(int32_t, uint32_t) {
    return 0;
}

// Replaces the base update entirely, so neither controls nor camera path advance, and the result
// is 0 where the base gives 1.
int KXDemoScene::FrameUpdate(uint32_t) {
    return 0;
}

int KXDemoScene::InitializeScene() {
    return 0;
}

// Pure virtual in KXScene, so the class needs this body to be constructible at all.
int KXDemoScene::OnControlEvent(int32_t, int32_t) {
    return 0;
}
