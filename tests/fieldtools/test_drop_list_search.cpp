// The drop list search: case folding and double-byte characters, the counts per region, the region
// buttons that disappear or show counts, the narrowed mob list, the automatic region switch and the
// limits of the index request.
#include "fieldtools/drop_list_fixture.h"

#include "fieldtools/drop_list_search.h"

#include <cstdio>
#include <ostream>

namespace {

using droptest::Bytes;
using droptest::DropListTest;
using droptest::IndexPage;
using droptest::Mob;
using droptest::MobsMessage;

// szSearch is given as typed and lowered by the test, while szText goes to the matcher unchanged.
struct ContainsCase {
    const char* szSearch;
    const char* szText;
    bool bFound;
};

// A stable test name: both texts as hexadecimal bytes.
void PrintTo(const ContainsCase& c, std::ostream* pOs) {
    // Without a printer of its own, GoogleTest would dump the struct's bytes, which are pointers
    // that can differ from run to run. An empty search simply leaves nothing in front of "_in_".
    auto hex = [pOs](const char* sz) {
        for (const char* p = sz; *p != '\0'; ++p) {
            char szByte[3];
            // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended. Where char is
            // signed, 0xC1 would otherwise print as FFFFFFC1 and be cut to "FF" by the three-byte
            // buffer.
            std::snprintf(szByte, sizeof(szByte), "%02X", unsigned(uint8_t(*p)));
            *pOs << szByte;
        }
    };
    hex(c.szSearch);
    *pOs << "_in_";
    hex(c.szText);
}

// The matcher needs no window, only the global search text, which is cleared after each case so
// that it cannot leak into other tests.
class DropListContains : public ::testing::TestWithParam<ContainsCase> {
protected:
    void TearDown() override { g_strDropListSearch.clear(); }
};

TEST_P(DropListContains, BothSidesAreLoweredAndAMatchNeverStartsInsideACharacter) {
    const ContainsCase& c = GetParam();
    // The matcher expects the stored search in lowered form, so code that sets g_strDropListSearch
    // directly must lower it first.
    g_strDropListSearch = LowerDropListText(c.szSearch);
    EXPECT_EQ(DropListTextContains(c.szText), c.bFound) << c.szSearch << " in " << c.szText;
}

// The literals after \x81 are split because a hexadecimal escape takes every hex digit that
// follows: "\x81a" would be one oversized escape instead of two bytes. An empty search is found in
// any text, and "Wolf" is not found in "Grey Wol", where the text ends too early.
INSTANTIATE_TEST_SUITE_P(
    Texts, DropListContains,
    ::testing::Values(ContainsCase{"WOLF", "Grey wolf", true}, ContainsCase{"wolf", "GREY WOLF", true},
                      ContainsCase{"Wolf", "Grey Wol", false}, ContainsCase{"", "anything", true},
                      ContainsCase{"Lv.2", "Lv.25 Bat", true},
                      // "\xB0\xC1" sits across the second byte of one character and the first of the next.
                      ContainsCase{"\xB0\xC1", "\xC1\xB0\xC1\xB0", false}, ContainsCase{"\xC1\xB0", "x\xC1\xB0", true},
                      // A double-byte character's second byte in A..Z is not lowered.
                      ContainsCase{"\x81"
                                   "a",
                                   "\x81"
                                   "A",
                                   false},
                      ContainsCase{"\x81"
                                   "A",
                                   "\x81"
                                   "A",
                                   true},
                      // A lead byte at the very end is a byte of its own.
                      ContainsCase{"\xC1", "ab\xC1", true}));

TEST(DropListLower, FoldsAsciiLettersOnlyAndKeepsDoubleByteCharactersWhole) {
    // '@' and '[' are the direct neighbours of 'A' and 'Z' in ASCII, so they catch a range that is
    // off by one. The Q after \xC1 is the second byte of a character and keeps its case.
    EXPECT_EQ(LowerDropListText("AbZ[@\xC1Q"), "abz[@\xC1Q");
    // A lead byte with no byte after it is copied alone, without reading past the end.
    EXPECT_EQ(LowerDropListText("Q\xC1"), "q\xC1");
    EXPECT_EQ(LowerDropListText(nullptr), "");
}

// Items 501 to 503 get names so that a search can find a monster through what it drops. Tests
// either set g_strDropListSearch directly to check only the counts, or call Search to run the
// whole reaction, including the layout and the requests.
class DropListSearch : public DropListTest {
protected:
    void SetUp() override {
        DropListTest::SetUp();
        NameItem(501, "Wolf Fang");
        NameItem(502, "Bat Wing");
        NameItem(503, "Iron Ore");
        Build();
        Open();
    }
    // A complete one-page-per-region index.
    void LoadIndex(const std::vector<std::pair<int16_t, std::vector<droptest::IndexEntry>>>& vRegions) {
        // Pages are numbered from 0 in the order given, and each announces the number of regions
        // as the page total, so the last one completes the index. The page number is independent
        // of the region number.
        int16_t nPage = 0;
        for (const auto& [nRegion, vEntries] : vRegions) {
            Receive(IndexPage(nRegion, nPage++, int16_t(vRegions.size()), vEntries));
        }
        ASSERT_TRUE(g_bDropIndexLoaded);
    }
    void Search(const char* szText) { OnDropListSearchChanged(szText); }
    // The buttons come in table order, the fixed regions first, and not sorted by their place on
    // the screen.
    std::vector<int32_t> ShownRegions() {
        std::vector<int32_t> v;
        for (const DropListRegion& r : g_aDropListFixedRegions) {
            if (Shown(r.nControlId)) {
                v.push_back(r.nControlId);
            }
        }
        for (const DropListRegion& r : g_aDropListRegions) {
            if (Shown(r.nControlId)) {
                v.push_back(r.nControlId);
            }
        }
        return v;
    }
    static std::vector<uint16_t> Types(const std::vector<Bytes>& v) {
        std::vector<uint16_t> w;
        for (const Bytes& b : v) {
            w.push_back(GetMsgType(b.data()));
        }
        return w;
    }
};

TEST_F(DropListSearch, CountsAreMinusOneWithoutASearchAnIndexOrTheRegion) {
    EXPECT_EQ(CountDropListMatches(2), -1);
    LoadIndex({{2, {{"Wolf", 0, {}}}}});
    EXPECT_EQ(CountDropListMatches(2), -1) << "no search";
    // Setting the text directly avoids the region switch and index request that Search could
    // start.
    g_strDropListSearch = "wolf";
    EXPECT_EQ(CountDropListMatches(2), 1);
    // A region missing from the index counts as -1, not 0. The layout depends on the difference: 0
    // hides a region's button and -1 leaves it.
    EXPECT_EQ(CountDropListMatches(3), -1) << "no entries for the region";
}

TEST_F(DropListSearch, EntriesMatchByNameLevelOrNamedItemInOneToNineThousandNineHundredNinetyNine) {
    // Code 0 is given a name that would match, to prove that an empty slot is never looked up.
    // That is why "nothing" finds 0 entries although Rat carries code 0.
    NameItem(0, "Bat nothing");
    LoadIndex({{2, {{"Wolf", 0, {}}, {"Imp", 12, {}}, {"Cat", 0, {502}}, {"Rat", 0, {0, 10000}}, {"Dog", 0, {503}}}}});
    struct Case {
        const char* szSearch;
        int32_t nCount;
    };
    // "bat" finds Cat through its item "Bat Wing", and "ore" finds Dog through "Iron Ore". The
    // search "i" finds three: Imp by name, Cat through "Wing" and Dog through "Iron".
    const Case cases[] = {{"wolf", 1}, {"lv.12", 1}, {"bat", 1}, {"ore", 1}, {"nothing", 0}, {"i", 3}};
    for (const Case& c : cases) {
        g_strDropListSearch = c.szSearch;
        EXPECT_EQ(CountDropListMatches(2), c.nCount) << c.szSearch;
    }
}

TEST_F(DropListSearch, RegionsWithoutMatchesDisappearAndTheOthersShowTheirCounts) {
    // Region 2 reaches 3 because its Bat drops item 501, "Wolf Fang". Regions 3 and 12 have
    // entries but no match, so they count 0, while region 1 is left out of the index.
    LoadIndex({{2, {{"Wolf", 0, {}}, {"Wolf_Chief", 0, {}}, {"Bat", 0, {501}}}},
               {3, {{"Bat", 0, {}}}},
               {12, {{"Boar", 0, {}}}}});
    Search("WOLF");
    EXPECT_EQ(Caption(578482), "DUNMERE (3)");
    EXPECT_EQ(Caption(578483), "FROSTEL") << "no match: the name alone";
    EXPECT_EQ(Caption(578481), "SOLMAR") << "no entries: the count is -1";
    std::vector<int32_t> v = ShownRegions();
    EXPECT_EQ(std::count(v.begin(), v.end(), 578483), 0);
    EXPECT_EQ(std::count(v.begin(), v.end(), 578492), 0);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], 578481);
    EXPECT_EQ(v[1], 578482);
    EXPECT_EQ(v[2], 578484) << "the next one closes up";
    // With 578483 hidden, 578484 moves up to the third place, at 92 + 19 * 2 = 130 units.
    EXPECT_FLOAT_EQ(Find(578484)->m_fY, (92.0f + 19.0f * 2.0f) * g_fDropListScaleY);
    // Clearing the search brings the plain captions back.
    Search("");
    EXPECT_EQ(Caption(578482), "DUNMERE");
    EXPECT_EQ(ShownRegions().size(), 21u);
}

TEST_F(DropListSearch, TheMobListIsNarrowedBeforeTheIndexArrives) {
    NameItem(504, "Silver Ring");
    Receive(MobsMessage(3, {Mob("Wolf", 3), Mob("Bat", 0, {504}), Mob("Imp", 0)}));
    Search("ring");
    // The received records are searched themselves, drops included: Bat stays because its item 504
    // is "Silver Ring".
    EXPECT_EQ(Rows(), std::vector<std::string>{"Bat"});
    EXPECT_EQ(ShownRegions().size(), 21u) << "no index: every button stays";
    Search("");
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(DropListSearch, WithoutAMatchInTheShownRegionTheFirstRegionWithMatchesIsAsked) {
    Event(578482); // region 2 is shown
    Receive(MobsMessage(1, {Mob("Imp", 0)}));
    // Takes away the request for region 2, so that only what the search sends is checked below.
    Sent();
    // Region 9 arrives before region 5 and both have a match, as does region 25. The expected
    // answer 5 shows that 9 is passed over and that 5 comes before 25.
    LoadIndex({{1, {{"Imp", 0, {}}}},
               {2, {{"Imp", 0, {}}}},
               {9, {{"Golem", 0, {}}}},
               {5, {{"Golem", 0, {}}}},
               {25, {{"Golem", 0, {}}}}});
    Search("golem");
    // The list stays empty until the answer for the new region arrives.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Cells(m_pGrid).empty());
    const std::vector<Bytes> v = Sent();
    ASSERT_EQ(Types(v), std::vector<uint16_t>{2568}) << "the index is fresh: no new request";
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 5u) << "region 9 is never taken";
    EXPECT_EQ(g_nDropListRegion, 5);
    EXPECT_EQ(TextOf(kDropListMobHeaderId), "Deserto Mobs");
}

TEST_F(DropListSearch, NoRegionWithMatchesHidesEveryButtonAndAsksNothing) {
    LoadIndex({{1, {{"Imp", 0, {}}}}, {2, {{"Bat", 0, {}}}}});
    Receive(MobsMessage(1, {Mob("Imp", 0, {1})}));
    Sent();
    Search("zzz");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Cells(m_pGrid).empty());
    EXPECT_TRUE(Sent().empty());
    std::vector<int32_t> v = ShownRegions();
    // Only the two indexed regions are checked, since a region without entries counts -1 and keeps
    // its button.
    EXPECT_EQ(std::count(v.begin(), v.end(), 578481), 0);
    EXPECT_EQ(std::count(v.begin(), v.end(), 578482), 0);
}

TEST_F(DropListSearch, TheCommitOfTheIndexAppliesAPendingSearch) {
    Search("bat");
    Sent();
    // Page 0 of 2 changes no caption. Page 1 completes the index, and the waiting search is
    // applied without another call to Search.
    Receive(IndexPage(2, 0, 2, {{"Bat", 0, {}}}));
    EXPECT_EQ(Caption(578482), "DUNMERE") << "not complete yet";
    Receive(IndexPage(3, 1, 2, {{"Cat", 0, {}}}));
    EXPECT_EQ(Caption(578482), "DUNMERE (1)");
    EXPECT_FALSE(Shown(578483));
}

TEST_F(DropListSearch, TheIndexIsAskedAtMostOnceIn5SecondsAndNotWithin5MinutesOfACommit) {
    struct Step {
        uint32_t dwTicks;
        const char* szText;
        bool bSent;
    };
    // The second step comes 4999 ms after the first request and is held back; the third comes at
    // exactly 5000 ms and is sent. The last is only 4000 ms after that.
    const Step steps[] = {{1000000, "a", true}, {1004999, "ab", false}, {1005000, "abc", true}, {1009000, "", false}};
    for (const Step& s : steps) {
        droptest::g_dwTestTicks = s.dwTicks;
        Search(s.szText);
        EXPECT_EQ(Types(Sent()), s.bSent ? std::vector<uint16_t>{4093} : std::vector<uint16_t>{}) << s.dwTicks;
    }
    droptest::g_dwTestTicks = 1010000;
    Receive(IndexPage(1, 0, 1, {{"Bat", 0, {}}}));
    Sent();
    // The last request is far more than 5 seconds old by now, so only the age of the index, 1 ms
    // short of 5 minutes, holds a new one back.
    droptest::g_dwTestTicks = 1010000 + 299999;
    Search("bat");
    EXPECT_EQ(Types(Sent()), std::vector<uint16_t>{2568}) << "a fresh index: only the switch to region 1 is asked";
    droptest::g_dwTestTicks = 1010000 + 300000;
    Search("ba");
    std::vector<Bytes> v = Sent();
    ASSERT_EQ(Types(v), std::vector<uint16_t>{4093});
    // The request is 12 bytes long, a message header with no fields after it.
    EXPECT_EQ(GetMsgSize(v[0].data()), 12);
    EXPECT_EQ(GetMsgId(v[0].data()), droptest::kOwnClient);
}

TEST_F(DropListSearch, ARequestEmptiesAHalfReceivedIndex) {
    Receive(IndexPage(1, 0, 3, {{"Bat", 0, {}}}));
    ASSERT_FALSE(g_DropIndexPages.empty());
    // No index has been committed, so this search asks for one. Pages kept from the unfinished
    // answer could otherwise be counted towards the new one.
    Search("b");
    EXPECT_TRUE(g_DropIndexPages.empty());
    EXPECT_TRUE(g_PendingDropIndex.empty());
}

TEST_F(DropListSearch, InFilterModeTheTextIsKeptButNothingChangesAndTheTabsClearIt) {
    LoadIndex({{2, {{"Bat", 0, {}}}}});
    Event(kDropListFiltersTabId);
    Search("bat");
    EXPECT_EQ(g_strDropListSearch, "bat");
    EXPECT_EQ(Caption(578482), "Filtro 2");
    // Puts the box in the state it has after typing: the text is in it and has already been
    // reported. The Drops tab must clear both copies, or the box would see its emptied text as a
    // new change.
    m_pSearch->SetInputText("bat");
    std::strcpy(m_pSearch->m_szSettled, "bat");
    Event(kDropListDropsTabId);
    EXPECT_EQ(g_strDropListSearch, "");
    EXPECT_STREQ(m_pSearch->GetText(), "");
    EXPECT_STREQ(m_pSearch->m_szSettled, "") << "the cleared box reports no change";
    EXPECT_EQ(Caption(578482), "DUNMERE");
}

TEST_F(DropListSearch, OutsideTheFieldSceneNothingIsKept) {
    m_pField->m_nSceneId = 30001;
    Search("bat");
    EXPECT_EQ(g_strDropListSearch, "");
    EXPECT_TRUE(Sent().empty());
}

} // namespace
