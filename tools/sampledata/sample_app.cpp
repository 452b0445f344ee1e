// The application object's sample start-up files, written in the formats its loaders read.
#include "sampledata/sample_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sampledata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The low byte goes first whatever the byte order of the host, as the WAVE header fields need.
void PutU16(Bytes& v, uint16_t w) {
    v.push_back(static_cast<uint8_t>(w & 0xFF));
    v.push_back(static_cast<uint8_t>(w >> 8));
}

void PutU32(Bytes& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>((dw >> (8 * i)) & 0xFF));
    }
}

// Copies exactly four characters and no terminator, so the tag needs at least four; "fmt " carries
// its trailing space for this reason.
void PutTag(Bytes& v, const char* szTag) {
    v.insert(v.end(), szTag, szTag + 4);
}

// Outside Windows a backslash is an ordinary character in a file name, so without this step
// "sound\click.wav" would become one oddly named file instead of a file in the folder "sound".
std::string FileName(const char* szGamePath) {
    std::string str = szGamePath;
    for (char& c : str) {
        if (c == '\\') {
            c = '/';
        }
    }
    return str;
}

} // namespace

SampleDisplayWords SampleDisplayRecord() {
    // Resolution type 2 (1024 x 768), sound 60, music 50, brightness 57, the game's own cursor, windowed,
    // textures loaded as listed, no chat-line lock.
    return SampleDisplayWords{{2, 0, 60, 50, 0, 57, 1, 0, 1, 0, 0, 1, 0, 0}};
}

// The result is 30 bytes: the leading zero word and the 14 words of the record. Negative words
// keep their two's complement bits through the cast.
Bytes BuildConfigBin(const SampleDisplayWords& rWords) {
    Bytes v;
    PutU16(v, 0);
    for (int16_t nWord : rWords.anWords) {
        PutU16(v, static_cast<uint16_t>(nWord));
    }
    return v;
}

std::string BuildResolutionText() {
    return "# type design-width design-height scale-x scale-y font-height\r\n"
           "1 800 600 0.78 0.78 12\r\n"
           "2 1024 768 1.0 1.0 14\r\n"
           "/ type 5 also lays out the 1366 x 768 and 1280 x 720 modes\r\n"
           "5 1920 1080 1.0 1.0 20\r\n";
}

std::string BuildLayoutText(int nType) {
    // Two keys (layout and control), then x, y, width and height.
    std::string str = "# layout control x y width height\r\n";
    // Type 5 doubles positions and sizes but not the two keys. Line i = 1 reads "7 101 40 90 200
    // 24" for types 1 and 2, and "7 101 80 180 400 48" for type 5.
    const int nScale = nType == 5 ? 2 : 1;
    char szLine[96];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(szLine, sizeof(szLine), "%d %d %d %d %d %d\r\n", 7, 100 + i, 40 * nScale, (60 + 30 * i) * nScale,
                      200 * nScale, 24 * nScale);
        str += szLine;
    }
    return str;
}

std::string BuildServerGroupText() {
    return "1 Aurora\r\n2 Borealis\r\n3 Cinder\r\n";
}

std::string BuildMusicListText() {
    // The first 17 characters of a line are a label; the file name follows them.
    static const char* const kTracks[] = {"music\\login.mp3", "music\\town01.mp3", "music\\field01.mp3"};
    std::string str;
    char szLine[128];
    for (int i = 0; i < 3; ++i) {
        // "track00" has 7 characters and the 10 spaces fill the label to 17. An index of three
        // digits would push the file name one column to the right.
        std::snprintf(szLine, sizeof(szLine), "track%02d          %s\r\n", i, kTracks[i]);
        str += szLine;
    }
    return str;
}

std::string BuildItemHelpText() {
    // Blocks of ten lines: the item code, then nine lines of "RRGGBB", two filler characters, a tab, the text.
    std::string str;
    static const int kCodes[] = {1, 2, 101};
    for (int nCode : kCodes) {
        str += std::to_string(nCode) + "\r\n";
        for (int k = 1; k <= 9; ++k) {
            char szLine[96];
            std::snprintf(szLine, sizeof(szLine), "%02X%02XFF--\tHelp line %d of item %d\r\n", 40 * k % 256,
                          (nCode * 17) % 256, k, nCode);
            str += szLine;
        }
    }
    return str;
}

std::string BuildMixHelpText() {
    // Blocks of ten lines: "name record value", then nine described lines.
    std::string str;
    static const struct {
        const char* szName;
        int nRecord;
        int nValue;
    } kRecords[] = {{"Iron_Blade", 10, 3}, {"Silver_Ring", 250, 5}};
    for (const auto& r : kRecords) {
        // The three fields are separated by single spaces, so a space inside a name would add a
        // field; the sample names use underscores.
        str += std::string(r.szName) + " " + std::to_string(r.nRecord) + " " + std::to_string(r.nValue) + "\r\n";
        for (int k = 1; k <= 9; ++k) {
            char szLine[96];
            // 20 * k reaches at most 180, or B4, so it fits two hex digits without a modulo.
            std::snprintf(szLine, sizeof(szLine), "FF%02X00--\tMix step %d\r\n", 20 * k, k);
            str += szLine;
        }
    }
    return str;
}

// Records of 52 bytes, a 48-byte name and a 32-bit number, follow each other without a header or
// count; the four entries make 208 bytes.
Bytes BuildResourceTable() {
    static const struct {
        const char* szName;
        int32_t nId;
    } kEntries[] = {{"NONE", 0}, {"IDC_LOGIN_OK", 1001}, {"IDC_LOGIN_CANCEL", 1002}, {"IDC_SERVER_LIST", 1010}};
    Bytes v;
    for (const auto& r : kEntries) {
        char acName[48] = {};
        // The buffer starts zeroed and the copy stops one byte short, so a name of up to 47
        // characters is stored whole and always terminated.
        std::strncpy(acName, r.szName, sizeof(acName) - 1);
        v.insert(v.end(), acName, acName + sizeof(acName));
        PutU32(v, static_cast<uint32_t>(r.nId));
    }
    return v;
}

std::string BuildAnimationSoundText() {
    // Per model kind: "name kind", then 56 motion rows: nine integers for kinds 0 and 1 (four animation
    // and timing pairs, then the sound), three for the others (animation, timing, sound).
    std::string str;
    char szLine[160];
    for (int nKind : {0, 2}) {
        std::snprintf(szLine, sizeof(szLine), "model%02d %d\n", nKind, nKind);
        str += szLine;
        for (int nRow = 0; nRow < 56; ++nRow) {
            if (nKind <= 1) {
                // Row 5 of kind 0 reads "row05 5 30 6 30 7 30 8 30 1". The sound is set on each
                // fifth row here and on each seventh row for kind 2; the other rows carry 0.
                std::snprintf(szLine, sizeof(szLine), "row%02d %d %d %d %d %d %d %d %d %d\n", nRow, nRow, 30, nRow + 1,
                              30, nRow + 2, 30, nRow + 3, 30, nRow % 5 == 0 ? 1 : 0);
            } else {
                std::snprintf(szLine, sizeof(szLine), "row%02d %d %d %d\n", nRow, nRow, 25, nRow % 7 == 0 ? 2 : 0);
            }
            str += szLine;
        }
    }
    return str;
}

// BuildSoundListText and WriteAppFiles both walk this table, so the list and the wave files agree.
// Entries with bWritten false appear in the list but get no file.
const std::vector<SampleSound>& SampleSounds() {
    static const std::vector<SampleSound> s_vSounds = {
        {1, "sound\\click.wav", 2, true},
        {2, "sound\\hit.wav", 1, true},
        {3, "sound\\step.wav", 4, true},
        // The program's own WAV resource of that name.
        {7, "sound\\ui_chime.wav", 1, false},
        // Named but absent: asking for it logs the load error.
        {9, "sound\\missing.wav", 1, false},
    };
    return s_vSounds;
}

std::string BuildSoundListText() {
    std::string str;
    for (const SampleSound& r : SampleSounds()) {
        // The name goes out with its backslashes; just the path on disk is converted by FileName.
        str += std::to_string(r.nIndex) + "\t" + r.szFile + "\t" + std::to_string(r.nBuffers) + "\r\n";
    }
    return str;
}

// The loudness falls by a factor of e each 50 ms, as uRate / 20 frames are that long. A depth of 8
// selects 8-bit samples and other values write 16-bit ones, so wBits has to be 8 or 16. uRate must
// not be zero.
Bytes BuildToneWave(uint32_t uRate, uint16_t wBits, uint16_t wChannels, uint32_t uFrames, double dFrequency) {
    Bytes vData;
    for (uint32_t u = 0; u < uFrames; ++u) {
        const double dValue = std::exp(-static_cast<double>(u) / (uRate / 20.0)) *
                              std::sin(2.0 * kPi * dFrequency * static_cast<double>(u) / uRate);
        for (uint16_t c = 0; c < wChannels; ++c) {
            if (wBits == 8) {
                // 8-bit PCM is unsigned with silence at 128, so the tone stays within 28..228.
                // 16-bit PCM is signed around 0 and reaches at most 20000 either way.
                vData.push_back(static_cast<uint8_t>(128 + static_cast<int>(dValue * 100.0)));
            } else {
                PutU16(vData, static_cast<uint16_t>(static_cast<int16_t>(dValue * 20000.0)));
            }
        }
    }
    const uint16_t wBlock = static_cast<uint16_t>(wChannels * wBits / 8);
    Bytes v;
    PutTag(v, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 for "WAVE", 8 + 16 for the format
    // chunk, 8 for the data chunk's head, then the samples. 2205 mono frames of 16 bits are 4410
    // bytes, giving 4446 here and a file of 4454.
    PutU32(v, static_cast<uint32_t>(4 + 8 + 16 + 8 + vData.size()));
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    PutU32(v, 16);
    // Format 1 is uncompressed PCM. The byte rate and block size below have to agree with the
    // channels and bits: 16-bit mono at 22050 gives blocks of 2 and 44100 bytes per second.
    PutU16(v, 1);
    PutU16(v, wChannels);
    PutU32(v, uRate);
    PutU32(v, uRate * wBlock);
    PutU16(v, wBlock);
    PutU16(v, wBits);
    PutTag(v, "data");
    PutU32(v, static_cast<uint32_t>(vData.size()));
    v.insert(v.end(), vData.begin(), vData.end());
    return v;
}

Bytes BuildSilentMp3(uint32_t uMilliseconds) {
    // Header: sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding; mono, original. A frame is
    // 144 x 128000 / 44100 = 417 bytes of 1152 samples; with zeroed side information it decodes as silence.
    constexpr uint8_t kHeader[4] = {0xFF, 0xFB, 0x90, 0xC4};
    constexpr size_t kFrameBytes = 417;
    // The division rounds down: 600 ms is 26460 samples, so 22 frames or about 575 ms. The lower
    // bound gives one frame even for 0 ms. The product is 32 bits wide, so uMilliseconds has to
    // stay at or below 97391.
    const uint32_t uFrames = std::max<uint32_t>(1, uMilliseconds * 44100 / 1000 / 1152);
    Bytes v;
    for (uint32_t u = 0; u < uFrames; ++u) {
        v.insert(v.end(), kHeader, kHeader + 4);
        v.insert(v.end(), kFrameBytes - 4, 0);
    }
    return v;
}

bool WriteAppFiles(const std::filesystem::path& folder) {
    // The chain stops at the first write that fails, and the files after it are not written. The
    // numbers in the Res file names are the types listed in "Resolution.bin".
    bool bOk = WriteFileBytes(folder / "Config.bin", BuildConfigBin(SampleDisplayRecord())) &&
               WriteFileText(folder / "Conf" / "Resolution.bin", BuildResolutionText()) &&
               WriteFileText(folder / "Conf" / "Res1.bin", BuildLayoutText(1)) &&
               WriteFileText(folder / "Conf" / "Res2.bin", BuildLayoutText(2)) &&
               WriteFileText(folder / "Conf" / "Res5.bin", BuildLayoutText(5)) &&
               WriteFileText(folder / "sn.bin", BuildServerGroupText()) &&
               WriteFileText(folder / "Music.txt", BuildMusicListText()) &&
               WriteFileBytes(folder / "music" / "login.mp3", BuildSilentMp3(600)) &&
               WriteFileBytes(folder / "music" / "town01.mp3", BuildSilentMp3(300)) &&
               WriteFileText(folder / "itemhelp.dat", BuildItemHelpText()) &&
               WriteFileText(folder / "Mixhelp.dat", BuildMixHelpText()) &&
               WriteFileBytes(folder / "UI" / "RC.bin", BuildResourceTable()) &&
               WriteFileText(folder / "AniSound4.txt", BuildAnimationSoundText()) &&
               WriteFileText(folder / "sound" / "soundlist.txt", BuildSoundListText());
    for (const SampleSound& r : SampleSounds()) {
        if (r.bWritten) {
            // Sound n is a 100 ms tone of 440 * n Hz, so 440, 880 and 1320 for the three written
            // ones, and sound 2 covers the 8-bit format. Once bOk is false no further wave is
            // built or written.
            bOk = bOk && WriteFileBytes(folder / FileName(r.szFile),
                                        BuildToneWave(22050, r.nIndex == 2 ? 8 : 16, 1, 2205, 440.0 * r.nIndex));
        }
    }
    return bOk;
}

} // namespace sampledata
