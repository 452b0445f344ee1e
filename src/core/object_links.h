// Clearing the links to an object that is being deleted, whichever road ended it (a removal, a kill, the
// end of its scene): the camera focus, the preview model and the owner links of the current scene's effects.
#pragma once

class TreeNode;

// Called by the object's destructor.
void ForgetDeletedObject(const TreeNode* pObject);
// Sets to null every link in the subtree (start node and dead nodes included) that points at the object.
void ClearLinksInSubtree(TreeNode* pStart, const TreeNode* pObject);
