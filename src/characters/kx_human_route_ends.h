// Where characters' routes end, by cell: the own move request asks whether a cell of its plan is another
// character's destination without walking the whole crowd.
#pragma once
#include <cstdint>

class KXHuman;
class TreeNode;

// Puts the character under the cell of its route point 47 (moves it when the end changed). Every write
// of m_avRoute calls it; a character is listed from construction to destruction.
void NoteRouteEnd(KXHuman& rHuman);
void ForgetRouteEnd(KXHuman& rHuman);

// Whether a character directly under pGroup, other than pSelf, not dead and not of a pass-through kind,
// has its route ending on the cell (nX, nZ).
bool IsRouteEndTaken(const TreeNode* pGroup, const KXHuman* pSelf, int32_t nX, int32_t nZ);

// How many characters are listed on the cell, whatever their group or state (for tests).
// test seam: lets tests read the route-end list
int CountRouteEndsOn(int32_t nX, int32_t nZ);
