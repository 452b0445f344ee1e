// The scene tests' fixture: a game folder with the client log, a 1024 x 768 render device that is never
// initialised, an ObjectManager, a connected main socket on a fake back end whose sent messages can be read
// back, the game clock held in g_nGameTime, and the program-wide login state put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "fieldinput/field_server_move.h"
#include "packs/settings.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/scene.h"
#include "support/plain_scene.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/ui_test_support.h"

namespace scenetest {

class SilentMessageBox : public plat::MessageBoxBackend {
public:
    explicit SilentMessageBox(std::vector<std::string>* pShown) : m_pShown(pShown) {}
    int Show(void*, const char* szText, const char*, unsigned) override {
        m_pShown->push_back(szText != nullptr ? szText : "");
        return plat::kIDOK;
    }

private:
    std::vector<std::string>* m_pShown;
};

// A message of the given size (its size field says so too), type and header id, zero-filled.
inline std::vector<uint8_t> MakeMessage(uint16_t wType, uint16_t wId, size_t uSize) {
    std::vector<uint8_t> v(uSize < kMsgHeaderSize ? kMsgHeaderSize : uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}

class SceneTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_nLogFile = plat::OpenFd(
            "clientlogs.log", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        ASSERT_GE(g_nLogFile, 0);
        MakeDevice(1024, 768);
        m_savedSettings = GetSettings();
        m_savedState = g_AutoReconnect;
        m_nSavedStep = g_nReconnectStep;
        m_pSavedSocket = g_pMainSocket;
        m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<SilentMessageBox>(&m_vBoxes));
        plat::ResetMessageQueue();
        ResetLoginState();
        m_pManager = std::make_unique<ObjectManager>();
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear(); // the hello
        g_pMainSocket = &m_socket;
    }
    void TearDown() override {
        LeaveScene();
        m_pManager.reset();
        m_socket.Close();
        g_pMainSocket = m_pSavedSocket;
        for (int nId : m_vTexts) {
            SetStringTableEntry(nId, "");
        }
        for (int nIndex : m_vUIStrings) {
            g_aUIStrings[nIndex][0] = '\0';
        }
        GetSettings() = m_savedSettings;
        g_AutoReconnect = m_savedState;
        g_nReconnectStep = m_nSavedStep;
        ResetLoginState();
        plat::SetMessageBoxBackend(std::move(m_pOldBox));
        plat::ResetMessageQueue();
        CloseClientLog();
        UiTest::TearDown();
    }

    static void ResetLoginState() {
        g_AutoReconnect = AutoReconnectState{};
        g_SavedReconnectState = SavedReconnectState{};
        g_nReconnectStep = 0;
        g_nReconnectStepTime = 0;
        g_nReconnectStartTime = 0;
        g_nReconnectServer = 0;
        g_nReconnectChannel = 0;
        std::memset(g_szSavedAccount, 0, sizeof(g_szSavedAccount));
        g_SavedPassword.Clear();
        g_bAutoLoginAttempt = 0;
        g_bRegisterOnLogin = 0;
        g_nFieldEnterTime = 0;
        g_nQuickDropCount = 0;
        g_bSlotDeleteMode = 0;
    }

    // Makes the scene current (the fixture owns it until LeaveScene or the end of the test).
    template <typename T> T& Enter(std::unique_ptr<T> pScene) {
        LeaveScene();
        T& rScene = *pScene;
        m_pOwnedScene = std::move(pScene);
        g_pCurrentScene = &rScene;
        return rScene;
    }
    void LeaveScene() {
        if (m_pOwnedScene != nullptr && g_pCurrentScene == m_pOwnedScene.get()) {
            g_pCurrentScene = nullptr;
        }
        m_pOwnedScene.reset();
    }

    // A numbered text for this test only.
    void SetText(int nId, const char* szText) {
        SetStringTableEntry(nId, szText);
        m_vTexts.push_back(nId);
    }
    void SetUIString(int nIndex, const char* szText) {
        std::snprintf(g_aUIStrings[nIndex], kUIStringEntrySize, "%s", szText);
        m_vUIStrings.push_back(nIndex);
    }

    // Every whole message sent since the last call, unscrambled (the hello of a new connection skipped).
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> vOut;
        const std::vector<uint8_t>& v = m_backend.m_vSent;
        size_t i = 0;
        if (v.size() >= 4 && GetMsgU32(v.data(), 0) == GetProtocolProfile().m_dwHello) {
            i = 4;
        }
        while (i + kMsgHeaderSize <= v.size()) {
            const uint16_t wSize = GetMsgU16(v.data() + i, 0);
            if (wSize < kMsgHeaderSize || i + wSize > v.size()) {
                ADD_FAILURE() << "broken frame at " << i;
                break;
            }
            std::vector<uint8_t> vMessage(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i + wSize));
            const uint8_t byCheck = vMessage[3];
            EXPECT_EQ(UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]), byCheck);
            vOut.push_back(vMessage);
            i += wSize;
        }
        m_backend.m_vSent.clear();
        return vOut;
    }

    static std::string Log() { return qeltest::ScopedGameFolder::Read("clientlogs.log"); }

    qeltest::ScopedGameFolder m_folder;
    FakeSocketBackend m_backend;
    GameSocket m_socket;
    std::unique_ptr<ObjectManager> m_pManager;
    std::unique_ptr<KXScene> m_pOwnedScene;
    std::vector<std::string> m_vBoxes;

private:
    ClientSettings m_savedSettings;
    AutoReconnectState m_savedState;
    int32_t m_nSavedStep = 0;
    GameSocket* m_pSavedSocket = nullptr;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
    std::vector<int> m_vTexts;
    std::vector<int> m_vUIStrings;
};

// The notice panel's text and whether it shows.
inline std::string NoticeText(KXScene& rScene) {
    return rScene.m_pMessagePanel->m_pTextLine->GetText();
}

} // namespace scenetest
