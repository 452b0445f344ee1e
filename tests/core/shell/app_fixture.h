// The application-object fixture: a game folder with the sample data, the headless back ends, message
// boxes recorded, and the program-wide values the application sets put back after each test.
#pragma once
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "core/sound_manager.h"
#include "core/startup_globals.h"
#include "field/exit_countdown.h"
#include "models/mesh_manager.h"
#include "packs/settings.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/dsound.h"
#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/d3d9.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "platform/win/window_title.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "rules/small_rules.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"
#include "scenes/scene.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "world/kx_font2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qeltest {

// The fixture saves program-wide settings and display values, selects back ends that need no real
// window, graphics device or sound card, and writes the sample game data unless a derived class
// declines it. A test then starts NewApp through StartApp and inspects it, the client log and the
// recorded message boxes. TearDown destroys the application before the back ends and globals are
// put back, so one test's values do not reach the next. Box texts flow from the recording back end
// into a vector the fixture owns, where HasBox searches them.
struct AppBox {
    std::string strText;
    std::string strCaption;
    unsigned uType;
};

// Answers at once with the default button for the box type, so a start that reports an error runs
// on without a user. The vector is borrowed and must outlive the back end; TearDown takes the back
// end out before m_vBoxes is destroyed.
class AppRecordingBox : public plat::MessageBoxBackend {
public:
    explicit AppRecordingBox(std::vector<AppBox>* pBoxes) : m_pBoxes(pBoxes) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned uType) override {
        m_pBoxes->push_back({szText, szCaption, uType});
        return plat::DefaultMessageBoxAnswer(uType);
    }

private:
    std::vector<AppBox>* m_pBoxes;
};

// A tick counter the tests move by hand (the game clock's source in the fixture's TimerManager).
inline uint32_t g_uAppTestTicks = 1000;
// A plain function, because TimerManager is given a function to call for its ticks; moving
// g_uAppTestTicks moves the clock.
inline uint32_t AppTestTicks() {
    return g_uAppTestTicks;
}

class AppTest : public ::testing::Test {
protected:
    // A derived SetUp calls this first: the sample files written at the end go into m_folder, and
    // the settings are already cleared to their defaults when the derived part changes them.
    void SetUp() override {
        m_savedSettings = GetSettings();
        GetSettings() = ClientSettings{};
        ASSERT_TRUE(plat::SelectWindowBackend(plat::WindowBackendKind::Headless));
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::Null));
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        plat::SetAudioDeviceAvailable(true);
        plat::ResetMessageQueue();
        plat::ResetKeyState();
        // The previous back end is kept as an owned pointer, to be moved back in TearDown.
        m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<AppRecordingBox>(&m_vBoxes));
        m_nBrightness = g_nBrightness;
        m_nTextureDetail = g_nTextureDetail;
        m_nAntialias = g_nAntialiasLevel;
        m_nFontHeight = g_nUIFontHeight;
        m_nFontWeight = g_nUIFontWeight;
        m_fDesignWidth = g_fDesignWidth;
        g_nLeaveRequestTime = 0;
        g_bWindowClosing = 0;
        g_nExitConfirmed = 0;
        g_bExitCountdownEnabled = 0;
        g_ExitCountdown = ExitCountdownState{};
        g_dwLastTimeSyncCheck = 0;
        g_uAppTestTicks = 1000;
        m_profile = GetProtocolProfile();
        if (WantsSampleData()) {
            ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        }
    }

    // The application goes first, while the window back end and the recording box it was made with
    // are still in place. Restoring the display globals after that also undoes whatever the
    // application set during its start.
    void TearDown() override {
        m_pApp.reset();
        plat::ShutdownWindowBackend();
        ResetAppStartupSteps();
        plat::SetAudioDeviceAvailable(true);
        plat::ResetMessageQueue();
        plat::ResetKeyState();
        plat::SetMessageBoxBackend(std::move(m_pOldBox));
        GetSettings() = m_savedSettings;
        g_nBrightness = m_nBrightness;
        g_nTextureDetail = m_nTextureDetail;
        g_nAntialiasLevel = m_nAntialias;
        g_nUIFontHeight = m_nFontHeight;
        g_nUIFontWeight = m_nFontWeight;
        g_fDesignWidth = m_fDesignWidth;
        g_nLeaveRequestTime = 0;
        g_bWindowClosing = 0;
        g_nExitConfirmed = 0;
        g_ExitCountdown = ExitCountdownState{};
        SetProtocolProfile(m_profile);
        CloseClientLog();
    }

    // Called from SetUp, so an override must not depend on anything the derived SetUp prepares
    // later.
    virtual bool WantsSampleData() const { return true; }

    // A started application (NewApp::Create on the sample data, windowed); null after a failure.
    NewApp* StartApp(int nFullscreen = 0) {
        m_pApp = std::make_unique<NewApp>();
        m_nCreateResult = m_pApp->Create(nullptr, nFullscreen);
        return m_pApp.get();
    }

    // Sound and music off in the sample Config.bin (the audio output takes time to open and close).
    static void WriteQuietConfig() {
        sampledata::SampleDisplayWords words = sampledata::SampleDisplayRecord();
        words.anWords[2] = 0;
        words.anWords[3] = 0;
        ASSERT_TRUE(sampledata::WriteFileBytes("Config.bin", sampledata::BuildConfigBin(words)));
    }

    // Replaces the application's game clock by one that follows g_uAppTestTicks.
    void UseTestClock() {
        // Needs a started application: the old clock is deleted through m_pApp, and the new one
        // belongs to the application in its place.
        delete m_pApp->m_pTimerManager;
        m_pApp->m_pTimerManager = new TimerManager(AppTestTicks);
        m_pApp->m_pTimerManager->SetServerTime(0);
    }

    // Reads the file afresh on each call, so it also works after the log is closed. A missing file
    // gives an empty string.
    static std::string ReadLog() {
        std::ifstream in("clientlogs.log", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static size_t CountInLog(const std::string& strText) {
        const std::string strLog = ReadLog();
        size_t uCount = 0;
        // The search resumes one character after the last hit, so overlapping matches count: "aa"
        // is found twice in "aaa".
        for (size_t u = strLog.find(strText); u != std::string::npos; u = strLog.find(strText, u + 1)) {
            ++uCount;
        }
        return uCount;
    }
    // Compares the whole text, not a part of it, and ignores the caption and type.
    bool HasBox(const std::string& strText) const {
        for (const AppBox& r : m_vBoxes) {
            if (r.strText == strText) {
                return true;
            }
        }
        return false;
    }

    ScopedGameFolder m_folder;
    std::vector<AppBox> m_vBoxes;
    std::unique_ptr<NewApp> m_pApp;
    // Stays -1 until StartApp has run, which tells "never started" from the 0 of a failed start.
    int m_nCreateResult = -1;

private:
    ClientSettings m_savedSettings;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
    ProtocolProfile m_profile;
    int m_nBrightness = 0;
    int m_nTextureDetail = 0;
    int m_nAntialias = 0;
    int m_nFontHeight = 0;
    int m_nFontWeight = 0;
    float m_fDesignWidth = 0.0f;
};

} // namespace qeltest
