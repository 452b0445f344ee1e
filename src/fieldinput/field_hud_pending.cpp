// Least forms of the key-chain services the HUD buttons call until the key chain is built: the first potion
// of the bags (the hunting's potion search stands in for it).
#include "field/field_scene.h"

int32_t KXFieldScene::UseFirstHpPotion() {
    return UseHpPotion() ? 1 : 0;
}

int32_t KXFieldScene::UseFirstMpPotion() {
    return UseMpPotion() ? 1 : 0;
}
