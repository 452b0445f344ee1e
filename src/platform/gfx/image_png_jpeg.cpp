// PNG (libpng's simplified reader) and JPEG (libjpeg) decoding from memory to ARGB texels.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

#include <jpeglib.h>
#include <png.h>

namespace plat {

// ---- PNG ----

namespace {

inline uint32_t Be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Whether the image data chunks of a PNG hold enough bytes for the picture its header announces. A
// deflate stream expands at most 1032 times (a 258-byte match in two bits), so fewer compressed bytes
// than that cannot fill the texels; such a file is refused before its size drives an allocation.
bool PngDataCanCover(const uint8_t* pData, size_t uSize, uint64_t uWidth, uint64_t uHeight) {
    constexpr uint64_t kDeflateMaxRatio = 1032;
    if (uSize < 8 + 25) {
        return false;
    }
    const uint8_t* pHeader = pData + 8 + 8; // the IHDR fields
    const uint32_t uDepth = pHeader[8];
    const uint32_t uColorType = pHeader[9];
    static const uint32_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint32_t uChannels = uColorType < 7 && kChannels[uColorType] != 0 ? kChannels[uColorType] : 1;
    const uint64_t uRawBytes = (uWidth * uHeight * uChannels * std::max<uint32_t>(uDepth, 1) + 7) / 8;
    uint64_t uCompressed = 0;
    size_t uAt = 8;
    while (uAt + 12 <= uSize) {
        const uint64_t uLength = Be32(pData + uAt);
        if (uLength > uSize - uAt - 12) {
            return false; // a chunk runs past the end
        }
        if (std::memcmp(pData + uAt + 4, "IDAT", 4) == 0) {
            uCompressed += uLength;
        } else if (std::memcmp(pData + uAt + 4, "IEND", 4) == 0) {
            break;
        }
        uAt += static_cast<size_t>(uLength) + 12;
    }
    return uCompressed * kDeflateMaxRatio >= uRawBytes;
}

} // namespace

HRESULT DecodePng(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (uSize < 8 || std::memcmp(pData, kSignature, 8) != 0) {
        return D3DXERR_INVALIDDATA;
    }
    // A file cut short anywhere, the closing IEND chunk included, is refused like the other formats.
    bool bHasEnd = false;
    for (size_t i = uSize >= 8 ? uSize - 8 : 0; i > 8 && !bHasEnd; --i) {
        bHasEnd = std::memcmp(pData + i, "IEND", 4) == 0;
    }
    if (!bHasEnd) {
        return D3DXERR_INVALIDDATA;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, pData, uSize) == 0) {
        png_image_free(&png);
        return D3DXERR_INVALIDDATA;
    }
    const uint64_t w = png.width, h = png.height;
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImageTexels) {
        png_image_free(&png);
        return D3DXERR_INVALIDDATA;
    }
    const bool bAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool bColor = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const D3DFORMAT eFormat =
        bColor ? (bAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8) : (bAlpha ? D3DFMT_A8L8 : D3DFMT_L8);
    image.info = D3DXIMAGE_INFO{png.width, png.height, 1, 1, eFormat, D3DRTYPE_TEXTURE, D3DXIFF_PNG};
    if (bHeaderOnly) {
        png_image_free(&png);
        return D3D_OK;
    }
    if (!PngDataCanCover(pData, uSize, w, h)) {
        png_image_free(&png);
        return D3DXERR_INVALIDDATA;
    }
    // B, G, R, A bytes are a little-endian 0xAARRGGBB.
    png.format = PNG_FORMAT_BGRA;
    ArgbImage out;
    out.uWidth = png.width;
    out.uHeight = png.height;
    out.vTexels.resize(static_cast<size_t>(w * h));
    if (png_image_finish_read(&png, nullptr, out.vTexels.data(), static_cast<png_int_32>(w * 4), nullptr) == 0) {
        png_image_free(&png);
        return D3DXERR_INVALIDDATA; // truncated or corrupt data
    }
    png_image_free(&png);
    image.vLevels.push_back(std::move(out));
    return D3D_OK;
}

// ---- JPEG ----

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr pInfo) {
    JpegError* pError = reinterpret_cast<JpegError*>(pInfo->err);
    std::longjmp(pError->jump, 1);
}

// Messages stay quiet, but warnings (a file cut short among them) are still counted.
void JpegSilence(j_common_ptr pInfo, int nLevel) {
    if (nLevel < 0) {
        ++pInfo->err->num_warnings;
    }
}

// The libjpeg part, free of objects with destructors so the error jump leaves nothing behind.
// Returns 0 on success, 1 for bad data, 2 for an unsupported colour space.
// The texels grow with the rows decoded, and the first warning (the data ran out) stops the decoding: a
// header announcing a large picture over a few bytes costs neither its memory nor its decoding time.
int JpegRead(const uint8_t* pData, size_t uSize, bool bHeaderOnly, uint32_t* pWidth, uint32_t* pHeight, bool* pGray,
             std::vector<uint32_t>* pvOut) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.emit_message = JpegSilence;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, pData, static_cast<unsigned long>(uSize));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    *pWidth = info.image_width;
    *pHeight = info.image_height;
    *pGray = info.jpeg_color_space == JCS_GRAYSCALE;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return 2;
    }
    if (bHeaderOnly || pvOut == nullptr) {
        jpeg_destroy_decompress(&info);
        return 0;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    // Room at once for what the file's size makes plausible (256 bytes of texels per byte of file), so a
    // real picture is decoded without growing; only a header larger than that waits for its rows.
    const size_t uTexels = static_cast<size_t>(info.output_width) * info.output_height;
    pvOut->reserve(std::min<size_t>(uTexels, std::max<size_t>(size_t{1} << 16, uSize * 64)));
    // A file cut short makes libjpeg pad with grey and warn; refuse it like the other formats.
    while (info.output_scanline < info.output_height && error.mgr.num_warnings == 0) {
        const size_t uRowAt = static_cast<size_t>(info.output_scanline) * info.output_width;
        pvOut->resize(uRowAt + info.output_width);
        JSAMPROW pRow = reinterpret_cast<JSAMPROW>(pvOut->data() + uRowAt);
        if (jpeg_read_scanlines(&info, &pRow, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return 1;
        }
    }
    if (error.mgr.num_warnings != 0) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_finish_decompress(&info);
    const bool bTruncated = error.mgr.num_warnings != 0;
    jpeg_destroy_decompress(&info);
    return bTruncated ? 1 : 0;
}

} // namespace

HRESULT DecodeJpeg(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image) {
    if (uSize < 4 || pData[0] != 0xFF || pData[1] != 0xD8) {
        return D3DXERR_INVALIDDATA;
    }
    uint32_t w = 0, h = 0;
    bool bGray = false;
    int nResult = JpegRead(pData, uSize, true, &w, &h, &bGray, nullptr);
    if (nResult == 2) {
        GfxLogOnce("gfx: CMYK JPEG not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    if (nResult != 0 || w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide ||
        static_cast<uint64_t>(w) * h > kMaxImageTexels) {
        return D3DXERR_INVALIDDATA;
    }
    image.info = D3DXIMAGE_INFO{w, h, 1, 1, bGray ? D3DFMT_L8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_JPG};
    if (bHeaderOnly) {
        return D3D_OK;
    }
    ArgbImage out;
    out.uWidth = w;
    out.uHeight = h;
    nResult = JpegRead(pData, uSize, false, &w, &h, &bGray, &out.vTexels);
    if (nResult != 0 || out.vTexels.size() != static_cast<size_t>(w) * h) {
        return D3DXERR_INVALIDDATA;
    }
    image.vLevels.push_back(std::move(out));
    return D3D_OK;
}

} // namespace plat

// ---- JPEG encoding (our own generators' picture sheets) ----

namespace plat {
namespace {

// The libjpeg part; the row buffer is the caller's, so the error jump leaves nothing behind.
bool JpegWrite(const ArgbImage& image, int nQuality, uint8_t* pRow, unsigned char** ppOut, unsigned long* puSize) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.emit_message = JpegSilence;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, ppOut, puSize);
    info.image_width = image.uWidth;
    info.image_height = image.uHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, nQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint32_t* pTexels = image.vTexels.data() + size_t(info.next_scanline) * image.uWidth;
        for (uint32_t x = 0; x < image.uWidth; ++x) {
            pRow[3 * x] = uint8_t(pTexels[x] >> 16);
            pRow[3 * x + 1] = uint8_t(pTexels[x] >> 8);
            pRow[3 * x + 2] = uint8_t(pTexels[x]);
        }
        JSAMPROW pRows[1] = {pRow};
        jpeg_write_scanlines(&info, pRows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodeJpeg(const ArgbImage& image, int nQuality) {
    if (image.uWidth == 0 || image.uHeight == 0 || image.uWidth > kMaxImageSide || image.uHeight > kMaxImageSide ||
        image.vTexels.size() != size_t(image.uWidth) * image.uHeight) {
        return {};
    }
    std::vector<uint8_t> vRow(size_t(image.uWidth) * 3);
    unsigned char* pOut = nullptr;
    unsigned long uSize = 0;
    const bool bOk = JpegWrite(image, std::clamp(nQuality, 1, 100), vRow.data(), &pOut, &uSize);
    std::vector<uint8_t> v;
    if (bOk && pOut != nullptr) {
        v.assign(pOut, pOut + uSize);
    }
    std::free(pOut);
    return v;
}

} // namespace plat
