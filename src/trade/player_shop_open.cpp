// Opening a player's shop from a click on its owner: only the asked shop is kept until the window's
// opening is built.
#include "field/field_scene.h"

void KXFieldScene::OpenPlayerShop(int32_t nOwnShop) {
    m_nOpenedPlayerShop = nOwnShop;
}
