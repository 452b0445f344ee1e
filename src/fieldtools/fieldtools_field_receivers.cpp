// The scroll macro's bookkeeping and the least bodies of the field tools' message receivers (each returns
// its row's result and does nothing until the window it fills is built).
#include "fieldtools/fieldtools_field_receivers.h"
#include "characters/kx_human.h"
#include "field/field_scene.h"
#include "fieldtools/item_roll_window.h"

float g_fScrollMacroX = 0.0f;
float g_fScrollMacroZ = 0.0f;
int32_t g_nScrollMacroRefreshPending = 0;

namespace {
constexpr uint8_t kItemRollLastBoxSlot = 99;
constexpr uint8_t kItemRollLastResultSlot = 19;
} // namespace

void KXFieldScene::RecordMacroPosition() {
    if (m_pMyHuman != nullptr) {
        g_fScrollMacroX = m_pMyHuman->m_afPosition[0];
        g_fScrollMacroZ = m_pMyHuman->m_afPosition[2];
    }
}

// The macro window is not built yet, so there is nothing shown to refresh.
void KXFieldScene::RefreshScrollMacroAfterMessage() {
    g_nScrollMacroRefreshPending = 0;
}

// The dispatcher guarantees the slot byte at +14.
bool ItemRollWindow::OnReceiveItemRoll3845(const uint8_t* pMessage) {
    return pMessage[14] <= kItemRollLastBoxSlot;
}
bool ItemRollWindow::OnReceiveItemRoll3846(const uint8_t* pMessage) {
    return pMessage[14] <= kItemRollLastResultSlot;
}

