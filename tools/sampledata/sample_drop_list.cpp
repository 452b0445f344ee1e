// The drop list sample data: layout controls, monster names and texts.
#include "sampledata/sample_drop_list.h"

#include <fstream>
#include <utility>

#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// The constants down to kFilterWindow serve both windows built below. They pair with the text
// tables: a control takes either a number from those tables or kNoText.
constexpr uint32_t kWindowColour = 0xF0201A14;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Stands in the text number's place for controls that get no numbered text here.
constexpr int32_t kNoText = -1;
// Both the id that AddDropListControls looks for and the parent that AddRoot gives to its other
// controls, so the two uses have to stay the same number.
constexpr int32_t kRoot = 478471;
constexpr int32_t kFilterWindow = 9000;

// Texts of the binary table (below 2000).
constexpr std::pair<int, const char*> kTableTexts[] = {
    {1789, "Drops"},
    {1790, "SOLMAR"},
    {1791, "DUNMERE"},
    {1792, "FROSTEL"},
    {1793, "MOORVIK"},
    {1794, "DESERTO"},
    {1795, "SUBMUNDO"},
    {1796, "DUNGEON"},
    {1797, "ABYSSAR"},
    {1798, "LAN"},
    {1799, "DUEL_CARDS"},
    {1800, "RUNE_TRAIL"},
    {1801, "RUNE_TRAIL_2"},
    {1803, "Atualizar"},
    {1804, "     Nomes"},
    {1805, "Filtro 1"},
    {1806, "Filtro 2"},
    {1807, "Filtro 3"},
    {1808, "Filtro 4"},
    {1809, "Filtro 5"},
    {1810, "Filtro 6"},
    {1811, "Filtro 7"},
    {1812, "Filtro 8"},
    {1813, "Filtro 9"},
    {1814, "Filtro 10"},
    {1815, "Filtro 11"},
    {1816, "Solmar Mobs"},
    {1817, "Dunmere Mobs"},
    {1818, "Frostel Mobs"},
    {1819, "Moorvik Mobs"},
    {1820, "Deserto Mobs"},
    {1821, "Submundo Mobs"},
    {1822, "Dungeon Mobs"},
    {1823, "Abyssar Mobs"},
    {1824, "LAN Mobs"},
    {1825, "Duel cards Mobs"},
    {1826, "Rune Trail Mobs"},
    {1829, "Clique sobre o item para retira-lo do filtro"},
    {1911, "Adicionar o item %s, "},
    {1912, "no filtro de drop?"},
    {1913, "Deseja remove o %s, "},
    {1914, "do filtro de drop?"},
};

// Texts of "UI\strdef.txt" (2000 and above).
constexpr std::pair<int, const char*> kTxtTexts[] = {
    {2038, "Mistmire"},
    {2039, "Stele Wastes"},
    {2040, "Frost Altar"},
    {2041, "Dragon Throne"},
    {2042, "Lv.%d"},
    {2056, "Emerald Wood"},
    {2057, "Windbell"},
    {2058, "Fallen Fort"},
    {2059, "Star Tower"},
    {2073, "Filter: ON"},
    {2074, "Filter: OFF"},
    {2076, "The filter list is empty. Click an item in the drop list to add it first."},
    {2080, "Nearby"},
    {2081, "Nearby Mobs"},
    {2082, "Bosses"},
    {2083, "Drop List"},
    {2084, "Filters"},
    {2085, "Clear Filter"},
    {2221, "Training I"},
    {2222, "Training II"},
    {2224, "Training Maps I Mobs"},
    {2225, "Training Maps II Mobs"},
};

// The monsters the sample server lists, by their server names.
constexpr std::pair<const char*, const char*> kMobNames[] = {
    {"Grey_Wolf", "Grey Wolf"},
    {"Cave_Bat", "Cave Bat"},
    {"Stone_Golem", "Stone Golem"},
};

// Adds the panel under parent 0 and hangs the rest on it by id. The ids are literals here, so
// changing one here changes it nowhere else.
void AddRoot(ControlFileWriter& w) {
    w.Panel(kRoot, 0, -1, 120, 60, 530, 480, kWindowColour, 4, 1);
    w.ListBox(478472, kRoot, -1, 50, 29, 112, 88, 100, 376, 0x00000000, 4, 1, 2);
    w.Grid(478473, kRoot, -1, 260, 88, 240, 240, 8, 8, 0);
    w.Button(478477, kRoot, -1, 114, 34, 100, 22, kButtonColour, 1, kNoText);
    // The one button of the root with a text number: 1803, "Atualizar" in kTableTexts.
    w.Button(478480, kRoot, -1, 112, 488, 100, 22, kButtonColour, 1, 1803);
    w.Button(478481, kRoot, -1, 10, 34, 100, 22, kButtonColour, 1, kNoText);
    w.Text(478483, kRoot, -2, 10, 8, 200, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(478484, kRoot, -1, 496, 64, 20, 18, kButtonColour, 1, kNoText);
    w.Button(478485, kRoot, -1, 520, 64, 20, 18, kButtonColour, 1, kNoText);
    w.Text(478487, kRoot, -2, 112, 468, 140, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(478489, kRoot, -2, 380, 66, 50, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(478490, kRoot, -2, 436, 66, 50, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.EditBox(478491, kRoot, -1, 14, 67, 74, 16, kWhite, 1, 0x60000000, 0, 0, 20, 0, "");
    w.Panel(478492, kRoot, -1, 88, 66, 18, 18, 0xFF3A322A, 4, 0);
    w.Panel(5578481, kRoot, -1, 0, 0, 10, 10, 0xFF000000, 4, 0);
    w.Text(5578482, kRoot, -2, 112, 66, 140, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Text(5578483, kRoot, -2, 266, 66, 100, 16, kWhite, 0, 0, 1, 0, kNoText);
    // Both ends are included, so this makes eleven buttons, 578481 to 578491. All get the same
    // place and size; the loop does not spread them out.
    for (int32_t nId = 578481; nId <= 578491; ++nId) {
        w.Button(nId, kRoot, -1, 10, 92, 96, 17, kButtonColour, 1, kNoText);
    }
    w.Button(79003, kRoot, -1, 464, 488, 100, 22, kButtonColour, 1, kNoText);
}

void AddFilterWindow(ControlFileWriter& w) {
    // The panel spans x 378 to 684 and y 456 to 570, while the root spans 120 to 650 and 60 to
    // 540. They overlap from 378, 456 to 650, 540, which is why the order in AddDropListControls
    // matters.
    w.Panel(kFilterWindow, 0, -1, 378, 456, 306, 114, kWindowColour, 4, 0);
    // Placed from the window's corner: the grid ends at 231, 106, inside the 306 by 114 panel.
    w.Grid(9002, kFilterWindow, -1, 16, 31, 215, 75, 3, 8, 0);
    w.Text(9003, kFilterWindow, -2, 16, 8, 280, 16, kWhite, 0, 0, 1, 0, kNoText);
    w.Button(9004, kFilterWindow, -1, 276, 4, 24, 20, kButtonColour, 1, kNoText);
}

} // namespace

// Each of the three parts has its own check, so a layout that already holds one still gets the
// others, and a second call adds nothing twice.
void AddDropListControls(ControlFileWriter& w) {
    // Right of the shop window's row of wares, which the field's shop run compares.
    if (!w.HasControl(73729)) {
        // The opener hangs on no window (parent 0) and shows text 1789, "Drops".
        w.Button(73729, 0, -1, 770, 8, 60, 20, kButtonColour, 1, 1789);
    }
    // The filter window before the root: a control loaded later is drawn behind, and it lies over the root.
    if (!w.HasControl(kFilterWindow)) {
        // The check looks at id 9000 alone. If another control holds that id, the grid, text and
        // button 9002 to 9004 are left out along with the panel.
        AddFilterWindow(w);
    }
    // As above, a root that is already present is taken as complete; its children are not checked
    // one by one.
    if (!w.HasControl(kRoot)) {
        AddRoot(w);
    }
}

// The texts go first, and a failure there returns before "UI\MobName.txt" is opened, so an
// existing name file stays as it was.
bool WriteDropListFiles(const std::filesystem::path& folder) {
    if (!AddMissingStrdefTexts(folder, kTableTexts) ||
        !AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTxtTexts)) {
        return false;
    }
    // Truncating rebuilds the file from kMobNames on each run. Binary mode keeps the written
    // "\r\n" as it is; text mode on Windows would make it "\r\r\n". If the open fails, the writes
    // below do nothing and the result is false.
    std::ofstream out(GameFilePath(folder, "UI\\MobName.txt"), std::ios::binary | std::ios::trunc);
    for (const auto& [szName, szShown] : kMobNames) {
        // One line per monster, server name first, as in "Grey_Wolf", a tab, "Grey Wolf".
        out << szName << '\t' << szShown << "\r\n";
    }
    return bool(out);
}

} // namespace sampledata
