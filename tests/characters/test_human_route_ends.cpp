// The route-end index against the walk it replaces: which cells are taken, characters that leave their
// cell by every road, two characters on one cell, and the move request that reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human_route_ends.h"
#include "route_end_walk.h"
#include "test_human_request_fixture.h"

namespace {

using namespace requesttest;
using routeends::WalkFindsRouteEnd;

// Places characters on cells of row 2100, changes their state or route, and asks the index who
// ends where. Two parameterised suites compare IsRouteEndTaken with WalkFindsRouteEnd over a strip
// of cells, so every answer is checked against a plain walk of the group as well as against the
// table's own expectation. CountRouteEndsOn looks at the raw entries, which shows whether an old
// end was dropped when a route was rewritten or a character deleted. The rows run through function
// pointers or a switch on Standing.
enum class Standing {
    Alive,
    DeadFlag,      // m_bDead set by a death
    MarkedDead,    // marked for deletion
    RemovedOnly,   // KXHuman::Remove() without the mark: it lingers in the group
    OtherGroup,    // a child of another node
    Unlinked,      // in no group at all
    NestedInGroup, // a child of a child of the group
};

struct Member {
    int32_t nX;
    Standing eStanding;
    int32_t nModelType;
};

struct EndCase {
    const char* szName;
    std::vector<Member> vMembers; // characters whose routes end on (nX, 2100)
    bool bOwnOnTheCell;           // the asking character itself ends on 1103
    bool bTaken;                  // whether (1103, 2100) counts as taken
};

class RouteEndTableTest : public RequestTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RouteEndTableTest, IndexAgreesWithTheWalk) {
    const EndCase& c = GetParam();
    // When the asker is not on the tested cell it ends on 1100, which still lies inside the strip
    // compared below, so its own entry is covered in every row.
    RecordingHuman* pOwn = AddOwn(c.bOwnOnTheCell ? 1103 : 1100, 2100);
    // A second node under the field, outside the object group, to hold the OtherGroup characters.
    auto* pElsewhere = new TreeNode(0);
    m_pField->AddChild(pElsewhere);
    std::vector<KXHuman*> vLoose;
    int32_t nId = 3000;
    for (const Member& m : c.vMembers) {
        RecordingHuman* p = AddHuman(nId++, m.nX, 2100);
        // Kind and standing change only after the character has been placed, so the lookup must
        // judge them when it is asked, not when the end was entered.
        p->m_nModelType = m.nModelType;
        switch (m.eStanding) {
        case Standing::Alive:
            break;
        case Standing::DeadFlag:
            p->m_bDead = 1;
            break;
        case Standing::MarkedDead:
            m_pManager->MarkDead(p);
            break;
        case Standing::RemovedOnly:
            p->Remove();
            break;
        case Standing::OtherGroup:
            // Unlink takes the character out of the group first, because a node can hang below
            // only one parent here.
            p->Unlink();
            pElsewhere->AddChild(p);
            break;
        case Standing::Unlinked:
            p->Unlink();
            // Without a parent no tree can release this character, so the test keeps the pointer
            // and deletes it at the end.
            vLoose.push_back(p);
            break;
        case Standing::NestedInGroup: {
            p->Unlink();
            auto* pHolder = new TreeNode(0);
            m_pField->m_pObjectGroup->AddChild(pHolder);
            pHolder->AddChild(p);
            break;
        }
        }
    }
    TreeNode* pGroup = m_pField->m_pObjectGroup;
    // The strip covers the asker's 1100, the tested 1103 and both of its neighbours.
    for (int32_t x = 1099; x <= 1105; ++x) {
        EXPECT_EQ(IsRouteEndTaken(pGroup, pOwn, x, 2100), WalkFindsRouteEnd(pGroup, pOwn, x, 2100)) << x;
    }
    // The fixed expectation catches the case where index and walk agree on a wrong answer.
    EXPECT_EQ(IsRouteEndTaken(pGroup, pOwn, 1103, 2100), c.bTaken);
    for (KXHuman* p : vLoose) {
        delete p;
    }
}

// The last row puts three characters on one cell: the dead one and the one of kind 240 do not
// count, the live one of kind 0 does, so a lookup may not settle on the first entry it meets.
const EndCase kEndCases[] = {
    {"nobody", {}, false, false},
    {"alive", {{1103, Standing::Alive, 0}}, false, true},
    {"beside_the_cell", {{1102, Standing::Alive, 0}, {1104, Standing::Alive, 0}}, false, false},
    {"dead_by_flag", {{1103, Standing::DeadFlag, 0}}, false, false},
    {"marked_dead", {{1103, Standing::MarkedDead, 0}}, false, false},
    {"removed_lingers_and_still_holds", {{1103, Standing::RemovedOnly, 0}}, false, true},
    {"pass_through_kind", {{1103, Standing::Alive, 240}}, false, false},
    {"listed_kind_without_flag", {{1103, Standing::Alive, 236}}, false, true},
    {"kind_below_200_with_no_row", {{1103, Standing::Alive, 150}}, false, true},
    {"in_another_group", {{1103, Standing::OtherGroup, 0}}, false, false},
    {"in_no_group", {{1103, Standing::Unlinked, 0}}, false, false},
    {"below_a_child_of_the_group", {{1103, Standing::NestedInGroup, 0}}, false, false},
    {"only_the_asker", {}, true, false},
    {"the_asker_and_another", {{1103, Standing::Alive, 0}}, true, true},
    {"a_dead_one_before_a_live_one",
     {{1103, Standing::DeadFlag, 0}, {1103, Standing::Alive, 0}, {1103, Standing::Alive, 240}},
     false,
     true},
};
INSTANTIATE_TEST_SUITE_P(Cells, RouteEndTableTest, testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Entries are counted per character: deleting one of two lowers the count from 2 to 1 and the cell
// stays taken.
TEST_F(RequestTest, TwoCharactersOnOneCellHoldItUntilBothAreGone) {
    RecordingHuman* pOwn = AddOwn();
    RecordingHuman* pFirst = AddHuman(3000, 1103, 2100);
    RecordingHuman* pSecond = AddHuman(3001, 1103, 2100);
    TreeNode* pGroup = m_pField->m_pObjectGroup;
    EXPECT_EQ(CountRouteEndsOn(1103, 2100), 2);
    delete pFirst;
    EXPECT_EQ(CountRouteEndsOn(1103, 2100), 1);
    EXPECT_TRUE(IsRouteEndTaken(pGroup, pOwn, 1103, 2100));
    delete pSecond;
    EXPECT_EQ(CountRouteEndsOn(1103, 2100), 0);
    EXPECT_FALSE(IsRouteEndTaken(pGroup, pOwn, 1103, 2100));
    // With the cell free again, the request must go out with the wanted x of 1103 unchanged.
    pOwn->RequestMove(1103, 2100, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 48), 1103) << "a deleted character leaves no entry behind";
}

// The roads that write a character's route: each moves it in the index from its old end to its new one.
struct RoadCase {
    const char* szName;
    void (*pfnRoad)(KXHuman&);
    int32_t nNewX; // the new end on row 2100
};

class RouteEndRoadTest : public RequestTest, public testing::WithParamInterface<RoadCase> {};

TEST_P(RouteEndRoadTest, TheIndexFollowsTheNewEnd) {
    const RoadCase& c = GetParam();
    RecordingHuman* pOwn = AddOwn();
    // A plain KXHuman instead of the fixture's recording one, so id, hit points and parent are set
    // by hand.
    auto* pOther = new KXHuman(m_pField);
    pOther->m_nValue = 3000;
    pOther->m_Score.m_nHp = pOther->m_Score.m_nMaxHp = 10;
    m_pField->m_pObjectGroup->AddChild(pOther);
    pOther->SetPosition(1103.5f, 0.0f, 2100.5f);
    EXPECT_EQ(CountRouteEndsOn(1103, 2100), 1);
    c.pfnRoad(*pOther);
    // Confirms that the road really ended where the row says before the index is judged by it.
    ASSERT_EQ(TruncToInt(pOther->m_avRoute[kHumanRoutePoints - 1].m_fX), c.nNewX);
    TreeNode* pGroup = m_pField->m_pObjectGroup;
    for (int32_t x = 1100; x <= 1106; ++x) {
        EXPECT_EQ(IsRouteEndTaken(pGroup, pOwn, x, 2100), WalkFindsRouteEnd(pGroup, pOwn, x, 2100)) << x;
        // The own character stands on 1100.
        EXPECT_EQ(CountRouteEndsOn(x, 2100), (x == c.nNewX ? 1 : 0) + (x == 1100 ? 1 : 0)) << x;
    }
}

void SetPositionRoad(KXHuman& r) {
    r.SetPosition(1105.5f, 0.0f, 2100.5f);
}
void ExpandRoad(KXHuman& r) {
    // Each 4 lowers x by one, so two of them lead from 1103 to 1101.
    r.ExpandRoute(1103, 2100, "44", r.m_avRoute, nullptr);
}
// A server move message from (1103, 2100) handed to the character.
void DeliverMove(KXHuman& r, int32_t nKind, const char* szDigits, uint16_t wTargetX) {
    // Zeroed first, so the route digits copied below without their terminator still end in a zero.
    MsgMoveRequest msg{};
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wId = uint16_t(r.m_nValue);
    msg.m_header.m_wType = MSG_Move;
    msg.m_sStartX = 1103;
    msg.m_sStartZ = 2100;
    msg.m_nMoveKind = nKind;
    msg.m_nSpeed = 2;
    std::memcpy(msg.m_szRoute, szDigits, std::strlen(szDigits));
    msg.m_wTargetX = wTargetX;
    msg.m_wTargetZ = 2100;
    r.OnPacketEvent(MSG_Move, reinterpret_cast<const uint8_t*>(&msg));
}
void ServerMoveRoad(KXHuman& r) {
    // Three steps of 6 raise x from 1103 to 1106, which matches the target field.
    DeliverMove(r, 0, "666", 1106);
}
void ServerSlideRoad(KXHuman& r) {
    // No digits are sent, so the new end 1101 can come only from the target field.
    DeliverMove(r, 7, "", 1101);
}
void DeathMidRouteRoad(KXHuman& r) {
    // The route first ends on 1106; dying at step 1 with no fraction must pull the end back to
    // 1104.
    r.ExpandRoute(1103, 2100, "666", r.m_avRoute, nullptr);
    r.m_nRouteStep = 1;
    r.m_fStepFraction = 0.0f;
    r.Die();
}

const RoadCase kRoadCases[] = {
    {"set_position", SetPositionRoad, 1105},
    {"expand_into_the_route", ExpandRoad, 1101},
    {"server_move", ServerMoveRoad, 1106},
    {"server_slide", ServerSlideRoad, 1101},
    {"death_stops_on_the_step_under_way", DeathMidRouteRoad, 1104},
};
INSTANTIATE_TEST_SUITE_P(Roads, RouteEndRoadTest, testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
