// What an item grid starts and the field scene finishes, on a field started by its real start: the grids get
// the press through their own mouse handler, the text entry and the lists their control events, the server
// messages go through the object manager's dispatch and the countdowns run in the field's frame update.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_status_msgs.h"
#include "core/event_translator.h"
#include "core/msg_header.h"
#include "field/field_item_state.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field_started_fixture.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "scenes/sky_state.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Past the first 6000 ms of the clock, which the field's input lock keeps for itself.
constexpr uint32_t kStart = 200000;
constexpr int32_t kUseKindEffect = 38;
constexpr uint16_t kMsgUseItem = 883;
constexpr uint16_t kMsgLeaveGame = 942;
constexpr uint16_t kMsgPurchase = 889;
constexpr uint16_t kMsgChatCommand = 820;
constexpr int32_t kTextEntryPanel = 65885;
constexpr int32_t kTextEntryField = 65889;
constexpr int32_t kTextEntryOk = 65886;
constexpr int32_t kTeleportListWindow = 12544;
constexpr int32_t kTeleportRows = 12545;
constexpr int32_t kTeleportOk = 12546;
constexpr int32_t kSkillList = 65574;
constexpr int kSkill = 5;
constexpr uint32_t kLeftPress = 0x201;
constexpr uint32_t kRightPress = 0x204;

class FieldGridSeams : public fieldroad::FieldRoadTest {
protected:
    FieldGridSeams() : FieldRoadTest(kStart) {}
    void SetUp() override {
        FieldRoadTest::SetUp();
        ASSERT_EQ(m_pDevice->Init(nullptr), 1);
        m_nSavedSky = g_nSkyState;
    }
    void TearDown() override {
        LeaveScene();
        for (const auto& [nCode, rDef] : m_SavedDefs) {
            g_aItemDefs[nCode] = rDef;
        }
        g_nSkyState = m_nSavedSky;
        FieldRoadTest::TearDown();
    }
    // An item of the given use kind (effect 38), one cell.
    void DefineItem(int32_t nCode, int32_t nUseKind) {
        if (m_SavedDefs.count(nCode) == 0) {
            m_SavedDefs.emplace(nCode, g_aItemDefs[nCode]);
        }
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        r.m_aEffects[0] = ItemDefEffect{int16_t(kUseKindEffect), int16_t(nUseKind)};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "Item%d", nCode);
    }
    static ItemSlot Stack(int32_t nCode, int nAmount) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        SetItemAmount(s, nAmount);
        return s;
    }
    // Skill 5 of class 0, learned, of attack kind 3, with a cooldown of five seconds.
    void DefineSkill() {
        SkillDef& d = g_aSkillDefs[kSkill];
        d = SkillDef{};
        d.m_nWord28 = 1;
        d.m_nCooldown = 5;
        d.m_nManaCostBase = 1;
        d.m_nKind = 3;
        d.m_nBaseValue = 100;
        Record().m_nClass = 0;
        Record().m_dwLearnedMask = 1u << kSkill;
    }
    KXFieldScene& Start() {
        StartField();
        if (g_pCursor == nullptr) {
            g_pCursor = &m_Cursor;
        }
        return *m_pScene;
    }
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        m_pScene->FrameUpdate(uNow);
    }
    SGridControl& Grid(int32_t nId) {
        auto* p = dynamic_cast<SGridControl*>(Find(nId));
        EXPECT_NE(p, nullptr) << "the sample layout has grid " << nId;
        return *p;
    }
    SGridControl& Bag(int nPage) { return Grid(kBagPageGridFirst + nPage); }
    // A press on a cell, as the control walk hands it to the grid.
    static void Press(SGridControl& rGrid, uint32_t uMessage, int nColumn, int nRow) {
        const float fCellW = float(int(rGrid.m_fWidth / float(rGrid.m_nColumns)));
        const float fCellH = float(int(rGrid.m_fHeight / float(rGrid.m_nRows)));
        rGrid.OnMouseEvent(uMessage, 0, int(rGrid.m_fX + fCellW * float(nColumn) + 1.0f),
                           int(rGrid.m_fY + fCellH * float(nRow) + 1.0f));
    }
    // The skill shown in the first skill-list cell, as the skill window shows a learned one.
    SGridControl& SkillList() {
        SGridControl& r = Grid(kSkillList);
        if (r.PickItemWithOrigin(0, 0) == nullptr) {
            m_SkillSlot.m_nItemCode = int16_t(5000 + kSkill);
            EXPECT_EQ(r.AddItem(&m_SkillSlot, 0, 0), 1);
        }
        return r;
    }
    KXHuman* AddOther(uint16_t wId) {
        auto* p = new KXHuman(m_pScene);
        p->m_nValue = wId;
        p->m_Score.m_nMaxHp = p->m_Score.m_nHp = 10;
        p->InitObject();
        p->SetPosition(float(fieldroad::kStartX) + 2.5f, 0.0f, float(fieldroad::kStartY) + 0.5f);
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    std::vector<std::vector<uint8_t>> SentAttacks() {
        std::vector<std::vector<uint8_t>> vOut;
        for (const std::vector<uint8_t>& m : Sent()) {
            const uint16_t w = GetMsgU16(m.data(), 4);
            if (w == 871 || w == 925 || w == 926) {
                vOut.push_back(m);
            }
        }
        return vOut;
    }

    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f}; // only when the start leaves no cursor
    ItemSlot m_SkillSlot{};
    ItemSlot m_ShopSlot{};

private:
    std::map<int32_t, ItemDef> m_SavedDefs;
    int32_t m_nSavedSky = 0;
};

// ---- the shop grid's stored purchase and input code 13 ----

TEST_F(FieldGridSeams, AShiftPressOnAShopItemBuysTheAmountTypedInThePrompt) {
    constexpr int32_t kShopItem = 1101;
    constexpr int32_t kMerchant = 0x1234;
    DefineItem(kShopItem, 0);
    KXFieldScene& r = Start();
    r.ShowNpcShopWindow(1);
    SGridControl& rShop = Grid(kFieldNpcShopGridId);
    rShop.m_nOwnerValue = kMerchant; // as the merchant's click leaves it
    m_ShopSlot = Stack(kShopItem, 1);
    ASSERT_EQ(rShop.AddItem(&m_ShopSlot, 1, 2), 1);
    EventTranslator translator;
    translator.m_nShiftHeld = 1;

    Press(rShop, kLeftPress, 1, 2);
    SControl* pPanel = Find(kTextEntryPanel);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->IsVisible(), 1) << "Shift asks for the amount first";
    EXPECT_TRUE(SentOfType(kMsgPurchase).empty());

    auto* pField = dynamic_cast<SEditableText*>(Find(kTextEntryField));
    ASSERT_NE(pField, nullptr);
    pField->SetInputText("7");
    r.OnControlEvent(kTextEntryOk, 0);
    const std::vector<std::vector<uint8_t>> v = SentOfType(kMsgPurchase);
    ASSERT_EQ(v.size(), 1u) << "the OK sends the kept purchase";
    ASSERT_EQ(v[0].size(), 24u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), kMerchant);
    EXPECT_EQ(GetMsgU16(v[0].data(), 14), 29) << "shop cell (1, 2): p = 11";
    EXPECT_EQ(GetMsgU16(v[0].data(), 16), 0) << "the first free cell of the shown bag page";
    EXPECT_EQ(GetMsgU16(v[0].data(), 18), 7) << "the typed amount";
    EXPECT_EQ(pPanel->IsVisible(), 0);
}

// ---- the scroll cast from a bag: 942 at once, the kept 883 from the timed commands ----

class FieldScrollCast : public FieldGridSeams, public testing::WithParamInterface<int32_t> {};

TEST_P(FieldScrollCast, TheUseGoesOutFiveSecondsAfterTheLeaveRequest) {
    constexpr int32_t kScroll = 1150;
    DefineItem(kScroll, GetParam());
    Record().m_aInventory[2] = Stack(kScroll, 2);
    Start();
    Press(Bag(0), kRightPress, 2, 0);
    const std::vector<std::vector<uint8_t>> vLeave = SentOfType(kMsgLeaveGame);
    ASSERT_EQ(vLeave.size(), 1u);
    EXPECT_EQ(GetMsgU32(vLeave[0].data(), 12), 1u);
    EXPECT_EQ(GetItemAmount(*Bag(0).PickItemWithOrigin(2, 0)->GetItem()), 1) << "the stack is lowered at once";

    Frame(kStart + 4999);
    EXPECT_TRUE(SentOfType(kMsgUseItem).empty()) << "the countdown still runs";
    Frame(kStart + 5001);
    const std::vector<std::vector<uint8_t>> vUse = SentOfType(kMsgUseItem);
    ASSERT_EQ(vUse.size(), 1u) << "the timed commands send the kept use";
    ASSERT_EQ(vUse[0].size(), 36u);
    EXPECT_EQ(GetMsgU32(vUse[0].data(), 12), 1u) << "from the bag";
    EXPECT_EQ(GetMsgU32(vUse[0].data(), 16), 2u) << "its slot";
    EXPECT_EQ(int16_t(GetMsgU16(vUse[0].data(), 28)), int16_t(m_pOwn->m_fX));
    EXPECT_EQ(int16_t(GetMsgU16(vUse[0].data(), 30)), int16_t(m_pOwn->m_fZ));
    Frame(kStart + 12000);
    EXPECT_TRUE(SentOfType(kMsgUseItem).empty()) << "once";
}

INSTANTIATE_TEST_SUITE_P(UseKinds, FieldScrollCast, testing::Values(11, 13),
                         [](const auto& info) { return "UseKind" + std::to_string(info.param); });

// ---- the portal item: the destination chosen in the list goes out with its use ----

TEST_F(FieldGridSeams, ThePortalItemLeavesWithTheChosenDestination) {
    constexpr int32_t kPortalScroll = 3433; // list page 1
    DefineItem(kPortalScroll, 195);
    Record().m_aInventory[2] = Stack(kPortalScroll, 2);
    KXFieldScene& r = Start();
    Press(Bag(0), kRightPress, 2, 0);
    SControl* pList = Find(kTeleportListWindow);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->IsVisible(), 1);

    r.OnControlEvent(kTeleportRows, 3);
    r.OnControlEvent(kTeleportOk, 0);
    const std::vector<std::vector<uint8_t>> vLeave = SentOfType(kMsgLeaveGame);
    ASSERT_EQ(vLeave.size(), 1u) << "OK leaves for the destination";
    EXPECT_EQ(GetMsgU32(vLeave[0].data(), 12), 1u);
    EXPECT_EQ(pList->IsVisible(), 0);
    EXPECT_EQ(GetItemAmount(*Bag(0).PickItemWithOrigin(2, 0)->GetItem()), 1);

    Frame(kStart + 5001);
    const std::vector<std::vector<uint8_t>> vUse = SentOfType(kMsgUseItem);
    ASSERT_EQ(vUse.size(), 1u);
    EXPECT_EQ(GetMsgU32(vUse[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(vUse[0].data(), 16), 2u);
    EXPECT_EQ(GetMsgU16(vUse[0].data(), 32), 4) << "row 3 + 1";
    EXPECT_EQ(int16_t(GetMsgU16(vUse[0].data(), 28)), fieldroad::kStartX);
    EXPECT_EQ(int16_t(GetMsgU16(vUse[0].data(), 30)), fieldroad::kStartY);
}

// ---- a skill cast from the skill list ----

TEST_F(FieldGridSeams, ASkillFromTheSkillListEndsTheAutomaticAttack) {
    DefineSkill();
    KXFieldScene& r = Start();
    KXHuman* pOther = AddOther(300);
    r.m_bAutoAttack = 1;
    r.m_pAttackTarget = pOther; // the attack the player started on the other character
    Frame(kStart + 100);
    Sent();
    Press(SkillList(), kRightPress, 0, 0);
    ASSERT_EQ(SentAttacks().size(), 1u) << "the skill is cast";
    EXPECT_EQ(static_cast<KXHuman*>(r.m_pAttackTarget), nullptr);
    Frame(kStart + 3000);
    Frame(kStart + 6000);
    EXPECT_TRUE(SentAttacks().empty()) << "no attack repeats on the old target";
}

// The refine level the equipment refresh keeps shortens the skill list's cooldown, and the list's cast is
// the one whose cooldown the skill bar shows.
TEST_F(FieldGridSeams, TheSkillListCastSharesTheCooldownOfTheSceneAndItsRefineLevel) {
    DefineSkill();
    ItemSlot weapon{};
    weapon.m_nItemCode = 1201;
    weapon.m_aEffects[0] = ItemEffectPair{uint8_t(kEffectRefine), 9};
    Record().m_aEquipment[4] = weapon;
    m_pManager->m_abySkillBar[0] = kSkill;
    Start();
    Frame(kStart + 100); // the first frame rebuilds the own model and refreshes the refine level
    Sent();
    Press(SkillList(), kRightPress, 0, 0);
    ASSERT_EQ(SentAttacks().size(), 1u);

    Frame(kStart + 100 + 2500);
    ASSERT_NE(m_pScene->m_pSkillBarGrid, nullptr);
    SGridControlItem* pBarItem = m_pScene->m_pSkillBarGrid->PickItemAt(0, 0);
    ASSERT_NE(pBarItem, nullptr) << "the bar shows the skill";
    EXPECT_NEAR(pBarItem->m_fReadiness, 0.5f, 0.01f) << "half of the five seconds";

    SetClock(kStart + 100 + 3999);
    Press(SkillList(), kRightPress, 0, 0);
    EXPECT_TRUE(SentAttacks().empty()) << "four seconds with refine level 9";
    SetClock(kStart + 100 + 4000);
    m_pScene->m_pControlContainer->OnMouseEvent(0x205, 0, 0, 0); // the right button goes up
    Press(SkillList(), kRightPress, 0, 0);
    EXPECT_EQ(SentAttacks().size(), 1u);
}

// ---- the zone word: the skill tooltip and the status panel value with one sky state ----

TEST_F(FieldGridSeams, TheSkillTooltipShowsTheStatusPanelsValueUnderTheSky) {
    DefineSkill();
    m_pManager->m_abySkillBar[0] = kSkill;
    m_pManager->m_bySkillBarSlot = 0;
    KXFieldScene& r = Start();
    std::vector<uint8_t> vSky = scenetest::MakeMessage(395, 0, 16);
    SetMsgU32(vSky.data(), 12, 2);
    m_pManager->DispatchPacket(395, vSky.data());
    ASSERT_EQ(g_nSkyState, 2);
    r.RefreshStatusPanel(0);
    auto* pValue = dynamic_cast<SText*>(Find(65735));
    ASSERT_NE(pValue, nullptr);
    const std::string strValue = pValue->GetText();
    ASSERT_NE(strValue, "0");

    SGridControl& rList = SkillList();
    rList.OnMouseEvent(0x200, 0, int(rList.m_fX + 2.0f), int(rList.m_fY + 2.0f));
    std::string strLines;
    for (SText* pLine : g_ItemTooltip.m_apTooltipLines) {
        if (pLine != nullptr) {
            strLines += std::string(pLine->GetText()) + "|";
        }
    }
    ASSERT_NE(strLines.find("|"), std::string::npos) << "the layout has the tooltip lines";
    EXPECT_NE(strLines.find("( " + strValue + " )"), std::string::npos) << strLines;
}

// ---- the quest tracker moves out from under the affect icons ----

TEST_F(FieldGridSeams, TheQuestTrackerMovesBelowTheShownAffectIcons) {
    KXFieldScene& r = Start();
    ASSERT_NE(g_pQuestTrackerPanel, nullptr);
    ASSERT_NE(g_pQuestTrackerList, nullptr);
    SPanel* pIcon = r.m_apAffectIcon[0];
    ASSERT_NE(pIcon, nullptr);
    // An icon shown over the tracker list, as the affect row places it.
    const Vector2 vParent = GetAncestorOffset(pIcon);
    pIcon->SetVisible(1);
    pIcon->m_fWidth = 20.0f;
    pIcon->m_fHeight = 30.0f;
    pIcon->m_fX = g_pQuestTrackerPanel->m_fX + g_pQuestTrackerList->m_fX - vParent.x;
    pIcon->m_fY = g_fQuestTrackerBaseY + g_pQuestTrackerList->m_fY - vParent.y;
    r.RunTimedCommands(kStart + 10);
    EXPECT_GT(g_pQuestTrackerPanel->m_fY, g_fQuestTrackerBaseY) << "the tracker moves down";
    pIcon->SetVisible(0);
    r.RunTimedCommands(kStart + 20);
    EXPECT_EQ(g_pQuestTrackerPanel->m_fY, g_fQuestTrackerBaseY) << "and back when no icon covers it";
}

// ---- the day notice ends the repeated day query ----

TEST_F(FieldGridSeams, TheServerDateEndsTheDayQueryOfEveryAffectMessage) {
    Start();
    auto Affects = [&] {
        std::vector<uint8_t> v = scenetest::MakeMessage(953, uint16_t(m_pOwn->m_nValue), 12 + 32 * 8);
        m_pManager->DispatchPacket(953, v.data());
    };
    auto DayQueries = [&] {
        size_t n = 0;
        for (const std::vector<uint8_t>& m : SentOfType(kMsgChatCommand)) {
            n += std::memcmp(m.data() + 12, "day", 4) == 0 ? 1 : 0;
        }
        return n;
    };
    Affects();
    EXPECT_EQ(DayQueries(), 1u) << "no date yet";
    std::vector<uint8_t> vDate = scenetest::MakeMessage(257, 0, 140);
    std::memcpy(vDate.data() + 12, "!#24123", 7);
    m_pManager->DispatchPacket(257, vDate.data());
    EXPECT_EQ(m_pScene->m_nServerYear, 24);
    EXPECT_EQ(m_pScene->m_nServerDayOfYear, 123);
    SetClock(kStart + 1000);
    Affects();
    SetClock(kStart + 2000);
    Affects();
    EXPECT_EQ(DayQueries(), 0u) << "the date is known";
    SetClock(kStart + 3601001);
    Affects();
    EXPECT_EQ(DayQueries(), 1u) << "an hour after the last query it goes again";
}

} // namespace
