// Accelerator tables: the resource's text form, exact modifier matching, and table 109 of the program.
#include "platform/win/accelerator.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

// Tests accelerator tables in three steps: parsing the text form, translating key messages, and
// looking up entries of a loaded table. The fixture's window uses CommandProc, which appends the
// wParam of WM_COMMAND to the vector this pointer names. Control and Shift come from the global
// key state, set with SetKeyDown, while the tests give Alt through the message's lParam, so both
// must be prepared before Translate is called.
std::vector<WPARAM>* g_pvCommands = nullptr;

LRESULT CommandProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    // The null check covers messages that arrive while no fixture has set the vector.
    if (uMsg == WM_COMMAND && g_pvCommands != nullptr) {
        g_pvCommands->push_back(wParam);
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

TEST(AcceleratorText, ParsesEntriesAndCountsTheLinesItSkips) {
    // Starts at -1 so that a parser which never writes the count is noticed.
    int nSkipped = -1;
    std::vector<ACCEL> v = ParseAcceleratorText("# comment\n"
                                                "ALT C 40086\r\n"
                                                "CTRL+SHIFT VK_F1 200   # trailing comment\n"
                                                "- 0x41 7\n"
                                                "ALT VK_NUMPAD3 40107\n"
                                                "\n"
                                                "META C 1\n"    // unknown modifier
                                                "ALT CC 1\n"    // not a key
                                                "ALT C 70000\n" // not a command id
                                                "ALT C\n",      // too short
                                                &nSkipped);
    // Of the ten lines four are entries and four are rejected; the comment line and the blank line
    // count as neither. 70000 is refused because a command id has 16 bits, at most 65535.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(nSkipped, 4);
    EXPECT_EQ(v[0].fVirt, FVIRTKEY | FALT);
    EXPECT_EQ(v[0].key, 'C');
    EXPECT_EQ(v[0].cmd, 40086);
    EXPECT_EQ(v[1].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(v[1].key, VK_F1);
    // A dash stands for no modifier, and the hexadecimal key 0x41 is 'A'.
    EXPECT_EQ(v[2].fVirt, FVIRTKEY);
    EXPECT_EQ(v[2].key, 'A');
    EXPECT_EQ(v[3].key, VK_NUMPAD0 + 3);
}

class AcceleratorTranslate : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
        ResetKeyState();
        g_pvCommands = &m_vCommands;
        WindowClass windowClass;
        windowClass.szClassName = "AccelTest";
        windowClass.pfnWndProc = CommandProc;
        RegisterClass(windowClass);
        m_hWnd = CreateWindow("AccelTest", "", 0, 0, 0, 10, 10);
        // Two entries share the key 'S' and differ only in the modifier, so a match on the key
        // alone would give the wrong command.
        const ACCEL aEntries[] = {{FVIRTKEY | FCONTROL, 'S', 11}, {FVIRTKEY | FALT, 'S', 12}, {FVIRTKEY, VK_F1, 13}};
        m_hAccel = CreateAcceleratorTable(aEntries, 3);
    }
    void TearDown() override {
        DestroyAcceleratorTable(m_hAccel);
        ShutdownWindowBackend();
        UnregisterClass("AccelTest");
        ResetKeyState();
        ResetMessageQueue();
        // The vector is a member and dies with the fixture, so the global pointer must not outlive
        // it.
        g_pvCommands = nullptr;
    }
    // Builds the key message by hand and passes it straight to TranslateAccelerator, without the
    // queue. bAltBit sets the context bit in lParam; Control and Shift are read from the key
    // state.
    bool Translate(uint32_t uMsg, int nKey, bool bAltBit = false) {
        MSG msg{m_hWnd, uMsg, static_cast<WPARAM>(nKey), MakeKeyLParam(0, false, bAltBit, false, false), 0};
        return TranslateAccelerator(m_hWnd, m_hAccel, &msg);
    }
    HWND m_hWnd = nullptr;
    HACCEL m_hAccel = nullptr;
    std::vector<WPARAM> m_vCommands;
};

TEST_F(AcceleratorTranslate, ModifiersMustMatchExactly) {
    EXPECT_FALSE(Translate(WM_KEYDOWN, 'S')) << "S alone is no accelerator";
    SetKeyDown(VK_CONTROL, true);
    EXPECT_TRUE(Translate(WM_KEYDOWN, 'S'));
    SetKeyDown(VK_SHIFT, true);
    EXPECT_FALSE(Translate(WM_KEYDOWN, 'S')) << "Ctrl+Shift+S is another key";
    // Both keys are released before the Alt case, since a Control still held would make that
    // combination miss too.
    SetKeyDown(VK_SHIFT, false);
    SetKeyDown(VK_CONTROL, false);
    EXPECT_TRUE(Translate(WM_SYSKEYDOWN, 'S', true)) << "Alt from the message's context bit";
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_F1));
    // The high word 1 marks a command that comes from an accelerator, so id 11 arrives as
    // 0x0001000B. The test never pumps messages, so the commands must have been sent directly
    // during the calls.
    EXPECT_EQ(m_vCommands, (std::vector<WPARAM>{MAKEWPARAM(11, 1), MAKEWPARAM(12, 1), MAKEWPARAM(13, 1)}));
}

// F1 without modifiers is in the table, so these refusals come from the message kind or the
// missing handle, not from the key.
TEST_F(AcceleratorTranslate, OnlyKeyDownsAreTranslated) {
    EXPECT_FALSE(Translate(WM_KEYUP, VK_F1));
    EXPECT_FALSE(Translate(WM_CHAR, VK_F1));
    MSG msg{m_hWnd, WM_KEYDOWN, VK_F1, 0, 0};
    EXPECT_FALSE(TranslateAccelerator(m_hWnd, nullptr, &msg));
    EXPECT_FALSE(TranslateAccelerator(nullptr, m_hAccel, &msg));
    EXPECT_TRUE(m_vCommands.empty());
}

TEST(AcceleratorResource, Table109GivesTheWindowCommandsOnAltLetters) {
    HACCEL hAccel = LoadAccelerators(109);
    ASSERT_NE(hAccel, nullptr);
    std::vector<ACCEL> v = GetAcceleratorEntries(hAccel);
    // The entries were copied into the vector, so the table can be destroyed before the lookups.
    DestroyAcceleratorTable(hAccel);
    // Compares the flags for equality, so an entry that also needs Shift is not found here. A
    // return of 0 means no such entry.
    auto Find = [&](int nKey) -> int {
        for (const ACCEL& r : v) {
            if (r.key == nKey && r.fVirt == (FVIRTKEY | FALT)) {
                return r.cmd;
            }
        }
        return 0;
    };
    EXPECT_EQ(Find('I'), 40085);
    EXPECT_EQ(Find('C'), 40086);
    EXPECT_EQ(Find('V'), 40100);
    EXPECT_EQ(Find('X'), 40102);
    EXPECT_EQ(Find('0'), 40064);
    EXPECT_EQ(Find(VK_NUMPAD0 + 9), 40113);
    EXPECT_EQ(Find('G'), 40091);
    EXPECT_EQ(Find('K'), 40092);
    // The skill assignment's commands: Shift + 0 is ')' (slot 9), Shift + 1 '!' (slot 0) .. Shift + 9 '('.
    auto FindShifted = [&](int nKey) -> int {
        for (const ACCEL& r : v) {
            if (r.key == nKey && r.fVirt == (FVIRTKEY | FALT | FSHIFT)) {
                return r.cmd;
            }
        }
        return 0;
    };
    // The digit keys map in order: '0' gives 40074, '1' gives 40075, up to '9' with 40083.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(FindShifted('0' + i), 40074 + i) << i;
    }
    for (const ACCEL& r : v) {
        EXPECT_NE(r.fVirt & FALT, 0) << "no plain key is taken from typing: " << r.key;
    }
    // An id without a table gives null, not an empty table.
    EXPECT_EQ(LoadAccelerators(110), nullptr);
}

} // namespace
