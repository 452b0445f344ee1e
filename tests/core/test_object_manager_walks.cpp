// The object manager's walks: pre-order delivery, dead subtrees skipped, the first consumer stops the walk,
// nothing deleted during a walk, deferred deletion after the frame, link clearing and searches by value.
#include "core/core_messages.h"
#include "core/event_translator.h"
#include "core/object_manager.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>

#include <cstring>

namespace {

// The fixture enters a fake scene and hangs recording nodes under its groups; the nodes write
// "name:event" entries to a shared log. A test sets flags or results on nodes, runs one of the
// manager's walks and compares the names from Log() with the expected order. Deletion takes two
// steps: MarkDead, or an update walk that meets a dead node, raises the pending flag, and
// DeleteDeadNodes later frees the nodes. Node pointers held by a test are invalid after that
// second step.
class WalkTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        m_pScene = EnterScene(30004);
        ASSERT_NE(m_pScene, nullptr);
        // The object group (walked first of the scene's groups): C. The effect group: A (A1, A2), B.
        m_pB = Add(m_pScene->m_pEffectGroup, "B");
        // AddChild puts the newest child first, so B is added before A, and A2 before A1, to give
        // the visiting order A, A1, A2, B.
        m_pA = Add(m_pScene->m_pEffectGroup, "A");
        m_pA2 = Add(m_pA, "A2");
        m_pA1 = Add(m_pA, "A1");
        m_pC = Add(m_pScene->m_pObjectGroup, "C");
        // Drops whatever was logged while the scene was set up, so a test starts with its own
        // events.
        m_vLog.clear();
    }
    // The tree takes the new node over: it is freed when the node or a parent is deleted, and
    // m_nDeleted counts that.
    RecordingNode* Add(TreeNode* pParent, const char* szName) {
        auto* pNode = new RecordingNode(szName, &m_vLog, &m_nDeleted);
        pParent->AddChild(pNode);
        return pNode;
    }
    // Returns the names that logged exactly this event, in order: "A1:update" gives A1 for
    // "update". The whole log is then emptied, entries of other events included, so a second call
    // for the same walk finds nothing.
    std::vector<std::string> Log(const std::string& strEvent) {
        std::vector<std::string> v;
        for (const std::string& s : m_vLog) {
            size_t uColon = s.find(':');
            if (s.substr(uColon + 1) == strEvent) {
                v.push_back(s.substr(0, uColon));
            }
        }
        m_vLog.clear();
        return v;
    }

    // A message that no scene handles itself (a null one reports the lost connection, which the scene takes).
    const uint8_t* Packet() {
        SetMsgU16(m_abyPacket, 0, sizeof(m_abyPacket));
        // The type in the buffer stays 900 even where a test dispatches 1, 2 or 3; the logged name
        // follows the number passed to DispatchPacket.
        SetMsgType(m_abyPacket, 900);
        SetMsgId(m_abyPacket, 1);
        return m_abyPacket;
    }

    uint8_t m_abyPacket[16] = {};
    FakeScene* m_pScene = nullptr;
    RecordingNode* m_pA = nullptr;
    RecordingNode* m_pA1 = nullptr;
    RecordingNode* m_pA2 = nullptr;
    RecordingNode* m_pB = nullptr;
    RecordingNode* m_pC = nullptr;
    int m_nDeleted = 0;
};

using Names = std::vector<std::string>;

TEST_F(WalkTest, EveryWalkIsPreOrderNewestChildFirst) {
    // C comes first because the object group is walked before the effect group, although C was the
    // last node added.
    m_pManager->DispatchPacket(900, Packet());
    EXPECT_EQ(Log("packet900"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->DispatchMouse(512, 0, 1, 2);
    EXPECT_EQ(Log("mouse512"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->DispatchKeyDown(65);
    EXPECT_EQ(Log("keydown65"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->DispatchKeyUp(66);
    EXPECT_EQ(Log("keyup66"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->FrameUpdate(10);
    EXPECT_EQ(Log("update"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->Draw();
    EXPECT_EQ(Log("draw"), (Names{"C", "A", "A1", "A2", "B"}));
}

TEST_F(WalkTest, CharactersArriveAsTheirLowByte) {
    // 0x1234 & 0xFF is 0x34, which is 52.
    m_pManager->DispatchChar(0x1234, 0);
    EXPECT_EQ(Log("char52"), (Names{"C", "A", "A1", "A2", "B"}));
}

TEST_F(WalkTest, DeadNodesAreSkippedWithTheirChildren) {
    // The flag is set directly, not through MarkDead, so no deletion has been requested yet.
    // Message and draw walks skip the node without asking for one.
    m_pA->m_byDead = 1;
    m_pManager->DispatchPacket(1, Packet());
    EXPECT_EQ(Log("packet1"), (Names{"C", "B"}));
    m_pManager->Draw();
    EXPECT_EQ(Log("draw"), (Names{"C", "B"}));
    EXPECT_FALSE(m_pManager->IsDeletionPending());
    // The frame update notices the dead node and asks for the deletion.
    m_pManager->FrameUpdate(10);
    EXPECT_EQ(Log("update"), (Names{"C", "B"}));
    EXPECT_TRUE(m_pManager->IsDeletionPending());
}

TEST_F(WalkTest, FirstConsumerStopsTheWalk) {
    m_pA1->m_nEventResult = 1;
    EXPECT_EQ(m_pManager->DispatchPacket(2, Packet()), 1);
    // A2 and B come after A1 and are no longer asked. C and A saw the message first and did not
    // consume it.
    EXPECT_EQ(Log("packet2"), (Names{"C", "A", "A1"}));
    // Only 1 means consumed.
    m_pA1->m_nEventResult = 2;
    EXPECT_EQ(m_pManager->DispatchPacket(2, Packet()), 0);
    EXPECT_EQ(Log("packet2"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pA->m_nEventResult = 1;
    EXPECT_EQ(m_pManager->DispatchKeyDown(13), 1);
    // A node is asked before its children, so A consuming the key keeps it from A1 and A2 as well
    // as from B.
    EXPECT_EQ(Log("keydown13"), (Names{"C", "A"}));
}

TEST_F(WalkTest, UpdateOrDrawResultZeroKeepsTheWalkOutOfTheChildrenForThatFrame) {
    // Unlike a consumed message, a zero result closes just this subtree: B is still updated. The
    // update and draw results are separate, and either takes effect on the next walk that reads
    // it.
    m_pA->m_nUpdateResult = 0;
    m_pManager->FrameUpdate(10);
    EXPECT_EQ(Log("update"), (Names{"C", "A", "B"}));
    m_pA->m_nUpdateResult = 1;
    m_pManager->FrameUpdate(11);
    EXPECT_EQ(Log("update"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pA->m_nDrawResult = 0;
    m_pManager->Draw();
    EXPECT_EQ(Log("draw"), (Names{"C", "A", "B"}));
}

TEST_F(WalkTest, DeviceWalksReachDeadSubtreesToo) {
    m_pA->m_byDead = 1;
    // The device walks ignore the dead flag, because a dead node remains in the tree until
    // DeleteDeadNodes runs.
    m_pManager->InvalidateDeviceObjects();
    EXPECT_EQ(Log("invalidate"), (Names{"C", "A", "A1", "A2", "B"}));
    m_pManager->RestoreDeviceObjects();
    EXPECT_EQ(Log("restore"), (Names{"C", "A", "A1", "A2", "B"}));
}

TEST_F(WalkTest, NothingIsDeletedDuringAWalk) {
    // A1 marks itself, its parent's sibling B and C dead while the update walk is running.
    m_pA1->m_pfnOnUpdate = [](RecordingNode* pSelf) {
        // A1 stays linked although it is now dead, so the walk can still go on from it to its
        // sibling A2.
        g_pObjectManager->MarkDead(pSelf);
        // A1's parent is A, and the node after A in the effect group is B.
        TreeNode* pB = pSelf->GetParent()->GetNextSibling();
        g_pObjectManager->MarkDead(pB);
    };
    m_pManager->FrameUpdate(10);
    EXPECT_EQ(m_nDeleted, 0);
    // B is missing because it was already dead when the walk got there; C had its update before A1
    // ran.
    EXPECT_EQ(Log("update"), (Names{"C", "A", "A1", "A2"}));
    EXPECT_TRUE(m_pManager->IsDeletionPending());
    m_pManager->DeleteDeadNodes();
    // A1 and B, the two nodes marked by the callback.
    EXPECT_EQ(m_nDeleted, 2);
    EXPECT_FALSE(m_pManager->IsDeletionPending());
    m_pManager->DispatchPacket(3, Packet());
    EXPECT_EQ(Log("packet3"), (Names{"C", "A", "A2"}));
}

TEST_F(WalkTest, FirstAndThirdOfThreeChildrenGoInOneRound) {
    TreeNode* pGroup = m_pScene->m_pTextGroup;
    // Added in reverse, since the newest child goes to the front: the list reads first, middle,
    // third.
    RecordingNode* pThird = Add(pGroup, "third");
    RecordingNode* pMiddle = Add(pGroup, "middle");
    RecordingNode* pFirst = Add(pGroup, "first");
    Add(pThird, "thirdchild");
    m_pManager->MarkDead(pFirst);
    m_pManager->MarkDead(pThird);
    m_pManager->DeleteDeadNodes();
    // The two marked nodes and the child of the third one, which goes with its parent.
    EXPECT_EQ(m_nDeleted, 3);
    EXPECT_EQ(pGroup->GetFirstChild(), pMiddle);
    // Both links of the remaining node must be null, or a later walk would step into freed memory.
    EXPECT_EQ(pMiddle->GetNextSibling(), nullptr);
    EXPECT_EQ(pMiddle->GetPrevSibling(), nullptr);
}

TEST_F(WalkTest, DeadChildrenOfTheSceneGoOnePerRound) {
    // These hang directly under the scene, not in one of its groups, and there a call to
    // DeleteDeadNodes removes a single dead node.
    RecordingNode* pY = Add(m_pScene, "Y");
    RecordingNode* pX = Add(m_pScene, "X");
    m_pManager->MarkDead(pX);
    m_pManager->MarkDead(pY);
    m_pManager->DeleteDeadNodes();
    EXPECT_EQ(m_nDeleted, 1);
    // The flag is cleared although Y is still dead in the tree. The next update walk meets Y and
    // raises it again, so Y goes one round later.
    EXPECT_FALSE(m_pManager->IsDeletionPending());
    m_pManager->FrameUpdate(20);
    EXPECT_TRUE(m_pManager->IsDeletionPending());
    m_pManager->DeleteDeadNodes();
    EXPECT_EQ(m_nDeleted, 2);
}

TEST_F(WalkTest, NodeAndParentMarkedInOneFrameAreDeletedOnce) {
    m_pManager->MarkDead(m_pA1);
    m_pManager->MarkDead(m_pA);
    m_pManager->DeleteDeadNodes();
    // A1 is freed once although it is marked itself and also lies below the marked A.
    EXPECT_EQ(m_nDeleted, 3); // A, A1, A2
    m_pManager->FrameUpdate(1);
    EXPECT_FALSE(m_pManager->IsDeletionPending());
    EXPECT_EQ(Log("update"), (Names{"C", "B"}));
}

TEST_F(WalkTest, MarkDeadNullChangesNothing) {
    m_pManager->MarkDead(nullptr);
    EXPECT_FALSE(m_pManager->IsDeletionPending());
}

TEST_F(WalkTest, LinksToAnObjectGoingAwayAreCleared) {
    RecordingNode* pFollower = Add(m_pScene, "follower");
    pFollower->m_pLink = m_pC;
    m_pA->m_pLink = m_pC; // not a direct child of the scene: keeps its link
    m_pManager->MarkDead(m_pC);
    // MarkDead clears the link at once; C itself has not been deleted yet.
    EXPECT_EQ(pFollower->m_pLink, nullptr);
    EXPECT_EQ(m_pA->m_pLink, m_pC);
}

TEST_F(WalkTest, ForgetObjectClearsEffectLinksInFieldScenesOnly) {
    m_pA1->m_pLink = m_pC;
    m_pB->m_pLink = m_pC;
    m_pA->m_byDead = 1; // dead effects are cleared as well
    m_pManager->ForgetObject(m_pC, m_pScene);
    EXPECT_EQ(m_pA1->m_pLink, m_pC); // kind 30004: nothing happens
    // Changing the id on the same scene object is enough, as ForgetObject looks at it on each
    // call. In scene 30000 the links of B and of the nested A1 are both cleared.
    m_pScene->m_nSceneId = 30000;
    m_pManager->ForgetObject(m_pC, m_pScene);
    EXPECT_EQ(m_pA1->m_pLink, nullptr);
    EXPECT_EQ(m_pB->m_pLink, nullptr);
    // A null object or scene is accepted; the calls just have to return.
    m_pManager->ForgetObject(nullptr, m_pScene);
    m_pManager->ForgetObject(m_pC, nullptr);
}

TEST_F(WalkTest, SearchesByValue) {
    m_pB->m_nValue = 500;
    m_pC->m_nValue = 600;
    EXPECT_EQ(m_pManager->FindNodeByValue(500), m_pB);
    EXPECT_EQ(m_pManager->FindNodeByValue(0), nullptr);
    EXPECT_EQ(m_pManager->FindObjectByValue(600), m_pC);
    // The object container does not hold B, even though the tree does.
    EXPECT_EQ(m_pManager->FindObjectByValue(500), nullptr);
    // C carries 600 but is in the object group, so the effect search does not find it.
    EXPECT_EQ(m_pManager->FindEffectByValue(600), nullptr);
    m_pB->m_byDead = 1;
    // A dead node is no longer found by value, even before it is deleted.
    EXPECT_EQ(m_pManager->FindNodeByValue(500), nullptr);
    m_pManager->MarkDeadByValue(600);
    EXPECT_TRUE(m_pC->IsDead());
    EXPECT_TRUE(m_pManager->IsDeletionPending());
}

TEST_F(WalkTest, CountNodesCountsLiveAndVisited) {
    m_pA->m_byDead = 1;
    // The counters hold the totals of this call alone: the long test below calls CountNodes at
    // each step without clearing them.
    m_pManager->CountNodes(m_pScene->m_pEffectGroup, 0);
    EXPECT_EQ(g_nStatVisitedNodes, 3); // group, A (dead, subtree skipped), B
    EXPECT_EQ(g_nStatLiveNodes, 2);
}

TEST_F(WalkTest, ImeModeAndNotifyGoToTheScene) {
    EventTranslator translator;
    translator.SetImeNative();
    m_pManager->CheckImeMode();
    // The scene does not ask for alphanumeric input yet, so the native mode set above stays. Once
    // it does, the next check switches the mode to 0.
    EXPECT_EQ(translator.m_nImeMode, 1);
    m_pScene->m_nWantsAlphanumeric = 1;
    m_pManager->CheckImeMode();
    EXPECT_EQ(translator.m_nImeMode, 0);
    m_pManager->NotifyScene(77);
    EXPECT_EQ(m_pScene->m_vNotified, (std::vector<int32_t>{77}));
}

// Storage updates in the character-select scene fill the storage table and reach no node.
struct StorageCase {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* szName;
    uint16_t wPlace;
    // Signed, so that a slot below zero can be sent.
    int16_t nSlot;
    bool bStored;
};

// Lets GoogleTest print the case name in a failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& rOut, const StorageCase& rCase) {
    return rOut << rCase.szName;
}

class StorageUpdateTest : public WalkTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageUpdateTest, CharacterSelectKeepsItemSlotUpdatesToItself) {
    const StorageCase& rCase = GetParam();
    m_pScene->m_nSceneId = 30001;
    MsgItemSlotUpdate update{};
    update.m_header.m_wSize = sizeof(update);
    update.m_header.m_wType = MSG_ItemSlotUpdate;
    update.m_wPlace = rCase.wPlace;
    update.m_nSlot = rCase.nSlot;
    update.m_slot.m_nItemCode = 1234;
    uint8_t abyMessage[sizeof(update)];
    std::memcpy(abyMessage, &update, sizeof(update));
    m_pManager->DispatchPacket(MSG_ItemSlotUpdate, abyMessage);
    // Even an update that is refused for its slot or place stops at the scene and reaches no node.
    EXPECT_TRUE(Log("packet386").empty());
    int nFilled = 0;
    // The whole table is searched, so a write to a wrong slot is noticed as well as a missing one.
    for (int i = 0; i < kStorageSlots; ++i) {
        if (m_pManager->m_aStorage[i].m_nItemCode == 1234) {
            ++nFilled;
            EXPECT_EQ(i, rCase.nSlot);
        }
    }
    EXPECT_EQ(nFilled, rCase.bStored ? 1 : 0);
}

// Slots 0 to 167 of place 2 are accepted, with 168 and -1 just outside. OtherPlace has a valid
// slot number, so its place alone keeps it out.
INSTANTIATE_TEST_SUITE_P(Storage, StorageUpdateTest,
                         ::testing::Values(StorageCase{"LastSlot", 2, 167, true}, StorageCase{"FirstSlot", 2, 0, true},
                                           StorageCase{"PastTheEnd", 2, 168, false},
                                           StorageCase{"Negative", 2, -1, false},
                                           StorageCase{"OtherPlace", 1, 3, false}),
                         [](const ::testing::TestParamInfo<StorageCase>& rInfo) { return rInfo.param.szName; });

TEST_F(WalkTest, ShortStorageUpdateIsDroppedAndOtherScenesGetItAsAnyMessage) {
    m_pScene->m_nSceneId = 30001;
    // The place is at offset 12, the slot at 14 and the item code at 16, so a 16-byte message ends
    // just before the item code.
    uint8_t abyShort[16] = {};
    SetMsgU16(abyShort, 0, 16);
    SetMsgType(abyShort, MSG_ItemSlotUpdate);
    SetMsgU16(abyShort, 12, 2);
    m_pManager->DispatchPacket(MSG_ItemSlotUpdate, abyShort);
    EXPECT_TRUE(Log("packet386").empty());
    // Outside the character-select scene the message is not looked into, so its short length does
    // not keep it from the nodes.
    m_pScene->m_nSceneId = 30000;
    m_pManager->DispatchPacket(MSG_ItemSlotUpdate, abyShort);
    EXPECT_EQ(Log("packet386"), (Names{"C", "A", "A1", "A2", "B"}));
}

TEST_F(WalkTest, LongerStorageUpdateIsReadToItsRecordSize) {
    m_pScene->m_nSceneId = 30001;
    // Bytes beyond the record do not make the message invalid; the fields are taken from their
    // usual offsets.
    uint8_t abyLong[40] = {};
    SetMsgU16(abyLong, 0, sizeof(abyLong));
    SetMsgType(abyLong, MSG_ItemSlotUpdate);
    SetMsgU16(abyLong, 12, kItemPlaceStorage);
    SetMsgU16(abyLong, 14, 5);
    SetMsgU16(abyLong, 16, 4321);
    m_pManager->DispatchPacket(MSG_ItemSlotUpdate, abyLong);
    EXPECT_EQ(m_pManager->m_aStorage[5].m_nItemCode, 4321);
}

// The walks as the links give them: pre-order from the scene, dead nodes skipped with their subtrees, a
// recording node's children only when its result says so. Other nodes (the scene and its groups) descend.
void PlainWalk(const TreeNode* pNode, bool bDraw, Names& rNames, bool& rbMetDead) {
    if (pNode->IsDead()) {
        // The flag is only ever set here, so the caller clears it before the first walk.
        rbMetDead = true;
        return;
    }
    const auto* pRecording = dynamic_cast<const RecordingNode*>(pNode);
    if (pRecording != nullptr) {
        rNames.push_back(pRecording->Name());
        // The name is recorded before the result is looked at: a node that closes its subtree is
        // still visited itself.
        if ((bDraw ? pRecording->m_nDrawResult : pRecording->m_nUpdateResult) == 0) {
            return;
        }
    }
    for (const TreeNode* pChild = pNode->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling()) {
        PlainWalk(pChild, bDraw, rNames, rbMetDead);
    }
}

// CountNodes as the links give it: every node met, a dead one counted among the visited with its subtree left.
void WalkCounts(const TreeNode* pNode, int32_t& rnVisited, int32_t& rnLive) {
    ++rnVisited;
    if (pNode->IsDead()) {
        return;
    }
    ++rnLive;
    for (const TreeNode* pChild = pNode->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling()) {
        WalkCounts(pChild, rnVisited, rnLive);
    }
}

// What a node's update does to the tree while the walk is on it, in the test below.
std::vector<RecordingNode*>* g_pvRelinked = nullptr;

// Long lists of siblings under the groups, as a crowd's characters and effects are, so the walks read well
// ahead; every step changes the tree between frames or while the update walk runs.
TEST_F(WalkTest, UpdateAndDrawGoWhereTheLinksGoOverManyChanges) {
    // A fixed seed repeats the same run, so a step number from a failure can be reached again with
    // the same standard library.
    std::mt19937 rng(81);
    std::vector<RecordingNode*> vNodes{m_pA, m_pA1, m_pA2, m_pB, m_pC};
    int nNames = 0;
    // The names come from a counter and are not reused, so a name in the log identifies one node
    // even after it has been freed.
    std::map<std::string, RecordingNode*> mByName;
    for (RecordingNode* p : vNodes) {
        mByName[p->Name()] = p;
    }
    auto add = [&](TreeNode* pParent) {
        RecordingNode* p = Add(pParent, ("N" + std::to_string(nNames++)).c_str());
        mByName[p->Name()] = p;
        vNodes.push_back(p);
    };
    // Deleted nodes name themselves in the log: they leave the lists by name, never through their pointer.
    auto forgetDeleted = [&]() {
        for (const std::string& str : m_vLog) {
            const size_t uColon = str.find(':');
            if (str.substr(uColon + 1) == "deleted") {
                // The map still has to hold the pointer here, so its entry is erased after the one
                // in the list. Deleting a parent logs its children too, and they leave the same
                // way.
                std::erase(vNodes, mByName.at(str.substr(0, uColon)));
                mByName.erase(str.substr(0, uColon));
            }
        }
        m_vLog.clear();
    };
    // Needs at least one node, since size() - 1 wraps around on an empty list.
    auto pick = [&]() { return vNodes[std::uniform_int_distribution<size_t>(0, vNodes.size() - 1)(rng)]; };
    // Climbs the parent links from pNode. A node counts as part of its own subtree.
    auto inSubtree = [](const TreeNode* pNode, const TreeNode* pTop) {
        for (; pNode != nullptr; pNode = pNode->GetParent()) {
            if (pNode == pTop) {
                return true;
            }
        }
        return false;
    };
    TreeNode* apGroups[] = {m_pScene->m_pEffectGroup, m_pScene->m_pObjectGroup};
    // Forty nodes for each of the two groups.
    for (int i = 0; i < 80; ++i) {
        add(apGroups[i % 2]);
    }
    g_pvRelinked = &vNodes;
    for (int nStep = 0; nStep < 1500; ++nStep) {
        // Values 8 and 9 leave the tree as it is, so some steps repeat the walks over an unchanged
        // tree.
        const int nOp = std::uniform_int_distribution<int>(0, 9)(rng);
        RecordingNode* pNode = pick();
        if (nOp <= 1) {
            TreeNode* pParent = nOp == 0 ? apGroups[nStep % 2] : static_cast<TreeNode*>(pNode);
            add(pParent);
        } else if (nOp == 2) {
            // Works both ways: a dead node below a closed subtree is not met by the update walk,
            // stays in the tree and may come back to life here.
            pNode->m_byDead = int8_t(pNode->m_byDead == 0 ? 1 : 0);
        } else if (nOp == 3) {
            pNode->m_nUpdateResult = pNode->m_nUpdateResult == 0 ? 1 : 0;
        } else if (nOp == 4) {
            pNode->m_nDrawResult = pNode->m_nDrawResult == 0 ? 1 : 0;
        } else if (nOp == 5) {
            RecordingNode* pTarget = pick();
            // Moving a node next to itself or to one of its own descendants would cut the subtree
            // off as a loop.
            if (!inSubtree(pTarget, pNode)) {
                pNode->Unlink();
                pTarget->InsertAfter(pNode);
            }
        } else if (nOp == 6 && vNodes.size() > 20) {
            m_vLog.clear();
            delete pNode;
            forgetDeleted();
        } else if (nOp == 7) {
            // While the update walk is on it, the node moves another node first under its own group.
            pNode->m_pfnOnUpdate = [](RecordingNode* pSelf) {
                for (RecordingNode* p : *g_pvRelinked) {
                    // A childless sibling goes to the front of the list, a place the running walk
                    // has already passed. It may thus be missed or have been visited before.
                    if (p != pSelf && p->GetParent() == pSelf->GetParent() && p->GetFirstChild() == nullptr) {
                        p->Unlink();
                        pSelf->GetParent()->AddChild(p);
                        break;
                    }
                }
                // The move happens once. A node in a skipped subtree keeps its callback until a
                // later walk reaches it.
                pSelf->m_pfnOnUpdate = nullptr;
            };
        }
        m_vLog.clear();
        Names vUpdate;
        bool bMetDead = false;
        // Read before the update, because a callback removes itself when it runs. While a node
        // still has one, the order of the update walk is not compared.
        const bool bRelinks = std::any_of(vNodes.begin(), vNodes.end(), [](auto* p) { return p->m_pfnOnUpdate; });
        // The expected order is taken first, since FrameUpdate may change the tree.
        PlainWalk(m_pScene, false, vUpdate, bMetDead);
        m_pManager->FrameUpdate(uint32_t(nStep));
        if (!bRelinks) {
            ASSERT_EQ(Log("update"), vUpdate) << "step " << nStep;
            // Pending deletions were cleared at the end of the previous step, so the flag must
            // match what this walk met.
            ASSERT_EQ(m_pManager->IsDeletionPending(), bMetDead) << "step " << nStep;
        }
        // The statistics walk over the effect group goes where the links go too.
        int32_t nAllEffects = 0;
        int32_t nLiveEffects = 0;
        WalkCounts(m_pScene->m_pEffectGroup, nAllEffects, nLiveEffects);
        m_pManager->CountNodes(m_pScene->m_pEffectGroup, 0);
        ASSERT_EQ(g_nStatVisitedNodes, nAllEffects) << "step " << nStep;
        ASSERT_EQ(g_nStatLiveNodes, nLiveEffects) << "step " << nStep;
        Names vDraw;
        // Walked anew after the update, as the links may have moved; the draw order is therefore
        // checked in relinking steps too.
        PlainWalk(m_pScene, true, vDraw, bMetDead);
        m_vLog.clear();
        m_pManager->Draw();
        ASSERT_EQ(Log("draw"), vDraw) << "step " << nStep;
        if (m_pManager->IsDeletionPending()) {
            m_vLog.clear();
            m_pManager->DeleteDeadNodes();
            // Must follow the deletion directly, or pick() could hand out a freed node in the next
            // step.
            forgetDeleted();
        }
    }
    g_pvRelinked = nullptr;
}

} // namespace
