// The least of KXFieldScene::ShowPlayerShop: shows or hides the player shop panel by its control id. The sale
// slots and the shop window's other rules come with the player shop's issue.
#include "field/field_scene.h"
#include "ui/s_control_container.h"

namespace {
constexpr int32_t kPlayerShopPanelId = 6000011;
} // namespace

void KXFieldScene::ShowPlayerShop(int32_t nShow, int32_t) {
    if (SControl* p = m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kPlayerShopPanelId) : nullptr) {
        p->SetVisible(nShow != 0 ? 1 : 0);
    }
}
