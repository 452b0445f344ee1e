// The drop list's receivers through the field scene's dispatcher: the index pages and their commit, the
// monsters of a region with the count clamped and bounded by the bytes present, the filter record.
#include "fieldtools/drop_list_fixture.h"

namespace {

using droptest::Bytes;
using droptest::DropListTest;
using droptest::FilterMessage;
using droptest::IndexEntry;
using droptest::IndexPage;
using droptest::Mob;
using droptest::MobsMessage;

// Messages are fed to the dispatcher and the globals they fill are read back: the pending and the
// committed index, the monsters and the filter record. Only the tests that look at controls call
// Build.
class DropListMessages : public DropListTest {
protected:
    // find leaves the index as it is and gives an empty list for a region that is absent, so a
    // test can tell the two indexes apart without adding to them.
    static std::vector<std::string> Names(int32_t nRegion, const DropIndex& rIndex) {
        std::vector<std::string> v;
        if (auto it = rIndex.find(nRegion); it != rIndex.end()) {
            for (const DropIndexEntry& e : it->second) {
                v.emplace_back(e.name);
            }
        }
        return v;
    }
};

TEST_F(DropListMessages, TwoPagesCommitTheIndexAndTheLaterPageOfARegionReplacesTheEarlier) {
    // The load time is taken from this tick count, which the test sets so that it can be compared
    // exactly.
    droptest::g_dwTestTicks = 777;
    EXPECT_EQ(Receive(IndexPage(2, 0, 2, {{"Wolf", 3, {10, 11}}, {"Bat", 0, {}}})), 1);
    // Page 0 of 2 arrives a second time. It must not complete the set, but its entries replace
    // Wolf and Bat, because region 2 is rewritten as a whole.
    EXPECT_EQ(Receive(IndexPage(2, 0, 2, {{"Boar", 5, {12}}})), 1) << "same page again: counted once";
    EXPECT_FALSE(g_bDropIndexLoaded);
    EXPECT_EQ(Names(2, g_PendingDropIndex), std::vector<std::string>{"Boar"});
    // Page 1 is the missing one: the pending regions become the index, and the pending state is
    // emptied for the next set.
    EXPECT_EQ(Receive(IndexPage(3, 1, 2, {{"Golem", 20, {13, 14, 15}}})), 1);
    EXPECT_TRUE(g_bDropIndexLoaded);
    EXPECT_EQ(g_dwDropIndexLoadTime, 777u);
    EXPECT_TRUE(g_PendingDropIndex.empty());
    EXPECT_TRUE(g_DropIndexPages.empty());
    EXPECT_EQ(Names(2, g_DropIndex), std::vector<std::string>{"Boar"});
    ASSERT_EQ(Names(3, g_DropIndex), std::vector<std::string>{"Golem"});
    const DropIndexEntry& e = g_DropIndex[3][0];
    EXPECT_EQ(e.level, 20);
    EXPECT_EQ(e.vItems, (std::vector<uint16_t>{13, 14, 15}));
    // The next complete set replaces the whole index.
    EXPECT_EQ(Receive(IndexPage(4, 0, 1, {{"Imp", 1, {}}})), 1);
    EXPECT_TRUE(Names(2, g_DropIndex).empty());
    EXPECT_EQ(Names(4, g_DropIndex), std::vector<std::string>{"Imp"});
}

TEST_F(DropListMessages, PagesOutsideTheLimitsAreIgnored) {
    struct Case {
        const char* szWhat;
        Bytes v;
    };
    Bytes vShort = IndexPage(1, 0, 1, {});
    vShort.resize(19);
    // The size in the header is changed along with the buffer here and below, so the page is
    // refused for its length and not for a mismatch between the two.
    SetMsgU16(vShort.data(), 0, 19);
    // 20 bytes of head, 20 for the entry and 2 x 3691 for the codes make 7422; one byte less is
    // the length tried.
    Bytes vLong = IndexPage(1, 0, 1, {{"Big", 0, std::vector<uint16_t>(3691, 7)}});
    ASSERT_EQ(vLong.size(), 7422u);
    SetMsgU16(vLong.data(), 0, 7421);
    vLong.resize(7421);
    const Case cases[] = {{"page = count", IndexPage(1, 2, 2, {{"A", 0, {}}})},
                          {"page below 0", IndexPage(1, -1, 2, {{"A", 0, {}}})},
                          {"count 0", IndexPage(1, 0, 0, {{"A", 0, {}}})},
                          {"count below 0", IndexPage(1, 0, -3, {{"A", 0, {}}})},
                          {"19 bytes", vShort},
                          {"7421 bytes", vLong}};
    // An ignored page still returns 1, so only the globals show the refusal. The two length cases
    // are page 0 of 1, which would have committed the index had they been counted.
    for (const Case& c : cases) {
        EXPECT_EQ(Receive(c.v), 1) << c.szWhat;
        EXPECT_TRUE(g_PendingDropIndex.empty()) << c.szWhat;
        EXPECT_TRUE(g_DropIndexPages.empty()) << c.szWhat;
        EXPECT_FALSE(g_bDropIndexLoaded) << c.szWhat;
    }
}

TEST_F(DropListMessages, AnEntryRunningPastTheEndEndsThePageAndTheEarlierEntriesStay) {
    // Announces 4: the third's codes run past the end.
    Bytes v = IndexPage(6, 0, 2, {{"One", 1, {1}}, {"Two", 2, {2, 3}}, {"Three", 3, {4, 5, 6}}}, 4);
    // Cuts off the last code of Three. The entry is dropped whole rather than kept with two codes.
    v.resize(v.size() - 2);
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    EXPECT_EQ(Receive(v), 1);
    EXPECT_EQ(Names(6, g_PendingDropIndex), (std::vector<std::string>{"One", "Two"}));
    // A head cut short: fewer than 20 bytes left.
    Bytes w = IndexPage(7, 1, 2, {{"Four", 0, {}}}, 2);
    // After Four come 19 zero bytes, one too few for the head of the second entry announced.
    w.resize(w.size() + 19, 0);
    SetMsgU16(w.data(), 0, uint16_t(w.size()));
    EXPECT_EQ(Receive(w), 1);
    // Both pages were damaged, yet each counts as arrived, and the set is committed with the
    // entries that could be read.
    EXPECT_TRUE(g_bDropIndexLoaded);
    EXPECT_EQ(Names(7, g_DropIndex), std::vector<std::string>{"Four"});
}

TEST_F(DropListMessages, ASixteenByteNameIsKeptWholeAndTerminated) {
    // Names reads the name as a C string, so a copy without a closing zero would run on and fail
    // the comparison.
    EXPECT_EQ(Receive(IndexPage(1, 0, 1, {{"ABCDEFGHIJKLMNOP", 0, {}}})), 1);
    EXPECT_EQ(Names(1, g_DropIndex), std::vector<std::string>{"ABCDEFGHIJKLMNOP"});
}

TEST_F(DropListMessages, TheMonsterCountIsClampedAndBoundedByTheRecordsPresent) {
    Build();
    struct Case {
        int32_t nAnnounced;
        size_t uPresent;
        size_t uStored;
        bool bLogged;
    };
    // 60 is clamped to 50 and -1 to 0 without a log line. Only a count above the records present
    // is logged: 50 announced with 3 there stores 3.
    const Case cases[] = {{60, 60, 50, false}, {-1, 2, 0, false}, {2, 2, 2, false}, {50, 3, 3, true}, {1, 0, 0, true}};
    for (const Case& c : cases) {
        // Something shown before, which every arrival replaces.
        const DropListMob shown = Mob("x", 0, {5});
        m_pGrid->AddItem(&shown.m_aDrops[0], 0, 0);
        std::vector<DropListMob> v;
        for (size_t i = 0; i < c.uPresent; ++i) {
            v.push_back(Mob(("M" + std::to_string(i)).c_str(), 0, {int16_t(100 + i)}));
        }
        // The log only grows, so comparing its length before and after shows whether this message
        // added a line.
        const std::string strBefore = Log();
        EXPECT_EQ(Receive(MobsMessage(c.nAnnounced, v)), 1);
        EXPECT_EQ(g_aDropListMobs.size(), c.uStored) << c.nAnnounced;
        EXPECT_EQ(size_t(m_pList->GetItemCount()), c.uStored);
        EXPECT_EQ(Log().size() > strBefore.size(), c.bLogged) << c.nAnnounced << " " << c.uPresent;
        if (c.uStored == 0) {
            EXPECT_TRUE(Cells(m_pGrid).empty());
            // With no monster left the model key has to be emptied too, or the preview would go on
            // showing the former one.
            EXPECT_EQ(g_aDropListModelKey[0], 0);
        } else {
            EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{100}) << "row 0 is chosen and shown";
        }
    }
}

TEST_F(DropListMessages, AMessageShorterThanItsHeadIsDroppedByTheDispatcher) {
    Build();
    // Put in directly, so that any processing of the short message would be seen replacing it.
    g_aDropListMobs.push_back(Mob("Kept", 0));
    Bytes v = MobsMessage(1, {});
    // One byte under the 16 byte head. The filter message below is likewise one byte under its
    // fixed 216.
    v.resize(15);
    SetMsgU16(v.data(), 0, 15);
    Receive(v);
    EXPECT_EQ(g_aDropListMobs.size(), 1u);
    Bytes f = FilterMessage(1, {{0, 9}});
    f.resize(215);
    SetMsgU16(f.data(), 0, 215);
    Receive(f);
    EXPECT_EQ(g_DropFilter.m_byOn, 0);
}

TEST_F(DropListMessages, TheFilterRecordTakesTheMessagesFieldsAndRefreshesAShownWindow) {
    Build();
    Bytes v = FilterMessage(1, {{0, 31}, {5, 32}, {23, 33}});
    SetMsgU32(v.data(), 12, 0x11223344);
    SetMsgU32(v.data(), 212, 0x55667788);
    // Byte 17 is filled with a value that must not reach the record, where m_byZero17 stays 0.
    v[17] = 0xEE;
    EXPECT_EQ(Receive(v), 1);
    EXPECT_EQ(g_DropFilter.m_byOn, 1);
    EXPECT_EQ(g_DropFilter.m_nValue12, 0x11223344);
    EXPECT_EQ(g_DropFilter.m_nValue212, 0x55667788);
    EXPECT_EQ(g_DropFilter.m_byZero17, 0);
    EXPECT_EQ(g_DropFilter.m_aItems[5].m_nItemCode, 32);
    EXPECT_TRUE(Cells(m_pFilterGrid).empty()) << "the window is closed: updated silently";
    // Opening the window fills the grid from the record received while it was closed.
    OnDropListControl(kDropListOpenerId, 0);
    EXPECT_EQ(Cells(m_pFilterGrid), (std::vector<int32_t>{31, 32, 33}));
    // Steps past the guard on quick tab presses before going to filter mode, where the action
    // button shows the filter's state.
    g_nGameTime += 1000;
    OnDropListControl(kDropListFiltersTabId, 0);
    EXPECT_EQ(Receive(FilterMessage(0, {{2, 40}})), 1);
    EXPECT_EQ(Cells(m_pFilterGrid), std::vector<int32_t>{40});
    EXPECT_EQ(Caption(kDropListActionButtonId), "Filter: OFF");
    // An empty record clears the grid but leaves the flag as sent, so the caption is ON with
    // nothing listed.
    EXPECT_EQ(Receive(FilterMessage(1, {})), 1);
    EXPECT_EQ(Caption(kDropListActionButtonId), "Filter: ON");
    EXPECT_TRUE(Cells(m_pFilterGrid).empty());
}

} // namespace
