// PaletteSubset: one run of triangles of a split skin mesh, drawn with its own bone slots.
#pragma once
#include <cstdint>

constexpr uint32_t kSubsetBoneSlots = 26;

struct PaletteSubset {
    uint32_t m_nStartIndex = 0;     // first index in the rebuilt 16-bit index buffer
    uint32_t m_nPrimitiveCount = 0; // triangles
    uint32_t m_nBaseVertex = 0;     // the subset's indices count from this vertex
    uint32_t m_nVertexCount = 0;
    uint32_t m_nBoneCount = 0;            // bone slots in use
    uint8_t m_aBones[kSubsetBoneSlots] = {}; // palette index of each slot
};
