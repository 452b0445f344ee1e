// What the recovery after a reconnection asks of the hunting: the saved hunting settings to put back and
// the hunting to resume (set by the recovery messages, cleared by KXFieldScene::RestoreHuntAfterRecovery).
#pragma once
#include <cstdint>

extern uint8_t g_bMacroRestorePending;
extern uint8_t g_bMacroResumePending;
// From this recovery frame on the restore gives up and only clears the pending flags.
constexpr int32_t kHuntRestoreLastStep = 1500;
