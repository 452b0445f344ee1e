// The zone tests' fixture: the scene tests' folder, socket and object manager, a field scene made current
// with an own character and a current ground tile the test moves, an application object with a music
// player, and the program-wide zone flags put back after each test.
#pragma once
#include <memory>

#include "characters/kx_human.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "field/field_zones.h"
#include "platform/audio/audio_output.h"
#include "rules/client_log.h"
#include "scenes/scenes_test_support.h"
#include "world/kx_ground.h"

namespace fieldtest {

class FieldZoneTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_nSavedTrack = g_nFieldMusicTrack;
        m_nSavedZone = g_nMapZoneKind;
        ResetZoneFlags();
        m_pScene = &Enter(std::make_unique<KXFieldScene>());
        m_pHuman = std::make_unique<KXHuman>();
        m_pGround = std::make_unique<KXGround>();
        m_pScene->m_pMyHuman = m_pHuman.get();
        m_pScene->m_pCurrentGround = m_pGround.get();
        m_pManager->m_nOwnClientId = 0x1234;
        m_pManager->m_bySelectedCharacter = 1;
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        // The application object opens the client log anew.
        CloseClientLog();
        m_pApp = std::make_unique<NewApp>();
        g_pApp = m_pApp.get();
        m_pApp->m_nMusicVolume = 70;
        m_pApp->m_pMusicPlayer = new MusicPlayer(1, 0);
    }
    void TearDown() override {
        m_pScene->m_pMyHuman = nullptr;
        m_pScene->m_pCurrentGround = nullptr;
        LeaveScene();
        delete m_pApp->m_pMusicPlayer;
        m_pApp->m_pMusicPlayer = nullptr;
        g_pApp = nullptr;
        m_pApp.reset();
        ResetZoneFlags();
        g_nFieldMusicTrack = m_nSavedTrack;
        g_nMapZoneKind = m_nSavedZone;
        SceneTest::TearDown();
    }
    static void ResetZoneFlags() {
        g_bInArenaTiles = 0;
        g_bEventFieldMode = 0;
        g_bInHoldArea = 0;
        g_nMapZoneKind = 0;
    }
    // The own character at a world point (x, world z) and the ground tile it names.
    void StandAt(float fX, float fY) {
        m_pHuman->m_fX = fX;
        m_pHuman->m_fZ = fY;
        m_pGround->m_nTileX = static_cast<int32_t>(fX) / 128;
        m_pGround->m_nTileY = static_cast<int32_t>(fY) / 128;
    }
    // The saved position of the selected character's entry in the character list.
    int16_t SavedX(int nSlot = 1) const { return Read16(size_t(2 * nSlot)); }
    int16_t SavedY(int nSlot = 1) const { return Read16(size_t(8 + 2 * nSlot)); }
    int16_t Read16(size_t uOffset) const {
        int16_t n = 0;
        std::memcpy(&n, m_pManager->m_abyCharacterList + uOffset, 2);
        return n;
    }

    KXFieldScene* m_pScene = nullptr;
    std::unique_ptr<KXHuman> m_pHuman;
    std::unique_ptr<KXGround> m_pGround;
    std::unique_ptr<NewApp> m_pApp;

private:
    int32_t m_nSavedTrack = 0;
    int32_t m_nSavedZone = 0;
};

} // namespace fieldtest
