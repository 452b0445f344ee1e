// The Guild Panel's pages: the member and guild list orders and the kick rule as tables, the time-ago
// text on a fixed clock, paging of members and applications, the members line and the browse rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "guild_fixture.h"
#include "render/sprite_desc.h"
#include "social/guild_messages.h"

namespace {

using namespace guildtest;

// Checks the rules behind the panel's pages, first alone and then through the window. The
// comparisons and the time text are called directly with entries built here, while the kick,
// paging and browse tests first send server messages, since those results depend on the stored
// guild info and status. Pages are driven by control ids: 62300, 62301 and 62302 choose members,
// applications or the guild list, 61303 turns one page on, and a row's buttons count up from 61310
// or 62310. MakeMember needs a name shorter than its field, as strncpy writes no terminator when
// the text fills it.
GuildMemberEntry MakeMember(const char* szName, int32_t nRank, int32_t nLevel, int32_t nChannel) {
    GuildMemberEntry r{};
    std::strncpy(r.m_szName, szName, sizeof(r.m_szName));
    r.m_nRank = nRank;
    r.m_nLevel = nLevel;
    r.m_nChannel = nChannel;
    return r;
}

// Two members and the expected answer to "does a come before b". False means that b goes first or
// that neither does.
struct OrderCase {
    const char* szName;
    GuildMemberEntry a, b;
    bool bAFirst;
};
void PrintTo(const OrderCase& c, std::ostream* p) {
    *p << c.szName;
}
class GuildMemberOrderTest : public ::testing::TestWithParam<OrderCase> {};
TEST_P(GuildMemberOrderTest, Orders) {
    EXPECT_EQ(CompareGuildMembers(GetParam().a, GetParam().b), GetParam().bAFirst);
    // The sort functions require that an element is not before itself; a comparison built on "less
    // or equal" would break them.
    EXPECT_FALSE(CompareGuildMembers(GetParam().a, GetParam().a)) << "a strict order";
}
// In the first three cases b has the better name and level, so the rule under test must win
// against the later ones. ThenByName mixes ranks 3 and 4 and channels 1 and 3: sub-leader ranks
// count as equal, and so do all channels other than 0. In the last case the byte 0xB0 is 176 and
// sorts after 'z' (122); read as a signed char it would be -80 and come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuildMemberOrderTest,
    ::testing::Values(OrderCase{"OnlineMemberBeforeOfflineLeader", MakeMember("Z", 0, 1, 1), MakeMember("A", 9, 99, 0),
                                true},
                      OrderCase{"LeaderBeforeSubLeader", MakeMember("Z", 9, 1, 1), MakeMember("A", 4, 99, 2), true},
                      OrderCase{"SubLeaderBeforeMember", MakeMember("Z", 5, 1, 1), MakeMember("A", 0, 99, 2), true},
                      OrderCase{"HigherLevelFirst", MakeMember("Z", 0, 30, 1), MakeMember("A", 0, 20, 1), true},
                      OrderCase{"ThenByName", MakeMember("Ash", 3, 20, 1), MakeMember("Asp", 4, 20, 3), true},
                      OrderCase{"NameBytesUnsigned", MakeMember("\xB0\xA1", 0, 1, 0), MakeMember("z", 0, 1, 0), false}),
    [](const auto& i) { return std::string(i.param.szName); });

TEST(GuildMemberOrder, StableSortKeepsTheServersOrderOfEqualMembers) {
    std::vector<GuildMemberEntry> v = {MakeMember("Same", 0, 1, 1), MakeMember("Same", 0, 1, 1)};
    // The class takes no part in the comparison, so it can mark which of the two equal members
    // came first.
    v[0].m_nClass = 1;
    v[1].m_nClass = 2;
    std::stable_sort(v.begin(), v.end(), CompareGuildMembers);
    EXPECT_EQ(v[0].m_nClass, 1);
}

// Builds a guild list entry with the fields the order looks at; the rest stays zero.
GuildListEntry MakeGuild(int32_t nId, int32_t bApplied, int32_t nStatus, int32_t nLevel, int32_t nMembers,
                         int32_t nOrder) {
    GuildListEntry r{};
    r.m_nGuildId = nId;
    r.m_nApplied = bApplied;
    r.m_nStatus = nStatus;
    r.m_nLevel = nLevel;
    r.m_nMembers = nMembers;
    r.m_nOrder = nOrder;
    return r;
}

TEST(GuildListOrder, AppliedFirstEvenFullThenOpenThenLevelMembersOrderAndServerOrder) {
    std::vector<GuildListEntry> v = {
        MakeGuild(1, 0, 0, 1, 1, 1), MakeGuild(2, 0, 1, 9, 9, 9), MakeGuild(3, 1, 4, 1, 1, 1),
        MakeGuild(4, 0, 0, 5, 1, 1), MakeGuild(5, 0, 0, 5, 3, 1), MakeGuild(6, 0, 0, 5, 3, 7),
        MakeGuild(7, 0, 0, 1, 1, 1), MakeGuild(8, 0, 2, 9, 9, 9),
    };
    // Guild 3 leads because it was applied to, despite status 4. Of the open guilds (status 0),
    // level 5 comes before level 1; there 6 and 5 beat 4 by 3 members to 1, and 6 beats 5 by order
    // 7 to 1. Guilds 1 and 7 are equal and keep the server's order. Guilds 2 and 8 are not open,
    // so level 9 does not save them from the end.
    std::stable_sort(v.begin(), v.end(), CompareGuildListEntries);
    std::vector<int32_t> vIds;
    for (const auto& r : v) {
        vIds.push_back(r.m_nGuildId);
    }
    EXPECT_EQ(vIds, (std::vector<int32_t>{3, 6, 5, 4, 1, 7, 2, 8}));
}

// One row of the kick rule: the player's own rank, the member in question and whether kicking is
// allowed.
struct KickCase {
    const char* szName;
    int32_t nOwnRank;
    GuildMemberEntry member;
    bool bKick;
};
void PrintTo(const KickCase& c, std::ostream* p) {
    *p << c.szName;
}
class GuildKickTest : public GuildTest, public ::testing::WithParamInterface<KickCase> {};
TEST_P(GuildKickTest, Rule) {
    // The own rank reaches the rule through the stored guild info, so this must come before the
    // question. The last argument puts the player on channel 2, which the members of the allowed
    // cases share.
    m_pField->OnReceiveGuildInfo(Info(kGuild, GetParam().nOwnRank, 2).Data());
    EXPECT_EQ(CanKickGuildMember(GetParam().member, "Me"), GetParam().bKick);
}
// Rank 9 is the leader and 3 to 5 are sub-leaders, so 6 has no rights although the number is
// higher. Each refused case spoils one condition: NotOneself, for instance, has a plain member on
// the right channel and is stopped by the name alone.
INSTANTIATE_TEST_SUITE_P(Cases, GuildKickTest,
                         ::testing::Values(KickCase{"LeaderKicksMemberOnOwnChannel", 9, MakeMember("Ash", 0, 1, 2),
                                                    true},
                                           KickCase{"LeaderKicksSubLeader", 9, MakeMember("Ash", 4, 1, 2), true},
                                           KickCase{"SubLeaderKicksMember", 3, MakeMember("Ash", 0, 1, 2), true},
                                           KickCase{"SubLeaderNotSubLeader", 5, MakeMember("Ash", 3, 1, 2), false},
                                           KickCase{"NobodyKicksTheLeader", 9, MakeMember("Ash", 9, 1, 2), false},
                                           KickCase{"NotOneself", 9, MakeMember("Me", 0, 1, 2), false},
                                           KickCase{"NotOnAnotherChannel", 9, MakeMember("Ash", 0, 1, 3), false},
                                           KickCase{"NotOffline", 9, MakeMember("Ash", 0, 1, 0), false},
                                           KickCase{"MembersKickNobody", 0, MakeMember("Ash", 0, 1, 2), false},
                                           KickCase{"RankSixIsAMember", 6, MakeMember("Ash", 0, 1, 2), false}),
                         [](const auto& i) { return std::string(i.param.szName); });

// An age in seconds and the text expected for it.
struct AgoCase {
    int64_t nAge;
    const char* szText;
};
void PrintTo(const AgoCase& c, std::ostream* p) {
    *p << "age " << c.nAge;
}
class GuildTimeAgoTest : public ::testing::TestWithParam<AgoCase> {};
TEST_P(GuildTimeAgoTest, Formats) {
    constexpr int64_t kNow = 1800000000;
    char sz[64];
    // The current time is passed in, so the result does not depend on the machine's clock.
    FormatGuildTimeAgoAt(sz, sizeof(sz), kNow - GetParam().nAge, kNow);
    EXPECT_STREQ(sz, GetParam().szText);
}
// Divisions round down: 119 / 60 gives 1 minute, 3599 / 60 gives 59, and 86399 / 3600 gives 23
// hours. Ages below a minute, and times that lie in the future (-500), are raised to "1 min ago".
INSTANTIATE_TEST_SUITE_P(Ages, GuildTimeAgoTest,
                         ::testing::Values(AgoCase{-500, "1 min ago"}, AgoCase{0, "1 min ago"},
                                           AgoCase{119, "1 min ago"}, AgoCase{3599, "59 min ago"},
                                           AgoCase{3600, "1 h ago"}, AgoCase{86399, "23 h ago"},
                                           AgoCase{86400, "1 d ago"}, AgoCase{86400 * 9 + 5, "9 d ago"}));

class GuildPageTest : public GuildTest {};

TEST_F(GuildPageTest, ThirteenMembersMakeTwoPagesAndTheSecondHidesTwelveMinusOneRows) {
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    std::vector<Member> v;
    static const char* const kNames[13] = {"M00", "M01", "M02", "M03", "M04", "M05", "M06",
                                           "M07", "M08", "M09", "M10", "M11", "M12"};
    for (int i = 0; i < 13; ++i) {
        // Falling levels keep the members in the order of their names after sorting, which puts
        // M12 alone on the second page.
        v.push_back(Member{kNames[i], 0, 50 - i, 1});
    }
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 1, v).Data());
    EXPECT_STREQ(m_pField->m_pGuildPageText->GetText(), "Page 1 / 2");
    m_pField->OnGuildControl(61303);
    EXPECT_STREQ(m_pField->m_pGuildPageText->GetText(), "Page 2 / 2");
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "M12");
    // M12 was sent with level 50 - 12 = 38: levels count from 0 in the messages and from 1 on the
    // screen.
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][2]->GetText(), "39");
    EXPECT_EQ(m_pField->m_apGuildRowPanels[0]->IsVisible(), 1);
    // These rows still held members on page 1, so turning the page has to empty their cells and
    // hide them, not just fill row 0.
    for (int r = 1; r < 12; ++r) {
        EXPECT_STREQ(m_pField->m_apGuildRowCells[r][0]->GetText(), "");
        EXPECT_EQ(m_pField->m_apGuildRowPanels[r]->IsVisible(), 0);
        EXPECT_EQ(m_pField->m_apGuildRowActions[r]->IsVisible(), 0);
    }
    m_pField->OnGuildControl(61303);
    EXPECT_STREQ(m_pField->m_pGuildPageText->GetText(), "Page 2 / 2") << "the page is clamped";
}

TEST_F(GuildPageTest, TheMembersLineShowsTheServersCountWhenItIsLarger) {
    OpenOwnGuild();
    EXPECT_STREQ(m_pField->m_pGuildMembersLine->GetText(), "Members: 3   Online: 3");
    Message values(4046, 24);
    // Offset 12 carries the most members the guild can have and offset 16 the server's own count.
    // 44 is more than the 3 in the list and replaces it, while the online number still comes from
    // the list.
    values.I32(12, 50).I32(16, 44);
    m_pField->OnReceiveGuildPanelValues(values.Data());
    EXPECT_STREQ(m_pField->m_pGuildMembersLine->GetText(), "Members: 44 / 50   Online: 3");
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[2]->GetText(), "Leader: Me   Sub-leaders: Birch");
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[0]->GetText(),
                 "Kingdom: Blue   Fame: 1200   Wins: 5   Citizen: channel 3");
}

TEST_F(GuildPageTest, SevenApplicationsMakeTwoPagesOfPairedRows) {
    OpenOwnGuild();
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1, 0, 0, 7).Data());
    m_pField->OnGuildControl(62301);
    EXPECT_EQ(SentOf(MSG_GuildBrowseRequest).size(), 1u);
    // Entries of 100 bytes start at offset 32, so 2032 bytes hold 20 of them; the count at offset
    // 28 says that 7 are in use.
    Message m(4039, 2032);
    m.I32(12, kGuild).I32(16, 0).I32(20, 1).I32(28, 7);
    for (int i = 0; i < 7; ++i) {
        const size_t u = 32 + 100 * size_t(i);
        const std::string strName = "App" + std::to_string(i);
        // Within an entry the name is at 0, the level at 20, the channel at 28 and the note at 36.
        // Only the seventh gets a channel, so "Channel 4" below must have come from App6.
        m.Text(u, strName.c_str()).I32(u + 20, 9).I32(u + 28, i == 6 ? 4 : 0).Text(u + 36, "Let me in");
    }
    m_pField->OnReceiveGuildApplications(m.Data());
    EXPECT_STREQ(m_pField->m_pGuildPageText->GetText(), "Page 1 / 2");
    // An application takes two rows, one for its data and one for its note, so the 12 rows hold
    // six and the seventh opens page 2.
    m_pField->OnGuildControl(61303);
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "App6");
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][2]->GetText(), "10");
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][4]->GetText(), "Channel 4");
    EXPECT_STREQ(m_pField->m_apGuildRowCells[1][0]->GetText(), "Note:");
    EXPECT_STREQ(g_GuildPanelState.apRowNotes[1]->GetText(), "Let me in");
    // The button belongs to the first row of a pair; one on the note's row would have no
    // application of its own.
    EXPECT_EQ(g_GuildPanelState.apApproveButtons[0]->IsVisible(), 1);
    EXPECT_EQ(g_GuildPanelState.apApproveButtons[1]->IsVisible(), 0);
    for (int r = 2; r < 12; ++r) {
        EXPECT_EQ(m_pField->m_apGuildRowPanels[r]->IsVisible(), 0) << r;
    }
    EXPECT_EQ(GuildStatusI32(guildstatus::kApplications), 7);
    // The pair shares the application's colour (item 6, even); back on the members page rows alternate.
    EXPECT_EQ(m_pField->m_apGuildRowPanels[1]->m_Sprite.m_dwColor, 0xFF25201Au);
    // Row 1 is coloured anew here: the applications page had given it the colour of row 0, which
    // must not stay behind on the members page.
    m_pField->OnGuildControl(62300);
    EXPECT_EQ(m_pField->m_apGuildRowPanels[1]->m_Sprite.m_dwColor, 0xFF2A241Du);
    m_pField->OnGuildControl(62301);
    m_pField->OnGuildControl(61303);
    // Empties the record of sent messages, so that the single request counted below is the
    // approval and not one made by switching pages.
    Sent();
    // Row 0 on the second page means application 6 + 0 = 6, so the question has to add the page's
    // offset to the row.
    m_pField->OnGuildControl(62310);
    EXPECT_EQ(BoxText(), "Approve App6? It costs 5,000 gold.");
    m_pField->OnGuildConfirm(61344);
    const auto v = SentOf(MSG_GuildBrowseRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][12], 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(v[0].data() + 20), "App6");
}

// A player's situation, one listed guild, and the info line and row button that follow. bEnabled
// has no effect when szAction is null, as there is no button to look at.
struct BrowseCase {
    const char* szName;
    int32_t nOwnGuild;
    int32_t nApplied;
    ListGuild guild;
    const char* szInfo0;
    const char* szAction; // null: no action button
    bool bEnabled;
};
void PrintTo(const BrowseCase& c, std::ostream* p) {
    *p << c.szName;
}
class GuildBrowseTest : public GuildTest, public ::testing::WithParamInterface<BrowseCase> {};
TEST_P(GuildBrowseTest, RowAction) {
    const BrowseCase& c = GetParam();
    m_pField->OnReceiveGuildInfo(Info(c.nOwnGuild, 0).Data());
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1).Data());
    // A guildless player is already on the guild list after the status, but a guild member stays
    // on the members page and needs this press. The list is sent last so that it arrives with its
    // page open.
    m_pField->OnGuildControl(62302);
    m_pField->OnReceiveGuildList(GuildListPage(0, 1, {c.guild}, c.nApplied).Data());
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[0]->GetText(), c.szInfo0);
    SFlatButton* pAction = m_pField->m_apGuildRowActions[0];
    EXPECT_EQ(pAction->IsVisible() != 0, c.szAction != nullptr);
    if (c.szAction != nullptr) {
        EXPECT_STREQ(pAction->m_pCaption->GetText(), c.szAction);
        EXPECT_EQ(pAction->m_bGrey == 0, c.bEnabled);
    }
    // Cancelling everything is offered to a guildless player with at least one application; the
    // MemberBrowsesOnly case has an application too but must not see it.
    EXPECT_EQ(g_GuildPanelState.pCancelAllButton->IsVisible() != 0, c.nOwnGuild == 0 && c.nApplied >= 1);
}
// Five applications are the most allowed, so the button disappears at 5, whereas a full guild
// (status 4) keeps a grey "Apply". An applied guild turns the button into "Cancel".
INSTANTIATE_TEST_SUITE_P(
    Cases, GuildBrowseTest,
    ::testing::Values(
        BrowseCase{"OpenGuild", 0, 0, {5, "Open"}, "No guild? Apply to a guild below.", "Apply", true},
        BrowseCase{"AtTheMostApplications", 0, 5, {5, "Open"}, "No guild? Apply to a guild below.", nullptr, true},
        BrowseCase{"FullGuild", 0, 0, {5, "Full", 1, 1, 0, 0, 4}, "No guild? Apply to a guild below.", "Apply", false},
        BrowseCase{"Applied", 0, 1, {5, "Mine", 1, 1, 0, 1, 0}, "No guild? Apply to a guild below.", "Cancel", true},
        BrowseCase{"MemberBrowsesOnly",
                   kGuild,
                   1,
                   {5, "Mine", 1, 1, 0, 1, 0},
                   "You have a guild (browse only).",
                   nullptr,
                   true}),
    [](const auto& i) { return std::string(i.param.szName); });

TEST_F(GuildPageTest, ApplyingAsksForANoteAndSendsItWithTheGuildId) {
    m_pField->OnReceiveGuildInfo(Info(0, 0).Data());
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1).Data());
    m_pField->OnReceiveGuildList(GuildListPage(0, 1, {{42, "Owls"}}).Data());
    // Throws away the list request that the status caused, leaving the application as the one
    // message to count.
    Sent();
    m_pField->OnGuildControl(61310);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7203);
    m_pField->OnGuildTextInput("Hello");
    const auto v = SentOf(MSG_GuildBrowseRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][12], 1);
    // The guild id starts at offset 16; 42 fits in its lowest byte, so comparing that byte is
    // enough here.
    EXPECT_EQ(v[0][16], 42);
    EXPECT_STREQ(reinterpret_cast<const char*>(v[0].data() + 36), "Hello");
    // The id waits between the button and the typed note and must be cleared afterwards, or a
    // later note could apply to this guild again.
    EXPECT_EQ(g_GuildPanelState.nPendingApplyGuildId, 0);
}

} // namespace
