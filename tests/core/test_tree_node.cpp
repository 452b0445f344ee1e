// TreeNode linking: child order, sibling insertion, deletion of subtrees, group ids, links and dead marking.
#include "core/tree_node.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Counts its destructions so that every node is seen to be deleted exactly once.
class CountedNode : public TreeNode {
public:
    // The set is borrowed and must outlive every node that reports to it.
    explicit CountedNode(std::multiset<const TreeNode*>* pDeleted) : m_pDeleted(pDeleted) {}
    ~CountedNode() override { m_pDeleted->insert(this); }

private:
    // A multiset keeps a second entry for the same address, so a double deletion shows in the
    // size; a plain set would hide it.
    std::multiset<const TreeNode*>* m_pDeleted;
};

// Follows only the next links, so a wrong previous or parent link goes unseen here;
// ExpectConsistent covers those.
std::vector<TreeNode*> Children(const TreeNode& rParent) {
    std::vector<TreeNode*> v;
    for (TreeNode* p = rParent.GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        v.push_back(p);
    }
    return v;
}

// Every previous/next pair, the first child's null previous link and every parent link agree.
void ExpectConsistent(const TreeNode& rParent) {
    // Starting with null makes the first round check that the first child has no previous sibling.
    TreeNode* pPrev = nullptr;
    for (TreeNode* p = rParent.GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        EXPECT_EQ(p->GetPrevSibling(), pPrev);
        EXPECT_EQ(p->GetParent(), &rParent);
        pPrev = p;
    }
}

TEST(TreeNodeTest, StartsUnlinkedWithIdMinusOne) {
    TreeNode node(42);
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_EQ(node.GetFirstChild(), nullptr);
    EXPECT_EQ(node.m_nId, -1);
    EXPECT_EQ(node.m_nValue, 42);
    EXPECT_FALSE(node.IsDead());
    EXPECT_EQ(node.m_pLink, nullptr);
}

TEST(TreeNodeTest, ChildrenAreKeptNewestFirst) {
    TreeNode root;
    // Children are allocated with new because a parent deletes them in its destructor; only the
    // root may live on the stack.
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    auto* pC = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB);
    root.AddChild(pC);
    // AddChild puts the new node at the front, so adding A, B, C reads back as C, B, A.
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pC, pB, pA}));
    EXPECT_EQ(pC->GetPrevSibling(), nullptr);
    EXPECT_EQ(pA->GetNextSibling(), nullptr);
    ExpectConsistent(root);
}

TEST(TreeNodeTest, InsertAfterMiddleThenDeleteTheFollowingNode) {
    TreeNode root;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    auto* pC = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB);
    root.AddChild(pC); // C B A
    auto* pX = new TreeNode();
    pB->InsertAfter(pX); // C B X A
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pC, pB, pX, pA}));
    // Tests the back link that InsertAfter had to set in A. If A still named B as its previous
    // sibling, deleting A would cut the list after B and lose X.
    delete pA;
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pC, pB, pX}));
    EXPECT_EQ(pX->GetNextSibling(), nullptr);
    ExpectConsistent(root);
}

TEST(TreeNodeTest, InsertBeforeMovesTheFirstChildLinkOnlyForTheFirstChild) {
    TreeNode root;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB); // B A
    auto* pX = new TreeNode();
    pB->InsertBefore(pX); // X B A
    EXPECT_EQ(root.GetFirstChild(), pX);
    auto* pY = new TreeNode();
    // A is not the first child, so the parent's first-child link must stay on X and only the links
    // between B and A change.
    pA->InsertBefore(pY); // X B Y A
    EXPECT_EQ(root.GetFirstChild(), pX);
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pX, pB, pY, pA}));
    ExpectConsistent(root);
}

TEST(TreeNodeTest, DeletingFirstAndLastChildrenKeepsTheListConsistent) {
    TreeNode root;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    auto* pC = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB);
    root.AddChild(pC); // C B A
    delete pC;
    EXPECT_EQ(root.GetFirstChild(), pB);
    // Deleting the head has to move the parent's link to B and also clear B's link back to the
    // freed node.
    EXPECT_EQ(pB->GetPrevSibling(), nullptr);
    delete pA;
    EXPECT_EQ(pB->GetNextSibling(), nullptr);
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pB}));
}

TEST(TreeNodeTest, DeletingAParentDeletesEveryDescendantOnce) {
    std::multiset<const TreeNode*> deleted;
    std::set<const TreeNode*> created;
    auto* pRoot = new CountedNode(&deleted);
    created.insert(pRoot);
    std::vector<TreeNode*> vNodes{pRoot};
    // A lopsided tree built by children, sibling insertions before and after.
    for (int i = 0; i < 30; ++i) {
        auto* pNode = new CountedNode(&deleted);
        created.insert(pNode);
        // A repeatable pick that spreads the nodes without random numbers. For i = 1 there are 2
        // nodes and 7 % 2 = 1, so the new node goes after node 1; for i = 3 there are 4 and 21 % 4
        // = 1, so it becomes a child of node 1.
        TreeNode* pAt = vNodes[(i * 7) % vNodes.size()];
        // A sibling of the root would have no parent and would not be reached by deleting the
        // root, so the root only ever gets children.
        if (i % 3 == 1 && pAt != pRoot) {
            pAt->InsertAfter(pNode);
        } else if (i % 3 == 2 && pAt != pRoot) {
            pAt->InsertBefore(pNode);
        } else {
            pAt->AddChild(pNode);
        }
        vNodes.push_back(pNode);
    }
    delete pRoot;
    // The sizes, 31 each, catch a node deleted twice; the set comparison below catches one that
    // was never deleted. Only addresses are compared, as the nodes are gone.
    EXPECT_EQ(deleted.size(), created.size());
    EXPECT_EQ(std::set<const TreeNode*>(deleted.begin(), deleted.end()), created);
}

struct UnlinkCase {
    const char* szName;
    int nIndex;                 // which of A B C D is taken out
    std::vector<int> vAfter;    // the children left, by index
    int nReinsertAfter;         // where it goes back in (-1: not put back)
    std::vector<int> vReinsert; // the children after putting it back
};

class TreeNodeUnlink : public testing::TestWithParam<UnlinkCase> {};

// Takes one of four children out, checks both the list and the node, then either puts the node
// back or deletes it. The deletion counts prove who owned the node at each stage.
TEST_P(TreeNodeUnlink, LeavesTheListConsistentAndTheNodeFresh) {
    const UnlinkCase& c = GetParam();
    std::multiset<const TreeNode*> deleted;
    {
        // The inner scope destroys the root before the final count is taken.
        TreeNode root;
        TreeNode* apNodes[4] = {};
        // Runs backwards because AddChild inserts at the front; this way index 0 is the first
        // child and the table's indexes match the list order.
        for (int i = 3; i >= 0; --i) {
            apNodes[i] = new CountedNode(&deleted);
            root.AddChild(apNodes[i]); // A B C D
        }
        auto* pGrandchild = new CountedNode(&deleted);
        TreeNode* pMoved = apNodes[c.nIndex];
        pMoved->AddChild(pGrandchild);
        auto ByIndex = [&](const std::vector<int>& v) {
            std::vector<TreeNode*> vNodes;
            for (int i : v) {
                vNodes.push_back(apNodes[i]);
            }
            return vNodes;
        };
        pMoved->Unlink();
        EXPECT_EQ(Children(root), ByIndex(c.vAfter));
        ExpectConsistent(root);
        EXPECT_EQ(pMoved->GetParent(), nullptr);
        EXPECT_EQ(pMoved->GetPrevSibling(), nullptr);
        EXPECT_EQ(pMoved->GetNextSibling(), nullptr);
        EXPECT_EQ(pMoved->GetFirstChild(), pGrandchild) << "the subtree goes with the node";
        pMoved->Unlink(); // a second unlink of a fresh node changes nothing
        EXPECT_EQ(Children(root), ByIndex(c.vAfter));
        if (c.nReinsertAfter >= 0) {
            // The same node is linked again without being rebuilt. In the Middle case, taking out
            // 1 leaves 0 2 3, and inserting it after 2 gives 0 2 1 3.
            apNodes[c.nReinsertAfter]->InsertAfter(pMoved);
            EXPECT_EQ(Children(root), ByIndex(c.vReinsert));
            ExpectConsistent(root);
        } else {
            // An unlinked node has no parent to delete it, so it must be freed here.
            delete pMoved;
            EXPECT_EQ(Children(root), ByIndex(c.vAfter));
        }
        // Unlinking itself deletes nothing. The 2 are the moved node and the grandchild that went
        // with it.
        EXPECT_EQ(deleted.size(), c.nReinsertAfter >= 0 ? 0u : 2u);
    }
    // Four children and one grandchild; the root is a plain TreeNode and is not counted.
    EXPECT_EQ(deleted.size(), 5u) << "every node deleted once, the moved one with the rest";
}

INSTANTIATE_TEST_SUITE_P(Positions, TreeNodeUnlink,
                         testing::Values(UnlinkCase{"First", 0, {1, 2, 3}, 3, {1, 2, 3, 0}},
                                         UnlinkCase{"Middle", 1, {0, 2, 3}, 2, {0, 2, 1, 3}},
                                         UnlinkCase{"Last", 3, {0, 1, 2}, 0, {0, 3, 1, 2}},
                                         UnlinkCase{"FirstThenDeleted", 0, {1, 2, 3}, -1, {}},
                                         UnlinkCase{"LastThenDeleted", 3, {0, 1, 2}, -1, {}}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(TreeNodeTest, UnlinkingTheOnlyChildEmptiesTheList) {
    TreeNode root;
    auto* pOnly = new TreeNode();
    root.AddChild(pOnly);
    pOnly->Unlink();
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    // Linking the node again also hands it back to the root, which deletes it at the end of the
    // test.
    root.AddChild(pOnly);
    EXPECT_EQ(Children(root), (std::vector<TreeNode*>{pOnly}));
}

TEST(TreeNodeTest, FindChildByIdSearchesDirectChildrenOnly) {
    TreeNode root;
    auto* pGroup = new TreeNode();
    // The arguments after the node are the value and then the id, so 5 is the value and 10 the id.
    root.AddChildWithId(pGroup, 5, 10);
    EXPECT_EQ(pGroup->m_nValue, 5);
    auto* pGrandchild = new TreeNode();
    pGroup->AddChildWithId(pGrandchild, 0, 20);
    auto* pPlain = new TreeNode();
    root.AddChild(pPlain); // never given an id: -1
    EXPECT_EQ(root.FindChildById(10), pGroup);
    EXPECT_EQ(root.FindChildById(20), nullptr);
    // -1 is matched like any other id, so a search for it finds a child that was never given one.
    EXPECT_EQ(root.FindChildById(-1), pPlain);
}

TEST(TreeNodeTest, AddChildToGroupUsesTheGroupOrTheNodeItself) {
    TreeNode root;
    auto* pGroup = new TreeNode();
    root.AddChildWithId(pGroup, 0, 3);
    auto* pInGroup = new TreeNode(9);
    root.AddChildToGroup(pInGroup, 3);
    EXPECT_EQ(pInGroup->GetParent(), pGroup);
    EXPECT_EQ(pInGroup->m_nId, 3);
    // The value 9 from the constructor is overwritten with 0 when the node joins the group.
    EXPECT_EQ(pInGroup->m_nValue, 0);
    auto* pNoGroup = new TreeNode();
    // With no child of id 77, the node goes directly under the root but still takes the id.
    root.AddChildToGroup(pNoGroup, 77);
    EXPECT_EQ(pNoGroup->GetParent(), &root);
    EXPECT_EQ(pNoGroup->m_nId, 77);
}

TEST(TreeNodeTest, ClearLinksToTouchesDirectChildrenOnly) {
    TreeNode root;
    TreeNode target;
    TreeNode other;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    auto* pDeep = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB);
    pA->AddChild(pDeep);
    pA->m_pLink = &target;
    pB->m_pLink = &other;
    pDeep->m_pLink = &target;
    root.ClearLinksTo(&target);
    EXPECT_EQ(pA->m_pLink, nullptr);
    EXPECT_EQ(pB->m_pLink, &other);
    EXPECT_EQ(pDeep->m_pLink, &target);
    // Null does not mean "nothing to clear": it clears the link of each direct child whatever it
    // points to, which is why B loses its link to other.
    root.ClearLinksTo(nullptr);
    EXPECT_EQ(pB->m_pLink, nullptr);
    EXPECT_EQ(pDeep->m_pLink, &target);
}

TEST(TreeNodeTest, MarkDeadWithFirstChildrenFollowsTheFirstChildChain) {
    TreeNode root;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    // B is added before A, so A ends up as the first child and B lies off the chain that gets
    // marked.
    root.AddChild(pB);
    root.AddChild(pA); // A first, B its sibling
    auto* pA1 = new TreeNode();
    pA->AddChild(pA1);
    root.MarkDeadWithFirstChildren();
    EXPECT_TRUE(root.IsDead());
    EXPECT_TRUE(pA->IsDead());
    EXPECT_TRUE(pA1->IsDead());
    EXPECT_FALSE(pB->IsDead());
}

} // namespace
