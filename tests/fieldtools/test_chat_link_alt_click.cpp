// Alt+click on an own item: the source slot by grid, the refusals, the 500 ms create pacing and the
// swallowed releases and quick second presses.
#include "chat_link_fixture.h"
#include "fieldtools/chat_link_alt_click.h"
#include "platform/win/message_queue.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"

namespace chatlinktest {
namespace {

// Sends presses and releases on hand-made grids to the chat link click handler, with Alt held
// down. Each test puts the same item into a grid and into the character or storage slot that the
// grid stands for, because the handler compares the two. It then checks three things: whether the
// click was taken (1) or left to the grid (0), which create requests went out, and what notice was
// shown. Most tests call the handler directly; the last one goes through the grid's installed
// mouse hook.
constexpr uint32_t kPress = plat::WM_LBUTTONDOWN;
constexpr uint32_t kRelease = plat::WM_LBUTTONUP;

class ChatLinkAltClick : public ChatLinkTest {
protected:
    void SetUp() override {
        ChatLinkTest::SetUp();
        plat::SetKeyDown(plat::VK_MENU, true);
    }
    // A grid of the id, kind and mask with the item's top-left cell at (column, row); the fixture owns it.
    SGridControl* Grid(int32_t nId, int32_t nKind, uint32_t nMask, int16_t nCode, int32_t nColumn, int32_t nRow) {
        auto p = std::make_unique<SGridControl>(-1, 6, 5, 0.0f, 0.0f, 175.0f, 210.0f, nMask);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        if (nCode != 0) {
            const ItemSlot item = Item(nCode);
            EXPECT_EQ(p->AddItem(&item, nColumn, nRow), 1);
        }
        // The vector may move its unique_ptrs when it grows, but the grids themselves stay put, so
        // pointers returned earlier remain valid.
        m_vGrids.push_back(std::move(p));
        return m_vGrids.back().get();
    }
    CharacterRecord& Own() { return m_pManager->m_OwnCharacter; }
    int32_t Click(SGridControl* p, uint32_t uMessage, int32_t nColumn, int32_t nRow) {
        return OnChatLinkGridClick(p, uMessage, nColumn, nRow);
    }

    std::vector<std::unique_ptr<SGridControl>> m_vGrids;
};

// One grid and the source it should resolve to; nSlot is not used when nLinkKind is -1.
struct SourceCase {
    const char* szName;
    int32_t nGridId;
    int32_t nKind;
    uint32_t nMask;
    int32_t nColumn, nRow;
    int32_t nLinkKind; // -1: not taken
    int32_t nSlot;
};

// Makes gtest print the case's name in failure output instead of its raw bytes.
void PrintTo(const SourceCase& c, std::ostream* pOs) {
    *pOs << c.szName;
}

class ChatLinkSource : public ChatLinkAltClick, public testing::WithParamInterface<SourceCase> {};

TEST_P(ChatLinkSource, TheRequestNamesTheSourceSlotOfTheItemsTopLeftCell) {
    const SourceCase& c = GetParam();
    // The source slot must hold the grid's item, otherwise the press would be refused and no
    // request sent.
    switch (c.nLinkKind) {
    case kLinkSourceBag:
        Own().m_aInventory[c.nSlot] = Item(kSword);
        break;
    case kLinkSourceCargo:
        m_pManager->m_aStorage[c.nSlot] = Item(kSword);
        break;
    case kLinkSourceEquipment:
        Own().m_aEquipment[c.nSlot] = Item(kSword);
        break;
    default:
        break;
    }
    SGridControl* pGrid = Grid(c.nGridId, c.nKind, c.nMask, kSword, c.nColumn, c.nRow);
    const int32_t nTaken = Click(pGrid, kPress, c.nColumn, c.nRow);
    if (c.nLinkKind < 0) {
        EXPECT_EQ(nTaken, 0);
        EXPECT_TRUE(Requests().empty());
        return;
    }
    EXPECT_EQ(nTaken, 1);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, c.nLinkKind, c.nSlot, 0}}));
    EXPECT_EQ(Notice(), "");
}

// A bag slot is page * 30 + row * 5 + column: page 1, cell (2, 1) gives 30 + 5 + 2 = 37. Cargo
// pages count 40 cells, so page 2, cell (3, 4) gives 80 + 20 + 3 = 103. An equipment slot is the
// number of the single mask bit, here 3. Cargo needs grid kind 2, and a mask on a grid of kind 5
// is not taken as equipment.
INSTANTIATE_TEST_SUITE_P(
    Grids, ChatLinkSource,
    testing::Values(SourceCase{"BagPage0", kBagPageGridFirst, 0, 0, 0, 0, kLinkSourceBag, 0},
                    SourceCase{"BagPage1", kBagPageGridFirst + 1, 0, 0, 2, 1, kLinkSourceBag, 37},
                    SourceCase{"BagPage3Last", kBagPageGridFirst + 3, 16, 0, 4, 5, kLinkSourceBag, 119},
                    SourceCase{"CargoPage2", kCargoPageGridFirst + 2, 2, 0, 3, 4, kLinkSourceCargo, 103},
                    SourceCase{"CargoWithoutKind2", kCargoPageGridFirst, 0, 0, 0, 0, -1, 0},
                    SourceCase{"Equipment", 70000, 0, 1u << 3, 0, 0, kLinkSourceEquipment, 3},
                    SourceCase{"EquipmentKind5", 70000, 5, 1u << 3, 0, 0, -1, 0},
                    SourceCase{"OtherGrid", 70000, 0, 0, 0, 0, -1, 0}),
    [](const testing::TestParamInfo<SourceCase>& i) { return std::string(i.param.szName); });

TEST_F(ChatLinkAltClick, ALargeItemIsLinkedByItsTopLeftCellWhereverItIsClicked) {
    Own().m_aInventory[6] = Item(kSword); // (1, 1) on page 0
    SGridControl* pGrid = Grid(kBagPageGridFirst, 0, 0, 0, 0, 0);
    ItemSlot* pSlot = new ItemSlot(Item(kSword));
    auto* pItem = new SGridControlItem(nullptr, pSlot, 0.0f, 0.0f, 1);
    pItem->m_nCellColumns = 2;
    pItem->m_nCellRows = 3;
    // The item covers columns 1 to 2 and rows 1 to 3. The click at (2, 3) hits its far corner, yet
    // the slot comes from its top-left cell: 1 * 5 + 1 = 6.
    ASSERT_EQ(pGrid->PlaceItemSized(pItem, 1, 1), 1);
    EXPECT_EQ(Click(pGrid, kPress, 2, 3), 1);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 6, 0}}));
}

TEST_F(ChatLinkAltClick, RefusalsAreToldAndTakeTheClick) {
    struct Case {
        const char* szName;
        int16_t nGridCode; // 0: an empty cell
        int16_t nSourceCode;
        uint32_t nMask;
    };
    // Mask 1 is bit 0, the face slot, which cannot be linked. Mask 6 has bits 1 and 2 set and so
    // names no single slot.
    for (const Case& c : {Case{"empty cell", 0, kSword, 0}, Case{"other item in the slot", kSword, kCap, 0},
                          Case{"face slot", kSword, kSword, 1u}, Case{"two-bit mask", kSword, kSword, 6u}}) {
        // The press and release of the previous case leave state behind that would change the next
        // answer. Reply(0, 1) then opens the links again after the reset.
        ResetChatLinkState();
        Handle(Reply(0, 1));
        ClearNotice();
        // Both places get the item, so the mask cases are refused for their mask and not for an
        // empty slot.
        Own().m_aInventory[0] = Item(c.nSourceCode);
        Own().m_aEquipment[0] = Item(c.nSourceCode);
        SGridControl* pGrid = Grid(c.nMask != 0 ? 70000 : kBagPageGridFirst, 0, c.nMask, c.nGridCode, 0, 0);
        EXPECT_EQ(Click(pGrid, kPress, 0, 0), 1) << c.szName;
        EXPECT_EQ(Notice(), "This item cannot be linked.") << c.szName;
        EXPECT_TRUE(Requests().empty()) << c.szName;
        EXPECT_EQ(Click(pGrid, kRelease, 0, 0), 1) << c.szName << ": its release is taken too";
    }
}

TEST_F(ChatLinkAltClick, WithoutAltClosedLinksOrACarriedItemTheGridKeepsTheClick) {
    Own().m_aInventory[0] = Item(kSword);
    SGridControl* pGrid = Grid(kBagPageGridFirst, 0, 0, kSword, 0, 0);
    plat::SetKeyDown(plat::VK_MENU, false);
    EXPECT_EQ(Click(pGrid, kPress, 0, 0), 0);
    plat::SetKeyDown(plat::VK_MENU, true);
    // A reply with 0 closes the links; the one with 1 below opens them again for the cursor check.
    Handle(Reply(0, 0));
    EXPECT_EQ(Click(pGrid, kPress, 0, 0), 0);
    Handle(Reply(0, 1));
    SCursor cursor(-1, 0.0f, 0.0f, 10.0f, 10.0f);
    // The global cursor points to a local object for a moment and must be put back before that
    // object goes out of scope.
    SCursor* pSavedCursor = g_pCursor;
    g_pCursor = &cursor;
    SPanel carried(-1, 0, 0, 10, 10, 0xffffffff, 2);
    cursor.m_pCarried = &carried;
    EXPECT_EQ(Click(pGrid, kPress, 0, 0), 0);
    cursor.m_pCarried = nullptr;
    g_pCursor = pSavedCursor;
    // No press was taken, so there is no release to swallow.
    EXPECT_EQ(Click(pGrid, kRelease, 0, 0), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ChatLinkAltClick, TwoLabelsInTheInputStopTheRequest) {
    Own().m_aInventory[0] = Item(kSword);
    SGridControl* pGrid = Grid(kBagPageGridFirst, 0, 0, kSword, 0, 0);
    Created(1, kCap);
    Created(2, kSword);
    EXPECT_EQ(Click(pGrid, kPress, 0, 0), 1);
    EXPECT_EQ(Notice(), "Up to 2 item links in one message.");
    EXPECT_TRUE(Requests().empty());
    // Only labels still present in the input count, so deleting one makes room for a new request.
    SetInput("[Cap]", 5); // the sword's label was deleted
    // One second is past both the 500 ms between requests and the 300 ms in which releases are
    // swallowed.
    g_nGameTime += 1000;
    Click(pGrid, kRelease, 0, 0);
    EXPECT_EQ(Click(pGrid, kPress, 0, 0), 1);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ChatLinkAltClick, CreateRequestsAre500MsApartAndTheReleasesAfterAreSwallowed) {
    Own().m_aInventory[0] = Item(kSword);
    SGridControl* pGrid = Grid(kBagPageGridFirst, 0, 0, kSword, 0, 0);
    const uint32_t uStart = g_nGameTime;
    struct Step {
        uint32_t uAt;
        uint32_t uMessage;
        int32_t nTaken;
        size_t uRequests;
    };
    // The 500 ms run from the last request, not from the last click: the silent click at 400 does
    // not delay the request at 500, and the next one comes at 1000. The release at 349 is 299 ms
    // after the one swallowed at 50, the release at 350 is 300 ms after it and goes to the grid.
    for (const Step& s : {
             Step{0, kPress, 1, 1},     // creates
             Step{50, kRelease, 1, 0},  // its release
             Step{349, kRelease, 1, 0}, // within 300 ms of the swallowed release
             Step{350, kRelease, 0, 0}, // 300 ms on: the grid's again
             Step{400, kPress, 1, 0},   // a second click within 500 ms: taken silently
             Step{450, kRelease, 1, 0},
             Step{500, kPress, 1, 1}, // 500 ms after the first: a new request
             Step{700, kPress, 1, 0}, // no release between: a quick second press is swallowed
             Step{800, kPress, 1, 0}, // the press flag was cleared: a paced click, no request
             Step{1000, kPress, 1, 1},
         }) {
        g_nGameTime = uStart + s.uAt;
        EXPECT_EQ(Click(pGrid, s.uMessage, 0, 0), s.nTaken) << s.uAt;
        // Requests() hands out only what was sent since its last call, so each count belongs to
        // one step.
        EXPECT_EQ(Requests().size(), s.uRequests) << s.uAt;
    }
    EXPECT_EQ(Notice(), "");
}

TEST_F(ChatLinkAltClick, TheHookIsTheGridsOnAPressInsideACell) {
    Own().m_aInventory[0] = Item(kSword);
    SGridControl* pGrid = Grid(kBagPageGridFirst, 0, 0, kSword, 0, 0);
    pGrid->m_bTakesMouse = 1;
    pGrid->m_bEnabled = 1;
    Own().m_nHp = 100;
    // The hooks are global, so they are saved here and put back right after the event.
    const GridWindowHooks saved = g_GridWindowHooks;
    InstallFieldGridHooks();
    // The point (5, 5) lies in cell (0, 0), as cells are 35 pixels wide and high.
    EXPECT_EQ(pGrid->OnMouseEvent(kPress, 1, 5, 5), 1);
    g_GridWindowHooks = saved;
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0, 0}}));
}

} // namespace
} // namespace chatlinktest
