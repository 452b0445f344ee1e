// The slot machine's left panel picture and its interface list records.
#include "sampledata/sample_casino_panel.h"

#include <cstring>
#include <string>

#include "sampledata/sample_data.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// Paints the slot machine's panel texel by texel and registers it with the interface. PanelTexel
// decides the colour of one point from a set of boxes, and BuildSlotPanelTexels asks it for the
// whole picture. WriteCasinoPanelFiles then stores the picture, enters its name in the binary
// texture list and appends a texture set that refers to that record. Both lists are read, changed
// in memory and written back whole, so entries of other writers survive.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr size_t kListRecords = 1000;

struct Box {
    int x0, y0, x1, y1; // x1, y1 outside
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// In panel texels, around the children the slot machine window puts on the panel.
constexpr Box kPanel{0, 0, kSlotPanelWidth, kSlotPanelHeight};
// The boxes below do not overlap, so the order of their fill tests does not matter. The title band
// is filled but gets no gold edge.
constexpr Box kTitleBand{12, 28, 215, 60};
constexpr Box kReelWindow{15, 129, 213, 201};
constexpr Box kCurrencyBox{24, 279, 90, 303};
constexpr Box kBetBox{108, 279, 200, 303};
constexpr Box kSpinPlate{64, 307, 162, 339};
constexpr Box kResultBand{14, 362, 214, 386};

// The edge lies inside the box: with width 2 the reel window's gold covers x = 15, 16, 211 and
// 212.
bool OnEdge(const Box& b, int x, int y, int nWidth) {
    return b.Holds(x, y) && (x < b.x0 + nWidth || x >= b.x1 - nWidth || y < b.y0 + nWidth || y >= b.y1 - nWidth);
}

uint32_t PanelTexel(int x, int y) {
    if (!kPanel.Holds(x, y)) {
        return 0x00000000;
    }
    if (OnEdge(kPanel, x, y, 3)) {
        return kSlotPanelGold;
    }
    // Edges come before the fills, because Holds is also true on the edge and a fill tested first
    // would hide the gold.
    for (const Box& b : {kReelWindow, kCurrencyBox, kBetBox, kSpinPlate, kResultBand}) {
        if (OnEdge(b, x, y, 2)) {
            return kSlotPanelGold;
        }
    }
    if (kReelWindow.Holds(x, y)) {
        return kSlotPanelReelWindow;
    }
    if (kSpinPlate.Holds(x, y)) {
        return kSlotPanelSpinPlate;
    }
    if (kCurrencyBox.Holds(x, y) || kBetBox.Holds(x, y) || kResultBand.Holds(x, y) || kTitleBand.Holds(x, y)) {
        return kSlotPanelBox;
    }
    // The body: deep red, darker toward the foot.
    const uint32_t r = uint32_t(0x5A - 0x30 * y / kSlotPanelHeight);
    const uint32_t g = uint32_t(0x12 - 0x08 * y / kSlotPanelHeight);
    const uint32_t b = uint32_t(0x18 - 0x0A * y / kSlotPanelHeight);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The record's picture, unless another writer put one there.
bool PatchUITextureList(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v;
    // A list that cannot be read or is not exactly 528000 bytes is replaced by 1000 empty records,
    // and its old content is lost.
    if (!ReadFileBytes(path, v) || v.size() != kListRecordBytes * kListRecords) {
        v.assign(kListRecordBytes * kListRecords, 0);
        for (size_t i = 0; i < kListRecords; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kSlotPanelTexture);
    if (pRecord[0] == 0) {
        std::memcpy(pRecord, kSlotPanelPicture, std::strlen(kSlotPanelPicture));
        // Full size whatever the texture detail: the set addresses it in texels.
        pRecord[kListLetterOffset] = 'N';
    }
    return WriteFileBytes(path, v);
}

bool AddTextureSet(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureSetList.txt");
    Bytes v;
    ReadFileBytes(path, v);
    const std::string strList(v.begin(), v.end());
    // The line break in the search text keeps set 3190 from passing for 319. It also means the
    // list must use CR LF line ends to be recognised.
    if (strList.find("SetIndex: " + std::to_string(kSlotPanelSet) + "\r\n") != std::string::npos) {
        return true;
    }
    const std::string strSet = "slot_machine_panel\r\nSetIndex: " + std::to_string(kSlotPanelSet) +
                               "\r\nItemCount: 1\r\n" + std::to_string(kSlotPanelTexture) + ",0,0," +
                               std::to_string(kSlotPanelWidth) + "," + std::to_string(kSlotPanelHeight) + ",0,0\r\n";
    return WriteFileText(path, strList + strSet);
}

} // namespace

std::vector<uint32_t> BuildSlotPanelTexels() {
    std::vector<uint32_t> v(size_t(kSlotPanelTextureWidth) * kSlotPanelTextureHeight);
    for (uint32_t y = 0; y < kSlotPanelTextureHeight; ++y) {
        for (uint32_t x = 0; x < kSlotPanelTextureWidth; ++x) {
            v[size_t(y) * kSlotPanelTextureWidth + x] = PanelTexel(int(x), int(y));
        }
    }
    return v;
}

bool WriteCasinoPanelFiles(const std::filesystem::path& folder) {
    const Bytes vPicture = MakeQet(BuildTga32(kSlotPanelTextureWidth, kSlotPanelTextureHeight, BuildSlotPanelTexels()));
    // The picture goes first and a failure stops the chain, so the lists never name a picture
    // whose write failed.
    return WriteFileBytes(GameFilePath(folder, kSlotPanelPicture), vPicture) && PatchUITextureList(folder) &&
           AddTextureSet(folder);
}

} // namespace sampledata
