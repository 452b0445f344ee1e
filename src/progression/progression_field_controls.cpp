// The progression windows' control ids: each window's id-range test.
#include "field/field_scene.h"
#include "progression/progression_services.h"

namespace {
// Recognises a window's controls by testing the id against one range with both ends included;
// these five ranges do not overlap, so 62149 belongs to the wing workshop alone and 62150 to none
// of them.
constexpr bool Within(int32_t n, int32_t nFirst, int32_t nLast) {
    return n >= nFirst && n <= nLast;
}
} // namespace

bool KXFieldScene::IsWingWorkshopControl(int32_t n) {
    return Within(n, 62100, 62149);
}
bool KXFieldScene::IsSkillFxControl(int32_t n) {
    return Within(n, 62200, 62249);
}
bool KXFieldScene::IsLoadoutControl(int32_t n) {
    return Within(n, 62650, 62696);
}
bool KXFieldScene::IsUpgradeGuideControl(int32_t n) {
    return Within(n, 62790, 62794);
}
bool KXFieldScene::IsEnchantControl(int32_t n) {
    return Within(n, 62520, 62599);
}
