// The player shop sample data: layout controls and texts.
#include "sampledata/sample_player_shop.h"

#include <utility>

#include "sampledata/sample_data.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// Lays out the player shop window, its price box and a set of parked panels in a control writer,
// and separately adds the shop's texts to the binary text table. AddPlayerShopControls looks up
// each root panel's id first and builds that group only when the id is absent. Child controls name
// their root as parent and are placed from its corner. The texts go straight to disk through
// WritePlayerShopFiles, while the controls stay in the caller's writer.
constexpr uint32_t kWindowColour = 0xF0201A14;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kFrameColour = 0xFF25201A;
constexpr int32_t kNoText = -1;
// Serves both as the parent id of the window's children and as the id that tells whether the
// window is already laid out.
constexpr int32_t kWindow = 6000011;
constexpr int32_t kPriceBox = 565885;

constexpr std::pair<int, const char*> kTexts[] = {
    {1866, "Nao quero ver meus Anuncios"},
    {1867, "Quero ver meus Anuncios"},
    {1868, "Fechar Lojinha"},
    {1869, "Abrir Lojinha"},
    {1996, "Donate"},
    {1997, "Gold"},
    {1998, "Bis"},
};

// Leaves an id that is already laid out as it is, so these small panels never replace a real
// control.
void ParkedPanel(ControlFileWriter& w, int32_t nId, int32_t nRow) {
    if (!w.HasControl(nId)) {
        // Rows are 24 units apart and wrap after 30: row 29 stands at y 696 and row 30 is back at
        // 0, on top of row 0.
        w.Panel(nId, 0, -1, kFieldParkedX, 24 * (nRow % 30), 20, 20, 0x60000000, 4, 0);
    }
}

// Positions on the right and bottom edges are derived from W and H, so they follow a change of the
// window size; the other numbers are fixed and would need checking by hand.
void AddWindow(ControlFileWriter& w) {
    const int32_t W = kSamplePlayerShopWidth;
    const int32_t H = kSamplePlayerShopHeight;
    w.Panel(kWindow, 0, -1, kSamplePlayerShopX, kSamplePlayerShopY, W, H, kWindowColour, 4, 1);
    w.Text(6810069, kWindow, -2, 16, 8, 300, 16, kWhite, 0, 0, 1, 0, kNoText);
    // The five buttons start at x 15, 105, 195, 285 and 375. The last ends at 455, which leaves
    // room for the separate button at 465.
    for (int k = 0; k < 5; ++k) {
        w.Button(6000060 + k, kWindow, -1, 15 + 90 * k, H - 32, 80, 24, kButtonColour, 1, kNoText);
    }
    w.Button(6002211, kWindow, -1, 465, H - 32, 80, 24, kButtonColour, 1, kNoText);
    w.Button(6000163, kWindow, -1, W - 36, 5, 28, 22, kButtonColour, 1, kNoText);
    w.Button(6010060, kWindow, -1, 238, 358, 36, 24, kButtonColour, 1, kNoText);
    w.Button(6010061, kWindow, -1, 368, 358, 36, 24, kButtonColour, 1, kNoText);
    w.Text(6010069, kWindow, -2, 290, 362, 60, 16, kWhite, 0, 0, 1, 1, kNoText);
    // The grid keeps 4 units of margin on each side inside the second frame below, which spans y
    // 66 to 346; move the two together.
    w.Grid(6200011, kWindow, -1, 12, 70, W - 24, 272, 8, 1, 0);
    // Each row is x, y, width and height, and the row index is added to id 6220011.
    const int32_t aaFrames[5][4] = {
        {8, 30, W - 16, 36}, {8, 66, W - 16, 280}, {8, 350, W - 16, 36}, {W - 170, 34, 160, 28}, {8, 34, 160, 28}};
    for (int i = 0; i < 5; ++i) {
        w.Panel(6220011 + i, kWindow, -1, aaFrames[i][0], aaFrames[i][1], aaFrames[i][2], aaFrames[i][3], kFrameColour,
                4, 0);
    }
    w.Text(665810, kWindow, -2, 200, 40, 180, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(665811, kWindow, -1, 176, 38, 20, 20, kButtonColour, 1, kNoText);
    w.Button(6002212, kWindow, -1, W - 60, 38, 48, 20, kButtonColour, 1, kNoText);
    w.EditBox(6002213, kWindow, -1, W - 200, 40, 136, 16, kWhite, 1, 0x60000000, 0, 0, 23, 0, "");
    w.Text(6000069, kWindow, -2, 16, 40, 50, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(6300069, kWindow, -2, 70, 40, 60, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(6400069, kWindow, -2, 134, 40, 40, 16, kWhite, 0, 0, 1, 0, kNoText);
}

// A root panel of its own with parent 0, not a child of the shop window, so its position does not
// depend on the window's.
void AddPriceBox(ControlFileWriter& w) {
    w.Panel(kPriceBox, 0, -1, 300, 240, 300, 180, kWindowColour, 4, 1);
    for (int k = 0; k < 3; ++k) {
        w.Button(565811 + k, kPriceBox, -1, 20 + 90 * k, 100, 80, 24, kButtonColour, 1, kNoText);
    }
    w.Text(565888, kPriceBox, -2, 20, 10, 260, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(565819, kPriceBox, -2, 70, 40, 210, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Grid(565225, kPriceBox, -1, 20, 34, 35, 35, 1, 1, 0);
    w.EditBox(565889, kPriceBox, -1, 70, 70, 200, 16, kWhite, 1, 0x60000000, 0, 0, 12, 0, "");
    w.Button(565886, kPriceBox, -1, 60, 140, 80, 24, kButtonColour, 1, kNoText);
    w.Button(565887, kPriceBox, -1, 160, 140, 80, 24, kButtonColour, 1, kNoText);
}

} // namespace

// Only the root id is checked: if it exists, its children are taken as present too. A second call
// on the same writer therefore adds nothing.
void AddPlayerShopControls(ControlFileWriter& w) {
    if (!w.HasControl(kWindow)) {
        AddWindow(w);
    }
    if (!w.HasControl(kPriceBox)) {
        AddPriceBox(w);
    }
    // The row number runs on through all three loops and also advances for ids that are skipped,
    // so a panel's place does not depend on which others exist. Id 90400 has row 6 and stands at y
    // 144.
    int32_t nRow = 0;
    for (int32_t nId : {812, 813, 640, 65602, 65879, 65798}) {
        ParkedPanel(w, nId, nRow++);
    }
    for (int32_t nId = 90400; nId <= 90463; ++nId) {
        ParkedPanel(w, nId, nRow++);
    }
    for (int32_t nId : {65667, 65944, 65677, 65678, 65679, 65680, 65673, 65674, 65675, 65676, 131072, 131073, 131074}) {
        ParkedPanel(w, nId, nRow++);
    }
}

bool WritePlayerShopFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefBinTexts(GameFilePath(folder, "UI\\strdef.bin"), kTexts);
}

} // namespace sampledata
