// The skeleton table the mesh manager loads (the part the application's shut-down frees): 256 records,
// each of the first 100 holding three loaded buffers.
#pragma once
#include <cstdint>

constexpr int kSkeletonDefCount = 256;
constexpr int kSkeletonDefsWithBuffers = 100;
constexpr int kSkeletonBuffers = 3;

struct SkeletonDef {
    // Owned; made with new[] by the loader, freed by FreeSkeletonDefBuffers.
    uint8_t* m_apBuffers[kSkeletonBuffers] = {};
};

extern SkeletonDef g_aSkeletonDefs[kSkeletonDefCount];

// Frees the three buffers of each of the first nCount records and clears them.
void FreeSkeletonDefBuffers(int nCount);
