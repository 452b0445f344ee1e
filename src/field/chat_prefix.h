// The field scene's chat prefix: "-", "=", "@", "--", "@@" or empty, chosen by the chat line's first
// characters and put in front of the chat text the field scene sends. It lives in the field scene
// (KXFieldScene::m_szChatPrefix); outside the field scene there is none.
#pragma once

constexpr int kChatPrefixBufferBytes = 32;

// Keeps the text, cut to the buffer, in the current scene's prefix; null clears it. Nothing without a scene
// that has one.
void SetChatPrefix(const char* szPrefix);
// The current scene's prefix; "" without one.
// test seam: lets tests read the kept prefix
const char* GetChatPrefix();
