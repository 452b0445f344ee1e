// The sorting buttons and the cash and honour labels on the sample layout: the build (hidden buttons,
// moved labels, value texts last in the inventory), the availability codes, the 1000 ms guard and its reset,
// the carried item, the result texts, the bytes of 4042 and the right-aligned amounts.
#include <cstdint>
#include <string>

#include "field_services_fixture.h"
#include "sampledata/sample_field_services.h"
#include "social/cash_honor_labels.h"
#include "ui/s_cursor.h"

namespace {

using fieldtest::FieldServicesTest;

// Holds the helpers for the sort tests; SortResults builds on it for the table of result codes.
class SortButtons : public FieldServicesTest {
protected:
    void SetUp() override {
        FieldServicesTest::SetUp();
        LoadSampleLayout();
        // Kept because a test may point the global cursor at one on its own stack. TearDown puts
        // it back however the test ended.
        m_pSavedCursor = g_pCursor;
    }
    void TearDown() override {
        g_pCursor = m_pSavedCursor;
        FieldServicesTest::TearDown();
    }
    // Null until the buttons are built. The storage button stays null when its window is missing.
    SFlatButton* InventoryButton() { return g_SortButtons.m_pInventoryButton.Get(); }
    SFlatButton* StorageButton() { return g_SortButtons.m_pStorageButton.Get(); }
    // The 4042 requests sent since the last call, as their +12 values.
    std::vector<int32_t> Requests() {
        std::vector<int32_t> v;
        // Sent() hands out a message once, so a second call of Requests sees only what was sent in
        // between. The tests rely on this when they count clicks.
        for (const std::vector<uint8_t>& m : Sent()) {
            EXPECT_EQ(GetMsgType(m.data()), MSG_SortItems);
            EXPECT_EQ(m.size(), size_t(kSortItemsSize));
            EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
            // The value tells which sort is asked for: 0 for the inventory, 1 for the storage.
            v.push_back(static_cast<int32_t>(GetMsgU32(m.data(), 12)));
        }
        return v;
    }
    // Walks the sibling chain to its end and returns null for a node without children.
    static TreeNode* LastChild(TreeNode* p) {
        TreeNode* c = p->GetFirstChild();
        while (c != nullptr && c->GetNextSibling() != nullptr) {
            c = c->GetNextSibling();
        }
        return c;
    }
    // Buttons start hidden and clicks send nothing until code 1 arrives, so tests that need a
    // working button begin here.
    void BuildAvailable() {
        m_pScene->BuildSortButtons();
        ASSERT_EQ(m_pScene->OnReceiveSortItems(1), 1);
    }

    SCursor* m_pSavedCursor = nullptr;
};

TEST_F(SortButtons, TheBuildMakesHiddenButtonsAndTheValueTextsLastInTheirWindows) {
    m_pScene->BuildSortButtons();
    ASSERT_NE(InventoryButton(), nullptr);
    ASSERT_NE(StorageButton(), nullptr);
    EXPECT_EQ(InventoryButton()->IsVisible(), 0);
    EXPECT_EQ(StorageButton()->IsVisible(), 0);
    EXPECT_EQ(Find(kInventorySortButtonId), InventoryButton());
    EXPECT_EQ(InventoryButton()->GetParent(), Find(kSortInventoryWindowId));
    EXPECT_EQ(StorageButton()->GetParent(), Find(kSortStorageWindowId));
    // The storage window gets no value texts, so its button is the last child. In the inventory
    // the cash text comes after the button.
    EXPECT_EQ(LastChild(Find(kSortStorageWindowId)), StorageButton());
    EXPECT_EQ(LastChild(Find(kSortInventoryWindowId)), g_SortButtons.m_pCashText.Get()) << "62383 is appended last";
    EXPECT_EQ(g_SortButtons.m_pCashText->GetParent(), Find(kSortInventoryWindowId));
    EXPECT_EQ(g_SortButtons.m_pHonorText->GetControlId(), kHonorValueTextId);
    EXPECT_EQ(g_SortButtons.m_pHonorText->m_bTakesMouse, 0);
    EXPECT_STREQ(InventoryButton()->m_pCaption->GetText(), "Sort");
}

TEST_F(SortButtons, TheLabelsMoveWithTheScaleTheyWereBuiltWith) {
    // The loaded position divided by the design position gives the scale the layout was built
    // with. It must be read before the build, which moves the label and would spoil the division.
    const float rx = Find(kHonorLabelId)->m_fX / float(sampledata::kSampleCurrencyLabelX);
    const float ry = Find(kHonorLabelId)->m_fY / float(sampledata::kSampleHonorLabelY);
    m_pScene->BuildSortButtons();
    auto* pHonor = dynamic_cast<SText*>(Find(kHonorLabelId));
    auto* pCash = dynamic_cast<SText*>(Find(kCashLabelId));
    ASSERT_NE(pHonor, nullptr);
    ASSERT_NE(pCash, nullptr);
    // The new place is given in design units and multiplied by the recovered scale, separately for
    // each axis.
    EXPECT_FLOAT_EQ(pHonor->m_fX, 9.0f * rx);
    EXPECT_FLOAT_EQ(pHonor->m_fY, 502.5f * ry);
    EXPECT_FLOAT_EQ(pCash->m_fY, 513.5f * ry);
    EXPECT_STREQ(pHonor->GetText(), "Honor");
    EXPECT_STREQ(pCash->GetText(), "Cash");
    EXPECT_EQ(pHonor->m_aLineSprites[0].m_dwColor, kCurrencyLabelColour);
}

TEST_F(SortButtons, TheStorageButtonTakesTheGoldTextsScale) {
    SControl* pGold = Find(kInventoryGoldTextId);
    // Must come before the build, which derives its scale from where the gold text stands. At
    // scale 2 the button's expected 350 and 66 are twice 175 and 33.
    pGold->SetPosition(62.0f, 794.0f); // twice the design place
    m_pScene->BuildSortButtons();
    EXPECT_FLOAT_EQ(g_SortButtons.m_fStorageScaleX, 2.0f);
    EXPECT_FLOAT_EQ(StorageButton()->m_fX, 350.0f);
    EXPECT_FLOAT_EQ(StorageButton()->m_fY, 66.0f);
}

TEST_F(SortButtons, BeforeTheServerSaysSoAClickDoesNothing) {
    m_pScene->BuildSortButtons();
    // The result 1 says that the id belongs to a sort button, not that a request went out.
    EXPECT_EQ(RequestItemSort(*m_pScene, kInventorySortButtonId), 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SortButtons, CodesOneAndZeroShowAndHideBothButtons) {
    BuildAvailable();
    EXPECT_EQ(InventoryButton()->IsVisible(), 1);
    EXPECT_EQ(StorageButton()->IsVisible(), 1);
    EXPECT_EQ(m_pScene->OnReceiveSortItems(0), 1);
    EXPECT_EQ(InventoryButton()->IsVisible(), 0);
    EXPECT_EQ(StorageButton()->IsVisible(), 0);
    // After code 0 a click is again accepted with 1 but sends nothing, just as before the first
    // code 1.
    EXPECT_EQ(RequestItemSort(*m_pScene, kStorageSortButtonId), 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SortButtons, WithoutTheStorageWindowOnlyTheInventoryButtonExists) {
    // With another id the window can no longer be found. The build must then leave out the storage
    // button and still finish the inventory side.
    Find(kSortStorageWindowId)->SetControlId(1);
    BuildAvailable();
    EXPECT_EQ(StorageButton(), nullptr);
    EXPECT_EQ(InventoryButton()->IsVisible(), 1);
}

TEST_F(SortButtons, EachButtonAsksForItsOwnSort) {
    BuildAvailable();
    EXPECT_EQ(RequestItemSort(*m_pScene, kInventorySortButtonId), 1);
    EXPECT_EQ(Requests(), std::vector<int32_t>{0});
    // A result code lifts the wait started by the first request, so the storage click can go out
    // without moving the clock.
    m_pScene->OnReceiveSortItems(2);
    EXPECT_EQ(RequestItemSort(*m_pScene, kStorageSortButtonId), 1);
    EXPECT_EQ(Requests(), std::vector<int32_t>{1});
    // An id that is neither of the two buttons gives 0, which tells it apart from a click that was
    // handled but not sent.
    EXPECT_EQ(RequestItemSort(*m_pScene, 62384), 0);
}

// The first click goes out at 50000. At 50999 only 999 ms have passed and the click is dropped; at
// 51000 the full 1000 ms are over and it is sent.
TEST_F(SortButtons, TwoClicksWithin1000MsSendOneAndAResultLetsTheNextGoAtOnce) {
    BuildAvailable();
    RequestItemSort(*m_pScene, kInventorySortButtonId);
    SetNow(50999);
    RequestItemSort(*m_pScene, kInventorySortButtonId);
    EXPECT_EQ(Requests().size(), 1u);
    SetNow(51000);
    RequestItemSort(*m_pScene, kInventorySortButtonId);
    EXPECT_EQ(Requests().size(), 1u) << "1000 ms later";
    SetNow(51010);
    // Only 10 ms have passed since the request at 51000, so the next click could not go out
    // without this result. Code 3 resets the guard although it reports no finished sort.
    m_pScene->OnReceiveSortItems(3);
    RequestItemSort(*m_pScene, kInventorySortButtonId);
    EXPECT_EQ(Requests().size(), 1u) << "a result resets the guard";
}

TEST_F(SortButtons, ACarriedItemGetsTheNoticeAndStartsNoGuard) {
    BuildAvailable();
    SCursor cursor(0, 0, 0, 10, 10);
    SPanel carried(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    cursor.m_pCarried = &carried;
    g_pCursor = &cursor;
    EXPECT_EQ(RequestItemSort(*m_pScene, kInventorySortButtonId), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PanelText(), "Put down the item you are holding first");
    // The refused click must not be noted as a request, or the click after putting the item down
    // would run into the 1000 ms wait.
    EXPECT_EQ(g_SortButtons.m_uLastRequest, 0u);
    cursor.m_pCarried = nullptr;
    EXPECT_EQ(RequestItemSort(*m_pScene, kInventorySortButtonId), 1);
    EXPECT_EQ(Requests().size(), 1u) << "put down, the click goes at once";
    // The cursor is a local variable, so the global pointer is set back before it goes out of
    // scope.
    g_pCursor = m_pSavedCursor;
}

struct ResultCase {
    int32_t nCode;
    const char* szText;
};

class SortResults : public SortButtons, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(SortResults, EachResultShowsItsText) {
    BuildAvailable();
    // Hides whatever panel is up, so that PanelShown below proves the result itself opened it.
    HidePanel();
    EXPECT_EQ(m_pScene->OnReceiveSortItems(GetParam().nCode), 1);
    EXPECT_EQ(PanelText(), GetParam().szText);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(InventoryButton()->IsVisible(), 1) << "a result keeps the buttons";
}

// Codes 2 to 7 have their own texts, while 8 and the negative codes share the general one. Codes 0
// and 1 are missing because they switch the buttons and are not results of a sort.
const ResultCase kResults[] = {
    {2, "Items sorted"},
    {3, "Please wait a moment before sorting again"},
    {4, "You cannot sort during a trade"},
    {5, "Close your shop before sorting the storage"},
    {6, "The storage can only be sorted in town"},
    {7, "The storage is locked"},
    {8, "Sorting is not available right now"},
    {-1, "Sorting is not available right now"},
    {INT32_MIN, "Sorting is not available right now"},
};
// Without a name function the cases are numbered from 0 in table order, so inserting a row shifts
// the names of those after it.
INSTANTIATE_TEST_SUITE_P(Codes, SortResults, ::testing::ValuesIn(kResults));

TEST_F(SortButtons, TheAmountsEndAtTheSameRightEdge) {
    m_pScene->BuildSortButtons();
    g_nHonorPoints = 7;
    g_nCashPoints = 1234567;
    RefreshCashHonorLabels();
    SText* pHonor = g_SortButtons.m_pHonorText.Get();
    SText* pCash = g_SortButtons.m_pCashText.Get();
    EXPECT_STREQ(pHonor->GetText(), "7");
    EXPECT_STREQ(pCash->GetText(), "1234567");
    EXPECT_LT(pCash->m_fX, pHonor->m_fX) << "the larger amount starts further left";
    // Start plus measured width must be the same for both texts, which is what lines up the right
    // edges. The amounts are written without group separators, unlike the gold text.
    EXPECT_FLOAT_EQ(pHonor->m_fX + MeasureLabelText("7"), pCash->m_fX + MeasureLabelText("1234567"));
    g_nCashPoints = -25;
    RefreshCashHonorLabels();
    EXPECT_STREQ(pCash->GetText(), "-25");
}

TEST_F(SortButtons, TheGoldTextIsRightAlignedButNotLeftOfItsLimit) {
    m_pScene->BuildSortButtons();
    auto* pGold = dynamic_cast<SText*>(Find(kInventoryGoldTextId));
    ASSERT_NE(pGold, nullptr);
    const float s = g_SortButtons.m_fStorageScaleX;
    const float rx = s; // the sample's gold text is at its design place
    PlaceInventoryGoldText(*m_pScene, "1,000");
    EXPECT_STREQ(pGold->GetText(), "1,000");
    EXPECT_EQ(pGold->m_nAlignment, 3);
    // The right edge is at 129 design units, less a shift of 2. At scale 1 a text 40 wide would
    // start at 129 - 40 - 2 = 87.
    EXPECT_FLOAT_EQ(pGold->m_fX, 129.0f * s - MeasureLabelText("1,000") - 2.0f * rx);
    PlaceInventoryGoldText(*m_pScene, "999,999,999,999,999,999");
    // The limit is applied before the shift of 2, so the leftmost start at scale 1 is 28 - 2 = 26.
    // It takes effect once the text is wider than 129 - 28 = 101.
    EXPECT_FLOAT_EQ(pGold->m_fX, 28.0f * s - 2.0f * rx) << "at least 28 design units";
    PlaceInventoryGoldText(*m_pScene, nullptr);
    EXPECT_STREQ(pGold->GetText(), "999,999,999,999,999,999") << "no text keeps the text";
}

TEST_F(SortButtons, TheStatusRefreshGroupsTheAccountAmountAndRightAlignsIt) {
    m_pScene->BuildSortButtons();
    auto* pGold = dynamic_cast<SText*>(Find(kInventoryGoldTextId));
    ASSERT_NE(pGold, nullptr);
    const float s = g_SortButtons.m_fStorageScaleX;
    const float rx = s; // the sample's gold text is at its design place
    // Both amounts go through the same control in turn, so the second pass also shows that text
    // and position are replaced. INT32_MAX covers the largest value the field can hold.
    for (const int32_t nAmount : {1000, INT32_MAX}) {
        g_pObjectManager->m_nLoginValue = nAmount;
        m_pScene->RefreshStatusPanel(0);
        const std::string strShown = pGold->GetText();
        // Searches for the grouped number instead of comparing the whole text, so other characters
        // around it are accepted.
        EXPECT_NE(strShown.find(nAmount == 1000 ? "1,000" : "2,147,483,647"), std::string::npos) << strShown;
        EXPECT_EQ(pGold->m_nAlignment, 3);
        // Measures the text as shown, not just the number, so anything around the amount counts
        // towards the width as well.
        EXPECT_FLOAT_EQ(pGold->m_fX, 129.0f * s - MeasureLabelText(pGold->GetText()) - 2.0f * rx) << nAmount;
    }
}

TEST_F(SortButtons, AppendingToAWindowWithoutChildrenMakesTheFirst) {
    SPanel parent(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    auto* pA = new SPanel(-1, 0, 0, 1, 1, 0xFFFFFFFF, 4);
    auto* pB = new SPanel(-1, 0, 0, 1, 1, 0xFFFFFFFF, 4);
    // The parent has no children yet, so there is no last sibling to attach to and pA must become
    // the first child. pB then goes behind it, and the links are checked in both directions.
    AppendChildControl(&parent, pA);
    AppendChildControl(&parent, pB);
    EXPECT_EQ(parent.GetFirstChild(), pA);
    EXPECT_EQ(pA->GetNextSibling(), pB);
    EXPECT_EQ(pB->GetPrevSibling(), pA);
    EXPECT_EQ(pB->GetParent(), &parent);
    EXPECT_EQ(pB->GetNextSibling(), nullptr);
}

} // namespace
