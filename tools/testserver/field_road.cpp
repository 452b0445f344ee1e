// The field road's checks of the client's field reports.
#include "testserver/field_road.h"

#include <cstdio>
#include <cstring>

namespace testserver {

namespace {

// Checks region reports and keeps the valid regions in order of arrival. A wrong size or region
// ends the check with a FAULT line and no record. A wrong id is only noted, so one message can
// give a FAULT line and still be recorded.
constexpr uint16_t kRegionReportType = 657;
constexpr size_t kRegionReportSize = 16;
constexpr int32_t kLastRegion = 4;

uint16_t U16(const std::vector<uint8_t>& v, size_t uOffset) {
    return static_cast<uint16_t>(v[uOffset] | (v[uOffset + 1] << 8));
}

// Placeholders must be %ld, as both values are passed on as long.
std::string Line(const char* szFormat, long nA, long nB = 0) {
    char sz[128];
    std::snprintf(sz, sizeof(sz), szFormat, nA, nB);
    return sz;
}

} // namespace

std::vector<std::string> FieldRoad::Handle(const std::vector<uint8_t>& vMessage) {
    std::vector<std::string> vLines;
    if (vMessage.size() < 12 || U16(vMessage, 4) != kRegionReportType) {
        return vLines;
    }
    if (vMessage.size() != kRegionReportSize) {
        vLines.push_back(Line("FAULT region report of %ld bytes, not 16", long(vMessage.size())));
        return vLines;
    }
    if (U16(vMessage, 6) != m_wClientId) {
        vLines.push_back(Line("FAULT region report with id %ld, not %ld", U16(vMessage, 6), m_wClientId));
    }
    int32_t nRegion = 0;
    std::memcpy(&nRegion, vMessage.data() + 12, 4);
    // The region is read as signed, so the bytes FF FF FF FF become -1 and fail the lower bound.
    if (nRegion < 0 || nRegion > kLastRegion) {
        vLines.push_back(Line("FAULT region report with region %ld, not 0 to 4", nRegion));
        return vLines;
    }
    m_vRegions.push_back(nRegion);
    vLines.push_back(Line("region report %ld", nRegion));
    return vLines;
}

} // namespace testserver
