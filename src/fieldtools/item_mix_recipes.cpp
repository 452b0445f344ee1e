// The item-mix window's recipe list, the chosen recipe's materials, the gathering from the bag and the
// material texts.
#include <cstdio>
#include <cstring>

#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_trade.h"
#include "ui/s_text.h"

namespace {

constexpr int32_t kCraftingSkill = 87;
// Applies only to lists whose first key is 0: records 0 to 38 are listed for everyone, those from
// 39 on only with skill 87.
constexpr int32_t kFreeRecordsWithoutSkill = 39;
// SelectRecipe takes result codes from 0 to 13000, but a material code must lie in 1 to 12999.
constexpr int32_t kHighestSelectableCode = 13000;
// SelectRecipe tests for these two kinds; a material of another kind is a group, and its code is
// the index given to GetMaterialGroup.
constexpr int32_t kKindItem = 0;
constexpr int32_t kKindSubRecipe = 2;
constexpr uint32_t kMissingColour = 0xFFAA0000;
constexpr uint32_t kCompleteColour = 0xFFFFFFFF;
constexpr int32_t kGroupWithAmountRule = 27;
constexpr int32_t kAmountItemLow = 412;
constexpr int32_t kAmountItemHigh = 413;
constexpr int32_t kAmountForGroup27 = 10;
constexpr int32_t kBagPageRows = 6;

// The sprite colour is the mark that a bag item is already in use, so recolouring one elsewhere
// changes what GatherMaterials and OnItemDropped will take.
bool IsFree(const SGridControlItem* p) {
    return p->m_Sprite.m_dwColor == kGridItemNormalColor;
}

void Hold(SGridControlItem* p) {
    p->m_Sprite.m_dwColor = kGridFlaggedColor;
}

bool IsAmountItem(int32_t nCode) {
    return nCode == kAmountItemLow || nCode == kAmountItemHigh;
}

// The first effect of an amount item says how many it stands for; 1 is a plain one.
bool CarriesOtherAmount(const ItemSlot& r) {
    return r.m_aEffects[0].m_byCode == kEffectAmount && r.m_aEffects[0].m_byValue != 1;
}

// A grid item that owns its copy of the slot, at cell (0, 0) of the grid with the given kind.
void ShowItem(SGridControl* pGrid, const ItemSlot& rSlot, int32_t nKind) {
    if (pGrid == nullptr) {
        return;
    }
    pGrid->m_nGridKind = nKind;
    auto* pItem = new SGridControlItem(nullptr, new ItemSlot(rSlot), 0.0f, 0.0f, 1);
    // Zero means the grid did not take the item, so it still belongs to this function and would
    // leak without the delete.
    if (pGrid->PlaceItem(pItem, 0, 0) == 0) {
        delete pItem;
    }
}

// Fills the code and the effect pairs and leaves the rest of the slot zero. The result stands for
// a group in its grid and is not an item from the bag.
ItemSlot PatternItem(const ItemPattern& rPattern) {
    ItemSlot s{};
    s.m_nItemCode = rPattern.m_nItemCode;
    for (int32_t e = 0; e < kItemEffectPairs; ++e) {
        s.m_aEffects[e] = {rPattern.m_aEffects[e].m_byCode, rPattern.m_aEffects[e].m_byValue};
    }
    return s;
}

// Gives null for a missing root, an unknown id and a control that is not a text alike, so callers
// need one test.
SText* FindText(SControlContainer* pRoot, int32_t nId) {
    return pRoot != nullptr ? dynamic_cast<SText*>(pRoot->FindControl(nId)) : nullptr;
}

} // namespace

// The three keys pick the list: a recipe belongs to it when all its keys are equal to them. They
// are kept in members because SelectRecipe compares the recipes with them again. The matches go
// into m_anList as record indices, then their results are drawn and the request is emptied.
void CItemMix::ShowRecipeList(int32_t a, int32_t b, int32_t c) {
    m_nRecipeLookCode = a;
    m_nRecipeTileX = b;
    m_nRecipeTileY = c;
    Reset();
    std::memset(m_anList, 0, sizeof(m_anList));
    int32_t nListed = 0;
    int32_t nSurplus = 0;
    for (int32_t r = 0; r < kMixRecipeCount; ++r) {
        const MixRecipe& rRecipe = m_aRecipes[r];
        if (rRecipe.m_anKeys[0] != a || rRecipe.m_anKeys[1] != b || rRecipe.m_anKeys[2] != c) {
            continue;
        }
        if (a == 0 && r >= kFreeRecordsWithoutSkill && !HasLearnedSkill(kCraftingSkill)) {
            continue;
        }
        // The loop runs on after the list is full, so that the log can tell how many recipes were
        // left out.
        if (nListed == kMixListEntries) {
            ++nSurplus;
            continue;
        }
        m_anList[nListed++] = r;
    }
    if (nSurplus > 0) {
        WriteLogLine("Mixlist.bin: category (%d, %d, %d) lists 24 recipes, %d more left out\r\n", a, b, c, nSurplus);
    }
    int32_t nGrid = 0;
    for (int32_t n = 0; n < kMixListEntries; ++n) {
        // A zero entry counts as unused. nGrid advances apart from n, so the drawn results fill
        // the grids from the first one without gaps.
        if (m_anList[n] == 0) {
            continue;
        }
        const MixRecipe& rRecipe = m_aRecipes[m_anList[n]];
        ItemSlot s{};
        s.m_nItemCode = rRecipe.m_nResultCode;
        s.m_aEffects[0] = {rRecipe.m_aResultEffects[0].m_byCode, rRecipe.m_aResultEffects[0].m_byValue};
        s.m_aEffects[1] = {rRecipe.m_aResultEffects[1].m_byCode, rRecipe.m_aResultEffects[1].m_byValue};
        s.m_aEffects[2] = rRecipe.m_ResultEffect3;
        ShowItem(m_apResultGrids[nGrid++], s, kItemMixResultGridKind);
    }
    std::memset(&m_Request, 0, sizeof(m_Request));
    // Must follow the zeroing: FreeRequestSlot knows an empty entry by this mark in its bag slot
    // byte, not by a zeroed item.
    std::memset(m_Request.m_abyBagSlot, kMixNoBagSlot, sizeof(m_Request.m_abyBagSlot));
}

// Finds the recipe by its result code within the list now shown, remembers its index and sets up
// one material slot after another. The old materials are cleared before the code is checked, so
// that happens even when the code is refused or matches no recipe.
void CItemMix::SelectRecipe(int32_t nItemCode) {
    ClearMaterials();
    if (nItemCode < 0 || nItemCode > kHighestSelectableCode) {
        return;
    }
    for (int32_t r = 0; r < kMixRecipeCount; ++r) {
        const MixRecipe& rRecipe = m_aRecipes[r];
        if (rRecipe.m_anKeys[0] != m_nRecipeLookCode || rRecipe.m_anKeys[1] != m_nRecipeTileX ||
            rRecipe.m_anKeys[2] != m_nRecipeTileY || rRecipe.m_nResultCode != nItemCode) {
            continue;
        }
        m_nSelected = int16_t(r);
        for (int32_t j = 0; j < kMixMaterials; ++j) {
            const MixRecipeMaterial& rMaterial = rRecipe.m_aMaterials[j];
            // The first code outside 1 to 12999 ends the material list and the search with it; the
            // slots filled so far stay.
            if (rMaterial.m_nCode < 1 || rMaterial.m_nCode > kHighestSelectableCode - 1) {
                return;
            }
            // Set before the kind is looked at, because gathering, dropping and the texts treat a
            // slot with code 0 as having no material.
            m_aMaterials[j].m_nCode = rMaterial.m_nCode;
            if (rMaterial.m_nKind == kKindItem) {
                m_aMaterials[j].m_bByItem = 1;
                ItemSlot s{};
                s.m_nItemCode = int16_t(rMaterial.m_nCode);
                ShowItem(m_apMaterialGrids[j], s, kItemMixMaterialGridKind);
            } else if (rMaterial.m_nKind == kKindSubRecipe) {
                // The window closes (everything reset) and opens again on the sub-recipe list.
                auto* pScene = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
                if (pScene != nullptr && m_pPanel != nullptr) {
                    pScene->ShowItemMixWindow(m_pPanel->IsVisible() != 0 ? 0 : 1);
                }
                // The material's code becomes the first key of the new list, with 0 for the other
                // two. The call stands between the two toggles because the reset done by closing
                // would otherwise wipe the new list.
                ShowRecipeList(rMaterial.m_nCode, 0, 0);
                if (pScene != nullptr && m_pPanel != nullptr) {
                    pScene->ShowItemMixWindow(m_pPanel->IsVisible() != 0 ? 0 : 1);
                }
            } else {
                const MaterialGroup& rGroup = GetMaterialGroup(rMaterial.m_nCode);
                // A group without a pattern item has nothing to draw. Its grid gets no item here,
                // which leaves it open for OnItemDropped.
                if (rGroup.m_Pattern.m_nItemCode > 0) {
                    m_aMaterials[j].m_bByItem = 0;
                    ShowItem(m_apMaterialGrids[j], PatternItem(rGroup.m_Pattern), kItemMixMaterialGridKind);
                }
            }
        }
    }
}

namespace {

// The request slot i or the first empty one after it; -1 when all are taken.
int32_t FreeRequestSlot(const MixRequest& rRequest, int32_t i) {
    // Entries before i are not looked at. If material 0 has taken two items, they lie in entries 0
    // and 1, so the first item of material 1 starts its search at 1 and lands in 2, if there is
    // one.
    for (int32_t s = i; s < kMixMaterials; ++s) {
        if (rRequest.m_abyBagSlot[s] == kMixNoBagSlot) {
            return s;
        }
    }
    return -1;
}

// Stores a copy of the item together with its place in the bag. With no empty entry left the
// request stays as it is and the caller gets no sign of it.
void ListInRequest(MixRequest& rRequest, int32_t i, const ItemSlot& rSlot, int32_t nBagSlot) {
    const int32_t s = FreeRequestSlot(rRequest, i);
    if (s >= 0) {
        rRequest.m_aSlots[s] = rSlot;
        rRequest.m_abyBagSlot[s] = uint8_t(nBagSlot);
    }
}

} // namespace

// Goes through the materials in slot order and, for each, through the bag by page, row and column.
// A taken item is held at once, so an earlier material has first pick and one item cannot serve
// two materials.
void CItemMix::GatherMaterials(SGridControl* const* apBagGrids) {
    for (int32_t p = 0; p < kMixBagPages; ++p) {
        m_apBagGrids[p] = apBagGrids != nullptr ? apBagGrids[p] : nullptr;
    }
    ClearRequest();
    for (int32_t i = 0; i < kMixMaterials; ++i) {
        MixMaterial& rMaterial = m_aMaterials[i];
        if (rMaterial.m_nCode <= 0) {
            continue;
        }
        // Looked up for a by-item material too, though only the group branch below reads it.
        const MaterialGroup& rGroup = GetMaterialGroup(rMaterial.m_nCode);
        for (int32_t p = 0; p < kMixBagPages; ++p) {
            SGridControl* pBag = m_apBagGrids[p];
            if (pBag == nullptr) {
                continue;
            }
            for (int32_t r = 0; r < kBagPageRows; ++r) {
                for (int32_t c = 0; c < kBagPageColumns; ++c) {
                    SGridControlItem* pItem = pBag->PickItemAt(c, r);
                    // Skips empty cells, grid items without a slot, and items already held for
                    // this or an earlier material.
                    if (pItem == nullptr || pItem->GetItem() == nullptr || !IsFree(pItem)) {
                        continue;
                    }
                    const ItemSlot& rSlot = *pItem->GetItem();
                    bool bTake = false;
                    if (rMaterial.m_bByItem != 0) {
                        // A by-item material wants a single piece, hence the test for a count of
                        // 0. Item 412 with an amount of 5 is passed over; with an amount of 1, or
                        // without that effect, it can be taken.
                        bTake = !(IsAmountItem(rSlot.m_nItemCode) && CarriesOtherAmount(rSlot)) &&
                                rSlot.m_nItemCode == rMaterial.m_nCode && rMaterial.m_uCount == 0;
                    } else if (MatchesPattern(rGroup.m_Pattern, rSlot, 4) != 0) {
                        // An amount other than 1 is accepted only if the pattern's first effect
                        // asks for exactly that amount. A pattern asking for 10 takes item 413
                        // with amount 10; a pattern that asks for no amount refuses the same item.
                        const MixRecipeEffect& rAsk = rGroup.m_Pattern.m_aEffects[0];
                        const bool bAskedAmount = IsAmountItem(rSlot.m_nItemCode) && rAsk.m_byCode == kEffectAmount &&
                                                  rSlot.m_aEffects[0].m_byCode == kEffectAmount &&
                                                  rSlot.m_aEffects[0].m_byValue == rAsk.m_byValue;
                        // The count is in bag items, not in the amounts they carry: one item with
                        // amount 10 adds 1.
                        bTake =
                            rMaterial.m_uCount < rGroup.m_uNeededCount && (bAskedAmount || !CarriesOtherAmount(rSlot));
                    }
                    if (!bTake) {
                        continue;
                    }
                    Hold(pItem);
                    ++rMaterial.m_uCount;
                    ListInRequest(m_Request, i, rSlot, GetBagSlotIndex(p, c, r));
                }
            }
        }
    }
    RefreshMaterialTexts();
}

namespace {

// Both ends belong to the range. A pair whose upper end is 0 holds no code but 0, which
// OnItemDropped relies on for its single-code groups.
bool InRange(uint32_t uCode, const uint32_t (&auRange)[2]) {
    return uCode >= auRange[0] && uCode <= auRange[1];
}

} // namespace

// Offers the item to the slots in order and gives it to the first that accepts it, so one drop
// fills one slot at most. It needs a selected recipe, every bag page present and an item that is
// not held yet. The bag item stays where it is and is only marked.
void CItemMix::OnItemDropped(SGridControlItem* pItem, SGridControl* const* apBagGrids, int32_t nPage) {
    if (m_nSelected < 0 || pItem == nullptr || pItem->GetItem() == nullptr || apBagGrids == nullptr) {
        return;
    }
    for (int32_t p = 0; p < kMixBagPages; ++p) {
        if (apBagGrids[p] == nullptr) {
            return;
        }
    }
    if (!IsFree(pItem)) {
        return;
    }
    const ItemSlot& rSlot = *pItem->GetItem();
    // Widened with its sign first, so a negative code becomes a huge unsigned one: -1 turns into
    // 0xFFFFFFFF.
    const uint32_t uCode = uint32_t(int32_t(rSlot.m_nItemCode));
    for (int32_t i = 0; i < kMixMaterials; ++i) {
        const MixMaterial& rMaterial = m_aMaterials[i];
        SGridControl* pGrid = m_apMaterialGrids[i];
        // A slot without a material takes nothing (group 0 would otherwise accept any item).
        if (rMaterial.m_nCode <= 0 || pGrid == nullptr || pGrid->m_nItemCount > 0) {
            continue;
        }
        const MaterialGroup& rGroup = GetMaterialGroup(rMaterial.m_nCode);
        bool bAccept = false;
        if (rMaterial.m_bByItem != 0) {
            // Here the material's item code is used as a group index as well, which is why it must
            // be below 100.
            bAccept = rMaterial.m_nCode < 100 && rGroup.m_Pattern.m_nItemCode > 0 &&
                      MatchesPattern(rGroup.m_Pattern, rSlot, 1) != 0;
        } else if (rGroup.m_Pattern.m_nItemCode == 0 && rGroup.m_auRanges[0][0] != 0) {
            if (InRange(uCode, rGroup.m_auRanges[0]) || InRange(uCode, rGroup.m_auRanges[1]) ||
                InRange(uCode, rGroup.m_auRanges[2])) {
                // Group 27 takes item 413 only with an amount of exactly 10. Otherwise the whole
                // drop ends here, and the later slots are not tried.
                if (rMaterial.m_nCode == kGroupWithAmountRule && rSlot.m_nItemCode == kAmountItemHigh &&
                    !(rSlot.m_aEffects[0].m_byCode == kEffectAmount &&
                      rSlot.m_aEffects[0].m_byValue == kAmountForGroup27)) {
                    return;
                }
                bAccept =
                    MatchesPattern(rGroup.m_Pattern, rSlot, 1) != 0 && FitsGroupRule(rMaterial.m_nCode, rSlot) != 0;
            } else if (rGroup.m_auRanges[0][1] == 0) {
                // An upper end of 0 makes the lower end a single code: {500, 0} takes item 500
                // alone. InRange is false for such a pair, so the case has to be handled here.
                bAccept = uCode == rGroup.m_auRanges[0][0] && FitsGroupRule(rMaterial.m_nCode, rSlot) != 0;
            }
        } else if (rGroup.m_Pattern.m_nItemCode == 0) {
            // With neither a pattern item nor a range, the first effect and the group rule decide
            // alone.
            bAccept = MatchesPattern(rGroup.m_Pattern, rSlot, 1) != 0 && FitsGroupRule(rMaterial.m_nCode, rSlot) != 0;
        } else {
            bAccept =
                rSlot.m_nItemCode == rGroup.m_Pattern.m_nItemCode && MatchesPattern(rGroup.m_Pattern, rSlot, 4) != 0;
        }
        if (!bAccept) {
            continue;
        }
        // Passing the grid's own kind back leaves it unchanged, as ShowItem always writes one.
        ShowItem(pGrid, rSlot, pGrid->m_nGridKind);
        Hold(pItem);
        // Uses the item's own column and row, so the index is formed just as in GatherMaterials.
        ListInRequest(m_Request, i, rSlot, GetBagSlotIndex(nPage, pItem->m_nColumn, pItem->m_nRow));
        // Set rather than added to, since a filled grid takes no second drop. A group that needs 2
        // then shows " 1 / 2" and stays in the missing colour.
        m_aMaterials[i].m_uCount = 1;
        RefreshMaterialTexts();
        return;
    }
}

// Rebuilds the texts from the selection and the counts. The names and counts are blanked first,
// because the second loop skips slots without a material, which would otherwise keep the text of
// an earlier recipe.
void CItemMix::RefreshMaterialTexts() {
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        for (int32_t nId : {kItemMixNameTextFirst + j, kItemMixCountTextFirst + j}) {
            if (SText* p = FindText(m_pUIRoot, nId)) {
                p->SetText("", 0);
                p->SetTextColor(kMissingColour);
            }
        }
    }
    if (SText* pPrice = FindText(m_pUIRoot, kItemMixPriceTextId)) {
        char sz[16] = "";
        if (m_nSelected >= 0 && m_nSelected < kMixRecipeCount) {
            std::snprintf(sz, sizeof(sz), "%u", m_aRecipes[m_nSelected].m_uPrice);
        }
        pPrice->m_byNumberMode = kNumberModeGrouped;
        pPrice->SetText(sz, 0);
    }
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        const MixMaterial& rMaterial = m_aMaterials[j];
        if (rMaterial.m_nCode <= 0) {
            continue;
        }
        const MaterialGroup& rGroup = GetMaterialGroup(rMaterial.m_nCode);
        char szName[kItemNameSize + 1] = "";
        if (rMaterial.m_bByItem != 0) {
            const ItemDef& rDef = GetItemDef(rMaterial.m_nCode);
            // The precision stops the copy after kItemNameSize characters, so a name that fills
            // its field without a terminator is not read past the end.
            std::snprintf(szName, sizeof(szName), "%.*s", int(kItemNameSize), rDef.m_szName);
        } else if (const char* sz = GetStringById(rGroup.m_nNameTextId, "")) {
            std::snprintf(szName, sizeof(szName), "%s", sz);
        }
        const uint32_t uNeeded = rMaterial.m_bByItem != 0 ? 1u : rGroup.m_uNeededCount;
        char szCount[32] = "";
        // A group that needs 0 pieces shows its name without a count, and a count of 0 makes it
        // complete below.
        if (uNeeded != 0) {
            std::snprintf(szCount, sizeof(szCount), " %u / %u", rMaterial.m_uCount, uNeeded);
        }
        // A group is complete only at the exact number: 2 of 3 gives " 2 / 3" in the missing
        // colour, 3 of 3 turns both texts white.
        const bool bComplete = rMaterial.m_bByItem != 0 ? rMaterial.m_uCount > 0 : rMaterial.m_uCount == uNeeded;
        const uint32_t dwColour = bComplete ? kCompleteColour : kMissingColour;
        if (SText* p = FindText(m_pUIRoot, kItemMixNameTextFirst + j)) {
            p->SetText(szName, 0);
            p->SetTextColor(dwColour);
        }
        if (SText* p = FindText(m_pUIRoot, kItemMixCountTextFirst + j)) {
            p->SetText(szCount, 0);
            p->SetTextColor(dwColour);
        }
    }
}
