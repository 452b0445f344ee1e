/*
 * Follows the live links from the root to list its subtree in pre-order, while the order of the
 * last build only feeds the prefetcher.
 */
#include "core/tree_walk_order.h"

void RebuildTreeWalkOrder(TreeNode* pRoot, std::vector<TreeNode*>& vNodes, std::vector<std::size_t>& vEnds) {
    std::vector<TreeNode*> vOld;
    vOld.swap(vNodes);
    vNodes.reserve(vOld.size());
    vEnds.clear();
    std::vector<std::size_t> vOpen;
    for (TreeNode* pNode = pRoot; pNode != nullptr;) {
        const std::size_t nAt = vNodes.size();
        if (nAt + kTreeReadAhead < vOld.size()) {
            PrefetchTreeNode(vOld[nAt + kTreeReadAhead]);
        }
        vNodes.push_back(pNode);
        // Right for a leaf; a parent's end is raised on the climb. Root A with children B and C
        // gives nodes A B C and ends 3 2 3.
        vEnds.push_back(nAt + 1);
        if (pNode->GetFirstChild() != nullptr) {
            vOpen.push_back(nAt);
            pNode = pNode->GetFirstChild();
            continue;
        }
        // Climb until a sibling follows, closing the subtrees left behind.
        while (pNode != pRoot && pNode->GetNextSibling() == nullptr) {
            pNode = pNode->GetParent();
            vEnds[vOpen.back()] = vNodes.size();
            vOpen.pop_back();
        }
        pNode = pNode == pRoot ? nullptr : pNode->GetNextSibling();
    }
}
