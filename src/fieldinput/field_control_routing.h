// The field scene's control-event routing: the feature windows' chain in the order it is asked, and a
// probe that names every handler the routing calls (tests watch the order through it).
#pragma once
#include <cstdint>
#include <span>

class KXFieldScene;

struct FeatureControlRow {
    bool (*pfnIsControl)(int32_t nControlId);
    int32_t (KXFieldScene::*pfnOnControl)(int32_t nControlId);
    const char* szName;
};
// test seam: lets tests check the chain's order
std::span<const FeatureControlRow> GetFeatureControlChain();

// Events are dropped this long after the leave-game message or a pending action.
constexpr uint32_t kControlLockMs = 6000;
// The page code the field scene gives the last control route.
constexpr int32_t kFieldHudLockPage = 30000;
constexpr int32_t kImeToggleButtonId = 4628;
constexpr int32_t kHelpDeskButtonId = 65795;
constexpr int32_t kHelpDeskTicketId = 62945;

// Called with the handler's name and the id it is given, before the routing calls it; null: none.
using ControlRouteProbe = void (*)(const char* szHandler, int32_t nControlId);
// test seam: lets tests record the handler a control reached
ControlRouteProbe SetControlRouteProbe(ControlRouteProbe pfnProbe);
