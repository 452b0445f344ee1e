// Least forms until the chat item links exist: no line is a link command and no text holds a link label.
#include "fieldtools/chat_link_commands.h"

bool HandleChatLinkCommand(SEditableText*) {
    return false;
}

void EncodeChatLinks(SEditableText*) {}
