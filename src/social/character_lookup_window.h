// The character lookup window: one character's record (the inspect reply), its live details (4085), the
// worn slots with a refine summary, mount, wing and the turning preview; the lookup request 37162.
#pragma once
#include <cstddef>
#include <cstdint>

#include "social/character_lookup_messages.h"

class KXFieldScene;
class SControl;
class SFlatButton;
class SGridControl;
class SPanel;
class SText;

constexpr int32_t kLookupInputCode = 7500;
constexpr int32_t kLookupFirstSlot = 1;
constexpr int32_t kLookupLastSlot = 19;

struct CharacterLookupWindowState {
    uint8_t record[kInspectReplySize] = {};
    bool hasRecord = false;
    uint8_t reply[kCharacterLookupSize] = {};
    bool replyReceived = false;
    int32_t rankingKind = -1;
    int32_t rankingNumber = 0;
    char name[17] = {};

    SControl* pWindow = nullptr;
    SText* pStatus = nullptr;
    SFlatButton* apForms[2] = {};
    SText* pDate = nullptr;
    SText* pName = nullptr;
    SText* pLevel = nullptr;
    SText* apInfoLabels[6] = {};
    SText* apInfoValues[6] = {};
    SText* pEquipmentHeading = nullptr;
    SText* apEquipmentLabels[4] = {};
    SText* apEquipmentValues[4] = {};
    SFlatButton* pWhisper = nullptr;
    SFlatButton* pAddFriend = nullptr;
    SText* pMountName = nullptr;
    SText* apMountLabels[3] = {};
    SText* apMountValues[3] = {};
    SText* pWingName = nullptr;
    SText* apWingLabels[4] = {};
    SText* apWingValues[4] = {};
    // Indexed by slot number; entry 0 is unused.
    SText* apSlotLabels[kLookupLastSlot + 1] = {};
    SGridControl* apGrids[kLookupLastSlot + 1] = {};
    SPanel* apSlotFrames[kLookupLastSlot + 1] = {};
    SPanel* pPreview = nullptr;
    SText* pHint = nullptr;
    SFlatButton* apRotate[2] = {};
};
extern CharacterLookupWindowState g_CharacterLookupWindowState;

// The shown record takes the first 240 bytes of an inspect reply, opens the window when closed and
// refreshes it; false without a window or a record.
bool ShowCharacterLookup(KXFieldScene& rScene, const uint8_t* pRecord);
// The ranking list and place the next lookup shows (-1, 0: none).
void SetCharacterLookupRanking(int32_t nKind, int32_t nNumber);
// MSG_CharacterLookupRequest with the form selector (0, 3, 4) and the name cut to 15 bytes.
void SendCharacterLookupRequest(int32_t nSelector, const char* szName);
void RefreshCharacterLookup(KXFieldScene& rScene);
void PlaceCharacterLookupWindow();
uint32_t GetLookupRefineColour(int32_t nLevel);
// Design position of slot 1..19's cell; false for any other slot.
bool GetLookupSlotPosition(int32_t nSlot, float& fX, float& fY);
