// The field scene's chat prefix, reached through the current scene.
#include "field/chat_prefix.h"

#include <cstring>

#include "core/scene_interface.h"

namespace {
// Asks the current scene for its prefix buffer on each call, so no pointer is kept across a scene
// change.
char* CurrentPrefixBuffer() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetChatPrefixBuffer() : nullptr;
}
} // namespace

void SetChatPrefix(const char* szPrefix) {
    char* pBuffer = CurrentPrefixBuffer();
    if (pBuffer == nullptr) {
        return;
    }
    std::memset(pBuffer, 0, kChatPrefixBufferBytes);
    if (szPrefix != nullptr) {
        // At most 31 bytes are copied, so the last zeroed byte still ends the text.
        std::memcpy(pBuffer, szPrefix, strnlen(szPrefix, kChatPrefixBufferBytes - 1));
    }
}

const char* GetChatPrefix() {
    const char* pBuffer = CurrentPrefixBuffer();
    return pBuffer != nullptr ? pBuffer : "";
}
