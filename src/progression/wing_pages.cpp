// The wing workshop's Refine and Attributes sections of the redraw.
#include "casino/casino_format.h"
#include "progression/wing_state.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_text.h"

namespace {

// Redraws the refine page (1) and the attribute page (2) of the wing workshop. The numbers come
// from the kept wing state through WingStateField, while the open page and the slot waiting to be
// cleared come from g_WingWorkshop. Both functions set the visibility of their controls first and
// return if their page is not open, so either can be called on a redraw of any page. Neither
// changes the wing state; they only write texts, colours and the enabled and selected states of
// buttons.
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kBody = 0xfff2eee6;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kLightHint = 0xffbfb5a5;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;

void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

void Enable(SControl* p, bool bEnabled) {
    if (p != nullptr) {
        p->SetEnabled(bEnabled ? 1 : 0);
    }
}

// Also true when the success rate is 0 or less, whatever the level: a wing at +5 with limit +9 and
// rate 0 counts as having reached it.
bool LimitReached() {
    return !(WingStateField(kWingRefineLevel) < WingStateField(kWingRefineLimit) &&
             WingStateField(kWingSuccessRate) > 0);
}

int32_t SlotKind(int32_t i) {
    // The state is addressed by byte offset and the entries are 4 bytes wide, so slot 2 is read 8
    // bytes after slot 0.
    return WingStateField(kWingSlotKinds + size_t(i) * 4);
}
int32_t SlotPoints(int32_t i) {
    return WingStateField(kWingSlotPoints + size_t(i) * 4);
}

// The last kind record with the code, or a zeroed record.
WingAttributeKind LastKindWithCode(int32_t nCode) {
    // The search does not stop at a match, so a later record with the same code wins. Without a
    // match the zeroed record gives a cap and a value per point of 0, and the slot line then shows
    // a bonus of 0.
    WingAttributeKind found{};
    for (int32_t k = 0; k < WingKindCount(); ++k) {
        const WingAttributeKind kind = WingKind(k);
        if (kind.m_nCode == nCode) {
            found = kind;
        }
    }
    return found;
}

} // namespace

void RefreshWingRefineSection() {
    WingWorkshopState& s = g_WingWorkshop;
    const bool bPage = s.m_nPage == 1;
    for (SText* p : s.m_apRefineLines) {
        Show(p, bPage);
    }
    Show(s.m_pRefineButton, bPage);
    // All ability lines are hidden first and only the filled ones are shown again at the end;
    // otherwise lines of a wing with more abilities would remain.
    for (SText* p : s.m_apAbilityLines) {
        Show(p, false);
    }
    if (!bPage) {
        return;
    }
    char sz[256];
    FormatDataText(sz, sizeof(sz), GetStringById(2957, nullptr), "Refine +%d / limit +%d",
                   WingStateField(kWingRefineLevel), WingStateField(kWingRefineLimit));
    SetWingText(s.m_apRefineLines[0], sz, kBody);
    // Worked out once, so the texts, the next bonus and the button agree.
    const bool bLimit = LimitReached();
    if (bLimit) {
        SetWingText(s.m_apRefineLines[1], GetStringById(2981, "The refine limit is reached."), kSuccess);
        // At the limit the material and gold lines are emptied, since they may still hold the cost
        // of the last refine step.
        SetWingText(s.m_apRefineLines[2], "", 0);
        SetWingText(s.m_apRefineLines[3], "", 0);
    } else {
        const int32_t nRate = WingStateField(kWingSuccessRate);
        // The rate is kept in tenths of a percent: 455 is written as 45.5%. The failure bonus is
        // divided by 10 without its remainder, so 25 is written as 2%.
        FormatDataText(sz, sizeof(sz), GetStringById(2958, nullptr), "Success rate %d.%d%% (failure bonus +%d%%)",
                       nRate / 10, nRate % 10, WingStateField(kWingFailureBonus) / 10);
        SetWingText(s.m_apRefineLines[1], sz, kValue);
        const int32_t nNeeded = WingStateField(kWingRefineMaterialNeeded);
        const int32_t nOwned = WingStateField(kWingRefineMaterialOwned);
        FormatDataText(sz, sizeof(sz), GetStringById(2959, nullptr), "Material: %s x%d (you have %d)",
                       GetWingItemName(WingStateField(kWingRefineMaterial)), nNeeded, nOwned);
        SetWingText(s.m_apRefineLines[2], sz, nOwned < nNeeded ? kFailure : kValue);
        char szGold[48];
        FormatGroupedNumber(szGold, sizeof(szGold), WingStateField(kWingRefineGold));
        FormatDataText(sz, sizeof(sz), GetStringById(2960, nullptr), "Gold: %s", szGold);
        SetWingText(s.m_apRefineLines[3], sz, kValue);
    }
    const int32_t nBonus = WingStateField(kWingRefineBonus);
    // At the limit there is no next step, so the present bonus is repeated as the next one.
    FormatDataText(sz, sizeof(sz), GetStringById(2961, nullptr), "Refine bonus %d%%  (next %d%%)", nBonus,
                   bLimit ? nBonus : WingStateField(kWingRefineBonusNext));
    SetWingText(s.m_apRefineLines[4], sz, kValue);
    SetWingText(s.m_apRefineLines[5], GetStringById(2964, "Abilities of the wing"), kGold);
    const int32_t nLines = WingAbilityCount();
    for (int32_t i = 0; i < nLines; ++i) {
        FormatDataText(sz, sizeof(sz), nullptr, "%s  +%d",
                       GetWingEffectName(WingStateField(kWingAbilityCodes + size_t(i) * 4)),
                       WingStateField(kWingAbilityValues + size_t(i) * 4));
        SetWingText(s.m_apAbilityLines[i], sz, kBody);
        Show(s.m_apAbilityLines[i], true);
    }
    // Material and gold are not part of this condition; a shortage of material shows only in the
    // colour of its line.
    Enable(s.m_pRefineButton, WingStateField(kWingItemCode) >= 1 && !bLimit);
}

void RefreshWingAttributesSection() {
    WingWorkshopState& s = g_WingWorkshop;
    const bool bPage = s.m_nPage == 2;
    const int32_t nKinds = WingKindCount();
    Show(s.m_pAttributesHeading, bPage);
    Show(s.m_pClearCost, bPage);
    for (int32_t i = 0; i < kWingSlots; ++i) {
        Show(s.m_apSlotLines[i], bPage);
        // An empty slot has nothing to clear, so its button stays hidden.
        Show(s.m_apClearButtons[i], bPage && SlotKind(i) != 0);
    }
    // Runs over all kWingMaxKinds rows, so rows beyond the present number of kinds are hidden when
    // the list gets shorter.
    for (int32_t k = 0; k < kWingMaxKinds; ++k) {
        const bool bRow = bPage && k < nKinds;
        Show(s.m_apKindNames[k], bRow);
        Show(s.m_apKindValues[k], bRow);
        Show(s.m_apKindButtons[k], bRow);
    }
    if (!bPage) {
        return;
    }
    char sz[256];
    SetWingText(s.m_pAttributesHeading, GetStringById(2965, "Attributes (up to 3 kinds)"), kGold);
    FormatDataText(sz, sizeof(sz), GetStringById(2971, nullptr), "Clear: %s x%d (you have %d)",
                   GetWingItemName(WingStateField(kWingClearMaterial)), WingStateField(kWingClearMaterialNeeded),
                   WingStateField(kWingClearMaterialOwned));
    SetWingText(s.m_pClearCost, sz, kHint);
    int32_t nUsed = 0;
    for (int32_t i = 0; i < kWingSlots; ++i) {
        const int32_t nCode = SlotKind(i);
        if (nCode == 0) {
            FormatDataText(sz, sizeof(sz), nullptr, "%d. %s", i + 1, GetStringById(2966, "(empty)"));
            SetWingText(s.m_apSlotLines[i], sz, kHint);
            continue;
        }
        // The count must be complete before the loop over the kinds, which uses it to decide
        // whether a new kind still fits.
        ++nUsed;
        const WingAttributeKind kind = LastKindWithCode(nCode);
        const int32_t nPoints = SlotPoints(i);
        // The bonus in brackets is points times value per point: 4 points at 5 each read +20.
        FormatDataText(sz, sizeof(sz), GetStringById(2968, nullptr), "%d. %s %d / %d  (+%d)", i + 1,
                       GetWingEffectName(nCode), nPoints, kind.m_nCap, WingWrapMultiply(nPoints, kind.m_nPerPoint));
        SetWingText(s.m_apSlotLines[i], sz, nPoints < kind.m_nCap ? kBody : kSuccess);
        if (s.m_apClearButtons[i] != nullptr) {
            // Marks the one slot whose clearing is pending and takes the mark off the other
            // occupied slots.
            s.m_apClearButtons[i]->SetSelected(s.m_nPendingClearSlot == i ? 1 : 0);
        }
    }
    const bool bWing = WingStateField(kWingItemCode) >= 1;
    for (int32_t k = 0; k < nKinds; ++k) {
        const WingAttributeKind kind = WingKind(k);
        // -1 means the kind is in no slot, which differs from a kind that has a slot with 0
        // points. The name colour and the room test below both rely on this.
        int32_t nSlotPoints = -1;
        for (int32_t i = 0; i < kWingSlots; ++i) {
            if (SlotKind(i) != 0 && SlotKind(i) == kind.m_nCode) {
                nSlotPoints = SlotPoints(i);
            }
        }
        char szName[17];
        CopyWingKindName(kind, szName);
        SetWingText(s.m_apKindNames[k], szName, nSlotPoints >= 0 ? kGold : kBody);
        FormatDataText(sz, sizeof(sz), GetStringById(2969, nullptr), "+%d/pt cap %d have %d", kind.m_nPerPoint,
                       kind.m_nCap, kind.m_nPointsToSpend);
        SetWingText(s.m_apKindValues[k], sz, kind.m_nPointsToSpend < 1 ? kHint : kLightHint);
        // A kind that already has a slot can grow until its cap. A new kind needs a free slot, so
        // at most two may be in use; with three used, only the kinds already placed can take
        // points.
        const bool bRoom = nSlotPoints >= 0 ? nSlotPoints < kind.m_nCap : nUsed <= 2;
        Enable(s.m_apKindButtons[k], bWing && kind.m_nPointsToSpend >= 1 && bRoom);
    }
}
