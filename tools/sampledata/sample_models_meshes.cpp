// Mesh file builders of the sample models: skin meshes (".msh") and static meshes, with boxes, cylinders
// and strips as geometry, and the humanoid's six body parts.
#include <cmath>
#include <cstring>

#include "platform/base/bytes.h"
#include "sampledata/sample_models.h"

namespace sampledata {

namespace {

// Copies the bits into an integer with memcpy, which avoids an aliasing violation, and stores the
// low byte first: 1.0f becomes 00 00 80 3F.
void PutF32(Bytes& v, float f) {
    uint32_t dw = 0;
    std::memcpy(&dw, &f, sizeof(dw));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(dw >> (8 * i)));
    }
}

void PutU32(Bytes& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(dw >> (8 * i)));
    }
}

// The common form of a vertex: geometry is built from these, then PutStaticVertex or PutSkinVertex
// turns them into the bytes of a layout.
struct Corner {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// The six faces of a box as four corners each, outward normals, clockwise seen from outside (Direct3D's
// front faces).
std::vector<Corner> BoxCorners(float x0, float y0, float z0, float x1, float y1, float z1) {
    // Every row lists its corners in the order of aUv below, so the two tables must change
    // together. The x0, y0, z0 values have to be the smaller ones; swapping one pair would turn
    // the winding inward.
    const float aFaces[6][4][3] = {
        {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, // -z
        {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}, // +z
        {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}, // -x
        {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, // +x
        {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, // +y
        {{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}}, // -y
    };
    const float aNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const float aUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Corners are not shared between faces, since each face needs its own normal and texture
    // coordinates: 24 corners instead of 8.
    std::vector<Corner> v;
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            v.push_back(Corner{aFaces[f][c][0], aFaces[f][c][1], aFaces[f][c][2], aNormals[f][0], aNormals[f][1],
                               aNormals[f][2], aUv[c][0], aUv[c][1]});
        }
    }
    return v;
}

// Two triangles per quad of four corners.
void AddQuadIndices(std::vector<uint32_t>& v, uint32_t uFirst) {
    // Both triangles keep the winding of the quad and share its diagonal: with uFirst 4 the
    // indices are 4 5 6 and 4 6 7.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        v.push_back(uFirst + k);
    }
}

// Appends one vertex in the layout dwFVF selects: 322 carries a colour where the others carry a
// normal.
void PutStaticVertex(StaticMeshDesc& rDesc, const Corner& c, uint32_t dwColor) {
    PutF32(rDesc.vVertices, c.x);
    PutF32(rDesc.vVertices, c.y);
    PutF32(rDesc.vVertices, c.z);
    if (rDesc.dwFVF == 322) {
        PutU32(rDesc.vVertices, dwColor);
    } else {
        PutF32(rDesc.vVertices, c.nx);
        PutF32(rDesc.vVertices, c.ny);
        PutF32(rDesc.vVertices, c.nz);
    }
    PutF32(rDesc.vVertices, c.u);
    PutF32(rDesc.vVertices, c.v);
    // Any further bytes of a larger vertex size stay zero.
    const uint32_t uWritten = rDesc.dwFVF == 322 ? 24u : 32u;
    for (uint32_t i = uWritten; i < rDesc.dwVertexSize; ++i) {
        rDesc.vVertices.push_back(0);
    }
}

// Derived from the byte length, so dwVertexSize must be nonzero and stay the same once vertices
// have been added.
uint32_t StaticVertexCount(const StaticMeshDesc& rDesc) {
    return uint32_t(rDesc.vVertices.size() / rDesc.dwVertexSize);
}

StaticRange AddCorners(StaticMeshDesc& rDesc, const std::vector<Corner>& vCorners,
                       const std::vector<uint32_t>& vLocalIndices, const std::string& strPicture, uint32_t dwColor) {
    // Taken before anything is appended, so the starts are the current ends of the lists. For a
    // second box after a first one this gives face start 12, vertex start 24, 12 faces and 24
    // vertices.
    StaticRange range{uint32_t(rDesc.vIndices.size() / 3), uint32_t(vLocalIndices.size() / 3), StaticVertexCount(rDesc),
                      uint32_t(vCorners.size()), strPicture};
    for (const Corner& c : vCorners) {
        PutStaticVertex(rDesc, c, dwColor);
    }
    for (uint32_t i : vLocalIndices) {
        // Stored indices count from the start of the whole mesh, not of the range. They are 16
        // bits wide, so a mesh has to stay within 65536 vertices.
        rDesc.vIndices.push_back(uint16_t(range.uVertexStart + i));
    }
    rDesc.vRanges.push_back(range);
    return range;
}

// Appends 40 bytes: position 12, weight 4, palette indices 4, normal 12, texture coordinates 8.
// The vertex size BuildSkinBoxes declares has to agree with this.
void PutSkinVertex(Bytes& v, const Corner& c, uint8_t byPalette) {
    PutF32(v, c.x);
    PutF32(v, c.y);
    PutF32(v, c.z);
    PutF32(v, 1.0f); // the first bone carries the whole weight
    // The second influence names the same palette entry; the weight left for it is 1 - 1 = 0.
    v.push_back(byPalette);
    v.push_back(byPalette);
    v.push_back(0);
    v.push_back(0);
    PutF32(v, c.nx);
    PutF32(v, c.ny);
    PutF32(v, c.nz);
    PutF32(v, c.u);
    PutF32(v, c.v);
}

// The bind position of a bone: its offsets summed up to the root.
void BindPosition(const std::vector<SampleBone>& vBones, uint32_t uId, float& x, float& y, float& z) {
    x = y = z = 0.0f;
    // Id 0 means no bone and ends the walk. The limit of 64 steps ends it too if the parents form
    // a loop.
    for (int nGuard = 0; nGuard < 64 && uId != 0; ++nGuard) {
        const SampleBone* pBone = nullptr;
        for (const SampleBone& b : vBones) {
            if (b.uId == uId) {
                pBone = &b;
            }
        }
        // An unknown id leaves the sum reached so far, which is the origin when the first bone is
        // missing.
        if (pBone == nullptr) {
            return;
        }
        x += pBone->x;
        y += pBone->y;
        z += pBone->z;
        // A negative parent marks a root and becomes 0, so the loop stops after adding the root's
        // own offset.
        uId = pBone->nParent < 0 ? 0u : uint32_t(pBone->nParent);
    }
}

} // namespace

// Writes eight 32-bit header words, then the palette matrices, bone ids, vertices and indices
// without gaps. The palette count is the one length given for both matrices and bone ids, so
// vPalette and vBoneIds must be equally long.
Bytes BuildSkinMeshFile(const SkinMeshDesc& rDesc) {
    Bytes v;
    PutU32(v, 0);
    PutU32(v, rDesc.dwParentFrame);
    PutU32(v, rDesc.dwFVF);
    PutU32(v, rDesc.dwVertexSize);
    PutU32(v, rDesc.dwInfluences);
    PutU32(v, uint32_t(rDesc.vPalette.size()));
    // The top bit of the vertex count tells the index width: the body's 72 vertices with 32-bit
    // indices are stored as 0x80000048.
    PutU32(v, rDesc.uVertexCount | (rDesc.b32BitIndices ? 0x80000000u : 0u));
    PutU32(v, uint32_t(rDesc.vIndices.size()));
    for (const SampleMatrix& rMatrix : rDesc.vPalette) {
        for (float f : rMatrix.m) {
            PutF32(v, f);
        }
    }
    for (uint32_t uId : rDesc.vBoneIds) {
        PutU32(v, uId);
    }
    v.insert(v.end(), rDesc.vVertices.begin(), rDesc.vVertices.end());
    for (uint32_t uIndex : rDesc.vIndices) {
        // The narrow form keeps the low 16 bits, so a mesh with indices above 65535 must set
        // b32BitIndices.
        if (rDesc.b32BitIndices) {
            PutU32(v, uIndex);
        } else {
            v.push_back(uint8_t(uIndex));
            v.push_back(uint8_t(uIndex >> 8));
        }
    }
    return v;
}

// Gives box i its own palette entry i, even when two boxes follow the same bone, and binds all 24
// of its vertices to it. The palette index is one byte, so there can be at most 256 boxes.
SkinMeshDesc BuildSkinBoxes(const std::vector<SkinBox>& vBoxes, const std::vector<SampleBone>& vBones,
                            bool b32BitIndices) {
    SkinMeshDesc desc;
    desc.dwFVF = kSampleSkinFVF;
    desc.dwVertexSize = kSampleSkinVertexSize;
    desc.dwInfluences = 2;
    desc.b32BitIndices = b32BitIndices;
    for (size_t i = 0; i < vBoxes.size(); ++i) {
        const SkinBox& b = vBoxes[i];
        float x = 0, y = 0, z = 0;
        // The palette matrix moves the bone's bind position to the origin. It is converted to
        // model space first, because the corners below are converted too and both must lie in the
        // same space.
        BindPosition(vBones, b.uBoneId, x, y, z);
        ToModelSpace(x, y, z);
        desc.vPalette.push_back(TranslationMatrix(-x, -y, -z));
        desc.vBoneIds.push_back(b.uBoneId);
        std::vector<Corner> vCorners = BoxCorners(b.fCenterX - b.fHalfX, b.fCenterY - b.fHalfY, b.fCenterZ - b.fHalfZ,
                                                  b.fCenterX + b.fHalfX, b.fCenterY + b.fHalfY, b.fCenterZ + b.fHalfZ);
        for (Corner& c : vCorners) {
            ToModelSpace(c.x, c.y, c.z);
            // Normals pass through the same function as positions, which is right as long as that
            // function changes axes without adding an offset.
            ToModelSpace(c.nx, c.ny, c.nz);
        }
        // uVertexCount still holds the count before this box, so it may be raised only after this
        // loop. The second box starts at vertex 24.
        for (size_t q = 0; q < vCorners.size(); q += 4) {
            AddQuadIndices(desc.vIndices, desc.uVertexCount + uint32_t(q));
        }
        for (const Corner& c : vCorners) {
            PutSkinVertex(desc.vVertices, c, uint8_t(i));
        }
        desc.uVertexCount += uint32_t(vCorners.size());
    }
    return desc;
}

// Builds a flat ribbon with vertices in pairs, alternating y 0 and 1 while x grows by 0.1 per
// pair: vertex 5 lies at x 0.2, y 1. Bone ids run from 1, palette indices from 0.
SkinMeshDesc BuildSkinStrip(uint32_t uPaletteCount, uint32_t uVertexCount, bool b32BitIndices) {
    SkinMeshDesc desc;
    desc.dwFVF = kSampleStripFVF;
    desc.dwVertexSize = kSampleStripVertexSize;
    desc.dwInfluences = 4;
    desc.b32BitIndices = b32BitIndices;
    desc.uVertexCount = uVertexCount;
    for (uint32_t p = 0; p < uPaletteCount; ++p) {
        desc.vPalette.push_back(IdentityMatrix());
        desc.vBoneIds.push_back(p + 1);
    }
    for (uint32_t v = 0; v < uVertexCount; ++v) {
        const float x = float(v / 2) * 0.1f;
        const float y = float(v % 2);
        // Position, then three weights. They add up to 1, so nothing is left for the fourth
        // influence.
        for (float f : {x, y, 0.0f, 0.75f, 0.25f, 0.0f}) {
            PutF32(desc.vVertices, f);
        }
        // Blends a pair's palette entry with the next one, wrapping at the end: of 3 entries,
        // vertices 4 and 5 use entries 2 and 0. An empty palette gives 0 and avoids a remainder by
        // zero.
        const uint32_t uBone = uPaletteCount > 0 ? (v / 2) % uPaletteCount : 0;
        const uint32_t uNext = uPaletteCount > 0 ? (v / 2 + 1) % uPaletteCount : 0;
        for (uint32_t b : {uBone, uNext, uBone, uBone}) {
            desc.vVertices.push_back(uint8_t(b));
        }
        for (float f : {0.0f, 0.0f, -1.0f, x, y}) {
            PutF32(desc.vVertices, f);
        }
    }
    // Written as t + 2 < count because count - 2 would wrap for fewer than two vertices. Four
    // vertices give the triangles 0 1 2 and 1 2 3.
    for (uint32_t t = 0; t + 2 < uVertexCount; ++t) {
        desc.vIndices.push_back(t);
        desc.vIndices.push_back(t + 1);
        desc.vIndices.push_back(t + 2);
    }
    return desc;
}

// Places boxes relative to the skeleton, lets BuildSkinBoxes bind them, then sets the parent frame
// and serializes. A number outside 1..6 takes the feet's boxes.
Bytes BuildHumanPart(int nPart) {
    const std::vector<SampleBone>& vBones = SampleHumanBones();
    // Boxes around the bind positions of the bones each part follows.
    auto Box = [&](uint32_t uId, float hx, float hy, float hz, float dx, float dy, float dz) {
        float x = 0, y = 0, z = 0;
        BindPosition(vBones, uId, x, y, z);
        return SkinBox{uId, hx, hy, hz, x + dx, y + dy, z + dz};
    };
    std::vector<SkinBox> vBoxes;
    bool b32Bit = false;
    switch (nPart) {
    case 1: // head
        vBoxes = {Box(4, 0.05f, 0.05f, 0.05f, 0, 0.05f, 0), Box(5, 0.11f, 0.12f, 0.11f, 0, 0.1f, 0)};
        break;
    case 2: // body, stored with 32-bit indices
        vBoxes = {Box(1, 0.16f, 0.08f, 0.1f, 0, 0.04f, 0), Box(2, 0.15f, 0.12f, 0.09f, 0, 0.12f, 0),
                  Box(3, 0.19f, 0.12f, 0.11f, 0, 0.1f, 0)};
        b32Bit = true;
        break;
    case 3: // legs
        for (uint32_t uId : {9u, 10u, 12u, 13u}) {
            // Half height 0.21 with an offset of -0.21 makes the box hang from its joint, from the
            // bone's position down to 0.42 below it.
            vBoxes.push_back(Box(uId, 0.06f, 0.21f, 0.06f, 0, -0.21f, 0));
        }
        break;
    case 4: // arms
        // Offsets equal to the half length let a box start at its joint: bone 16 reaches 0.28
        // along +x, bone 22 as far along -x.
        vBoxes = {Box(16, 0.14f, 0.05f, 0.05f, 0.14f, 0, 0), Box(17, 0.12f, 0.045f, 0.045f, 0.12f, 0, 0),
                  Box(22, 0.14f, 0.05f, 0.05f, -0.14f, 0, 0), Box(23, 0.12f, 0.045f, 0.045f, -0.12f, 0, 0)};
        break;
    case 5: // hands
        vBoxes = {Box(19, 0.05f, 0.035f, 0.04f, 0.03f, 0, 0), Box(25, 0.05f, 0.035f, 0.04f, -0.03f, 0, 0)};
        break;
    default: // feet
        vBoxes = {Box(11, 0.055f, 0.04f, 0.11f, 0, 0, 0.04f), Box(14, 0.055f, 0.04f, 0.11f, 0, 0, 0.04f)};
        break;
    }
    SkinMeshDesc meshDesc = BuildSkinBoxes(vBoxes, vBones, b32Bit);
    // Each part rides a frame of its own (a frame carries one mesh; the hand frames carry the weapons).
    static const uint32_t s_aCarrierFrames[7] = {1, 1, 2, 9, 16, 18, 11};
    // Index 0 of the table is the fallback for part numbers out of range, so they ride frame 1.
    meshDesc.dwParentFrame = s_aCarrierFrames[nPart >= 1 && nPart <= 6 ? nPart : 0];
    return BuildSkinMeshFile(meshDesc);
}

// Writes the header, all range records, all picture names, then the indices and the vertices. The
// names form a table of their own in the order of the ranges. Both data blocks are preceded by
// their length in bytes, not in elements: one box has 36 indices and stores 72.
Bytes BuildStaticMeshFile(const StaticMeshDesc& rDesc) {
    Bytes v;
    PutU32(v, rDesc.dwFVF);
    PutU32(v, rDesc.dwVertexSize);
    PutU32(v, uint32_t(rDesc.vRanges.size()));
    for (size_t i = 0; i < rDesc.vRanges.size(); ++i) {
        const StaticRange& r = rDesc.vRanges[i];
        for (uint32_t dw : {uint32_t(i), r.uFaceStart, r.uFaceCount, r.uVertexStart, r.uVertexCount}) {
            PutU32(v, dw);
        }
    }
    for (const StaticRange& r : rDesc.vRanges) {
        // The name field has a fixed 11 bytes. Shorter names are padded with zeros, longer ones
        // are cut, and one of exactly 11 characters, such as "sword01.tga", has no terminator.
        char szField[11] = {};
        std::memcpy(szField, r.strPicture.data(), r.strPicture.size() < 11 ? r.strPicture.size() : 11);
        v.insert(v.end(), szField, szField + 11);
    }
    PutU32(v, uint32_t(rDesc.vIndices.size() * 2));
    for (uint16_t w : rDesc.vIndices) {
        v.push_back(uint8_t(w));
        v.push_back(uint8_t(w >> 8));
    }
    PutU32(v, uint32_t(rDesc.vVertices.size()));
    v.insert(v.end(), rDesc.vVertices.begin(), rDesc.vVertices.end());
    return v;
}

StaticRange AddBox(StaticMeshDesc& rDesc, float x0, float y0, float z0, float x1, float y1, float z1,
                   const std::string& strPicture, uint32_t dwColor) {
    std::vector<uint32_t> vIndices;
    for (uint32_t q = 0; q < 24; q += 4) {
        AddQuadIndices(vIndices, q);
    }
    return AddCorners(rDesc, BoxCorners(x0, y0, z0, x1, y1, z1), vIndices, strPicture, dwColor);
}

// Builds a closed cylinder as one range; nSides has to be at least 3 to enclose a volume. With 8
// sides it has 18 side and 18 cap vertices, and 16 + 16 triangles.
StaticRange AddCylinder(StaticMeshDesc& rDesc, float fRadius, float y0, float y1, int nSides,
                        const std::string& strPicture, bool bAlongZ, uint32_t dwColor) {
    std::vector<Corner> vCorners;
    std::vector<uint32_t> vIndices;
    const float kTwoPi = 6.2831853f;
    // Runs to nSides inclusive: the last pair repeats the first position with u = 1, so the
    // picture wraps round once instead of running backwards over the last side.
    for (int i = 0; i <= nSides; ++i) {
        const float a = kTwoPi * float(i) / float(nSides);
        const float c = std::cos(a);
        const float s = std::sin(a);
        const float u = float(i) / float(nSides);
        vCorners.push_back(Corner{fRadius * c, y0, fRadius * s, c, 0, s, u, 1});
        vCorners.push_back(Corner{fRadius * c, y1, fRadius * s, c, 0, s, u, 0});
    }
    for (int i = 0; i < nSides; ++i) {
        const uint32_t b = uint32_t(2 * i);
        for (uint32_t k : {b, b + 1, b + 3, b, b + 3, b + 2}) {
            vIndices.push_back(k);
        }
    }
    // The two caps as fans around their centres.
    for (float y : {y0, y1}) {
        const uint32_t uCentre = uint32_t(vCorners.size());
        // The bottom cap is recognised by comparing with y0, so y0 and y1 must differ, or both
        // caps would face down.
        const float ny = y == y0 ? -1.0f : 1.0f;
        vCorners.push_back(Corner{0, y, 0, 0, ny, 0, 0.5f, 0.5f});
        for (int i = 0; i < nSides; ++i) {
            const float a = kTwoPi * float(i) / float(nSides);
            vCorners.push_back(Corner{fRadius * std::cos(a), y, fRadius * std::sin(a), 0, ny, 0,
                                      0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < nSides; ++i) {
            const uint32_t a = uCentre + 1 + uint32_t(i);
            // The rim has no repeated vertex here, so the remainder leads the last triangle back
            // to the first rim vertex.
            const uint32_t b = uCentre + 1 + uint32_t((i + 1) % nSides);
            // The caps look in opposite directions, so their triangles are wound in opposite
            // orders.
            if (y == y0) {
                vIndices.insert(vIndices.end(), {uCentre, a, b});
            } else {
                vIndices.insert(vIndices.end(), {uCentre, b, a});
            }
        }
    }
    if (bAlongZ) {
        // A quarter turn about x: y becomes z, z becomes -y.
        for (Corner& c : vCorners) {
            // This is a rotation, not a mirroring, so the triangles keep their winding and the
            // indices need no change.
            c = Corner{c.x, -c.z, c.y, c.nx, -c.nz, c.ny, c.u, c.v};
        }
    }
    return AddCorners(rDesc, vCorners, vIndices, strPicture, dwColor);
}

StaticMeshDesc SampleSwordDesc() {
    StaticMeshDesc desc;
    // Static meshes stand along z (the draws turn z up): the blade's flat side faces -y.
    AddBox(desc, -0.035f, -0.008f, 0.0f, 0.035f, 0.008f, 0.9f, "sword01.tga");
    // The grip and the cross guard share one range, its picture named with a folder of its own.
    AddBox(desc, -0.02f, -0.02f, -0.2f, 0.02f, 0.02f, 0.0f, "t\\grip01.b");
    const StaticRange guard = AddBox(desc, -0.11f, -0.03f, -0.01f, 0.11f, 0.03f, 0.03f, "t\\grip01.b");
    // Drops the guard's record but keeps its geometry, then extends the grip's record over it, to
    // 24 faces and 48 vertices. This works because the guard was added directly after the grip and
    // so continues its faces and vertices.
    desc.vRanges.pop_back();
    desc.vRanges.back().uFaceCount += guard.uFaceCount;
    desc.vRanges.back().uVertexCount += guard.uVertexCount;
    return desc;
}

} // namespace sampledata
