// The field scene's chat prefix: "-", "=", "@", "--", "@@" or empty, chosen by the chat line's first
// characters and put in front of the chat text the field scene sends.
#pragma once

constexpr int kChatPrefixCapacity = 3;

// NUL-terminated, at most two characters.
extern char g_szChatPrefix[kChatPrefixCapacity];

// Keeps at most the first two bytes of the text; null clears the prefix.
void SetChatPrefix(const char* szPrefix);
