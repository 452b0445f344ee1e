// The field start's build hooks of the casino and mini-game windows: least forms until each table is
// built.
#include "casino/casino_result_banner.h"
#include "field/field_scene.h"
#include "ui/s_control_container.h"

// The rules and history windows come later; the result banner is already built here, as their last step.
void KXFieldScene::BuildCasinoRulesWindow() {
    BuildCasinoResultBanner(m_pControlContainer.get());
}
void KXFieldScene::BuildGambleRankingWindow() {}
void KXFieldScene::BuildSicBoWindow() {}
void KXFieldScene::BuildRouletteWindow() {}
void KXFieldScene::BuildBlackjackWindow() {}
void KXFieldScene::BuildBaccaratWindow() {}
void KXFieldScene::BuildHiLoWindow() {}
void KXFieldScene::BuildHorseRaceWindow() {}
void KXFieldScene::BuildGachaWindow() {}
