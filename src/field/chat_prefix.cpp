// The field scene's chat prefix.
#include "field/chat_prefix.h"

#include <cstring>

char g_szChatPrefix[kChatPrefixCapacity] = {};

void SetChatPrefix(const char* szPrefix) {
    std::memset(g_szChatPrefix, 0, sizeof(g_szChatPrefix));
    if (szPrefix != nullptr) {
        std::strncpy(g_szChatPrefix, szPrefix, sizeof(g_szChatPrefix) - 1);
    }
}
