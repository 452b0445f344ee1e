// Gates and cannons: SetGate's shapes, the opening over time, repeated requests, the picking rules, the
// footprint stamping, the range rule, the drawn leaf and panel placements, and the cannon's recoil, shot
// gating and shot effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/new_app.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "models/kx_mesh.h"
#include "platform/audio/audio_output.h"
#include "rules/client_log.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_gates.h"
#include "render/render_device.h"
#include "rules/map_attribute.h"
#include "test_object_fixture.h"
#include "ui/s_cursor.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

// Puts gates and cannons into a test scene, steps them under a scripted clock and checks their
// state, the height cells they stamp, the transforms they draw with and the effects they leave. A
// gate test starts from Make, which writes an item definition, adds recording meshes and builds
// the gate from both; the test then sets state, camera or clock directly to reach one branch. The
// recorded matrices are read back by moving local points through Apply. Cannon tests raise a fire
// request, run one step and search the scene's effect group. The cursor, grid size and reduced
// effects flag are globals, saved in SetUp and restored in TearDown.
constexpr float kPi = 3.14159265358979f;

// ---- The shape table on its own ----

struct ShapeCase {
    const char* szName;
    int32_t nModel2;
    // The model that is drawn, which can differ from the one in the definition: 136 draws with
    // 137.
    int32_t nModel;
    float fHinge;
    // In the order minus x, plus x, minus z, plus z, measured from the gate's position.
    float afReach[4];
    // 0 is a pair of turning leaves, 1 a panel that sinks and 2 a panel that rises.
    int16_t nKind;
    uint32_t dwGlow; // 0: no floor glow
};
class GateShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(GateShapes, FollowTheDefinitionsModel) {
    const ShapeCase& c = GetParam();
    const GateShape s = ChooseGateShape(c.nModel2);
    EXPECT_EQ(s.nModel, c.nModel);
    EXPECT_FLOAT_EQ(s.fHingeOffset, c.fHinge);
    EXPECT_FLOAT_EQ(s.fHitMinusX, c.afReach[0]);
    EXPECT_FLOAT_EQ(s.fHitPlusX, c.afReach[1]);
    EXPECT_FLOAT_EQ(s.fHitMinusZ, c.afReach[2]);
    EXPECT_FLOAT_EQ(s.fHitPlusZ, c.afReach[3]);
    EXPECT_EQ(s.nKind, c.nKind);
    // The flag and the colour have to agree: a shape without a glow reports colour 0.
    EXPECT_EQ(s.bFloorGlow, c.dwGlow != 0);
    EXPECT_EQ(s.dwGlowColour, c.dwGlow);
}

// Models 700 and 993 both fall through to the default shape. 993 lies just past the four glow
// models, so it catches a range that runs one too far.
INSTANTIATE_TEST_SUITE_P(
    Models, GateShapes,
    testing::Values(ShapeCase{"Leaves121", 121, 121, 1.2f, {1, 3, 1, 3}, 0, 0},
                    ShapeCase{"Leaves136UseModel137", 136, 137, 1.1f, {1.3f, 2.4f, 1.3f, 2.4f}, 0, 0},
                    ShapeCase{"RisingPanel141", 141, 141, 1.2f, {1, 1, 1, 1}, 2, 0},
                    ShapeCase{"SinkingPanel148", 148, 148, 1.2f, {0, 0, 0, 0}, 1, 0},
                    ShapeCase{"SinkingPanel150", 150, 150, 1.2f, {1, 3, 1, 3}, 1, 0},
                    ShapeCase{"Leaves480", 480, 480, 1.14f, {1.3f, 2.4f, 1.3f, 2.4f}, 0, 0},
                    ShapeCase{"Glow989", 989, 989, 1.2f, {1, 1, 1, 1}, 1, 0xFF004488u},
                    ShapeCase{"Glow990", 990, 990, 1.2f, {1, 1, 1, 1}, 1, 0xFF666600u},
                    ShapeCase{"Glow991", 991, 991, 1.2f, {1, 1, 1, 1}, 1, 0xFF008800u},
                    ShapeCase{"Glow992", 992, 992, 1.2f, {1, 1, 1, 1}, 1, 0xFF880000u},
                    ShapeCase{"Leaves1749", 1749, 1749, 1.65f, {0, 2, 0, 2}, 0, 0},
                    ShapeCase{"Barrier2784", 2784, 2784, 1.0f, {10, 10, 10, 10}, 1, 0},
                    ShapeCase{"AnyOther", 700, 700, 1.2f, {1, 3, 1, 3}, 0, 0},
                    ShapeCase{"NextToTheGlows", 993, 993, 1.2f, {1, 3, 1, 3}, 0, 0}),
    [](const auto& r) { return std::string(r.param.szName); });

// ---- Gates in a scene ----

// A mesh that notes the world transform of every draw.
class NotingMesh : public KXMesh {
public:
    // The list belongs to the fixture and the mesh only appends to it, so the fixture has to
    // outlive the last draw.
    explicit NotingMesh(std::vector<D3DXMATRIX>* pDraws) : m_pDraws(pDraws) {}
    // Draws no geometry but answers 1 like a successful draw, so the gate goes on to its next
    // part. The matrix is read back from the device because the gate passes its placement there
    // and not as an argument.
    int32_t DrawSubsets(int8_t, int32_t) override {
        D3DXMATRIX m;
        g_pRenderDevice->m_pDevice->GetTransform(D3DTS_WORLD, &m);
        m_pDraws->push_back(m);
        return 1;
    }

private:
    std::vector<D3DXMATRIX>* m_pDraws;
};

D3DXVECTOR3 Apply(const D3DXMATRIX& m, float x, float y, float z) {
    const D3DXVECTOR3 v{x, y, z};
    D3DXVECTOR3 p;
    // This divides by w, so the same helper serves for world matrices and for the projection used
    // in PointAt.
    D3DXVec3TransformCoord(&p, &v, &m);
    return p;
}

constexpr int16_t kGateCode = 600;
// The middle of cell (20, 20), the cell the footprint tests stamp around.
constexpr float kGateX = 20.5f, kGateZ = 20.5f;

class Gates : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        m_pSavedCursor = g_pCursor;
        g_pCursor = &m_cursor;
        m_nSavedWidth = g_nCellGridWidth;
        m_nSavedHeight = g_nCellGridHeight;
        // The same size as the scene's cell height array, so that a cell index means the same in
        // both.
        g_nCellGridWidth = g_nCellGridHeight = 256;
        g_nCellGridOriginX = g_nCellGridOriginY = 0;
        LookAt(kGateX, 3.0f, kGateZ - 10.0f, kGateX, 1.0f, kGateZ);
    }
    void TearDown() override {
        // The global must let go of m_cursor, which is a member of this fixture and dies with it.
        g_pCursor = m_pSavedCursor;
        // The gates are owned by this list and not by the scene, so they are destroyed here, while
        // the scene and its effect group still exist.
        m_vGates.clear();
        DropScene();
        m_pManager->DeleteDeadNodes();
        g_nCellGridWidth = m_nSavedWidth;
        g_nCellGridHeight = m_nSavedHeight;
        WorldObjectTest::TearDown();
    }
    void AddModel(int32_t nModel) {
        // The mesh gets the address of the fixture's list, so the draws of different models end up
        // in one sequence, in the order they were made.
        auto p = std::make_unique<NotingMesh>(&m_vDraws);
        p->m_fRadius = 100.0f; // always in view
        m_mapMeshes[nModel] = std::move(p);
    }
    // Made as the ground-object message makes it; nFootprintKind is the item's ability 34.
    KXGate& Make(int32_t nModel2, float fYaw = 0.0f, int16_t nCode = kGateCode, int16_t nFootprintKind = 1) {
        ItemDef& r = g_aItemDefs[nCode];
        // The definition table is global. Clearing the whole entry keeps effects written by an
        // earlier test out of this one.
        r = ItemDef{};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "Gate");
        r.m_nMeshNumber = int16_t(nModel2);
        r.m_aEffects[0] = ItemDefEffect{34, nFootprintKind};
        AddModel(nModel2);
        // Where the shape uses the definition's own number, this just replaces the entry made
        // above. For 136 it adds 137 as a second mesh.
        AddModel(ChooseGateShape(nModel2).nModel);
        ItemSlot slot{};
        slot.m_nItemCode = nCode;
        auto* pGate = new KXGate();
        pGate->SetItem(slot);
        // SetGate looks up the definition by the item code and takes the shape from it, so the
        // definition has to be filled in before this point.
        pGate->SetGate(slot);
        // An ordinary gate number; 10054 would take a branch of its own in the frame step.
        pGate->m_nValue = 15001;
        pGate->InitObject();
        pGate->SetAngle(0.0f, fYaw, 0.0f);
        pGate->SetPosition(kGateX, 0.0f, kGateZ);
        // The list holds pointers, so a reference returned earlier stays valid when another Make
        // makes the list grow.
        m_vGates.emplace_back(pGate);
        return *pGate;
    }
    void PointAt(float x, float y, float z) {
        // Uses the device's current view and projection, so a test that moves the camera must do
        // so before pointing.
        const D3DXVECTOR3 p = Apply(Product(m_pDevice->m_matView, m_pDevice->m_matProjection), x, y, z);
        m_cursor.m_fX = (p.x + 1.0f) * 0.5f * 1024.0f;
        // Projected coordinates run from -1 to 1 with y upward, while the cursor counts pixels
        // downward, hence the flip. The middle of the view, (0, 0), becomes (512, 384).
        m_cursor.m_fY = (1.0f - p.y) * 0.5f * 768.0f;
    }
    static D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
        D3DXMATRIX m;
        D3DXMatrixMultiply(&m, &a, &b);
        return m;
    }
    // The rows of the array are z, so z is the first index although x comes first in the call.
    int8_t Cell(int x, int z) const { return m_pScene->m_aCellHeights[z][x]; }

    std::vector<std::unique_ptr<KXGate>> m_vGates;
    std::vector<D3DXMATRIX> m_vDraws;
    SCursor m_cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
    SCursor* m_pSavedCursor = nullptr;
    int m_nSavedWidth = 0;
    int m_nSavedHeight = 0;
};

TEST_F(Gates, SetGateStartsClosedWithTheShapeOfItsModel) {
    KXGate& r = Make(136);
    EXPECT_EQ(r.m_nState, kGateClosed);
    EXPECT_EQ(r.m_nStateTime, 0u);
    EXPECT_EQ(r.m_nGateCode, kGateCode);
    EXPECT_EQ(r.m_nModel, 137);
    EXPECT_EQ(r.m_nModel2, 136);
    EXPECT_FLOAT_EQ(r.m_fHingeOffset, 1.1f);
    EXPECT_FLOAT_EQ(r.m_fHitPlusZ, 2.4f);
    EXPECT_EQ(r.GetFloorGlow(), nullptr);
    // A cleared flag means the server has sent no footprint yet, and the gate stamps its own.
    EXPECT_EQ(r.m_bFootprintSet, 0);
}

TEST_F(Gates, ACodeOutsideTheTableKeepsTheDefaults) {
    KXGate gate;
    ItemSlot slot{};
    slot.m_nItemCode = -5;
    // A code of -5 cannot index the definition table, so SetGate leaves the constructor's values.
    // They differ from the default shape of the table: the reach on x is 0 and 2, not 1 and 3.
    gate.SetGate(slot);
    EXPECT_EQ(gate.m_nState, kGateClosed);
    EXPECT_FLOAT_EQ(gate.m_fHingeOffset, 1.2f);
    EXPECT_FLOAT_EQ(gate.m_fHitMinusX, 0.0f);
    EXPECT_FLOAT_EQ(gate.m_fHitPlusX, 2.0f);
    EXPECT_EQ(gate.m_nGateKind, 0);
    EXPECT_EQ(gate.m_nModel, 0);
    EXPECT_EQ(gate.m_nModel2, 0);
}

TEST_F(Gates, AGlowGateLaysItsColouredGlowAndReplacesItOnASecondSetGate) {
    KXGate& r = Make(990);
    KXGateGlow* pGlow = r.GetFloorGlow();
    ASSERT_NE(pGlow, nullptr);
    // The glow hangs in the scene's effect group, not under the gate, so either of the two can go
    // first. The link checked next ties it back to its gate.
    EXPECT_EQ(pGlow->GetParent(), Effects());
    EXPECT_EQ(pGlow->m_pLink, &r);
    EXPECT_EQ(pGlow->m_nTexture, 2);
    EXPECT_EQ(pGlow->m_nBlendMode, 1);
    EXPECT_EQ(pGlow->m_nColorMode, 2);
    EXPECT_FLOAT_EQ(pGlow->m_fHeightOffset, 0.3f);
    EXPECT_FLOAT_EQ(pGlow->m_vSize.x, 1.8f);
    // The three channels of 0xFF666600.
    EXPECT_EQ(pGlow->m_nRed, 0x66);
    EXPECT_EQ(pGlow->m_nGreen, 0x66);
    EXPECT_EQ(pGlow->m_nBlue, 0x00);
    r.SetGate(r.m_Item);
    // The old glow is only marked dead and not yet freed. That is why the new one cannot have the
    // same address and why the mark can still be read.
    EXPECT_NE(r.GetFloorGlow(), pGlow);
    EXPECT_EQ(pGlow->m_byDead, 1) << "the old glow ends after the frame";
}

TEST_F(Gates, TheFloorGlowFreedByTheSceneFirstIsNotTouchedAgain) {
    KXGate& r = Make(991);
    ASSERT_NE(r.GetFloorGlow(), nullptr);
    delete r.GetFloorGlow(); // as a scene teardown deletes its effect group
    // Deleting the glow clears the gate's pointer to it, so the gate never holds a stale address.
    EXPECT_EQ(r.GetFloorGlow(), nullptr);
    m_vGates.clear(); // the gate's destructor must not reach the freed glow (ASan would report it)
}

TEST_F(Gates, OpeningTakesOneSecond) {
    KXGate& r = Make(121);
    SetClock(1000);
    r.SetGateState(kGateOpening);
    SetClock(1500);
    r.FrameUpdate(0);
    // Half of the second is over, so the leaves stand at half of a quarter turn.
    EXPECT_NEAR(r.m_fOpening, kPi / 4.0f, 1e-5f);
    EXPECT_EQ(r.m_nState, kGateOpening);
    SetClock(2000);
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_nState, kGateOpening) << "1000 ms is not yet over";
    SetClock(2001);
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_nState, kGateOpen);
    // The final angle is read after one more step, taken once the state is already open.
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_fOpening, kPi / 2.0f);
}

TEST_F(Gates, ClosingEndsInTheStateItWasAskedFor) {
    KXGate& r = Make(121);
    // Set directly to skip the opening; SetGateState would start a movement instead.
    r.m_nState = kGateOpen;
    SetClock(5000);
    r.SetGateState(kGateClosingAttackable);
    SetClock(5250);
    r.FrameUpdate(0);
    // A quarter of the second has passed, so a quarter of the way back is done: pi/2 - pi/8.
    EXPECT_NEAR(r.m_fOpening, kPi / 2.0f - kPi / 8.0f, 1e-5f);
    SetClock(6001);
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_nState, kGateAttackable);
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_fOpening, 0.0f);
}

struct RequestCase {
    const char* szName;
    int32_t nState, nRequest;
    bool bTaken;
};
class GateRequests : public Gates, public testing::WithParamInterface<RequestCase> {};

TEST_P(GateRequests, AFulfilledRequestIsIgnored) {
    const RequestCase& c = GetParam();
    KXGate& r = Make(121);
    r.m_nState = c.nState;
    // A marker value: it survives an ignored request and gives way to the clock when the request
    // is taken.
    r.m_nStateTime = 100;
    SetClock(7000);
    r.SetGateState(c.nRequest);
    // Only a request whose end state is already reached is ignored. Opening while still opening
    // counts as taken: the state looks the same, but the time moves to 7000, so the second starts
    // over.
    EXPECT_EQ(r.m_nState, c.bTaken ? c.nRequest : c.nState);
    EXPECT_EQ(r.m_nStateTime, c.bTaken ? 7000u : 100u);
}

INSTANTIATE_TEST_SUITE_P(Requests, GateRequests,
                         testing::Values(RequestCase{"OpenWhileOpen", kGateOpen, kGateOpening, false},
                                         RequestCase{"CloseWhileOpen", kGateOpen, kGateClosing, true},
                                         RequestCase{"CloseWhileClosed", kGateClosed, kGateClosing, false},
                                         RequestCase{"OpenWhileClosed", kGateClosed, kGateOpening, true},
                                         RequestCase{"AttackableAgain", kGateAttackable, kGateClosingAttackable,
                                                     false},
                                         RequestCase{"CloseWhileAttackable", kGateAttackable, kGateClosing, true},
                                         RequestCase{"OpenWhileOpening", kGateOpening, kGateOpening, true}),
                         [](const auto& r) { return std::string(r.param.szName); });

// The cursor over a point of the gate at (20.5, 0, 20.5), seen from -z (or from -x for a quarter turn).
struct PickCase {
    const char* szName;
    int32_t nModel2;
    int32_t nState;
    float fYaw;
    float px, py, pz;
    // Without an own character the distance rule does not apply.
    bool bOwn;
    float fOwnX, fOwnZ;
    bool bOtherTarget; // a target nearer in z is set before
    // A hit and a target are separate results: a gate under the cursor answers 1 and is hovered
    // even when the own character stands too far away to target it.
    int32_t nHit;
    bool bTarget;
};
class GatePicks : public Gates, public testing::WithParamInterface<PickCase> {};

TEST_P(GatePicks, OnlyAttackableGatesNearTheOwnCharacter) {
    const PickCase& c = GetParam();
    KXGate& r = Make(c.nModel2, c.fYaw);
    r.m_nState = c.nState;
    if (c.fYaw != 0.0f) {
        // After a quarter turn the long reach lies along z, so the camera moves to the side to see
        // it broadside.
        LookAt(kGateX - 10.0f, 3.0f, kGateZ, kGateX, 1.0f, kGateZ);
    }
    KXHuman own;
    own.m_nValue = 5;
    own.m_fX = c.fOwnX;
    own.m_fZ = c.fOwnZ;
    if (c.bOwn) {
        m_pScene->m_pMyHuman = &own;
    }
    KXItem other;
    // The other item gets the own character's z and is thus at distance 0 on that axis, so the
    // gate cannot be nearer.
    other.m_fZ = c.fOwnZ;
    if (c.bOtherTarget) {
        m_pScene->m_pPickedGroundItem = &other;
    }
    PointAt(c.px, c.py, c.pz);
    EXPECT_EQ(r.HitTest(), c.nHit);
    EXPECT_EQ(r.m_bHovered, c.nHit);
    const KXItem* pExpected = c.bTarget ? &r : c.bOtherTarget ? &other : nullptr;
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, pExpected);
    // Both pointers lead to objects on this stack frame, so the scene must drop them before the
    // test returns.
    m_pScene->m_pMyHuman = nullptr;
    m_pScene->m_pPickedGroundItem = nullptr;
}

constexpr float X = kGateX, Z = kGateZ;
// Model 121 reaches 1 to the minus side and 3 to the plus side, up to a height of 2: X - 0.8 hits,
// while X + 3.2 and a height of 2.2 miss. The own character may stand 2 away on each axis, but not
// 2.5. Model 2784 ignores both the state and that distance, and model 990 is not picked even
// within its reach.
INSTANTIATE_TEST_SUITE_P(
    Rays, GatePicks,
    testing::Values(
        PickCase{"ClosedNeverPicked", 121, kGateClosed, 0, X + 1, 1, Z, false, 0, 0, false, 0, false},
        PickCase{"OpenNeverPicked", 121, kGateOpen, 0, X + 1, 1, Z, false, 0, 0, false, 0, false},
        PickCase{"AttackableWithoutOwn", 121, kGateAttackable, 0, X + 1, 1, Z, false, 0, 0, false, 1, true},
        PickCase{"PastThePlusReach", 121, kGateAttackable, 0, X + 3.2f, 1, Z, false, 0, 0, false, 0, false},
        PickCase{"ThroughTheMinusReach", 121, kGateAttackable, 0, X - 0.8f, 1, Z, false, 0, 0, false, 1, true},
        PickCase{"AboveTwoUnits", 121, kGateAttackable, 0, X + 1, 2.2f, Z, false, 0, 0, false, 0, false},
        PickCase{"OwnWithinTwo", 121, kGateAttackable, 0, X + 1, 1, Z, true, X + 2, Z - 2, false, 1, true},
        PickCase{"OwnTooFarOnX", 121, kGateAttackable, 0, X + 1, 1, Z, true, X + 2.5f, Z, false, 1, false},
        PickCase{"OwnTooFarOnZ", 121, kGateAttackable, 0, X + 1, 1, Z, true, X, Z + 2.5f, false, 1, false},
        PickCase{"NearerTargetStays", 121, kGateAttackable, 0, X + 1, 1, Z, true, X, Z - 1, true, 1, false},
        PickCase{"QuarterTurnAlongZ", 121, kGateAttackable, kPi / 2, X, 1, Z + 2, false, 0, 0, false, 1, true},
        PickCase{"QuarterTurnPastReach", 121, kGateAttackable, kPi / 2, X, 1, Z + 3.3f, false, 0, 0, false, 0,
                 false},
        PickCase{"BarrierInAnyState", 2784, kGateClosed, 0, X + 5, 1, Z, true, X + 20, Z + 20, false, 1, true},
        PickCase{"GlowGateNever", 990, kGateAttackable, 0, X + 0.5f, 1, Z, false, 0, 0, false, 0, false},
        PickCase{"Model1749Never", 1749, kGateAttackable, 0, X + 1, 1, Z, false, 0, 0, false, 0, false},
        PickCase{"NoPlusReachNever", 148, kGateAttackable, 0, X, 1, Z, false, 0, 0, false, 0, false}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Gates, TheBlockingFootprintIsStampedEveryFrameUntilTheServerSendsOne) {
    KXGate& r = Make(121, 0.0f, kGateCode, 1);
    int8_t aExpected[256][256] = {};
    // The expected grid comes from the same stamping function, so the test checks when, where and
    // with which value the gate stamps, not the form of the footprint.
    ASSERT_EQ(StampGateFootprint(1, 20, 20, &aExpected[0][0], 0, 126), 1);
    int nCells = 0;
    for (auto& row : aExpected) {
        for (int8_t b : row) {
            nCells += b == 126 ? 1 : 0;
        }
    }
    // Without a stamped cell the comparisons below would match two empty grids.
    ASSERT_GT(nCells, 0);
    r.FrameUpdate(0);
    EXPECT_EQ(std::memcmp(m_pScene->m_aCellHeights, aExpected, sizeof(aExpected)), 0);
    // Wiped so that the second step has to stamp again; otherwise the first stamp would still be
    // there and pass the check.
    std::memset(m_pScene->m_aCellHeights, 0, sizeof(m_pScene->m_aCellHeights));
    r.FrameUpdate(0);
    EXPECT_EQ(std::memcmp(m_pScene->m_aCellHeights, aExpected, sizeof(aExpected)), 0) << "again the next frame";

    // The gate-state message: the server's value once, and the flag keeps the frames from stamping.
    r.m_bFootprintSet = 1;
    // 5 is unlike the 126 the gate stamps itself, so a single step that still stamped would show
    // in the cells.
    StampGateFootprint(1, 20, 20, &m_pScene->m_aCellHeights[0][0], 0, 5);
    r.FrameUpdate(0);
    r.FrameUpdate(0);
    for (int z = 0; z < 256; ++z) {
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(Cell(x, z), aExpected[z][x] == 126 ? 5 : 0) << x << "," << z;
        }
    }
}

TEST_F(Gates, GateTenThousandFiftyFourComesBackUpAndStampsAgain) {
    KXGate& r = Make(121);
    r.m_nValue = 10054;
    // Sunk far down with the server's footprint flag set, the state this gate number has to
    // recover from. One step must raise it, clear the flag and stamp the cells.
    r.m_fHeight = -600.0f;
    r.m_bFootprintSet = 1;
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_fHeight, 0.0f);
    EXPECT_EQ(r.m_bFootprintSet, 0);
    // Any one of three neighbouring cells will do, so the check does not depend on which of them
    // the footprint covers.
    EXPECT_EQ(Cell(20, 20) == 126 || Cell(21, 20) == 126 || Cell(19, 20) == 126, true);
}

struct RangeCase {
    const char* szName;
    int16_t nCode;
    int32_t nCellX, nCellZ; // the own character's cell
    bool bOut;
};
class GateRange : public Gates, public testing::WithParamInterface<RangeCase> {};

TEST_P(GateRange, FarFromTheOwnCharacterTheGateClosesAndForgets) {
    const RangeCase& c = GetParam();
    KXGate& r = Make(121, 0.0f, c.nCode);
    r.m_nState = kGateOpen;
    r.m_bFootprintSet = 1;
    KXHuman own;
    own.m_nValue = 5;
    // The range rule reads the character's cell, so the cell is set directly and the position is
    // left alone.
    own.m_Cell.m_nX = c.nCellX;
    own.m_Cell.m_nZ = c.nCellZ;
    m_pScene->m_pMyHuman = &own;
    m_pScene->m_pPickedGroundItem = &r;
    r.m_bInView = 0;
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_nState, c.bOut ? kGateClosed : kGateOpen);
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, c.bOut ? nullptr : &r);
    // Code 359 is marked dead when it falls out of range; other gates just close and stay.
    EXPECT_EQ(r.m_byDead, c.bOut && c.nCode == 359 ? 1 : 0);
    // The stamp of that frame came before the flag was read again: only the far gate stamps.
    EXPECT_EQ(r.m_bFootprintSet, c.bOut ? 0 : 1);
    // The step may have cleared the target, so it is set again to see whether Draw clears it by
    // its own range test.
    m_pScene->m_pPickedGroundItem = &r;
    r.Draw();
    // Gate 359 is never drawn and answers before the draw's own range test.
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, c.bOut && c.nCode != 359 ? nullptr : &r);
    m_pScene->m_pMyHuman = nullptr;
    m_pScene->m_pPickedGroundItem = nullptr;
}

// From the gate's place at 20.5, cell 53 is 32.5 away and still in range, while 54 and -13 are
// both 33.5 away and out. One axis beyond the limit is enough.
INSTANTIATE_TEST_SUITE_P(Cells, GateRange,
                         testing::Values(RangeCase{"Near", kGateCode, 21, 21, false},
                                         RangeCase{"ThirtyThreeOnX", kGateCode, 53, 20, false},
                                         RangeCase{"PastOnX", kGateCode, 54, 20, true},
                                         RangeCase{"PastOnZ", kGateCode, 20, -13, true},
                                         RangeCase{"Gate359Ends", 359, 20, 60, true},
                                         RangeCase{"Gate359Near", 359, 20, 21, false}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Gates, TwoLeavesTurnAboutTheirHinges) {
    KXGate& r = Make(121);
    r.m_fOpening = 0.0f;
    ASSERT_EQ(r.Draw(), 1);
    // Two draws, one for each leaf, first leaf first; the checks below index them in that order.
    ASSERT_EQ(m_vDraws.size(), 2u);
    // First leaf: hinge 1.2 right of the centre, reaching back toward it while shut.
    D3DXVECTOR3 p = Apply(m_vDraws[0], 0, 0, 0);
    EXPECT_NEAR(p.x, X + 1.2f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, Z, 1e-4f);
    p = Apply(m_vDraws[0], 1, 0, 0);
    // The leaf's own plus x points to minus x in the world: its far end lies at 1.2 - 1 = 0.2,
    // back toward the centre. The second leaf is not turned round and runs from -2.4 to -1.4.
    EXPECT_NEAR(p.x, X + 0.2f, 1e-4f);
    EXPECT_NEAR(p.z, Z, 1e-4f);
    // Second leaf: hinge at -2 x 1.2.
    p = Apply(m_vDraws[1], 0, 0, 0);
    EXPECT_NEAR(p.x, X - 2.4f, 1e-4f);
    p = Apply(m_vDraws[1], 1, 0, 0);
    EXPECT_NEAR(p.x, X - 1.4f, 1e-4f);

    // Emptied so that indexes 0 and 1 mean the leaves of the open gate.
    m_vDraws.clear();
    r.m_fOpening = kPi / 2.0f;
    ASSERT_EQ(r.Draw(), 1);
    ASSERT_EQ(m_vDraws.size(), 2u);
    p = Apply(m_vDraws[0], 1, 0, 0);
    EXPECT_NEAR(p.x, X + 1.2f, 1e-4f);
    EXPECT_NEAR(p.z, Z - 1.0f, 1e-4f) << "open: the leaf turned a quarter";
    p = Apply(m_vDraws[1], 1, 0, 0);
    EXPECT_NEAR(p.x, X - 2.4f, 1e-4f);
    // Both leaves swing to the same side, toward minus z.
    EXPECT_NEAR(p.z, Z - 1.0f, 1e-4f);
}

TEST_F(Gates, Model136ShiftsBothLeaves) {
    KXGate& r = Make(136);
    ASSERT_EQ(r.Draw(), 1);
    ASSERT_EQ(m_vDraws.size(), 2u);
    // Hinge 1.1 puts the leaves at 1.1 and -2.2, and this model moves both by another 0.2 along x,
    // to 1.3 and -2.0.
    EXPECT_NEAR(Apply(m_vDraws[0], 0, 0, 0).x, X + 1.1f + 0.2f, 1e-4f);
    EXPECT_NEAR(Apply(m_vDraws[1], 0, 0, 0).x, X - 2.2f + 0.2f, 1e-4f);
}

struct PanelCase {
    const char* szName;
    int32_t nModel2;
    float fYaw, fOpening;
    float ex, ey, ez; // where the panel's own origin lands
};
class GatePanels : public Gates, public testing::WithParamInterface<PanelCase> {};

TEST_P(GatePanels, SinkRiseOrGlow) {
    const PanelCase& c = GetParam();
    KXGate& r = Make(c.nModel2, c.fYaw);
    // For panels the opening is a height, not an angle. It is set directly, so no clock is needed.
    r.m_fOpening = c.fOpening;
    ASSERT_EQ(r.Draw(), 1);
    // A panel is a single mesh, unlike the pair of leaves.
    ASSERT_EQ(m_vDraws.size(), 1u);
    const D3DXVECTOR3 p = Apply(m_vDraws[0], 0, 0, 0);
    EXPECT_NEAR(p.x, c.ex, 1e-4f);
    EXPECT_NEAR(p.y, c.ey, 1e-4f);
    EXPECT_NEAR(p.z, c.ez, 1e-4f);
}

// An opening of 0.5 lowers panel 150 to -0.5, while 0.7 lifts panel 141 to 0.7. A glow panel lies
// a further 0.9 down, at -1.4. In a quarter turn the 1.2 along x swings to minus z and cancels the
// fixed 1.2 there, so the panel lands on the gate's own x and z.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GatePanels,
    testing::Values(PanelCase{"Sinking", 150, 0, 0.5f, X + 1.2f, -0.5f, Z + 1.2f},
                    PanelCase{"SinkingQuarterTurn", 150, kPi / 2, 0.5f, X, -0.5f, Z + 1.2f - 1.2f},
                    PanelCase{"Rising", 141, 0, 0.7f, X + 0.3f + 1.2f, 0.7f, Z + 1.2f},
                    PanelCase{"Glow", 990, 0, 0.5f, X - 1.2f + 1.2f, -0.5f - 0.9f, Z}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Gates, TheGlowFollowsTheSinkingPanel) {
    KXGate& r = Make(992);
    r.m_fOpening = 0.5f;
    // Draw moves the glow: SetGate laid it at 0.3, and the draw sets it to 0.2 less the opening,
    // here -0.3.
    r.Draw();
    ASSERT_NE(r.GetFloorGlow(), nullptr);
    EXPECT_FLOAT_EQ(r.GetFloorGlow()->m_fHeightOffset, 0.2f - 0.5f);
}

TEST_F(Gates, TheBarrierAndGate359AreNeverDrawnAndAMissingModelAnswersZero) {
    // Not drawing by rule still answers 1; only a model that cannot be found answers 0.
    EXPECT_EQ(Make(2784).Draw(), 1);
    EXPECT_EQ(Make(121, 0.0f, 359).Draw(), 1);
    EXPECT_TRUE(m_vDraws.empty());
    KXGate& r = Make(136); // the first leaf's model 137 goes missing; the type's model 136 stays
    // Taken away after Make has finished, so the failure comes from the lookup in Draw.
    m_mapMeshes.erase(137);
    EXPECT_EQ(r.Draw(), 0);
}

TEST_F(Gates, ThePickedGateIsLitWhite) {
    KXGate& r = Make(121);
    r.m_nState = kGateAttackable;
    // Set by hand, since the gate has to count as in view when the step looks for the cursor.
    r.m_bInView = 1;
    PointAt(X + 1, 1, Z);
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_Material.Emissive.r, 1.0f);
    // 10 to the side is well past the reach of 3, so the same step must undo the highlight and
    // restore the ordinary material.
    PointAt(X + 10, 1, Z);
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_Material.Emissive.r, 0.3f);
    EXPECT_FLOAT_EQ(r.m_Material.Diffuse.g, 0.7f);
    EXPECT_FLOAT_EQ(r.m_Material.Specular.g, 0.7f);
}

// ---- Cannons ----

class Cannons : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        ItemDef& r = g_aItemDefs[746];
        // Cleared first, because the entry is shared with other tests through the global table.
        r = ItemDef{};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "Cannon");
        r.m_nMeshNumber = kCannonType;
        AddMesh(kCannonType, -1, 0, -1, 1, 2, 1, 100.0f);
        m_nSavedReduced = g_bReducedEffects;
    }
    void TearDown() override {
        g_bReducedEffects = m_nSavedReduced;
        // The fixture owns the cannons, so they go before the base class takes the scene down.
        m_vCannons.clear();
        WorldObjectTest::TearDown();
    }
    KXCannon& Make(float x, float z, float fYaw) {
        auto* p = new KXCannon();
        ItemSlot slot{};
        slot.m_nItemCode = 746;
        p->SetItem(slot);
        // The type is set before the cannon is placed. The field type has its muzzle at 1.0 up and
        // 1.2 forward, where a plain cannon has 1.9 and 1.0.
        p->m_nType = kCannonType;
        p->SetAngle(0.0f, fYaw, 0.0f);
        p->SetPosition(x, 1.0f, z);
        m_vCannons.emplace_back(p);
        return *p;
    }
    std::vector<KXEffectBillBoard*> Boards(int32_t nTexture) const {
        std::vector<KXEffectBillBoard*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            // The effect group also holds other kinds of node, such as the scorch, so each child
            // is tested for its type before its texture is read.
            auto* b = dynamic_cast<KXEffectBillBoard*>(p);
            if (b != nullptr && b->m_nTexture == nTexture) {
                v.push_back(b);
            }
        }
        return v;
    }
    size_t Shades() const {
        size_t n = 0;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            n += dynamic_cast<KXShade*>(p) != nullptr ? 1 : 0;
        }
        return n;
    }
    std::vector<std::unique_ptr<KXCannon>> m_vCannons;
    int32_t m_nSavedReduced = 0;
};

TEST_F(Cannons, TheFieldCannonHasItsOwnMuzzleAndRestsWhereItWasPlaced) {
    KXCannon& r = Make(10.5f, 20.5f, kPi / 2);
    EXPECT_FLOAT_EQ(r.m_fMuzzleHeight, 1.0f);
    EXPECT_FLOAT_EQ(r.m_fMuzzleForward, 1.2f);
    EXPECT_FLOAT_EQ(r.m_vRestPosition[0], 10.5f);
    EXPECT_FLOAT_EQ(r.m_vRestPosition[1], 20.5f);
    EXPECT_NEAR(r.m_fDirSin, 0.0f, 1e-6f);
    // A yaw of pi/2 gives sine 0 and cosine 1, so the cannons in these tests fire along plus x and
    // recoil toward minus x.
    EXPECT_NEAR(r.m_fDirCos, 1.0f, 1e-6f);
    KXCannon other;
    EXPECT_FLOAT_EQ(other.m_fMuzzleHeight, 1.9f);
    EXPECT_FLOAT_EQ(other.m_fMuzzleForward, 1.0f);
}

TEST_F(Cannons, RecoilSlidesBackAgainstTheFiringDirectionAndReturns) {
    KXCannon& r = Make(10.5f, 20.5f, kPi / 2);
    // Setting the time of the last shot is enough to start the recoil; no shot is fired and no
    // effects are made.
    r.m_nLastShot = 1000;
    SetClock(1250);
    r.FrameUpdate(0);
    // The slide lasts 500 ms and is 0.3 back at its middle; at 499 ms the cannon is almost home.
    EXPECT_NEAR(r.m_fX, 10.5f - 0.3f, 1e-5f);
    EXPECT_NEAR(r.m_fZ, 20.5f, 1e-5f);
    SetClock(1499);
    r.FrameUpdate(0);
    EXPECT_NEAR(r.m_fX, 10.5f, 0.01f);
    const float fLast = r.m_fX;
    SetClock(1700);
    r.FrameUpdate(0);
    // The position is left as the last recoil step set it, not moved to the exact rest point, so a
    // small remainder can stay until the next shot.
    EXPECT_FLOAT_EQ(r.m_fX, fLast) << "after 500 ms the position stays";
}

struct ShotCase {
    const char* szName;
    float fRestZ;
    uint32_t uSinceShot;
    bool bFires;
};
class CannonShots : public Cannons, public testing::WithParamInterface<ShotCase> {};

TEST_P(CannonShots, ARequestTooEarlyIsDropped) {
    const ShotCase& c = GetParam();
    KXCannon& r = Make(10.5f, c.fRestZ, kPi / 2);
    r.m_nLastShot = 5000;
    SetClock(5000 + c.uSinceShot);
    r.m_bFireRequest = 1;
    r.FrameUpdate(0);
    // A request is used up whether it fires or not. One that comes too early is not kept for
    // later.
    EXPECT_EQ(r.m_bFireRequest, 0);
    EXPECT_EQ(Boards(56).size(), c.bFires ? 1u : 0u);
    // A refused request leaves the time of the last shot alone, so repeated requests do not make
    // the wait longer.
    EXPECT_EQ(r.m_nLastShot, c.bFires ? 5000 + c.uSinceShot : 5000u);
}

INSTANTIATE_TEST_SUITE_P(Gating, CannonShots,
                         testing::Values(ShotCase{"AltOneAt300", 10.5f, 300, false},
                                         ShotCase{"AltOneAt500", 10.5f, 500, false},
                                         ShotCase{"AltOneAt600", 10.5f, 600, true},
                                         ShotCase{"AltZeroAt300", 9.5f, 300, true},
                                         ShotCase{"AltZeroSameMs", 9.5f, 0, false},
                                         ShotCase{"RemainderTwo", 11.5f, 1, true},
                                         ShotCase{"NegativeZ", -2.5f, 1, true}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Cannons, AShotMakesAFlashAScorchAndSmoke) {
    KXCannon& r = Make(10.5f, 9.5f, kPi / 2);
    qeltest::g_vScriptedRand = {0, 1, 2, 3};
    SetClock(8000);
    r.m_bFireRequest = 1;
    r.FrameUpdate(0);
    const std::vector<KXEffectBillBoard*> vFlash = Boards(56);
    ASSERT_EQ(vFlash.size(), 1u);
    EXPECT_EQ(vFlash[0]->m_nLifeTime, 100);
    EXPECT_EQ(vFlash[0]->m_nBlendMode, 1);
    // The flash sits at the muzzle: 1.2 ahead of the cannon along x and, in the next check, 1.0
    // above its height of 1.0.
    EXPECT_FLOAT_EQ(vFlash[0]->m_vPosition.x, 10.5f + 1.2f);
    EXPECT_FLOAT_EQ(vFlash[0]->m_vPosition.y, 1.0f + 1.0f);
    EXPECT_NEAR(vFlash[0]->m_vPosition.z, 9.5f, 1e-5f);
    EXPECT_EQ(vFlash[0]->m_nBlue, 0x55);
    EXPECT_EQ(Shades(), 1u);
    std::vector<KXEffectBillBoard*> vSmoke = Boards(0);
    ASSERT_EQ(vSmoke.size(), 4u);
    // Sorted by life so that the checks do not depend on the order of the children. The four lives
    // differ, which makes the order definite.
    std::sort(vSmoke.begin(), vSmoke.end(), [](auto* a, auto* b) { return a->m_nLifeTime > b->m_nLifeTime; });
    for (size_t i = 0; i < 4; ++i) {
        // Each puff lives 400 ms less and is 0.3 larger than the one before: 2000, 1600, 1200 and
        // 800 ms with sizes 0.2, 0.5, 0.8 and 1.1. They start at the muzzle and step 0.1 forward.
        EXPECT_EQ(vSmoke[i]->m_nLifeTime, int32_t(2000 - 400 * i));
        EXPECT_FLOAT_EQ(vSmoke[i]->m_vSize.x, 0.2f + 0.3f * float(i));
        EXPECT_FLOAT_EQ(vSmoke[i]->m_vPosition.x, 11.7f + 0.1f * float(i));
        EXPECT_EQ(vSmoke[i]->m_nMotion, 11);
        EXPECT_FLOAT_EQ(vSmoke[i]->m_vBase.y, vSmoke[i]->m_vPosition.y);
    }
    const std::vector<KXEffectBillBoard*> vSpark = Boards(59);
    ASSERT_EQ(vSpark.size(), 1u);
    // The spark has the same life and size as the last puff, 800 ms and 1.1.
    EXPECT_EQ(vSpark[0]->m_nLifeTime, 800);
    EXPECT_FLOAT_EQ(vSpark[0]->m_vSize.x, 1.1f);
    EXPECT_EQ(vSpark[0]->m_nBlendMode, 0);
}

TEST_F(Cannons, ReducedEffectsKeepTheFlashAndTheScorchOnly) {
    KXCannon& r = Make(10.5f, 9.5f, kPi / 2);
    g_bReducedEffects = 1;
    SetClock(8000);
    r.m_bFireRequest = 1;
    r.FrameUpdate(0);
    EXPECT_EQ(Boards(56).size(), 1u);
    EXPECT_EQ(Shades(), 1u);
    // The flag drops the smoke and the spark, while the shot itself still counts and shows.
    EXPECT_TRUE(Boards(0).empty());
    EXPECT_TRUE(Boards(59).empty());
}

// The shot is heard only while the cannon is in view and the application's sound level is above 0.
struct ShotSoundCase {
    const char* szName;
    int32_t nSoundLevel;
    int32_t bInView;
    bool bHeard;
};
class CannonSounds : public Cannons, public testing::WithParamInterface<ShotSoundCase> {
protected:
    void MakeEffectDevice() override {
        // The sample files have to be in the folder before the device setup and the sound manager
        // look for them.
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        Cannons::MakeEffectDevice();
    }
    void SetUp() override {
        Cannons::SetUp();
        // The dummy driver is chosen before the sound manager starts, so the test runs on a
        // machine without a sound device.
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
        CloseClientLog(); // the application object opens the client log anew
        m_pApp = std::make_unique<NewApp>();
        g_pApp = m_pApp.get();
    }
    void TearDown() override {
        // The global is cleared before the object goes, so nothing can reach a destroyed
        // application during the teardown.
        g_pApp = nullptr;
        m_pApp.reset();
        m_pSounds.reset();
        Cannons::TearDown();
    }
    bool Playing(int nSound) {
        CSound* p = m_pSounds->GetSound(nSound);
        // A sound that was not loaded counts as not playing.
        return p != nullptr && p->IsPlaying();
    }
    std::unique_ptr<SoundManager> m_pSounds;
    std::unique_ptr<NewApp> m_pApp;
};

TEST_P(CannonSounds, NeedAViewAndASoundLevel) {
    const ShotSoundCase& c = GetParam();
    // Without this check the silent cases would also pass if the sound had never been loaded.
    ASSERT_NE(m_pSounds->GetSound(307), nullptr) << "the sample sound list has the shot";
    KXCannon& r = Make(10.5f, 9.5f, kPi / 2);
    g_pApp->m_nSoundVolume = c.nSoundLevel;
    if (c.bInView == 0) {
        LookAt(10.5f, 3.0f, 9.5f - 300.0f, 10.5f, 3.0f, 9.5f - 400.0f); // far away, looking elsewhere
    } else {
        LookAt(10.5f, 3.0f, 0.0f, 10.5f, 1.0f, 9.5f);
    }
    SetClock(9000);
    r.m_bFireRequest = 1;
    r.FrameUpdate(0);
    // The view flag is worked out by the step from the camera, so this confirms that the camera
    // set above gives the case its name.
    EXPECT_EQ(r.m_bInView, c.bInView);
    EXPECT_EQ(Playing(307), c.bHeard);
}

INSTANTIATE_TEST_SUITE_P(Levels, CannonSounds,
                         testing::Values(ShotSoundCase{"Heard", 60, 1, true},
                                         ShotSoundCase{"SilentAtZero", 0, 1, false},
                                         ShotSoundCase{"OutOfView", 60, 0, false}),
                         [](const auto& r) { return std::string(r.param.szName); });

class GateSounds : public Gates {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        Gates::MakeEffectDevice();
    }
};

TEST_F(GateSounds, TheRisingPanelRumblesWhenItStartsToMove) {
    SelectAudioDriver(AudioDriverKind::Dummy);
    SetAudioDeviceAvailable(true);
    SoundManager sounds;
    ASSERT_EQ(sounds.Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    KXGate& rPanel = Make(141, 0.0f, kGateCode);
    // A code of its own, because Make rewrites the definition under its code and would otherwise
    // replace that of the panel.
    KXGate& rLeaves = Make(121, 0.0f, kGateCode + 1);
    // The silent gate moves first. Once the panel has started the sound, silence could no longer
    // be shown.
    rLeaves.SetGateState(kGateOpening);
    CSound* pRumble = sounds.GetSound(57);
    ASSERT_NE(pRumble, nullptr);
    EXPECT_FALSE(pRumble->IsPlaying()) << "only model 141 rumbles";
    // The panel is still closed, so this request is already fulfilled and must not start the
    // sound.
    rPanel.SetGateState(kGateClosing);
    EXPECT_FALSE(pRumble->IsPlaying()) << "an ignored request is silent";
    rPanel.SetGateState(kGateOpening);
    EXPECT_TRUE(pRumble->IsPlaying());
}

// ---- The sample meshes ----

class GateSampleMeshes : public WorldObjectTest, public testing::WithParamInterface<sampledata::SampleStaticMesh> {
protected:
    void MakeEffectDevice() override {
        // Written first, so that the mesh files are there when the test loads them by name.
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        WorldObjectTest::MakeEffectDevice();
    }
};

TEST_P(GateSampleMeshes, LoadAsStaticMeshes) {
    const sampledata::SampleStaticMesh& r = GetParam();
    KXMesh mesh;
    ASSERT_EQ(mesh.Load(r.szFile), 1) << Log();
    // A file could load and still yield nothing to draw, so the mesh must also have at least one
    // attribute group and a real extent.
    EXPECT_GT(mesh.m_dwAttributeCount, 0u);
    EXPECT_GT(mesh.m_fRadius, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Meshes, GateSampleMeshes, testing::ValuesIn(sampledata::SampleGateMeshes()),
                         [](const auto& r) { return std::to_string(r.param.nNumber); });

} // namespace
