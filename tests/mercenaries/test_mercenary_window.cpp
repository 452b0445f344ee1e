// The companion window on a field scene: its build and first redraw, the 400 ms redraw, the tabs and their
// spacing, the command kinds as (kind, values) -> request or state, the dismiss and buy-out confirmations,
// F12, the name entry, the gear slots, bag clicks and the collection hover.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "rules/item_slot.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Actions() expects this id in the header of each action record, so it has to be the manager's id
// before a test sends anything.
constexpr uint16_t kOwnId = 0x0107;
// Id of the panel that the name entry shows and hides; SetUp adds a plain panel under this id,
// hidden at first.
constexpr int32_t kTextBoxId = 65885;

// One sent action reduced to the fields that the tests compare; the header is checked in Actions()
// and not kept here.
struct SentAction {
    int32_t nAction;
    int32_t nValue;
    int32_t nValue2;
    std::vector<int32_t> vValues;
    // Compares the vectors by length as well, so an expected action has to list all four values,
    // zeros included, to match one read from a record.
    bool operator==(const SentAction&) const = default;
};

// Lets GoogleTest print a mismatch as numbers, for example {12, 2, 4, [10 10 10 10 ]}, instead of
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const SentAction& a) {
    os << "{" << a.nAction << ", " << a.nValue << ", " << a.nValue2 << ", [";
    for (int32_t v : a.vValues) {
        os << v << " ";
    }
    return os << "]}";
}

// Runs the real window code on a field scene without a server. State messages are fed straight to
// the receive handlers, time moves through g_nGameTime, commands go in through OnMercenaryControl,
// and results are read from the sent messages, the label pool and the window's globals. Since
// those globals outlive a scene, each test depends on the resets in TearDown.
class MercenaryWindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        // The base comes first because the next line already uses the manager.
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        m_uSavedTime = g_nGameTime;
        // A fixed start keeps the timing checks independent of the real clock and of earlier
        // tests.
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        // The name entry works on controls that already exist in the scene, found by id, so the
        // fixture adds plain ones under those ids.
        for (int32_t nId : {kTextBoxId, 574, 90113}) {
            auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
            p->SetControlId(nId);
            // 90113 begins visible and the others hidden, so that the name test can see each of
            // them change.
            p->SetVisible(nId == 90113 ? 1 : 0);
            pControls->AddControl(p);
        }
        auto* pPrompt = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
        pPrompt->SetControlId(65888);
        pControls->AddControl(pPrompt);
        // Starts with a limit of 20, so the later check for 12 proves that the name entry sets its
        // own limit.
        m_pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        m_pEdit->SetControlId(65889);
        pControls->AddControl(m_pEdit);
        m_pField->BuildMercenaryWindow();
        // Throws away what entering the scene and building the window sent, so the first Actions()
        // call of a test starts from nothing.
        Sent();
    }
    void TearDown() override {
        // The scene goes first, while the kit and the other globals are still filled; they are
        // cleared right after, so that no pointer to a control of this scene reaches the next
        // test.
        LeaveScene();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        // The built flag is a plain global and would otherwise tell the next test that a window
        // already exists.
        g_bMercenaryWindowBuilt = false;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }

    // The mercenary actions sent since the last call.
    std::vector<SentAction> Actions() {
        // Reading drains Sent() completely, including the messages skipped below, so a test that
        // needs another record type must call Sent() itself and not this.
        std::vector<SentAction> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            // The size must match exactly, which keeps the copy below within the message.
            if (GetMsgType(v.data()) != MSG_MercenaryAction || v.size() != sizeof(MSG_MercenaryActionRecord)) {
                continue;
            }
            // Copied rather than cast, since the byte buffer is not an object of the record type.
            MSG_MercenaryActionRecord r;
            std::memcpy(&r, v.data(), sizeof(r));
            EXPECT_EQ(r.m_header.m_wId, kOwnId);
            vOut.push_back({r.m_nAction,
                            r.m_nValue,
                            r.m_nValue2,
                            {r.m_anValues[0], r.m_anValues[1], r.m_anValues[2], r.m_anValues[3]}});
        }
        return vOut;
    }
    // Builds an expected action; the defaults are zeros because a command without values sends
    // zeros in those fields.
    static SentAction Action(int32_t a, int32_t v = 0, int32_t v2 = 0, std::vector<int32_t> vValues = {0, 0, 0, 0}) {
        return {a, v, v2, std::move(vValues)};
    }

    // Two hired mercenaries (0 rented at level 10, 1 bought out at level 20), 500 coins, the open flag.
    static MercenaryListMessage State() {
        // Value initialisation zeroes the rest, so the entries after the first two count as not
        // hired and all gear slots and doll counts are empty. Tests change single fields of the
        // returned copy before they pass it to Open().
        MercenaryListMessage m{};
        m.m_header.m_wType = MSG_MercenaryList;
        m.m_header.m_wSize = kMercenaryListBytes;
        m.m_nOpenFlag = 1;
        m.m_block.m_nCoins = 500;
        m.m_block.m_aEntries[0] = MercenaryEntry{1, 0, 10, {1, 0, 0, 0}, 0, 0, 0};
        m.m_block.m_aEntries[1] = MercenaryEntry{2, 1, 20, {0, 0, 0, 0}, 0, 0, 0};
        return m;
    }
    // The handler gets the bare bytes without a length, which is why State() fills in the header's
    // type and size.
    void Receive(const MercenaryListMessage& m) {
        m_pField->OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    }
    // Writes three fields by byte offset: the option bits at 20, a fixed 300 at 80 and the buy-out
    // rule at 140. A rule of 5000 gives a buy-out price of 5,000, and 0 means that no buy-out is
    // offered.
    void Settings(int32_t nOptionBits, int32_t nBuyOutRule = 0) {
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4088, 0, kMercenaryUpdate4088Bytes);
        SetMsgU32(v.data(), 20, uint32_t(nOptionBits));
        SetMsgU32(v.data(), 80, 300);
        SetMsgU32(v.data(), 140, uint32_t(nBuyOutRule));
        m_pField->OnReceiveMercenaryUpdate4088(v.data());
    }
    // Both parts on, the state kept and the window shown and drawn.
    void Open(const MercenaryListMessage& m = State()) {
        // The parts are switched on before the state arrives; with the mercenary part off, the
        // first page would draw its "not open" line instead.
        m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
        Receive(m);
        // Draws without moving the clock, so the time of this first draw is the start of the 400
        // ms period in the tests that follow.
        Frame(0);
        // Drops anything sent while opening, so tests see their own requests and nothing else.
        Actions();
    }
    void Frame(uint32_t uMs) {
        // The clock moves first and the update sees the new time; the sum is unsigned and may
        // wrap, which one test relies on.
        g_nGameTime += uMs;
        m_pField->UpdateMercenaryWindow(g_nGameTime);
    }
    // Places one click area with the command and clicks it.
    void Click(int32_t nKind, int32_t nValue, int32_t nValue2) {
        // Starting a new frame gives the area added next the first click id, so a command can be
        // tested without the page that normally offers it. The controls of the last drawn page are
        // no longer registered after this.
        BeginMercenaryUiFrame();
        AddClickArea(0, 0, 10, 10, nKind, nValue, nValue2);
        m_pField->OnMercenaryControl(kMercenaryFirstClickAreaId);
    }
    SMessageBox* Box() { return m_pField->GetConfirmBox(); }
    SControl* Control(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    // The window's own coin line, drawn before the page.
    static std::string CoinLine() {
        // An empty string means that nothing has been drawn yet, which differs from a drawn line
        // with zero coins.
        return g_MercenaryKit.m_nLabelsUsed > 0 ? g_MercenaryKit.m_apLabels[0]->GetText() : std::string();
    }
    static bool Shows(const std::string& strText) {
        // Stops at the used count, because the pool is reused between draws and labels beyond it
        // are not part of the current page.
        for (int i = 0; i < g_MercenaryKit.m_nLabelsUsed; ++i) {
            if (strText == g_MercenaryKit.m_apLabels[i]->GetText()) {
                return true;
            }
        }
        return false;
    }
    // Joins the used labels in drawing order with a bar after each one, so a single comparison
    // checks the texts, their order and that nothing else is shown.
    static std::string ShownLabels() {
        std::string str;
        for (int i = 0; i < g_MercenaryKit.m_nLabelsUsed; ++i) {
            str += std::string(g_MercenaryKit.m_apLabels[i]->GetText()) + "|";
        }
        return str;
    }

    // Points at the scene that Enter() took over; it must not be used after LeaveScene().
    KXFieldScene* m_pField = nullptr;
    SEditableText* m_pEdit = nullptr;
    uint32_t m_uSavedTime = 0;
};

TEST_F(MercenaryWindowTest, TheBuildLeavesAHiddenWindowWithItsPoolsTabsAndGearGrids) {
    SFlatWindow* pWindow = GetMercenaryWindowPanel();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(Control(kMercenaryWindowId), pWindow);
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_FLOAT_EQ(pWindow->m_fWidth, 700.0f);
    EXPECT_FLOAT_EQ(pWindow->m_fHeight, 570.0f);
    // The tabs, the close and click controls, the gear grids and the plates are made once by the
    // build; later frames just move, show or fill them.
    for (int32_t nId :
         {62951, 62952, 62958, 63110, 63000, 63063, 63064, 63103, 63111, 63113, 63116, 62959, 62998, 62999}) {
        EXPECT_NE(Control(nId), nullptr) << nId;
    }
    EXPECT_EQ(Control(63110)->IsVisible(), 0);
    EXPECT_EQ(Control(63111)->IsVisible(), 0);
    EXPECT_EQ(Control(62959)->IsVisible(), 0);
    EXPECT_EQ(dynamic_cast<SGridControl*>(Control(63116))->m_nGridKind, 55);
    // The whole label pool exists from the start, so a draw can take a label without a null check.
    for (SText* p : g_MercenaryKit.m_apLabels) {
        ASSERT_NE(p, nullptr);
    }
    // Nothing before the window is shown.
    Frame(1000);
    // A full second is well past the 400 ms period, so an empty pool here means that a hidden
    // window skips its redraw altogether.
    EXPECT_EQ(g_MercenaryKit.m_nLabelsUsed, 0);
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
}

TEST_F(MercenaryWindowTest, TheOpenReplyShowsTheCentredWindowWithItsCoinLine) {
    Open();
    EXPECT_TRUE(m_pField->IsMercenaryWindowOpen());
    // 162 is (1024 - 700) / 2, the left edge that centres a 700 wide window on a 1024 wide screen.
    EXPECT_FLOAT_EQ(GetMercenaryWindowPanel()->m_fX, 162.0f);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 500");
    EXPECT_EQ(g_MercenaryKit.m_apLabels[0]->m_nAlignment, 2);
}

TEST_F(MercenaryWindowTest, BeforeAStateThePageSaysLoadingAndAClosedPartSaysSo) {
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagDollPart);
    // No state has come, and it is the state's open flag that normally shows the window, so the
    // test shows it by hand.
    GetMercenaryWindowPanel()->SetVisible(1);
    Frame(0);
    EXPECT_EQ(ShownLabels(), "Mercenary coins: 0|Loading...|");
    Receive(State());
    Frame(0);
    // The state is there, but the first page belongs to the mercenary part, which the flags left
    // off.
    EXPECT_EQ(ShownLabels(), "Mercenary coins: 500|The companion system is not open.|");
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(4));
    Frame(0);
    // The doll part is on: the Dolls page is drawn, beginning with its line filter.
    EXPECT_EQ(ShownLabels().rfind("Mercenary coins: 500|All|Wolf 0|", 0), 0u);
}

TEST_F(MercenaryWindowTest, TheWindowRedrawsWhenAskedAndEvery400Ms) {
    Open();
    // Changing the state directly asks for no redraw, so the old coin line stays until the period
    // ends.
    GetMercenaryState()->m_nCoins = 777;
    Frame(399);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 500");
    // 399 + 1 makes exactly 400 ms since the draw in Open(), so the limit itself already counts as
    // due.
    Frame(1);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 777");
    GetMercenaryState()->m_nCoins = 778;
    // An explicit request is served on the next frame, here 1 ms later, without waiting for the
    // period.
    RequestMercenaryRedraw();
    Frame(1);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 778");
}

TEST_F(MercenaryWindowTest, ThePeriodicRedrawComesAcrossTheClocksWrap) {
    // 256 ms before the 32-bit clock wraps, so the next redraw, 400 ms later, falls at 0x90 after
    // the wrap.
    g_nGameTime = 0xFFFFFF00u;
    Open();
    GetMercenaryState()->m_nCoins = 9;
    // Compared without the difference, the wrapped due time would seem passed at once.
    Frame(1);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 500");
    // 0x18F is 399, which with the 1 ms above makes 400 and moves the clock to 0x90.
    Frame(0x18F);
    EXPECT_EQ(CoinLine(), "Mercenary coins: 9");
}

TEST_F(MercenaryWindowTest, ANoticeShowsForSixSecondsAndATabClearsIt) {
    Open();
    ShowMercenaryNotice("Done.", kMercenarySuccessColour);
    Frame(0);
    EXPECT_TRUE(Shows("Done."));
    Frame(5999);
    EXPECT_TRUE(Shows("Done."));
    // The notice ends at 6000 ms, but its label goes away with a redraw; 400 ms more guarantees
    // one after the end.
    Frame(400);
    EXPECT_FALSE(Shows("Done."));
    ShowMercenaryNotice("Again.", kMercenaryFailureColour);
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(1));
    // No time passes here, so the notice can have gone only because of the tab and not because it
    // ran out.
    Frame(0);
    EXPECT_EQ(g_MercenaryWindow.m_nPage, 1);
    EXPECT_FALSE(Shows("Again."));
}

TEST_F(MercenaryWindowTest, TabsAre97ApartWithoutTheChallengeAnd85WithIt) {
    Open();
    // Page 7 is the challenge page. With that option off the redraw must fall back to page 0, or
    // the window would stay on a page that has no tab.
    g_MercenaryWindow.m_nPage = 7;
    RequestMercenaryRedraw();
    Frame(0);
    EXPECT_EQ(g_MercenaryWindow.m_nPage, 0);
    // The second tab sits at 10 + 97 and is 97 - 5 = 92 wide, which leaves a gap of 5 between
    // tabs.
    EXPECT_FLOAT_EQ(Control(62953)->m_fX, 107.0f);
    EXPECT_FLOAT_EQ(Control(62953)->m_fWidth, 92.0f);
    EXPECT_EQ(Control(63110)->IsVisible(), 0);
    EXPECT_EQ(dynamic_cast<SButton*>(Control(62952))->m_bSelected, 1);

    // The eighth tab makes the spacing shrink to 85: the second tab moves to 10 + 85 = 95 with a
    // width of 80, and the last one starts at 10 + 7 * 85 = 605.
    Settings(kMercenaryOptionChallenge);
    m_pField->OnMercenaryControl(63110);
    Frame(0);
    EXPECT_EQ(g_MercenaryWindow.m_nPage, 7);
    EXPECT_FLOAT_EQ(Control(62953)->m_fX, 95.0f);
    EXPECT_FLOAT_EQ(Control(62953)->m_fWidth, 80.0f);
    EXPECT_FLOAT_EQ(Control(63110)->m_fX, 10.0f + 7 * 85.0f);
    EXPECT_EQ(Control(63110)->IsVisible(), 1);
    EXPECT_EQ(dynamic_cast<SButton*>(Control(63110))->m_bSelected, 1);
    EXPECT_EQ(dynamic_cast<SButton*>(Control(62952))->m_bSelected, 0);
}

TEST_F(MercenaryWindowTest, ADisabledButtonDoesNothingAndDoesNotRedraw) {
    Open();
    BeginMercenaryUiFrame();
    // Both buttons carry the same command and differ in the enabled flag; their ids follow the
    // order of adding, 63000 and then 63001.
    AddActionButton(10, 10, 80, 24, "Send out", 2, 0, 0, false, false);
    AddActionButton(10, 40, 80, 24, "Send out", 2, 0, 0, true, false);
    // Cleared by hand so that the checks below see just what the clicks do to it.
    g_MercenaryWindow.m_bRedraw = false;
    // The click on a disabled button still returns 1: it is used up and does not fall through to
    // another handler.
    EXPECT_EQ(m_pField->OnMercenaryControl(63000), 1);
    EXPECT_TRUE(Actions().empty());
    EXPECT_FALSE(g_MercenaryWindow.m_bRedraw);
    m_pField->OnMercenaryControl(63001);
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(2)});
    EXPECT_TRUE(g_MercenaryWindow.m_bRedraw);
}

// One command and the exact list of actions it must send; an empty list means that nothing may go
// out.
struct SendCase {
    const char* szName;
    int32_t nKind;
    int32_t nValue;
    int32_t nValue2;
    std::vector<SentAction> vSent;
};

// GoogleTest finds this overload by argument type and names a failing case by it instead of
// dumping the struct's bytes.
void PrintTo(const SendCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Combines the fixture with a case, so every case gets its own scene and fresh globals.
class MercenaryCommandSendTest : public MercenaryWindowTest, public testing::WithParamInterface<SendCase> {};

// The command kind and the action number in the request are separate numberings: kind 4 sends
// action 6, kind 6 sends action 7 and kind 7 sends action 4. Some commands ignore their values, as
// RecallDoll does, which is clicked with 9, 9 and sends 0, 0.
const SendCase kSendCases[] = {
    {"SendOut", 2, 1, 0, {{2, 1, 0, {0, 0, 0, 0}}}},
    {"Recall", 3, 1, 0, {{3, 1, 0, {0, 0, 0, 0}}}},
    {"HealingPotion", 4, 1, 0, {{6, 1, 0, {0, 0, 0, 0}}}},
    {"ReviveScroll", 5, 0, 0, {{5, 0, 0, {0, 0, 0, 0}}}},
    {"ExpPotion", 6, 1, 4, {{7, 1, 4, {0, 0, 0, 0}}}},
    {"Skill", 7, 3, 2, {{4, 3, 2, {0, 0, 0, 0}}}},
    {"SkillReset", 8, 2, 0, {{8, 2, 0, {0, 0, 0, 0}}}},
    {"ClaimQuest", 9, 3, 0, {{21, 3, 0, {0, 0, 0, 0}}}},
    {"Buy", 10, 5, 0, {{30, 5, 0, {0, 0, 0, 0}}}},
    {"SendDollOut", 11, 7, 1, {{10, 7, 1, {0, 0, 0, 0}}}},
    {"RecallDoll", 12, 9, 9, {{11, 0, 0, {0, 0, 0, 0}}}},
    {"SynthesizeWithEmptySlots", 18, 0, 0, {}},
    {"Tactic", 46, 1, 2, {{16, 1, 2, {0, 0, 0, 0}}}},
    {"Talk", 47, 0, 0, {{17, 0, 0, {0, 0, 0, 0}}}},
    {"OpenPack", 55, 3, 0, {{26, 3, 0, {0, 0, 0, 0}}}},
    {"SendValuedDollOut", 56, 4, 0, {{27, 4, 0, {0, 0, 0, 0}}}},
    {"ReviveForGoldNeedsAFall", 102, 0, 0, {}},
    {"KindZero", 0, 2, 2, {}},
    {"BetweenTheTables", 80, 1, 1, {}},
    {"AboveTheTables", 103, 1, 1, {}},
};

TEST_P(MercenaryCommandSendTest, TheKindSendsItsRequest) {
    const SendCase& c = GetParam();
    Open();
    Click(c.nKind, c.nValue, c.nValue2);
    EXPECT_EQ(Actions(), c.vSent);
    // Any kind but 0 asks for a redraw, even one that sends nothing, such as 80 or 103. This can
    // be checked because the frame drawn in Open() has cleared the flag.
    EXPECT_EQ(g_MercenaryWindow.m_bRedraw, c.nKind != 0);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MercenaryCommandSendTest, testing::ValuesIn(kSendCases),
                         [](const testing::TestParamInfo<SendCase>& i) { return std::string(i.param.szName); });

// A command whose effect is on the window's own state: "before" prepares the globals, then the
// click runs, then "check" reads them.
struct StateCase {
    const char* szName;
    int32_t nKind;
    int32_t nValue;
    int32_t nValue2;
    // Captures nothing; the cases work on globals because the table is built before any fixture
    // exists.
    std::function<void()> before;
    std::function<void()> check;
};

void PrintTo(const StateCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class MercenaryCommandStateTest : public MercenaryWindowTest, public testing::WithParamInterface<StateCase> {};

// A read-only view, so that a check cannot change the state by mistake.
const MercenaryWindowState& W() {
    return g_MercenaryWindow;
}

// Each "before" puts in a value that differs from the expected one, so a command that does nothing
// fails its case. Fields without a preparation rely on the values left by the fixture's reset.
const StateCase kStateCases[] = {
    {"SelectDropsTheGearSlot", 1, 3, 0, [] { g_MercenaryWindow.m_nChosenGearSlot = 2; },
     [] {
         EXPECT_EQ(W().m_nSelectedMercenary, 3);
         // -1 means that nothing is chosen; the slot belonged to the mercenary selected before.
         EXPECT_EQ(W().m_nChosenGearSlot, -1);
     }},
    {"ScrollTheDollList", 13, -2, 0, [] { g_MercenaryWindow.m_nDollListScroll = 6; },
     [] { EXPECT_EQ(W().m_nDollListScroll, 4); }},
    {"TierEmptiesTheSlots", 14, 3, 0,
     [] {
         // Slots hold doll numbers and -1 when empty, so 0 is not usable as an empty mark.
         g_MercenarySynthesis.m_anSlots[1] = 12;
         g_MercenaryWindow.m_nValuedMainChoice = 1004;
     },
     [] {
         EXPECT_EQ(g_MercenarySynthesis.m_nTier, 3);
         EXPECT_EQ(g_MercenarySynthesis.m_anSlots[1], -1);
         // The main choice was made for the old tier and goes together with the slots.
         EXPECT_EQ(W().m_nValuedMainChoice, -1);
     }},
    {"EmptyOneSlot", 16, 2, 0, [] { g_MercenarySynthesis.m_anSlots[2] = 5; },
     [] { EXPECT_EQ(g_MercenarySynthesis.m_anSlots[2], -1); }},
    {"EmptyNoSlotOutOfRange", 16, 4, 0, [] { g_MercenarySynthesis.m_anSlots[3] = 5; },
     [] { EXPECT_EQ(g_MercenarySynthesis.m_anSlots[3], 5); }},
    {"EmptyAllSlots", 17, 0, 0, [] { g_MercenarySynthesis.m_anSlots[0] = 5; },
     [] { EXPECT_EQ(g_MercenarySynthesis.m_anSlots[0], -1); }},
    {"ChooseADoll", 19, 8, 0, [] {}, [] { EXPECT_EQ(W().m_nChosenDoll, 8); }},
    {"LineFilterRewindsTheList", 21, 4, 0, [] { g_MercenaryWindow.m_nDollListScroll = 6; },
     [] {
         EXPECT_EQ(W().m_nLineFilter, 4);
         // A scroll of 6 from the longer list could lie past the end of the filtered one, so the
         // filter starts again at the top.
         EXPECT_EQ(W().m_nDollListScroll, 0);
     }},
    {"TierFilter", 22, 6, 0, [] {}, [] { EXPECT_EQ(W().m_nTierFilter, 6); }},
    {"SortMode", 23, 2, 0, [] {}, [] { EXPECT_EQ(W().m_nSortMode, 2); }},
    {"OwnedOnlyToggles", 24, 0, 0, [] { g_MercenaryWindow.m_bOwnedOnly = true; },
     [] { EXPECT_FALSE(W().m_bOwnedOnly); }},
    {"CollectionPageStaysWithin01", 29, 5, 0, [] { g_MercenaryWindow.m_nHoveredCollectionCell = 3; },
     [] {
         // Page 5 is asked for and 1 is kept, the last of the two pages; the hovered cell belonged
         // to the page that was left.
         EXPECT_EQ(W().m_nCollectionPage, 1);
         EXPECT_EQ(W().m_nHoveredCollectionCell, -1);
     }},
    {"RecycleScreenTakesTheChosenDoll", 37, 0, 0, [] { g_MercenaryWindow.m_nChosenDoll = 12; },
     [] {
         // Overlay mode 3 is the recycle screen, 4 the rename screen and 0 none.
         EXPECT_EQ(W().m_nOverlayMode, 3);
         EXPECT_EQ(W().m_nRecycleDoll, 12);
         EXPECT_EQ(W().m_nRecycleAmount, 1);
     }},
    {"RecycleAmountStep", 38, 2, 0, [] { g_MercenaryWindow.m_bTier5Confirmed = true; },
     [] {
         // The value is a step and not an amount: 1 + 2 = 3. The tier 5 confirmation was given for
         // the old amount, so a change withdraws it.
         EXPECT_EQ(W().m_nRecycleAmount, 3);
         EXPECT_FALSE(W().m_bTier5Confirmed);
     }},
    {"CloseTheRecycleScreen", 41, 0, 0, [] { g_MercenaryWindow.m_nOverlayMode = 3; },
     [] { EXPECT_EQ(W().m_nOverlayMode, 0); }},
    {"CloseTheRenameScreen", 45, 0, 0, [] { g_MercenaryWindow.m_nOverlayMode = 4; },
     [] { EXPECT_EQ(W().m_nOverlayMode, 0); }},
    {"TalkStartsTheCooldown", 47, 0, 0, [] {},
     [] {
         EXPECT_TRUE(W().m_bTalked);
         EXPECT_EQ(W().m_dwTalkTime, g_nGameTime);
     }},
    {"ChooseAValuedSlot", 51, 7, 0,
     [] {
         // A valued slot and a stack exclude each other as the choice, and a half-made recycle of
         // another slot must not survive the change.
         g_MercenaryWindow.m_nChosenStackKind = 3;
         g_MercenaryWindow.m_nArmedRecycleValue = 8;
     },
     [] {
         EXPECT_EQ(W().m_nChosenValuedSlot, 7);
         EXPECT_EQ(W().m_nChosenStackKind, -1);
         EXPECT_EQ(W().m_nArmedRecycleValue, 0);
     }},
    {"ChooseAStack", 52, 2, 0, [] { g_MercenaryWindow.m_nChosenValuedSlot = 3; },
     [] {
         EXPECT_EQ(W().m_nChosenStackKind, 2);
         EXPECT_EQ(W().m_nChosenValuedSlot, -1);
     }},
    {"ValuedPagesStopAtZero", 53, -1, 0, [] {}, [] { EXPECT_EQ(W().m_nValuedListPage, 0); }},
    {"StackPage", 54, 2, 0, [] {}, [] { EXPECT_EQ(W().m_nStackPage, 2); }},
    {"MainChoice", 58, 1003, 0, [] {}, [] { EXPECT_EQ(W().m_nValuedMainChoice, 1003); }},
    {"SynthesisValuedPage", 59, 1, 0, [] {}, [] { EXPECT_EQ(W().m_nSynthesisValuedListPage, 1); }},
    {"LookChoice", 60, 4, 0, [] {}, [] { EXPECT_EQ(W().m_nLookChoice, 4); }},
    {"AbilityChoice", 61, 5, 0, [] {}, [] { EXPECT_EQ(W().m_nAbilityChoice, 5); }},
    {"MaterialModeToggles", 62, 0, 0, [] {}, [] { EXPECT_TRUE(W().m_bMaterialMode); }},
};

TEST_P(MercenaryCommandStateTest, TheKindChangesTheWindowState) {
    const StateCase& c = GetParam();
    Open();
    // Runs after Open(), so that neither the arriving state nor the first draw can overwrite what
    // it prepares.
    c.before();
    Click(c.nKind, c.nValue, c.nValue2);
    // No frame is drawn between the click and the check, so the values seen are the command's own
    // and not corrected by a redraw.
    c.check();
    EXPECT_TRUE(g_MercenaryWindow.m_bRedraw);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MercenaryCommandStateTest, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& i) { return std::string(i.param.szName); });

TEST_F(MercenaryWindowTest, ASynthesisSendsTheTierAndTheFourSlots) {
    MercenaryListMessage m = State();
    // Five of doll 10 are owned, enough for it to fill all four slots.
    m.m_block.m_awDollCounts[10] = 5;
    Open(m);
    Click(14, 2, 0);
    // Kind 15 puts the doll into the next empty slot, so the same click four times fills slots 0
    // to 3.
    Click(15, 10, 0);
    Click(15, 10, 0);
    Click(18, 0, 0);
    EXPECT_TRUE(Actions().empty()) << "two slots are still empty";
    Click(15, 10, 0);
    Click(15, 10, 0);
    Click(18, 0, 0);
    // The request carries the tier 2, then 4, then the content of the four slots.
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(12, 2, 4, {10, 10, 10, 10})});
}

TEST_F(MercenaryWindowTest, TheTwoPressRecycleArmsThenSends) {
    Open();
    Click(57, 3, 0);
    EXPECT_TRUE(Actions().empty());
    // The armed value is the slot plus one, so that 0 can mean "not armed" while slot 0 stays
    // usable.
    EXPECT_EQ(g_MercenaryWindow.m_nArmedRecycleValue, 4);
    // Another slot than the armed one moves the arming there and sends nothing; it takes a second
    // press on the same slot to send.
    Click(57, 5, 0);
    EXPECT_TRUE(Actions().empty());
    Click(57, 5, 0);
    // The valued doll in slot 5 goes out as 1000 + 5 = 1005, with an amount of 1.
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(14, 1005, 1)});
    EXPECT_EQ(g_MercenaryWindow.m_nArmedRecycleValue, 0);
}

TEST_F(MercenaryWindowTest, RevivalForGoldNeedsTheGoldServicesAFallAndNoLock) {
    MercenaryListMessage m = State();
    m.m_dwServerSeconds = 1000;
    // The fall ends at 1060 while the server's time is 1000, so mercenary 0 has 60 seconds left
    // and counts as fallen.
    m.m_block.m_aEntries[0].m_nFallenUntil = 1060;
    Open(m);
    Click(102, 0, 0);
    EXPECT_TRUE(Actions().empty());
    Settings(kMercenaryOptionGoldServices);
    Click(102, 0, 0);
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(36, 0, 0)});
    // The clock has not moved since the first request, so the lock is still on and a double click
    // cannot pay twice.
    Click(102, 0, 0);
    EXPECT_TRUE(Actions().empty());
}

TEST_F(MercenaryWindowTest, APlateOpensOrClosesAndTheCloseButtonCloses) {
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart);
    // With no window open the plate sends the open request, action 1, and does not show the window
    // itself; that waits for the reply.
    m_pField->OnMercenaryControl(62998);
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(1)});
    Open();
    m_pField->OnMercenaryControl(62959);
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
    // Closing is local, so the server is not told.
    EXPECT_TRUE(Actions().empty());
    GetMercenaryWindowPanel()->SetVisible(1);
    m_pField->OnMercenaryControl(kMercenaryCloseButtonId);
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
}

TEST_F(MercenaryWindowTest, DismissAsksForARentedMercenaryOnlyAndSendsOnOk) {
    Open();
    // Mercenary 1 is bought out, so neither a pending choice nor a box may appear.
    Click(100, 1, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingDismiss, -1);
    EXPECT_EQ(Box()->IsVisible(), 0);
    // Entry 4 is not hired in State(), which is refused in the same way.
    Click(100, 4, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingDismiss, -1);
    Click(100, 0, 0);
    // 0 is a real choice here, the first mercenary, which is why -1 stands for none.
    EXPECT_EQ(g_MercenaryWindow.m_nPendingDismiss, 0);
    EXPECT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kMercenaryDismissBoxCode);
    // The request goes out on the OK and not on the click that asked; the pending choice is
    // cleared with it.
    EXPECT_EQ(m_pField->OnMercenaryConfirmDismiss(), 1);
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(34, 0, 0)});
    EXPECT_EQ(g_MercenaryWindow.m_nPendingDismiss, -1);
    // A second OK has nothing pending (still consumed), and the lock holds a new ask back.
    EXPECT_EQ(m_pField->OnMercenaryConfirmDismiss(), 1);
    Click(100, 0, 0);
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(g_MercenaryWindow.m_nPendingDismiss, -1);
}

TEST_F(MercenaryWindowTest, ABoughtOutMercenaryIsNeitherDismissedNorBoughtOutAgain) {
    Open();
    // The option and a price are both set, so being permanent is the one reason left for the
    // refusal below.
    Settings(kMercenaryOptionGoldServices, 5000);
    Click(101, 1, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingBuyOut, -1);
    EXPECT_EQ(Box()->IsVisible(), 0);
    // A pending choice that became permanent meanwhile is not sent either.
    g_MercenaryWindow.m_nPendingDismiss = 1;
    // Set by hand, because the click would refuse to make such a choice; the OK has to test the
    // entry again on its own.
    g_MercenaryWindow.m_nPendingBuyOut = 1;
    EXPECT_EQ(m_pField->OnMercenaryConfirmDismiss(), 1) << "a refused OK is still consumed";
    EXPECT_EQ(m_pField->OnMercenaryConfirmBuyOut(), 1);
    EXPECT_TRUE(Actions().empty());

    Click(101, 0, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingBuyOut, 0);
    EXPECT_EQ(Box()->GetRequestCode(), kMercenaryBuyOutBoxCode);
    // Both lines are joined so that the check holds whichever of them names the price; the number
    // is written with a thousands separator.
    const std::string strAsked = std::string(Box()->m_pFirstLine->GetText()) + Box()->m_pSecondLine->GetText();
    EXPECT_NE(strAsked.find("5,000"), std::string::npos) << strAsked;
    EXPECT_EQ(m_pField->OnMercenaryConfirmBuyOut(), 1);
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(35, 0, 0)});
}

TEST_F(MercenaryWindowTest, BuyOutNeedsTheGoldServicesAndAPrice) {
    Open();
    // No settings have arrived, so the gold services are off; the second attempt has them on but a
    // price of 0, which means no offer.
    Click(101, 0, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingBuyOut, -1);
    Settings(kMercenaryOptionGoldServices, 0);
    Click(101, 0, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nPendingBuyOut, -1);
}

TEST_F(MercenaryWindowTest, F12TogglesOnlyWithAPartOnAndNoEditFocus) {
    // No flags have come yet, so both parts are off and the key is left to other handlers.
    EXPECT_FALSE(m_pField->OnMercenaryKey(kMercenaryKeyF12));
    Open();
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagSecondGeneration);
    // The flags just received closed the window, so it is shown again by hand to prove that the
    // key leaves it alone.
    GetMercenaryWindowPanel()->SetVisible(1);
    EXPECT_FALSE(m_pField->OnMercenaryKey(kMercenaryKeyF12));
    EXPECT_TRUE(m_pField->IsMercenaryWindowOpen());

    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagDollPart);
    // While the player types in an edit field the key must not toggle the window.
    m_pField->m_pControlContainer->SetFocus(m_pEdit);
    EXPECT_FALSE(m_pField->OnMercenaryKey(kMercenaryKeyF12));
    m_pField->m_pControlContainer->SetFocus(nullptr);
    EXPECT_FALSE(m_pField->OnMercenaryKey(122));
    EXPECT_TRUE(m_pField->OnMercenaryKey(kMercenaryKeyF12));
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
    // F12 closes without a message, while opening below sends action 1 and waits for the reply, as
    // a plate does.
    EXPECT_TRUE(Actions().empty());
    EXPECT_TRUE(m_pField->OnMercenaryKey(kMercenaryKeyF12));
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(1)});
}

TEST_F(MercenaryWindowTest, AnEmptyGearSlotIsChosenAndDroppedAndAFilledOneTakenOff) {
    MercenaryListMessage m = State();
    // Fills gear slot 2 of mercenary 0, the one selected at the start.
    m.m_block.m_aGear[0][2].m_nItemCode = 40;
    Open(m);
    // The gear grid ids have a gap: 63111 to 63113 are slots 0 to 2 and 63116 is slot 3, so 63114
    // is not taken.
    EXPECT_FALSE(m_pField->OnMercenaryGearGridClick(63114));
    EXPECT_TRUE(m_pField->OnMercenaryGearGridClick(63116));
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, 3);
    // A second click on the same empty slot takes the choice back.
    EXPECT_TRUE(m_pField->OnMercenaryGearGridClick(63116));
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
    EXPECT_TRUE(Actions().empty());
    // Chooses slot 0 first, so that the check below also shows that taking an item off drops an
    // earlier choice.
    m_pField->OnMercenaryGearGridClick(63111);
    EXPECT_TRUE(m_pField->OnMercenaryGearGridClick(63113));
    // Action 33 names the mercenary and then the slot, here 0 and 2.
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(33, 0, 2)});
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
    // The lock holds further gear clicks back.
    EXPECT_TRUE(m_pField->OnMercenaryGearGridClick(63112));
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
    // After 3 seconds the lock no longer holds, even though no reply came, so a lost answer cannot
    // block the gear for good.
    g_nGameTime += 3000;
    m_pField->OnMercenaryGearGridClick(63112);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, 1);
}

TEST_F(MercenaryWindowTest, ANewBuildReleasesAGearLockLeftBehind) {
    // The lock is global state, so it can remain from an action whose answer never arrived in an
    // earlier scene.
    SetGearActionBusy();
    m_pField->BuildMercenaryWindow();
    Open();
    EXPECT_FALSE(IsGearActionBusy());
    m_pField->OnMercenaryGearGridClick(63111);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, 0);
}

TEST_F(MercenaryWindowTest, AGearSlotOfAMercenaryNotHiredIsNotChosen) {
    Open();
    // Selecting a mercenary that is not hired is allowed; the gear click has to check the hire
    // itself.
    Click(1, 3, 0);
    EXPECT_TRUE(m_pField->OnMercenaryGearGridClick(63111));
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
}

TEST_F(MercenaryWindowTest, ABagClickWithAChosenGearSlotSendsTheBagPosition) {
    Open();
    // A grid of its own, not added to the scene; the handler works with the grid pointer it is
    // given.
    SGridControl bag(-1, 6, 5, 0, 0, 175, 210, 0);
    ItemSlot item{};
    item.m_nItemCode = 7;
    ASSERT_NE(bag.AddItem(&item, 2, 3), 0);
    // Without a chosen gear slot the click is not consumed, so the bag keeps its normal behaviour.
    EXPECT_FALSE(m_pField->OnMercenaryBagGridClick(67073, &bag, 2, 3));
    m_pField->OnMercenaryGearGridClick(63112);
    // Each of the next three calls breaks one condition: a grid id that is not accepted, a null
    // grid and an empty cell. None of them consumes the click or drops the gear choice, as the
    // successful call after them shows.
    EXPECT_FALSE(m_pField->OnMercenaryBagGridClick(67076, &bag, 2, 3));
    EXPECT_FALSE(m_pField->OnMercenaryBagGridClick(67073, nullptr, 2, 3));
    EXPECT_FALSE(m_pField->OnMercenaryBagGridClick(67073, &bag, 1, 1));
    EXPECT_TRUE(m_pField->OnMercenaryBagGridClick(67073, &bag, 2, 3));
    // Mercenary 0, gear slot 1 and the bag position 47, which equals 3 * 5 + 2 plus the 30 cells
    // of one 6 by 5 grid.
    EXPECT_EQ(Actions(), std::vector<SentAction>{Action(32, 0, 1, {47, 0, 0, 0})});
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
}

TEST_F(MercenaryWindowTest, TheGearChoiceGoesOnAnotherPage) {
    Open();
    m_pField->OnMercenaryGearGridClick(63111);
    ASSERT_EQ(g_MercenaryWindow.m_nChosenGearSlot, 0);
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(2));
    // The draw is part of the test: the choice is checked once the new page has been drawn.
    Frame(0);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, -1);
}

struct NameCase {
    const char* szName;
    const char* szTyped;
    const char* szKept; // null: refused
};

void PrintTo(const NameCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class MercenaryNameInputTest : public MercenaryWindowTest, public testing::WithParamInterface<NameCase> {};

// The limit of 12 bytes applies to the text as typed: "   ABCDEFGH   " has 14 bytes and is
// refused, although 8 would remain after trimming. The Chinese name is written as bytes, two per
// character, so the source file's encoding does not matter.
const NameCase kNameCases[] = {
    {"Plain", "Rex", "Rex"},
    {"TrimmedAtBothEnds", " \tRex \t", "Rex"},
    {"TwelveBytes", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
    {"ThirteenBytesRefused", "ABCDEFGHIJKLM", nullptr},
    {"LongerRefusedEvenWhenTrimmingShortensIt", "   ABCDEFGH   ", nullptr},
    {"OneCharacterRefused", "R", nullptr},
    {"SymbolRefused", "Re x", nullptr},
    {"ChineseCharacters", "\xB0\xA1\xB0\xA2", "\xB0\xA1\xB0\xA2"},
};

TEST_P(MercenaryNameInputTest, TheTypedNameIsTrimmedCheckedAndConfirmed) {
    const NameCase& c = GetParam();
    Open();
    Click(42, 0, 0);
    // The pending code ties the next text answer to this entry; without it OnMercenaryTextInput()
    // would not take the text.
    ASSERT_EQ(m_pField->m_nPendingInputCode, kMercenaryNameInputCode);
    EXPECT_EQ(Control(kTextBoxId)->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEdit);
    EXPECT_EQ(m_pEdit->m_nMaxLength, 12);
    EXPECT_EQ(Control(90113)->IsVisible(), 0);
    // A refused name is consumed as well, and the entry closes in both cases, so the player has to
    // start again.
    EXPECT_TRUE(m_pField->OnMercenaryTextInput(c.szTyped));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_EQ(Control(kTextBoxId)->IsVisible(), 0);
    if (c.szKept != nullptr) {
        EXPECT_STREQ(g_MercenaryWindow.m_szNewName, c.szKept);
        // A good name is not sent yet; it is kept and the rename screen asks for a confirmation.
        EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 4);
    } else {
        EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
        EXPECT_STREQ(g_MercenaryWindow.m_szNotice,
                     "Use 2-6 Chinese characters or 2-12 letters/digits, no spaces or symbols.");
        EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, kMercenaryFailureColour);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, MercenaryNameInputTest, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& i) { return std::string(i.param.szName); });

TEST_F(MercenaryWindowTest, TheRenameConfirmationSendsTheNameWhenTheCoinsSuffice) {
    Open();
    Click(42, 1, 0);
    m_pField->OnMercenaryTextInput("Rex");
    Click(44, 0, 0);
    // Read with Sent() because the name travels in its own record type, which Actions() would
    // drop.
    std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    MSG_MercenaryNameRecord r;
    ASSERT_EQ(vSent[0].size(), sizeof(r));
    std::memcpy(&r, vSent[0].data(), sizeof(r));
    EXPECT_EQ(r.m_nSubCode, 18);
    EXPECT_EQ(r.m_nMercenary, 1);
    EXPECT_STREQ(r.m_szName, "Rex");

    // The 500 coins of State() were enough, 299 are not, and the click then sends nothing.
    GetMercenaryState()->m_nCoins = 299;
    Click(44, 0, 0);
    EXPECT_TRUE(Sent().empty());
    // Kind 43 sends an empty name for the given mercenary and goes out even with the 299 coins
    // that were too few above.
    Click(43, 2, 0);
    vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    std::memcpy(&r, vSent[0].data(), sizeof(r));
    EXPECT_EQ(r.m_nMercenary, 2);
    EXPECT_STREQ(r.m_szName, "");
}

TEST_F(MercenaryWindowTest, TheNameBoxAnswersOnlyItsOwnCodeAndIsClosedWithTheWindow) {
    Open();
    // A code that belongs to another text entry: the text is not taken and the code stays for its
    // owner.
    m_pField->m_nPendingInputCode = 7001;
    EXPECT_FALSE(m_pField->OnMercenaryTextInput("Rex"));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7001);
    Click(42, 0, 0);
    m_pField->CloseMercenaryWindow();
    // The window takes its text entry down with it, otherwise the box would stay on the field with
    // nothing to answer to.
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_EQ(Control(kTextBoxId)->IsVisible(), 0);
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
    // An answer after the window closed is taken but changes nothing.
    m_pField->m_nPendingInputCode = kMercenaryNameInputCode;
    EXPECT_TRUE(m_pField->OnMercenaryTextInput("Rex"));
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
}

TEST_F(MercenaryWindowTest, TheCollectionHoverOutlivesThePointerBy150Ms) {
    Open();
    // With the window at the origin, the pointer's screen position equals the position inside the
    // window.
    GetMercenaryWindowPanel()->SetPosition(0, 0);
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(6));
    SCursor* pCursor = m_pField->m_pControlContainer->m_pCursor;
    ASSERT_NE(pCursor, nullptr);
    // Cells are 60 by 64 and start at 184, 124, so this is column 2 and row 1. The cell number is
    // row * 10 + column, hence 12, although a row has 6 columns.
    pCursor->m_fX = 184 + 60 * 2 + 5;
    pCursor->m_fY = 124 + 64 + 5;
    Frame(0);
    EXPECT_EQ(g_MercenaryWindow.m_nHoveredCollectionCell, 12);
    pCursor->m_fX = 20;
    // The first frame that sees the pointer outside starts the 150 ms; 149 ms later the cell is
    // still kept, and 1 ms more drops it.
    Frame(10);
    Frame(149);
    EXPECT_EQ(g_MercenaryWindow.m_nHoveredCollectionCell, 12);
    Frame(1);
    EXPECT_EQ(g_MercenaryWindow.m_nHoveredCollectionCell, -1);
    // The first pixel right of the sixth column and the last one left of the grid are both
    // outside.
    EXPECT_EQ(HitTestCollectionCell(184 + 6 * 60, 130), -1);
    EXPECT_EQ(HitTestCollectionCell(183, 130), -1);
    // The last pixel of the last cell: column 5 and row 4 give 4 * 10 + 5 = 45.
    EXPECT_EQ(HitTestCollectionCell(184 + 5 * 60 + 59, 124 + 4 * 64 + 63), 45);
}

TEST_F(MercenaryWindowTest, FlagsWithBothPartsOffCloseTheWindow) {
    Open();
    // This flag switches on neither part; the handler closes the window at once, without waiting
    // for a frame.
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagSecondGeneration);
    EXPECT_FALSE(m_pField->IsMercenaryWindowOpen());
}

} // namespace
