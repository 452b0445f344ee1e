// Resource lookup over the compiled table and the added entries; BMP decoding, bitmaps, cursors and
// the owner-draw stretch.
#include "platform/win/resources.h"

#include "platform/base/bytes.h"
#include "platform/win/window_backend.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

// Finds resource bytes by type and by id or name, and turns BMP data into bitmaps and cursors that
// can be drawn or shown. A lookup goes through the entries added at run time, under a mutex, and
// then through the compiled table; it hands out pointers into that storage, not copies. Loaded
// bitmaps and cursors hold their own decoded pixels, so they do not depend on the resource bytes
// afterwards. Callers own these objects and release them through the matching delete or destroy
// function. The current cursor is a plain global pointer without a lock and does not own its
// object.
struct ResourceBitmap {
    BitmapPixels pixels;
};

namespace {

struct AddedResource {
    std::string strType;
    int nId;
    std::string strName;
    std::vector<uint8_t> vData;
};

std::mutex g_addedMutex;
// The list is built on first use, so it also works during static initialization. Callers hold
// g_addedMutex while they use the reference.
std::vector<std::unique_ptr<AddedResource>>& Added() {
    static std::vector<std::unique_ptr<AddedResource>> s_vAdded;
    return s_vAdded;
}

// Letter case and the slash kind do not matter in resource names and types.
std::string NameKey(const char* sz) {
    std::string str = sz != nullptr ? sz : "";
    for (char& c : str) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c == '/') {
            c = '\\';
        }
    }
    return str;
}

// strType must already have gone through NameKey; the other strings are folded here. A null szName
// selects by id, and id 0 matches nothing because it marks a named entry. With a name given, nId
// is ignored.
bool Matches(const char* szEntryType, int nEntryId, const char* szEntryName, const std::string& strType, int nId,
             const char* szName) {
    if (NameKey(szEntryType) != strType) {
        return false;
    }
    if (szName == nullptr) {
        return nEntryId != 0 && nEntryId == nId;
    }
    return szEntryName != nullptr && szEntryName[0] != '\0' && NameKey(szEntryName) == NameKey(szName);
}

CursorObject* g_pCurrentCursor = nullptr;

} // namespace

// Both output pointers must be non-null; they are written only when an entry is found.
bool FindResourceData(const char* szType, int nId, const char* szName, const uint8_t** ppData, size_t* puSize) {
    const std::string strType = NameKey(szType);
    {
        std::lock_guard<std::mutex> lock(g_addedMutex);
        for (const auto& pAdded : Added()) {
            if (Matches(pAdded->strType.c_str(), pAdded->nId, pAdded->strName.c_str(), strType, nId, szName)) {
                *ppData = pAdded->vData.data();
                *puSize = pAdded->vData.size();
                return true;
            }
        }
    }
    size_t uCount = 0;
    const ResourceEntry* pEntries = GetProgramResources(&uCount);
    for (size_t u = 0; u < uCount; ++u) {
        const ResourceEntry& r = pEntries[u];
        if (Matches(r.szType, r.nId, r.szName, strType, nId, szName)) {
            *ppData = r.pData;
            *puSize = r.uSize;
            return true;
        }
    }
    return false;
}

// Inserting at the front makes the newest entry win over an older one with the same key. Each
// entry has its own allocation, so growth of the vector moves only the pointers and not the bytes
// handed out.
void AddResourceData(const char* szType, int nId, const char* szName, std::vector<uint8_t> vData) {
    std::lock_guard<std::mutex> lock(g_addedMutex);
    // Kept for the rest of the run: handed-out pointers must stay valid.
    Added().insert(Added().begin(),
                   std::make_unique<AddedResource>(AddedResource{szType != nullptr ? szType : "", nId,
                                                                 szName != nullptr ? szName : "", std::move(vData)}));
}

void ClearAddedResources() {
    std::lock_guard<std::mutex> lock(g_addedMutex);
    Added().clear();
}

bool DecodeBmp(const uint8_t* pData, size_t uSize, BitmapPixels* pOut) {
    if (pData == nullptr || pOut == nullptr) {
        return false;
    }
    ByteReader reader(pData, uSize);
    uint16_t wMagic = 0;
    uint32_t dwFileSize = 0;
    uint32_t dwReserved = 0;
    uint32_t dwOffset = 0;
    uint32_t dwHeaderSize = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    uint16_t wPlanes = 0;
    uint16_t wBits = 0;
    uint32_t dwCompression = 0;
    // The reads follow the header's field order, and a short buffer fails at the first missing
    // field. The file size, the reserved field and the planes are read only to move on to the next
    // field.
    if (!reader.ReadU16(wMagic) || wMagic != 0x4D42 || !reader.ReadU32(dwFileSize) || !reader.ReadU32(dwReserved) ||
        !reader.ReadU32(dwOffset) || !reader.ReadU32(dwHeaderSize) || dwHeaderSize < 40 || !reader.ReadI32(nWidth) ||
        !reader.ReadI32(nHeight) || !reader.ReadU16(wPlanes) || !reader.ReadU16(wBits) ||
        !reader.ReadU32(dwCompression)) {
        return false;
    }
    // BI_RGB, or BI_BITFIELDS with the standard masks of a 32-bit picture.
    if ((wBits != 24 && wBits != 32) || (dwCompression != 0 && !(dwCompression == 3 && wBits == 32))) {
        return false;
    }
    const bool bTopDown = nHeight < 0;
    // A negative height means the top row is stored first. Widening to 64 bits before negating
    // keeps the smallest 32-bit value from overflowing.
    const int64_t nRows = bTopDown ? -static_cast<int64_t>(nHeight) : nHeight;
    if (nWidth <= 0 || nRows <= 0 || nWidth > 4096 || nRows > 4096) {
        return false;
    }
    const size_t uBytesPerPixel = wBits / 8;
    // Stored rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, and (9 +
    // 3) & ~3 gives 12.
    const size_t uPitch = (static_cast<size_t>(nWidth) * uBytesPerPixel + 3) & ~static_cast<size_t>(3);
    // The offset is compared first, so the subtraction cannot wrap. The size limits above keep the
    // product small. pOut is untouched until this check has passed.
    if (dwOffset > uSize || uPitch * static_cast<size_t>(nRows) > uSize - dwOffset) {
        return false;
    }
    pOut->nWidth = nWidth;
    pOut->nHeight = static_cast<int>(nRows);
    pOut->vArgb.assign(static_cast<size_t>(nWidth) * static_cast<size_t>(nRows), 0);
    bool bAnyAlpha = false;
    for (int64_t y = 0; y < nRows; ++y) {
        // Output is top row first, so a bottom-up picture of 10 rows takes its row 0 from stored
        // row 9.
        const uint8_t* pRow = pData + dwOffset + uPitch * static_cast<size_t>(bTopDown ? y : nRows - 1 - y);
        for (int32_t x = 0; x < nWidth; ++x) {
            const uint8_t* p = pRow + static_cast<size_t>(x) * uBytesPerPixel;
            uint32_t dwAlpha = wBits == 32 ? p[3] : 0xFF;
            bAnyAlpha = bAnyAlpha || (wBits == 32 && dwAlpha != 0);
            pOut->vArgb[static_cast<size_t>(y) * static_cast<size_t>(nWidth) + static_cast<size_t>(x)] =
                (dwAlpha << 24) | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    // An alpha byte of zero in every pixel is taken as unused, since the picture would otherwise
    // be fully transparent. One non-zero alpha keeps all values as stored.
    if (wBits == 32 && !bAnyAlpha) {
        for (uint32_t& dw : pOut->vArgb) {
            dw |= 0xFF000000u;
        }
    }
    return true;
}

HRSRCBITMAP LoadBitmapResource(int nId) {
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    if (!FindResourceData("BITMAP", nId, nullptr, &pData, &uSize)) {
        return nullptr;
    }
    // The unique_ptr frees the object if decoding fails; release then passes ownership to the
    // caller.
    auto pBitmap = std::make_unique<ResourceBitmap>();
    if (!DecodeBmp(pData, uSize, &pBitmap->pixels)) {
        return nullptr;
    }
    return pBitmap.release();
}

// Null is accepted and gives false.
bool DeleteBitmapResource(HRSRCBITMAP hBitmap) {
    delete hBitmap;
    return hBitmap != nullptr;
}

const BitmapPixels* GetBitmapPixels(HRSRCBITMAP hBitmap) {
    return hBitmap != nullptr ? &hBitmap->pixels : nullptr;
}

bool StretchBitmapToCanvas(PixelCanvas* pCanvas, const RECT& rcDest, HRSRCBITMAP hBitmap, int nSrcX, int nSrcY,
                           int nSrcWidth, int nSrcHeight) {
    if (pCanvas == nullptr || pCanvas->pPixels == nullptr || hBitmap == nullptr || nSrcWidth <= 0 || nSrcHeight <= 0) {
        return false;
    }
    const BitmapPixels& rSource = hBitmap->pixels;
    const int nDestWidth = rcDest.right - rcDest.left;
    const int nDestHeight = rcDest.bottom - rcDest.top;
    if (nDestWidth <= 0 || nDestHeight <= 0) {
        return false;
    }
    bool bDrew = false;
    // The loops cover only the part of rcDest inside the canvas, but offsets are still taken from
    // the rectangle's own corner. Clipping therefore does not shift or rescale the picture.
    for (int y = std::max<int>(rcDest.top, 0); y < std::min<int>(rcDest.bottom, pCanvas->nHeight); ++y) {
        const int nSy = nSrcY + static_cast<int>(static_cast<int64_t>(y - rcDest.top) * nSrcHeight / nDestHeight);
        for (int x = std::max<int>(rcDest.left, 0); x < std::min<int>(rcDest.right, pCanvas->nWidth); ++x) {
            // For a source 5 wide drawn 10 wide, offset 7 reads source column 7 * 5 / 10 = 3. The
            // product is formed in 64 bits so that large sizes do not overflow.
            const int nSx = nSrcX + static_cast<int>(static_cast<int64_t>(x - rcDest.left) * nSrcWidth / nDestWidth);
            // Source positions outside the bitmap leave the canvas pixel as it was.
            if (nSx < 0 || nSy < 0 || nSx >= rSource.nWidth || nSy >= rSource.nHeight) {
                continue;
            }
            // The pitch counts pixels, not bytes. The whole ARGB value replaces the old one; alpha
            // is copied, not blended.
            pCanvas->pPixels[static_cast<size_t>(y) * static_cast<size_t>(pCanvas->nPitch) + static_cast<size_t>(x)] =
                rSource
                    .vArgb[static_cast<size_t>(nSy) * static_cast<size_t>(rSource.nWidth) + static_cast<size_t>(nSx)];
            bDrew = true;
        }
    }
    // False also when the rectangle lay wholly off the canvas or no source position fell inside
    // the bitmap.
    return bDrew;
}

HCURSOR LoadCursorResource(int nId) {
    auto pCursor = std::make_unique<CursorObject>();
    // Checked before the lookup: the arrow needs no resource and its object carries no decoded
    // picture.
    if (nId == IDC_ARROW) {
        pCursor->bArrow = true;
        return pCursor.release();
    }
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    if (!FindResourceData("CURSOR", nId, nullptr, &pData, &uSize) || !DecodeBmp(pData, uSize, &pCursor->pixels)) {
        return nullptr;
    }
    return pCursor.release();
}

bool DestroyCursor(HCURSOR hCursor) {
    if (hCursor == nullptr) {
        return false;
    }
    // The current pointer is cleared and the back end told while the object still exists; deleting
    // first would leave both with a chance to use a dead pointer.
    if (g_pCurrentCursor == hCursor) {
        g_pCurrentCursor = nullptr;
    }
    GetWindowBackend().ForgetCursor(hCursor);
    delete hCursor;
    return true;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR hOld = g_pCurrentCursor;
    // The back end is called only on a change, so setting the same cursor repeatedly costs nothing
    // there. The returned cursor still belongs to whoever loaded it.
    if (hCursor != hOld) {
        g_pCurrentCursor = hCursor;
        GetWindowBackend().ShowCursor(hCursor);
    }
    return hOld;
}

HCURSOR GetCursor() {
    return g_pCurrentCursor;
}

} // namespace plat
