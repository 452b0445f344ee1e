// The chat input's item-link hooks on Enter: the link commands that take a line before it is sent, and the
// link labels turned into their codes just before a line is sent.
#pragma once

class SEditableText;

// True when the input's text was a link command and was handled (the line is then not sent).
bool HandleChatLinkCommand(SEditableText* pInput);
// Replaces the input's link labels by their link codes.
void EncodeChatLinks(SEditableText* pInput);
