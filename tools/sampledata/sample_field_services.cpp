/*
 * Supplies the numbered texts of the field's small services and lays out the inventory window that
 * holds their labels. The two halves are independent: AddFieldServicesControls adds controls to a
 * writer that the caller shares with other layout code, while WriteFieldServicesFiles changes the
 * string files on disk. The binary table must already exist and its entries are overwritten; the
 * loose text file may be absent, and lines it already has are kept. Repeating the file step
 * therefore leaves the same texts.
 */
#include "sampledata/sample_field_services.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {

namespace {

// Parent of all the controls added below, so their positions count from this window's corner.
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kGoldTextId = 65689;
constexpr int32_t kHonorLabelId = 1048981;
constexpr int32_t kCashLabelId = 1048982;
constexpr uint32_t kWindowColour = 0xC0202020;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;
// The inventory's single-item cells: the equipment (65546.., 65555..), the wings and cape (1048976..) and the
// kind-23 cell (67080).
constexpr std::pair<int32_t, int32_t> kInventoryCellRuns[] = {{65546, 8}, {65555, 7}, {1048976, 3}, {67080, 1}};

// The countdown entries have no built-in text: they are formats with one number.
constexpr std::pair<int, const char*> kTableTexts[] = {
    {222, "Leaving the game in %d s"}, {223, "Closing in %d s"},          {224, "Exit in %d s (close again to cancel)"},
    {225, "Logging out in %d s"},      {1759, "Auto reconexao ativada!"}, {1760, "Auto reconexao desativada!"}};
// The ids are strings because AppendLooseTexts looks them up as the key that starts a line, not as
// an index.
constexpr std::pair<const char*, const char*> kLooseTexts[] = {{"2070", "Returning in %d s"},
                                                               {"2071", "The countdown was cancelled"},
                                                               {"2072", "(Esc cancels)"},
                                                               {"2210", "Sort"},
                                                               {"2211", "Items sorted"},
                                                               {"2212", "Please wait a moment before sorting again"},
                                                               {"2213", "You cannot sort during a trade"},
                                                               {"2214", "Close your shop before sorting the storage"},
                                                               {"2215", "The storage can only be sorted in town"},
                                                               {"2216", "The storage is locked"},
                                                               {"2217", "Sorting is not available right now"},
                                                               {"2218", "Cash"},
                                                               {"2219", "Honor"},
                                                               {"2220", "Put down the item you are holding first"},
                                                               {"2942", "Auto reconnect: ON (click to turn off)"},
                                                               {"2943", "Auto reconnect: OFF (click to turn on)"},
                                                               {"4696", "Others:All"},
                                                               {"4697", "Others:Me"},
                                                               {"4698", "Others:Off"}};

// Replaces the entries whatever they held, unlike PatchEmptyEntries, so these texts win over those
// of writers that ran earlier.
bool PatchTable(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Leaves just the text area, dropping the former check value so that the new one lands
    // directly behind the last entry.
    v.resize(kStrdefBinTextBytes);
    for (const auto& [nId, szText] : kTableTexts) {
        uint8_t* pEntry = v.data() + size_t(nId) * kStringTableEntrySize;
        const size_t uLength = std::min(std::strlen(szText), size_t(kStringTableEntrySize - 1));
        // Runs over the full entry and not just the text, so the tail of a longer earlier text
        // cannot remain behind a shorter one.
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            pEntry[i] = uint8_t(i < uLength ? uint8_t(szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    // Has to follow the loop above, because it covers the encoded entries as they will be written.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

bool AppendLooseTexts(const std::filesystem::path& path) {
    Bytes v;
    // The result is not needed: with nothing read the text starts empty, and the write at the end
    // creates the file with all the lines.
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    for (const auto& [szId, szText] : kLooseTexts) {
        const std::string strKey = std::string(szId) + "\t";
        // A key counts only at the start of the file or right after a line break, and with its
        // tab. So "2070" is not mistaken for part of "12070" or "20701", nor for a number inside
        // some text.
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue;
        }
        // Closes an unfinished last line first; otherwise the new key would run on from its text
        // and the search above would not find it next time.
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace

void AddFieldServicesControls(ControlFileWriter& w) {
    // The inventory window as the bindings would park it, so that its labels can live inside it; its grids
    // apart from each other (the bindings' parked children would all start at its corner): the equipment
    // and wing cells in rows at the top, the kind-23 cell under them, the four bag pages (one shown at a time)
    // with their page buttons below.
    if (!w.HasControl(kInventoryWindowId)) {
        // Its own panel keeps its plain colour (the field runs see the field beside the bag's cells).
        w.DressPlainControls(false);
        w.Panel(kInventoryWindowId, 0, -1, kFieldParkedX, 0, 320, 540, kWindowColour, 4, 1);
        // The setting stays with the writer, so leaving it off would also change the cells below
        // and whatever later code adds.
        w.DressPlainControls();
        // Runs on across the cell runs, so the 19 cells fill rows of ten without gaps. The first
        // run ends at k = 7; 65555 is k = 8 at x 250, y 10, and 65557 is k = 10 at x 10, y 40.
        int32_t k = 0;
        for (const auto& [nFirst, nCount] : kInventoryCellRuns) {
            for (int32_t i = 0; i < nCount; ++i, ++k) {
                w.Grid(nFirst + i, kInventoryWindowId, -1, 10 + 30 * (k % 10), 10 + 30 * (k / 10), 24, 24, 1, 1,
                       0xFFFFFFFF);
            }
        }
        // The four page grids lie on the same spot, x 10 to 160 and y 190 to 370. Their buttons
        // stand to the right at x 170, 28 units apart from y 190, with ids four above their grids:
        // 67072 goes with 67076.
        for (int32_t i = 0; i < 4; ++i) {
            w.Grid(kSampleBagPageGridFirst + i, kInventoryWindowId, -1, kSampleBagPageX, kSampleBagPageY,
                   5 * kSampleBagCell, 6 * kSampleBagCell, 6, 5, 0);
            w.Button(kSampleBagPageGridFirst + 4 + i, kInventoryWindowId, -1, kSampleBagPageX + 5 * kSampleBagCell + 10,
                     kSampleBagPageY + 28 * i, 24, 24, 0xFF406080, 1, kNoText);
        }
    }
    // Added without asking HasControl, so no earlier writer may have laid out these two labels. At
    // 12 units high, the honour label ends at y 512, where the cash label begins.
    w.Text(kHonorLabelId, kInventoryWindowId, -2, kSampleCurrencyLabelX, kSampleHonorLabelY, 30, 12, kWhite, 0, 0, 1, 0,
           kNoText);
    w.Text(kCashLabelId, kInventoryWindowId, -2, kSampleCurrencyLabelX, kSampleCashLabelY, 30, 12, kWhite, 0, 0, 1, 0,
           kNoText);
    // Another writer's gold text is left as it is. The place used here, y 397, lies below the bag
    // pages, which end at 370.
    if (!w.HasControl(kGoldTextId)) {
        w.Text(kGoldTextId, kInventoryWindowId, -2, kSampleGoldTextX, kSampleGoldTextY, 100, 14, kWhite, 0, 0, 1, 0,
               kNoText);
    }
}

// The table comes first, and if it cannot be patched the loose texts are not touched.
bool WriteFieldServicesFiles(const std::filesystem::path& folder) {
    return PatchTable(GameFilePath(folder, "UI\\strdef.bin")) && AppendLooseTexts(folder / "UI" / "strdef.txt");
}

} // namespace sampledata
