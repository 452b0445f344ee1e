// The terrain draw pass's textures and minimap pictures, and the skills' silent sounds.
#include "sampledata/sample_terrain_draw.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sampledata/sample_app.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_terrain.h"

namespace sampledata {

namespace {

// A list record is 528 bytes: the path fills the space from offset 0 up to the letter at offset
// 510.
constexpr size_t kEntryBytes = 528;
constexpr size_t kLetterOffset = 510;
// The 4 x 3 block of minimap tiles takes the interface indices 700..711, one for each tile.
constexpr int kFirstMiniMapIndex = 700;
// Tiles x 16..19 and y 15..17: the 3 x 3 blocks around (17, 16) and (18, 16).
constexpr int kMiniMapFirstX = kSampleTileX - 1;
constexpr int kMiniMapLastX = kSampleTileX + 2;
constexpr int kMiniMapFirstY = kSampleTileY - 1;
constexpr int kMiniMapLastY = kSampleTileY + 1;

// A file that cannot be opened gives an empty result and no error, which is how both lists and the
// sound list can start from nothing.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Sets records of a texture list another writer made (an empty list of nCount records when none exists).
bool PatchTextureList(const std::filesystem::path& path, int nCount,
                      const std::vector<std::pair<int, std::string>>& vEntries) {
    Bytes v = ReadBytes(path);
    // A list that is already long enough keeps its length. A shorter one grows with zeroed
    // records, and those from the first incomplete record on get the letter: 1000 old bytes hold
    // one whole record, so lettering starts at record 1.
    if (v.size() < kEntryBytes * size_t(nCount)) {
        const size_t uOld = v.size() / kEntryBytes;
        v.resize(kEntryBytes * size_t(nCount), 0);
        for (size_t i = uOld; i < size_t(nCount); ++i) {
            v[kEntryBytes * i + kLetterOffset] = 'N';
        }
    }
    for (const auto& [nIndex, strPath] : vEntries) {
        // Nothing checks the index here, so the caller must keep it below the record count. The
        // path must be shorter than 510 bytes to leave a zero behind it.
        uint8_t* p = v.data() + kEntryBytes * size_t(nIndex);
        // The whole path field is cleared first, or the tail of a longer old path would remain
        // after the new one. The bytes behind the letter keep their old values.
        std::memset(p, 0, kLetterOffset);
        std::memcpy(p, strPath.data(), strPath.size());
        p[kLetterOffset] = 'N';
    }
    return WriteFileBytes(path, v);
}

std::string MiniMapName(int nTileX, int nTileY) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "UI\\m%02d%02d.qet", nTileX, nTileY);
    return sz;
}

} // namespace

const std::vector<int>& SampleTerrainEnvTextures() {
    // Meadow 10, shore 14, lava 170, water 38 and its drawn form 130, 131, the second layer 256, the
    // flowing water 344.
    static const std::vector<int> s_v = {10, 14, 38, 130, 131, 170, 256, 344};
    return s_v;
}

// The number selects the colour, and the texel position matters for 256 alone. There texel (8, 0)
// gives an odd sum and is grey, while (8, 8) gives 2 and is white.
uint32_t SampleEnvTextureColor(int nTexture, int nTexelX, int nTexelY) {
    switch (nTexture) {
    case 10:
        return 0xFF40A040;
    case 14:
        return 0xFFC0B080;
    case 38:
    case 130:
    case 131:
        return 0xFF2050C0;
    case 170:
        return 0xFFE05010;
    case 256:
        // Checks of white and mid grey, 8 texels each: the second layer shows.
        return ((nTexelX / 8 + nTexelY / 8) % 2 == 0) ? 0xFFFFFFFF : 0xFF808080;
    case 344:
        return 0xFF8080FF;
    default:
        return 0;
    }
}

int SampleMiniMapIndex(int nTileX, int nTileY) {
    if (nTileX < kMiniMapFirstX || nTileX > kMiniMapLastX || nTileY < kMiniMapFirstY || nTileY > kMiniMapLastY) {
        return -1;
    }
    // Indices run row by row with four tiles to a row: tile (17, 16) is at column 1 of row 1 and
    // gets 700 + 4 + 1 = 705.
    return kFirstMiniMapIndex + (nTileY - kMiniMapFirstY) * (kMiniMapLastX - kMiniMapFirstX + 1) +
           (nTileX - kMiniMapFirstX);
}

// Red grows with the column and green with the row, so the twelve pictures can be told apart: (17,
// 16) gives 0xFF708080. The channels stay within a byte for tiles that SampleMiniMapIndex accepts;
// others must not be passed.
uint32_t SampleMiniMapColor(int nTileX, int nTileY) {
    return 0xFF000000u | uint32_t(0x40 + 0x30 * (nTileX - kMiniMapFirstX)) << 16 |
           uint32_t(0x40 + 0x40 * (nTileY - kMiniMapFirstY)) << 8 | 0x80u;
}

const std::vector<int>& SampleSkillSounds() {
    static const std::vector<int> s_v = {152, 154, 155, 156, 166};
    return s_v;
}

// Pictures are written before the list that names them, and a failure skips the later writes, so a
// list is not patched to name pictures that failed. The index and path pairs are gathered along
// the way and go into each list in one go.
bool WriteTerrainDrawFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    std::vector<std::pair<int, std::string>> vEnv;
    for (int n : SampleTerrainEnvTextures()) {
        const std::string strPath = "Env\\terrain" + std::to_string(n) + ".qet";
        std::vector<uint32_t> vTexels;
        // Rows are the outer loop because the texels are handed over row by row.
        for (int y = 0; y < kSampleEnvTextureSide; ++y) {
            for (int x = 0; x < kSampleEnvTextureSide; ++x) {
                vTexels.push_back(SampleEnvTextureColor(n, x, y));
            }
        }
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strPath),
                                    MakeQet(BuildTga32(kSampleEnvTextureSide, kSampleEnvTextureSide, vTexels)));
        vEnv.emplace_back(n, strPath);
    }
    // The 512 records leave room for the highest texture number written, 344.
    bOk = bOk && PatchTextureList(GameFilePath(folder, "Env\\EnvTextureList3.bin"), 512, vEnv);

    std::vector<std::pair<int, std::string>> vUI;
    for (int y = kMiniMapFirstY; y <= kMiniMapLastY; ++y) {
        for (int x = kMiniMapFirstX; x <= kMiniMapLastX; ++x) {
            const std::string strPath = MiniMapName(x, y);
            bOk = bOk && WriteFileBytes(GameFilePath(folder, strPath),
                                        MakeQet(BuildSolidTga32(kSampleMiniMapSide, kSampleMiniMapSide,
                                                                SampleMiniMapColor(x, y))));
            vUI.emplace_back(SampleMiniMapIndex(x, y), strPath);
        }
    }
    bOk = bOk &&
          WriteFileBytes(GameFilePath(folder, "UI\\nomap.qet"),
                         MakeQet(BuildSolidTga32(kSampleMiniMapSide, kSampleMiniMapSide, kSampleMissingMiniMapColor)));
    vUI.emplace_back(kSampleMissingMiniMap, "UI\\nomap.qet");
    bOk = bOk && PatchTextureList(GameFilePath(folder, "UI\\UITextureListN.bin"), 1000, vUI);

    // The sound list keeps what the other writers put there.
    const std::filesystem::path listPath = GameFilePath(folder, "sound\\soundlist.txt");
    const Bytes vList = ReadBytes(listPath);
    std::string strList(vList.begin(), vList.end());
    for (int n : SampleSkillSounds()) {
        const std::string strFile = "sound\\skill" + std::to_string(n) + ".wav";
        // A line is the number, a tab, the path, a tab and 1, as in 152, sound\skill152.wav, 1.
        // The numbers and paths come from the same loop value, so the line always names the wave
        // written next.
        strList += std::to_string(n) + "\t" + strFile + "\t1\r\n";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildToneWave(22050, 16, 1, 2205, 0.0));
    }
    // The list is written once, after the waves, and is left as it was when an earlier write
    // failed.
    return bOk && WriteFileText(listPath, strList);
}

} // namespace sampledata
