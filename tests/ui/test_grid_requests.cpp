// The item grids' requests byte for byte: moves between cells and into equipment (886), the sale to the
// NPC shop (890), the skill-bar shortcut drop and the Delete key (888), and the kind-17 drop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/event_translator.h"
#include "core/object_manager.h"
#include "field/cargo_keeper.h"
#include "field/field_item_state.h"
#include "grid_test_support.h"
#include "ui/grid_messages.h"

namespace {

using gridtest::GridTest;
using Bytes = std::vector<uint8_t>;

std::vector<Bytes> g_vSent;
// Stands in for sending. It copies the bytes, so a test can compare them after the caller's buffer
// is gone.
void Record(const uint8_t* p, int n) {
    g_vSent.emplace_back(p, p + n);
}

// The field's refreshes as the grid calls them: "status <flag>" and "bars".
std::vector<std::string> g_vRefreshes;
// Call it after SetUp and before the action under test. TearDown puts g_FieldItemHooks back from
// the saved copy, so the replacement does not reach later tests.
void RecordRefreshes() {
    g_vRefreshes.clear();
    g_FieldItemHooks.RefreshStatusPanel = [](int32_t n) { g_vRefreshes.push_back("status " + std::to_string(n)); };
    g_GridWindowHooks.pfnRefreshSkillBars = [] { g_vRefreshes.push_back("bars"); };
}

// Gives the grids an own client, a cargo keeper, a cursor and a sink, then compares what they send
// with bytes built by Header and Move. Sink, item hooks and keeper id are global, so they are
// saved here and restored in TearDown.
class GridRequestTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        m_pManager = std::make_unique<ObjectManager>();
        m_pManager->m_nOwnClientId = 0x0102;
        m_pManager->m_OwnCharacter.m_nHp = 10;
        g_vSent.clear();
        m_SavedItemHooks = g_FieldItemHooks;
        m_pfnOldSink = SetGridRequestSink(Record);
        m_wOldKeeper = g_nCargoKeeperId;
        g_nCargoKeeperId = 0x0A0B;
        g_pCursor = &m_Cursor;
        DefineItem(101, 0);
        // The mask 2 has bit 1 set, which is what makes the item fit equipment slot 1.
        DefineItem(300, 0, 2); // fits equipment slot 1
    }
    void TearDown() override {
        SetGridRequestSink(m_pfnOldSink);
        g_FieldItemHooks = m_SavedItemHooks;
        g_nCargoKeeperId = m_wOldKeeper;
        m_pManager.reset();
        g_vSent.clear();
        GridTest::TearDown();
    }
    // Pages have five columns. Ids in the range of the four cargo pages get kind 2 and others kind
    // 0, so a test for another kind has to set it afterwards. uMask is for equipment grids and
    // stays 0 for pages.
    static std::unique_ptr<SGridControl> Page(int32_t nId, int nRows = 6, uint32_t uMask = 0) {
        auto p = std::make_unique<SGridControl>(-1, nRows, 5, 0.0f, 0.0f, 175.0f, 35.0f * float(nRows), uMask);
        p->m_nControlId = nId;
        p->m_nGridKind = nId >= kCargoPageGridFirst && nId <= kCargoPageGridFirst + 3 ? 2 : 0;
        return p;
    }
    // The header of a 20-byte request from the own client: size, type, id.
    static Bytes Header(uint16_t wSize, uint16_t wType) {
        // Numbers go in low byte first: the own id 0x0102 becomes 02 01 at bytes 6 and 7. The
        // bytes not set here are expected to be zero.
        Bytes v(12, 0);
        v[0] = uint8_t(wSize);
        v[1] = uint8_t(wSize >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
        v[6] = 0x02;
        v[7] = 0x01;
        return v;
    }
    // Place 0 is the equipment, 1 the bag and 2 the cargo. The keeper id 0x0A0B follows the four
    // bytes, low byte first, even for moves that do not touch the cargo.
    static Bytes Move(uint8_t byTargetPlace, uint8_t byTargetSlot, uint8_t bySourcePlace, uint8_t bySourceSlot) {
        Bytes v = Header(20, 886);
        v.insert(v.end(), {byTargetPlace, byTargetSlot, bySourcePlace, bySourceSlot, 0x0B, 0x0A, 0, 0});
        return v;
    }

    std::unique_ptr<ObjectManager> m_pManager;
    FieldItemHooks m_SavedItemHooks;
    GridRequestSink m_pfnOldSink = nullptr;
    uint16_t m_wOldKeeper = 0;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
};

// One move of item 300. abyBody holds target place, target slot, source place and source slot, and
// is left empty when no request is expected.
struct MoveCase {
    const char* szName;
    int32_t nSourceId;
    uint32_t uSourceMask;
    int nSourceColumn;
    int nSourceRow;
    int32_t nTargetId;
    uint32_t uTargetMask;
    int nColumn;
    int nRow;
    bool bSent;
    uint8_t abyBody[4];
};

class GridMoveTest : public GridRequestTest, public testing::WithParamInterface<MoveCase> {};

// Starts at the second step by setting the held item directly. The held item is released in every
// case of the table, whether or not a request goes out.
TEST_P(GridMoveTest, SecondStepOfAMove) {
    const MoveCase& c = GetParam();
    auto pSource = Page(c.nSourceId, 6, c.uSourceMask);
    // When both ids are equal the source page itself is the target, since the own-cell check needs
    // the same grid.
    auto pTarget = c.nTargetId == c.nSourceId ? nullptr : Page(c.nTargetId, 8, c.uTargetMask);
    SGridControl& rTarget = pTarget != nullptr ? *pTarget : *pSource;
    const ItemSlot s = Slot(300);
    ASSERT_EQ(pSource->AddItem(&s, c.nSourceColumn, c.nSourceRow), 1);
    g_pHeldGridItem = pSource->m_apItems[0];
    rTarget.MoveHeldItem(c.nColumn, c.nRow);
    EXPECT_EQ(g_pHeldGridItem, nullptr);
    if (!c.bSent) {
        EXPECT_TRUE(g_vSent.empty());
        return;
    }
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Move(c.abyBody[0], c.abyBody[1], c.abyBody[2], c.abyBody[3]));
}

// Bag slots count 30 a page and cargo slots 40. In same_page, column 4, row 5 of bag page 1 is 30
// + 4 + 25 = 59; in cargo_to_bag the source is 120 + 4 + 25 = 149. Equipment slots follow the
// mask, not the grid id: grids 1 and 2 both have mask 2 and both give slot 1. Mask 4 does not
// match the item, so nothing is sent.
INSTANTIATE_TEST_SUITE_P(Table, GridMoveTest,
                         testing::Values(MoveCase{"own_cell", 67073, 0, 2, 1, 67073, 0, 2, 1, false, {}},
                                         MoveCase{"same_page", 67073, 0, 2, 1, 67073, 0, 4, 5, true, {1, 59, 1, 37}},
                                         MoveCase{"bag_to_cargo", 67072, 0, 0, 0, 67330, 0, 1, 3, true, {2, 96, 1, 0}},
                                         MoveCase{
                                             "cargo_to_bag", 67331, 0, 4, 5, 67075, 0, 0, 0, true, {1, 90, 2, 149}},
                                         MoveCase{"bag_to_equipment", 67072, 0, 3, 0, 1, 2, 0, 0, true, {0, 1, 1, 3}},
                                         MoveCase{"wrong_slot", 67072, 0, 3, 0, 1, 4, 0, 0, false, {}},
                                         MoveCase{"equipment_to_equipment", 2, 2, 0, 0, 3, 2, 0, 0, false, {}},
                                         MoveCase{"equipment_to_bag", 2, 2, 0, 0, 67072, 0, 1, 1, true, {1, 6, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Unlike the refused moves in the table, a locked page leaves the item held, so the move can still
// be completed later.
TEST_F(GridRequestTest, ALockedCurrentBagPageKeepsTheHeldItem) {
    auto pSource = Page(67072);
    const ItemSlot s = Slot(101);
    ASSERT_EQ(pSource->AddItem(&s, 0, 0), 1);
    g_pHeldGridItem = pSource->m_apItems[0];
    g_GridWindowHooks.pfnIsCurrentBagPageLocked = [] { return true; };
    pSource->MoveHeldItem(3, 3);
    EXPECT_TRUE(g_vSent.empty());
    EXPECT_EQ(g_pHeldGridItem, pSource->m_apItems[0]);
}

// Column 1, row 2 of bag page 2 is slot 60 + 1 + 10 = 71, and the shop's owner value 0x3344 goes
// out as 44 33. No box is opened, so no item becomes pending; the drop also clears the grid's drop
// colour.
TEST_F(GridRequestTest, SaleWithCtrlIsSentAtOnceAndTheCursorKeepsTheItem) {
    auto pBag = Page(67074);
    const ItemSlot s = Slot(101);
    ASSERT_EQ(pBag->AddItem(&s, 1, 2), 1);
    ASSERT_EQ(m_Cursor.BeginDrag(pBag->m_apItems[0]), 1);
    auto pShop = Page(65694);
    pShop->m_nGridKind = 1;
    pShop->m_nOwnerValue = 0x3344;
    pShop->m_nDropColor = kDropColorAllowedBlue;
    EventTranslator translator;
    // The translator is not passed to the grid; it only has to exist with Ctrl held while the drop
    // runs.
    translator.m_nCtrlHeld = 1;
    EXPECT_EQ(pShop->DropCarriedItem(0, 0, 0x202, 0), 2);
    ASSERT_EQ(g_vSent.size(), 1u);
    Bytes v = Header(20, 890);
    v.insert(v.end(), {0x44, 0x33, 1, 0, 71, 0, 0, 0});
    EXPECT_EQ(g_vSent[0], v);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
    EXPECT_EQ(m_Cursor.m_pCarried, pBag->m_apItems[0]);
    EXPECT_EQ(pShop->m_nDropColor, 0u);
}

std::string g_strAsked;
int32_t g_nAskedCode = 0;

// The same drop without Ctrl sends nothing. The box gets a text containing the item's name and the
// code 890, and the item moves from the cursor to g_pPendingGridItem until the answer.
TEST_F(GridRequestTest, SaleWithoutCtrlAsksAndTheCursorLetsGo) {
    DefineItem(102, 0);
    std::strcpy(g_aItemDefs[102].m_szName, "Axe");
    auto pBag = Page(67072);
    const ItemSlot s = Slot(102);
    ASSERT_EQ(pBag->AddItem(&s, 0, 0), 1);
    ASSERT_EQ(m_Cursor.BeginDrag(pBag->m_apItems[0]), 1);
    auto pShop = Page(65694);
    pShop->m_nGridKind = 1;
    g_GridWindowHooks.pfnAskConfirm = [](const char* sz, int32_t nCode, const char*) {
        g_strAsked = sz;
        g_nAskedCode = nCode;
    };
    EXPECT_EQ(pShop->DropCarriedItem(0, 0, 0x202, 0), 2);
    EXPECT_TRUE(g_vSent.empty());
    EXPECT_EQ(g_nAskedCode, 890);
    EXPECT_NE(g_strAsked.find("Axe"), std::string::npos) << g_strAsked;
    EXPECT_EQ(g_pPendingGridItem, pBag->m_apItems[0]);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    // A paged shop list takes no sale.
    g_pPendingGridItem = nullptr;
    // The drop emptied the cursor but did not end the drag. EndDrag therefore returns null, and it
    // has to run before the next drag can begin.
    ASSERT_EQ(m_Cursor.EndDrag(), nullptr);
    ASSERT_EQ(m_Cursor.BeginDrag(pBag->m_apItems[0]), 1);
    g_GridWindowHooks.pfnIsPagedShop = [] { return true; };
    EXPECT_EQ(pShop->DropCarriedItem(0, 0, 0x202, 0), 1);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
}

// One drop on a kind-5 grid. nEntry is the index in the 20-entry skill bar: the second bar starts
// at 10, so its column 3 is entry 13.
struct SkillDropCase {
    const char* szName;
    int32_t nGridId;
    int nColumn;
    int nCode;
    int32_t nResult;
    int nEntry; // the changed skill-bar entry, -1 none
};

class GridSkillDropTest : public GridRequestTest, public testing::WithParamInterface<SkillDropCase> {};

TEST_P(GridSkillDropTest, SkillItemOnABarColumn) {
    const SkillDropCase& c = GetParam();
    ItemDef& rDef = DefineItem(c.nCode, 0);
    rDef.m_nTextureNumber = 42;
    auto pSkills = Page(65600);
    const ItemSlot s = Slot(c.nCode);
    ASSERT_EQ(pSkills->AddItem(&s, 0, 0), 1);
    ASSERT_EQ(m_Cursor.BeginDrag(pSkills->m_apItems[0]), 1);
    // Twelve columns, two more than a bar has entries, so that a drop on column 10 reaches a real
    // cell and is refused by the bar's own limit.
    SGridControl bar(-1, 1, 12, 0.0f, 0.0f, 288.0f, 24.0f, 0);
    bar.m_nControlId = c.nGridId;
    bar.m_nGridKind = 5;
    // With all entries at 0xFF, the dropped skill is the one byte that differs in the request.
    std::memset(m_pManager->m_abySkillBar, 0xFF, sizeof(m_pManager->m_abySkillBar));
    m_pManager->m_OwnCharacter.m_nClass = 2;
    RecordRefreshes();
    EXPECT_EQ(bar.DropCarriedItem(c.nColumn, 0, 0x202, 0), c.nResult);
    if (c.nEntry < 0) {
        EXPECT_TRUE(g_vSent.empty());
        EXPECT_TRUE(g_vRefreshes.empty());
        EXPECT_EQ(m_Cursor.m_pCarried, pSkills->m_apItems[0]) << "a refused drop goes on dragging";
        return;
    }
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(bar.m_nItemCount, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    Bytes v = Header(32, 888);
    v.resize(32, 0xFF);
    // The request carries the texture number less 24 for each class step: 42 - 2 x 24 = -6, which
    // is stored in the byte as 250.
    v[12 + c.nEntry] = 42 - 2 * 24;
    EXPECT_EQ(g_vSent[0], v);
    EXPECT_EQ(g_vRefreshes, (std::vector<std::string>{"status 0", "bars"}));
}

// The last row has the right kind but an id that is neither of the two skill bars, so the kind
// alone is not enough to take a skill.
INSTANTIATE_TEST_SUITE_P(Table, GridSkillDropTest,
                         testing::Values(SkillDropCase{"second_bar_column3", 65645, 3, 5010, 2, 13},
                                         SkillDropCase{"first_bar_column0", 65644, 0, 5400, 2, 0},
                                         SkillDropCase{"not_a_skill", 65644, 0, 101, 1, -1},
                                         SkillDropCase{"column_past_the_bar", 65644, 10, 5010, 1, -1},
                                         SkillDropCase{"other_kind5_grid", 3000012, 0, 5010, 1, -1}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The deleted item is also the carried, the hovered and the pending one. The drop has to clear all
// three pointers, since any one left behind would point at freed memory.
TEST_F(GridRequestTest, Kind17DropDeletesTheTakenItemEvenWhenItIsTheCarriedOne) {
    SGridControl grid(-1, 1, 5, 0.0f, 0.0f, 175.0f, 35.0f, 0);
    grid.m_nGridKind = 17;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(grid.AddItem(&s, 2, 0), 1);
    SGridControlItem* pItem = grid.m_apItems[0];
    ASSERT_EQ(m_Cursor.BeginDrag(pItem), 1);
    g_pHoveredGridItem = pItem;
    g_pPendingGridItem = pItem;
    RecordRefreshes();
    EXPECT_EQ(grid.DropCarriedItem(2, 0, 0x202, 0), 2);
    EXPECT_EQ(g_vRefreshes, (std::vector<std::string>{"status 0", "bars"}));
    EXPECT_EQ(grid.m_nItemCount, 0);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
}

TEST_F(GridRequestTest, DeleteKeySendsTheBarAndClearsTheChosenEntry) {
    SGridControl bar(-1, 1, 10, 0.0f, 0.0f, 240.0f, 24.0f, 0);
    bar.m_nControlId = kSkillBarGridSecond;
    bar.m_nGridKind = 5;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(bar.AddItem(&s, 0, 0), 1);
    bar.m_apItems[0]->m_Sprite.m_nPicture = 200;
    std::memset(m_pManager->m_abySkillBar, 0xFF, sizeof(m_pManager->m_abySkillBar));
    // Column 0 of the second bar is entry 10, the one to be cleared. Entry 0 is filled as well, to
    // show that the first bar survives and is sent along.
    m_pManager->m_abySkillBar[10] = 130;
    m_pManager->m_abySkillBar[0] = 50;
    m_pManager->m_OwnCharacter.m_nClass = 1;
    g_GridWindowHooks.pfnIsSecondSkillBarShown = [] { return true; };
    RecordRefreshes();
    EXPECT_EQ(bar.OnKeyDownEvent(0x2E), 0);
    EXPECT_EQ(g_vRefreshes, (std::vector<std::string>{"status 0", "bars"}));
    EXPECT_EQ(m_pManager->m_abySkillBar[10], 0xFF);
    ASSERT_EQ(g_vSent.size(), 1u);
    Bytes v = Header(32, 888);
    v.resize(32, 0xFF);
    // Entry 0 is sent as 50 - 1 x 24 = 26, the same class step as in a skill drop. The cleared
    // entry 10 goes out as 0xFF, like the unused ones.
    v[12] = 26;
    EXPECT_EQ(g_vSent[0], v);
}

} // namespace
