// Ground objects from the server: items, gates and cannons placed or re-dressed (622) with their footprints
// and drop sounds, gate steps (884), removals (367), area explosions (930), party highlights (1002), the
// request for an unknown mover (870, 876), and every handler's own size check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/camera.h"
#include "effects/effect_billboard.h"
#include "effects/effect_skinmesh.h"
#include "effects/fx3d_kinds.h"
#include "effects/skill_fire.h"
#include "field_entering_fixture.h"
#include "fieldinput/field_ground_objects.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"
#include "world/kx_item.h"

namespace enteringtest {
namespace {

// A quarter turn in radians; the angle byte of a message counts in these steps.
constexpr float kHalfPi = 1.5707964f;
// Items of the tests: a plain item, a gate of footprint kind 2, the gate 3147 (always kind 8, value 16),
// gold, a cannon and the items with their own drop sounds.
constexpr int kPlainItem = 501;
constexpr int kGateItem = 2100;
constexpr int kSpecialGate = 3147;
constexpr int kGoldItem = 502;
constexpr int kCannonItem = 503;

// The defaults describe a plain item with id 3000 on cell (100, 120), so a test sets just the
// fields it is about. The field types match the offsets in Ground(): 16-bit values two bytes apart
// from 12 to 18, then single bytes from 26 to 29.
struct GroundSpec {
    uint16_t wX = 100;
    uint16_t wY = 120;
    uint16_t wId = 3000;
    int16_t sCode = kPlainItem;
    int8_t cAngle = 0;
    int8_t cGateState = 0;
    int8_t cFootprint = 5;
    int8_t cDropped = 0;
};

// Builds a complete 622 message of 30 bytes. Bytes 20 to 25 are left as Message() made them, since
// no test here depends on them.
std::vector<uint8_t> Ground(const GroundSpec& s) {
    std::vector<uint8_t> v = Message(622, 30);
    Put(v, 12, s.wX);
    Put(v, 14, s.wY);
    Put(v, 16, s.wId);
    Put(v, 18, s.sCode);
    v[26] = uint8_t(s.cAngle);
    v[27] = uint8_t(s.cGateState);
    v[28] = uint8_t(s.cFootprint);
    v[29] = uint8_t(s.cDropped);
    return v;
}

// Gives the ground tests a flat height grid and known item definitions. The definitions and the
// grid origin are globals, so TearDown has to restore them before other tests run; the height grid
// belongs to the field.
class GroundObjectTest : public EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        // Each definition is copied before it is cleared. After that the listed codes differ
        // solely by what is set below, so the drop sounds of 412, 413, 419, 420, 747 and 4141 can
        // depend on nothing but the code itself.
        for (int n : {kPlainItem, kGateItem, kSpecialGate, kGoldItem, kCannonItem, 412, 413, 419, 420, 747, 4141}) {
            m_vSaved.emplace_back(n, GetItemDef(n));
            std::memset(&GetItemDef(n), 0, sizeof(ItemDef));
        }
        // The second number of a gate's entry is its footprint kind: the 2 here comes back as kind
        // 2 in the gate rows. Code 3147 has a 3 here and must still stamp kind 8, which shows that
        // the entry is overruled for it.
        GetItemDef(kGateItem).m_aEffects[0] = {34, 2};
        GetItemDef(kSpecialGate).m_aEffects[0] = {34, 3};
        GetItemDef(kGoldItem).m_aEffects[0] = {38, 2};
        GetItemDef(kCannonItem).m_nMeshNumber = int16_t(kCannonMeshNumber);
        // Cells are single bytes holding tenths, so the byte fill gives each cell the height 2.0.
        std::memset(m_pField->m_aCellHeights, 20, sizeof(m_pField->m_aCellHeights));
        // The scene's height grid starts at cell (0, 0).
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = 0;
        g_nCellGridOriginY = 0;
    }
    void TearDown() override {
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        for (auto& [n, def] : m_vSaved) {
            GetItemDef(n) = def;
        }
        EnteringTest::TearDown();
    }
    // The grid as a stamp of the footprint on the test's start grid leaves it.
    std::vector<int8_t> Stamped(int nKind, int nX, int nY, int nDirection, int nValue) const {
        std::vector<int8_t> v(sizeof(m_pField->m_aCellHeights), 20);
        // The expectation uses the same stamping function as the game code. These tests therefore
        // check which kind, cell, direction and value the handler passes on, not the shape of a
        // footprint. Kind 0 serves as the untouched grid of 20s.
        StampGateFootprint(nKind, nX, nY, v.data(), nDirection, nValue);
        return v;
    }
    // Returns a copy, so a grid taken before a message can be compared with the one after it.
    std::vector<int8_t> Grid() const {
        const int8_t* p = &m_pField->m_aCellHeights[0][0];
        return std::vector<int8_t>(p, p + sizeof(m_pField->m_aCellHeights));
    }

    std::vector<std::pair<int, ItemDef>> m_vSaved;
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
};

TEST_F(GroundObjectTest, ANewItemLiesOnItsCellWithItsIdAndAngle) {
    GroundSpec s;
    s.cAngle = 2;
    EXPECT_EQ(m_pField->OnReceiveCreateGroundObject(Ground(s).data()), 1);
    std::vector<TreeNode*> v = Objects(3000);
    ASSERT_EQ(v.size(), 1u);
    auto* p = dynamic_cast<KXItem*>(v[0]);
    ASSERT_NE(p, nullptr);
    // The cast to KXItem alone would not rule out the more special objects, so both are excluded
    // by name.
    EXPECT_EQ(dynamic_cast<KXGate*>(p), nullptr);
    EXPECT_EQ(dynamic_cast<KXCannon*>(p), nullptr);
    EXPECT_EQ(p->m_Item.m_nItemCode, kPlainItem);
    // Objects stand in the middle of their cell, so cell 100 becomes 100.5 and cell 120 becomes
    // 120.5.
    EXPECT_FLOAT_EQ(p->m_fX, 100.5f);
    EXPECT_FLOAT_EQ(p->m_fZ, 120.5f);
    // The ground is 20 tenths, or 2.0, and the item lies 0.1 above it.
    EXPECT_FLOAT_EQ(p->m_fHeight, 2.0f + 0.1f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 2.0f * kHalfPi);
    EXPECT_EQ(p->m_pLink, nullptr);
}

// A second 622 with the same id must reuse the node. Comparing the pointer as well as the count
// catches a handler that deletes the old node and creates a new one, which would leave other
// holders of the pointer behind.
TEST_F(GroundObjectTest, AKnownIdIsMovedAndReDressedWithoutASecondNode) {
    GroundSpec s;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    TreeNode* pFirst = Objects(3000).at(0);
    s.wX = 140;
    s.sCode = kGoldItem;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    std::vector<TreeNode*> v = Objects(3000);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], pFirst);
    auto* p = static_cast<KXItem*>(v[0]);
    EXPECT_EQ(p->m_Item.m_nItemCode, kGoldItem);
    EXPECT_FLOAT_EQ(p->m_fX, 140.5f);
}

// Characters and ground items share one id space, so a 622 can name a node of another type. The
// handler still answers 1, but leaves the character's position alone and logs the mismatch.
TEST_F(GroundObjectTest, AnIdHeldByACharacterIsNotReDressed) {
    auto* pHuman = new KXHuman(m_pField);
    pHuman->m_nValue = 3000;
    pHuman->m_fX = 7.0f;
    m_pField->m_pObjectGroup->AddChild(pHuman);
    GroundSpec s;
    EXPECT_EQ(m_pField->OnReceiveCreateGroundObject(Ground(s).data()), 1);
    std::vector<TreeNode*> v = Objects(3000);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], pHuman);
    EXPECT_FLOAT_EQ(pHuman->m_fX, 7.0f);
    EXPECT_NE(Log().find("not an item"), std::string::npos);
}

TEST_F(GroundObjectTest, ItemCodesOutsideTheTableAreIgnored) {
    // The code arrives as a signed 16-bit value, so the range check has to cover both sides: a
    // negative code as well as those past the end, up to the largest value the field can hold.
    for (int16_t sCode : {int16_t(-1), int16_t(10000), int16_t(32767)}) {
        GroundSpec s;
        s.sCode = sCode;
        EXPECT_EQ(m_pField->OnReceiveCreateGroundObject(Ground(s).data()), 1);
        EXPECT_TRUE(Objects(3000).empty()) << sCode;
    }
}

// cFootprint is the byte sent in the message and nValue is what must end up in the grid. They are
// equal for an ordinary gate, but 3147 is sent 5 and stamps 16.
struct GateCase {
    const char* szName;
    int16_t sCode;
    int8_t cAngle;
    int8_t cFootprint;
    int nKind;  // stamped
    int nValue; // stamped
};

class GroundGateTest : public GroundObjectTest, public testing::WithParamInterface<GateCase> {};

TEST_P(GroundGateTest, AGateStampsItsFootprintAndTakesItsState) {
    const GateCase& c = GetParam();
    GroundSpec s;
    s.sCode = c.sCode;
    s.cAngle = c.cAngle;
    s.cFootprint = c.cFootprint;
    s.cGateState = 2;
    EXPECT_EQ(m_pField->OnReceiveCreateGroundObject(Ground(s).data()), 1);
    std::vector<TreeNode*> v = Objects(3000);
    ASSERT_EQ(v.size(), 1u);
    auto* pGate = dynamic_cast<KXGate*>(v[0]);
    ASSERT_NE(pGate, nullptr);
    EXPECT_EQ(pGate->m_nState, 2);
    EXPECT_EQ(pGate->m_bFootprintSet, 1);
    EXPECT_FLOAT_EQ(pGate->m_fX, 100.5f);
    // The angle of the message is used directly as the stamp's direction, and the message's cell
    // as its position.
    EXPECT_EQ(Grid(), Stamped(c.nKind, 100, 120, c.cAngle, c.nValue)) << "grid and gate agree";
    // Without this check a footprint that changes no cell would let the comparison above pass for
    // a handler that stamps nothing.
    EXPECT_NE(Grid(), Stamped(0, 0, 0, 0, 0)) << "something was stamped";
}

INSTANTIATE_TEST_SUITE_P(Gates, GroundGateTest,
                         testing::Values(GateCase{"plain", kGateItem, 0, 5, 2, 5},
                                         GateCase{"turned3", kGateItem, 3, 7, 2, 7},
                                         GateCase{"turned1", kGateItem, 1, 7, 2, 7},
                                         GateCase{"special3147", kSpecialGate, 1, 5, 8, 16}),
                         [](const testing::TestParamInfo<GateCase>& i) { return std::string(i.param.szName); });

// The first message makes id 3000 a plain item, so the second one asks for a gate where no gate
// node exists. It must be refused before anything changes: the item stays at 100.5 instead of
// moving to 150.5, and the grid gets no footprint that no gate stands for.
TEST_F(GroundObjectTest, AGateMessageForAnItemThatIsNotAGateIsIgnored) {
    GroundSpec s;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    s.sCode = kGateItem;
    s.wX = 150;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    ASSERT_EQ(Objects(3000).size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<KXItem*>(Objects(3000)[0])->m_fX, 100.5f);
    EXPECT_EQ(Grid(), Stamped(0, 0, 0, 0, 0));
}

// The mesh number set in SetUp is all that marks this definition as a cannon. The yaw does not
// follow the plain item's rule, under which angle 3 would give three quarter turns; a single one
// is expected.
TEST_F(GroundObjectTest, MeshSixteenOhSevenMakesACannonFacingAQuarterTurn) {
    GroundSpec s;
    s.sCode = kCannonItem;
    s.cAngle = 3;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    ASSERT_EQ(Objects(3000).size(), 1u);
    auto* p = dynamic_cast<KXCannon*>(Objects(3000)[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nType, kCannonType);
    EXPECT_FLOAT_EQ(p->m_fYaw, kHalfPi);
}

// One item code with its dropped byte and the expected sound. The sound belongs to the value 1
// exactly: 0, 2 and -1 stay silent, so the byte must not be tested as a mere non-zero flag.
struct DropCase {
    int16_t sCode;
    int8_t cDropped;
    int32_t nSound; // 0 none
};

class GroundDropTest : public GroundObjectTest, public testing::WithParamInterface<DropCase> {};

TEST_P(GroundDropTest, DropSounds) {
    GroundSpec s;
    s.sCode = GetParam().sCode;
    s.cDropped = GetParam().cDropped;
    // Empties the recorder first, so that sounds from the setup are not counted as the message's.
    m_sounds.Take();
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    const std::vector<int32_t> v = m_sounds.Take();
    if (GetParam().nSound == 0) {
        EXPECT_TRUE(v.empty());
    } else {
        EXPECT_EQ(v, std::vector<int32_t>{GetParam().nSound});
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, GroundDropTest,
                         testing::Values(DropCase{kGoldItem, 1, 44}, DropCase{kGoldItem, 0, 0}, DropCase{412, 1, 48},
                                         DropCase{413, 1, 48}, DropCase{419, 1, 48}, DropCase{420, 1, 48},
                                         DropCase{4141, 1, 48}, DropCase{747, 1, 306}, DropCase{kPlainItem, 1, 45},
                                         DropCase{kPlainItem, 2, 0}, DropCase{kPlainItem, -1, 0}));

// The gate starts in state 0, and step 1 puts it into state 4 rather than straight into 1. The
// footprint changes at once, with the value from byte 18 of the message.
TEST_F(GroundObjectTest, AGateStepStampsAndAnimatesTowardsTheNewState) {
    GroundSpec s;
    s.sCode = kGateItem;
    s.cAngle = 1;
    s.cFootprint = 0;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    auto* pGate = dynamic_cast<KXGate*>(Objects(3000).at(0));
    ASSERT_NE(pGate, nullptr);
    const std::vector<int8_t> vBefore = Grid();
    std::vector<uint8_t> v = Message(884, 20);
    Put<int32_t>(v, 12, 3000);
    Put<int16_t>(v, 16, 1);
    v[18] = 9;
    EXPECT_EQ(m_pField->OnReceiveObjectEffect884(v.data()), 1);
    EXPECT_EQ(pGate->m_nState, 4);
    // The new footprint goes over the grid as creation left it, so the expectation starts from
    // that copy and not from a fresh grid. Cell, kind and direction are still those the gate was
    // created with.
    std::vector<int8_t> vExpected = vBefore;
    StampGateFootprint(2, 100, 120, vExpected.data(), 1, 9);
    EXPECT_EQ(Grid(), vExpected);
}

TEST_F(GroundObjectTest, AGateStepForAnythingElseChangesNothing) {
    GroundSpec s;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    // Three ways to miss a gate: an item that is none, an id nobody has, and the own character. In
    // each case the grid must stay as it was.
    for (int32_t nId : {3000, 4444, kOwnId}) {
        std::vector<uint8_t> v = Message(884, 20);
        Put<int32_t>(v, 12, nId);
        Put<int16_t>(v, 16, 1);
        v[18] = 9;
        EXPECT_EQ(m_pField->OnReceiveObjectEffect884(v.data()), 1);
        EXPECT_EQ(Grid(), Stamped(0, 0, 0, 0, 0)) << nId;
    }
}

TEST_F(GroundObjectTest, ARemovedObjectIsMarkedDeadAndTheHoverCleared) {
    GroundSpec s;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    TreeNode* p = Objects(3000).at(0);
    // The hover points at the own character, not at the object being removed. The handler is
    // expected to clear it whatever it points at.
    m_pField->m_pHoveredCharacter = m_pOwn;
    std::vector<uint8_t> v = Message(367, 16);
    Put<int32_t>(v, 12, 3000);
    EXPECT_EQ(m_pField->OnReceiveRemoveObject(v.data()), 1);
    // The node can still be read here because the handler merely marks it; the deletion follows
    // after a frame.
    EXPECT_EQ(p->m_byDead, 1);
    EXPECT_EQ(m_pField->m_pHoveredCharacter, nullptr);
}

// A removal naming the own id is answered with 1 like the others, but it leaves a log line and the
// character alive.
TEST_F(GroundObjectTest, TheOwnCharacterIsNeverRemoved) {
    std::vector<uint8_t> v = Message(367, 16);
    Put<int32_t>(v, 12, kOwnId);
    EXPECT_EQ(m_pField->OnReceiveRemoveObject(v.data()), 1);
    EXPECT_EQ(m_pOwn->m_byDead, 0);
    EXPECT_NE(Log().find("own character stays"), std::string::npos);
}

// A character removed by 367 is deleted after the frame. Whatever still followed it (a billboard, a
// billboard flying to it, a sprite, a skinned-mesh effect, the camera, the hover and the targets) must let
// go of it on that road itself: the frames after the deletion read none of it (the address checker is on).
TEST_F(GroundObjectTest, ACharacterRemovedBy367LeavesNothingPointingAtIt) {
    HumanLook look;
    look.wId = 5;
    const std::vector<uint8_t> vCreate = CreateHuman(look);
    // Creation and removal go through OnPacketEvent here, so the dispatch is covered together with
    // the handlers.
    m_pField->OnPacketEvent(look.wType, vCreate.data());
    KXHuman* pOther = Human(5);
    ASSERT_NE(pOther, nullptr);
    TreeNode* pEffects = m_pField->m_pEffectGroup;
    auto* pBillboard = new KXEffectBillBoard(56, 0, 1, 2, 1, 0, 1, 80);
    auto* pFlying = new KXEffectBillBoard(56, 0, 1, 1, 1, 0, 1, 80);
    pFlying->m_nMotion = 9;
    auto* pSprite = new KXEffectSprite(56, 0, 1.0f, 1, 1);
    auto* pMesh = new KXEffectSkinMesh(20, {0, 0, 0}, {1, 0, 0}, 1, pOther);
    const std::vector<TreeNode*> vFollowers = {pBillboard, pFlying, pSprite, pMesh};
    for (TreeNode* p : vFollowers) {
        // Each follower holds a plain link to the character, which has to be cleared before the
        // character's memory is released.
        p->m_pLink = pOther;
        pEffects->AddChild(p);
    }
    m_pManager->GetCamera()->SetFocus(pOther);
    m_pField->m_pHoveredCharacter = pOther;
    m_pField->m_pMenuTarget = pOther;
    m_pField->m_pAttackTarget = pOther;
    m_pField->m_pPickedHuman = pOther;
    SetClock(1000);
    // One frame with everything attached, so the followers and the camera have worked with the
    // character before it goes.
    RunFrame(true);

    std::vector<uint8_t> v = Message(367, 16);
    Put<int32_t>(v, 12, 5);
    EXPECT_EQ(m_pField->OnPacketEvent(367, v.data()), 1);
    // Several frames are needed: the character goes at the end of a frame, so a link left behind
    // would first be read in a later one.
    for (uint32_t uTime : {1016u, 1033u, 1050u, 1066u}) {
        SetClock(uTime);
        RunFrame(true);
    }
    EXPECT_TRUE(Objects(5).empty());
    // Walks the group instead of vFollowers, because a follower may itself have ended and been
    // deleted during these frames.
    for (TreeNode* p = pEffects->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        EXPECT_EQ(p->m_pLink, nullptr);
    }
    EXPECT_EQ(m_pManager->GetCamera()->GetFocus(), nullptr);
    EXPECT_EQ(m_pField->m_pHoveredCharacter, nullptr);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_EQ(m_pField->m_pAttackTarget.Get(), nullptr);
    EXPECT_EQ(m_pField->m_pPickedHuman, nullptr);
}

// A rectangle by its first and last cell, with the explosions expected in order of creation: x
// runs fastest, then z. bLogged tells a rectangle refused for its size from one that simply yields
// nothing, such as a reversed one.
struct AreaCase {
    const char* szName;
    int16_t sFirstX, sFirstY, sLastX, sLastY, sKind;
    std::vector<std::pair<float, float>> vAt; // x, z of each explosion
    bool bLogged;
};

class AreaEffectTest : public GroundObjectTest, public testing::WithParamInterface<AreaCase> {};

// Explosions stand four cells apart in x and three in z, and the last cell is excluded. For x 10
// to 19 the columns are 11 and 15, since 19 is already the end. For z 20 to 26 the rows 20 and 23
// count, and their explosions lie one further, at 21 and 24.
TEST_P(AreaEffectTest, ExplosionsOnTheGrid) {
    const AreaCase& c = GetParam();
    std::vector<uint8_t> v = Message(930, 22);
    Put(v, 12, c.sFirstX);
    Put(v, 14, c.sFirstY);
    Put(v, 16, c.sLastX);
    Put(v, 18, c.sLastY);
    Put(v, 20, c.sKind);
    EXPECT_EQ(m_pField->OnReceiveAreaEffect(v.data()), 1);
    std::vector<KXSkillExplosion2*> vBlasts = m_effects.FreshOf<KXSkillExplosion2>("KXSkillExplosion2");
    ASSERT_EQ(vBlasts.size(), c.vAt.size());
    for (size_t i = 0; i < c.vAt.size(); ++i) {
        EXPECT_FLOAT_EQ(vBlasts[i]->m_vPosition.x, c.vAt[i].first) << i;
        EXPECT_FLOAT_EQ(vBlasts[i]->m_vPosition.z, c.vAt[i].second) << i;
        // Negative cells lie outside the height grid, which starts at (0, 0), so no height is
        // expected for them.
        if (c.vAt[i].first >= 0.0f) {
            EXPECT_FLOAT_EQ(vBlasts[i]->m_vPosition.y, 2.0f) << i; // the grid's 20 tenths
        }
        EXPECT_FLOAT_EQ(vBlasts[i]->m_fSpread, 1.5f);
        EXPECT_EQ(vBlasts[i]->m_dwInterval, 210u);
        EXPECT_EQ(vBlasts[i]->m_dwFlameColor, 0x44444444u);
    }
    EXPECT_EQ(Log().find("larger than") != std::string::npos, c.bLogged);
}

// Rows too_wide and too_tall exceed the limit of 64 by one on a single side. In the row huge the
// span is 65535, more than 16 bits can hold with a sign, so the difference must be taken in a
// wider type to be recognised as too large.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, AreaEffectTest,
    testing::Values(
        AreaCase{"four", 10, 20, 19, 26, 32, {{11, 21}, {15, 21}, {11, 24}, {15, 24}}, false},
        AreaCase{"other_kind", 10, 20, 19, 26, 31, {}, false}, AreaCase{"reversed_x", 19, 20, 10, 26, 32, {}, false},
        AreaCase{"reversed_y", 10, 26, 19, 20, 32, {}, false}, AreaCase{"one_cell", 10, 20, 10, 20, 32, {}, false},
        AreaCase{"negative", -8, -8, -4, -6, 32, {{-7, -7}}, false}, AreaCase{"too_wide", 0, 0, 65, 2, 32, {}, true},
        AreaCase{"too_tall", 0, 0, 2, 65, 32, {}, true}, AreaCase{"huge", -32768, -32768, 32767, 32767, 32, {}, true}),
    [](const testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.szName); });

// The upper limit itself is still allowed. The first corner is not written and counts as (0, 0).
TEST_F(GroundObjectTest, ARectangleOfSixtyFourCellsStillExplodes) {
    std::vector<uint8_t> v = Message(930, 22);
    Put<int16_t>(v, 16, 64);
    Put<int16_t>(v, 18, 64);
    Put<int16_t>(v, 20, 32);
    m_pField->OnReceiveAreaEffect(v.data());
    // Rows 0, 3, ... 63 (22) by columns 1, 5, ... 61 (16).
    EXPECT_EQ(m_effects.Fresh("KXSkillExplosion2").size(), 22u * 16u);
}

// Bytes 12 and 13 hold the new flag and 36 ids of two bytes follow from 14, so the last one is at
// 14 + 2 * 35 = 84. Characters that are not named keep their flag, which is why pB starts with 1.
TEST_F(GroundObjectTest, HighlightsMarkTheNamedCharactersOnly) {
    auto* pA = new KXHuman(m_pField);
    pA->m_nValue = 11;
    auto* pB = new KXHuman(m_pField);
    pB->m_nValue = 12;
    pB->m_bPartyMember = 1;
    m_pField->m_pObjectGroup->AddChild(pA);
    m_pField->m_pObjectGroup->AddChild(pB);
    GroundSpec s;
    s.wId = 13;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    std::vector<uint8_t> v = Message(1002, 88);
    Put<int16_t>(v, 12, 1);
    Put<int16_t>(v, 14, 11);
    // The handler has to check the type of what it finds: a ground item is no KXHuman, and setting
    // the flag on it would write into the wrong kind of object.
    Put<int16_t>(v, 14 + 2 * 35, 13); // the last slot names a ground item
    EXPECT_EQ(m_pField->OnReceiveHighlightObjects(v.data()), 1);
    EXPECT_EQ(pA->m_bPartyMember, 1);
    EXPECT_EQ(pB->m_bPartyMember, 1) << "not named";
    Put<int16_t>(v, 12, 0);
    // Id 11 is still in the first slot from before, so this message names both characters and
    // clears both flags.
    Put<int16_t>(v, 16, 12);
    m_pField->OnReceiveHighlightObjects(v.data());
    EXPECT_EQ(pA->m_bPartyMember, 0);
    EXPECT_EQ(pB->m_bPartyMember, 0);
}

// The result steers what follows: 0 lets a known mover's message go on, while 1 ends it here after
// the object has been requested. The mover's id is in the message header, not in the body.
TEST_F(GroundObjectTest, AKnownMoverGoesOnAndAnUnknownOneIsAskedFor) {
    for (uint16_t wType : {uint16_t(870), uint16_t(876)}) {
        std::vector<uint8_t> vKnown = Message(wType, 52, uint16_t(kOwnId));
        EXPECT_EQ(m_pField->OnReceiveObjectMove(vKnown.data()), 0);
        EXPECT_TRUE(Sent().empty());
        // Clears the global send time, so the request of the second type starts from the same
        // state as that of the first.
        g_nLastSendTime = 0;
        std::vector<uint8_t> vUnknown = Message(wType, 52, 4321);
        EXPECT_EQ(m_pField->OnReceiveObjectMove(vUnknown.data()), 1);
        std::vector<std::vector<uint8_t>> vSent = Sent();
        ASSERT_EQ(vSent.size(), 1u) << wType;
        const std::vector<uint8_t>& r = vSent[0];
        ASSERT_EQ(r.size(), 16u);
        EXPECT_EQ(GetMsgType(r.data()), MSG_RequestObject);
        // The request carries the client's own id in its header and the unknown mover's id as a
        // 16-bit value at 12.
        EXPECT_EQ(GetMsgId(r.data()), kOwnClientId);
        EXPECT_EQ(GetMsgU16(r.data(), 12), 4321);
    }
}

// Finding some node with the id is not enough. The item holds id 4000, yet the sender is treated
// as unknown and one request goes out.
TEST_F(GroundObjectTest, AGroundItemIsNoMover) {
    GroundSpec s;
    s.wId = 4000;
    m_pField->OnReceiveCreateGroundObject(Ground(s).data());
    std::vector<uint8_t> v = Message(876, 52, 4000);
    EXPECT_EQ(m_pField->OnReceiveObjectMove(v.data()), 1);
    EXPECT_EQ(Sent().size(), 1u);
}

// Each handler checks its own least size: one byte short does nothing, and null is safe.
struct SizeCase {
    const char* szName;
    uint16_t wType;
    size_t uMinimum;
    // A plain function pointer lets handlers of different names share one test; the lambdas below
    // convert to it because they capture nothing.
    int32_t (*pHandler)(KXFieldScene&, const uint8_t*);
    int32_t nShortResult;
};

class GroundSizeTest : public GroundObjectTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(GroundSizeTest, OneByteShortIsDroppedWithALogLine) {
    const SizeCase& c = GetParam();
    // A message that would act at full size: id 3000 (an item, a gate step), or a wide rectangle.
    std::vector<uint8_t> v = Message(c.wType, c.uMinimum - 1, 4321);
    // The buffer is kept longer than the length the message states. A handler that skipped its
    // check would then read valid bytes and act, which the expectations below would notice.
    v.resize(100);
    Put<int16_t>(v, 12, 0);
    if (c.wType == 622) {
        v = Ground(GroundSpec{});
    } else if (c.wType == 930) {
        Put<int16_t>(v, 16, 9);
        Put<int16_t>(v, 18, 9);
        Put<int16_t>(v, 20, 32);
    }
    // Ground() has just written the full length for 622, so the short one is set last, after all
    // replacements of the buffer.
    SetMsgU16(v.data(), 0, uint16_t(c.uMinimum - 1));
    const int32_t nResult = c.pHandler(*m_pField, v.data());
    const int32_t nNullResult = c.pHandler(*m_pField, nullptr);
    EXPECT_EQ(nResult, c.nShortResult);
    EXPECT_EQ(nNullResult, c.nShortResult);
    EXPECT_TRUE(Objects(3000).empty());
    EXPECT_TRUE(m_effects.Fresh("KXSkillExplosion2").empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Log().find("Short message"), std::string::npos);
}

// Each minimum ends right after the last byte the handler needs: 19 for the byte at 18, 22 for the
// 16-bit kind at 20, 86 for 36 ids from 14. The two movers need no more than the 12-byte header,
// where their id is.
INSTANTIATE_TEST_SUITE_P(
    Handlers, GroundSizeTest,
    testing::Values(
        SizeCase{"create622", 622, 30,
                 [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveCreateGroundObject(p); }, 1},
        SizeCase{"gate884", 884, 19, [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveObjectEffect884(p); },
                 1},
        SizeCase{"remove367", 367, 16, [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveRemoveObject(p); }, 1},
        SizeCase{"area930", 930, 22, [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveAreaEffect(p); }, 1},
        SizeCase{"highlight1002", 1002, 86,
                 [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveHighlightObjects(p); }, 1},
        SizeCase{"move870", 870, 12, [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveObjectMove(p); }, 1},
        SizeCase{"move876", 876, 12, [](KXFieldScene& f, const uint8_t* p) { return f.OnReceiveObjectMove(p); }, 1}),
    [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.szName); });

// The counterpart to the short messages. No object 3000 exists and no id is named, so the result 1
// proves little; the missing log line shows that exactly the minimum passes the size check.
TEST_F(GroundObjectTest, TheShortestMessagesAreEnough) {
    std::vector<uint8_t> v = Message(884, 19);
    Put<int32_t>(v, 12, 3000);
    EXPECT_EQ(m_pField->OnReceiveObjectEffect884(v.data()), 1);
    std::vector<uint8_t> vHighlight = Message(1002, 86);
    EXPECT_EQ(m_pField->OnReceiveHighlightObjects(vHighlight.data()), 1);
    EXPECT_EQ(Log().find("Short message"), std::string::npos);
}

} // namespace
} // namespace enteringtest
