// The field scene's per-frame values for the render device: the ping shown in the frame-rate line.
#include "field/field_frame_values.h"

#include "core/scene_interface.h"
#include "field/field_ping.h"
#include "platform/base/clock.h"

int32_t g_nDarkLightRequest = 0;

int32_t GetPingMs() {
    const PingState& s = g_PingState;
    if (s.m_nMeasured < 0 || g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return -1;
    }
    if (s.m_uPendingStamp != 0) {
        const uint32_t uWaited = plat::timeGetTime() - s.m_uPendingStamp;
        // A stalled connection shows a growing value.
        if (uWaited >= kPingStallMs && uWaited > static_cast<uint32_t>(s.m_nMeasured)) {
            return static_cast<int32_t>(uWaited);
        }
    }
    return s.m_nMeasured;
}
