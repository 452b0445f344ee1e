// The sample map object list and the meshes, skinned models and pictures its scenery needs.
#include "sampledata/sample_world_list.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sampledata/sample_models.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_objects.h"

namespace sampledata {

namespace {

constexpr size_t kTextureEntryBytes = 528;
constexpr size_t kTextureLetterOffset = 510;
constexpr int kLeafModelType = 61;
constexpr int kTreeModelType = 63;
// Root frame 0 and bones 1 and 2 of SceneryBones; BuildSwayAnimation indexes its frames by bone
// id, so ids must stay below this.
constexpr uint32_t kSkinBonesPerFrame = 3;
constexpr uint32_t kTreeKeyFrames = 12;
constexpr uint32_t kLeafKeyFrames = 4;
constexpr size_t kValidIndexRow = 186;

// Fails when the file cannot be read instead of creating it, so the writer of the base list has to
// run first. The text is added as it is, with no search for an earlier copy, and must bring its
// own line ends.
bool AppendText(const std::filesystem::path& path, const std::string& strText) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    v.insert(v.end(), strText.begin(), strText.end());
    return WriteFileBytes(path, v);
}

// Appends the low byte first, whatever the byte order of the machine.
void PutU32(Bytes& v, uint32_t u) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(u >> (8 * i)));
    }
}

// Copies the float's bit pattern instead of converting its value: 1.0 becomes 0x3F800000.
void PutF32(Bytes& v, float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    PutU32(v, u);
}

// Model texture entries of the water picture and the skinned scenery's part pictures.
const std::vector<SampleTextureEntry>& WorldListPictures() {
    static const std::vector<SampleTextureEntry> s_v = {
        {3, "mesh\\sea3.qet", 'N'},
        {2741, "mesh\\lf010101.qet", 'A'},
        {2742, "mesh\\lf010107.qet", 'A'},
        {2743, "mesh\\tr010101.qet", 'N'},
    };
    return s_v;
}

// Overwrites path and letter of the given entries and leaves the file's length alone. An index
// outside the file is skipped and does not count as a failure; only reading or writing can make
// the result false.
bool PatchTextureList(const std::filesystem::path& path, const std::vector<SampleTextureEntry>& vEntries) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    for (const SampleTextureEntry& r : vEntries) {
        const size_t uOffset = kTextureEntryBytes * size_t(r.nIndex);
        // The negative test is needed besides the size test, because the offset above is computed
        // unsigned. Index 3 gives offset 1584 and needs the file to reach 2112.
        if (r.nIndex < 0 || uOffset + kTextureEntryBytes > v.size()) {
            continue;
        }
        // The copy below brings no terminator; this clearing supplies it, so a path has to stay
        // under 255 bytes.
        std::memset(v.data() + uOffset, 0, 255);
        std::memcpy(v.data() + uOffset, r.szPath, std::strlen(r.szPath));
        v[uOffset + kTextureLetterOffset] = uint8_t(r.cLetter);
    }
    return WriteFileBytes(path, v);
}

// Bark below a green crown, leaves in two greens with see-through gaps, and water in stripes.
Bytes BuildWorldListPicture(int nIndex) {
    constexpr uint32_t kSize = 32;
    std::vector<uint32_t> v(size_t(kSize) * kSize);
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            uint32_t c = 0xFF2A6FB0;
            if (nIndex == 3) {
                c = (y / 8) % 2 == 0 ? 0xFF3A80C0 : 0xFF1E5A96;
            } else if (nIndex == 2741 || nIndex == 2742) {
                // Diagonal lines of fully transparent texels, one in seven along a row. The two
                // pictures that have them are the ones listed with letter 'A' in
                // WorldListPictures.
                const bool bGap = (x + y) % 7 == 0;
                c = bGap ? 0x00000000 : (nIndex == 2741 ? 0xFF3C9A32 : 0xFFB0A030);
            } else {
                // Index 2743: the upper 16 rows are crown, the lower 16 bark.
                c = y < kSize / 2 ? 0xFF2F7A28 : 0xFF6A4A2A;
            }
            v[size_t(y) * kSize + x] = c;
        }
    }
    return MakeQet(BuildTga32(kSize, kSize, v));
}

// Two bones under the root: a stem and the part it carries.
const std::vector<SampleBone>& SceneryBones(float fTop) {
    // The argument only selects a set and is not used as a height: below 1.0 gives the leaf with
    // its joint at 0.3, otherwise the tree with its joint at 2.4. The sets live as long as the
    // program, so callers may keep the reference.
    static const std::vector<SampleBone> s_vLeaf = {{-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.0f, 0.3f, 0.0f}};
    static const std::vector<SampleBone> s_vTree = {{-1, 1, 0.0f, 0.0f, 0.0f}, {1, 2, 0.0f, 2.4f, 0.0f}};
    return fTop < 1.0f ? s_vLeaf : s_vTree;
}

// The upper bone swaying about x by the amplitude over the key frames.
Bytes BuildSwayAnimation(const std::vector<SampleBone>& vBones, uint32_t uFrames, float fAmplitude) {
    // Builds one full sine cycle without repeating the first frame at the end. Four frames at
    // amplitude 0.3 give about 0, 0.3, 0 and -0.3 radians. Slot 0 remains the identity, since no
    // bone has id 0.
    std::vector<SampleMatrix> vMatrices;
    for (uint32_t f = 0; f < uFrames; ++f) {
        const float fPhase = 6.2831853f * float(f) / float(uFrames);
        std::vector<SampleMatrix> vFrame(kSkinBonesPerFrame, IdentityMatrix());
        for (const SampleBone& b : vBones) {
            // Bone 1 gets angle 0, so whatever hangs on it stands still while bone 2 sways.
            const float a = b.uId == 2 ? fAmplitude * std::sin(fPhase) : 0.0f;
            vFrame[b.uId] = Multiply(RotationXMatrix(a), TranslationMatrix(b.x, b.y, b.z));
        }
        vMatrices.insert(vMatrices.end(), vFrame.begin(), vFrame.end());
    }
    return BuildModelAnimationFile(uFrames, kSkinBonesPerFrame, vMatrices);
}

// The single box hangs on bone 2, so the whole leaf moves with the sway.
Bytes BuildLeafPart() {
    const std::vector<SampleBone>& vBones = SceneryBones(0.0f);
    return BuildSkinMeshFile(BuildSkinBoxes({SkinBox{2, 0.5f, 0.02f, 0.35f, 0.0f, 0.3f, 0.0f}}, vBones, false));
}

// The trunk hangs on the still bone 1 and the crown on the swaying bone 2.
Bytes BuildTreePart() {
    const std::vector<SampleBone>& vBones = SceneryBones(2.4f);
    return BuildSkinMeshFile(BuildSkinBoxes(
        {SkinBox{1, 0.15f, 1.2f, 0.15f, 0.0f, 1.2f, 0.0f}, SkinBox{2, 1.0f, 0.8f, 1.0f, 0.0f, 3.0f, 0.0f}}, vBones,
        false));
}

// szListPath goes into the mesh list text with a doubled backslash, szFile names the file on disk
// with a single one; both have to point to the same mesh.
struct ListMesh {
    int nNumber;
    const char* szListPath;
    const char* szFile;
};

// Two tree numbers share one file. It is written twice with equal content, because
// BuildWorldListMesh gives both the same cylinder.
const std::vector<ListMesh>& WorldListMeshes() {
    static const std::vector<ListMesh> s_v = {
        {kSampleSeaMesh, "Mesh\\\\sea002.kxm", "Mesh\\sea002.kxm"},
        {kSampleTreeType, "Mesh\\\\tree331.kxm", "Mesh\\tree331.kxm"},
        {kSampleTreeType + 1, "Mesh\\\\tree331.kxm", "Mesh\\tree331.kxm"},
        {kSampleShipType, "Mesh\\\\ship487.kxm", "Mesh\\ship487.kxm"},
    };
    return s_v;
}

// Static meshes stand along their own z axis.
Bytes BuildWorldListMesh(int nNumber) {
    StaticMeshDesc desc;
    if (nNumber == kSampleSeaMesh) {
        // Only its bounds count: the sea draws its own grid.
        AddBox(desc, -24.0f, -20.0f, -0.1f, 24.0f, 20.0f, 0.0f, "wall");
    } else if (nNumber == kSampleShipType) {
        AddBox(desc, -1.0f, -3.0f, 0.0f, 1.0f, 3.0f, 1.0f, "wall");
        // The mast starts at z 1.0, where the hull ends.
        AddBox(desc, -0.1f, -0.1f, 1.0f, 0.1f, 0.1f, 4.0f, "roof");
    } else {
        AddCylinder(desc, 1.0f, 0.0f, 4.0f, 8, "wall", true);
    }
    return BuildStaticMeshFile(desc);
}

// Order matters: x, z and then height, as in the struct. The last two sizes reach the file only
// for the long types.
SampleObjectRecord Rec(uint32_t t, float x, float z, float h, float fYaw = 0.0f, int32_t p1 = 0, int32_t p2 = 0,
                       float s1 = 0.0f, float s2 = 0.0f) {
    return SampleObjectRecord{t, x, z, h, fYaw, p1, p2, s1, s2};
}

} // namespace

// The record stores no length, so its type alone decides where the next one starts. The ranges
// have gaps: 507 to 510 and 519 are short.
size_t SampleObjectRecordSize(uint32_t t) {
    const bool bLong = (t >= 501 && t <= 506) || (t >= 511 && t <= 518) || (t >= 520 && t <= 599);
    return bLong ? 36 : 28;
}

// Seven fields of four bytes make the short 28, and two sizes more make 36. The order of these
// calls is the file layout.
void AppendObjectRecord(Bytes& rOut, const SampleObjectRecord& r) {
    PutU32(rOut, r.dwType);
    PutF32(rOut, r.fX);
    PutF32(rOut, r.fZ);
    PutF32(rOut, r.fHeight);
    PutF32(rOut, r.fYaw);
    PutU32(rOut, uint32_t(r.nParam1));
    PutU32(rOut, uint32_t(r.nParam2));
    if (SampleObjectRecordSize(r.dwType) == 36) {
        PutF32(rOut, r.fSize1);
        PutF32(rOut, r.fSize2);
    }
}

// Records follow each other with no header or count, so an empty list gives an empty file.
Bytes BuildObjectListFile(const std::vector<SampleObjectRecord>& vRecords) {
    Bytes v;
    for (const SampleObjectRecord& r : vRecords) {
        AppendObjectRecord(v, r);
    }
    return v;
}

// Built once on the first call and shared afterwards. Types 511, 512 and 501 are long ones and
// therefore pass their two sizes.
const std::vector<SampleObjectRecord>& SampleObjectListRecords() {
    // The flat ground of the sample tile stands at height 1.0.
    static const std::vector<SampleObjectRecord> s_v = {
        Rec(kSampleRoofHouse, 40.0f, 40.0f, 1.0f, 0.0f, 0, 1),
        Rec(kSampleGlassHouse, 60.0f, 30.0f, 1.0f, 0.5f, 0, 1),
        Rec(kSampleFountain, 64.0f, 64.0f, 1.0f),
        Rec(kSampleWindmill, 90.0f, 40.0f, 1.0f, 1.2f, 0, 1),
        Rec(511, 64.0f, 58.0f, 2.0f, 0.0f, 0, 0, 1.0f, 1.0f),
        Rec(512, 40.0f, 46.0f, 2.0f, 0.0f, 0, 0, 1.0f, 1.0f),
        Rec(501, 58.0f, 64.0f, 1.5f, 0.0f, 0, 0, 0.6f, 0.6f),
        Rec(2, kSampleSeaX, kSampleSeaZ, 1.1f, 0.0f, 40, 48),
        Rec(kSampleTreeType, 28.0f, 80.0f, 1.0f),
        Rec(kSampleTreeType + 1, 33.0f, 86.0f, 1.0f, 0.7f),
        Rec(kSampleTreeType, 24.0f, 92.0f, 1.0f, 1.9f),
        Rec(kSampleLeafType, 48.0f, 72.0f, 1.0f),
        Rec(317, 50.5f, 75.0f, 1.0f, 0.4f),
        Rec(kSampleShipType, 100.0f, 104.0f, 1.1f, 0.3f),
        Rec(343, 46.0f, 60.0f, 1.5f),
        Rec(344, 92.0f, 96.0f, 0.6f),
    };
    return s_v;
}

std::string SampleObjectListName() {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "env\\Field%02d%02d.dat", kSampleTileX, kSampleTileY);
    return sz;
}

// Writes new files and patches three lists that must already exist: the mesh list, the bone list
// and the motion index. The texture list is patched the same way near the end. After a failure bOk
// blocks all later writes, but earlier ones stay.
bool WriteWorldListFiles(const std::filesystem::path& folder) {
    auto Write = [&](const std::string& strPath, const Bytes& v) {
        return WriteFileBytes(GameFilePath(folder, strPath), v);
    };
    bool bOk = Write(SampleObjectListName(), BuildObjectListFile(SampleObjectListRecords()));
    std::string strMeshList;
    for (const ListMesh& r : WorldListMeshes()) {
        bOk = bOk && Write(r.szFile, BuildWorldListMesh(r.nNumber));
        // The lines are gathered even after a failed write; they reach the disk only if bOk still
        // holds below.
        strMeshList += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    bOk = bOk && AppendText(GameFilePath(folder, "Mesh\\MeshList.txt"), strMeshList);

    // The skinned leaf (parts of meshes 1 and 3) and tree, one motion each (file 0101).
    bOk = bOk && AppendText(GameFilePath(folder, "Mesh\\BoneAni4.txt"),
                            std::to_string(kLeafModelType) + " 1 1 mesh\\lf01\r\n" + std::to_string(kTreeModelType) +
                                " 1 1 mesh\\tr01\r\n");
    Bytes vValid;
    bOk = bOk && ReadFileBytes(GameFilePath(folder, "Mesh\\ValidIndex.bin"), vValid);
    for (int nType : {kLeafModelType, kTreeModelType}) {
        // The leaf's row starts at 61 x 186 x 4 = 45384 and the tree's at 46872. After a failed
        // read the buffer is empty, so the size test skips both rows.
        const size_t uOffset = (size_t(nType) * kValidIndexRow) * 4;
        if (uOffset + 4 <= vValid.size()) {
            // The file number minus one, low byte first: 100 stands for the "0101" in the two
            // motion files below.
            vValid[uOffset] = 100;
            vValid[uOffset + 1] = vValid[uOffset + 2] = vValid[uOffset + 3] = 0;
        }
    }
    bOk = bOk && Write("Mesh\\ValidIndex.bin", vValid);
    // Skeleton, motion and part of a model must come from the same SceneryBones set, since parts
    // and frames refer to its bone ids.
    bOk = bOk && Write("Mesh\\lf01.bon", BuildBoneFile(SceneryBones(0.0f))) &&
          Write("Mesh\\tr01.bon", BuildBoneFile(SceneryBones(2.4f))) &&
          Write("Mesh\\lf010101.ani", BuildSwayAnimation(SceneryBones(0.0f), kLeafKeyFrames, 0.3f)) &&
          Write("Mesh\\tr010101.ani", BuildSwayAnimation(SceneryBones(2.4f), kTreeKeyFrames, 0.08f)) &&
          Write("Mesh\\lf010101.msh", BuildLeafPart()) && Write("Mesh\\lf010103.msh", BuildLeafPart()) &&
          Write("Mesh\\tr010101.msh", BuildTreePart());

    bOk = bOk && PatchTextureList(GameFilePath(folder, "Mesh\\MeshTextureList.bin"), WorldListPictures());
    for (const SampleTextureEntry& r : WorldListPictures()) {
        // Takes the name after the first backslash and puts it under "Mesh\", so "mesh\sea3.qet"
        // becomes "Mesh\sea3.qet". An entry's path therefore has to contain a backslash.
        const std::string strFile = std::string("Mesh\\") + (std::strchr(r.szPath, '\\') + 1);
        bOk = bOk && Write(strFile, BuildWorldListPicture(r.nIndex));
    }
    return bOk;
}

} // namespace sampledata
