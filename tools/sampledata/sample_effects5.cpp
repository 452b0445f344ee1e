// The skinned copy models, their motion rows, the remaining effect textures and the silent sounds of the
// copies, ghosts, small effects and ambient creatures.
#include "sampledata/sample_effects5.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "sampledata/sample_app.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

constexpr size_t kListEntryBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr int kModelListCount = 3200;
constexpr int kEffectListCount = 512;
constexpr int kValidIndexColumns = 186;
constexpr int kValidIndexRows = 256;
constexpr int kMotionRows = 56;
constexpr uint32_t kFirstMotionFile = 100; // the table holds the file number minus one: files 0101..0106

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& path) {
    const Bytes v = ReadBytes(path);
    return std::string(v.begin(), v.end());
}

// Adds the text unless the file holds it already, on a line of its own.
bool AppendOnce(const std::filesystem::path& path, const std::string& strMine) {
    std::string str = ReadText(path);
    if (str.find(strMine) != std::string::npos) {
        return true;
    }
    if (!str.empty() && str.back() != '\n') {
        str += "\r\n";
    }
    return WriteFileText(path, str + strMine);
}

// Sets records of a texture list that an earlier writer made; a record another writer filled is kept.
// pvSet receives the numbers that were set here.
bool PatchTextureList(const std::filesystem::path& path, int nCount,
                      const std::vector<std::pair<int, std::string>>& vEntries, char cLetter, std::set<int>* pSet) {
    Bytes vList = ReadBytes(path);
    if (vList.size() < kListEntryBytes * size_t(nCount)) {
        const size_t uOld = vList.size() / kListEntryBytes;
        vList.resize(kListEntryBytes * size_t(nCount), 0);
        for (size_t i = uOld; i < size_t(nCount); ++i) {
            vList[kListEntryBytes * i + kListLetterOffset] = 'N';
        }
    }
    for (const auto& [nIndex, strPath] : vEntries) {
        uint8_t* p = vList.data() + kListEntryBytes * size_t(nIndex);
        if (p[0] != 0 && std::strncmp(reinterpret_cast<const char*>(p), strPath.c_str(), kListLetterOffset) != 0) {
            continue;
        }
        std::memset(p, 0, kListLetterOffset);
        std::memcpy(p, strPath.data(), std::min(strPath.size(), kListLetterOffset - 1));
        p[kListLetterOffset] = uint8_t(cLetter);
        if (pSet != nullptr) {
            pSet->insert(nIndex);
        }
    }
    return WriteFileBytes(path, vList);
}

// ---- The copy models ----

struct PartBox {
    uint32_t uBone;
    float fHalfX, fHalfY, fHalfZ;
    float fOffX = 0.0f, fOffY = 0.0f, fOffZ = 0.0f; // the box's centre from its bone
};

struct ModelShape {
    std::vector<SampleBone> vBones;
    std::vector<std::vector<PartBox>> vParts; // part p + 1: boxes around its bones' bind positions
    uint32_t dwColour;                        // the pictures' base tone
};

ModelShape ShapeOf(int nKind) {
    switch (nKind) {
    case 20:
        // A small four-legged beast: body, head, fore and hind legs.
        return {{{-1, 1, 0.0f, 0.45f, 0.0f},
                 {1, 2, 0.0f, 0.15f, 0.35f},
                 {1, 3, 0.15f, -0.15f, 0.2f},
                 {1, 4, -0.15f, -0.15f, -0.2f}},
                {{{1, 0.15f, 0.12f, 0.3f}},
                 {{2, 0.1f, 0.1f, 0.1f}},
                 {{3, 0.04f, 0.15f, 0.04f, 0.0f, -0.15f}},
                 {{4, 0.04f, 0.15f, 0.04f, 0.0f, -0.15f}}},
                0xFFC06030u};
    case 24:
    case 69:
        // A butterfly: the body and both wings, hinged at the body.
        return {{{-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.02f, 0.0f, 0.0f}, {1, 3, -0.02f, 0.0f, 0.0f}},
                {{{1, 0.015f, 0.015f, 0.08f}}, {{2, 0.06f, 0.005f, 0.05f, 0.06f}, {3, 0.06f, 0.005f, 0.05f, -0.06f}}},
                nKind == 24 ? 0xFF9050E0u : 0xFFE0C020u};
    case 32:
        // A small bird: body with head, and its wings.
        return {{{-1, 1, 0.0f, 0.3f, 0.0f},
                 {1, 2, 0.0f, 0.12f, 0.12f},
                 {1, 3, 0.12f, 0.04f, 0.0f},
                 {1, 4, -0.12f, 0.04f, 0.0f}},
                {{{1, 0.08f, 0.08f, 0.12f}, {2, 0.05f, 0.05f, 0.05f}},
                 {{3, 0.1f, 0.01f, 0.06f, 0.1f}, {4, 0.1f, 0.01f, 0.06f, -0.1f}}},
                0xFF40A0E0u};
    case 62:
        // A float: a drum with a short mast.
        return {{{-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.0f, 0.2f, 0.0f}},
                {{{1, 0.2f, 0.1f, 0.2f}, {2, 0.02f, 0.15f, 0.02f, 0.0f, 0.15f}}},
                0xFFE04040u};
    case 70:
        // A fish: the body and its tail.
        return {{{-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.0f, 0.0f, -0.25f}},
                {{{1, 0.06f, 0.1f, 0.25f}}, {{2, 0.01f, 0.08f, 0.08f, 0.0f, 0.0f, -0.08f}}},
                0xFF60C0A0u};
    case 86:
        // The ghost figure: torso, head, arms and legs.
        return {{{-1, 1, 0.0f, 0.9f, 0.0f},
                 {1, 2, 0.0f, 0.35f, 0.0f},
                 {2, 3, 0.0f, 0.35f, 0.0f},
                 {2, 4, 0.25f, 0.15f, 0.0f},
                 {2, 5, -0.25f, 0.15f, 0.0f},
                 {1, 6, 0.1f, -0.1f, 0.0f},
                 {1, 7, -0.1f, -0.1f, 0.0f}},
                {{{1, 0.18f, 0.12f, 0.1f}, {2, 0.2f, 0.18f, 0.1f}},
                 {{3, 0.1f, 0.12f, 0.1f}},
                 {{4, 0.05f, 0.25f, 0.05f, 0.0f, -0.25f}, {5, 0.05f, 0.25f, 0.05f, 0.0f, -0.25f}},
                 {{6, 0.06f, 0.4f, 0.06f, 0.0f, -0.4f}, {7, 0.06f, 0.4f, 0.06f, 0.0f, -0.4f}}},
                0xFFD0D0F0u};
    default:
        return {};
    }
}

const SampleCopyModel* FindModel(int nKind) {
    for (const SampleCopyModel& r : SampleCopyModels()) {
        if (r.nKind == nKind) {
            return &r;
        }
    }
    return nullptr;
}

void BindPosition(const std::vector<SampleBone>& vBones, uint32_t uId, float& x, float& y, float& z) {
    x = y = z = 0.0f;
    for (int nGuard = 0; nGuard < 16 && uId != 0; ++nGuard) {
        const SampleBone* pBone = nullptr;
        for (const SampleBone& b : vBones) {
            if (b.uId == uId) {
                pBone = &b;
            }
        }
        if (pBone == nullptr) {
            return;
        }
        x += pBone->x, y += pBone->y, z += pBone->z;
        uId = pBone->nParent < 0 ? 0u : uint32_t(pBone->nParent);
    }
}

uint32_t BonesPerFrame(const std::vector<SampleBone>& vBones) {
    uint32_t u = 0;
    for (const SampleBone& b : vBones) {
        u = std::max(u, b.uId + 1);
    }
    return u;
}

std::string PartFile(const SampleCopyModel& r, int nPart, int nNumber, const char* szExt) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%s%02d%02d%s", r.szBase, nPart, nNumber, szExt);
    return sz;
}

// A checker of the kind's tone and a lighter one; the part darkens it and the number shifts the hue, so
// each picture can be told from the others.
Bytes BuildCopyPicture(const ModelShape& shape, int nPart, int nNumber) {
    constexpr uint32_t kSide = 16;
    auto Tone = [&](uint32_t dw, int nShift) {
        const int r = std::clamp(int((dw >> 16) & 0xFF) - 20 * (nPart - 1) + nShift, 0, 255);
        const int g = std::clamp(int((dw >> 8) & 0xFF) - 20 * (nPart - 1), 0, 255);
        const int b = std::clamp(int(dw & 0xFF) - 20 * (nPart - 1) + 24 * (nNumber - 1), 0, 255);
        return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    };
    const uint32_t dwA = Tone(shape.dwColour, 0);
    const uint32_t dwB = Tone(shape.dwColour, 40);
    std::vector<uint32_t> v(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            v[y * kSide + x] = ((x / 4 + y / 4) % 2) == 0 ? dwA : dwB;
        }
    }
    return MakeQet(BuildTga32(kSide, kSide, v));
}

// ---- Effect textures ----

uint32_t Argb(float fAlpha, uint32_t dwRgb) {
    const float a = std::clamp(fAlpha, 0.0f, 1.0f);
    return uint32_t(std::lround(a * 255.0f)) << 24 | (dwRgb & 0xFFFFFFu);
}

} // namespace

const std::vector<SampleCopyModel>& SampleCopyModels() {
    // Kind 20 takes part codes 0..4 from its creators, butterflies picture offsets up to 6, fish mesh
    // codes 0..2.
    static const std::vector<SampleCopyModel> s_v = {
        {20, "mesh\\qx20", 4, 5, 5}, {24, "mesh\\qx24", 2, 1, 7}, {32, "mesh\\qx32", 2, 1, 1},
        {62, "mesh\\qx62", 1, 1, 1}, {69, "mesh\\qx69", 2, 1, 7}, {70, "mesh\\qx70", 2, 3, 3},
        {86, "mesh\\qx86", 4, 1, 1},
    };
    return s_v;
}

std::vector<SampleBone> SampleCopyBones(int nKind) {
    return ShapeOf(nKind).vBones;
}

Bytes BuildCopyMotion(int nKind, int nMotion) {
    static constexpr float kAmplitude[kSampleCopyMotionCount] = {0.05f, 0.3f, 0.6f, 0.8f, 1.0f, 0.4f};
    const std::vector<SampleBone> vBones = ShapeOf(nKind).vBones;
    if (vBones.empty() || nMotion < 0 || nMotion >= kSampleCopyMotionCount) {
        return {};
    }
    const uint32_t uBones = BonesPerFrame(vBones);
    const uint32_t uFrames = uint32_t(4 + nMotion);
    std::vector<SampleMatrix> vMatrices;
    for (uint32_t f = 0; f < uFrames; ++f) {
        const float fPhase = 6.2831853f * float(f) / float(uFrames);
        std::vector<SampleMatrix> vFrame(uBones, IdentityMatrix());
        for (const SampleBone& b : vBones) {
            const float a = kAmplitude[nMotion] * std::sin(fPhase + 0.7f * float(b.uId));
            // Limbs off the middle swing sideways, the rest nods; the root only carries its offset.
            SampleMatrix r = IdentityMatrix();
            if (b.uId > 1) {
                r = b.x != 0.0f ? RotationZMatrix(b.x > 0.0f ? a : -a) : RotationXMatrix(0.5f * a);
            }
            vFrame[b.uId] = Multiply(r, TranslationMatrix(b.x, b.y, b.z));
        }
        vMatrices.insert(vMatrices.end(), vFrame.begin(), vFrame.end());
    }
    return BuildModelAnimationFile(uFrames, uBones, vMatrices);
}

Bytes BuildCopyPart(int nKind, int nPart, int nVariant) {
    const SampleCopyModel* pModel = FindModel(nKind);
    const ModelShape shape = ShapeOf(nKind);
    if (pModel == nullptr || nPart < 1 || nPart > pModel->nParts || nPart > int(shape.vParts.size()) || nVariant < 1 ||
        nVariant > pModel->nMeshVariants) {
        return {};
    }
    // Each variant a little larger than the one before.
    const float fScale = 1.0f + 0.15f * float(nVariant - 1);
    std::vector<SkinBox> vBoxes;
    for (const PartBox& b : shape.vParts[size_t(nPart - 1)]) {
        float x = 0, y = 0, z = 0;
        BindPosition(shape.vBones, b.uBone, x, y, z);
        vBoxes.push_back(SkinBox{b.uBone, b.fHalfX * fScale, b.fHalfY * fScale, b.fHalfZ * fScale, x + b.fOffX * fScale,
                                 y + b.fOffY * fScale, z + b.fOffZ * fScale});
    }
    SkinMeshDesc desc = BuildSkinBoxes(vBoxes, shape.vBones, false);
    // A frame holds one mesh: each part hangs on its own first bone.
    desc.dwParentFrame = vBoxes.front().uBoneId;
    return BuildSkinMeshFile(desc);
}

int SampleCopyActionMotion(int nAction) {
    static constexpr int kActions[kSampleCopyMotionCount] = {0, 2, 3, 4, 14, 24};
    for (int m = 0; m < kSampleCopyMotionCount; ++m) {
        if (kActions[m] == nAction) {
            return m;
        }
    }
    return 0;
}

std::string BuildCopyAnimationSoundBlock(int nKind) {
    const SampleCopyModel* pModel = FindModel(nKind);
    if (pModel == nullptr) {
        return {};
    }
    char szLine[96];
    // The block's name: the skeleton's own name after "mesh\".
    std::snprintf(szLine, sizeof(szLine), "%s %d\n", std::strchr(pModel->szBase, '\\') + 1, nKind);
    std::string str = szLine;
    for (int nRow = 0; nRow < kMotionRows; ++nRow) {
        std::snprintf(szLine, sizeof(szLine), "act%02d %d %d %d\n", nRow, SampleCopyActionMotion(nRow), 30, 0);
        str += szLine;
    }
    return str;
}

const std::vector<int>& SampleEffects5Textures() {
    // (9, the rain streak, comes with the sky's writer.) 42/43 the fire puffs, 53 start kind 2's glow, 57 the charge glow's mesh picture,
    // 90 the float's glowing quad, 152 the start glow's mesh picture.
    static const std::vector<int> s_v = {42, 43, 53, 57, 90, 152};
    return s_v;
}

std::vector<uint32_t> SampleEffects5Texels(int nTexture) {
    constexpr int kSide = 16;
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f; // 0 at the centre, 1 at the middle of an edge
            uint32_t& rTexel = v[size_t(y) * kSide + size_t(x)];
            switch (nTexture) {
            case 42:
                // A dark red smoke puff.
                rTexel = Argb(1.0f - r, 0x802010);
                break;
            case 43:
                // A bright orange flame puff with a yellow core.
                rTexel = Argb(1.0f - r, r < 0.4f ? 0xFFE040 : 0xFF8020);
                break;
            case 53:
                // A violet ring.
                rTexel = r > 0.55f && r < 0.9f ? 0xFFB060FFu : 0x00000000u;
                break;
            case 57:
                // Green bands across: the charge glow climbs.
                rTexel = (y / 4) % 2 == 0 ? 0xFF40FF80u : 0x8020A040u;
                break;
            case 90:
                // A soft warm-white glow.
                rTexel = Argb(1.0f - r * r, 0xFFF0C0);
                break;
            case 152:
                // Cyan stripes down: the start glow's walls.
                rTexel = (x / 2) % 2 == 0 ? 0xFF40E0FFu : 0x60104060u;
                break;
            default:
                return {};
            }
        }
    }
    return v;
}

const std::vector<int>& SampleEffects5Sounds() {
    // 5 the butterflies near the player, 9 the swinging bikes, 77 the fire effect.
    static const std::vector<int> s_v = {5, 9, 77};
    return s_v;
}

bool WriteEffects5Files(const std::filesystem::path& folder) {
    bool bOk = true;
    // Skeletons, motions, parts and pictures.
    std::string strBoneList;
    std::vector<std::pair<int, std::string>> vPictures;
    std::vector<std::pair<int, std::string>> vPictureFiles;
    int nPicture = kSampleCopyFirstPicture;
    for (const SampleCopyModel& r : SampleCopyModels()) {
        const ModelShape shape = ShapeOf(r.nKind);
        const std::string strBase = r.szBase;
        strBoneList += std::to_string(r.nKind) + " " + std::to_string(kSampleCopyMotionCount) + " " +
                       std::to_string(r.nParts) + " " + strBase + "\r\n";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strBase + ".bon"), BuildBoneFile(shape.vBones));
        for (int m = 0; m < kSampleCopyMotionCount; ++m) {
            char szNumber[8];
            std::snprintf(szNumber, sizeof(szNumber), "%04u", unsigned(kFirstMotionFile + 1 + uint32_t(m)));
            bOk = bOk && WriteFileBytes(GameFilePath(folder, strBase + szNumber + ".ani"), BuildCopyMotion(r.nKind, m));
        }
        for (int p = 1; p <= r.nParts; ++p) {
            for (int v = 1; v <= r.nMeshVariants; ++v) {
                bOk = bOk && WriteFileBytes(GameFilePath(folder, PartFile(r, p, v, ".msh")), BuildCopyPart(r.nKind, p, v));
            }
            for (int v = 1; v <= r.nPictureVariants; ++v) {
                const std::string strPicture = PartFile(r, p, v, ".qet");
                vPictures.emplace_back(nPicture++, strPicture);
                bOk = bOk && WriteFileBytes(GameFilePath(folder, strPicture), BuildCopyPicture(shape, p, v));
            }
        }
    }
    bOk = bOk && AppendOnce(GameFilePath(folder, "Mesh\\BoneAni4.txt"), strBoneList);
    bOk = bOk &&
          PatchTextureList(GameFilePath(folder, "Mesh\\MeshTextureList.bin"), kModelListCount, vPictures, 'N', nullptr);

    // Motion files 0101..0106 for motions 0..5 of every copy kind.
    const std::filesystem::path validIndex = GameFilePath(folder, "Mesh\\ValidIndex.bin");
    Bytes vTable = ReadBytes(validIndex);
    vTable.resize(size_t(kValidIndexRows) * kValidIndexColumns * 4, 0);
    for (const SampleCopyModel& r : SampleCopyModels()) {
        for (int m = 0; m < kSampleCopyMotionCount; ++m) {
            const uint32_t u = kFirstMotionFile + uint32_t(m);
            const size_t uAt = (size_t(r.nKind) * kValidIndexColumns + size_t(m)) * 4;
            for (int i = 0; i < 4; ++i) {
                vTable[uAt + size_t(i)] = uint8_t(u >> (8 * i));
            }
        }
    }
    bOk = bOk && WriteFileBytes(validIndex, vTable);

    // The motion rows: blocks of kinds the file lacks are added after the others.
    const std::filesystem::path aniSound = GameFilePath(folder, "AniSound4.txt");
    std::string strAniSound = ReadText(aniSound);
    std::set<int> setKinds;
    {
        std::istringstream in(strAniSound);
        std::string strName;
        int nKind = 0;
        while (in >> strName >> nKind) {
            setKinds.insert(nKind);
            const int nValues = nKind <= 1 ? 9 : 3;
            std::string strSkip;
            for (int nRow = 0; nRow < kMotionRows && in; ++nRow) {
                for (int k = 0; k <= nValues && in >> strSkip; ++k) {
                }
            }
        }
    }
    if (!strAniSound.empty() && strAniSound.back() != '\n') {
        strAniSound += "\n";
    }
    for (const SampleCopyModel& r : SampleCopyModels()) {
        if (setKinds.count(r.nKind) == 0) {
            strAniSound += BuildCopyAnimationSoundBlock(r.nKind);
        }
    }
    bOk = bOk && WriteFileText(aniSound, strAniSound);

    // Effect textures.
    std::vector<std::pair<int, std::string>> vEffects;
    for (int n : SampleEffects5Textures()) {
        vEffects.emplace_back(n, "Effect\\fx5_" + std::to_string(n) + ".qet");
    }
    std::set<int> setWritten;
    bOk = bOk && PatchTextureList(GameFilePath(folder, "Effect\\EffectTextureList.bin"), kEffectListCount, vEffects, 'A',
                                  &setWritten);
    for (const auto& [n, strPath] : vEffects) {
        if (setWritten.count(n) != 0) {
            bOk =
                bOk && WriteFileBytes(GameFilePath(folder, strPath), MakeQet(BuildTga32(16, 16, SampleEffects5Texels(n))));
        }
    }

    // Silent sounds; a later line of the list replaces an earlier one of the same number.
    std::string strSounds;
    for (int n : SampleEffects5Sounds()) {
        const std::string strFile = "sound\\fx5_" + std::to_string(n) + ".wav";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildToneWave(22050, 16, 1, 22050, 0.0));
        strSounds += std::to_string(n) + "\t" + strFile + "\t1\r\n";
    }
    return bOk && AppendOnce(GameFilePath(folder, "sound\\soundlist.txt"), strSounds);
}

} // namespace sampledata
