// The sample server's title scenarios delivered to a field scene through its message handling: the table,
// the character-select titles and the owned titles, whole and short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guild_fixture.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "social/titles_window.h"
#include "testserver/scenario.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Plays scripted server records into a field scene and checks what the title table, the
// character-select titles and the Titles window hold afterwards. Play first turns a scenario
// file's rules for message 1953 into raw records, then hands them in file order to the scene's
// OnPacketEvent, so the tests read only the globals that result. The table, the select titles and
// the window record are global, so TearDown clears them before the base fixture ends and one
// test's titles cannot show up in the next.
class TitlesScenarioTest : public guildtest::GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        m_pField->BuildTitlesWindow();
    }
    void TearDown() override {
        for (TitleEntry& r : g_aTitleTable) {
            ResetTitleEntry(r);
        }
        g_CharacterSelectTitles = CharacterSelectTitles{};
        g_TitlesWindow = TitlesWindowState{};
        GuildTest::TearDown();
    }
    // Plays the file's rules for the field start's language code 1953; the records delivered.
    std::vector<Bytes> Play(const char* szFile) {
        testserver::Scenario scenario;
        std::string strError;
        EXPECT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 scenario, strError))
            << strError;
        testserver::ScenarioVariables vars;
        vars.wOwnId = guildtest::kOwnId;
        // The message the rules answer: 16 bytes, with the size at offset 0 and type 1953, passed
        // to BuildScenarioRecord with each Send step.
        Bytes vTrigger(16, 0);
        SetMsgU16(vTrigger.data(), 0, 16);
        SetMsgType(vTrigger.data(), 1953);
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : scenario.vRules) {
            if (r.bHello || r.wType != 1953) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, vars, vTrigger, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // One sweep step gives a record per size, zero-filled except for the type.
                    // Every size must at least hold the header that SetMsgType writes into.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                    }
                }
            }
        }
        for (const Bytes& v : vRecords) {
            // The copy is exactly as long as the record, so a handler that reads too far leaves
            // the allocation instead of landing in spare vector capacity.
            auto* p = new uint8_t[v.size()];
            std::copy(v.begin(), v.end(), p);
            // The size field is stamped from the real length, also over whatever a built record
            // carried there; swept records have no size until this point.
            SetMsgU16(p, 0, uint16_t(v.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, p), 1);
            delete[] p;
        }
        return vRecords;
    }
    // Needs BuildTitlesWindow to have run, since the row pointers are used without a null check.
    static int VisibleRows() {
        int n = 0;
        for (SFlatButton* p : g_TitlesWindow.rowButtons) {
            n += p->IsVisible() != 0 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TitlesScenarioTest, TheTableTheCharacterSelectTitlesAndTheOwnedTitles) {
    ASSERT_EQ(Play("titles.txt").size(), 3u);
    EXPECT_EQ(g_aTitleTable[3].loaded, 1);
    EXPECT_STREQ(g_aTitleTable[3].record.text, "Dragon Slayer");
    EXPECT_STREQ(g_aTitleTable[5].record.text, "Sea Farer") << "the later record of an index wins";
    EXPECT_EQ(g_aTitleTable[5].record.emblemLook, 1);
    EXPECT_EQ(uint32_t(g_aTitleTable[12].record.textColor), 0x60E0A0u);
    int nLoaded = 0;
    for (const TitleEntry& r : g_aTitleTable) {
        // loaded is added up as a number, 0 or 1: indexes 3, 5 and 12 make the three.
        nLoaded += r.loaded;
    }
    EXPECT_EQ(nLoaded, 3) << "index 64 is out of range";
    EXPECT_EQ(uint32_t(g_CharacterSelectTitles.flags), 3u);
    EXPECT_STREQ(g_CharacterSelectTitles.entries[0].name, "QelHero");
    EXPECT_NE(g_TitlesWindow.root->IsVisible(), 0);
    EXPECT_EQ(VisibleRows(), 4);
    EXPECT_EQ(g_TitlesWindow.rowButtons[1]->m_bSelected, 1);
    EXPECT_STREQ(g_TitlesWindow.descriptions[1], "Crossed the eastern sea (showing)");
}

TEST_F(TitlesScenarioTest, ShortFormsAreIgnoredOrDropped) {
    Play("titles_short.txt");
    for (const TitleEntry& r : g_aTitleTable) {
        EXPECT_EQ(r.loaded, 0);
    }
    EXPECT_EQ(uint32_t(g_CharacterSelectTitles.flags), 0u);
    EXPECT_EQ(VisibleRows(), 2) << "a count of 10 with two rows held shows two";
    EXPECT_NE(Log().find("Title list too short: 19 bytes"), std::string::npos);
    EXPECT_NE(Log().find("Title list too short: 12 bytes"), std::string::npos) << "the sweep's bare header";
}

} // namespace
