// The top-up page: which addresses reach the browser, the request throttle on the tick count (also across
// its wrap), the buttons on the older point-shop panel and the server's on/off switch.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/base/clock.h"
#include "platform/win/shell_open.h"
#include "point_shop_fixture.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace {

// One address and whether IsSafeTopUpAddress must accept it.
struct AddressCase {
    const char* szAddress;
    bool bSafe;
};
const AddressCase kAddresses[] = {
    {"https://pay.example.invalid/top?u=1&s=2", true},
    {"http://pay.example.invalid/", true},
    {"HTTPS://PAY.EXAMPLE.INVALID/", true},
    {"HtTp://pay.example.invalid/", true},
    {"https://", true},
    {"ftp://pay.example.invalid/", false},
    {"mailto:pay@example.invalid", false},
    {"/usr/bin/xterm", false},
    {"file:///etc/passwd", false},
    {"https:/pay.example.invalid/", false},
    {"https://pay.example.invalid/a b", false},
    {"https://pay.example.invalid/a\"b", false},
    {"https://pay.example.invalid/<b>", false},
    {"https://pay.example.invalid/a\rb", false},
    {"https://pay.example.invalid/a\nb", false},
    {"https://pay.example.invalid/a\tb", false},
    {"https://pay.example.invalid/a\x01"
     "b",
     false},
    {"https://pay.example.invalid/a\x1F", false},
    {"https://pay.example.invalid/a\x7F", false},
    {"", false},
    {" https://pay.example.invalid/", false},
};
class SafeTopUpAddressTest : public testing::TestWithParam<AddressCase> {};
TEST_P(SafeTopUpAddressTest, OnlyPlainWebAddressesPass) {
    EXPECT_EQ(IsSafeTopUpAddress(GetParam().szAddress), GetParam().bSafe) << GetParam().szAddress;
}
INSTANTIATE_TEST_SUITE_P(Addresses, SafeTopUpAddressTest, testing::ValuesIn(kAddresses));

// Bytes from 0x80 up are negative where char is signed, so the control character test has to
// compare them as unsigned or it would refuse this text. A null address is refused without being
// read.
TEST(SafeTopUpAddress, HighBytesOfCodePageTextPass) {
    EXPECT_TRUE(IsSafeTopUpAddress("https://pay.example.invalid/\xB0\xA1"));
    EXPECT_FALSE(IsSafeTopUpAddress(nullptr));
}

// The clock source is a plain function pointer and cannot carry state, so the tests set the time
// through this global.
uint32_t g_uTick = 0;
uint32_t FakeTick() {
    return g_uTick;
}

// Fixture with a stand-alone panel in the place of the older point-shop panel and a tick count
// that moves only when a test sets it.
class TopUpTest : public pointshoptest::PointShopTest {
protected:
    void SetUp() override {
        PointShopTest::SetUp();
        m_pSavedTick = plat::SetTickCountSource(&FakeTick);
        m_pPanel = new SPanel(-2, 100, 100, 300, 400, 0xFF000000, 4);
        m_pPanel->SetControlId(kPointShopPanelId);
        // The panel gets a child beforehand, so that the buttons have something to be placed
        // behind.
        m_pPanel->AddChild(new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4));
        m_pField->m_pControlContainer->AddControl(m_pPanel);
        m_pField->m_pHudMenuBar = m_pPanel;
        // Has to come after m_pHudMenuBar is set, because the buttons are built on that panel and
        // without it there are none.
        m_pField->BuildTopUpButtons();
    }
    void TearDown() override {
        // The clock source and the opener program are global, so both are put back here or later
        // tests would run with them.
        plat::SetTickCountSource(m_pSavedTick);
        plat::SetShellOpenProgram(nullptr);
        PointShopTest::TearDown();
    }
    // The tick counts at which a click on Top-up sent MSG_TopUpRequest.
    std::vector<uint32_t> ClickAt(const std::vector<uint32_t>& vTicks) {
        std::vector<uint32_t> vSent;
        for (uint32_t u : vTicks) {
            g_uTick = u;
            // The handler returns 1 for a click that the throttle holds back too: the result says
            // that the id was taken, not that a request was sent.
            EXPECT_EQ(m_pField->OnTopUpControl(kTopUpButtonId), 1);
            // This relies on SentOf handing out only what was sent since the last call. Otherwise
            // every click after the first would look like a sent request.
            const auto v = SentOf(MSG_TopUpRequest);
            if (!v.empty()) {
                vSent.push_back(u);
            }
        }
        return vSent;
    }
    std::string Notice() { return scenetest::NoticeText(*m_pField); }

    SPanel* m_pPanel = nullptr;
    plat::MsClockSource m_pSavedTick = nullptr;
};

TEST_F(TopUpTest, ButtonsArePlacedLastOnTheOlderPanel) {
    SFlatButton* pEffects = FindTopUpButton(m_pPanel, kTopUpNormalEffectsId);
    SFlatButton* pTopUp = FindTopUpButton(m_pPanel, kTopUpButtonId);
    ASSERT_NE(pEffects, nullptr);
    ASSERT_NE(pTopUp, nullptr);
    EXPECT_EQ(pTopUp->GetNextSibling(), nullptr);
    EXPECT_EQ(pEffects->GetNextSibling(), pTopUp);
    // The button is built hidden and stays so until OnReceiveTopUpResult(1).
    EXPECT_EQ(pTopUp->IsVisible(), 0); // the server has not offered top-up yet
}

TEST_F(TopUpTest, TheRequestIsTheHeaderWithTheSceneValue) {
    g_uTick = 5000;
    m_pField->m_nValue = 0x0102;
    m_pField->OnTopUpControl(kTopUpButtonId);
    const auto v = SentOf(MSG_TopUpRequest);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 12u);
    // Numbers are little-endian: length 12, type 0x0FAD in bytes 4 and 5, and the scene value
    // 0x0102 as 02 01. Bytes 2 and 3 are compared with themselves, so they may hold anything, and
    // the last four are not looked at.
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin(), v[0].begin() + 8),
              (std::vector<uint8_t>{12, 0, v[0][2], v[0][3], 0xAD, 0x0F, 0x02, 0x01}));
}

struct ThrottleCase {
    const char* szLabel;
    std::vector<uint32_t> vClicks;
    std::vector<uint32_t> vSent;
};
// The gap is measured from the last request sent, and a refused click does not restart it: after
// 1000, the click at 3000 is dropped and 4000 passes. Unsigned subtraction carries this over the
// wrap: 0xFFFFFC18 is 1000 before zero, so 0x3E8 is 2000 later and 0x7D0 is 3000 later. A stored
// tick of 0 means no request yet, so the click at 1 passes too.
const ThrottleCase kThrottle[] = {
    {.szLabel = "ThreeSecondsApart", .vClicks = {1000, 3000, 4000}, .vSent = {1000, 4000}},
    {.szLabel = "JustShort", .vClicks = {1000, 3999, 4000}, .vSent = {1000, 4000}},
    {.szLabel = "AcrossTheWrap", .vClicks = {0xFFFFFC18u, 0x000003E8u, 0x000007D0u}, .vSent = {0xFFFFFC18u, 0x7D0u}},
    {.szLabel = "TickZeroCountsAsNone", .vClicks = {0, 1}, .vSent = {0, 1}},
};
// TopUpTest already derives from the gtest base, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class TopUpThrottleTest : public TopUpTest, public testing::WithParamInterface<ThrottleCase> {};
TEST_P(TopUpThrottleTest, SendsOncePerThreeSeconds) {
    EXPECT_EQ(ClickAt(GetParam().vClicks), GetParam().vSent);
}
INSTANTIATE_TEST_SUITE_P(Clicks, TopUpThrottleTest, testing::ValuesIn(kThrottle),
                         [](const testing::TestParamInfo<ThrottleCase>& info) { return info.param.szLabel; });

TEST_F(TopUpTest, NormalEffectsAsksTheOlderPanelsCategoryEight) {
    // The list starts on another category and page, so the request for {8, 0} shows that neither
    // is carried over.
    g_PointShopList.m_wCategory = 2;
    g_PointShopList.m_wPage = 3;
    EXPECT_EQ(m_pField->OnTopUpControl(kTopUpNormalEffectsId), 1);
    EXPECT_EQ(PageRequests(), (std::vector<std::pair<int, int>>{{8, 0}}));
    // An unknown id gives 0, which leaves the click to other handlers.
    EXPECT_EQ(m_pField->OnTopUpControl(12345), 0);
}

TEST_F(TopUpTest, TheResultShowsAndHidesBothTopUpButtons) {
    m_pField->OnReceiveTopUpResult(1);
    EXPECT_EQ(FindTopUpButton(m_pPanel, kTopUpButtonId)->IsVisible(), 1);
    m_pField->OpenPointShopWindow();
    EXPECT_TRUE(Shown(C().pTopUp));
    m_pField->OnReceiveTopUpResult(0);
    EXPECT_EQ(FindTopUpButton(m_pPanel, kTopUpButtonId)->IsVisible(), 0);
    EXPECT_TRUE(Shown(C().pTopUp)); // takes the switch at the next opening
    // The window is still open here, so the first call closes it and the second is the new opening
    // that takes the switch.
    m_pField->OpenPointShopWindow();
    m_pField->OpenPointShopWindow();
    EXPECT_FALSE(Shown(C().pTopUp));
}

TEST_F(TopUpTest, ThePointShopsTopUpButtonSendsTheSameRequest) {
    g_uTick = 9000;
    m_pField->OnReceiveTopUpResult(1);
    Open();
    m_pField->OnPointShopControl(kPointShopTopUpId);
    EXPECT_EQ(SentOf(MSG_TopUpRequest).size(), 1u);
}

// With no panel both ids are reported as not taken, and the newer window's button sends nothing
// either.
TEST_F(TopUpTest, WithoutTheOlderPanelNeitherIdIsTaken) {
    m_pField->m_pHudMenuBar = nullptr;
    m_pField->BuildTopUpButtons();
    EXPECT_EQ(m_pField->OnTopUpControl(kTopUpButtonId), 0);
    EXPECT_EQ(m_pField->OnTopUpControl(kTopUpNormalEffectsId), 0);
    Open();
    m_pField->OnPointShopControl(kPointShopTopUpId);
    EXPECT_TRUE(SentOf(MSG_TopUpRequest).empty());
}

// Builds a page message with a zeroed address field, so a short address ends in a NUL. With uFill
// the rest is padded with 'a' up to that length, and a uFill of kTopUpAddressBytes leaves no NUL
// at all. It must not be larger, since the padding is not clamped as the copy is.
std::vector<uint8_t> TopUpPage(const std::string& strAddress, size_t uFill = 0) {
    std::vector<uint8_t> v(kTopUpPageBytes, 0);
    SetMsgU16(v.data(), 0, kTopUpPageBytes);
    SetMsgType(v.data(), MSG_TopUpPage);
    std::memcpy(v.data() + kTopUpAddressAt, strAddress.data(), std::min(strAddress.size(), kTopUpAddressBytes));
    for (size_t i = strAddress.size(); i < uFill; ++i) {
        v[kTopUpAddressAt + i] = 'a';
    }
    return v;
}

class TopUpPageTest : public TopUpTest {
protected:
    void SetUp() override {
        TopUpTest::SetUp();
        m_strArgs = m_folder.Path() + "/opened";
        // The script stands in for the browser and records its first argument. It writes to a .tmp
        // file and then renames it, so the file that Opened() waits for appears only when it is
        // complete.
        const std::string strOpener = m_folder.Path() + "/opener.sh";
        qeltest::ScopedGameFolder::Write("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + m_strArgs +
                                                          ".tmp\"\nmv \"" + m_strArgs + ".tmp\" \"" + m_strArgs +
                                                          "\"\n");
        std::filesystem::permissions(strOpener, std::filesystem::perms::owner_all);
        plat::SetShellOpenProgram(strOpener.c_str());
    }
    // What the fake opener was given, waiting a little for it.
    std::string Opened() {
        // The opener runs as a separate process, so this polls for up to 200 x 10 ms = 2 seconds.
        // If nothing appears, the result is an empty string.
        for (int i = 0; i < 200 && !std::filesystem::exists(m_strArgs); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(m_strArgs) ? qeltest::ScopedGameFolder::Read("opened") : std::string();
    }
    std::string m_strArgs;
};

TEST_F(TopUpPageTest, ASafeAddressOpensInTheBrowser) {
    EXPECT_EQ(m_pField->OnReceiveTopUpPage(TopUpPage("https://pay.example.invalid/top?a=1").data()), 1);
    EXPECT_EQ(Opened(), "https://pay.example.invalid/top?a=1");
    EXPECT_EQ(Notice(), "The top-up page is open in your browser. The points arrive by themselves after paying.");
}

TEST_F(TopUpPageTest, AnAddressWithATabNeverReachesTheShell) {
    // The handler returns 1 for a refused address as well, because the message itself was dealt
    // with.
    EXPECT_EQ(m_pField->OnReceiveTopUpPage(TopUpPage("https://pay.example.invalid/\tx").data()), 1);
    EXPECT_EQ(Notice(), "Could not open the top-up page.");
    // Gives an opener started by mistake the time to write its file. Checking at once could pass
    // too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(m_strArgs));
    EXPECT_NE(Log().find("Top-up page address refused"), std::string::npos);
}

TEST_F(TopUpPageTest, AFullAddressWithoutANulIsTerminated) {
    const std::string strStart = "https://pay.example.invalid/";
    m_pField->OnReceiveTopUpPage(TopUpPage(strStart, kTopUpAddressBytes).data());
    const std::string strOpened = Opened();
    // The length is exactly that of the field, so nothing after the field was read as part of the
    // address.
    EXPECT_EQ(strOpened.size(), kTopUpAddressBytes);
    EXPECT_EQ(strOpened.substr(0, strStart.size()), strStart);
}

TEST_F(TopUpPageTest, AShellFailureIsReported) {
    plat::SetShellOpenProgram("no-such-opener-program");
    m_pField->OnReceiveTopUpPage(TopUpPage("https://pay.example.invalid/").data());
    EXPECT_EQ(Notice(), "Could not open the top-up page.");
}

TEST(MoveNodeToEnd, PutsTheControlAfterItsLastSibling) {
    TreeNode parent;
    auto* pA = new TreeNode(1);
    auto* pB = new TreeNode(2);
    auto* pC = new TreeNode(3);
    // AddChild puts a node in front, so adding in reverse gives the order a, b, c.
    parent.AddChild(pC);
    parent.AddChild(pB);
    parent.AddChild(pA); // a, b, c
    MoveNodeToEnd(pA);
    EXPECT_EQ(parent.GetFirstChild(), pB);
    EXPECT_EQ(pB->GetNextSibling(), pC);
    EXPECT_EQ(pC->GetNextSibling(), pA);
    EXPECT_EQ(pA->GetNextSibling(), nullptr);
    MoveNodeToEnd(pA); // already last
    EXPECT_EQ(pC->GetNextSibling(), pA);
    // From b, c, a the first child is moved, so the parent's first-child pointer must change to c.
    MoveNodeToEnd(pB);
    EXPECT_EQ(parent.GetFirstChild(), pC);
    EXPECT_EQ(pA->GetNextSibling(), pB);
    // A null node is accepted and ignored.
    MoveNodeToEnd(nullptr);
}

} // namespace
