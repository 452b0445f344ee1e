// Services of the trade windows offered to the other subsystems.
#pragma once
#include <cstdint>

// The auction house's controls (a pure id-range test).
bool IsAuctionControl(int32_t nControlId);

class TreeNode;
// Moves a control to just after the anchor in the anchor's parent's child list (under that parent), which puts
// it over the anchor in the drawing and before it in the mouse walk; nothing for a missing or parentless anchor.
void MoveNodeAfter(TreeNode* pControl, TreeNode* pAnchor);
// The scroll macro window's name for the same move.
inline constexpr void (&PlaceNodeAfter)(TreeNode*, TreeNode*) = MoveNodeAfter;
