// TreeNode linking: child order, sibling insertion, deletion of subtrees, group ids, links and dead marking.
#include "core/tree_node.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Counts its destructions so that every node is seen to be deleted exactly once.
class CountedNode : public TreeNode {
public:
    explicit CountedNode(std::multiset<const TreeNode*>* pDeleted) : m_pDeleted(pDeleted) {}
    ~CountedNode() override { m_pDeleted->insert(this); }

private:
    std::multiset<const TreeNode*>* m_pDeleted;
};

std::vector<TreeNode*> Children(const TreeNode& rParent) {
    std::vector<TreeNode*> v;
    for (TreeNode* p = rParent.GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        v.push_back(p);
    }
    return v;
}

// Every previous/next pair, the first child's null previous link and every parent link agree.
void ExpectConsistent(const TreeNode& rParent) {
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
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
    auto* pC = new TreeNode();
    root.AddChild(pA);
    root.AddChild(pB);
    root.AddChild(pC);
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
        TreeNode* pAt = vNodes[(i * 7) % vNodes.size()];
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
    EXPECT_EQ(deleted.size(), created.size());
    EXPECT_EQ(std::set<const TreeNode*>(deleted.begin(), deleted.end()), created);
}

TEST(TreeNodeTest, FindChildByIdSearchesDirectChildrenOnly) {
    TreeNode root;
    auto* pGroup = new TreeNode();
    root.AddChildWithId(pGroup, 5, 10);
    EXPECT_EQ(pGroup->m_nValue, 5);
    auto* pGrandchild = new TreeNode();
    pGroup->AddChildWithId(pGrandchild, 0, 20);
    auto* pPlain = new TreeNode();
    root.AddChild(pPlain); // never given an id: -1
    EXPECT_EQ(root.FindChildById(10), pGroup);
    EXPECT_EQ(root.FindChildById(20), nullptr);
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
    EXPECT_EQ(pInGroup->m_nValue, 0);
    auto* pNoGroup = new TreeNode();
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
    root.ClearLinksTo(nullptr);
    EXPECT_EQ(pB->m_pLink, nullptr);
    EXPECT_EQ(pDeep->m_pLink, &target);
}

TEST(TreeNodeTest, MarkDeadWithFirstChildrenFollowsTheFirstChildChain) {
    TreeNode root;
    auto* pA = new TreeNode();
    auto* pB = new TreeNode();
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
