// The headless fixture of the sky, sun and weather tests: the placed-object fixture with the sky's sample
// files (dome, pictures, sounds) in the game folder before the device reads its lists, a sound manager on
// the dummy driver, the dome mesh loaded from its sample bytes and served as mesh 1, and the render
// device's environment values put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/sound_manager.h"
#include "platform/audio/audio_output.h"
#include "render/render_device.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_sky.h"
#include "test_object_fixture.h"
#include "world/sky.h"

namespace qeltest {

class SkyFixture : public WorldObjectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteAppFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteSkyFiles(m_folder.Path()));
        MakeDevice(1024, 768, 32);
    }
    void SetUp() override {
        WorldObjectTest::SetUp();
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        plat::SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
        m_fSavedFar = g_fFarClipDistance;
    }
    void TearDown() override {
        m_pManager->GetCamera()->SetFocus(nullptr);
        m_pSounds.reset();
        g_fFarClipDistance = m_fSavedFar;
        WorldObjectTest::TearDown();
    }

    // The sample dome (or the same dome without vertex colours) as mesh 1.
    KXMesh& AddDome(bool bColoured = true) {
        auto pMesh = std::make_unique<KXMesh>();
        const sampledata::Bytes v = sampledata::BuildStaticMeshFile(sampledata::BuildSkyDomeDesc(bColoured));
        EXPECT_EQ(pMesh->LoadFromBytes("Effect\\\\qelskydome.kxm", v.data(), v.size()), 1) << Log();
        KXMesh& rMesh = *pMesh;
        m_mapMeshes[kSkyDomeMesh] = std::move(pMesh);
        return rMesh;
    }

    bool Playing(int nSound) {
        CSound* p = m_pSounds->GetSound(nSound);
        return p != nullptr && p->IsPlaying();
    }

    std::unique_ptr<SoundManager> m_pSounds;
    float m_fSavedFar = 0.0f;
};

} // namespace qeltest
