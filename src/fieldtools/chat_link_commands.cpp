// Least form until the chat item links exist: no text holds a link label.
#include "fieldtools/chat_link_commands.h"

void EncodeChatLinks(SEditableText*) {}
