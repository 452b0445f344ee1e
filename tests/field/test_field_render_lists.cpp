// The started field's render lists stay sound through a frame that places a gate standing off the current
// tile (its height asks for the neighbouring tile while the interface is already queued), and a character
// the camera follows, removed by the server, leaves no list holding its minimap dot when the scene ends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/camera.h"
#include "core/msg_header.h"
#include "field/field_objects.h"
#include "field_started_fixture.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_field_entering.h"
#include "scenes/scenes_test_support.h"
#include "ui/render_list_check.h"
#include "ui/s_panel.h"
#include "world/kx_gate.h"
#include "world/kx_ground.h"

namespace {

using fieldroad::kStartX;
using fieldroad::kStartY;

constexpr uint16_t kRemoveObjectType = 367;
constexpr uint16_t kHighlightType = 1002;
constexpr int kGateEntry = 0;
// The start cell lies 16 cells east of its tile's west edge, outside the edge band: the tile to the west
// is not loaded, and a gate 20 cells west stands on it.
constexpr uint16_t kGateX = uint16_t(kStartX - 20);
// 40 cells north: out of range until the own character walks 16 cells that way.
constexpr uint16_t kGateY = uint16_t(kStartY + 40);
constexpr float kCloserZ = float(kStartY + 16) + 0.5f;

class FieldRenderLists : public fieldroad::StartedFieldTest {
protected:
    void SetUp() override {
        fieldroad::StartedFieldTest::SetUp();
        std::memcpy(m_aSavedTable, FieldObjectTable, sizeof(m_aSavedTable));
        m_vSavedDefs.assign(std::begin(g_aItemDefs), std::end(g_aItemDefs));
        ASSERT_EQ(LoadItemList(), 1);
        std::memset(FieldObjectTable, 0, sizeof(FieldObjectTable));
        // Neither the field start nor any file fills the fixed-object table or makes the item group that
        // placed objects join; both are what a field with fixed objects would have.
        ASSERT_EQ(m_pScene->m_pItemGroup, nullptr);
        m_pScene->m_pItemGroup = new TreeNode(0);
        FieldObjectTable[kGateEntry] = FieldObjectEntry{kGateX, kGateY, uint16_t(sampledata::kSampleGateItem), 0, 0};
    }
    void TearDown() override {
        LeaveScene();
        std::memcpy(FieldObjectTable, m_aSavedTable, sizeof(m_aSavedTable));
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        fieldroad::StartedFieldTest::TearDown();
    }
    // One frame of the game: the scene graph's update walk (the field's frame first), then the deletions.
    void Frame() {
        m_uNow += 40;
        SetClock(m_uNow);
        m_pManager->FrameUpdate(m_uNow);
        m_pManager->DeleteDeadNodes();
    }
    SpriteRenderList* Lists() { return m_pScene->m_pControlContainer->m_aRenderLists; }
    std::vector<std::string> Faults() { return uitest::RenderListFaults(Lists()); }
    bool IsQueued(const SpriteDesc* pRecord) {
        for (int nList = 0; nList < kRenderListCount; ++nList) {
            int nGuard = 0;
            for (const SpriteDesc* p = Lists()[nList].m_pHead; p != nullptr && nGuard < 100000;
                 p = p->m_pNext, ++nGuard) {
                if (p == pRecord) {
                    return true;
                }
            }
        }
        return false;
    }
    KXGate* PlacedGate() {
        return dynamic_cast<KXGate*>(m_pManager->FindEffectByValue(kFieldObjectFirstId + kGateEntry));
    }
    // The own character walks until the gate is in range; its tile to the west stays unloaded.
    void WalkTowardTheGate() {
        m_pOwn->SetPosition(m_pOwn->m_fX, m_pOwn->m_fHeight, kCloserZ);
        ASSERT_EQ(m_pScene->m_apGroundSlots[(m_pScene->m_nCurrentSlot + 1) % kSceneTileSlots], nullptr);
    }

    uint32_t m_uNow = 5000;

private:
    FieldObjectEntry m_aSavedTable[kFieldObjectCount] = {};
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(FieldRenderLists, AFramePlacingAGateOffTheCurrentTileLeavesEveryListSound) {
    Frame();
    ASSERT_EQ(PlacedGate(), nullptr) << "the gate is out of range at the start";
    WalkTowardTheGate();
    Frame();
    KXGate* pGate = PlacedGate();
    ASSERT_NE(pGate, nullptr);
    EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
    ASSERT_NE(m_pScene->m_pCurrentGround, nullptr);
    EXPECT_EQ(m_pScene->m_pCurrentGround->m_nTileX, kStartX >> 7) << "the current tile stays";
    EXPECT_EQ(m_pScene->m_pCurrentGround->m_nTileY, kStartY >> 7);
    // The frame after it (drawn or not) keeps them sound too.
    m_pManager->ClearRenderBuckets();
    Frame();
    EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
}

TEST_F(FieldRenderLists, AFollowedCharacterRemovedAfterSuchAFrameLeavesNoListHoldingItsDot) {
    KXHuman* pOther = AddOther(3000, 3.0f);
    m_pManager->GetCamera()->SetFocus(pOther);
    // With the map panel shown, the server marks the other as a party member: it gets its dot on the map.
    ASSERT_NE(Find(kFieldWorldMapPanelId), nullptr);
    Find(kFieldWorldMapPanelId)->SetVisible(1);
    std::vector<uint8_t> vHighlight = scenetest::MakeMessage(kHighlightType, 0, 86);
    SetMsgU16(vHighlight.data(), 12, 1);
    SetMsgU16(vHighlight.data(), 14, 3000);
    m_pManager->DispatchPacket(kHighlightType, vHighlight.data());
    Frame();
    Frame();
    WalkTowardTheGate();
    pOther->SetPosition(m_pOwn->m_fX + 3.0f, pOther->m_fHeight, kCloserZ);
    Frame();
    ASSERT_NE(PlacedGate(), nullptr);
    SPanel* pDot = pOther->m_pMinimapDot.Get();
    ASSERT_NE(pDot, nullptr);
    const SpriteDesc* pDotRecord = &pDot->m_Sprite;
    ASSERT_TRUE(IsQueued(pDotRecord)) << "the dot is drawn this frame";

    // The removal arrives before the frame is drawn; the character and its dot go with the deletions.
    std::vector<uint8_t> vRemove = scenetest::MakeMessage(kRemoveObjectType, 0, 16);
    SetMsgU32(vRemove.data(), 12, 3000);
    m_pManager->DispatchPacket(kRemoveObjectType, vRemove.data());
    m_pManager->DeleteDeadNodes();
    ASSERT_EQ(m_pManager->FindNodeByValue(3000), nullptr);
    EXPECT_EQ(m_pManager->GetCamera()->GetFocus(), nullptr);
    EXPECT_FALSE(IsQueued(pDotRecord)) << "a deleted dot's record is still queued";
    EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
    // The scene ends with its lists still filled; its teardown follows every list.
    LeaveScene();
}

} // namespace
