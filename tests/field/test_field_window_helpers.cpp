// The field window helpers: the crafting windows' resets with lent bag items and a carried material, the
// two combine requests and their refusals, the bag-extension tabs, the drop request of the carried item,
// the picked-character click rules, the picker and list windows, the weapon attack value, the appearance
// item code and the last tooltip line.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/item_request_buffers.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "fieldinput/equipment_grid_ids.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

constexpr uint16_t kOwnId = 321;
constexpr uint32_t kGreyMark = 0xFF808080;
constexpr int kLeftWeaponCode = 901;
constexpr int kRightWeaponCode = 902;

ItemSlot Item(int16_t nCode, std::initializer_list<ItemEffectPair> lEffects = {}) {
    ItemSlot slot{};
    slot.m_nItemCode = nCode;
    int i = 0;
    for (const ItemEffectPair& r : lEffects) {
        slot.m_aEffects[i++] = r;
    }
    return slot;
}

class WindowHelpers : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_pObjectManager->m_nOwnClientId = kOwnId;
        std::memset(&g_pObjectManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pOwn = std::make_unique<KXHuman>();
        m_pOwn->m_fX = 1000.7f;
        m_pOwn->m_fZ = 2300.2f;
        m_pField->m_pMyHuman = m_pOwn.get();
        m_savedLeft = g_aItemDefs[kLeftWeaponCode];
        m_savedRight = g_aItemDefs[kRightWeaponCode];
        for (int p = 0; p < kFieldBagPages; ++p) {
            m_pField->m_apBagGrids[p] = AddGrid(kBagPageGridFirst + p, 6, 5, 0);
        }
    }
    void TearDown() override {
        g_bCombineNpcFlag = 0;
        g_nLastClickedNpcId = 0;
        g_aItemDefs[kLeftWeaponCode] = m_savedLeft;
        g_aItemDefs[kRightWeaponCode] = m_savedRight;
        for (SText*& rLine : g_ItemTooltip.m_apTooltipLines) {
            rLine = nullptr;
        }
        m_pField->m_pMyHuman = nullptr;
        LeaveScene();
        m_pOwn.reset();
        SceneTest::TearDown();
    }

    template <typename T> T* Add(T* p, int32_t nId, SControl* pParent = nullptr) {
        p->SetControlId(nId);
        if (pParent != nullptr) {
            pParent->AddChild(p);
        } else {
            m_pField->m_pControlContainer->AddControl(p);
        }
        return p;
    }
    SGridControl* AddGrid(int32_t nId, int32_t nRows, int32_t nColumns, uint32_t nSlotMask) {
        return Add(
            new SGridControl(-1, nRows, nColumns, 0, 0, 35.0f * float(nColumns), 35.0f * float(nRows), nSlotMask), nId);
    }
    static SGridControlItem* Place(SGridControl* pGrid, const ItemSlot& rSlot, int32_t c, int32_t r) {
        EXPECT_EQ(pGrid->AddItem(&rSlot, c, r), 1);
        return pGrid->PickItemAt(c, r);
    }
    SCursor& Cursor() { return *m_pField->m_pControlContainer->m_pCursor; }
    std::string Notice() {
        return m_pField->m_pMessagePanel != nullptr ? scenetest::NoticeText(*m_pField) : std::string("<no panel>");
    }
    static ItemCombineMsg& ThreeSlot() { return g_pObjectManager->m_ThreeSlotCombineMsg; }
    static ItemCombineMsg& EightSlot() { return g_pObjectManager->m_EightSlotCombineMsg; }
    static bool AllMarksFree(const ItemCombineMsg& r) {
        for (int8_t n : r.m_abyBagSlot) {
            if (uint8_t(n) != 255) {
                return false;
            }
        }
        return true;
    }

    KXFieldScene* m_pField = nullptr;
    std::unique_ptr<KXHuman> m_pOwn;
    ItemDef m_savedLeft{};
    ItemDef m_savedRight{};
};

// ---- the crafting windows' resets ----

TEST_F(WindowHelpers, ClosingTheThreeSlotCombineFreesTheLentItemsAndLetsGoOfTheCarriedMaterial) {
    SGridControl* pMaterials[3];
    for (int i = 0; i < 3; ++i) {
        pMaterials[i] = AddGrid(kThreeSlotMaterialGridFirst + i, 1, 1, 0);
        pMaterials[i]->m_nGridKind = 14;
    }
    m_pField->BindWindowHelperControls();
    SGridControlItem* pLentA = Place(m_pField->m_apBagGrids[0], Item(10), 1, 0);
    SGridControlItem* pLentB = Place(m_pField->m_apBagGrids[2], Item(11), 4, 5);
    SGridControlItem* pOther = Place(m_pField->m_apBagGrids[1], Item(12), 0, 0);
    pLentA->m_Sprite.m_dwColor = kHeldBagItemMark;
    pLentB->m_Sprite.m_dwColor = kHeldBagItemMark;
    pOther->m_Sprite.m_dwColor = kGreyMark;
    Place(pMaterials[0], Item(10), 0, 0);
    SGridControlItem* pCarried = Place(pMaterials[1], Item(11), 0, 0);
    ASSERT_EQ(Cursor().BeginDrag(pCarried), 1);
    ThreeSlot().m_aMaterials[0] = Item(10);
    ThreeSlot().m_aMaterials[1] = Item(11);
    ThreeSlot().m_abyBagSlot[0] = 1;
    ThreeSlot().m_abyBagSlot[1] = 89;
    for (SGridControl* pBag : m_pField->m_apBagGrids) {
        pBag->m_nGridKind = 8;
    }
    SGridControl* pHand = AddGrid(GetEquipmentGridId(6), 1, 1, 1u << 6);
    pHand->m_nGridKind = 8;

    m_pField->ResetThreeSlotCombine();

    EXPECT_EQ(pLentA->m_Sprite.m_dwColor, kFreeBagItemMark);
    EXPECT_EQ(pLentB->m_Sprite.m_dwColor, kFreeBagItemMark);
    EXPECT_EQ(pOther->m_Sprite.m_dwColor, kGreyMark) << "only the lent mark is cleared";
    EXPECT_EQ(Cursor().m_pCarried, nullptr);
    EXPECT_EQ(Cursor().m_nMode, kCursorModeFree);
    for (SGridControl* pGrid : pMaterials) {
        EXPECT_EQ(pGrid->m_nItemCount, 0);
        EXPECT_EQ(pGrid->GetCell(0, 0), 0);
    }
    EXPECT_EQ(ThreeSlot().m_header.m_wType, MSG_ThreeSlotCombine);
    EXPECT_EQ(ThreeSlot().m_header.m_wId, kOwnId);
    EXPECT_TRUE(AllMarksFree(ThreeSlot()));
    EXPECT_EQ(ThreeSlot().m_aMaterials[0].m_nItemCode, 0);
    EXPECT_EQ(ThreeSlot().m_aMaterials[1].m_nItemCode, 0);
    for (SGridControl* pBag : m_pField->m_apBagGrids) {
        EXPECT_EQ(pBag->m_nGridKind, 0);
    }
    EXPECT_EQ(pHand->m_nGridKind, 0) << "the equipment grids take their normal kind";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowHelpers, ClosingTheEightSlotCombineEmptiesItsEightGridsFoundById) {
    std::vector<SGridControl*> vGrids;
    for (int i = 0; i < kEightSlotMaterialGrids; ++i) {
        vGrids.push_back(AddGrid(kEightSlotMaterialGridFirst + i, 1, 1, 0));
        Place(vGrids.back(), Item(int16_t(20 + i)), 0, 0);
    }
    EightSlot().m_abyBagSlot[3] = 7;
    EightSlot().m_aMaterials[3] = Item(23);
    m_pField->ResetEightSlotCombine();
    for (SGridControl* pGrid : vGrids) {
        EXPECT_EQ(pGrid->m_nItemCount, 0);
    }
    EXPECT_EQ(EightSlot().m_header.m_wType, MSG_EightSlotCombine);
    EXPECT_EQ(EightSlot().m_header.m_wId, kOwnId);
    EXPECT_TRUE(AllMarksFree(EightSlot()));
    EXPECT_EQ(EightSlot().m_aMaterials[3].m_nItemCode, 0);
}

// Every reset, with none of its windows' grids in the layout, still frees the lent items and restores
// the grid kinds.
struct ResetCase {
    const char* szName;
    void (*pfnReset)(KXFieldScene&);
};

class EveryReset : public WindowHelpers, public testing::WithParamInterface<ResetCase> {};

TEST_P(EveryReset, FreesTheLentItemsAndRestoresTheGridKindsWithoutItsGrids) {
    SGridControlItem* pLent = Place(m_pField->m_apBagGrids[3], Item(10), 2, 2);
    pLent->m_Sprite.m_dwColor = kHeldBagItemMark;
    m_pField->m_apBagGrids[3]->m_nGridKind = 8;
    SGridControl* pHand = AddGrid(GetEquipmentGridId(7), 1, 1, 1u << 7);
    pHand->m_nGridKind = 8;
    GetParam().pfnReset(*m_pField);
    EXPECT_EQ(pLent->m_Sprite.m_dwColor, kFreeBagItemMark);
    EXPECT_EQ(m_pField->m_apBagGrids[3]->m_nGridKind, 0);
    EXPECT_EQ(pHand->m_nGridKind, 0);
}

const ResetCase kResets[] = {
    {"three_slot", [](KXFieldScene& r) { r.ResetThreeSlotCombine(); }},
    {"eight_slot", [](KXFieldScene& r) { r.ResetEightSlotCombine(); }},
    {"mission", [](KXFieldScene& r) { r.ResetMissionWindow(); }},
    {"item_mix", [](KXFieldScene& r) { r.ResetItemMixWindow(); }},
};
INSTANTIATE_TEST_SUITE_P(Table, EveryReset, testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WindowHelpers, TheItemMixResetEmptiesItsRequestSlotsAndTheMissionResetChangesNothing) {
    MissionRequest& rMission = m_pField->m_Mission.m_Request;
    rMission.m_header.m_wType = 77;
    rMission.m_abyBagSlot[0] = 3;
    m_pField->m_ItemMix.m_Request.m_abyBagSlot[2] = 14;
    m_pField->m_ItemMix.m_aMaterials[1] = MixMaterial{.m_nCode = 5, .m_uCount = 1, .m_bByItem = 1};
    m_pField->ResetMissionWindow();
    EXPECT_EQ(rMission.m_header.m_wType, 77);
    EXPECT_EQ(rMission.m_abyBagSlot[0], 3) << "the mission window does nothing";
    EXPECT_EQ(m_pField->m_ItemMix.m_Request.m_abyBagSlot[2], 14) << "only the closed window's request";
    m_pField->ResetItemMixWindow();
    EXPECT_EQ(m_pField->m_ItemMix.m_Request.m_abyBagSlot[2], kMixNoBagSlot);
    EXPECT_EQ(m_pField->m_ItemMix.m_aMaterials[1].m_nCode, 0);
    EXPECT_EQ(m_pField->m_ItemMix.m_nSelected, -1);
}

// ---- the combine requests ----

struct CombineCase {
    const char* szName;
    bool bEight;
    int32_t bSixRule;
    std::vector<int> vMaterials; // the material slots that hold an item
    std::vector<int> vMarks;     // the slots with a placed bag slot
    bool bSent;
    bool bNotice;
};

class CombineRequest : public WindowHelpers, public testing::WithParamInterface<CombineCase> {};

TEST_P(CombineRequest, IsSentOnlyWithItsRequiredMaterialsAndAPlacedSlot) {
    const CombineCase& c = GetParam();
    SetText(kMissingMaterialText, "materials missing");
    ItemCombineMsg& rMsg = c.bEight ? EightSlot() : ThreeSlot();
    ResetItemCombine(rMsg);
    rMsg.m_header.m_wType = c.bEight ? MSG_EightSlotCombine : MSG_ThreeSlotCombine;
    rMsg.m_header.m_wId = kOwnId;
    for (int i : c.vMaterials) {
        rMsg.m_aMaterials[i] = Item(int16_t(30 + i));
    }
    for (int i : c.vMarks) {
        rMsg.m_abyBagSlot[i] = int8_t(10 + i);
    }
    g_bCombineNpcFlag = c.bSixRule;
    g_nLastClickedNpcId = 1234567;
    if (c.bEight) {
        m_pField->SendEightSlotCombine();
    } else {
        m_pField->SendThreeSlotCombine();
    }
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), c.bSent ? 1u : 0u);
    if (c.bSent) {
        const std::vector<uint8_t>& v = vSent[0];
        ASSERT_EQ(v.size(), 88u);
        EXPECT_EQ(GetMsgType(v.data()), c.bEight ? 934 : 960);
        EXPECT_EQ(GetMsgId(v.data()), kOwnId);
        EXPECT_EQ(GetMsgU32(v.data(), 84), 1234567u) << "the last clicked NPC at +84";
        for (int i : c.vMarks) {
            EXPECT_EQ(v[76 + size_t(i)], uint8_t(10 + i));
        }
    }
    EXPECT_EQ(Notice() == "materials missing", c.bNotice) << Notice();
}

const CombineCase kCombines[] = {
    {"three_first_missing", false, 0, {1}, {1}, false, true},
    {"three_second_missing", false, 0, {0}, {0}, false, true},
    {"three_no_slot_placed", false, 0, {0, 1}, {}, false, false},
    {"three_placed", false, 0, {0, 1}, {2}, true, false},
    {"three_rule_does_not_apply", false, 1, {0, 1}, {0, 1}, true, false},
    {"eight_six_rule_sixth_missing", true, 1, {0, 1, 2, 3, 4}, {0}, false, true},
    {"eight_six_rule_met", true, 1, {0, 1, 2, 3, 4, 5}, {5}, true, false},
    {"eight_without_rule_one_material", true, 0, {0}, {0}, true, false},
    {"eight_without_rule_none_placed", true, 0, {0}, {}, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, CombineRequest, testing::ValuesIn(kCombines),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- the bag-extension tabs ----

struct BagTabCase {
    const char* szName;
    int nSlot;
    ItemSlot item;
    uint8_t byCurrent;
    int32_t nPicture;
    const char* szLabel; // "keep": the label is left as it was
};

class BagExtensionTab : public WindowHelpers, public testing::WithParamInterface<BagTabCase> {};

TEST_P(BagExtensionTab, ShowsTheTabPictureAndTheEndDate) {
    const BagTabCase& c = GetParam();
    SButton* apTabs[2];
    SText* apLabels[2];
    for (int i = 0; i < 2; ++i) {
        apTabs[i] = Add(new SButton(100, 0, 0, 40, 20, 0xFFFFFFFF, 0, " "), kBagExtensionTabIds[i]);
        apLabels[i] = Add(new SText(-2, "keep", 0xFF00FF00, 0, 0, 40, 12, 0, 0, 0, 0), 0, apTabs[i]);
    }
    m_pField->BindWindowHelperControls();
    ASSERT_EQ(m_pField->m_apBagExtensionLabels[0], apLabels[0]);
    g_pObjectManager->m_OwnCharacter.m_aBagExtension[c.nSlot] = c.item;
    m_pField->m_abyBagExtensionTabCurrent[c.nSlot] = c.byCurrent;
    m_pField->RefreshBagExtensionTabs();
    EXPECT_EQ(apTabs[c.nSlot]->m_Sprite.m_nPicture, c.nPicture);
    EXPECT_STREQ(apLabels[c.nSlot]->GetText(), c.szLabel);
    if (std::string(c.szLabel) != "keep") {
        EXPECT_EQ(apLabels[c.nSlot]->m_aLineSprites[0].m_dwColor, kBagExtensionLabelColour);
    }
    // The other tab, whose slot is empty, shows the locked picture.
    EXPECT_EQ(apTabs[1 - c.nSlot]->m_Sprite.m_nPicture, 549);
}

const BagTabCase kBagTabs[] = {
    {"end_date", 0, Item(3467, {{110, 12}, {106, 31}}), 0, 528, "12/31"},
    {"end_date_current_page", 0, Item(3467, {{106, 31}, {110, 12}}), 1, 527, "12/31"},
    {"two_digits_each", 1, Item(3467, {{110, 3}, {106, 7}}), 0, 528, "03/07"},
    {"last_pair_of_a_code_counts", 0, Item(3467, {{110, 5}, {106, 31}, {110, 12}}), 0, 528, "12/31"},
    {"day_missing", 0, Item(3467, {{110, 12}}), 0, 528, ""},
    {"month_zero", 1, Item(3467, {{110, 0}, {106, 31}}), 0, 528, ""},
    {"no_extension", 0, Item(0), 0, 549, "keep"},
    {"no_extension_current_page", 1, Item(3466, {{110, 12}, {106, 31}}), 1, 548, "keep"},
};
INSTANTIATE_TEST_SUITE_P(Table, BagExtensionTab, testing::ValuesIn(kBagTabs),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WindowHelpers, TheCharacterMessagesReachTheBagTabRefreshOnceBound) {
    SButton* pTab = Add(new SButton(100, 0, 0, 40, 20, 0xFFFFFFFF, 0, " "), kBagExtensionTabIds[0]);
    m_pField->BindWindowHelperControls();
    InstallFieldGridHooks();
    g_pObjectManager->m_OwnCharacter.m_aBagExtension[0] = Item(3467);
    ASSERT_NE(g_HumanFieldWindowHooks.pfnRefreshBagExtensionTabs, nullptr);
    g_HumanFieldWindowHooks.pfnRefreshBagExtensionTabs(*m_pField);
    EXPECT_EQ(pTab->m_Sprite.m_nPicture, 528);
}

// ---- the drop of the carried item ----

struct DropCase {
    const char* szName;
    int32_t nGridId;
    int32_t nGridKind;
    uint32_t nSlotMask;
    int32_t nColumn;
    int32_t nRow;
    int32_t nSourceKind; // 0: nothing is sent
    int32_t nSlot;
};

class DropCarriedItem : public WindowHelpers, public testing::WithParamInterface<DropCase> {};

TEST_P(DropCarriedItem, SendsTheItemsSourceAndSlotWithThePlayersPosition) {
    const DropCase& c = GetParam();
    SGridControl* pGrid = c.nGridId >= kBagPageGridFirst && c.nGridId < kBagPageGridFirst + 4
                              ? m_pField->m_apBagGrids[c.nGridId - kBagPageGridFirst]
                              : AddGrid(c.nGridId, 8, 5, c.nSlotMask);
    pGrid->m_nGridKind = c.nGridKind;
    ASSERT_EQ(Cursor().BeginDrag(Place(pGrid, Item(10), c.nColumn, c.nRow)), 1);
    m_pField->RequestDropCarriedItem(50000);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), c.nSourceKind != 0 ? 1u : 0u);
    if (c.nSourceKind == 0) {
        return;
    }
    const std::vector<uint8_t>& v = vSent[0];
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(GetMsgType(v.data()), 626);
    EXPECT_EQ(GetMsgId(v.data()), kOwnId);
    EXPECT_EQ(int32_t(GetMsgU32(v.data(), 12)), c.nSourceKind);
    EXPECT_EQ(int32_t(GetMsgU32(v.data(), 16)), c.nSlot);
    EXPECT_EQ(GetMsgU32(v.data(), 20), 0u);
    EXPECT_EQ(GetMsgU16(v.data(), 24), 1000) << "x truncated";
    EXPECT_EQ(GetMsgU16(v.data(), 26), 2300) << "y truncated";
    for (size_t i = 28; i < 32; ++i) {
        EXPECT_EQ(v[i], 0) << i;
    }
}

const DropCase kDrops[] = {
    {"bag_page_0", kBagPageGridFirst, 0, 0, 3, 0, 1, 3},
    {"bag_page_1", kBagPageGridFirst + 1, 0, 0, 2, 3, 1, 30 + 2 + 15},
    {"bag_page_3_last_cell", kBagPageGridFirst + 3, 0, 0, 4, 5, 1, 90 + 4 + 25},
    {"cargo_page_2", kCargoPageGridFirst + 2, 2, 0, 1, 7, 2, 80 + 1 + 35},
    {"equipment_sends_nothing", 65558, 0, 1u << 2, 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, DropCarriedItem, testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WindowHelpers, TwoDropRequestsWithinASecondSendOnlyTheFirst) {
    ASSERT_EQ(Cursor().BeginDrag(Place(m_pField->m_apBagGrids[0], Item(10), 0, 0)), 1);
    m_pField->RequestDropCarriedItem(20000);
    m_pField->RequestDropCarriedItem(21000);
    EXPECT_EQ(Sent().size(), 1u) << "1000 ms is not more than 1000 ms";
    m_pField->RequestDropCarriedItem(21001);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(WindowHelpers, AnEquipmentDropDoesNotHoldBackTheNextDrop) {
    SGridControl* pHand = AddGrid(GetEquipmentGridId(6), 1, 1, 1u << 6);
    ASSERT_EQ(Cursor().BeginDrag(Place(pHand, Item(10), 0, 0)), 1);
    m_pField->RequestDropCarriedItem(20000);
    EXPECT_TRUE(Sent().empty());
    Cursor().EndDrag();
    ASSERT_EQ(Cursor().BeginDrag(Place(m_pField->m_apBagGrids[0], Item(10), 0, 0)), 1);
    m_pField->RequestDropCarriedItem(20500);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(WindowHelpers, NothingCarriedSendsNothing) {
    m_pField->RequestDropCarriedItem(20000);
    EXPECT_TRUE(Sent().empty());
    // A carried control that is no grid item is not an item either.
    SPanel* pPanel = Add(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4), 5555);
    ASSERT_EQ(Cursor().BeginDrag(pPanel), 1);
    m_pField->RequestDropCarriedItem(30000);
    EXPECT_TRUE(Sent().empty());
    Cursor().EndDrag();
}

// ---- the picked-character click ----

struct ClickCase {
    const char* szName;
    int32_t nPickState;
    int32_t nServerId;
    int16_t sFace;
    uint8_t byKind;
    const char* szSign;
    float fX; // the player's world position
    float fZ;
    int32_t nResult;
};

class PickedCharacterClick : public WindowHelpers, public testing::WithParamInterface<ClickCase> {};

TEST_P(PickedCharacterClick, IsTakenByTheCharacterByTheRules) {
    const ClickCase& c = GetParam();
    KXHuman character;
    character.m_nPickState = c.nPickState;
    character.m_nValue = c.nServerId;
    character.m_sFaceCode = c.sFace;
    character.m_Score.m_byFlags = c.byKind;
    std::snprintf(character.m_szShopTitle, sizeof(character.m_szShopTitle), "%s", c.szSign);
    m_pOwn->m_fX = c.fX;
    m_pOwn->m_fZ = c.fZ;
    EXPECT_EQ(m_pField->IsPickedCharacterClickable(&character), c.nResult);
}

constexpr float T(int nTile) {
    return float(nTile) * 128.0f + 64.0f;
}

const ClickCase kClicks[] = {
    {"plain_npc", 1, 1500, 10, 0, "", T(20), T(20), 0},
    {"plain_player", 1, 50, 10, 0, "", T(20), T(20), 0},
    {"not_clickable_state", 0, 1500, 54, 1, "sign", T(5), T(1), 0},
    {"start_area_any_character", 1, 50, 10, 0, "", T(2), T(4), 1},
    {"start_area_right_edge", 1, 50, 10, 0, "", T(10), T(0), 1},
    {"start_area_x_beyond", 1, 50, 10, 0, "", T(11), T(0), 0},
    {"start_area_y_at_5", 1, 50, 10, 0, "", T(5), T(5), 0},
    {"face_51_on_13_28", 1, 1500, 51, 0, "", T(13), T(28), 1},
    {"face_51_on_14_28", 1, 1500, 51, 0, "", T(14), T(28), 1},
    {"face_51_elsewhere", 1, 1500, 51, 0, "", T(15), T(28), 0},
    {"face_51_player", 1, 999, 51, 0, "", T(13), T(28), 0},
    {"sign_text_player", 1, 50, 10, 0, "Selling", T(20), T(20), 1},
    {"npc_kind_1", 1, 1000, 10, 1, "", T(20), T(20), 1},
    {"npc_kind_7_high_bits_ignored", 1, 1000, 10, 0x37, "", T(20), T(20), 1},
    {"npc_kind_5", 1, 1000, 10, 5, "", T(20), T(20), 0},
    {"player_kind_1", 1, 50, 10, 1, "", T(20), T(20), 0},
    {"face_67_on_13_13", 1, 1500, 67, 0, "", T(13), T(13), 1},
    {"face_67_on_28_24", 1, 1500, 67, 0, "", T(28), T(24), 1},
    {"face_67_elsewhere", 1, 1500, 67, 0, "", T(24), T(28), 0},
    {"npc_face_54", 1, 1500, 54, 0, "", T(20), T(20), 1},
    {"npc_face_68", 1, 1500, 68, 0, "", T(20), T(20), 1},
    {"npc_face_58", 1, 1500, 58, 0, "", T(20), T(20), 0},
    {"player_face_55", 1, 50, 55, 0, "", T(20), T(20), 0},
    {"player_kind_8", 1, 50, 10, 8, "", T(20), T(20), 1},
    {"npc_kind_15", 1, 1500, 10, 15, "", T(20), T(20), 1},
};
INSTANTIATE_TEST_SUITE_P(Table, PickedCharacterClick, testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WindowHelpers, NoPickedCharacterIsNotClickable) {
    EXPECT_EQ(m_pField->IsPickedCharacterClickable(nullptr), 0);
}

// ---- the picker and list windows ----

TEST_F(WindowHelpers, DeselectingClearsThePickerButtonsOnlyWhenItsWindowExists) {
    std::vector<SButton*> vButtons;
    for (int i = 0; i < kListButtons - 1; i += 33) {
        vButtons.push_back(Add(new SButton(100, 0, 0, 10, 10, 0xFFFFFFFF, 0, " "), kListButtonFirstId + i));
        vButtons.back()->SetSelected(1);
    }
    SButton* pLast = Add(new SButton(100, 0, 0, 10, 10, 0xFFFFFFFF, 0, " "), kListButtonFirstId + kListButtons - 1);
    pLast->SetSelected(1);
    SButton* pBeyond = Add(new SButton(100, 0, 0, 10, 10, 0xFFFFFFFF, 0, " "), kListButtonFirstId + kListButtons);
    pBeyond->SetSelected(1);
    m_pField->DeselectListButtons();
    EXPECT_EQ(vButtons[0]->m_bSelected, 1) << "without window 8705 nothing changes";
    Add(new SPanel(-1, 0, 0, 100, 100, 0xFFFFFFFF, 4), kListButtonWindowId);
    m_pField->DeselectListButtons();
    for (SButton* p : vButtons) {
        EXPECT_EQ(p->m_bSelected, 0);
    }
    EXPECT_EQ(pLast->m_bSelected, 0);
    EXPECT_EQ(pBeyond->m_bSelected, 1) << "only the window's 100 buttons";
}

TEST_F(WindowHelpers, TheListWindowAndTheRowsOfItsLastFourColumnsAreHidden) {
    SPanel* pWindow = Add(new SPanel(-1, 0, 0, 400, 300, 0xFFFFFFFF, 4), kListColumnWindowId);
    std::vector<std::vector<SControl*>> vColumns(kListColumns);
    for (int c = 0; c < kListColumns; ++c) {
        for (int r = 0; r < kListColumnRows; ++r) {
            // Row 4 of column 5 is missing from the layout.
            if (c == 5 && r == 4) {
                vColumns[c].push_back(nullptr);
                continue;
            }
            vColumns[c].push_back(
                Add(new SText(-2, "x", 0xFFFFFFFF, 0, 0, 10, 10, 0, 0, 0, 0), kListColumnFirstIds[c] + r, pWindow));
        }
    }
    m_pField->HideListWindowColumns();
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_pListColumnWindow, pWindow);
    for (int c = 0; c < kListColumns; ++c) {
        for (int r = 0; r < kListColumnRows; ++r) {
            SControl* p = vColumns[c][r];
            EXPECT_EQ(m_pField->m_apListColumnRows[c][r], p);
            if (p != nullptr) {
                EXPECT_EQ(p->IsVisible(), c >= 3 ? 0 : 1) << "column " << c << " row " << r;
            }
        }
    }
}

TEST_F(WindowHelpers, HidingTheListColumnsWithoutTheWindowIsSafe) {
    m_pField->HideListWindowColumns();
    EXPECT_EQ(m_pField->m_pListColumnWindow, nullptr);
    m_pField->OnListChoice(3);
}

// ---- the weapon attack value ----

struct WeaponCase {
    const char* szName;
    int16_t nLeftAttack;
    int16_t nRightAttack;
    int16_t nLeftClass;
    int16_t nRightClass;
    int32_t nLeftMask;
    int32_t nRightMask;
    int nLeftRefine; // the refine effect 43's value
    int nRightRefine;
    int nBonus;      // how many 40s
    int32_t nResult; // without refinement: the whole result; else -1 (the refined values decide)
};

class WeaponAttack : public WindowHelpers, public testing::WithParamInterface<WeaponCase> {};

void SetWeapon(int nCode, int16_t nAttack, int16_t nClass, int32_t nMask) {
    ItemDef& r = g_aItemDefs[nCode];
    std::memset(&r, 0, sizeof(r));
    r.m_aEffects[0] = ItemDefEffect{2, nAttack};
    r.m_nItemClass = nClass;
    r.m_nSlotMask = nMask;
}

TEST_P(WeaponAttack, CombinesTheTwoHandsAndAddsTheRefineBonus) {
    const WeaponCase& c = GetParam();
    SetWeapon(kLeftWeaponCode, c.nLeftAttack, c.nLeftClass, c.nLeftMask);
    SetWeapon(kRightWeaponCode, c.nRightAttack, c.nRightClass, c.nRightMask);
    ItemSlot& rLeft = g_pObjectManager->m_OwnCharacter.m_aEquipment[6];
    ItemSlot& rRight = g_pObjectManager->m_OwnCharacter.m_aEquipment[7];
    rLeft = c.nLeftRefine > 0 ? Item(kLeftWeaponCode, {{43, uint8_t(c.nLeftRefine)}}) : Item(kLeftWeaponCode);
    rRight = c.nRightRefine > 0 ? Item(kRightWeaponCode, {{43, uint8_t(c.nRightRefine)}}) : Item(kRightWeaponCode);
    if (c.nResult >= 0) {
        EXPECT_EQ(ComputeWeaponAttack(), c.nResult);
        return;
    }
    // With a refinement the hands' values are the refined ones; the bonus is what is checked.
    const int32_t a = GetItemAbility(rLeft, 2);
    const int32_t b = c.nLeftClass == 47 && c.nRightClass == 45 ? 0 : GetItemAbility(rRight, 2);
    const int32_t nBase = a > b ? a + b / 3 : b + a / 3;
    EXPECT_EQ(ComputeWeaponAttack(), nBase + 40 * c.nBonus);
}

const WeaponCase kWeapons[] = {
    {"stronger_first", 90, 60, 10, 10, 64, 64, 0, 0, 0, 110},
    {"stronger_second", 30, 90, 10, 10, 64, 64, 0, 0, 0, 100},
    {"equal_hands", 60, 60, 10, 10, 64, 64, 0, 0, 0, 80},
    {"class_47_with_45_drops_the_second", 90, 60, 47, 45, 64, 64, 0, 0, 0, 90},
    {"class_45_with_47_keeps_both", 90, 60, 45, 47, 64, 64, 0, 0, 0, 110},
    {"one_hand_empty", 90, 0, 10, 10, 64, 0, 0, 0, 0, 90},
    {"both_refined_9", 90, 60, 10, 10, 64, 192, 9, 9, 2, -1},
    {"refined_8_no_bonus", 90, 60, 10, 10, 64, 64, 8, 8, 0, -1},
    {"second_hand_only_refined", 90, 60, 10, 10, 64, 64, 0, 9, 1, -1},
    {"other_slot_mask_no_bonus", 90, 60, 10, 10, 128, 32, 9, 9, 0, -1},
    {"first_class_44_blocks_both", 90, 60, 44, 10, 64, 64, 9, 9, 0, -1},
    {"second_class_47_blocks_both", 90, 60, 10, 47, 64, 64, 9, 9, 0, -1},
    {"own_class_44_second", 90, 60, 10, 44, 64, 64, 9, 9, 1, -1},
};
INSTANTIATE_TEST_SUITE_P(Table, WeaponAttack, testing::ValuesIn(kWeapons),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WindowHelpers, WeaponCodesOutsideTheItemTableCountAsNoClass) {
    SetWeapon(kLeftWeaponCode, 90, 10, 64);
    g_pObjectManager->m_OwnCharacter.m_aEquipment[6] = Item(kLeftWeaponCode);
    g_pObjectManager->m_OwnCharacter.m_aEquipment[7] = Item(-5);
    EXPECT_EQ(ComputeWeaponAttack(), 90);
    g_pObjectManager->m_OwnCharacter.m_aEquipment[7] = Item(12000);
    EXPECT_EQ(ComputeWeaponAttack(), 90);
}

// ---- the appearance item code ----

struct AppearanceCase {
    uint16_t wCode;
    uint8_t byExtra;
    int32_t nResult;
};

class DecodedAppearanceCode : public testing::TestWithParam<AppearanceCase> {};

TEST_P(DecodedAppearanceCode, JoinsTheHighBitsUnlessTheCodeLeavesTheTable) {
    EXPECT_EQ(DecodeAppearanceItemCode(GetParam().wCode, GetParam().byExtra), GetParam().nResult);
}

const AppearanceCase kAppearanceCodes[] = {
    {0x0ABC, 3, 0xABC},                         // 0x3ABC = 15036 is above 9999
    {0x0123, 1, 0x1123},                        // 4387
    {0x0123, 0, 0x123},     {0xF123, 0, 0x123}, // the code word's high bits are not the item's
    {0x0123, 0xFD, 0x1123},                     // only bits 0 and 1 of the extra byte
    {0x070F, 2, 0x270F},                        // 9999 itself stays
    {0x0710, 2, 0x710},                         // 10000 falls back
};
INSTANTIATE_TEST_SUITE_P(Table, DecodedAppearanceCode, testing::ValuesIn(kAppearanceCodes));

// ---- the last tooltip line ----

struct TooltipCase {
    const char* szName;
    std::vector<int> vFilled;
    int32_t nLast;
};

class LastTooltipLine : public WindowHelpers, public testing::WithParamInterface<TooltipCase> {};

TEST_P(LastTooltipLine, IsTheHighestLineWithText) {
    std::vector<std::unique_ptr<SText>> vLines;
    for (int i = 0; i < kTooltipLineCount; ++i) {
        vLines.push_back(std::make_unique<SText>(-2, "", 0xFFFFFFFF, 0, 0, 100, 12, 0, 0, 0, 0));
        g_ItemTooltip.m_apTooltipLines[i] = vLines.back().get();
    }
    for (int i : GetParam().vFilled) {
        vLines[size_t(i)]->SetText("line", 0);
    }
    EXPECT_EQ(GetLastTooltipLine(), GetParam().nLast);
}

const TooltipCase kTooltips[] = {
    {"none_filled", {}, 0},  {"only_line_0", {0}, 0},         {"lines_0_and_5", {0, 5}, 5},
    {"a_gap_below", {7}, 7}, {"the_price_line", {2, 13}, 13},
};
INSTANTIATE_TEST_SUITE_P(Table, LastTooltipLine, testing::ValuesIn(kTooltips),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
