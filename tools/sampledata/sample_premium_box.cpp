// The scroll macro's and the premium box's sample data.
#include "sampledata/sample_premium_box.h"

#include <cstring>
#include <string>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// The interface texture list has 1000 records of 528 bytes with no header, so record 341 begins at
// byte 180048. Each record has its letter at offset 510.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr size_t kListRecords = 1000;
constexpr const char* kGradeFramePicture = "UI\\premium_grade_frames.qet";
constexpr uint32_t kFrameTextureWidth = 256;
constexpr uint32_t kFrameTextureHeight = 64;
// Frames are 40 wide, which leaves 4 clear texels between neighbours. The fifth starts at 4 x 44 =
// 176 and ends at 215, inside the 256 of the texture.
constexpr uint32_t kFramePitch = 44;
constexpr uint32_t kFrameRim = 4;

constexpr uint32_t kWindowColour = 0xF01A1620;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCellColour = 0xFF2C2838;
constexpr int32_t kNoText = -1;
constexpr int32_t kWindow = 82443;

// Indexed by frame number 0..4, while the grades in the roll result count from 1.
constexpr uint32_t kGradeColours[5] = {0xFFFFFFFF, 0xFF05EDDA, 0xFFFE9B00, 0xFF950AB2, 0xFFFE0004};

constexpr std::pair<int, const char*> kTexts[] = {
    {1700, "OFF"},
    {1701, "Selecione um pergaminho"},
    {1702, "Macro de Pergaminho Elemental"},
    {1937, "Necessario %s"},
    {1743, "Pronto para abrir..."},
    {1744, "Nao possui a chave"},
    {1745, "Sorteando..."},
    {1746, "[Super Drop] %s"},
    {1747, "Sorteando em... %d.%ds"},
    {1706, "[Item Premium]"},
    {1714, "[Item Premium de Evento]"},
    {1722, "Use este item para abrir a roleta e"},
    {1723, "testar sua sorte. Cada uso consome"},
    {1724, "uma unidade deste item."},
    {2010, "Good Luck Box I"},
    {2011, "Good Luck Box II"},
    {2012, "Good Luck Box III"},
    {2013, "Good Luck Box IV"},
    {2014, "Good Luck Box V"},
    {2000, "Good Luck Key I"},
    {2001, "Good Luck Key II"},
};

struct NamedItem {
    int nCode;
    const char* szName;
};

// Every item the macro and the box name; the scrolls are numbered within their family.
std::vector<NamedItem> SampleNamedItems() {
    std::vector<NamedItem> v = {
        {3914, "Anel Elemental"}, {5380, "Bau Premium"}, {5381, "Caixa Premium"}, {5382, "Chave Premium"}};
    static const char* const kFamilies[3] = {"Pergaminho da Agua N", "Pergaminho da Agua M", "Pergaminho da Agua A"};
    static const int kFirst[3] = {3173, 777, 3182};
    // Static because the returned items hold only pointers into these strings, which must outlive
    // the call. The next call fills them again, so use one result before asking for another.
    static std::string s_aNames[27];
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 9; ++i) {
            // For example k = 1, i = 2 gives code 779 and "Pergaminho da Agua M 3". The codes of a
            // family must follow each other without a gap.
            s_aNames[k * 9 + i] = std::string(kFamilies[k]) + " " + std::to_string(i + 1);
            v.push_back({kFirst[k] + i, s_aNames[k * 9 + i].c_str()});
        }
    }
    return v;
}

bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    // A short file grows to the full table. The filler is the XOR byte, so the added records
    // decode to zeros. Longer files keep their size.
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    for (const NamedItem& r : SampleNamedItems()) {
        // Starts from an empty record, so whatever the file held for this code is replaced as a
        // whole, not merged.
        ItemDef def{};
        std::strncpy(def.m_szName, r.szName, kItemNameSize - 1);
        def.m_nPrice = 100;
        if (r.nCode == 3914) {
            def.m_nSlotMask = 1 << 13;
        }
        auto* p = reinterpret_cast<uint8_t*>(&def);
        // The file stores each byte XORed with one constant; the record is encoded here just
        // before it is copied in.
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        std::memcpy(v.data() + sizeof(ItemDef) * size_t(r.nCode), &def, sizeof(def));
    }
    return WriteFileBytes(path, v);
}

bool PatchUITextureList(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v;
    // A list that is absent or of another size is replaced by 1000 blank records, each with its
    // letter set.
    if (!ReadFileBytes(path, v) || v.size() != kListRecordBytes * kListRecords) {
        v.assign(kListRecordBytes * kListRecords, 0);
        for (size_t i = 0; i < kListRecords; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kSampleGradeFrameTexture);
    // A record that already names a picture is kept. The picture name is copied without its
    // terminator, which the zeros of a blank record supply.
    if (pRecord[0] == 0) {
        std::memcpy(pRecord, kGradeFramePicture, std::strlen(kGradeFramePicture));
        pRecord[kListLetterOffset] = 'N';
    }
    return WriteFileBytes(path, v);
}

bool AddTextureSet(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureSetList.txt");
    Bytes v;
    ReadFileBytes(path, v);
    const std::string strList(v.begin(), v.end());
    // The line end is part of the search, so that index 341 is not found inside a longer one such
    // as 3410. Finding the set makes a second run do nothing.
    if (strList.find("SetIndex: " + std::to_string(kSampleGradeFrameSet) + "\r\n") != std::string::npos) {
        return true;
    }
    std::string strSet =
        "premium_grade_frames\r\nSetIndex: " + std::to_string(kSampleGradeFrameSet) + "\r\nItemCount: 5\r\n";
    for (uint32_t g = 0; g < 5; ++g) {
        // Writes texture, x, y, width and height of each frame: the second one gives
        // "341,44,0,40,40,0,0". The positions must match those BuildGradeFrameTexels draws at.
        strSet += std::to_string(kSampleGradeFrameTexture) + "," + std::to_string(g * kFramePitch) + ",0," +
                  std::to_string(kSampleGradeFrameSide) + "," + std::to_string(kSampleGradeFrameSide) + ",0,0\r\n";
    }
    return WriteFileText(path, strList + strSet);
}

} // namespace

uint32_t GradeFrameColour(int nFrame) {
    // Numbers outside 0..4 give 0, which is fully transparent.
    return nFrame >= 0 && nFrame < 5 ? kGradeColours[nFrame] : 0;
}

// Everything but the rims stays 0, so the middle of each frame is transparent, as are the gaps and
// the rows below 40.
std::vector<uint32_t> BuildGradeFrameTexels() {
    std::vector<uint32_t> v(size_t(kFrameTextureWidth) * kFrameTextureHeight, 0);
    for (uint32_t g = 0; g < 5; ++g) {
        for (uint32_t y = 0; y < kSampleGradeFrameSide; ++y) {
            for (uint32_t x = 0; x < kSampleGradeFrameSide; ++x) {
                const bool bRim = x < kFrameRim || y < kFrameRim || x >= kSampleGradeFrameSide - kFrameRim ||
                                  y >= kSampleGradeFrameSide - kFrameRim;
                if (bRim) {
                    // Row start, then frame start, then column: frame 1, row 2, column 3 is 2 x
                    // 256 + 44 + 3 = 559.
                    v[size_t(y) * kFrameTextureWidth + g * kFramePitch + x] = kGradeColours[g];
                }
            }
        }
    }
    return v;
}

namespace {

constexpr int16_t kPrizeCodes[11] = {1001, 1002, 1003, 1004, 1005, 1101, 1102, 1103, 1104, 1201, 412};

// Low byte first whatever the machine's own order: 3845 is 0x0F05 and is stored as 05 0F.
void PutU16(Bytes& v, size_t uAt, uint16_t w) {
    v[uAt] = uint8_t(w & 0xFF);
    v[uAt + 1] = uint8_t(w >> 8);
}
void PutU32(Bytes& v, size_t uAt, uint32_t u) {
    PutU16(v, uAt, uint16_t(u & 0xFFFF));
    PutU16(v, uAt + 2, uint16_t(u >> 16));
}
// Sets the size at 0 and the type at 4 and leaves the rest zero. The builders below put their own
// fields from offset 12 on.
Bytes Header(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    PutU16(v, 0, uint16_t(uSize));
    PutU16(v, 4, wType);
    return v;
}

} // namespace

std::vector<uint8_t> BuildSampleItemRoll3845(int16_t nLuck, uint8_t byBoxTier, int8_t nKeyTier) {
    Bytes v = Header(3845, 104);
    PutU16(v, 12, uint16_t(nLuck));
    v[14] = byBoxTier;
    // The cast keeps the bits of a negative tier, so -1 is stored as 0xFF.
    v[15] = uint8_t(nKeyTier);
    for (int i = 0; i < 11; ++i) {
        // Eleven item records of 8 bytes from offset 16 fill the message exactly: 16 + 88 = 104.
        // Only the code is set in each.
        PutU16(v, 16 + 8 * size_t(i), uint16_t(kPrizeCodes[i]));
    }
    return v;
}

std::vector<uint8_t> BuildSampleItemRoll3846(int16_t nBoxTier, int16_t nWinner, int16_t nLuck) {
    Bytes v = Header(3846, 218);
    PutU16(v, 12, uint16_t(nBoxTier));
    PutU16(v, 14, uint16_t(nWinner));
    PutU16(v, 16, uint16_t(nLuck));
    for (int i = 0; i < 20; ++i) {
        // Twenty records from 18 end at 178, where the grades begin, and twenty grades of 2 bytes
        // end at 218. The codes repeat after eleven: prize 11 has code 1001 again, with grade 1 +
        // 11 % 5 = 2.
        PutU16(v, 18 + 8 * size_t(i), uint16_t(kPrizeCodes[i % 11]));
        PutU16(v, 178 + 2 * size_t(i), uint16_t(1 + i % 5));
    }
    return v;
}

std::vector<uint8_t> BuildSampleFieldValues1877(int32_t nItemCode, int32_t nX, int32_t nY) {
    // The fields end at offset 24; the last four bytes stay zero.
    Bytes v = Header(1877, 28);
    PutU32(v, 12, uint32_t(nItemCode));
    PutU32(v, 16, uint32_t(nX));
    PutU32(v, 20, uint32_t(nY));
    return v;
}

void AddPremiumBoxControls(ControlFileWriter& w) {
    // The window stands for the whole layout: if it is there, none of its children are checked or
    // added.
    if (w.HasControl(kWindow)) {
        return;
    }
    w.Panel(kWindow, 0, -1, kSamplePremiumWindowX, kSamplePremiumWindowY, kSamplePremiumWindowWidth,
            kSamplePremiumWindowHeight, kWindowColour, 4, 1);
    w.Text(82464, kWindow, -2, 20, 12, 300, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(82448, kWindow, -1, kSamplePremiumWindowWidth - 36, 6, 28, 22, kButtonColour, 1, kNoText);
    w.Grid(82449, kWindow, -1, 20, 40, 35, 35, 1, 1, 0);
    w.Grid(82477, kWindow, -1, 70, 40, 35, 35, 1, 1, 0);
    w.Text(82476, kWindow, -2, 120, 48, 300, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.ProgressBar(82446, kWindow, -1, 0, 100, 20, 90, 300, 12, 0xFF40C040, 0xFF202020, 1);
    w.Text(82478, kWindow, -2, 330, 88, 100, 16, kWhite, 0, 0, 1, 0, kNoText);
    // The reel strip: cell i is 44 wide, its icon and grade frame inside it so that they move with it.
    for (int i = 0; i < 11; ++i) {
        const int32_t nCell = 82480 + i;
        // Cells 0..9 lie at x 0..396 and cell 10 at -44, just left of the window, so the strip has
        // a cell ready beyond the edge.
        w.Panel(nCell, kWindow, -1, kSampleReelCellSide * (i < 10 ? i : -1), kSampleReelY, kSampleReelCellSide,
                kSampleReelCellSide, kCellColour, 4, 0);
        // Icon and frame take the cell as their parent, so their positions count from its corner.
        // A 36-wide icon at 4 leaves a rim of 4 on each side of the 44. The id ranges 82451..,
        // 82465.. and 82480.. have room for eleven cells, and more would run into other controls.
        w.Panel(82451 + i, nCell, kSampleItemIconSet, 4, 4, 36, 36, kWhite, 4, 0);
        w.Panel(82465 + i, nCell, kSampleGradeFrameSet, 0, 0, kSampleReelCellSide, kSampleReelCellSide, kWhite, 4, 0);
    }
    // The result sits over the middle of the reel.
    w.Grid(82450, kWindow, -1, kSampleReelCellSide * 5 + 4, kSampleReelY + 50, 35, 35, 1, 1, 0);
    for (int i = 0; i < 11; ++i) {
        // A step of 36 leaves one unit between the 35-wide grids; the last ends at 415 of the
        // window's 440.
        w.Grid(84030 + i, kWindow, -1, 20 + 36 * i, 250, 35, 35, 1, 1, 0);
    }
    w.Button(82447, kWindow, -1, kSamplePremiumWindowWidth / 2 - 50, kSamplePremiumWindowHeight - 40, 100, 28,
             kButtonColour, 1, kNoText);
}

bool WritePremiumFramePictures(const std::filesystem::path& folder) {
    const Bytes vPicture = MakeQet(BuildTga32(kFrameTextureWidth, kFrameTextureHeight, BuildGradeFrameTexels()));
    // Stops at the first failure, so the list record and the set are added only once the picture
    // they refer to is written.
    return WriteFileBytes(GameFilePath(folder, kGradeFramePicture), vPicture) && PatchUITextureList(folder) &&
           AddTextureSet(folder);
}

bool WritePremiumBoxFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefTexts(folder, kTexts) &&
           WritePremiumFramePictures(folder) && PatchItems(folder / "ItemList.bin");
}

} // namespace sampledata
