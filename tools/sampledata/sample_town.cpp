// The sample town: attribute cells, silent field sounds and the music tracks of the zones.
#include "sampledata/sample_town.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "rules/map_attribute.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_portal_town.h"

namespace sampledata {

namespace {

// The field's ambient and weather sounds: house, rain, storm, wind, lightning, thunder area, birds.
constexpr int kTownSounds[] = {6, 107, 111, 114, 304, 341, 367, 368, 369};
constexpr size_t kMusicNameColumn = 17;
// The pictures of the field's ambient motes, rain drops, flashes and wind: soft round spots.
constexpr int kTownTextures[] = {2, 56, 60, 95, 232, 422};
// The list is a flat array of 512 records of 528 bytes, so record n starts at byte 528 * n and a
// whole file has 270336 bytes.
constexpr int kTextureListEntries = 512;
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr uint32_t kSpotSide = 16;

// Works in place on a map that must already exist with exactly one byte per cell; otherwise it
// returns false and writes nothing.
bool PatchAttributeMap(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "Env" / "AttributeMap.dat";
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() != size_t(kAttributeMapSide) * kAttributeMapSide) {
        return false;
    }
    // Rows lie one after another. The whole byte is replaced, so bits the cell had before are
    // lost, and the cell must lie inside the map because nothing checks it.
    auto Set = [&v](int nCellX, int nCellY, uint8_t byBits) {
        v[size_t(nCellY) * kAttributeMapSide + size_t(nCellX)] = byBits;
    };
    // Right and bottom are exclusive, so the last units covered are 1087 and 1773; without the -1,
    // an edge on a cell border would mark one cell too many.
    for (int y = kSampleTownTop / kAttributeCellUnits; y <= (kSampleTownBottom - 1) / kAttributeCellUnits; ++y) {
        for (int x = kSampleTownLeft / kAttributeCellUnits; x <= (kSampleTownRight - 1) / kAttributeCellUnits; ++x) {
            Set(x, y, kAttributeSafeZone);
        }
    }
    // Must follow the loop: this cell lies inside the rectangle, and the loop would overwrite its
    // indoor bit.
    Set(kSampleTownIndoorX / kAttributeCellUnits, kSampleTownIndoorY / kAttributeCellUnits,
        kAttributeSafeZone | kAttributeIndoors);
    return WriteFileBytes(path, v);
}

// The sound numbers a sound list names.
std::set<int> ListedSounds(const std::string& strList) {
    std::set<int> s;
    std::istringstream in(strList);
    std::string strLine;
    while (std::getline(in, strLine)) {
        int n = 0;
        // Only a number at the start of a line counts; lines without one are skipped and repeated
        // numbers collapse in the set.
        if (std::sscanf(strLine.c_str(), "%d", &n) == 1) {
            s.insert(n);
        }
    }
    return s;
}

bool AddSounds(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "sound\\soundlist.txt");
    Bytes v;
    ReadFileBytes(list, v);
    std::string strList(v.begin(), v.end());
    const std::set<int> sListed = ListedSounds(strList);
    const char* szWave = "sound\\qeltownsilence.wav";
    bool bOk = WriteFileBytes(GameFilePath(folder, szWave), BuildToneWave(22050, 16, 1, 2205, 0.0));
    // Numbers already listed keep their own wave, which also makes a second run add nothing. The
    // added ones share the single silent wave.
    for (int n : kTownSounds) {
        if (sListed.count(n) == 0) {
            strList += std::to_string(n) + "\t" + szWave + "\t2\r\n";
        }
    }
    // If the wave could not be written the list stays untouched, so it gains no lines naming a
    // missing file.
    return bOk && WriteFileText(list, strList);
}

// Music.txt: one line per track (a 17-character label, then the file); the tracks the list lacks get lines
// of their own, and every named file that is missing a short silent one.
bool AddMusic(const std::filesystem::path& folder) {
    const std::filesystem::path list = folder / "Music.txt";
    Bytes v;
    ReadFileBytes(list, v);
    std::string strText(v.begin(), v.end());
    std::istringstream in(strText);
    std::string strLine;
    int nLines = 0;
    bool bOk = true;
    // Existing tracks are left alone. After one failed write bOk stays false, so no further files
    // are tried and the list is not rewritten.
    auto EnsureFile = [&](const std::string& strName) {
        const std::filesystem::path file = GameFilePath(folder, strName);
        if (!std::filesystem::exists(file)) {
            bOk = bOk && WriteFileBytes(file, BuildSilentMp3(300));
        }
    };
    while (std::getline(in, strLine)) {
        // getline removes the LF but leaves the CR, which would otherwise become part of the file
        // name.
        while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n')) {
            strLine.pop_back();
        }
        if (strLine.size() > kMusicNameColumn) {
            EnsureFile(strLine.substr(kMusicNameColumn));
        }
        // A line's position is its track number, so a line too short to name a file still counts.
        ++nLines;
    }
    // Without this the first added line would run on from an unterminated last one.
    if (!strText.empty() && strText.back() != '\n') {
        strText += "\r\n";
    }
    // Ten existing lines get tracks 10, 11 and 12; an empty list gets all of 0 to 12.
    for (int i = nLines; i < kSampleMusicTracks; ++i) {
        char szName[40];
        std::snprintf(szName, sizeof(szName), "music\\zone%02d.mp3", i);
        char szLine[96];
        // "track05" has 7 characters and 10 spaces follow, so the name starts at index 17, where
        // the loop above reads it.
        std::snprintf(szLine, sizeof(szLine), "track%02d          %s\r\n", i, szName);
        strText += szLine;
        EnsureFile(szName);
    }
    return bOk && WriteFileText(list, strText);
}

// A spot fading from the middle, tinted by the picture number.
Bytes BuildSpotPicture(int nTexture) {
    std::vector<uint32_t> vTexels(size_t(kSpotSide) * kSpotSide);
    const uint32_t dwTint = nTexture == 422 ? 0xFFFFFF : nTexture == 56 || nTexture == 60 ? 0xA0C0FF : 0xFFF0C0;
    for (uint32_t y = 0; y < kSpotSide; ++y) {
        for (uint32_t x = 0; x < kSpotSide; ++x) {
            // Texel centres map to -0.9375 .. 0.9375, symmetric about the middle.
            const float dx = (float(x) + 0.5f) / kSpotSide * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / kSpotSide * 2.0f - 1.0f;
            // Corners lie farther than 1 from the middle; the clamp keeps their alpha at 0 rather
            // than negative.
            const float fAlpha = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            // Alpha goes in the top byte above the tint: the four middle texels get 232, or 0xE8.
            vTexels[size_t(y) * kSpotSide + x] = uint32_t(std::lround(fAlpha * 255.0f)) << 24 | dwTint;
        }
    }
    return MakeQet(BuildTga32(kSpotSide, kSpotSide, vTexels));
}

// Fills the effect texture list's empty records for the pictures; another writer's picture stays.
bool AddTextures(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "Effect\\EffectTextureList.bin");
    Bytes v;
    ReadFileBytes(list, v);
    // A list of any other size, an empty one included, is replaced by a blank one with 'N' in each
    // record.
    if (v.size() != kListRecordBytes * kTextureListEntries) {
        v.assign(kListRecordBytes * kTextureListEntries, 0);
        for (int i = 0; i < kTextureListEntries; ++i) {
            v[kListRecordBytes * size_t(i) + kListLetterOffset] = 'N';
        }
    }
    bool bOk = true;
    for (int n : kTownTextures) {
        uint8_t* pRecord = v.data() + kListRecordBytes * size_t(n);
        // A path's first byte tells whether a record is taken.
        if (pRecord[0] != 0) {
            continue;
        }
        const std::string strPath = "Effect\\qeltown" + std::to_string(n) + ".qet";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strPath), BuildSpotPicture(n));
        // The terminator is not copied; the path ends at the zeros already in the empty record. At
        // most 21 characters long, it stays well clear of the letter at 510.
        std::memcpy(pRecord, strPath.c_str(), strPath.size());
        pRecord[kListLetterOffset] = 'A';
    }
    return bOk && WriteFileBytes(list, v);
}

} // namespace

// Each step runs even when an earlier one failed, because the results are combined only at the
// end; joining the calls with && would skip the later ones.
bool WriteSampleTownFiles(const std::filesystem::path& folder) {
    const bool bAttributes = PatchAttributeMap(folder);
    const bool bSounds = AddSounds(folder);
    const bool bMusic = AddMusic(folder);
    const bool bTextures = AddTextures(folder);
    const bool bPortal = WritePortalTownFiles(folder);
    return bAttributes && bSounds && bMusic && bTextures && bPortal;
}

} // namespace sampledata
