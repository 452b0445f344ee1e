// KXFieldScene::OnDropListArrowKey: the up and down arrows move the mob list's choice.
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "ui/s_list_box.h"

namespace {

constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyDown = 0x28;

} // namespace

int32_t KXFieldScene::OnDropListArrowKey(int32_t nKey, int32_t nSelection) {
    if (nKey != kKeyUp && nKey != kKeyDown) {
        return 0;
    }
    auto* pList = dynamic_cast<SListBox*>(FindDropListControl(*this, kDropListMobListId));
    const int32_t nCount = pList != nullptr ? pList->GetItemCount() : 0;
    int32_t nNext = nKey == kKeyUp ? nSelection - 1 : nSelection + 1;
    // Down from the last row wraps to the first; up from the first stays there.
    if (nNext < 0 || nNext >= nCount) {
        nNext = 0;
    }
    SelectDropListMob(*this, nNext);
    return 1;
}
