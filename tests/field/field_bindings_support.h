// The binding tests' fixture: a constructed field scene current on a 1024 x 768 render device with the
// design-to-render factors set to 1.25 and 1.5, a layout written by the sample generator (or a small one
// of the test's own) loaded into its controls, and the program-wide values the bindings write put back.
#pragma once
#include <cmath>
#include <string>

#include "field/field_bindings.h"
#include "field_frame_support.h"
#include "render/render_device.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_scenes_controls.h"
#include "ui/s_control_container.h"
#include "ui/s_reconnect_panel.h"

namespace fieldtest {

constexpr float kBindScaleX = 1.25f;
constexpr float kBindScaleY = 1.5f;
constexpr float kBindRenderW = 1024.0f;
constexpr float kBindRenderH = 768.0f;

class FieldBindingTest : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
        g_fRenderScaleX = kBindScaleX;
        g_fRenderScaleY = kBindScaleY;
        m_savedMacro = g_MacroCc;
        g_MacroCc = MacroCcSettings{};
        g_bChatAlwaysOpen = 0;
        g_pQuestTrackerPanel = nullptr;
        g_pQuestTrackerList = nullptr;
        g_fQuestTrackerBaseY = 0.0f;
    }
    void TearDown() override {
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        g_MacroCc = m_savedMacro;
        g_bChatAlwaysOpen = 0;
        g_pQuestTrackerPanel = nullptr;
        g_pQuestTrackerList = nullptr;
        g_fQuestTrackerBaseY = 0.0f;
        FieldFrameTest::TearDown();
    }

    // Loads the layout bytes as the scene's control file.
    void LoadLayout(const sampledata::Bytes& vBytes) {
        ASSERT_TRUE(
            sampledata::WriteFileBytes(std::filesystem::path(m_folder.Path()) / "UI" / "BindLayout.bin", vBytes));
        ASSERT_NE(m_pScene->LoadControlFile("UI\\BindLayout.txt"), 0);
    }
    void LoadSampleLayout() { LoadLayout(sampledata::BuildFieldSceneControls()); }
    // Every group and stage in the start's order.
    void BindAll() {
        static const std::pair<char, int32_t> s_aOrder[] = {
            {'A', 0}, {'B', 0}, {'C', 0}, {'D', 0}, {'D', 1}, {'E', 0}, {'E', 1}, {'F', 0}, {'G', 0}, {'H', 0},
            {'I', 0}, {'J', 0}, {'K', 0}, {'K', 1}, {'L', 0}, {'M', 0}, {'N', 0}, {'O', 0}, {'P', 0}, {'P', 1},
            {'Q', 0}, {'R', 0}, {'S', 0}, {'S', 1}, {'S', 2}, {'S', 3}, {'S', 4}, {'T', 0}, {'U', 0}, {'V', 0}};
        for (auto [cGroup, nStage] : s_aOrder) {
            m_pScene->BindControlGroup(cGroup, nStage);
        }
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }

    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
    MacroCcSettings m_savedMacro;
};

} // namespace fieldtest
