// The accelerator commands: in the hotkey mode every id is taken without effect; while the chat stays
// open each id acts as its key, the second group only for the living, and unknown ids give 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "char_keys_fixture.h"
#include "field/field_scene.h"
#include "fieldinput/field_control_routing.h"
#include "fieldinput/field_window_family.h"
#include "ui/s_button.h"

namespace {

using charkeystest::CharKeysTest;
using charkeystest::U16;
using charkeystest::U32;

// The windows that the commands may open. Each is registered hidden before a command runs, so a
// visible one afterwards was opened by that command.
constexpr int32_t kInventoryId = 589832;
constexpr int32_t kCharacterId = 65696;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kPartyWindowId = 475136;
constexpr int32_t kHelpWindowId = 864;

// Kept outside the fixture because the route probe is a plain function without captures and can
// reach only globals.
std::vector<int32_t> g_vRoutedIds;

class CommandTest;
using CommandStep = void (*)(CommandTest& t);

// One command and what it must do. bAlive false sets the hit points to zero before setUp runs,
// nResult is the value OnCommand must return, and a null step is skipped.
struct CommandCase {
    const char* szName;
    int32_t nId;
    bool bAlive;
    int nResult;
    CommandStep setUp;
    CommandStep check;
};
void PrintTo(const CommandCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class CommandTest : public CharKeysTest, public testing::WithParamInterface<CommandCase> {
public:
    // The base runs first because it provides the field and the manager that the rest of this
    // method uses. Chat mode is then switched on, since OnCommand does nothing but return 1
    // without it.
    void SetUp() override {
        CharKeysTest::SetUp();
        g_bChatAlwaysOpen = 1;
        // The list is a global and would still hold the ids of the previous case.
        g_vRoutedIds.clear();
        // Installing the probe returns the one that was set before, which is kept so that TearDown
        // can put it back.
        m_pfnOldRoute = SetControlRouteProbe([](const char*, int32_t nId) { g_vRoutedIds.push_back(nId); });
        for (int32_t nId : {kInventoryId, kCharacterId, kSkillWindowId, kPartyWindowId, kHelpWindowId}) {
            Window(nId, 0);
        }
        // Slots 9 and 8 are the ones that the digit cases select: 40064 stands for key 0 and slot
        // 9, 40073 for key 9 and slot 8.
        m_pManager->m_abySkillBar[9] = 255;
        m_pManager->m_abySkillBar[8] = 255;
    }
    void TearDown() override {
        SetControlRouteProbe(m_pfnOldRoute);
        CharKeysTest::TearDown();
    }
    bool IsShownId(int32_t nId) { return Shown(nId); }
    KXFieldScene& Field() { return *m_pField; }
    ObjectManager& Manager() { return *m_pManager; }
    // Tells whether the command reached the control nId through the routing. The order and number
    // of the routed ids don't matter here.
    bool Routed(int32_t nId) { return std::find(g_vRoutedIds.begin(), g_vRoutedIds.end(), nId) != g_vRoutedIds.end(); }
    std::vector<std::vector<uint8_t>> TakeSent() { return Sent(); }
    // Relies on SetUp having registered the window; the result of Find is used without a test for
    // null.
    void ShowSkillWindow() { Find(kSkillWindowId)->SetVisible(1); }
    // For ids that give 0 the result alone would not exclude a side effect, so each window is
    // checked, and the id is printed to tell which one opened.
    void ExpectNoWindowShown() {
        for (int32_t nId : {kInventoryId, kCharacterId, kSkillWindowId, kPartyWindowId, kHelpWindowId}) {
            EXPECT_FALSE(Shown(nId)) << nId;
        }
    }

private:
    ControlRouteProbe m_pfnOldRoute = nullptr;
};

TEST_P(CommandTest, ActsAsItsKey) {
    const CommandCase& c = GetParam();
    // Death is set before the case's own step, so that step can still adjust the state it leaves.
    if (!c.bAlive) {
        m_pManager->m_OwnCharacter.m_nHp = 0;
    }
    if (c.setUp != nullptr) {
        c.setUp(*this);
    }
    EXPECT_EQ(m_pField->OnCommand(c.nId), c.nResult);
    if (c.check != nullptr) {
        c.check(*this);
    }
}

// The cases with bAlive false mark the border between the two groups: 40085 still opens the
// inventory for the dead, while 40028, 40065 and 40104 give 0 and change nothing. The unknown ids
// are mostly gaps between or next to known ones, such as 40084 between 40083 and 40085, so a range
// that reaches too far would be noticed.
INSTANTIATE_TEST_SUITE_P(
    ChatKeptOpen, CommandTest,
    testing::Values(
        CommandCase{"Plus40047StepsTheChatSize", 40047, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Field().m_nChatSizeStep, 1); }},
        CommandCase{"Minus40048StepsTheHuntLampsAndWraps", 40048, true, 1,
                    [](CommandTest& t) {
                        // Auto hunt is on and the lamps stand at 10, so the next step must wrap to
                        // 1 and not go on to 11.
                        t.Field().m_bAutoHunt = 1;
                        t.Field().m_nStepLampCount = 10;
                    },
                    [](CommandTest& t) { EXPECT_EQ(t.Field().m_nStepLampCount, 1); }},
        CommandCase{"Assign40074WithoutTheSkillWindowIsNotTaken", 40074, true, 0, nullptr, nullptr},
        CommandCase{"Assign40083WithTheSkillWindowIsTaken", 40083, true, 1,
                    [](CommandTest& t) { t.ShowSkillWindow(); }, nullptr},
        CommandCase{"Inventory40085", 40085, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kInventoryId)); }},
        CommandCase{"Inventory40091", 40091, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kInventoryId)); }},
        CommandCase{"InventoryOfTheDead", 40085, false, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kInventoryId)); }},
        CommandCase{"Character40086", 40086, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kCharacterId)); }},
        CommandCase{"Help40090", 40090, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kHelpWindowId)); }},
        CommandCase{"Option921By40092", 40092, true, 1, nullptr,
                    [](CommandTest& t) {
                        // The option changes locally and is also reported: exactly one message
                        // goes out, with code 921 at offset 4.
                        EXPECT_EQ(t.Field().m_nOption921, 1);
                        const auto v = t.TakeSent();
                        ASSERT_EQ(v.size(), 1u);
                        EXPECT_EQ(U16(v[0], 4), 921);
                    }},
        CommandCase{"Option307By40094", 40094, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Field().m_bOption307, 0); }},
        CommandCase{"Party40095", 40095, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kPartyWindowId)); }},
        CommandCase{"Skill40098", 40098, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.IsShownId(kSkillWindowId)); }},
        CommandCase{"Status40097IsTaken", 40097, true, 1, nullptr, nullptr},
        CommandCase{"Nothing40099", 40099, true, 0, nullptr, [](CommandTest& t) { t.ExpectNoWindowShown(); }},
        CommandCase{"MountFood40100WithoutFoodGives0", 40100, true, 0, nullptr, nullptr},
        CommandCase{"Nothing40027", 40027, true, 0, nullptr, [](CommandTest& t) { t.ExpectNoWindowShown(); }},
        CommandCase{"AutoRun40028", 40028, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Field().m_bAutoRun, 1); }},
        CommandCase{"AutoRunOfTheDeadGives0", 40028, false, 0, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Field().m_bAutoRun, 0); }},
        CommandCase{"Apostrophe40029ClicksControl299", 40029, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.Routed(299)); }},
        CommandCase{"Digit40064IsKeyZeroSlot9", 40064, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Manager().m_bySkillBarSlot, 9); }},
        CommandCase{"Digit40073IsKeyNineSlot8", 40073, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_EQ(t.Manager().m_bySkillBarSlot, 8); }},
        CommandCase{"DigitOfTheDeadGives0", 40065, false, 0,
                    [](CommandTest& t) { t.Manager().m_bySkillBarSlot = 4; },
                    [](CommandTest& t) { EXPECT_EQ(t.Manager().m_bySkillBarSlot, 4); }},
        CommandCase{"X40102ClicksHudButton65793", 40102, true, 1, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.Routed(65793)); }},
        CommandCase{"Z40103ClicksControl65646", 40103, true, 1, nullptr,
                    [](CommandTest& t) {
                        // The neighbouring id 65647 must stay untouched, so the command clicks
                        // just one of the two controls.
                        EXPECT_TRUE(t.Routed(65646));
                        EXPECT_FALSE(t.Routed(65647));
                    }},
        CommandCase{"Emote40105IsKeypad1", 40105, true, 1, nullptr,
                    [](CommandTest& t) {
                        const auto v = t.TakeSent();
                        ASSERT_EQ(v.size(), 1u);
                        EXPECT_EQ(U16(v[0], 4), 874);
                        // The value at offset 12 is the key's code less 81. Keypad 1 has the
                        // Windows key code 97, so the command must send 16.
                        EXPECT_EQ(U16(v[0], 12), 97 - 81);
                        EXPECT_EQ(t.Field().m_bSkipNextDigit, 1);
                    }},
        CommandCase{"EmoteOfTheDeadGives0", 40104, false, 0, nullptr,
                    [](CommandTest& t) { EXPECT_TRUE(t.TakeSent().empty()); }},
        CommandCase{"Unknown40030", 40030, true, 0, nullptr, nullptr},
        CommandCase{"Unknown40084", 40084, true, 0, nullptr, nullptr},
        CommandCase{"Unknown40096", 40096, true, 0, nullptr, nullptr},
        CommandCase{"Unknown40101", 40101, true, 0, nullptr, nullptr},
        CommandCase{"Unknown40114", 40114, true, 0, nullptr, nullptr},
        CommandCase{"UnknownOfTheDead", 40030, false, 0, nullptr, nullptr}),
    [](const testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.szName); });

// The parameter is the command id. One expectation serves them all, as in this mode the id makes
// no difference to the outcome.
class HotkeyModeCommand : public CharKeysTest, public testing::WithParamInterface<int32_t> {};

// The letters act themselves in the hotkey mode: their commands would act a second time.
TEST_P(HotkeyModeCommand, IsTakenWithoutEffect) {
    for (int32_t nId : {kInventoryId, kCharacterId, kSkillWindowId, kPartyWindowId, kHelpWindowId}) {
        Window(nId, 0);
    }
    g_bChatAlwaysOpen = 0;
    // The result is 1 even for ids that give 0 while the chat stays open, such as 40027, 40099 and
    // the unknown 40030.
    EXPECT_EQ(m_pField->OnCommand(GetParam()), 1);
    for (int32_t nId : {kInventoryId, kCharacterId, kSkillWindowId, kPartyWindowId, kHelpWindowId}) {
        EXPECT_FALSE(Shown(nId)) << nId;
    }
    // These three cover the commands without a window: 40047 would step the chat size, 40028 would
    // start auto run, and 40092 and 40105 would each send a message.
    EXPECT_EQ(m_pField->m_nChatSizeStep, 0);
    EXPECT_EQ(m_pField->m_bAutoRun, 0);
    EXPECT_TRUE(Sent().empty());
}

// Takes samples from both groups, from the ids without effect and from the unknown ones, with 999
// far outside the range of the others.
INSTANTIATE_TEST_SUITE_P(EveryKind, HotkeyModeCommand,
                         testing::Values(40027, 40028, 40047, 40064, 40085, 40086, 40090, 40092, 40095, 40098, 40099,
                                         40105, 40030, 999));

} // namespace
