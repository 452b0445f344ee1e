// BMP (1, 4, 8, 16, 24 and 32 bits, bit fields, both row orders) and TGA (colour-mapped, true-colour
// and grey, plain and run-length) decoding, and 24/32-bit BMP encoding. Every read is checked.
#include <algorithm>
#include <cstring>

#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

namespace plat {
namespace {

// Decodes BMP and TGA bytes into 32-bit ARGB texels with the top row first, and encodes such an
// image as BMP. Both decoders work in the same order: check the header and sizes against the data,
// fill image.info, stop there if only the header is wanted, then convert the pixels and append one
// level to image.vLevels. Sizes are checked before buffers are allocated from them, so later reads
// and allocations depend on that order. A failure after the header stage leaves image.info filled
// but adds no level.
inline uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before shifting, because shifting a promoted int left by 24
// could reach the sign bit. Bytes 36 00 00 00 give 54.
inline uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Repeats the top bits in the low ones so that full scale stays full scale: 31 becomes 248 | 7 =
// 255, and 16 becomes 128 | 4 = 132. v must be at most 31.
inline uint32_t Expand5(uint32_t v) {
    return (v << 3) | (v >> 2);
}

// The side limits are tested before the product, and the arithmetic is 64-bit, so w * h cannot
// wrap. A zero side is refused.
bool SizeAccepted(uint64_t w, uint64_t h) {
    return w != 0 && h != 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImageTexels;
}

// Counts the zero bits below the mask: 0xF800 gives 11. The m != 0 test ends the loop for an empty
// mask, which gives 0.
uint32_t MaskShift(uint32_t m) {
    uint32_t s = 0;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++s;
    }
    return s;
}

// Scales the masked bits to 0..255 with rounding. For mask 0x7C00 and a channel value of 16 this
// is (16 * 255 + 15) / 31 = 132. An empty mask returns 0 early, since uMax would be a zero
// divisor. The 64-bit product leaves room for masks up to 32 bits wide.
uint32_t MaskChannel(uint32_t v, uint32_t m) {
    if (m == 0) {
        return 0;
    }
    const uint32_t s = MaskShift(m);
    const uint32_t uMax = m >> s;
    return static_cast<uint32_t>((static_cast<uint64_t>((v & m) >> s) * 255 + uMax / 2) / uMax);
}

} // namespace

// ---- BMP ----

HRESULT DecodeBmp(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image) {
    constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;
    // 26 bytes are the 14-byte file header plus the smallest info header of 12, which covers the
    // fixed reads of the core form.
    if (uSize < 26 || pData[0] != 'B' || pData[1] != 'M') {
        return D3DXERR_INVALIDDATA;
    }
    const uint32_t uPixelOffset = Le32(pData + 10);
    const uint32_t uInfoSize = Le32(pData + 14);
    // The subtraction cannot wrap because uSize is at least 26. Once this passes, a header of 40
    // bytes or more means at least 54 bytes of data, which covers the read at offset 46.
    if (uInfoSize < 12 || uInfoSize > uSize - 14) {
        return D3DXERR_INVALIDDATA;
    }
    int64_t nWidth, nHeight;
    uint32_t uBits, uCompression = kBiRgb, uColorsUsed = 0;
    uint32_t uPaletteEntryBytes = 4;
    if (uInfoSize == 12) { // OS/2 core header
        nWidth = Le16(pData + 18);
        nHeight = static_cast<int16_t>(Le16(pData + 20));
        uBits = Le16(pData + 24);
        uPaletteEntryBytes = 3;
    } else {
        if (uInfoSize < 40) {
            return D3DXERR_INVALIDDATA;
        }
        nWidth = static_cast<int32_t>(Le32(pData + 18));
        nHeight = static_cast<int32_t>(Le32(pData + 22));
        uBits = Le16(pData + 28);
        uCompression = Le32(pData + 30);
        uColorsUsed = Le32(pData + 46);
    }
    // A negative height means the rows are stored top first. The 64-bit type lets even the lowest
    // 32-bit value be negated, and a negative width becomes 0 for SizeAccepted to refuse.
    const bool bTopDown = nHeight < 0;
    const uint64_t w = nWidth < 0 ? 0 : static_cast<uint64_t>(nWidth);
    const uint64_t h = static_cast<uint64_t>(bTopDown ? -nHeight : nHeight);
    if (!SizeAccepted(w, h)) {
        return D3DXERR_INVALIDDATA;
    }
    // Bit fields are accepted only for 16 and 32 bits. Other compression gets D3DERR_NOTAVAILABLE,
    // which lets a caller tell an unsupported file from a damaged one.
    if (uCompression != kBiRgb && !(uCompression == kBiBitfields && (uBits == 16 || uBits == 32))) {
        GfxLogOnce("gfx: BMP compression %u not implemented", uCompression);
        return D3DERR_NOTAVAILABLE;
    }
    if (uBits != 1 && uBits != 4 && uBits != 8 && uBits != 16 && uBits != 24 && uBits != 32) {
        return D3DXERR_INVALIDDATA;
    }
    // Defaults for files without bit fields: 5-5-5 for 16 bits, one byte per channel for 32. An
    // alpha mask of 0 means the texels come out opaque.
    uint32_t rMask = 0x7C00, gMask = 0x3E0, bMask = 0x1F, aMask = 0;
    if (uBits == 32) {
        rMask = 0xFF0000;
        gMask = 0xFF00;
        bMask = 0xFF;
    }
    if (uCompression == kBiBitfields) {
        // The masks follow a 40-byte header, or sit inside a larger one.
        if (14 + 40 + 12 > uSize) {
            return D3DXERR_INVALIDDATA;
        }
        rMask = Le32(pData + 54);
        gMask = Le32(pData + 58);
        bMask = Le32(pData + 62);
        // Only a header of 56 bytes or more has an alpha mask; after a shorter one, these bytes
        // belong to whatever follows.
        if (uInfoSize >= 56 && 14 + 56 <= uSize) {
            aMask = Le32(pData + 66);
        }
        if (rMask == 0 && gMask == 0 && bMask == 0) {
            return D3DXERR_INVALIDDATA;
        }
    }
    // This is the format reported in image.info. It does not steer the conversion, which uses the
    // bit count and masks and produces 32-bit ARGB for each of them.
    D3DFORMAT eFormat = D3DFMT_X8R8G8B8;
    if (uBits <= 8) {
        eFormat = D3DFMT_P8;
    } else if (uBits == 16) {
        eFormat = rMask == 0xF800 ? D3DFMT_R5G6B5 : aMask != 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    } else if (uBits == 24) {
        eFormat = D3DFMT_R8G8B8;
    } else if (aMask != 0) {
        eFormat = D3DFMT_A8R8G8B8;
    }
    // Rows are padded to whole DWORDs: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 =
    // 16 bytes.
    const uint64_t uStride = ((w * uBits + 31) / 32) * 4;
    // The offset test comes first, as uSize - uPixelOffset would wrap otherwise.
    if (uPixelOffset > uSize || uStride * h > uSize - uPixelOffset) {
        return D3DXERR_INVALIDDATA; // truncated pixels
    }
    image.info =
        D3DXIMAGE_INFO{static_cast<UINT>(w), static_cast<UINT>(h), 1, 1, eFormat, D3DRTYPE_TEXTURE, D3DXIFF_BMP};
    // The palette has not been checked yet, so a header-only call can succeed on a file whose full
    // decode fails for a short palette.
    if (bHeaderOnly) {
        return D3D_OK;
    }
    // All 256 entries exist, so an 8-bit index cannot leave the array. An index past the entries
    // stored in the file reads 0, a texel with zero alpha.
    uint32_t aPalette[256] = {};
    if (uBits <= 8) {
        const uint32_t uMaxEntries = 1u << uBits;
        // A count of 0 means a full palette, and a larger one is cut down: at 4 bits, 0 and 300
        // both give 16, while 5 stays 5.
        const uint32_t uEntries = uColorsUsed == 0 || uColorsUsed > uMaxEntries ? uMaxEntries : uColorsUsed;
        const size_t uPaletteAt = 14 + static_cast<size_t>(uInfoSize);
        if (uPaletteAt + static_cast<size_t>(uEntries) * uPaletteEntryBytes > uSize) {
            return D3DXERR_INVALIDDATA;
        }
        for (uint32_t i = 0; i < uEntries; ++i) {
            const uint8_t* p = pData + uPaletteAt + static_cast<size_t>(i) * uPaletteEntryBytes;
            aPalette[i] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    ArgbImage out;
    out.uWidth = static_cast<uint32_t>(w);
    out.uHeight = static_cast<uint32_t>(h);
    out.vTexels.resize(static_cast<size_t>(w * h));
    for (uint64_t y = 0; y < h; ++y) {
        // Bottom-up files keep the last row first: with h = 4, output row 0 comes from stored row
        // 3.
        const uint8_t* pRow = pData + uPixelOffset + uStride * (bTopDown ? y : h - 1 - y);
        uint32_t* pOut = &out.vTexels[static_cast<size_t>(y * w)];
        for (uint64_t x = 0; x < w; ++x) {
            uint32_t c = 0;
            switch (uBits) {
            case 1:
                // The leftmost pixel is in the highest bit: x = 10 reads byte 1, bit 5.
                c = aPalette[(pRow[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // The even pixel of each pair is in the high four bits.
                c = aPalette[(pRow[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
                break;
            case 8:
                c = aPalette[pRow[x]];
                break;
            case 16: {
                const uint32_t v = Le16(pRow + x * 2);
                c = (aMask != 0 ? MaskChannel(v, aMask) << 24 : 0xFF000000u) | (MaskChannel(v, rMask) << 16) |
                    (MaskChannel(v, gMask) << 8) | MaskChannel(v, bMask);
                break;
            }
            case 24:
                c = 0xFF000000u | (static_cast<uint32_t>(pRow[x * 3 + 2]) << 16) |
                    (static_cast<uint32_t>(pRow[x * 3 + 1]) << 8) | pRow[x * 3];
                break;
            // The bit count was checked above, so only 32 bits can arrive here.
            default: {
                const uint32_t v = Le32(pRow + x * 4);
                c = (aMask != 0 ? MaskChannel(v, aMask) << 24 : 0xFF000000u) | (MaskChannel(v, rMask) << 16) |
                    (MaskChannel(v, gMask) << 8) | MaskChannel(v, bMask);
                break;
            }
            }
            pOut[x] = c;
        }
    }
    image.vLevels.push_back(std::move(out));
    return D3D_OK;
}

// Builds the file in one zero-filled buffer, so header fields not written here, such as
// compression, are 0. image.vTexels must hold at least uWidth * uHeight texels. The 40-byte header
// has no alpha mask, so DecodeBmp reads the 32-bit form back as X8R8G8B8 with opaque texels.
std::vector<uint8_t> EncodeBmp(const ArgbImage& image, bool bAlpha) {
    const uint32_t uBytesPerTexel = bAlpha ? 4 : 3;
    // Rounds the row up to a multiple of 4: 5 texels of 3 bytes are 15, stored as 16. The padding
    // bytes stay 0.
    const uint32_t uStride = (image.uWidth * uBytesPerTexel + 3) & ~3u;
    const uint32_t uPixels = uStride * image.uHeight;
    std::vector<uint8_t> v(54 + static_cast<size_t>(uPixels), 0);
    auto Put16 = [&v](size_t at, uint32_t x) {
        v[at] = static_cast<uint8_t>(x);
        v[at + 1] = static_cast<uint8_t>(x >> 8);
    };
    auto Put32 = [&v](size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i) {
            v[at + i] = static_cast<uint8_t>(x >> (8 * i));
        }
    };
    v[0] = 'B';
    v[1] = 'M';
    Put32(2, static_cast<uint32_t>(v.size()));
    Put32(10, 54);
    Put32(14, 40);
    Put32(18, image.uWidth);
    Put32(22, image.uHeight); // bottom-up rows
    Put16(26, 1);
    Put16(28, uBytesPerTexel * 8);
    Put32(34, uPixels);
    Put32(38, 2835); // 72 dpi
    Put32(42, 2835);
    for (uint32_t y = 0; y < image.uHeight; ++y) {
        // The positive height in the header promises bottom-up rows, so image row 0 goes to the
        // end of the buffer.
        uint8_t* pRow = v.data() + 54 + static_cast<size_t>(image.uHeight - 1 - y) * uStride;
        for (uint32_t x = 0; x < image.uWidth; ++x) {
            const uint32_t c = image.vTexels[static_cast<size_t>(y) * image.uWidth + x];
            uint8_t* p = pRow + static_cast<size_t>(x) * uBytesPerTexel;
            p[0] = static_cast<uint8_t>(c);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c >> 16);
            if (bAlpha) {
                p[3] = static_cast<uint8_t>(c >> 24);
            }
        }
    }
    return v;
}

// ---- TGA ----

HRESULT DecodeTga(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image) {
    if (uSize < 18) {
        return D3DXERR_INVALIDDATA;
    }
    const uint32_t uIdLength = pData[0];
    const uint32_t uMapType = pData[1];
    const uint32_t uType = pData[2];
    const uint32_t uMapFirst = Le16(pData + 3);
    const uint32_t uMapLength = Le16(pData + 5);
    const uint32_t uMapBits = pData[7];
    const uint32_t w = Le16(pData + 12);
    const uint32_t h = Le16(pData + 14);
    const uint32_t uBits = pData[16];
    const uint32_t uDescriptor = pData[17];
    const uint32_t uAlphaBits = uDescriptor & 0xF;
    const bool bRle = uType == 9 || uType == 10 || uType == 11;
    // Run-length types are the plain ones plus 8: 10 becomes 2, true colour. From here uBase gives
    // the kind of pixel and bRle how it is packed.
    const uint32_t uBase = bRle ? uType - 8 : uType;
    if (uBase < 1 || uBase > 3 || uMapType > 1 || !SizeAccepted(w, h)) {
        return D3DXERR_INVALIDDATA;
    }
    // Mapped images need a colour map and 8-bit indices, and grey is 8 bits. These limits also
    // hold uPixelBytes to 1 for both kinds.
    if ((uBase == 1 && (uMapType != 1 || uBits != 8)) || (uBase == 3 && uBits != 8) ||
        (uBase == 2 && uBits != 15 && uBits != 16 && uBits != 24 && uBits != 32)) {
        return D3DXERR_INVALIDDATA;
    }
    // Rounds up to whole bytes, so 15-bit entries take 2. The range of 2 to 4 matches what
    // TrueColor can read.
    const uint32_t uMapEntryBytes = (uMapBits + 7) / 8;
    if (uMapType == 1 && (uMapEntryBytes < 2 || uMapEntryBytes > 4)) {
        return D3DXERR_INVALIDDATA;
    }
    // The pixels follow the 18-byte header, the id field and the colour map. A map attached to a
    // true-colour or grey image still has to be skipped.
    const size_t uMapAt = 18 + uIdLength;
    const size_t uPixelsAt = uMapAt + (uMapType == 1 ? static_cast<size_t>(uMapLength) * uMapEntryBytes : 0);
    if (uPixelsAt > uSize) {
        return D3DXERR_INVALIDDATA;
    }
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;
    if (uBase == 1) {
        eFormat = D3DFMT_P8;
    } else if (uBase == 3) {
        eFormat = D3DFMT_L8;
    } else if (uBits == 32) {
        eFormat = uAlphaBits != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    } else if (uBits == 24) {
        eFormat = D3DFMT_R8G8B8;
    } else {
        eFormat = uAlphaBits != 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    }
    const uint32_t uPixelBytes = (uBits + 7) / 8;
    if (!bRle && static_cast<uint64_t>(w) * h * uPixelBytes > uSize - uPixelsAt) {
        return D3DXERR_INVALIDDATA; // truncated pixels
    }
    // A run-length stream takes at least one packet byte and one pixel per 128 pixels: a header whose
    // size the data cannot cover is refused before its buffers are sized from it.
    if (bRle && (static_cast<uint64_t>(w) * h + 127) / 128 * (1 + uPixelBytes) > uSize - uPixelsAt) {
        return D3DXERR_INVALIDDATA;
    }
    image.info = D3DXIMAGE_INFO{w, h, 1, 1, eFormat, D3DRTYPE_TEXTURE, D3DXIFF_TGA};
    if (bHeaderOnly) {
        return D3D_OK;
    }
    // Serves both colour-map entries and direct pixels. Alpha counts only when the descriptor
    // declares alpha bits; otherwise the texel is opaque.
    auto TrueColor = [&](const uint8_t* p, uint32_t uBytes) -> uint32_t {
        switch (uBytes) {
        case 4:
            return (uAlphaBits != 0 ? static_cast<uint32_t>(p[3]) << 24 : 0xFF000000u) |
                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        case 3:
            return 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        default: {
            const uint32_t v = Le16(p);
            // The top bit of a 16-bit pixel is its alpha. With alpha bits declared, 0x7C00 becomes
            // 0x00FF0000; without them it becomes 0xFFFF0000.
            const uint32_t a = uAlphaBits != 0 && (v & 0x8000) == 0 ? 0u : 0xFF000000u;
            return a | (Expand5((v >> 10) & 0x1F) << 16) | (Expand5((v >> 5) & 0x1F) << 8) | Expand5(v & 0x1F);
        }
        }
    };
    std::vector<uint32_t> vMap;
    if (uMapType == 1) {
        vMap.resize(uMapLength);
        for (uint32_t i = 0; i < uMapLength; ++i) {
            vMap[i] = TrueColor(pData + uMapAt + static_cast<size_t>(i) * uMapEntryBytes, uMapEntryBytes);
        }
    }
    auto Texel = [&](const uint8_t* p) -> uint32_t {
        if (uBase == 1) {
            const uint32_t k = p[0];
            // The map may start at a number other than 0: with uMapFirst = 16 and 32 entries,
            // index 20 reads vMap[4]. Indices 10 and 48 fall outside and give opaque black.
            return k >= uMapFirst && k - uMapFirst < vMap.size() ? vMap[k - uMapFirst] : 0xFF000000u;
        }
        if (uBase == 3) {
            // The multiplication copies the grey byte into all three colours: 0x80 becomes
            // 0x808080.
            return 0xFF000000u | (static_cast<uint32_t>(p[0]) * 0x010101u);
        }
        return TrueColor(p, uPixelBytes);
    };
    // Texels in file order; the descriptor says where the first one goes.
    const size_t uCount = static_cast<size_t>(w) * h;
    std::vector<uint32_t> vOrder(uCount);
    size_t uAt = uPixelsAt;
    if (!bRle) {
        for (size_t i = 0; i < uCount; ++i, uAt += uPixelBytes) {
            vOrder[i] = Texel(pData + uAt);
        }
    } else {
        size_t i = 0;
        // i counts the texels written and uAt never passes uSize, so the subtractions in the
        // checks below cannot wrap.
        while (i < uCount) {
            if (uAt >= uSize) {
                return D3DXERR_INVALIDDATA;
            }
            const uint32_t uHeader = pData[uAt++];
            // The low seven bits hold the count less one and the high bit marks a run: 0x85
            // repeats one pixel 6 times, 0x05 is followed by 6 separate pixels.
            const size_t n = (uHeader & 0x7F) + 1;
            // The limit is the rest of the image, not of the row, so a packet may cross a row end
            // but not the end of vOrder.
            if (n > uCount - i) {
                return D3DXERR_INVALIDDATA;
            }
            if ((uHeader & 0x80) != 0) {
                if (uPixelBytes > uSize - uAt) {
                    return D3DXERR_INVALIDDATA;
                }
                const uint32_t c = Texel(pData + uAt);
                uAt += uPixelBytes;
                std::fill_n(vOrder.begin() + static_cast<std::ptrdiff_t>(i), n, c);
            } else {
                if (n * uPixelBytes > uSize - uAt) {
                    return D3DXERR_INVALIDDATA;
                }
                for (size_t k = 0; k < n; ++k, uAt += uPixelBytes) {
                    vOrder[i + k] = Texel(pData + uAt);
                }
            }
            i += n;
        }
    }
    // With neither bit set the first texel is the bottom left one. Bit 0x20 moves the start to the
    // top and bit 0x10 to the right: at w = 4, file column 0 then lands in column 3.
    const bool bTopDown = (uDescriptor & 0x20) != 0;
    const bool bRightToLeft = (uDescriptor & 0x10) != 0;
    ArgbImage out;
    out.uWidth = w;
    out.uHeight = h;
    out.vTexels.resize(uCount);
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t uDestRow = bTopDown ? y : h - 1 - y;
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t uDestCol = bRightToLeft ? w - 1 - x : x;
            out.vTexels[static_cast<size_t>(uDestRow) * w + uDestCol] = vOrder[static_cast<size_t>(y) * w + x];
        }
    }
    image.vLevels.push_back(std::move(out));
    return D3D_OK;
}

} // namespace plat
