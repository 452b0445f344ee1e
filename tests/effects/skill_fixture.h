// The skill effect tests' fixture: the effect fixture at 60 frames per second with the clock well past
// zero, a sound manager on the dummy driver with silent entries for the skills' sounds, and helpers that
// list the pieces a skill put into the effect group.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/sound_manager.h"
#include "effects/effect_fixture.h"
#include "platform/audio/audio_output.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_app.h"

namespace qeltest {

constexpr uint32_t kSkillClockStart = 100000;
inline const int32_t kSkillSounds[] = {152, 154, 155, 156, 166};

class SkillTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_pDevice->m_fFrameRate = 60.0f;
        SetClock(kSkillClockStart);
        std::string strList;
        for (int32_t n : kSkillSounds) {
            const std::string strName = "sound/skill" + std::to_string(n) + ".wav";
            strList += std::to_string(n) + "\t" + strName + "\t1\r\n";
            // A second of silence: it is still playing when the test looks.
            ScopedGameFolder::Write(strName, sampledata::BuildToneWave(22050, 16, 1, 22050, 0.0));
        }
        ScopedGameFolder::Write("sound/soundlist.txt", strList);
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        plat::SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
    }
    void TearDown() override {
        DropScene();
        m_pSounds.reset();
        EffectTest::TearDown();
    }

    // Whether the sound was started (the waves last a second).
    bool Played(int32_t nSound) {
        CSound* pSound = g_pSoundManager != nullptr ? g_pSoundManager->GetSound(nSound) : nullptr;
        return pSound != nullptr && pSound->IsPlaying();
    }
    std::vector<int32_t> PlayedSounds() {
        std::vector<int32_t> v;
        for (int32_t n : kSkillSounds) {
            if (Played(n)) {
                v.push_back(n);
            }
        }
        return v;
    }

    // The live children of the effect group of a class, oldest first.
    template <class T> std::vector<T*> Pieces() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pT = dynamic_cast<T*>(p); pT != nullptr && !p->IsDead()) {
                v.insert(v.begin(), pT);
            }
        }
        return v;
    }
    template <class T> size_t Count() const { return Pieces<T>().size(); }

    // Runs frames every uStep ms up to and including uUntil (relative to the clock start).
    void RunUntil(uint32_t uUntil, uint32_t uStep) {
        for (uint32_t t = 0; t <= uUntil; t += uStep) {
            SetClock(kSkillClockStart + t);
            RunFrame();
        }
    }

    std::unique_ptr<SoundManager> m_pSounds;
};

} // namespace qeltest
