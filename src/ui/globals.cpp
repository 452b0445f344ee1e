// Program-wide globals of the interface controls.
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/sprite_queue.h"

// Defines the shared interface state; g_nChatFocusMode is a reference to g_nChatLineLock, so both
// names read and write one integer and cannot hold different values.
int32_t g_nControlSerial = 0;
int32_t g_nDisplayMode = 1;
SCursor* g_pCursor = nullptr;
int32_t g_nSystemCursorMode = 0;
int32_t g_nChatLineLock = 0;
int32_t& g_nChatFocusMode = g_nChatLineLock;
SControl* g_aTopWindows[kTopWindowCount] = {};
ChildWindowPair g_aChildWindows[kChildWindowCount] = {};
TextSettleState g_TextSettle;
