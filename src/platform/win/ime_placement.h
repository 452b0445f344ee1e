// Where the platform's input method shows its composition and candidate windows over a game window
// (the game places them at its edit box's caret), in client coordinates.
#pragma once
#include "platform/win/message_queue.h"

namespace plat {

struct ImePlacement {
    POINT ptComposition{};
    POINT ptCandidate{};
    RECT rcCandidateExclude{}; // the candidates keep out of this rectangle (the edit box's row)
};

void PlaceImeCompositionWindow(HWND hWnd, POINT ptComposition);
void PlaceImeCandidateWindow(HWND hWnd, POINT ptCandidate, const RECT& rcExclude);
// The last placement of the window; false when none was made.
bool GetImePlacement(HWND hWnd, ImePlacement* pPlacement);

} // namespace plat
