// The field scene's main windows that open and close each other: their control ids, the two screen places,
// and the small steps every member of the family shares (find, show, place, grid kinds, sound 51).
#pragma once
#include <cstdint>

#include "ui/item_tooltip.h"

class KXFieldScene;
class SControl;

// The item code the tooltip was built for; -1 makes the next hover rebuild it.
inline int32_t& g_nTooltipItemCode = g_nHoveredItemCode;

namespace windowfamily {

constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kSkillSellerPanelId = 65602;
constexpr int32_t kFieldObjectPanelId = 6400;
constexpr int32_t kHellStoreWindowId = 6185;
constexpr int32_t kHellStoreListId = 6201;
constexpr int32_t kHellStoreButtonFirst = 6193; // .. 6196
constexpr int32_t kEightSlotCombineWindowId = 65857;
constexpr int32_t kThreeSlotCombineWindowId = 6432;
constexpr int32_t kMissionWindowId = 86017;
constexpr int32_t kItemMixWindowId = 81921;
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kMapWindowId = 289;
constexpr int32_t kPartyWindowId = 475136;
constexpr int32_t kTeleportListWindowId = 12544;
constexpr int32_t kSystemMenuPanelId = 65879;
constexpr int32_t kTextEntryPanelId = 65885;
constexpr int32_t kTooltipFrameId = 258;
constexpr int32_t kPlayerShopWindowId = 6000011;
constexpr int32_t kObjectPanelGridId = 65555;
constexpr int32_t kOption307ButtonId = 307;
constexpr int32_t kWindowSound = 51;

// Places in design units of the 1024 x 768 layout.
constexpr float kLeftPlaceX = 287.0f;
constexpr float kLeftPlaceY = 35.0f;
constexpr float kBesidePlaceX = 514.0f;
constexpr float kBesidePlaceY = 0.0f;

// The bag grids' kinds while a window is open.
constexpr int32_t kGridKindNormal = 0;
constexpr int32_t kGridKindShop = 3;
constexpr int32_t kGridKindTrade = 7;
constexpr int32_t kGridKindObjectPanel = 8;
constexpr int32_t kGridKindCombine = 13;
constexpr int32_t kGridKindThreeSlot = 15;
constexpr int32_t kGridKindItemMix = 16;

// The scene's control of the id, null when the layout lacks it.
SControl* Find(KXFieldScene& rScene, int32_t nId);
bool IsShown(KXFieldScene& rScene, int32_t nId);
void SetShown(KXFieldScene& rScene, int32_t nId, int32_t nShow);
// Places a control at a design place (times the design-to-render factors).
void PlaceAtDesign(SControl* pControl, float fX, float fY);
void SetBagGridKinds(KXFieldScene& rScene, int32_t nKind);
// The cursor gives back the item it carries.
void GiveBackCarried();
void SetViewRightMargin(int32_t nMargin);
// Sound 51 when the sound manager exists and the sound is loaded.
void PlayWindowSound();
void SetButtonSelected(KXFieldScene& rScene, int32_t nId, int32_t nSelected);

} // namespace windowfamily
