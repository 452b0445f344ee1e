// What the two files of the HUD ids share: the action type, the second file's table and small helpers.
#pragma once
#include <cstdint>

class KXFieldScene;

namespace hudbuttons {

constexpr int32_t kHudChatInputId = 65671;
// An action's answer when it acted but leaves the event to the routing's later steps.
constexpr int32_t kHudNotTaken = -0x7FFFFFFF;
using HudAction = int32_t (*)(KXFieldScene& rScene, int32_t nControlId, int32_t nValue);

// The action of a tab, page, reconnect-panel or system-menu id, null for any other id.
HudAction FindHudPanelAction(int32_t nControlId);
// A 16-byte request with the own character's id and one value at +12, paced or straight on the socket.
void SendHudRequest(KXFieldScene& rScene, uint16_t wType, int32_t nValue, bool bDirect);
void AddChatListLine(KXFieldScene& rScene, const char* szText, uint32_t dwColour);
void ClearFocus(KXFieldScene& rScene);

} // namespace hudbuttons
