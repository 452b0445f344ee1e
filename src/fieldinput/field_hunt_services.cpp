// The field input's services that the automatic hunting calls: the 3809 handler (the potion users live with
// the potion keys' own, field_item_use.cpp; its click action is KXFieldScene::UseSelectedSkill,
// field_skill_use.cpp).
#include "fieldinput/field_hunt_services.h"

#include "core/message_check.h"
#include "core/msg_header.h"
#include "field/field_scene.h"

int OnReceiveFieldTimer3809(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kFieldTimer3809Bytes)) {
        return 1;
    }
    const auto v = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    g_nSummonRecastMs = v < 2 ? v : static_cast<int32_t>(static_cast<int64_t>(v) * 700);
    return 1;
}
