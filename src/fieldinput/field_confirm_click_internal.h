// What the confirm box's rows share: the confirmation in hand, the row table's shape, the own ids and the
// small senders; the rows with more to do than one request live in field_confirm_click_rows.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fieldinput/field_confirm_click_messages.h"

class KXFieldScene;

namespace confirmclick {

// The request code, the box's target value and the game time of the OK.
struct Args {
    KXFieldScene* pScene = nullptr;
    int32_t nCode = 0;
    int32_t nValue = 0;
    uint32_t now = 0;
    uint16_t High() const { return uint16_t(uint32_t(nValue) >> 16); }
    uint16_t Low() const { return uint16_t(uint32_t(nValue) & 0xFFFFu); }
};

struct Row {
    int32_t nFirst;
    int32_t nLast;
    int32_t (*pfnAct)(const Args& a);
};

void Report(const char* szHandler, int32_t nCode);
uint16_t OwnObjectId(const KXFieldScene& r);
uint16_t OwnClientId();
// Through the paced sender, or straight through the main socket (no pacing).
void Send(void* pMessage, size_t uSize);
void SendDirect(void* pMessage, size_t uSize);
// A table text in the message panel for 2000 ms.
void ShowNotice(KXFieldScene& r, const char* szText);
void HideControl(KXFieldScene& r, int32_t nId);

int32_t Act631(const Args& a);
int32_t ActPartyJoin(const Args& a);
int32_t ActTrade(const Args& a);
int32_t ActSkill83(const Args& a);
int32_t ActBagItemRequest(const Args& a);
int32_t ActBagItemMove(const Args& a);
int32_t ActRoomForItem(const Args& a);
int32_t ActDropList(const Args& a);
int32_t ActTargetRequest(const Args& a);
int32_t ActPartyRequest(const Args& a);

} // namespace confirmclick
