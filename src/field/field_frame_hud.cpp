// The field frame's own HUD work: the casino index, the HUD placement by resolution type, the skill bar's
// cooldown fill and the party rows' name colours; and the hunting statistics window's hook.
#include <algorithm>
#include <iterator>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_frame.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/skill_rules.h"
#include "ui/grid_item.h"
#include "ui/s_control.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_text.h"

namespace {

// Rows are found by their nType, not by position, so their order is free.
constexpr HudPlacement kHudPlacements[] = {
    {1, 700.0f, 575.0f, 50.0f, 515.0f, 15.0f, 515.0f}, {2, 700.0f, 555.0f, 70.0f, 585.0f, 15.0f, 585.0f},
    {3, 630.0f, 520.0f, 70.0f, 685.0f, 15.0f, 685.0f}, {4, 730.0f, 440.0f, 70.0f, 525.0f, 15.0f, 525.0f},
    {5, 750.0f, 520.0f, 70.0f, 685.0f, 15.0f, 685.0f},
};

// Together with the next constant this folds skill numbers from 200 up into one byte: byte 105 is
// skill 200.
constexpr int32_t kSkillBarByteOffset = 95;
constexpr int32_t kSkillBarFirstOffsetByte = 105;
constexpr int32_t kLastSkillNumber = 247;
constexpr int32_t kSecondSeriesFirstSkill = 200;
// The evolved form of skill 102 from level 79 on recharges over 1000 cooldown units.
constexpr int32_t kTierTwoSkill = 102;
constexpr int32_t kTierTwoLevel = 79;
constexpr int32_t kTierTwoCooldown = 1000;

constexpr uint32_t kPartyMarkedColour = 0xFFFF0000;
constexpr uint32_t kPartyStateTwoColour = 0xFFAAAAFF;
constexpr uint32_t kPartyStateZeroColour = 0xFFFFFFFF;

} // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed.
const HudPlacement* FindHudPlacement(int32_t nType) {
    for (const HudPlacement& r : kHudPlacements) {
        if (r.nType == nType) {
            return &r;
        }
    }
    return nullptr;
}

// Worked values: 104 stays 104, 105 gives 200, 152 gives 247. Bytes 153 to 160 land on 248 to 255
// and give -1, while 161 wraps to 0 and 255 to 94.
int32_t MapSkillBarByte(uint8_t bySlot) {
    int32_t c = bySlot;
    if (c >= kSkillBarFirstOffsetByte) {
        c = (c + kSkillBarByteOffset) % 256;
    }
    return c > kLastSkillNumber ? -1 : c;
}

// The two ranges leave a gap: 199 gives 5199 and 200 gives 5400.
int32_t SkillBarItemCode(int32_t nSkill) {
    return nSkill < kSecondSeriesFirstSkill ? nSkill + 5000 : nSkill + 5200;
}

// A window's place in the array is its index, and the casino music step receives that number, so
// reordering the array changes what it is told. If several windows are open, the first one tested
// wins: the array's 0 to 4, then 5, 6 and 7.
int32_t KXFieldScene::GetCasinoIndex() {
    const SControl* const apRoots[] = {m_pTuiTongZiWindow, m_pSlotMachineWindow, m_pSicBoWindow, m_pRouletteWindow,
                                       m_pBlackjackWindow};
    for (size_t i = 0; i < std::size(apRoots); ++i) {
        if (apRoots[i] != nullptr && apRoots[i]->IsVisible() != 0) {
            return int32_t(i);
        }
    }
    if (IsBaccaratWindowOpen() != 0) {
        return 5;
    }
    if (IsHiLoWindowOpen() != 0) {
        return 6;
    }
    if (IsHorseRaceWindowOpen() != 0) {
        return 7;
    }
    return -1;
}

void KXFieldScene::PlaceHudControls() {
    const HudPlacement* p = FindHudPlacement(g_nDisplayMode);
    if (p == nullptr) {
        return;
    }
    // The countdown's two coordinates both go through the width scaling; the controls' do not.
    if (m_pPrizeCountdownText != nullptr) {
        m_pPrizeCountdownText->SetPosition(ScaleToScreenWidth(p->fPrizeX) * g_fUIScaleX,
                                           ScaleToScreenWidth(p->fPrizeY) * g_fUIScaleY);
    }
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControl* pA = m_pControlContainer->FindControl(kHudControlA);
    SControl* pB = m_pControlContainer->FindControl(kHudControlB);
    // The two controls move as a pair; if either is missing, neither is moved.
    if (pA != nullptr && pB != nullptr) {
        pA->SetPosition(p->fAX * g_fUIScaleX, p->fAY * g_fUIScaleY);
        pB->SetPosition(p->fBX * g_fUIScaleX, p->fBY * g_fUIScaleY);
    }
}

// Works out how far each skill on the bar has recharged, from its last cast stamp, and writes it
// as 0 to 1 into the grid cell that shows the skill. Cells that fail a test keep their earlier
// fill.
void KXFieldScene::UpdateSkillBarCooldowns(uint32_t now) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    const bool bReduced = m_pMyHuman != nullptr && m_pMyHuman->m_bAffect8 == 1;
    const bool bTierTwo = m_pMyHuman != nullptr && m_pMyHuman->GetEvolutionTier() == 2 &&
                          g_pObjectManager->m_OwnCharacter.m_nLevel >= kTierTwoLevel;
    for (int32_t s = 0; s < kSkillBarSlots; ++s) {
        // Every slot of a half counts its column, so the cells stay aligned past an empty one.
        SGridControl* pGrid = s < kSkillBarColumns ? m_pSkillBarGrid : m_pSkillBarGrid2;
        const int32_t nColumn = s % kSkillBarColumns;
        const int32_t c = MapSkillBarByte(g_pObjectManager->m_abySkillBar[s]);
        if (c < 0) {
            continue;
        }
        // Unsigned subtraction stays right when the clock wraps: a stamp of 0xFFFFFF00 and a now
        // of 0x100 give 512 ms.
        const uint32_t uElapsed = now - m_aSkillCastTime[c];
        if (uElapsed == 0) {
            continue;
        }
        int32_t nCooldown = g_aSkillDefs[c].m_nCooldown;
        if (bReduced) {
            nCooldown -= 1;
        }
        // Keeps the divisor below above zero: a cooldown of 1 less the reduction would be 0.
        nCooldown = std::max(nCooldown, 1);
        // Comes after the reduction and replaces its result, so this skill takes the full 1000
        // units even with m_bAffect8 set.
        if (bTierTwo && c == kTierTwoSkill) {
            nCooldown = kTierTwoCooldown;
        }
        // One cooldown unit is 1000 ms: 1000 ms into a cooldown of 4 gives 0.25, and with the
        // reduction to 3 about 0.33.
        const float fFraction = float(double(uElapsed) / (double(nCooldown) * 1000.0));
        if (fFraction <= 0.0f || pGrid == nullptr) {
            continue;
        }
        SGridControlItem* pItem = pGrid->PickItemAt(nColumn, 0);
        // The cell must really hold this skill's item; if the grid and the slot bytes disagree,
        // the fill would otherwise land on a different icon.
        if (pItem != nullptr && pItem->GetItemCode() == SkillBarItemCode(c)) {
            pItem->m_fReadiness = std::min(fFraction, 1.0f);
        }
    }
}

void KXFieldScene::UpdatePartyListColours() {
    if (m_pPartyList == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    const int32_t nRows = m_pPartyList->GetItemCount();
    for (int32_t i = 0; i < nRows; ++i) {
        // Rows of another type give null here and are passed over.
        auto* pRow = dynamic_cast<SListBoxPartyItem*>(m_pPartyList->GetItem(i));
        if (pRow == nullptr) {
            continue;
        }
        // A member out of sight keeps the colour of its last refresh.
        const auto* pMember = dynamic_cast<const KXHuman*>(g_pObjectManager->FindObjectByValue(pRow->m_nOwnerValue1));
        if (pMember == nullptr) {
            continue;
        }
        uint32_t dwColour = 0;
        // The affect flag outranks the row's blink state, so a marked member is red in any state.
        // Without it, states other than 0 and 2 leave the colour as it is.
        if (pMember->m_bAffect32 != 0) {
            dwColour = kPartyMarkedColour;
        } else if (pRow->m_nBlinkState == 2) {
            dwColour = kPartyStateTwoColour;
        } else if (pRow->m_nBlinkState == 0) {
            dwColour = kPartyStateZeroColour;
        } else {
            continue;
        }
        SpriteDesc& rName = pRow->m_aLineSprites[0];
        // The sprite's colour doubles as the memory of what was last set, so the label's text is
        // set again only on a change. Both have to be updated together, or the label would keep an
        // old colour.
        if (rName.m_dwColor != dwColour) {
            rName.m_dwColor = dwColour;
            pRow->m_aLabels[0].SetText(rName.m_szText, dwColour, 0);
        }
    }
}
