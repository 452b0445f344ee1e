// Input-method window placement: kept per window and handed to the back end (SDL's text input area).
#include "platform/win/ime_placement.h"

#include "platform/win/window_backend.h"

#include <map>

namespace plat {
namespace {

// Remembers for each window handle where the input method's windows go, and hands the whole record
// to the back end on every change. The two Place functions fill different fields of the same
// entry, so neither disturbs the other's values. A handle without window state is still recorded,
// but nothing is sent for it.
std::map<HWND, ImePlacement>& Placements() {
    static std::map<HWND, ImePlacement> s_placements;
    return s_placements;
}

void Apply(HWND hWnd, const ImePlacement& rPlacement) {
    if (WindowState* pState = FindWindowState(hWnd)) {
        GetWindowBackend().SetTextInputArea(*pState, rPlacement);
    }
}

} // namespace

void PlaceImeCompositionWindow(HWND hWnd, POINT ptComposition) {
    ImePlacement& r = Placements()[hWnd];
    r.ptComposition = ptComposition;
    Apply(hWnd, r);
}

void PlaceImeCandidateWindow(HWND hWnd, POINT ptCandidate, const RECT& rcExclude) {
    ImePlacement& r = Placements()[hWnd];
    r.ptCandidate = ptCandidate;
    r.rcCandidateExclude = rcExclude;
    Apply(hWnd, r);
}

bool GetImePlacement(HWND hWnd, ImePlacement* pPlacement) {
    auto it = Placements().find(hWnd);
    if (it == Placements().end() || pPlacement == nullptr) {
        return false;
    }
    *pPlacement = it->second;
    return true;
}

} // namespace plat
