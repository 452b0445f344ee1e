// Least forms of the character lookup window until the window is built: nothing is open, so there is
// nothing to close but the preview; each lookup answer refreshes the preview of the found character.
#include "field/field_scene.h"
#include "trade/inspect_preview.h"
#include "trade/preview_slots.h"

bool KXFieldScene::IsCharacterLookupWindowOpen() {
    return false;
}
void KXFieldScene::CloseCharacterLookupWindow() {
    ResetInspectionPreview();
}
int32_t KXFieldScene::OnReceiveCharacterLookup(const uint8_t* pMessage) {
    // The dispatcher passes only answers of exactly kCharacterLookupSize bytes.
    ShowInspectionPreview(pMessage);
    return 1;
}
