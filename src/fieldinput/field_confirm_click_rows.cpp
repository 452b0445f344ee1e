// The confirm box's rows with more to do than one request: the party join by leader name and password,
// the trade offer, skill 83 on the own character, the bag item requests (740, 890), room for an item
// (701) and the drop list's requests.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/item_request_buffers.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "fieldinput/field_confirm_click_internal.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/party_list_request.h"
#include "rules/character_record.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

namespace confirmclick {

namespace {

// The window's id, looked up in the control container to see whether the trade window is already
// open; the two ids after it are the text controls inside it that take the names.
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kOwnTradeNameId = 618;
constexpr int32_t kPartnerTradeNameId = 602;
constexpr int32_t kPartnerMissingText = 37;
constexpr int32_t kNoManaText = 30;
constexpr int32_t kNoRoomText = 1;
constexpr int32_t kBadDropEntryText = 1836;
constexpr int32_t kRoomFoundSound = 336;
constexpr int32_t kSelfSkill = 83;
// The pace test refuses a gap equal to this value too, so the earliest repeat of the skill comes
// 1000 ms after the last request.
constexpr uint32_t kSelfSkillPaceMs = 999;
constexpr int32_t kBagSlots = 120;
// The highest entry accepted, itself included. It also keeps the entry well inside the 16-bit
// field it is sent in.
constexpr int32_t kDropEntryLast = 10000;
constexpr int32_t kTargetRequestKind = 4;

// The size and kind each room request asks for.
struct RoomAsk {
    int32_t nCode;
    int32_t nWidth;
    int32_t nHeight;
    int32_t nKind;
};
// Each code appears once, so at most one row matches. Code 6194, for example, looks for a free
// area 2 columns wide and 3 rows high and sends kind 2.
constexpr RoomAsk kRoomAsks[] = {{6193, 2, 4, 1}, {6194, 2, 3, 2}, {6195, 1, 1, 3}, {6196, 2, 4, 4}};

// The bag pages are four grids with consecutive control ids, so a range test is enough. A null
// grid counts as not being a bag page, which lets callers pass an item's owner unchecked.
bool IsBagPageGrid(const SGridControl* pGrid) {
    return pGrid != nullptr && pGrid->m_nControlId >= kBagPageGridFirst && pGrid->m_nControlId < kBagPageGridFirst + 4;
}

// Gives -1 for a null item, an item without a grid and an item in a grid that is no bag page, so a
// caller needs only one range test on the result.
int32_t BagSlotOf(const SGridControlItem* pItem) {
    if (pItem == nullptr || !IsBagPageGrid(pItem->m_pOwnerGrid)) {
        return -1;
    }
    return pItem->m_pOwnerGrid->GetSlotOfCell(pItem->m_nColumn, pItem->m_nRow);
}

uint16_t OwnHeaderId() {
    return GridRequestOwnId();
}

void AddWarningLine(KXFieldScene& r, int32_t nText) {
    fieldhunt::AddShortageLine(r, nText);
}

// The mastery word of skill 83's tree: the shown word for tree 0, else the tree's own.
int32_t SelfSkillMastery(const CharacterRecord& rRecord) {
    // Each class owns 24 skill numbers in trees of 8. For class 3 this is (83 - 72) / 8 + 1 = 2,
    // which picks m_awMastery[1]. Class 0 gives 11, which the range test below turns into 0; class
    // 4 gives 0 directly, because the division truncates -13 / 8 to -1.
    int32_t nTree = (kSelfSkill - int32_t(rRecord.m_nClass) * 24) / 8 + 1;
    if (nTree < 0 || nTree > 3) {
        nTree = 0;
    }
    // The index is the tree number, so the shown word must stay first and the three trees must
    // follow in order.
    const uint16_t awWords[4] = {rRecord.m_wMasteryShown, rRecord.m_awMastery[0], rRecord.m_awMastery[1],
                                 rRecord.m_awMastery[2]};
    return awWords[nTree];
}

// Does nothing when the container or the control is missing, or when the control is not a text, so
// the trade window can open without its name lines.
void SetTradeName(KXFieldScene& r, int32_t nId, const char* szName, size_t uCapacity) {
    auto* pText =
        r.m_pControlContainer != nullptr ? dynamic_cast<SText*>(r.m_pControlContainer->FindControl(nId)) : nullptr;
    if (pText == nullptr) {
        return;
    }
    // The name may fill its whole field without an end byte, so the length is bounded by the field
    // and then limits what the format reads.
    const int nLength = int(strnlen(szName, uCapacity));
    char sz[64];
    // The number after the colon is the name's length plus one: "Ana" becomes "[Ana]:4". A result
    // too long for the buffer is cut, still with its end byte.
    std::snprintf(sz, sizeof(sz), "[%.*s]:%d", nLength, szName, nLength + 1);
    pText->SetText(sz, 0);
}

} // namespace

int32_t ActPartyJoin(const Args& a) {
    const bool bListed = a.pScene->IsListedPartyLeader();
    std::printf("[OnClick] LeaderName : %.*s\n", int(strnlen(g_szPartyJoinLeader, sizeof(g_szPartyJoinLeader))),
                g_szPartyJoinLeader);
    // The password stays out of every output line.
    std::printf("[OnClick] LeaderPass : \n");
    // A leader who is not in the list ends the action without a message; the answer is 1 either
    // way, so the caller can't tell the two cases apart.
    if (!bListed) {
        return 1;
    }
    MsgChatCommand msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ChatCommand;
    msg.m_header.m_wId = OwnClientId();
    // Copies the four letters without an end byte; the record was zeroed at its declaration, so
    // the rest of the field is already 0.
    std::memcpy(msg.m_szCommand, "join", 4);
    // Leader and password travel as one text with a single space between them. Both sources are
    // bounded by their own arrays, and the result is cut to the field.
    std::snprintf(msg.m_szText, sizeof(msg.m_szText), "%.*s %.*s",
                  int(strnlen(g_szPartyJoinLeader, sizeof(g_szPartyJoinLeader))), g_szPartyJoinLeader,
                  int(strnlen(g_szPartyJoinPassword, sizeof(g_szPartyJoinPassword))), g_szPartyJoinPassword);
    Send(&msg, sizeof(msg));
    // The record holds the password in plain text. Writing through a volatile pointer keeps the
    // compiler from dropping the clearing of a local that is not read again. It has to follow
    // Send, or the request would go out as zeros.
    volatile uint8_t* p = reinterpret_cast<volatile uint8_t*>(&msg);
    for (size_t i = 0; i < sizeof(msg); ++i) {
        p[i] = 0;
    }
    WipeListaGrupoPassword();
    return 1;
}

// Sends the trade state first and only then deals with the window, so the request goes out even
// when the window is already open or the partner can't be found.
int32_t ActTrade(const Args& a) {
    KXFieldScene& r = *a.pScene;
    if (g_pObjectManager == nullptr) {
        return 1;
    }
    // A reference to the object manager's own record: the header and the partner id written here
    // stay in it after the send, beside whatever the trade state already held.
    TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
    rTrade.m_header.m_wSize = uint16_t(sizeof(rTrade));
    rTrade.m_header.m_wType = MSG_TradeState;
    rTrade.m_header.m_wId = OwnObjectId(r);
    uint8_t* pBytes = reinterpret_cast<uint8_t*>(&rTrade);
    // Only the low half of the target value goes into the message, while the partner is looked up
    // below by the whole value. A value of 0x00010005 would send 5.
    SetMsgU16(pBytes, 154, a.Low());
    // Send takes a writable pointer, so it is given a copy and the kept trade state can't be
    // changed through it.
    uint8_t abyCopy[sizeof(TradeStateMsg)];
    std::memcpy(abyCopy, &rTrade, sizeof(abyCopy));
    Send(abyCopy, sizeof(abyCopy));
    SControl* pWindow = r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(kTradeWindowId) : nullptr;
    // An open window keeps its names; they are filled in only on the way from hidden to shown.
    if (pWindow == nullptr || pWindow->IsVisible() != 0) {
        return 1;
    }
    auto* pPartner = dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(a.nValue));
    if (pPartner == nullptr) {
        ShowNotice(r, GetStringById(kPartnerMissingText, ""));
        return 1;
    }
    if (r.m_pMyHuman != nullptr) {
        SetTradeName(r, kOwnTradeNameId, r.m_pMyHuman->m_szName, sizeof(r.m_pMyHuman->m_szName));
    }
    SetTradeName(r, kPartnerTradeNameId, pPartner->m_szName, sizeof(pPartner->m_szName));
    r.ShowTradeWindow(1);
    return 1;
}

int32_t ActSkill83(const Args& a) {
    KXFieldScene& r = *a.pScene;
    // The unsigned difference stays right when the clock wraps: a last request at 0xFFFFFF00 and a
    // time of 0x300 give 0x400, or 1024 ms, which passes. Too early a press ends silently with 1.
    if (int32_t(a.now - r.m_dwLastSkillRequest) <= int32_t(kSelfSkillPaceMs) || r.m_pMyHuman == nullptr ||
        g_pObjectManager == nullptr) {
        return 1;
    }
    const CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    const int32_t nCost = GetSkillManaCost(kSelfSkill, rRecord.m_byManaReduction, SelfSkillMastery(rRecord));
    // The mana is only compared here; nothing is taken off the character's record.
    if (rRecord.m_nMp < nCost) {
        AddWarningLine(r, kNoManaText);
        return 1;
    }
    uint8_t m[kAttackSingleBytes] = {};
    const uint16_t wOwn = OwnObjectId(r);
    SetMsgU16(m, 0, uint16_t(sizeof(m)));
    SetMsgU16(m, 4, MSG_AttackSingle);
    SetMsgU16(m, 6, wOwn);
    SetMsgU16(m, kAttackOwnId, wOwn);
    // First and second cell are both the scene's move cell, as the skill is cast on the own
    // character.
    SetMsgU16(m, kAttackFirstCellX, uint16_t(r.m_nMoveCellX));
    SetMsgU16(m, kAttackSecondCellX, uint16_t(r.m_nMoveCellX));
    SetMsgU16(m, kAttackFirstCellY, uint16_t(r.m_nMoveCellY));
    SetMsgU16(m, kAttackSecondCellY, uint16_t(r.m_nMoveCellY));
    m[kAttackConstant46] = 0xFF;
    SetMsgU32(m, kAttackConstant52, 0xFFFFFFFFu);
    SetMsgU16(m, kAttackSkill, uint16_t(kSelfSkill));
    Send(m, sizeof(m));
    // Both times are set only after the attack was sent, so a press refused for its pace or for
    // lack of mana does not start a new waiting time.
    r.m_dwLastSkillRequest = a.now;
    r.m_dwSkill83Time = a.now;
    // A second request follows each cast and carries the last hovered ground item, even when the
    // kept pair is -1.
    MsgFieldRequest724 ground{};
    ground.m_header.m_wSize = uint16_t(sizeof(ground));
    ground.m_header.m_wType = MSG_FieldRequest724;
    ground.m_header.m_wId = wOwn;
    ground.m_nFirst = r.m_anHoveredGroundItem[0];
    ground.m_nSecond = int16_t(r.m_anHoveredGroundItem[1]);
    Send(&ground, sizeof(ground));
    // Marks the pair as used up, so the next cast does not send the same ground item again unless
    // a new one has been kept since.
    r.m_anHoveredGroundItem[0] = -1;
    r.m_anHoveredGroundItem[1] = -1;
    return 1;
}

int32_t ActBagItemRequest(const Args& a) {
    // The shared pointer is taken and cleared before any test, so a second OK can't act on the
    // same item, whatever the outcome here.
    SGridControlItem* pPending = g_pPendingGridItem;
    g_pPendingGridItem = nullptr;
    // Only a bag item has a bag slot to name; anything else is left where it is.
    const int32_t nSlot = BagSlotOf(pPending);
    (void)a;
    // The slot test must come first: a null item has slot -1, and the short circuit then keeps
    // GetItem from being called on it. Slots 0 to 119 pass.
    if (nSlot < 0 || nSlot >= kBagSlots || pPending->GetItem() == nullptr) {
        return 0;
    }
    // The item leaves its grid before it is deleted below, so the grid is not left holding it. The
    // slot was worked out earlier, while the item still had its place there.
    pPending->m_pOwnerGrid->TakeItemWithOrigin(pPending->m_nColumn, pPending->m_nRow);
    MsgGridRequest740 msg{};
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_GridRequest740;
    msg.m_header.m_wId = OwnHeaderId();
    msg.m_nBagSlot = nSlot;
    msg.m_nItemCode = pPending->GetItemCode();
    SendGridRequest(&msg, int(sizeof(msg)));
    delete pPending; // the cursor and the shared item pointers forget it
    return 1;
}

int32_t ActBagItemMove(const Args& a) {
    KXFieldScene& r = *a.pScene;
    SGridControlItem* pPending = g_pPendingGridItem;
    g_pPendingGridItem = nullptr;
    if (pPending == nullptr) {
        return 0;
    }
    const SGridControl* pGrid = pPending->m_pOwnerGrid;
    // An item without a grid is treated as lying in the bag.
    const int32_t nPlace =
        pGrid != nullptr ? SGridControl::GetSourceKind(pGrid->m_nSlotMask, pGrid->m_nGridKind) : int32_t(kPlaceBag);
    // Without a grid the slot is counted directly in rows of five: column 2, row 3 gives 17.
    const int32_t nSlot = pGrid != nullptr ? pGrid->GetSlotOfCell(pPending->m_nColumn, pPending->m_nRow)
                                           : pPending->m_nColumn + pPending->m_nRow * 5;
    // With no shop grid the owner value is sent as 0. The item itself is not taken from its grid
    // here.
    MsgItemRequest890 msg =
        BuildItemSale(r.m_pNpcShopGrid != nullptr ? r.m_pNpcShopGrid->m_nOwnerValue : 0, nPlace, nSlot);
    SendGridRequest(&msg, int(sizeof(msg)));
    return 1;
}

int32_t ActRoomForItem(const Args& a) {
    KXFieldScene& r = *a.pScene;
    const RoomAsk* pAsk = nullptr;
    for (const RoomAsk& rAsk : kRoomAsks) {
        if (rAsk.nCode == a.nCode) {
            pAsk = &rAsk;
        }
    }
    if (pAsk == nullptr) {
        return 1;
    }
    // Pages are tried in order and the first one with room wins; a missing page is passed over.
    for (int32_t nPage = 0; nPage < kFieldBagPages; ++nPage) {
        const SGridControl* pGrid = r.m_apBagGrids[nPage];
        if (pGrid == nullptr) {
            continue;
        }
        const GridCell cell = pGrid->FindFreeCell(pAsk->nWidth, pAsk->nHeight);
        if (cell.nColumn < 0 || cell.nRow < 0) {
            continue;
        }
        MsgFieldRequest701 msg{};
        msg.m_header.m_wSize = uint16_t(sizeof(msg));
        msg.m_header.m_wType = MSG_FieldRequest701;
        msg.m_header.m_wId = OwnObjectId(r);
        msg.m_wValue = a.Low();
        msg.m_wKind = uint16_t(pAsk->nKind);
        // Slots run through the pages, 30 to a page and 5 to a row: page 1, column 2, row 3 gives
        // 30 + 2 + 15 = 47.
        msg.m_wSlot = uint16_t(nPage * 30 + cell.nColumn + cell.nRow * 5);
        Send(&msg, sizeof(msg));
        PlaySoundById(kRoomFoundSound, 0, 0);
        return 1;
    }
    // Reached only when no page had a free area of the asked size, since a hit returns from inside
    // the loop.
    AddWarningLine(r, kNoRoomText);
    return 1;
}

int32_t ActDropList(const Args& a) {
    // One handler serves two request codes: 20589 sends the add code with action 1, any other code
    // routed here sends the remove code with action 7.
    const bool bFirst = a.nCode == 20589;
    const int32_t nEntry = bFirst ? g_nDropFilterAddCode : g_nDropFilterRemoveCode;
    if (nEntry < 0 || nEntry > kDropEntryLast) {
        ShowNotice(*a.pScene, GetStringById(kBadDropEntryText, "O item escolhido nao e valido."));
        return 1;
    }
    MsgDropListData msg{};
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_DropListData;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nAction = bFirst ? 1 : 7;
    msg.m_wEntry = uint16_t(nEntry);
    Send(&msg, sizeof(msg));
    return 1;
}

int32_t ActTargetRequest(const Args& a) {
    MsgTargetRequest m{};
    m.m_header.m_wSize = uint16_t(sizeof(m));
    m.m_header.m_wType = MSG_TargetRequest;
    m.m_header.m_wId = OwnObjectId(*a.pScene);
    m.m_nTargetId = a.nValue;
    m.m_nKind = kTargetRequestKind;
    Send(&m, sizeof(m));
    // Drops the auto attack's target once the request is out, so the scene does not keep the
    // earlier one.
    a.pScene->m_pAutoAttackTarget = nullptr;
    return 1;
}

int32_t ActPartyRequest(const Args& a) {
    MsgEntryValue m{};
    m.m_header.m_wSize = uint16_t(sizeof(m));
    m.m_header.m_wType = MSG_PartyRequest894;
    m.m_header.m_wId = OwnObjectId(*a.pScene);
    m.m_nValue = a.nValue;
    Send(&m, sizeof(m));
    return 1;
}

// Splits the target value into two 16-bit fields: 0x00020007 is sent as high 2 and low 7.
int32_t Act631(const Args& a) {
    MsgConfirmRequest631 m{};
    m.m_header.m_wSize = uint16_t(sizeof(m));
    m.m_header.m_wType = MSG_FieldRequest631;
    m.m_header.m_wId = OwnObjectId(*a.pScene);
    m.m_nKind = 2;
    m.m_wHigh = a.High();
    m.m_wLow = a.Low();
    Send(&m, sizeof(m));
    return 1;
}

} // namespace confirmclick
