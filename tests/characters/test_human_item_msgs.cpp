// The item slot and full inventory messages: where a slot lands in the own record, the storage table and
// the grids, the bounds, another character's slot, the rebuild and the mount bar; the whole bag with the
// face items, the gold and the end of a running trade.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "characters/kx_human_dispatch.h"
#include "rules/item_ability.h"
#include "scenes/select_char_messages.h"
#include "test_human_item_msgs_fixture.h"
#include "ui/s_cursor.h"

namespace {

using humanitem::FullInventoryMsg;
using humanitem::Item;
using humanitem::ItemSlotMsg;
using humantest::ItemMsgTest;

// Where a slot shows: the grid (bag page, storage page or equipment slot; -1 none) and its cell.
enum class Shown { None, Bag, Storage, Equipment };
// One message and the place where its item must appear. nGrid indexes the fixture array that
// eShown selects; for None the grid and the cell are placeholders that the test never reads.
struct SlotCase {
    const char* szName;
    int16_t nPlace;
    int16_t nSlot;
    Shown eShown;
    int nGrid;
    int nColumn;
    int nRow;
};

// A bag page holds 30 cells and a storage page 40, both in rows of five. Bag slot 37 gives page 37
// / 30 = 1 and rest 7, so column 7 % 5 = 2 and row 7 / 5 = 1; storage slot 85 gives page 2 and
// rest 5, so column 0 and row 1. Slots from bag 120 and storage 160 on are stored but have no
// cell.
const SlotCase kSlotCases[] = {
    {"FaceItemRecordOnly", 0, 0, Shown::None, -1, 0, 0},
    {"EquipmentSlot3", 0, 3, Shown::Equipment, 3, 0, 0},
    {"EquipmentSlot19OwnGrid", 0, 19, Shown::Equipment, 19, 0, 0},
    {"BagFirst", 1, 0, Shown::Bag, 0, 0, 0},
    {"BagPage1Cell7", 1, 37, Shown::Bag, 1, 2, 1},
    {"BagLastShown", 1, 119, Shown::Bag, 3, 4, 5},
    {"BagExtension120", 1, 120, Shown::None, -1, 0, 0},
    {"BagSlot123", 1, 123, Shown::None, -1, 0, 0},
    {"StorageFirst", 2, 0, Shown::Storage, 0, 0, 0},
    {"StoragePage2Cell5", 2, 85, Shown::Storage, 2, 0, 1},
    {"StorageLastShown", 2, 159, Shown::Storage, 3, 4, 7},
    {"StorageUnshown160", 2, 160, Shown::None, -1, 0, 0},
    {"StorageUnshown167", 2, 167, Shown::None, -1, 0, 0},
};

class ItemSlotCaseTest : public ItemMsgTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ItemSlotCaseTest, SlotIsStoredAndShownInItsCell) {
    const SlotCase& c = GetParam();
    // The two values beside the code are non-zero, so the byte comparison below also notices a
    // handler that stores just the item code.
    const ItemSlot item = Item(2345, 5, 9);
    EXPECT_EQ(Send(m_pOwn, ItemSlotMsg(kOwnId, c.nPlace, c.nSlot, item)), 1);

    // The place picks where the slot is read back: 0 is the record's equipment, 1 the record's
    // bag, 2 the storage table, which belongs to the manager and not to the record.
    ItemSlot stored{};
    if (c.nPlace == 0) {
        stored = Record().m_aEquipment[c.nSlot];
    } else if (c.nPlace == 1) {
        // Cases 120 and 123 lie past the end of the record's inventory array, so the bag is read
        // through its bytes and not by index.
        stored = RecordBag(c.nSlot);
    } else {
        stored = m_pManager->m_aStorage[c.nSlot];
    }
    EXPECT_EQ(std::memcmp(&stored, &item, sizeof(item)), 0);

    // Stays null for Shown::None, which turns the checks below into the claim that no grid
    // received the item.
    SGridControl* pGrid = nullptr;
    switch (c.eShown) {
    case Shown::Bag:
        pGrid = m_apBag[c.nGrid];
        break;
    case Shown::Storage:
        pGrid = m_apStorage[c.nGrid];
        break;
    case Shown::Equipment:
        pGrid = m_apEquipment[c.nGrid];
        break;
    case Shown::None:
        break;
    }
    // The sum runs over the bag, storage and equipment grids, so an item shown twice or in a wrong
    // grid fails here even when the expected cell is right.
    EXPECT_EQ(TotalGridItems(), pGrid != nullptr ? 1 : 0);
    if (pGrid != nullptr) {
        EXPECT_EQ(CodeAt(pGrid, c.nColumn, c.nRow), 2345);
        // The item keeps its own column and row beside the grid's lookup, and both have to agree.
        // The ASSERT ends the test before a missing item would be dereferenced.
        const SGridControlItem* pShown = pGrid->PickItemAt(c.nColumn, c.nRow);
        ASSERT_NE(pShown, nullptr);
        EXPECT_EQ(pShown->m_nColumn, c.nColumn);
        EXPECT_EQ(pShown->m_nRow, c.nRow);
    }
    // Storage slots past the grids return before the rebuild and its clean-up.
    EXPECT_EQ(g_sPickedItemCode, c.nPlace == 2 && c.nSlot >= 160 ? 1234 : -1);
}

// The case name becomes part of the test's name, so szName must be unique within the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Places, ItemSlotCaseTest, ::testing::ValuesIn(kSlotCases),
                         [](const ::testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.szName); });

struct BoundsCase {
    const char* szName;
    int16_t nPlace;
    int16_t nSlot;
};
// Valid slots are 0..19 for equipment, 0..123 for the bag and 0..167 for storage, and the PastEnd
// cases sit one above these. Bag slot -30 is exactly one page below the start: divided by 30 it
// gives page -1 with rest 0, so a check of the cell alone would let it through.
const BoundsCase kBoundsCases[] = {
    {"EquipmentPastEnd", 0, 20}, {"EquipmentNegative", 0, -1}, {"BagPastEnd", 1, 124},   {"BagNegative", 1, -30},
    {"StoragePastEnd", 2, 168},  {"UnknownPlace3", 3, 0},      {"NegativePlace", -1, 0}, {"LargestSlot", 1, 32767},
};

class ItemSlotBoundsTest : public ItemMsgTest, public ::testing::WithParamInterface<BoundsCase> {};

// A refused slot still counts as a handled message, so the return value is 1 as for a good one;
// the refusal shows just in the state that stays as it was.
TEST_P(ItemSlotBoundsTest, OutOfRangeSlotChangesNothing) {
    const BoundsCase& c = GetParam();
    const CharacterRecord before = Record();
    // The storage table lies outside the character record, so the record's copy does not cover it
    // and it needs one of its own.
    std::vector<ItemSlot> vStorage(m_pManager->m_aStorage, m_pManager->m_aStorage + kStorageSlots);
    EXPECT_EQ(Send(m_pOwn, ItemSlotMsg(kOwnId, c.nPlace, c.nSlot, Item(2345))), 1);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    EXPECT_EQ(std::memcmp(vStorage.data(), m_pManager->m_aStorage, sizeof(m_pManager->m_aStorage)), 0);
    EXPECT_EQ(TotalGridItems(), 0);
    // The marker from SetUp survives, which shows that the handler left before the clean-up that
    // sets the code to -1.
    EXPECT_EQ(g_sPickedItemCode, 1234);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ItemSlotBoundsTest, ::testing::ValuesIn(kBoundsCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& i) { return std::string(i.param.szName); });

TEST_F(ItemMsgTest, NewItemReplacesTheOldOneAndAnEmptyItemClearsTheCell) {
    // Bag slot 7 is column 2, row 1 of page 0, and the item at column 3 is its neighbour, slot 8.
    // Both are put straight into the grid and not into the record, so the message has to clear
    // what the cell really shows.
    Put(m_apBag[0], Item(1111), 2, 1);
    Put(m_apBag[0], Item(1112), 3, 1);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 1, 7, Item(2222)));
    EXPECT_EQ(CodeAt(m_apBag[0], 2, 1), 2222);
    EXPECT_EQ(CodeAt(m_apBag[0], 3, 1), 1112);
    // Still two items: the new one took the old one's place and was not added beside it.
    EXPECT_EQ(m_apBag[0]->m_nItemCount, 2);
    // Code 0 stands for an empty slot. The cell is cleared and nothing is put back, while the
    // neighbour stays, hence a count of one.
    Send(m_pOwn, ItemSlotMsg(kOwnId, 1, 7, Item(0)));
    EXPECT_EQ(CodeAt(m_apBag[0], 2, 1), 0);
    EXPECT_EQ(m_apBag[0]->m_nItemCount, 1);
}

// The cursor points at the grid's own item while it drags it. When the message removes that item,
// the cursor has to drop its pointer too, or it would go on carrying something the grid no longer
// holds.
TEST_F(ItemMsgTest, ReplacedItemThatTheCursorCarriesIsLetGo) {
    SCursor cursor(-1, 0, 0, 16, 16);
    SCursor* pOld = g_pCursor;
    g_pCursor = &cursor;
    Put(m_apEquipment[5], Item(1111), 0, 0);
    ASSERT_EQ(cursor.BeginDrag(m_apEquipment[5]->m_apItems[0]), 1);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 0, 5, Item(0)));
    EXPECT_EQ(cursor.m_pCarried, nullptr);
    EXPECT_EQ(m_apEquipment[5]->m_nItemCount, 0);
    g_pCursor = pOld;
}

TEST_F(ItemMsgTest, EquipmentSlotReachesTheSelectedCharacterOfTheListButTheFaceItemDoesNot) {
    m_pManager->m_bySelectedCharacter = 2;
    // Zeroing the whole list gives the last check its meaning: a first byte of 0 in slot 0 then
    // proves that the face item was not written there.
    std::memset(m_pManager->m_abyCharacterList, 0, sizeof(m_pManager->m_abyCharacterList));
    const ItemSlot item = Item(2345, 3, 4);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 0, 9, item));
    // Each character takes 160 bytes in the list, 20 slots of 8 bytes. Slot 9 of character 2
    // therefore starts 2 * 160 + 9 * 8 = 392 bytes after the items offset.
    const uint8_t* pSlot9 = m_pManager->m_abyCharacterList + kCharListItemsOffset + 2 * 160 + 9 * 8;
    EXPECT_EQ(std::memcmp(pSlot9, &item, 8), 0);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 0, 0, Item(12)));
    const uint8_t* pSlot0 = m_pManager->m_abyCharacterList + kCharListItemsOffset + 2 * 160;
    EXPECT_EQ(pSlot0[0], 0);
    EXPECT_EQ(Record().m_aEquipment[0].m_nItemCode, 12);
}

// Equipment slot 6 feeds the left weapon code. The second message empties the slot, so the test
// covers both directions: the code appears with the item and returns to 0 without it.
TEST_F(ItemMsgTest, OwnWeaponSlotRebuildsTheWeaponsFromTheRecord) {
    SetWeapon(2100, 0, 3, 64);
    GiveBody(*m_pOwn);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 0, 6, Item(2100)));
    EXPECT_EQ(m_pOwn->m_sLeftWeaponCode, 2100);
    Send(m_pOwn, ItemSlotMsg(kOwnId, 0, 6, Item(0)));
    EXPECT_EQ(m_pOwn->m_sLeftWeaponCode, 0);
}

// The server tells the player about another character's slot too; it must neither land in the player's
// record nor dress that character in the player's equipment.
TEST_F(ItemMsgTest, AnotherCharactersSlotLeavesTheOwnRecordAndItsLookAlone) {
    SetWeapon(2100, 0, 3, 64);
    GiveBody(*m_pOther);
    // The own record holds a weapon in slot 6 while the other character has none. If the handler
    // rebuilt the other character from this record, its left weapon code would turn from 0 into
    // 2100.
    Record().m_aEquipment[6] = Item(2100);
    m_pOther->m_sLeftWeaponCode = 0;
    // An arbitrary marker: a rebuild of the other character's parts would overwrite it.
    m_pOther->m_asPart[4] = 321;
    const CharacterRecord before = Record();
    for (int16_t nPlace : {int16_t(0), int16_t(1), int16_t(2)}) {
        EXPECT_EQ(Send(m_pOther, ItemSlotMsg(kOtherId, nPlace, 6, Item(2345))), 1);
    }
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    // Storage is not part of the record compared above, so the slot that the place 2 message names
    // is checked separately.
    EXPECT_EQ(m_pManager->m_aStorage[6].m_nItemCode, 0);
    EXPECT_EQ(TotalGridItems(), 0);
    EXPECT_EQ(m_pOther->m_sLeftWeaponCode, 0);
    EXPECT_EQ(m_pOther->m_asPart[4], 321);
}

TEST_F(ItemMsgTest, MountedOwnCharacterShowsTheMountValueOfTheRecord) {
    // A ride of the fixed range: ridden whatever its ride value; the value comes from its definition.
    SetItem(2961, 0, 0, 0, 0, {{80, 37}});
    Record().m_aEquipment[14] = Item(2961);
    const int32_t nRide = GetItemAbility(Record().m_aEquipment[14], 80);
    // With a ride value of 0 the comparisons below could pass on a bar that nobody had touched.
    ASSERT_GT(nRide, 0);
    GiveBody(*m_pOwn);
    // Twice the ride value leaves room on the bar, so the expected value is nRide itself and not a
    // maximum that cut it off.
    m_pMountBar->SetMaximum(nRide * 2);
    // The message concerns a bag slot, not the mount's slot 14: the mount display follows from the
    // rebuild after a stored slot, whichever slot that was.
    Send(m_pOwn, ItemSlotMsg(kOwnId, 1, 3, Item(2345)));
    ASSERT_EQ(m_pOwn->m_bMounted, 1);
    EXPECT_EQ(m_pMountBar->m_nValue, nRide);
    EXPECT_EQ(std::string(m_pMountText->GetText()), std::to_string(nRide));
    ASSERT_NE(m_pOwn->m_pExtraBar.Get(), nullptr);
    // This bar keeps the maximum it was given elsewhere, so the expected value is capped by it.
    EXPECT_EQ(m_pOwn->m_pExtraBar.Get()->m_nValue, std::min(nRide, m_pOwn->m_pExtraBar.Get()->m_nMaximum));
}

TEST_F(ItemMsgTest, OutsideTheFieldSceneTheRecordIsNotWritten) {
    g_pCurrentScene = nullptr;
    const CharacterRecord before = Record();
    // The handler is called directly, which tests its own check of the current scene rather than
    // one made on the way to it. It returns 1 although it stores nothing.
    EXPECT_EQ(m_pOwn->OnReceiveItemSlot(ItemSlotMsg(kOwnId, 1, 3, Item(2345)).data()), 1);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    g_pCurrentScene = m_pField;
}

// ---- the whole bag ----

TEST_F(ItemMsgTest, FullInventoryRefillsTheBagWithoutTheFaceItems) {
    // A leftover in page 2 at column 1, row 1, which is slot 2 * 30 + 5 + 1 = 66. The message
    // leaves that slot empty, so the item disappears only if the grids are emptied before the
    // refill.
    Put(m_apBag[2], Item(999), 1, 1);
    std::vector<ItemSlot> vBag(124);
    vBag[0] = Item(41);          // the first code that shows
    vBag[1] = Item(40);          // a face item: stored, not shown
    vBag[2] = Item(1);           // likewise
    vBag[36] = Item(2345, 5, 6); // page 1, cell 6
    vBag[119] = Item(3000);
    vBag[121] = Item(3467); // the second bag-extension slot: record only
    vBag[123] = Item(4321);
    EXPECT_EQ(Send(m_pOwn, FullInventoryMsg(kOwnId, vBag, 987654)), 1);
    for (int i = 0; i < 124; ++i) {
        EXPECT_EQ(RecordBag(i).m_nItemCode, vBag[i].m_nItemCode) << i;
    }
    EXPECT_EQ(CodeAt(m_apBag[0], 0, 0), 41);
    EXPECT_EQ(CodeAt(m_apBag[0], 1, 0), 0);
    EXPECT_EQ(CodeAt(m_apBag[0], 2, 0), 0);
    EXPECT_EQ(CodeAt(m_apBag[1], 1, 1), 2345);
    EXPECT_EQ(CodeAt(m_apBag[3], 4, 5), 3000);
    EXPECT_EQ(CodeAt(m_apBag[2], 1, 1), 0);
    // Items 41, 2345 and 3000 are shown. The codes 40 and 1 are held back as face items, and slots
    // 121 and 123 have no cell.
    EXPECT_EQ(m_apBag[0]->m_nItemCount + m_apBag[1]->m_nItemCount + m_apBag[2]->m_nItemCount + m_apBag[3]->m_nItemCount,
              3);
    EXPECT_EQ(GetRecordGold(Record()), 987654);
}

TEST_F(ItemMsgTest, FullInventoryEndsARunningTrade) {
    SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
    OwnTrade()[kTradeConfirmedOffset] = 1;
    m_pTradeWindow->SetVisible(1);
    int nToggles = 0;
    // The hook is a plain function pointer, so its lambda cannot capture the counter and reaches
    // it through this static pointer. The pointer is assigned in a separate statement because a
    // static's initialiser runs once, whereas the counter is a new local each time the test runs.
    static int* s_pToggles = nullptr;
    s_pToggles = &nToggles;
    g_HumanFieldWindowHooks.pfnToggleInventory = [](KXFieldScene&) { ++*s_pToggles; };
    // An empty bag is enough: the trade ends because the message arrives, not because of what it
    // carries.
    Send(m_pOwn, FullInventoryMsg(kOwnId, {}, 5));
    EXPECT_EQ(GetMsgU16(OwnTrade(), kTradePartnerOffset), 0);
    EXPECT_EQ(OwnTrade()[kTradeConfirmedOffset], 0);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 0);
    EXPECT_EQ(nToggles, 1);
}

TEST_F(ItemMsgTest, FullInventoryAboutAnotherCharacterChangesNothing) {
    const CharacterRecord before = Record();
    // All 124 slots are filled, so a handler that ignored whom the message is about would change
    // both the record and the grids.
    std::vector<ItemSlot> vBag(124, Item(2345));
    Send(m_pOther, FullInventoryMsg(kOtherId, vBag, 5));
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    EXPECT_EQ(TotalGridItems(), 0);
}

class FullInventoryShortTest : public ItemMsgTest, public ::testing::WithParamInterface<size_t> {};

// The dispatch drops these before the handler; the handler itself stays safe when called with them.
TEST_P(FullInventoryShortTest, ShortMessageIsLoggedWithItsSizesAndChangesNothing) {
    const size_t uSize = GetParam();
    const CharacterRecord before = Record();
    // The item must still be there at the end, which holds only if the size is checked before the
    // grids are emptied.
    Put(m_apBag[0], Item(999), 0, 0);
    std::vector<ItemSlot> vBag(124, Item(2345));
    const std::vector<uint8_t> v = FullInventoryMsg(kOwnId, vBag, 5, uSize);
    EXPECT_EQ(m_pOwn->OnReceiveFullInventory(v.data()), 1);
    const std::string strLine =
        "0x185 too short (" + std::to_string(uSize) + " < 1008): server / client version mismatch";
    EXPECT_EQ(CountInLog(strLine), 1u) << Log();
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    EXPECT_EQ(CodeAt(m_apBag[0], 0, 0), 999);
}

// A 12-byte header and 124 slots of 8 bytes make 1004, and four more bytes complete the 1008. The
// sizes are thus the header alone, a message that ends right after the bag, and one that lacks a
// single byte.
INSTANTIATE_TEST_SUITE_P(Sizes, FullInventoryShortTest, ::testing::Values(size_t(12), size_t(1004), size_t(1007)));

// ---- every short size through the dispatch: nothing of the record, the trade buffer or the grids moves ----

struct ShortCase {
    uint16_t wType;
    size_t uMinSize;
};
// Each message type with the smallest size that is accepted; the test tries every size below it.
// Type 389 is the 0x185 of the log line above.
const ShortCase kShortCases[] = {{386, 24}, {389, 1008}, {899, 156}, {900, 12}, {902, 12}};

class ItemShortTest : public ItemMsgTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ItemShortTest, EveryShortSizeLeavesRecordTradeAndGridsAlone) {
    const ShortCase& c = GetParam();
    // A trade is set running first, so that a trade message that slipped through would have a
    // partner, a confirmation and an open window to change.
    SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
    OwnTrade()[kTradeConfirmedOffset] = 1;
    m_pTradeWindow->SetVisible(1);
    const CharacterRecord before = Record();
    std::vector<uint8_t> vTradeBefore(OwnTrade(), OwnTrade() + kTradeRecordSize);
    std::vector<uint8_t> v = humanitem::Message(c.wType, kOwnId, c.uMinSize);
    // The header stays as built and the payload gets varied bytes, starting with 0x31 + 12 = 0x3d.
    // A handler that read past the declared size would find values that alter the state.
    for (size_t i = 12; i < v.size(); ++i) {
        v[i] = uint8_t(0x31 + i);
    }
    for (size_t uSize = 0; uSize < c.uMinSize; ++uSize) {
        // Just the size field shrinks; the buffer keeps its full length. The test thus depends on
        // the declared size being compared, not on memory running out.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        EXPECT_EQ(m_pOwn->OnPacketEvent(c.wType, v.data()), 1) << uSize;
    }
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof(before)), 0);
    EXPECT_EQ(std::vector<uint8_t>(OwnTrade(), OwnTrade() + kTradeRecordSize), vTradeBefore);
    EXPECT_EQ(TotalGridItems(), 0);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 1);
    // Type 902 ticks this box when it is complete, so an empty box shows that its short forms were
    // dropped.
    EXPECT_EQ(m_pOwnTick->m_bChecked, 0);
    EXPECT_EQ(g_sPickedItemCode, 1234);
}

INSTANTIATE_TEST_SUITE_P(Types, ItemShortTest, ::testing::ValuesIn(kShortCases),
                         [](const ::testing::TestParamInfo<ShortCase>& i) { return std::to_string(i.param.wType); });

} // namespace
