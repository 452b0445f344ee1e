// The sample wing: its skeleton, flapping motion, part mesh and picture, its item record and the two wing
// files.
#include "sampledata/sample_wings.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

constexpr size_t kListEntryBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr int kModelListCount = 3200;
constexpr int kValidIndexColumns = 186;
constexpr int kValidIndexRows = 256;
constexpr uint32_t kMotionFile = 100; // the table holds the file number minus one: "mesh\wing0101.ani"
constexpr uint32_t kFlapFrames = 8;

// Root frame 0, the wing's base 1, the right vane 2 and the left vane 3.
const std::vector<SampleBone>& WingBones() {
    static const std::vector<SampleBone> s_v = {
        {-1, 1, 0.0f, 0.0f, 0.0f},
        {1, 2, 0.08f, 0.0f, 0.0f},
        {1, 3, -0.08f, 0.0f, 0.0f},
    };
    return s_v;
}

// A file that cannot be opened reads as an empty buffer, which lets the functions below start a
// list from nothing.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Looks for the line as a substring of the whole file and rewrites the file only when it is
// absent, so a second run leaves one copy. The search includes the line end the caller passes, so
// that ending has to stay the same from run to run.
bool AppendLineOnce(const std::filesystem::path& path, const std::string& strLine) {
    const Bytes v = ReadBytes(path);
    std::string str(v.begin(), v.end());
    if (str.find(strLine) != std::string::npos) {
        return true;
    }
    // Closes an unfinished last line first, or the new text would run on from it.
    if (!str.empty() && str.back() != '\n') {
        str += "\r\n";
    }
    return WriteFileText(path, str + strLine);
}

// One sine cycle with four matrices a frame, stored frame after frame, 32 in all. The angle is 0
// in frame 0, peaks at 0.35 radians in frame 2, is back near 0 in frame 4 and reaches -0.35 in
// frame 6. A ninth frame would equal the first, so the cycle closes without a doubled pose.
Bytes BuildFlapMotion() {
    // Root frame 0 plus the three ids of WingBones. The ids index vFrame directly, so a bone with
    // a higher id needs a larger count here.
    const uint32_t uBones = 4;
    std::vector<SampleMatrix> vMatrices;
    for (uint32_t f = 0; f < kFlapFrames; ++f) {
        const float a = 0.35f * std::sin(6.2831853f * float(f) / float(kFlapFrames));
        std::vector<SampleMatrix> vFrame(uBones, IdentityMatrix());
        for (const SampleBone& b : WingBones()) {
            SampleMatrix r = IdentityMatrix();
            if (b.uId == 2) {
                r = RotationZMatrix(a);
            } else if (b.uId == 3) {
                // The opposite sign makes the two vanes mirror each other.
                r = RotationZMatrix(-a);
            }
            vFrame[b.uId] = Multiply(r, TranslationMatrix(b.x, b.y, b.z));
        }
        vMatrices.insert(vMatrices.end(), vFrame.begin(), vFrame.end());
    }
    return BuildModelAnimationFile(kFlapFrames, uBones, vMatrices);
}

Bytes BuildWingPicture() {
    constexpr uint32_t kSide = 16;
    std::vector<uint32_t> v(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // Whole-number division groups the texels by fours: x 5 and y 2 give 1 + 0, which is
            // odd, hence tone B.
            v[y * kSide + x] = ((x / 4 + y / 4) % 2) == 0 ? kSampleWingToneA : kSampleWingToneB;
        }
    }
    return MakeQet(BuildTga32(kSide, kSide, v));
}

ItemDef WingItemDef() {
    ItemDef def{};
    // The record starts zeroed and the copy stops one byte short of the field, so the name stays
    // terminated.
    std::strncpy(def.m_szName, "Feather Wings", kItemNameSize - 1);
    def.m_nMeshNumber = int16_t(kSampleWingLook);
    // 7002 % 1000 gives 2; WriteWingFiles derives the picture's file name from the same term, so
    // the two must change together.
    def.m_nTextureNumber = int16_t(kSampleWingItem % 1000);
    def.m_nLevelRequirement = 1;
    def.m_aEffects[0] = ItemDefEffect{97, 6};  // glow step
    def.m_aEffects[1] = ItemDefEffect{99, 302}; // spark rate 3, colour 2
    def.m_nPrice = 5000;
    def.m_nItemClass = 13;
    def.m_nSlotMask = 1 << 13;
    return def;
}

bool PatchItemList(const std::filesystem::path& path) {
    Bytes v = ReadBytes(path);
    // Pads a short or absent file with the key byte instead of zero: XOR with the same byte gives
    // 0, so the padding decodes to blank records.
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    ItemDef def = WingItemDef();
    auto* p = reinterpret_cast<uint8_t*>(&def);
    for (size_t i = 0; i < sizeof(def); ++i) {
        p[i] ^= interop::kDataFileXorByte;
    }
    // Replaces this one record and keeps the others. The item number must stay below
    // kItemDefCount, the room that the resize guarantees.
    std::memcpy(v.data() + sizeof(ItemDef) * size_t(kSampleWingItem), &def, sizeof(def));
    return WriteFileBytes(path, v);
}

bool PatchModelTextureList(const std::filesystem::path& path, const std::string& strPicture) {
    Bytes v = ReadBytes(path);
    if (v.size() < kListEntryBytes * size_t(kModelListCount)) {
        // Counts whole entries only. With 600 bytes the result is 1, so the cut-off entry 1 also
        // gets its letter below.
        const size_t uOld = v.size() / kListEntryBytes;
        v.resize(kListEntryBytes * size_t(kModelListCount), 0);
        for (size_t i = uOld; i < size_t(kModelListCount); ++i) {
            v[kListEntryBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* p = v.data() + kListEntryBytes * size_t(kSampleWingPicture);
    // Clears the old path up to the letter, so no tail of a longer name survives; the copy takes
    // at most 509 bytes and leaves a closing zero.
    std::memset(p, 0, kListLetterOffset);
    std::memcpy(p, strPicture.data(), std::min(strPicture.size(), kListLetterOffset - 1));
    p[kListLetterOffset] = 'N';
    return WriteFileBytes(path, v);
}

bool PatchValidIndex(const std::filesystem::path& path) {
    Bytes v = ReadBytes(path);
    // Forces the exact table size of 256 x 186 x 4 = 190464 bytes: a shorter file gains zeros, a
    // longer one is cut.
    v.resize(size_t(kValidIndexRows) * kValidIndexColumns * 4, 0);
    // Row 150 starts at byte 150 x 186 x 4 = 111600; its first column receives 100, 0, 0, 0, low
    // byte first.
    const size_t uAt = size_t(kSampleWingModelType) * kValidIndexColumns * 4;
    for (int i = 0; i < 4; ++i) {
        v[uAt + size_t(i)] = uint8_t(kMotionFile >> (8 * i));
    }
    return WriteFileBytes(path, v);
}

} // namespace

// The entry name is the part name that WriteWingFiles forms from look 2, without folder and
// extension; another look needs another name here.
std::string BuildWingAdjustText() {
    return "# wing placements: name R<axis> x y z scale, or name yaw pitch roll x y z scale\r\n"
           "wing0103 R0 0.00 -0.10 0.45 1.00\r\n";
}

// Both rows hold sixteen numbers that never fall from left to right.
std::string BuildWingGlowText() {
    return "GLOW 2 3 4 5 6 7 8 9 10 11 12 12 12 12 12 12\r\n"
           "SPARK 0 1 1 2 2 3 3 4 4 5 5 6 7 8 9 9\r\n";
}

Bytes BuildWingPart() {
    // Two flat vanes on the wing's base, spreading sideways and along -z (up once the default adjust
    // entry's pitch has turned the wing).
    const std::vector<SkinBox> vBoxes = {
        {1, 0.26f, 0.02f, 0.36f, 0.40f, 0.0f, -0.20f},
        {1, 0.26f, 0.02f, 0.36f, -0.40f, 0.0f, -0.20f},
    };
    SkinMeshDesc desc = BuildSkinBoxes(vBoxes, WingBones(), false);
    // Matches the base's id in WingBones.
    desc.dwParentFrame = 1;
    return BuildSkinMeshFile(desc);
}

// Each step runs only if the ones before it succeeded. A failure leaves the files already written
// in place.
bool WriteWingFiles(const std::filesystem::path& folder) {
    const std::string strBase = kSampleWingSkeleton;
    char szPart[64];
    std::snprintf(szPart, sizeof(szPart), "%s01%02d", kSampleWingSkeleton, kSampleWingLook + 1);
    // The picture number is the item's texture number plus the mesh number plus one.
    char szPicture[64];
    // Here 2 + 2 + 1 = 5, so the file is "mesh\wing0105.qet", while the part above is
    // "mesh\wing0103".
    std::snprintf(szPicture, sizeof(szPicture), "%s01%02d.qet", kSampleWingSkeleton,
                  kSampleWingItem % 1000 + kSampleWingLook + 1);
    char szMotion[64];
    std::snprintf(szMotion, sizeof(szMotion), "%s%04u.ani", kSampleWingSkeleton, unsigned(kMotionFile + 1));
    bool bOk = WriteFileBytes(GameFilePath(folder, strBase + ".bon"), BuildBoneFile(WingBones()));
    bOk = bOk && WriteFileBytes(GameFilePath(folder, szMotion), BuildFlapMotion());
    bOk = bOk && WriteFileBytes(GameFilePath(folder, std::string(szPart) + ".msh"), BuildWingPart());
    bOk = bOk && WriteFileBytes(GameFilePath(folder, szPicture), BuildWingPicture());
    bOk = bOk && AppendLineOnce(GameFilePath(folder, "Mesh\\BoneAni4.txt"),
                                std::to_string(kSampleWingModelType) + " 1 1 " + strBase + "\r\n");
    bOk = bOk && PatchValidIndex(GameFilePath(folder, "Mesh\\ValidIndex.bin"));
    // Uses the same szPicture as the file written above, so the entry and the file name cannot
    // drift apart.
    bOk = bOk && PatchModelTextureList(GameFilePath(folder, "Mesh\\MeshTextureList.bin"), szPicture);
    bOk = bOk && PatchItemList(folder / "ItemList.bin");
    bOk = bOk && WriteFileText(GameFilePath(folder, "mesh\\WingAdjust.txt"), BuildWingAdjustText());
    bOk = bOk && WriteFileText(GameFilePath(folder, "mesh\\WingGlow.txt"), BuildWingGlowText());
    return bOk;
}

} // namespace sampledata
