// The item slot messages: a cleared slot (373), gold and new bag items (369), removal by an owner (890)
// and swaps (886). After each message the record copies and the grid items agree, and a slot without a
// grid keeps its item.
#include <gtest/gtest.h>

#include "field_own_data_support.h"
#include "fieldinput/equipment_grid_ids.h"
#include "fieldinput/field_item_slots.h"

namespace {

using owndata::Bytes;

// Ids of the first bag and storage grids. The other pages follow directly, so page i is the base
// plus i.
constexpr int32_t kBagPage0 = 67072;
constexpr int32_t kStoragePage0 = 67328;

// Builds the grids for four bag pages, four storage pages and the equipment slots, and offers
// helpers that look at a slot from both sides. Places are numbered 0 for equipment, 1 for the bag
// and 2 for storage. Give, GridCode and RecordCode all find a slot through FindItemSlotPlace, the
// lookup that ties a record slot to its grid cell.
class FieldItemSlotTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            // A page can be left out by overriding HasBagPage. This works because SetUp runs after
            // the object is fully constructed; a call from the constructor would not reach the
            // override.
            m_apBag[i] = HasBagPage(i) ? FieldGrid(kBagPage0 + i) : nullptr;
            m_apStorage[i] = FieldGrid(kStoragePage0 + i, 8);
        }
        // Slots 0 and 19 get no grid here, so their items exist in the record only.
        for (int s = 1; s < 19; ++s) {
            m_apEquip[s] = FieldGrid(GetEquipmentGridId(s), 1, 1);
        }
        // 12 is below 41, the first code a grid shows, so it serves as an item that only the
        // record holds.
        for (int nCode : {100, 200, 300, 400, 12}) {
            DefineItem(nCode, 0);
        }
    }
    virtual bool HasBagPage(int) const { return true; }
    // Puts an item in both copies: the record slot and the slot's grid cell.
    void Give(int32_t nPlace, int32_t nSlot, int nCode) {
        ItemSlotPlace place;
        ASSERT_TRUE(FindItemSlotPlace(&Controls(), nPlace, nSlot, place));
        *place.pRecord = Slot(nCode);
        // Codes below 41 and slots without a grid are written to the record alone, the same state
        // ExpectCopiesAgree demands.
        if (place.pGrid != nullptr && nCode >= 41) {
            Put(place.pGrid, Slot(nCode), place.nColumn, place.nRow);
        }
    }
    // The code the grid shows at the slot's cell (0 none, -1 no grid).
    int GridCode(int32_t nPlace, int32_t nSlot) {
        ItemSlotPlace place;
        EXPECT_TRUE(FindItemSlotPlace(&Controls(), nPlace, nSlot, place));
        if (place.pGrid == nullptr) {
            return -1;
        }
        // The lookup also says how the cell is to be read, by an item's origin or by any item at
        // the cell, and the helper must follow it to find the item the slot means.
        SGridControlItem* p = place.bByOrigin ? place.pGrid->PickItemWithOrigin(place.nColumn, place.nRow)
                                              : place.pGrid->PickItemAt(place.nColumn, place.nRow);
        return p != nullptr ? p->GetItemCode() : 0;
    }
    int RecordCode(int32_t nPlace, int32_t nSlot) {
        ItemSlotPlace place;
        EXPECT_TRUE(FindItemSlotPlace(&Controls(), nPlace, nSlot, place));
        return place.pRecord->m_nItemCode;
    }
    // Every slot of every place: a grid shows exactly the record's item (none for codes below 41).
    void ExpectCopiesAgree() {
        // Number of slots in each place, indexed by the place number.
        const int32_t anSlots[] = {20, 120, 160};
        int nGridItems = 0;
        int nShown = 0;
        for (int32_t nPlace = 0; nPlace < 3; ++nPlace) {
            for (int32_t s = 0; s < anSlots[nPlace]; ++s) {
                const int nGrid = GridCode(nPlace, s);
                // No grid stands behind this slot, so there is nothing to compare and the record
                // may hold any item.
                if (nGrid < 0) {
                    continue;
                }
                const int nRecord = RecordCode(nPlace, s);
                EXPECT_EQ(nGrid, nRecord >= 41 ? nRecord : 0) << "place " << nPlace << " slot " << s;
                nShown += nGrid > 0 ? 1 : 0;
            }
        }
        // The loop above sees only the cells that belong to slots. Comparing the total of all
        // grids with the number shown also finds a leftover or doubled item that no slot reports.
        for (SGridControl* p : m_apBag) {
            nGridItems += p != nullptr ? p->m_nItemCount : 0;
        }
        for (SGridControl* p : m_apStorage) {
            nGridItems += p->m_nItemCount;
        }
        for (int s = 1; s < 19; ++s) {
            nGridItems += m_apEquip[s]->m_nItemCount;
        }
        EXPECT_EQ(nGridItems, nShown) << "no grid item outside its slot's cell";
    }
    // Place and slot are 32-bit numbers at offsets 12 and 16, so negative and too large ones can
    // be sent as they are.
    static Bytes SlotUpdate(int32_t nPlace, int32_t nSlot) {
        Bytes v = Message(MSG_InventorySlotUpdate, 20);
        PutI32(v, 12, nPlace);
        PutI32(v, 16, nSlot);
        return v;
    }
    // Here places and slots are single bytes at offsets 12 to 15. The place is signed, so -1
    // travels as 0xFF; the slot is unsigned, which leaves room for storage slots up to 159.
    static Bytes MoveItem(int8_t nFromPlace, uint8_t byFrom, int8_t nToPlace, uint8_t byTo) {
        Bytes v = Message(MSG_MoveItem, 16);
        v[12] = uint8_t(nFromPlace);
        v[13] = byFrom;
        v[14] = uint8_t(nToPlace);
        v[15] = byTo;
        return v;
    }

    SGridControl* m_apBag[4] = {};
    SGridControl* m_apStorage[4] = {};
    SGridControl* m_apEquip[20] = {};
};

// A bag page holds 30 slots in rows of five. Slot 35 is page 1 with 35 - 30 = 5 left over, which
// is row 1, column 0. Its neighbour, slot 36, must keep its item.
TEST_F(FieldItemSlotTest, ClearingBagSlot35RemovesTheItemOfPage1Column0Row1) {
    Give(1, 35, 100);
    Give(1, 36, 200);
    ASSERT_EQ(m_apBag[1]->PickItemWithOrigin(0, 1)->GetItemCode(), 100);
    EXPECT_EQ(m_pField->OnReceiveInventorySlotUpdate(SlotUpdate(1, 35).data()), 1);
    EXPECT_EQ(RecordCode(1, 35), 0);
    EXPECT_EQ(m_apBag[1]->PickItemAt(0, 1), nullptr);
    EXPECT_EQ(RecordCode(1, 36), 200);
    ExpectCopiesAgree();
}

// A slot to clear and whether it exists.
struct ClearCase {
    const char* szName;
    int32_t nPlace;
    int32_t nSlot;
    bool bCleared;
};

// The rows take the last valid slot and the first one past it, 119 and 120 in the bag, 159 and 160
// in storage, and add an unknown place, a negative slot and equipment slot 20.
const ClearCase kClearCases[] = {
    {"Equipment6", 0, 6, true},    {"FaceSlot", 0, 0, true}, {"Storage45", 2, 45, true},
    {"Storage159", 2, 159, true},  {"Bag119", 1, 119, true}, {"BagPast", 1, 120, false},
    {"Storage160", 2, 160, false}, {"Place3", 3, 0, false},  {"NegativeSlot", 0, -1, false},
    {"Equipment20", 0, 20, false},
};

class FieldClearSlotTest : public FieldItemSlotTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(FieldClearSlotTest, ClearsBothCopiesOfAValidSlot) {
    const ClearCase& c = GetParam();
    Give(0, 6, 300);
    Give(0, 0, 12);
    Give(2, 45, 100);
    Give(2, 159, 200);
    Give(1, 119, 400);
    EXPECT_EQ(m_pField->OnReceiveInventorySlotUpdate(SlotUpdate(c.nPlace, c.nSlot).data()), 1);
    // RecordCode requires a slot that exists, so the invalid cases are judged by the count below
    // alone.
    if (c.bCleared) {
        EXPECT_EQ(RecordCode(c.nPlace, c.nSlot), 0);
    }
    // Five items were given out. A valid clear leaves exactly four, an invalid one all five, so
    // clearing a wrong slot is noticed as well.
    const int nKept = int(RecordCode(0, 6) != 0) + int(RecordCode(0, 0) != 0) + int(RecordCode(2, 45) != 0) +
                      int(RecordCode(2, 159) != 0) + int(RecordCode(1, 119) != 0);
    EXPECT_EQ(nKept, c.bCleared ? 4 : 5);
    ExpectCopiesAgree();
}

INSTANTIATE_TEST_SUITE_P(Slots, FieldClearSlotTest, testing::ValuesIn(kClearCases),
                         [](const testing::TestParamInfo<ClearCase>& info) { return info.param.szName; });

// The amount is built from two effects of the item, 36 as the high byte and 37 as the low one: 1 *
// 256 + 44 = 300, which turns 1000 into 1300. The item is taken as money, with effect 38 set to 2
// in its definition, and must not appear in bag slot 3.
TEST_F(FieldItemSlotTest, GoldItemAddsToTheCarriedGoldRightAligned) {
    ItemDef& rGold = DefineItem(500, 0);
    rGold.m_aEffects[1] = ItemDefEffect{38, 2};
    SText* p65564 = FieldText(65564);
    SText* p1041 = FieldText(1041);
    SText* p6408 = FieldText(6408);
    SetRecordGold(Record(), 1000);
    // Text 6408 shows the gold less this amount, 1300 - 100 = 1200, while the other two show all
    // of it.
    m_pField->m_nFieldObjectAmount = 100;
    Bytes v = Message(MSG_ItemGoldUpdate, 28);
    PutI32(v, 16, 3);
    ItemSlot gold = Slot(500);
    gold.m_aEffects[0] = {36, 1};
    gold.m_aEffects[1] = {37, 44};
    PutSlot(v, 20, gold);
    EXPECT_EQ(m_pField->OnReceiveItemGoldUpdate(v.data()), 1);
    EXPECT_EQ(GetRecordGold(Record()), 1300);
    EXPECT_EQ(RecordCode(1, 3), 0) << "gold is not a bag item";
    EXPECT_EQ(m_apBag[0]->m_nItemCount, 0);
    // Ten characters, right-aligned; the status panel's refresh after it groups the digits.
    EXPECT_STREQ(p65564->GetText(), "      1,300");
    EXPECT_STREQ(p1041->GetText(), "      1,300");
    EXPECT_STREQ(p6408->GetText(), "      1,200");
}

TEST_F(FieldItemSlotTest, NewBagItemGoesToItsCellAndRecord) {
    Give(1, 40, 100); // page 1, column 0, row 2: replaced by the new item
    // Slot 40 is already taken, so the old grid item has to go before the new one is placed;
    // otherwise the item count in ExpectCopiesAgree would be one too high.
    Bytes v = Message(MSG_ItemGoldUpdate, 28);
    PutI32(v, 16, 40);
    PutSlot(v, 20, Slot(200));
    EXPECT_EQ(m_pField->OnReceiveItemGoldUpdate(v.data()), 1);
    EXPECT_EQ(RecordCode(1, 40), 200);
    EXPECT_EQ(GridCode(1, 40), 200);
    ExpectCopiesAgree();
}

// The same fixture without bag page 2, so slots 60 to 89 have a record but no grid.
class FieldItemSlotNoPage2Test : public FieldItemSlotTest {
protected:
    bool HasBagPage(int nPage) const override { return nPage != 2; }
};

TEST_F(FieldItemSlotNoPage2Test, NewBagItemOfAMissingPageStaysInTheRecordOnly) {
    Bytes v = Message(MSG_ItemGoldUpdate, 28);
    PutI32(v, 16, 61); // page 2
    PutSlot(v, 20, Slot(300));
    EXPECT_EQ(m_pField->OnReceiveItemGoldUpdate(v.data()), 1);
    EXPECT_EQ(RecordCode(1, 61), 300);
    EXPECT_EQ(m_apBag[0]->m_nItemCount, 0) << "not shown on page 0 instead";
    ExpectCopiesAgree();
}

// Item 300 has never had a grid item. The swap must therefore create one for page 0 from the
// record, and take item 100 off the grid without losing its record.
TEST_F(FieldItemSlotNoPage2Test, SwapWithASlotOfAMissingPageKeepsItsItem) {
    Give(1, 61, 300); // record only
    Give(1, 0, 100);
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(1, 0, 1, 61).data()), 1);
    EXPECT_EQ(RecordCode(1, 61), 100);
    EXPECT_EQ(RecordCode(1, 0), 300);
    EXPECT_EQ(GridCode(1, 0), 300);
    ExpectCopiesAgree();
}

// 120 is the first slot past the bag. The message is still consumed, but neither the slots nor the
// extension entries may receive the item.
TEST_F(FieldItemSlotTest, NewBagItemOfAnInvalidSlotIsDropped) {
    Bytes v = Message(MSG_ItemGoldUpdate, 28);
    PutI32(v, 16, 120);
    PutSlot(v, 20, Slot(300));
    EXPECT_EQ(m_pField->OnReceiveItemGoldUpdate(v.data()), 1);
    ExpectCopiesAgree();
    for (const ItemSlot& r : Record().m_aBagExtension) {
        EXPECT_EQ(r.m_nItemCode, 0);
    }
}

// The owner named in the message, the owners stored in the two grids, and the class and learned
// skills that decide about an owner of 0.
struct OwnerCase {
    const char* szName;
    uint16_t wOwner;
    int32_t nShopOwner;
    int32_t n6208Owner;
    int8_t nClass;
    uint32_t uMask;
    bool bRemoved;
};

// The item goes when the owner matches either grid. An owner of 0 matches neither and counts only
// for class 3 with bit 12 learned: the neighbouring bit 11 or class 2 with the right bit is not
// enough.
const OwnerCase kOwnerCases[] = {
    {"ShopOwner", 77, 77, 0, 0, 0, true},
    {"Grid6208Owner", 78, 77, 78, 0, 0, true},
    {"NoMatch", 79, 77, 78, 0, 0, false},
    {"ZeroClass3Skill12", 0, 77, 78, 3, 1u << 12, true},
    {"ZeroClass3WithoutSkill", 0, 77, 78, 3, 1u << 11, false},
    {"ZeroOtherClass", 0, 77, 78, 2, 1u << 12, false},
};

class FieldOwnerRemovalTest : public FieldItemSlotTest, public testing::WithParamInterface<OwnerCase> {};

TEST_P(FieldOwnerRemovalTest, RemovesOnlyForTheOwner) {
    const OwnerCase& c = GetParam();
    m_pField->m_pNpcShopGrid = FieldGrid(6300);
    m_pField->m_pNpcShopGrid->m_nOwnerValue = c.nShopOwner;
    FieldGrid(6208)->m_nOwnerValue = c.n6208Owner;
    Record().m_nClass = c.nClass;
    Record().m_dwLearnedMask = c.uMask;
    Give(1, 7, 100);
    // An item in equipment slot 13 serves as the sign of the model rebuild: m_sBackCode is set to
    // 0 below and becomes 400 only if the model is built again from the record.
    Give(0, 13, 400);
    m_Human.m_sBackCode = 0;
    Bytes v = Message(MSG_ItemRequest890, 20);
    // The owner is at offset 12, the place at 14 and the slot at 16, 16 bits each.
    Put16(v, 12, c.wOwner);
    Put16(v, 14, 1);
    Put16(v, 16, 7);
    EXPECT_EQ(m_pField->OnReceiveItemRequest890(v.data()), 1);
    EXPECT_EQ(RecordCode(1, 7), c.bRemoved ? 0 : 100);
    EXPECT_EQ(m_Human.m_sBackCode, 400) << "the model is rebuilt either way";
    ExpectCopiesAgree();
}

INSTANTIATE_TEST_SUITE_P(Owners, FieldOwnerRemovalTest, testing::ValuesIn(kOwnerCases),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return info.param.szName; });

TEST_F(FieldItemSlotTest, SwapOfAWeaponFromTheBagWithTheEquippedOne) {
    Give(1, 0, 100);
    Give(0, 6, 200);
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(1, 0, 0, 6).data()), 1);
    EXPECT_EQ(RecordCode(0, 6), 100);
    EXPECT_EQ(RecordCode(1, 0), 200);
    EXPECT_EQ(GridCode(0, 6), 100);
    EXPECT_EQ(GridCode(1, 0), 200);
    ExpectCopiesAgree();
}

// The two ends of a swap and the item codes they hold before it; 0 stands for an empty slot.
struct SwapCase {
    const char* szName;
    int8_t nFromPlace;
    uint8_t byFrom;
    int8_t nToPlace;
    uint8_t byTo;
    int nFromCode; // before
    int nToCode;
};

// Slots without a grid (the face slot, slot 19 without the wing grid) keep what the swap gives them.
const SwapCase kSwapCases[] = {
    {"IntoEmptyStorage", 1, 5, 2, 41, 100, 0},
    {"StorageToBag", 2, 41, 1, 5, 100, 300},
    {"FaceSlotToBag", 0, 0, 1, 2, 12, 100},
    {"BagToFaceSlot", 1, 2, 0, 0, 100, 12},
    {"BagToWingSlotWithoutGrid", 1, 3, 0, 19, 200, 0},
    {"SameSlot", 1, 4, 1, 4, 100, 100},
    {"EquipmentToEquipment", 0, 1, 0, 2, 300, 400},
};

class FieldSwapTest : public FieldItemSlotTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(FieldSwapTest, RecordSwapsFirstAndBothCellsFollowIt) {
    const SwapCase& c = GetParam();
    Give(c.nFromPlace, c.byFrom, c.nFromCode);
    // When both ends are the same slot, a second Give would put another item on the same cell and
    // spoil the grid before the swap runs.
    if (c.nFromPlace != c.nToPlace || c.byFrom != c.byTo) {
        Give(c.nToPlace, c.byTo, c.nToCode);
    }
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(c.nFromPlace, c.byFrom, c.nToPlace, c.byTo).data()), 1);
    EXPECT_EQ(RecordCode(c.nFromPlace, c.byFrom), c.nToCode);
    EXPECT_EQ(RecordCode(c.nToPlace, c.byTo), c.nFromCode);
    ExpectCopiesAgree();
}

INSTANTIATE_TEST_SUITE_P(Swaps, FieldSwapTest, testing::ValuesIn(kSwapCases),
                         [](const testing::TestParamInfo<SwapCase>& info) { return info.param.szName; });

// One request names a slot past the bag, the other the place -1. The valid end must stay as it is
// too, so both ends have to be checked before anything is moved.
TEST_F(FieldItemSlotTest, InvalidSwapChangesNothing) {
    Give(1, 0, 100);
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(1, 0, 1, 120).data()), 1);
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(1, 0, -1, 0).data()), 1);
    EXPECT_EQ(RecordCode(1, 0), 100);
    ExpectCopiesAgree();
}

// The two ends of a swap and the cloak state expected after it.
struct CloakCase {
    int8_t nFromPlace;
    uint8_t byFrom;
    int8_t nToPlace;
    uint8_t byTo;
    int16_t sAfter;
};

// The state is cleared only when the swap starts at equipment slot 15. Bag slot 15 as the start
// leaves 555, so the place counts as well as the number, and so does a swap that only ends at slot
// 15.
const CloakCase kCloakCases[] = {
    {0, 15, 1, 3, 0},    // from equipment slot 15 to bag slot 3
    {1, 15, 0, 15, 555}, // bag slot 15 to equipment slot 15
    {1, 3, 0, 15, 555},
};

class FieldCloakStateTest : public FieldItemSlotTest, public testing::WithParamInterface<CloakCase> {};

TEST_P(FieldCloakStateTest, LeavingSlot15ClearsItsState) {
    const CloakCase& c = GetParam();
    // Both slots are empty, so the model rebuild after the swap leaves the state as the swap left it.
    m_Human.m_sCloakItem = 555;
    Record().m_szName[18] = 1; // a guild word: the guild stays
    m_pManager->m_wOwnGroupSign = 7;
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(c.nFromPlace, c.byFrom, c.nToPlace, c.byTo).data()), 1);
    EXPECT_EQ(m_Human.m_sCloakItem, c.sAfter);
    EXPECT_EQ(m_pManager->m_wOwnGroupSign, 7);
}

INSTANTIATE_TEST_SUITE_P(Cloak, FieldCloakStateTest, testing::ValuesIn(kCloakCases));

// The counterpart of the cloak test, which sets byte 18 of the record's name: here it is not set,
// and the swap replaces the own guild word 7 with 0xFFFF, the mark for no guild.
TEST_F(FieldItemSlotTest, SwapWithoutAGuildWordMarksNoGuild) {
    m_pManager->m_wOwnGroupSign = 7;
    Give(1, 0, 100);
    EXPECT_EQ(m_pField->OnReceiveMoveItem(MoveItem(1, 0, 1, 1).data()), 1);
    EXPECT_EQ(m_pManager->m_wOwnGroupSign, 0xFFFF);
}

// The item is held by the cursor while the server clears its slot. The cursor must drop its
// pointer, or it would go on referring to an item that is no longer in the grid.
TEST_F(FieldItemSlotTest, CarriedItemTakenOutIsLetGo) {
    Give(1, 0, 100);
    SGridControlItem* pItem = m_apBag[0]->PickItemWithOrigin(0, 0);
    ASSERT_NE(pItem, nullptr);
    m_Cursor.BeginDrag(pItem);
    EXPECT_EQ(m_pField->OnReceiveInventorySlotUpdate(SlotUpdate(1, 0).data()), 1);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    ExpectCopiesAgree();
}

} // namespace
