// The two fixed model tables searched by item class (each record begins with the model kind and the
// item class; the further words describe the model), and the fixed tilt entries of the ridden models.
#pragma once
#include <cstddef>
#include <cstdint>

// Classes 87..150.
struct ModelClassRecord {
    int32_t m_nModelKind;
    int32_t m_nItemClass;
    int32_t m_anModelWords[4];
};
static_assert(sizeof(ModelClassRecord) == 24);

// Classes 77..86 (model kinds 88..97).
struct RideModelClassRecord {
    int32_t m_nModelKind;
    int32_t m_nItemClass;
    int32_t m_anModelWords[5];
};
static_assert(sizeof(RideModelClassRecord) == 28);

extern const ModelClassRecord g_aModelClassRecords[];
extern const size_t g_uModelClassRecordCount;
extern const RideModelClassRecord g_aRideModelClassRecords[];
extern const size_t g_uRideModelClassRecordCount;

// The fixed tilt entry of a ridden model kind (88 to 97); the camera's mounted pitch cap tests the flag.
struct AttachmentTilt {
    int32_t m_nModelKind;
    int32_t m_nFlag; // non-zero: a steep-ride kind
};
// The first entry whose kind matches, or null for other kinds.
const AttachmentTilt* FindAttachmentTilt(int32_t nModelKind);
