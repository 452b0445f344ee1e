// The field input's services that the automatic hunting calls: the 3809 handler and the potion users
// (its click action is KXFieldScene::UseSelectedSkill, field_skill_use.cpp).
#include "fieldinput/field_hunt_services.h"

#include <cmath>
#include <numbers>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_grid_control.h"

namespace {

constexpr uint32_t kPotionGuardMs = 200;
constexpr int32_t kBagRows = 6;
constexpr int32_t kBagColumns = 5;
constexpr size_t kUseItemBytes = 36;

constexpr int16_t kHpPotions[] = {4097, 3431, 3322, 3477, 400, 401, 402, 403, 404, 428,
                                  429,  430,  431,  680,  681, 682, 683, 684, 685};
constexpr int16_t kMpPotions[] = {3323, 3472, 405, 406, 407, 408, 409, 432, 433,
                                  434,  435,  686, 687, 688, 689, 690, 691};

template <size_t N> bool Listed(const int16_t (&a)[N], int32_t nCode) {
    for (int16_t c : a) {
        if (c == nCode) {
            return true;
        }
    }
    return false;
}

// The first potion of the list in the bags (rows, then columns), used with 883.
template <size_t N> bool UseFirstPotion(KXFieldScene& rScene, const int16_t (&aCodes)[N]) {
    if (rScene.m_pMyHuman == nullptr || g_pObjectManager == nullptr) {
        return false;
    }
    for (int32_t page = 0; page < kFieldBagPages; ++page) {
        SGridControl* pGrid = rScene.m_apBagGrids[page];
        for (int32_t row = 0; pGrid != nullptr && row < kBagRows; ++row) {
            for (int32_t col = 0; col < kBagColumns; ++col) {
                SGridControlItem* pItem = pGrid->PickItemAt(col, row);
                if (pItem == nullptr || pItem->GetItem() == nullptr || !Listed(aCodes, pItem->GetItemCode())) {
                    continue;
                }
                const uint32_t now = GetGameTimeNow();
                if (rScene.m_nLastItemUseTime != 0 && now - rScene.m_nLastItemUseTime < kPotionGuardMs) {
                    return false;
                }
                uint8_t m[kUseItemBytes] = {};
                SetMsgU16(m, 0, uint16_t(kUseItemBytes));
                SetMsgType(m, MSG_UseItem);
                SetMsgId(m, static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId));
                SetMsgU32(m, 12, 1);
                SetMsgU32(m, 16,
                          static_cast<uint32_t>(page * kBagPageSlots + pItem->m_nRow * kBagColumns + pItem->m_nColumn));
                SetMsgU16(m, 28, static_cast<uint16_t>(rScene.m_pMyHuman->m_fX));
                SetMsgU16(m, 30, static_cast<uint16_t>(rScene.m_pMyHuman->m_fZ));
                SendGameMessage(m, int(kUseItemBytes));
                rScene.m_nLastItemUseTime = StampNotZero(now);
                return true;
            }
        }
    }
    return false;
}

} // namespace

int OnReceiveFieldTimer3809(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kFieldTimer3809Bytes)) {
        return 1;
    }
    const auto v = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    g_nSummonRecastMs = v < 2 ? v : static_cast<int32_t>(static_cast<int64_t>(v) * 700);
    return 1;
}

bool KXFieldScene::UseHpPotion() {
    return UseFirstPotion(*this, kHpPotions);
}

bool KXFieldScene::UseMpPotion() {
    return UseFirstPotion(*this, kMpPotions);
}
