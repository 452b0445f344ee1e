// The sample glyph sets, projectile meshes, effect textures and sounds of the hit texts and arrows.
#include "sampledata/sample_hit_text.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "sampledata/sample_app.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// The size of one texture list record. The path starts at byte 0, and a first byte of 0 marks the
// record as empty.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
// Must stay below the 3200 records of the mesh texture list, since PatchTextureList does not check
// the index.
constexpr int kArrowPictureIndex = 3100;
constexpr const char* kArrowPicture = "mesh\\qelarrow.qes";
constexpr const char* kSilentWave = "sound\\qel_silent.wav";

// A file that can't be opened gives an empty result, not an error. The list patching below relies
// on this to start a new list.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& path) {
    const Bytes v = ReadAll(path);
    return std::string(v.begin(), v.end());
}

// Fills the records of the list that are still empty; a missing or odd-sized list is made afresh.
bool PatchTextureList(const std::filesystem::path& folder, const char* szList, int nCount,
                      const std::vector<std::pair<int, std::string>>& vEntries, char cLetter) {
    // The caller must keep each index below nCount and each path shorter than 510 bytes, or the
    // copy would run into the letter or out of the record. Record 880 of the interface list starts
    // at byte 880 * 528 = 464640.
    const std::filesystem::path path = GameFilePath(folder, szList);
    Bytes v = ReadAll(path);
    if (v.size() != kListRecordBytes * size_t(nCount)) {
        v.assign(kListRecordBytes * size_t(nCount), 0);
        for (int i = 0; i < nCount; ++i) {
            v[kListRecordBytes * size_t(i) + kListLetterOffset] = 'N';
        }
    }
    for (const auto& [nIndex, strPath] : vEntries) {
        uint8_t* pRecord = v.data() + kListRecordBytes * size_t(nIndex);
        // This also makes a second run harmless: the records filled by the first run are no longer
        // empty and are left as they are.
        if (pRecord[0] != 0) {
            continue; // another writer's picture stays
        }
        std::memcpy(pRecord, strPath.c_str(), strPath.size());
        pRecord[kListLetterOffset] = uint8_t(cLetter);
    }
    return WriteFileBytes(path, v);
}

// Lit segments a..g as bits 0..6; '+' and ':' are drawn apart.
uint32_t SegmentsOf(int nGlyph) {
    // Glyphs 10 and 13 have no segments here, because GlyphTexelLit draws them before it asks for
    // any.
    static const uint8_t kSegments[kHitGlyphRows] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 111, 0, 121, 64, 0, 83, 57};
    return nGlyph >= 0 && nGlyph < kHitGlyphRows ? kSegments[nGlyph] : 0;
}

bool GlyphTexelLit(int nGlyph, int x, int y) {
    // The upper bounds are exclusive, so In(3, 13, 1, 4) covers columns 3 to 12 and rows 1 to 3.
    auto In = [&](int x0, int x1, int y0, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
    if (nGlyph == 10) {
        return In(3, 13, 10, 14) || In(6, 10, 5, 19);
    }
    if (nGlyph == 13) {
        return In(6, 10, 5, 9) || In(6, 10, 15, 19);
    }
    const uint32_t s = SegmentsOf(nGlyph);
    // Bits 0 to 6 are the top bar, upper right, lower right, bottom bar, lower left, upper left
    // and middle bar. The bars overlap at the corners, so strokes join without gaps. Together they
    // stay in columns 2 to 13 and rows 1 to 22, which keeps a blank border in each 16 x 24 cell
    // between neighbouring glyphs.
    return ((s & 1) != 0 && In(3, 13, 1, 4)) || ((s & 2) != 0 && In(11, 14, 3, 12)) ||
           ((s & 4) != 0 && In(11, 14, 12, 21)) || ((s & 8) != 0 && In(3, 13, 20, 23)) ||
           ((s & 16) != 0 && In(2, 5, 12, 21)) || ((s & 32) != 0 && In(2, 5, 3, 12)) ||
           ((s & 64) != 0 && In(3, 13, 10, 14));
}

StaticMeshDesc ArrowMeshDesc(int nNumber) {
    StaticMeshDesc desc;
    desc.dwFVF = 322;
    desc.dwVertexSize = 24;
    if (nNumber == 28) {
        // The glow around a flying arrow.
        AddBox(desc, -0.12f, -0.12f, -0.6f, 0.12f, 0.12f, 0.6f, "qelarrow", 0xFFFFFFFF);
    } else if (nNumber == 531) {
        // The flash of an impact: a flat plate.
        AddBox(desc, -0.5f, -0.5f, -0.02f, 0.5f, 0.5f, 0.02f, "qelarrow", 0xFFFFFFFF);
    } else {
        // Shaft and head; the tint varies a little by number so the kinds tell apart.
        const uint32_t dwShaft = 0xFF000000u | uint32_t(0x60 + nNumber % 64) << 16 | 0x4020u;
        // The red part runs from 0x60 to 0x9F and so never spills into the alpha byte: number 767
        // gives 0x60 + 63 = 0x9F. Numbers that differ by a multiple of 64 share a tint, as 873 and
        // 2921 do.
        AddBox(desc, -0.02f, -0.02f, -0.5f, 0.02f, 0.02f, 0.4f, "qelarrow", dwShaft);
        // The head begins at 0.4, just where the shaft ends, and is three times as wide.
        AddBox(desc, -0.06f, -0.06f, 0.4f, 0.06f, 0.06f, 0.55f, "qelarrow", 0xFFD0D0D0);
    }
    return desc;
}

std::string MeshFileOf(int nNumber) {
    return "Mesh\\qelarrow" + std::to_string(nNumber) + ".kxm";
}

} // namespace

// A set outside 137 to 144 gets opaque white.
uint32_t HitGlyphTint(int nSet) {
    static const uint32_t kTints[kHitGlyphSetCount] = {0xFF60FF60, 0xFFFFFFFF, 0xFFFF4040, 0xFFB0B0B0,
                                                       0xFFFFA020, 0xFF60A0FF, 0xFFD070FF, 0xFFFFE040};
    const int i = nSet - kHitGlyphFirstSet;
    return i >= 0 && i < kHitGlyphSetCount ? kTints[i] : 0xFFFFFFFF;
}

std::vector<uint32_t> HitGlyphTexels(int nSet) {
    std::vector<uint32_t> v(size_t(kHitGlyphPictureWidth) * kHitGlyphPictureHeight, 0);
    const uint32_t dwTint = HitGlyphTint(nSet);
    for (int nGlyph = 0; nGlyph < kHitGlyphRows; ++nGlyph) {
        for (int y = 0; y < kHitGlyphCellHeight; ++y) {
            for (int x = 0; x < kHitGlyphCellWidth; ++x) {
                if (GlyphTexelLit(nGlyph, x, y)) {
                    // Glyphs stand side by side, so glyph 2 starts at column 32. Texels that are
                    // not lit, and the rows 24 to 31 below the cells, keep the value 0 and are
                    // fully transparent.
                    v[size_t(y) * kHitGlyphPictureWidth + size_t(nGlyph * kHitGlyphCellWidth + x)] = dwTint;
                }
            }
        }
    }
    return v;
}

std::string BuildHitGlyphSetText() {
    std::string str;
    for (int i = 0; i < kHitGlyphSetCount; ++i) {
        const int nSet = kHitGlyphFirstSet + i;
        str += "hit_glyphs_" + std::to_string(nSet) + "\r\nSetIndex: " + std::to_string(nSet) +
               "\r\nItemCount: " + std::to_string(kHitGlyphRows) + "\r\n";
        for (int nGlyph = 0; nGlyph < kHitGlyphRows; ++nGlyph) {
            // One line per glyph: texture, left, top, width, height and two zeros. Glyph 3 of set
            // 138 becomes "881,48,0,16,24,0,0". The positions must follow the same cell layout as
            // HitGlyphTexels.
            str += std::to_string(kHitGlyphFirstTexture + i) + "," + std::to_string(nGlyph * kHitGlyphCellWidth) +
                   ",0," + std::to_string(kHitGlyphCellWidth) + "," + std::to_string(kHitGlyphCellHeight) + ",0,0\r\n";
        }
    }
    return str;
}

const std::vector<int>& SampleArrowMeshes() {
    static const std::vector<int> s_v = {28,  37,  531, 767, 800, 863, 871, 872, 873,  874,  875, 876,
                                         877, 879, 885, 892, 907, 908, 909, 919, 2814, 2840, 2921};
    return s_v;
}

Bytes BuildArrowMesh(int nNumber) {
    return BuildStaticMeshFile(ArrowMeshDesc(nNumber));
}

const std::vector<int>& SampleArrowEffectTextures() {
    // The glow mesh's frames (12..14, 101..104), stage-1 layers, the trail, ground, flash and burst.
    static const std::vector<int> s_v = {6,   12,  13,  14,  101, 102, 103, 104, 118,
                                         163, 176, 229, 230, 231, 256, 270, 410};
    return s_v;
}

// Once a write fails, bOk stays false and the && skips all later writes, though the loops and
// reads still run. Files written before the failure stay on disk.
bool WriteHitTextFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    // Glyph pictures and sets.
    std::vector<std::pair<int, std::string>> vUI;
    for (int i = 0; i < kHitGlyphSetCount; ++i) {
        const std::string strPath = "UI\\hitglyph" + std::to_string(kHitGlyphFirstSet + i) + ".qet";
        vUI.emplace_back(kHitGlyphFirstTexture + i, strPath);
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strPath),
                                    MakeQet(BuildTga32(kHitGlyphPictureWidth, kHitGlyphPictureHeight,
                                                       HitGlyphTexels(kHitGlyphFirstSet + i))));
    }
    bOk = bOk && PatchTextureList(folder, "UI\\UITextureListN.bin", 1000, vUI, 'A');
    const std::filesystem::path setList = GameFilePath(folder, "UI\\UITextureSetList.txt");
    std::string strSets = ReadText(setList);
    // Only the heading of the first set is looked for. All eight sets are appended in one go, so
    // finding it means the others were added too, and a second run adds nothing.
    if (strSets.find("hit_glyphs_137") == std::string::npos) {
        bOk = bOk && WriteFileText(setList, strSets + BuildHitGlyphSetText());
    }

    // Effect textures: soft discs in a few tints.
    std::vector<std::pair<int, std::string>> vEffects;
    for (int nTexture : SampleArrowEffectTextures()) {
        const std::string strPath = "Effect\\qelarrow" + std::to_string(nTexture) + ".qet";
        vEffects.emplace_back(nTexture, strPath);
        std::vector<uint32_t> vTexels(16 * 16, 0);
        // The product can go past 24 bits, so the mask drops the excess and leaves the alpha byte
        // free. The OR keeps each channel at 0x80 or more. Texture 14 has factor 1 and gives
        // 0xC0E080.
        const uint32_t dwRgb = 0x00FFFFFFu & (0x00406080u * uint32_t(nTexture % 7 + 1) | 0x00808080u);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Doubled distances put the centre between texels 7 and 8 without fractions. The
                // four middle texels have d2 = 2 and alpha 253; from d2 = 225 on, as in column 0,
                // the alpha is 0.
                const int dx = 2 * x - 15;
                const int dy = 2 * y - 15;
                const int d2 = dx * dx + dy * dy;
                const uint32_t a = d2 < 225 ? uint32_t(255 - d2 * 255 / 225) : 0u;
                vTexels[size_t(y) * 16 + size_t(x)] = a << 24 | dwRgb;
            }
        }
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strPath), MakeQet(BuildTga32(16, 16, vTexels)));
    }
    bOk = bOk && PatchTextureList(folder, "Effect\\EffectTextureList.bin", 512, vEffects, 'A');

    // Meshes, their one picture and the mesh list.
    bOk =
        bOk && PatchTextureList(folder, "Mesh\\MeshTextureList.bin", 3200, {{kArrowPictureIndex, kArrowPicture}}, 'N');
    bOk = bOk &&
          WriteFileBytes(GameFilePath(folder, kArrowPicture), MakeQes(BuildDxtDds(16, 16, 1, false, 0xFFFF, 0xC618, 0)));
    const std::filesystem::path meshList = GameFilePath(folder, "Mesh\\MeshList.txt");
    std::string strMeshes = ReadText(meshList);
    std::set<int> setListed;
    {
        std::istringstream in(strMeshes);
        std::string strLine;
        while (std::getline(in, strLine)) {
            // Reads the number at the start of the line and ignores the rest. A line that starts
            // with no number gives 0, which is not among the arrow meshes.
            setListed.insert(std::atoi(strLine.c_str()));
        }
    }
    // Without this the first new entry would be glued to an unfinished last line.
    if (!strMeshes.empty() && strMeshes.back() != '\n') {
        strMeshes += "\r\n";
    }
    for (int nNumber : SampleArrowMeshes()) {
        // A number already listed keeps its entry, and no mesh file is written for it either.
        if (setListed.count(nNumber) != 0) {
            continue;
        }
        const std::string strFile = MeshFileOf(nNumber);
        // The list text holds two backslashes after "Mesh", where the path from MeshFileOf has
        // one. The file names must otherwise stay the same in both.
        strMeshes += std::to_string(nNumber) + " Mesh\\\\qelarrow" + std::to_string(nNumber) + ".kxm\r\n";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildArrowMesh(nNumber));
    }
    // Comes after the mesh files: if one of them fails, the list is not written and so does not
    // name meshes that were never made.
    bOk = bOk && WriteFileText(meshList, strMeshes);

    // Silent sounds.
    const std::filesystem::path soundList = folder / "sound" / "soundlist.txt";
    std::string strSounds = ReadText(soundList);
    std::set<int> setSounds;
    {
        std::istringstream in(strSounds);
        std::string strLine;
        while (std::getline(in, strLine)) {
            setSounds.insert(std::atoi(strLine.c_str()));
        }
    }
    for (int nSound : kArrowSounds) {
        // Sounds already in the list keep their own wave. The ones added all share the single
        // silent file.
        if (setSounds.count(nSound) == 0) {
            strSounds += std::to_string(nSound) + "\t" + kSilentWave + "\t4\r\n";
        }
    }
    bOk = bOk && WriteFileText(soundList, strSounds) &&
          WriteFileBytes(GameFilePath(folder, kSilentWave), BuildToneWave(22050, 16, 1, 22050, 0.0));
    return bOk;
}

} // namespace sampledata
