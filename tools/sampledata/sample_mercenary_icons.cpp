// The companion window's generated item icons and their place in the interface picture lists.
#include "sampledata/sample_mercenary_icons.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sampledata/sample_grids.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// A picture of 1000 texels a side holds 10 x 10 cells of 100, so 100 icons.
// BuildMercenaryIconTexels writes the 10 cells per row and the cell centre 50 as plain numbers, so
// they must change together with these two.
constexpr uint32_t kSide = 1000;
constexpr uint32_t kCell = 100;
// One picture list record: the zero-terminated path lies at its start and the detail letter at
// byte 510, which limits a path to 509 characters.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr const char* kPictureA = "UI\\mercenary_icons_a.qet";
constexpr const char* kPictureB = "UI\\mercenary_icons_b.qet";
// The window's numbered texts outside the listed ones: the dismiss and buy-out questions.
constexpr std::pair<int, const char*> kTexts[] = {
    {4865, "Dismiss %s? Its level, skills and all worn gear will be lost for good. This cannot be undone."},
    {4879, "Buy out %s for %s gold? The contract becomes permanent and is bound to your account (cannot be "
           "traded)."},
};
// ExtendIconSetText searches for this text literally, CR LF pairs included, and the row count must
// follow directly after it.
constexpr const char* kIconSetHeader = "icon_grid\r\nSetIndex: 526\r\nItemCount: ";
// Twelve hues, so neighbouring icons of one group differ.
constexpr uint32_t kHues[12] = {0xFFC84B4B, 0xFF4BA05A, 0xFF4B6EC8, 0xFFC8A03C, 0xFF9650B4, 0xFF3CAAAA,
                                0xFFDC7832, 0xFF8C8C8C, 0xFFA0643C, 0xFF64C864, 0xFF3C8CDC, 0xFFE6D264};

// A file that cannot be opened yields no bytes rather than an error; the callers treat that as a
// list that does not exist yet.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PatchTextureList(const std::filesystem::path& folder, int nIndex, const char* szPath) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v = ReadAll(path);
    // A list that is missing or has another size is replaced by 1000 empty records, so the write
    // below stays inside the buffer for indices 0..999. Entry 970, for example, starts at byte
    // 512160.
    if (v.size() != kListRecordBytes * 1000) {
        v.assign(kListRecordBytes * 1000, 0);
        for (size_t i = 0; i < 1000; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(nIndex);
    // A zero first byte marks a free entry. An entry that already holds the same path is accepted
    // too, so the tool can run again over its own output.
    if (pRecord[0] != 0 && std::strcmp(reinterpret_cast<const char*>(pRecord), szPath) != 0) {
        return false; // another writer's picture holds the entry
    }
    // Clearing the whole path field first leaves no tail of an earlier path and supplies the
    // terminating zero that memcpy does not copy.
    std::memset(pRecord, 0, kListLetterOffset);
    std::memcpy(pRecord, szPath, std::strlen(szPath));
    // 'N': full size whatever the texture detail, as the icon cells are addressed in texels.
    pRecord[kListLetterOffset] = 'N';
    return WriteFileBytes(path, v);
}

// Takes the zero-based row, which is the icon number minus one: icon 3015 is row 3014 in texture
// A, icon 3101 is row 3100 in texture B. Rows outside both ranges get the general grid texture.
int TextureOfRow(int nRow) {
    if (nRow >= 3000 && nRow < 3100) {
        return kMercenaryIconTextureA;
    }
    return nRow >= 3100 && nRow < 3200 ? kMercenaryIconTextureB : kGridIconTexture;
}

} // namespace

uint32_t MercenaryIconColour(int nIcon) {
    // The unsigned cast keeps the index within 0..11 even for a negative number. Icon 3015 takes
    // hue 3, as 3015 % 12 = 3.
    return kHues[uint32_t(nIcon) % 12];
}

std::vector<uint32_t> BuildMercenaryIconTexels(int nFirstRow) {
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // With nFirstRow 3000, texel (420, 130) lies in cell row 1, column 4: row 3000 + 10 +
            // 4 = 3014, icon 3015.
            const int nRow = nFirstRow + int((y / kCell) * 10 + x / kCell);
            const int nIcon = nRow + 1;
            const int32_t cx = int32_t(x % kCell) - 50;
            const int32_t cy = int32_t(y % kCell) - 50;
            // A ring whose size steps with the icon number, inside a dark rim.
            const int32_t nRadius = 14 + 6 * ((nIcon / 12) % 4);
            // Squared distances avoid a root. The outer radius is 14, 20, 26 or 32, so the ring
            // stays clear of the rim; icon 3015 gets 14 + 6 * (251 % 4) = 32 and a ring from 26 to
            // 32.
            const int32_t d2 = cx * cx + cy * cy;
            uint32_t c = MercenaryIconColour(nIcon);
            // The offsets run from -50 to 49, so this makes the rim five texels wide on all four
            // sides.
            if (cx < -45 || cy < -45 || cx >= 45 || cy >= 45) {
                c = 0xFF181410;
            } else if (d2 <= nRadius * nRadius && d2 >= (nRadius - 6) * (nRadius - 6)) {
                c = 0xFFF4F0E8;
            }
            v[y * kSide + x] = c;
        }
    }
    return v;
}

// Splits the text into what precedes set 526, its rows and what follows, then rebuilds the set
// between the two untouched parts.
std::string ExtendIconSetText(const std::string& strSetList) {
    const size_t uAt = strSetList.find(kIconSetHeader);
    int nOld = 0;
    size_t uRows = std::string::npos;
    if (uAt != std::string::npos) {
        const size_t uCount = uAt + std::strlen(kIconSetHeader);
        nOld = std::atoi(strSetList.c_str() + uCount);
        uRows = strSetList.find("\r\n", uCount);
        uRows = uRows == std::string::npos ? strSetList.size() : uRows + 2;
    }
    std::vector<std::string> vRows;
    size_t uEnd = uRows;
    // Stops at the stated count or at the end of the text, whichever comes first, so a count
    // larger than the rows present does no harm. uEnd finishes just past the last row taken.
    for (int i = 0; i < nOld && uEnd != std::string::npos && uEnd < strSetList.size(); ++i) {
        const size_t uLine = strSetList.find("\r\n", uEnd);
        const size_t uNext = uLine == std::string::npos ? strSetList.size() : uLine + 2;
        vRows.push_back(strSetList.substr(uEnd, uNext - uEnd));
        uEnd = uNext;
    }
    const int nRows = std::max(int(vRows.size()), kMercenaryIconLast);
    std::string strSet = std::string(kIconSetHeader) + std::to_string(nRows) + "\r\n";
    for (int i = 0; i < nRows; ++i) {
        // Rows 3014..3154 are written anew even where the set has them, while other existing rows
        // are kept and gaps are filled. Row 3014 becomes "970,0,0,100,100,0,0".
        const bool bOurs = i >= kMercenaryIconFirst - 1 && i <= kMercenaryIconLast - 1;
        strSet += !bOurs && i < int(vRows.size()) ? vRows[size_t(i)]
                                                  : std::to_string(TextureOfRow(i)) + ",0,0,100,100,0,0\r\n";
    }
    // Without the set there is nothing to replace, so a complete new one goes at the end.
    if (uAt == std::string::npos) {
        return strSetList + strSet;
    }
    return strSetList.substr(0, uAt) + strSet + strSetList.substr(std::min(uEnd, strSetList.size()));
}

bool WriteMercenaryIconFiles(const std::filesystem::path& folder) {
    const std::filesystem::path setList = GameFilePath(folder, "UI\\UITextureSetList.txt");
    const Bytes vList = ReadAll(setList);
    // The chain stops at the first failure and leaves the files written before it in place.
    return WriteFileBytes(GameFilePath(folder, kPictureA),
                          MakeQet(BuildTga32(kSide, kSide, BuildMercenaryIconTexels(3000)))) &&
           WriteFileBytes(GameFilePath(folder, kPictureB),
                          MakeQet(BuildTga32(kSide, kSide, BuildMercenaryIconTexels(3100)))) &&
           PatchTextureList(folder, kMercenaryIconTextureA, kPictureA) &&
           PatchTextureList(folder, kMercenaryIconTextureB, kPictureB) &&
           WriteFileText(setList, ExtendIconSetText(std::string(vList.begin(), vList.end()))) &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
