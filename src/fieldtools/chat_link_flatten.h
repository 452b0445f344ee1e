// FlattenChatLinks: a chat text as plain text for a chat bubble.
#pragma once
#include <cstddef>

// The escape byte that opens a chat item link.
constexpr char kChatLinkEscape = 27;
// A link needs at least this many bytes after its escape byte to be whole.
constexpr size_t kChatLinkMinBytes = 12;

// In place, within uSize bytes (the text ends inside them): an unfinished link (fewer than 12 bytes after
// the last escape byte) is cut at its escape byte. Whole links are left as they are until the item-link
// format is known here.
void FlattenChatLinks(char* szText, size_t uSize);

// A chat bubble's text in place (uSize bytes, the text ends inside them): an unfinished code at the end is
// dropped, the codes become their labels, and the result is cut to uSize - 1 bytes before a double-byte
// character that would not fit. Bubbles show labels without colours.
void StripChatLinkCodes(char* szText, size_t uSize);
