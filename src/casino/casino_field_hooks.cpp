// The field start's build hooks of the casino and mini-game windows: least forms until each table is
// built. The Tui Tong Zi hook keeps its window (61100, or null) for the three buttons that go on it.
#include "casino/casino_result_banner.h"
#include "field/field_scene.h"
#include "ui/s_control_container.h"

namespace {
constexpr int32_t kTuiTongZiWindowId = 61100;
} // namespace

void KXFieldScene::BuildTuiTongZiWindow() {
    m_pTuiTongZiWindow =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kTuiTongZiWindowId) : nullptr;
    if (m_pTuiTongZiWindow != nullptr) {
        m_pTuiTongZiWindow->SetVisible(0);
    }
}

// The rules and history windows come later; the result banner is already built here, as their last step.
void KXFieldScene::BuildCasinoRulesWindow() {
    BuildCasinoResultBanner(m_pControlContainer.get());
}
void KXFieldScene::BuildGambleRankingWindow() {}
void KXFieldScene::BuildSlotMachineWindow() {}
void KXFieldScene::BuildSicBoWindow() {}
void KXFieldScene::BuildRouletteWindow() {}
void KXFieldScene::BuildBaccaratWindow() {}
void KXFieldScene::BuildHiLoWindow() {}
void KXFieldScene::BuildHorseRaceWindow() {}
void KXFieldScene::BuildGachaWindow() {}
