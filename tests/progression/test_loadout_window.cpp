// The equipment loadouts window on a field scene: the 4071 requests, the 4072 list with its result codes and
// frames, the 4073 switch, the 400 ms comparison with the worn equipment, the 4000 ms pending lapse, the
// placement beside the inventory and the two message lines.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "progression/loadout_state.h"
#include "rules/character_record.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The fixture gives this id to a plain SFlatWindow used as the inventory. Placement finds the
// inventory by it, so a window with another id counts as no inventory.
constexpr int32_t kInventoryId = 589832;
constexpr int32_t kClose = 62651;
// Set buttons have consecutive ids: kFirstSet + i picks set i, counted from 0, so the three sets
// end just below kPutOn.
constexpr int32_t kFirstSet = 62652;
constexpr int32_t kPutOn = 62655;
constexpr int32_t kSave = 62656;
constexpr int32_t kClear = 62657;
constexpr uint32_t kGreen = 0xff8cd46a;
constexpr uint32_t kRed = 0xffff8a7a;
constexpr uint32_t kGrey = 0xffa89f92;

// A zero byRefine leaves the first effect all zero, so Item(2201) differs from an empty slot by
// its item code alone, while Item(1201, 3) also carries the pair 43, 3.
ItemSlot Item(int16_t nCode, uint8_t byRefine = 0) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    s.m_aEffects[0].m_byCode = byRefine != 0 ? 43 : 0;
    s.m_aEffects[0].m_byValue = byRefine;
    return s;
}

// The fields of a 4072 a test sets.
struct List {
    int32_t nCode = 0;
    int32_t nArgument = 0;
    // Open by default, so an untouched List shows the window; a test sets 0 to update the list
    // without asking for the window.
    int32_t nOpen = 1;
    LoadoutSet aSets[3] = {};
};

// Starts from zeros, so header fields not set here go out as 0. The length word is taken from the
// buffer once, so a test that resizes the buffer must write it again.
Bytes BuildList(const List& r) {
    Bytes v(kLoadoutListSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), MSG_LoadoutList);
    SetMsgU32(v.data(), kLoadoutCode, uint32_t(r.nCode));
    SetMsgU32(v.data(), kLoadoutArgument, uint32_t(r.nArgument));
    SetMsgU32(v.data(), kLoadoutOpen, uint32_t(r.nOpen));
    // The sets go in as one raw block, so the memory layout of LoadoutSet has to match the message
    // layout, padding included.
    std::memcpy(v.data() + kLoadoutFirstSet, r.aSets, sizeof(r.aSets));
    return v;
}

struct Request {
    int32_t nKind;
    int32_t nSet;
};

// Puts the loadout window on a field scene next to a bare inventory window. Tests push server
// messages in through Deliver, press controls by id and step the clock with Frame, then read the
// shared LoadoutState and the captured requests.
class LoadoutTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0109;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pInventory = new SFlatWindow(600, 100, 200, 400, 30, 0xff000000);
        m_pInventory->SetControlId(kInventoryId);
        m_pField->m_pControlContainer->AddControl(m_pInventory);
        m_pField->BuildLoadoutWindow();
        // Worn: slots 1..3 carry items.
        CharacterRecord& rOwn = GetOwnCharacterRecord();
        std::memset(rOwn.m_aEquipment, 0, sizeof(rOwn.m_aEquipment));
        rOwn.m_aEquipment[1] = Item(1201, 3);
        rOwn.m_aEquipment[2] = Item(2201);
        rOwn.m_aEquipment[3] = Item(3201);
        // Sent hands over the captured messages and empties the capture. This call discards what
        // setup sent, so a test's first Requests call sees that test's traffic alone.
        Sent();
    }
    // LoadoutState is global and outlives the scene, so it is reset once the scene has gone;
    // otherwise the next test would start with old control pointers, sets and flags.
    void TearDown() override {
        LeaveScene();
        ResetLoadoutWindow();
        SceneTest::TearDown();
    }
    // A saved set equal to what is worn.
    static LoadoutSet WornSet() {
        LoadoutSet set{};
        set.m_wState = 1;
        // Equipment index 0 is skipped: loadout slot i matches m_aEquipment[i + 1], so the worn
        // items at 1, 2 and 3 land in slots 0, 1 and 2.
        std::memcpy(set.m_aSlots, &GetOwnCharacterRecord().m_aEquipment[1], sizeof(set.m_aSlots));
        return set;
    }
    // OnPacketEvent takes a writable pointer, so it gets a copy and the caller's message stays as
    // it was. No length is passed; the handler has to take it from the header.
    int Deliver(const Bytes& v) {
        Bytes copy = v;
        return m_pField->OnPacketEvent(0, copy.data());
    }
    int DeliverSwitch(int32_t nFlag) {
        Bytes v(kLoadoutSwitchSize, 0);
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), MSG_LoadoutSwitch);
        SetMsgU32(v.data(), 12, uint32_t(nFlag));
        return Deliver(v);
    }
    // Empties the capture as it reads, so a second call returns what was sent since the first.
    // Other message types are skipped, so an unexpected one does not fail a test here.
    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) != MSG_LoadoutRequest) {
                continue;
            }
            EXPECT_EQ(v.size(), 20u);
            EXPECT_EQ(GetMsgU16(v.data(), 6), 0x0109);
            vOut.push_back(Request{int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16))});
        }
        return vOut;
    }
    void Press(int32_t nId) { m_pField->OnLoadoutControl(nId); }
    void Frame(uint32_t uAdvance) {
        g_nGameTime += uAdvance;
        m_pField->UpdateLoadoutWindow(g_nGameTime);
    }
    // A missing label reads as an empty string, so a line equal to "" does not prove that the
    // label exists.
    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    // Labels keep their colour after brightness dimming, so the expected colour is dimmed the same
    // way before comparing.
    static bool HasColour(SText* p, uint32_t dwColour) {
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    static bool Shown(const SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    static bool Enabled(const SControl* p) { return p != nullptr && p->m_bEnabled != 0; }
    static LoadoutState& L() { return GetLoadoutState(); }
    static std::string Line(int32_t i) { return TextOf(L().m_apLines[i]); }
    static int32_t GoldFrames() {
        int32_t n = 0;
        for (SPanel* p : L().m_apGoldFrames) {
            n += Shown(p) ? 1 : 0;
        }
        return n;
    }

    KXFieldScene* m_pField = nullptr;
    SFlatWindow* m_pInventory = nullptr;
};

// The press sends a request and leaves the window shut; it appears when the reply carries the open
// flag. Asking for the list does not set m_bPending, unlike a put on.
TEST_F(LoadoutTest, SideButtonAsksForTheListAndTheOpenFlagShowsIt) {
    EXPECT_FALSE(Shown(L().SideButton()));
    DeliverSwitch(1);
    ASSERT_TRUE(Shown(L().SideButton()));
    EXPECT_EQ(L().SideButton()->GetParent(), m_pInventory);
    Press(kLoadoutSideButtonId);
    std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kLoadoutSendList);
    EXPECT_EQ(v[0].nSet, 0);
    EXPECT_EQ(L().m_bPending, 0);
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    List r;
    r.nCode = 2;
    r.nArgument = 3;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    ASSERT_TRUE(m_pField->IsLoadoutWindowOpen());
    // Beside the inventory: 600 - 232 - 34.
    EXPECT_FLOAT_EQ(L().Window()->m_fX, 334);
    EXPECT_FLOAT_EQ(L().Window()->m_fY, 100);
    EXPECT_EQ(Line(0), "Done: 3 slot(s) changed.");
    EXPECT_TRUE(HasColour(L().m_apLines[0], kGreen));
    EXPECT_EQ(L().m_apSetButtons[0]->m_pCaption->GetText(), std::string("Set 1"));
    EXPECT_EQ(L().m_apSetButtons[1]->m_pCaption->GetText(), std::string("Set 2 (empty)"));
    EXPECT_EQ(GoldFrames(), 0);
    // The side button closes an open window.
    Press(kLoadoutSideButtonId);
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    EXPECT_TRUE(Requests().empty());
}

// Slots in messages count from 1 and cells from 0: argument 5 marks cell 4, which matches
// equipment slot 5. That cell differs from the worn equipment too, but red takes the place of gold
// while the failure stands.
TEST_F(LoadoutTest, SlotGoneFramesItsCellInRedUntilAnotherSetIsChosen) {
    List r;
    r.nCode = 9;
    r.nArgument = 5;
    r.aSets[0] = WornSet();
    r.aSets[0].m_aSlots[4] = Item(5201);
    Deliver(BuildList(r));
    ASSERT_TRUE(m_pField->IsLoadoutWindowOpen());
    EXPECT_EQ(L().m_nFailedSlot, 5);
    EXPECT_TRUE(Shown(L().m_apRedFrames[4]));
    EXPECT_FALSE(Shown(L().m_apGoldFrames[4]));
    EXPECT_EQ(GoldFrames(), 0);
    // The first line takes 44 bytes and the cut ignores word ends, so "changed." breaks after
    // "change".
    EXPECT_EQ(Line(0), "Slot 5: the item is gone. Nothing was change");
    EXPECT_EQ(Line(1), "d.");
    EXPECT_TRUE(HasColour(L().m_apLines[1], kRed));
    Press(kFirstSet + 1);
    EXPECT_EQ(L().m_nSelectedSet, 1);
    EXPECT_FALSE(Shown(L().m_apRedFrames[4]));
    EXPECT_EQ(Line(0), "");
    EXPECT_TRUE(HasColour(L().m_apLines[0], kGrey));
    // Back on set 0 the differing cell shows gold.
    Press(kFirstSet);
    EXPECT_TRUE(Shown(L().m_apGoldFrames[4]));
    EXPECT_EQ(L().m_apCells[4]->m_nItemCount, 1);
}

TEST_F(LoadoutTest, FeatureClosedTurnsTheSwitchOffAndKeepsNoList) {
    DeliverSwitch(1);
    List r;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    ASSERT_TRUE(m_pField->IsLoadoutWindowOpen());
    // Code 4 outranks the rest of the message: the open flag is 1 and two saved sets come with it,
    // yet the window closes and no set is kept, not even set 0 from the earlier list.
    r.nCode = 4;
    r.aSets[1] = WornSet();
    Deliver(BuildList(r));
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    EXPECT_FALSE(Shown(L().SideButton()));
    EXPECT_EQ(L().m_bSwitch, 0);
    EXPECT_FALSE(IsLoadoutSetSaved(0));
    EXPECT_FALSE(IsLoadoutSetSaved(1));
}

TEST_F(LoadoutTest, LoadingKeepsNoListAndAllSetsReadEmpty) {
    List r;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    ASSERT_TRUE(IsLoadoutSetSaved(0));
    // Code 13 drops the sets already held as well as those it carries, while nOpen 0 leaves an
    // open window open. Save is disabled here although an empty set can be saved when the list is
    // valid.
    r.nCode = 13;
    r.nOpen = 0;
    Deliver(BuildList(r));
    EXPECT_TRUE(m_pField->IsLoadoutWindowOpen());
    EXPECT_FALSE(IsLoadoutSetSaved(0));
    EXPECT_EQ(L().m_apSetButtons[0]->m_pCaption->GetText(), std::string("Set 1 (empty)"));
    EXPECT_FALSE(Enabled(L().m_pSave));
    EXPECT_FALSE(Enabled(L().m_pPutOn));
    EXPECT_EQ(Line(0), "Loading, try again.");
    // With the open flag and no usable list the window does not open.
    m_pField->CloseLoadoutWindow();
    r.nOpen = 1;
    Deliver(BuildList(r));
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
}

// An empty List is enough to open the window, and the switch message alone has to close it again.
TEST_F(LoadoutTest, SwitchOffHidesTheSideButtonAndClosesTheWindow) {
    DeliverSwitch(1);
    Deliver(BuildList(List{}));
    ASSERT_TRUE(m_pField->IsLoadoutWindowOpen());
    EXPECT_EQ(DeliverSwitch(0), 1);
    EXPECT_FALSE(Shown(L().SideButton()));
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    EXPECT_EQ(L().m_bSwitch, 0);
}

TEST_F(LoadoutTest, GoldFramesFollowTheWornEquipmentWithin400Ms) {
    List r;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    // The first frame after the list must already compare, at 100016. Were that put off, the next
    // frame would come 416 ms after the list and show the gold frame too early.
    Frame(16);
    EXPECT_EQ(GoldFrames(), 0);
    GetOwnCharacterRecord().m_aEquipment[2] = ItemSlot{};
    // Exactly 400 ms since the last comparison is not enough; the next one runs at 401. Equipment
    // slot 2 is cell 1, so that cell turns gold.
    Frame(400);
    EXPECT_EQ(GoldFrames(), 0);
    Frame(1);
    EXPECT_EQ(GoldFrames(), 1);
    EXPECT_TRUE(Shown(L().m_apGoldFrames[1]));
    // Putting it back takes the frame away again.
    GetOwnCharacterRecord().m_aEquipment[2] = Item(2201);
    Frame(401);
    EXPECT_EQ(GoldFrames(), 0);
}

TEST_F(LoadoutTest, PendingLapsesAfter4000MsWithoutARepeat) {
    List r;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    Press(kPutOn);
    std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kLoadoutPutOn);
    EXPECT_EQ(v[0].nSet, 0);
    EXPECT_FALSE(Enabled(L().m_pPutOn));
    EXPECT_FALSE(Enabled(L().m_pSave));
    EXPECT_FALSE(Enabled(L().m_pClear));
    // Every action but the set choice waits.
    Press(kClear);
    Press(kSave);
    EXPECT_EQ(m_pField->GetConfirmBox()->IsVisible(), 0);
    // The limit has to be passed, not just reached: pending holds at 4000 ms and ends at 4001.
    Frame(4000);
    EXPECT_EQ(L().m_bPending, 1);
    Frame(1);
    EXPECT_EQ(L().m_bPending, 0);
    EXPECT_TRUE(Enabled(L().m_pPutOn));
    EXPECT_TRUE(Enabled(L().m_pSave));
    EXPECT_TRUE(Enabled(L().m_pClear));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LoadoutTest, SaveAsksOnlyForASavedSetAndClearAlwaysAsks) {
    List r;
    r.aSets[1] = WornSet();
    Deliver(BuildList(r));
    // Set 1 is empty: saved at once.
    Press(kSave);
    std::vector<Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kLoadoutSave);
    EXPECT_EQ(v[0].nSet, 0);
    // The new list ends the wait begun by the save; without it the next presses would be ignored.
    Deliver(BuildList(r));
    // "Clear" on an empty set does nothing; "Put on" says it is empty without asking the server.
    Press(kClear);
    Press(kPutOn);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Line(0), "This set is empty.");
    SMessageBox* pBox = m_pField->GetConfirmBox();
    EXPECT_EQ(pBox->IsVisible(), 0);
    // Set 2 is saved: both ask first.
    Press(kFirstSet + 1);
    Press(kSave);
    EXPECT_EQ(pBox->IsVisible(), 1);
    EXPECT_EQ(pBox->m_nRequestCode, kLoadoutSaveConfirmCode);
    // The box spreads its text over two labels; joining them keeps the check independent of where
    // the cut falls.
    EXPECT_EQ(std::string(pBox->m_pFirstLine->GetText()) + pBox->m_pSecondLine->GetText(),
              "Overwrite set 2 with the equipment you wear now?");
    EXPECT_TRUE(Requests().empty());
    // Plays the player's yes by handing back the code the box kept. No set number is passed in,
    // yet the request must name the selected set, 1.
    m_pField->OnLoadoutConfirm(kLoadoutSaveConfirmCode);
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kLoadoutSave);
    EXPECT_EQ(v[0].nSet, 1);
    Deliver(BuildList(r));
    Press(kClear);
    EXPECT_EQ(pBox->m_nRequestCode, kLoadoutClearConfirmCode);
    EXPECT_EQ(std::string(pBox->m_pFirstLine->GetText()), "Clear set 2?");
    m_pField->OnLoadoutConfirm(kLoadoutClearConfirmCode);
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, kLoadoutClear);
    EXPECT_EQ(v[0].nSet, 1);
    // A confirm while pending sends nothing.
    m_pField->OnLoadoutConfirm(kLoadoutClearConfirmCode);
    EXPECT_TRUE(Requests().empty());
}

struct PlaceCase {
    const char* szName;
    bool bInventory;
    float fX, fWidth;
    float fExpectedX, fExpectedY;
};

class LoadoutPlaceTest : public LoadoutTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(LoadoutPlaceTest, StandsBesideTheInventory) {
    const PlaceCase& c = GetParam();
    if (c.bInventory) {
        m_pInventory->SetPosition(c.fX, 120);
        m_pInventory->SetSize(c.fWidth, 400);
    } else {
        // Id 0 hides the inventory from the lookup while the window itself stays in the scene.
        m_pInventory->SetControlId(0);
    }
    PlaceLoadoutWindow();
    EXPECT_FLOAT_EQ(L().Window()->m_fX, c.fExpectedX);
    EXPECT_FLOAT_EQ(L().Window()->m_fY, c.fExpectedY);
}

// The window is 232 wide with a gap of 34. Left: 600 - 232 - 34 = 334. At x 20 that would be
// negative, so it goes right: 20 + 200 + 34 = 254. With a width of 800, 100 + 800 + 34 = 934 would
// leave the screen, so x stops at 1024 - 232 = 792. With no inventory the place is 0, 40.
INSTANTIATE_TEST_SUITE_P(Places, LoadoutPlaceTest,
                         testing::Values(PlaceCase{"Left", true, 600, 200, 334, 120},
                                         PlaceCase{"RightAtTheLeftEdge", true, 20, 200, 254, 120},
                                         PlaceCase{"RightLimitedToTheScreen", true, 100, 800, 792, 120},
                                         PlaceCase{"NoInventory", false, 0, 0, 0, 40}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(LoadoutTest, SideButtonMovesOutsideTheLeftEdgeWithoutRoomOnTheRight) {
    DeliverSwitch(1);
    Frame(16);
    // The button is a child of the inventory, so its position is relative: 202 is 2 beyond the
    // width of 200. With the inventory at 850 that would be 1052 on a 1024 wide screen, so it
    // moves to the other side.
    EXPECT_FLOAT_EQ(L().SideButton()->m_fX, 202);
    m_pInventory->SetPosition(850, 100);
    Frame(16);
    EXPECT_FLOAT_EQ(L().SideButton()->m_fX, -28);
    EXPECT_FLOAT_EQ(L().SideButton()->m_fY, 70);
}

struct SplitCase {
    const char* szName;
    std::string strText;
    std::string strFirst;
    std::string strSecond;
};

class LoadoutSplitTest : public LoadoutTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(LoadoutSplitTest, LongTextGoesOverTwoLines) {
    const SplitCase& c = GetParam();
    ShowLoadoutMessage(c.strText.c_str(), kRed);
    EXPECT_EQ(Line(0), c.strFirst);
    EXPECT_EQ(Line(1), c.strSecond);
    EXPECT_TRUE(HasColour(L().m_apLines[1], kRed));
}

const std::string k44(44, 'a');
const std::string k43(43, 'b');

INSTANTIATE_TEST_SUITE_P(
    Splits, LoadoutSplitTest,
    testing::Values(SplitCase{"Fits", k44, k44, ""}, SplitCase{"FortyFive", k44 + "z", k44, "z"},
                    SplitCase{"DoubleByteAcrossTheCut", k43 + "\xb0\xa1xyz", k43 + "\xb0\xa1", "xyz"},
                    SplitCase{"DoubleByteAtTheCut", k44 + "\xb0\xa1", k44, "\xb0\xa1"},
                    SplitCase{"LongerThan199", std::string(250, 'c'), std::string(44, 'c'), std::string(155, 'c')},
                    SplitCase{"DoubleByteAt199", std::string(198, 'd') + "\xb0\xa1", std::string(44, 'd'),
                              std::string(154, 'd')}),
    [](const auto& info) { return std::string(info.param.szName); });

struct ResultCase {
    const char* szName;
    int32_t nCode;
    int32_t nArgument;
    bool bShown;
    const char* szText;
    uint32_t dwColour;
};

class LoadoutResultTest : public LoadoutTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(LoadoutResultTest, TextAndColour) {
    const ResultCase& c = GetParam();
    // The preset text shows that code 0 really writes an empty string instead of leaving the
    // buffer alone.
    char sz[300] = "untouched";
    uint32_t dwColour = 0;
    EXPECT_EQ(FormatLoadoutResult(c.nCode, c.nArgument, sz, sizeof(sz), dwColour), c.bShown);
    if (c.bShown) {
        EXPECT_STREQ(sz, c.szText);
        EXPECT_EQ(dwColour, c.dwColour);
    }
}

// Codes 0 and 15 are accepted, and -1 and 16 just outside them are refused. The 7 given to codes 0
// and 1 has no effect, while codes 5 and 11 print their argument.
INSTANTIATE_TEST_SUITE_P(
    Results, LoadoutResultTest,
    testing::Values(ResultCase{"None", 0, 7, true, "", kGrey}, ResultCase{"Saved", 1, 7, true, "Set saved.", kGreen},
                    ResultCase{"Cleared", 3, 0, true, "Set cleared.", kGreen},
                    ResultCase{"Wait", 5, 7, true, "Please wait 7 s.", kRed},
                    ResultCase{"BagSpace", 11, 2, true, "Bag space: 2 more free slot(s) needed. Nothing was changed.",
                               kRed},
                    ResultCase{"Failed", 15, 0, true, "Failed. Nothing was changed.", kRed},
                    ResultCase{"Negative", -1, 0, false, "", 0}, ResultCase{"Sixteen", 16, 0, false, "", 0}),
    [](const auto& info) { return std::string(info.param.szName); });

// Result texts sit at 1967 + code. A table text is used when its conversions match the default's:
// "%s" would read the number as a pointer, and a second "%d" would read an argument that was not
// passed.
TEST_F(LoadoutTest, HostileResultTextFallsBackToItsDefault) {
    SetText(1967 + 2, "%s changed");
    SetText(1967 + 5, "Wait %d s, %d");
    SetText(1959, "Set %s");
    List r;
    r.nCode = 2;
    r.nArgument = 4;
    r.aSets[0] = WornSet();
    Deliver(BuildList(r));
    EXPECT_EQ(Line(0), "Done: 4 slot(s) changed.");
    EXPECT_EQ(L().m_apSetButtons[0]->m_pCaption->GetText(), std::string("Set 1"));
    ShowLoadoutResult(5, 9);
    EXPECT_EQ(Line(0), "Please wait 9 s.");
    // A compatible table text is used.
    SetText(1967 + 1, "Saved!");
    ShowLoadoutResult(1, 0);
    EXPECT_EQ(Line(0), "Saved!");
}

TEST_F(LoadoutTest, WrongSizedListNeverReachesTheWindow) {
    Bytes v = BuildList(List{});
    v.resize(367);
    // The length word is rewritten so that header and buffer agree, and the refusal comes from the
    // size itself, not from a mismatch between the two.
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    Deliver(v);
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    EXPECT_EQ(L().m_bListValid, 0);
}

TEST_F(LoadoutTest, ClosingClearsPendingAndTheFailedSlotButKeepsTheList) {
    List r;
    r.nCode = 10;
    r.nArgument = 14;
    r.aSets[2] = WornSet();
    Deliver(BuildList(r));
    Press(kFirstSet + 2);
    r.nCode = 10;
    // Choosing set 2 cleared the first failure, so the code is sent again to mark cell 13. nOpen 0
    // leaves the open window alone.
    r.nOpen = 0;
    Deliver(BuildList(r));
    EXPECT_TRUE(Shown(L().m_apRedFrames[13]));
    EXPECT_EQ(Line(0), "Slot 14: you cannot wear it now. Nothing was");
    Press(kClose);
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    // Slots count from 1, so 0 means that no slot failed.
    EXPECT_EQ(L().m_nFailedSlot, 0);
    EXPECT_EQ(L().m_nSelectedSet, 2);
    EXPECT_TRUE(IsLoadoutSetSaved(2));
}

} // namespace
