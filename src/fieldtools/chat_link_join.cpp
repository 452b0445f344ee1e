// JoinChatLinkLines. No chat window exists yet, so no list is the field scene's chat list and every row is
// left to its list.
#include "fieldtools/chat_link_join.h"

int32_t JoinChatLinkLines(SListBox* pList, SListBoxItem* pRow) {
    (void)pList;
    (void)pRow;
    return 0;
}
