// PNG (libpng's simplified reader) and JPEG (libjpeg) decoding from memory to ARGB texels.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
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
