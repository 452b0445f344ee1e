// The sounds of the sample world that no other writer names: every index of "sound\soundlist.txt" that
// the list leaves empty gets one of a few short generated waves (clicks, hits, steps, voices), so what
// the scenes play always sounds.
#pragma once
#include <filesystem>

namespace sampledata {

// The index range of the sound list (1..kSampleSoundIndexEnd - 1), as the sound manager keeps it.
constexpr int kSampleSoundIndexEnd = 512;

// Runs after every writer that adds to the sound list.
bool WriteSoundFillFiles(const std::filesystem::path& folder);

} // namespace sampledata
