// The hunting panel, point-shop list and code panel sample data: controls, pictures, texts and the server's
// messages of the three panels.
#include "sampledata/sample_point_shop.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/msg_header.h"
#include "field/field_code_panel.h"
#include "field/field_hunt_panel.h"
#include "field/field_point_shop_list.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

// Produces the files, layout controls and server messages for the hunting panel, the point-shop
// list and the code panel. One colour table drives both the picture strip and the set list rows,
// so each picture number points at its own strip. WritePointShopFiles writes the picture,
// registers its texture and then appends the set rows and captions, stopping at the first failure.
// The control and message builders touch no files.
constexpr int kCell = 16;
// Each colour fills a wider strip than its set row takes, so filtering at a row's edge reads the same colour.
constexpr int kStrip = kCell + 4;
// Centres the 16-pixel cell in its 20-pixel strip, leaving 2 pixels of the same colour on each
// side.
constexpr int kStripInset = 2;
constexpr size_t kListRecordBytes = 528;
// The letter's place inside a record. The picture path at the start of the record has to end
// before it.
constexpr size_t kListLetterOffset = 510;
constexpr int32_t kNoText = -1;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kButtonColour = 0xFF306090;
// Both option buttons start out with this UI string; WritePointShopFiles gives it the text of
// kSampleHuntCaption0.
constexpr int32_t kCaptionUIString = 232;

// A file that cannot be opened gives an empty buffer, not an error. Append then creates the file
// and PatchUITextureList builds a fresh list.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds the lines unless an earlier run over the same folder did.
bool Append(const std::filesystem::path& path, const std::string& strMore) {
    Bytes v = ReadAll(path);
    // The text is searched for as one block. If a single character of strMore changes, the old
    // block no longer matches and the new one is added after it.
    if (std::string(v.begin(), v.end()).find(strMore) != std::string::npos) {
        return true;
    }
    // The block is joined directly to the last byte, so the file has to end with a line break for
    // the first added line to stand alone.
    v.insert(v.end(), strMore.begin(), strMore.end());
    return WriteFileBytes(path, v);
}

// Makes the list entry through which the set rows find the picture: they refer to the texture by
// this record's index.
bool PatchUITextureList(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v = ReadAll(path);
    // Anything but exactly 528000 bytes, a missing file included, is replaced by 1000 empty
    // records marked 'N'; what the file held before is dropped.
    if (v.size() != kListRecordBytes * 1000) {
        v.assign(kListRecordBytes * 1000, 0);
        for (size_t i = 0; i < 1000; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    // Record 961 starts at byte 507408. The index must stay below 1000 to remain inside the list.
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kSamplePointShopTexture);
    // Only an empty record is filled, so a repeated run changes nothing. The path is copied
    // without its NUL and relies on the zeros already in the record to end it.
    if (pRecord[0] == 0) {
        std::memcpy(pRecord, kSamplePointShopPicture, std::strlen(kSamplePointShopPicture));
        pRecord[kListLetterOffset] = 'A';
    }
    return WriteFileBytes(path, v);
}

// Paints the strips side by side in table order. Seven pictures give an image of 140 x 20 pixels,
// which is then stored in its ".qet" form.
Bytes BuildPicture() {
    const std::vector<SamplePanelPicture>& vPictures = SamplePointShopPictures();
    const int nWidth = int(vPictures.size()) * kStrip;
    std::vector<uint32_t> v(size_t(nWidth) * kStrip);
    for (int y = 0; y < kStrip; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // Integer division picks the strip: x 0 to 19 takes the first colour, x 20 the second,
            // x 139 the seventh.
            v[size_t(y) * size_t(nWidth) + size_t(x)] = vPictures[size_t(x / kStrip)].m_dwColour;
        }
    }
    return MakeQet(BuildTga32(uint32_t(nWidth), kStrip, v));
}

// Writes one set with a single item per picture. The x position comes from the table index, as in
// BuildPicture, so both must walk the table in the same order. The second entry, picture 464, gets
// the row 961,22,2,16,16,0,0.
std::string BuildSetText() {
    std::string str;
    const std::vector<SamplePanelPicture>& vPictures = SamplePointShopPictures();
    for (size_t i = 0; i < vPictures.size(); ++i) {
        const std::string strIndex = std::to_string(vPictures[i].m_nPicture);
        str += "qel_panel_" + strIndex + "\r\nSetIndex: " + strIndex + "\r\nItemCount: 1\r\n" +
               std::to_string(kSamplePointShopTexture) + "," + std::to_string(int(i) * kStrip + kStripInset) + "," +
               std::to_string(kStripInset) + "," + std::to_string(kCell) + "," + std::to_string(kCell) + ",0,0\r\n";
    }
    return str;
}

// Gives a zeroed message with its size and type set. The size is stored in 16 bits, and the fields
// that a builder leaves alone go out as zero.
Bytes MessageOf(size_t uSize, uint16_t wType) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

// The panel's id is only needed here, as the parent of its four children. Just the panel is moved
// off screen; the children keep small positions inside it.
void AddHuntPanel(ControlFileWriter& w) {
    constexpr int32_t kPanel = 66817;
    w.Panel(kPanel, 0, -1, kSampleHiddenX, 420, 200, 90, 0xC0202020, 4, 0);
    w.Button(kHuntOptionButtonAId, kPanel, -1, 10, 10, 80, 24, kButtonColour, 1, kCaptionUIString);
    w.Button(kHuntOptionButtonBId, kPanel, -1, 105, 10, 80, 24, kButtonColour, 1, kCaptionUIString);
    w.Text(kHuntPotionPercentTextId, kPanel, -2, 10, 50, 40, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(kHuntMountCarePercentTextId, kPanel, -2, 105, 50, 40, 16, kWhite, 0, 0, 1, 0, kNoText);
}

// Builds two separate windows, the list and its purchase dialog, plus a loose point label. The
// panels and buttons that name a picture use white, those with -1 bring their own colour.
void AddListPanel(ControlFileWriter& w) {
    w.Panel(kPointShopPanelId, 0, 527, kSampleHiddenX, 100, 420, 400, kWhite, 4, 0);
    for (int i = 0; i < kPointShopCategories; ++i) {
        w.Button(kPointShopFirstTabId + i, kPointShopPanelId, 465, 10 + 50 * i, 10, 46, 20, kWhite, 1, kNoText);
    }
    // Eight cells to a row, 50 units apart across and 80 down. Cell 9 is column 1 of row 1, so its
    // grid is at 60, 120 and its price text at 60, 162.
    for (int k = 0; k < kPointShopCells; ++k) {
        const int32_t nX = 10 + 50 * (k % 8);
        const int32_t nY = 40 + 80 * (k / 8);
        w.Grid(kPointShopFirstCellId + k, kPointShopPanelId, 528, nX, nY, 40, 40, 1, 1, 0);
        w.Text(kPointShopFirstPriceTextId + k, kPointShopPanelId, -2, nX, nY + 42, 48, 14, kWhite, 0, 0, 1, 0, kNoText);
    }
    w.Text(kPointShopPointTextId, kPointShopPanelId, -2, 10, 370, 100, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(kPointShopPrevPageId, kPointShopPanelId, 464, 150, 366, 30, 20, kWhite, 1, kNoText);
    w.Text(kPointShopPageTextId, kPointShopPanelId, -2, 195, 368, 30, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(kPointShopNextPageId, kPointShopPanelId, 464, 230, 366, 30, 20, kWhite, 1, kNoText);
    w.Button(kPointShopCloseId, kPointShopPanelId, 463, 380, 366, 30, 20, kWhite, 1, kNoText);

    // Parent 0 makes the dialog independent of the list, so it needs an off-screen position of its
    // own. The label at the end has no parent either and is parked the same way.
    w.Panel(kPointShopDialogId, 0, 528, kSampleHiddenX, 160, 240, 160, kWhite, 4, 0);
    w.Grid(kPointShopDialogGridId, kPointShopDialogId, 527, 10, 10, 40, 40, 1, 1, 0);
    w.Text(kPointShopDialogNameId, kPointShopDialogId, -2, 60, 10, 170, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(kPointShopDialogQuantityId, kPointShopDialogId, -2, 60, 40, 40, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(kPointShopMoreId, kPointShopDialogId, -1, 110, 40, 20, 20, kButtonColour, 1, kNoText);
    w.Button(kPointShopLessId, kPointShopDialogId, -1, 135, 40, 20, 20, kButtonColour, 1, kNoText);
    w.Text(kPointShopDialogTotalId, kPointShopDialogId, -2, 60, 70, 100, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(kPointShopBuyId, kPointShopDialogId, -1, 20, 120, 80, 24, 0xFF309040, 1, kNoText);
    w.Button(kPointShopCancelId, kPointShopDialogId, -1, 140, 120, 80, 24, 0xFF903030, 1, kNoText);
    w.Text(kPointShopHudPointLabelId, 0, -2, kSampleHiddenX, 10, 100, 16, kWhite, 0, 0, 1, 0, kNoText);
}

void AddCodePanel(ControlFileWriter& w) {
    w.Panel(kCodePanelId, 0, 548, kSampleHiddenX, 200, 200, 120, kWhite, 4, 0);
    // Each digit is a panel with its own id, 40 units after the one before it, and all of them
    // start with the same picture.
    for (int i = 0; i < kCodePanelDigits; ++i) {
        w.Panel(kCodePanelFirstDigitId + i, kCodePanelId, kCodePanelDigitPicture, 20 + 40 * i, 16, 32, 48, kWhite, 4,
                0);
    }
    w.EditBox(kCodePanelEditId, kCodePanelId, 549, 20, 80, 100, 20, kCodePanelEditColour, 1, 0xFF101010, 1, 0, 16, 0,
              "");
    w.Button(kCodePanelConfirmId, kCodePanelId, 464, 130, 80, 50, 20, kWhite, 1, kNoText);
}

} // namespace

const std::vector<SamplePanelPicture>& SamplePointShopPictures() {
    // Built on the first call and shared afterwards. The order matters: an entry's index decides
    // its strip in the picture and its x in the set list, so a new entry belongs at the end to
    // leave the others in place.
    static const std::vector<SamplePanelPicture> s_v = {
        {463, 0xFF606060}, {464, 0xFF30A040}, {465, 0xFF3060C0}, {527, 0xFF203048},
        {528, 0xFF404858}, {548, 0xFF302828}, {549, 0xFF101010},
    };
    return s_v;
}

const std::vector<SamplePointShopItem>& SamplePointShopPage() {
    // The cells may have gaps; cell 9 puts an item in the second row of the list, so more than the
    // first row is exercised.
    static const std::vector<SamplePointShopItem> s_v = {
        {0, kSampleSword, 250},
        {1, kSampleCap, 120},
        {2, kSamplePotion, 15},
        {9, kSampleRing, 990},
    };
    return s_v;
}

Bytes BuildPointBalanceMessage(int32_t nBalance) {
    Bytes v = MessageOf(kPointBalanceMinSize, MSG_PointBalance);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nBalance));
    return v;
}

// Starts from an empty page and fills only the cells named in vItems. If two items name the same
// cell, the later one stays.
Bytes BuildPointShopPageMessage(uint16_t wPage, uint16_t wHideFlag, const std::vector<SamplePointShopItem>& vItems) {
    Bytes v = MessageOf(kPointShopPageMinSize, MSG_ShopPage2801);
    for (const SamplePointShopItem& r : vItems) {
        // Keeps the two writes below inside their tables; an item with a cell outside the page is
        // dropped without an error.
        if (r.m_nCell < 0 || r.m_nCell >= kPointShopCells) {
            continue;
        }
        // Codes and prices lie in separate tables with steps of 8 and 2 bytes: cell 9 uses slot
        // offset 72 and price offset 18. Only the first two bytes of a slot are set, the other six
        // stay zero.
        SetMsgU16(v.data(), kPointShopPageSlots + 8 * size_t(r.m_nCell), static_cast<uint16_t>(r.m_nItemCode));
        SetMsgU16(v.data(), kPointShopPagePrices + 2 * size_t(r.m_nCell), r.m_wPrice);
    }
    SetMsgU16(v.data(), kPointShopPageHideFlag, wHideFlag);
    SetMsgU16(v.data(), kPointShopPageNumber, wPage);
    return v;
}

Bytes BuildFieldFeature5269Message(int32_t nValue, int32_t nMode, const char* szCode) {
    // The buffer is four bytes longer than the minimum size, and the size in the header counts
    // them as well.
    Bytes v = MessageOf(kFieldFeature5269MinSize + 4, MSG_FieldFeature5269);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nValue));
    SetMsgU32(v.data(), 16, static_cast<uint32_t>(nMode));
    // Null leaves the code bytes zero. A code of four characters, such as "0427", fills the field
    // with no NUL after it; a longer one is cut and a shorter one is followed by zeros.
    if (szCode != nullptr) {
        std::memcpy(v.data() + 20, szCode, strnlen(szCode, 4));
    }
    return v;
}

// The ids are added without asking whether the writer already has them, so this is meant to be
// called once per writer.
void AddPointShopControls(ControlFileWriter& w) {
    AddHuntPanel(w);
    AddListPanel(w);
    AddCodePanel(w);
}

// Each step runs only if those before it succeeded, and files already written stay when a later
// step fails. Running it again rewrites the picture but does not append the same texts twice.
bool WritePointShopFiles(const std::filesystem::path& folder) {
    bool bOk = WriteFileBytes(GameFilePath(folder, kSamplePointShopPicture), BuildPicture());
    bOk = bOk && PatchUITextureList(folder);
    const std::filesystem::path setList = GameFilePath(folder, "UI\\UITextureSetList.txt");
    bOk = bOk && Append(setList, BuildSetText());
    // This table separates number and text with a tab, while the UI strings below use a space.
    bOk = bOk && Append(GameFilePath(folder, "UI\\strdef.txt"), std::string("2065\t") + kSampleHuntCaption1 + "\r\n");
    // Strings 232 and 233 form one block, so they are found or added together.
    return bOk && Append(GameFilePath(folder, "UI\\UIString.txt"),
                         std::string("232 ") + kSampleHuntCaption0 + "\r\n233 " + kSampleHuntCaption2 + "\r\n");
}

} // namespace sampledata
