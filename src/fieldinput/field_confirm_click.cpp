// KXFieldScene::OnClick: the confirm box's OK by request code, as one table of rows (code range, name,
// action). Rows send the request a code stands for, start a countdown of the timed commands or hand
// the confirmation to the window that owns it.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "fieldinput/field_confirm_click_internal.h"
#include "fieldinput/field_skill_use.h"
#include "rules/item_ability.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"

namespace confirmclick {

namespace {
// Null unless SetConfirmClickProbe has installed a probe; Report then does nothing.
ConfirmClickProbe g_pfnProbe = nullptr;

constexpr int32_t kGuildRequestWindowId = 640;
constexpr int32_t kPortalMapBit = 0x10;
constexpr int32_t kPortalRefusedText = 38;
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kLeaveForReturn = 2;
constexpr int32_t kMissionGiveUp = 0;
constexpr int kUseKindAbility = 38;
} // namespace

void Report(const char* szHandler, int32_t nCode) {
    if (g_pfnProbe != nullptr) {
        g_pfnProbe(szHandler, nCode);
    }
}

// Cut to 16 bits to fit the id field of the message header, and 0 while there is no own character.
uint16_t OwnObjectId(const KXFieldScene& r) {
    return r.m_pMyHuman != nullptr ? uint16_t(r.m_pMyHuman->m_nValue) : 0;
}

// Not interchangeable with OwnObjectId: the NPC talk request and the guild invitation reply carry
// this id in their header, while SendOne uses the object id.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// The size must be that of the whole message, header included, as both callers with a struct pass
// sizeof.
void Send(void* pMessage, size_t uSize) {
    SendGameMessage(static_cast<uint8_t*>(pMessage), int(uSize));
}

// Goes straight to the socket instead of through SendGameMessage. Without a socket the message is
// dropped silently.
void SendDirect(void* pMessage, size_t uSize) {
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(static_cast<uint8_t*>(pMessage), int(uSize));
    }
}

void ShowNotice(KXFieldScene& r, const char* szText) {
    if (r.m_pMessagePanel != nullptr) {
        // The text is set before the panel is shown, so the panel does not appear with the
        // previous message.
        r.m_pMessagePanel->ShowMessage(szText, kNoticeMs);
        r.m_pMessagePanel->Show(1, 1);
    }
}

void HideControl(KXFieldScene& r, int32_t nId) {
    if (r.m_pControlContainer == nullptr) {
        return;
    }
    if (SControl* p = r.m_pControlContainer->FindControl(nId)) {
        p->SetVisible(0);
    }
}

namespace {

// Clearing the whole object also clears any padding, so no stray stack bytes are sent. T has to be
// a plain struct beginning with the header, and its size must fit in 16 bits.
template <typename T> T Zeroed(uint16_t wType, uint16_t wId) {
    T m;
    std::memset(&m, 0, sizeof(m));
    m.m_header.m_wSize = uint16_t(sizeof(T));
    m.m_header.m_wType = wType;
    m.m_header.m_wId = wId;
    return m;
}

void SendOne(const Args& a, uint16_t wType, int32_t nValue) {
    auto m = Zeroed<MsgConfirmOneValue>(wType, OwnObjectId(*a.pScene));
    m.m_nValue = nValue;
    Send(&m, sizeof(m));
}

// The caller chooses the header id, because ActTalkNpc needs the client id where the other users
// pass the object id.
void SendTwo(const Args& a, uint16_t wType, int32_t nFirst, int32_t nSecond, uint16_t wId) {
    auto m = Zeroed<MsgConfirmTwoValues>(wType, wId);
    m.m_nFirst = nFirst;
    m.m_nSecond = nSecond;
    Send(&m, sizeof(m));
}

// Answers 0 when there is no object manager, and the guild requests are still sent with that 0.
int32_t GuildWord() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_wOwnGroupSign : 0;
}

// Shared by codes 10, 15, 58, 233 and 1742. The code itself is not sent: the message differs just
// by the box's argument, with 1 as the second value.
int32_t Act651One(const Args& a) {
    SendTwo(a, MSG_FieldRequest651, a.nValue, 1, OwnObjectId(*a.pScene));
    return 1;
}

// The counterpart of Act651One for codes 13, 51, 88 and 271, with 0 as the second value.
int32_t Act651Zero(const Args& a) {
    SendTwo(a, MSG_FieldRequest651, a.nValue, 0, OwnObjectId(*a.pScene));
    // Of the four codes that share this action, 51 alone also records the time of the click.
    if (a.nCode == 51) {
        a.pScene->m_dwLastClickActionTime = a.now;
    }
    return 1;
}

int32_t ActReturnPortal(const Args& a) {
    KXFieldScene& r = *a.pScene;
    r.m_nReturnPortalTime = StampNotZero(a.now);
    // The time and the pending flag are both set before the leave request goes out.
    r.m_bReturnPortalPending = 1;
    // The own character's second life-state word goes back to its reset value for the leave.
    if (r.m_pMyHuman != nullptr) {
        r.m_pMyHuman->m_nLifeState2 = 0;
    }
    SendOne(a, MSG_LeaveGame, kLeaveForReturn);
    return 1;
}

int32_t ActPortalRequest(const Args& a) {
    KXFieldScene& r = *a.pScene;
    r.EndPortalPrompt();
    // Takes the clock reading as it is, unlike the countdown times in this file, which pass
    // through StampNotZero.
    r.m_dwPortalRequestTime = a.now;
    // The position is cut towards zero to whole map units, so 120.9 reads the attribute at 120.
    // Without an own character the point (0, 0) is tested.
    const int nX = r.m_pMyHuman != nullptr ? int(r.m_pMyHuman->m_fX) : 0;
    const int nZ = r.m_pMyHuman != nullptr ? int(r.m_pMyHuman->m_fZ) : 0;
    // One bit of the attribute decides: 0x30 contains 0x10 and sends the request, while 0x2F does
    // not and shows the notice.
    if ((GetMapAttribute(nX, nZ) & kPortalMapBit) != 0) {
        SendOne(a, MSG_FieldRequest656, 0);
    } else {
        ShowNotice(r, GetStringById(kPortalRefusedText, ""));
    }
    if (g_bChatAlwaysOpen == 1) {
        r.FocusChatInputIfOpen();
    }
    // The box is hidden on both paths, after a request as well as after a refusal.
    if (r.m_pConfirmBox != nullptr) {
        r.m_pConfirmBox->SetVisible(0);
    }
    return 1;
}

int32_t ActConfirmedItem(const Args& a) {
    a.pScene->UseConfirmedItem(a.High(), a.Low());
    return 1;
}

int32_t ActTalkNpc(const Args& a) {
    // The NPC comes from the scene's m_nTalkNpcId, not from the box's argument, so that member
    // must still name the NPC the question was about.
    SendTwo(a, MSG_FieldRequest655, a.pScene->m_nTalkNpcId, 0, OwnClientId());
    return 1;
}

// Sends nothing by itself: it sets the flag and the start time and leaves the rest of the
// countdown to the scene.
int32_t ActTimedSkill(const Args& a) {
    a.pScene->m_bTimedSkillPending = 1;
    a.pScene->m_nTimedSkillTime = StampNotZero(a.now);
    return 1;
}

// Starts its countdown in the same way as ActTimedSkill, but with a state number in place of a
// flag.
int32_t ActRelocate(const Args& a) {
    a.pScene->m_nRelocateState = 1;
    a.pScene->m_nRelocateTime = StampNotZero(a.now);
    return 1;
}

int32_t ActShopBuy(const Args& a) {
    a.pScene->SendShopBuy(a.nValue);
    return 1;
}

int32_t ActGuild652(const Args& a) {
    SendOne(a, MSG_FieldRequest652, a.nValue);
    // The request window closes as soon as the request is sent, without waiting for an answer.
    HideControl(*a.pScene, kGuildRequestWindowId);
    return 1;
}

int32_t ActGuild3598(const Args& a) {
    SendTwo(a, MSG_FieldRequest3598, GuildWord(), a.nValue, OwnObjectId(*a.pScene));
    HideControl(*a.pScene, kGuildRequestWindowId);
    return 1;
}

// This code sends no message; confirming it just closes the request window.
int32_t ActGuildHide(const Args& a) {
    HideControl(*a.pScene, kGuildRequestWindowId);
    return 1;
}

// Same two values and order as ActGuild3598, the guild word and then the box's argument; the
// message type is the difference.
int32_t ActGuild3602(const Args& a) {
    SendTwo(a, MSG_FieldRequest3602, GuildWord(), a.nValue, OwnObjectId(*a.pScene));
    HideControl(*a.pScene, kGuildRequestWindowId);
    return 1;
}

int32_t ActBagItemUse(const Args& a) {
    KXFieldScene& r = *a.pScene;
    SGridControl* pGrid = r.m_pCurrentBagGrid;
    // The item is looked up again by its cell when OK is pressed, because the grid may have
    // changed while the box was open. An empty cell, or no current grid, does nothing.
    SGridControlItem* pItem = pGrid != nullptr ? pGrid->PickItemAt(a.High(), a.Low()) : nullptr;
    if (pItem != nullptr && pItem->GetItem() != nullptr) {
        r.UseItem(pItem, GetItemAbility(*pItem->GetItem(), kUseKindAbility), pItem->GetItemCode(), a.High(), a.Low());
    }
    return 1;
}

int32_t ActChannelChange(const Args& a) {
    KXFieldScene& r = *a.pScene;
    // Zero or a negative number means that no channel is waiting, and nothing is sent.
    if (r.m_nPendingChannel > 0 && r.m_pMyHuman != nullptr) {
        auto m = Zeroed<MsgConfirmOneValue>(MSG_FieldRequest1984, OwnObjectId(r));
        m.m_nValue = r.m_nPendingChannel;
        SendDirect(&m, sizeof(m));
    }
    return 1;
}

int32_t ActGuildInviteReply(const Args& a) {
    KXFieldScene& r = *a.pScene;
    // The reply is the stored invitation sent back: size, type and id are overwritten at offsets
    // 0, 4 and 6, and every other byte returns unchanged. Working on a copy keeps these edits out
    // of the scene's buffer.
    uint8_t aby[sizeof(r.m_abyGuildInvite)];
    std::memcpy(aby, r.m_abyGuildInvite, sizeof(aby));
    SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
    SetMsgU16(aby, 4, MSG_GuildInviteReply);
    SetMsgU16(aby, 6, OwnClientId());
    Send(aby, sizeof(aby));
    // Cleared after sending, so the answered invitation does not linger in the scene.
    std::memset(r.m_abyGuildInvite, 0, sizeof(r.m_abyGuildInvite));
    return 1;
}

// Giving up uses the same message type as accepting, told apart by the value 0.
int32_t ActMissionGiveUp(const Args& a) {
    SendOne(a, MSG_MissionAccept, kMissionGiveUp);
    return 1;
}

// The hooks of the feature windows: each reported by name before it is called.
int32_t HookGuild(const Args& a) {
    Report("OnGuildConfirm", a.nCode);
    a.pScene->OnGuildConfirm(a.nCode);
    return 1;
}
int32_t HookAuction(const Args& a) {
    Report("OnAuctionConfirm", a.nCode);
    a.pScene->OnAuctionConfirm(a.nCode);
    return 1;
}
// The handler takes no code, so the probe is the one place that sees which code was confirmed.
int32_t HookPointShop(const Args& a) {
    Report("OnPointShopConfirm", a.nCode);
    a.pScene->OnPointShopConfirm();
    return 1;
}
int32_t HookEnchant(const Args& a) {
    Report("OnEnchantConfirm", a.nCode);
    a.pScene->OnEnchantConfirm();
    return 1;
}
int32_t HookLoadout(const Args& a) {
    Report("OnLoadoutConfirm", a.nCode);
    a.pScene->OnLoadoutConfirm(a.nCode);
    return 1;
}
int32_t HookAuctionRequest(const Args& a) {
    Report("OnAuctionRequestConfirm", a.nCode);
    a.pScene->OnAuctionRequestConfirm(a.nCode);
    return 1;
}
// Passes on the handler's own result, unlike the hooks that answer 1, but OnClick ignores what a
// row returns.
int32_t HookMercenaryDismiss(const Args& a) {
    Report("OnMercenaryConfirmDismiss", a.nCode);
    return a.pScene->OnMercenaryConfirmDismiss();
}
int32_t HookMercenaryBuyOut(const Args& a) {
    Report("OnMercenaryConfirmBuyOut", a.nCode);
    return a.pScene->OnMercenaryConfirmBuyOut();
}
int32_t HookThreeSlot(const Args& a) {
    Report("OnThreeSlotCombineConfirm", a.nCode);
    a.pScene->OnThreeSlotCombineConfirm();
    return 1;
}
int32_t HookEightSlot(const Args& a) {
    Report("OnEightSlotCombineConfirm", a.nCode);
    a.pScene->OnEightSlotCombineConfirm();
    return 1;
}
int32_t HookItemMix(const Args& a) {
    KXFieldScene& r = *a.pScene;
    Report("CItemMix::OnConfirm", a.nCode);
    // The carried gold is read at the moment of confirming, and counts as 0 without an object
    // manager.
    const int32_t nCarriedGold = g_pObjectManager != nullptr ? GetRecordGold(g_pObjectManager->m_OwnCharacter) : 0;
    r.m_ItemMix.OnConfirm(r.m_pMessagePanel, r.m_apBagGrids, nCarriedGold);
    return 1;
}
int32_t HookMission(const Args& a) {
    KXFieldScene& r = *a.pScene;
    Report("CMission::OnConfirm", a.nCode);
    // The tier is 0 without an own character. The two confirm values are members of the scene, so
    // they must be set before the box is answered.
    r.m_Mission.OnConfirm(r.m_pMessagePanel, r.m_apBagGrids,
                          r.m_pMyHuman != nullptr ? r.m_pMyHuman->GetEvolutionTier() : 0, r.m_anMissionConfirmValues[0],
                          r.m_anMissionConfirmValues[1]);
    // The window is closed after the mission has handled the confirmation, not before.
    r.ShowMissionWindow(0);
    return 1;
}
int32_t HookShopVisit(const Args& a) {
    Report("OnPlayerShopConfirmVisit", a.nCode);
    // The listing the sale grid's click selected names the seller.
    PlayerShopEntry entry;
    // The seller is looked up from the current selection when OK is pressed, so the selection must
    // still be the listing the box asked about.
    GetPlayerShopEntry(g_nPlayerShopSelectedEntry, &entry);
    a.pScene->OnPlayerShopConfirmVisit(0, entry.m_nSellerId);
    return 1;
}
int32_t HookShopBuy(const Args& a) {
    Report("OnPlayerShopConfirmBuy", a.nCode);
    a.pScene->OnPlayerShopConfirmBuy();
    return 1;
}
int32_t HookShopRemove(const Args& a) {
    Report("OnPlayerShopConfirmRemove", a.nCode);
    a.pScene->OnPlayerShopConfirmRemove(g_nPlayerShopSelectedEntry, g_nPlayerShopSaleType);
    return 1;
}

// Sorted by first code; a row covers nFirst..nLast.
const Row kRows[] = {
    {4, 4, Act631},
    {10, 10, Act651One},
    {11, 11, ActReturnPortal},
    {13, 13, Act651Zero},
    {15, 15, Act651One},
    {16, 16, ActPortalRequest},
    {38, 38, ActConfirmedItem},
    {51, 51, Act651Zero},
    {58, 58, Act651One},
    {60, 60, ActTalkNpc},
    {84, 84, ActSkill83},
    {88, 88, Act651Zero},
    {99, 99, ActTimedSkill},
    {228, 228, ActRelocate},
    {233, 233, Act651One},
    {271, 271, Act651Zero},
    {601, 601, ActTrade},
    {646, 646, ActShopBuy},
    {740, 740, ActBagItemRequest},
    {816, 816, ActGuild652},
    {817, 817, ActGuild3598},
    {818, 818, ActGuildHide},
    {862, 862, ActGuild3602},
    {883, 883, ActBagItemUse},
    {890, 890, ActBagItemMove},
    {927, 927, ActTargetRequest},
    {1742, 1742, Act651One},
    {6193, 6196, ActRoomForItem},
    {6434, 6434, HookThreeSlot},
    {7100, 7100, ActChannelChange},
    {19931, 19931, ActPartyJoin},
    {20589, 20590, ActDropList},
    {50001, 50001, ActPartyRequest},
    {60680, 60680, ActGuildInviteReply},
    {61340, 61345, HookGuild},
    {61840, 61842, HookAuction},
    {62420, 62420, ActMissionGiveUp},
    {62429, 62429, HookPointShop},
    {62600, 62600, HookEnchant},
    {62697, 62698, HookLoadout},
    {62840, 62847, HookAuctionRequest},
    {63114, 63114, HookMercenaryDismiss},
    {63115, 63115, HookMercenaryBuyOut},
    {65859, 65859, HookEightSlot},
    {81923, 81923, HookItemMix},
    {86019, 86019, HookMission},
    {6200011, 6200011, HookShopVisit},
    {6200012, 6200012, HookShopBuy},
    {6400011, 6400011, HookShopRemove},
};

} // namespace
} // namespace confirmclick

// Returns the previous probe so that a caller can put it back afterwards; passing null turns
// reporting off.
ConfirmClickProbe SetConfirmClickProbe(ConfirmClickProbe pfnProbe) {
    ConfirmClickProbe pfnOld = confirmclick::g_pfnProbe;
    confirmclick::g_pfnProbe = pfnProbe;
    return pfnOld;
}

int32_t KXFieldScene::OnClick(int32_t nRequestCode) {
    confirmclick::Args a;
    a.pScene = this;
    a.nCode = nRequestCode;
    // Without a confirm box the argument is 0, and the row still runs.
    a.nValue = m_pConfirmBox != nullptr ? m_pConfirmBox->m_nRequestArgument : 0;
    // The clock is read once, so every time a row stores for this confirmation comes from the same
    // instant.
    a.now = GetGameTimeNow();
    // The confirmation is always taken, whatever its row did (or when no row lists the code).
    for (const confirmclick::Row& rRow : confirmclick::kRows) {
        // Both ends belong to the range: 6193 and 6196 reach the same row, while 6197 matches
        // none. The ranges do not overlap, so at most one row runs.
        if (nRequestCode >= rRow.nFirst && nRequestCode <= rRow.nLast) {
            rRow.pfnAct(a);
            return 1;
        }
    }
    // Reached just for codes without a row, so a listed code leaves m_nLastConfirmCode untouched
    // here.
    m_nLastConfirmCode = nRequestCode;
    return 1;
}
