// The Friends window and the character lookup window drawn by the GL back end (Mesa, offscreen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_social_lookup.h"
#include "social/character_lookup_window.h"
#include "social/friends_window.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class SocialLookupGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0301;
        std::strcpy(m_manager.m_OwnCharacter.m_szName, "Friend00");
        // The lookup's date line is local time: the picture is drawn in UTC wherever it runs.
        const char* szZone = std::getenv("TZ");
        m_bHadZone = szZone != nullptr;
        m_strZone = szZone != nullptr ? szZone : "";
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_FriendsWindowState = FriendsWindowState{};
        g_CharacterLookupWindowState = CharacterLookupWindowState{};
        g_pTimerManager = m_pSavedTimer;
        if (m_bHadZone) {
            setenv("TZ", m_strZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        FieldGlTest::TearDown();
    }
    KXFieldScene& Scene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        m_pScene->BuildFriendsWindow();
        m_pScene->BuildCharacterLookupWindow();
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    bool m_bHadZone = false;
    std::string m_strZone;
};

TEST_F(SocialLookupGl, FriendsWindowWithElevenFriends) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    sampledata::Bytes v = sampledata::BuildFriendListMessage(sampledata::SampleFriends(11), 1, 1);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_EQ(g_FriendsWindowState.pWindow->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at (1024 x 0.25, 768 x 0.2) = (256, 153.6); row r's background at + (6, 62 + 24 r), 428 x 22,
    // seen left of the name (x + 12): even rows 0xFF25201A, odd rows 0xFF2A241D; the window's own fill
    // 0xFF1E1A16 between the rows and the page buttons.
    const uint32_t x = 256 + 8;
    for (uint32_t nRow : {0u, 1u, 8u, 9u}) {
        const uint32_t y = 154 + 62 + 24 * nRow + 11;
        const uint32_t dwWanted = nRow % 2 == 1 ? 0xFF2A241D : 0xFF25201A;
        EXPECT_TRUE(Near(picture.At(x, y), dwWanted, 2)) << nRow << " " << std::hex << picture.At(x, y);
    }
    EXPECT_TRUE(Near(picture.At(x, 154 + 62 + 240 + 1), 0xFF1E1A16, 2)) << std::hex << picture.At(x, 154 + 303);
    EXPECT_TRUE(gltest::MatchesExpected("../social/friends_window", picture, 24, 300));
}

TEST_F(SocialLookupGl, CharacterLookupOfARecordWithItsLiveDetails) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    sampledata::Bytes vRecord = sampledata::BuildInspectReplyMessage(
        "Aldric", 3, 70, {{1, 500, 7}, {6, 502, 238}, {8, 510, 5}, {19, 700, 242}});
    r.OnReceiveInspect(vRecord.data());
    sampledata::Bytes vLookup = sampledata::BuildCharacterLookupMessage("Aldric", 1, 0x3F);
    ASSERT_EQ(r.OnPacketEvent(0, vLookup.data()), 1);
    ASSERT_TRUE(r.IsCharacterLookupWindowOpen());
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at ((1024 - 680) / 2, 768 x 0.08) = (172, 61.44). The left column's background at + (12, 72)
    // 0xFF25201A above the name; the preview's background at + (273, 100), 148 x 238, 0xFF2E2820 while the
    // preview shows nothing; the window's fill 0xFF1E1A16 between the columns at + (211, 200).
    const struct {
        uint32_t x, y, dw;
    } aPixels[] = {{172 + 16, 62 + 76, 0xFF25201A},
                   {172 + 273 + 20, 62 + 100 + 20, 0xFF2E2820},
                   {172 + 211, 62 + 200, 0xFF1E1A16}};
    for (const auto& p : aPixels) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.dw, 2))
            << p.x << "," << p.y << " " << std::hex << picture.At(p.x, p.y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/character_lookup", picture, 24, 300));
}

} // namespace
