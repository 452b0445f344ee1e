// The screens the companion window draws over its page area: chain synthesis setup and progress, doll
// recycling and the rename confirmation.
#pragma once
#include <cstdint>

// The frame of every overlay: a framed box in the back queue, the title and a separator.
void AddOverlayFrame(float fY, float fHeight, int32_t nTitleText);
void DrawChainSynthesisSetup();
void DrawChainSynthesisProgress();
void DrawDollRecycleOverlay();
void DrawRenameOverlay();
// The try choices of the setup screen for a chain try cap (5, 10, 20 within the cap, then the cap);
// returns their number (at most 4).
int32_t GetChainTryChoices(int32_t nCap, int32_t (&anChoices)[4]);
