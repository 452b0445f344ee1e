// Helpers of the interface control tests: a render device at a chosen size (no graphics device needed),
// a scene that records its control events, probe controls that log what reaches them, a recording of the
// pictures queued into render lists, and a fixture that saves and restores the interface's globals.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/startup_globals.h"
#include "field/field_reconnect_fields.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"
#include "render/sprite_desc.h"
#include "render/ui_font.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "scenes/scene.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/sprite_queue.h"

namespace uitest {

// One picture as it stood in a render list.
struct QueuedPicture {
    int nList = -1;
    const SpriteDesc* pRecord = nullptr;
    int32_t nKind = 0;
    int32_t nPicture = 0;
    int32_t nFrame = 0;
    int32_t nModel = 0;
    int32_t nVisible = 0;
    float fX = 0.0f;
    float fY = 0.0f;
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    float fAngle = 0.0f;
    float fScale = 0.0f;
    uint32_t dwColor = 0;
    std::string strText;
};

// Every record of lists 0..29 in drawing order; the lists are emptied the way the draw walk empties them.
inline std::vector<QueuedPicture> TakeQueued(SpriteRenderList* pLists) {
    std::vector<QueuedPicture> v;
    for (int nList = 0; nList < kRenderListCount; ++nList) {
        int nGuard = 0;
        for (SpriteDesc* p = pLists[nList].m_pHead; p != nullptr && nGuard < 10000; ++nGuard) {
            QueuedPicture q;
            q.nList = nList;
            q.pRecord = p;
            q.nKind = p->m_nKind;
            q.nPicture = p->m_nPicture;
            q.nFrame = p->m_nFrame;
            q.nModel = p->m_nModel;
            q.nVisible = p->m_nVisible;
            q.fX = p->m_fX;
            q.fY = p->m_fY;
            q.fWidth = p->m_fWidth;
            q.fHeight = p->m_fHeight;
            q.fAngle = p->m_fAngle;
            q.fScale = p->m_fScale;
            q.dwColor = p->m_dwColor;
            q.strText = p->m_szText;
            v.push_back(q);
            SpriteDesc* pNext = p->m_pNext;
            p->m_pNext = nullptr;
            p = pNext;
        }
        pLists[nList] = SpriteRenderList{};
    }
    return v;
}

// The pictures of one record.
inline std::vector<QueuedPicture> Of(const std::vector<QueuedPicture>& v, const SpriteDesc* pRecord) {
    std::vector<QueuedPicture> vOut;
    for (const QueuedPicture& q : v) {
        if (q.pRecord == pRecord) {
            vOut.push_back(q);
        }
    }
    return vOut;
}

// A scene of a chosen kind whose container hands it the control events, which it records.
class TestScene : public KXScene {
public:
    explicit TestScene(int32_t nKind) {
        m_nSceneId = nKind;
        m_pControlContainer->m_pScene = this;
        // The notice bar would take part in every walk; the tests build their own controls.
        m_pMessagePanel->m_bVisible = 0;
    }
    int OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        return m_nEventResult;
    }
    TreeNode* GetSlotCharacter(int32_t nSlot) const override {
        return nSlot >= 0 && nSlot < kSelectSceneSlots ? m_apSlotCharacters[nSlot] : nullptr;
    }
    SControl* GetSlotEntryControl(int32_t nIndex) const override {
        return nIndex >= 0 && nIndex < kSelectSceneEntryControls ? m_apEntryControls[nIndex] : nullptr;
    }
    // Stands in for the field scene's own reconnect references.
    FieldReconnectFields* GetReconnectFields() override { return &m_ReconnectStorage.m_Fields; }
    SControlContainer& Container() { return *m_pControlContainer; }
    // A field-kind test scene keeps a chat prefix as the field scene does.
    char* GetChatPrefixBuffer() override { return m_nSceneId == kSceneKindField ? m_szChatPrefix : nullptr; }
    char m_szChatPrefix[32] = {};

    // Character select: the slot characters and the list controls the reconnect panel hides.
    TreeNode* m_apSlotCharacters[kSelectSceneSlots] = {};
    SControl* m_apEntryControls[kSelectSceneEntryControls] = {};

    std::vector<std::pair<int32_t, int32_t>> m_vEvents;
    int m_nEventResult = 1;
    FieldReconnectStorage m_ReconnectStorage;
};

// Logs "name:what" for every event that reaches it; answers with the results set.
class ProbeControl : public SControl {
public:
    ProbeControl(std::string strName, std::vector<std::string>* pLog, float fX = 0, float fY = 0, float fWidth = 100,
                 float fHeight = 100)
        : SControl(fX, fY, fWidth, fHeight), m_strName(std::move(strName)), m_pLog(pLog) {}

    int OnMouseEvent(uint32_t uMessage, uint32_t, int32_t nX, int32_t nY) override {
        Note("mouse" + std::to_string(uMessage) + "@" + std::to_string(nX) + "," + std::to_string(nY));
        if (m_bFocusOnPress && uMessage == kMouseLeftDown) {
            m_bFocused = 1;
        }
        return m_nMouseResult;
    }
    int OnKeyDownEvent(int32_t nKey) override {
        Note("key" + std::to_string(nKey));
        return m_nKeyResult;
    }
    int OnCharEvent(int32_t nChar, uint32_t) override {
        Note("char" + std::to_string(nChar));
        return 1;
    }
    void Render(SpriteRenderList*, float fParentX, float fParentY, int32_t nListIndex, int32_t) override {
        Note("render" + std::to_string(nListIndex) + "@" + std::to_string(int(fParentX)) + "," +
             std::to_string(int(fParentY)));
    }

    int m_nMouseResult = 0;
    int m_nKeyResult = 0;
    int32_t m_bFocusOnPress = 0;

private:
    void Note(const std::string& str) {
        if (m_pLog != nullptr) {
            m_pLog->push_back(m_strName + ":" + str);
        }
    }
    std::string m_strName;
    std::vector<std::string>* m_pLog;
};

inline uint32_t g_uTestTicks = 1000000;
inline uint32_t TestTicks() {
    return g_uTestTicks;
}

class UiTest : public testing::Test {
protected:
    void SetUp() override {
        // Nothing here draws; whatever would goes to the recording null back end.
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::Null));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        m_nDisplayMode = g_nDisplayMode;
        m_nBrightness = g_nBrightness;
        m_nUIFontHeight = g_nUIFontHeight;
        m_pOldScene = g_pCurrentScene;
        m_pOldTimer = g_pTimerManager;
        g_fDesignWidth = 1024.0f;
        g_fDesignHeight = 768.0f;
        g_nDisplayMode = 1;
        g_nBrightness = 50;
        g_nUIFontHeight = 12;
        g_nControlSerial = 0;
        g_nChatLineLock = 0;
        g_nSystemCursorMode = 0;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        g_TextSettle = TextSettleState{};
        g_uTestTicks = 1000000;
        m_pfnOldTicks = SetUITickSource(TestTicks);
        ClearTopWindows();
    }

    void TearDown() override {
        // Controls unqueue from the current scene's lists while they go, so the scene goes while current.
        m_pScene.reset();
        g_pCurrentScene = m_pOldScene;
        if (m_pDevice != nullptr && m_pDevice->m_hLabelDC != nullptr) {
            m_pDevice->DeleteTextSurface();
        }
        m_pDevice.reset();
        ClearTopWindows();
        SetUITickSource(m_pfnOldTicks);
        g_TextSettle = TextSettleState{};
        g_pTimerManager = m_pOldTimer;
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        g_fRenderScaleX = 1.0f;
        g_fRenderScaleY = 1.0f;
        g_nDisplayMode = m_nDisplayMode;
        g_nBrightness = m_nBrightness;
        g_nUIFontHeight = m_nUIFontHeight;
        g_nChatLineLock = 0;
        g_nSystemCursorMode = 0;
    }

    static void ClearTopWindows() {
        for (SControl*& r : g_aTopWindows) {
            r = nullptr;
        }
        for (ChildWindowPair& r : g_aChildWindows) {
            r = ChildWindowPair{};
        }
    }

    // A render device of that size (never initialised: controls only read its size and text surface).
    RenderDevice& MakeDevice(uint32_t uWidth = 1024, uint32_t uHeight = 768) {
        m_pDevice = std::make_unique<RenderDevice>(uWidth, uHeight, 32, 0);
        return *m_pDevice;
    }

    // The current scene, of the kind given (30000 is the field scene).
    TestScene& MakeScene(int32_t nKind = 30004) {
        m_pScene = std::make_unique<TestScene>(nKind);
        g_pCurrentScene = m_pScene.get();
        return *m_pScene;
    }

    SControlContainer& Container() { return m_pScene->Container(); }
    std::vector<QueuedPicture> Frame() {
        Container().FrameUpdate(0);
        return TakeQueued(Container().m_aRenderLists);
    }

    std::unique_ptr<RenderDevice> m_pDevice;
    std::unique_ptr<TestScene> m_pScene;

private:
    float m_fDesignWidth = 0;
    float m_fDesignHeight = 0;
    int32_t m_nDisplayMode = 0;
    int m_nBrightness = 0;
    int m_nUIFontHeight = 0;
    SceneInterface* m_pOldScene = nullptr;
    TimerManager* m_pOldTimer = nullptr;
    UITickSource m_pfnOldTicks = nullptr;
};

} // namespace uitest
