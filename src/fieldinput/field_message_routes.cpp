// KXFieldScene::OnPacketEvent: the messages every scene takes first, then the field's own table from code
// to handler, then the HUD lock's hooks.
#include "core/msg_header.h"
#include "field/field_code_panel.h"
#include "field/field_scene.h"
#include "fieldinput/field_hunt_services.h"
#include "social/cash_honor_labels.h"

namespace {

struct FieldRoute {
    uint16_t wType;
    int32_t (KXFieldScene::*pfnHandler)(const uint8_t* pMessage);
};

constexpr FieldRoute kFieldRoutes[] = {
    {MSG_FieldFeature5269, &KXFieldScene::OnReceiveFieldFeature5269},
};

} // namespace

int KXFieldScene::OnPacketEvent(int32_t nType, const uint8_t* pMessage) {
    if (KXScene::OnPacketEvent(nType, pMessage) == 1) {
        return 1;
    }
    if (pMessage == nullptr || !IsCurrentScene()) {
        return 0;
    }
    const uint16_t wType = GetMsgType(pMessage);
    if (wType == MSG_FieldTimer3809) {
        return OnReceiveFieldTimer3809(pMessage);
    }
    for (const FieldRoute& r : kFieldRoutes) {
        if (r.wType == wType) {
            return (this->*r.pfnHandler)(pMessage);
        }
    }
    return OnReceiveHudLockStatus(pMessage);
}
