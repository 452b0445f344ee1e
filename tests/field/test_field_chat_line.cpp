// Chat line sending: the 288-byte chat message (820) and its echo in one or two rows of the chat list.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field_start_support.h"
#include "fieldtools/chat_link_continuation.h"
#include "sampledata/sample_field_start.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldStartTest;

// An unusual colour, so a row that fell back to some default would not match it by chance.
constexpr uint32_t kColour = 0xFF11AA22;
const std::string kLead = "\xB0\xA1"; // one double-byte character

// An input whose text is whatever the test says, longer than any edit box holds.
class ScriptedInput : public SText {
public:
    // The base class gets an empty text; the long one lives in the string member and is handed out
    // only through GetText.
    explicit ScriptedInput(std::string str)
        : SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0), m_str(std::move(str)) {}
    const char* GetText() override { return m_str.c_str(); }
    std::string m_str;
};

// Fixture with one chat list and one input line in the scene's container. A test types into the
// input, sends, and then compares the rows of the list with the bytes of the message sent.
class ChatLine : public FieldStartTest {
protected:
    void SetUp() override {
        FieldStartTest::SetUp();
        // The own name differs from every sender name the tests pass, so a row shows which of the
        // two was used.
        std::snprintf(m_pManager->m_OwnCharacter.m_szName, sizeof(m_pManager->m_OwnCharacter.m_szName), "%s",
                      "OwnName");
        // The two bytes differ, so an id written in the wrong byte order would be noticed.
        m_pManager->m_nOwnClientId = 0x2345;
        m_pList = new SListBox(-1, 200, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
        // The container gets the control and the test keeps a plain pointer, which it does not
        // delete.
        m_pScene->m_pControlContainer->AddControl(m_pList);
        m_pEdit = new SEditableText(-1, nullptr, 255, 0, 0xFFFFFFFF, 10, 10, 200, 20, 0, 0, 0, 0);
        m_pScene->m_pControlContainer->AddControl(m_pEdit);
        // Called for its side effect: taking the continuation flag clears it. The flag is not part
        // of the scene, so one left over from an earlier test would otherwise show up here.
        TakeChatLinkContinuation();
    }
    void TearDown() override {
        TakeChatLinkContinuation();
        FieldStartTest::TearDown();
    }
    void Type(const std::string& str) {
        // Clearing the whole buffer also supplies the terminator, since only the characters are
        // copied after it. The text must therefore be shorter than the buffer; the longest one
        // typed here has 255 bytes.
        std::memset(m_pEdit->m_szInput, 0, sizeof(m_pEdit->m_szInput));
        std::memcpy(m_pEdit->m_szInput, str.data(), str.size());
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> v;
        for (int i = 0; i < m_pList->GetItemCount(); ++i) {
            v.emplace_back(m_pList->GetItem(i)->GetText());
        }
        return v;
    }
    // The one message sent, and its text field.
    std::vector<uint8_t> OneMessage() {
        auto v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // If nothing was sent, the test has already failed, and a zeroed message of full size lets
        // the caller's reads at fixed offsets stay in bounds.
        return v.empty() ? std::vector<uint8_t>(288) : v[0];
    }
    static std::string TextField(const std::vector<uint8_t>& m) {
        // The text starts at byte 28 and has 256 bytes. The length is limited to the field, so a
        // missing terminator cannot make the read run on into the channel at byte 284.
        return std::string(reinterpret_cast<const char*>(m.data() + 28),
                           strnlen(reinterpret_cast<const char*>(m.data() + 28), 256));
    }

    SListBox* m_pList = nullptr;
    SEditableText* m_pEdit = nullptr;
};

struct SplitCase {
    const char* szName;
    std::string strSender;
    std::string strText;
    int32_t nPrefix;
    std::vector<std::string> vRows;
    bool bContinued;
};

// Each case sends one line and compares three results: the rows of the echo, the continuation
// flag, and the text sent, which must be complete however the echo was cut.
class ChatSplit : public ChatLine, public testing::WithParamInterface<SplitCase> {};

TEST_P(ChatSplit, EchoRows) {
    const SplitCase& c = GetParam();
    Type(c.strText);
    m_pScene->SendChatLine(m_pList, c.strSender.c_str(), m_pEdit, kColour, 0, c.nPrefix);
    EXPECT_EQ(Rows(), c.vRows);
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        EXPECT_EQ(m_pList->GetItem(i)->m_aLineSprites[0].m_dwColor, kColour) << i;
    }
    // The flag is set only when a second row was written, not whenever the cut path was taken.
    EXPECT_EQ(TakeChatLinkContinuation(), c.bContinued ? 1 : 0);
    // The prefix is left out of the echo only; the message still carries it.
    EXPECT_EQ(TextField(OneMessage()), c.strText) << "the server gets the whole text";
}

// Ten bytes, so with a text of 45 the sum is 55, the most that still fits one row under the given
// sender name.
const std::string k10 = "ABCDEFGHIJ";

// The cut falls after 55 bytes of text. A pair at bytes 54 and 55 would be split, so it moves to
// the second row; one at 53 and 54 stays. The prefix counts towards the 55, which leaves 53 of the
// 60 letters in the first row and 7 in the second. A sender of 19 bytes with a text of 55 exceeds
// the sum, but the cut leaves no rest, so there is one row and no flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatSplit,
    testing::Values(
        SplitCase{
            "SumOfFiftyFiveIsOneRow", k10, std::string(45, 'x'), 0, {"[" + k10 + "]> " + std::string(45, 'x')}, false},
        // One byte more takes the cut path: the row names the own character; nothing is left for a second row.
        SplitCase{
            "FortySixBytesTakeTheCut", k10, std::string(46, 'x'), 0, {"[OwnName]> " + std::string(46, 'x')}, false},
        SplitCase{"LongTextInTwoRows",
                  k10,
                  std::string(55, 'a') + std::string(45, 'b'),
                  0,
                  {"[OwnName]> " + std::string(55, 'a'), std::string(45, 'b')},
                  true},
        SplitCase{"DoubleByteAtFiftyFourMovesWhole",
                  k10,
                  std::string(54, 'a') + kLead + "tail",
                  0,
                  {"[OwnName]> " + std::string(54, 'a'), kLead + "tail"},
                  true},
        SplitCase{"DoubleByteEndingAtFiftyFiveStays",
                  k10,
                  std::string(53, 'a') + kLead + "tail",
                  0,
                  {"[OwnName]> " + std::string(53, 'a') + kLead, "tail"},
                  true},
        SplitCase{"ExactlyFiftyFiveWithALongName",
                  "AVeryLongSenderName",
                  std::string(55, 'z'),
                  0,
                  {"[OwnName]> " + std::string(55, 'z')},
                  false},
        SplitCase{"PrefixLeftOutOfTheEcho", "N", "--hello", 2, {"[N]> hello"}, false},
        SplitCase{"PrefixLeftOutOfTheFirstCutRow",
                  k10,
                  "@@" + std::string(60, 'q'),
                  2,
                  {"[OwnName]> " + std::string(53, 'q'), std::string(7, 'q')},
                  true},
        SplitCase{"PrefixLongerThanTheText", "N", "-", 5, {"[N]> "}, false},
        SplitCase{"EmptyText", "N", "", 0, {"[N]> "}, false},
        // The second piece keeps at most 127 bytes.
        SplitCase{"SecondPieceBounded",
                  k10,
                  std::string(55, 'a') + std::string(200, 'b'),
                  0,
                  {"[OwnName]> " + std::string(55, 'a'), std::string(127, 'b')},
                  true}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST_F(ChatLine, MessageBytes) {
    Type("hello there");
    m_pScene->SendChatLine(m_pList, "N", m_pEdit, kColour, 0x0304, 0);
    const std::vector<uint8_t> m = OneMessage();
    ASSERT_EQ(m.size(), 288u);
    EXPECT_EQ(GetMsgU16(m.data(), 0), 288);
    EXPECT_EQ(GetMsgU16(m.data(), 4), 820);
    EXPECT_EQ(GetMsgU16(m.data(), 6), 0x2345);
    // Bytes 12 to 27 lie between the header and the text and must be zero for a plain line. Bytes
    // 8 to 11 are not checked.
    for (int i = 12; i < 28; ++i) {
        EXPECT_EQ(m[size_t(i)], 0) << "command word byte " << i;
    }
    EXPECT_EQ(TextField(m), "hello there");
    // The typed text has 11 bytes, so the padding starts at 39. It must be zero up to the end of
    // the field, so that no stale memory is sent.
    for (size_t i = 28 + 11; i < 284; ++i) {
        ASSERT_EQ(m[i], 0) << "text field padding " << i;
    }
    EXPECT_EQ(GetMsgU16(m.data(), 284), 0x0304);
    // The channel takes bytes 284 and 285; these last two fill the message up to 288.
    EXPECT_EQ(m[286], 0);
    EXPECT_EQ(m[287], 0);
    EXPECT_STREQ(m_pEdit->GetText(), "") << "the input is emptied";
}

TEST_F(ChatLine, WithoutAListOnlySends) {
    Type("quiet");
    // A null list switches off the echo only. The line is still sent, and the list in the scene
    // gets no row in its place.
    m_pScene->SendChatLine(nullptr, "N", m_pEdit, kColour, 1, 0);
    EXPECT_EQ(TextField(OneMessage()), "quiet");
    EXPECT_EQ(m_pList->GetItemCount(), 0);
}

struct BoundCase {
    const char* szName;
    std::string strTyped;
    std::string strSent;
};

class ChatBound : public ChatLine, public testing::WithParamInterface<BoundCase> {};

// The text field holds 255 bytes and its terminator; a longer text loses its tail, never half a character.
TEST_P(ChatBound, TextFieldKeepsItsTerminatorAndWholeCharacters) {
    const BoundCase& c = GetParam();
    // The edit box is limited to 255 characters, so a text of 400 can reach the sender only
    // through this input.
    ScriptedInput input(c.strTyped);
    m_pScene->SendChatLine(m_pList, "N", &input, kColour, 0x7777, 0);
    const std::vector<uint8_t> m = OneMessage();
    EXPECT_EQ(TextField(m), c.strSent);
    // The last byte of the text field, 28 + 255. A text of 255 bytes or more fills everything
    // before it.
    EXPECT_EQ(m[283], 0) << "terminator";
    EXPECT_EQ(GetMsgU16(m.data(), 284), 0x7777) << "the channel is not overwritten";
    ASSERT_EQ(m_pList->GetItemCount(), 2);
    EXPECT_LE(std::strlen(m_pList->GetItem(0)->GetText()), size_t(255));
}

// A pair after 254 letters would take bytes 254 and 255, and the second is the terminator's place,
// so the whole pair is dropped. After 253 letters it takes 253 and 254 and just fits.
INSTANTIATE_TEST_SUITE_P(Texts, ChatBound,
                         testing::Values(BoundCase{"AsciiCutAt255", std::string(400, 'a'), std::string(255, 'a')},
                                         BoundCase{"DoubleByteAcrossTheEndDropped",
                                                   std::string(254, 'a') + kLead + "more", std::string(254, 'a')},
                                         BoundCase{"DoubleByteEndingAt255Kept", std::string(253, 'a') + kLead + "more",
                                                   std::string(253, 'a') + kLead},
                                         BoundCase{"Exactly255", std::string(255, 'c'), std::string(255, 'c')}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(ChatLine, NoInputSendsAnEmptyLine) {
    // A null input counts as an empty text: the message goes out and the echo still shows the
    // name.
    m_pScene->SendChatLine(m_pList, "N", nullptr, kColour, 0, 0);
    EXPECT_EQ(TextField(OneMessage()), "");
    EXPECT_EQ(Rows(), std::vector<std::string>{"[N]> "});
}

// The start's two description files from the sample data: every line a row in its own colour.
struct SampleFileCase {
    const char* szName;
    const char* szFile;
    // The function that builds the file's contents, so the test compares the rows with the source
    // text itself.
    std::string (*pfnBuild)();
};

class SampleDescription : public ChatLine, public testing::WithParamInterface<SampleFileCase> {};

TEST_P(SampleDescription, EveryLineIsARow) {
    // The files must be written before the load, which looks them up by their relative name.
    ASSERT_TRUE(sampledata::WriteFieldStartFiles(m_folder.Path()));
    const std::string strText = GetParam().pfnBuild();
    ASSERT_EQ(m_pScene->LoadDescriptionText(m_pList, GetParam().szFile), 1);
    size_t uLines = 0;
    size_t uStart = 0;
    // Only lines ended by a newline are counted. Each starts with six hex digits for the colour,
    // and the rest is the row's text: "FFAA00Hello" would give "Hello" in 0xFFFFAA00. A line of
    // fewer than six characters would make substr throw.
    for (size_t uEnd = strText.find('\n'); uEnd != std::string::npos; uEnd = strText.find('\n', uStart)) {
        // An ASSERT, because the lines below use the row without checking that it exists.
        ASSERT_LT(int(uLines), m_pList->GetItemCount());
        const std::string strLine = strText.substr(uStart, uEnd - uStart);
        EXPECT_EQ(m_pList->GetItem(int(uLines))->GetText(), strLine.substr(6)) << uLines;
        EXPECT_EQ(m_pList->GetItem(int(uLines))->m_aLineSprites[0].m_dwColor,
                  0xFF000000u | uint32_t(std::stoul(strLine.substr(0, 6), nullptr, 16)));
        ++uLines;
        uStart = uEnd + 1;
    }
    EXPECT_EQ(m_pList->GetItemCount(), int(uLines));
    // Without this, an empty sample text and an empty list would agree and the test would pass
    // without checking anything.
    EXPECT_GT(uLines, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, SampleDescription,
                         testing::Values(SampleFileCase{"Notice", "notice.txt", sampledata::BuildNoticeText},
                                         SampleFileCase{"Mix4", "UI\\mix4desc.txt", sampledata::BuildMix4DescText}),
                         [](const auto& r) { return std::string(r.param.szName); });

} // namespace
