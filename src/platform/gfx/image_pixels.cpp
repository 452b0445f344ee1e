// Texel conversion between 0xAARRGGBB and the stored formats, DXT1/3/5 decoding, and the resampling
// filters (none, point, linear, triangle, box) of the D3DX loader.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/format_info.h"
#include "platform/gfx/image_codec.h"

namespace plat {
namespace {

// Five bits of 16 become 0x80, then 0x80 | 0x04 = 0x84; 31 becomes 0xF8 | 0x07 = 0xFF. The value
// must fit in uBits, and uBits must not exceed 8 or the first shift goes negative.
inline uint32_t Expand(uint32_t v, uint32_t uBits) {
    // Bit replication: the top bits of the value fill the low bits, so 0 and the maximum map exactly.
    if (uBits == 0) {
        return 0;
    }
    uint32_t r = v << (8 - uBits);
    for (uint32_t s = uBits; s < 8; s += uBits) {
        r |= r >> uBits;
    }
    return r & 0xFF;
}

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The 5-6-5 fields expand with full alpha; DXT endpoints and R5G6B5 texels share this.
inline uint32_t Rgb565(uint16_t c) {
    return Argb(0xFF, Expand(c >> 11, 5), Expand((c >> 5) & 0x3F, 6), Expand(c & 0x1F, 5));
}

inline uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Decodes the 8-byte colour part of a DXT block: two 5-6-5 endpoints, then sixteen 2-bit indices,
// lowest bits first, in row order. aOut is filled with ARGB texels, index 0 being the top left.
void ColorBlock(const uint8_t* p, bool bAllowTransparent, uint32_t aOut[16]) {
    const uint16_t c0 = Le16(p), c1 = Le16(p + 2);
    const uint32_t k0 = Rgb565(c0), k1 = Rgb565(c1);
    uint32_t aPalette[4];
    aPalette[0] = k0;
    aPalette[1] = k1;
    // Weighted mean of each colour byte, rounded by adding half the divisor. Channels of 255 and 0
    // mixed 2:1 give (510 + 1) / 3 = 170. The loop stops before the alpha byte, which is set to
    // opaque instead.
    auto Mix = [](uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t d) {
        uint32_t r = 0;
        for (int s = 0; s < 24; s += 8) {
            const uint32_t ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
            r |= ((ca * wa + cb * wb + d / 2) / d) << s;
        }
        return r | 0xFF000000u;
    };
    // In DXT1 the order of the raw 16-bit endpoints selects the mode: c0 > c1 gives four opaque
    // colours, otherwise three colours and a transparent one. The comparison must use c0 and c1,
    // not the expanded colours. Blocks with separate alpha use four colours whatever the order.
    if (c0 > c1 || !bAllowTransparent) {
        aPalette[2] = Mix(k0, k1, 2, 1, 3);
        aPalette[3] = Mix(k0, k1, 1, 2, 3);
    } else {
        aPalette[2] = Mix(k0, k1, 1, 1, 2);
        aPalette[3] = 0; // transparent black
    }
    const uint32_t uIndices = Le32(p + 4);
    for (int i = 0; i < 16; ++i) {
        aOut[i] = aPalette[(uIndices >> (2 * i)) & 3];
    }
}

// Decodes the 8-byte alpha part of DXT4 and DXT5 blocks: two endpoints, then sixteen 3-bit indices
// into a palette of eight.
void Dxt5Alpha(const uint8_t* p, uint32_t aAlpha[16]) {
    const uint32_t a0 = p[0], a1 = p[1];
    uint32_t aPalette[8] = {a0, a1};
    // With a0 > a1 six values lie between the endpoints: 255 and 0 give (6 * 255 + 3) / 7 = 219
    // for the first. Otherwise, equal endpoints included, only four do, and the last two entries
    // are fixed at 0 and 255.
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i) {
            aPalette[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
        }
    } else {
        for (uint32_t i = 1; i < 5; ++i) {
            aPalette[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        }
        aPalette[6] = 0;
        aPalette[7] = 255;
    }
    // The indices take 48 bits and cross byte borders, so all six bytes are joined in a 64-bit
    // value before 3 bits at a time are taken.
    uint64_t uBits = 0;
    for (int i = 0; i < 6; ++i) {
        uBits |= static_cast<uint64_t>(p[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        aAlpha[i] = aPalette[(uBits >> (3 * i)) & 7];
    }
}

} // namespace

bool DecodeDxt(D3DFORMAT eFormat, const uint8_t* pBlocks, size_t uBytes, uint32_t uWidth, uint32_t uHeight,
               ArgbImage& out) {
    const uint32_t uBlock = FormatUnitBytes(eFormat);
    // Sides round up to whole blocks: a 5 x 5 level has 2 x 2 blocks, and a 1 x 1 level still
    // takes one.
    const uint32_t uAcross = (uWidth + 3) / 4, uDown = (uHeight + 3) / 4;
    // The product is 64-bit so that large sizes cannot wrap and pass the test. On failure out is
    // left untouched.
    if (!IsBlockCompressed(eFormat) || static_cast<uint64_t>(uAcross) * uDown * uBlock > uBytes) {
        return false;
    }
    out.uWidth = uWidth;
    out.uHeight = uHeight;
    out.vTexels.assign(static_cast<size_t>(uWidth) * uHeight, 0);
    for (uint32_t by = 0; by < uDown; ++by) {
        for (uint32_t bx = 0; bx < uAcross; ++bx) {
            // Blocks follow each other without row padding, left to right and then down.
            const uint8_t* p = pBlocks + (static_cast<size_t>(by) * uAcross + bx) * uBlock;
            uint32_t aTexel[16];
            if (eFormat == D3DFMT_DXT1) {
                ColorBlock(p, true, aTexel);
            } else {
                // In DXT2 to DXT5 the first 8 bytes hold alpha and the colour part follows; a DXT1
                // block is the colour part alone.
                ColorBlock(p + 8, false, aTexel);
                uint32_t aAlpha[16];
                if (eFormat == D3DFMT_DXT2 || eFormat == D3DFMT_DXT3) {
                    for (int i = 0; i < 16; ++i) {
                        // Explicit alpha is four bits a texel, low nibble first: texel 3 is the
                        // high nibble of byte 1. A nibble of 0xA expands to 0xAA.
                        aAlpha[i] = Expand((p[i / 2] >> (4 * (i & 1))) & 0xF, 4);
                    }
                } else {
                    Dxt5Alpha(p, aAlpha);
                }
                for (int i = 0; i < 16; ++i) {
                    aTexel[i] = (aTexel[i] & 0x00FFFFFFu) | (aAlpha[i] << 24);
                }
            }
            for (uint32_t y = 0; y < 4; ++y) {
                for (uint32_t x = 0; x < 4; ++x) {
                    const uint32_t px = bx * 4 + x, py = by * 4 + y;
                    // Blocks at the right and bottom edges can reach past the level. Their extra
                    // texels are dropped here, which also keeps the write inside vTexels.
                    if (px < uWidth && py < uHeight) {
                        out.vTexels[static_cast<size_t>(py) * uWidth + px] = aTexel[y * 4 + x];
                    }
                }
            }
        }
    }
    return true;
}

// Gate for PackTexels and the uncompressed path of UnpackTexels. A format added here needs a case
// in both of their switches, or they return false at the first texel. DXT formats are absent since
// nothing here packs them, though UnpackTexels reads them.
bool CanConvertFormat(D3DFORMAT e) {
    switch (e) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_L8:
    case D3DFMT_A8:
    case D3DFMT_A8L8:
        return true;
    default:
        return false;
    }
}

// Covers more formats than CanConvertFormat, so a true result does not mean that the texels can be
// converted. DXT1 counts as having alpha because its blocks can hold transparent texels.
bool FormatHasAlpha(D3DFORMAT e) {
    switch (e) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8:
    case D3DFMT_A8L8:
    case D3DFMT_A8P8:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return true;
    default:
        return false;
    }
}

namespace {

// The weights add up to 10000, so white stays 255, and 5000 rounds to nearest. Pure red gives (255
// * 2126 + 5000) / 10000 = 54.
inline uint32_t Luma(uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return (r * 2126 + g * 7152 + b * 722 + 5000) / 10000;
}

// Rounds an 8-bit channel to n bits.
inline uint32_t Narrow(uint32_t v, uint32_t uBits) {
    // For 128 and 5 bits this is (128 * 31 + 127) / 255 = 16. Rounding rather than cutting low
    // bits keeps values that Expand produced stable: 16 expands to 132, which narrows to 16 again.
    return (v * ((1u << uBits) - 1) + 127) / 255;
}

} // namespace

// Builds each texel as an integer v and writes its low uBytes bytes, lowest first, so the result
// does not depend on the byte order of the machine. pDest must hold uPitch bytes for each row
// before the last and a full row of texels there; padding bytes between rows are not written.
bool PackTexels(const ArgbImage& src, D3DFORMAT eFormat, uint8_t* pDest, uint32_t uPitch) {
    if (!CanConvertFormat(eFormat)) {
        return false;
    }
    for (uint32_t y = 0; y < src.uHeight; ++y) {
        uint8_t* pRow = pDest + static_cast<size_t>(y) * uPitch;
        const uint32_t* pIn = src.vTexels.data() + static_cast<size_t>(y) * src.uWidth;
        for (uint32_t x = 0; x < src.uWidth; ++x) {
            const uint32_t c = pIn[x];
            const uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            uint32_t v = 0;
            // Two bytes is the default because most cases are 16-bit; those of another size set
            // their own.
            uint32_t uBytes = 2;
            switch (eFormat) {
            case D3DFMT_A8R8G8B8:
                v = c;
                uBytes = 4;
                break;
            case D3DFMT_X8R8G8B8:
                // Formats with unused alpha bits get them set to ones, so the data reads as opaque
                // even when taken as the matching alpha format.
                v = c | 0xFF000000u;
                uBytes = 4;
                break;
            case D3DFMT_A8B8G8R8:
                // Red and blue trade places by passing b in the red position; UnpackTexels undoes
                // it the same way.
                v = Argb(a, b, g, r);
                uBytes = 4;
                break;
            case D3DFMT_X8B8G8R8:
                v = Argb(0xFF, b, g, r);
                uBytes = 4;
                break;
            case D3DFMT_R8G8B8:
                v = c & 0xFFFFFF;
                uBytes = 3;
                break;
            case D3DFMT_R5G6B5:
                v = (Narrow(r, 5) << 11) | (Narrow(g, 6) << 5) | Narrow(b, 5);
                break;
            case D3DFMT_X1R5G5B5:
                v = 0x8000 | (Narrow(r, 5) << 10) | (Narrow(g, 5) << 5) | Narrow(b, 5);
                break;
            case D3DFMT_A1R5G5B5:
                // One bit of alpha is a threshold: 127 becomes transparent, 128 opaque.
                v = ((a >= 128 ? 1u : 0u) << 15) | (Narrow(r, 5) << 10) | (Narrow(g, 5) << 5) | Narrow(b, 5);
                break;
            case D3DFMT_A4R4G4B4:
                v = (Narrow(a, 4) << 12) | (Narrow(r, 4) << 8) | (Narrow(g, 4) << 4) | Narrow(b, 4);
                break;
            case D3DFMT_X4R4G4B4:
                v = 0xF000 | (Narrow(r, 4) << 8) | (Narrow(g, 4) << 4) | Narrow(b, 4);
                break;
            case D3DFMT_L8:
                v = Luma(c);
                uBytes = 1;
                break;
            case D3DFMT_A8:
                v = a;
                uBytes = 1;
                break;
            case D3DFMT_A8L8:
                v = (a << 8) | Luma(c);
                break;
            default:
                return false;
            }
            uint8_t* p = pRow + static_cast<size_t>(x) * uBytes;
            for (uint32_t i = 0; i < uBytes; ++i) {
                p[i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
    }
    return true;
}

// Inverse of PackTexels, with narrow channels widened by Expand, and also the entry for DXT data.
// Channels a format lacks are filled in: alpha as 0xFF, colour as black for A8.
bool UnpackTexels(const uint8_t* pSrc, uint32_t uPitch, D3DFORMAT eFormat, uint32_t uWidth, uint32_t uHeight,
                  ArgbImage& out) {
    if (IsBlockCompressed(eFormat)) {
        // For blocks uPitch is the size of one row of blocks and serves only to work out the byte
        // count. DecodeDxt steps through the blocks without a pitch, so the rows must be tightly
        // packed.
        return DecodeDxt(eFormat, pSrc, static_cast<size_t>(uPitch) * FormatRows(eFormat, uHeight), uWidth, uHeight,
                         out);
    }
    if (!CanConvertFormat(eFormat)) {
        return false;
    }
    const uint32_t uBytes = FormatUnitBytes(eFormat);
    out.uWidth = uWidth;
    out.uHeight = uHeight;
    out.vTexels.resize(static_cast<size_t>(uWidth) * uHeight);
    for (uint32_t y = 0; y < uHeight; ++y) {
        const uint8_t* pRow = pSrc + static_cast<size_t>(y) * uPitch;
        for (uint32_t x = 0; x < uWidth; ++x) {
            const uint8_t* p = pRow + static_cast<size_t>(x) * uBytes;
            uint32_t v = 0;
            for (uint32_t i = 0; i < uBytes; ++i) {
                v |= static_cast<uint32_t>(p[i]) << (8 * i);
            }
            uint32_t c = 0;
            switch (eFormat) {
            case D3DFMT_A8R8G8B8:
                c = v;
                break;
            case D3DFMT_X8R8G8B8:
            case D3DFMT_R8G8B8:
                c = v | 0xFF000000u;
                break;
            case D3DFMT_A8B8G8R8:
                c = Argb(v >> 24, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
                break;
            case D3DFMT_X8B8G8R8:
                c = Argb(0xFF, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
                break;
            case D3DFMT_R5G6B5:
                c = Rgb565(static_cast<uint16_t>(v));
                break;
            case D3DFMT_X1R5G5B5:
            case D3DFMT_A1R5G5B5:
                // X1R5G5B5 is opaque whatever its top bit holds; A1R5G5B5 turns the bit into 0xFF
                // or 0.
                c = Argb(eFormat == D3DFMT_X1R5G5B5 || (v & 0x8000) != 0 ? 0xFF : 0, Expand((v >> 10) & 0x1F, 5),
                         Expand((v >> 5) & 0x1F, 5), Expand(v & 0x1F, 5));
                break;
            case D3DFMT_A4R4G4B4:
            case D3DFMT_X4R4G4B4:
                c = Argb(eFormat == D3DFMT_X4R4G4B4 ? 0xFF : Expand(v >> 12, 4), Expand((v >> 8) & 0xF, 4),
                         Expand((v >> 4) & 0xF, 4), Expand(v & 0xF, 4));
                break;
            case D3DFMT_L8:
                c = Argb(0xFF, v, v, v);
                break;
            case D3DFMT_A8:
                c = Argb(v, 0, 0, 0);
                break;
            case D3DFMT_A8L8:
                c = Argb(v >> 8, v & 0xFF, v & 0xFF, v & 0xFF);
                break;
            default:
                return false;
            }
            out.vTexels[static_cast<size_t>(y) * uWidth + x] = c;
        }
    }
    return true;
}

namespace {

// One pass of a separable filter along x (bHorizontal) or y, from n source texels to m.
struct Tap {
    // Index of a source texel along the filtered axis, already clamped to the image, so the passes
    // in ResampleImage use it unchecked.
    uint32_t uIndex;
    float fWeight;
};

// Lists, for each of m target positions, the source texels and weights that make it up. Both n and
// m must be at least 1: m divides, and n - 1 would wrap. The weights of one position add up to 1
// apart from float rounding, so flat areas keep their value.
std::vector<std::vector<Tap>> BuildTaps(uint32_t n, uint32_t m, DWORD dwFilter) {
    std::vector<std::vector<Tap>> v(m);
    const double dScale = static_cast<double>(n) / m;
    for (uint32_t i = 0; i < m; ++i) {
        std::vector<Tap>& taps = v[i];
        const double dCentre = (i + 0.5) * dScale; // in source texel units
        if (dwFilter == D3DX_FILTER_POINT) {
            // The texel under the centre is taken: from 4 to 2 texels the centres are 1.0 and 3.0,
            // giving texels 1 and 3. The min guards the upper edge.
            taps.push_back({std::min<uint32_t>(static_cast<uint32_t>(dCentre), n - 1), 1.0f});
        } else if (dwFilter == D3DX_FILTER_LINEAR || (dwFilter == D3DX_FILTER_TRIANGLE && dScale <= 1.0)) {
            // Texel k has its centre at k + 0.5, so half a texel is taken off before splitting
            // into index and fraction. From 2 to 4 texels, position 1 has centre 0.75 and d =
            // 0.25: texel 0 weighs 0.75 and texel 1 weighs 0.25.
            const double d = dCentre - 0.5;
            const double dFloor = std::floor(d);
            const double f = d - dFloor;
            const int64_t k = static_cast<int64_t>(dFloor);
            // At position 0 of that example d is -0.25 and k is -1; both taps clamp to texel 0 and
            // their weights still add up to 1. The clamp needs signed values, hence int64_t.
            const uint32_t a = static_cast<uint32_t>(std::clamp<int64_t>(k, 0, n - 1));
            const uint32_t b = static_cast<uint32_t>(std::clamp<int64_t>(k + 1, 0, n - 1));
            taps.push_back({a, static_cast<float>(1.0 - f)});
            taps.push_back({b, static_cast<float>(f)});
        } else if (dwFilter == D3DX_FILTER_TRIANGLE) {
            // A tent as wide as the footprint on each side.
            const double dRadius = dScale;
            const int64_t lo = static_cast<int64_t>(std::floor(dCentre - dRadius));
            const int64_t hi = static_cast<int64_t>(std::ceil(dCentre + dRadius));
            double dSum = 0.0;
            for (int64_t k = lo; k <= hi; ++k) {
                // From 4 to 2 texels, position 0 has centre 1 and radius 2. Texels -1 to 2 weigh
                // 0.25, 0.75, 0.75 and 0.25, and texel 3 falls outside. After division by the sum
                // of 2, texel 0 holds 0.125 + 0.375, as texel -1 clamps onto it.
                const double w = 1.0 - std::fabs((k + 0.5) - dCentre) / dRadius;
                if (w > 0.0) {
                    taps.push_back({static_cast<uint32_t>(std::clamp<int64_t>(k, 0, n - 1)), static_cast<float>(w)});
                    dSum += w;
                }
            }
            // The sampled tent need not add up to a fixed total, so the weights are divided by
            // what was really collected.
            for (Tap& t : taps) {
                t.fWeight = static_cast<float>(t.fWeight / dSum);
            }
        } else {
            // Box: the coverage of each source texel by the footprint [i, i + 1) x scale.
            const double d0 = i * dScale, d1 = (i + 1) * dScale;
            // When enlarging, the footprint is no wider than one texel, so the box filter picks
            // the texel under the centre as POINT does.
            if (dScale <= 1.0) {
                taps.push_back({std::min<uint32_t>(static_cast<uint32_t>(dCentre), n - 1), 1.0f});
            } else {
                for (int64_t k = static_cast<int64_t>(std::floor(d0)); k < static_cast<int64_t>(std::ceil(d1)); ++k) {
                    // Length of the overlap between texel k and the footprint. From 3 to 2 texels
                    // the scale is 1.5: position 0 covers all of texel 0 and half of texel 1,
                    // giving weights 2/3 and 1/3. The overlaps add up to the scale, so dividing by
                    // it is enough.
                    const double w = std::min<double>(k + 1, d1) - std::max<double>(k, d0);
                    if (w > 0.0) {
                        taps.push_back(
                            {static_cast<uint32_t>(std::min<int64_t>(k, n - 1)), static_cast<float>(w / dScale)});
                    }
                }
            }
        }
    }
    return v;
}

} // namespace

// Filters in two passes, columns first and then rows, so the cost per texel grows with the sum of
// the tap counts rather than their product. An empty source gives a fully transparent image of the
// requested size.
ArgbImage ResampleImage(const ArgbImage& src, uint32_t uWidth, uint32_t uHeight, DWORD dwFilter) {
    ArgbImage out;
    out.uWidth = uWidth;
    out.uHeight = uHeight;
    out.vTexels.assign(static_cast<size_t>(uWidth) * uHeight, 0);
    if (src.uWidth == 0 || src.uHeight == 0 || uWidth == 0 || uHeight == 0) {
        return out;
    }
    // Only the low byte selects the filter; the higher flag bits are dropped and have no effect
    // here.
    dwFilter &= 0xFF;
    // An equal size is copied whatever the filter, so texels come through unchanged. With NONE a
    // larger source is cropped to the target.
    if (dwFilter == D3DX_FILTER_NONE || (src.uWidth == uWidth && src.uHeight == uHeight)) {
        // No scaling: the picture at the top left, the rest transparent black.
        const uint32_t w = std::min(src.uWidth, uWidth), h = std::min(src.uHeight, uHeight);
        for (uint32_t y = 0; y < h; ++y) {
            std::memcpy(&out.vTexels[static_cast<size_t>(y) * uWidth],
                        &src.vTexels[static_cast<size_t>(y) * src.uWidth], w * sizeof(uint32_t));
        }
        return out;
    }
    // Zero and unknown filter values fall back to the triangle filter. The range test relies on
    // POINT to BOX being consecutive values.
    if (dwFilter < D3DX_FILTER_POINT || dwFilter > D3DX_FILTER_BOX) {
        dwFilter = D3DX_FILTER_TRIANGLE;
    }
    // The taps depend only on the column or the row, so they are built once per axis and reused
    // for every line.
    const std::vector<std::vector<Tap>> vX = BuildTaps(src.uWidth, uWidth, dwFilter);
    const std::vector<std::vector<Tap>> vY = BuildTaps(src.uHeight, uHeight, dwFilter);
    // Horizontal pass into floats, then vertical.
    std::vector<float> vMid(static_cast<size_t>(uWidth) * src.uHeight * 4);
    for (uint32_t y = 0; y < src.uHeight; ++y) {
        const uint32_t* pRow = &src.vTexels[static_cast<size_t>(y) * src.uWidth];
        for (uint32_t x = 0; x < uWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : vX[x]) {
                const uint32_t c = pRow[t.uIndex];
                // The four bytes are filtered separately, blue first and alpha last. Colour is not
                // weighted by alpha, so transparent texels contribute their colour too.
                for (int s = 0; s < 4; ++s) {
                    acc[s] += t.fWeight * static_cast<float>((c >> (8 * s)) & 0xFF);
                }
            }
            std::memcpy(&vMid[(static_cast<size_t>(y) * uWidth + x) * 4], acc, sizeof(acc));
        }
    }
    for (uint32_t y = 0; y < uHeight; ++y) {
        for (uint32_t x = 0; x < uWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : vY[y]) {
                // The middle image has the target width but still the source height, so the row
                // comes from the tap and the column is already final.
                const float* p = &vMid[(static_cast<size_t>(t.uIndex) * uWidth + x) * 4];
                for (int s = 0; s < 4; ++s) {
                    acc[s] += t.fWeight * p[s];
                }
            }
            uint32_t c = 0;
            for (int s = 0; s < 4; ++s) {
                // Rounding happens only here, after both passes, so errors do not add up. The
                // clamp catches sums that float rounding pushes past 255, which would otherwise
                // spill into the next channel.
                const long v = std::lround(acc[s]);
                c |= static_cast<uint32_t>(std::clamp<long>(v, 0, 255)) << (8 * s);
            }
            out.vTexels[static_cast<size_t>(y) * uWidth + x] = c;
        }
    }
    return out;
}

} // namespace plat
