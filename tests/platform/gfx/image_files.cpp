// Small image files written by the tests themselves.
#include "image_files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace gfxtest {
namespace {

// Builds image files as byte vectors for decoder tests. The Put helpers append little-endian
// values, except PutBe32, which serves PNG's big-endian fields; PutTexel packs one 0xAARRGGBB
// texel, and the Make functions lay out headers and pixel data with them or hand the texels to
// libpng and libjpeg. The MakeOverclaiming functions either write a header with huge dimensions
// over little data, or build a small valid file and patch its size fields at fixed or searched
// offsets.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

void PutTexel(std::vector<uint8_t>& v, uint32_t c, uint32_t uBits) {
    if (uBits == 16) {
        // Keeps the top bit of alpha and the top five bits of each colour. For 0xFF0A0520 that is
        // a=1, r=1, g=0, b=4, packed as 0x8404 and stored as the bytes 04 84.
        const uint32_t a = (c >> 31) & 1, r = (c >> 19) & 0x1F, g = (c >> 11) & 0x1F, b = (c >> 3) & 0x1F;
        Put16(v, (a << 15) | (r << 10) | (g << 5) | b);
        return;
    }
    v.push_back(static_cast<uint8_t>(c));
    v.push_back(static_cast<uint8_t>(c >> 8));
    v.push_back(static_cast<uint8_t>(c >> 16));
    if (uBits == 32) {
        v.push_back(static_cast<uint8_t>(c >> 24));
    }
}

} // namespace

Picture Gradient(uint32_t uWidth, uint32_t uHeight) {
    Picture p{uWidth, uHeight, {}};
    for (uint32_t y = 0; y < uHeight; ++y) {
        for (uint32_t x = 0; x < uWidth; ++x) {
            // Red and green stay inside their own bytes up to a width of 7 (6 * 40 + 10 = 250) and
            // a height of 5 (4 * 60 + 5 = 245); larger pictures carry into the next channel. Texel
            // (4, 2) is 0xFFAA7D20.
            p.vTexels.push_back(0xFF000000u | ((x * 40 + 10) << 16) | ((y * 60 + 5) << 8) | 0x20);
        }
    }
    return p;
}

Picture Solid(uint32_t uWidth, uint32_t uHeight, uint32_t uColor) {
    // The cast makes the product a size_t, so it is not computed in 32 bits.
    return Picture{uWidth, uHeight, std::vector<uint32_t>(static_cast<size_t>(uWidth) * uHeight, uColor)};
}

std::vector<uint8_t> MakeBmp(const Picture& p, uint32_t uBits) {
    std::map<uint32_t, uint32_t> mapIndex;
    if (uBits == 8) {
        for (uint32_t c : p.vTexels) {
            // Colours are numbered in order of first appearance: emplace ignores a colour already
            // present, so the map's size is the next free index. Alpha is masked off because it
            // plays no part in the palette. Indices are written as one byte, so an 8-bit picture
            // may have at most 256 distinct colours.
            mapIndex.emplace(c & 0xFFFFFF, static_cast<uint32_t>(mapIndex.size()));
        }
    }
    const uint32_t uPalette = uBits == 8 ? static_cast<uint32_t>(mapIndex.size()) : 0;
    // Rows are padded to a multiple of four bytes. Five texels at 24 bits are 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes for 15 bytes of data.
    const uint32_t uStride = ((p.uWidth * uBits + 31) / 32) * 4;
    // The file header of 14 bytes and the info header of 40 come before the palette, which takes
    // four bytes per colour.
    const uint32_t uOffset = 54 + uPalette * 4;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, uOffset + uStride * p.uHeight);
    Put32(v, 0);
    Put32(v, uOffset);
    Put32(v, 40);
    Put32(v, p.uWidth);
    Put32(v, p.uHeight); // bottom-up
    Put16(v, 1);
    Put16(v, uBits);
    Put32(v, 0);
    Put32(v, uStride * p.uHeight);
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, uPalette);
    Put32(v, 0);
    std::vector<uint32_t> vPalette(uPalette);
    for (const auto& [c, i] : mapIndex) {
        // The map is sorted by colour, so its entries are put back in index order before the
        // palette is written.
        vPalette[i] = c;
    }
    for (uint32_t c : vPalette) {
        Put32(v, c);
    }
    for (uint32_t row = 0; row < p.uHeight; ++row) {
        const uint32_t y = p.uHeight - 1 - row;
        const size_t uStart = v.size();
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, y);
            if (uBits == 8) {
                v.push_back(static_cast<uint8_t>(mapIndex[c & 0xFFFFFF]));
            } else {
                PutTexel(v, c, uBits);
            }
        }
        // Fills the row with zeros up to the stride.
        v.resize(uStart + uStride, 0);
    }
    return v;
}

std::vector<uint8_t> MakeTga(const Picture& p, uint32_t uBits, bool bRle, bool bTopDown) {
    std::vector<uint8_t> v(18, 0);
    v[2] = bRle ? 10 : 2;
    v[12] = static_cast<uint8_t>(p.uWidth);
    v[13] = static_cast<uint8_t>(p.uWidth >> 8);
    v[14] = static_cast<uint8_t>(p.uHeight);
    v[15] = static_cast<uint8_t>(p.uHeight >> 8);
    v[16] = static_cast<uint8_t>(uBits);
    // The low bits give the number of alpha bits per texel, and 0x20 marks the first stored row as
    // the top one. It must agree with the row order used to fill vOrder.
    v[17] = static_cast<uint8_t>((uBits == 32 ? 8 : uBits == 16 ? 1 : 0) | (bTopDown ? 0x20 : 0));
    std::vector<uint32_t> vOrder;
    for (uint32_t row = 0; row < p.uHeight; ++row) {
        const uint32_t y = bTopDown ? row : p.uHeight - 1 - row;
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            vOrder.push_back(p.At(x, y));
        }
    }
    if (!bRle) {
        for (uint32_t c : vOrder) {
            PutTexel(v, c, uBits);
        }
        return v;
    }
    // Runs of equal texels as run packets, the rest as raw packets, at most 128 each.
    size_t i = 0;
    while (i < vOrder.size()) {
        size_t n = 1;
        // A packet holds its count minus one in seven bits, hence the limit of 128; a full run
        // gets the header 0xFF. Since vOrder is one flat list, a packet may continue from one row
        // into the next.
        while (i + n < vOrder.size() && vOrder[i + n] == vOrder[i] && n < 128) {
            ++n;
        }
        if (n > 1) {
            v.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
            PutTexel(v, vOrder[i], uBits);
            i += n;
        } else {
            size_t k = 1;
            // A raw packet stops before a texel that equals its successor, leaving that pair to a
            // run packet. For A B B the raw packet holds only A (header 0x00), then the run holds
            // two B (header 0x81). The last texel has no successor and is taken as it is.
            while (i + k < vOrder.size() && k < 128 &&
                   (i + k + 1 >= vOrder.size() || vOrder[i + k] != vOrder[i + k + 1])) {
                ++k;
            }
            v.push_back(static_cast<uint8_t>(k - 1));
            for (size_t j = 0; j < k; ++j) {
                PutTexel(v, vOrder[i + j], uBits);
            }
            i += k;
        }
    }
    return v;
}

std::vector<uint8_t> MakePng(const Picture& p, bool bAlpha) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = p.uWidth;
    png.height = p.uHeight;
    png.format = bAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<uint8_t> vRows;
    for (uint32_t c : p.vTexels) {
        vRows.push_back(static_cast<uint8_t>(c));
        vRows.push_back(static_cast<uint8_t>(c >> 8));
        vRows.push_back(static_cast<uint8_t>(c >> 16));
        if (bAlpha) {
            vRows.push_back(static_cast<uint8_t>(c >> 24));
        }
    }
    png_alloc_size_t uSize = 0;
    // With a null buffer, libpng only reports the size it needs in uSize; the second call writes
    // the file. The zero row stride means tightly packed rows, which is how vRows is filled.
    png_image_write_to_memory(&png, nullptr, &uSize, 0, vRows.data(), 0, nullptr);
    std::vector<uint8_t> v(uSize);
    if (png_image_write_to_memory(&png, v.data(), &uSize, 0, vRows.data(), 0, nullptr) == 0) {
        return {};
    }
    // uSize now holds the number of bytes really written.
    v.resize(uSize);
    return v;
}

std::vector<uint8_t> MakeJpeg(const Picture& p, int nQuality) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be set before jpeg_create_compress, which may already report errors
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* pOut = nullptr;
    unsigned long uSize = 0;
    // Starting from a null buffer, libjpeg allocates the output and enlarges it as needed. The
    // pointer and size are final only after jpeg_finish_compress, and the caller must free the
    // buffer.
    jpeg_mem_dest(&info, &pOut, &uSize);
    info.image_width = p.uWidth;
    info.image_height = p.uHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, nQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> vRow(p.uWidth * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (info.next_scanline < info.image_height) {
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, info.next_scanline);
            vRow[x * 3] = static_cast<uint8_t>(c >> 16);
            vRow[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            vRow[x * 3 + 2] = static_cast<uint8_t>(c);
        }
        JSAMPROW pRow = vRow.data();
        jpeg_write_scanlines(&info, &pRow, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the buffer is freed; jpeg_destroy_compress does not release
    // it.
    std::vector<uint8_t> v(pOut, pOut + uSize);
    jpeg_destroy_compress(&info);
    std::free(pOut);
    return v;
}

namespace {

std::vector<uint8_t> DdsHeader(uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, uint32_t uPfFlags, uint32_t uFourCc,
                               uint32_t uBits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // The magic and the 124-byte header take 128 bytes together, so the first level starts at byte
    // 128. More than one level also sets the mipmap bits in the header flags and in the caps field
    // below.
    std::vector<uint8_t> v = {'D', 'D', 'S', ' '};
    Put32(v, 124);
    Put32(v, 0x1 | 0x2 | 0x4 | 0x1000 | (uLevels > 1 ? 0x20000 : 0));
    Put32(v, uHeight);
    Put32(v, uWidth);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, uLevels);
    for (int i = 0; i < 11; ++i) {
        Put32(v, 0);
    }
    Put32(v, 32);
    Put32(v, uPfFlags);
    Put32(v, uFourCc);
    Put32(v, uBits);
    Put32(v, r);
    Put32(v, g);
    Put32(v, b);
    Put32(v, a);
    Put32(v, 0x1000 | (uLevels > 1 ? 0x400008 : 0));
    for (int i = 0; i < 4; ++i) {
        Put32(v, 0);
    }
    return v;
}

} // namespace

// The first level gives the header its size, so vLevels must not be empty. Levels follow each
// other without padding, in the order given. Put32 stores a texel as the bytes B, G, R, A, which
// matches the masks passed here.
std::vector<uint8_t> MakeDdsArgb(const std::vector<Picture>& vLevels) {
    std::vector<uint8_t> v = DdsHeader(vLevels[0].uWidth, vLevels[0].uHeight, static_cast<uint32_t>(vLevels.size()),
                                       0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    for (const Picture& p : vLevels) {
        for (uint32_t c : p.vTexels) {
            Put32(v, c);
        }
    }
    return v;
}

// Block data is appended as given; nothing checks its length against the dimensions, so the caller
// must supply the right number of blocks for each level.
std::vector<uint8_t> MakeDdsBlocks(uint32_t uFourCc, uint32_t uWidth, uint32_t uHeight,
                                   const std::vector<std::vector<uint8_t>>& vLevels) {
    std::vector<uint8_t> v =
        DdsHeader(uWidth, uHeight, static_cast<uint32_t>(vLevels.size()), 0x4, uFourCc, 0, 0, 0, 0, 0);
    for (const std::vector<uint8_t>& level : vLevels) {
        v.insert(v.end(), level.begin(), level.end());
    }
    return v;
}

namespace {

void PutBe32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 3; i >= 0; --i) {
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    }
}

void PutPngChunk(std::vector<uint8_t>& v, const char* szType, const std::vector<uint8_t>& vData) {
    PutBe32(v, static_cast<uint32_t>(vData.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written. An index is kept because the inserts may move the vector's storage.
    const size_t uTypeAt = v.size();
    v.insert(v.end(), szType, szType + 4);
    v.insert(v.end(), vData.begin(), vData.end());
    PutBe32(v, static_cast<uint32_t>(crc32(0, v.data() + uTypeAt, static_cast<uInt>(v.size() - uTypeAt))));
}

} // namespace

std::vector<uint8_t> MakeOverclaimingRleTga(bool bColorMapped) {
    std::vector<uint8_t> v(18, 0);
    v[2] = bColorMapped ? 9 : 10;
    v[12] = static_cast<uint8_t>(kOverclaimedWidth);
    v[13] = static_cast<uint8_t>(kOverclaimedWidth >> 8);
    v[14] = static_cast<uint8_t>(kOverclaimedHeight);
    v[15] = static_cast<uint8_t>(kOverclaimedHeight >> 8);
    if (bColorMapped) {
        v[1] = 1;
        v[5] = 2; // two map entries of 24 bits
        v[7] = 24;
        v[16] = 8;
        for (uint32_t c : {0x102030u, 0x405060u}) {
            PutTexel(v, c, 24);
        }
        // 120 runs of 128 give 15360 texels, while the header announces 16384 * 4096 = 67108864.
        for (int i = 0; i < 120; ++i) {
            v.push_back(0xFF); // a run of 128
            v.push_back(static_cast<uint8_t>(i & 1));
        }
        return v;
    }
    v[16] = 32;
    v[17] = 8;
    // Each run takes five bytes, so the file ends after 18 + 51 * 5 = 273 bytes and yields 6528
    // texels.
    for (int i = 0; i < 51; ++i) {
        v.push_back(0xFF);
        PutTexel(v, 0xFF000000u | static_cast<uint32_t>(i), 32);
    }
    return v;
}

std::vector<uint8_t> MakeOverclaimingPng() {
    std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> vHeader;
    PutBe32(vHeader, kOverclaimedWidth);
    PutBe32(vHeader, kOverclaimedHeight);
    vHeader.insert(vHeader.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, not interlaced
    PutPngChunk(v, "IHDR", vHeader);
    // The first rows of zeros, compressed: far less than the picture needs.
    std::vector<uint8_t> vRows(64 * 1024, 0);
    // One row here needs a filter byte and 16384 * 4 bytes, 65537 in all, so the 65536 zeros stop
    // one byte short of a single row. compressBound gives the worst-case size, and compress
    // replaces it with the real one.
    uLongf uPacked = compressBound(static_cast<uLong>(vRows.size()));
    std::vector<uint8_t> vPacked(uPacked);
    compress(vPacked.data(), &uPacked, vRows.data(), static_cast<uLong>(vRows.size()));
    vPacked.resize(uPacked);
    PutPngChunk(v, "IDAT", vPacked);
    PutPngChunk(v, "IEND", {});
    return v;
}

std::vector<uint8_t> MakeOverclaimingJpeg() {
    std::vector<uint8_t> v = MakeJpeg(Gradient(5, 3), 90);
    // The frame header (SOF0) holds the height and the width, big-endian, after its length and precision.
    for (size_t i = 2; i + 9 < v.size(); ++i) {
        // From the marker at i, two bytes of marker, two of length and one of precision put the
        // height at i + 5 and the width at i + 7. If no such marker is found, the result is empty.
        if (v[i] == 0xFF && v[i + 1] == 0xC0) {
            v[i + 5] = static_cast<uint8_t>(kOverclaimedHeight >> 8);
            v[i + 6] = static_cast<uint8_t>(kOverclaimedHeight);
            v[i + 7] = static_cast<uint8_t>(kOverclaimedWidth >> 8);
            v[i + 8] = static_cast<uint8_t>(kOverclaimedWidth);
            return v;
        }
    }
    return {};
}

std::vector<uint8_t> MakeOverclaimingBmp() {
    std::vector<uint8_t> v = MakeBmp(Gradient(4, 2), 24);
    // The width sits at byte 18 and the height at byte 22, four little-endian bytes each. The
    // stored file size, image size and pixel data remain those of the 4 x 2 picture.
    v[18] = static_cast<uint8_t>(kOverclaimedWidth);
    v[19] = static_cast<uint8_t>(kOverclaimedWidth >> 8);
    v[20] = v[21] = 0;
    v[22] = static_cast<uint8_t>(kOverclaimedHeight);
    v[23] = static_cast<uint8_t>(kOverclaimedHeight >> 8);
    v[24] = v[25] = 0;
    return v;
}

std::vector<uint8_t> MakeOverclaimingDds() {
    std::vector<uint8_t> v = MakeDdsArgb({Gradient(4, 2)});
    // Height comes before width in this header. Patching the two low bytes of each is enough,
    // because the dimensions 2 and 4 leave the high bytes zero.
    v[12] = static_cast<uint8_t>(kOverclaimedHeight);
    v[13] = static_cast<uint8_t>(kOverclaimedHeight >> 8);
    v[16] = static_cast<uint8_t>(kOverclaimedWidth);
    v[17] = static_cast<uint8_t>(kOverclaimedWidth >> 8);
    return v;
}

} // namespace gfxtest
