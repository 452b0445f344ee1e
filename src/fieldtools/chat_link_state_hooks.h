// What the link state asks of the chat link rows and the preview: the held-back chat row and the kept
// preview. The rows and the preview build these; least bodies stand in until they do.
#pragma once
#include <cstdint>

// Adds the held-back chat row to the chat list, if any.
void FlushPendingChatLinkText();
// Forgets the held-back chat row (its text, its list and its continuation mark).
void ClearPendingChatLinkText();
// Every live chat link row recolours its segments of this link.
void RefreshChatLinkLineColors(int32_t nLinkId);
// Clears the preview's open flag; the tooltip panel is left as it is.
void ForgetChatLinkPreview();
// Keeps the open preview shown each frame (forgets it when its panel is gone).
void KeepChatLinkPreview();
