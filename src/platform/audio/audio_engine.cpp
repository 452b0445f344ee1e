// The output stream: SDL_mixer opened once for 16-bit stereo, the music on its music channel, and the
// sound buffers' voices added after the mix (volume, pan and rate applied per voice).
#include "platform/audio/audio_engine.h"

#include "platform/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

// Opens one shared output through SDL_mixer and adds the sound voices to its stream. The first
// AcquireAudioOutput opens the device and later ones only count holders; the last
// ReleaseAudioOutput closes it. SDL calls MixVoices for each block after the music is mixed, and
// it walks the voice list that AddVoice and RemoveVoice change. AudioMutex guards that list and
// the voices' play state between the callback and the callers.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputChunk = 1024;

struct EngineState {
    int nHolders = 0;
    bool bOpen = false;
    AudioDriverKind eDriver = AudioDriverKind::System;
    // Atomic, so IsAudioDeviceAvailable can read it without taking AudioMutex.
    std::atomic<bool> bDeviceAvailable{true};
    std::vector<std::shared_ptr<SoundVoice>> vVoices;
};

EngineState& Engine() {
    // Never freed, so code still running while static objects are destroyed at exit finds the
    // state alive.
    static EngineState* s_pEngine = new EngineState();
    return *s_pEngine;
}

int ReadSample(const SoundMemory& rMemory, size_t uFrame, int nChannel) {
    const WAVEFORMATEX& rFormat = rMemory.format;
    // In 16-bit stereo a frame takes 4 bytes, so channel 1 of frame 3 starts at 3 * 4 + 2 = 14.
    const size_t uOffset = uFrame * rFormat.nBlockAlign + static_cast<size_t>(nChannel) * (rFormat.wBitsPerSample / 8);
    if (rFormat.wBitsPerSample == 8) {
        // 8-bit wave samples are unsigned with silence at 128. This maps 0 to -32768, 128 to 0 and
        // 255 to 32512.
        return (static_cast<int>(rMemory.vBytes[uOffset]) - 128) << 8;
    }
    return static_cast<int16_t>(static_cast<uint16_t>(rMemory.vBytes[uOffset]) |
                                (static_cast<uint16_t>(rMemory.vBytes[uOffset + 1]) << 8));
}

// Adds one voice into the 16-bit stereo stream; false when a one-shot voice reached its end.
bool MixVoice(SoundVoice& rVoice, int16_t* pOut, size_t uFrames) {
    const SoundMemory& rMemory = *rVoice.pMemory;
    const WAVEFORMATEX& rFormat = rMemory.format;
    // At least one whole frame is required; this also keeps the division and the loop's modulo
    // below from dividing by zero.
    if (rFormat.nBlockAlign == 0 || rMemory.vBytes.size() < rFormat.nBlockAlign) {
        return false;
    }
    const size_t uSourceFrames = rMemory.vBytes.size() / rFormat.nBlockAlign;
    const double dRate = rVoice.dwFrequency != 0 ? rVoice.dwFrequency : rFormat.nSamplesPerSec;
    // The step is in 1/65536 of a source frame. A 22050 Hz sound gets 32768, half a frame, so each
    // source frame is used for two output frames; 44100 Hz gives exactly 65536.
    const auto uStep = static_cast<uint64_t>(dRate * 65536.0 / kOutputRate);
    const float fGain = VolumeToGain(rVoice.lVolume);
    // Pan only weakens the far side: lPan 1000 turns the left down to about 0.32 of the voice's
    // gain and leaves the right as it is.
    const float fLeft = fGain * (rVoice.lPan > 0 ? VolumeToGain(-rVoice.lPan) : 1.0f);
    const float fRight = fGain * (rVoice.lPan < 0 ? VolumeToGain(rVoice.lPan) : 1.0f);
    const bool bStereo = rFormat.nChannels >= 2;
    for (size_t u = 0; u < uFrames; ++u) {
        size_t uFrame = static_cast<size_t>(rVoice.uPositionFixed >> 16);
        if (uFrame >= uSourceFrames) {
            if (!rVoice.bLooping) {
                return false;
            }
            // The modulo keeps the fraction, so a loop does not drift: in a sound of 100 frames,
            // position 100.5 becomes 0.5.
            rVoice.uPositionFixed %= static_cast<uint64_t>(uSourceFrames) << 16;
            uFrame = static_cast<size_t>(rVoice.uPositionFixed >> 16);
        }
        const int nLeft = ReadSample(rMemory, uFrame, 0);
        const int nRight = bStereo ? ReadSample(rMemory, uFrame, 1) : nLeft;
        // Added to what the stream already holds, the music and earlier voices. The sum is
        // computed as int and clamped, because a wrapped 16-bit value would be heard as a loud
        // crack.
        const int nMixedLeft = pOut[2 * u] + static_cast<int>(static_cast<float>(nLeft) * fLeft);
        const int nMixedRight = pOut[2 * u + 1] + static_cast<int>(static_cast<float>(nRight) * fRight);
        pOut[2 * u] = static_cast<int16_t>(std::clamp(nMixedLeft, -32768, 32767));
        pOut[2 * u + 1] = static_cast<int16_t>(std::clamp(nMixedRight, -32768, 32767));
        rVoice.uPositionFixed += uStep;
    }
    return true;
}

void SDLCALL MixVoices(void*, Uint8* pStream, int nLength) {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    auto* pOut = reinterpret_cast<int16_t*>(pStream);
    // nLength is in bytes: 4096 bytes are 1024 stereo frames.
    const size_t uFrames = static_cast<size_t>(nLength) / (sizeof(int16_t) * kOutputChannels);
    for (const std::shared_ptr<SoundVoice>& pVoice : Engine().vVoices) {
        if (!pVoice->bPlaying || pVoice->bLost) {
            continue;
        }
        if (!MixVoice(*pVoice, pOut, uFrames)) {
            // A one-shot buffer that played to its end stops with its play position back at the start.
            pVoice->bPlaying = false;
            pVoice->uPositionFixed = 0;
        }
    }
}

} // namespace

std::recursive_mutex& AudioMutex() {
    // Recursive, so a thread that already holds the lock can call functions here that take it
    // again, such as MarkAllVoicesLost.
    static std::recursive_mutex* s_pMutex = new std::recursive_mutex();
    return *s_pMutex;
}

float VolumeToGain(LONG lVolume) {
    if (lVolume <= DSBVOLUME_MIN) {
        return 0.0f;
    }
    // Volumes are hundredths of a decibel: 0 gives 1.0, -600 about 0.5 and -2000 gives 0.1.
    // Positive values are capped at 0, so a voice is never amplified.
    return std::pow(10.0f, static_cast<float>(std::min<LONG>(lVolume, 0)) / 2000.0f);
}

void SelectAudioDriver(AudioDriverKind eKind) {
    // Takes effect the next time the output is opened; an open device keeps its driver.
    Engine().eDriver = eKind;
}

AudioDriverKind SelectedAudioDriver() {
    return Engine().eDriver;
}

bool AcquireAudioOutput() {
    EngineState& r = Engine();
    if (r.bOpen) {
        ++r.nHolders;
        return true;
    }
    // The dummy driver wins over the environment's choice; the system's driver is whatever SDL picks.
    if (r.eDriver == AudioDriverKind::Dummy) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // SIGTERM and SIGINT belong to the program (they become WM_CLOSE), not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: SDL audio cannot start: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // The final 0 allows no change of format, so SDL converts for the hardware and MixVoices can
    // rely on 16-bit stereo at 44100 Hz. On failure, the steps already done are undone before
    // returning.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputChunk, nullptr, 0) != 0) {
        std::fprintf(stderr, "audio: the output cannot open: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_SetPostMix(MixVoices, nullptr);
    r.bOpen = true;
    r.nHolders = 1;
    return true;
}

void ReleaseAudioOutput() {
    EngineState& r = Engine();
    // The count drops only while the output is open, so a release after the last one does nothing.
    if (!r.bOpen || --r.nHolders > 0) {
        return;
    }
    // The callback is detached first, so MixVoices no longer runs while the rest is taken down.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    r.bOpen = false;
    // Locked only after the device is closed. Closing waits for the audio thread, which may itself
    // be waiting for this mutex inside MixVoices, so holding it earlier could deadlock.
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    r.vVoices.clear();
}

bool IsAudioOutputOpen() {
    return Engine().bOpen;
}

int GetAudioOutputRate() {
    return Engine().bOpen ? kOutputRate : 0;
}

int GetAudioOutputChannels() {
    return Engine().bOpen ? kOutputChannels : 0;
}

void AddVoice(const std::shared_ptr<SoundVoice>& pVoice) {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    Engine().vVoices.push_back(pVoice);
}

void RemoveVoice(const std::shared_ptr<SoundVoice>& pVoice) {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    auto& v = Engine().vVoices;
    // Removes every occurrence of the voice; one that is not in the list changes nothing.
    v.erase(std::remove(v.begin(), v.end(), pVoice), v.end());
}

bool IsAudioDeviceAvailable() {
    return Engine().bDeviceAvailable.load();
}

void MarkAllVoicesLost() {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    for (const std::shared_ptr<SoundVoice>& pVoice : Engine().vVoices) {
        pVoice->bLost = true;
        pVoice->bPlaying = false;
    }
}

void SetAudioDeviceAvailable(bool bAvailable) {
    // Losing the device marks the listed voices lost and stops them. Its return only sets the
    // flag: bLost stays set here, and MixVoices goes on skipping those voices.
    Engine().bDeviceAvailable.store(bAvailable);
    if (!bAvailable) {
        MarkAllVoicesLost();
    }
}

} // namespace plat
