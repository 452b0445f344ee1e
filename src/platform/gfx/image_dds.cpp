// DDS files: DXT1..5 levels kept as blocks (decoded on request) and uncompressed texels of any
// channel masks decoded to ARGB; every size and offset checked against the file.
#include <cstring>

#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

namespace plat {
namespace {

// Every header field DecodeDds reads lies inside these 128 bytes (the last one starts at 112 and
// is four bytes long), so the one size check at its top covers all of those reads. Level 0 starts
// right behind them.
constexpr size_t kDdsHeaderBytes = 128; // magic and header
constexpr uint32_t kDdsdMipMapCount = 0x20000;
constexpr uint32_t kDdpfAlphaPixels = 0x1;
constexpr uint32_t kDdpfAlpha = 0x2;
constexpr uint32_t kDdpfFourCc = 0x4;
constexpr uint32_t kDdpfRgb = 0x40;
constexpr uint32_t kDdpfLuminance = 0x20000;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2Volume = 0x200000;

inline uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// uBits is the size of a whole texel; the masks apply to the texel value after its bytes are
// joined little-endian. A zero mask means the channel is absent.
struct Masks {
    uint32_t uBits, r, g, b, a;
};

// The D3D format a mask layout names, or UNKNOWN for an unusual layout (still decodable).
D3DFORMAT FormatOfMasks(const Masks& m, uint32_t uFlags) {
    const bool bAlpha = (uFlags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0;
    struct Known {
        uint32_t uBits, r, g, b, a;
        D3DFORMAT eFormat;
    };
    // Luminance layouts keep their mask in r, with g and b zero, which is also where DecodeMasked
    // looks for it. Matching is exact, so a layout that differs in one mask falls through to
    // UNKNOWN.
    static const Known kKnown[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8},
        {32, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_X8R8G8B8},
        {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, D3DFMT_A8B8G8R8},
        {32, 0xFF, 0xFF00, 0xFF0000, 0, D3DFMT_X8B8G8R8},
        {24, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_R8G8B8},
        {16, 0xF800, 0x7E0, 0x1F, 0, D3DFMT_R5G6B5},
        {16, 0x7C00, 0x3E0, 0x1F, 0x8000, D3DFMT_A1R5G5B5},
        {16, 0x7C00, 0x3E0, 0x1F, 0, D3DFMT_X1R5G5B5},
        {16, 0xF00, 0xF0, 0xF, 0xF000, D3DFMT_A4R4G4B4},
        {16, 0xF00, 0xF0, 0xF, 0, D3DFMT_X4R4G4B4},
        {8, 0xFF, 0, 0, 0, D3DFMT_L8},
        {8, 0, 0, 0, 0xFF, D3DFMT_A8},
        {16, 0xFF, 0, 0, 0xFF00, D3DFMT_A8L8},
    };
    for (const Known& k : kKnown) {
        // The alpha mask counts only when a flag announces alpha. A 32-bit layout with mask
        // 0xFF000000 but no alpha flag therefore matches X8R8G8B8, not A8R8G8B8.
        const uint32_t a = bAlpha ? m.a : 0;
        if (k.uBits == m.uBits && k.r == m.r && k.g == m.g && k.b == m.b && k.a == a) {
            return k.eFormat;
        }
    }
    return D3DFMT_UNKNOWN;
}

// Counts the zero bits below the lowest set bit: 0x7E0 gives 5. The test for zero ends the loop
// for an empty mask, which gives 0.
uint32_t MaskShift(uint32_t m) {
    uint32_t s = 0;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++s;
    }
    return s;
}

// Counts the run of ones from the lowest set bit: 0x7E0 shifted down by 5 is 0x3F, so 6.
uint32_t MaskWidth(uint32_t m) {
    m >>= MaskShift(m);
    uint32_t w = 0;
    while ((m & 1) != 0) {
        m >>= 1;
        ++w;
    }
    return w;
}

// Scales one masked channel to 0..255 with rounding. For mask 0x7C00 and a field value of 16, uMax
// is 31 and the result is (16 * 255 + 15) / 31 = 132. An absent channel takes uDefault, which also
// keeps uMax from being zero in the division.
uint32_t Channel(uint32_t v, uint32_t uMask, uint32_t uDefault) {
    if (uMask == 0) {
        return uDefault;
    }
    const uint32_t s = MaskShift(uMask), w = MaskWidth(uMask);
    const uint32_t x = (v & uMask) >> s;
    // Shifting a 32-bit one by 32 is undefined, so a full-width mask gets its maximum directly.
    // The product below is 64-bit because such a value times 255 overflows 32 bits.
    const uint32_t uMax = w >= 32 ? 0xFFFFFFFFu : (1u << w) - 1;
    return static_cast<uint32_t>((static_cast<uint64_t>(x) * 255 + uMax / 2) / uMax);
}

// Reads tightly packed rows with no padding, matching the level size computed in DecodeDds; the
// caller must have checked that all of uWidth * uHeight * uBytes is there.
void DecodeMasked(const uint8_t* p, const Masks& m, bool bLuminance, bool bAlpha, uint32_t uWidth, uint32_t uHeight,
                  ArgbImage& out) {
    const uint32_t uBytes = m.uBits / 8;
    const uint32_t uPitch = uWidth * uBytes;
    out.uWidth = uWidth;
    out.uHeight = uHeight;
    out.vTexels.resize(static_cast<size_t>(uWidth) * uHeight);
    for (uint32_t y = 0; y < uHeight; ++y) {
        for (uint32_t x = 0; x < uWidth; ++x) {
            const uint8_t* q = p + static_cast<size_t>(y) * uPitch + static_cast<size_t>(x) * uBytes;
            uint32_t v = 0;
            for (uint32_t i = 0; i < uBytes; ++i) {
                v |= static_cast<uint32_t>(q[i]) << (8 * i);
            }
            // Without an alpha flag the texel is opaque even if the header carries an alpha mask,
            // the same rule FormatOfMasks follows.
            const uint32_t a = bAlpha ? Channel(v, m.a, 0xFF) : 0xFF;
            uint32_t r, g, b;
            if (bLuminance) {
                r = g = b = Channel(v, m.r, 0);
            } else {
                r = Channel(v, m.r, 0);
                g = Channel(v, m.g, 0);
                b = Channel(v, m.b, 0);
            }
            out.vTexels[static_cast<size_t>(y) * uWidth + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

} // namespace

HRESULT DecodeDds(const uint8_t* pData, size_t uSize, bool bHeaderOnly, bool bDecodeBlocks, DecodedImage& image) {
    // The size test must come first, since the magic and the header size field are read straight
    // after it.
    if (uSize < kDdsHeaderBytes || std::memcmp(pData, "DDS ", 4) != 0 || Le32(pData + 4) != 124) {
        return D3DXERR_INVALIDDATA;
    }
    const uint32_t uFlags = Le32(pData + 8);
    const uint32_t uHeight = Le32(pData + 12);
    const uint32_t uWidth = Le32(pData + 16);
    const uint32_t uMipCount = (uFlags & kDdsdMipMapCount) != 0 ? Le32(pData + 28) : 1;
    const uint32_t uPfFlags = Le32(pData + 80);
    const uint32_t uFourCc = Le32(pData + 84);
    const Masks masks{Le32(pData + 88), Le32(pData + 92), Le32(pData + 96), Le32(pData + 100), Le32(pData + 104)};
    const uint32_t uCaps2 = Le32(pData + 112);
    // Zero sides would give empty levels, and the upper limit keeps the size arithmetic below
    // within range.
    if (uWidth == 0 || uHeight == 0 || uWidth > kMaxImageSide || uHeight > kMaxImageSide) {
        return D3DXERR_INVALIDDATA;
    }
    if ((uCaps2 & (kCaps2CubeMap | kCaps2Volume)) != 0) {
        GfxLogOnce("gfx: DDS cube maps and volume textures are not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;
    bool bBlocks = false;
    if ((uPfFlags & kDdpfFourCc) != 0) {
        // The DXT members of D3DFORMAT are defined as their four-character codes, so the cast
        // needs no table; IsBlockCompressed then rejects other codes.
        eFormat = static_cast<D3DFORMAT>(uFourCc);
        bBlocks = IsBlockCompressed(eFormat);
        if (!bBlocks) {
            GfxLogOnce("gfx: DDS four-character code 0x%08X not implemented", uFourCc);
            return D3DERR_NOTAVAILABLE;
        }
    } else if ((uPfFlags & (kDdpfRgb | kDdpfLuminance | kDdpfAlpha)) != 0) {
        // DecodeMasked steps in whole bytes, so only these texel sizes can be walked.
        if (masks.uBits != 8 && masks.uBits != 16 && masks.uBits != 24 && masks.uBits != 32) {
            return D3DXERR_INVALIDDATA;
        }
        eFormat = FormatOfMasks(masks, uPfFlags);
        if (eFormat == D3DFMT_UNKNOWN) {
            // An unusual layout is reported as the 32-bit format its decoded texels have. The
            // level sizes below still use masks.uBits, not this format, because the file keeps its
            // own texel size.
            eFormat = (uPfFlags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        }
    } else {
        return D3DXERR_INVALIDDATA;
    }
    const uint32_t uFullChain = FullMipChainLength(uWidth, uHeight);
    // A count of 0 in the header is read as one level, and a count beyond the full chain is cut to
    // it.
    const uint32_t uLevels = uMipCount == 0 ? 1 : std::min(uMipCount, uFullChain);
    // Level 0 must be complete; further levels count while they are.
    size_t uOffset = kDdsHeaderBytes;
    // Offset and byte count of each level found complete in the file. The decode loop below reads
    // only through these, so it needs no further bounds checks.
    std::vector<std::pair<size_t, size_t>> vSpans;
    for (uint32_t i = 0; i < uLevels; ++i) {
        const uint32_t w = MipDimension(uWidth, i), h = MipDimension(uHeight, i);
        const uint64_t uBytes =
            bBlocks ? FormatLevelBytes(eFormat, w, h) : static_cast<uint64_t>(w) * h * (masks.uBits / 8);
        // uOffset starts at or below uSize and grows only by amounts that fitted, so the
        // subtraction cannot wrap. With 300000 bytes after the header, a 256 x 256 level at 32
        // bits takes 262144, the next needs 65536 of the remaining 37856, and the loop stops with
        // one level.
        if (uBytes > uSize - uOffset) {
            break;
        }
        vSpans.emplace_back(uOffset, static_cast<size_t>(uBytes));
        uOffset += static_cast<size_t>(uBytes);
    }
    if (vSpans.empty()) {
        return D3DXERR_INVALIDDATA;
    }
    image.info = D3DXIMAGE_INFO{uWidth, uHeight, 1, uLevels, eFormat, D3DRTYPE_TEXTURE, D3DXIFF_DDS};
    // The info is filled after the span check, so a header-only call also fails when level 0 is
    // cut short.
    if (bHeaderOnly) {
        return D3D_OK;
    }
    for (size_t i = 0; i < vSpans.size(); ++i) {
        const uint32_t w = MipDimension(uWidth, static_cast<uint32_t>(i));
        const uint32_t h = MipDimension(uHeight, static_cast<uint32_t>(i));
        const uint8_t* p = pData + vSpans[i].first;
        if (bBlocks) {
            image.vBlockLevels.emplace_back(p, p + vSpans[i].second);
            if (bDecodeBlocks) {
                ArgbImage level;
                // The span was sized for this format and these dimensions, which is the length
                // DecodeDxt tests for.
                DecodeDxt(eFormat, p, vSpans[i].second, w, h, level);
                image.vLevels.push_back(std::move(level));
            }
        } else {
            ArgbImage level;
            const bool bLum = (uPfFlags & kDdpfLuminance) != 0;
            const bool bAlpha = (uPfFlags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0;
            DecodeMasked(p, masks, bLum, bAlpha, w, h, level);
            image.vLevels.push_back(std::move(level));
        }
    }
    return D3D_OK;
}

} // namespace plat
