// The social windows' keys in the field's key-down and character-key chains: least forms until
// the windows are built.
#include "field/field_scene.h"

// The Guild Panel's key ('l') is taken; the panel is not built yet.
bool KXFieldScene::OnGuildKey(int32_t nChar, int32_t) {
    return nChar == 'l' || nChar == 'L';
}

// The lookup prompt opens nothing until the character lookup window is built.
void KXFieldScene::PromptCharacterLookup() {}
