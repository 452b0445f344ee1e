// The character effect and sound fixture: the effect walk, the silent sound list and the character setup.
#include "human_fx_recorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <typeinfo>

#include "core/camera.h"
#include "models/skinned_model.h"
#include "platform/audio/audio_output.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_app.h"
#include "scenes/scene.h"

namespace humanfx {

namespace {

// Effects are recorded by difference: Mark stores the node addresses present in the current
// scene's groups, and Fresh walks the groups again and returns the nodes not in that set. Sounds
// are recorded through buffer state: Start gives the sounds a long silent wave, and Take reads
// which buffers are playing, reports them and stops them. The fixture ties both to a scene of its
// own, so a test makes its character, calls Mark, runs the code and then asks Fresh and Take.
// Global tables and the pointers to characters are put back on the way out.
constexpr int32_t kBuffersPerSound = 8;
constexpr const char* kSilentWave = "sound/fx_recorder_silence.wav";

// The scene's two effect groups: the effect group, then the ground-effect group that takes the shades.
std::vector<std::pair<TreeNode*, bool>> Groups() {
    std::vector<std::pair<TreeNode*, bool>> v;
    // With no current scene, or one that is not a KXScene, the cast gives null and the list stays
    // empty, so the callers see no effects rather than failing.
    if (auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene)) {
        if (pScene->m_pEffectGroup != nullptr) {
            v.emplace_back(pScene->m_pEffectGroup, false);
        }
        // A scene may use one group for both roles; it is then listed once, as the effect group,
        // so that its children are not reported twice.
        if (pScene->m_pGroundEffectGroup != nullptr && pScene->m_pGroundEffectGroup != pScene->m_pEffectGroup) {
            v.emplace_back(pScene->m_pGroundEffectGroup, true);
        }
    }
    return v;
}

} // namespace

std::string ClassOf(const TreeNode* pNode) {
    if (pNode == nullptr) {
        return "";
    }
    // Dereferencing makes typeid look at the object's dynamic type, so a derived effect gives its
    // own class name and not TreeNode.
    const char* szMangled = typeid(*pNode).name();
    int nStatus = 0;
    char* szName = abi::__cxa_demangle(szMangled, nullptr, nullptr, &nStatus);
    // If demangling fails the mangled name is returned, so the result is still distinct for each
    // class. The demangled buffer comes from malloc and has to go to free, which accepts null too.
    std::string str = nStatus == 0 && szName != nullptr ? szName : szMangled;
    std::free(szName);
    return str;
}

void EffectRecorder::Mark() {
    // Each call replaces the earlier set. Only addresses are kept and they are compared, never
    // dereferenced, so a marked node may be deleted afterwards.
    m_Seen.clear();
    for (const auto& [pGroup, bGround] : Groups()) {
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            m_Seen.insert(p);
        }
    }
}

std::vector<RecordedEffect> EffectRecorder::Fresh() const {
    std::vector<RecordedEffect> v;
    for (const auto& [pGroup, bGround] : Groups()) {
        // A group puts its newest child first: walk it backwards to report the effects as they were made.
        std::vector<TreeNode*> vChildren;
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            vChildren.push_back(p);
        }
        for (auto it = vChildren.rbegin(); it != vChildren.rend(); ++it) {
            TreeNode* p = *it;
            if (m_Seen.count(p) != 0) {
                continue;
            }
            RecordedEffect r;
            r.strClass = ClassOf(p);
            r.pNode = p;
            r.bGround = bGround;
            // A node that is not a KXEffect is still reported, with vAt left at zero.
            if (const auto* pEffect = dynamic_cast<const KXEffect*>(p)) {
                r.vAt = pEffect->m_vPosition;
            }
            v.push_back(r);
        }
    }
    return v;
}

std::vector<RecordedEffect> EffectRecorder::Fresh(const std::string& strClass) const {
    std::vector<RecordedEffect> v = Fresh();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const RecordedEffect& r) { return r.strClass != strClass; }),
            v.end());
    return v;
}

std::string EffectRecorder::Describe() const {
    // The map sorts by class name, so the text does not depend on creation order: two KXShade and
    // one KXEffectBillBoard give "KXEffectBillBoard x1, KXShade x2".
    std::map<std::string, int> counts;
    for (const RecordedEffect& r : Fresh()) {
        ++counts[r.strClass];
    }
    std::string str;
    for (const auto& [strClass, n] : counts) {
        str += (str.empty() ? "" : ", ") + strClass + " x" + std::to_string(n);
    }
    return str.empty() ? "nothing" : str;
}

SoundRecorder::SoundRecorder() = default;

SoundRecorder::~SoundRecorder() {
    Stop();
}

bool SoundRecorder::Start() {
    // Twenty seconds of silence at a low rate: nothing ends by itself while a test runs.
    qeltest::ScopedGameFolder::Write(kSilentWave, sampledata::BuildToneWave(8000, 8, 1, 8000 * 20, 0.0));
    std::string strList;
    for (int32_t n = 1; n < kSoundEntryCount; ++n) {
        // One tab-separated line per sound, all naming the same wave; sound 1 gives "1", the wave
        // path and "8". Number 0 gets no line, and the loops over the entries start at 1 as well.
        strList += std::to_string(n) + "\t" + kSilentWave + "\t" + std::to_string(kBuffersPerSound) + "\r\n";
    }
    qeltest::ScopedGameFolder::Write("sound/soundlist.txt", strList);
    plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
    plat::SetAudioDeviceAvailable(true);
    m_pManager = std::make_unique<SoundManager>();
    if (m_pManager->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16) != plat::DS_OK) {
        // Without a manager the other methods fall back to 0, an empty list or no action, so a
        // failed start leaves the object usable.
        m_pManager.reset();
        return false;
    }
    return true;
}

void SoundRecorder::Stop() {
    // The held entries point at buffers of the manager's sounds, so they are dropped before the
    // manager goes.
    m_vHeld.clear();
    m_pManager.reset();
}

// Counts held buffers as well as newly started ones, so IsPlaying is also true for a sound that
// was only held. The range check comes before GetEntry, which is thus asked for 1 to
// kSoundEntryCount - 1 only.
int32_t SoundRecorder::PlayingBuffers(int32_t nSound) {
    if (m_pManager == nullptr || nSound < 1 || nSound >= kSoundEntryCount) {
        return 0;
    }
    const SoundEntry& rEntry = m_pManager->GetEntry(nSound);
    if (rEntry.m_pSound == nullptr) {
        return 0;
    }
    int32_t nPlaying = 0;
    for (int i = 0; i < rEntry.m_pSound->GetBufferCount(); ++i) {
        plat::DWORD dwStatus = 0;
        rEntry.m_pSound->GetBuffer(i)->GetStatus(&dwStatus);
        nPlaying += (dwStatus & plat::DSBSTATUS_PLAYING) != 0 ? 1 : 0;
    }
    return nPlaying;
}

void SoundRecorder::Hold(int32_t nSound) {
    if (m_pManager == nullptr) {
        return;
    }
    CSound* pSound = m_pManager->GetSound(nSound);
    if (pSound == nullptr) {
        return;
    }
    pSound->Play(0, 0, 0, -1, 0);
    for (int i = 0; i < pSound->GetBufferCount(); ++i) {
        plat::DWORD dwStatus = 0;
        pSound->GetBuffer(i)->GetStatus(&dwStatus);
        // Play does not tell which buffer it took, so the first playing buffer not yet held is
        // taken as the new one. Holding a sound twice therefore records two buffers. Call this
        // before the code under test starts the same sound, or that start could be the one marked
        // as held.
        const bool bHeld = std::any_of(m_vHeld.begin(), m_vHeld.end(),
                                       [&](const auto& r) { return r.second == pSound->GetBuffer(i); });
        if ((dwStatus & plat::DSBSTATUS_PLAYING) != 0 && !bHeld) {
            m_vHeld.emplace_back(nSound, pSound->GetBuffer(i));
            return;
        }
    }
}

std::vector<int32_t> SoundRecorder::Take() {
    std::vector<int32_t> v;
    if (m_pManager == nullptr) {
        return v;
    }
    for (int32_t n = 1; n < kSoundEntryCount; ++n) {
        const SoundEntry& rEntry = m_pManager->GetEntry(n);
        if (rEntry.m_pSound == nullptr) {
            continue;
        }
        for (int i = 0; i < rEntry.m_pSound->GetBufferCount(); ++i) {
            plat::DirectSoundBuffer* pBuffer = rEntry.m_pSound->GetBuffer(i);
            const bool bHeld =
                std::any_of(m_vHeld.begin(), m_vHeld.end(), [&](const auto& r) { return r.second == pBuffer; });
            plat::DWORD dwStatus = 0;
            pBuffer->GetStatus(&dwStatus);
            if (!bHeld && (dwStatus & plat::DSBSTATUS_PLAYING) != 0) {
                // One entry per playing buffer: sound 7 started twice and sound 3 once give 3, 7,
                // 7.
                v.push_back(n);
                // Stopping and rewinding keeps this start out of the next Take and frees the
                // buffer for a later one.
                pBuffer->Stop();
                pBuffer->SetCurrentPosition(0);
            }
        }
    }
    return v;
}

bool SoundRecorder::IsPlaying(int32_t nSound) {
    return PlayingBuffers(nSound) > 0;
}

void HumanFxTest::SetUp() {
    EffectTest::SetUp();
    const auto* pMotions = reinterpret_cast<const uint8_t*>(g_aMotionTable);
    // The tables are copied byte for byte before anything that can fail, so TearDown has a full
    // copy to write back even when the sound manager does not start.
    m_vSavedMotions.assign(pMotions, pMotions + sizeof(g_aMotionTable));
    const auto* pSizes = reinterpret_cast<const uint8_t*>(ModelSizeTable);
    m_vSavedSizes.assign(pSizes, pSizes + sizeof(ModelSizeTable));
    DropScene();
    m_pFxScene = new FxScene();
    // Both pointers name the same scene: m_pScene is the one the inherited helpers and AddHuman
    // use, m_pFxScene gives tests the water settings.
    m_pScene = m_pFxScene;
    g_pCurrentScene = m_pScene;
    ASSERT_TRUE(m_sounds.Start());
    SetNow(100000);
}

void HumanFxTest::TearDown() {
    if (auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene)) {
        // The scene and the camera hold plain pointers to the player's character. Both are cleared
        // before DropScene, so that neither is left pointing at a character that goes with its
        // scene.
        pScene->m_pMyHuman = nullptr;
    }
    if (m_pManager != nullptr) {
        m_pManager->GetCamera()->m_pFocusNode = nullptr;
    }
    DropScene();
    m_pFxScene = nullptr;
    m_sounds.Stop();
    std::memcpy(g_aMotionTable, m_vSavedMotions.data(), m_vSavedMotions.size());
    std::memcpy(ModelSizeTable, m_vSavedSizes.data(), m_vSavedSizes.size());
    EffectTest::TearDown();
}

KXHuman* HumanFxTest::AddHuman(int32_t nId, int32_t nModelType) {
    auto* p = new KXHuman(m_pScene);
    p->m_nValue = nId;
    p->m_nModelType = nModelType;
    p->m_bInView = 1;
    p->m_nLifeState = 3;
    p->m_Score.m_nHp = 100;
    // The model is built from null arguments and a type only, so no model files are needed.
    p->m_pModel = new SkinnedModel(nullptr, nullptr, nModelType, 0, nullptr, 0, 0, 0);
    m_pScene->m_pObjectGroup->AddChild(p);
    return p;
}

void HumanFxTest::MakeOwn(KXHuman* pHuman) {
    // Both pointers are set because the camera's focus and the scene's own character are separate
    // fields; the character must stay alive until TearDown clears them.
    m_pManager->GetCamera()->m_pFocusNode = pHuman;
    m_pScene->m_pMyHuman = pHuman;
}

} // namespace humanfx
