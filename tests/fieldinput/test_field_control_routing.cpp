// The field scene's control-event routing: the lock after the leave-game message and the pending actions,
// the services asked first, the early takers, the IME button, the scene's own groups before the windows,
// the feature windows' chain and the last route, watched through the routing's probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/event_translator.h"
#include "core/game_clock.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "fieldinput/field_control_routing.h"
#include "platform/input/ime_context.h"
#include "platform/input/input_feed.h"
#include "platform/win/message_queue.h"
#include "progression/progression_services.h"
#include "trade/trade_services.h"
#include "ui/grid_click_support.h"
#include "ui/s_editable_text.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

namespace {

// One probe report. The id is the one the handler was offered, which can differ from the id that
// was routed: 65795 arrives at the help desk as 62945.
struct Call {
    std::string strName;
    int32_t nId;
};
// Shared by the probe and the tests, since Record is a free function with no fixture to write
// into. Route empties it before each event, so it describes the last routed event alone.
std::vector<Call> g_vCalls;

void Record(const char* szHandler, int32_t nControlId) {
    g_vCalls.push_back({szHandler, nControlId});
}

// Drops the ids so that a whole walk can be compared with a plain list of names in one
// expectation.
std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (const Call& r : g_vCalls) {
        v.push_back(r.strName);
    }
    return v;
}

// The calls after the two handlers that see every event that gets that far.
std::vector<std::string> NamesAfterEveryEventHandlers() {
    // Cuts the walk after the first OnListaGrupoControl, the later of the two handlers. An empty
    // result has two meanings: nothing ran after that handler, or the event ended before reaching
    // it.
    std::vector<std::string> v = Names();
    auto it = std::find(v.begin(), v.end(), "OnListaGrupoControl");
    return it == v.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, v.end());
}

// The order is part of the expectation: tests compare this list with the start of the walk element
// by element, and append the step that should follow the groups.
const std::vector<std::string> kGroups = {"OnChatControl",      "OnTextEntryControl",  "OnQuestWindowControl",
                                          "OnHudButtonControl", "OnPlayerMenuControl", "OnFieldWindowControl"};

// Must be at least 6000. A time left at zero holds events until the clock reaches 6000, so a
// smaller start would leave every plain routing test locked.
constexpr uint32_t kStart = 100000;

class ControlRouting : public gridtest::GridClickTest {
protected:
    // The base fixture is set up first because this one then replaces the current scene with its
    // own field scene. The probe goes in last, on an empty call list, so building the scene leaves
    // nothing in it.
    void SetUp() override {
        GridClickTest::SetUp();
        m_pField = std::make_unique<KXFieldScene>();
        // The container's back pointer and the global current scene both name the scene under
        // test, so code reaching the scene by either way meets the same object.
        m_pField->m_pControlContainer->m_pScene = m_pField.get();
        g_pCurrentScene = m_pField.get();
        g_pCursor = &m_Cursor;
        // The leave time and the sort buttons are globals that outlive the scene, so they are
        // cleared here and again in TearDown. Otherwise a lock set by one test could hold the
        // events of the next.
        g_dwLeaveRequestTime = 0;
        g_SortButtons.Clear();
        SetNow(kStart);
        g_vCalls.clear();
        m_pfnOldProbe = SetControlRouteProbe(Record);
    }
    // Undoes SetUp before the base fixture cleans up. The current scene is pointed back at the
    // base's scene before the field scene is destroyed, so the global is not left pointing at a
    // freed object.
    void TearDown() override {
        SetControlRouteProbe(m_pfnOldProbe);
        g_dwLeaveRequestTime = 0;
        g_SortButtons.Clear();
        g_pCurrentScene = m_pScene.get();
        m_pField.reset();
        GridClickTest::TearDown();
    }
    // With no timer manager the time comes from g_nGameTime alone, which lets a test stand exactly
    // on a boundary such as 5999 or 6000.
    static void SetNow(uint32_t t) {
        g_pTimerManager = nullptr;
        g_nGameTime = t;
    }
    // Sends one event through the scene's real entry point and returns its answer: 1 while the
    // lock holds, 0 for an id that falls through to the last route.
    int Route(int32_t nId, int32_t nValue = 0) {
        g_vCalls.clear();
        return m_pField->OnControlEvent(nId, nValue);
    }
    std::unique_ptr<KXFieldScene> m_pField;
    ControlRouteProbe m_pfnOldProbe = nullptr;
};

// Fixes the full walk: three services, the top-up step, the two handlers that see each event, the
// six groups and the last route. No feature window shows up, because 12345 lies in none of their
// ranges and the probe reports a window only for an id in its range.
TEST_F(ControlRouting, AnIdNobodyTakesWalksEveryStepInOrderAndEndsAtTheHudLock) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Route(12345, 7), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Handle: 12345 - 7\n");
    std::vector<std::string> vExpected = {"SReconnectPanel", "ToggleAutoReconnect", "RequestItemSort",
                                          "OnTopUpControl",  "OnPlayerShopControl", "OnListaGrupoControl"};
    vExpected.insert(vExpected.end(), kGroups.begin(), kGroups.end());
    vExpected.push_back("OnHudLockControl");
    EXPECT_EQ(Names(), vExpected);
}

TEST_F(ControlRouting, TheReconnectPanelHearsTheEventBeforeTheServices) {
    ASSERT_NE(m_pField->m_pReconnectPanel, nullptr);
    // g_AutoReconnect is a global that the fixture does not reset, so the old value is kept here
    // and written back at the end. An ASSERT that fails in between would skip the write.
    const uint8_t bBefore = g_AutoReconnect.m_bPartyRecovery;
    Route(kReconnectSavePartyId);
    EXPECT_NE(g_AutoReconnect.m_bPartyRecovery, bBefore) << "the panel's own button acted";
    ASSERT_GE(g_vCalls.size(), 2u);
    EXPECT_EQ(g_vCalls[0].strName, "SReconnectPanel");
    EXPECT_EQ(g_vCalls[1].strName, "ToggleAutoReconnect");
    g_AutoReconnect.m_bPartyRecovery = bBefore;
}

TEST_F(ControlRouting, TheSortButtonIsTakenBeforeTheEveryEventHandlers) {
    // Taken means both an answer of 1 and a walk that stops at RequestItemSort, so the top-up
    // step, the player shop and the group list are not asked.
    EXPECT_EQ(Route(kInventorySortButtonId), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"SReconnectPanel", "ToggleAutoReconnect", "RequestItemSort"}));
}

// The lock: each time holds events for 6000 ms, unsigned, tested alone.
struct LockCase {
    const char* szName;
    // A function instead of a pointer to the time, because the parameters exist before any scene
    // does: each test builds a new scene in SetUp, and the reference has to be taken from that
    // one.
    uint32_t& (*pTime)(KXFieldScene&); // null: the leave-game time
};

class ControlLock : public ControlRouting, public testing::WithParamInterface<LockCase> {
protected:
    // Sets just the time under test and leaves the others at zero, so a held event can only come
    // from this one.
    void SetTime(uint32_t t) {
        if (GetParam().pTime == nullptr) {
            g_dwLeaveRequestTime = t;
        } else {
            GetParam().pTime(*m_pField) = t;
        }
    }
};

// With the time at 50000 the lock ends at 56000: 55999 is still held, 56000 is free. The untouched
// times are zero and ended at 6000, so they play no part.
TEST_P(ControlLock, HoldsEveryEventForSixSecondsIncludingTheChatLine) {
    constexpr uint32_t kSent = 50000;
    SetTime(kSent);
    SetNow(kSent + 5999);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Route(65671, 0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Handle: 65671 - 0\n") << "the trace comes first";
    EXPECT_TRUE(g_vCalls.empty()) << "nothing is asked while the lock holds";
    // Without the lock nobody takes 12345 and the answer is 0, so the 1 here can only be the
    // lock's.
    EXPECT_EQ(Route(12345), 1);
    EXPECT_TRUE(g_vCalls.empty());

    SetNow(kSent + 6000);
    EXPECT_EQ(Route(12345), 0);
    ASSERT_FALSE(g_vCalls.empty());
    EXPECT_EQ(g_vCalls.back().strName, "OnHudLockControl");
}

// 0xFFFFF000 + 6000 wraps to 0x770, which is 1904, and the clock at 0xFFFFF100 is far above it.
// Only 256 ms have passed, so a check written as now minus time below 6000 would hold the event
// and fail here.
TEST_P(ControlLock, ATimeNearTheClocksEndWrapsAndHoldsNothing) {
    // time + 6000 wraps past 2^32: the unsigned comparison lets the event through.
    SetTime(0xFFFFF000u);
    SetNow(0xFFFFF100u);
    EXPECT_EQ(Route(12345), 0);
    EXPECT_FALSE(g_vCalls.empty());
}

// One entry for each of the eight times that can hold events. The name becomes the test's suffix,
// so it has to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachTime, ControlLock,
    testing::Values(LockCase{"leave_request", nullptr},
                    LockCase{"logout", [](KXFieldScene& r) -> uint32_t& { return r.m_nLogoutTime; }},
                    LockCase{"reconnect_leave", [](KXFieldScene& r) -> uint32_t& { return r.m_nReconnectLeaveTime; }},
                    LockCase{"return_portal", [](KXFieldScene& r) -> uint32_t& { return r.m_nReturnPortalTime; }},
                    LockCase{"timed_skill", [](KXFieldScene& r) -> uint32_t& { return r.m_nTimedSkillTime; }},
                    LockCase{"deferred_item_use",
                             [](KXFieldScene& r) -> uint32_t& { return r.m_nDeferredUseItemTime; }},
                    LockCase{"relocate", [](KXFieldScene& r) -> uint32_t& { return r.m_nRelocateTime; }},
                    LockCase{"kingdom_command", [](KXFieldScene& r) -> uint32_t& { return r.m_nKingdomCommandTime; }}),
    [](const auto& info) { return std::string(info.param.szName); });

// Zero is not treated as "not set": 0 + 6000 is compared like any other time, so a clock at 5999
// is held and one at 6000 is not.
TEST_F(ControlRouting, WithNoTimeSetOnlyTheClocksFirstSixSecondsAreHeld) {
    SetNow(5999);
    EXPECT_EQ(Route(12345), 1);
    EXPECT_TRUE(g_vCalls.empty());
    SetNow(6000);
    EXPECT_EQ(Route(12345), 0);
    EXPECT_FALSE(g_vCalls.empty());
}

// Ids handled before the scene's own groups: only their taker runs after the every-event handlers.
struct EarlyCase {
    int32_t nId;
    int32_t nValue;
    const char* szTaker; // null: the routing itself ends the event
    // The id the taker should be offered. It equals nId except where the routing passes the event
    // on under another id.
    int32_t nTakerId;
};

class EarlyTakers : public ControlRouting, public testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyTakers, OnlyTheirTakerRunsAfterTheEveryEventHandlers) {
    const EarlyCase& c = GetParam();
    Route(c.nId, c.nValue);
    const std::vector<std::string> vAfter = NamesAfterEveryEventHandlers();
    // For these the routing answers by itself after the two handlers, so no name may follow them.
    if (c.szTaker == nullptr) {
        EXPECT_TRUE(vAfter.empty());
        return;
    }
    EXPECT_EQ(vAfter, std::vector<std::string>{c.szTaker});
    // The list was just compared with a single name, so the last call is the taker's and its id
    // can be checked directly.
    EXPECT_EQ(g_vCalls.back().nId, c.nTakerId);
}

// The same id can end in different places by value: 65671 with 0 goes to the chat, with 8 to
// nobody. 65795 is handed on as 62945, the last id of the help desk's own range.
INSTANTIATE_TEST_SUITE_P(
    Ids, EarlyTakers,
    testing::Values(
        EarlyCase{177561, 0, "OnFieldWindowControl", 177561}, EarlyCase{177563, 2, "OnFieldWindowControl", 177563},
        EarlyCase{177565, 0, "OnFieldWindowControl", 177565}, EarlyCase{177569, 0, "OnFieldWindowControl", 177569},
        EarlyCase{177570, 0, "OnFieldWindowControl", 177570}, EarlyCase{6192, 0, "OnFieldWindowControl", 6192},
        EarlyCase{6196, 0, "OnFieldWindowControl", 6196}, EarlyCase{6401, 0, "OnFieldWindowControl", 6401},
        EarlyCase{6405, 0, "OnFieldWindowControl", 6405}, EarlyCase{6421, 0, "OnFieldWindowControl", 6421},
        EarlyCase{15716, 0, "OnFieldWindowControl", 15716}, EarlyCase{15733, 0, "OnFieldWindowControl", 15733},
        EarlyCase{177566, 0, "OnChatControl", 177566}, EarlyCase{65671, 0, "OnChatControl", 65671},
        EarlyCase{2475137, 0, "OnPlayerMenuControl", 2475137}, EarlyCase{148335, 3, "OnPlayerMenuControl", 148335},
        EarlyCase{65795, 0, "OnHelpDeskControl", 62945}, EarlyCase{65671, 8, nullptr, 0}));

// Three outcomes for one id. Value 8 is ended by the routing with 1, values 2 to 6 go to the chat
// alone and answer 0, and the others start the groups' walk, where the chat comes first as well.
TEST_F(ControlRouting, TheChatInputsEventsEndWhereTheirStepSays) {
    EXPECT_EQ(Route(65671, 8), 1);
    for (int32_t nEvent = 2; nEvent <= 6; ++nEvent) {
        EXPECT_EQ(Route(65671, nEvent), 0);
        EXPECT_EQ(NamesAfterEveryEventHandlers(), std::vector<std::string>{"OnChatControl"}) << nEvent;
    }
    // The values bordering 2 to 6 and 8. Only the first name is checked, since how far the walk
    // goes from there is not this test's concern.
    for (int32_t nEvent : {1, 7, 9}) {
        Route(65671, nEvent);
        const std::vector<std::string> vAfter = NamesAfterEveryEventHandlers();
        ASSERT_GE(vAfter.size(), 1u) << nEvent;
        EXPECT_EQ(vAfter[0], "OnChatControl") << "the groups' walk, event " << nEvent;
    }
}

// Two names are needed to tell the walk from an early take: an early chat take also begins with
// OnChatControl but ends there, while the walk goes on to OnTextEntryControl.
TEST_F(ControlRouting, NeighboursOfTheEarlyIdsGoToTheGroupsWalk) {
    for (int32_t nId :
         {177560, 177564, 177567, 177568, 6191, 6197, 6400, 6406, 6420, 6422, 15715, 15734, 148334, 2475136, 65794}) {
        Route(nId);
        const std::vector<std::string> vAfter = NamesAfterEveryEventHandlers();
        ASSERT_GE(vAfter.size(), 2u) << nId;
        EXPECT_EQ(vAfter[0], "OnChatControl") << nId;
        EXPECT_EQ(vAfter[1], "OnTextEntryControl") << nId;
    }
}

TEST_F(ControlRouting, TheSupportTicketButtonReachesTheHelpDeskAlone) {
    Route(65795, 4);
    // Counted over the whole walk, not just the part after the two handlers, so a second offer
    // anywhere would show up.
    int nHelpDesk = 0;
    for (const Call& r : g_vCalls) {
        if (r.strName == "OnHelpDeskControl") {
            ++nHelpDesk;
            EXPECT_EQ(r.nId, 62945);
        }
    }
    EXPECT_EQ(nHelpDesk, 1);
    EXPECT_EQ(g_vCalls.back().strName, "OnHelpDeskControl");
}

// The events cover different endings: an id passed on under another, early takers, an event the
// routing ends itself, a window, the scroll macro, a group id and one nobody takes. A count of
// exactly 1 rules out both a skipped handler and a repeated one.
TEST_F(ControlRouting, TheEveryEventHandlersSeeEventsOthersTakeAfterwards) {
    struct Event {
        int32_t nId;
        int32_t nValue;
    };
    for (Event e :
         {Event{65795, 0}, Event{177566, 0}, Event{177561, 0}, Event{2475137, 0}, Event{65671, 0}, Event{65671, 8},
          Event{65671, 4}, Event{4628, 0}, Event{61100, 0}, Event{255721, 0}, Event{65563, 0}, Event{12345, 0}}) {
        Route(e.nId, e.nValue);
        const std::vector<std::string> v = Names();
        EXPECT_EQ(std::count(v.begin(), v.end(), "OnPlayerShopControl"), 1) << e.nId << "/" << e.nValue;
        EXPECT_EQ(std::count(v.begin(), v.end(), "OnListaGrupoControl"), 1) << e.nId << "/" << e.nValue;
    }
}

// The scene's own ids are offered to the groups, in the groups' order, before the scroll macro, the
// windows and the last route.
TEST_F(ControlRouting, OwnIdsMeetTheGroupsBeforeAnyWindow) {
    for (int32_t nId : {65563, 65886, 5696, 5742, 6068, 65677, 65785, 65793, 1054260, 1054269, 897, 900, 8706, 8806,
                        866819, 4617, 15766}) {
        Route(nId, 1);
        const std::vector<std::string> vAfter = NamesAfterEveryEventHandlers();
        ASSERT_FALSE(vAfter.empty()) << nId;
        // Length of the walk's common start with kGroups. A walk of chat and text entry gives 2
        // with size 2 and passes; if a window came after them, i would stay 2 with size 3 and the
        // last check would fail.
        size_t i = 0;
        while (i < vAfter.size() && i < kGroups.size() && vAfter[i] == kGroups[i]) {
            ++i;
        }
        ASSERT_GE(i, 1u) << nId;
        // Either a group took it (the last group's take ends the walk right after it), or after the whole
        // walk only the last route is left.
        if (i == kGroups.size() && vAfter.size() > i) {
            EXPECT_EQ(std::vector<std::string>(vAfter.begin() + long(i), vAfter.end()),
                      std::vector<std::string>{"OnHudLockControl"})
                << nId;
        } else {
            EXPECT_EQ(vAfter.size(), i) << nId << " was taken by " << vAfter.back();
        }
    }
}

// Both ends of the macro's range pass all six groups and stop at the macro, with neither a window
// nor the last route after it. The ids just outside, 255720 and 255725, fall through to the last
// route.
TEST_F(ControlRouting, TheScrollMacroIdsComeAfterTheGroupsAndBeforeTheWindows) {
    for (int32_t nId : {255721, 255724}) {
        Route(nId);
        std::vector<std::string> vExpected = kGroups;
        vExpected.push_back("OnScrollMacroControl");
        EXPECT_EQ(NamesAfterEveryEventHandlers(), vExpected) << nId;
    }
    for (int32_t nId : {255720, 255725}) {
        Route(nId);
        EXPECT_EQ(g_vCalls.back().strName, "OnHudLockControl") << nId;
    }
}

// The windows' ranges, in the order they are asked.
struct Range {
    // Both ends belong to the range, so a range can hold a single id, as 62411 to 62411 does.
    int32_t nFirst;
    int32_t nLast;
};
struct WindowCase {
    const char* szHandler;
    std::vector<Range> vRanges;
    // What the window's handler answers: a built window takes every id of its range.
    int32_t nResult = 0;
};
// Has to match the routing's chain row for row. The order is the order of asking, not of ids: the
// casino history at 61560 comes after the casino rules at 61760. A row without a result expects 0,
// yet its window still ends the walk.
const std::vector<WindowCase> kWindows = {
    {"OnTuiTongZiControl", {{61100, 61140}}, 1},
    {"OnSlotMachineControl", {{61150, 61199}}, 1},
    {"OnSicBoControl", {{61410, 61459}}, 1},
    {"OnRouletteControl", {{61460, 61519}}, 1},
    {"OnBlackjackControl", {{61520, 61559}}, 1},
    {"OnBaccaratControl", {{61610, 61659}}, 1},
    {"OnHiLoControl", {{61660, 61709}}, 1},
    {"OnHorseRaceControl", {{61710, 61759}}, 1},
    {"OnCasinoRulesControl", {{61760, 61779}}, 1},
    {"OnCasinoHistoryControl", {{61560, 61579}}, 1},
    {"OnTitlesControl", {{61200, 61249}}, 1},
    {"OnGambleRankingControl", {{61250, 61299}}, 1},
    {"OnGuildControl", {{61300, 61349}, {62300, 62379}}, 1},
    {"OnAuctionControl", {{61780, 61849}, {62840, 62929}}},
    {"OnActivityCenterControl", {{61950, 62079}, {62411, 62411}}, 1},
    {"OnQuickMenuControl", {{63170, 63181}}, 1},
    {"OnPetBreedingControl", {{62700, 62779}}, 1},
    {"OnFriendsControl", {{61900, 61949}}, 1},
    {"OnWingWorkshopControl", {{62100, 62149}}, 1},
    {"OnSkillFxControl", {{62200, 62249}}, 1},
    {"OnGachaControl", {{62251, 62299}, {62390, 62410}}, 1},
    {"OnLoadoutControl", {{62650, 62696}}, 1},
    {"OnDollRankingControl", {{63190, 63191}}, 1},
    {"OnMercenaryControl", {{62950, 63110}}, 1},
    {"OnCharacterLookupControl", {{63120, 63169}}, 1},
    {"OnUpgradeGuideControl", {{62790, 62794}}, 1},
    {"OnEnchantControl", {{62520, 62599}}, 1},
    {"OnPointShopControl", {{62430, 62519}}, 1},
    {"OnWorldBossControl", {{62150, 62199}, {62601, 62610}}, 1},
    {"OnPartyBoardControl", {{62611, 62649}, {62699, 62699}, {62780, 62787}}, 1},
    {"OnHelpDeskControl", {{62930, 62945}}, 1},
};

TEST_F(ControlRouting, TheWindowsAreAskedInTheirOrder) {
    const auto chain = GetFeatureControlChain();
    // The sizes are compared first and stop the test on a mismatch, because the loop indexes
    // kWindows by the chain's length.
    ASSERT_EQ(chain.size(), kWindows.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_STREQ(chain[i].szName, kWindows[i].szHandler) << i;
    }
}

class WindowChain : public ControlRouting, public testing::WithParamInterface<WindowCase> {};

// Routes the first, middle and last id of each range, such as 61100, 61120 and 61140. The exact
// list shows that the groups were offered the id first, that no other window was, and that the
// last route is not reached even when the window answers 0.
TEST_P(WindowChain, EachEndOfEachRangeReachesOnlyItsWindow) {
    for (const Range& r : GetParam().vRanges) {
        for (int32_t nId : {r.nFirst, (r.nFirst + r.nLast) / 2, r.nLast}) {
            EXPECT_EQ(Route(nId), GetParam().nResult) << nId;
            std::vector<std::string> vExpected = kGroups;
            vExpected.push_back(GetParam().szHandler);
            EXPECT_EQ(NamesAfterEveryEventHandlers(), vExpected) << nId;
            EXPECT_EQ(g_vCalls.back().nId, nId);
        }
    }
}

// Skips the leading "On" to form the test name, so OnGuildControl becomes GuildControl. Each
// handler in the table therefore has to start with those two letters.
INSTANTIATE_TEST_SUITE_P(Windows, WindowChain, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.szHandler + 2); });

bool IsWindowHandler(const std::string& strName) {
    return std::any_of(kWindows.begin(), kWindows.end(), [&](const WindowCase& w) { return strName == w.szHandler; });
}

// Ids from the gaps, many of them touching a range: 61141 and 61149 sit between 61140 and 61150.
// The whole walk is searched for window names, since a window could be asked by mistake and the
// event still end at the last route.
TEST_F(ControlRouting, IdsBetweenTheWindowsRangesGoToTheLastRoute) {
    for (int32_t nId :
         {61099, 61141, 61149, 61350, 61409, 61580, 61609, 61850, 61899, 62080, 62099, 62385, 62389, 62412,
          62429, 62697, 62698, 62788, 62789, 62795, 62839, 62946, 62949, 63111, 63119, 63182, 63189, 63192}) {
        Route(nId);
        EXPECT_EQ(g_vCalls.back().strName, "OnHudLockControl") << nId;
        EXPECT_TRUE(std::none_of(g_vCalls.begin(), g_vCalls.end(), [](const Call& r) {
            return IsWindowHandler(r.strName);
        })) << nId;
    }
}

// The IME button switches the conversion mode only for a visible editable text that has the focus.
struct ImeCase {
    const char* szName;
    int nFocus; // 0 none, 1 editable text, 2 plain text
    bool bVisible;
    bool bNativeBefore;
    bool bNativeAfter;
};

class ImeButton : public ControlRouting, public testing::WithParamInterface<ImeCase> {
protected:
    // Swaps in a translator of its own and remembers the old one. The handle only has to be the
    // one SetNative passes on, so that both work on the same input context.
    void SetUp() override {
        ControlRouting::SetUp();
        plat::ResetInputFeed();
        plat::ResetMessageQueue();
        m_pOldTranslator = g_pEventTranslator;
        m_pTranslator = std::make_unique<EventTranslator>();
        m_pTranslator->m_hWnd = reinterpret_cast<plat::HWND>(0x4343);
        m_pTranslator->InitIme();
        g_pEventTranslator = m_pTranslator.get();
    }
    // The global goes back to the old translator before this one is destroyed, so it does not
    // point at a freed object while the base fixture tears down.
    void TearDown() override {
        g_pEventTranslator = m_pOldTranslator;
        m_pTranslator.reset();
        plat::ResetInputFeed();
        plat::ResetMessageQueue();
        ControlRouting::TearDown();
    }
    // Opens the IME and sets the starting mode directly, without going through the button. The
    // context has to be released once for each time it is fetched.
    void SetNative(bool bNative) {
        const plat::HIMC h = plat::ImmGetContext(m_pTranslator->m_hWnd);
        plat::ImmSetOpenStatus(h, true);
        plat::ImmSetConversionStatus(h, bNative ? plat::IME_CMODE_NATIVE : plat::IME_CMODE_ALPHANUMERIC, 0);
        plat::ImmReleaseContext(m_pTranslator->m_hWnd, h);
    }
    std::unique_ptr<EventTranslator> m_pTranslator;
    EventTranslator* m_pOldTranslator = nullptr;
};

TEST_P(ImeButton, SwitchesOnlyForAVisibleFocusedEditableText) {
    const ImeCase& c = GetParam();
    SControl* pFocus = nullptr;
    if (c.nFocus == 1) {
        pFocus = new SEditableText(-1, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
    } else if (c.nFocus == 2) {
        pFocus = new SText(-1, "x", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
    }
    if (pFocus != nullptr) {
        // The container takes over the control here; the test does not delete it itself.
        m_pField->m_pControlContainer->AddControl(pFocus);
        pFocus->SetVisible(c.bVisible ? 1 : 0);
    }
    // Set directly so that the case alone decides the focus, including none at all when pFocus is
    // null.
    m_pField->m_pControlContainer->m_pFocus = pFocus;
    SetNative(c.bNativeBefore);
    Route(kImeToggleButtonId);
    EXPECT_EQ(m_pTranslator->IsImeNativeMode(), c.bNativeAfter);
    EXPECT_EQ(g_vCalls.back().strName, "OnHudLockControl") << "the routing goes on";
    // Drops the focus pointer before the scene and its controls are torn down.
    m_pField->m_pControlContainer->m_pFocus = nullptr;
}

// The first two cases prove the button toggles both ways. In the other three one condition is
// missing, and the mode has to come out as it went in.
INSTANTIATE_TEST_SUITE_P(Focus, ImeButton,
                         testing::Values(ImeCase{"edit_native", 1, true, true, false},
                                         ImeCase{"edit_alphanumeric", 1, true, false, true},
                                         ImeCase{"hidden_edit", 1, false, true, true},
                                         ImeCase{"plain_text", 2, true, false, false},
                                         ImeCase{"no_focus", 0, true, true, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ControlRouting, TheConfirmBoxsOkStillReachesTheConfirmRoutine) {
    ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
    m_pField->m_pConfirmBox->Ask("?", 123456, nullptr);
    // Routes the box's own control id, not the 123456 given to Ask. Ending at OnHudButtonControl
    // means the later groups, the windows and the last route do not see the event.
    Route(m_pField->m_pConfirmBox->GetControlId(), 0);
    const std::vector<std::string> vAfter = NamesAfterEveryEventHandlers();
    ASSERT_FALSE(vAfter.empty());
    EXPECT_EQ(vAfter.back(), "OnHudButtonControl") << "the HUD group takes the box's OK";
}

} // namespace
