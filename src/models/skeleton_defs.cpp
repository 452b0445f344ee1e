// The skeleton tables, their release and the motion slot fills by model type.
#include "models/skeleton_defs.h"

#include <cstring>

#include "rules/client_log.h"

SkeletonDef g_aSkeletonDefs[kSkeletonDefCount];
uint32_t g_aAnimationBytes[kSkeletonDefCount];
int16_t g_aMotionSlots[kMotionSlotTypes][kMotionSlotGroups][kMotionSlotVariants];

void SkeletonDef::Clear() {
    std::memset(m_szName, 0, sizeof(m_szName));
    m_nBoneCount = 0;
    m_nPartCount = 0;
    m_pBoneRecords.reset();
    m_nMotionCount = 0;
    std::memset(m_aFrameCounts, 0, sizeof(m_aFrameCounts));
    m_nBonesPerFrame = 0;
    m_pMatrices.reset();
    m_pRotations.reset();
}

void FreeSkeletonDefBuffers() {
    for (SkeletonDef& rDef : g_aSkeletonDefs) {
        rDef.m_pBoneRecords.reset();
        rDef.m_pMatrices.reset();
        rDef.m_pRotations.reset();
    }
}

namespace {

using SlotRow = int16_t[kMotionSlotVariants];

void CopyRowZeroDown(SlotRow* aRows) {
    for (int g = 1; g < kMotionSlotGroups; ++g) {
        std::memcpy(aRows[g], aRows[0], sizeof(SlotRow));
    }
}

void FillRun(SlotRow& rRow, int nFrom, int nTo, int16_t nMotion) {
    for (int v = nFrom; v <= nTo; ++v) {
        rRow[v] = nMotion;
    }
}

// The runs of variants that one file stands for, shared by the two player model types.
void FillPlayerRuns(SlotRow& rRow, int v, int16_t nMotion) {
    if (v >= 4 && v <= 8) {
        FillRun(rRow, v + 1, 9, nMotion);
    }
    if (v >= 25 && v <= 28) {
        FillRun(rRow, v + 1, 29, nMotion);
    }
}

} // namespace

bool EnterMotionSlot(int nType, uint32_t uFileNumber, int16_t nMotion) {
    if (nType < 0 || nType >= kMotionSlotTypes) {
        return true;
    }
    // Every type keeps to its own 60 rows: a group outside them would land in a row of the next or the
    // previous model type and overwrite its motions, depending on the order of the list.
    const int64_t g = int64_t(uFileNumber / 100) - 1;
    const int64_t v = int64_t(uFileNumber % 100) - 1;
    if (v < 0 || v >= kMotionSlotVariants || g < 0 || g >= kMotionSlotGroups) {
        WriteLogLine("Invalid animation index %d in list %d\r\n", static_cast<int>(uFileNumber), nType);
        return false;
    }
    SlotRow* aRows = g_aMotionSlots[nType];
    SlotRow& rRow = aRows[g];
    rRow[v] = nMotion;
    const int nVariant = int(v);
    switch (nType) {
    case 0:
        FillPlayerRuns(rRow, nVariant, nMotion);
        if (g >= 12) {
            for (int k : {11, 12, 14}) {
                rRow[k] = aRows[11][k];
            }
        }
        if (uFileNumber == 138) {
            CopyRowZeroDown(aRows);
        }
        break;
    case 1:
        FillPlayerRuns(rRow, nVariant, nMotion);
        if (g == 2 && nVariant == 4) {
            std::memcpy(aRows[2], aRows[1], 4 * sizeof(int16_t));
        }
        if (uFileNumber == 137) {
            CopyRowZeroDown(aRows);
        }
        break;
    case 2:
        if (nVariant == 3) {
            rRow[4] = nMotion;
        }
        if (uFileNumber == 307) {
            std::memcpy(aRows[3], aRows[2], sizeof(SlotRow));
        }
        if (uFileNumber == 107) {
            CopyRowZeroDown(aRows);
        }
        break;
    case 3:
        if (uFileNumber == 108) {
            CopyRowZeroDown(aRows);
        }
        break;
    case 4:
        if (nVariant == 3) {
            rRow[4] = nMotion;
        }
        if (uFileNumber == 108) {
            CopyRowZeroDown(aRows);
        }
        break;
    default: // 5
        if (uFileNumber == 111) {
            CopyRowZeroDown(aRows);
        }
        break;
    }
    return true;
}
