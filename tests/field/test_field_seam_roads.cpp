// Values that one side of the field writes and another reads, each shown on the field's real start: the
// server's messages go through the object manager's dispatch and the mouse through the scene's handler.
// The area boss taken from its creation, the chat-mode confirmations and the chat filter, the own mount's
// status panel, a press on a merchant, the allied guild across the character select, the skill-book
// seller, the crafting windows' close and the quest subject list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_mount.h"
#include "core/msg_header.h"
#include "field/field_mount_display.h"
#include "field/field_text_tables.h"
#include "field_started_fixture.h"
#include "fieldinput/field_create_human.h"
#include "fieldinput/field_window_controls.h"
#include "rules/item_defs.h"
#include "scenes/scenes_messages.h"
#include "scenes/select_char_scene.h"
#include "ui/s_list_box.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using fieldroad::StartedFieldTest;

constexpr uint16_t kChatCommand = 820;
constexpr uint16_t kGuildWords = 936;
constexpr uint16_t kNpcShopList = 380;
constexpr uint16_t kCloseCraftWindows = 935;
// A screen point over the field with no control of the sample layout.
constexpr int32_t kFreeX = 500;
constexpr int32_t kFreeY = 200;
// A look item of our own for the created characters; its definition is the test's.
constexpr int kLookCode = 260;

class FieldSeamRoads : public StartedFieldTest {
protected:
    void SetUp() override {
        StartedFieldTest::SetUp();
        std::memcpy(&m_savedLook, &GetItemDef(kLookCode), sizeof(ItemDef));
    }
    void TearDown() override {
        std::memcpy(&GetItemDef(kLookCode), &m_savedLook, sizeof(ItemDef));
        StartedFieldTest::TearDown();
    }
    void Dispatch(const std::vector<uint8_t>& v) { m_pManager->DispatchPacket(GetMsgU16(v.data(), 4), v.data()); }
    // The look item gives the body of the item class (effect 18) and part 0's mesh.
    static void DefineLook(int16_t nClass, int16_t nMesh) {
        ItemDef& r = GetItemDef(kLookCode);
        std::memset(&r, 0, sizeof(r));
        r.m_aEffects[0] = {18, nClass};
        r.m_nMeshNumber = nMesh;
    }
    // A character entering view two cells east of the start cell with the score flags byte given.
    std::vector<uint8_t> Creation(uint16_t wId, uint8_t byFlags) const {
        using namespace createhuman;
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_CreateHumanFull, 0, kCreateHumanFullMinSize);
        SetMsgU16(v.data(), kCellX, uint16_t(fieldroad::kStartX + 2));
        SetMsgU16(v.data(), kCellY, uint16_t(fieldroad::kStartY));
        SetMsgU16(v.data(), kId, wId);
        std::memcpy(v.data() + kName, "Someone", 7);
        SetMsgU16(v.data(), kAppearance, uint16_t(kLookCode));
        SetMsgU16(v.data(), kScore, 12);
        v[kFlags] = byFlags;
        SetMsgU32(v.data(), kScore + 16, 800);
        SetMsgU32(v.data(), kScore + 24, 700);
        SetMsgU16(v.data(), kMovementStat, 100);
        return v;
    }
    KXHuman* Character(int32_t nId) const { return dynamic_cast<KXHuman*>(m_pManager->FindObjectByValue(nId)); }
    static std::vector<uint8_t> ServerText(const char* szText) {
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_ServerText, 0, 12 + kServerTextBytes);
        std::memcpy(v.data() + 12, szText, std::strlen(szText));
        return v;
    }
    // A chat command line from a sender who is not in view.
    static std::vector<uint8_t> ChatCommand(const char* szText) {
        std::vector<uint8_t> v = scenetest::MakeMessage(kChatCommand, 500, 286);
        std::memcpy(v.data() + 12, "Far", 3);
        std::memcpy(v.data() + 28, szText, std::strlen(szText));
        return v;
    }
    int32_t ChatRows() const { return m_pScene->m_pChatList != nullptr ? m_pScene->m_pChatList->GetItemCount() : -1; }
    // Whether the chat command line reaches the chat list.
    bool ChatLineShows(const char* szText) {
        const int32_t nBefore = ChatRows();
        Dispatch(ChatCommand(szText));
        return ChatRows() > nBefore;
    }
    bool Shown(int32_t nId) {
        SControl* p = Find(nId);
        return p != nullptr && p->IsVisible() != 0;
    }

    ItemDef m_savedLook{};
};

// ---- the area boss ----

TEST_F(FieldSeamRoads, TheCreatedGiantBodyIsTheAreaBossThatTheServersNoticeEnds) {
    DefineLook(56, 0);
    Dispatch(Creation(1500, 0x40));
    KXHuman* pBoss = Character(1500);
    ASSERT_NE(pBoss, nullptr);
    ASSERT_TRUE(pBoss->IsGiantBody());
    EXPECT_EQ(m_pScene->m_nAreaBossId, 1500) << "the thunder area's gates and portal stop read it";

    Dispatch(ServerText("_!!#E the guardian falls"));
    EXPECT_EQ(pBoss->m_Score.m_nHp, 0);
    EXPECT_EQ(pBoss->m_bDead, 1);
    EXPECT_EQ(m_pScene->m_nAreaBossId, 0);
}

TEST_F(FieldSeamRoads, AnotherBodyIsNoAreaBoss) {
    DefineLook(56, 3); // the giant's class with another face mesh
    Dispatch(Creation(1501, 0x40));
    ASSERT_NE(Character(1501), nullptr);
    EXPECT_EQ(m_pScene->m_nAreaBossId, 0);
}

// ---- chat modes: the confirmation flips the buttons the filter reads ----

TEST_F(FieldSeamRoads, TheServersChatModeConfirmationSwitchesTheLinesOfThatMode) {
    ASSERT_NE(m_pScene->m_pChatList, nullptr);
    ASSERT_NE(Find(65680), nullptr);
    ASSERT_NE(Find(65678), nullptr);
    EXPECT_TRUE(ChatLineShows("-a whisper"));
    EXPECT_TRUE(ChatLineShows("@a guild line"));

    Dispatch(ServerText("Whisper : Off"));
    EXPECT_FALSE(ChatLineShows("-a whisper"));
    EXPECT_TRUE(ChatLineShows("@a guild line")) << "only the confirmed mode";
    Dispatch(ServerText("Guild Chatting : Off"));
    EXPECT_FALSE(ChatLineShows("@a guild line"));
    Dispatch(ServerText("Whisper : On"));
    EXPECT_TRUE(ChatLineShows("-a whisper"));
    Dispatch(ServerText("Guild Chatting : On"));
    EXPECT_TRUE(ChatLineShows("@a guild line"));
}

TEST_F(FieldSeamRoads, EachConfirmationFlipsItsOwnButtonPair) {
    struct Row {
        const char* szText;
        int32_t nButton;
        int32_t nPartner; // 0 none
    };
    const Row aRows[] = {{"Whisper : Off", 65680, 65676},
                         {"Citizen Chatting : Off", 65679, 65675},
                         {"Guild Chatting : Off", 65678, 65674},
                         {"Kingdom Chatting : Off", 131074, 0}};
    for (const Row& r : aRows) {
        auto* pButton = dynamic_cast<SButton*>(Find(r.nButton));
        ASSERT_NE(pButton, nullptr) << r.szText;
        const int32_t bBefore = pButton->m_bSelected;
        Dispatch(ServerText(r.szText));
        EXPECT_EQ(pButton->m_bSelected, bBefore != 0 ? 0 : 1) << r.szText;
        if (auto* pPartner = dynamic_cast<SButton*>(Find(r.nPartner))) {
            EXPECT_EQ(pPartner->m_bSelected, pButton->m_bSelected != 0 ? 0 : 1) << r.szText;
        }
    }
    EXPECT_EQ(m_pScene->m_bChatMode65679, 0);
}

// ---- a press on a merchant ----

TEST_F(FieldSeamRoads, APressOnAMerchantIsTakenAndStartsNoWalk) {
    DefineLook(101, 0);
    Dispatch(Creation(1600, 0x41)); // facing 4, kind 1: a merchant
    KXHuman* pMerchant = Character(1600);
    ASSERT_NE(pMerchant, nullptr);
    // The hover test names the character under the mouse.
    m_pScene->m_pSelectedTarget = pMerchant;
    Sent();
    EXPECT_EQ(m_pScene->OnMouseEvent(0x201, 0, kFreeX, kFreeY), 1) << "the merchant takes the press";
    EXPECT_EQ(m_pScene->m_bStraightWalk, 0);
    EXPECT_TRUE(Sent().empty()) << "no move request";
    // The same body of kind 5 leaves the press to the ground.
    Dispatch(Creation(1601, 0x45));
    KXHuman* pOther = Character(1601);
    ASSERT_NE(pOther, nullptr);
    m_pScene->m_pSelectedTarget = pOther;
    SetClock(60000);
    m_pScene->m_pSelectedTarget = pOther;
    EXPECT_EQ(m_pScene->OnMouseEvent(0x201, 0, kFreeX, kFreeY), 0);
    m_pScene->m_pSelectedTarget = nullptr;
}

// ---- the allied guild ----

TEST_F(FieldSeamRoads, TheAlliedGuildEndsWithTheCharacterThatLeaves) {
    std::vector<uint8_t> v = scenetest::MakeMessage(kGuildWords, 0, 24);
    SetMsgU32(v.data(), 12, 0x21);
    SetMsgU16(v.data(), 20, 0x42);
    Dispatch(v);
    ASSERT_EQ(m_pManager->m_nAllyGuildWord, 0x42);
    KXSelectCharScene select;
    EXPECT_EQ(m_pManager->m_nAllyGuildWord, 0) << "the next character spares no guild of the last one";
}

// ---- the own mount on the status panel ----

TEST_F(FieldSeamRoads, TheOwnMountFillsTheStatusPanelsMountBarAndTexts) {
    auto* pBar = dynamic_cast<SProgressBar*>(Find(65625));
    auto* pValue = dynamic_cast<SText*>(Find(65618));
    auto* pMaximum = dynamic_cast<SText*>(Find(65619));
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pValue, nullptr);
    ASSERT_NE(pMaximum, nullptr);
    CharacterRecord& r = Record();
    r.m_aEquipment[14] = ItemSlot{};
    r.m_aEquipment[14].m_nItemCode = 2960; // a fixed ride: its ride value is its own effect
    r.m_aEquipment[14].m_aEffects[0] = {80, 90};
    m_pOwn->ApplyCharacterRecord(r);
    EXPECT_EQ(m_pOwn->m_bMounted, 1);
    ASSERT_TRUE(m_pOwn->m_pExtraBar);
    EXPECT_EQ(pBar->m_nMaximum, m_pOwn->m_pExtraBar->m_nMaximum) << "the character's own mount bar says the same";
    EXPECT_GT(pBar->m_nMaximum, 1);
    EXPECT_EQ(pBar->m_nValue, 90);
    EXPECT_EQ(std::string(pValue->GetText()), "90");
    EXPECT_EQ(std::string(pMaximum->GetText()), std::to_string(pBar->m_nMaximum));

    r.m_aEquipment[14] = ItemSlot{};
    r.m_aEquipment[14].m_nItemCode = 2365; // a pet mount without HP: no ride left
    m_pOwn->ApplyCharacterRecord(r);
    EXPECT_EQ(m_pOwn->m_bMounted, 0);
    EXPECT_EQ(pBar->m_nValue, 0);
    EXPECT_EQ(std::string(pValue->GetText()), "0");
    EXPECT_EQ(std::string(pMaximum->GetText()), "0");
    g_FieldMountDisplay.m_bMountSpent = 0;
}

// ---- windows opened and closed by the server's lists ----

TEST_F(FieldSeamRoads, ASkillBookListOpensTheSkillSeller) {
    ASSERT_NE(Find(65602), nullptr);
    ASSERT_FALSE(Shown(65602));
    std::vector<uint8_t> v = scenetest::MakeMessage(kNpcShopList, 0, 236);
    SetMsgU32(v.data(), 12, 3); // the skill-book kind
    Dispatch(v);
    EXPECT_TRUE(Shown(65602));
    EXPECT_TRUE(Shown(65567)) << "the skill window beside it";
}

TEST_F(FieldSeamRoads, TheCraftingCloseClosesTheCombineAndMixWindows) {
    for (int32_t nId : {65857, 6432}) {
        ASSERT_NE(Find(nId), nullptr) << nId;
    }
    m_pScene->ShowEightSlotCombineWindow(1);
    ASSERT_TRUE(Shown(65857));
    Dispatch(scenetest::MakeMessage(kCloseCraftWindows, 0, 12));
    EXPECT_FALSE(Shown(65857));
    m_pScene->ShowThreeSlotCombineWindow(1);
    m_pScene->ShowItemMixWindow(1);
    ASSERT_TRUE(Shown(6432));
    Dispatch(scenetest::MakeMessage(kCloseCraftWindows, 0, 12));
    EXPECT_FALSE(Shown(6432));
    EXPECT_FALSE(Shown(81921));
}

// ---- the quest subject list ----

TEST_F(FieldSeamRoads, TheQuestGuideOnItsTileOpensTheQuestSubjectList) {
    ASSERT_NE(Find(kTeleportWindowId), nullptr);
    auto* pList = dynamic_cast<SListBox*>(Find(kTeleportListId));
    ASSERT_NE(pList, nullptr);
    DefineLook(101, 0);
    Dispatch(Creation(1700, 0x47)); // facing 4, kind 7
    KXHuman* pGuide = Character(1700);
    ASSERT_NE(pGuide, nullptr);
    pGuide->m_sFaceCode = 63;
    m_pOwn->SetPosition(16 * 128 + 64, m_pOwn->m_fHeight, 16 * 128 + 64);
    m_pScene->m_pSelectedTarget = pGuide;
    SetClock(60000);
    m_pScene->OnMouseEvent(0x202, 0, kFreeX, kFreeY);
    EXPECT_EQ(m_pScene->m_bQuestSubjectListShown, 1);
    EXPECT_TRUE(Shown(kTeleportWindowId));
    EXPECT_GT(pList->GetItemCount(), 0) << "the rows of the quest subject files";
    // The window's cancel gives the list up again.
    m_pScene->OnControlEvent(windowcontrols::kTeleportCancelId, 0);
    EXPECT_EQ(m_pScene->m_bQuestSubjectListShown, 0);
    EXPECT_FALSE(Shown(kTeleportWindowId));
    m_pScene->m_pSelectedTarget = nullptr;
}

} // namespace
