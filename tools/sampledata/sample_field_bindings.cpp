/*
 * Fills a field layout with the controls the scene binds, leaving alone every id the writer
 * already holds. The visible HUD is placed by hand first, then a table of id runs is expanded into
 * parked windows and their children. The writer is the only state the two steps share, and its
 * HasControl test decides who wins: an earlier layout beats the HUD, and the HUD beats the table.
 * Positions in the table pass are computed from the row and the place in the run, so adding or
 * moving rows shifts later top-level controls.
 */
#include "sampledata/sample_field_bindings.h"

#include <fstream>
#include <string>
#include <system_error>

#include "sampledata/sample_scenes_controls.h"
#include "ui/s_grid_control.h"

namespace sampledata {

namespace {

// Selects the writer call in WriteParked. Apart from panels and the skill-bar grids, each kind has
// one fixed size there, whether it is parked or inside a window.
enum class Kind { Panel, Button, Grid, Text, List, Edit, Bar };

// A control or a run of them: ids first, first + stride, ...; placed in a column under the parent (0 top
// level, where it is parked off screen unless given a place).
struct SampleRun {
    // The run's first id also identifies it: WriteParked compares it with the skill-bar and
    // bag-page constants to choose the grid shape. Splitting such a run would give its second half
    // the ordinary grid.
    int32_t nFirst;
    int32_t nCount;
    Kind kind;
    int32_t nParent = 0;
    // A stride above 1 skips ids between controls: first 3000012, count 9 and stride 4 give
    // 3000012, 3000016 and so on up to 3000044.
    int32_t nStride = 1;
};

constexpr uint32_t kWindowColour = 0xC0202020;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;

// On-screen HUD: the HUD bar with the HP, MP and mount gauges and the ten skill-bar slots, the chat window's
// frame, edit box and input line, the minimap with its compass, button and texts, the position text and the
// HUD button bar with its two buttons (the scene hides the bar at start).
void AddHud(ControlFileWriter& w) {
    // An id that is already present keeps its own place, size and colour; only its presence is
    // tested, not its kind or parent.
    auto fnPanel = [&w](int32_t nId, int32_t nParent, int32_t nX, int32_t nY, int32_t nW, int32_t nH, uint32_t dw) {
        if (!w.HasControl(nId)) {
            w.Panel(nId, nParent, -1, nX, nY, nW, nH, dw, 4, 0);
        }
    };
    // The parent is fixed to the HUD bar 65641, so nY counts from the top of that bar and not from
    // the top of the screen.
    auto fnBar = [&w](int32_t nId, int32_t nY, uint32_t dwColour) {
        if (!w.HasControl(nId)) {
            w.ProgressBar(nId, 65641, -1, 100, 100, 10, nY, 120, 10, dwColour, 0x80000000, 2);
        }
    };
    // The bar comes before the gauges and slots that name it as their parent. Their coordinates
    // are relative to it, so moving the bar takes them along.
    fnPanel(65641, 0, 330, 712, 440, 52, 0xC0101830);
    fnBar(65621, 6, 0xFFC02020);
    fnBar(65623, 19, 0xFF2040C0);
    fnBar(65625, 32, 0xFF20A040);
    fnBar(65626, 44, 0xFFA0A020);
    // Slots use every second id, 65733 to 65751, and the even ids between them are not written
    // here. With a step of 28 the last slot starts at 402 and ends at 426, inside the bar's width
    // of 440.
    for (int i = 0; i < 10; ++i) {
        fnPanel(65733 + 2 * i, 65641, 150 + 28 * i, 14, 24, 24, 0xFF404860);
    }
    fnPanel(65943, 0, 6, 552, 308, 172, 0x30000000);
    if (!w.HasControl(65672)) {
        w.Panel(65672, 0, -1, 10, 744, 300, 20, 0x60000000, 4, 0);
    }
    if (!w.HasControl(65671)) {
        // The input line is a top-level control, not a child of panel 65672, so (12, 746) is a
        // screen position 2 units inside that panel. Moving the panel means moving this line by
        // the same amount.
        w.EditBox(65671, 0, -1, 12, 746, 240, 16, kWhite, 0, 0, 0, 0, 120, 0, "");
    }
    fnPanel(289, 0, 874, 0, 150, 150, 0xC0203020);
    fnPanel(291, 289, 60, 60, 30, 30, 0xFFD0D0D0);
    if (!w.HasControl(296)) {
        w.Button(296, 289, -1, 128, 2, 20, 20, kButtonColour, 1, kNoText);
    }
    // The remainder by 4 gives each of these ids its own row: 5714 and 5715 leave 2 and 3, 6136
    // and 6137 leave 0 and 1, so the rows lie at 28, 40, 4 and 16. A further id would share a row
    // with one of them.
    for (int32_t nId : {5714, 5715, 6136, 6137}) {
        if (!w.HasControl(nId)) {
            w.Text(nId, 289, -2, 4, 4 + 12 * (nId % 4), 100, 12, kWhite, 0, 0, 1, 0, kNoText);
        }
    }
    if (!w.HasControl(771)) {
        w.Text(771, 0, -2, 874, 152, 150, 14, kWhite, 0, 0, 1, 0, kNoText);
    }
    // The scene stands control 65669 at (300, 300) over the middle of the field; the sample gives it nothing
    // to hold, so it is clear rather than an empty window over the own character.
    if (!w.HasControl(65669)) {
        // The parked table lists 65669 too. Because this clear panel is written first, that row
        // finds the id taken and does not put a window in the common colour in its place.
        w.Panel(65669, 0, -1, kFieldParkedX, 0, 320, 240, 0x00000000, 4, 0);
    }
    fnPanel(66817, 0, 780, 680, 120, 28, 0xC0202020);
    for (int32_t nId : {66818, 66821}) {
        if (!w.HasControl(nId)) {
            // The ids are 3 apart, so multiplying before dividing by 3 gives offsets 0 and 58: the
            // buttons start at 4 and 62, with 6 units between them, and the second ends at 114 of
            // the 120 available.
            w.Button(nId, 66817, -1, 4 + 58 * (nId - 66818) / 3, 2, 52, 24, kButtonColour, 1, kNoText);
        }
    }
}

// The parked windows (their roots first) and the controls inside them, of the kinds the start states need.
const SampleRun kParked[] = {
    {646, 1, Kind::Panel},
    {653, 10, Kind::Grid, 646},
    {78062, 1, Kind::Panel},
    {44001, 1, Kind::Panel, 78062},
    {78066, 11, Kind::Panel, 78062},
    {78083, 8, Kind::Panel, 78062},
    {177551, 1, Kind::Panel},
    {177554, 2, Kind::Text, 177551},
    {277551, 1, Kind::Panel},
    {177565, 1, Kind::List, 277551},
    {12880, 1, Kind::Panel},
    {15715, 1, Kind::Panel},
    {65673, 8, Kind::Button},
    {131072, 3, Kind::Button},
    {65793, 1, Kind::Panel},
    {65795, 1, Kind::Panel},
    {69636, 1, Kind::Panel},
    {316, 1, Kind::Button},
    {5695, 1, Kind::Panel},
    {65786, 1, Kind::Button},
    {645, 1, Kind::Panel},
    {65648, 1, Kind::Panel},
    {65775, 10, Kind::Panel, 65648},
    {65566, 1, Kind::Panel},
    {625, 1, Kind::Panel},
    {574, 1, Kind::Panel},
    {12881, 1, Kind::Panel},
    {65768, 1, Kind::Panel},
    {65771, 1, Kind::Text},
    {65772, 3, Kind::Panel},
    {65564, 1, Kind::Panel},
    {94221, 1, Kind::Panel},
    {65614, 6, Kind::Text},
    {65637, 3, Kind::Text},
    {65655, 10, Kind::Panel},
    {66823, 2, Kind::Text},
    {255705, 1, Kind::Panel},
    {65703, 1, Kind::Text},
    {65707, 2, Kind::Text},
    {65729, 1, Kind::Text},
    {65731, 1, Kind::Text},
    {65710, 2, Kind::Text},
    {65713, 1, Kind::Text},
    {65727, 1, Kind::Text},
    {65715, 1, Kind::Text},
    {65718, 1, Kind::Text},
    {65721, 1, Kind::Text},
    {65724, 1, Kind::Text},
    {65767, 1, Kind::Text},
    {65753, 1, Kind::Text},
    {65756, 1, Kind::Text},
    {65759, 1, Kind::Text},
    {65762, 1, Kind::Text},
    {65765, 1, Kind::Text},
    {1041, 1, Kind::Panel},
    {6408, 1, Kind::Panel},
    {65567, 1, Kind::Panel},
    {65574, 24, Kind::Grid, 65567},
    {1910, 3, Kind::Panel, 65567},
    {65600, 2, Kind::Panel, 65567},
    {94208, 12, Kind::Panel},
    {1923, 3, Kind::Panel},
    {1157, 1, Kind::Panel},
    {65628, 1, Kind::Panel},
    {90113, 1, Kind::Panel},
    {90128, 1, Kind::Panel},
    {90114, 1, Kind::Button},
    {90129, 1, Kind::Edit},
    {65610, 1, Kind::Panel},
    {65611, 1, Kind::Text, 65610},
    {65613, 1, Kind::Panel},
    {65670, 1, Kind::Panel},
    {65787, 1, Kind::Panel},
    {65642, 2, Kind::Panel},
    {65755, 1, Kind::Text},
    {65758, 1, Kind::Text},
    {65761, 1, Kind::Text},
    {65764, 1, Kind::Text},
    {65705, 1, Kind::Text},
    {65570, 3, Kind::Panel},
    {65604, 3, Kind::Panel},
    {1328, 32, Kind::Panel},
    {65689, 1, Kind::Panel},
    {812, 1, Kind::Panel},
    {619, 1, Kind::Text},
    {603, 1, Kind::Text},
    {589832, 1, Kind::Panel},
    {67072, 4, Kind::Grid, 589832},
    {67076, 4, Kind::Button, 589832},
    {67080, 1, Kind::Grid, 589832},
    {65546, 8, Kind::Grid, 589832},
    {65555, 7, Kind::Grid, 589832},
    {1048976, 3, Kind::Grid, 589832},
    {65565, 1, Kind::Panel},
    {6432, 1, Kind::Panel},
    {6436, 3, Kind::Grid, 6432},
    {6439, 1, Kind::List, 6432},
    {65857, 1, Kind::Panel},
    {65861, 8, Kind::Grid, 65857},
    {6185, 1, Kind::Panel},
    {6201, 1, Kind::Panel},
    {6208, 1, Kind::Grid},
    {6400, 1, Kind::Panel},
    {258, 1, Kind::Panel},
    {772, 6, Kind::Panel},
    {784, 1, Kind::Panel},
    {794, 8, Kind::Panel},
    {65879, 1, Kind::Panel},
    {640, 1, Kind::Panel},
    {65885, 1, Kind::Panel},
    {299, 1, Kind::Button},
    {298, 1, Kind::Button},
    {641, 3, Kind::Button},
    {620, 1, Kind::Button},
    {639, 1, Kind::Button},
    {621, 3, Kind::Button},
    {816, 2, Kind::Button},
    {862, 2, Kind::Button},
    {912, 4, Kind::Button},
    {65770, 1, Kind::Panel, 65696},
    {65692, 1, Kind::Panel},
    {65694, 2, Kind::Grid, 65692},
    {65686, 1, Kind::Panel},
    {67328, 4, Kind::Grid, 65686},
    {67332, 4, Kind::Button, 65686},
    {65691, 1, Kind::Panel, 65686},
    {576, 1, Kind::Panel},
    {577, 1, Kind::Panel, 576},
    {2048, 1, Kind::Panel},
    {2051, 1, Kind::Panel, 2048},
    {2053, 6, Kind::Panel, 2048},
    {65602, 1, Kind::Panel},
    {65609, 1, Kind::Panel, 65602},
    {65608, 1, Kind::Panel},
    {77834, 2, Kind::Panel},
    {65794, 1, Kind::Panel},
    {77965, 1, Kind::Panel},
    {78051, 3, Kind::Button, 77965},
    {78188, 1, Kind::Button, 77965},
    {78001, 32, Kind::Button, 77965},
    {957001, 33, Kind::Button, 77965},
    {78042, 8, Kind::Button, 77965},
    {77966, 1, Kind::Text, 77965},
    {82342, 1, Kind::Panel},
    {82345, 2, Kind::Grid},
    {82348, 1, Kind::Panel},
    {82353, 1, Kind::Panel},
    {82355, 1, Kind::Panel},
    {261, 1, Kind::Panel},
    {69635, 1, Kind::Panel},
    {65636, 1, Kind::Panel},
    {770, 1, Kind::Panel},
    {880, 1, Kind::Panel},
    {881, 4, Kind::Panel, 880},
    {6108, 1, Kind::Panel},
    {65669, 1, Kind::Panel},
    {65668, 1, Kind::Panel},
    {8192, 10, Kind::Grid},
    {8448, 10, Kind::Grid},
    {65607, 1, Kind::Grid},
    {65598, 1, Kind::Grid},
    {65644, 2, Kind::Grid},
    {66560, 5, Kind::Grid},
    {3000012, 9, Kind::Grid, 0, 4},
    {475136, 1, Kind::Panel},
    {475137, 1, Kind::Panel, 475136},
    {5742, 1, Kind::Button},
    {669, 1, Kind::Panel},
    {670, 1, Kind::List, 669},
    {638, 1, Kind::Panel},
    {819, 2, Kind::Panel},
    {823, 1, Kind::Panel},
    {825, 1, Kind::Panel},
    {827, 5, Kind::Panel},
    {832, 1, Kind::Panel},
    {834, 1, Kind::Panel},
    {836, 5, Kind::Panel},
    {842, 1, Kind::Panel},
    {1617, 3, Kind::Panel},
    {9000, 1, Kind::Panel},
    {148700, 1, Kind::Panel},
    {17600, 1, Kind::Panel},
    {15760, 1, Kind::Panel},
    {67658, 1, Kind::Panel},
    {3000080, 1, Kind::Panel},
    {90520, 1, Kind::Panel},
    {90631, 1, Kind::Panel},
    {20002, 1, Kind::Panel},
    {20023, 1, Kind::Panel},
    {200012, 1, Kind::Panel},
    {90624, 1, Kind::Panel},
    {12288, 1, Kind::Panel},
    {12289, 1, Kind::List, 12288},
    {8705, 1, Kind::Panel},
    {8961, 1, Kind::Panel},
    {8963, 1, Kind::Edit, 8961},
    {8964, 1, Kind::Panel, 8961},
    {8966, 1, Kind::Panel, 8961},
    {8968, 1, Kind::Panel, 8961},
    {8971, 2, Kind::Panel, 8961},
    {8973, 2, Kind::Edit, 8961},
    {8978, 1, Kind::Panel, 8961},
    {90369, 32, Kind::Panel},
    {65798, 1, Kind::Panel},
    {475152, 416, Kind::Panel},
    {7602193, 3, Kind::Panel},
    {1054276, 3, Kind::Panel},
};

// Expands one table row into its controls. nRow is the row's index in the table and matters only
// for top-level runs; children are placed by their index i alone.
void WriteParked(ControlFileWriter& w, const SampleRun& r, int32_t nRow) {
    for (int32_t i = 0; i < r.nCount; ++i) {
        const int32_t nId = r.nFirst + i * r.nStride;
        if (w.HasControl(nId)) {
            // A skipped id still uses up its place, because positions come from i. The rest of the
            // run therefore lies the same whether or not some of its ids were there before.
            continue;
        }
        // Top-level controls sit off screen; children are laid out in a grid inside their window.
        const bool bTop = r.nParent == 0;
        // Children step by 26, a 24-unit cell and a gap of 2. Column 11 starts at 290 and ends at
        // 314, inside the 320 of a parked window. Each run starts again at (4, 4), so two runs in
        // one window cover the same cells.
        const int32_t nX = bTop ? kFieldParkedX : 4 + 26 * (i % 12);
        const int32_t nY = bTop ? 30 * (nRow % 25) : 4 + 26 * ((i / 12) % 12);
        switch (r.kind) {
        case Kind::Panel:
            // A top-level panel is a full 320 x 240 window, while a child panel is a single 24 x
            // 24 cell of the layout above.
            w.Panel(nId, r.nParent, -1, nX, nY, bTop ? 320 : 24, bTop ? 240 : 24, kWindowColour, 4, bTop ? 1 : 0);
            break;
        case Kind::Button:
            w.Button(nId, r.nParent, -1, nX, nY, 24, 24, kButtonColour, 1, kNoText);
            break;
        case Kind::Grid:
            // The test is on the run's first id, not on nId, so all grids of the run get the
            // skill-bar shape.
            if (r.nFirst == kSkillBarGridFirst) {
                // Each skill-bar row is one row of ten one-cell slots, no equipment slot.
                w.Grid(nId, r.nParent, -1, nX, nY, 280, 28, 1, kSkillBarColumns, 0);
                // This leaves the switch, not the loop, so the next grid of the run still follows.
                break;
            }
            // A grid with a slot mask holds one item; the bag pages hold 30, one per cell (w13-mixrun).
            w.Grid(nId, r.nParent, -1, nX, nY, 120, 144, 6, 5, r.nFirst == kBagPageGridFirst ? 0 : 0xFFFFFFFF);
            break;
        case Kind::Text:
            w.Text(nId, r.nParent, -2, nX, nY, 100, 14, kWhite, 0, 0, 1, 0, kNoText);
            break;
        case Kind::List:
            w.ListBox(nId, r.nParent, -1, 100, 8, nX, nY, 200, 128, 0x60000000, 4, 1, 2);
            break;
        case Kind::Edit:
            w.EditBox(nId, r.nParent, -1, nX, nY, 100, 16, kWhite, 0, 0, 0, 0, 64, 0, "");
            break;
        case Kind::Bar:
            w.ProgressBar(nId, r.nParent, -1, 0, 100, nX, nY, 100, 10, kWhite, 0x80000000, 2);
            break;
        }
    }
}

} // namespace

// The order matters: run the other way round, HUD ids that the table also lists would be parked
// off screen and AddHud would then skip them.
void AddFieldBindingControls(ControlFileWriter& w) {
    AddHud(w);
    int32_t nRow = 0;
    // The row number rises for child runs too, though they do not use it, so the parked column has
    // gaps where they stand in the table.
    for (const SampleRun& r : kParked) {
        WriteParked(w, r, nRow++);
    }
}

} // namespace sampledata
