// The sample sky dome, sky and flare pictures and weather sounds.
#include "sampledata/sample_sky.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sampledata/sample_app.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// A list record holds the picture's path from byte 0 and a letter at byte 510, so record n starts
// at 528 * n and its path has to end before the letter.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
// Eight rings of 24 segments give 9 * 25 = 225 vertices and 8 * 24 * 2 = 384 triangles, far below
// what the 16-bit indices can address.
constexpr int kDomeRings = 8;
constexpr int kDomeSegments = 24;

// A file that cannot be opened gives an empty buffer, so the callers treat a missing file like an
// empty one.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole block of lines is searched for as one string. A second run with the same lines changes
// nothing, but if the block's text changes, the new block is added and the old one stays.
bool AppendOnce(const std::filesystem::path& path, const std::string& strMine) {
    const Bytes v = ReadAll(path);
    std::string str(v.begin(), v.end());
    if (str.find(strMine) != std::string::npos) {
        return true;
    }
    // An unfinished last line is closed first; otherwise the first new line would run into it.
    if (!str.empty() && str.back() != '\n') {
        str += "\r\n";
    }
    return WriteFileText(path, str + strMine);
}

// Fills the records of the list that are still empty; a missing or odd-sized list is made afresh.
bool PatchTextureList(const std::filesystem::path& folder, const char* szList, int nCount,
                      const std::vector<std::pair<int, std::string>>& vEntries) {
    const std::filesystem::path path = GameFilePath(folder, szList);
    Bytes v = ReadAll(path);
    // The size is the only test of the list: 512 records must take exactly 528 * 512 = 270336
    // bytes. Any other size discards the old content, entries of other writers included.
    if (v.size() != kListRecordBytes * size_t(nCount)) {
        v.assign(kListRecordBytes * size_t(nCount), 0);
        for (int i = 0; i < nCount; ++i) {
            v[kListRecordBytes * size_t(i) + kListLetterOffset] = 'N';
        }
    }
    for (const auto& [nIndex, strPath] : vEntries) {
        // The index must be below nCount, since it is used unchecked; the largest one passed in
        // this file is 214 of 512.
        uint8_t* pRecord = v.data() + kListRecordBytes * size_t(nIndex);
        if (pRecord[0] != 0) {
            continue; // another writer's picture stays
        }
        // The terminator is not copied, so the path ends at the zero bytes that an empty record
        // already holds.
        std::memcpy(pRecord, strPath.c_str(), strPath.size());
        pRecord[kListLetterOffset] = 'A';
    }
    return WriteFileBytes(path, v);
}

// Goes through the bit pattern to write the low byte first: 1.0f becomes 00 00 80 3F.
void PutF32(Bytes& v, float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    for (int k = 0; k < 4; ++k) {
        v.push_back(uint8_t(u >> (8 * k)));
    }
}

void PutU32(Bytes& v, uint32_t u) {
    for (int k = 0; k < 4; ++k) {
        v.push_back(uint8_t(u >> (8 * k)));
    }
}

// Mixes each of the four bytes on its own, so no channel carries into the next. t has to stay
// within 0 to 1 to keep every rounded result in a byte: 0x10 and 0x90 at t = 0.5 give 0x50.
uint32_t Lerp(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        const float ca = float((a >> s) & 0xFF);
        const float cb = float((b >> s) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << s;
    }
    return out;
}

std::string PicturePath(int nTexture) {
    return "Effect\\qelsky" + std::to_string(nTexture) + ".qet";
}

} // namespace

StaticMeshDesc BuildSkyDomeDesc(bool bColoured) {
    StaticMeshDesc desc;
    // Format and size must agree with the fields pushed below: position 12 bytes, then a colour of
    // 4 or a normal of 12, then u and v of 8, which makes 24 or 32.
    desc.dwFVF = bColoured ? 322 : 274;
    desc.dwVertexSize = bColoured ? 24 : 32;
    const float kPi = 3.14159265f;
    const float fLowest = -10.0f * kPi / 180.0f;
    for (int r = 0; r <= kDomeRings; ++r) {
        // Elevation rises by 12.5 degrees a ring: ring 0 lies at -10, ring 1 at 2.5 and ring 8 at
        // 90, where all the ring's vertices meet at the top.
        const float fElevation = fLowest + (kPi / 2.0f - fLowest) * float(r) / float(kDomeRings);
        // Segment 24 repeats the position of segment 0 but with u = 1. Without this extra column
        // the last strip would run the picture backwards from 23/24 to 0.
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float fAround = 2.0f * kPi * float(s) / float(kDomeSegments);
            const float x = kSampleSkyDomeRadius * std::cos(fElevation) * std::cos(fAround);
            const float y = kSampleSkyDomeRadius * std::cos(fElevation) * std::sin(fAround);
            const float z = kSampleSkyDomeRadius * std::sin(fElevation);
            PutF32(desc.vVertices, x);
            PutF32(desc.vVertices, y);
            PutF32(desc.vVertices, z);
            if (bColoured) {
                PutU32(desc.vVertices, 0xFF808080);
            } else {
                // The normals point to the centre, towards a viewer inside, and dividing by the
                // radius makes them unit length.
                PutF32(desc.vVertices, -x / kSampleSkyDomeRadius);
                PutF32(desc.vVertices, -y / kSampleSkyDomeRadius);
                PutF32(desc.vVertices, -z / kSampleSkyDomeRadius);
            }
            // u around the dome, v from the top (0) to the horizon (1).
            PutF32(desc.vVertices, float(s) / float(kDomeSegments));
            PutF32(desc.vVertices, 1.0f - float(r) / float(kDomeRings));
        }
    }
    const int nRow = kDomeSegments + 1;
    for (int r = 0; r < kDomeRings; ++r) {
        for (int s = 0; s < kDomeSegments; ++s) {
            // a and b are neighbours on the lower ring, c and d the vertices above them. The first
            // cell has a = 0, b = 1, c = 25, d = 26 and gives the triangles 0, 25, 1 and 1, 25,
            // 26; the last cell reaches index 224.
            const uint16_t a = uint16_t(r * nRow + s);
            const uint16_t b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + nRow);
            const uint16_t d = uint16_t(c + 1);
            // Clockwise seen from the centre: the inside faces the camera.
            desc.vIndices.insert(desc.vIndices.end(), {a, c, b, b, c, d});
        }
    }
    const uint32_t uVertices = uint32_t(nRow * (kDomeRings + 1));
    // One range spans the whole mesh, 1152 / 3 = 384 triangles over 225 vertices, and so the dome
    // names a single picture.
    desc.vRanges.push_back(StaticRange{0, uint32_t(desc.vIndices.size() / 3), 0, uVertices, "qelsky67"});
    return desc;
}

// Each number here needs a picture in SampleSkyTexels, because WriteSkyFiles does not look for an
// empty result.
const std::vector<int>& SampleSkyTextures() {
    static const std::vector<int> s_v = {2, 9, 67, 68, 69, 70, 206, 208, 209, 210, 211, 212, 213, 214};
    return s_v;
}

// The sizes are written only for a known number; for another one they keep the caller's values.
std::vector<uint32_t> SampleSkyTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight) {
    std::vector<uint32_t> v;
    if (nTexture >= 67 && nTexture <= 70) {
        // A gradient from the top of the dome (v = 0) to the horizon.
        *puWidth = 4;
        *puHeight = 32;
        for (uint32_t y = 0; y < 32; ++y) {
            // Dividing by 31, not 32, makes the last row exactly the horizon colour.
            const uint32_t c = Lerp(kSampleSkyTop[nTexture - 67], kSampleSkyHorizon[nTexture - 67], float(y) / 31.0f);
            v.insert(v.end(), 4, c);
        }
        return v;
    }
    if (nTexture == 9) {
        // A pale streak, brightest down the middle (the quad is only a few pixels wide).
        *puWidth = 8;
        *puHeight = 16;
        static const uint32_t kAcross[8] = {80, 150, 220, 255, 255, 220, 150, 80};
        for (uint32_t y = 0; y < 16; ++y) {
            for (uint32_t x = 0; x < 8; ++x) {
                const uint32_t a = kAcross[x];
                // Alpha and colour fade together towards the sides. A strength of 150 gives alpha
                // 150, red 131, green 136 and blue 150, the divisions rounding down.
                v.push_back(a << 24 | (a * 0xE0 / 255) << 16 | (a * 0xE8 / 255) << 8 | a);
            }
        }
        return v;
    }
    const bool bFlare = nTexture == 2 || nTexture == 206 || (nTexture >= 208 && nTexture <= 213);
    if (!bFlare && nTexture != 214) {
        return {};
    }
    constexpr uint32_t kSide = 32;
    *puWidth = kSide;
    *puHeight = kSide;
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // Measuring at the texel's centre keeps the picture symmetric: columns 15 and 16 lie
            // at -1/64 and +1/64.
            const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f; // 0 centre, 1 at the edge's middle
            uint32_t c = 0;
            if (nTexture == 214) {
                c = r < 0.9f ? 0xFFF4F0E0u : 0x00000000u; // the moon's disc
            } else if (nTexture == 210 || nTexture == 212) {
                // Rings.
                const float f = r > 0.7f && r < 0.9f ? 1.0f : 0.0f;
                const uint32_t g = uint32_t(f * 160.0f);
                c = 0xFF000000u | g << 16 | g << 8 | g;
            } else {
                // Soft discs, brighter in the middle.
                const float f = r < 1.0f ? (1.0f - r) * (1.0f - r) : 0.0f;
                // The squared falloff gives 63 at r = 0.5. Rings and discs stay opaque and fade to
                // black, while the moon's surroundings have alpha 0.
                const uint32_t g = uint32_t(f * 255.0f);
                c = 0xFF000000u | g << 16 | g << 8 | g;
            }
            v.push_back(c);
        }
    }
    return v;
}

// The list's text carries a doubled backslash, so the literal needs four; the path on disk has
// one.
std::string BuildSkyMeshListLines() {
    return std::to_string(kSampleSkyDomeMesh) + " Effect\\\\qelskydome.kxm\r\n";
}

// After the first failure the remaining writes are skipped, though the loops still run on. The
// lists come after the files they name, so a failed picture leaves them untouched; files already
// written stay.
bool WriteSkyFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    std::vector<std::pair<int, std::string>> vEntries;
    for (int nTexture : SampleSkyTextures()) {
        uint32_t uWidth = 0;
        uint32_t uHeight = 0;
        const std::vector<uint32_t> vTexels = SampleSkyTexels(nTexture, &uWidth, &uHeight);
        vEntries.emplace_back(nTexture, PicturePath(nTexture));
        bOk = bOk && WriteFileBytes(GameFilePath(folder, PicturePath(nTexture)), MakeQet(BuildTga32(uWidth, uHeight, vTexels)));
    }
    // The count of 512 must match the list already in the folder, or PatchTextureList would start
    // it afresh.
    bOk = bOk && PatchTextureList(folder, "Effect\\EffectTextureList.bin", 512, vEntries);
    bOk = bOk && WriteFileBytes(GameFilePath(folder, "Effect\\qelskydome.kxm"), BuildStaticMeshFile(BuildSkyDomeDesc()));
    bOk = bOk && AppendOnce(GameFilePath(folder, "Mesh\\MeshList.txt"), BuildSkyMeshListLines());
    std::string strSounds;
    for (const auto& [nIndex, szFile] : {std::pair<int, const char*>{101, "sound\\qelrain.wav"},
                                         std::pair<int, const char*>{113, "sound\\qelsnow.wav"}}) {
        // One second of silence, so a test sees it play.
        bOk = bOk && WriteFileBytes(GameFilePath(folder, szFile), BuildToneWave(22050, 16, 1, 22050, 0.0));
        // Both sound lines are gathered into one block, since AppendOnce looks for the block as a
        // whole.
        strSounds += std::to_string(nIndex) + "\t" + szFile + "\t1\r\n";
    }
    return bOk && AppendOnce(GameFilePath(folder, "sound\\soundlist.txt"), strSounds);
}

} // namespace sampledata
