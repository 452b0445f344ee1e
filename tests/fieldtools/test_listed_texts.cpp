// GetListedText: the text table's entry over the built-in default, the gaps and the ends of the range.
#include <set>
#include <string>

#include "fieldtools/listed_texts.h"
#include "fieldtools/listed_texts_table.h"
#include "scenes/scenes_test_support.h"

namespace {

// Resolves text ids to strings and checks which source answers: a non-empty table entry set
// through SetText, the built-in default, or nothing for an id without a default. One case table
// drives the plain lookup and another drives FormatListedText, both on top of this fixture. A
// separate test needs no fixture and walks g_aListedTexts itself against the id range.
class ListedTexts : public scenetest::SceneTest {};

struct DefaultCase {
    int32_t nId;
    const char* szExpected;
};

class ListedTextDefaults : public ListedTexts, public testing::WithParamInterface<DefaultCase> {};

TEST_P(ListedTextDefaults, AnEmptyTableEntryGivesTheDefault) {
    SetText(GetParam().nId, "");
    EXPECT_STREQ(GetListedText(GetParam().nId), GetParam().szExpected);
}

const DefaultCase kDefaults[] = {
    {4200, "Wolf Pup"},
    {4249, "Seraph"},
    {4333, "Lv.%d"},
    {4402, "Tier %d"},
    {4489, "shiny seen"},
    {4500, "Pulls monsters within %d cells onto itself"},
    {4587, "Owned x%d"},
    {4689, "Use 2-6 Chinese characters or 2-12 letters/digits, no spaces or symbols."},
    {4700, "Rename %s to \"%s\" for %d coins?"},
    {4769, "Failed: time is up."},
    {4780, "Failed: you left the room."},
    {4823, "Little Spirit"},
    {4854, "Link to chat"},
    // 4490..4499, 4690..4699 and 4770..4779 have no default; neither have the ids around the range.
    {4490, ""},
    {4499, ""},
    {4695, ""},
    {4779, ""},
    {4199, ""},
    {4855, ""},
    {0, ""},
    {-4200, ""},
};
// Test names take only letters, digits and underscores, so 10000 is added to keep a minus sign
// out: -4200 becomes Id5800. Each id may appear once in the table, or two tests would share a
// name.
INSTANTIATE_TEST_SUITE_P(Table, ListedTextDefaults, testing::ValuesIn(kDefaults),
                         [](const auto& info) { return "Id" + std::to_string(info.param.nId + 10000); });

TEST_F(ListedTexts, ANonEmptyTableEntryWins) {
    SetText(4854, "Im Chat zeigen");
    EXPECT_STREQ(GetListedText(4854), "Im Chat zeigen");
    EXPECT_STREQ(GetListedTextDefault(4854), "Link to chat");
}

TEST_F(ListedTexts, AGapIdStaysEmptyWhateverTheTableHolds) {
    // An id without a default stays empty even though its table entry is now filled, so the table
    // alone cannot add a text.
    SetText(4490, "not a listed text");
    SetText(4199, "nor this");
    EXPECT_STREQ(GetListedText(4490), "");
    EXPECT_STREQ(GetListedText(4199), "");
}

TEST(ListedTextTable, HoldsEachIdOfTheRangeOnceInOrderOutsideTheGaps) {
    std::set<int32_t> setIds;
    int32_t nPrevious = 0;
    for (const ListedTextPair& r : g_aListedTexts) {
        // Strictly greater than the previous id rules out both a wrong order and a duplicate.
        EXPECT_GT(r.nId, nPrevious);
        nPrevious = r.nId;
        setIds.insert(r.nId);
        EXPECT_NE(r.szDefault, nullptr);
        EXPECT_NE(r.szDefault[0], '\0') << r.nId;
    }
    int32_t nExpected = 0;
    for (int32_t n = 4200; n <= 4854; ++n) {
        const bool bGap = (n >= 4490 && n <= 4499) || (n >= 4690 && n <= 4699) || (n >= 4770 && n <= 4779);
        EXPECT_EQ(setIds.count(n), bGap ? 0u : 1u) << n;
        nExpected += bGap ? 0 : 1;
    }
    // The range 4200 to 4854 spans 655 ids and the three gaps take 10 each, which leaves 625.
    EXPECT_EQ(nExpected, kListedTextCount);
}

} // namespace

namespace {

struct FormatCase {
    int32_t nId;
    const char* szTable; // the text table's entry
    int nArgument;
    const char* szExpected;
};

class ListedTextFormats : public ListedTexts, public testing::WithParamInterface<FormatCase> {};

// The formats among the listed texts take the table's text only when its conversions match the default's.
TEST_P(ListedTextFormats, TakeTheTableOnlyWithTheSameConversions) {
    const FormatCase& c = GetParam();
    SetText(c.nId, c.szTable);
    char sz[64] = "unchanged";
    FormatListedText(sz, sizeof(sz), c.nId, c.nArgument);
    EXPECT_STREQ(sz, c.szExpected);
}

// A refused text falls back to the default: "Stufe %s" would read the int 3 as a pointer, "x%d
// x%d" wants a second argument that is not passed, and "%n" would write through its argument.
const FormatCase kFormats[] = {
    {4402, "", 3, "Tier 3"},          {4402, "Stufe %d", 3, "Stufe 3"}, {4402, "Stufe %s", 3, "Tier 3"},
    {4587, "x%d x%d", 2, "Owned x2"}, {4333, "Nv.%d", 40, "Nv.40"},     {4333, "%n", 40, "Lv.40"},
};
// Ids repeat in this table (4402 has three cases), so the case index makes the names unique.
INSTANTIATE_TEST_SUITE_P(Table, ListedTextFormats, testing::ValuesIn(kFormats),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
