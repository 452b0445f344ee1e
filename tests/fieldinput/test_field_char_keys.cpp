// Typed characters in the field: the locks and gates before the chain, the chain's order where two rows
// want one letter, and the accelerator commands of both key modes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "char_keys_fixture.h"
#include "field/field_zones.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"
#include "world/kx_ground.h"

namespace {

using charkeystest::CharKeysTest;
using charkeystest::g_vWalk;
using charkeystest::kNow;
using charkeystest::U16;
using charkeystest::U32;

// The ids under which the tests register their windows. The key handlers find a window by its id,
// so a wrong number here would leave a test watching a window that no key toggles.
constexpr int32_t kInventoryId = 589832;
constexpr int32_t kCharacterId = 65696;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kNpcShopId = 65692;
constexpr int32_t kTradeId = 576;
constexpr int32_t kPartyWindowId = 475136;
// An item code distinct from 3100 and 3101, the codes put into the quick slots, so that filling a
// quick slot never also supplies the potion.
constexpr int32_t kHpPotionCode = 400;

// The 34 rows in the order in which a character that nobody wants meets them. The comparison is
// exact, so a row that is added, moved or renamed in the chain needs the same change here. The
// order is what decides the collisions below: UseQuickSlotItem stands before OnHpPotionKey and
// OnStatusDetailKey, and OnHudLockKey ends the list.
const std::vector<std::string> kWholeChain = {
    "OnCameraModeKey", "UseQuickSlotItem", "OnSkillAssignKey",      "OnHuntStepKey",  "OnChatSizeKey",
    "OnOption921Key",  "OnOption307Key",   "OnAutoHuntKey",         "OnWindow864Key", "OnStatusDetailKey",
    "OnMountFoodKey",  "OnPlayerShopKey",  "OnPartyListKey",        "OnDailyKey",     "OnCharacterLookupKey",
    "OnGuildKey",      "OnZoomKey",        "ItemRollWindow::OnKey", "OnHpPotionKey",  "OnMpPotionKey",
    "OnEmptyEKey",     "OnZKey",           "OnOpenMenu65793Key",    "OnAutoRunKey",   "OnOpenMenu299Key",
    "OnSkillBarKey",   "OnSkillKey",       "OnInventoryKey",        "OnCharacterKey", "OnWorldMapKey",
    "OnPartyKey",      "OnChatEnterKey",   "OnScrollMacroKey",      "OnHudLockKey"};

// Builds the walk of a dead character by dropping the eight rows named in kAlive from the 34,
// which leaves 26 in their old order. Deriving it from kWholeChain means that a change to the
// other rows is made in one place only.
std::vector<std::string> WithoutAliveRows() {
    std::vector<std::string> v;
    for (const std::string& s : kWholeChain) {
        static const std::vector<std::string> kAlive = {"OnHpPotionKey",    "OnMpPotionKey",      "OnEmptyEKey",
                                                        "OnZKey",           "OnOpenMenu65793Key", "OnAutoRunKey",
                                                        "OnOpenMenu299Key", "OnSkillBarKey"};
        // The match is by exact spelling: a name in kAlive that differs from its entry in
        // kWholeChain would filter nothing, and the row would stay in the expected walk.
        if (std::find(kAlive.begin(), kAlive.end(), s) == kAlive.end()) {
            v.push_back(s);
        }
    }
    return v;
}

TEST_F(CharKeysTest, AKeyNoWindowWantsWalksTheWholeChainAndTheHudLockTakesIt) {
    // The result is 1 although no window reacts, because the last row takes what the others have
    // left.
    EXPECT_EQ(Type('~'), 1);
    EXPECT_EQ(g_vWalk, kWholeChain);
}

TEST_F(CharKeysTest, TheDeadSkipTheRowsOfTheLiving) {
    // Zero hit points are all that makes the character dead for these tests; no other state is
    // changed.
    m_pManager->m_OwnCharacter.m_nHp = 0;
    EXPECT_EQ(Type('~'), 1);
    EXPECT_EQ(g_vWalk, WithoutAliveRows());
}

// Where two rows want one letter the first one decides.
class CharKeyCollision;
// Declared ahead because the types refer to each other: CaseStep takes the fixture, CollisionCase
// holds CaseStep pointers, and the fixture is parameterised by CollisionCase.
struct CollisionCase;
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const CollisionCase& c, std::ostream* pOut);
using CaseStep = void (*)(CharKeyCollision& t);

// One row of the table: setUp runs before the character is typed, szTaker names the chain row that
// must take it, and check looks at the effect. Either step may be null when there is nothing to
// prepare or to look at. The steps are plain function pointers, so their lambdas can't capture and
// get everything through the fixture reference.
struct CollisionCase {
    const char* szName;
    int32_t nChar;
    CaseStep setUp;
    const char* szTaker;
    CaseStep check;
};

void PrintTo(const CollisionCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The steps of the table are functions outside the class, so this fixture gives them public
// wrappers around the helpers and objects of CharKeysTest that they need.
class CharKeyCollision : public CharKeysTest, public testing::WithParamInterface<CollisionCase> {
public:
    // Binds quick slot 0, the one of 'q', to item 3100 and puts that item into the bag at page 2,
    // column 1, row 1. A page has 30 cells in rows of five, so the bag slot to expect is 2 * 30 +
    // 1 * 5 + 1 = 66.
    void FillQ() {
        FillQuickSlot(0, 3100);
        PutBagItem(2, 1, 1, 3100);
    }
    // Quick slot 3 is the one of 'r'. Its item lies in the very first bag cell, so the use must
    // name slot 0.
    void FillR() {
        FillQuickSlot(3, 3101);
        PutBagItem(0, 0, 0, 3101);
    }
    // An HP potion (kind 1) in the last cell of bag page 0.
    void Potion() {
        // The item needs a definition as well as a place in the bag, since its effect kind is what
        // marks it as an HP potion. Column 4, row 5 of page 0 gives slot 5 * 5 + 4 = 29, which
        // can't be confused with the 66 of FillQ.
        DefineItem(kHpPotionCode, 0).m_aEffects[1] = ItemDefEffect{38, 1};
        PutBagItem(0, 4, 5, kHpPotionCode);
    }
    void Dead() { m_pManager->m_OwnCharacter.m_nHp = 0; }
    void Win(int32_t nId, int32_t nShown) { Window(nId, nShown); }
    void AddButton(int32_t nId) { Button(nId); }
    bool IsShownId(int32_t nId) { return Shown(nId); }
    // The cast is unchecked, so nId must be that of a button which the setUp step has added with
    // AddButton.
    int32_t Pressed(int32_t nId) { return static_cast<SButton*>(Find(nId))->m_bPressed; }
    KXFieldScene& Field() { return *m_pField; }
    KXHuman& Own() { return m_Human; }
    // Puts the character on a tile by pointing the field at the fixture's own ground. The field
    // keeps a raw pointer to m_Ground, which is why TearDown has to clear it.
    void OnTile(int32_t nX, int32_t nY) {
        m_Ground.m_nTileX = nX;
        m_Ground.m_nTileY = nY;
        m_pField->m_pCurrentGround = &m_Ground;
    }
    // The one 883 use of bag slot uSlot, or nothing sent.
    void ExpectUse(uint32_t uSlot) {
        // The quick slot's use goes through the grids' request sink, the potion's through the socket.
        auto v = Sent();
        // Both sinks are joined before counting, so a use sent through the two of them at once
        // would fail as two messages instead of passing unseen.
        v.insert(v.end(), gridtest::g_vClickSent.begin(), gridtest::g_vClickSent.end());
        // This must stop the helper on a wrong count, because the next lines read v[0].
        ASSERT_EQ(v.size(), 1u);
        // The message code is the 16-bit value at offset 4 and the bag slot the 32-bit value at
        // offset 16.
        EXPECT_EQ(U16(v[0], 4), 883);
        EXPECT_EQ(U32(v[0], 16), uSlot);
    }
    // Looks at both sinks, because a quick slot and a potion send their use by different ways and
    // an empty socket alone would prove only half.
    void ExpectNothingSent() {
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(gridtest::g_vClickSent.empty());
    }
    // Undoes what the steps may have changed outside the fixture's own members. The ground pointer
    // is cleared while m_Ground still exists, and the hold flag is a global that would otherwise
    // carry over into the next test.
    void TearDown() override {
        m_pField->m_pCurrentGround = nullptr;
        g_bInHoldArea = 0;
        CharKeysTest::TearDown();
    }
    KXGround m_Ground;
};

TEST_P(CharKeyCollision, TheFirstRowThatWantsTheLetterTakesIt) {
    const CollisionCase& c = GetParam();
    if (c.setUp != nullptr) {
        c.setUp(*this);
    }
    // Every case in the table expects 1, even where the key changes nothing, so the result can't
    // tell the rows apart. The name from Taker does that.
    EXPECT_EQ(Type(c.nChar), 1);
    EXPECT_EQ(Taker(), c.szTaker);
    if (c.check != nullptr) {
        c.check(*this);
    }
}

// Each szName also becomes the name of its test, so it must be unique and hold only letters,
// digits and underscores. Cases come mostly in pairs that differ in one condition, to show that
// this condition alone moves the letter to another row.
INSTANTIATE_TEST_SUITE_P(
    Table, CharKeyCollision,
    testing::Values(
        CollisionCase{"FilledQuickSlotTakesQBeforeThePotion", 'q',
                      [](CharKeyCollision& t) {
                          // Both rows could act on 'q' here. The slot in the message shows which
                          // one did: 66 for the quick slot's item, 29 for the potion.
                          t.FillQ();
                          t.Potion();
                      },
                      "UseQuickSlotItem", [](CharKeyCollision& t) { t.ExpectUse(60 + 5 + 1); }},
        CollisionCase{"EmptyQuickSlotLeavesQToThePotion", 'Q', [](CharKeyCollision& t) { t.Potion(); }, "OnHpPotionKey",
                      [](CharKeyCollision& t) { t.ExpectUse(5 * 5 + 4); }},
        CollisionCase{"DeadWithAnEmptyQuickSlotUsesNoPotion", 'q',
                      [](CharKeyCollision& t) {
                          // The potion is in the bag, so only death can be the reason that it
                          // isn't used: the potion row is among those the dead skip, and 'q' runs
                          // on to the last row.
                          t.Potion();
                          t.Dead();
                      },
                      "OnHudLockKey", [](CharKeyCollision& t) { t.ExpectNothingSent(); }},
        CollisionCase{"DeadWithAFilledQuickSlotStillUsesIt", 'q',
                      [](CharKeyCollision& t) {
                          // The quick slot row isn't one of those the dead skip, so the same item
                          // is used as by the living.
                          t.FillQ();
                          t.Dead();
                      },
                      "UseQuickSlotItem", [](CharKeyCollision& t) { t.ExpectUse(66); }},
        CollisionCase{"FilledQuickSlotTakesRBeforeTheStatusDetail", 'r', [](CharKeyCollision& t) { t.FillR(); },
                      "UseQuickSlotItem", [](CharKeyCollision& t) { t.ExpectUse(0); }},
        CollisionCase{"EmptyQuickSlotLeavesRToTheStatusDetail", 'R', nullptr, "OnStatusDetailKey", nullptr},
        CollisionCase{"EIsSwallowedWhileAlive", 'e', nullptr, "OnEmptyEKey", nullptr},
        CollisionCase{"EReachesTheEndWhenDead", 'E', [](CharKeyCollision& t) { t.Dead(); }, "OnHudLockKey", nullptr},
        CollisionCase{"SWithTheShopOpenIsTakenAndDoesNothing", 's',
                      [](CharKeyCollision& t) {
                          t.Win(kNpcShopId, 1);
                          // The skill window starts hidden, so that a toggle which ignored the
                          // open shop would show up as a visible window.
                          t.Win(kSkillWindowId, 0);
                      },
                      "OnSkillKey",
                      [](CharKeyCollision& t) {
                          // Both windows are checked: the key must neither open the skill window
                          // nor close the shop in its favour.
                          EXPECT_FALSE(t.IsShownId(kSkillWindowId));
                          EXPECT_TRUE(t.IsShownId(kNpcShopId));
                      }},
        CollisionCase{"SOpensTheSkillWindow", 'S', [](CharKeyCollision& t) { t.Win(kSkillWindowId, 0); }, "OnSkillKey",
                      [](CharKeyCollision& t) { EXPECT_TRUE(t.IsShownId(kSkillWindowId)); }},
        CollisionCase{"SClosesTheShownSkillWindow", 's', [](CharKeyCollision& t) { t.Win(kSkillWindowId, 1); },
                      "OnSkillKey", [](CharKeyCollision& t) { EXPECT_FALSE(t.IsShownId(kSkillWindowId)); }},
        CollisionCase{"CWhileTradingIsTakenAndDoesNothing", 'c',
                      [](CharKeyCollision& t) {
                          t.Win(kTradeId, 1);
                          // The character window has to exist and be hidden, otherwise the check
                          // would pass even if the trade blocked nothing.
                          t.Win(kCharacterId, 0);
                      },
                      "OnCharacterKey", [](CharKeyCollision& t) { EXPECT_FALSE(t.IsShownId(kCharacterId)); }},
        CollisionCase{"CWithTheShopOpenIsTakenAndDoesNothing", 'C',
                      [](CharKeyCollision& t) {
                          t.Win(kNpcShopId, 1);
                          t.Win(kCharacterId, 0);
                      },
                      "OnCharacterKey", [](CharKeyCollision& t) { EXPECT_FALSE(t.IsShownId(kCharacterId)); }},
        CollisionCase{"COpensTheCharacterWindowAndPressesItsButton", 'c',
                      [](CharKeyCollision& t) {
                          t.Win(kCharacterId, 0);
                          // The button is a separate control from the window and must be added
                          // too, as the key changes its pressed state along with the window.
                          t.AddButton(65790);
                      },
                      "OnCharacterKey",
                      [](CharKeyCollision& t) {
                          EXPECT_TRUE(t.IsShownId(kCharacterId));
                          EXPECT_EQ(t.Pressed(65790), 1);
                      }},
        CollisionCase{"IOpensTheInventoryAndPressesItsButton", 'i',
                      [](CharKeyCollision& t) {
                          t.Win(kInventoryId, 0);
                          t.AddButton(65791);
                      },
                      "OnInventoryKey",
                      [](CharKeyCollision& t) {
                          EXPECT_TRUE(t.IsShownId(kInventoryId));
                          EXPECT_EQ(t.Pressed(65791), 1);
                      }},
        CollisionCase{"GClosesTheInventoryAndReleasesItsButton", 'G',
                      [](CharKeyCollision& t) {
                          t.Win(kInventoryId, 1);
                          t.AddButton(65791);
                          // The button is pressed by hand to match the open inventory. Left at its
                          // initial state, a release could not be told from no change.
                          static_cast<SButton*>(t.Field().m_pControlContainer->FindControl(65791))->m_bPressed = 1;
                      },
                      "OnInventoryKey",
                      [](CharKeyCollision& t) {
                          EXPECT_FALSE(t.IsShownId(kInventoryId));
                          EXPECT_EQ(t.Pressed(65791), 0);
                      }},
        CollisionCase{"PTogglesThePartyWindowAndAsksNothingWithoutTheList", 'p',
                      [](CharKeyCollision& t) { t.Win(kPartyWindowId, 0); }, "OnPartyKey",
                      [](CharKeyCollision& t) {
                          EXPECT_TRUE(t.IsShownId(kPartyWindowId));
                          // Opening the window must not by itself send a request when the party
                          // list is absent.
                          t.ExpectNothingSent();
                      }},
        CollisionCase{"BracketOnAListedTileIsTakenAndLeavesAutoRun", ']', [](CharKeyCollision& t) { t.OnTile(9, 28); },
                      "OnAutoRunKey", [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bAutoRun, 0); }},
        CollisionCase{"BracketOnAnotherListedTile", '}', [](CharKeyCollision& t) { t.OnTile(14, 30); }, "OnAutoRunKey",
                      [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bAutoRun, 0); }},
        CollisionCase{"BracketElsewhereStartsAutoRunAndPressesButton316", '}',
                      [](CharKeyCollision& t) {
                          // Only one tile away from the listed (9, 28), so the test fails if the
                          // row compares just the X coordinate.
                          t.OnTile(9, 27);
                          t.AddButton(316);
                      },
                      "OnAutoRunKey",
                      [](CharKeyCollision& t) {
                          // The flag and the button must change together; on the listed tiles the
                          // same row takes the key and the flag stays 0.
                          EXPECT_EQ(t.Field().m_bAutoRun, 1);
                          EXPECT_EQ(t.Pressed(316), 1);
                      }},
        CollisionCase{"BracketDuringTheActionHoldFallsThroughAndChangesNothing", ']',
                      [](CharKeyCollision& t) { t.Own().m_bAttackBlocked = 1; }, "OnHudLockKey",
                      [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bAutoRun, 0); }},
        CollisionCase{"BracketOfTheDeadFallsThrough", ']', [](CharKeyCollision& t) { t.Dead(); }, "OnHudLockKey",
                      [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bAutoRun, 0); }},
        CollisionCase{"NInTheHoldAreaFallsThroughAndLeavesTheOption", 'n', [](CharKeyCollision&) { g_bInHoldArea = 1; },
                      "OnHudLockKey", [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bOption307, 1); }},
        CollisionCase{"NOutsideTheHoldAreaFlipsTheOption", 'N', nullptr, "OnOption307Key",
                      [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_bOption307, 0); }},
        CollisionCase{"TabCyclesTheCameraBeforeTheChain", '\t', nullptr, "OnCameraModeKey",
                      [](CharKeyCollision& t) { EXPECT_EQ(t.Field().m_nCameraMode, 1); }}),
    [](const testing::TestParamInfo<CollisionCase>& i) { return std::string(i.param.szName); });

TEST_F(CharKeysTest, TheTravelFlagLeavesEveryCharacterUntaken) {
    SControl* pInventory = Window(kInventoryId, 0);
    // This gate answers 0, untaken, unlike the data fault and the time locks below, which answer 1
    // with just as little effect.
    m_pField->m_bTravelInProgress = 1;
    EXPECT_EQ(Type('i'), 0);
    EXPECT_EQ(pInventory->IsVisible(), 0);
    // An empty walk means that the gate stands before the first row, so not even the camera key is
    // asked.
    EXPECT_TRUE(g_vWalk.empty());
}

TEST_F(CharKeysTest, TheDataFaultTakesEveryCharacterWithoutEffect) {
    SControl* pInventory = Window(kInventoryId, 0);
    m_pField->m_bCriticalDataError = 1;
    EXPECT_EQ(Type('i'), 1);
    EXPECT_EQ(pInventory->IsVisible(), 0);
    EXPECT_TRUE(g_vWalk.empty());
}

// Each of the eight times blocks the 6000 ms that follow it: 5999 ms after, 'i' is swallowed; 6000 ms after,
// it opens the inventory.
class CharKeyLock : public CharKeysTest, public testing::WithParamInterface<int> {
protected:
    // Maps the test parameter to one of the eight times, by reference so that the test can set it.
    // The list and the range 0 to 7 of the instantiation must grow together; an index past the end
    // is not checked.
    uint32_t& Time(int n) {
        uint32_t* ap[] = {
            &g_dwLeaveRequestTime,          &m_pField->m_nLogoutTime,        &m_pField->m_nReconnectLeaveTime,
            &m_pField->m_nReturnPortalTime, &m_pField->m_nTimedSkillTime,    &m_pField->m_nDeferredUseItemTime,
            &m_pField->m_nRelocateTime,     &m_pField->m_nKingdomCommandTime};
        return *ap[n];
    }
};

TEST_P(CharKeyLock, SwallowsUntil6000MsHavePassed) {
    SControl* pInventory = Window(kInventoryId, 0);
    // The elapsed time is kNow - (kNow - 5999) = 5999, one millisecond short of the limit. Only
    // the chosen time is set, so each one is shown to block by itself.
    Time(GetParam()) = kNow - 5999;
    EXPECT_EQ(Type('i'), 1);
    EXPECT_EQ(pInventory->IsVisible(), 0);
    EXPECT_TRUE(g_vWalk.empty());
    Time(GetParam()) = kNow - 6000;
    // The result is 1 on both sides of the limit, first from the lock and now from the inventory
    // row. Only the window and the walk show the difference.
    EXPECT_EQ(Type('i'), 1);
    EXPECT_NE(pInventory->IsVisible(), 0);
    EXPECT_EQ(Taker(), "OnInventoryKey");
}

INSTANTIATE_TEST_SUITE_P(EightTimes, CharKeyLock, testing::Range(0, 8));

// The pair holds the request code of the box and whether Enter must be swallowed while the box is
// visible.
class ConfirmEnter : public CharKeysTest, public testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(ConfirmEnter, EnterIsSwallowedOnlyWhileTheBoxAsks601Or927) {
    auto [nCode, bSwallowed] = GetParam();
    SMessageBox box("", 0, 0.0f, 0.0f);
    // The box lives on the stack and the field holds only its address, so the pointer is reset
    // before the test returns.
    m_pField->m_pConfirmBox = &box;
    box.m_nRequestCode = nCode;
    box.SetVisible(1);
    EXPECT_EQ(Type('\r'), 1);
    // Enter gives 1 either way, so the walk decides: it is empty for 601 and 927, while 600 and -1
    // let the key into the chain.
    EXPECT_EQ(g_vWalk.empty(), bSwallowed);
    box.SetVisible(0);
    EXPECT_EQ(Type('\r'), 1);
    EXPECT_FALSE(g_vWalk.empty()) << "a hidden box asks nothing";
    m_pField->m_pConfirmBox = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Codes, ConfirmEnter,
                         testing::Values(std::pair{601, true}, std::pair{927, true}, std::pair{600, false},
                                         std::pair{-1, false}));

// A focused control that records what it is offered and takes it when told to.
class RecordingControl : public SControl {
public:
    RecordingControl() : SControl(0.0f, 0.0f, 10.0f, 10.0f) {}
    // Records the character before answering, so a test can tell a control that refused a key from
    // one that was never offered it.
    int OnCharEvent(int32_t nChar, uint32_t) override {
        m_vChars.push_back(nChar);
        return m_bTake;
    }
    std::vector<int32_t> m_vChars;
    int m_bTake = 0;
};

TEST_F(CharKeysTest, EscapeGoesToTheWindowsBeforeTheFocusWhileTheChatStaysOpen) {
    auto* pFocus = new RecordingControl();
    m_pField->m_pControlContainer->AddControl(pFocus);
    m_pField->m_pControlContainer->m_pFocus = pFocus;
    // The focus is willing to take the key, so an empty record after the first Escape proves that
    // it was never asked.
    pFocus->m_bTake = 1;
    g_bChatAlwaysOpen = 1;
    EXPECT_EQ(Type(27), 1);
    EXPECT_TRUE(pFocus->m_vChars.empty());
    g_bChatAlwaysOpen = 0;
    EXPECT_EQ(Type(27), 1);
    EXPECT_EQ(pFocus->m_vChars, (std::vector<int32_t>{27}));
    // Untaken by the focus in the hotkey mode, Escape still ends before the chain.
    pFocus->m_bTake = 0;
    // The focus now refuses, yet the result stays 1 and no row is walked: Escape never becomes a
    // chain key.
    EXPECT_EQ(Type(27), 1);
    EXPECT_TRUE(g_vWalk.empty());
    m_pField->m_pControlContainer->m_pFocus = nullptr;
}

TEST_F(CharKeysTest, WhileTheChatStaysOpenLettersNeverOpenWindows) {
    auto* pFocus = new RecordingControl();
    m_pField->m_pControlContainer->AddControl(pFocus);
    m_pField->m_pControlContainer->m_pFocus = pFocus;
    SControl* pInventory = Window(kInventoryId, 0);
    g_bChatAlwaysOpen = 1;
    EXPECT_EQ(Type('i'), 0);
    EXPECT_EQ(pInventory->IsVisible(), 0);
    // The focus was offered the letter first and refused it. The walk then holds the camera row
    // alone, because the gate of the chat mode comes right after it.
    EXPECT_EQ(pFocus->m_vChars, (std::vector<int32_t>{'i'}));
    EXPECT_EQ(g_vWalk, (std::vector<std::string>{"OnCameraModeKey"}));
    // The camera key still works: it comes before the mode's gate.
    EXPECT_EQ(Type('\t'), 1);
    EXPECT_EQ(m_pField->m_nCameraMode, 1);
    // Once the focus takes the letter not even the camera row is asked, which puts the focus
    // before the whole chain.
    pFocus->m_bTake = 1;
    EXPECT_EQ(Type('i'), 1);
    EXPECT_TRUE(g_vWalk.empty()) << "the edit box took it";
    m_pField->m_pControlContainer->m_pFocus = nullptr;
}

TEST_F(CharKeysTest, ALeadByteIsComparedSignedAndNeverTakenForAKey) {
    // 0xE9 (a code page 936 lead byte) must not be mistaken for 'i' or any row's character.
    SControl* pInventory = Window(kInventoryId, 0);
    // 0xE9 is 233, or -23 as a signed character. Without its top bit it would be 0x69, which is
    // 'i', so a careless mask would open the inventory.
    EXPECT_EQ(Type(0xE9), 1);
    EXPECT_EQ(Taker(), "OnHudLockKey");
    EXPECT_EQ(pInventory->IsVisible(), 0);
}

} // namespace
