// The skeleton table and the release of its loaded buffers.
#include "models/skeleton_defs.h"

SkeletonDef g_aSkeletonDefs[kSkeletonDefCount];

void FreeSkeletonDefBuffers(int nCount) {
    for (int i = 0; i < nCount && i < kSkeletonDefCount; ++i) {
        for (uint8_t*& pBuffer : g_aSkeletonDefs[i].m_apBuffers) {
            delete[] pBuffer;
            pBuffer = nullptr;
        }
    }
}
