// The social windows' control ids: each window's id-range test.
#include "field/field_scene.h"

namespace {
// Both ends belong to the range, so Within(n, 61200, 61249) accepts 50 ids.
constexpr bool Within(int32_t n, int32_t nFirst, int32_t nLast) {
    return n >= nFirst && n <= nLast;
}
} // namespace

bool KXFieldScene::IsTitlesControl(int32_t n) {
    return Within(n, 61200, 61249);
}
// The guild owns two separate blocks; 62411 lies past the second one and belongs to
// IsActivityCenterControl.
bool KXFieldScene::IsGuildControl(int32_t n) {
    return Within(n, 61300, 61349) || Within(n, 62300, 62379);
}
bool KXFieldScene::IsActivityCenterControl(int32_t n) {
    return Within(n, 61950, 62079) || n == 62411;
}
bool KXFieldScene::IsFriendsControl(int32_t n) {
    return Within(n, 61900, 61949);
}
bool KXFieldScene::IsDollRankingControl(int32_t n) {
    return Within(n, 63190, 63191);
}
bool KXFieldScene::IsCharacterLookupControl(int32_t n) {
    return Within(n, 63120, 63169);
}
bool KXFieldScene::IsWorldBossControl(int32_t n) {
    return Within(n, 62150, 62199) || Within(n, 62601, 62610);
}
// The first block begins right after the world boss's last id, 62610. No two tests here share an
// id, so a control matches at most one window.
bool KXFieldScene::IsPartyBoardControl(int32_t n) {
    return Within(n, 62611, 62649) || n == 62699 || Within(n, 62780, 62787);
}
bool KXFieldScene::IsHelpDeskControl(int32_t n) {
    return Within(n, 62930, 62945);
}
