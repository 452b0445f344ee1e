// The sample models and meshes: "Mesh\BoneAni4.txt", "Mesh\ValidIndex.bin", a humanoid of model type 0
// (bone file with frames 0..34, motions stand / walk / attack, skin-mesh parts 1-6) and a small creature
// of model type 60, a few static meshes (the weapon among them), their pictures, "Mesh\MeshList.txt" and
// "object.bin". Also the file builders the tests, fuzz seeds and benchmarks use for their own fixtures.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_render.h"

namespace sampledata {

// A row-major 4 x 4 matrix used with row vectors (the translation is the fourth row).
struct SampleMatrix {
    float m[16];
};
SampleMatrix IdentityMatrix();
SampleMatrix TranslationMatrix(float x, float y, float z);
SampleMatrix RotationXMatrix(float fAngle);
SampleMatrix RotationZMatrix(float fAngle);
// A x B applies A first.
SampleMatrix Multiply(const SampleMatrix& a, const SampleMatrix& b);
// The sample skeletons, poses and boxes are drawn up the y axis with the front toward +z; their files hold
// them in the model space that the skinned draw turns upright: z up, the front toward -y. A point (x, y, z)
// becomes (x, -z, y); a matrix M becomes C^-1 x M x C with C that turn.
SampleMatrix ToModelSpace(const SampleMatrix& m);
void ToModelSpace(float& x, float& y, float& z);

// ---- Skeletons and animations ----
struct SampleBone {
    int32_t nParent; // -1: the root frame
    uint32_t uId;
    float x, y, z; // offset from the parent in the bind pose
};
// The humanoid of model type 0: bones 1..34 under the root frame 0; hands 19 and 25.
const std::vector<SampleBone>& SampleHumanBones();
Bytes BuildBoneFile(const std::vector<SampleBone>& vBones);
// An animation file: F key frames of B matrices each.
Bytes BuildAnimationFile(uint32_t uFrames, uint32_t uBonesPerFrame, const std::vector<SampleMatrix>& vMatrices);
// The same of key frames drawn up y: each local matrix turned into the model space first.
Bytes BuildModelAnimationFile(uint32_t uFrames, uint32_t uBonesPerFrame, const std::vector<SampleMatrix>& vMatrices);
// Motion k (0 stand, 1 walk, 2 attack) of the humanoid, B = 35.
Bytes BuildHumanAnimation(int nMotion);
std::string BuildBoneAniListText();
// Row t, entry k: the file number of motion k of type t, minus one.
Bytes BuildValidIndexFile();

// ---- Skin meshes (".msh") ----
struct SkinMeshDesc {
    uint32_t dwParentFrame = 1;
    uint32_t dwFVF = 0;
    uint32_t dwVertexSize = 0;
    uint32_t dwInfluences = 0;
    std::vector<SampleMatrix> vPalette;
    std::vector<uint32_t> vBoneIds;
    uint32_t uVertexCount = 0; // written as word 6 with bit 31 for 32-bit indices
    bool b32BitIndices = false;
    Bytes vVertices;
    std::vector<uint32_t> vIndices;
};
Bytes BuildSkinMeshFile(const SkinMeshDesc& rDesc);
// The skinning format of two bones per vertex: blended position with one weight and four index bytes,
// normal, one texture pair (40-byte vertices).
constexpr uint32_t kSampleSkinFVF = 0x1118;
constexpr uint32_t kSampleSkinVertexSize = 40;
// One box per palette entry, each vertex bound wholly to its entry (palette index i for box i), around the
// bone's bind position; palette offsets undo the bind pose. Boxes and bones are drawn up y and written in
// the model space (ToModelSpace).
struct SkinBox {
    uint32_t uBoneId;
    float fHalfX, fHalfY, fHalfZ;
    float fCenterX, fCenterY, fCenterZ; // drawn up y
};
SkinMeshDesc BuildSkinBoxes(const std::vector<SkinBox>& vBoxes, const std::vector<SampleBone>& vBones,
                            bool b32BitIndices);
// A strip of uVertexCount vertices (triangle i joins vertices i, i+1 and i+2) that walks along the palette:
// vertex v is bound to entries v / 2 and v / 2 + 1 (mod the palette count). Bones per vertex 4 with a
// blended position of four betas (48-byte vertices): the layout large palettes are split in.
SkinMeshDesc BuildSkinStrip(uint32_t uPaletteCount, uint32_t uVertexCount, bool b32BitIndices);
constexpr uint32_t kSampleStripFVF = 0x111C;
constexpr uint32_t kSampleStripVertexSize = 48;
// Part p (1..6) of the humanoid's body.
Bytes BuildHumanPart(int nPart);

// ---- Static meshes ----
struct StaticRange {
    uint32_t uFaceStart, uFaceCount, uVertexStart, uVertexCount;
    std::string strPicture; // the 11-byte field
};
struct StaticMeshDesc {
    uint32_t dwFVF = 274;
    uint32_t dwVertexSize = 32;
    std::vector<StaticRange> vRanges;
    std::vector<uint16_t> vIndices;
    Bytes vVertices;
};
Bytes BuildStaticMeshFile(const StaticMeshDesc& rDesc);
// Adds an axis-aligned box (24 vertices, 12 triangles) in format 274 or 322 (colour dwColor) and returns
// the range that covers it.
StaticRange AddBox(StaticMeshDesc& rDesc, float x0, float y0, float z0, float x1, float y1, float z1,
                   const std::string& strPicture, uint32_t dwColor = 0xFFFFFFFF);
// A cylinder of nSides around the y axis from y0 to y1, or around the z axis from z = y0 to y1.
StaticRange AddCylinder(StaticMeshDesc& rDesc, float fRadius, float y0, float y1, int nSides,
                        const std::string& strPicture, bool bAlongZ = false, uint32_t dwColor = 0xFFFFFFFF);
// The weapon the hands carry: a blade and a grip, two ranges; along z, as every static mesh stands.
StaticMeshDesc SampleSwordDesc();

struct SampleStaticMesh {
    int nNumber;
    const char* szListPath; // as "Mesh\MeshList.txt" writes it
    const char* szFile;     // where the file lies in the game folder
};
const std::vector<SampleStaticMesh>& SampleStaticMeshes();
// The static mesh file of a sample number (empty for other numbers).
Bytes BuildSampleStaticMesh(int nNumber);
std::string BuildMeshListText();
constexpr int kSampleWeaponMesh = 100;

// ---- Pictures of the meshes: model texture table entries ----
const std::vector<SampleTextureEntry>& SampleMeshPictures();

// ---- "object.bin" ----
// The plain footprints (2048 x 256 bytes) and the file that stores them.
Bytes SampleObjectFootprints();
Bytes BuildObjectTableFile(const Bytes& vPlain);

bool WriteModelFiles(const std::filesystem::path& folder);

} // namespace sampledata
