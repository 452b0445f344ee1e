// RIFF WAVE images: the chunk reader, then a sound made from the file on the dummy audio driver, as the
// sound manager makes the sounds of its list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/sound_manager.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "platform/audio/dsound.h"
#include "platform/audio/wave_file.h"
#include "sampledata/sample_app.h"

namespace {

SoundManager* Sounds() {
    static SoundManager* s_pManager = [] {
        qelfuzz::EnterGameFolder();
        auto* pManager = new SoundManager(); // kept to the end of the process
        if (pManager->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16) != plat::DS_OK) {
            return static_cast<SoundManager*>(nullptr);
        }
        return pManager;
    }();
    return s_pManager;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    plat::WaveImage wave;
    std::string strReason;
    if (plat::ParseWave(pData, uSize, &wave, &strReason)) {
        if (wave.uDataOffset > uSize || wave.uDataSize > uSize - wave.uDataOffset) {
            __builtin_trap(); // the data lies inside the image
        }
    } else if (strReason.empty()) {
        __builtin_trap(); // a refusal says why
    }
    SoundManager* pManager = Sounds();
    if (pManager == nullptr) {
        __builtin_trap();
    }
    qelfuzz::WriteGameFile("sound\\fuzz.wav", pData, uSize);
    std::unique_ptr<CSound> pSound;
    if (plat::SUCCEEDED(pManager->CreateSound(&pSound, "sound\\fuzz.wav", plat::DSBCAPS_CTRLVOLUME, 2)) && pSound) {
        pSound->Play(0, 0, 0, 0, 0);
        pSound->Stop();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.Add("mono8.wav", sampledata::BuildToneWave(11025, 8, 1, 64, 440.0));
    sink.Add("stereo16.wav", sampledata::BuildToneWave(22050, 16, 2, 32, 880.0));
    qelfuzz::Bytes vCut = sampledata::BuildToneWave(22050, 16, 1, 40, 220.0);
    vCut.resize(vCut.size() - 11);
    sink.Add("data_cut.wav", vCut);
}
