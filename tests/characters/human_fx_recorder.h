// The fixture of the character effect and sound tests: the effect fixture (fake game clock, scripted random
// source, null back end with recording on, an object manager with its camera, a current scene) plus a
// recording of the effects a character leaves in the scene's effect and ground-effect groups and a
// recording sound manager that tells which sounds were started.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/sound_manager.h"
#include "effects/effect.h"
#include "effects/effect_fixture.h"
#include "platform/gfx/device_null.h"

namespace humanfx {

// One effect node found in a group: its exact class, where it stands and which group holds it.
struct RecordedEffect {
    std::string strClass;
    TreeNode* pNode = nullptr;
    Vector3 vAt{};
    bool bGround = false; // in the ground-effect (shade) group rather than the effect group
};

// The effects that appeared in the current scene's groups since the last Mark.
class EffectRecorder {
public:
    // Every effect present now counts as old.
    void Mark();
    // The effects added since Mark, effect group first, each in its group's order.
    std::vector<RecordedEffect> Fresh() const;
    // Only those of exactly one class ("KXEffectBillBoard" is not "KXEffectBillBoard2").
    std::vector<RecordedEffect> Fresh(const std::string& strClass) const;
    template <class T> std::vector<T*> FreshOf(const std::string& strClass) const {
        std::vector<T*> v;
        for (const RecordedEffect& r : Fresh(strClass)) {
            v.push_back(dynamic_cast<T*>(r.pNode));
        }
        return v;
    }
    // "KXShade x2, KXEffectBillBoard x1" — for failure messages.
    std::string Describe() const;

private:
    std::set<const TreeNode*> m_Seen;
};

// The exact class name of a node.
std::string ClassOf(const TreeNode* pNode);

// A sound manager on the dummy audio driver whose sound list names every sound 1..511 (a long silent wave,
// several buffers each), so that every sound the code asks for exists, keeps playing through a test and a
// second start of a playing sound lands on a buffer of its own and can be counted.
class SoundRecorder {
public:
    SoundRecorder();
    ~SoundRecorder();
    // Writes the sound files into the current game folder and starts the manager; false when it cannot.
    bool Start();
    // Leaves g_pSoundManager null (the "no sound manager" case).
    void Stop();
    // Starts a sound before the code runs: it is playing when the code looks, and is not reported.
    void Hold(int32_t nSound);
    // The starts since the last Take (one entry per buffer started, ascending sound numbers); the started
    // buffers are stopped again, held ones keep playing.
    std::vector<int32_t> Take();
    bool IsPlaying(int32_t nSound);

private:
    int32_t PlayingBuffers(int32_t nSound);
    std::unique_ptr<SoundManager> m_pManager;
    std::vector<std::pair<int32_t, plat::DirectSoundBuffer*>> m_vHeld;
};

// The scene of the tests: a field scene whose water surface the test sets (none at first).
class FxScene : public qeltest::EffectTestScene {
public:
    FxScene() : EffectTestScene(kSceneKindField) {}
    int32_t GetWaterHeight(float, float, float fHeight, float* pfWaterHeight) override {
        if (!m_bWater || fHeight >= m_fWaterHeight) {
            return 0;
        }
        if (pfWaterHeight != nullptr) {
            *pfWaterHeight = m_fWaterHeight;
        }
        return 1;
    }
    bool m_bWater = false;
    float m_fWaterHeight = 0.0f;
};

class HumanFxTest : public qeltest::EffectTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A character of the current scene under its object group, in view, alive, with a model of the type.
    KXHuman* AddHuman(int32_t nId, int32_t nModelType = 0);
    // Makes the character the one the camera follows (the player's character) and the scene's own one.
    void MakeOwn(KXHuman* pHuman);
    // Sets the game clock (the effects and the characters read the same clock).
    void SetNow(uint32_t uMs) { SetClock(uMs); }

    FxScene* m_pFxScene = nullptr;
    plat::ScopedNullRecording m_nullRecording;
    EffectRecorder m_effects;
    SoundRecorder m_sounds;
    KXHuman* m_pHuman = nullptr;

private:
    // The animation sound table and the model sizes, which tests rewrite.
    std::vector<uint8_t> m_vSavedMotions;
    std::vector<uint8_t> m_vSavedSizes;
};

} // namespace humanfx
