// Server host and port from the server list and the ServerIP override, message 1953, and the
// file-cache warm-up.
#include "packs/server_address.h"

#include "packs/language.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class ServerAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is a global table, so it is saved whole and zeroed. Each test then starts
        // without any entry, and TearDown puts the old content back.
        std::memcpy(m_aSaved, g_aServerList, sizeof(m_aSaved));
        std::memset(g_aServerList, 0, sizeof(g_aServerList));
        GetSettings() = ClientSettings{};
    }
    void TearDown() override {
        std::memcpy(g_aServerList, m_aSaved, sizeof(m_aSaved));
        GetSettings() = ClientSettings{};
    }
    static void Set(int nGroup, int nIndex, const char* szText) {
        // snprintf cuts the text to the entry size and always terminates it.
        std::snprintf(g_aServerList[nGroup][nIndex], kServerEntrySize, "%s", szText);
    }
    char m_aSaved[kServerGroups][kServerEntriesPerGroup][kServerEntrySize];
};

TEST_F(ServerAddressTest, EntriesFallBackInOrder) {
    EXPECT_EQ(GetServerListEntry(3, 4), nullptr);
    EXPECT_STREQ(GetServerHost(3, 4), "127.0.0.1");
    EXPECT_EQ(GetServerPort(3, 4), 8281);
    // Index 0 is passed over even when it holds text. For (3, 4) the search therefore arrives at
    // (5, 7) below, not at this earlier slot.
    Set(2, 0, "entry 0 is never an address");
    Set(5, 7, "10.0.0.7:9000");
    EXPECT_STREQ(GetServerListEntry(3, 4), "10.0.0.7:9000"); // the first usable one
    Set(0, 4, "10.0.0.4:7000");
    EXPECT_STREQ(GetServerListEntry(3, 4), "10.0.0.4:7000"); // group 0's same index
    Set(3, 4, "10.0.3.4");
    EXPECT_STREQ(GetServerListEntry(3, 4), "10.0.3.4");
    EXPECT_FALSE(IsServerListEntrySet(2, 0));
    EXPECT_FALSE(IsServerListEntrySet(10, 1));
    EXPECT_FALSE(IsServerListEntrySet(0, 11));
    // A negative group has to be refused before the table is indexed.
    EXPECT_FALSE(IsServerListEntrySet(-1, 1));
}

TEST_F(ServerAddressTest, HostAndPort) {
    struct Case {
        const char* szEntry;
        const char* szHost;
        int nPort;
    };
    // The host ends at the first colon. A port counts only from 1 to 65535; 0, 70000, -5 and "x"
    // give 8281, as does a missing one. In "h:1:2" the number ends at the second colon, which
    // leaves port 1.
    const Case kCases[] = {
        {"game.example:8282", "game.example", 8282},
        {"10.1.2.3", "10.1.2.3", 8281},
        {"10.1.2.3:0", "10.1.2.3", 8281},
        {"10.1.2.3:70000", "10.1.2.3", 8281},
        {"10.1.2.3:65535", "10.1.2.3", 65535},
        {"10.1.2.3:-5", "10.1.2.3", 8281},
        {"10.1.2.3:x", "10.1.2.3", 8281},
        {"h:1:2", "h", 1},
    };
    for (const Case& c : kCases) {
        Set(1, 1, c.szEntry);
        EXPECT_STREQ(GetServerHost(1, 1), c.szHost) << c.szEntry;
        EXPECT_EQ(GetServerPort(1, 1), c.nPort) << c.szEntry;
    }
}

// The override replaces the host alone. The port still comes from the list, so it is 8281 while
// the list is empty and 9999 once the entry is set.
TEST_F(ServerAddressTest, OverrideWinsEvenWithoutAList) {
    std::snprintf(GetSettings().m_szServerIP, sizeof(GetSettings().m_szServerIP), "%s", "192.168.1.9");
    EXPECT_STREQ(GetServerHost(0, 1), "192.168.1.9");
    EXPECT_EQ(GetServerPort(0, 1), 8281);
    Set(0, 1, "10.0.0.1:9999");
    EXPECT_STREQ(GetServerHost(0, 1), "192.168.1.9");
    EXPECT_EQ(GetServerPort(0, 1), 9999);
}

TEST(LanguageCodeMessage, CarriesTheIndexPlusOne) {
    for (int nLanguage = 0; nLanguage < 3; ++nLanguage) {
        MsgLanguageCode message = BuildLanguageCodeMessage(nLanguage);
        uint8_t aby[16];
        std::memcpy(aby, &message, sizeof(aby));
        // Bytes 4 and 5 hold the message number in little-endian order: 0x07A1 = 1953. Byte 12
        // holds the language index plus one, so 0 never stands for a language.
        const uint8_t abyExpected[16] = {0, 0, 0, 0, 0xA1, 0x07, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(nLanguage + 1),
                                         0, 0, 0};
        EXPECT_EQ(std::memcmp(aby, abyExpected, sizeof(aby)), 0) << nLanguage;
    }
    // Without a main connection nothing is sent and nothing breaks.
    SendLanguageCode();
}

// The warm-up returns nothing to compare; the test passes if each call copes with its input.
TEST(WarmUp, ReadsWhatExistsAndSkipsTheRest) {
    qeltest::ScopedGameFolder folder;
    WarmUpFiles({});
    qeltest::ScopedGameFolder::Write("mesh/a.ani", "12345678901");
    qeltest::ScopedGameFolder::Write("mesh/b.BON", "x");
    qeltest::ScopedGameFolder::Write("mesh/c.txt", "x");
    // A folder whose name looks like a mesh file, which cannot be read as one.
    std::filesystem::create_directories("mesh/d.ani");
    std::vector<std::string> vPaths;
    for (int i = 0; i < 100; ++i) {
        // Even positions repeat one real file and odd ones name files that do not exist, so the
        // list holds 50 duplicates and 50 failures.
        vPaths.push_back(i % 2 == 0 ? "mesh\\a.ani" : "mesh\\missing" + std::to_string(i));
    }
    WarmUpFiles(vPaths);
    StartMeshFileWarmup();
    GetHashCache()["mesh\\a.ani"] = HashCacheEntry{};
    WarmUpCachedFiles();
    // The hash cache is global; clearing it keeps the made-up entry away from later tests.
    GetHashCache().clear();
}

} // namespace
