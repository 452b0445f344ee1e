// The fixture of the own-data, item-slot and status-panel tests: a current field scene with its own
// controls and the player's character, an object manager that records scene switches instead of making
// scenes, a private client log, and builders of server messages.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/message_check.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "platform/base/file.h"
#include "rules/client_log.h"
#include "scenes/sky_state.h"
#include "ui/grid_click_support.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"
#include <unistd.h>

namespace owndata {

using Bytes = std::vector<uint8_t>;

// Puts a field scene in place of the base fixture's scene for the length of one test. SetUp swaps
// in an object manager whose SwitchScene only notes the code, keeps copies of the global hook
// tables and sky state, and points the scene and cursor globals at the fixture's own members. The
// helpers then add controls to that scene under a chosen id, build raw server messages and read
// back the log file. TearDown has to take the globals off the fixture's members before the scene
// goes, and restore the saved copies before the base class tears down.
class SwitchRecordingManager : public ObjectManager {
public:
    void SwitchScene(int32_t nCode) override { m_vSwitches.push_back(nCode); }
    std::vector<int32_t> m_vSwitches;
};

class OwnDataTest : public gridtest::GridClickTest {
protected:
    void SetUp() override {
        GridClickTest::SetUp();
        // Destroys the base fixture's manager before the next one is constructed; a plain
        // assignment would construct first and destroy second.
        m_pManager.reset();
        m_pManager = std::make_unique<SwitchRecordingManager>();
        m_pManager->m_nOwnClientId = 0x0102;
        ResetFieldItemState();
        // Copied after the reset, so TearDown puts back the hooks as the reset leaves them, not
        // those of an earlier test.
        m_SavedHooks = g_FieldItemHooks;
        m_nSavedSky = g_nSkyState;
        m_pField = std::make_unique<KXFieldScene>();
        m_pField->m_pControlContainer->m_pScene = m_pField.get();
        g_pCurrentScene = m_pField.get();
        g_pCursor = &m_Cursor;
        m_pField->m_pMyHuman = &m_Human;
        // The field's tables as the field start installs them.
        m_SavedGridHooks = g_GridWindowHooks;
        InstallFieldGridHooks();
        // The process id keeps test programs that run side by side out of each other's log. The
        // remove matters because the file is opened for appending: old lines would be read as this
        // test's.
        m_strLog = testing::TempDir() + "own_data_" + std::to_string(::getpid()) + ".log";
        std::remove(m_strLog.c_str());
        g_nLogFile = plat::OpenFd(
            m_strLog.c_str(), plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        ASSERT_GE(g_nLogFile, 0);
    }
    void TearDown() override {
        CloseClientLog();
        std::remove(m_strLog.c_str());
        // The character is a member of the fixture, so the scene must let go of it before the
        // scene is destroyed.
        m_pField->m_pMyHuman = nullptr;
        g_pCurrentScene = m_pScene.get();
        m_pField.reset();
        g_FieldItemHooks = m_SavedHooks;
        g_GridWindowHooks = m_SavedGridHooks;
        g_nSkyState = m_nSavedSky;
        GridClickTest::TearDown();
    }

    // The cast holds because SetUp put a SwitchRecordingManager there; a test that replaces the
    // manager can't use this.
    SwitchRecordingManager& Manager() { return static_cast<SwitchRecordingManager&>(*m_pManager); }
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }
    SControlContainer& Controls() { return *m_pField->m_pControlContainer; }

    // A field-scene grid of the id (5 columns of 35-unit cells).
    SGridControl* FieldGrid(int32_t nId, int nRows = 6, int nColumns = 5) {
        auto* p = new SGridControl(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
        p->m_nControlId = nId;
        Controls().AddControl(p);
        return p;
    }
    SText* FieldText(int32_t nId, const char* szText = "") {
        auto* p = new SText(-1, szText, 0xffffffff, 0.0f, 0.0f, 200.0f, 16.0f, 0, 0, 0, 0);
        p->m_nControlId = nId;
        Controls().AddControl(p);
        return p;
    }
    SProgressBar* FieldBar(int32_t nId) {
        auto* p = new SProgressBar(-1, 0, 1, 0.0f, 0.0f, 100.0f, 10.0f, 0xffffffff, 0xff000000, 1);
        p->m_nControlId = nId;
        Controls().AddControl(p);
        return p;
    }
    template <typename T> T* FieldControl(T* p, int32_t nId) {
        p->m_nControlId = nId;
        Controls().AddControl(p);
        return p;
    }
    // The text "(missing)" tells an absent control, or one that is not an SText, from a text that
    // is empty.
    const char* TextOf(int32_t nId) {
        auto* p = dynamic_cast<SText*>(Controls().FindControl(nId));
        return p != nullptr ? p->GetText() : "(missing)";
    }

    // A server message of the type and size (size field set, header id the own id).
    static Bytes Message(uint16_t wType, size_t uSize) {
        // A size below 12 still gets 12 bytes so the header writes stay in range, while the size
        // field keeps the asked value: size 4 gives 12 bytes that say 4.
        Bytes v(uSize < 12 ? 12 : uSize, 0);
        v[0] = uint8_t(uSize);
        v[1] = uint8_t(uSize >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
        v[6] = 0x02;
        v[7] = 0x01;
        return v;
    }
    // Low byte first: -2 is stored as FE FF. The caller keeps uOffset + 1 inside the buffer.
    static void Put16(Bytes& v, size_t uOffset, int32_t n) {
        v[uOffset] = uint8_t(n);
        v[uOffset + 1] = uint8_t(uint32_t(n) >> 8);
    }

    // The log written since the test began.
    std::string Log() const {
        std::ifstream f(m_strLog, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    static int CountLines(const std::string& str) {
        int n = 0;
        // Counts line ends, so a last line without one is not counted.
        for (size_t i = str.find("\r\n"); i != std::string::npos; i = str.find("\r\n", i + 2)) {
            ++n;
        }
        return n;
    }

    std::unique_ptr<KXFieldScene> m_pField;
    KXHuman m_Human;
    FieldItemHooks m_SavedHooks;
    GridWindowHooks m_SavedGridHooks;
    int32_t m_nSavedSky = 0;
    std::string m_strLog;
};

} // namespace owndata
