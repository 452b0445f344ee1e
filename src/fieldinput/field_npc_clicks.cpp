// A left-button up on the picked character: the player shop of its owner, the merchants' shop lists with
// their currency mode, the cargo keeper, the prompts and talk requests of the other NPC kinds, and the
// one-cell step of a long press on empty ground.
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "core/core_services.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/cargo_keeper.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "fieldinput/field_skill_use.h"
#include "fieldinput/field_window_family.h"
#include "rules/character_record.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_actions_msgs.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using namespace windowfamily;

// The pace and press limits are compared with unsigned differences of the millisecond clock, which
// stay right when the clock wraps. At exactly 1000 ms a paced click goes through again, but a
// press is not yet long.
constexpr uint32_t kClickPaceMs = 1000;
constexpr uint32_t kLongPressMs = 1000;
constexpr int32_t kTileUnits = 128;
constexpr int32_t kShopGrid65607 = 65607;
constexpr int32_t kWindow90631 = 90631;
constexpr int32_t kNameEntryTitleId = 65888;
constexpr int32_t kNameEntryEditId = 65889;
constexpr int32_t kNameEntryInputCode = 7;
constexpr int kMountTextSlot = 10;
constexpr int kMountCharmSlot = 11;

// The default of -1, -1 stands for no own character. It equals no tile that the click rules name,
// so rules tied to a place fail by themselves without a null test.
struct Tile {
    int32_t x = -1;
    int32_t z = -1;
    bool Is(int32_t nX, int32_t nZ) const { return x == nX && z == nZ; }
};

Tile OwnTile(const KXHuman* pMe) {
    if (pMe == nullptr) {
        return {};
    }
    // The position is cut to whole units before the integer division, so a tile covers 128 units:
    // x 2100 gives 2100 / 128 = 16, and tile 16 runs from 2048 up to but not including 2176.
    return {static_cast<int32_t>(pMe->m_fX) / kTileUnits, static_cast<int32_t>(pMe->m_fZ) / kTileUnits};
}

int32_t KindOf(const KXHuman& r) {
    // The NPC kind is the low four bits, 0 to 15. The high bits are dropped, so flags 76 (64 + 12)
    // read as kind 12.
    return r.m_Score.m_byFlags & 0x0F;
}

bool IsControlShown(KXFieldScene& rScene, int32_t nId) {
    const SControl* p = rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
    return p != nullptr && p->IsVisible() != 0;
}

int32_t HiddenFlag(KXFieldScene& rScene, int32_t nId) {
    // Passing this to a Show call makes it a toggle: a shown window yields 0 and closes, a hidden
    // or unfound one yields 1.
    return IsControlShown(rScene, nId) ? 0 : 1;
}

int32_t EquipmentCode(int nSlot) {
    return GetOwnCharacterRecord().m_aEquipment[nSlot].m_nItemCode;
}

uint16_t OwnId(const KXFieldScene& rScene) {
    return rScene.m_pMyHuman != nullptr ? static_cast<uint16_t>(rScene.m_pMyHuman->m_nValue) : 0;
}

// A request of the own id and one 32-bit id at +12 (651 also carries a zero word at +16).
void SendIdRequest(const KXFieldScene& rScene, uint16_t wType, size_t uSize, int32_t nId) {
    // The buffer has the length of the 651 request, so uSize must not exceed that, and it must
    // reach past the id at +12. The zero fill supplies whatever follows the id.
    uint8_t aby[kFieldRequest651Bytes] = {};
    SetMsgU16(aby, 0, static_cast<uint16_t>(uSize));
    SetMsgType(aby, wType);
    SetMsgId(aby, OwnId(rScene));
    SetMsgU32(aby, 12, static_cast<uint32_t>(nId));
    SendGameMessage(aby, static_cast<int>(uSize));
}

void SendShopRequest(const KXFieldScene& rScene, int32_t nMerchantId) {
    auto msg = MakeGridRequest<MsgNpcShopRequest>(MSG_NpcShopRequest, OwnId(rScene));
    msg.m_wMerchantId = static_cast<uint16_t>(nMerchantId);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
}

void KeepIdInGrid(KXFieldScene& rScene, int32_t nGridId, int32_t nId) {
    if (rScene.m_pControlContainer == nullptr) {
        return;
    }
    // The cast gives null both for a control that is not found and for one that is no grid, so
    // either case leaves nothing changed.
    if (auto* pGrid = dynamic_cast<SGridControl*>(rScene.m_pControlContainer->FindControl(nGridId))) {
        pGrid->m_nOwnerValue = nId;
    }
}

// The confirm prompt of a table text and request code about the character; nothing while the box shows.
void AskAbout(KXFieldScene& rScene, int32_t nText, int32_t nCode, int32_t nId) {
    SMessageBox* pBox = rScene.GetConfirmBox();
    if (pBox == nullptr || pBox->IsVisible() != 0) {
        return;
    }
    pBox->Ask(GetStringById(nText, ""), nCode, nullptr);
    // The character's id is kept on the box beside the request code, because the code alone names
    // the question but not whom it concerns.
    pBox->m_nRequestArgument = nId;
    pBox->SetVisible(1);
}

int32_t CurrencyModeOf(const KXHuman& r) {
    // Both codes must match: look 58 with a second code other than 1110 stays in mode 0, the same
    // as an ordinary merchant.
    if (r.m_sFaceCode == 58 && r.m_sFaceCode2 == 1110) {
        return 1;
    }
    if (r.m_sFaceCode == 59 && r.m_sFaceCode2 == 1257) {
        return 2;
    }
    return 0;
}

void AskMerchant(KXFieldScene& rScene, uint32_t now, KXHuman& r) {
    // While a shop list is open, another merchant's click is dropped here, before the currency
    // mode, the page and the current merchant could change under the list on screen.
    if (IsControlShown(rScene, kNpcShopWindowId)) {
        return;
    }
    // Assigned for each merchant, 0 included, so the mode of the merchant asked before does not
    // carry over to this list.
    rScene.m_nShopCurrencyMode = CurrencyModeOf(r);
    if (r.m_sFaceCode == 59 && r.m_sFaceCode2 == 1260) {
        rScene.m_bAltShopList = 1;
    }
    // The merchant's list replaces any price page the window showed.
    rScene.m_bPagedShop = 0;
    std::memset(g_FieldItemState.m_aPagedShopEntries, 0, sizeof(g_FieldItemState.m_aPagedShopEntries));
    SendShopRequest(rScene, r.m_nValue);
    KeepIdInGrid(rScene, kFieldNpcShopGridId, r.m_nValue);
    rScene.m_dwLastClickActionTime = now;
    rScene.m_nCurrentMerchantId = static_cast<uint16_t>(r.m_nValue);
    rScene.m_nMerchantPage = 0;
}

// The crafters: look code, NPC kind (-1 any), an id left out (0 none), tile (-1 any), what opens.
enum class CraftAction { RecipeList, EightSlot, ThreeSlot };
struct CraftRow {
    int16_t nLook;
    int8_t nKind;
    int32_t nExceptId;
    int32_t nTileX;
    int32_t nTileZ;
    CraftAction action;
    bool bCombineFlag;
    // The list arguments are kept apart from the match tile because they can differ: looks 55 and
    // 56 match on any tile yet pass 19, 13. Rows that open a combine window leave them 0, as those
    // branches don't read them.
    int32_t nListLook;
    int32_t nListX;
    int32_t nListZ;
};
// Order matters, since the search stops at the first matching row. Look 68 on tile 19, 15 must
// come before its any-tile row, or the three-slot window would open there too. The tiles are those
// of the own character, not of the NPC.
constexpr CraftRow kCraftRows[] = {
    {67, -1, 0, 13, 13, CraftAction::RecipeList, false, 67, 13, 13},
    {67, -1, 1033, 28, 24, CraftAction::RecipeList, false, 67, 28, 24},
    {54, -1, 0, 19, 13, CraftAction::RecipeList, false, 54, 19, 13},
    {54, -1, 0, 25, 13, CraftAction::EightSlot, true, 0, 0, 0},
    {55, -1, 0, -1, -1, CraftAction::RecipeList, false, 55, 19, 13},
    {56, -1, 0, -1, -1, CraftAction::RecipeList, false, 56, 19, 13},
    {66, -1, 0, 25, 13, CraftAction::RecipeList, false, 66, 25, 13},
    {68, -1, 0, 19, 15, CraftAction::RecipeList, true, 68, 19, 15},
    {68, -1, 0, -1, -1, CraftAction::ThreeSlot, false, 0, 0, 0},
    {67, 8, 0, 25, 13, CraftAction::RecipeList, false, 67, 25, 13},
    {73, 8, 0, 16, 16, CraftAction::RecipeList, false, 73, 16, 16},
};

// Forms below 2 and 8 to 14 are listed; 2 to 7 and those from 15 up are not, and these skip the
// equipment test of the kind 15 click.
bool MountFormListed(const KXHuman& me) {
    const int32_t nForm = me.m_sMountKind;
    return nForm < 2 || (nForm >= 8 && nForm <= 14);
}

bool CharmInSlot11() {
    const int32_t n = EquipmentCode(kMountCharmSlot);
    return n >= 1760 && n <= 1763;
}

// Rule 3 of the NPC kinds: items 1740 and 1741 in adjacent bag slots, more than 19 of item 697 and a
// level above 298.
bool HasKind14Offering(const KXHuman& me) {
    const CharacterRecord& r = GetOwnCharacterRecord();
    bool bPair = false;
    int nCount = 0;
    for (int i = 0; i < kInventorySlots; ++i) {
        // The bound on i + 1 keeps the look at the neighbour inside the bag on the last slot. The
        // order counts: 1740 has to come directly before 1741.
        if (i + 1 < kInventorySlots && r.m_aInventory[i].m_nItemCode == 1740 &&
            r.m_aInventory[i + 1].m_nItemCode == 1741) {
            bPair = true;
        }
        // Slots are counted, not amounts within a slot, so 20 separate slots must hold item 697.
        if (r.m_aInventory[i].m_nItemCode == 697) {
            ++nCount;
        }
        // Tested after each slot, so the scan ends as soon as the pair and the twentieth slot have
        // both been seen, in whichever order they come.
        if (bPair && nCount > 19 && me.m_Score.m_nLevel > 298) {
            return true;
        }
    }
    return false;
}

} // namespace

// The tests run from special to general and the first that fits consumes the click, so moving one
// changes who answers. Each path returns 1. Prompts and window toggles leave the click time alone;
// requests and the cargo window stamp it, which starts the one-second pause.
int32_t KXFieldScene::OnPickedCharacterClick(int32_t, int32_t, Vector3 vGround, uint32_t now) {
    m_bFrameClickLatch = 0;
    KXHuman* pMe = m_pMyHuman;
    KXHuman* pC = m_pSelectedTarget;
    if (pC == nullptr || pC->m_nPickState != 1) {
        // A press time of 0 counts as no press; without that test the difference would be the
        // whole clock value and pass as a long press. A move already requested or a speed of 0
        // also prevents the step.
        if (m_dwLeftPressTime != 0 && now - m_dwLeftPressTime > kLongPressMs && pMe != nullptr &&
            pMe->m_bMoveRequested == 0 && pMe->m_fMoveSpeed > 0.0f) {
            StepTowardPoint(vGround.x, vGround.z);
        }
        return 1;
    }
    if (pMe == nullptr) {
        return 1;
    }
    const Tile tile = OwnTile(pMe);
    // On tiles 2 to 10 by 0 to 4, about x 256 to 1407 and z 0 to 639, picked characters do not
    // react to clicks. The long-press step above returns earlier and is not bound by this.
    if ((tile.x >= 2 && tile.x <= 10 && tile.z >= 0 && tile.z <= 4) || now - m_dwLastClickActionTime < kClickPaceMs) {
        return 1;
    }
    KXHuman& c = *pC;
    if (c.m_nValue >= kFirstNonPlayerId) {
        g_nLastClickedNpcId = c.m_nValue;
    }
    if (c.m_szShopTitle[0] != '\0') {
        SendIdRequest(*this, MSG_FieldRequest922, kFieldRequest922Bytes, c.m_nValue);
        m_dwLastClickActionTime = now;
        for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
            PlayerShopEntry entry{};
            if (GetPlayerShopEntry(i, &entry) && entry.m_nSellerId != 0) {
                // The first entry with a seller decides: -1 is passed when that seller is the own
                // character, 0 otherwise.
                OpenPlayerShop(entry.m_nSellerId == pMe->m_nValue ? -1 : 0);
                break;
            }
        }
        return 1;
    }
    // The low bits of a player's flags are no NPC kind: only NPCs go on.
    if (c.m_nValue < kFirstNonPlayerId) {
        return 1;
    }
    const int32_t nKind = KindOf(c);
    const int32_t nLook = c.m_sFaceCode;
    // Stands before the kind tests, so a look-51 NPC clicked from these two tiles does nothing
    // whatever its kind.
    if (nLook == 51 && (tile.Is(13, 28) || tile.Is(14, 28))) {
        return 1;
    }
    if (nKind == 1) {
        AskMerchant(*this, now, c);
        return 1;
    }
    if (nKind == 3) {
        OnShopNpcKind3Click(now, &c);
        AskMerchant(*this, now, c);
        return 1;
    }
    // Look 51 is left out so that such an NPC of kind 2 can still reach the prompt of its home
    // cells below.
    if (nKind == 2 && nLook != 51) {
        if (!IsControlShown(*this, kCargoWindowId)) {
            // Every item move of the cargo window names the keeper that opened it.
            g_nCargoKeeperId = static_cast<uint16_t>(c.m_nValue);
            ShowCargoWindow(1);
            m_dwLastClickActionTime = now;
        }
        return 1;
    }
    // The look-51 NPC standing on its cells of the home tile.
    const fieldhunt::Cell at = fieldhunt::CellOf(c);
    // Two positions are tested: the tile is the own character's, the cell range is the NPC's.
    if (nLook == 51 && tile.Is(16, 16) && at.x >= 2148 && at.x <= 2156 && at.y >= 2067 && at.y <= 2076) {
        AskAbout(*this, 437, 51, c.m_nValue);
        return 1;
    }
    if (nLook == 67 && tile.Is(16, 16)) {
        // The reset runs on closing as well as on opening, so the window does not come back with
        // earlier mission state.
        m_Mission.Reset();
        ShowMissionWindow(HiddenFlag(*this, kMissionWindowId));
        return 1;
    }
    // Must precede the kind dispatch: the crafter rows for looks 67 and 73 have kind 8, which
    // OnNpcKindClick would otherwise take.
    if (OnCraftingNpcClick(&c)) {
        return 1;
    }
    if (nLook == 57) {
        if (SControl* p = m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kWindow90631) : nullptr) {
            p->SetVisible(p->IsVisible() != 0 ? 0 : 1);
        }
        return 1;
    }
    // A kind 7 NPC that would get the talk request below; on this tile the quest subjects are
    // loaded instead.
    if (nLook == 63 && nKind == 7 && tile.Is(16, 16)) {
        LoadQuestSubjects(1);
        return 1;
    }
    // Kinds 4 and 8 to 15 go on to the prompts; 6 and 7 send a talk request, and what is left,
    // such as 0 or 5, ends without effect.
    if (nKind == 4 || nKind >= 8) {
        return OnNpcKindClick(now, &c);
    }
    if (nKind == 6 || nKind == 7) {
        m_nTalkNpcId = c.m_nValue;
        SendIdRequest(*this, MSG_FieldRequest654, kFieldRequest654Bytes, c.m_nValue);
        m_dwLastClickActionTime = now;
    }
    return 1;
}

// True means a row matched and the click is used up; false lets the caller try its later rules.
// NPC 1033 of look 67 on tile 28, 24 is excepted from its row, matches no other and so returns
// false.
bool KXFieldScene::OnCraftingNpcClick(KXHuman* pCharacter) {
    if (pCharacter == nullptr) {
        return false;
    }
    const KXHuman& c = *pCharacter;
    const Tile tile = OwnTile(m_pMyHuman);
    for (const CraftRow& row : kCraftRows) {
        if (row.nLook != c.m_sFaceCode || (row.nKind >= 0 && row.nKind != KindOf(c)) ||
            (row.nExceptId != 0 && row.nExceptId == c.m_nValue) ||
            (row.nTileX >= 0 && !tile.Is(row.nTileX, row.nTileZ))) {
            continue;
        }
        if (row.bCombineFlag) {
            g_bCombineNpcFlag = 1;
        }
        switch (row.action) {
        case CraftAction::RecipeList:
            m_ItemMix.ShowRecipeList(row.nListLook, row.nListX, row.nListZ);
            ShowItemMixWindow(HiddenFlag(*this, kItemMixWindowId));
            break;
        case CraftAction::EightSlot:
            ShowEightSlotCombineWindow(HiddenFlag(*this, kEightSlotCombineWindowId));
            break;
        case CraftAction::ThreeSlot:
            ShowThreeSlotCombineWindow(HiddenFlag(*this, kThreeSlotCombineWindowId));
            break;
        }
        return true;
    }
    return false;
}

// Branches that only prompt return before the end, so the 651 request is not sent along with their
// question. Whatever no branch returns for falls through to that request.
int32_t KXFieldScene::OnNpcKindClick(uint32_t now, KXHuman* pCharacter) {
    KXHuman* pMe = m_pMyHuman;
    if (pCharacter == nullptr || pMe == nullptr) {
        return 1;
    }
    KXHuman& c = *pCharacter;
    KXHuman& me = *pMe;
    const int32_t nKind = KindOf(c);
    const int32_t nLook = c.m_sFaceCode;
    if (nKind == 15 && me.IsInSafeZone() == 0) {
        const int32_t nOwnTeam = fieldhunt::TeamOf(me);
        const int32_t nTheirTeam = fieldhunt::TeamOf(c);
        // Teams 1 and 2 against each other stop here. A team of 0 or less on either side, or own
        // team 3, passes on.
        if (nOwnTeam > 0 && nTheirTeam > 0 && nOwnTeam != nTheirTeam && nOwnTeam != 3) {
            return 1;
        }
        // A listed mount form passes with 1742 in slot 10 and one of 1760 to 1763 in slot 11. With
        // 1742 but no charm, text 241 explains the refusal; without 1742 the click ends silently.
        if (me.m_bMounted != 0 && MountFormListed(me)) {
            const bool bCharm = EquipmentCode(kMountTextSlot) == 1742;
            if (bCharm && !CharmInSlot11()) {
                if (m_pMessagePanel != nullptr) {
                    m_pMessagePanel->ShowMessage(GetStringById(241, ""), 4000);
                }
                return 1;
            }
            // The case of 1742 without a charm has already returned, so what this still catches is
            // a missing 1742.
            if (!bCharm || !CharmInSlot11()) {
                return 1;
            }
        }
    }
    if (nKind == 13) {
        AskAbout(*this, 131, 13, c.m_nValue);
        return 1;
    }
    // Without the offering a kind 14 NPC gets no prompt and falls through to the 651 request.
    if (nKind == 14 && HasKind14Offering(me)) {
        AskAbout(*this, 233, 233, c.m_nValue);
        return 1;
    }
    if (nKind == 15 || nKind == 10) {
        const bool bFieldCell = nLook == 51 && IsInFieldCell(c.m_fX, c.m_fZ, 16, 16);
        // The kind doubles as the request code, so answers for 10 and 15 stay distinct although
        // they share their texts.
        AskAbout(*this, bFieldCell ? 404 : 152, nKind, c.m_nValue);
        return 1;
    }
    if (nKind == 4 && nLook == 271) {
        AskAbout(*this, 348, 271, c.m_nValue);
        return 1;
    }
    if (nKind == 9 && nLook == 51 && m_pControlContainer != nullptr) {
        if (SControl* pEntry = m_pControlContainer->FindControl(kTextEntryPanelId)) {
            pEntry->SetVisible(1);
        }
        // The input code marks what the shared text entry is being used for. This branch does not
        // return, so the 651 request still goes out while the entry waits for input.
        m_nPendingInputCode = kNameEntryInputCode;
        if (auto* pTitle = dynamic_cast<SText*>(m_pControlContainer->FindControl(kNameEntryTitleId))) {
            pTitle->SetText(GetStringById(136, ""), 0);
        }
        if (SControl* pEdit = m_pControlContainer->FindControl(kNameEntryEditId)) {
            m_pControlContainer->SetFocus(pEdit);
        }
    } else if ((nLook == 58 && nKind == 11) || (nLook == 58 && c.m_Score.m_byFlags == 76)) {
        // Kind 11 is accepted with any high bits, but kind 12 only when the whole flag byte is 76,
        // that is 64 + 12.
        AskAbout(*this, 152, 58, c.m_nValue);
        return 1;
    }
    SendIdRequest(*this, MSG_FieldRequest651, kFieldRequest651Bytes, c.m_nValue);
    m_dwLastClickActionTime = now;
    return 1;
}

int32_t KXFieldScene::OnShopNpcKind3Click(uint32_t now, KXHuman* pCharacter) {
    if (pCharacter == nullptr) {
        return 1;
    }
    const int32_t nId = pCharacter->m_nValue;
    SMessageBox* pBox = GetConfirmBox();
    // The box is tested here although AskAbout tests it too, because it also picks the branch:
    // with 1742 worn but a box already open, the click becomes a shop request. In the prompt
    // branch, 651 goes out at once without waiting for the answer.
    if (EquipmentCode(kMountTextSlot) == 1742 && pBox != nullptr && pBox->IsVisible() == 0) {
        AskAbout(*this, 152, 1742, nId);
        SendIdRequest(*this, MSG_FieldRequest651, kFieldRequest651Bytes, nId);
    } else if (!IsControlShown(*this, kNpcShopWindowId)) {
        SendShopRequest(*this, nId);
        KeepIdInGrid(*this, kShopGrid65607, nId);
    }
    m_dwLastClickActionTime = now;
    return 1;
}
