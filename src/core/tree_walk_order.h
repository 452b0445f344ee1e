// The frame walks' reading ahead: they keep the pre-order of every node under a root as it was last linked,
// and per node the place just past its subtree, because the nodes of a crowded tree lie far apart on the
// heap and a walk that waits for each in turn spends most of its time waiting. Such an order is only ever a
// hint: its pointers go to the prefetcher and are compared with the links, never read through.
#pragma once
#include <cstddef>
#include <vector>

#include "core/tree_node.h"

// How many nodes ahead a walk asks for: a node a visit leaves at once costs a few instructions once it is
// in the cache, so the loads have to be in flight well before.
constexpr std::size_t kTreeReadAhead = 12;

// Asks for the cache lines a visit reads first (the links, the dead mark, the visible flag).
inline void PrefetchTreeNode(const TreeNode* pNode) {
    __builtin_prefetch(pNode);
    __builtin_prefetch(reinterpret_cast<const char*>(pNode) + 64);
}

// Builds the order of pRoot's subtree into vNodes and vEnds. The previous vNodes still name most of the
// nodes a few places off, so the build reads ahead in them; clear them first when they are of another tree.
void RebuildTreeWalkOrder(TreeNode* pRoot, std::vector<TreeNode*>& vNodes, std::vector<std::size_t>& vEnds);
