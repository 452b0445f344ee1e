// Presses on link labels in the chat list and the preview they open: the snapshot item's tooltip in the
// field scene's shared tooltip panel, placed beside the chat list.
#pragma once

#include <cstdint>

struct ChatLinkRef;
struct ItemSlot;
class SGridControl;

// Any mouse message of the field scene (message, x, y): 1 when it took it.
int32_t OnChatLinkMouse(uint32_t uMessage, int32_t nX, int32_t nY);
// A left press at a screen point: 1 when a label was pressed.
int32_t HandleChatLinkClick(int32_t nX, int32_t nY);
// True with the link under the screen point.
bool HitTestChatLink(int32_t nX, int32_t nY, ChatLinkRef* pLink);
// True with the chat list's screen rectangle when the list is shown.
bool GetChatListRect(float* pLeft, float* pTop, float* pRight, float* pBottom);

// Opens the preview of a link's item and shows it.
void OpenChatLinkPreview(int32_t nLinkId, const ItemSlot& rItem);
// Builds the tooltip of the shown item when needed and places the panel.
void ShowChatLinkPreview();
// Closes the preview, open or not, and hides the tooltip panel.
void HideChatLinkPreview();
// Closes the preview when it is open: 1 when it was open (Escape is then used up), else 0.
int32_t CloseChatLinkPreview();
// After every field-scene mouse event: shows the open preview again when a hover tooltip hid the panel.
void RestoreChatLinkPreview();
// Every frame: forgets the preview without a field scene or panel, else shows it again when hidden.
void KeepChatLinkPreview();
// Forgets that the preview is open without touching the panel (the link feature was reset).
void ForgetChatLinkPreview();

// Marks the preview open on a snapshot without building or placing its tooltip, for checks of the tooltip's
// own lines; pGrid is taken as the preview's grid until a call with null.
// test seam: tests put their own in place
void SetChatLinkPreviewState(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue,
                             SGridControl* pGrid);

bool IsChatLinkPreviewOpen();
int32_t GetChatLinkPreviewLinkId();
// The one-cell grid the preview's tooltip is built through (null before the first preview), and the kind
// and value of the shown snapshot (kinds 3 and 4 make a companion tooltip).
SGridControl* GetChatLinkPreviewGrid();
const ItemSlot& GetChatLinkPreviewItem();
int32_t GetChatLinkPreviewKind();
int32_t GetChatLinkPreviewValue();
