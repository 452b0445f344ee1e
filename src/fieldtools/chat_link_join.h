// JoinChatLinkLines: the chat list's joining of item-link codes that the senders' line cut split over two
// rows; a row with codes is held back for one more row (or one frame) and added as link rows.
#pragma once
#include <cstdint>

class SListBox;
class SListBoxItem;

// 1 when the row was taken (held back, or joined and re-added as link rows), 0 when the list adds it as
// usual. Only the field scene's chat list joins rows.
int32_t JoinChatLinkLines(SListBox* pList, SListBoxItem* pRow);
// Adds the held-back row on its own (each frame, and before an unrelated row).
void FlushPendingChatLinkText();
// Forgets the held-back row and the continuation mark without adding anything (the link feature was reset).
void ForgetPendingChatLinkText();
// Set while the link rows add their own rows, which the join lets through.
void SetChatLinkAdding(int32_t bAdding);
