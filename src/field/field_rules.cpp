// Small field rules: mount food, slot ranges, move pacing, the leave-for-reconnect request and the quest
// tracker below the affect icons.
#include "field/field_rules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/pet_bits.h"
#include "ui/s_control.h"
#include "ui/s_text.h"

int32_t g_nMovePacing = 0;
// Neither control is owned here. The field scene's destructor nulls these pointers when they point
// into its own controls, so they may be null at any call.
SControl* g_pQuestTrackerPanel = nullptr;
SControl* g_pQuestTrackerList = nullptr;
float g_fQuestTrackerBaseY = 0.0f;

namespace {

// One row of the mount food table: inclusive mount code ranges (a second range of 0..-1 is empty) and the
// foods of the row (a second food of 0 is none).
struct MountFoodRow {
    // A range whose first code is above its last matches nothing: no code is both at least 1 and
    // at most 0.
    uint16_t wFirstA, wLastA, wFirstB, wLastB, wFirstC, wLastC;
    uint16_t wFoodA, wFoodB;
};

// The first row that matches the mount decides, so ranges of different rows must not overlap.
// Mount 2340 lies in 2336..2345 and takes food 2426 or 3373.
constexpr MountFoodRow kMountFoodRows[] = {
    {2330, 2330, 2360, 2360, 1, 0, 2420, 0},          {2331, 2331, 2361, 2361, 1, 0, 2421, 3368},
    {2332, 2332, 2362, 2362, 1, 0, 2422, 3369},       {2333, 2333, 2363, 2363, 1, 0, 2423, 3370},
    {2334, 2334, 2364, 2364, 1, 0, 2424, 3371},       {2335, 2335, 2365, 2365, 1, 0, 2425, 3372},
    {2336, 2345, 2366, 2375, 2960, 2999, 2426, 3373}, {2346, 2346, 2376, 2376, 1, 0, 2436, 3383},
    {2347, 2347, 2377, 2377, 1, 0, 2437, 3384},       {2348, 2348, 2378, 2378, 1, 0, 2438, 3465},
    {2349, 2349, 2379, 2379, 1, 0, 2427, 3374},       {2350, 2350, 2380, 2380, 1, 0, 2428, 3375},
    {2351, 2353, 2381, 2383, 1, 0, 2429, 3376},       {2354, 2356, 2384, 2386, 1, 0, 2430, 3377},
    {2357, 2357, 2387, 2387, 1, 0, 2426, 3373},       {2358, 2358, 2388, 2388, 1, 0, 2429, 3376},
    {2359, 2359, 2389, 2389, 1, 0, 2439, 3466},
};

constexpr bool InRange(uint16_t w, uint16_t wFirst, uint16_t wLast) {
    return w >= wFirst && w <= wLast;
}

// Indexed by place; IsValidItemSlot takes its upper limit for the place from this table's length.
constexpr int32_t kPlaceSlotCounts[] = {20, 120, 160};

constexpr uint32_t kMovePacingAdd = 20;
constexpr uint32_t kMoveIntervalMax = 1000;

constexpr uint16_t kMsgLeaveGame = 942;
// The 12-byte header plus four bytes that are left zero.
constexpr int kMsgLeaveGameSize = 16;

// Design pixels of a time text line and of the gap kept below the lowest icon.
constexpr float kAffectTextLine = 16.0f;
constexpr float kTrackerGap = 4.0f;

} // namespace

bool IsFoodForMount(uint16_t wMountCode, uint16_t wFoodCode) {
    // An extra mount is settled here and never reaches the table. The entries are compared by
    // address, so the food must lead to the very entry of the mount.
    if (const ExtraMountEntry* pMount = GetExtraMountEntry(wMountCode)) {
        return FindExtraMountEntryForm1(wFoodCode) == pMount;
    }
    for (const MountFoodRow& r : kMountFoodRows) {
        if (InRange(wMountCode, r.wFirstA, r.wLastA) || InRange(wMountCode, r.wFirstB, r.wLastB) ||
            InRange(wMountCode, r.wFirstC, r.wLastC)) {
            // The zero test keeps food code 0 from matching a row without a second food, such as
            // that of mount 2330.
            return wFoodCode == r.wFoodA || (r.wFoodB != 0 && wFoodCode == r.wFoodB);
        }
    }
    return false;
}

const ExtraMountEntry* FindExtraMountEntryForm1(int32_t nCode) {
    return FindExtraMountEntry(nCode, 1);
}

bool IsValidItemSlot(int32_t nPlace, int32_t nSlot) {
    // The place is checked first because it indexes the table below.
    if (nPlace < 0 || nPlace >= int32_t(std::size(kPlaceSlotCounts))) {
        return false;
    }
    return nSlot >= 0 && nSlot < kPlaceSlotCounts[nPlace];
}

uint32_t GetMoveRepeatInterval() {
    // A pacing of 500 gives 520 and 979 gives 999; 980 would reach 1000 and falls through to the
    // maximum, as do zero and negative values.
    if (g_nMovePacing > 0 && g_nMovePacing + int32_t(kMovePacingAdd) < int32_t(kMoveIntervalMax)) {
        return static_cast<uint32_t>(g_nMovePacing) + kMovePacingAdd;
    }
    return kMoveIntervalMax;
}

// Saves the own position, stamps the leave time, then sends. Without an own character the saved
// position stays as it was and the message carries id 0.
void KXFieldScene::SendLeaveForReconnect() {
    uint16_t wOwnId = 0;
    if (m_pMyHuman != nullptr) {
        // The fraction is dropped, not rounded: 2100.7 is kept as 2100.
        g_nReconnectSavedX = static_cast<int16_t>(static_cast<int32_t>(m_pMyHuman->m_fX));
        g_nReconnectSavedY = static_cast<int16_t>(static_cast<int32_t>(m_pMyHuman->m_fZ));
        // The server's id of the own character (the node id of a scene object is 0xFFFF).
        wOwnId = static_cast<uint16_t>(m_pMyHuman->m_nValue);
    }
    // Stamped before the socket is looked at, so the time is set even when nothing can be sent.
    m_nReconnectLeaveTime = StampNotZero(GetGameTimeNow());
    uint8_t abyMessage[kMsgLeaveGameSize] = {};
    MsgHeader header{};
    header.m_wSize = kMsgLeaveGameSize;
    header.m_wType = kMsgLeaveGame;
    header.m_wId = wOwnId;
    std::memcpy(abyMessage, &header, sizeof(header));
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(abyMessage, kMsgLeaveGameSize);
    }
}

// Works from the base y rather than the panel's present y, so repeated calls do not add up and the
// panel returns once the icons are gone.
void PlaceQuestTrackerBelowAffects(SControl* const* apIcons, SText* const* apTexts, int32_t nCount) {
    if (g_pQuestTrackerPanel == nullptr || g_pQuestTrackerList == nullptr) {
        return;
    }
    const float fLeft = g_pQuestTrackerPanel->m_fX + g_pQuestTrackerList->m_fX;
    const float fRight = fLeft + g_pQuestTrackerList->m_fWidth;
    const float fTop = g_fQuestTrackerBaseY + g_pQuestTrackerList->m_fY;
    // Zero stands for no overlapping icon found.
    float fLowest = 0.0f;
    for (int32_t i = 0; i < nCount; ++i) {
        SControl* pIcon = apIcons != nullptr ? apIcons[i] : nullptr;
        if (pIcon == nullptr || pIcon->m_bVisible == 0 || pIcon->m_fWidth <= 0.0f) {
            continue;
        }
        const Vector2 vOffset = GetAncestorOffset(pIcon);
        const float fX = vOffset.x + pIcon->m_fX;
        // Touching edges count as overlap. With a list from 100 to 300, an icon at 60 of width 30
        // ends at 90 and is passed over; one at 80 ends at 110 and counts.
        if (fX > fRight || fX + pIcon->m_fWidth < fLeft) {
            continue;
        }
        fLowest = std::max(fLowest, vOffset.y + pIcon->m_fY + pIcon->m_fHeight);
        SText* pText = apTexts != nullptr ? apTexts[i] : nullptr;
        if (pText != nullptr && pText->m_bVisible != 0) {
            // The sprite's y is used as it stands, without the ancestor offset that the icon's y
            // needs.
            fLowest = std::max(fLowest, pText->m_aLineSprites[0].m_fY + kAffectTextLine * g_fRenderScaleY);
        }
    }
    float fShift = 0.0f;
    if (fLowest > 0.0f) {
        // With scale 1 and the list top at 100, a lowest edge of 130 shifts the panel by 34; an
        // edge of 90 would give -6, which is held at 0 so the panel never rises above its base.
        fShift = std::max(0.0f, fLowest + kTrackerGap * g_fRenderScaleY - fTop);
    }
    g_pQuestTrackerPanel->m_fY = g_fQuestTrackerBaseY + fShift;
}
