// FlattenChatLinks: a chat text as plain text for a chat bubble.
#pragma once
#include <cstddef>

// A chat bubble's text in place (uSize bytes; the last one always ends it): an unfinished code at the end is
// dropped, the codes become their labels, and the result is cut to uSize - 1 bytes before a double-byte
// character that would not fit. Bubbles show labels without colours.
void FlattenChatLinks(char* szText, size_t uSize);
