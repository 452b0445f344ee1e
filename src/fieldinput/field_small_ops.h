// The mount potion automation of the field's small operations.
#pragma once
#include <cstdint>

#include "field/field_scene.h"

class SGridControl;

// Uses the first mount HP potion found in the four bag pages (3315, 3316, 3317; the reverse order while the
// mount's life share is 9/31 or less) with MSG_UseItem, at most once in 10500 ms of rLastUse (0 never);
// true when a potion was used (rLastUse then becomes uNow).
bool UseMountHpPotion(KXFieldScene& rScene, SGridControl* const (&apBags)[kFieldBagPages], uint32_t uNow,
                      uint32_t& rLastUse);
// The same for a mount of the maximum HP and life share (31sts) given.
bool UseMountPotionForShare(KXFieldScene& rScene, int32_t nMaxHp, int nShare,
                            SGridControl* const (&apBags)[kFieldBagPages], uint32_t uNow, uint32_t& rLastUse);
// The hunting's record of its last mount potion (KXFieldScene::UseMountPotion), 0 none.
extern uint32_t g_dwLastMountPotionTime;
