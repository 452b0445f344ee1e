// The scroll macro's bookkeeping for every message past the scene base: the own position it keeps and the
// refresh of its window.
#include "fieldtools/fieldtools_field_receivers.h"
#include "characters/kx_human.h"
#include "field/field_scene.h"
#include "fieldtools/scroll_macro_window.h"

int32_t g_nScrollMacroRefreshPending = 0;

void KXFieldScene::RecordMacroPosition() {
    if (m_pMyHuman != nullptr) {
        g_nScrollMacroX = int32_t(m_pMyHuman->m_afPosition[0]);
        g_nScrollMacroZ = int32_t(m_pMyHuman->m_afPosition[2]);
    }
}

void KXFieldScene::RefreshScrollMacroAfterMessage() {
    g_nScrollMacroRefreshPending = 0;
    RefreshScrollMacroWindow();
}
