// Character lookup by server id: only a character is ever returned.
#include "characters/kx_human_lookup.h"
#include "human_fixture.h"
#include "world/kx_item.h"
#include "world/kx_object.h"

namespace {

class HumanLookupTest : public humantest::HumanTest {};

TEST_F(HumanLookupTest, FindsTheCharacterWithTheId) {
    KXHuman* pA = AddHuman(7);
    KXHuman* pB = AddHuman(1200);
    EXPECT_EQ(FindHumanByServerId(7), pA);
    EXPECT_EQ(FindHumanByServerId(1200), pB);
    EXPECT_EQ(FindHumanByServerId(8), nullptr);
    EXPECT_EQ(FindHumanByServerId(0), nullptr);
}

// Items and placed objects sit in the same object group as characters, so a matching id is not
// enough: the lookup has to reject them by type before it hands out a character pointer.
TEST_F(HumanLookupTest, GroundItemOrPlacedObjectWithTheIdIsNotACharacter) {
    auto* pItem = new KXItem();
    pItem->m_nValue = 55;
    m_pField->m_pObjectGroup->AddChild(pItem);
    auto* pObject = new KXObject(56);
    pObject->m_nValue = 56;
    m_pField->m_pObjectGroup->AddChild(pObject);
    EXPECT_EQ(FindHumanByServerId(55), nullptr);
    EXPECT_EQ(FindHumanByServerId(56), nullptr);
}

TEST_F(HumanLookupTest, NoSceneOrNoManagerGivesNull) {
    // Character 9 exists, so each null below comes from the missing global alone. Both globals are
    // put back so that the teardown finds them as they were.
    AddHuman(9);
    SceneInterface* pSaved = g_pCurrentScene;
    g_pCurrentScene = nullptr;
    EXPECT_EQ(FindHumanByServerId(9), nullptr);
    g_pCurrentScene = pSaved;
    ObjectManager* pManager = g_pObjectManager;
    g_pObjectManager = nullptr;
    EXPECT_EQ(FindHumanByServerId(9), nullptr);
    g_pObjectManager = pManager;
}

} // namespace
