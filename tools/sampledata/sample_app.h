// The sample files of the application object's start-up: "Config.bin", the resolution and layout
// files, "sn.bin", "Music.txt" with short silent MP3 tracks, "itemhelp.dat", "Mixhelp.dat", "UI\RC.bin",
// "AniSound4.txt", and "sound\soundlist.txt" with a few small generated waves.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// Words 1..14 of the sample "Config.bin" (word 0 is written as 0 before them).
struct SampleDisplayWords {
    int16_t anWords[14];
};
SampleDisplayWords SampleDisplayRecord();
Bytes BuildConfigBin(const SampleDisplayWords& rWords);

std::string BuildResolutionText();
std::string BuildLayoutText(int nType);
std::string BuildServerGroupText();
std::string BuildMusicListText();
std::string BuildItemHelpText();
std::string BuildMixHelpText();
Bytes BuildResourceTable();
std::string BuildAnimationSoundText();
std::string BuildSoundListText();

// A RIFF PCM wave of a decaying tone.
Bytes BuildToneWave(uint32_t uRate, uint16_t wBits, uint16_t wChannels, uint32_t uFrames, double dFrequency);
// An MPEG-1 Layer III stream of silent frames (44.1 kHz, 128 kbit/s, mono), about uMilliseconds long.
Bytes BuildSilentMp3(uint32_t uMilliseconds);

// The sound list's entries: index, file (relative to the game folder, '\' between folders), buffers, and
// whether a wave file is written for it (the others come from the program's own WAV resources or are
// missing on purpose).
struct SampleSound {
    int nIndex;
    const char* szFile;
    int nBuffers;
    bool bWritten;
};
const std::vector<SampleSound>& SampleSounds();

bool WriteAppFiles(const std::filesystem::path& folder);

} // namespace sampledata
