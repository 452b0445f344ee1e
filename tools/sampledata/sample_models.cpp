// The sample skeletons and animations, the model lists, the static mesh table, the mesh pictures and the
// object footprint table, and the writer of all model files.
#include "sampledata/sample_models.h"
#include "sampledata/sample_effects_mesh.h"
#include "sampledata/sample_models2.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

#include "packs/interop_constants.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// Writes the low byte first by shifting, so the files are little-endian whatever the host's byte
// order.
void PutU32(Bytes& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(dw >> (8 * i)));
    }
}

// Copies the bit pattern through memcpy, since reading a float through an integer pointer would
// break the aliasing rules.
void PutF32(Bytes& v, float f) {
    uint32_t dw = 0;
    std::memcpy(&dw, &f, sizeof(dw));
    PutU32(v, dw);
}

// Game paths use backslashes, which are ordinary name characters outside Windows; turned into
// slashes they separate folders on every platform.
std::filesystem::path GamePath(const std::filesystem::path& folder, const std::string& strGamePath) {
    std::string str = strGamePath;
    for (char& c : str) {
        if (c == '\\') {
            c = '/';
        }
    }
    return folder / str;
}

// Matrix slots 0..34: slot 0 for the root frame, then one for each bone id 1..34 of
// SampleHumanBones.
constexpr uint32_t kHumanBonesPerFrame = 35;
constexpr int kCreatureType = 60;

// The creature of model type 60: a body, a head and a tail.
const std::vector<SampleBone>& SampleCreatureBones() {
    static const std::vector<SampleBone> s_v = {
        {-1, 1, 0.0f, 0.5f, 0.0f}, {1, 2, 0.0f, 0.3f, 0.3f}, {1, 3, 0.0f, 0.0f, -0.4f}};
    return s_v;
}

// The local matrix of every bone of a key frame: the bind offset turned by the motion's angle.
std::vector<SampleMatrix> PoseFrame(const std::vector<SampleBone>& vBones, uint32_t uBonesPerFrame,
                                    float (*pfnAngle)(uint32_t uBone, float fPhase), float fPhase) {
    // Slots that no bone claims, such as slot 0 of the root frame, stay identity and so add no
    // movement.
    std::vector<SampleMatrix> v(uBonesPerFrame, IdentityMatrix());
    for (const SampleBone& b : vBones) {
        if (b.uId < uBonesPerFrame) {
            const float a = pfnAngle(b.uId, fPhase);
            // Bones 15..26 are the arms, which lie along the x axis in the bind pose, so a turn
            // about z raises or lowers them. The other bones swing forward and back about x.
            const SampleMatrix r = b.uId >= 15 && b.uId <= 26 ? RotationZMatrix(a) : RotationXMatrix(a);
            // The rotation comes first, so a bone turns about its own joint and its offset from
            // the parent stays unchanged. The reverse order would swing the joint itself around
            // the parent.
            v[b.uId] = Multiply(r, TranslationMatrix(b.x, b.y, b.z));
        }
    }
    return v;
}

// Standing: the arms hang at the sides and the chest breathes.
float StandAngle(uint32_t uBone, float fPhase) {
    // The two arms are mirror images, so they need opposite signs to hang down: -1.2 turns the +x
    // arm towards -y and +1.2 does the same for the -x arm.
    switch (uBone) {
    case 2:
        return 0.03f * std::sin(fPhase);
    case 16:
        return -1.2f;
    case 22:
        return 1.2f;
    default:
        return 0.0f;
    }
}

// The thighs, 9 and 12, swing in opposite phase. The lower legs use 1 - cos, which runs from 0 to
// 2, so the knees bend between 0 and 0.6 and never the other way.
float WalkAngle(uint32_t uBone, float fPhase) {
    switch (uBone) {
    case 9:
        return 0.5f * std::sin(fPhase);
    case 12:
        return -0.5f * std::sin(fPhase);
    case 10:
    case 13:
        return 0.3f * (1.0f - std::cos(fPhase));
    case 16:
        return -1.2f + 0.3f * std::sin(fPhase);
    case 22:
        return 1.2f + 0.3f * std::sin(fPhase);
    default:
        return 0.0f;
    }
}

// Half the phase makes the sine rise and fall once over the motion instead of turning negative.
// With six frames the peak is frame 3, where bone 22 reaches 1.2 - 1.6 = -0.4.
float AttackAngle(uint32_t uBone, float fPhase) {
    switch (uBone) {
    case 22:
        return 1.2f - 1.6f * std::sin(fPhase * 0.5f);
    case 23:
        return -0.6f * std::sin(fPhase * 0.5f);
    case 16:
        return -1.2f;
    case 2:
        return 0.1f * std::sin(fPhase * 0.5f);
    default:
        return 0.0f;
    }
}

float CreatureAngle(uint32_t uBone, float fPhase) {
    return uBone == 3 ? 0.4f * std::sin(fPhase) : (uBone == 2 ? 0.1f * std::sin(fPhase) : 0.0f);
}

// Poses the skeleton once per frame and appends the matrices frame by frame, the order the
// animation file stores them in.
Bytes BuildMotion(const std::vector<SampleBone>& vBones, uint32_t uBonesPerFrame, uint32_t uFrames,
                  float (*pfnAngle)(uint32_t, float)) {
    std::vector<SampleMatrix> vMatrices;
    for (uint32_t f = 0; f < uFrames; ++f) {
        // Dividing by uFrames rather than uFrames - 1 stops one step short of the full turn, so a
        // looping motion does not show its first pose twice. Four frames give 0, a quarter, a half
        // and three quarters of a turn.
        const float fPhase = 6.2831853f * float(f) / float(uFrames);
        const std::vector<SampleMatrix> vFrame = PoseFrame(vBones, uBonesPerFrame, pfnAngle, fPhase);
        vMatrices.insert(vMatrices.end(), vFrame.begin(), vFrame.end());
    }
    return BuildModelAnimationFile(uFrames, uBonesPerFrame, vMatrices);
}

// Part 1 is the body with the tail, bound to bones 1 and 3; any other number gives the head on
// bone 2.
Bytes BuildCreaturePart(int nPart) {
    const std::vector<SampleBone>& vBones = SampleCreatureBones();
    std::vector<SkinBox> vBoxes;
    if (nPart == 1) {
        vBoxes = {SkinBox{1, 0.25f, 0.2f, 0.35f, 0.0f, 0.5f, 0.0f}, SkinBox{3, 0.06f, 0.06f, 0.2f, 0.0f, 0.5f, -0.6f}};
    } else {
        vBoxes = {SkinBox{2, 0.15f, 0.15f, 0.15f, 0.0f, 0.8f, 0.35f}};
    }
    return BuildSkinMeshFile(BuildSkinBoxes(vBoxes, vBones, false));
}

// A picture of two colours in 8 x 8 squares.
Bytes CheckerTga(uint32_t uSize, uint32_t dwA, uint32_t dwB) {
    std::vector<uint32_t> v(size_t(uSize) * uSize);
    for (uint32_t y = 0; y < uSize; ++y) {
        for (uint32_t x = 0; x < uSize; ++x) {
            v[size_t(y) * uSize + x] = ((x / 8 + y / 8) % 2) == 0 ? dwA : dwB;
        }
    }
    return MakeQet(BuildTga32(uSize, uSize, v));
}

// Model type 1 (the classes whose look is the second kind, the archer's among them) wears the humanoid's
// skeleton, motions and parts under its own base name "mesh\ch02"; its pictures are its own where the
// picture list names them, the humanoid's elsewhere.
bool WriteSecondClassLook(const std::filesystem::path& folder) {
    // Names are compared in lower case because the picture table and the files on disk may differ
    // in case. The unsigned char cast is needed, as tolower is undefined for negative values.
    auto Lower = [](std::string str) {
        for (char& c : str) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        return str;
    };
    std::set<std::string> setOwnPictures;
    for (const SampleTextureEntry& r : SampleMeshPictures()) {
        // Keeps the file name after the first backslash; every path in the table must contain one,
        // as strchr would otherwise return null.
        setOwnPictures.insert(Lower(std::strchr(r.szPath, '\\') + 1));
    }
    const std::filesystem::path mesh = GamePath(folder, "Mesh");
    std::error_code ec;
    // The names are gathered before anything is copied, because whether a running directory
    // iterator sees newly created files is unspecified.
    std::vector<std::filesystem::path> vFrom;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(mesh, ec)) {
        if (e.is_regular_file() && Lower(e.path().filename().string()).rfind("ch01", 0) == 0) {
            vFrom.push_back(e.path());
        }
    }
    for (const std::filesystem::path& from : vFrom) {
        // Swaps the four-character prefix and keeps the rest: "ch010102.ani" becomes
        // "ch020102.ani".
        const std::string strTo = "ch02" + from.filename().string().substr(4);
        // The second look's own pictures are already on disk when WriteModelFiles gets here, and
        // copying would replace them with the humanoid's.
        if (setOwnPictures.count(Lower(strTo)) != 0) {
            continue;
        }
        std::filesystem::copy_file(from, mesh / strTo, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            return false;
        }
    }
    // With no "ch01" file found, or a folder that cannot be read, there was nothing to copy, and
    // that counts as failure.
    return !vFrom.empty();
}

} // namespace

SampleMatrix IdentityMatrix() {
    return SampleMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

SampleMatrix TranslationMatrix(float x, float y, float z) {
    SampleMatrix m = IdentityMatrix();
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// With row vectors a positive angle turns +y towards +z.
SampleMatrix RotationXMatrix(float fAngle) {
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    return SampleMatrix{{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}};
}

// With row vectors a positive angle turns +x towards +y, which is what the signs of the arm angles
// rely on.
SampleMatrix RotationZMatrix(float fAngle) {
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    return SampleMatrix{{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

SampleMatrix Multiply(const SampleMatrix& a, const SampleMatrix& b) {
    SampleMatrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k) {
                f += a.m[i * 4 + k] * b.m[k * 4 + j];
            }
            r.m[i * 4 + j] = f;
        }
    }
    return r;
}

const std::vector<SampleBone>& SampleHumanBones() {
    // The entries stand in id order with each parent before its children, so bone n is entry n -
    // 1. Offsets add up along the parents: hand 19 binds at x 0.08 + 0.12 + 0.28 + 0.24 + 0.06 =
    // 0.78 and y 0.95 + 0.15 + 0.25 + 0.18 = 1.53.
    static const std::vector<SampleBone> s_v = {
        {-1, 1, 0.0f, 0.95f, 0.0f},    {1, 2, 0.0f, 0.15f, 0.0f},    {2, 3, 0.0f, 0.25f, 0.0f},
        {3, 4, 0.0f, 0.22f, 0.0f},     {4, 5, 0.0f, 0.1f, 0.0f},     {5, 6, 0.0f, 0.2f, 0.0f},
        {3, 7, 0.0f, 0.05f, -0.15f},   {1, 8, 0.0f, 0.0f, 0.12f},    {1, 9, 0.1f, -0.05f, 0.0f},
        {9, 10, 0.0f, -0.42f, 0.0f},   {10, 11, 0.0f, -0.42f, 0.0f}, {1, 12, -0.1f, -0.05f, 0.0f},
        {12, 13, 0.0f, -0.42f, 0.0f},  {13, 14, 0.0f, -0.42f, 0.0f}, {3, 15, 0.08f, 0.18f, 0.0f},
        {15, 16, 0.12f, 0.0f, 0.0f},   {16, 17, 0.28f, 0.0f, 0.0f},  {17, 18, 0.24f, 0.0f, 0.0f},
        {18, 19, 0.06f, 0.0f, 0.0f},   {19, 20, 0.06f, 0.0f, 0.0f},  {3, 21, -0.08f, 0.18f, 0.0f},
        {21, 22, -0.12f, 0.0f, 0.0f},  {22, 23, -0.28f, 0.0f, 0.0f}, {23, 24, -0.24f, 0.0f, 0.0f},
        {24, 25, -0.06f, 0.0f, 0.0f},  {25, 26, -0.06f, 0.0f, 0.0f}, {11, 27, 0.0f, -0.05f, 0.1f},
        {14, 28, 0.0f, -0.05f, 0.1f},  {3, 29, 0.0f, 0.05f, 0.14f},  {15, 30, 0.06f, 0.04f, 0.0f},
        {21, 31, -0.06f, 0.04f, 0.0f}, {10, 32, 0.0f, 0.0f, 0.05f},  {13, 33, 0.0f, 0.0f, 0.05f},
        {-1, 34, 0.0f, 0.0f, 0.0f},
    };
    return s_v;
}

// Eight bytes per bone, with parent -1 stored as 0xFFFFFFFF. The bind offsets are not part of this
// file; they reach the game data through the animation matrices that PoseFrame builds.
Bytes BuildBoneFile(const std::vector<SampleBone>& vBones) {
    Bytes v;
    for (const SampleBone& b : vBones) {
        PutU32(v, uint32_t(b.nParent));
        PutU32(v, b.uId);
    }
    return v;
}

SampleMatrix ToModelSpace(const SampleMatrix& m) {
    static const SampleMatrix s_turn{{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}};
    static const SampleMatrix s_back{{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}};
    // s_back is the inverse of s_turn, so the turns between two converted matrices cancel when
    // they are multiplied. That is why local matrices can be converted one by one and still chain
    // correctly from parent to child.
    return Multiply(Multiply(s_back, m), s_turn);
}

void ToModelSpace(float& x, float& y, float& z) {
    // The old y must be saved before y is overwritten. The point (0, 0.95, 0.12) becomes (0,
    // -0.12, 0.95).
    const float fUp = y;
    y = -z;
    z = fUp;
}

Bytes BuildModelAnimationFile(uint32_t uFrames, uint32_t uBonesPerFrame, const std::vector<SampleMatrix>& vMatrices) {
    std::vector<SampleMatrix> vTurned;
    vTurned.reserve(vMatrices.size());
    for (const SampleMatrix& m : vMatrices) {
        vTurned.push_back(ToModelSpace(m));
    }
    return BuildAnimationFile(uFrames, uBonesPerFrame, vTurned);
}

// Writes two counts and then 64 bytes per matrix, with no conversion. vMatrices must hold uFrames
// * uBonesPerFrame entries, which is not checked; the stand motion has 4 * 35 of them and takes 8
// + 8960 bytes.
Bytes BuildAnimationFile(uint32_t uFrames, uint32_t uBonesPerFrame, const std::vector<SampleMatrix>& vMatrices) {
    Bytes v;
    PutU32(v, uFrames);
    PutU32(v, uBonesPerFrame);
    for (const SampleMatrix& m : vMatrices) {
        for (float f : m.m) {
            PutF32(v, f);
        }
    }
    return v;
}

// Motions 0 and 1 are picked by number, and any other value gives the attack. The frame counts
// differ, 4, 8 and 6, but the matrices per frame stay at 35 to match the skeleton.
Bytes BuildHumanAnimation(int nMotion) {
    switch (nMotion) {
    case 0:
        return BuildMotion(SampleHumanBones(), kHumanBonesPerFrame, 4, StandAngle);
    case 1:
        return BuildMotion(SampleHumanBones(), kHumanBonesPerFrame, 8, WalkAngle);
    default:
        return BuildMotion(SampleHumanBones(), kHumanBonesPerFrame, 6, AttackAngle);
    }
}

std::string BuildBoneAniListText() {
    return "0 3 8 mesh\\ch01\r\n1 3 8 mesh\\ch02\r\n60 1 2 mesh\\mo01\r\n" + BuildModels2BoneAniText();
}

Bytes BuildValidIndexFile() {
    // 256 model types with 186 motion entries each, stored row by row as 32-bit words, 190464
    // bytes in all. An entry is the file number minus one, so 100 stands for "0101"; type 60
    // starts at entry 60 * 186 = 11160.
    std::vector<uint32_t> vTable(256 * 186, 0);
    // Model type 0: stand 0101, walk 0102, attack 0103. Model type 60: its idle motion 0101.
    vTable[0 * 186 + 0] = 100;
    vTable[0 * 186 + 1] = 101;
    vTable[0 * 186 + 2] = 102;
    // Model type 1, the look of the second class, moves as type 0 does.
    vTable[1 * 186 + 0] = 100;
    vTable[1 * 186 + 1] = 101;
    vTable[1 * 186 + 2] = 102;
    vTable[size_t(kCreatureType) * 186 + 0] = 100;
    vTable[size_t(kSampleMountType) * 186 + 0] = 100;
    Bytes v;
    for (uint32_t u : vTable) {
        PutU32(v, u);
    }
    return v;
}

const std::vector<SampleStaticMesh>& SampleStaticMeshes() {
    // The list writes each path with a doubled backslash; the own name of a mesh starts two characters
    // after the first backslash.
    static const std::vector<SampleStaticMesh> s_v = {
        {5, "Mesh\\\\aalantern.kxm", "Mesh\\aalantern.kxm"},
        {kSampleWeaponMesh, "Mesh\\\\sword01.kxm", "Mesh\\sword01.kxm"},
        {101, "Mesh\\\\sword01.kxm", "Mesh\\sword01.kxm"},
        {102, "Mesh\\\\sword02.kxm", "Mesh\\sword02.kxm"},
        {105, "Mesh\\\\shield01.kxm", "Mesh\\shield01.kxm"},
    };
    return s_v;
}

Bytes BuildSampleStaticMesh(int nNumber) {
    switch (nNumber) {
    case 5: {
        StaticMeshDesc desc;
        // Format 322 is position, colour and one texture pair: 12 + 4 + 8 = 24 bytes. Both fields
        // must be set before shapes are added, as the vertices are laid out in the format of the
        // description.
        desc.dwFVF = 322;
        desc.dwVertexSize = 24;
        AddCylinder(desc, 0.12f, 0.0f, 0.3f, 12, "lamp", true, 0xFFFFCC66);
        AddBox(desc, -0.08f, -0.08f, 0.3f, 0.08f, 0.08f, 0.36f, "cap", 0xFF664422);
        return BuildStaticMeshFile(desc);
    }
    // Numbers 100 and 101 name the same file, so both must build the same mesh; WriteModelFiles
    // writes it twice, and the second write would otherwise change the first.
    case kSampleWeaponMesh:
    case 101:
        return BuildStaticMeshFile(SampleSwordDesc());
    case 102: {
        StaticMeshDesc desc;
        // A single plain box without a grip, which borrows the first sword's picture name.
        AddBox(desc, -0.06f, -0.012f, -0.25f, 0.06f, 0.012f, 1.2f, "sword01");
        return BuildStaticMeshFile(desc);
    }
    case 105: {
        StaticMeshDesc desc;
        // Its face towards -y: the front of a shield held upright.
        AddCylinder(desc, 0.35f, -0.025f, 0.025f, 16, "shield01");
        return BuildStaticMeshFile(desc);
    }
    default:
        return {};
    }
}

// Joins the three mesh tables into one list, using the list spelling of each path and not the file
// path. The lantern's line reads "5 Mesh\\aalantern.kxm" with both backslashes in the text.
std::string BuildMeshListText() {
    std::string str;
    for (const SampleStaticMesh& r : SampleStaticMeshes()) {
        str += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    for (const SampleStaticMesh& r : SampleModels2StaticMeshes()) {
        str += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    for (const SampleStaticMesh& r : SampleEffectMeshes()) {
        str += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    return str;
}

const std::vector<SampleTextureEntry>& SampleMeshPictures() {
    // The table has two more uses besides its numbers: the file ending selects the picture format
    // in WriteModelFiles, and the "ch02" names tell WriteSecondClassLook which files not to
    // overwrite.
    static const std::vector<SampleTextureEntry> s_v = {
        {100, "mesh\\sword01.qes", 'N'},
        {101, "mesh\\grip01.qet", 'A'},
        {102, "mesh\\shield01.qet", 'N'},
        {103, "mesh\\aalantern.qes", 'C'},
        {104, "mesh\\ch010101.qet", 'N'},
        {105, "mesh\\ch010201.qet", 'N'},
        {106, "mesh\\ch010301.qet", 'N'},
        {107, "mesh\\ch010401.qet", 'N'},
        {108, "mesh\\ch010501.qet", 'N'},
        {109, "mesh\\ch010601.qet", 'N'},
        {110, "mesh\\mo010101.qet", 'N'},
        {111, "mesh\\mo010201.qet", 'N'},
        // The second class look's own pictures (its meshes are the humanoid's).
        {112, "mesh\\ch020101.qet", 'N'},
        {113, "mesh\\ch020201.qet", 'N'},
        {114, "mesh\\ch020301.qet", 'N'},
        {115, "mesh\\ch020401.qet", 'N'},
        {116, "mesh\\ch020501.qet", 'N'},
        {117, "mesh\\ch020601.qet", 'N'},
        {118, "mesh\\ch020195.qet", 'N'},
        {119, "mesh\\ch0201005.qes", 'N'},
    };
    return s_v;
}

Bytes SampleObjectFootprints() {
    Bytes v(interop::kObjectTableBytes, 0);
    // Addresses a record of 256 bytes as 16 rows of 16 cells and checks no bounds. Cell (1, 6, 6)
    // is byte 256 + 96 + 6 = 358.
    auto Cell = [&](int nRecord, int nRow, int nColumn) -> uint8_t& {
        return v[size_t(nRecord) * 256 + size_t(nRow) * 16 + size_t(nColumn)];
    };
    // 1: a 4 x 4 block in the middle; 2: the whole square; 3: a ring of varying height.
    for (int r = 6; r < 10; ++r) {
        for (int c = 6; c < 10; ++c) {
            Cell(1, r, c) = 10;
        }
    }
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            Cell(2, r, c) = 5;
            // The squared distance from cell (8, 8) selects a ring between radius 4 and 6, with
            // heights from 1 to 7. Cell (8, 12) has distance 16 and height 1 + 20 % 7 = 7.
            const int d = (r - 8) * (r - 8) + (c - 8) * (c - 8);
            if (d >= 16 && d <= 36) {
                Cell(3, r, c) = uint8_t(1 + (r + c) % 7);
            }
        }
    }
    return v;
}

Bytes BuildObjectTableFile(const Bytes& vPlain) {
    Bytes v(interop::kObjectTableBytes, 0);
    uint32_t dwSum = 0;
    for (uint32_t p = 0; p < interop::kObjectTableBytes; ++p) {
        // Input shorter than the table counts as zeros and anything beyond its size is ignored, so
        // the file size does not depend on the input.
        const uint8_t byPlain = p < vPlain.size() ? vPlain[p] : 0;
        v[p] = interop::ScrambleObjectTableByte(byPlain, p);
        // The sum runs over the scrambled bytes, so it has to follow the line above. Each term
        // also takes the record and the 16-byte row: with 256-byte records, byte 300 is record 1,
        // row 2. The sum wraps at 32 bits and is appended after the table.
        dwSum += interop::ObjectTableCheckTerm(v[p], p / interop::kObjectTableRecordBytes,
                                               (p % interop::kObjectTableRecordBytes) / 16);
    }
    PutU32(v, dwSum);
    return v;
}

bool WriteModelFiles(const std::filesystem::path& folder) {
    auto Write = [&](const std::string& strPath, const Bytes& v) {
        return WriteFileBytes(GamePath(folder, strPath), v);
    };
    // Every step is joined with &&, so after a failure nothing further is written, but files
    // already written remain.
    bool bOk = WriteFileText(GamePath(folder, "Mesh\\BoneAni4.txt"), BuildBoneAniListText()) &&
               Write("Mesh\\ValidIndex.bin", BuildValidIndexFile()) &&
               Write("Mesh\\ch01.bon", BuildBoneFile(SampleHumanBones())) &&
               Write("Mesh\\mo01.bon", BuildBoneFile(SampleCreatureBones())) &&
               WriteFileText(GamePath(folder, "Mesh\\MeshList.txt"), BuildMeshListText()) &&
               Write("object.bin", BuildObjectTableFile(SampleObjectFootprints()));
    const char* const aMotionFiles[] = {"Mesh\\ch010101.ani", "Mesh\\ch010102.ani", "Mesh\\ch010103.ani"};
    for (int nMotion = 0; nMotion < 3; ++nMotion) {
        bOk = bOk && Write(aMotionFiles[nMotion], BuildHumanAnimation(nMotion));
    }
    // Four matrices per frame cover slot 0 and the creature's bones 1..3; with fewer, PoseFrame
    // would silently leave out the tail.
    bOk = bOk && Write("Mesh\\mo010101.ani", BuildMotion(SampleCreatureBones(), 4, 4, CreatureAngle));
    for (int nPart = 1; nPart <= 6; ++nPart) {
        bOk = bOk && Write("Mesh\\ch010" + std::to_string(nPart) + "01.msh", BuildHumanPart(nPart));
    }
    bOk = bOk && Write("Mesh\\mo010101.msh", BuildCreaturePart(1)) && Write("Mesh\\mo010201.msh", BuildCreaturePart(2));
    for (const SampleStaticMesh& r : SampleStaticMeshes()) {
        bOk = bOk && Write(r.szFile, BuildSampleStaticMesh(r.nNumber));
    }
    // Pictures: DXT for the ".qes" names, Targa for the ".qet" ones, each its own colours.
    uint32_t dwTint = 0xFF3060A0;
    for (const SampleTextureEntry& r : SampleMeshPictures()) {
        // Puts the bare name under "Mesh" in the spelling used for the other files. The table
        // writes "mesh", which would be a second folder on a case-sensitive file system.
        std::string strFile = std::string("Mesh\\") + (std::strchr(r.szPath, '\\') + 1);
        const bool bDxt = strFile.compare(strFile.size() - 4, 4, ".qes") == 0;
        const Bytes vPicture =
            bDxt ? MakeQes(BuildDxtDds(64, 64, 1, false, uint16_t(0xC618 ^ (dwTint & 0x0F0F)), 0x2945, 0x05055050))
                 : CheckerTga(64, dwTint, 0xFFE0E0E0);
        bOk = bOk && Write(strFile, vPicture);
        // Steps to a new colour for each picture and is the same on every run. The OR keeps the
        // alpha opaque whatever the multiplication carries into the top byte: 0xFF3060A0 is
        // followed by 0xFF67CE9F.
        dwTint = (dwTint * 7 + 0x00152A3F) | 0xFF000000;
    }
    // The second look must come last of the humanoid's steps, as it copies the "ch01" files from
    // disk and needs them all written.
    return bOk && WriteModels2Files(folder) && WriteSecondClassLook(folder);
}

} // namespace sampledata
