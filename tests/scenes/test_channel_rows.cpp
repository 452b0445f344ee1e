// The server and channel rows of the server-select scene: server rows from "sn.bin" and the server list,
// channel rows with their loads, "FULL", castle marks and the channel mask, the channel a click chooses
// (the group the server row chose), the combined server, and hostile tables.
#include "scenes/channel_list_and_status.h"

#include "channel_test_support.h"
#include "platform/base/clock.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Choice = ChannelListAndServerStatus::ChannelChoice;

// Wednesday the 10th.
void PinnedDay(plat::SystemTime* pTime) {
    *pTime = plat::SystemTime{2024, 7, 3, 10, 20, 0, 0, 0};
}

struct ChannelRow {
    std::string strName;
    int32_t nKind;
    int32_t nLoad;
    int nCastle;
    bool bBarShown;

    bool operator==(const ChannelRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ChannelRow& r) {
    return out << "{\"" << r.strName << "\", kind " << r.nKind << ", load " << r.nLoad << ", castle " << r.nCastle
               << (r.bBarShown ? ", bar" : ", no bar") << "}";
}

class ChannelRowsTest : public channeltest::ChannelCacheTest {
protected:
    void SetUp() override {
        ChannelCacheTest::SetUp();
        m_pPreviousTime = plat::SetLocalTimeSource(&PinnedDay);
        // Castle channels by the file's rule, on no channel unless a test says so.
        g_nCastleDay = 3;
        g_nCastleChannelMask = 0;
        std::fill(std::begin(g_aChannelRowMap), std::end(g_aChannelRowMap), 0);
        g_nShownChannelMask = -1;
        g_bChannelListShown = 0;
        m_pServers = std::make_unique<SListBox>(-1, 20, 10, 0, 0, 63, 160, 0xff000000, 4, 1, 0, 0);
        m_pChannels = std::make_unique<SListBox>(-1, 20, 10, 0, 0, 133, 160, 0xff000000, 4, 1, 0, 0);
    }
    void TearDown() override {
        m_pServers.reset();
        m_pChannels.reset();
        plat::SetLocalTimeSource(m_pPreviousTime);
        g_nShownChannelMask = -1;
        g_bChannelListShown = 0;
        ChannelCacheTest::TearDown();
    }

    // A group with a (non-web) status entry, so it exists and starts no download, and n channels.
    static void AddGroup(int nGroup, int nChannels) {
        SetEntry(nGroup, 0, "status");
        for (int b = 1; b <= nChannels; ++b) {
            const std::string strAddress = "127.0.0." + std::to_string(nGroup + 1) + ":" + std::to_string(9000 + b);
            SetEntry(nGroup, b, strAddress.c_str());
        }
    }
    static void SetStatus(int nGroup, const char* szText) {
        std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
        std::snprintf(g_aServerStatusText[nGroup], kServerStatusTextSize, "%s", szText);
        g_aServerStatusTime[nGroup] = channeltest::Ticks() | 1;
    }
    static void SetChannelMask(uint32_t uMask) {
        std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
        g_nChannelMask = uMask;
        g_nChannelMaskTime = channeltest::Ticks() | 1;
    }
    static std::vector<std::string> Texts(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    std::vector<ChannelRow> Channels() {
        std::vector<ChannelRow> v;
        for (int i = 0; i < m_pChannels->GetItemCount(); ++i) {
            auto* p = dynamic_cast<SListBoxServerItem*>(m_pChannels->GetItem(i));
            if (p == nullptr) {
                ADD_FAILURE() << "row " << i << " is not a server row";
                continue;
            }
            v.push_back(ChannelRow{p->GetText(), p->m_pLoadBar->m_Sprite.m_nPicture, p->m_nUserCount, p->m_byFirstIcon,
                                   p->m_pLoadBar->m_bVisible != 0});
        }
        return v;
    }
    Choice Click(int nChannelRow) {
        m_pChannels->m_nSelectedIndex = nChannelRow;
        return m_lists.OnChannelRowClicked(m_pChannels.get());
    }

    ChannelListAndServerStatus m_lists;
    std::unique_ptr<SListBox> m_pServers;
    std::unique_ptr<SListBox> m_pChannels;
    plat::LocalTimeSource m_pPreviousTime = nullptr;
};

TEST_F(ChannelRowsTest, OneServerListsItsChannelsWithLoadsAndFull) {
    SetServerLine(0, 1, "Northlands");
    AddGroup(0, 4);
    // Numbers 2..10 are the loads of channels 1..9.
    SetStatus(0, R"(0\n120\n601\n600\n)");
    m_lists.FillServerList(m_pServers.get());
    EXPECT_EQ(Texts(m_pServers.get()), std::vector<std::string>{"Northlands"});
    EXPECT_EQ(m_lists.m_bHasCombinedServer, 0);
    EXPECT_EQ(m_pServers->GetItem(0)->m_fWidth, 63.0f);

    ASSERT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0), 0);
    // With one server there is no highlighted day channel; a missing load hides the bar.
    const std::vector<ChannelRow> vExpected = {
        {"Northlands-1", -1, 120, 0, true},
        {"Northlands-2  FULL", -1, 601, 0, true},
        {"Northlands-3", -1, 600, 0, true},
        {"Northlands-4", -1, 0, 0, false},
    };
    EXPECT_EQ(Channels(), vExpected);
    EXPECT_EQ(g_bChannelListShown, 1);
    EXPECT_EQ(g_nShownChannelMask, -1);
    EXPECT_EQ(g_aChannelRowMap[11], 0);
    EXPECT_EQ(std::vector<int32_t>(g_aChannelRowMap, g_aChannelRowMap + 5), (std::vector<int32_t>{1, 2, 3, 4, 0}));

    // Load 600 shows no "FULL" but cannot be chosen; 601 neither.
    EXPECT_EQ(Click(1).nNoticeText, kChannelFullText);
    EXPECT_EQ(Click(2).nNoticeText, kChannelFullText);
    const Choice choice = Click(0);
    EXPECT_EQ(choice.nNoticeText, 0);
    EXPECT_EQ(choice.nServer, 1);
    EXPECT_EQ(choice.nChannel, 1);
}

TEST_F(ChannelRowsTest, NoSelectedRowAsksForOne) {
    SetServerLine(0, 1, "Solo");
    AddGroup(0, 2);
    m_lists.FillServerList(m_pServers.get());
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    EXPECT_EQ(Click(-1).nNoticeText, kNoChannelRowText);
    EXPECT_EQ(Click(5).nNoticeText, kNoChannelRowText);
    EXPECT_EQ(m_lists.OnChannelRowClicked(nullptr).nNoticeText, kNoChannelRowText);
}

TEST_F(ChannelRowsTest, TheChannelMaskHidesClosedChannelsAndMapsTheRows) {
    SetServerLine(0, 1, "Solo");
    AddGroup(0, 5);
    SetChannelMask((1u << 2) | (1u << 5));
    m_lists.FillServerList(m_pServers.get());
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    EXPECT_EQ(Texts(m_pChannels.get()), (std::vector<std::string>{"Solo-2", "Solo-5"}));
    EXPECT_EQ(g_nShownChannelMask, (1 << 2) | (1 << 5));
    EXPECT_EQ(Click(1).nChannel, 5);
    EXPECT_EQ(Click(0).nChannel, 2);
}

TEST_F(ChannelRowsTest, UnnamedServersUseTheFormatTextsAndShowNoFull) {
    SetServerLine(0, 1, "");
    AddGroup(0, 2);
    SetStatus(0, R"(0\n700\n)");
    m_lists.FillServerList(m_pServers.get());
    EXPECT_EQ(Texts(m_pServers.get()), std::vector<std::string>{"Server 0"});
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    EXPECT_EQ(Texts(m_pChannels.get()), (std::vector<std::string>{"Server 1-1", "Server 1-2"}));
}

TEST_F(ChannelRowsTest, CastleRuleOneOfTheStatusTextMarksChannelsByWeekParity) {
    SetServerLine(0, 1, "Keep");
    AddGroup(0, 4);
    // Number 11 = 1: castle channels by week parity of number 12's day: ((8 - 1) / 7 + 1) % 2 = 0 marks
    // the even channels.
    SetStatus(0, R"(0\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n8\n)");
    m_lists.FillServerList(m_pServers.get());
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    std::vector<int> vCastle;
    for (const ChannelRow& r : Channels()) {
        vCastle.push_back(r.nCastle);
    }
    EXPECT_EQ(vCastle, (std::vector<int>{0, 1, 0, 1}));

    // Without the rule the castle file decides: channel index 0 and 2 on the pinned Wednesday.
    SetStatus(0, R"(0\n1\n)");
    g_nCastleChannelMask = 0b101;
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    vCastle.clear();
    for (const ChannelRow& r : Channels()) {
        vCastle.push_back(r.nCastle);
    }
    EXPECT_EQ(vCastle, (std::vector<int>{1, 0, 1, 0}));
}

// The server-row click chooses a group; the channel click stores that group's server number, whatever
// the row index of the click, at several server counts and with gaps in "sn.bin".
struct MappingCase {
    const char* szName;
    std::vector<int> vNumbers; // the lines of "sn.bin"
    std::vector<int> vGroups;  // groups with a server list
    std::vector<std::string> vRows;
    std::vector<int> vRowServer; // the server number the channel click of each row stores
};

class ChannelGroupMapping : public ChannelRowsTest, public testing::WithParamInterface<MappingCase> {};

const MappingCase kMappings[] = {
    {"one_server", {1}, {0}, {"S1"}, {1}},
    {"two_servers", {1, 2}, {0, 1}, {"S2", "S1"}, {2, 1}},
    {"three_servers", {1, 2, 3}, {0, 1, 2}, {"S3", "S2", "S1"}, {3, 2, 1}},
    // Names go by group: group 0's name is the first line's, whatever number that line gives.
    {"numbers_out_of_order", {2, 1}, {0, 1}, {"S2", "S1"}, {1, 2}},
    {"gap_in_sn_bin", {1, 0, 3}, {0, 1, 2}, {"S3", "S1"}, {3, 1}},
    {"server_without_list", {1, 2, 3}, {0, 2}, {"S3", "S1"}, {3, 1}},
};

TEST_P(ChannelGroupMapping, EachRowConnectsToItsOwnGroup) {
    for (size_t i = 0; i < GetParam().vNumbers.size(); ++i) {
        const int nNumber = GetParam().vNumbers[i];
        SetServerLine(static_cast<int>(i), nNumber, nNumber > 0 ? ("S" + std::to_string(nNumber)).c_str() : "");
    }
    for (int nGroup : GetParam().vGroups) {
        AddGroup(nGroup, 2);
    }
    m_lists.FillServerList(m_pServers.get());
    ASSERT_EQ(Texts(m_pServers.get()), GetParam().vRows);
    for (size_t r = 0; r < GetParam().vRows.size(); ++r) {
        const int nGroup = m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, static_cast<int>(r));
        EXPECT_EQ(nGroup + 1, GetParam().vRowServer[r]) << "row " << r;
        ASSERT_GT(m_pChannels->GetItemCount(), 0) << "row " << r;
        const Choice choice = Click(0);
        EXPECT_EQ(choice.nNoticeText, 0) << "row " << r;
        EXPECT_EQ(choice.nServer, GetParam().vRowServer[r]) << "row " << r;
        EXPECT_GE(choice.nChannel, 1);
    }
    // A row that no server filled chooses nothing and leaves the channel list alone.
    const int nBefore = m_pChannels->GetItemCount();
    EXPECT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, static_cast<int>(GetParam().vRows.size())), -1);
    EXPECT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, -1), -1);
    EXPECT_EQ(m_pChannels->GetItemCount(), nBefore);
}

INSTANTIATE_TEST_SUITE_P(ChannelRows, ChannelGroupMapping, testing::ValuesIn(kMappings),
                         [](const testing::TestParamInfo<MappingCase>& rInfo) { return rInfo.param.szName; });

TEST_F(ChannelRowsTest, TwoServersHighlightTheDayChannel) {
    SetServerLine(0, 1, "A");
    SetServerLine(1, 2, "B");
    AddGroup(0, 3);
    AddGroup(1, 2);
    m_lists.FillServerList(m_pServers.get());
    EXPECT_EQ(m_lists.m_bHasCombinedServer, 1);
    EXPECT_EQ(m_lists.m_nCombinedServer, 1);
    // The 10th: 10 mod 3 = 1 for A's three channels, 10 mod 2 = 0 gives B its last channel.
    EXPECT_EQ(m_lists.m_aDayChannel[0], 1);
    EXPECT_EQ(m_lists.m_aDayChannel[1], 2);
    ASSERT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 1), 0);
    std::vector<int32_t> vKinds;
    for (const ChannelRow& r : Channels()) {
        vKinds.push_back(r.nKind);
    }
    EXPECT_EQ(vKinds, (std::vector<int32_t>{-2, -1, -1}));
}

TEST_F(ChannelRowsTest, CombinedServerListsTheOtherServersWithoutLeavingItsTables) {
    SetServerLine(0, 1, "A");
    SetServerLine(1, 2, "B");
    SetServerLine(2, 3, "C");
    AddGroup(0, 3);
    AddGroup(1, 2);
    AddGroup(2, 4);
    SetStatus(0, R"(0\n10\n20\n30\n)");
    SetStatus(1, R"(0\n40\n50\n)");
    m_lists.FillServerList(m_pServers.get());
    ASSERT_EQ(Texts(m_pServers.get()), (std::vector<std::string>{"C", "B", "A"}));
    ASSERT_EQ(m_lists.m_nCombinedServer, 2);
    ASSERT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0), 2);
    // Every listed row stands for another server's channel of the day and is highlighted.
    const std::vector<ChannelRow> vRows = Channels();
    ASSERT_FALSE(vRows.empty());
    for (const ChannelRow& r : vRows) {
        if (r.nKind == 6) {
            continue; // a blank row
        }
        EXPECT_EQ(r.nKind, -2) << r;
        EXPECT_TRUE(r.strName == "A-1" || r.strName == "B-2") << r;
    }
    // The status addresses of the combined server and above were cleared, the others kept.
    EXPECT_EQ(g_aServerList[2][0][0], '\0');
    EXPECT_STREQ(g_aServerList[1][0], "status");
    // A second click of the same row still lists it (its copied addresses may change which), and a
    // channel click stores the combined server.
    ASSERT_EQ(m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0), 2);
    ASSERT_GT(m_pChannels->GetItemCount(), 0);
    const Choice choice = Click(m_pChannels->GetItemCount() - 1);
    EXPECT_EQ(choice.nServer, 3);
    EXPECT_GE(choice.nChannel, 1);
    EXPECT_LE(choice.nChannel, 10);
}

TEST_F(ChannelRowsTest, HostileTablesStayInRange) {
    // Server numbers far outside 1..10, negative ones and a full eleven-line "sn.bin".
    const int anNumbers[kServerGroupCount] = {50, -3, 1, 2147483647, 0, 10, 11, 2, -2147483647 - 1, 9, 12};
    for (int i = 0; i < kServerGroupCount; ++i) {
        SetServerLine(i, anNumbers[i], "X");
    }
    for (int g = 0; g < kServerGroups; ++g) {
        AddGroup(g, 10);
    }
    // Status texts of the largest numbers.
    for (int g = 0; g < kServerGroups; ++g) {
        SetStatus(g, R"(2147483647\n-2147483648\n601\n)");
    }
    m_lists.FillServerList(m_pServers.get());
    EXPECT_LE(m_lists.m_nLastServerIndex, 2147483647);
    // Group 9 exists, so lines 9 down to 0 count: rows for the numbers 9, 2, 10 and 1 only.
    EXPECT_EQ(Texts(m_pServers.get()), (std::vector<std::string>{"X", "X", "X", "X"}));
    EXPECT_EQ(std::vector<int32_t>(m_lists.m_anServerRowGroup, m_lists.m_anServerRowGroup + 5),
              (std::vector<int32_t>{8, 1, 9, 0, -1}));
    for (int r = 0; r < m_pServers->GetItemCount(); ++r) {
        const int nGroup = m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, r);
        EXPECT_GE(nGroup, 0);
        EXPECT_LT(nGroup, kServerGroups);
        for (int c = 0; c < m_pChannels->GetItemCount(); ++c) {
            const Choice choice = Click(c);
            EXPECT_TRUE(choice.nNoticeText != 0 || (choice.nChannel >= 1 && choice.nChannel <= 10));
        }
    }
    EXPECT_EQ(m_lists.m_nCombinedServer, 2147483646);
}

TEST_F(ChannelRowsTest, FullNamesNeverSplitADoubleByteCharacter) {
    // A name whose 14th byte is the first half of a double-byte character.
    SetServerLine(0, 1, "ABCDEFGHIJKLM\xB0\xA1");
    AddGroup(0, 1);
    SetStatus(0, R"(0\n650\n)");
    m_lists.FillServerList(m_pServers.get());
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    ASSERT_EQ(m_pChannels->GetItemCount(), 1);
    EXPECT_EQ(std::string(m_pChannels->GetItem(0)->GetText()), "ABCDEFGHIJKLM FULL");
}

// Records what the server-row click does with the notice panel.
class RecordingNotice : public SMessagePanel {
public:
    RecordingNotice() : SMessagePanel("", 0, 0, 300, 20, 0) {}
    void Show(int32_t nVisible, int32_t nWithSound) override {
        m_vCalls.emplace_back(nVisible, nWithSound);
        m_vTexts.emplace_back(m_pTextLine != nullptr ? m_pTextLine->GetText() : "");
        SMessagePanel::Show(nVisible, nWithSound);
    }
    std::vector<std::pair<int32_t, int32_t>> m_vCalls;
    std::vector<std::string> m_vTexts;
};

TEST_F(ChannelRowsTest, TheNoticeShowsWhileTheLoadsAreReadWithoutSound) {
    SetServerLine(0, 1, "Solo");
    AddGroup(0, 1);
    m_lists.FillServerList(m_pServers.get());
    RecordingNotice notice;
    m_lists.OnServerRowClicked(m_pChannels.get(), &notice, 0);
    EXPECT_EQ(notice.m_vCalls, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {0, 0}}));
    EXPECT_EQ(notice.m_vTexts.front(), "Reading the server status...");
    EXPECT_EQ(notice.m_dwDuration, 0u);
}

TEST_F(ChannelRowsTest, RefreshRebuildsOnlyWhenTheMaskChanged) {
    SetServerLine(0, 1, "Solo");
    AddGroup(0, 3);
    EXPECT_FALSE(m_lists.RefreshChannelList(m_pChannels.get(), nullptr)); // nothing shown yet
    m_lists.FillServerList(m_pServers.get());
    m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    EXPECT_EQ(m_pChannels->GetItemCount(), 3);
    EXPECT_FALSE(m_lists.RefreshChannelList(m_pChannels.get(), nullptr));

    SetChannelMask(1u << 3);
    m_pChannels->m_nSelectedIndex = 0;
    EXPECT_FALSE(m_lists.RefreshChannelList(m_pChannels.get(), nullptr)); // the player is choosing
    m_pChannels->m_nSelectedIndex = -1;
    EXPECT_TRUE(m_lists.RefreshChannelList(m_pChannels.get(), nullptr));
    EXPECT_EQ(Texts(m_pChannels.get()), std::vector<std::string>{"Solo-3"});
    EXPECT_FALSE(m_lists.RefreshChannelList(m_pChannels.get(), nullptr));
}

} // namespace
