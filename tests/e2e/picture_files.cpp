// BMP reading, PNG writing and reading (libpng), and the comparison with an expected picture.
#include "e2e/picture_files.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

uint32_t U32(const std::vector<uint8_t>& v, size_t u) {
    return v[u] | (v[u + 1] << 8) | (v[u + 2] << 16) | (static_cast<uint32_t>(v[u + 3]) << 24);
}

} // namespace

bool ReadBmp(const std::string& strPath, Picture& out) {
    std::ifstream in(strPath, std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') {
        return false;
    }
    const uint32_t uOffset = U32(v, 10);
    const auto nWidth = static_cast<int32_t>(U32(v, 18));
    const auto nHeight = static_cast<int32_t>(U32(v, 22));
    const uint16_t wBits = static_cast<uint16_t>(v[28] | (v[29] << 8));
    const uint32_t uCompression = U32(v, 30);
    if (nWidth <= 0 || nHeight == 0 || (wBits != 24 && wBits != 32) || (uCompression != 0 && uCompression != 3)) {
        return false;
    }
    const uint32_t uHeight = static_cast<uint32_t>(nHeight < 0 ? -nHeight : nHeight);
    const size_t uStride = (static_cast<size_t>(nWidth) * (wBits / 8) + 3) / 4 * 4;
    if (uOffset + uStride * uHeight > v.size()) {
        return false;
    }
    out.uWidth = static_cast<uint32_t>(nWidth);
    out.uHeight = uHeight;
    out.vArgb.assign(static_cast<size_t>(out.uWidth) * uHeight, 0);
    for (uint32_t y = 0; y < uHeight; ++y) {
        const uint32_t uRow = nHeight > 0 ? uHeight - 1 - y : y;
        const uint8_t* p = v.data() + uOffset + uStride * uRow;
        for (uint32_t x = 0; x < out.uWidth; ++x) {
            const uint8_t* px = p + x * (wBits / 8);
            out.vArgb[static_cast<size_t>(y) * out.uWidth + x] = 0xFF000000u | (px[2] << 16) | (px[1] << 8) | px[0];
        }
    }
    return true;
}

bool WritePng(const std::string& strPath, const Picture& picture) {
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr) {
        return false;
    }
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = png_create_info_struct(pPng);
    if (setjmp(png_jmpbuf(pPng))) {
        png_destroy_write_struct(&pPng, &pInfo);
        std::fclose(pFile);
        return false;
    }
    png_init_io(pPng, pFile);
    png_set_IHDR(pPng, pInfo, picture.uWidth, picture.uHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pPng, pInfo);
    std::vector<uint8_t> vRow(static_cast<size_t>(picture.uWidth) * 3);
    for (uint32_t y = 0; y < picture.uHeight; ++y) {
        for (uint32_t x = 0; x < picture.uWidth; ++x) {
            const uint32_t c = picture.At(x, y);
            vRow[x * 3] = static_cast<uint8_t>(c >> 16);
            vRow[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            vRow[x * 3 + 2] = static_cast<uint8_t>(c);
        }
        png_write_row(pPng, vRow.data());
    }
    png_write_end(pPng, nullptr);
    png_destroy_write_struct(&pPng, &pInfo);
    std::fclose(pFile);
    return true;
}

bool ReadPng(const std::string& strPath, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, strPath.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> vPixels(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, vPixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    out.uWidth = image.width;
    out.uHeight = image.height;
    out.vArgb = std::move(vPixels);
    return true;
}

std::string CompareWithExpected(const std::string& strExpectedPng, const Picture& actual, int nTolerance,
                                uint32_t uOutliers, const std::vector<IgnoredRect>& vIgnored) {
    const char* szUpdate = std::getenv("QEL_UPDATE_EXPECTED");
    if (szUpdate != nullptr && std::strcmp(szUpdate, "1") == 0) {
        return WritePng(strExpectedPng, actual) ? std::string() : "cannot write " + strExpectedPng;
    }
    Picture expected;
    if (!ReadPng(strExpectedPng, expected)) {
        return "cannot read " + strExpectedPng;
    }
    const std::string strActual = std::filesystem::path(strExpectedPng).stem().string() + "_actual.png";
    if (expected.uWidth != actual.uWidth || expected.uHeight != actual.uHeight) {
        WritePng(strActual, actual);
        return "size differs; actual written to " + strActual;
    }
    uint32_t uDiffering = 0;
    for (uint32_t y = 0; y < actual.uHeight; ++y) {
        for (uint32_t x = 0; x < actual.uWidth; ++x) {
            bool bIgnored = false;
            for (const IgnoredRect& r : vIgnored) {
                bIgnored = bIgnored || (x >= r.uX && x < r.uX + r.uWidth && y >= r.uY && y < r.uY + r.uHeight);
            }
            if (bIgnored) {
                continue;
            }
            const uint32_t a = actual.At(x, y);
            const uint32_t e = expected.At(x, y);
            for (int nShift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((e >> nShift) & 0xFF)) >
                    nTolerance) {
                    ++uDiffering;
                    break;
                }
            }
        }
    }
    if (uDiffering > uOutliers) {
        WritePng(strActual, actual);
        return std::to_string(uDiffering) + " pixels differ; actual written to " + strActual;
    }
    return std::string();
}

} // namespace e2e
