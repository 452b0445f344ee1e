// The Guild Panel's requests byte for byte, the 800 ms open throttle, the gold amounts, the donation and
// leave commands, and the prompts' answers.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "guild_fixture.h"
#include "social/guild_messages.h"

namespace {

using namespace guildtest;

// Drives the panel as a player would, by key, button, typed text and confirm box, and compares the
// bytes that were sent. Questions take two steps: a button or a text leaves a pending code, name
// or amount, and the matching answer sends the request and spends it, so a second answer must send
// nothing. SentOf removes what it returns, which lets one test count again after each step. Field
// reads a text up to its terminator or the end of its field, whichever comes first.
std::string Field(const std::vector<uint8_t>& v, size_t uOffset, size_t uBytes) {
    return std::string(reinterpret_cast<const char*>(v.data() + uOffset),
                       strnlen(reinterpret_cast<const char*>(v.data() + uOffset), uBytes));
}
// Copies the four bytes instead of casting the pointer, which keeps the read valid at any offset
// of the byte buffer.
int32_t I32At(const std::vector<uint8_t>& v, size_t uOffset) {
    int32_t n;
    std::memcpy(&n, v.data() + uOffset, 4);
    return n;
}
// Checks the bytes from uFrom up to but not including uTo, so the message's size can be given as
// the end.
bool ZeroFrom(const std::vector<uint8_t>& v, size_t uFrom, size_t uTo) {
    for (size_t i = uFrom; i < uTo; ++i) {
        if (v[i] != 0) {
            return false;
        }
    }
    return true;
}

class GuildRequestTest : public GuildTest {};

TEST_F(GuildRequestTest, PanelRequestCutsTheNameAndTextInsideTheirFields) {
    // Longer than both fields, so each must be cut to leave room for its terminator: 15 of 16
    // bytes for the name and 95 of 96 for the text. The text starts at 32, and 32 + 96 gives the
    // 128 bytes of the message.
    const std::string strLong(200, 'n');
    m_pField->SendGuildPanelRequest(3, strLong.c_str(), strLong.c_str());
    const auto v = SentOf(MSG_GuildPanelRequest);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 128u);
    EXPECT_EQ(GetMsgId(v[0].data()), kOwnId);
    EXPECT_EQ(I32At(v[0], 12), 3);
    EXPECT_EQ(Field(v[0], 16, 16), std::string(15, 'n'));
    EXPECT_EQ(Field(v[0], 32, 96), std::string(95, 'n'));
}

TEST_F(GuildRequestTest, BrowseRequestClipsTheNoteWithoutSplittingADoubleByteCharacter) {
    // 39 single bytes then a two-byte character: the character does not fit in 40 and is left out.
    const std::string strNote = std::string(39, 'a') + "\xB0\xA1" + "zz";
    SendGuildRequest(1, 4321, "Applicant", strNote.c_str());
    const auto v = SentOf(MSG_GuildBrowseRequest);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 100u);
    EXPECT_EQ(I32At(v[0], 12), 1);
    EXPECT_EQ(I32At(v[0], 16), 4321);
    EXPECT_EQ(Field(v[0], 20, 16), "Applicant");
    EXPECT_EQ(Field(v[0], 36, 64), std::string(39, 'a'));
    // The note starts at 36 and has 39 bytes, so everything from 75 on must be zero; half of the
    // two-byte character would show up here.
    EXPECT_TRUE(ZeroFrom(v[0], 75, 100));
}

TEST_F(GuildRequestTest, TwoPressesWithin800MsSendOneOpenRequestAndAnInviteRightAfterStillGoes) {
    m_pField->OnGuildKey('L', 0);
    g_nGameTime += 799;
    m_pField->OnGuildKey('l', 0);
    EXPECT_EQ(SentOf(MSG_GuildPanelRequest).size(), 1u);
    // Exactly 800 ms after the first press. The refused press at 799 must not have started the
    // wait again, or this one would be refused too.
    g_nGameTime += 1;
    m_pField->OnGuildKey('L', 0);
    EXPECT_EQ(SentOf(MSG_GuildPanelRequest).size(), 1u) << "800 ms after the first, the press is sent";

    OpenOwnGuild();
    m_pField->OnGuildKey('L', 0); // closes the panel, sends nothing
    EXPECT_FALSE(Shown());
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    m_pField->OnGuildControl(61304);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7200);
    // Moves past the throttle so that the open request on the next line goes out. The invitation
    // follows at the same game time and must still be sent, since the wait applies to opening
    // alone.
    g_nGameTime += 1000;
    m_pField->SendGuildPanelRequest(0, nullptr, nullptr);
    EXPECT_TRUE(m_pField->OnGuildTextInput("Newbie"));
    const auto v = SentOf(MSG_GuildPanelRequest);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(I32At(v[1], 12), 1);
    EXPECT_EQ(Field(v[1], 16, 16), "Newbie");
}

TEST_F(GuildRequestTest, OtherKeysAreNotTheGuildPanels) {
    EXPECT_FALSE(m_pField->OnGuildKey('k', 0));
    EXPECT_TRUE(SentOf(MSG_GuildPanelRequest).empty());
}

struct GoldCase {
    const char* szText;
    int64_t nValue;
};
void PrintTo(const GoldCase& c, std::ostream* p) {
    *p << (c.szText != nullptr ? c.szText : "null");
}
class GoldAmountTest : public ::testing::TestWithParam<GoldCase> {};
TEST_P(GoldAmountTest, Parses) {
    EXPECT_EQ(ParseGoldAmount(GetParam().szText), GetParam().nValue);
}
// Commas and spaces are skipped, any other non-digit gives 0, and so do more than ten digits.
// "000,000,001,0" has exactly ten and gives 10; one more leading zero makes eleven and gives 0.
// 9999999999 does not fit in 32 bits, hence the 64-bit result.
INSTANTIATE_TEST_SUITE_P(Amounts, GoldAmountTest,
                         ::testing::Values(GoldCase{"1,000, 000", 1000000}, GoldCase{"", 0}, GoldCase{nullptr, 0},
                                           GoldCase{"12a", 0}, GoldCase{"-5", 0}, GoldCase{"9999999999", 9999999999},
                                           GoldCase{"99999999999", 0}, GoldCase{"000,000,001,0", 10},
                                           GoldCase{"0,000,000,001,0", 0} /* a leading zero is a digit too */,
                                           GoldCase{" , ", 0}));

struct DonationCase {
    int32_t nInputCode;
    int32_t nButton;
    const char* szQuestion;
    const char* szArgument;
};
void PrintTo(const DonationCase& c, std::ostream* p) {
    *p << "code " << c.nInputCode;
}
class GuildDonationTest : public GuildTest, public ::testing::WithParamInterface<DonationCase> {};

// 1,000,000 / 300 gives 3,333 whole units, which cost 3,333 x 300 = 999,900. The remaining 100
// gold is neither mentioned in the question nor sent.
TEST_P(GuildDonationTest, OneMillionAtThreeHundredAUnitDonatesWholeUnits) {
    OpenOwnGuild();
    Message record(4003, 1700);
    record.I32(12, kGuild).I32(16, 2).I32(28, 300);
    m_pField->OnReceiveGuildRecord(record.Data());
    Message values(4046, 24);
    // The price of a unit of fame comes from this message at offset 20, that of experience from
    // the level record at offset 28. Both are 300 here, so the two kinds share their numbers.
    values.I32(20, 300);
    m_pField->OnReceiveGuildPanelValues(values.Data());
    m_pField->OnGuildControl(GetParam().nButton);
    ASSERT_EQ(m_pField->m_nPendingInputCode, GetParam().nInputCode);
    m_pField->OnGuildTextInput("1,000 000");
    EXPECT_EQ(BoxText(), GetParam().szQuestion);
    EXPECT_EQ(BoxCode(), 61343);
    Sent();
    m_pField->OnGuildConfirm(61343);
    const auto v = SentOf(820);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 288u);
    EXPECT_EQ(Field(v[0], 12, 16), "guilddonate");
    // The argument is sent without separators, and a fame donation differs from the other by the
    // word in front of the amount.
    EXPECT_EQ(Field(v[0], 28, 128), GetParam().szArgument);
    m_pField->OnGuildConfirm(61343);
    EXPECT_TRUE(SentOf(820).empty()) << "the pending donation is spent";
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, GuildDonationTest,
    ::testing::Values(DonationCase{7202, 61322, "Donate 999,900 gold to the guild for 3,333 guild experience?",
                                   "999900"},
                      DonationCase{7204, 61324, "Donate 999,900 gold for 3,333 guild fame?", "fame 999900"}));

struct RefusedCase {
    const char* szText;
    int32_t nGold;
    const char* szMessage;
};
void PrintTo(const RefusedCase& c, std::ostream* p) {
    *p << c.szText;
}
// The first three texts fail on the minimum: "12x" and the eleven digits both parse to 0, and 299
// is one below a unit. 5,001 passes that check and fails on the 5,000 gold owned.
class GuildDonationRefusedTest : public GuildTest, public ::testing::WithParamInterface<RefusedCase> {};
TEST_P(GuildDonationRefusedTest, AsksNothing) {
    OpenOwnGuild();
    Message record(4003, 1700);
    record.I32(12, kGuild).I32(28, 300);
    m_pField->OnReceiveGuildRecord(record.Data());
    SetRecordGold(m_pManager->m_OwnCharacter, GetParam().nGold);
    m_pField->OnGuildControl(61322);
    m_pField->OnGuildTextInput(GetParam().szText);
    EXPECT_NE(BoxCode(), 61343);
    EXPECT_EQ(scenetest::NoticeText(*m_pField), GetParam().szMessage);
    // Nothing may stay pending after a refusal, or a later confirmation could donate an amount
    // that was turned down.
    EXPECT_EQ(g_GuildPanelState.nPendingDonation, 0);
}
INSTANTIATE_TEST_SUITE_P(Texts, GuildDonationRefusedTest,
                         ::testing::Values(RefusedCase{"12x", 5000, "Enter at least 300 gold"},
                                           RefusedCase{"12345678901", 5000, "Enter at least 300 gold"},
                                           RefusedCase{"299", 5000, "Enter at least 300 gold"},
                                           RefusedCase{"5,001", 5000, "Not enough gold"}));

TEST_F(GuildRequestTest, LeavingSendsTheCommandWordAndCloses) {
    OpenOwnGuild(0);
    m_pField->OnGuildControl(61306);
    EXPECT_EQ(BoxText(), "Leave the guild?");
    m_pField->OnGuildConfirm(61340);
    const auto v = SentOf(820);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(Field(v[0], 12, 16), "guildleave");
    EXPECT_TRUE(ZeroFrom(v[0], 28, 288));
    // The panel closes on the confirmation itself, without waiting for an answer from the server.
    EXPECT_FALSE(Shown());
}

TEST_F(GuildRequestTest, ClearingTheNoticeSendsAnEmptyTextAndEmptiesTheLineAtOnce) {
    OpenOwnGuild();
    m_pField->OnGuildControl(61305);
    EXPECT_STREQ(m_pEdit->GetText(), "Meet at dusk");
    // An empty text is a valid answer here and means clearing the notice, so it leads to a
    // question instead of being sent at once.
    m_pField->OnGuildTextInput("");
    EXPECT_EQ(BoxCode(), 61342);
    m_pField->OnGuildConfirm(61342);
    const auto v = SentOf(MSG_GuildPanelRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(I32At(v[0], 12), 3);
    EXPECT_TRUE(ZeroFrom(v[0], 16, 128));
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[3]->GetText(), "Notice: -");
}

TEST_F(GuildRequestTest, KickAsksForTheRowsMemberAndSendsItsName) {
    OpenOwnGuild();
    // Sorted: Me (leader), Birch (sub-leader, channel 2), Ash (member, channel 1); row 2 is Ash.
    m_pField->OnGuildControl(61312);
    EXPECT_EQ(BoxText(), "Kick Ash from the guild?");
    m_pField->OnGuildConfirm(61341);
    const auto v = SentOf(MSG_GuildPanelRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(I32At(v[0], 12), 2);
    EXPECT_EQ(Field(v[0], 16, 16), "Ash");
    m_pField->OnGuildConfirm(61341);
    EXPECT_TRUE(SentOf(MSG_GuildPanelRequest).empty());
    // Resets the code left by the earlier question. 61315 is row 5 of a three-member list, and the
    // code still being -1 afterwards shows that no new question was opened.
    m_pField->GetConfirmBox()->m_nRequestCode = -1;
    m_pField->OnGuildControl(61315); // past the list
    EXPECT_EQ(BoxCode(), -1);
}

TEST_F(GuildRequestTest, AnAnswerWhileThePanelIsHiddenSendsNothing) {
    OpenOwnGuild();
    m_pField->OnGuildControl(61304);
    m_pField->CloseGuildWindow();
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0) << "closing takes the box back";
    // Closing has already cleared the code, so it is put back by hand to reach the case of an
    // answer meeting a hidden panel. The answer counts as handled and spends the code, but sends
    // nothing; the second one finds no code and is refused.
    m_pField->m_nPendingInputCode = 7200;
    EXPECT_TRUE(m_pField->OnGuildTextInput("Newbie"));
    EXPECT_TRUE(SentOf(MSG_GuildPanelRequest).empty());
    EXPECT_FALSE(m_pField->OnGuildTextInput("again")) << "the code was spent";
}

} // namespace
