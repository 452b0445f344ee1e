// The social windows' keys in the field's key-down and character-key chains: least forms until
// the windows are built.
#include "field/field_scene.h"

// The lookup prompt opens nothing until the character lookup window is built.
void KXFieldScene::PromptCharacterLookup() {}
