// The own character's move messages on a field started by its real start: the field scene's move targets,
// far-row flag, cell attribute, tile reload, zone label and special state; and the skill bar's selected
// skill in the hover rule of the started field.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_frame.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field_started_fixture.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "world/kx_ground.h"

namespace {

using fieldroad::kOwnId;
using fieldroad::kStartX;
using fieldroad::kStartY;
constexpr uint16_t kMoveType = 876;

// The defaults describe the own character standing at the start point, so a test names only what
// differs. Designated initializers must follow the order of these members.
struct MoveArgs {
    uint16_t wId = kOwnId;
    int16_t nStartX = kStartX;
    int16_t nStartY = kStartY;
    int32_t nKind = 0;
    const char* szRoute = "";
    uint16_t wDestX = 0;
    uint16_t wDestY = 0;
};

// Builds the 52-byte message: start cell at 12 and 14, kind at 16, route text at 24 and
// destination at 48 and 50.
std::vector<uint8_t> MoveMessage(const MoveArgs& a) {
    std::vector<uint8_t> v = scenetest::MakeMessage(kMoveType, a.wId, 52);
    SetMsgU16(v.data(), 12, uint16_t(a.nStartX));
    SetMsgU16(v.data(), 14, uint16_t(a.nStartY));
    SetMsgU32(v.data(), 16, uint32_t(a.nKind));
    SetMsgU32(v.data(), 20, 5);
    // The route has the 24 bytes from 24 to 47. No terminator is copied, so a route should stay at
    // 23 characters or fewer to leave room for one.
    std::memcpy(v.data() + 24, a.szRoute, std::strlen(a.szRoute));
    SetMsgU16(v.data(), 48, a.wDestX);
    SetMsgU16(v.data(), 50, a.wDestY);
    return v;
}

class FieldOwnMoves : public fieldroad::StartedFieldTest {
protected:
    // Through the scene graph's dispatch, as the socket hands it on.
    void Deliver(const MoveArgs& a) {
        // The handlers are given a pointer into this local buffer, which lives until the dispatch
        // has returned.
        const std::vector<uint8_t> v = MoveMessage(a);
        m_pManager->DispatchPacket(kMoveType, v.data());
    }
};

TEST_F(FieldOwnMoves, AJumpMovesTheTargetsReloadsTheTileAndEndsTheSpecialState) {
    // Two tiles east, in the town's tile (10, 13): neither the current tile nor a linked one.
    const uint16_t wDestX = 10 * 128 + 20;
    const uint16_t wDestY = kStartY;
    // One attribute covers 4 by 4 cells and the map wraps at its side length. For x = 1300 the
    // column is 1300 / 4 = 325, reduced modulo the side; the z row is found the same way and
    // multiplied by the side.
    g_aAttributeMap[(wDestY / 4) % kAttributeMapSide * kAttributeMapSide + (wDestX / 4) % kAttributeMapSide] = 0x48;
    m_pScene->m_bOwnSpecialState = 1;
    // A nonzero offset makes its effect on the position visible: 1300 + 0.5 for the cell centre +
    // 0.5 for the offset = 1301.
    m_pOwn->m_vOffset = HumanPoint2{0.5f, 0.0f};
    ASSERT_NE(m_pScene->m_pCurrentGround, nullptr);
    // Shifting right by 7 divides by the tile size of 128. The check makes sure the jump really
    // leaves the current tile, or the later tile check would prove nothing.
    ASSERT_EQ(m_pScene->m_pCurrentGround->m_nTileX, kStartX >> 7);
    Deliver({.nKind = 1, .wDestX = wDestX, .wDestY = wDestY});
    EXPECT_EQ(m_pScene->m_MoveTargetCell, (FieldCell{wDestX, wDestY}));
    EXPECT_EQ(m_pScene->m_LastMoveTarget, (FieldCell{wDestX, wDestY}));
    EXPECT_EQ(m_pScene->m_cOwnCellAttribute, 0x48);
    ASSERT_NE(m_pScene->m_pCurrentGround, nullptr);
    EXPECT_EQ(m_pScene->m_pCurrentGround->m_nTileX, 10) << "the tile under the character is loaded";
    EXPECT_EQ(m_pScene->m_pCurrentGround->m_nTileY, kStartY >> 7);
    EXPECT_EQ(m_pScene->m_bOwnSpecialState, 0);
    EXPECT_FLOAT_EQ(m_pOwn->m_fX, float(wDestX) + 0.5f + 0.5f) << "the special state's offset joins the position";
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 0);
}

// The scene's move targets and special state follow the own character only, so a jump under
// another id must change neither.
TEST_F(FieldOwnMoves, AnotherCharactersJumpLeavesTheFieldsTargetsAndState) {
    AddOther(2001);
    m_pScene->m_bOwnSpecialState = 1;
    const FieldCell before = m_pScene->m_MoveTargetCell;
    Deliver({.wId = 2001, .nKind = 1, .wDestX = uint16_t(kStartX + 4), .wDestY = uint16_t(kStartY)});
    EXPECT_EQ(m_pScene->m_MoveTargetCell, before);
    EXPECT_EQ(m_pScene->m_bOwnSpecialState, 1);
}

TEST_F(FieldOwnMoves, ADirectWalkAndASlideMoveTheFieldsTargets) {
    // Kind 0 with an empty route is the direct walk: there are no steps to follow, and start and
    // destination come straight from the message.
    Deliver({.nStartX = int16_t(kStartX),
             .nStartY = int16_t(kStartY),
             .szRoute = "",
             .wDestX = uint16_t(kStartX + 3),
             .wDestY = uint16_t(kStartY)});
    EXPECT_EQ(m_pScene->m_LastMoveStart, (FieldCell{kStartX, kStartY}));
    EXPECT_EQ(m_pScene->m_LastMoveTarget, (FieldCell{kStartX + 3, kStartY}));
    // Kind 7 is the slide. Its destination differs from the walk's on both axes, so values left
    // over from the walk can't pass.
    Deliver({.nKind = 7, .wDestX = uint16_t(kStartX + 1), .wDestY = uint16_t(kStartY + 2)});
    EXPECT_EQ(m_pScene->m_MoveTargetCell, (FieldCell{kStartX + 1, kStartY + 2}));
    EXPECT_EQ(m_pScene->m_LastMoveTarget, (FieldCell{kStartX + 1, kStartY + 2}));
    // Another character's direct walk leaves them.
    AddOther(2002);
    Deliver({.wId = 2002, .szRoute = "", .wDestX = uint16_t(kStartX + 9), .wDestY = uint16_t(kStartY)});
    EXPECT_EQ(m_pScene->m_LastMoveTarget, (FieldCell{kStartX + 1, kStartY + 2}));
}

// All four positions are tile numbers; the test turns them into world cells.
struct ZoneCase {
    const char* szName;
    int nFromTileX;
    int nFromTileZ;
    int nToTileX;
    int nToTileZ;
    bool bShown;
    int32_t bFar;
};
// The label appears only for jumps from tile (25, 13) into tiles 26 to 30 by 8 to 12. The cases
// take two opposite corners of that block, a tile just past its east and south edges, and two
// start tiles next to the gate. The last case moves from row 25 to row 26, where the far-row flag
// turns on.
const ZoneCase kZoneCases[] = {
    {"GateToTheNearCorner", 25, 13, 26, 8, true, 0}, {"GateToTheFarCorner", 25, 13, 30, 12, true, 0},
    {"GateEastOfTheZone", 25, 13, 31, 10, false, 0}, {"GateSouthOfTheZone", 25, 13, 28, 13, false, 0},
    {"WestOfTheGate", 24, 13, 27, 10, false, 0},     {"NorthOfTheGate", 25, 12, 27, 10, false, 0},
    {"IntoTheFarRows", 8, 25, 8, 26, false, 1},
};
class FieldOwnJumpZones : public FieldOwnMoves, public testing::WithParamInterface<ZoneCase> {};

TEST_P(FieldOwnJumpZones, AJumpFromTheGateTileShowsTheZoneLabel) {
    const ZoneCase& c = GetParam();
    // The cases that expect no label need m_dwZoneLabelShownAt to be zero before the message
    // arrives.
    m_pScene->ShowZoneLabel(0);
    // The start tile is set through the character's position, while the message keeps its default
    // start cell. The rule must therefore look at where the character stands: 25 * 128 + 7 = 3207
    // lies in tile 25.
    m_pOwn->m_fX = float(c.nFromTileX * 128 + 7);
    m_pOwn->m_fZ = float(c.nFromTileZ * 128 + 7);
    Deliver({.nKind = 5, .wDestX = uint16_t(c.nToTileX * 128 + 1), .wDestY = uint16_t(c.nToTileZ * 128 + 1)});
    EXPECT_EQ(m_pScene->m_dwZoneLabelShownAt != 0, c.bShown);
    EXPECT_EQ(m_pScene->m_bFarRows, c.bFar);
}
INSTANTIATE_TEST_SUITE_P(Tiles, FieldOwnJumpZones, testing::ValuesIn(kZoneCases),
                         [](const testing::TestParamInfo<ZoneCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldOwnMoves, TheSkillBarsSelectedSkillDecidesWhetherCorpsesOrTheLivingAreHovered) {
    KXHuman* pLiving = AddOther(2003);
    KXHuman* pCorpse = AddOther(2004);
    pCorpse->m_bDead = 1;
    // With no slot chosen yet the answer is -1, so the later result comes from the slot and skill
    // set below.
    EXPECT_EQ(GetSelectedOwnSkill(), -1);
    m_pManager->m_abySkillBar[3] = 31;
    m_pManager->m_bySkillBarSlot = 3;
    EXPECT_EQ(GetSelectedOwnSkill(), 31);
    // Skill 31 selected: the living one stops being the character under the mouse whatever the ray says.
    m_pScene->m_pPickedHuman = pLiving;
    // The character is marked as hovered and picked beforehand, so the test sees HitTest withdraw
    // an existing pick and not merely fail to make one.
    pLiving->m_bHovered = 1;
    EXPECT_EQ(pLiving->HitTest(), 0);
    EXPECT_EQ(m_pScene->m_pPickedHuman, nullptr);
    // Another skill: the corpse does.
    m_pManager->m_abySkillBar[3] = 5;
    m_pScene->m_pPickedHuman = pCorpse;
    EXPECT_EQ(pCorpse->HitTest(), 0);
    EXPECT_EQ(m_pScene->m_pPickedHuman, nullptr);
    // Skill 31 again, the camera looking at the corpse and the mouse in the middle of the screen: the
    // device's pick ray finds it.
    m_pManager->m_abySkillBar[3] = 31;
    // The matrices below are set on the fixture's device, so they matter to the pick only if that
    // is also the global device.
    ASSERT_EQ(g_pRenderDevice, m_pDevice.get());
    const plat::D3DXVECTOR3 vAt{pCorpse->m_fX, pCorpse->m_fHeight + 1.0f, pCorpse->m_fZ};
    // The eye is 6 units back and 1 up from the target point, about 6.1 away and well within the
    // view depth of 0.1 to 100. A ray through the middle of the screen runs straight through the
    // target, one unit above the corpse's base.
    const plat::D3DXVECTOR3 vEye{vAt.x, vAt.y + 1.0f, vAt.z - 6.0f};
    const plat::D3DXVECTOR3 vUp{0.0f, 1.0f, 0.0f};
    plat::D3DXMatrixLookAtLH(&m_pDevice->m_matView, &vEye, &vAt, &vUp);
    plat::D3DXMatrixPerspectiveFovLH(&m_pDevice->m_matProjection, 0.785f, 1024.0f / 768.0f, 0.1f, 100.0f);
    SCursor cursor(0, 0, 0, 10, 10);
    cursor.SetPositionRaw(int32_t(m_pDevice->m_uRenderWidth / 2), int32_t(m_pDevice->m_uRenderHeight / 2));
    // The replacement cursor is a local object, so the global pointer must be put back before the
    // test ends. The checks in between are non-fatal, which means the restore is reached even when
    // they fail.
    SCursor* pSavedCursor = g_pCursor;
    g_pCursor = &cursor;
    EXPECT_EQ(pCorpse->HitTest(), 1);
    EXPECT_EQ(m_pScene->m_pPickedHuman, pCorpse);
    g_pCursor = pSavedCursor;
}

} // namespace

// A scroll (use kind 11) used from the bag on the started field: while the own character is between two
// points of the route a move message gave it, the right press uses nothing; near the step's end it casts.
TEST_F(FieldOwnMoves, AScrollWaitsWhileTheOwnCharacterIsMidStep) {
    constexpr int kScroll = 960;
    SGridControl* pBag = m_pScene->m_apBagGrids[0];
    ASSERT_NE(pBag, nullptr);
    ItemDef& rDef = GetItemDef(kScroll);
    // The reference above points into the shared definitions, so this copy is what the last line
    // of the test writes back.
    const ItemDef saved = rDef;
    rDef.m_aEffects[2] = ItemDefEffect{38, 11};
    ItemSlot scroll{};
    scroll.m_nItemCode = kScroll;
    scroll.m_aEffects[0] = ItemEffectPair{61, 3};
    // The scroll goes into cell (0, 0), the same cell both right presses name.
    ASSERT_EQ(pBag->AddItem(&scroll, 0, 0), 1);

    const uint32_t uStart = 20000;
    SetClock(uStart);
    // Three route characters for a destination three cells east: each 6 is one step along x.
    Deliver({.szRoute = "666", .wDestX = uint16_t(kStartX + 3), .wDestY = uint16_t(kStartY)});
    // The time for one cell in milliseconds; a speed of 2 cells per second would give 500. It is
    // read after the message so that it is the speed of this move.
    const uint32_t uStep = uint32_t(1000.0f / m_pOwn->m_fMoveSpeed);
    SetClock(uStart + uStep / 2);
    m_pOwn->FrameUpdate(uStart + uStep / 2);
    // These two checks prove the character is between route points and below the 0.9 mark; without
    // them an empty result after the press could have another cause.
    ASSERT_GT(m_pOwn->m_fStepProgress, 0.0f);
    ASSERT_LT(m_pOwn->m_fStepProgress, 0.9f);
    Sent();
    pBag->OnItemRightPress(0, 0, 1);
    EXPECT_TRUE(SentOfType(942).empty()) << "mid-step: no cast starts";

    // One whole step plus 95 percent of the second, so the character is still on its way but past
    // 0.9. With 500 ms steps this is 20000 + 500 + 475 = 20975. Multiplying before dividing keeps
    // the fraction in whole-number arithmetic.
    const uint32_t uLate = uStart + uStep + uStep * 95 / 100;
    SetClock(uLate);
    m_pOwn->FrameUpdate(uLate);
    ASSERT_GE(m_pOwn->m_fStepProgress, 0.9f);
    // The same press on the same cell again: the refused one must have left the scroll in the bag,
    // and only the step's progress has changed.
    pBag->OnItemRightPress(0, 0, 1);
    EXPECT_EQ(SentOfType(942).size(), 1u) << "near the step's end the cast starts";
    rDef = saved;
}
