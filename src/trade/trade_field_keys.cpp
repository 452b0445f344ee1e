// The player shop's key in the field's character-key chain: 'b' is taken; a least form until the shop
// window's own key handling is built.
#include "field/field_scene.h"

bool KXFieldScene::OnPlayerShopKey(int32_t nChar, int32_t) {
    return nChar == 'b' || nChar == 'B';
}
