// The recipe file ".\Mixlist.bin": a whole file, a short one, a missing one; and the recipe list a
// category shows (record 0, the crafting skill's records, the 24-entry cap).
#include <cstring>
#include <vector>

#include "fieldtools/item_mix_fixture.h"
#include "rules/character_record.h"
#include "sampledata/sample_item_mix.h"

namespace {

using mixtest::ItemMixTest;
using namespace sampledata;

// Loads the recipe file from a temporary game folder or straight from memory and checks what ends
// up in the recipe and group tables. The sample list serves as both input and expectation, and the
// recorded message boxes tell a reported failure from a quiet load. Where the visible list
// matters, a test uses the fixture's window with its grids; the pure loading tests use a fresh
// CItemMix.
class MixListFile : public ItemMixTest {};

TEST_F(MixListFile, AWholeFileFillsBothTables) {
    const std::vector<uint8_t> v = BuildSampleMixList();
    ASSERT_EQ(v.size(), 272000u);
    qeltest::ScopedGameFolder::Write("Mixlist.bin", v);
    CItemMix mix;
    EXPECT_EQ(mix.ReadMixList(), 1);
    EXPECT_TRUE(m_vBoxes.empty());
    // The file is the memory image of the two tables, recipes first and groups directly after
    // them. Changing the size or field order of MixRecipe would therefore change how existing
    // files are read.
    EXPECT_EQ(std::memcmp(mix.m_aRecipes, v.data(), kMixListRecipeBytes), 0);
    EXPECT_EQ(std::memcmp(mix.m_aGroups, v.data() + kMixListRecipeBytes, kMixListGroupBytes), 0);
    // The byte comparison would pass even with fields at the wrong offsets, so a few are also read
    // by name.
    EXPECT_EQ(mix.m_aRecipes[1].m_nResultCode, kSampleMixResultCode);
    EXPECT_EQ(mix.m_aRecipes[1].m_wMessageType, kSampleMixRequestType);
    EXPECT_EQ(mix.m_aRecipes[1].m_uPrice, kSampleMixPrice);
    EXPECT_EQ(mix.m_aGroups[kSampleMixGroup].m_uNeededCount, 3u);
}

TEST_F(MixListFile, AShortFileLeavesTheRestZero) {
    std::vector<uint8_t> v = BuildSampleMixList();
    // Cut inside recipe 2 before its result code: recipes 0 and 1 whole, the groups never reached.
    v.resize(2 * sizeof(MixRecipe) + 12);
    qeltest::ScopedGameFolder::Write("Mixlist.bin", v);
    CItemMix mix;
    // A short file still counts as read: the result is 1 and no box appears, unlike with a missing
    // file.
    EXPECT_EQ(mix.ReadMixList(), 1);
    EXPECT_TRUE(m_vBoxes.empty());
    EXPECT_EQ(mix.m_aRecipes[1].m_nResultCode, kSampleMixResultCode);
    EXPECT_EQ(mix.m_aRecipes[2].m_anKeys[0], kSampleMixFace) << "the part read is kept";
    EXPECT_EQ(mix.m_aRecipes[2].m_nResultCode, 0);
    EXPECT_EQ(mix.m_aRecipes[10].m_nResultCode, 0);
    EXPECT_EQ(mix.m_aGroups[kSampleMixGroup].m_uNeededCount, 0u);
}

TEST_F(MixListFile, AMissingFileShowsTheBoxAndKeepsEveryCategoryEmpty) {
    // No Mixlist.bin is written in this test. The fixture's window is used because the list shown
    // afterwards needs the grids.
    CItemMix& mix = Mix();
    EXPECT_EQ(mix.ReadMixList(), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "Can't read Mixlist.bin");
    mix.ShowRecipeList(kSampleMixFace, kSampleMixTileX, kSampleMixTileY);
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        EXPECT_EQ(mix.m_anList[i], 0);
        // An empty grid is reported as -1, which cannot be mistaken for an item code.
        EXPECT_EQ(Shown(kItemMixResultGridFirst + i), -1);
    }
}

TEST_F(MixListFile, TheSampleCategoriesListTheirRecipes) {
    const std::vector<uint8_t> v = BuildSampleMixList();
    Mix().ReadMixListBytes(v.data(), v.size());
    Mix().ShowRecipeList(kSampleMixFace, kSampleMixTileX, kSampleMixTileY);
    EXPECT_EQ(Shown(kItemMixResultGridFirst), kSampleMixResultCode) << "record 0 of the crafter is not listed";
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 1), 1235);
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 2), -1);
    Mix().ShowRecipeList(0, 0, 0);
    EXPECT_EQ(Shown(kItemMixResultGridFirst), 1301);
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 1), -1) << "record 40 needs skill 87";
    // The learned skills are bits within a group of 24, so skill 87 is bit 87 - 72 = 15. The list
    // does not change by itself; it has to be shown again.
    g_pObjectManager->m_OwnCharacter.m_dwLearnedMask |= 1u << (87 % 24);
    Mix().ShowRecipeList(0, 0, 0);
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 1), 1302);
}

// ---- the recipe list ----

struct ListCase {
    const char* szName;
    std::vector<int32_t> vRecords; // records of category (a, 0, 0)
    // Any category other than 0 avoids the crafting skill's limit; the cases about that skill set
    // a to 0.
    int32_t a = 7;
    bool bSkill87 = false;
    // These are record numbers, not result codes; the test adds 2000 to get the code that the grid
    // shows.
    std::vector<int32_t> vListed; // the list's non-empty entries in order
    bool bSurplusLine = false;
};

class RecipeList : public ItemMixTest, public testing::WithParamInterface<ListCase> {};

TEST_P(RecipeList, ListsTheCategorysRecordsInOrder) {
    const ListCase& c = GetParam();
    // Unused records are all zero, which is the crafting skill's category: move them out of the way.
    for (MixRecipe& r : Mix().m_aRecipes) {
        // Has to run before the case's own records are written, since it overwrites the first key
        // of the whole table.
        r.m_anKeys[0] = 1000;
    }
    for (int32_t r : c.vRecords) {
        // The result code carries the record number, so record 38 shows as 2038 and a wrong grid
        // entry names its source.
        Recipe(r, c.a, 0, 0, int16_t(2000 + r));
    }
    // A neighbouring category's record that no case lists; if the crafter were not compared, 60
    // would turn up in the result.
    Recipe(60, c.a + 1, 0, 0, 999); // another category
    if (c.bSkill87) {
        g_pObjectManager->m_OwnCharacter.m_dwLearnedMask |= 1u << (87 % 24);
    }
    Mix().ShowRecipeList(c.a, 0, 0);
    std::vector<int32_t> vListed;
    // Zero means an unused entry as well as record 0, so both drop out here and only records that
    // can be shown remain.
    for (int32_t n : Mix().m_anList) {
        if (n != 0) {
            vListed.push_back(n);
        }
    }
    EXPECT_EQ(vListed, c.vListed);
    // The result grids show the listed results from the first grid on, with kind 24; the rest are empty.
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        const bool bUsed = i < int32_t(c.vListed.size());
        // Results are packed from the first grid without gaps: with records 0, 5 and 9 the first
        // grid shows 2005, although record 0 matches too.
        EXPECT_EQ(Shown(kItemMixResultGridFirst + i), bUsed ? 2000 + c.vListed[size_t(i)] : -1) << i;
        EXPECT_EQ(Grid(kItemMixResultGridFirst + i)->m_nGridKind, bUsed ? kItemMixResultGridKind : 0) << i;
    }
    EXPECT_EQ(Log().find("24 recipes") != std::string::npos, c.bSurplusLine) << Log();
    // Listing a category leaves nothing selected, so a recipe must be picked before confirming.
    EXPECT_EQ(Mix().m_nSelected, -1);
}

// The second argument is a count, not an end: Range(0, 25) gives 0 to 24.
std::vector<int32_t> Range(int32_t nFirst, int32_t nCount) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < nCount; ++i) {
        v.push_back(nFirst + i);
    }
    return v;
}

// Without skill 87 the skill's list ends after record 38, so 39 and 70 drop out. In the last case
// records 0 to 24 match; record 0 uses one of the 24 entries, 1 to 23 fill the others, and record
// 24 is the surplus that causes the log line.
const ListCase kLists[] = {
    {.szName = "RecordZeroIsNeverListed", .vRecords = {0, 5, 9}, .vListed = {5, 9}},
    {.szName = "TheSkillListWithoutSkill87StopsAtRecord38", .vRecords = {3, 38, 39, 70}, .a = 0, .vListed = {3, 38}},
    {.szName = "TheSkillListWithSkill87",
     .vRecords = {3, 38, 39, 70},
     .a = 0,
     .bSkill87 = true,
     .vListed = {3, 38, 39, 70}},
    {.szName = "OtherCategoriesIgnoreTheSkill", .vRecords = {3, 39, 70}, .vListed = {3, 39, 70}},
    {.szName = "ExactlyTwentyFourFit", .vRecords = Range(1, 24), .vListed = Range(1, 24)},
    {.szName = "TheTwentyFifthIsLeftOutWithALogLine",
     .vRecords = Range(1, 30),
     .vListed = Range(1, 24),
     .bSurplusLine = true},
    // Record 0 takes an entry of the 24 though it shows nothing.
    {.szName = "RecordZeroCountsTowardsTheCap",
     .vRecords = Range(0, 25),
     .vListed = Range(1, 23),
     .bSurplusLine = true},
};
INSTANTIATE_TEST_SUITE_P(Table, RecipeList, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.szName); });

// A plain test on the parameterised fixture, so it must not call GetParam(). It can leave the
// all-zero records alone because it lists category 7, not 0.
TEST_F(RecipeList, TheSurplusLineIsWrittenOncePerList) {
    for (int32_t r = 1; r <= 30; ++r) {
        Recipe(r, 7, 0, 0, int16_t(2000 + r));
    }
    Mix().ShowRecipeList(7, 0, 0);
    const std::string strLog = Log();
    const size_t uFirst = strLog.find("24 recipes");
    ASSERT_NE(uFirst, std::string::npos);
    EXPECT_EQ(strLog.find("24 recipes", uFirst + 1), std::string::npos);
    // 30 matching records less the 24 that fit leave 6, reported in one line and not once per
    // record.
    EXPECT_NE(strLog.find("6 more"), std::string::npos) << strLog;
}

TEST_F(RecipeList, ListingAgainClearsTheGridsAndTheRequest) {
    Recipe(1, 7, 0, 0, 2001);
    Recipe(2, 7, 0, 0, 2002);
    Recipe(3, 8, 0, 0, 2003);
    Mix().ShowRecipeList(7, 0, 0);
    // The request is dirtied by hand so that its reset can be seen; listing alone would leave
    // nothing to clear.
    Mix().m_Request.m_abyBagSlot[0] = 4;
    Mix().m_Request.m_aSlots[0].m_nItemCode = 55;
    Mix().ShowRecipeList(8, 0, 0);
    EXPECT_EQ(Shown(kItemMixResultGridFirst), 2003);
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 1), -1);
    EXPECT_EQ(Grid(kItemMixResultGridFirst + 1)->m_nGridKind, 0);
    // The cleared value is the marker and not 0, because 0 is a real bag slot, the first cell of
    // the first page.
    EXPECT_EQ(Mix().m_Request.m_abyBagSlot[0], kMixNoBagSlot);
    EXPECT_EQ(Mix().m_Request.m_aSlots[0].m_nItemCode, 0);
}

TEST_F(RecipeList, TheResultIconCarriesTheRecipesThreeEffects) {
    MixRecipe& r = Recipe(4, 7, 1, 2, 2004);
    // The recipe's first two effects have two more bytes than an item's. The 9s would show up as a
    // wrong effect code if the effects were copied as one block and not field by field.
    r.m_aResultEffects[0] = {43, 5, {9, 9}};
    r.m_aResultEffects[1] = {61, 3, {9, 9}};
    r.m_ResultEffect3 = {18, 1};
    Mix().ShowRecipeList(7, 1, 2);
    SGridControlItem* p = Grid(kItemMixResultGridFirst)->PickItemAt(0, 0);
    ASSERT_NE(p, nullptr);
    const ItemSlot& s = *p->GetItem();
    EXPECT_EQ(s.m_nItemCode, 2004);
    EXPECT_EQ(s.m_aEffects[0].m_byCode, 43);
    EXPECT_EQ(s.m_aEffects[0].m_byValue, 5);
    EXPECT_EQ(s.m_aEffects[1].m_byCode, 61);
    EXPECT_EQ(s.m_aEffects[2].m_byCode, 18);
    EXPECT_EQ(s.m_aEffects[2].m_byValue, 1);
}

} // namespace
