// The linked-item preview that a click on a chat link opens over the chat list.
#pragma once

#include <cstdint>

struct ItemSlot;

// Opens the preview of a link's item (the tooltip drawing joins it with the preview's own work).
void OpenChatLinkPreview(int32_t nLinkId, const ItemSlot& rItem);
// Closes the preview, open or not.
void HideChatLinkPreview();
// Closes the preview when it is open: 1 when it was open (Escape is then used up), else 0.
int32_t CloseChatLinkPreview();
// Closes the preview when the panel that shows it has been hidden; the field mouse handler runs it as it
// returns.
void CloseChatLinkPreviewWhenHidden();
// A press on an item link of the chat lines (mouse message, x, y): 1 when it took the message.
int32_t OnChatLinkMouse(uint32_t uMessage, int32_t nX, int32_t nY);
