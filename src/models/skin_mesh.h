// CMesh: one skinned part of a model, hung on a frame of the owner's frame tree and deformed by a
// palette of up to 128 bones. The geometry of a ".msh" file is read once per name into a shared entry of
// the mesh manager; the hand frame table says which frames carry the two hand parts of each model type.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "models/kx_mesh.h"
#include "platform/gfx/d3d9_types.h"

class SkinnedModel;

constexpr uint32_t kMaxPaletteBones = 128;
// A 16-bit skin mesh with at most this many bones is drawn whole, without a split.
constexpr uint32_t kUnsplitPaletteBones = 26;
constexpr uint32_t kMax32BitSkinIndices = 67108863;

// Per model type, the frames that carry equipment part 6 and part 7 (0 and 0 from type 20 on).
extern const int32_t g_aHandFrameIds[256][2];

class CMesh {
public:
    explicit CMesh(SkinnedModel* pOwner);
    ~CMesh();
    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;

    // The skin mesh file of that name (the table key and the path): shared when another part read it
    // already; 1 when the mesh is usable.
    int32_t Load(const char* szName);
    // Draws every subset (or the whole mesh) with its bone constants; the caller has set the stream,
    // the indices, the declaration, the shader and the other constants. 1 after every draw succeeded.
    int32_t DrawPalette(const plat::D3DMATRIX* pPre, const plat::D3DMATRIX* pPost);
    // Fills the three constant registers of bone slot nSlot with palette entry nPalette's world-view
    // transform (offset x [pre] x frame x [post] x view, transposed).
    void SetBoneConstants(uint32_t nSlot, uint32_t nPalette, const plat::D3DMATRIX* pPre = nullptr,
                          const plat::D3DMATRIX* pPost = nullptr);

    // Reads the file's bytes into the entry this mesh took (m_nEntryIndex); the steps after the open.
    int32_t ReadSkinMeshFile(const char* szName, const uint8_t* pData, size_t uSize);

    KXMesh* m_pBuffers = nullptr; // shared, owned by the entry; null for a hand anchor
    uint32_t m_nParentFrameId = 0;
    uint32_t m_nPaletteCount = 0;
    const plat::D3DMATRIX* m_pPaletteMatrices = nullptr;
    const plat::D3DMATRIX* m_apBoneMatrices[kMaxPaletteBones] = {};
    const uint32_t* m_pBoneIds = nullptr;
    uint32_t m_nInfluences = 0;
    int32_t m_bLoaded = 0;
    SkinnedModel* m_pOwner = nullptr;
    int16_t m_nGlowLevel = 0;
    int16_t m_nGlowKind = 0;
    int32_t m_nTextureIndex = 0;
    uint32_t m_nTriangleCount = 0;
    int32_t m_nEntryIndex = -1;
    uint8_t m_bAddSignedGlow = 0;
    uint8_t m_bAltGlowSet = 0;
    int32_t m_bNoBaseTexture = 0;
};

// Cuts a skin mesh into subsets of at most 26 bones and 65536 vertices, each with its own vertex copies
// (blend indices renumbered to the subset's slots) and its run of 16-bit indices, and gives the mesh new
// buffers. The mesh's own buffers must have been released. False when the layout or an index is wrong.
bool SplitSkinMeshPalette(KXMesh& rMesh, uint32_t uPaletteCount, uint32_t uInfluences, const uint8_t* pVertices,
                          const uint32_t* pIndices, uint32_t uVertexCount, uint32_t uIndexCount);
