// The small windows' controls: the ids the routing hands them, the requests they send (codes, sizes) and
// the field object panel's amount step, shared by the handlers and their tests.
#pragma once
#include <cstddef>
#include <cstdint>

class KXFieldScene;

namespace windowcontrols {

// Quest notice window.
constexpr int32_t kQuestNoticeRequestId = 177561;
constexpr int32_t kQuestNoticeAcceptId = 177562;
constexpr int32_t kQuestNoticeCancelId = 177563;
constexpr int32_t kQuestNoticeHideId = 177569;
constexpr int32_t kQuestNoticeExtraToggleId = 177570;
constexpr uint16_t kMsgMissionRequest = 840;
constexpr uint16_t kMissionRequestSize = 16;
constexpr uint16_t kMsgMissionAccept = 841;
constexpr uint16_t kMissionAcceptSize = 16;

// Field object panel: the amount buttons and their steps, the exchange request.
struct AmountStep {
    int32_t nControlId;
    int32_t nStep;
};
constexpr AmountStep kFieldObjectAmountSteps[] = {{6402, -10000}, {6403, -1000}, {6404, 10000}, {6405, 1000}};
constexpr int32_t kFieldObjectAmountMin = 1000;
constexpr int32_t kFieldObjectAmountMax = 100000;
constexpr uint16_t kMsgFieldRequest702 = 702;
constexpr uint16_t kFieldRequest702Size = 20;
constexpr uint16_t kMsgFieldRequest1650 = 1650;
constexpr uint16_t kFieldRequest1650Size = 248;

// Teleport list window.
constexpr int32_t kTeleportRowsId = 12545;
constexpr int32_t kTeleportOkId = 12546;
constexpr int32_t kTeleportCancelId = 12547;
constexpr int32_t kTeleportHideId = 12549;
constexpr uint16_t kMsgUseItem = 883;
constexpr uint16_t kUseItemSize = 36;
// The waiting item-use request: its type, the word that marks it waiting, source kind, bag slot, row + 1.
constexpr size_t kPendingUseType = 4;
constexpr size_t kPendingUseMark = 6;
constexpr size_t kPendingUseSource = 12;
constexpr size_t kPendingUseSlot = 16;
constexpr size_t kDeferredUseCellX = 28;
constexpr size_t kDeferredUseCellY = 30;
constexpr size_t kPendingUseRow = 32;

// Channel list and arena.
constexpr int32_t kChannelSwitchRequest = 7100;
constexpr uint16_t kArenaCommandSize = 124;

constexpr uint16_t kMaxSmallRequestBytes = 248;

// Clears wSize bytes and writes the header's size, type and id.
void StartRequest(uint8_t* p, uint16_t wSize, uint16_t wType, uint16_t wId);
// The own character's 16-bit id (0 without one).
uint16_t OwnHumanId(const KXFieldScene& rScene);
// The amount after a step: lowering stops at the minimum; raising needs the gold left over after the
// amount to cover the step (else the amount stays) and stops at the maximum.
int32_t StepFieldObjectAmount(int32_t nAmount, int32_t nGold, int32_t nStep);
bool CanRaiseFieldObjectAmount(int32_t nAmount, int32_t nGold, int32_t nStep);

} // namespace windowcontrols
