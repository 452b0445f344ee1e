// Texture list files, the interface texture set file and the ".qet"/".qes" picture restoration.
#include "render/texture_lists.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "packs/game_file.h"
#include "platform/base/file.h"
#include "rules/client_log.h"

// Raised by AllocatePicture and CreateTextureFromMemory when memory runs out. Neither lowers it,
// so a later successful load does not clear it.
bool g_bTextureLowMemory = false;
uint32_t g_dwLastLowMemoryLog = 0;

namespace {

// The Targa footer signature that ".qet" files leave out, with its "." and NUL.
constexpr char kTargaFooterTail[18] = {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O',
                                       'N', '-', 'X', 'F', 'I', 'L', 'E', '.', '\0'};
constexpr uint32_t kDdsHeaderSize = 128; // "DDS " and the 124-byte header
// Leading bytes of a ".qet" file that are not part of the picture; ReadPictureFile reads and drops
// them. A ".qes" file has one such byte.
constexpr uint32_t kQetSkip = 4;
constexpr uint32_t kQesSkip = 1;

uint32_t ReadU32At(const uint8_t* p, uint32_t uOffset) {
    return uint32_t(p[uOffset]) | uint32_t(p[uOffset + 1]) << 8 | uint32_t(p[uOffset + 2]) << 16 |
           uint32_t(p[uOffset + 3]) << 24;
}

// Bytes per 4x4 block of the image's code, 0 for anything but DXT1 and DXT3.
uint32_t DxtBlockBytes(const uint8_t* pImage) {
    // Reads up to offset 87, so the caller must have checked the header size first.
    if (std::memcmp(pImage + 84, "DXT1", 4) == 0) {
        return 8;
    }
    if (std::memcmp(pImage + 84, "DXT3", 4) == 0) {
        return 16;
    }
    return 0;
}

// A text shorter than the prefix fails at its terminating NUL.
bool StartsWithNoCase(const char* szText, const char* szPrefix) {
    return strncasecmp(szText, szPrefix, std::strlen(szPrefix)) == 0;
}

} // namespace

// A cleared entry has an empty path and format 'N'. The memset requires TextureEntry to stay plain
// data, without members that own memory.
void ClearTextureEntries(TextureEntry* pTable, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        std::memset(&pTable[i], 0, sizeof(TextureEntry));
        pTable[i].m_cFormat = 'N';
    }
}

bool ReadTextureListFile(const char* szPath, TextureEntry* pTable, int nCount) {
    FILE* pFile = OpenGameFile(szPath, "rb");
    if (pFile == nullptr) {
        return false;
    }
    // A shorter file leaves the rest of the table as constructed; a partly read record is dropped whole.
    size_t uRead = std::fread(pTable, sizeof(TextureEntry), size_t(nCount), pFile);
    std::fclose(pFile);
    // With nCount 400 and a file of 250 and a half records, fread returns 250. Entries 250 to 399
    // are then cleared, which also wipes the half record already written into entry 250.
    if (uRead < size_t(nCount)) {
        ClearTextureEntries(pTable + uRead, nCount - int(uRead));
    }
    // The runtime fields of the file are never used.
    for (int i = 0; i < nCount; ++i) {
        pTable[i].m_dwLastUse = 0;
        pTable[i].m_dwKeepTime = 0;
    }
    return true;
}

// Runs after the list is read, since it overrides what the file says. The table must hold
// kUITextureCount entries, and index 396 must be among them.
void ApplyUITextureListFixes(TextureEntry* pTable) {
    static const int kAlphaEntries[] = {41, 45, 46, 342, 343, 344, 345, 346, 348, 363, 364};
    for (int nIndex : kAlphaEntries) {
        pTable[nIndex].m_cFormat = 'A';
    }
    struct Fixed {
        int nIndex;
        const char* szPath;
    };
    static const Fixed kFixed[] = {
        {393, "UI\\Timer.qet"}, {394, "UI\\mascots.qet"}, {395, "UI\\mascoticon01.qet"}, {396, "UI\\select06.qet"}};
    for (const Fixed& rFixed : kFixed) {
        // Clearing the whole field first leaves no tail of a longer path behind the new one.
        std::memset(pTable[rFixed.nIndex].m_szPath, 0, sizeof(pTable[rFixed.nIndex].m_szPath));
        std::strcpy(pTable[rFixed.nIndex].m_szPath, rFixed.szPath);
        pTable[rFixed.nIndex].m_cFormat = 'A';
    }
    // Paths come from the file as raw bytes and may lack a terminator; this cuts them to 254
    // characters so string functions stop inside the field.
    for (int i = 0; i < kUITextureCount; ++i) {
        pTable[i].m_szPath[254] = '\0';
    }
}

bool LoadUITextureList(TextureEntry* pTable) {
    // If the file cannot be opened, the table keeps its previous contents and no fixes are
    // applied.
    if (!ReadTextureListFile("UI\\UITextureListN.bin", pTable, kUITextureCount)) {
        WriteLogLine("Cannot init UI Texture List\n");
        return false;
    }
    ApplyUITextureListFixes(pTable);
    return true;
}

// Each record is a name, a set index, a row count and then that many rows of seven numbers. Sets
// are stored by their index, so their order in the file does not matter, and the loop runs until
// the end of the file.
void ParseUITextureSetList(FILE* pFile, UITextureSet* pSets) {
    for (;;) {
        char szName[128] = {};
        int nSetIndex = 0;
        int nRowCount = 0;
        // The width 127 leaves room for the NUL in szName. The line breaks in the format match any
        // run of white space, so plain "\n" endings are read as well.
        int nFields = std::fscanf(pFile, "%127s\r\nSetIndex: %d\r\nItemCount: %d\r\n", szName, &nSetIndex, &nRowCount);
        if (nFields == EOF) {
            break;
        }
        if (nFields != 3) {
            // A header that matches only partly has no trustworthy row count: skip it, read on.
            WriteLogLine("Cannot read [%s] in UI TextureSetList\r\n", szName);
            // %s has consumed at least one word, so every retry moves forward and the loop cannot
            // stall.
            continue;
        }
        if (nSetIndex < 0 || nSetIndex >= kUITextureSetCount || nRowCount < 0 || nRowCount > 100000) {
            WriteLogLine("Cannot read [%s] in UI TextureSetList\r\n", szName);
            // Reads the rejected set's rows into a throwaway array so the next header is found in
            // place. A negative count skips the loop, and a row that does not parse ends it.
            for (int i = 0; i < nRowCount; ++i) {
                int a[7];
                if (std::fscanf(pFile, "%d,%d,%d,%d,%d,%d,%d\r\n", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]) !=
                    7) {
                    break;
                }
            }
            continue;
        }
        UITextureSet& rSet = pSets[nSetIndex];
        // The later set wins and the earlier rows are freed. A set with no rows has a null
        // m_pRows, so repeating it is not reported as a duplicate.
        if (rSet.m_pRows) {
            WriteLogLine("Duplicate SetIndex %d [%s] in UI TextureSetList\r\n", nSetIndex, szName);
            rSet.m_pRows.reset();
            rSet.m_nRowCount = 0;
        }
        rSet.m_nRowCount = nRowCount;
        if (nRowCount > 0) {
            // The trailing () zeroes all rows, so rows after a failed read are already empty.
            rSet.m_pRows.reset(new (std::nothrow) UITextureSetRow[size_t(nRowCount)]());
            if (!rSet.m_pRows) {
                WriteLogLine("Cannot read [%s] in UI TextureSetList\r\n", szName);
                rSet.m_nRowCount = 0;
                continue;
            }
        }
        for (int i = 0; i < nRowCount; ++i) {
            UITextureSetRow& r = rSet.m_pRows[i];
            // A failed read may have filled some of the fields, so the row is reset as a whole.
            // m_nRowCount keeps the announced count.
            if (std::fscanf(pFile, "%d,%d,%d,%d,%d,%d,%d\r\n", &r.m_nTexture, &r.m_nSrcX, &r.m_nSrcY, &r.m_nWidth,
                            &r.m_nHeight, &r.m_nOffsetX, &r.m_nOffsetY) != 7) {
                // The rows that could not be read stay empty rectangles.
                r = UITextureSetRow{};
                WriteLogLine("Cannot read row %d of [%s] in UI TextureSetList\r\n", i, szName);
                break;
            }
        }
        if (nSetIndex == 526) {
            // Set 526 is a 10 x 10 grid of 100-pixel cells, restarting after 100 rows.
            for (int i = 0; i < nRowCount; ++i) {
                // Row 123 gives k = 23, so its cell starts at (300, 200). Texture and offsets stay
                // as read from the file.
                int k = i % 100;
                UITextureSetRow& r = rSet.m_pRows[i];
                r.m_nSrcX = (k % 10) * 100;
                r.m_nSrcY = (k / 10) * 100;
                r.m_nWidth = 100;
                r.m_nHeight = 100;
            }
        }
    }
}

bool ReadUITextureSetList(UITextureSet* pSets) {
    FILE* pFile = OpenGameFile("UI\\UITextureSetList.txt", "rt");
    if (pFile == nullptr) {
        return false;
    }
    ParseUITextureSetList(pFile, pSets);
    std::fclose(pFile);
    return true;
}

PictureKind GetPictureKind(const char* szPath) {
    size_t uLen = strnlen(szPath, 255);
    for (size_t i = 0; i < uLen; ++i) {
        // Only the last four characters count, and case matters: "a.qes.qet" and "a.QES" are both
        // treated as Qet, as is a path without an extension.
        if (szPath[i] == '.' && uLen - i == 4 && std::memcmp(szPath + i, ".qes", 4) == 0) {
            return PictureKind::Qes;
        }
    }
    return PictureKind::Qet;
}

bool GetItemIconQesPath(const char* szPath, std::string& strOut) {
    // Looking one character past the limit tells a path of exactly 255 characters, which is
    // accepted, from a longer one.
    size_t uLen = strnlen(szPath, 256);
    if (uLen < 5 || uLen > 255) {
        return false;
    }
    if (!StartsWithNoCase(szPath, "UI\\itemicon_v") || strcasecmp(szPath + uLen - 4, ".qet") != 0) {
        return false;
    }
    strOut.assign(szPath, uLen);
    // The extensions differ in their last letter alone: "UI\itemicon_v01.qet" becomes
    // "UI\itemicon_v01.qes". On a false return strOut is not touched.
    strOut.back() = 's';
    return true;
}

namespace {

// Header bytes and allocation of a picture of the kind whose file holds uFileSize bytes; false when the
// file is too short to hold its kind's header (nothing is allocated then).
bool GetPictureLayout(PictureKind eKind, uint64_t uFileSize, uint32_t& uSkip, uint32_t& uBody, uint32_t& uImage) {
    uSkip = eKind == PictureKind::Qet ? kQetSkip : kQesSkip;
    // A ".qes" file needs 1 + 128 = 129 bytes, because RestoreHeaderBytes writes inside the DDS
    // header. A ".qet" file needs just its 4 skipped bytes.
    uint64_t uMinimum = eKind == PictureKind::Qet ? kQetSkip : kQesSkip + kDdsHeaderSize;
    // The upper limit keeps the 32-bit sizes from wrapping when the 18 footer bytes are added.
    if (uFileSize < uMinimum || uFileSize > UINT32_MAX - 64) {
        return false;
    }
    uBody = uint32_t(uFileSize) - uSkip;
    // A ".qet" file of 1004 bytes has a body of 1000 and an image of 1018. A ".qes" image is
    // exactly as long as its body.
    uImage = eKind == PictureKind::Qet ? uBody + uint32_t(sizeof(kTargaFooterTail)) : uBody;
    return true;
}

bool AllocatePicture(uint32_t uImage, PictureImage& rOut) {
    // The bytes are uninitialised; ReadPictureFile fills them or discards the buffer.
    rOut.pBytes.reset(new (std::nothrow) uint8_t[uImage]);
    if (!rOut.pBytes) {
        g_bTextureLowMemory = true;
        return false;
    }
    rOut.uSize = uImage;
    return true;
}

// Puts back what the picture file kinds change: the Targa footer signature, or the DDS magic and code.
void RestoreHeaderBytes(PictureKind eKind, uint8_t* p, uint32_t uBody) {
    if (eKind == PictureKind::Qet) {
        // Writes past the body, into the extra 18 bytes GetPictureLayout added for this kind.
        std::memcpy(p + uBody, kTargaFooterTail, sizeof(kTargaFooterTail));
        return;
    }
    std::memcpy(p, "DDS", 3);
    // The byte at 84 is tested before it is overwritten: '2' means DXT1, anything else DXT3.
    std::memcpy(p + 84, p[84] == '2' ? "DXT1" : "DXT3", 4);
}

} // namespace

PictureReadResult ReadPictureFile(const char* szPath, PictureKind eKind, PictureImage& rOut) {
    // Emptied first, so the early failure returns leave no picture from a previous call.
    rOut = PictureImage{};
    int nFd = OpenGameFileFd(szPath, plat::kO_RDONLY | plat::kO_BINARY, 0);
    if (nFd < 0) {
        return PictureReadResult::Failed;
    }
    // The length comes from seeking to the end; the seek back to the start must succeed before
    // anything is read.
    int64_t nLength = plat::SeekFd(nFd, 0, plat::kSeekEnd);
    uint32_t uSkip = 0, uBody = 0, uImage = 0;
    if (nLength < 0 || plat::SeekFd(nFd, 0, plat::kSeekSet) != 0 ||
        !GetPictureLayout(eKind, uint64_t(nLength), uSkip, uBody, uImage)) {
        plat::CloseFd(nFd);
        return PictureReadResult::Failed;
    }
    if (!AllocatePicture(uImage, rOut)) {
        plat::CloseFd(nFd);
        return PictureReadResult::OutOfMemory;
    }
    // Sized for the longer of the two skips.
    uint8_t abySkip[kQetSkip];
    bool bOk = plat::ReadFd(nFd, abySkip, uSkip) == int(uSkip);
    uint32_t uDone = 0;
    // A read may deliver fewer bytes than asked, so it repeats until the body is complete. Zero
    // bytes before that point means the file ended early and counts as a failure.
    while (bOk && uDone < uBody) {
        int nGot = plat::ReadFd(nFd, rOut.pBytes.get() + uDone, uBody - uDone);
        bOk = nGot > 0;
        uDone += bOk ? uint32_t(nGot) : 0;
    }
    plat::CloseFd(nFd);
    if (!bOk) {
        // Drops a partly filled buffer instead of handing it out.
        rOut = PictureImage{};
        return PictureReadResult::Failed;
    }
    RestoreHeaderBytes(eKind, rOut.pBytes.get(), uBody);
    return PictureReadResult::Ok;
}

// Returns 1, the top level alone, whenever the header or size gives no support for more. Needs the
// format code that RestoreHeaderBytes puts back.
uint32_t CountDxtLevels(const uint8_t* pImage, uint32_t uSize) {
    if (pImage == nullptr || uSize < kDdsHeaderSize) {
        return 1;
    }
    uint32_t uHeight = ReadU32At(pImage, 12);
    uint32_t uWidth = ReadU32At(pImage, 16);
    uint32_t uLevels = ReadU32At(pImage, 28);
    uint32_t uBlockBytes = DxtBlockBytes(pImage);
    if (uBlockBytes == 0) {
        return 1;
    }
    // 13 levels is the full chain of a 4096-pixel side, from 4096 down to 1.
    if (uLevels <= 1 || uLevels > 13 || uWidth <= 3 || uHeight <= 3) {
        return 1;
    }
    uint64_t uTotal = kDdsHeaderSize;
    for (uint32_t i = 0; i < uLevels; ++i) {
        // Sides round up to whole blocks, and a side shifted down to zero still takes one. A 16 x
        // 8 DXT1 image with 4 levels needs 128 + 64 + 16 + 8 + 8 = 224 bytes; with fewer the
        // answer is 1, not the number of levels that fit.
        uint64_t uAcross = (uWidth >> i) == 0 ? 1 : ((uWidth >> i) + 3) / 4;
        uint64_t uDown = (uHeight >> i) == 0 ? 1 : ((uHeight >> i) + 3) / 4;
        uTotal += uAcross * uDown * uBlockBytes;
        if (uTotal > uSize) {
            return 1;
        }
    }
    return uLevels;
}
