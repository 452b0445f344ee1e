// The chat item-link preview's part in the item tooltip: whether a grid builds that preview, its title for
// a linked doll or mercenary, and its lines.
#pragma once
#include <cstdint>

class SceneInterface;
class SGridControl;
class SText;

bool IsChatLinkTooltip(const SGridControl* pGrid);
void SetChatLinkTooltipTitle(SText* pTitle);
// Writes the linked doll's or mercenary's lines from the index; returns the next index.
int32_t AppendChatLinkTooltipLines(SceneInterface* pFieldScene, int32_t nLineIndex);
