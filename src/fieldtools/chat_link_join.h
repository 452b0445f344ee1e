// JoinChatLinkLines: the chat list's joining of item-link codes that the line wrap cut over two rows.
#pragma once
#include <cstdint>

class SListBox;
class SListBoxItem;

// 1 when the row was taken (kept as pending, joined or re-added by the function itself), 0 when the list
// adds it as usual. Only the field scene's chat list joins rows.
int32_t JoinChatLinkLines(SListBox* pList, SListBoxItem* pRow);
