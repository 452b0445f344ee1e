// The fixture of the Tui Tong Zi and slot machine tests: a field scene with its control container, a
// scripted game clock, a connected main socket whose sent messages the test reads back, an object manager
// with the own id 0x0102, the result banner and a picture factory that finds only the files it is given.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "casino/extra_picture_load.h"
#include "core/fake_socket_backend.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sent_messages.h"
#include "field/field_scene.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace casinotest {

using Bytes = std::vector<uint8_t>;

// Finds the files named in m_files (each 40 x 40); textures are the addresses of a token.
class PictureFiles : public ExtraPictureFactory {
public:
    bool HasDevice() override { return true; }
    plat::HRESULT GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo) override {
        m_vProbed.push_back(szPath);
        if (m_files.count(szPath) == 0) {
            return -1;
        }
        pInfo->Width = 40;
        pInfo->Height = 40;
        return 0;
    }
    plat::HRESULT CreateTexture(const char*, plat::IDirect3DTexture9** ppTexture) override {
        *ppTexture = reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken);
        return 0;
    }
    void ReleaseTexture(plat::IDirect3DTexture9*) override {}
    std::set<std::string> m_files;
    std::vector<std::string> m_vProbed;
    int m_nToken = 0;
};

class CasinoTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pOldFactory = SetExtraPictureFactory(&m_pictures);
        ClearPictures();
        m_pSavedTimer = g_pTimerManager;
        m_uSavedTime = g_nGameTime;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        m_pManager = std::make_unique<ObjectManager>();
        m_pManager->m_nOwnClientId = 0x0102;
        m_pScene = std::make_unique<KXFieldScene>();
        m_pSavedScene = g_pCurrentScene;
        g_pCurrentScene = m_pScene.get();
        BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
        m_pSavedSocket = g_pMainSocket;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        g_nLastSendTime = 0;
    }
    void TearDown() override {
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = m_pSavedScene;
        m_pScene.reset();
        m_pManager.reset();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        ClearPictures();
        SetExtraPictureFactory(m_pOldFactory);
    }
    static void ClearPictures() {
        for (CasinoPicture& r : g_aTuiTongZiPictures) {
            r = CasinoPicture{};
        }
        for (CasinoPicture& r : g_aSlotMachinePictures) {
            r = CasinoPicture{};
        }
    }
    static void SetClock(uint32_t uNow) { g_nGameTime = uNow; }
    KXFieldScene& Scene() { return *m_pScene; }
    // Every whole message sent since the last call, unscrambled.
    std::vector<Bytes> Sent() { return qeltest::TakeSentMessages(m_backend.m_vSent); }
    static std::string TextOf(SText* p) { return p != nullptr ? p->GetText() : "(none)"; }
    static uint32_t ColourOf(SText* p) { return p != nullptr ? p->m_aLineSprites[0].m_dwColor : 0; }
    static const char* BannerText() {
        SText* p = g_CasinoResultBanner.Text();
        return p != nullptr && g_CasinoResultBanner.Window()->IsVisible() != 0 ? p->GetText() : "(hidden)";
    }

    PictureFiles m_pictures;
    std::unique_ptr<ObjectManager> m_pManager;
    std::unique_ptr<KXFieldScene> m_pScene;
    FakeSocketBackend m_backend;
    GameSocket m_socket;

private:
    ExtraPictureFactory* m_pOldFactory = nullptr;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
    SceneInterface* m_pSavedScene = nullptr;
    GameSocket* m_pSavedSocket = nullptr;
};

} // namespace casinotest
