// SetThreeStateButton: shows state 0, 1 or 2 of a three-state option button (picture 463 + state and,
// on a plain button with a caption, the state's caption).
#pragma once
#include <cstdint>

class SButton;

constexpr int32_t kThreeStateFirstPicture = 463;

// Nothing for a null button; a state outside 0..2 counts as 0.
void SetThreeStateButton(SButton* pButton, int32_t nState);
