// The field scene's sample texts and the test server's emblem responder: the patched text table still loads
// with its texts and the earlier ones, the help files give rows, the first subject list names all three fixed
// destinations, GM.ini points at the emblem port, and the responder serves the emblem or a short error page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "field/field_text_tables.h"
#include "field/guild_emblem.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/net/http.h"
#include "rules/string_table.h"
#include "sampledata/sample_field_texts.h"
#include "sampledata/sample_guild_emblem.h"
#include "sampledata/sample_launcher.h"
#include "testserver/emblem_http.h"
#include "ui/s_list_box.h"

namespace {

class FieldSampleTexts : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    // The string table is global and outlives the test, so its texts are emptied here; otherwise a
    // later test could find them without loading anything. Entry 0 is left as it is.
    void TearDown() override {
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    // Counts the rows the client's own filler makes of a help file. A file that cannot be opened
    // gives -1, which stays distinct from a file that gives 0 rows.
    int RowsOf(const char* szFile) {
        FILE* pFile = std::fopen((m_folder.Path() + "/" + szFile).c_str(), "r");
        if (pFile == nullptr) {
            return -1;
        }
        SListBox list(-1, 200, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
        FillDescriptionRows(&list, pFile);
        std::fclose(pFile);
        return list.GetItemCount();
    }
    qeltest::ScopedGameFolder m_folder;
};

// The load has to come first, since both loops read the global table it fills. An id used by both
// sample lists with different texts would fail one of the loops, so this also guards against one
// list overwriting the other.
TEST_F(FieldSampleTexts, TheTextTableKeepsItsCheckAndGainsTheFieldTexts) {
    ASSERT_EQ(LoadStringTable(), 1);
    for (const sampledata::SampleNumberedText& r : sampledata::SampleFieldTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << r.m_nId;
    }
    for (const sampledata::SampleNumberedText& r : sampledata::SampleSceneTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << "the scenes' text " << r.m_nId << " stays";
    }
}

TEST_F(FieldSampleTexts, TheHelpFilesAndSubjectsFillTheirWindows) {
    EXPECT_EQ(RowsOf("UI/interface.txt"), 3) << "one line has no colour blank";
    EXPECT_EQ(RowsOf("UI/command.txt"), 4);
    EXPECT_EQ(RowsOf("UI/interface3.txt"), 2);
    FILE* pFile = std::fopen((m_folder.Path() + "/UI/QuestSubjects.txt").c_str(), "r");
    ASSERT_NE(pFile, nullptr);
    int nLines = 0;
    // A line longer than 255 characters would be read in pieces and counted more than once, so the
    // count is right only for shorter lines.
    char sz[256];
    while (std::fgets(sz, sizeof(sz), pFile) != nullptr) {
        ++nLines;
    }
    std::fclose(pFile);
    // Rows count from 0, so row 6 is the seventh line.
    EXPECT_GE(nLines, 7) << "rows 0, 1 and 6 name the fixed destinations";
}

TEST_F(FieldSampleTexts, GmIniNamesTheEmblemServerAndTheEmblemIsAPicture) {
    const std::string strIni = sampledata::BuildLauncherGmIni("en");
    // The line breaks on both sides are part of the search: the entry must be a whole line, with
    // nothing before the key or after the address.
    EXPECT_NE(strIni.find("\r\nGuildMarkURL=http://127.0.0.1:5080/guild/\r\n"), std::string::npos);
    // A run with a test server of its own names that server's port.
    EXPECT_NE(sampledata::BuildLauncherGmIni("en", 41234).find("\r\nGuildMarkURL=http://127.0.0.1:41234/guild/\r\n"),
              std::string::npos);
    const sampledata::Bytes v = sampledata::BuildSampleGuildEmblem();
    EXPECT_EQ(v.size(), 630u);
    EXPECT_EQ(IsValidGuildEmblemPicture(v.data(), v.size()), 1);
    // SetUp has written this file with the other sample data; it must hold the same bytes as the
    // builder returns.
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("guild/b01000007.bmp"), std::string(v.begin(), v.end()));
}

struct ResponseCase {
    const char* szName;
    const char* szRequestLine;
    bool bEmblem;
};

class EmblemResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P(EmblemResponse, OnlyTheSampleEmblemIsServed) {
    // Starts as the opposite of the expected value, so a BuildResponse that never sets the flag
    // fails the check below.
    bool bEmblem = !GetParam().bEmblem;
    const std::string str = testserver::EmblemHttpResponder::BuildResponse(GetParam().szRequestLine, &bEmblem);
    EXPECT_EQ(bEmblem, GetParam().bEmblem);
    // Twelve characters cover the protocol and the status code, as in "HTTP/1.1 200"; the wording
    // after the code is left free.
    EXPECT_EQ(str.compare(0, 12, GetParam().bEmblem ? "HTTP/1.1 200" : "HTTP/1.1 404"), 0);
}

// "bmpx" shows that the name is matched to its end and not only by its beginning, and an empty
// request line gets the 404 as well.
INSTANTIATE_TEST_SUITE_P(Emblems, EmblemResponse,
                         testing::Values(ResponseCase{"Emblem", "GET /guild/b01000007.bmp HTTP/1.1", true},
                                         ResponseCase{"OtherGuild", "GET /guild/b01000008.bmp HTTP/1.1", false},
                                         ResponseCase{"Prefix", "GET /guild/b01000007.bmpx HTTP/1.1", false},
                                         ResponseCase{"NoFolder", "GET /b01000007.bmp HTTP/1.1", false},
                                         ResponseCase{"Empty", "", false}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST(EmblemResponder, ServesThePictureAndAShortErrorPageOverHttp) {
    testserver::EmblemHttpResponder responder;
    // Port 0 lets the system pick a free one, so the test does not collide with a running server.
    // The real number is known only after Start, which is why the address is built below it.
    ASSERT_TRUE(responder.Start(0));
    const std::string strBase = "http://127.0.0.1:" + std::to_string(responder.GetPort()) + "/guild/";
    plat::HttpRequest request;
    const std::string strEmblem = strBase + "b01000007.bmp";
    // The request holds only a pointer into the string, so the string has to live until HttpGet
    // returns; a temporary here would leave the pointer dangling.
    request.szUrl = strEmblem.c_str();
    request.szUserAgent = "QEL";
    request.dwTotalTimeoutMs = 5000;
    request.uMaxBytes = kGuildEmblemReadBytes;
    const plat::HttpResponse emblem = plat::HttpGet(request);
    ASSERT_EQ(emblem.eResult, plat::HttpResult::Ok);
    EXPECT_EQ(emblem.nStatus, 200);
    EXPECT_EQ(emblem.vBody, sampledata::BuildSampleGuildEmblem());
    const std::string strOther = strBase + "b01000003.bmp";
    // The same request is used again with only the address changed; agent, timeout and size limit
    // carry over.
    request.szUrl = strOther.c_str();
    const plat::HttpResponse other = plat::HttpGet(request);
    EXPECT_EQ(other.nStatus, 404);
    EXPECT_LT(other.vBody.size(), size_t(kGuildEmblemMinBytes)) << "too short to pass for a picture";
    // Each request raises just one of the two counters: the picture counts as served and the 404
    // as an error.
    EXPECT_EQ(responder.GetEmblemsServed(), 1);
    EXPECT_EQ(responder.GetErrorsServed(), 1);
}

} // namespace
