// The Guild Panel's server messages: the guild record for the same and another guild, the member pages
// (three pages, oversized counts, short messages, gaps, repeats and floods), the status with the guild
// list landing and the emblem change, and the level record's guild.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "guild_fixture.h"
#include "render/texture_manager.h"
#include "social/guild_messages.h"

namespace {

using namespace guildtest;

// Feeds hand-built server messages straight into the field's receive handlers, then checks the
// panel state, the window's texts and the log. Most tests begin with OpenOwnGuild, which leaves
// the members Me, Birch and Ash shown; finding that list untouched afterwards is the proof that a
// message was dropped. Member pages collect in vGathering and replace vShown when the last page
// arrives, so a broken sequence costs the gathering and not the visible list. Guild info, status
// and level record are kept apart, and later messages are judged against the guild id that the
// info set.
class GuildMessageTest : public GuildTest {};

TEST_F(GuildMessageTest, AnotherGuildOrAHiddenPanelResetsTheListAndPageButTheSameGuildKeepsThem) {
    OpenOwnGuild();
    EXPECT_TRUE(Shown());
    // Set by hand, because the fall back to mode 0 could not be told from the starting value
    // otherwise.
    g_GuildPanelState.nBrowseMode = 2;
    m_pField->m_nGuildPageIndex = 0;
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    EXPECT_EQ(g_GuildPanelState.members.vShown.size(), 3u);
    EXPECT_EQ(g_GuildPanelState.nBrowseMode, 0) << "the tabs fall back without the browse flag";

    m_pField->OnReceiveGuildInfo(Info(kGuild + 1).Data());
    EXPECT_TRUE(g_GuildPanelState.members.vShown.empty());

    // The foreign guild has just emptied the list, so it is filled again; without this the last
    // emptiness check would pass whatever the hidden panel did.
    OpenOwnGuild();
    m_pField->CloseGuildWindow();
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    EXPECT_TRUE(g_GuildPanelState.members.vShown.empty()) << "a hidden panel starts afresh";
    EXPECT_TRUE(Shown());
}

TEST_F(GuildMessageTest, KindOneAndShortInfoChangeNothing) {
    m_pField->OnReceiveGuildInfo(Info(kGuild, 9, 1, 1).Data());
    EXPECT_FALSE(Shown());
    Message shortInfo(3926, 100);
    // The guild id is valid, so the size is what gets this message dropped. The own guild id still
    // being 0 below shows that neither message was stored, not merely that the window stayed shut.
    shortInfo.I32(16, kGuild);
    m_pField->OnReceiveGuildInfo(shortInfo.Data());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GuildOwnGuildId(), 0);
    EXPECT_NE(Log().find("Guild panel info of 100 bytes dropped"), std::string::npos);
}

TEST_F(GuildMessageTest, ServerNamesEndInsideTheirFields) {
    Message m = Info(kGuild);
    // None of these texts has a terminator within the bytes filled. The 16-byte names must come
    // out as 15 characters, while all 96 bytes of the notice are shown.
    m.Fill(20, 16, 'G').Fill(52, 16, 'A').Fill(124, 96, 'N');
    m_pField->OnReceiveGuildInfo(m.Data());
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 1, {{"Me", 9, 1, 1}}).Data());
    EXPECT_EQ(std::string(m_pField->m_pGuildTitle->GetText()), "Guild Panel - " + std::string(15, 'G'));
    EXPECT_EQ(std::string(m_pField->m_apGuildInfoLines[1]->GetText()), "Ally: " + std::string(15, 'A'));
    EXPECT_EQ(std::string(m_pField->m_apGuildInfoLines[3]->GetText()), "Notice: " + std::string(96, 'N'));
}

TEST_F(GuildMessageTest, AMemberListInThreePagesShowsOnlyWhenTheLastArrives) {
    OpenOwnGuild();
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 3, {{"P0a", 0, 1, 1}, {"P0b", 0, 2, 1}}).Data());
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 1, 3, {{"P1a", 0, 3, 1}}).Data());
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"Me", "Birch", "Ash"}));
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 2, 3, {{"P2a", 0, 4, 1}}).Data());
    // Levels 4, 3, 2, 1 put the members in the reverse of their arrival, so the finished list is
    // sorted as a whole and not page by page.
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"P2a", "P1a", "P0b", "P0a"}));
}

// A page sequence that must not replace the shown list. Every sequence ends with page 3, the last
// index of a 4-page list, which would publish "Late" if the gathering had survived until then.
struct BadPageCase {
    const char* szName;
    std::vector<int32_t> vPages; // page indexes sent in order, each of a 4-page list
};
void PrintTo(const BadPageCase& c, std::ostream* p) {
    *p << c.szName;
}
class GuildBadPagesTest : public GuildTest, public ::testing::WithParamInterface<BadPageCase> {};

TEST_P(GuildBadPagesTest, DropTheGatheringAndKeepTheShownList) {
    OpenOwnGuild();
    for (int32_t nPage : GetParam().vPages) {
        m_pField->OnReceiveGuildMembers(MemberPage(kGuild, nPage, 4, {{"Late", 0, 1, 1}}).Data());
    }
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"Me", "Birch", "Ash"}));
}
// In Repeat the second 1 does not rise above the first, and in Falling 1 follows 2; both drop the
// gathering, so page 3 finds nothing to complete. NoStart has no page 0 to begin a gathering.
INSTANTIATE_TEST_SUITE_P(Orders, GuildBadPagesTest,
                         ::testing::Values(BadPageCase{"Repeat", {0, 1, 1, 3}}, BadPageCase{"Falling", {0, 2, 1, 3}},
                                           BadPageCase{"NoStart", {1, 3}}),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(GuildMessageTest, AGapOnlySkippingPagesStillEndsOnTheLastPage) {
    // Pages that rise strictly are taken even with gaps, the last page "or beyond" ends the list, and a
    // page 0 in the middle starts the gathering again.
    OpenOwnGuild();
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 3, {{"Old", 0, 1, 1}}).Data());
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 3, {{"A", 0, 2, 1}}).Data());
    // The last index of a 3-page list is 2, and 5 lies beyond it, so this page ends the list.
    // "Old" is missing from the result because the second page 0 discarded it.
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 5, 3, {{"B", 0, 1, 1}}).Data());
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"A", "B"}));
}

TEST_F(GuildMessageTest, AFloodOfPagesStopsAtSixtyFourAndNeverShows) {
    OpenOwnGuild();
    std::vector<Member> vPage(40, Member{"Flood", 0, 1, 1});
    // Pages 0 to 63 may gather 64 x 40 = 2560 entries. Page 64 drops the gathering, and the later
    // pages cannot start a new one, so even page 999, the last of the list, publishes nothing.
    for (int32_t nPage = 0; nPage < 1000; ++nPage) {
        m_pField->OnReceiveGuildMembers(MemberPage(kGuild, nPage, 1000, vPage).Data());
        EXPECT_LE(g_GuildPanelState.members.vGathering.size(), size_t(64 * 40));
    }
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"Me", "Birch", "Ash"}));
    EXPECT_NE(Log().find("page 64 after page 63 dropped"), std::string::npos);
}

TEST_F(GuildMessageTest, OversizedCountsShortPagesAndForeignGuildsAreIgnored) {
    OpenOwnGuild();
    std::vector<Member> v41(41, Member{"X", 0, 1, 1});
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild, 0, 1, v41).Data());
    // 40 entries claimed in 200 bytes.
    Message lying = MemberPage(kGuild, 0, 1, {{"Y", 0, 1, 1}});
    // The buffer is cut to 200 bytes and byte 0 set to match before the count at offset 28 is
    // raised to 40. The log check below ties the refusal to that count.
    lying.Bytes().resize(200);
    lying.Bytes()[0] = 200;
    lying.I32(28, 40);
    m_pField->OnReceiveGuildMembers(lying.Data());
    m_pField->OnReceiveGuildMembers(MemberPage(kGuild + 1, 0, 1, {{"Z", 0, 1, 1}}).Data());
    EXPECT_EQ(Names(g_GuildPanelState.members.vShown), (std::vector<std::string>{"Me", "Birch", "Ash"}));
    EXPECT_NE(Log().find("40 entries claimed"), std::string::npos);
}

TEST_F(GuildMessageTest, AGuildlessPlayerWhoMayBrowseLandsOnTheGuildList) {
    m_pField->OnReceiveGuildInfo(Info(0, 0).Data());
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1).Data());
    EXPECT_EQ(g_GuildPanelState.nBrowseMode, 2);
    // SentOf takes the messages it returns out of the record, which is why the check after the
    // second status can expect an empty result.
    const auto v = SentOf(MSG_GuildBrowseRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][12], 0);
    m_pField->OnReceiveGuildList(GuildListPage(0, 2, {{5, "Small", 1}}).Data());
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "") << "shown only when the last page arrives";
    m_pField->OnReceiveGuildList(GuildListPage(1, 2, {{6, "Big", 9}}).Data());
    // Big, with 9, sorts ahead of Small, with 1, although it came a page later.
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "Big");
    EXPECT_STREQ(m_pField->m_apGuildRowCells[1][0]->GetText(), "Small");
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[0]->GetText(), "No guild? Apply to a guild below.");

    m_pField->OnReceiveGuildPanelStatus(Status(0, 1).Data());
    EXPECT_TRUE(SentOf(MSG_GuildBrowseRequest).empty()) << "only the status after the opening turns the page";
}

TEST_F(GuildMessageTest, AGuildMemberWithTheBrowseFlagStaysOnTheMembersPage) {
    OpenOwnGuild();
    // Closing and opening again makes the next status the first one after an opening, the moment
    // at which a guildless player would be taken to the guild list.
    m_pField->CloseGuildWindow();
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1).Data());
    EXPECT_EQ(g_GuildPanelState.nBrowseMode, 0);
    EXPECT_TRUE(SentOf(MSG_GuildBrowseRequest).empty());
}

// The emblem counter before and after two slots are released: 5 becomes 3, and 1 or 0 ends at 0
// because the counter must not go negative.
struct EmblemDropCase {
    int32_t nCached;
    int32_t nExpected;
};
void PrintTo(const EmblemDropCase& c, std::ostream* p) {
    *p << "cached " << c.nCached;
}
class GuildEmblemDropTest : public GuildTest, public ::testing::WithParamInterface<EmblemDropCase> {};

TEST_P(GuildEmblemDropTest, KindOneReleasesTheGuildsSlotsAndKeepsTheStatus) {
    InitDevice();
    TextureManager* pManager = g_pTextureManager;
    const int32_t nOther = 12;
    // The guild's slots 3 and 9 lie on both sides of slot 5, which belongs to another guild. The
    // release therefore has to look through the table and compare keys; stopping at the first
    // match would leave slot 9 filled.
    for (int i : {3, 9}) {
        plat::IDirect3DTexture9* pTexture = nullptr;
        ASSERT_GE(plat::D3DXCreateTexture(ModelDevice(), 16, 12, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                                          &pTexture),
                  0);
        pManager->m_aGuildMarks[i].m_pTexture = pTexture;
        // A slot's key is the guild id added to 2 << 16 = 131072, so guild 12 has the key 131084.
        pManager->m_aGuildMarks[i].m_nKey = (2 << 16) + kGuild;
    }
    pManager->m_aGuildMarks[5].m_nKey = (2 << 16) + nOther;
    // Stores browse 1 and 4 applications first. The kind 1 message below carries browse 0, so the
    // two last checks would notice if it overwrote the status.
    m_pField->OnReceiveGuildPanelStatus(Status(0, 1, 1, 0, 4).Data());
    m_pField->m_nCachedGuildEmblems = GetParam().nCached;
    Message changed = Status(1, 0);
    // For kind 1 the guild whose emblem changed is read at offset 36.
    changed.I32(36, kGuild);
    m_pField->OnReceiveGuildPanelStatus(changed.Data());
    EXPECT_EQ(m_pField->m_nCachedGuildEmblems, GetParam().nExpected);
    EXPECT_EQ(pManager->m_aGuildMarks[3].m_nKey, -1);
    EXPECT_EQ(pManager->m_aGuildMarks[9].m_pTexture, nullptr);
    EXPECT_EQ(pManager->m_aGuildMarks[5].m_nKey, (2 << 16) + nOther);
    EXPECT_EQ(GuildStatusI32(guildstatus::kBrowse), 1) << "kind 1 is not a status";
    EXPECT_EQ(GuildStatusI32(guildstatus::kApplications), 4);
}
INSTANTIATE_TEST_SUITE_P(Counts, GuildEmblemDropTest,
                         ::testing::Values(EmblemDropCase{5, 3}, EmblemDropCase{1, 0}, EmblemDropCase{0, 0}));

TEST_F(GuildMessageTest, WrongSizedFixedMessagesAreConsumedUnstored) {
    OpenOwnGuild();
    // One byte short of the 1700 a level record must have. The next message has the right size but
    // 17 at offset 32, where 16 is the most accepted.
    Message record(4003, 1699);
    record.I32(12, kGuild).I32(28, 300);
    m_pField->OnReceiveGuildRecord(record.Data());
    EXPECT_FALSE(HasGuildLevelInfo());
    Message badCount(4003, 1700);
    badCount.I32(12, kGuild).I32(32, 17);
    m_pField->OnReceiveGuildRecord(badCount.Data());
    EXPECT_FALSE(HasGuildLevelInfo());
    Message good(4003, 1700);
    good.I32(12, kGuild).I32(32, 16);
    m_pField->OnReceiveGuildRecord(good.Data());
    EXPECT_TRUE(HasGuildLevelInfo());
    // The guild id is the same as the level record's, yet the record stops counting: it belongs to
    // the guild info it arrived under.
    m_pField->OnReceiveGuildInfo(Info(kGuild).Data());
    EXPECT_FALSE(HasGuildLevelInfo()) << "a new guild record no longer matches the kept level record";
}

} // namespace
