// KXFieldScene::OnDropListArrowKey: the drop list's arrow keys.
#include "field/field_scene.h"
#include "ui/s_list_box.h"

namespace {

constexpr int32_t kDropListListId = 478472;
constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyDown = 0x28;

} // namespace

int32_t KXFieldScene::OnDropListArrowKey(int32_t nKey, int32_t nSelection) {
    if ((nKey != kKeyUp && nKey != kKeyDown) || m_pControlContainer == nullptr) {
        return 0;
    }
    auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kDropListListId));
    if (pList == nullptr || pList->GetItemCount() == 0) {
        return 0;
    }
    int32_t nNext = nKey == kKeyUp ? nSelection - 1 : nSelection + 1;
    if (nNext < 0 || nNext >= pList->GetItemCount()) {
        nNext = 0;
    }
    pList->m_nSelectedIndex = nNext;
    return 1;
}
