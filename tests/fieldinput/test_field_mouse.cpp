// The field's mouse handler with fake picking: the gates in their order (lock, 1000 ms guard, travel, data
// fault, modal slots with the confirm codes 601 and 927, sitting, forced move, fixed speed, click block, the
// dead and the view), the revive prompts, the whisper, the walk flag of the right click, the player menu,
// held items, the stand-up emote, the straight walk and the long press's time.
#include <cstring>
#include <functional>
#include <string>

#include "core/event_translator.h"
#include "field/field_request_state.h"
#include "fieldtools/chat_link_preview.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "rules/map_attribute.h"
#include "skill_use_fixture.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"

namespace fieldtest {
namespace {

// Sends single mouse messages into the scene's OnMouseEvent and judges it by the value it returns,
// the messages that went out and the fields it changed. The fixture builds a world with one
// target, replaces the ground pick with a hook that answers g_vPick, and empties the outgoing
// messages before a test starts. A test arranges its state, sets the ground point with PickAt
// where it matters, and then calls Click. The larger groups are tables whose rows carry the
// expected outcome, some with a small function that changes the fixture just before the click.
constexpr uint32_t kMove = 0x200;
constexpr uint32_t kLeftDown = 0x201;
constexpr uint32_t kLeftUp = 0x202;
constexpr uint32_t kRightDown = 0x204;
constexpr uint32_t kRightUp = 0x205;
// These two are bits of the key mask that travels with a message, as MK_SHIFT and MK_CONTROL do in
// Win32, so they can be combined. The values above are whole message numbers and cannot.
constexpr uint32_t kShift = 0x4;
constexpr uint32_t kCtrl = 0x8;
constexpr int32_t kSkill = 10;
constexpr int32_t kPlayerId = 5;
// Inside the 1024 x 768 view and away from every control the tests add.
constexpr int32_t kViewX = 500;
constexpr int32_t kViewY = 300;

// The hook installed by SetUp captures nothing, so the point it returns and the count of its calls
// live here. SetUp resets both, which keeps one test's pick out of the next.
Vector3 g_vPick{};
int g_nPicks = 0;

// The accessors are public, and Now and SetAttribute are republished, because the functions in the
// case tables are not members of the fixture and could not reach protected names.
class Mouse : public SkillUseTest {
public:
    using HuntTest::Now;
    using HuntTest::SetAttribute;
    KXFieldScene& Scene() { return *m_pScene; }
    KXHuman& Me() { return *m_pOwn; }
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }
    ObjectManager& Manager() { return *m_pManager; }
    SMessageBox& Confirm() { return *m_pScene->GetConfirmBox(); }
    // The id is set before the panel joins the container. The panel comes back to the caller so
    // that a test can also place it in a modal slot or move it.
    SControl* AddPanel(int32_t nId, int32_t bShown) {
        auto* p = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0);
        p->SetControlId(nId);
        p->SetVisible(bShown);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    KXHuman* Target() { return m_pTarget; }
    // The ground under the mouse, relative to the own cell's middle.
    static void PickAt(float fDx, float fDz, float fHeight = 0.0f) {
        // An offset of 2 lands on own cell + 2.5, the middle of the cell two further on. Whole
        // offsets therefore keep clear of cell borders, and a truncated coordinate gives exactly
        // the own cell plus the offset.
        g_vPick = Vector3{kOwnX + 0.5f + fDx, fHeight, kOwnY + 0.5f + fDz};
    }
    // The defaults describe a plain click inside the view, so a test names only what differs. The
    // time is read from the timer before the message goes in, and tests compare stamped times with
    // Now() for equality.
    int Click(uint32_t uMessage, uint32_t uKeys = 0, int32_t nX = kViewX, int32_t nY = kViewY) {
        m_pTimer->GetServerTime();
        return m_pScene->OnMouseEvent(uMessage, uKeys, nX, nY);
    }
    // Messages of one type sent since the last call.
    std::vector<std::vector<uint8_t>> SentType(uint16_t wType) { return SentOfType(wType); }

protected:
    void SetUp() override {
        SkillUseTest::SetUp();
        MakeDevice(1024, 768);
        DefineSkill(kSkill, 1, 3, 2, 10, 1, 1);
        SelectSkill(kSkill);
        // Six cells east is out of the skill's reach, which the tests of the right click's
        // approach count on.
        m_pTarget = AddCharacter(kTargetId, kOwnX + 6, kOwnY);
        m_pGroundItem->m_bHovered = 0; // the ground item answers 0
        GiveGround();
        g_nPicks = 0;
        PickAt(2.0f, 2.0f);
        // Counting the calls shows whether a message got as far as the pick, even when the handler
        // returns the same value either way.
        m_pScene->m_pfnPickGround = [](KXFieldScene&) {
            ++g_nPicks;
            return g_vPick;
        };
        // With the clock at 200000, a zero here means the last click lies 200000 ms back, far past
        // the 1000 ms guard. A test that wants the guard sets its own time.
        m_pScene->m_dwLastClickActionTime = 0;
        m_pScene->m_dwPortalRequestTime = 0;
        g_pCursor = &m_Cursor;
        SetNow(200000);
        // Reading the messages also empties the list, so whatever the set-up sent cannot spoil a
        // later check that nothing was sent.
        Sent();
    }
    void TearDown() override {
        // Tests lend the cursor items that live on their own stack, and those are gone by now. The
        // pointer is dropped before the rest is torn down.
        m_Cursor.m_pCarried = nullptr;
        g_pCursor = nullptr;
        // This global outlives the fixture. SetUp puts the clock back to 200000, so a value of
        // 194001 left by the lock case would lock the next test's clicks as well.
        g_dwLeaveRequestTime = 0;
        g_nLastOwnMoveType = 0;
        m_pScene->m_pfnPickGround = nullptr;
        // The whisper tests point this at an edit box on their stack, which no longer exists here.
        // It has to be cleared before the base class takes the scene down.
        m_pScene->m_pChatEditBox = nullptr;
        SkillUseTest::TearDown();
    }

    KXHuman* m_pTarget = nullptr;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 10.0f, 10.0f};
};

// ---- the gates ----

struct GateCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest demands. The same goes for the other tables.
    const char* szName;
    std::function<void(Mouse&)> fnArrange;
    int nResult;
    bool bPicked;     // the ground was picked (step 12 reached)
    bool bPressTaken; // the press time was taken (step 17 reached)
};

class MouseGates : public Mouse, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MouseGates, EachGateEndsTheMessageAtItsStep) {
    const GateCase& c = GetParam();
    // Inside the guard of the straight walk and with nothing picked: a plain press reaches the end with 0.
    Scene().m_pSelectedTarget = nullptr;
    // Runs after the common set-up, so a row can override anything set before it.
    c.fnArrange(*this);
    EXPECT_EQ(Click(kLeftDown), c.nResult);
    // The pick and the press time serve as two markers along the handler's path. Neither set means
    // an early gate ended the message, the pick alone means a gate after it did, and both mean the
    // press got past the click block.
    EXPECT_EQ(g_nPicks > 0, c.bPicked);
    EXPECT_EQ(Scene().m_dwLeftPressTime == Now(), c.bPressTaken);
    EXPECT_TRUE(Sent().empty());
}

// Rows with times come in pairs around a limit: the lock still holds at 5999 ms and is over at
// 6000, the click guard holds at 999 and is over at 1000. Travel answers 0 just as a plain press
// does, so only the two markers tell these rows apart.
const GateCase kGates[] = {
    {"APlainPressGoesThrough", [](Mouse&) {}, 0, true, true},
    {"TheLeaveRequestLocks", [](Mouse& t) { g_dwLeaveRequestTime = t.Now() - 5999; }, 1, false, false},
    {"TheLockEndsAfterSixSeconds", [](Mouse& t) { g_dwLeaveRequestTime = t.Now() - 6000; }, 0, true, true},
    {"AClickWithinASecondOfARequestIsSwallowed", [](Mouse& t) { t.Scene().m_dwLastClickActionTime = t.Now() - 999; }, 1,
     false, false},
    {"ASecondLaterItGoesOn", [](Mouse& t) { t.Scene().m_dwLastClickActionTime = t.Now() - 1000; }, 0, true, true},
    {"TravelGivesItAway", [](Mouse& t) { t.Scene().m_bTravelInProgress = 1; }, 0, false, false},
    {"ADataFaultKeepsIt", [](Mouse& t) { t.Scene().m_bCriticalDataError = 1; }, 1, false, false},
    {"AModalWindowKeepsIt",
     [](Mouse& t) { t.Scene().m_pControlContainer->m_apModalControls[3] = t.AddPanel(61234, 1); }, 1, false, false},
    {"AHiddenModalWindowDoesNot",
     [](Mouse& t) { t.Scene().m_pControlContainer->m_apModalControls[3] = t.AddPanel(61234, 0); }, 0, true, true},
    {"TheConfirmBoxAskingWith601LetsItThrough",
     [](Mouse& t) {
         t.Confirm().Ask("q", 601, nullptr);
         t.Confirm().SetVisible(1);
     },
     0, true, true},
    {"TheConfirmBoxAskingWith927LetsItThrough",
     [](Mouse& t) {
         t.Confirm().Ask("q", 927, nullptr);
         t.Confirm().SetVisible(1);
     },
     0, true, true},
    {"TheConfirmBoxAskingWithAnotherCodeKeepsIt",
     [](Mouse& t) {
         // One below 601, with the same box shown in the same way. It proves that the request code
         // lets the click through, not the box itself.
         t.Confirm().Ask("q", 600, nullptr);
         t.Confirm().SetVisible(1);
     },
     1, false, false},
    {"SittingKeepsIt", [](Mouse& t) { t.Me().m_nMotion = 12; }, 1, false, false},
    {"AForcedMoveKeepsItAfterThePick", [](Mouse& t) { t.Me().m_bForcedMove = 1; }, 1, true, false},
    {"AFixedSpeedWhileWalkingKeepsIt",
     [](Mouse& t) {
         // The flag alone does not stop a click, as the standing row shows. Motion 2 together with
         // it does.
         t.Me().m_bSpeedFixed = 1;
         t.Me().m_nMotion = 2;
     },
     1, true, false},
    {"AFixedSpeedStandingIsCleared", [](Mouse& t) { t.Me().m_bSpeedFixed = 1; }, 0, true, true},
    {"AClickBlockKeepsIt", [](Mouse& t) { t.Me().m_bClickBlock = 1; }, 1, true, false},
    {"TheDeadGoNoFurtherThanThePressTime",
     [](Mouse& t) {
         // No health and no item 769 would make this left press ask for a revive and return 1,
         // before the row could show how far the dead get.
         t.Record().m_nHp = 0;
         t.Record().m_aEquipment[13].m_nItemCode = 769; // no revive prompt
     },
     0, true, true},
};
INSTANTIATE_TEST_SUITE_P(Steps, MouseGates, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Mouse, OutsideTheViewOnlyThePressTimeIsTaken) {
    // The margin takes 100 pixels off the right of the 1024 wide view, so x = 924 is the first
    // column outside. The second click tests the other side, where x = 0 is outside too.
    g_pRenderDevice->m_nViewRightMargin = 100;
    // With a target six cells off, a right click that reached the skill use would set the pending
    // target. That makes the null check below meaningful.
    Scene().m_pSelectedTarget = Target();
    EXPECT_EQ(Click(kRightDown, 0, 1024 - 100, kViewY), 0);
    EXPECT_EQ(Click(kLeftDown, 0, 0, kViewY), 0);
    EXPECT_EQ(Scene().m_dwLeftPressTime, Now());
    EXPECT_EQ(Me().m_pPendingClickTarget.Get(), nullptr) << "the skill use was not reached";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Mouse, ThePressTimeIsTakenOnlyOnTheFirstPressAfterARelease) {
    Scene().m_pSelectedTarget = nullptr;
    const uint32_t uFirst = Now();
    Click(kLeftDown);
    // The presses fall at 200000, 200400 and 200800. The second must not replace the first time,
    // as a long press is measured from its start; the release in between lets the third one count.
    SetNow(uFirst + 400);
    Click(kLeftDown); // the held button's next press
    EXPECT_EQ(Scene().m_dwLeftPressTime, uFirst);
    Click(kLeftUp);
    SetNow(uFirst + 800);
    Click(kLeftDown);
    EXPECT_EQ(Scene().m_dwLeftPressTime, uFirst + 800);
}

TEST_F(Mouse, TheMousePositionIsKeptWhileItMovesOrNoButtonIsDown) {
    // The translator is not handed to the scene. That it exists is enough for the handler to read
    // the held button from it.
    EventTranslator input;
    Click(kMove, 0, 40, 50);
    EXPECT_EQ(Scene().m_nLastMouseX, 40);
    EXPECT_EQ(Scene().m_dwLastMouseMoveTime, Now());
    const uint32_t uThen = Now();
    input.m_nLeftButton = kButtonHeld;
    SetNow(uThen + 100);
    // Same position and button held, so the stored time must stay at the first move. One pixel
    // further, in the next click, is already a movement and takes the new time.
    Click(kLeftDown, 0, 40, 50);
    EXPECT_EQ(Scene().m_dwLastMouseMoveTime, uThen) << "held still: the time stays";
    Click(kLeftDown, 0, 41, 50);
    EXPECT_EQ(Scene().m_nLastMouseX, 41);
    EXPECT_EQ(Scene().m_dwLastMouseMoveTime, uThen + 100);
}

// ---- revive prompts ----

struct ReviveCase {
    const char* szName;
    std::function<void(Mouse&)> fnArrange;
    uint32_t uMessage;
    uint32_t uKeys;
    int nResult;
    int32_t nPromptCode; // -1: no prompt shown
    int32_t nSlot;       // the skill-bar slot afterwards
};

class RevivePrompts : public Mouse, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(RevivePrompts, TheDeadAskForTheRightRevive) {
    const ReviveCase& c = GetParam();
    Record().m_nHp = 0;
    // Placed before the row's own function runs, so that a row can overwrite slot 3 or put the
    // same skill in an earlier slot.
    Manager().m_abySkillBar[3] = 99;
    c.fnArrange(*this);
    EXPECT_EQ(Click(c.uMessage, c.uKeys), c.nResult);
    if (c.nPromptCode < 0) {
        EXPECT_EQ(Confirm().IsVisible(), 0);
    } else {
        EXPECT_EQ(Confirm().IsVisible(), 1);
        EXPECT_EQ(Confirm().GetRequestCode(), c.nPromptCode);
    }
    // A right-click prompt also selects the bar slot where skill 99 was found, 3 by default or 1
    // when an earlier one exists. Without that prompt the slot stays at 0.
    EXPECT_EQ(Manager().m_bySkillBarSlot, c.nSlot);
    EXPECT_TRUE(Attacks().empty());
}

// The number 99 has two uses here: in the functions it is the skill on the bar, in the fifth
// column the request code of the right click's prompt. The left press asks with code 11. A result
// of 1 with -1 means that the click was swallowed without a question.
const ReviveCase kRevives[] = {
    {"ARightClickWithSkill99OnTheBarAsks227", [](Mouse&) {}, kRightDown, 0, 1, 99, 3},
    {"WithoutSkill99TheClickIsSwallowed", [](Mouse& t) { t.Manager().m_abySkillBar[3] = 0xFF; }, kRightDown, 0, 1, -1,
     0},
    {"TheFirstSkill99Wins", [](Mouse& t) { t.Manager().m_abySkillBar[1] = 99; }, kRightDown, 0, 1, 99, 1},
    {"WithCtrlNoPromptAndTheDeadGetNothing", [](Mouse&) {}, kRightDown, kCtrl, 0, -1, 0},
    {"DeadByTheFlagToo",
     [](Mouse& t) {
         // Health is left above zero on purpose, so that the dead flag alone has to bring up the
         // prompt.
         t.Record().m_nHp = 10;
         t.Me().m_bDead = 1;
     },
     kRightDown, 0, 1, 99, 3},
    {"TheCharmInSlot13StopsThePrompts", [](Mouse& t) { t.Record().m_aEquipment[13].m_nItemCode = 769; }, kRightDown, 0,
     0, -1, 0},
    {"ALeftPressOutsideASafeZoneAsks27", [](Mouse&) {}, kLeftDown, 0, 1, 11, 0},
    {"InASafeZoneTheLeftPressIsSwallowed", [](Mouse& t) { t.SetAttribute(kOwnX, kOwnY, kAttributeSafeZone); },
     kLeftDown, 0, 1, -1, 0},
    {"InTheSafeZoneRectangleItAsks",
     [](Mouse& t) {
         // Cell 1036, 1773 carries the safe zone attribute, yet the press still asks, because the
         // rectangle is exempt from the safe zone rule. The next two rows leave it by its far
         // edges.
         t.Me().m_fX = 1036.5f;
         t.Me().m_fZ = 1773.5f;
         t.SetAttribute(1036, 1773, kAttributeSafeZone);
     },
     kLeftDown, 0, 1, 11, 0},
    {"TheRectanglesRightEdgeIsOutside",
     [](Mouse& t) {
         // Column 1088 already counts as outside, so the upper bound in x is exclusive and the
         // safe zone swallows the press again.
         t.Me().m_fX = 1088.5f;
         t.Me().m_fZ = 1700.5f;
         t.SetAttribute(1088, 1700, kAttributeSafeZone);
     },
     kLeftDown, 0, 1, -1, 0},
    {"TheRectanglesBottomEdgeIsOutside",
     [](Mouse& t) {
         // Row 1774 is outside while 1773 above was inside, which makes the upper bound in z
         // exclusive as well.
         t.Me().m_fX = 1040.5f;
         t.Me().m_fZ = 1774.5f;
         t.SetAttribute(1040, 1774, kAttributeSafeZone);
     },
     kLeftDown, 0, 1, -1, 0},
    {"ATransformedLookAsksNothing", [](Mouse& t) { t.Me().m_nTransformLook = 3; }, kLeftDown, 0, 0, -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Prompts, RevivePrompts, ::testing::ValuesIn(kRevives),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- whisper, skill, menu ----

TEST_F(Mouse, ShiftRightClickOnAPlayerStartsAWhisper) {
    SEditableText edit(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    Scene().m_pChatEditBox = &edit;
    KXHuman* pPlayer = AddCharacter(kPlayerId, kOwnX + 1, kOwnY);
    std::strcpy(pPlayer->m_szName, "Bobby");
    Scene().m_pSelectedTarget = pPlayer;
    EXPECT_EQ(Click(kRightDown, kShift), 1);
    // The text is a slash, the player's name and a blank, so the message can be typed straight
    // after it.
    EXPECT_EQ(std::string(edit.GetText()), "/Bobby ");
    EXPECT_EQ(Scene().m_dwLastSkillRequest, Now());
    EXPECT_EQ(g_nPicks, 0) << "nothing walks";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Mouse, ShiftRightClickOnAMonsterIsTheSkillWithoutWalking) {
    SEditableText edit(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    Scene().m_pChatEditBox = &edit;
    // Same keys and button as for the player, but the target is a monster. The edit box must stay
    // empty, and Shift must keep the character from approaching a target that is out of reach.
    Scene().m_pSelectedTarget = Target();
    Click(kRightDown, kShift);
    EXPECT_EQ(std::string(edit.GetText()), "");
    EXPECT_EQ(Me().m_pPendingClickTarget.Get(), nullptr);
}

struct WalkFlagCase {
    const char* szName;
    uint32_t uKeys;
    bool bApproach;
};
class RightClickWalkFlag : public Mouse, public ::testing::WithParamInterface<WalkFlagCase> {};

TEST_P(RightClickWalkFlag, ARightClickOutOfReachWalksUnlessShiftIsHeld) {
    Scene().m_pSelectedTarget = Target();
    PickAt(6.0f, 0.0f);
    Click(kRightDown, GetParam().uKeys);
    EXPECT_EQ(Me().m_pPendingClickTarget.Get() == Target(), GetParam().bApproach);
    // The target stands at own cell + 6 and the walk goes to own cell + 3. The approach stops
    // short of the target and does not use its cell or the picked point.
    EXPECT_EQ(Scene().m_nWalkTargetX == kOwnX + 3, GetParam().bApproach);
    EXPECT_TRUE(Attacks().empty());
}
const WalkFlagCase kWalkFlags[] = {{"Plain", 0, true}, {"Shift", kShift, false}};
INSTANTIATE_TEST_SUITE_P(Flags, RightClickWalkFlag, ::testing::ValuesIn(kWalkFlags),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Mouse, CtrlRightReleaseOpensThePlayerMenuUnlessTheDotIsFriendly) {
    KXHuman* pPlayer = AddCharacter(kPlayerId, kOwnX + 1, kOwnY);
    Scene().m_pSelectedTarget = pPlayer;
    // Green marks a friendly player. The handler returns 1 in both halves of this test, so the
    // menu's target id is what tells a refusal from an opened menu.
    pPlayer->m_dwMapDotColour = 0x8800FF00;
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, 0);
    pPlayer->m_dwMapDotColour = 0x88FF0000;
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, kPlayerId);
}

// The colour the release tests is the highlight the frame chose for the target: a player keeping a shop
// (an owner text) is lit green and gets no player menu; once the shop is closed the frame lights it white.
TEST_F(Mouse, CtrlRightReleaseOnAShopOwnerTheFrameLitGreenOpensNoMenu) {
    KXHuman* pPlayer = AddCharacter(kPlayerId, kOwnX + 1, kOwnY);
    pPlayer->m_pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    std::snprintf(pPlayer->m_szShopTitle, sizeof(pPlayer->m_szShopTitle), "%s", "Cheap swords");
    Scene().m_pSelectedTarget = pPlayer;
    Scene().m_pAttackTarget = pPlayer;
    // The frame's light step, on no ground tile (the fixture's ground is only a token for the clicks).
    const auto Light = [&] {
        // The ground is taken away for the light step alone and put back at once, since the clicks
        // that follow need it.
        KXGround* pToken = Scene().m_pCurrentGround;
        Scene().m_pCurrentGround = nullptr;
        pPlayer->UpdateModelLighting();
        Scene().m_pCurrentGround = pToken;
    };
    Light();
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, 0);
    // An empty title closes the shop, but the release looks at the stored highlight. Without a
    // second light step the player would still be green and the menu would stay shut.
    pPlayer->m_szShopTitle[0] = '\0';
    Light();
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, kPlayerId);
    Scene().m_pAttackTarget = nullptr;
}

TEST_F(Mouse, CtrlRightReleaseOpensNoMenuOnAPlayerWhoseMenuFlagIsClear) {
    KXHuman* pPlayer = AddCharacter(kPlayerId, kOwnX + 1, kOwnY);
    Scene().m_pSelectedTarget = pPlayer;
    pPlayer->m_dwMapDotColour = 0x88FF0000;
    // The red dot would allow the menu, so the refusal can come from this flag alone. Setting it
    // to 1 below opens the menu with nothing else changed.
    pPlayer->m_nPickState = 0;
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, 0);
    EXPECT_EQ(Scene().m_bPlayerMenuOpened, 0);
    pPlayer->m_nPickState = 1;
    EXPECT_EQ(Click(kRightUp, kCtrl), 1);
    EXPECT_EQ(Scene().m_nPlayerMenuTargetId, kPlayerId);
}

// ---- the left button ----

TEST_F(Mouse, ALeftReleaseEndsTheStraightWalkAndGoesToThePickedCharacter) {
    Scene().m_bStraightWalk = 1;
    Scene().m_bLeftReleased = 0;
    Scene().m_pSelectedTarget = nullptr;
    // The answer is 1 even though nothing is selected, so the result does not say whether a
    // character was under the mouse.
    EXPECT_EQ(Click(kLeftUp), 1); // the picked-character click answers 1
    EXPECT_EQ(Scene().m_bStraightWalk, 0);
    EXPECT_EQ(Scene().m_bLeftReleased, 1);
}

TEST_F(Mouse, AnInvisibleCharactersReleaseStopsThere) {
    Me().m_bInvisible = 1;
    // Set as a marker: the picked-character click would clear it, so finding it still set proves
    // that the release ended earlier.
    Scene().m_bFrameClickLatch = 1;
    EXPECT_EQ(Click(kLeftUp), 1);
    EXPECT_EQ(Scene().m_bFrameClickLatch, 1) << "the picked-character click was not reached";
}

TEST_F(Mouse, ALeftPressOnAClickableNpcIsTaken) {
    KXHuman* pNpc = AddCharacter(1500, kOwnX + 1, kOwnY);
    pNpc->m_Score.m_byFlags = 0x41;
    Scene().m_pSelectedTarget = pNpc;
    PickAt(0.0f, 20.0f); // would walk straight ahead if the NPC did not take it
    EXPECT_EQ(Click(kLeftDown), 1);
    EXPECT_EQ(Scene().m_bStraightWalk, 0);
    EXPECT_TRUE(Attacks().empty());
}

// The result is 1 both for an item that is kept and for one that is dropped, so bDropAsked, the
// presence of a message of type 626, separates the two.
struct HeldCase {
    const char* szName;
    int16_t nItem;
    int32_t bInventory;
    uint32_t uKeys;
    int nResult;
    bool bDropAsked;
};
class HeldItems : public Mouse, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldItems, AHeldItemIsDroppedOverTheInventoryUnlessItIsASkillItem) {
    const HeldCase& c = GetParam();
    AddPanel(589832, c.bInventory);
    auto* pGrid = new SGridControl(-1, 8, 5, 0, 0, 160, 256, 0);
    pGrid->SetControlId(66000);
    Scene().m_pControlContainer->AddControl(pGrid);
    ItemSlot item{};
    item.m_nItemCode = c.nItem;
    SGridControlItem carried(pGrid, &item, 0.0f, 0.0f, 0);
    m_Cursor.m_pCarried = &carried;
    Scene().m_pSelectedTarget = nullptr;
    // Twenty cells straight ahead would start the straight walk for an empty hand. That no walk
    // starts is therefore due to the held item, even with the inventory closed.
    PickAt(0.0f, 20.0f);
    EXPECT_EQ(Click(kLeftDown, c.uKeys), c.nResult);
    EXPECT_EQ(!SentType(626).empty(), c.bDropAsked);
    EXPECT_EQ(Scene().m_bStraightWalk, 0) << "nothing walks while an item is held";
    // The carried item is a local object, so the cursor must let go of it before the test returns.
    m_Cursor.m_pCarried = nullptr;
}

// The kept codes run from 5000 to 5095 with both ends included; 4999 and 5096 are the nearest ones
// that get dropped.
const HeldCase kHeld[] = {
    {"ASkillItemIsKept", 5000, 1, 0, 1, false},
    {"TheLastSkillItemIsKept", 5095, 1, 0, 1, false},
    {"AnyOtherItemIsDropped", 5096, 1, 0, 1, true},
    {"BelowTheSkillItemsToo", 4999, 1, 0, 1, true},
    {"WithTheInventoryClosedNothingHappens", 4999, 0, 0, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Items, HeldItems, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.szName); });

struct StandUpCase {
    const char* szName;
    int32_t nMotion;
    int32_t nPendingBefore;
    int nResult;
    int32_t nSentEmote; // 0: nothing sent
};
class StandUp : public Mouse, public ::testing::WithParamInterface<StandUpCase> {};

TEST_P(StandUp, APressWhileRestingStandsUpAndDoesNotWalk) {
    const StandUpCase& c = GetParam();
    Me().m_nMotion = c.nMotion;
    Me().m_nPendingEmote = c.nPendingBefore;
    Scene().m_pSelectedTarget = nullptr;
    PickAt(0.0f, 20.0f);
    EXPECT_EQ(Click(kLeftDown), c.nResult);
    const auto v = SentType(874);
    EXPECT_EQ(Scene().m_bStraightWalk, 0);
    if (c.nSentEmote == 0) {
        EXPECT_TRUE(v.empty());
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x55);
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), c.nSentEmote);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 0u) << "float 0.0";
    // The emote stays pending until it is answered. The last row starts from that state, where a
    // further press sends nothing and returns 1.
    EXPECT_EQ(Me().m_nPendingEmote, c.nSentEmote);
    EXPECT_EQ(Scene().m_dwKeypadEmoteTime, Now());
}

// The emote sent is the resting motion plus one: 24 gives 25 and 26 gives 27.
const StandUpCase kStandUps[] = {
    {"Resting", 24, -1, 0, 25},
    {"Lying", 26, -1, 0, 27},
    {"AnAnswerIsAwaited", 24, 25, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Motions, StandUp, ::testing::ValuesIn(kStandUps),
                         [](const auto& info) { return std::string(info.param.szName); });

struct StraightCase {
    const char* szName;
    float fDx;
    float fDz;
    int32_t nPointShopId; // shown; 0 none
    int32_t nClickX;
    bool bWalks;
};
class StraightWalk : public Mouse, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightWalk, APressJustAheadOrBehindWalksThere) {
    const StraightCase& c = GetParam();
    if (c.nPointShopId != 0) {
        AddPanel(c.nPointShopId, 1);
    }
    // The panel is 10 wide and placed at x = 200, so its right edge is 210: a click at 209 does
    // not walk and one at 210 does. The click's y of 300 lies well above the panel, so the height
    // plays no part.
    auto* pChat = AddPanel(65943, 1);
    pChat->SetPosition(200.0f, 500.0f);
    Scene().m_pChatWindowFrame = pChat;
    Scene().m_pSelectedTarget = nullptr;
    PickAt(c.fDx, c.fDz);
    // The press returns 0 whether or not the walk starts, so the flag and the walk target carry
    // the test.
    EXPECT_EQ(Click(kLeftDown, 0, c.nClickX, kViewY), 0);
    EXPECT_EQ(Scene().m_bStraightWalk, c.bWalks ? 1 : 0);
    EXPECT_EQ(Scene().m_nWalkTargetY == static_cast<int32_t>(g_vPick.z), c.bWalks);
    Scene().m_pChatWindowFrame = nullptr;
}

// Both offsets count by size, not sign. Sideways 14 is accepted and 15 is not; along z, 15 is too
// near and 16 is enough, even backwards.
const StraightCase kStraight[] = {
    {"Ahead", 3.0f, 20.0f, 0, kViewX, true},
    {"Behind", -14.0f, -16.0f, 0, kViewX, true},
    {"TooFarToTheSide", 15.0f, 20.0f, 0, kViewX, false},
    {"NotFarEnoughAhead", 0.0f, 15.0f, 0, kViewX, false},
    {"LeftOfTheChatWindowsEdge", 0.0f, 20.0f, 0, 209, false},
    {"AtTheChatWindowsEdge", 0.0f, 20.0f, 0, 210, true},
    {"ThePointShopIsOpen", 0.0f, 20.0f, 77965, kViewX, false},
    {"ItsSecondPageIsOpen", 0.0f, 20.0f, 82342, kViewX, false},
};
INSTANTIATE_TEST_SUITE_P(Points, StraightWalk, ::testing::ValuesIn(kStraight),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Mouse, WhileWalkingStraightAPressAttacksOnlyWithShift) {
    Scene().m_bStraightWalk = 1;
    Scene().m_pSelectedTarget = Target();
    // Puts the last request 200000 ms back, so its age is no reason to refuse the plain press.
    Scene().m_dwLastSkillRequest = 0;
    PickAt(6.0f, 0.0f);
    Click(kLeftDown);
    EXPECT_EQ(Me().m_nAttackTargetId, 0) << "the attack was not asked";
    Click(kLeftDown, kShift);
    EXPECT_EQ(Me().m_nAttackTargetId, kTargetId);
}

TEST_F(Mouse, TheAttackCursorFollowsARedPickedCharacter) {
    Scene().m_pSelectedTarget = Target();
    Target()->m_dwOutlineColor = 0x88FF0000;
    Scene().UpdateAttackCursor(kViewX, kViewY);
    EXPECT_EQ(m_Cursor.m_nAttackMode, 0) << "without a model nothing is drawn red";
    // The cursor's address merely stands for a model that is not null. It must never be used as
    // one, which is why the pointer is cleared again at the end of the test.
    auto* pModel = reinterpret_cast<SkinnedModel*>(&m_Cursor); // only whether there is one is read
    Target()->m_pModel = pModel;
    Scene().UpdateAttackCursor(kViewX, kViewY);
    EXPECT_EQ(m_Cursor.m_nAttackMode, 1);
    // One step of green is enough to lose the attack cursor, so the colour has to match exactly.
    Target()->m_dwOutlineColor = 0x88FF0100;
    Scene().UpdateAttackCursor(kViewX, kViewY);
    EXPECT_EQ(m_Cursor.m_nAttackMode, 0);
    Target()->m_dwOutlineColor = 0x88FF0000;
    Scene().UpdateAttackCursor(0, kViewY);
    EXPECT_EQ(m_Cursor.m_nAttackMode, 0) << "outside the view";
    Target()->m_pModel = nullptr;
}

} // namespace
} // namespace fieldtest
