// The casino and mini-game windows' control ids: each window's id-range test.
#include "field/field_scene.h"

namespace {
// Sorts control ids into the casino and mini-game windows by testing fixed ranges, both ends
// included; no two windows' ranges overlap, so an id matches one window at most.
constexpr bool Within(int32_t n, int32_t nFirst, int32_t nLast) {
    return n >= nFirst && n <= nLast;
}
} // namespace

bool KXFieldScene::IsTuiTongZiControl(int32_t n) {
    return Within(n, 61100, 61140);
}
bool KXFieldScene::IsSlotMachineControl(int32_t n) {
    return Within(n, 61150, 61199);
}
bool KXFieldScene::IsSicBoControl(int32_t n) {
    return Within(n, 61410, 61459);
}
bool KXFieldScene::IsRouletteControl(int32_t n) {
    return Within(n, 61460, 61519);
}
bool KXFieldScene::IsBlackjackControl(int32_t n) {
    return Within(n, 61520, 61559);
}
bool KXFieldScene::IsBaccaratControl(int32_t n) {
    return Within(n, 61610, 61659);
}
bool KXFieldScene::IsHiLoControl(int32_t n) {
    return Within(n, 61660, 61709);
}
bool KXFieldScene::IsHorseRaceControl(int32_t n) {
    return Within(n, 61710, 61759);
}
// Has to cover the ids AddCasinoRulesButton hands out, 61762 to 61769.
bool KXFieldScene::IsCasinoRulesControl(int32_t n) {
    return Within(n, 61760, 61779);
}
// Has to cover the History buttons on the tables, 61570 to 61577.
bool KXFieldScene::IsCasinoHistoryControl(int32_t n) {
    return Within(n, 61560, 61579);
}
bool KXFieldScene::IsGambleRankingControl(int32_t n) {
    return Within(n, 61250, 61299);
}
// Two separate blocks belong here; an id between them, such as 62300, is refused.
bool KXFieldScene::IsGachaControl(int32_t n) {
    return Within(n, 62251, 62299) || Within(n, 62390, 62410);
}
