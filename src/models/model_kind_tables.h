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

// The row of an extra-mount model type (88 to 97), or null for other types; the camera's mounted pitch cap
// tests its camera flag.
struct ExtraMountModel;
using AttachmentTilt = ExtraMountModel;
const ExtraMountModel* FindAttachmentTilt(int32_t nModelType);
