// The bone tracking table.
#include "effects/fx3d_bones.h"

#include "core/game_clock.h"

namespace {
// All owners share this table. An empty record has a null owner and time 0, the lowest value, so
// the age search prefers it to records stamped later.
Fx3DBoneRecord s_aRecords[kFxBoneRecords];
} // namespace

// A record made here still has time 0, so the caller must stamp it, as StoreFx3DBonePosition does,
// or it stays among the first to be taken over.
Fx3DBoneRecord* FindBoneTrack(const KXObject* pOwner, bool bCreate) {
    Fx3DBoneRecord* pOldest = &s_aRecords[0];
    for (Fx3DBoneRecord& r : s_aRecords) {
        if (pOwner != nullptr && r.m_pOwner == pOwner) {
            return &r;
        }
        if (r.m_dwTime < pOldest->m_dwTime) {
            pOldest = &r;
        }
    }
    if (!bCreate || pOwner == nullptr) {
        return nullptr;
    }
    *pOldest = Fx3DBoneRecord{};
    pOldest->m_pOwner = pOwner;
    return pOldest;
}

void StoreFx3DBonePosition(const KXObject* pOwner, int32_t nBoneId, float x, float y, float z) {
    // A negative bone id from a skeleton file must not write before the arrays.
    if (pOwner == nullptr || nBoneId < 0 || nBoneId >= kFxBoneSlots) {
        return;
    }
    // Not null here, since the owner was checked above and creation is asked for.
    Fx3DBoneRecord* pRecord = FindBoneTrack(pOwner, true);
    pRecord->m_dwTime = GetGameTimeNow();
    pRecord->m_aPositions[nBoneId] = Vector3{x, y, z};
    pRecord->m_abValid[nBoneId] = 1;
}

const Fx3DBoneRecord* FindFx3DBoneRecord(const KXObject* pOwner) {
    return FindBoneTrack(pOwner, false);
}

void ForgetFx3DBoneRecord(const KXObject* pOwner) {
    if (Fx3DBoneRecord* p = FindBoneTrack(pOwner, false)) {
        *p = Fx3DBoneRecord{};
    }
}

void ResetFx3DBoneTracks() {
    for (Fx3DBoneRecord& r : s_aRecords) {
        r = Fx3DBoneRecord{};
    }
}
