// The Dolls page's list under its filters and three orders, the contract line, the bag count, the quest
// step reached, the valued look index and the collection bits.
#include <algorithm>
#include <vector>

#include "mercenaries/doll_list.h"
#include "mercenary_test_support.h"
#include "rules/item_slot.h"

namespace {

// List runs one filter and order and returns just the entries written; Own sets a count by doll
// number, so tests need not know where shiny counts are stored.
class DollListTest : public merctest::MercenaryTest {
protected:
    // Line -1 and tier 0 mean no filter, and tier 6 selects the shiny dolls. Order 0 goes by tier
    // from the top, 1 by count, 2 by line.
    static std::vector<int32_t> List(int32_t nLine, int32_t nTier, int32_t nSort, bool bOwnedOnly) {
        int32_t an[kDollListCapacity];
        const int32_t n = BuildDollList(DollListFilters{nLine, nTier, nSort, bOwnedOnly}, an);
        return std::vector<int32_t>(an, an + n);
    }
    // Shiny numbers are stored after the 50 plain ones: 143 goes to index 53.
    static void Own(int32_t nNumber, uint16_t wCount) {
        if (nNumber >= 140) {
            Block().m_awDollCounts[50 + nNumber - 140] = wCount;
        } else {
            Block().m_awDollCounts[nNumber] = wCount;
        }
    }
};

TEST_F(DollListTest, TheShinyFilterListsAllTenUnlessOwnedOnly) {
    Own(143, 2);
    Own(149, 1);
    Own(43, 5);
    EXPECT_EQ(List(-1, 6, 0, false), (std::vector<int32_t>{140, 141, 142, 143, 144, 145, 146, 147, 148, 149}));
    EXPECT_EQ(List(-1, 6, 0, true), (std::vector<int32_t>{143, 149}));
    EXPECT_EQ(List(-1, 6, 1, true), (std::vector<int32_t>{143, 149})) << "by count";
    EXPECT_EQ(List(9, 6, 0, false), (std::vector<int32_t>{149}));
}

// Outside the shiny filter a shiny doll is listed only when owned, even with bOwnedOnly off; plain
// dolls are listed either way. That makes 50 + 2 = 52 entries without a filter.
TEST_F(DollListTest, TierFiveListsOwnedShinyDollsInEachOrder) {
    Own(142, 1);
    Own(147, 3);
    Own(40, 1);
    EXPECT_EQ(List(-1, 5, 0, false), (std::vector<int32_t>{142, 147, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}))
        << "every shiny doll before every plain one";
    EXPECT_EQ(List(-1, 5, 2, false), (std::vector<int32_t>{40, 41, 42, 142, 43, 44, 45, 46, 47, 147, 48, 49}))
        << "each shiny doll after the plain doll of its line";
    EXPECT_EQ(List(-1, 5, 0, true), (std::vector<int32_t>{142, 147, 40}));
    EXPECT_EQ(List(-1, 4, 0, false).size(), 10u) << "no shiny doll below tier 5";
    EXPECT_EQ(List(-1, 0, 0, false).size(), 52u) << "the two owned shiny dolls with all plain ones";
}

// Dolls 147, 12 and 3 all have four copies, so the count order must rank them as order 0 does:
// shiny first, then tier 2, then tier 1.
TEST_F(DollListTest, CountOrderFallsBackToTheTierOrder) {
    Own(3, 4);
    Own(12, 4);
    Own(25, 9);
    Own(147, 4);
    Own(41, 1);
    EXPECT_EQ(List(-1, 0, 1, true), (std::vector<int32_t>{25, 147, 12, 3, 41}));
    EXPECT_EQ(List(-1, 0, 0, true), (std::vector<int32_t>{147, 41, 25, 12, 3}));
    EXPECT_EQ(List(3, 0, 2, false), (std::vector<int32_t>{3, 13, 23, 33, 43}));
}

// For two different dolls exactly one direction may compare true, and a doll never comes before
// itself. A sort needs this, and it leaves no ties whose order could change between redraws.
TEST_F(DollListTest, EveryOrderIsTotal) {
    std::vector<int32_t> v;
    for (int32_t n = 0; n < 50; ++n) {
        v.push_back(n);
        // Counts repeat over 0, 1 and 2 so that many pairs tie on count and reach the later
        // comparisons.
        Own(n, uint16_t(n % 3));
    }
    for (int32_t n = 140; n < 150; ++n) {
        v.push_back(n);
        Own(n, uint16_t(n % 2));
    }
    for (int32_t nMode = 0; nMode < 3; ++nMode) {
        for (const int32_t a : v) {
            EXPECT_FALSE(CompareDollsForList(nMode, a, a));
            for (const int32_t b : v) {
                if (a != b) {
                    EXPECT_NE(CompareDollsForList(nMode, a, b), CompareDollsForList(nMode, b, a))
                        << nMode << ": " << a << " " << b;
                }
            }
        }
    }
    // 50 plain dolls and the five odd shiny ones, 141 to 149, give 55. Owning all ten gives 60,
    // which must equal the buffer's capacity.
    EXPECT_EQ(List(-1, 0, 1, false).size(), 55u);
    for (int32_t n = 140; n < 150; ++n) {
        Own(n, 1);
    }
    EXPECT_EQ(List(-1, 0, 0, false).size(), size_t(kDollListCapacity)) << "the most the list holds";
}

TEST_F(DollListTest, ContractLines) {
    MercenaryListMessage msg = sampledata::SampleMercenaryList(0, 0);
    const int32_t nNow = int32_t(msg.m_dwServerSeconds);
    // The first value is the contract state: 1 rented, 2 permanent, 0 none. The time left is cut
    // to whole hours, so the extra 59 seconds do not show.
    msg.m_block.m_aEntries[0] = {1, 0, 5, {}, 0, nNow + 2 * 86400 + 7 * 3600 + 59, 0};
    msg.m_block.m_aEntries[1] = {1, 0, 5, {}, 0, nNow - 10, 0};
    msg.m_block.m_aEntries[2] = {2, 0, 5, {}, 0, 0, 0};
    // Without a contract the days show only if the third value is not 0 and the time is still
    // ahead. Entry 4 fails the first condition, entry 5 the second.
    msg.m_block.m_aEntries[3] = {0, 0, 5, {}, 0, nNow + 3 * 86400 + 1, 0};
    msg.m_block.m_aEntries[4] = {0, 0, 0, {}, 0, nNow + 3 * 86400, 0};
    msg.m_block.m_aEntries[5] = {0, 0, 5, {}, 0, nNow, 0};
    Keep(msg);
    EXPECT_EQ(GetContractText(0), "Rented, 2 d 7 h left");
    EXPECT_EQ(GetContractText(1), "Rented, 0 d 0 h left") << "a rent that has passed";
    EXPECT_EQ(GetContractText(2), "Permanent");
    EXPECT_EQ(GetContractText(3), "Kept for 3 more days (rent again)");
    EXPECT_EQ(GetContractText(4), "-");
    EXPECT_EQ(GetContractText(5), "-");
    EXPECT_EQ(GetContractText(6), "-");
}

TEST_F(DollListTest, BagCountTakesAmountsAndCountsAnEmptyAmountAsOne) {
    ItemSlot* p = g_pObjectManager->m_OwnCharacter.m_aInventory;
    // The bag belongs to the shared own character, so it is emptied before the counting and again
    // at the end.
    for (int i = 0; i < kInventorySlots; ++i) {
        p[i] = ItemSlot{};
    }
    p[0].m_nItemCode = 7770;
    SetItemAmount(p[0], 5);
    p[119].m_nItemCode = 7770;
    SetItemAmount(p[119], 0);
    p[60].m_nItemCode = 7771;
    SetItemAmount(p[60], 3);
    EXPECT_EQ(CountItemInBag(7770), 6);
    EXPECT_EQ(CountItemInBag(7771), 3);
    EXPECT_EQ(CountItemInBag(7772), 0);
    for (int i = 0; i < kInventorySlots; ++i) {
        p[i] = ItemSlot{};
    }
}

TEST_F(DollListTest, QuestStepReached) {
    const MercenaryQuestStep aSteps[3] = {{100, 4, 300}, {300, 12, 900}, {800, 24, 2300}};
    // A step is reached at exactly its amount: 99 gives 0 and 100 gives 1.
    for (const auto& [nProgress, nStep] : {std::pair{0, 0}, {99, 0}, {100, 1}, {300, 2}, {799, 2}, {5000, 3}}) {
        EXPECT_EQ(GetQuestStepReached(aSteps, nProgress), nStep) << nProgress;
    }
    // The result is the position of the last step reached, not how many were reached: progress 3
    // gives 3 although the middle step cannot be reached.
    const MercenaryQuestStep aGap[3] = {{1, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(GetQuestStepReached(aGap, 2), 1) << "a step of amount 0 is never reached";
    EXPECT_EQ(GetQuestStepReached(aGap, 3), 3);
}

// The tier picks which entry of m_abyLine is read, tier 5 reading entry 4. A tier of 0, as in an
// empty record, or above 5 gives -1.
TEST_F(DollListTest, ValuedLookIndexFromTheTierAndItsLook) {
    ValuedDollRecord r{};
    EXPECT_EQ(GetValuedLookIndex(r), -1);
    r.m_byTier = 1;
    r.m_abyLine[0] = 4;
    EXPECT_EQ(GetValuedLookIndex(r), 4);
    r.m_byTier = 5;
    r.m_abyLine[4] = 13;
    EXPECT_EQ(GetValuedLookIndex(r), 43);
    r.m_byTier = 6;
    EXPECT_EQ(GetValuedLookIndex(r), -1);
}

TEST_F(DollListTest, SeenBitsAndCounts) {
    // 0x81 sets bits 0 and 7, dolls 0 and 7; byte 6, bit 1 is doll 6 * 8 + 1 = 49. The loop also
    // takes -1 and 50, which must read as not seen.
    Block().m_abySeenBits[0] = 0x81;
    Block().m_abySeenBits[6] = 0x02;
    for (int32_t n = -1; n <= 50; ++n) {
        const bool bSeen = n == 0 || n == 7 || n == 49;
        EXPECT_EQ(IsDollSeen(n), bSeen) << n;
    }
    EXPECT_EQ(CountBits(0), 0);
    EXPECT_EQ(CountBits(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountBits(0x5u), 2);
}

} // namespace
