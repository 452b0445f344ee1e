// Adds the ambient monster to the lists the earlier writers made: its face item in ".\ItemList.bin", its
// skeleton line in "Mesh\BoneAni4.txt", its motion row in "Mesh\ValidIndex.bin", and its files.
#include "sampledata/sample_ambient_monster.h"

#include <cstring>
#include <string>
#include <vector>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_models.h"

namespace sampledata {

namespace {

constexpr size_t kValidIndexRow = 186;
constexpr uint32_t kKeyFrames = 4;
constexpr uint32_t kBonesPerFrame = 4;

// A root with three bones above it: body, head and tail.
const std::vector<SampleBone>& MonsterBones() {
    static const std::vector<SampleBone> s_v = {
        {-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.0f, 0.6f, 0.0f}, {2, 3, 0.0f, 0.3f, 0.4f}};
    return s_v;
}

// The body bobbing up and down over the key frames.
Bytes BuildMonsterAnimation() {
    std::vector<SampleMatrix> vMatrices;
    for (uint32_t f = 0; f < kKeyFrames; ++f) {
        std::vector<SampleMatrix> vFrame(kBonesPerFrame, IdentityMatrix());
        for (const SampleBone& b : MonsterBones()) {
            const float fLift = b.uId == 2 ? 0.05f * float(f % 2) : 0.0f;
            vFrame[b.uId] = TranslationMatrix(b.x, b.y + fLift, b.z);
        }
        vMatrices.insert(vMatrices.end(), vFrame.begin(), vFrame.end());
    }
    return BuildAnimationFile(kKeyFrames, kBonesPerFrame, vMatrices);
}

Bytes BuildMonsterPart() {
    return BuildSkinMeshFile(BuildSkinBoxes({SkinBox{2, 0.35f, 0.3f, 0.45f, 0.0f, 0.6f, 0.0f},
                                             SkinBox{3, 0.2f, 0.2f, 0.2f, 0.0f, 0.9f, 0.4f}},
                                            MonsterBones(), false));
}

bool AppendText(const std::filesystem::path& path, const std::string& strText) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    v.insert(v.end(), strText.begin(), strText.end());
    return WriteFileBytes(path, v);
}

bool AddFaceItem(const std::filesystem::path& path) {
    Bytes v;
    const size_t uOffset = sizeof(ItemDef) * size_t(kSampleAmbientMonsterFace);
    if (!ReadFileBytes(path, v) || uOffset + sizeof(ItemDef) > v.size()) {
        return false;
    }
    ItemDef def{};
    std::strncpy(def.m_szName, "Moss Sprite", kItemNameSize - 1);
    def.m_nTextureNumber = 0;
    // Effect 18 is the class the face code gives the body.
    def.m_aEffects[0].m_nCode = 18;
    def.m_aEffects[0].m_nValue = kSampleAmbientMonsterClass;
    std::memcpy(v.data() + uOffset, &def, sizeof(def));
    for (size_t i = 0; i < sizeof(ItemDef); ++i) {
        v[uOffset + i] ^= interop::kDataFileXorByte;
    }
    return WriteFileBytes(path, v);
}

} // namespace

bool WriteAmbientMonsterFiles(const std::filesystem::path& folder) {
    bool bOk = AddFaceItem(folder / "ItemList.bin");
    bOk = bOk && AppendText(GameFilePath(folder, "Mesh\\BoneAni4.txt"),
                            std::to_string(kSampleAmbientMonsterType) + " 1 1 mesh\\mo20\r\n");
    Bytes vValid;
    bOk = bOk && ReadFileBytes(GameFilePath(folder, "Mesh\\ValidIndex.bin"), vValid);
    const size_t uRow = size_t(kSampleAmbientMonsterType) * kValidIndexRow * 4;
    if (bOk && uRow + 4 <= vValid.size()) {
        // Motion 0 is file 0101.
        vValid[uRow] = 100;
        vValid[uRow + 1] = vValid[uRow + 2] = vValid[uRow + 3] = 0;
    }
    bOk = bOk && WriteFileBytes(GameFilePath(folder, "Mesh\\ValidIndex.bin"), vValid);
    const std::string strMesh = "Mesh\\mo2001" + std::string(kSampleAmbientMonsterMesh + 1 < 10 ? "0" : "") +
                                std::to_string(kSampleAmbientMonsterMesh + 1) + ".msh";
    bOk = bOk && WriteFileBytes(GameFilePath(folder, "Mesh\\mo20.bon"), BuildBoneFile(MonsterBones())) &&
          WriteFileBytes(GameFilePath(folder, "Mesh\\mo200101.ani"), BuildMonsterAnimation()) &&
          WriteFileBytes(GameFilePath(folder, strMesh), BuildMonsterPart());
    return bOk;
}

} // namespace sampledata
