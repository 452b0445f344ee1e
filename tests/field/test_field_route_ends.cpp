// The own move request on the started field stops short of a cell where another character's route ends,
// and follows that character when the server walks it away or removes it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/kx_human_route.h"
#include "characters/kx_human_route_ends.h"
#include "characters/route_end_walk.h"
#include "core/msg_header.h"
#include "field_started_fixture.h"

namespace {

using fieldroad::kStartX;
using fieldroad::kStartY;

// The server's removal of an object, which the field scene handles.
constexpr uint16_t kRemoveObjectType = 367;

class FieldRouteEnds : public fieldroad::StartedFieldTest {
protected:
    // The own request toward (kStartX + 3, kStartY) once the interval has passed: the target cell it sent.
    int32_t RequestTowardTheOther() {
        m_uNow += 2000;
        SetClock(m_uNow);
        m_pOwn->m_LastSentTarget = {0, 0};
        m_pOwn->RequestMove(kStartX + 3, kStartY, 0, 0);
        const auto v = SentOfType(MSG_Move);
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? -1 : int32_t(GetMsgU16(v[0].data(), 48));
    }
    bool WalkAgrees(int32_t nX, int32_t nZ) {
        return IsRouteEndTaken(m_pScene->m_pObjectGroup, m_pOwn, nX, nZ) ==
               routeends::WalkFindsRouteEnd(m_pScene->m_pObjectGroup, m_pOwn, nX, nZ);
    }
    uint32_t m_uNow = 5000;
};

TEST_F(FieldRouteEnds, TheRequestFollowsAnotherCharacterThatWalksAwayAndIsRemoved) {
    KXHuman* pOther = AddOther(3000, 3.0f);
    EXPECT_EQ(RequestTowardTheOther(), kStartX + 2) << "the other character's cell is taken";
    EXPECT_TRUE(WalkAgrees(kStartX + 3, kStartY));

    // The server walks it one cell north: its route end leaves the row.
    std::vector<uint8_t> vMove = scenetest::MakeMessage(MSG_Move, 3000, kMoveMessageSize);
    SetMsgU16(vMove.data(), 12, uint16_t(kStartX + 3));
    SetMsgU16(vMove.data(), 14, uint16_t(kStartY));
    SetMsgU32(vMove.data(), 20, 3);
    vMove[24] = '8';
    SetMsgU16(vMove.data(), 48, uint16_t(kStartX + 3));
    SetMsgU16(vMove.data(), 50, uint16_t(kStartY + 1));
    m_pManager->DispatchPacket(MSG_Move, vMove.data());
    ASSERT_EQ(TruncToInt(pOther->m_avRoute[kHumanRoutePoints - 1].m_fZ), kStartY + 1);
    EXPECT_EQ(CountRouteEndsOn(kStartX + 3, kStartY), 0);
    EXPECT_EQ(CountRouteEndsOn(kStartX + 3, kStartY + 1), 1);
    EXPECT_TRUE(WalkAgrees(kStartX + 3, kStartY));
    EXPECT_TRUE(WalkAgrees(kStartX + 3, kStartY + 1));

    // Walked back, then removed by the server and deleted after the frame: the cell is free again.
    m_pOwn->SetPosition(float(kStartX) + 0.5f, 0.0f, float(kStartY) + 0.5f);
    pOther->SetPosition(float(kStartX) + 3.5f, 0.0f, float(kStartY) + 0.5f);
    EXPECT_EQ(RequestTowardTheOther(), kStartX + 2);
    m_pOwn->SetPosition(float(kStartX) + 0.5f, 0.0f, float(kStartY) + 0.5f);
    std::vector<uint8_t> vRemove = scenetest::MakeMessage(kRemoveObjectType, 0, 16);
    SetMsgU32(vRemove.data(), 12, 3000);
    m_pManager->DispatchPacket(kRemoveObjectType, vRemove.data());
    EXPECT_TRUE(WalkAgrees(kStartX + 3, kStartY));
    for (int i = 0; i < 16; ++i) {
        m_pManager->DeleteDeadNodes();
    }
    EXPECT_EQ(CountRouteEndsOn(kStartX + 3, kStartY), 0) << "a deleted character leaves no entry";
    EXPECT_EQ(RequestTowardTheOther(), kStartX + 3);
}

} // namespace
