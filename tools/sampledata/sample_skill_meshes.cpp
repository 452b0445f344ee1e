// The skill classes' meshes, pictures and sounds.
#include "sampledata/sample_skill_meshes.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "sampledata/sample_app.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

constexpr size_t kEntryBytes = 528;
constexpr size_t kLetterOffset = 510;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Sets records of a list another writer made (an empty list of nCount records when none exists).
bool PatchList(const std::filesystem::path& path, int nCount, const std::vector<std::pair<int, std::string>>& v,
               char cLetter) {
    Bytes vList = ReadBytes(path);
    if (vList.size() < kEntryBytes * size_t(nCount)) {
        const size_t uOld = vList.size() / kEntryBytes;
        vList.resize(kEntryBytes * size_t(nCount), 0);
        for (size_t i = uOld; i < size_t(nCount); ++i) {
            vList[kEntryBytes * i + kLetterOffset] = 'N';
        }
    }
    for (const auto& [nIndex, strPath] : v) {
        uint8_t* p = vList.data() + kEntryBytes * size_t(nIndex);
        std::memset(p, 0, kLetterOffset);
        std::memcpy(p, strPath.data(), strPath.size());
        p[kLetterOffset] = uint8_t(cLetter);
    }
    return WriteFileBytes(path, vList);
}

// Blades and spears stand along z as every static mesh does; rings and shells are flat discs; columns
// are tall cylinders; bodies are boxes. All in the coloured format so the skills can paint them.
Bytes BuildSkillMesh(int n) {
    StaticMeshDesc desc;
    desc.dwFVF = 322;
    desc.dwVertexSize = 24;
    // Every range names the stone picture: the glowing kinds set their effect texture when they paint.
    const std::string strPicture = "stone01";
    switch (n) {
    case 702:
    case 12:
        AddBox(desc, -0.5f, -0.05f, -0.02f, 0.5f, 0.05f, 0.02f, strPicture);
        break;
    case 703:
        AddCylinder(desc, 0.6f, 0.0f, 2.0f, 12, strPicture);
        break;
    case 704:
    case 705:
        AddCylinder(desc, 0.8f, -0.02f, 0.02f, 16, strPicture, true);
        break;
    case 501:
    case 502:
        AddCylinder(desc, 0.5f, -0.3f, 0.3f, 12, strPicture, true);
        break;
    case 504:
    case 505:
        // The arrows that rain on the dark zone: a thin shaft a metre long (its lit end must not read as a
        // white spot over the field).
        AddBox(desc, -0.025f, -0.025f, -0.5f, 0.025f, 0.025f, 0.5f, strPicture);
        break;
    default:
        if (n >= 706 && n <= 718) {
            AddBox(desc, -0.15f, -0.15f, 0.0f, 0.15f, 0.15f, 1.2f, strPicture);
        } else {
            AddBox(desc, -0.3f, -0.3f, -0.3f, 0.3f, 0.3f, 0.3f, strPicture);
        }
        break;
    }
    return BuildStaticMeshFile(desc);
}

} // namespace

const std::vector<int>& SampleSkillMeshNumbers() {
    static const std::vector<int> s_v = {8,   12,  501, 502, 504, 505, 701, 702, 703,  704,  705,  706, 707,
                                         708, 712, 713, 714, 715, 716, 717, 718, 1608, 2816, 2817, 2818};
    return s_v;
}

const std::vector<int>& SampleSkillEffectTextures() {
    static const std::vector<int> s_v = [] {
        std::vector<int> v = {19, 51, 52, 54, 55, 58, 71, 91, 94, 97, 99, 122, 124, 200, 202, 416, 418, 419, 421};
        // The bolts' running frames.
        for (int i = 0; i < 6; ++i) {
            v.push_back(20 + i);
            v.push_back(61 + i);
            v.push_back(101 + i);
        }
        return v;
    }();
    return s_v;
}

const std::vector<int>& SampleSkillClassSounds() {
    static const std::vector<int> s_v = {4, 38, 153, 158, 159, 160, 161, 167, 309};
    return s_v;
}

uint32_t SampleSkillTextureColor(int nTexture) {
    // A bright soft tone per number, opaque enough for additive drawing to show.
    const uint32_t r = 0x80 + uint32_t(nTexture * 37) % 0x80;
    const uint32_t g = 0x80 + uint32_t(nTexture * 59) % 0x80;
    const uint32_t b = 0x80 + uint32_t(nTexture * 83) % 0x80;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

bool WriteSkillMeshFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    const std::filesystem::path meshList = GameFilePath(folder, "Mesh\\MeshList.txt");
    const Bytes vList = ReadBytes(meshList);
    std::string strList(vList.begin(), vList.end());
    for (int n : SampleSkillMeshNumbers()) {
        const std::string strFile = "Mesh\\skill" + std::to_string(n) + ".kxm";
        strList += std::to_string(n) + " Mesh\\\\skill" + std::to_string(n) + ".kxm\r\n";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildSkillMesh(n));
    }
    bOk = bOk && WriteFileText(meshList, strList);

    bOk = bOk && WriteFileBytes(GameFilePath(folder, "Mesh\\stone01.qes"),
                                MakeQes(BuildDxtDds(16, 16, 1, false, 0x8410, 0x4208, 0x05055050)));
    bOk = bOk && PatchList(GameFilePath(folder, "Mesh\\MeshTextureList.bin"), 3200,
                           {{kSampleStoneTexture, "mesh\\stone01.qes"}}, 'N');

    std::vector<std::pair<int, std::string>> vEffects;
    for (int n : SampleSkillEffectTextures()) {
        const std::string strPath = "Effect\\skill" + std::to_string(n) + ".qet";
        bOk = bOk &&
              WriteFileBytes(GameFilePath(folder, strPath), MakeQet(BuildSolidTga32(8, 8, SampleSkillTextureColor(n))));
        vEffects.emplace_back(n, strPath);
    }
    bOk = bOk && PatchList(GameFilePath(folder, "Effect\\EffectTextureList.bin"), 512, vEffects, 'A');

    const std::filesystem::path soundList = GameFilePath(folder, "sound\\soundlist.txt");
    const Bytes vSounds = ReadBytes(soundList);
    std::string strSounds(vSounds.begin(), vSounds.end());
    for (int n : SampleSkillClassSounds()) {
        const std::string strFile = "sound\\skill" + std::to_string(n) + ".wav";
        strSounds += std::to_string(n) + "\t" + strFile + "\t1\r\n";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildToneWave(22050, 16, 1, 2205, 0.0));
    }
    return bOk && WriteFileText(soundList, strSounds);
}

} // namespace sampledata
