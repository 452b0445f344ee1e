// The jump's sounds: 151 on arrival and 175 after a teleport-skill jump, only while the camera follows the
// character that jumps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/sound_manager.h"
#include "effects/effect_fixture.h"
#include "platform/audio/audio_output.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_app.h"
#include "test_human_dispatch_builders.h"

namespace {

// These numbers are the keys the sound list is written with and the ones Played looks up.
constexpr int32_t kArrivalSound = 151;
constexpr int32_t kTeleportSound = 175;

// Gives the jump a working sound manager with just the two sounds it may play, so a test can ask
// afterwards which of them is running.
class HumanMoveMsgsSoundTest : public qeltest::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        std::string strList;
        for (int32_t n : {kArrivalSound, kTeleportSound}) {
            const std::string strName = "sound/jump" + std::to_string(n) + ".wav";
            strList += std::to_string(n) + "\t" + strName + "\t1\r\n";
            // A second of silence: it is still playing when the test looks.
            qeltest::ScopedGameFolder::Write(strName, sampledata::BuildToneWave(22050, 16, 1, 22050, 0.0));
        }
        // The list and its wave files are written before Initialize, so the manager finds them
        // when it starts.
        qeltest::ScopedGameFolder::Write("sound/soundlist.txt", strList);
        // The dummy driver lets the test run on a machine without sound hardware.
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        plat::SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
        m_pHuman = new KXHuman(m_pScene);
        m_pHuman->m_nValue = 9;
        m_pScene->m_pObjectGroup->AddChild(m_pHuman);
    }
    void TearDown() override {
        // The scene goes first, while the sound manager its objects may use still exists.
        DropScene();
        m_pSounds.reset();
        EffectTest::TearDown();
    }
    // A missing manager or a sound that was never loaded counts as not played, so callers need no
    // null checks.
    static bool Played(int32_t nSound) {
        CSound* pSound = g_pSoundManager != nullptr ? g_pSoundManager->GetSound(nSound) : nullptr;
        return pSound != nullptr && pSound->IsPlaying();
    }

    std::unique_ptr<SoundManager> m_pSounds;
    KXHuman* m_pHuman = nullptr;
};

struct SoundCase {
    uint16_t wType;
    int32_t nKind;
    bool bFollowed;
    bool bArrival;
    bool bTeleport;
};

// Type 872 plays the teleport sound instead of the arrival sound. Type 870 with the same kind 6
// plays the arrival sound, and kind 5 is silent even when followed.
const SoundCase kSoundCases[] = {
    {876, 1, true, true, false},  {876, 1, false, false, false}, {870, 6, true, true, false},
    {876, 5, true, false, false}, {872, 6, true, false, true},   {872, 6, false, false, false},
};

class HumanJumpSoundTest : public HumanMoveMsgsSoundTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HumanJumpSoundTest, SoundsOnlyForTheFollowedCharacter) {
    const SoundCase& c = GetParam();
    // Following means that the camera's focus node is this very character; null stands for a
    // camera that follows nobody.
    m_pManager->GetCamera()->m_pFocusNode = c.bFollowed ? m_pHuman : nullptr;
    std::vector<uint8_t> v = humanmsg::Move({.wType = c.wType, .wId = 9, .nKind = c.nKind, .wDestX = 50, .wDestY = 60});
    EXPECT_EQ(m_pHuman->OnPacketEvent(c.wType, v.data()), 1);
    EXPECT_EQ(Played(kArrivalSound), c.bArrival);
    EXPECT_EQ(Played(kTeleportSound), c.bTeleport);
    // The camera must let go of the character before TearDown drops the scene that holds it.
    m_pManager->GetCamera()->m_pFocusNode = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Jumps, HumanJumpSoundTest, ::testing::ValuesIn(kSoundCases));

} // namespace
