// What the grid's item actions (the press, the right press, the Ctrl/Shift right release) share: the
// item's name and bag slot, the scene's confirm box and message panel, the chat refusal, a free bag cell.
#pragma once
#include <cstdint>

#include "ui/s_grid_control.h"

class KXHuman;
struct CharacterRecord;

namespace gridactions {

constexpr uint32_t kRefusalChatColor = 0xFFFFAAAA;
constexpr int32_t kRefusalSound = 33;

bool CtrlHeld();
bool ShiftHeld();
// The right-button drag flag of the input layer: one right press uses one item until the release.
bool RightDragSet();
void SetRightDrag();
bool InFieldScene();
KXHuman* OwnHuman();
CharacterRecord* OwnRecord();
// The ItemDef name of the item's code (empty for codes outside 0..9999).
const char* ItemName(const SGridControlItem& rItem);
// The scene's confirm box asked and shown; the value word is set when bSetValue.
void AskConfirm(const char* szText, int32_t nRequestCode, const char* szSecondLine, bool bSetValue = false,
                int32_t nValue = 0);
// The scene's timed message panel shows the text for that long, with its sound.
void ShowTimedNotice(const char* szText, uint32_t uMs);
// A chat line in the refusal colour and sound 33.
void RefuseWithChatLine(const char* szText);
// A free cell for the footprint: the current bag page first, then pages 0..3; locked pages are skipped
// when bSkipLocked. pnBase gets page x 30 (0 when outside 0..90).
bool FindBagRoom(int32_t nColumns, int32_t nRows, bool bSkipLocked, int32_t* pnBase, GridCell* pCell);
// The bag slot of an item: its grid's equipment slot, or row x 5 + column plus the bag page term (0 outside
// 0..90).
int32_t BagSlotOf(const SGridControlItem& rItem);
SControl* FindSceneControl(int32_t nControlId);
constexpr int32_t kNpcShopGridId = 65694;
// The NPC shop grid (m_pNpcShopGrid, control 65694), or null.
SGridControl* NpcShopGrid();
// The bag page of a grid (control id - 67072), -1 for any other grid.
int32_t BagPageOf(const SGridControl* pGrid);

} // namespace gridactions
