// The second password's keypad and the automatic re-entry of the character-select scene.
#include "scenes/select_char_scene.h"

int KXSelectCharScene::OnPasswordControl(int32_t, int32_t) {
    return 0;
}

int KXSelectCharScene::OnPasswordMouse(uint32_t, uint32_t, int32_t, int32_t) {
    return 0;
}

int KXSelectCharScene::OnPasswordPacket(int32_t, const uint8_t*) {
    return 0;
}

void KXSelectCharScene::RunAutomaticReentry(uint32_t) {}
