// Random item, trade, look and presence messages fed to a character of a field scene that has the bag,
// storage, equipment and offer grids, the trade window and a party list: byte 0 picks the receiver (own
// character or another), its state and the running trade; byte 1 picks one of the ten message types; the
// rest is the message, its id, type and size field made the receiver's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/human_item_msg_builders.h"
#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "fuzz/fuzz_target.h"
#include "ui/s_check_box.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

// Builds a new field scene for each input, hands one message to one of its two characters and
// traps if the message was changed or a bag grid's item count left its range. The object manager
// outlives the input, so its trade state and selected character are set again before each
// delivery. The scene is the current one from before its windows are built until after it is
// deleted.
constexpr uint16_t kOwnId = 1500;
constexpr uint16_t kOtherId = 1600;
// Byte 1 indexes this list modulo 10, so a new order changes what stored inputs mean; the seeds
// look their index up by type.
constexpr uint16_t kTypes[10] = {386, 389, 899, 900, 902, 875, 357, 874, 941, 927};

// Returns the concrete type, so a caller can store the pointer in a typed array or hide the
// control in the same expression.
template <class T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

// A bag page has 6 * 5 = 30 cells, the limit the target checks after delivery. The trade window
// starts hidden even when the input asks for a running trade.
void BuildWindows(KXFieldScene& rScene) {
    for (int i = 0; i < 4; ++i) {
        rScene.m_apBagGrids[i] = Add(rScene, new SGridControl(-1, 6, 5, 0, 0, 150, 180, 0), kBagPageGridFirst + i);
        rScene.m_apCargoGrids[i] = Add(rScene, new SGridControl(-1, 8, 5, 0, 0, 150, 240, 0), kCargoPageGridFirst + i);
    }
    for (int s = 1; s < 20; ++s) {
        Add(rScene, new SGridControl(-1, 1, 1, 0, 0, 30, 30, 0), GetEquipmentGridId(s));
    }
    for (int i = 0; i < 15; ++i) {
        Add(rScene, new SGridControl(-1, 1, 1, 0, 0, 30, 30, 0), kTradeOfferGridFirst + i);
    }
    Add(rScene, new SPanel(-1, 0, 0, 300, 300, 0, 4), kTradeWindowId)->SetVisible(0);
    Add(rScene, new SCheckBox(-1, 0, 0, 10, 10, 0), kTradePartnerTickId);
    Add(rScene, new SCheckBox(-1, 0, 0, 10, 10, 0), kTradeOwnTickId);
    for (int32_t nId : {kTradePartnerNameId, kTradeOwnNameId, kTradePartnerGoldId, kMountValueTextId}) {
        Add(rScene, new SText(-1, "", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), nId);
    }
    auto* pParty = Add(rScene, new SListBox(-1, 8, 8, 0, 0, 100, 100, 0, 4, 0, 0, 0), 475138);
    // One row, so that the party list is not empty when the message arrives.
    pParty->AddItem(new SListBoxItem("member", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    // Two choice bytes and a whole header are needed, because the size, type and id are written
    // into the header below.
    if (uSize < 2 + kMsgHeaderSize) {
        return 0;
    }
    // Bit 0 picks the own character, bit 1 a running trade, bit 2 life state 1 instead of -1 for
    // the other character, bit 3 untargetable, bit 4 mounted, and bits 5 to 7 the selected
    // character. Flags 17 = 16 + 1 mean the own character, mounted.
    const uint8_t byFlags = pData[0];
    const uint16_t wType = kTypes[pData[1] % 10];
    // The cap keeps the length within the 16-bit size field: 70000 input bytes leave a message of
    // 65535 - 2 = 65533.
    std::vector<uint8_t> v(pData + 2, pData + std::min<size_t>(uSize, 0xFFFF));
    const uint16_t wId = (byFlags & 1) != 0 ? kOwnId : kOtherId;
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);

    ResetTradeState(s_pManager->m_TradeStateMsg);
    if ((byFlags & 2) != 0) {
        SetMsgU16(reinterpret_cast<uint8_t*>(&s_pManager->m_TradeStateMsg), kTradePartnerOffset, kOtherId);
    }
    s_pManager->m_bySelectedCharacter = uint8_t((byFlags >> 5) & 7);
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    BuildWindows(*pScene);
    auto* pOwn = new KXHuman(pScene);
    pOwn->m_nValue = kOwnId;
    // Copies 16 characters without the literal's ending zero, so a reader of the name cannot count
    // on a terminator among them.
    std::memcpy(pOwn->m_szName, "OwnNameFillsAll!", 16);
    pScene->m_pObjectGroup->AddChild(pOwn);
    pScene->m_pMyHuman = pOwn;
    auto* pOther = new KXHuman(pScene);
    pOther->m_nValue = kOtherId;
    pOther->m_bPartyMember = 1;
    pOther->m_nLifeState = (byFlags & 4) != 0 ? 1 : -1;
    pScene->m_pObjectGroup->AddChild(pOther);
    // A message that removes this character thus arrives while the scene still points at it as the
    // target.
    pScene->m_pAttackTarget = pOther;
    // A node that is no character under an id a message may name.
    auto* pNode = new TreeNode(0);
    // The seeds trade_invitation_node and challenge_node name 1700, so a handler that looks the id
    // up can meet a plain TreeNode instead of a KXHuman.
    pNode->m_nValue = 1700;
    pScene->m_pObjectGroup->AddChild(pNode);
    KXHuman* pReceiver = (byFlags & 1) != 0 ? pOwn : pOther;
    pReceiver->m_bUntargetable = (byFlags >> 3) & 1;
    pReceiver->m_bMounted = (byFlags >> 4) & 1;

    // The handler gets a writable pointer, so the whole message is compared with this copy.
    const std::vector<uint8_t> vBefore = v;
    pReceiver->OnPacketEvent(wType, v.data());
    if (v != vBefore) {
        __builtin_trap();
    }
    for (SGridControl* pGrid : pScene->m_apBagGrids) {
        if (pGrid->m_nItemCount < 0 || pGrid->m_nItemCount > 30) {
            __builtin_trap();
        }
    }
    // Both pointers are cleared first, so that the scene's teardown does not find them set.
    pScene->m_pMyHuman = nullptr;
    pScene->m_pAttackTarget = nullptr;
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using namespace humanitem;
    // Puts the two choice bytes before a finished message. Type 900 stands at index 3, so
    // trade_end starts with flags 3 and pick 3.
    auto Add = [&](const std::string& strName, uint8_t byFlags, const std::vector<uint8_t>& vMessage) {
        const uint16_t wType = GetMsgType(vMessage.data());
        uint8_t byPick = 0;
        for (uint8_t i = 0; i < 10; ++i) {
            if (kTypes[i] == wType) {
                byPick = i;
            }
        }
        std::vector<uint8_t> v{byFlags, byPick};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    Add("slot_equipment", 1, ItemSlotMsg(kOwnId, 0, 6, Item(2100)));
    Add("slot_bag", 1, ItemSlotMsg(kOwnId, 1, 37, Item(2345, 5, 6)));
    // Four pages of 30 cells hold 120 slots, so 121 lies past them but inside the 124 entries of
    // the full inventory.
    Add("slot_bag_extension", 1, ItemSlotMsg(kOwnId, 1, 121, Item(3467)));
    Add("slot_storage_hidden", 1, ItemSlotMsg(kOwnId, 2, 165, Item(2345)));
    Add("slot_other", 0, ItemSlotMsg(kOtherId, 0, 3, Item(2345)));
    // One past the last inventory index, 123.
    Add("slot_out_of_range", 1, ItemSlotMsg(kOwnId, 1, 124, Item(2345)));
    std::vector<ItemSlot> vBag(124);
    vBag[0] = Item(41);
    vBag[1] = Item(40);
    vBag[119] = Item(3000);
    Add("full_inventory", 3, FullInventoryMsg(kOwnId, vBag, 1234));
    std::vector<ItemSlot> vOffer(15);
    vOffer[0] = Item(2345);
    vOffer[14] = Item(3000, 2, 2);
    Add("trade_offer", 3, TradeMsg(kOwnId, vOffer, 500, 1, kOtherId));
    Add("trade_invitation", 1, TradeMsg(kOwnId, vOffer, 500, 0, kOtherId));
    Add("trade_invitation_node", 1, TradeMsg(kOwnId, vOffer, 500, 0, 1700));
    Add("trade_end", 3, Message(900, kOwnId, 12));
    Add("trade_confirm", 1, Message(902, kOwnId, 12));
    const uint16_t awItems[20] = {25, 0, 0, 0, 0, 0, 2100, 0, 0, 0, 0, 0, 0, 0, 3990};
    const uint8_t abyHigh[4] = {1, 2, 3, 0xFF};
    Add("appearance", 0, AppearanceMsg(kOtherId, awItems, 76, abyHigh, -3));
    Add("appearance_short", 17, AppearanceMsg(kOwnId, awItems, 68));
    for (int32_t nReason : {0, 1, 2, 3, 4}) {
        Add("remove_" + std::to_string(nReason), 0, RemoveMsg(kOtherId, nReason));
    }
    // The same message as remove_1, but flag 4 gives the character life state 1.
    Add("remove_corpse", 4, RemoveMsg(kOtherId, 1));
    Add("remove_own", 1, RemoveMsg(kOwnId, 1));
    Add("emote_firework", 0, EmoteMsg(kOtherId, 100, 3));
    Add("emote_kind1", 0, EmoteMsg(kOtherId, 6, 1));
    Add("emote_shift", 0, EmoteMsg(kOtherId, 20, 2));
    Add("special_effect", 0, SpecialEffectMsg(kOtherId, 1));
    Add("challenge", 1, ChallengeMsg(kOwnId, kOtherId, 5));
    Add("challenge_negative", 1, ChallengeMsg(kOwnId, kOtherId, -6));
    Add("challenge_node", 1, ChallengeMsg(kOwnId, 1700, 0));
}
