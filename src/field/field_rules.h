// Small field rules shared by the field core and the field start: mount food, the slot ranges of the three
// item places, the face code, the move pacing, and the quest tracker kept below the affect icons.
#pragma once
#include <cstdint>

#include "field/model_face_code.h"
#include "ui/s_reconnect_panel.h"

struct CharacterRecord;
struct ExtraMountEntry;
class SControl;
class SPanel;
class SText;

// Whether an item is food for a mount: an extra mount takes only its own entry's form-1 food; the other
// mounts follow the fixed table of mount rows and their foods.
bool IsFoodForMount(uint16_t wMountCode, uint16_t wFoodCode);
// The extra-mount entry whose form-1 (food) code is the code, or null.
const ExtraMountEntry* FindExtraMountEntryForm1(int32_t nCode);
// Place 0 (equipment) takes slots 0..19, 1 (bag) 0..119, 2 (storage) 0..159; any other place none.
bool IsValidItemSlot(int32_t nPlace, int32_t nSlot);

// The move pacing the server chose (100..900 ms), 0 until it sent one.
extern int32_t g_nMovePacing;
// The pacing plus 20 ms when that is below 1000, else 1000 ms (also while no pacing arrived).
uint32_t GetMoveRepeatInterval();

// The own position kept by the leave-for-reconnect request: the auto-reconnect state's saved position.
inline int16_t& g_nReconnectSavedX = g_AutoReconnect.m_nSavedX;
inline int16_t& g_nReconnectSavedY = g_AutoReconnect.m_nSavedY;

// The HUD quest tracker (panel 277551 with its list 177565) and the panel's y at the field start.
extern SControl* g_pQuestTrackerPanel;
extern SControl* g_pQuestTrackerList;
extern float g_fQuestTrackerBaseY;
// Moves the tracker panel down below the shown affect icons (and their time texts) that overlap its list
// horizontally, or back to its base y when none does. The two tables hold nCount entries each.
void PlaceQuestTrackerBelowAffects(SControl* const* apIcons, SText* const* apTexts, int32_t nCount);
