// The code confirmation panel: the server's code drawn as four digit pictures (codes with letters, out of
// range), the close mode, the short message guard, the route through the field's message switch, and the
// typed answer cut to four bytes without splitting a double-byte character.
#include <string>
#include <vector>

#include "point_shop_fixture.h"
#include "social/cash_honor_labels.h"

namespace {

using fieldtest::PointShopTest;

// Fixture shared by the message, digit and answer tests below. It needs a scene whose layout has a
// code panel, and it works on that panel, the edit box and the global g_CodePanel, which the
// message handler fills.
class CodePanelTest : public PointShopTest {
protected:
    void SetUp() override {
        PointShopTest::SetUp();
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        // The panel is then hidden, so a visible panel later in a test can be credited to the
        // message under test.
        ASSERT_NE(m_pScene->m_pCodePanel, nullptr);
        m_pScene->m_pCodePanel->SetVisible(0);
    }
    // Reads the shown code back from the controls. The digit panels have consecutive control ids,
    // leftmost first, and the frame number of a panel is the digit it shows, so "0427" comes back
    // as 0, 4, 2, 7. The picture and the visibility are checked on the way, since a right frame in
    // a wrong or hidden picture would show nothing useful.
    std::vector<int32_t> Digits() {
        std::vector<int32_t> v;
        for (int i = 0; i < kCodePanelDigits; ++i) {
            auto* p = FindAs<SPanel>(kCodePanelFirstDigitId + i);
            EXPECT_EQ(p->m_Sprite.m_nPicture, kCodePanelDigitPicture);
            EXPECT_TRUE(p->IsVisible());
            v.push_back(p->m_Sprite.m_nFrame);
        }
        return v;
    }
    SEditableText* Edit() { return FindAs<SEditableText>(kCodePanelEditId); }
    // The typed text and the one message the confirm button sent.
    std::vector<uint8_t> Confirm(const char* szTyped) {
        Edit()->SetInputText(szTyped);
        m_pScene->OnCodePanelControl(kCodePanelConfirmId);
        auto v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // With no message sent this gives an empty vector, so the caller's size check fails
        // instead of an index running past the end.
        return v.empty() ? std::vector<uint8_t>() : v[0];
    }
};

// One server code and the frames it must give. The frames are the decimal digits of the number at
// the front of the code, padded with zeros on the left: "12ab" reads as 12 and shows 0, 0, 1, 2,
// and "305" shows 0, 3, 0, 5.
struct CodeCase {
    const char* szName;
    const char* szCode; // four bytes
    std::vector<int32_t> vDigits;
};

class CodePanelDigits : public CodePanelTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodePanelDigits, TheCodeShowsAsFourDigitPictures) {
    const CodeCase& c = GetParam();
    // Leftover text from an earlier answer, so that the empty edit box checked below is the work
    // of the message.
    Edit()->SetInputText("old");
    EXPECT_EQ(m_pScene->OnReceiveFieldFeature5269(sampledata::BuildFieldFeature5269Message(77, 1, c.szCode).data()), 1);
    EXPECT_TRUE(m_pScene->m_pCodePanel->IsVisible());
    EXPECT_EQ(Digits(), c.vDigits);
    EXPECT_STREQ(Edit()->GetText(), "");
    // The value 77 and the mode 1 differ, so two fields read from each other's place would be
    // noticed.
    EXPECT_EQ(g_CodePanel.m_nValue, 77);
    EXPECT_EQ(g_CodePanel.m_nMode, 1);
    // The state keeps the code as it came, letters included, even where the pictures show zeros.
    // strnlen limits the expected text to the four bytes the message has room for.
    EXPECT_EQ(std::string(g_CodePanel.m_szCode), std::string(c.szCode, strnlen(c.szCode, 4)));
}

// Codes without a usable number at the front, such as "ab12", "-123" and the empty one, show four
// zeros and still open the panel.
const CodeCase kCodeCases[] = {
    {.szName = "ZeroFourTwoSeven", .szCode = "0427", .vDigits = {0, 4, 2, 7}},
    {.szName = "TwelveAndTwoLetters", .szCode = "12ab", .vDigits = {0, 0, 1, 2}},
    {.szName = "AllNines", .szCode = "9999", .vDigits = {9, 9, 9, 9}},
    {.szName = "LettersFirstCountAsZero", .szCode = "ab12", .vDigits = {0, 0, 0, 0}},
    {.szName = "ANegativeNumberCountsAsZero", .szCode = "-123", .vDigits = {0, 0, 0, 0}},
    {.szName = "AnEmptyCode", .szCode = "", .vDigits = {0, 0, 0, 0}},
    {.szName = "ThreeDigits", .szCode = "305", .vDigits = {0, 3, 0, 5}},
};
// The case name becomes part of the test name, where GoogleTest accepts no blanks or punctuation
// and needs unique names; new rows have to keep to that.
INSTANTIATE_TEST_SUITE_P(Codes, CodePanelDigits, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CodePanelTest, TheRefreshEmptiesTheEditBoxInYellowAndHidesTheInventory) {
    auto* pInventory = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    pInventory->SetControlId(kCodePanelInventoryWindowId);
    m_pScene->m_pControlContainer->AddControl(pInventory);
    // The focus, the typed text and the visible inventory window are set up before the message, so
    // that the checks after it see a change and not a starting state.
    m_pScene->m_pControlContainer->SetFocus(Edit());
    Edit()->SetInputText("1234");
    m_pScene->OnReceiveFieldFeature5269(sampledata::BuildFieldFeature5269Message(0, 1, "0427").data());
    EXPECT_STREQ(Edit()->GetText(), "");
    // The label colour is stored already dimmed by the brightness setting, so the expected value
    // goes through the same function instead of being a fixed yellow.
    EXPECT_EQ(Edit()->m_aLineSprites[0].m_dwColor, DimLabelColor(kCodePanelEditColour, g_nBrightness));
    EXPECT_EQ(m_pScene->m_pControlContainer->m_pFocus, nullptr);
    EXPECT_FALSE(pInventory->IsVisible());
}

TEST_F(CodePanelTest, ModeTwoLeavesThePanelHidden) {
    // Mode 1 opens the panel first. Without this step the hidden panel at the end would only be
    // the state left by SetUp.
    m_pScene->OnReceiveFieldFeature5269(sampledata::BuildFieldFeature5269Message(0, 1, "0427").data());
    ASSERT_TRUE(m_pScene->m_pCodePanel->IsVisible());
    EXPECT_EQ(m_pScene->OnReceiveFieldFeature5269(sampledata::BuildFieldFeature5269Message(0, 2, "0427").data()), 1);
    EXPECT_FALSE(m_pScene->m_pCodePanel->IsVisible());
    EXPECT_EQ(g_CodePanel.m_nMode, 2);
}

TEST_F(CodePanelTest, AShortMessageIsIgnored) {
    std::vector<uint8_t> v = sampledata::BuildFieldFeature5269Message(5, 1, "0427");
    // Only the size field in the header is lowered; the bytes behind it stay. The handler must
    // therefore go by the declared size, here one byte short of the end of the code.
    SetMsgU16(v.data(), 0, 23);
    // A message that is too short still counts as handled, so the result is 1 although nothing is
    // stored or shown.
    EXPECT_EQ(m_pScene->OnReceiveFieldFeature5269(v.data()), 1);
    EXPECT_FALSE(m_pScene->m_pCodePanel->IsVisible());
    // The message carries the value 5, so a handler that stored fields before checking the size
    // would leave 5 here.
    EXPECT_EQ(g_CodePanel.m_nValue, 0);
    EXPECT_STREQ(g_CodePanel.m_szCode, "");
    EXPECT_NE(Log().find("Short message 5269: 23 bytes, needs 24"), std::string::npos);
    // Exactly 24 bytes carry the code.
    SetMsgU16(v.data(), 0, 24);
    m_pScene->OnReceiveFieldFeature5269(v.data());
    EXPECT_STREQ(g_CodePanel.m_szCode, "0427");
}

TEST_F(CodePanelTest, WithoutThePanelNothingIsShown) {
    m_pScene->m_pCodePanel = nullptr;
    EXPECT_EQ(m_pScene->OnReceiveFieldFeature5269(sampledata::BuildFieldFeature5269Message(0, 1, "0427").data()), 1);
    EXPECT_EQ(FindAs<SPanel>(kCodePanelFirstDigitId)->m_Sprite.m_nFrame, 0);
    // The state is filled even when there is no panel to show it on.
    EXPECT_STREQ(g_CodePanel.m_szCode, "0427");
}

TEST_F(CodePanelTest, TheFieldsMessageSwitchRoutesTheCodeAndThePointShopMessages) {
    const auto v = sampledata::BuildFieldFeature5269Message(0, 1, "0427");
    // The panel takes the code, then the default route decides: no hook of it takes 5269.
    EXPECT_EQ(m_pScene->OnPacketEvent(GetMsgType(v.data()), v.data()), 0);
    EXPECT_EQ(Digits(), (std::vector<int32_t>{0, 4, 2, 7}));
    const auto vBalance = sampledata::BuildPointBalanceMessage(321);
    // A point shop message sent through the same switch is reported as taken, unlike the code
    // message above.
    EXPECT_EQ(m_pScene->OnPacketEvent(GetMsgType(vBalance.data()), vBalance.data()), 1);
    EXPECT_EQ(g_PointShopList.m_nPointBalance, 321);
}

// One typed answer and the text that must leave in the 28-byte message.
struct TypedCase {
    const char* szName;
    const char* szTyped;
    const char* szSent; // the five bytes at +20 up to the NUL
};

class CodePanelAnswer : public CodePanelTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CodePanelAnswer, TheConfirmSendsAtMostFourBytes) {
    const TypedCase& c = GetParam();
    const std::vector<uint8_t> v = Confirm(c.szTyped);
    // The checks below read at fixed offsets up to byte 27, so a message of another size has to
    // end the test here.
    ASSERT_EQ(v.size(), 28u);
    const uint8_t* p = v.data();
    EXPECT_EQ(GetMsgSize(p), 28);
    EXPECT_EQ(GetMsgType(p), MSG_FieldFeature5269);
    EXPECT_EQ(GetMsgId(p), kOwnClientId);
    EXPECT_EQ(GetMsgU32(p, 12), 0u);
    EXPECT_EQ(GetMsgU32(p, 16), 1u);
    // The text is read up to its NUL. Since at most four bytes are sent, the byte at 24 has to be
    // zero even for a full answer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 20)), c.szSent);
    // Everything behind the answer must be zero, so no leftover bytes or dropped characters go
    // out: for "12" that is bytes 22 to 27.
    for (size_t i = 20 + std::strlen(c.szSent); i < 28; ++i) {
        EXPECT_EQ(p[i], 0) << i;
    }
}

const TypedCase kTypedCases[] = {
    {.szName = "FourDigits", .szTyped = "0427", .szSent = "0427"},
    {.szName = "SixDigitsSendTheFirstFour", .szTyped = "042799", .szSent = "0427"},
    {.szName = "Empty", .szTyped = "", .szSent = ""},
    {.szName = "TwoDigits", .szTyped = "12", .szSent = "12"},
    // A double-byte character at bytes 3 and 4 fits; one at bytes 4 and 5 is left out whole.
    {.szName = "DoubleByteThatFits", .szTyped = "12\xC1\xFA", .szSent = "12\xC1\xFA"},
    {.szName = "DoubleByteAcrossTheEnd", .szTyped = "123\xC1\xFA", .szSent = "123"},
    {.szName = "TwoDoubleByteCharacters", .szTyped = "\xC1\xFA\xBD\xA3\xB0\xA1", .szSent = "\xC1\xFA\xBD\xA3"},
};
INSTANTIATE_TEST_SUITE_P(Typed, CodePanelAnswer, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CodePanelTest, OnlyTheConfirmButtonWithTheEditBoxSends) {
    Edit()->SetInputText("0427");
    // The edit box, the id next to the confirm button and id 0 must not trigger the answer, even
    // with text ready to send.
    for (int32_t nId : {kCodePanelEditId, kCodePanelConfirmId + 1, 0}) {
        m_pScene->OnCodePanelControl(nId);
    }
    EXPECT_TRUE(Sent().empty());
    // With its id changed, the edit box can no longer be found by kCodePanelEditId, and the
    // confirm button then sends nothing, not even an empty answer.
    Edit()->SetControlId(0); // the layout without its edit box
    m_pScene->OnCodePanelControl(kCodePanelConfirmId);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CodePanelTest, TheHudLockHooksPassTheConfirmOn) {
    Edit()->SetInputText("0427");
    // The hook's result tells whether the click was taken. The first argument picks the route:
    // with 0 the confirm id is left alone, with 30000 it reaches the panel and sends one message,
    // and an unknown control on that route is again not taken.
    EXPECT_EQ(OnHudLockControl(0, kCodePanelConfirmId, 0), 0) << "another page's route";
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(OnHudLockControl(30000, kCodePanelConfirmId, 0), 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(OnHudLockControl(30000, 12345, 0), 0);
}

// A text, the byte limit, and the number of bytes that may be kept.
struct CutCase {
    const char* szName;
    const char* szText;
    size_t uMax;
    size_t uCut;
};

class CodePageCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CodePageCut, NeverSplitsADoubleByteCharacter) {
    EXPECT_EQ(CutCodePageText(GetParam().szText, GetParam().uMax), GetParam().uCut);
}

// The cut walks whole characters from the start. In "abc" plus a pair, the lead byte sits at index
// 3 and its second byte at index 4, beyond the limit of 4, so 3 bytes stay. A lead byte that ends
// the text has no partner and counts as a single byte, which gives 3 for "ab" and a lone lead. A
// null text gives 0.
const CutCase kCutCases[] = {
    {.szName = "Null", .szText = nullptr, .uMax = 4, .uCut = 0},
    {.szName = "Short", .szText = "ab", .uMax = 4, .uCut = 2},
    {.szName = "Long", .szText = "abcdef", .uMax = 4, .uCut = 4},
    {.szName = "LeadAtTheLimit", .szText = "abc\xC1\xFA", .uMax = 4, .uCut = 3},
    {.szName = "PairsOnly", .szText = "\xC1\xFA\xBD\xA3\xB0", .uMax = 4, .uCut = 4},
    {.szName = "ALoneLeadAtTheEnd", .szText = "ab\xC1", .uMax = 4, .uCut = 3},
    {.szName = "HighByteFFIsSingle", .szText = "\xFF\xFF\xFF\xFF\xFF", .uMax = 4, .uCut = 4},
};
INSTANTIATE_TEST_SUITE_P(Cuts, CodePageCut, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
