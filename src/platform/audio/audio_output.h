// The audio driver chosen at start-up: the system's sound device, or SDL's dummy driver, which plays
// into nothing at the real rate (tests and headless runs hear nothing, yet sounds end on time).
#pragma once

namespace plat {

enum class AudioDriverKind { System, Dummy };

// Takes effect when the output next starts (the first sound device or music player).
void SelectAudioDriver(AudioDriverKind eKind);
AudioDriverKind SelectedAudioDriver();

// The rate and channel count the output runs at (0 while it is closed).
int GetAudioOutputRate();
int GetAudioOutputChannels();

} // namespace plat
