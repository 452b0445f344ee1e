// The sample guild emblem picture.
#include "sampledata/sample_guild_emblem.h"

namespace sampledata {
namespace {

// Stores the low byte first, the order a bitmap file needs whatever the host's own order is.
// Nothing checks the bounds here, so uAt + 1 must lie inside v.
void Put16(Bytes& v, size_t uAt, uint32_t u) {
    v[uAt] = uint8_t(u);
    v[uAt + 1] = uint8_t(u >> 8);
}
void Put32(Bytes& v, size_t uAt, uint32_t u) {
    Put16(v, uAt, u & 0xFFFF);
    Put16(v, uAt + 2, u >> 16);
}

} // namespace

Bytes BuildGuildEmblemBitmap(uint32_t dwLeft, uint32_t dwRight, bool bPadded) {
    constexpr int kWidth = 16;
    constexpr int kHeight = 12;
    constexpr uint32_t kPixelBytes = kWidth * kHeight * 3;
    // The pixels start after 54 bytes of headers, 14 for the file and 40 for the picture. With
    // bPadded the size is 54 + 576 + 2 = 632, and the two extra bytes are zeros after the last
    // row.
    const uint32_t uFileSize = 54 + kPixelBytes + (bPadded ? 2 : 0);
    Bytes v(uFileSize, 0);
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, uFileSize);
    Put32(v, 10, 54);
    Put32(v, 14, 40);
    Put32(v, 18, kWidth);
    Put32(v, 22, kHeight);
    Put16(v, 26, 1);
    Put16(v, 28, 24);
    // Counts the pixels alone, so it stays 576 when bPadded makes the file longer.
    Put32(v, 34, kPixelBytes);
    // Rows of 48 bytes need no padding; pixels are blue, green, red.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t dw = x < kWidth / 2 ? dwLeft : dwRight;
            const size_t uAt = 54 + size_t(y * kWidth + x) * 3;
            v[uAt] = uint8_t(dw);
            v[uAt + 1] = uint8_t(dw >> 8);
            v[uAt + 2] = uint8_t(dw >> 16);
        }
    }
    return v;
}

Bytes BuildSampleGuildEmblem() {
    return BuildGuildEmblemBitmap(0xFF0000, 0xFFFFFF);
}

bool WriteGuildEmblemFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "guild" / kSampleEmblemFileName, BuildSampleGuildEmblem());
}

} // namespace sampledata
