/*
 * Builds messages whose bytes depend only on the type, size and id asked for, so equal arguments
 * give equal messages. The stream builder repeats the single-message builder over a list of kinds.
 */
#include "sampledata/sample_field_dispatch.h"

#include <algorithm>

namespace sampledata {

namespace {
constexpr size_t kHeaderBytes = 12;
constexpr size_t kNameStride = 32;
} // namespace

Bytes BuildFieldMessage(uint16_t wType, size_t uSize, uint16_t wId) {
    Bytes v(std::max(uSize, kHeaderBytes), 0);
    // The size field holds 16 bits; a larger buffer keeps its full length but reports 65535.
    const size_t uField = std::min<size_t>(v.size(), 0xFFFF);
    v[0] = static_cast<uint8_t>(uField & 0xFF);
    v[1] = static_cast<uint8_t>(uField >> 8);
    v[4] = static_cast<uint8_t>(wType & 0xFF);
    v[5] = static_cast<uint8_t>(wType >> 8);
    v[6] = static_cast<uint8_t>(wId & 0xFF);
    v[7] = static_cast<uint8_t>(wId >> 8);
    for (size_t u = kHeaderBytes; u < v.size(); ++u) {
        const size_t uInName = (u - kHeaderBytes) % kNameStride;
        // The first zero falls at 12 + 31 = 43.
        v[u] = uInName == kNameStride - 1 ? 0 : static_cast<uint8_t>('a' + (u % 26));
    }
    // Runs after the letters, which would overwrite these fields; messages of 16 bytes or less
    // keep the letters.
    if (v.size() > 16) {
        v[12] = 2;
        v[13] = 0;
        v[14] = 3;
        v[15] = 0;
        v[16] = 1;
    }
    return v;
}

std::vector<Bytes> BuildFieldMessageStream(const std::vector<std::pair<uint16_t, size_t>>& vKinds, int nCount) {
    std::vector<Bytes> v;
    if (vKinds.empty()) {
        return v;
    }
    for (int i = 0; i < nCount; ++i) {
        const auto& [wType, uSize] = vKinds[static_cast<size_t>(i) % vKinds.size()];
        v.push_back(BuildFieldMessage(wType, uSize, static_cast<uint16_t>(1 + i % 999)));
    }
    return v;
}

} // namespace sampledata
