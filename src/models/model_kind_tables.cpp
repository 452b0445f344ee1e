// The model tables' kind and class columns; the model subsystem fills in the further words with its meshes.
#include "models/model_kind_tables.h"

#include <iterator>

const ModelClassRecord g_aModelClassRecords[] = {
    {15, 87, {}},   {16, 88, {}},   {17, 89, {}},   {18, 90, {}},   {19, 91, {}},   {58, 92, {}},   {98, 93, {}},
    {99, 94, {}},   {200, 95, {}},  {201, 96, {}},  {202, 97, {}},  {203, 98, {}},  {204, 99, {}},  {205, 100, {}},
    {206, 101, {}}, {207, 102, {}}, {208, 103, {}}, {209, 104, {}}, {210, 105, {}}, {211, 106, {}}, {212, 107, {}},
    {213, 108, {}}, {214, 109, {}}, {215, 110, {}}, {216, 111, {}}, {217, 112, {}}, {218, 113, {}}, {219, 114, {}},
    {220, 115, {}}, {221, 116, {}}, {222, 117, {}}, {223, 118, {}}, {224, 119, {}}, {225, 120, {}}, {226, 121, {}},
    {227, 122, {}}, {228, 123, {}}, {229, 124, {}}, {230, 125, {}}, {231, 126, {}}, {232, 127, {}}, {233, 128, {}},
    {234, 129, {}}, {235, 130, {}}, {236, 131, {}}, {237, 132, {}}, {238, 133, {}}, {239, 134, {}}, {240, 135, {}},
    {241, 136, {}}, {242, 137, {}}, {243, 138, {}}, {244, 139, {}}, {245, 140, {}}, {246, 141, {}}, {249, 144, {}},
    {250, 145, {}}, {251, 146, {}}, {252, 147, {}}, {253, 148, {}}, {254, 149, {}}, {255, 150, {}},
};
const size_t g_uModelClassRecordCount = std::size(g_aModelClassRecords);

const RideModelClassRecord g_aRideModelClassRecords[] = {
    {88, 77, {}}, {89, 78, {}}, {90, 79, {}}, {91, 80, {}}, {92, 81, {}},
    {93, 82, {}}, {94, 83, {}}, {95, 84, {}}, {96, 85, {}}, {97, 86, {}},
};
const size_t g_uRideModelClassRecordCount = std::size(g_aRideModelClassRecords);

namespace {

// The tilt values of these kinds come with the model tables; until then no kind is a steep-ride kind.
const AttachmentTilt g_aAttachmentTilts[] = {
    {88, 0}, {89, 0}, {90, 0}, {91, 0}, {92, 0}, {93, 0}, {94, 0}, {95, 0}, {96, 0}, {97, 0},
};

} // namespace

const AttachmentTilt* FindAttachmentTilt(int32_t nModelKind) {
    for (const AttachmentTilt& rTilt : g_aAttachmentTilts) {
        if (rTilt.m_nModelKind == nModelKind) {
            return &rTilt;
        }
    }
    return nullptr;
}
