// The point shop window's services that the older list panel calls. The window itself is built with the
// trade windows; until then opening logs a line and the refresh and page store have nothing to act on.
#include "field/field_scene.h"
#include "rules/client_log.h"

void KXFieldScene::OpenPointShopWindow() {
    WriteLogLine("Point shop window not built\r\n");
}

void KXFieldScene::RefreshPointShopWindow() {}

void KXFieldScene::OnReceivePointShopPage(const uint8_t*) {}
