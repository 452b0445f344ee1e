// The item-mix window's confirmation: the material and gold checks, the crafters' own rules and the
// crafting request.
#include <cstring>

#include "core/game_send.h"
#include "field/field_window_helpers.h"
#include "fieldtools/item_mix.h"
#include "fieldtools/item_mix_sets.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"

namespace {

// Decides whether the selected recipe may be crafted and, if so, sends the request. OnConfirm
// checks selection, materials, filled slots and gold in that order, then hands over to
// CheckCategoryRules for the rules of single crafters. Those rules read the items in the bag grids
// through the request's bag-slot bytes, not the request's own item slots. A failed check returns 0
// and nothing is sent; apart from a missing selection, it also shows a text if there is a panel.
constexpr uint32_t kFailureMs = 2000;

// Without a panel the text is dropped, but the callers still refuse the craft.
void Fail(SMessagePanel* pPanel, int32_t nText) {
    if (pPanel == nullptr) {
        return;
    }
    pPanel->ShowMessage(GetStringById(nText, ""), kFailureMs);
    pPanel->Show(1, 1);
}

bool Within(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

// The bag item behind a request slot's bag-slot byte; a byte outside 0..119 (255 = empty) has none.
const ItemSlot* BagItem(const MixRequest& rRequest, int32_t s, SGridControl* const* apBagGrids) {
    const int32_t nBagSlot = rRequest.m_abyBagSlot[s];
    if (nBagSlot < 0 || nBagSlot >= kInventorySlots || apBagGrids == nullptr) {
        return nullptr;
    }
    // Slot 67 is 2 x 30 + 1 x 5 + 2: page 2, row 1, column 2.
    SGridControl* pBag = apBagGrids[nBagSlot / kBagPageSlots];
    SGridControlItem* pItem =
        pBag != nullptr ? pBag->PickItemAt(GetBagSlotColumn(nBagSlot), GetBagSlotRow(nBagSlot)) : nullptr;
    return pItem != nullptr ? pItem->GetItem() : nullptr;
}

int32_t LastDigit(int32_t n) {
    // The sign is dropped first because the remainder of a negative number is not positive in C++:
    // -17 gives 7, not -7.
    return (n < 0 ? -n : n) % 10;
}

// Whether the second item is the set-P partner of a set-S first item.
bool IsPartner(int32_t nFirst, int32_t nSecond) {
    static constexpr int32_t kPartnerBase[10] = {2491, 2551, 2611, 2671, 2731, 2791, 2859, 2863, 2895, 2935};
    if (Within(nFirst, 1901, 1910)) {
        // Each first code has its own run of four partners: 1903 takes index 2, so 2611 to 2614
        // fit.
        const int32_t nBase = kPartnerBase[nFirst - 1901];
        return Within(nSecond, nBase, nBase + 3);
    }
    static constexpr int32_t kOneToOne[][2] = {{1234, 1221}, {1369, 1356}, {1519, 1506}, {1669, 1656}};
    for (const auto& r : kOneToOne) {
        if (Within(nFirst, r[0], r[0] + 3)) {
            // Here the offset within the run of four must agree: 1371 is 1369 + 2, so only 1356 +
            // 2 = 1358 fits.
            return nSecond == r[1] + (nFirst - r[0]);
        }
    }
    return nFirst == 1714 && nSecond == 1711;
}

// First items that let the crafter with face 67 skip the checks of the second and third item.
bool PassesAtOnce(int32_t nCode) {
    return nCode == 413 || nCode == 4127 || Within(nCode, 5110, 5133) || nCode == 421 || nCode == 3448 || nCode == 4043;
}

// Compares names, not codes, so two different codes with the same name count as a match.
bool HasSameName(const ItemSlot& a, const ItemSlot& b) {
    return std::strncmp(GetItemDef(a.m_nItemCode).m_szName, GetItemDef(b.m_nItemCode).m_szName, kItemNameSize) == 0;
}

// Classes ending in 1..6 (effect 18 of 1) or 1..5 (any other) cannot be a second item.
bool IsRefusedSecondClass(int32_t nClass, int32_t nEffect18) {
    // Class 16 ends in 6: refused when effect 18 is 1, accepted otherwise.
    const int32_t c = LastDigit(nClass);
    return nEffect18 == 1 ? Within(c, 1, 6) : Within(c, 1, 5);
}

} // namespace

// Returns 1 when the craft may go on, which includes each crafter without a branch here. Faces 54
// and 67 have rules only on their own map tile, 55 and 56 on any tile.
int32_t CItemMix::CheckCategoryRules(SMessagePanel* pPanel, SGridControl* const* apBagGrids) {
    const ItemSlot* p0 = BagItem(m_Request, 0, apBagGrids);
    const ItemSlot* p1 = BagItem(m_Request, 1, apBagGrids);
    const ItemSlot* p2 = BagItem(m_Request, 2, apBagGrids);
    const int32_t a = m_nRecipeLookCode;
    const bool bTile19x13 = m_nRecipeTileX == 19 && m_nRecipeTileY == 13;
    auto fail = [pPanel](int32_t nText) {
        Fail(pPanel, nText);
        return 0;
    };
    if (a == 54 && bTile19x13) {
        // OnConfirm does not insist on filled slots for face 54, so a missing first item is let
        // through here while a missing second one is refused.
        if ((p0 != nullptr && IsMixSetS(p0->m_nItemCode)) || p1 == nullptr) {
            return fail(274);
        }
    } else if (a == 55) {
        for (const ItemSlot* p : {p0, p1}) {
            // A missing item is only skipped in this loop; the name check below refuses it.
            if (p == nullptr) {
                continue;
            }
            if (IsMixSetS(p->m_nItemCode)) {
                return fail(274);
            }
            if (GetItemAbility(*p, kEffectClassStage) == 3) {
                return fail(359);
            }
        }
        if (p0 == nullptr || p1 == nullptr || !HasSameName(*p0, *p1)) {
            return fail(262);
        }
    } else if (a == 56) {
        if (p0 == nullptr || LastDigit(GetItemDef(p0->m_nItemCode).m_nItemClass) != 9) {
            return fail(273);
        }
        const ItemDef& rFirst = GetItemDef(p0->m_nItemCode);
        // At least one of the six lowest slot bits must be set in the first item.
        if ((rFirst.m_nSlotMask & 0x3F) == 0) {
            return fail(276);
        }
        if (p1 == nullptr) {
            return fail(275);
        }
        const ItemDef& rSecond = GetItemDef(p1->m_nItemCode);
        const int32_t nSecond18 = GetItemAbility(*p1, kEffectClassMask);
        if (rSecond.m_nItemClass == 0 || LastDigit(rSecond.m_nItemClass) == 9 ||
            IsRefusedSecondClass(rSecond.m_nItemClass, nSecond18)) {
            return fail(275);
        }
        // Both items must agree exactly in effect 18 and in the whole slot mask, not just in the
        // six bits tested above.
        if (GetItemAbility(*p0, kEffectClassMask) != nSecond18 || rFirst.m_nSlotMask != rSecond.m_nSlotMask) {
            return fail(276);
        }
    } else if (a == 67 && m_nRecipeTileX == 25 && m_nRecipeTileY == 13) {
        if (p0 != nullptr && PassesAtOnce(p0->m_nItemCode)) {
            return 1;
        }
        // The first item's refine level must be exactly 9, whereas the second one's may be 15 or
        // more.
        if (p0 == nullptr || !IsMixSetS(p0->m_nItemCode) || GetItemRefineLevel(*p0) != 9) {
            return fail(274);
        }
        const int32_t nFirst = p0->m_nItemCode;
        if (p1 == nullptr || GetItemRefineLevel(*p1) < 15 || !IsPartner(nFirst, p1->m_nItemCode)) {
            return fail(274);
        }
        // The third item follows from the first: 1903 or 1714 needs 772, while 1235 needs 542.
        const int32_t nThird = Within(nFirst, 1901, 1910) || nFirst == 1714 ? 772 : 542;
        if (p2 == nullptr || p2->m_nItemCode != nThird) {
            return fail(274);
        }
    }
    return 1;
}

int32_t CItemMix::OnConfirm(SMessagePanel* pPanel, SGridControl* const* apBagGrids, int32_t nCarriedGold) {
    // Also keeps the table index below in range; ClearRecipeList leaves -1 here.
    if (m_nSelected < 0 || m_nSelected >= kMixRecipeCount) {
        return 0;
    }
    const MixRecipe& rRecipe = m_aRecipes[m_nSelected];
    int32_t n = 0;
    for (const MixMaterial& r : m_aMaterials) {
        // The count later serves as the range of slots 0 to n - 1, so materials have to fill the
        // entries from the front.
        n += r.m_nCode != 0 ? 1 : 0;
    }
    if (n == 0) {
        Fail(pPanel, 412);
        return 0;
    }
    // Checked for a lone material only. A code outside 0..99 gets the all-zero group, whose needed
    // count of 0 cannot fail.
    if (n == 1 && m_aMaterials[0].m_uCount < GetMaterialGroup(m_aMaterials[0].m_nCode).m_uNeededCount) {
        Fail(pPanel, 413);
        return 0;
    }
    if (m_nRecipeLookCode != 54) {
        for (int32_t s = 0; s < n; ++s) {
            if (m_Request.m_abyBagSlot[s] == kMixNoBagSlot) {
                Fail(pPanel, 412);
                return 0;
            }
        }
    }
    // Both sides are widened because an unsigned comparison would turn negative gold into a huge
    // amount.
    if (int64_t(rRecipe.m_uPrice) > int64_t(nCarriedGold)) {
        Fail(pPanel, 414);
        return 0;
    }
    if (CheckCategoryRules(pPanel, apBagGrids) == 0) {
        return 0;
    }
    // The header is filled in only now, as ClearRequest zeroes it and the type depends on the
    // recipe.
    m_Request.m_header.m_wSize = uint16_t(sizeof(MixRequest));
    m_Request.m_header.m_wType = rRecipe.m_wMessageType;
    m_Request.m_header.m_wId = m_wOwnId;
    m_Request.m_nCraftNpcId = g_nLastClickedNpcId;
    // The sender may scramble what it is given; the window keeps its own request.
    MixRequest sent = m_Request;
    SendGameMessage(reinterpret_cast<uint8_t*>(&sent), int(sizeof(sent)));
    return 1;
}
