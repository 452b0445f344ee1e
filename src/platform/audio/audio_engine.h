// Inside the audio layer: the one output stream (SDL_mixer opened once, shared by the sound buffers
// and the music), the playing voices mixed into it and the choice of the audio driver.
#pragma once
#include "platform/audio/dsound.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

// The PCM memory of a buffer and its duplicates.
struct SoundMemory {
    WAVEFORMATEX format{};
    std::vector<uint8_t> vBytes;
};

// One buffer's playback state. Guarded by AudioMutex() while the mixer may read it.
struct SoundVoice {
    std::shared_ptr<SoundMemory> pMemory;
    bool bPlaying = false;
    bool bLooping = false;
    bool bLost = false;
    LONG lVolume = 0;
    LONG lPan = 0;
    DWORD dwFrequency = 0; // 0: the format's own rate
    // Play position in bytes, with the fraction of a sample frame in 1/65536 units.
    uint64_t uPositionFixed = 0;
};

// Starts the output once per holder (sounds and music each hold it); false when it cannot start.
bool AcquireAudioOutput();
void ReleaseAudioOutput();
bool IsAudioOutputOpen();
// The mutex of the mixer's view of the voices.
std::recursive_mutex& AudioMutex();
void AddVoice(const std::shared_ptr<SoundVoice>& pVoice);
void RemoveVoice(const std::shared_ptr<SoundVoice>& pVoice);
bool IsAudioDeviceAvailable();
// Marks every voice lost (the device went away).
void MarkAllVoicesLost();

// Hundredths of a decibel to a linear factor (0 at -10000 and below).
float VolumeToGain(LONG lVolume);

} // namespace plat
