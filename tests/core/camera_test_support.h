// Helpers of the camera and input tests: a flat ground with an optional sea, a scene that records the
// mouse, key and character events it receives, and a fixture that saves and restores the globals they touch.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "scenes/scene.h"
#include "support/plain_scene.h"

class FlatGround : public SceneGround {
public:
    explicit FlatGround(float fHeight) : m_fHeight(fHeight) {}
    float GetTerrainHeight(float, float) override { return m_fHeight; }
    int32_t GetWaterHeight(float, float, float fHeight, float* pfWater) override {
        if (m_bSea && m_fWaterHeight < fHeight) {
            *pfWater = m_fWaterHeight;
            return 1;
        }
        return 0;
    }
    float m_fHeight;
    bool m_bSea = false;
    float m_fWaterHeight = 0.0f;
};

class ButtonScene : public PlainScene {
public:
    explicit ButtonScene(int32_t nKind) : PlainScene(nKind) {}
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override {
        m_vEvents.push_back({uMessage, {nX, nY}});
        return 0;
    }
    int OnKeyDownEvent(int32_t nKey) override {
        m_vKeys.push_back(nKey);
        return 0;
    }
    int OnKeyUpEvent(int32_t nKey) override {
        m_vKeys.push_back(-nKey);
        return 0;
    }
    int OnCharEvent(int32_t nChar, uint32_t) override {
        m_vChars.push_back(nChar);
        return 0;
    }
    std::vector<std::pair<uint32_t, std::pair<int32_t, int32_t>>> m_vEvents;
    std::vector<int32_t> m_vKeys; // key-downs, key-ups negated
    std::vector<int32_t> m_vChars;
};

// The scene, timer, render device and cell globals back as they were after each test.
class CameraGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pSavedScene = g_pCurrentScene;
        m_pSavedTimer = g_pTimerManager;
        m_pSavedDevice = g_pRenderDevice;
        m_uSavedTime = g_nGameTime;
        g_pCurrentScene = nullptr;
        g_pTimerManager = nullptr;
        g_pRenderDevice = nullptr;
        g_nGameTime = 50000;
    }
    void TearDown() override {
        g_pCurrentScene = m_pSavedScene;
        g_pTimerManager = m_pSavedTimer;
        g_pRenderDevice = m_pSavedDevice;
        g_nGameTime = m_uSavedTime;
    }

private:
    SceneInterface* m_pSavedScene = nullptr;
    TimerManager* m_pSavedTimer = nullptr;
    RenderDevice* m_pSavedDevice = nullptr;
    uint32_t m_uSavedTime = 0;
};
