// The combine windows' clicks: laying bag items into the three material slots (kind 15) with their rules,
// the request buffer 960 byte for byte, and taking materials out again (kinds 12 and 14).
#include <gtest/gtest.h>

#include "grid_click_support.h"

namespace {

using gridtest::Bytes;
using gridtest::g_vNotices;
using gridtest::GridClickTest;

constexpr int kMaskHands = 0x40 | 0x80; // bits 6 and 7: no bit of 0..5

class GridCombineTest : public GridClickTest {
protected:
    void SetUp() override {
        GridClickTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            m_apSlots[i] = AddGrid(6436 + i, 14, 1, 1);
        }
        m_pBag = AddGrid(67073, 15);
        for (int i = 0; i < 4; ++i) {
            gridtest::g_apBagPages[i] = i == 1 ? m_pBag : nullptr;
        }
        for (int i = 1; i <= 6; ++i) {
            SetStringTableEntry(270 + i, ("text " + std::to_string(270 + i)).c_str());
        }
        SetStringTableEntry(192, "text 192");
        SetStringTableEntry(302, "text 302");
    }
    // A combinable item definition: effect 112 = 1, effect 87 = 6, a mask and a class.
    ItemDef& Combinable(int nCode, int32_t nMask, int nClass, int n112 = 1, int n87 = 6) {
        ItemDef& r = DefineItem(nCode, 0, nMask);
        r.m_aEffects[1] = ItemDefEffect{112, int16_t(n112)};
        r.m_aEffects[2] = ItemDefEffect{87, int16_t(n87)};
        r.m_nItemClass = int16_t(nClass);
        return r;
    }
    // A slot refined to the level given (refine effect 43).
    static ItemSlot Refined(int nCode, int nLevel) {
        ItemSlot s = Slot(nCode);
        s.m_aEffects[0] = {43, uint8_t(nLevel)};
        return s;
    }
    SGridControl* m_apSlots[3] = {};
    SGridControl* m_pBag = nullptr;
};

struct MaterialCase {
    const char* szName;
    int nFirstClass; // the first material's class; 0: slot 0 is empty
    int nClass;      // the clicked item's class
    int32_t nMask;   // the clicked item's mask (the first material has kMaskHands)
    int n112;
    int n87;
    int nLevel;
    int32_t nResult;
    const char* szNotice; // "" when accepted
    int nSlot;            // the slot it went into, -1 none
};

class GridMaterialTest : public GridCombineTest, public testing::WithParamInterface<MaterialCase> {};

TEST_P(GridMaterialTest, BagItemIntoTheFirstFreeMaterialSlot) {
    const MaterialCase& c = GetParam();
    if (c.nFirstClass != 0) {
        Combinable(300, kMaskHands, c.nFirstClass);
        Put(m_apSlots[0], Refined(300, 9), 0, 0);
    }
    Combinable(301, c.nMask, c.nClass, c.n112, c.n87);
    const ItemSlot s = Refined(301, c.nLevel);
    SGridControlItem* pItem = Put(m_pBag, s, 2, 3);

    EXPECT_EQ(m_pBag->OnItemClick(2, 3), c.nResult);

    const ItemCombineMsg& r = m_pManager->m_ThreeSlotCombineMsg;
    if (c.nSlot < 0) {
        ASSERT_EQ(g_vNotices.size(), c.szNotice[0] != '\0' ? 1u : 0u);
        if (!g_vNotices.empty()) {
            EXPECT_EQ(g_vNotices[0].strText, c.szNotice);
            EXPECT_EQ(g_vNotices[0].uMs, 2000u);
        }
        EXPECT_EQ(pItem->m_Sprite.m_dwColor, kGridItemNormalColor);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(r.m_abyBagSlot[i], -1);
        }
        EXPECT_EQ(m_apSlots[1]->m_nItemCount + m_apSlots[2]->m_nItemCount, 0);
        return;
    }
    EXPECT_TRUE(g_vNotices.empty());
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, kGridFlaggedColor);
    ASSERT_EQ(m_apSlots[c.nSlot]->m_nItemCount, 1);
    EXPECT_EQ(m_apSlots[c.nSlot]->m_apItems[0]->GetItemCode(), 301);
    // The buffer as the window sends it: material j at 12 + 8 j, its bag slot byte at 76 + j.
    Bytes v(88, 0);
    std::memcpy(v.data(), &r, 88);
    ItemSlot got{};
    std::memcpy(&got, v.data() + 12 + 8 * c.nSlot, 8);
    EXPECT_EQ(std::memcmp(&got, &s, 8), 0);
    EXPECT_EQ(v[size_t(76 + c.nSlot)], 30 + 2 + 15); // bag page 1, column 2, row 3
    for (int i = 0; i < 8; ++i) {
        if (i != c.nSlot) {
            EXPECT_EQ(v[size_t(76 + i)], 0xFF) << i;
        }
    }
    EXPECT_TRUE(gridtest::g_vClickSent.empty()); // the window sends it, not the click
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridMaterialTest,
    testing::Values(MaterialCase{"main_item", 0, 45, kMaskHands, 1, 6, 9, 1, "", 0},
                    MaterialCase{"main_needs_112", 0, 45, kMaskHands, 0, 6, 9, 1, "text 273", -1},
                    MaterialCase{"main_needs_87", 0, 45, kMaskHands, 1, 5, 9, 1, "text 302", -1},
                    MaterialCase{"main_mask_bits_0_to_5", 0, 45, 0x20 | 0x40, 1, 6, 9, 1, "text 276", -1},
                    MaterialCase{"main_level_8", 0, 45, kMaskHands, 1, 6, 8, 1, "text 192", -1},
                    MaterialCase{"main_no_mask", 0, 45, 0, 1, 6, 9, 1, "text 192", -1},
                    MaterialCase{"second_same_class", 45, 45, kMaskHands, 1, 6, 9, 1, "", 1},
                    MaterialCase{"second_48_after_45", 45, 48, kMaskHands, 1, 6, 9, 1, "", 1},
                    MaterialCase{"second_45_after_48", 48, 45, kMaskHands, 1, 6, 9, 1, "text 276", -1},
                    MaterialCase{"second_other_mask", 45, 45, 0x80, 1, 6, 9, 1, "text 276", -1},
                    MaterialCase{"second_class_below_40", 45, 39, kMaskHands, 1, 6, 9, 1, "text 276", -1},
                    MaterialCase{"second_needs_87", 45, 45, kMaskHands, 1, 7, 9, 1, "text 302", -1},
                    MaterialCase{"second_level_8", 45, 45, kMaskHands, 1, 6, 8, 1, "text 192", -1}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(GridCombineTest, TheThirdMaterialStandsAt13By28AndAFourthFindsNoSlot) {
    Combinable(300, kMaskHands, 45);
    Combinable(302, 0x100, 20, 0, 0); // the third slot asks only for a level and a mask
    Put(m_apSlots[0], Refined(300, 9), 0, 0);
    Put(m_apSlots[1], Refined(300, 9), 0, 0);
    SGridControlItem* pItem = Put(m_pBag, Refined(302, 9), 0, 0);
    EXPECT_EQ(m_pBag->OnItemClick(0, 0), 1);
    ASSERT_EQ(m_apSlots[2]->m_nItemCount, 1);
    EXPECT_FLOAT_EQ(m_apSlots[2]->m_apItems[0]->m_fX, 13.0f);
    EXPECT_FLOAT_EQ(m_apSlots[2]->m_apItems[0]->m_fY, 28.0f);
    EXPECT_EQ(m_pManager->m_ThreeSlotCombineMsg.m_abyBagSlot[2], 30);
    // All three slots are full: a further white item finds no slot.
    Put(m_pBag, Refined(302, 9), 1, 0);
    EXPECT_EQ(m_pBag->OnItemClick(1, 0), 0);
    // A red item or an empty cell goes on to the other steps.
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, kGridFlaggedColor);
    EXPECT_EQ(m_pBag->OnItemClick(0, 0), 2);
    EXPECT_EQ(m_pBag->OnItemClick(4, 5), 2);
}

struct TakeCase {
    const char* szName;
    int32_t nKind;
    int32_t nGridId;
    int nIndex;
    int8_t bySlot; // the bag slot byte of the material
    bool bWhitened;
};

class GridTakeMaterialTest : public GridCombineTest, public testing::WithParamInterface<TakeCase> {};

TEST_P(GridTakeMaterialTest, MaterialTakenOut) {
    const TakeCase& c = GetParam();
    DefineItem(310, 0);
    SGridControl* pSlot =
        c.nGridId >= 6436 && c.nGridId <= 6438 ? m_apSlots[c.nGridId - 6436] : AddGrid(c.nGridId, c.nKind, 1, 1);
    pSlot->m_nGridKind = c.nKind;
    SGridControlItem* pCopy = Put(pSlot, Slot(310), 0, 0);
    // Bag page 1 holds the original at slot 35 (page 1, column 0, row 1).
    SGridControlItem* pOriginal = Put(m_pBag, Slot(310), 0, 1);
    pOriginal->m_Sprite.m_dwColor = kGridFlaggedColor;
    ItemCombineMsg& r = c.nKind == 12 ? m_pManager->m_EightSlotCombineMsg : m_pManager->m_ThreeSlotCombineMsg;
    r.m_aMaterials[c.nIndex] = Slot(310);
    r.m_abyBagSlot[c.nIndex] = c.bySlot;
    ASSERT_EQ(m_Cursor.BeginDrag(pCopy), 1);
    g_pHoveredGridItem = pCopy;

    EXPECT_EQ(pSlot->OnItemClick(0, 0), 1);

    EXPECT_EQ(pSlot->m_nItemCount, 0);
    EXPECT_EQ(pSlot->GetCell(0, 0), 0);
    EXPECT_EQ(r.m_abyBagSlot[c.nIndex], -1);
    EXPECT_EQ(r.m_aMaterials[c.nIndex].m_nItemCode, 0);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(pOriginal->m_Sprite.m_dwColor, c.bWhitened ? kGridItemNormalColor : kGridFlaggedColor);
}

INSTANTIATE_TEST_SUITE_P(Table, GridTakeMaterialTest,
                         testing::Values(TakeCase{"eight_slot_first", 12, 65861, 0, 35, true},
                                         TakeCase{"eight_slot_last", 12, 65868, 7, 35, true},
                                         TakeCase{"three_slot_second", 14, 6437, 1, 35, true},
                                         TakeCase{"slot_of_another_page", 12, 65862, 1, 5, false},
                                         TakeCase{"no_bag_slot", 14, 6438, 2, -1, false},
                                         TakeCase{"slot_past_the_bags", 12, 65863, 2, 125, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(GridCombineTest, AMaterialGridOutsideItsIdsTakesNothingOut) {
    DefineItem(310, 0);
    SGridControl* pStray = AddGrid(65869, 12, 1, 1);
    Put(pStray, Slot(310), 0, 0);
    EXPECT_EQ(pStray->OnItemClick(0, 0), 1);
    EXPECT_EQ(pStray->m_nItemCount, 1);
    EXPECT_EQ(m_apSlots[0]->OnItemClick(0, 0), 1); // empty: nothing to take
}

} // namespace
