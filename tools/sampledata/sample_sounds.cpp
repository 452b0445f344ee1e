// The sound list's empty indices filled with a few generated waves.
#include "sampledata/sample_sounds.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string>

#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"

namespace sampledata {

namespace {

// The frame counts keep the waves short: 1100 frames last about 0.05 seconds, 2205 exactly 0.1 and
// 3300 about 0.15.
struct FillSound {
    const char* szFile;
    uint32_t uFrames; // at 22050 Hz
    double dFrequency;
};

// Interface clicks and the keypad, hits, steps and voices: index mod 4 picks one.
constexpr std::array<FillSound, 4> kFillSounds = {{
    {"sound\\qel_click.wav", 1100, 1320.0},
    {"sound\\qel_hit.wav", 2205, 180.0},
    {"sound\\qel_step.wav", 1500, 90.0},
    {"sound\\qel_voice.wav", 3300, 520.0},
}};

} // namespace

// Marks each index the list already names, adds a line for every other one and writes the list
// back whole. The gaps are those of the moment, so a writer that adds its sounds later would meet
// indices already taken.
bool WriteSoundFillFiles(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "sound\\soundlist.txt");
    Bytes v;
    // With no list to read, all indices from 1 to 511 count as empty.
    if (!ReadFileBytes(list, v)) {
        v.clear();
    }
    std::string strList(v.begin(), v.end());
    std::array<bool, kSampleSoundIndexEnd> abNamed{};
    std::istringstream lines(strList);
    std::string strLine;
    while (std::getline(lines, strLine)) {
        size_t u = 0;
        // The cast matters because isspace and isdigit are undefined for a negative char.
        while (u < strLine.size() && std::isspace(static_cast<unsigned char>(strLine[u])) != 0) {
            ++u;
        }
        int nIndex = 0;
        bool bDigits = false;
        // The limit stops the number from overflowing: it can reach 999999 at most, which the
        // range test below rejects.
        while (u < strLine.size() && std::isdigit(static_cast<unsigned char>(strLine[u])) != 0 && nIndex < 100000) {
            nIndex = nIndex * 10 + (strLine[u] - '0');
            bDigits = true;
            ++u;
        }
        if (bDigits && nIndex >= 1 && nIndex < kSampleSoundIndexEnd) {
            abNamed[size_t(nIndex)] = true;
        }
    }
    if (!strList.empty() && strList.back() != '\n') {
        strList += "\r\n";
    }
    for (int n = 1; n < kSampleSoundIndexEnd; ++n) {
        if (!abNamed[size_t(n)]) {
            // Index 4 gets the click and index 5 the hit, by the remainder of 4.
            strList += std::to_string(n) + "\t" + kFillSounds[size_t(n) % kFillSounds.size()].szFile + "\t2\r\n";
        }
    }
    bool bOk = WriteFileText(list, strList);
    for (const FillSound& r : kFillSounds) {
        bOk =
            bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildToneWave(22050, 16, 1, r.uFrames, r.dFrequency));
    }
    return bOk;
}

} // namespace sampledata
