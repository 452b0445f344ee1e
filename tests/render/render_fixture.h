// Test helpers of the renderer: a game folder with the sample render files and an open client log, the
// null graphics back end, a recording message box, a hand-driven render clock, and the render globals
// saved and restored around each test.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/startup_globals.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/device_null.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/win/message_box.h"
#include "render/render_clock.h"
#include "render/render_device.h"
#include "render/texture_lists.h"
#include "render/texture_manager.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "sampledata/sample_render.h"
#include "world/kx_font2.h"

namespace qeltest {

// Message boxes are recorded, never shown.
struct RecordedBox {
    std::string strText;
    std::string strCaption;
    unsigned uType;
};

class RecordingMessageBox : public plat::MessageBoxBackend {
public:
    explicit RecordingMessageBox(std::vector<RecordedBox>* pBoxes) : m_pBoxes(pBoxes) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned uType) override {
        m_pBoxes->push_back({szText != nullptr ? szText : "", szCaption != nullptr ? szCaption : "", uType});
        return plat::kIDOK;
    }

private:
    std::vector<RecordedBox>* m_pBoxes;
};

// The render clock the tests move by hand.
inline uint32_t g_uRenderTestTime = 100000;
inline uint32_t RenderTestClock() {
    return g_uRenderTestTime;
}

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        m_SavedSettings = GetSettings();
        GetSettings() = ClientSettings{};
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::Null));
        plat::ResetNullAdapters();
        m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<RecordingMessageBox>(&m_vBoxes));
        g_uRenderTestTime = 100000;
        m_pfnOldClock = SetRenderClockSource(RenderTestClock);
        ResetDxtSupportAnswer();
        D3DDevice::ResetFatalErrorShown();
        g_bTextureLowMemory = false;
        g_dwLastLowMemoryLog = 0;
        g_nDeviceResetFailures = 0;
        g_nBrightness = 57;
        g_nTextureDetail = 30;
        g_nAntialiasLevel = 0;
        g_nUIFontHeight = 12;
        g_nUIFontWeight = 400;
        g_nLabelBoxCounter = 0;
        if (WantsSampleData()) {
            ASSERT_TRUE(sampledata::WriteRenderFiles(m_folder.Path()));
        }
        // The log file opened directly: OpenClientLog waits 100 ms for an old log to go, which no test has.
        g_nLogFile = plat::OpenFd(
            "clientlogs.log", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        ASSERT_GE(g_nLogFile, 0);
    }

    void TearDown() override {
        m_pDevice.reset();
        CloseClientLog();
        SetRenderClockSource(m_pfnOldClock);
        plat::SetMessageBoxBackend(std::move(m_pOldBox));
        plat::ResetNullAdapters();
        ResetDxtSupportAnswer();
        FreeLabelTemplate();
        GetSettings() = m_SavedSettings;
    }

    virtual bool WantsSampleData() const { return true; }

    // A render device made and initialised on the null back end; fails the test when Init fails.
    RenderDevice* MakeDevice(uint32_t uWidth = 800, uint32_t uHeight = 600, uint32_t uBits = 32) {
        m_pDevice = std::make_unique<RenderDevice>(uWidth, uHeight, uBits, 0);
        EXPECT_EQ(m_pDevice->Init(nullptr), 1) << Log();
        return m_pDevice.get();
    }

    plat::NullBackend* Backend() const {
        return m_pDevice != nullptr ? plat::GetNullBackend(m_pDevice->m_pDevice) : nullptr;
    }

    static std::string Log() { return ScopedGameFolder::Read("clientlogs.log"); }
    static size_t CountInLog(const std::string& strText) {
        const std::string strLog = Log();
        size_t uCount = 0;
        for (size_t uPos = strLog.find(strText); uPos != std::string::npos; uPos = strLog.find(strText, uPos + 1)) {
            ++uCount;
        }
        return uCount;
    }

    ScopedGameFolder m_folder;
    std::vector<RecordedBox> m_vBoxes;
    std::unique_ptr<RenderDevice> m_pDevice;

private:
    ClientSettings m_SavedSettings;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
    RenderClockSource m_pfnOldClock = nullptr;
};

// The render-state calls the device received since the log was last cleared, as (state, value) pairs.
inline std::vector<std::pair<uint32_t, uint32_t>> RenderStateCalls(plat::NullBackend* pBackend) {
    return pBackend->RenderStateCalls();
}

// Calls of one kind with their three arguments, in order.
inline std::vector<plat::GfxCallRecord> CallsOf(plat::NullBackend* pBackend, plat::GfxCall eCall) {
    std::vector<plat::GfxCallRecord> v;
    for (const plat::NullLogEntry& rEntry : pBackend->Log()) {
        if (rEntry.eEvent == plat::NullEvent::Call && rEntry.call.eCall == eCall) {
            v.push_back(rEntry.call);
        }
    }
    return v;
}

} // namespace qeltest
