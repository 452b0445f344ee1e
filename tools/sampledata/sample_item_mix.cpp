// The item-mix sample data: the recipe file, the two windows' controls and their texts.
#include "sampledata/sample_item_mix.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "fieldtools/item_mix.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

// Builds a small recipe file and lays out the two windows that show recipes, then adds their texts
// and the map tiles around the crafter. A recipe is found by three keys: face and tile for a
// crafter, zeros for the crafting skill, or a sub-recipe key that another recipe's material names.
// BuildSampleMixList fills both record tables in memory and copies them out as they lie, while
// AddWindow serves both windows from different first control numbers.
constexpr uint32_t kWindowColour = 0xE0283040;
constexpr uint32_t kButtonColour = 0xFF3070A0;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr int32_t kNoCaption = -1;
constexpr int32_t kNoText = -1;
constexpr int32_t kCell = 35;

const std::pair<int, const char*> kTexts[] = {
    {262, "Both items must be of the same kind."},
    {273, "The first item cannot be used here."},
    {274, "These materials cannot be combined."},
    {275, "The second item cannot be used here."},
    {276, "The two items do not fit together."},
    {319, "Craft this item?"},
    {359, "This item is already at its highest stage."},
    {412, "Materials are missing."},
    {413, "Not enough materials."},
    {414, "Not enough gold."},
};

// The kind decides what the code means: 0 is an item code, 1 an index into the group table, 2 the
// first key of a sub-recipe list.
void SetMaterial(MixRecipe& r, int j, int32_t nKind, int32_t nCode) {
    r.m_aMaterials[j].m_nKind = nKind;
    r.m_aMaterials[j].m_nCode = nCode;
}

MixRecipe Recipe(int32_t a, int32_t b, int32_t c, int16_t nResult, uint32_t uPrice) {
    MixRecipe r{};
    r.m_anKeys[0] = a;
    r.m_anKeys[1] = b;
    r.m_anKeys[2] = c;
    r.m_nResultCode = nResult;
    r.m_wMessageType = kSampleMixRequestType;
    r.m_uPrice = uPrice;
    return r;
}

// Controls of one window: the panel, its confirm button, 24 result and 8 material slots; the item-mix
// window adds its title, price and the material rows' name and count texts.
void AddWindow(ControlFileWriter& w, int32_t nPanel, int32_t nConfirm, int32_t nResultFirst, int32_t nMaterialFirst,
               bool bTexts) {
    // Six cells of 35 and a margin of 10 on both sides make the panel 230 wide. The confirm button
    // starts at 150 and ends at 220, in line with the grid's right edge.
    w.Panel(nPanel, 0, -1, 0, 0, 6 * kCell + 20, 360, kWindowColour, 4, 1);
    w.Button(nConfirm, nPanel, -1, 6 * kCell - 60, 326, 70, 24, kButtonColour, 1, kNoCaption);
    for (int i = 0; i < kMixListEntries; ++i) {
        // Slots fill row by row: i = 7 is column 1 of row 1, at (45, 65). Four rows end at y 170,
        // just above the materials at 180.
        w.Grid(nResultFirst + i, nPanel, -1, 10 + (i % 6) * kCell, 30 + (i / 6) * kCell, kCell, kCell, 1, 1, 0);
    }
    for (int j = 0; j < kMixMaterials; ++j) {
        // Columns are 55 apart, wider than a cell, to fit the texts below. Slot j = 5 lands at
        // (65, 250), and its count text ends at y 311, above the price line at 326.
        const int32_t nX = 10 + (j % 4) * 55;
        const int32_t nY = 180 + (j / 4) * 70;
        w.Grid(nMaterialFirst + j, nPanel, -1, nX, nY, kCell, kCell, 1, 1, 0);
        if (bTexts) {
            w.Text(kItemMixNameTextFirst + j, nPanel, -2, nX - 5, nY + kCell + 1, 55, 12, kTextColour, 0, 0, 1, 1,
                   kNoText);
            w.Text(kItemMixCountTextFirst + j, nPanel, -2, nX - 5, nY + kCell + 14, 55, 12, kTextColour, 0, 0, 1, 1,
                   kNoText);
        }
    }
    if (bTexts) {
        w.Text(kItemMixTitleTextId, nPanel, -2, 10, 6, 120, 16, kTextColour, 0, 0, 1, 0, kNoText);
        w.Text(kItemMixPriceTextId, nPanel, -2, 10, 326, 100, 16, kTextColour, 0, 0, 1, 0, kNoText);
    }
}

} // namespace

std::vector<uint8_t> BuildSampleMixList() {
    MixRecipe aRecipes[kMixRecipeCount] = {};
    MaterialGroup aGroups[kMixGroupCount] = {};
    // An all-zero record belongs to the crafting skill's category (0, 0, 0): unused records get a face
    // no character has.
    for (MixRecipe& r : aRecipes) {
        // Records filled below get their keys back from Recipe, which replaces the whole record.
        r.m_anKeys[0] = -1;
    }
    // Record 0 belongs to the crafter too, and is never listed.
    aRecipes[0] = Recipe(kSampleMixFace, kSampleMixTileX, kSampleMixTileY, 1000, 1);
    // The crafter's first listed recipe needs one item by code and one group; the group's own
    // record sets how many.
    aRecipes[1] = Recipe(kSampleMixFace, kSampleMixTileX, kSampleMixTileY, kSampleMixResultCode, kSampleMixPrice);
    aRecipes[1].m_aResultEffects[0] = {43, 3, {0, 0}};
    SetMaterial(aRecipes[1], 0, 0, kSampleMixByItemCode);
    SetMaterial(aRecipes[1], 1, 1, kSampleMixGroup);
    aRecipes[2] = Recipe(kSampleMixFace, kSampleMixTileX, kSampleMixTileY, 1235, 800);
    SetMaterial(aRecipes[2], 0, 0, kSampleMixByItemCode);
    // The key 301 leads to record 3, which has it as its first key, so the two must change
    // together.
    SetMaterial(aRecipes[2], 1, 2, kSampleMixSubRecipeKey);
    aRecipes[3] = Recipe(kSampleMixSubRecipeKey, 0, 0, 1240, 100);
    SetMaterial(aRecipes[3], 0, 0, kSampleMixGroupItemCode);
    // Records 10 and 40 share the keys (0, 0, 0) and lie on either side of record 39, so the
    // skill's list has an entry in both ranges.
    aRecipes[10] = Recipe(0, 0, 0, 1301, 50);
    SetMaterial(aRecipes[10], 0, 0, kSampleMixByItemCode);
    aRecipes[40] = Recipe(0, 0, 0, 1302, 70);
    SetMaterial(aRecipes[40], 0, 0, kSampleMixByItemCode);
    // Index 5 is what record 1's second material refers to: three pieces of the sample cap.
    MaterialGroup& rGroup = aGroups[kSampleMixGroup];
    rGroup.m_nNameTextId = 1; // a numbered text every table has
    rGroup.m_uNeededCount = 3;
    rGroup.m_Pattern.m_nItemCode = kSampleMixGroupItemCode;
    std::vector<uint8_t> v(kMixListFileBytes);
    // Recipes come first and groups follow directly, unscrambled: 265,600 and 6,400 bytes, 272,000
    // in all.
    std::memcpy(v.data(), aRecipes, kMixListRecipeBytes);
    std::memcpy(v.data() + kMixListRecipeBytes, aGroups, kMixListGroupBytes);
    return v;
}

void AddItemMixControls(ControlFileWriter& w) {
    // Only the item-mix panel is looked for; if it is there, the mission window is not added
    // either.
    if (w.HasControl(kItemMixPanelId)) {
        return;
    }
    AddWindow(w, kItemMixPanelId, kItemMixConfirmId, kItemMixResultGridFirst, kItemMixMaterialGridFirst, true);
    AddWindow(w, kMissionPanelId, kMissionConfirmId, kMissionResultGridFirst, kMissionMaterialGridFirst, false);
}

bool WriteCrafterTiles(const std::filesystem::path& folder) {
    // The map writer has gathered its tiles into "Env" already: these go straight there.
    bool bOk = true;
    // Covers x 24 to 26 and y 12 to 14, so the crafter's own tile is "Field2513". After a failed
    // write the loops run on but write nothing more.
    for (int y = kSampleMixTileY - 1; y <= kSampleMixTileY + 1; ++y) {
        for (int x = kSampleMixTileX - 1; x <= kSampleMixTileX + 1; ++x) {
            char szName[32];
            std::snprintf(szName, sizeof(szName), "Field%02d%02d", x, y);
            const std::filesystem::path base = folder / "Env" / szName;
            // concat changes the path it is called on, so each file name starts from a fresh copy
            // of base.
            bOk = bOk && WriteFileBytes(std::filesystem::path(base).concat(".trn"), BuildSampleMapTerrain(x, y)) &&
                  WriteFileBytes(std::filesystem::path(base).concat(".dat"), BuildSampleMapObjectList(x, y));
        }
    }
    return bOk;
}

bool WriteItemMixFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "Mixlist.bin", BuildSampleMixList()) &&
           AddMissingStrdefBinTexts(GameFilePath(folder, "UI\\strdef.bin"), kTexts) && WriteCrafterTiles(folder);
}

} // namespace sampledata
