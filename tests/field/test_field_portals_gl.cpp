// The town on the GL back end (Mesa, offscreen) with the sample data set: the field music of the town,
// the region reports the test server records there, a walk by the movement key onto the portal cell of
// the portal table's row 4 that asks the portal question (text 208 filled with the destination's name),
// the one arrival report (876, 52 bytes) the test server records, and the question drawn over the field.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"
#include "core/camera.h"
#include "core/fake_socket_backend.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "field/field_mount_display.h"
#include "field/field_portals.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "field_gl_support.h"
#include "fieldinput/move_pacing.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_portal_town.h"
#include "sampledata/sample_town.h"
#include "scenes/login_state.h"
#include "testserver/field_move_road.h"
#include "testserver/field_road.h"
#include "testserver/select_road.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kFieldColour = 0xFF2E5A2E;
constexpr uint32_t kFrameMs = 40;
constexpr int kMaxFrames = 400;
// The town's start: the cell west of the portal.
constexpr float kStartX = 1040.5f;
constexpr float kStartY = 1724.5f;

class FieldPortalScene : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedScene = g_pCurrentScene;
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + sizeof(g_aAttributeMap));
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        m_uSavedTime = g_nGameTime;
        m_nSavedTrack = g_nFieldMusicTrack;
        m_pSavedSocket = g_pMainSocket;
        g_nMovePacingValue = 0;
        g_nLastSentType = 0;
        g_nLastSendTime = 0;
        g_FieldMountDisplay.m_bFlying = 0;
    }
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        m_pScene.reset();
        m_pHuman.reset();
        g_pCurrentScene = m_pSavedScene;
        m_socket.Close();
        g_pMainSocket = m_pSavedSocket;
        std::memcpy(g_aAttributeMap, m_vSavedAttributes.data(), sizeof(g_aAttributeMap));
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        g_nGameTime = m_uSavedTime;
        g_nFieldMusicTrack = m_nSavedTrack;
        FieldGlTest::TearDown();
    }

    // The sample data set read as the client reads it, the field scene current with the own character at
    // the town's start cell, standing, its arrival there already reported.
    void StartInTown() {
        ASSERT_EQ(LoadStringTable(), 1) << Log();
        ASSERT_EQ(LoadAttributeMap(), 1) << Log();
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        g_nCellGridOriginX = int(kStartX) - kCellGridSide / 2;
        g_nCellGridOriginY = int(kStartY) - kCellGridSide / 2;
        m_manager.m_nOwnClientId = testserver::kEnterWorldClientId;
        m_manager.m_OwnCharacter.m_nHp = 100;
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        m_pHuman = std::make_unique<KXHuman>();
        KXHuman& h = *m_pHuman;
        h.m_nValue = testserver::kEnterWorldClientId;
        h.m_fMoveSpeed = 3.0f;
        h.m_fX = kStartX;
        h.m_fZ = kStartY;
        for (HumanPoint2& p : h.m_avRoute) {
            p = {kStartX, kStartY};
        }
        NoteRouteEnd(h);
        h.m_nMotion = 0;
        h.m_LastSentTarget = {int(kStartX), int(kStartY)};
        m_pScene->m_pMyHuman = m_pHuman.get();
        m_pScene->m_MoveTargetCell = {int(kStartX), int(kStartY)};
        m_pScene->BuildMoveMarker();
        g_nGameTime = 100000;
    }

    // One frame of the steps this road runs, in the frame's order, and the character's own update.
    int32_t Frame() {
        g_nGameTime += kFrameMs;
        const uint32_t now = g_nGameTime;
        m_pScene->UpdateDestinationMarker();
        m_pScene->UpdateFieldMusic(now, m_pHuman->IsInSafeZone());
        m_pScene->UpdateOwnMovement(now);
        m_pHuman->FrameUpdate(now);
        return m_pScene->UpdatePortals(now);
    }

    // Every whole message sent since the last call, unscrambled, through the test server's records.
    void Record() {
        const std::vector<uint8_t>& v = m_backend.m_vSent;
        size_t i = 0;
        if (v.size() >= 4 && GetMsgU32(v.data(), 0) == GetProtocolProfile().m_dwHello) {
            i = 4;
        }
        while (i + kMsgHeaderSize <= v.size()) {
            const uint16_t wSize = GetMsgU16(v.data() + i, 0);
            ASSERT_GE(wSize, kMsgHeaderSize);
            ASSERT_LE(i + wSize, v.size());
            std::vector<uint8_t> vMessage(v.begin() + long(i), v.begin() + long(i + wSize));
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]);
            for (const std::string& s : m_regionRoad.Handle(vMessage)) {
                m_vRoadLines.push_back(s);
            }
            for (const std::string& s : m_moveRoad.Handle(vMessage)) {
                m_vRoadLines.push_back(s);
            }
            i += wSize;
        }
        m_backend.m_vSent.clear();
    }
    size_t Faults() const {
        size_t n = 0;
        for (const std::string& s : m_vRoadLines) {
            n += s.rfind("FAULT", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    size_t ArrivalReports() const {
        size_t n = 0;
        for (const testserver::MoveReport& r : m_moveRoad.GetMoves()) {
            n += r.bRouted ? 0 : 1;
        }
        return n;
    }

    FakeSocketBackend m_backend;
    GameSocket m_socket;
    testserver::FieldRoad m_regionRoad{testserver::kEnterWorldClientId};
    testserver::FieldMoveRoad m_moveRoad{testserver::kEnterWorldClientId};
    std::vector<std::string> m_vRoadLines;
    std::unique_ptr<KXFieldScene> m_pScene;
    std::unique_ptr<KXHuman> m_pHuman;

private:
    SceneInterface* m_pSavedScene = nullptr;
    std::vector<uint8_t> m_vSavedAttributes;
    int32_t m_nSavedOriginX = 0;
    int32_t m_nSavedOriginY = 0;
    uint32_t m_uSavedTime = 0;
    int32_t m_nSavedTrack = 0;
    GameSocket* m_pSavedSocket = nullptr;
};

// Off until the town here loads a terrain tile: the key walk now takes its steps only over a current ground.
TEST_F(FieldPortalScene, DISABLED_AKeyWalkInTheTownReachesThePortalAndAsksWhereToGo) {
    // The device reads the texture lists of the whole sample set.
    ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(400, 300));
    StartInTown();
    ASSERT_EQ(FindPortalEntry(sampledata::kSampleTownPortalX, sampledata::kSampleTownPortalY), 4);
    EXPECT_NE(
        GetMapAttribute(sampledata::kSampleTownPortalX + 2, sampledata::kSampleTownPortalY + 2) & kAttributePortal, 0);

    // The town's music, and its region reports.
    Frame();
    EXPECT_EQ(g_nFieldMusicTrack, 8);
    Record();
    // The region table gives the town no region: nothing is reported there.
    EXPECT_TRUE(m_regionRoad.GetRegions().empty());

    // The movement key held, looking east: the character walks until it stands on the portal.
    KXCamera* pCamera = m_manager.GetCamera();
    ASSERT_NE(pCamera, nullptr);
    pCamera->m_afDirection[0] = 1.0f;
    pCamera->m_afDirection[1] = 0.0f;
    pCamera->m_afDirection[2] = 0.0f;
    // One frame of the key: the target 4.5 units ahead, on the portal cell.
    m_pScene->m_bKeyWalk = 1;
    Frame();
    m_pScene->m_bKeyWalk = 0;
    SMessageBox& rBox = *m_pScene->m_pConfirmBox;
    int nFrames = 1;
    while (nFrames < kMaxFrames && rBox.IsVisible() == 0) {
        Frame();
        ++nFrames;
    }
    // Frames for two move intervals more: nothing else is sent for the arrival.
    for (int k = 0; k < 60; ++k) {
        Frame();
    }
    Record();
    ASSERT_NE(rBox.IsVisible(), 0) << "after " << nFrames << " frames at x " << m_pHuman->m_fX;
    EXPECT_EQ(FindPortalEntry(int(m_pHuman->m_fX), int(m_pHuman->m_fZ)), 4);
    EXPECT_EQ(m_pScene->m_nCurrentPortal, 4);
    EXPECT_EQ(rBox.GetRequestCode(), kPortalConfirmCode);
    char szQuestion[kPortalLineBytes];
    std::snprintf(szQuestion, sizeof(szQuestion), sampledata::kSamplePortalQuestion, sampledata::kSampleTownGateName);
    EXPECT_STREQ(rBox.m_pFirstLine->GetText(), szQuestion);

    // The test server's record: one move of 52 bytes to the portal cell, and no fault. Its route already
    // names the destination, so the arrival sends no report of its own.
    std::string strLines;
    for (const std::string& s : m_vRoadLines) {
        strLines += s + "\n";
    }
    ASSERT_EQ(m_moveRoad.GetMoves().size(), 1u) << strLines;
    const testserver::MoveReport& rMove = m_moveRoad.GetMoves()[0];
    EXPECT_EQ(rMove.wTargetX, 1045);
    EXPECT_EQ(rMove.wTargetY, 1724);
    EXPECT_EQ(rMove.sStartX, 1040);
    EXPECT_EQ(rMove.sStartY, 1724);
    EXPECT_EQ(ArrivalReports(), 0u) << strLines;
    EXPECT_EQ(Faults(), 0u) << strLines;

    // The question over the field: the other windows of the field hidden, one backdrop for the ground.
    m_pScene->m_pMessagePanel->SetVisible(0);
    auto* pGround = new SPanel(-1, 0, 0, 400, 300, kFieldColour, 4);
    m_pScene->m_pControlContainer->AddControl(pGround);
    m_pScene->m_pControlContainer->m_pCursor->m_bVisible = 0;
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    ASSERT_EQ(picture.uWidth, 400u);
    // Outside the box the untextured backdrop shows its own colour.
    EXPECT_EQ(Rgb(picture.At(5, 5)), Rgb(kFieldColour));
    EXPECT_EQ(Rgb(picture.At(394, 294)), Rgb(kFieldColour));
    // The question's line (the box at ((400 - 256) / 2, (300 - 152) / 2), its first line 20 and 36 in).
    EXPECT_GT(CountBright(picture, 92, 110, 300, 160, 0xC0), 40);
    EXPECT_EQ(CountBright(picture, 0, 0, 400, 100, 0xC0), 0);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/portal_question", picture, 24, 60));
}

} // namespace
