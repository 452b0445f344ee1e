// The per-frame update's steps that do nothing yet; each moves to its own file when it is filled.
#include "field/field_scene.h"

// guild emblems

// recovery, death return, loaded-map flag, keep-alive

// affect icons, timers and countdowns
void KXFieldScene::UpdateAffectIcons(uint32_t) {}
void KXFieldScene::UpdatePrizeCountdown(uint32_t) {}
void KXFieldScene::UpdateAnnounceTimeout(uint32_t) {}
void KXFieldScene::UpdateNewsLines(uint32_t) {}
void KXFieldScene::UpdatePointButtonRepeat(uint32_t) {}
void KXFieldScene::UpdateTimedHudText(uint32_t) {}
void KXFieldScene::UpdateAffectTimers(uint32_t) {}
void KXFieldScene::UpdateScreenFade(uint32_t) {}
void KXFieldScene::UpdateChatAutoClear(uint32_t) {}
void KXFieldScene::UpdateEventCountdown(uint32_t) {}

// zones and field music

// sky, weather and ambient effects

// fixed field objects near the player

// minimap and position display
void KXFieldScene::UpdateCompass() {}
void KXFieldScene::UpdateMinimapMarks() {}
void KXFieldScene::UpdatePositionText() {}

// own movement, automatic attack, portals
void KXFieldScene::UpdateDestinationMarker() {}
void KXFieldScene::UpdateOwnMovement(uint32_t) {}
void KXFieldScene::UpdateAutoAttack(uint32_t) {}
int32_t KXFieldScene::UpdatePortals(uint32_t) {
    return 0;
}

// flight travel
void KXFieldScene::UpdateFlightTravel(uint32_t) {}

// automatic hunting
void KXFieldScene::UpdateAutoHunt() {}
