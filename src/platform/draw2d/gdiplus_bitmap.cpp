// Pictures: 32-bit premultiplied cairo image surfaces, made empty or decoded from JPEG, PNG or BMP bytes
// by the graphics layer's decoders, with pixel access for tests and presenting.
#include "platform/draw2d/draw2d_internal.h"
#include "platform/gfx/image_codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat::Gdiplus {
namespace {

constexpr INT kMaxSide = 16384;

// These formats have no meaningful alpha: their pixels live in an RGB24 surface, whose top byte
// cairo leaves unused.
bool IsRgbFormat(PixelFormat eFormat) {
    return eFormat == PixelFormat32bppRGB || eFormat == PixelFormat24bppRGB;
}

cairo_surface_t* MakeSurface(INT nWidth, INT nHeight, PixelFormat eFormat) {
    cairo_surface_t* pSurface =
        cairo_image_surface_create(IsRgbFormat(eFormat) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    // cairo reports failure through an error surface, not a null pointer, so the status decides.
    // The caller owns the surface returned.
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pSurface);
        return nullptr;
    }
    return pSurface;
}

// Scales each channel by alpha with rounding: alpha 128 and channel 200 give (25600 + 127) / 255 =
// 100. A channel never ends up above its alpha, which cairo's premultiplied format requires.
uint32_t Premultiply(uint32_t uArgb) {
    const uint32_t a = uArgb >> 24;
    if (a == 255) {
        return uArgb;
    }
    auto Channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (Channel((uArgb >> 16) & 0xFF) << 16) | (Channel((uArgb >> 8) & 0xFF) << 8) |
           Channel(uArgb & 0xFF);
}

// Inverse of Premultiply up to rounding: alpha 128 and channel 100 give (25500 + 64) / 128 = 199,
// where 200 went in. Zero alpha returns 0, since the colour is lost and the division impossible.
uint32_t Unpremultiply(uint32_t uArgb) {
    const uint32_t a = uArgb >> 24;
    if (a == 255 || a == 0) {
        return a == 0 ? 0 : uArgb;
    }
    // Pixels written through GetBits can hold a channel above its alpha. Alpha 100 with channel
    // 120 would give 306, so the cap keeps it from spilling into the next channel.
    auto Channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (Channel((uArgb >> 16) & 0xFF) << 16) | (Channel((uArgb >> 8) & 0xFF) << 8) |
           Channel(uArgb & 0xFF);
}

} // namespace

// m_pData exists even for a picture that failed, so the methods need to test only pSurface.
Image::Image() : m_pData(std::make_unique<BitmapData>()) {}
Image::~Image() = default;

UINT Image::GetWidth() const {
    return m_pData->pSurface != nullptr ? static_cast<UINT>(cairo_image_surface_get_width(m_pData->pSurface)) : 0;
}

UINT Image::GetHeight() const {
    return m_pData->pSurface != nullptr ? static_cast<UINT>(cairo_image_surface_get_height(m_pData->pSurface)) : 0;
}

PixelFormat Image::GetPixelFormat() const {
    return m_pData->eFormat;
}

const uint8_t* Image::GetBits() const {
    if (m_pData->pSurface == nullptr) {
        return nullptr;
    }
    // Finishes drawing cairo still has pending, so that the memory holds the current pixels.
    cairo_surface_flush(m_pData->pSurface);
    return cairo_image_surface_get_data(m_pData->pSurface);
}

uint8_t* Image::GetBits() {
    if (m_pData->pSurface == nullptr) {
        return nullptr;
    }
    cairo_surface_flush(m_pData->pSurface);
    return cairo_image_surface_get_data(m_pData->pSurface);
}

int Image::GetStride() const {
    return m_pData->pSurface != nullptr ? cairo_image_surface_get_stride(m_pData->pSurface) : 0;
}

void Image::MarkDirty() {
    if (m_pData->pSurface != nullptr) {
        // cairo does not notice direct writes to the memory; this makes it drop anything it cached
        // from the old pixels.
        cairo_surface_mark_dirty(m_pData->pSurface);
    }
}

Bitmap::Bitmap(INT nWidth, INT nHeight, PixelFormat eFormat) {
    // A rejected size or format leaves pSurface null, so the picture then reports zero width,
    // height and stride, and null bits.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide ||
        (eFormat != PixelFormat32bppARGB && eFormat != PixelFormat32bppPARGB && !IsRgbFormat(eFormat))) {
        m_eStatus = InvalidParameter;
        return;
    }
    m_pData->eFormat = eFormat;
    m_pData->pSurface = MakeSurface(nWidth, nHeight, eFormat);
    if (m_pData->pSurface == nullptr) {
        m_eStatus = OutOfMemory;
    }
}

Bitmap::Bitmap(IStream* pStream, BOOL)
    : Bitmap(pStream != nullptr ? pStream->Bytes().data() : nullptr, pStream != nullptr ? pStream->Bytes().size() : 0) {
    // The delegated constructor has already set UnknownImageFormat for the null data; this
    // replaces it with the more exact status. The stream is read only during construction and its
    // reference count stays untouched.
    if (pStream == nullptr) {
        m_eStatus = InvalidParameter;
    }
}

Bitmap::Bitmap(const uint8_t* pData, size_t uSize) {
    // Set first so that an early return below reports failure; only the last line of the
    // constructor turns it into Ok.
    m_eStatus = UnknownImageFormat;
    // Four bytes are what the longest signature comparison below reads.
    if (pData == nullptr || uSize < 4) {
        return;
    }
    DecodedImage image;
    // Starts as a failure, so bytes that match no signature are rejected by the same check as a
    // failed decode.
    HRESULT hr = D3DXERR_INVALIDDATA;
    if (pData[0] == 0xFF && pData[1] == 0xD8) {
        hr = DecodeJpeg(pData, uSize, false, image);
    } else if (std::memcmp(pData, "\x89PNG", 4) == 0) {
        hr = DecodePng(pData, uSize, false, image);
    } else if (pData[0] == 'B' && pData[1] == 'M') {
        hr = DecodeBmp(pData, uSize, false, image);
    }
    // Only the first level is used. The size limit also keeps the casts to INT below in range.
    if (hr != S_OK || image.vLevels.empty() || image.vLevels[0].uWidth == 0 || image.vLevels[0].uHeight == 0 ||
        image.vLevels[0].uWidth > static_cast<uint32_t>(kMaxSide) ||
        image.vLevels[0].uHeight > static_cast<uint32_t>(kMaxSide)) {
        return;
    }
    const ArgbImage& rLevel = image.vLevels[0];
    m_pData->eFormat = PixelFormat32bppARGB;
    m_pData->pSurface =
        MakeSurface(static_cast<INT>(rLevel.uWidth), static_cast<INT>(rLevel.uHeight), PixelFormat32bppARGB);
    if (m_pData->pSurface == nullptr) {
        m_eStatus = OutOfMemory;
        return;
    }
    uint8_t* pBits = cairo_image_surface_get_data(m_pData->pSurface);
    const int nStride = cairo_image_surface_get_stride(m_pData->pSurface);
    for (uint32_t y = 0; y < rLevel.uHeight; ++y) {
        // The surface advances by its stride in bytes, while the decoded texels are packed by
        // width, so the two offsets are computed separately.
        auto* pRow = reinterpret_cast<uint32_t*>(pBits + static_cast<size_t>(y) * nStride);
        for (uint32_t x = 0; x < rLevel.uWidth; ++x) {
            pRow[x] = Premultiply(rLevel.vTexels[static_cast<size_t>(y) * rLevel.uWidth + x]);
        }
    }
    cairo_surface_mark_dirty(m_pData->pSurface);
    m_eStatus = Ok;
}

Bitmap::~Bitmap() = default;

Bitmap* Bitmap::FromStream(IStream* pStream, BOOL bUseEmbeddedColorManagement) {
    return new Bitmap(pStream, bUseEmbeddedColorManagement);
}

Status Bitmap::GetPixel(INT x, INT y, Color* pColor) const {
    if (pColor == nullptr || m_pData->pSurface == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight())) {
        return InvalidParameter;
    }
    const uint8_t* pBits = GetBits();
    uint32_t u = reinterpret_cast<const uint32_t*>(pBits + static_cast<size_t>(y) * GetStride())[x];
    if (IsRgbFormat(m_pData->eFormat)) {
        // The unused top byte may hold anything. Without this, a 0 there would make Unpremultiply
        // return 0 and lose the colour.
        u |= 0xFF000000u;
    }
    pColor->SetValue(Unpremultiply(u));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
    if (m_pData->pSurface == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight())) {
        return InvalidParameter;
    }
    uint8_t* pBits = GetBits();
    // RGB formats drop the alpha without blending: Color(128, 200, 0, 0) stores red 200 there, but
    // red 100 in an ARGB bitmap.
    uint32_t u = IsRgbFormat(m_pData->eFormat) ? (color.GetValue() | 0xFF000000u) : Premultiply(color.GetValue());
    reinterpret_cast<uint32_t*>(pBits + static_cast<size_t>(y) * GetStride())[x] = u;
    MarkDirty();
    return Ok;
}

} // namespace plat::Gdiplus
