// The compact status block of HUDStyle 2 (portrait frame, level line, HP/MP/third gauges) over UI texture
// 305, and the services it edits the interface texture sets with.
#pragma once
#include <cstddef>
#include <cstdint>

struct UITextureSetRow;
class SPanel;

constexpr int32_t kHudSheetTexture = 305;
constexpr int32_t kHudFirstSet = 990;
// A sheet at least this tall carries the restyled skill bar and its button faces.
constexpr uint32_t kHudLargeSheetHeight = 545;
constexpr float kHudClassicMove = 30000.0f;
constexpr int kHudLevelNameBytes = 16;
constexpr size_t kHudTitleBytes = 64;

// Gives the set (0..999) exactly the rows; nothing without a TextureManager or outside the range.
void ReplaceUITextureSet(int32_t nSet, const UITextureSetRow* pRows, int32_t nCount);
// The set's first row for editing in place; null without a TextureManager, outside 0..999 or when empty.
UITextureSetRow* GetFirstUITextureSetItem(int32_t nSet);
// A white, mouse-blind panel (sprite kind 4, item 0) of the picture at the design rectangle.
SPanel* NewHudPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight);
// The filled part of a gauge: 0 for a maximum of 0 or less, else the value clamped to 0..maximum over it.
float HudGaugeFraction(int32_t nValue, int32_t nMaximum);
// The source width of a fill row of 202 pixels for the fraction (1 when empty, so nothing is squeezed).
int32_t HudFillSourceWidth(float fFraction);
// Formats "Jogando com [%s : Nv %d]" (text 1854) into szOut, cut to 63 bytes at a character boundary.
void FormatHudTitle(char* szOut, size_t uCapacity, const char* szName, int32_t nShownLevel);
