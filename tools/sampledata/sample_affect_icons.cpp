// The sample affect icons and the field HUD texts, patched into the interface lists and "UI\strdef.bin".
#include "sampledata/sample_affect_icons.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// Record n starts at byte 528 * n, so record 950 starts at 501600 and its letter sits at 502110.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;

// A file that cannot be opened yields an empty result, not an error. The callers rely on this: an
// empty result fails their size check and a new file is built.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the picture into an empty record of the interface texture list (another writer's stays).
bool PatchUITextureList(const std::filesystem::path& folder, int nIndex, const char* szPath) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v = ReadAll(path);
    // Content of another size is discarded and replaced by 1000 blank records, each with the
    // letter 'N'. nIndex therefore has to lie in 0..999.
    if (v.size() != kListRecordBytes * 1000) {
        v.assign(kListRecordBytes * 1000, 0);
        for (size_t i = 0; i < 1000; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(nIndex);
    // A zero first byte marks a free record. An occupied one is left alone and the function still
    // reports success if the write works, so a second run changes nothing.
    if (pRecord[0] == 0) {
        // The terminator is not copied; the path ends at the zero bytes already in the record. It
        // has to stay shorter than 510 characters, or it would run into the letter.
        std::memcpy(pRecord, szPath, std::strlen(szPath));
        pRecord[kListLetterOffset] = 'A';
    }
    return WriteFileBytes(path, v);
}

std::string BuildAffectIconSetText() {
    const int nRows = kAffectIconColumns * kAffectIconRows;
    std::string str = "affect_icons\r\nSetIndex: " + std::to_string(kAffectIconSet) +
                      "\r\nItemCount: " + std::to_string(nRows) + "\r\n";
    for (int n = 0; n < nRows; ++n) {
        // % and / bind as tightly as * and group from the left, so this is (n % 16) * 16 and (n /
        // 16) * 16. Frame 35 is column 3, row 2 and gives "950,48,32,16,16,0,0".
        str += std::to_string(kAffectIconTexture) + "," + std::to_string(n % kAffectIconColumns * kAffectIconCell) +
               "," + std::to_string(n / kAffectIconColumns * kAffectIconCell) + "," + std::to_string(kAffectIconCell) +
               "," + std::to_string(kAffectIconCell) + ",0,0\r\n";
    }
    return str;
}

// Sets the texts whose entries are still empty; the file keeps its check value valid.
bool PatchStrdef(const std::filesystem::path& folder, const std::vector<SampleHudText>& vTexts) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    Bytes v = ReadAll(path);
    if (v.size() != size_t(kStrdefBinTextBytes) + 4) {
        // Filling with the XOR byte makes each text byte decode to zero, so every entry counts as
        // empty.
        v.assign(size_t(kStrdefBinTextBytes) + 4, interop::kDataFileXorByte);
    }
    for (const SampleHudText& r : vTexts) {
        if (r.m_nId < 1 || r.m_nId >= kStrdefBinEntryCount) {
            continue;
        }
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        // The first byte is decoded before the test, since an empty entry is stored as the XOR
        // byte and not as 0. If an id appears twice in vTexts, the first text stays.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue;
        }
        // The cap keeps at least one byte for the terminator. The loop below rewrites the whole
        // entry, so nothing of its old content remains behind the text.
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < size_t(kStringTableEntrySize); ++i) {
            const uint8_t by = i < uLength ? uint8_t(r.m_szText[i]) : 0;
            pEntry[i] = by ^ interop::kDataFileXorByte;
        }
    }
    // The check value covers the encoded bytes and has to be computed after the last entry is
    // written. It is stored behind the texts without the XOR.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    std::memcpy(v.data() + kStrdefBinTextBytes, &uCheck, 4);
    return WriteFileBytes(path, v);
}

} // namespace

// Each channel lies in 64..255. Frame 5 gives red 64 + 185 = 249, green 64 + 71 = 135 and blue 64
// + 73 = 137, so 0xFFF98789. As 37 and 192 share no factor, red alone already differs between
// frames 0..191.
uint32_t AffectIconFill(int nFrame) {
    // Distinct, bright fills: the frame number spread over the three channels.
    const uint32_t r = uint32_t(64 + (nFrame * 37) % 192);
    const uint32_t g = uint32_t(64 + (nFrame * 91) % 192);
    const uint32_t b = uint32_t(64 + (nFrame * 53) % 192);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

uint32_t AffectIconTexel(int nFrame, int x, int y) {
    const bool bEdge = x == 0 || y == 0 || x == kAffectIconCell - 1 || y == kAffectIconCell - 1;
    return bEdge ? 0xFF202020u : AffectIconFill(nFrame);
}

Bytes BuildAffectIconPicture() {
    const int nWidth = kAffectIconColumns * kAffectIconCell;
    const int nHeight = kAffectIconRows * kAffectIconCell;
    std::vector<uint32_t> v(size_t(nWidth) * size_t(nHeight));
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // This numbering has to match the rows of BuildAffectIconSetText. Pixel (50, 35) lies
            // in column 3, row 2, so frame 35, at texel (2, 3) of the cell.
            const int nFrame = y / kAffectIconCell * kAffectIconColumns + x / kAffectIconCell;
            v[size_t(y) * size_t(nWidth) + size_t(x)] =
                AffectIconTexel(nFrame, x % kAffectIconCell, y % kAffectIconCell);
        }
    }
    return MakeQet(BuildTga32(uint32_t(nWidth), uint32_t(nHeight), v));
}

const std::vector<SampleHudText>& SampleAffectTexts() {
    static const std::vector<SampleHudText> s_v = {
        {42, "You are in a safe spot."},
        {176, "No."},
        {177, "Title"},
        {178, "Writer"},
        {179, "Date"},
        {180, "Views"},
        {212, "Harbour of the East"},
        {218, "Old Mine"},
        {291, "%dD"},
        {292, "%dH"},
        {293, "%dM"},
        {378, "Teleport"},
        {379, "Place"},
        {380, "Cost"},
        {381, "Close"},
        {1941, "Prize %02d : %02d"},
    };
    return s_v;
}

bool WriteAffectIconFiles(const std::filesystem::path& folder) {
    bool bOk = WriteFileBytes(GameFilePath(folder, kAffectIconPicture), BuildAffectIconPicture());
    bOk = bOk && PatchUITextureList(folder, kAffectIconTexture, kAffectIconPicture);
    const std::filesystem::path setList = GameFilePath(folder, "UI\\UITextureSetList.txt");
    const Bytes vSets = ReadAll(setList);
    const std::string strSets(vSets.begin(), vSets.end());
    // The search text is the first line that BuildAffectIconSetText writes, line break included.
    // It keeps a repeated run from appending the set twice, so both places have to change
    // together.
    if (strSets.find("affect_icons\r\n") == std::string::npos) {
        bOk = bOk && WriteFileText(setList, strSets + BuildAffectIconSetText());
    }
    return bOk && PatchStrdef(folder, SampleAffectTexts());
}

} // namespace sampledata
