// The real qel in the field against the test server's scenarios (tools/testserver/scenarios): the field
// start's messages, a start tile without terrain, the characters, monsters and ground objects entering view,
// a hostile server the client survives, the sort buttons and their request, and the exit countdown answered
// and unanswered. Each run logs in and enters the world as the enter-world run does, then acts in the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;
// Leaving: the first close asks the server to leave the field, the second closes the window.
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
// A shot of the field at rest: once the camera's opening sweep is over (the client logs its end).
constexpr const char* kSettledShot = "wait log Camera: the opening sweep ends\nwait frames 2\n+300 key 0x2c\n";

class FieldRoundRun : public e2e::LoginRoadRun {
protected:
    bool StartWithScenario(const std::string& strScenario) {
        return StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + strScenario});
    }
    // Runs the client through the steps after the entry; false when it did not end by itself in time.
    bool RunClient(const std::string& strFieldSteps, int* pnExit = nullptr) {
        const std::unique_ptr<ClientProcess> pClient = StartClient(kIntoTheWorld + strFieldSteps, {"-nolauncher"});
        int nExit = -1;
        const bool bEnded = pClient->Wait(kRunTimeoutMs, &nExit);
        m_strClientErr = pClient->Stderr();
        if (pnExit != nullptr) {
            *pnExit = nExit;
        }
        EXPECT_FALSE(e2e::HasSanitizerReport(m_strClientErr)) << m_strClientErr;
        return bEnded;
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
    void ExpectCleanRoad() { ExpectFieldRoad(Road()); }

    std::string m_strClientErr;
};

TEST_F(FieldRoundRun, TheFieldStartEndsWithTheLanguageCode) {
    ASSERT_TRUE(StartServer());
    int nExit = -1;
    ASSERT_TRUE(RunClient(kSettledShot + std::string(kLeave), &nExit));
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_EQ(e2e::CountOf(Road(), "start message 1953 language "), 1u) << Road();
    EXPECT_EQ(Road().find("start message 1953 language 0"), std::string::npos) << Road();
    EXPECT_EQ(Road().find("client fault code"), std::string::npos) << Road();
    EXPECT_NE(Log().find(">> Init Field Scene::End"), std::string::npos) << Log();
}

TEST_F(FieldRoundRun, AStartTileWithoutTerrainReportsOneFaultAndTheFieldOpens) {
    ASSERT_TRUE(StartWithScenario("field_start_no_terrain.txt"));
    int nExit = -1;
    // The scenario's notice (261) follows the keep-alive it expects.
    ASSERT_TRUE(RunClient("wait message 261\n" + std::string(kSettledShot) + kLeave, &nExit));
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_EQ(e2e::CountOf(Road(), "client fault code 2"), 1u) << Road();
    EXPECT_EQ(e2e::CountOf(Road(), "start message 1953 language "), 1u) << Road();
    EXPECT_NE(Road().find("expect 928 met"), std::string::npos) << Road();
    EXPECT_NE(Log().find(">> Init Field Scene::End"), std::string::npos) << Log();
}

TEST_F(FieldRoundRun, TheOwnCharacterTheSecondCharacterTheMonstersAndTheGroundItemsShow) {
    ASSERT_TRUE(StartWithScenario("field_entities.txt"));
    int nExit = -1;
    // Four screenshots 800 ms apart once the scenario's last message (825) is in and the camera rests: a
    // drifting light can stand in front of the ground item in one of them.
    ASSERT_TRUE(RunClient("wait message 825\n" + std::string(kSettledShot) +
                              "wait frames 2\n+800 key 0x2c\nwait frames 2\n+800 key 0x2c\nwait frames 2\n+800 key "
                              "0x2c\n" +
                              kLeave,
                          &nExit));
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_NE(Road().find("sent 825 of 16 bytes"), std::string::npos) << Road();
    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field)) << Log();
    // The ambient drifting lights rise from the own character at random places, so the frame is compared
    // over the opaque HUD parts, and the entities are found by colours only they draw: the monster's red HP
    // bar and the ground item's box. (The players' red name plates are not counted: on a loaded machine the
    // frame sometimes shows them in another colour.)
    const std::string strResult = e2e::CompareRegionsWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/field_entities.png", field, 12, 20,
        {{342, 733, 120, 6}, {342, 746, 120, 6}, {342, 758, 120, 6}, {481, 727, 22, 20}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    // The own emblem's flag is red as well (96 pixels): the HP bar adds more than its own. Falling weather can
    // cross the bar or the box in one shot, so each is counted at its most over the four shots.
    size_t uMostRed = e2e::CountNear(field, 0xFF0000, 0);
    size_t uMostItem = e2e::CountNear(field, 0x806040, 4);
    for (const char* szShot : {"Capture0001.bmp", "Capture0002.bmp", "Capture0003.bmp"}) {
        e2e::Picture later;
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/" + szShot, later)) << szShot;
        uMostRed = std::max(uMostRed, e2e::CountNear(later, 0xFF0000, 0));
        uMostItem = std::max(uMostItem, e2e::CountNear(later, 0x806040, 4));
    }
    EXPECT_GE(uMostRed, 200u) << "the monster's HP bar";
    EXPECT_GE(uMostItem, 300u) << "the ground item";
}

TEST_F(FieldRoundRun, TheClientSurvivesAHostileServer) {
    ASSERT_TRUE(StartWithScenario("field_hostile.txt"));
    int nExit = -1;
    // The scenario ends with the server's leave message (942), which closes the client; the steps after it
    // would close it should it not.
    ASSERT_TRUE(RunClient("wait message 942\n" + std::string(kLeave), &nExit)) << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    // Everything was sent, and the client still talks afterwards.
    EXPECT_NE(Road().find("sent 65535 of 16 bytes"), std::string::npos) << Road();
    EXPECT_NE(Road().find("expect 928 met"), std::string::npos) << Road();
}

// The merchant's wares open the shop window with the inventory beside it at (514, 0); the bag's Sort
// button 62380 shows at (98, 185), 35 x 18, inside it.
TEST_F(FieldRoundRun, TheSortButtonsShowAfterTheOfferAndAClickSendsTheRequest) {
    ASSERT_TRUE(StartWithScenario("field_sort.txt"));
    int nExit = -1;
    // The server answers the request with nine results 300 ms and then 700 ms apart: the client stays
    // until the last one before it leaves (ten 4042 in all, the offer first).
    std::string strResults;
    for (int i = 0; i < 10; ++i) {
        strResults += "wait message 4042\n";
    }
    ASSERT_TRUE(RunClient("wait enabled 62380\nwait frames 2\n+500 key 0x2c\n+300 click 629 194\nwait frames 2\n+1000 "
                          "key 0x2c\n" +
                              strResults + "+500 close\nwait log Leave game requested\n+3500 close\n",
                          &nExit));
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_NE(Road().find("expect 4042 met"), std::string::npos) << Road();
    EXPECT_EQ(e2e::CountOf(Road(), "message 4042"), 1u) << "one click, one request" << Road();
    e2e::Picture inventory;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", inventory)) << Log();
    // The drifting lights and the ground's shade move from run to run, and the gold and the honour and
    // cash labels are drawn over the ground: only the opaque parts are compared, the Sort button, the three
    // bars and the notice line.
    const std::string strResult = e2e::CompareRegionsWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/field_sort.png", inventory, 12, 20,
        {{611, 186, 32, 16}, {342, 733, 120, 6}, {342, 746, 120, 6}, {342, 758, 120, 6}, {10, 680, 300, 60}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    // The button's inner piece is opaque 0xFF372D21 (the light style at rest), whatever lies behind it.
    EXPECT_EQ(inventory.At(612, 188) & 0xFFFFFFu, 0x372D21u);
}

TEST_F(FieldRoundRun, TheWindowCloseAsksForTheCountdownAndTheServersCloseEndsTheClient) {
    ASSERT_TRUE(StartWithScenario("field_exit.txt"));
    int nExit = -1;
    // One close only, once the countdown is enabled (4033): the countdown (3 s) and the server's close event
    // end the client.
    ASSERT_TRUE(RunClient("wait message 4033\n+300 close\n", &nExit)) << "the server's event 2 did not end the client";
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_NE(Road().find("expect 4034 met"), std::string::npos) << Road();
    EXPECT_EQ(e2e::CountOf(Road(), "sent 4033 of 24 bytes"), 3u) << "enable, countdown and close" << Road();
}

TEST_F(FieldRoundRun, AnUnansweredCountdownRequestEndsTheClientAfterThreeSeconds) {
    ASSERT_TRUE(StartWithScenario("field_exit_unanswered.txt"));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(kIntoTheWorld + std::string("wait message 4033\n+300 close\n"), {"-nolauncher"});
    // The client's own close counts from its request: timed from the server's receipt of that request, which
    // comes a little after the client sent it, to the client's end.
    ASSERT_TRUE(e2e::WaitForText(m_folder.Path() + "/server.out", "expect 4034 met", kRunTimeoutMs)) << Road();
    const auto requested = std::chrono::steady_clock::now();
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << "the client did not close by itself";
    const auto elapsed = std::chrono::steady_clock::now() - requested;
    m_strClientErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(m_strClientErr)) << m_strClientErr;
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_GE(elapsed, std::chrono::milliseconds(2500)) << "closed before its 3 s were up";
    EXPECT_LT(elapsed, std::chrono::seconds(15)) << "the close waited for something else";
}

// The merchant's wares of 380 open the shop window; the short and oversized shop messages that follow are
// consumed, and the client goes on until it leaves. The shop window's picture is taken for the comparison
// over its rectangle once the sample layout places the window (its controls are parked off screen now).
TEST_F(FieldRoundRun, TheShopListOpensTheShopWindowAndItsShortFormsAreConsumed) {
    ASSERT_TRUE(StartWithScenario("shop_lists.txt"));
    int nExit = -1;
    // The shot waits for the wares (380) and the shop window (65692); the client stays until the last form,
    // the oversized 1000 (the short forms are refused, so the first 1000 taken is that one).
    ASSERT_TRUE(RunClient("wait message 380\nwait shown 65692\nwait frames 2\n+500 key 0x2c\nwait message 1000\n" +
                              std::string(kLeave),
                          &nExit))
        << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_NE(Road().find("sent 380 of 236 bytes"), std::string::npos) << Road();
    EXPECT_NE(Road().find("sent 1000 of 200 bytes"), std::string::npos) << Road();
    EXPECT_NE(Log().find("Short message 380: 235 bytes, needs 236"), std::string::npos) << Log();
    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field)) << Log();
    ASSERT_EQ(field.uWidth, 1024u);
    // The shop window is open in the screenshot with the inventory beside it (514, 0): the worn items in the
    // inventory's cells of 30 at its top (the cap at (524, 10), the weapon and vests in the row at y 40).
    // The cap's picture is 34 wide: the world beside it follows the camera and is left out.
    // Only those opaque pictures are compared; the world, its drifting lights among them, shows through
    // everywhere else. The compass (x 570..615, y 0..45) is drawn over the cells and turns with the camera,
    // so it is left out too.
    const std::string strResult =
        e2e::CompareRegionsWithExpected(std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/field_shop_window.png",
                                        field, 12, 20, {{524, 10, 34, 30}, {524, 46, 155, 28}});
    EXPECT_TRUE(strResult.empty()) << strResult;
}

} // namespace

namespace {

// With HUDStyle 2 (the sample's second settings file as the user file) the field shows the compact status
// block at the top left: compared over that block only, the world around it left out.
TEST_F(FieldRoundRun, TheCompactHudShowsWithHudStyleTwo) {
    std::error_code ec;
    std::filesystem::copy_file(m_strGame + "/settings_hudstyle2.ini", m_strGame + "/使用者設定.ini",
                               std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_TRUE(StartServer());
    int nExit = -1;
    ASSERT_TRUE(RunClient(kSettledShot + std::string(kLeave), &nExit));
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field)) << Log();
    ASSERT_GE(field.uWidth, 320u);
    ASSERT_GE(field.uHeight, 90u);
    // Only the opaque gauge rows (x 80..280; y 27..42, 45..60 and 62..67, with their texts) are compared: the
    // world shows through everywhere else and its drifting lights change from run to run.
    const std::string strResult = e2e::CompareWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/field_compact_hud.png", field, 12, 100,
        {{0, 0, 80, field.uHeight},
         {280, 0, field.uWidth - 280, field.uHeight},
         {80, 0, 200, 27},
         {80, 42, 200, 3},
         {80, 60, 200, 2},
         {80, 67, 200, field.uHeight - 67}});
    EXPECT_TRUE(strResult.empty()) << strResult;
}

} // namespace

namespace {

// The second character fights a monster next to the own one: the screenshots, taken while the hits come,
// show the floating numbers over the monster in the red of the other-character glyph set (the critical
// ones in its blue). Only the numbers' colours are looked for around the middle of the screen: the world
// around them changes from run to run. Two screenshots two seconds apart: on a loaded machine the field
// starts late, and the fight with it, so either may be the one that shows the numbers.
TEST_F(FieldRoundRun, TheSecondCharacterFightingAMonsterShowsTheNumbers) {
    ASSERT_TRUE(StartWithScenario("attack_e2e_fight.txt"));
    int nExit = -1;
    // The fight is 34 hits (925) 300 ms apart: a shot after the 24th and one after the 30th, each while its
    // hit's number floats; the client stays until the last hit.
    std::string strSteps;
    for (int nHit = 1; nHit <= 34; ++nHit) {
        strSteps += "wait message 925\n";
        strSteps += nHit == 24 || nHit == 30 ? "wait frames 2\n+200 key 0x2c\n" : "";
    }
    ASSERT_TRUE(RunClient(strSteps + "+1000 move 512 700\n" + kLeave, &nExit)) << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    ExpectCleanRoad();
    EXPECT_NE(Road().find("sent 925 of 72 bytes"), std::string::npos) << Road();
    auto Near = [](uint32_t dwA, uint32_t dwB) {
        for (int nShift : {16, 8, 0}) {
            const int a = int((dwA >> nShift) & 0xFF), b = int((dwB >> nShift) & 0xFF);
            if (a < b - 40 || a > b + 40) {
                return false;
            }
        }
        return true;
    };
    size_t uMostTexels = 0;
    for (const char* pszShot : {"Capture0000.bmp", "Capture0001.bmp"}) {
        e2e::Picture field;
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/" + pszShot, field)) << pszShot << Log();
        size_t uNumberTexels = 0;
        for (uint32_t y = field.uHeight / 8; y < field.uHeight * 7 / 8; ++y) {
            for (uint32_t x = field.uWidth / 8; x < field.uWidth * 7 / 8; ++x) {
                const uint32_t c = field.At(x, y);
                uNumberTexels += Near(c, 0xFFFF4040) || Near(c, 0xFF60A0FF) ? 1 : 0;
            }
        }
        std::fprintf(stderr, "%s: number texels: %zu\n", pszShot, uNumberTexels);
        uMostTexels = std::max(uMostTexels, uNumberTexels);
    }
    EXPECT_GT(uMostTexels, 20u) << "no floating numbers in any screenshot";
}

} // namespace
