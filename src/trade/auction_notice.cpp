// Least form of the auction opened from a pending auction notice until the auction house is built: no
// notice is ever pending, so the notice button goes on with its own action.
#include "field/field_scene.h"

bool KXFieldScene::OpenAuctionFromNotice() {
    return false;
}
