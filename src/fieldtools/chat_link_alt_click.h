// Alt+click on an own item (bag, equipment or cargo grid) asks the server for a chat link of it.
#pragma once
#include <cstdint>

class SGridControl;

// The item grids' hook for a left press or release inside a cell: 1 when the event is taken.
int32_t OnChatLinkGridClick(SGridControl* pGrid, uint32_t uMessage, int32_t nColumn, int32_t nRow);
