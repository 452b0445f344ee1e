// The bone tracking table of the text-defined effects: world positions of up to 64 bones of 32 models,
// reused by age, that bone-anchored layers follow.
#pragma once
#include <cstdint>

#include "models/vector3.h"

class KXObject;

constexpr int kFxBoneSlots = 64;
constexpr int kFxBoneRecords = 32;

struct Fx3DBoneRecord {
    const KXObject* m_pOwner = nullptr;
    uint32_t m_dwTime = 0;
    Vector3 m_aPositions[kFxBoneSlots];
    uint8_t m_abValid[kFxBoneSlots] = {};
};

// The owner's record; with bCreate, the record stored longest ago is taken over and cleared when none is.
Fx3DBoneRecord* FindBoneTrack(const KXObject* pOwner, bool bCreate);
// Stores a bone's world position for slots 0..63 (others are ignored).
void StoreFx3DBonePosition(const KXObject* pOwner, int32_t nBoneId, float x, float y, float z);
// The owner's record, or null; and clearing it when the owner goes.
const Fx3DBoneRecord* FindFx3DBoneRecord(const KXObject* pOwner);
void ForgetFx3DBoneRecord(const KXObject* pOwner);
// Empties the whole table.
void ResetFx3DBoneTracks();
