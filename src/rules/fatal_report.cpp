// Fatal faults of the character data: the player is told over the main window, which is then asked to close.
#include "rules/fatal_report.h"

#include "core/core_services.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"

void ReportFatalCharacterData(const char* szText) {
    plat::MessageBoxA(g_hwnd, szText, "Error", plat::kMB_OK | plat::kMB_SYSTEMMODAL);
    plat::PostMessage(g_hwnd, plat::WM_CLOSE, 0, 0);
}
