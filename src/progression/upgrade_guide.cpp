// The upgrade guide panel: built hidden, it follows the item-mix window every frame while that window lists
// one of the three upgrade categories, names its line and steps, and switches between the three.
#include "progression/upgrade_guide.h"

#include <cstring>

#include "casino/casino_format.h"
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Keeps a panel docked under the item-mix window and fills it according to which of three recipe
// keys that window currently lists. BuildUpgradeGuideWindow creates the controls and stores their
// pointers in g_UpgradeGuide; UpdateUpgradeGuideWindow then works out the category, shows, hides
// and moves the panel, and rewrites the texts only when the category differs from
// m_nShownCategory. A button press changes the recipe list and leaves the panel alone: the next
// update sees the new key and redraws. The build has to come first, because the update returns
// while the panel reference is empty.
UpgradeGuideState g_UpgradeGuide;

constexpr int32_t kPanelId = 62790;
// The three buttons use this id and the two after it, so a control id minus this value is the
// category index.
constexpr int32_t kFirstButtonId = 62791;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr int32_t kPlainPicture = -2;
constexpr uint32_t kTextBackground = 0x77777777;
constexpr uint32_t kPanelColour = 0xff1e1a16;
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kFailure = 0xffff8a7a;
constexpr int32_t kSecondKey = 19;
constexpr int32_t kThirdKey = 13;
// The position is the category number, so the order must match kSteps and the names in
// kCategoryNames.
constexpr int32_t kFirstKeys[3] = {54, 55, 56};

const char* const kCategoryNames = "Ancient|+10 Combine|Hero Add-on";
const char* const kWeaponLine = "Weapon line: 1 Ancient > 2 Refine to +9 elsewhere > 3 +10";
const char* const kArmorLine = "Armor line: Hero Add-on";
struct Steps {
    int32_t nId;
    const char* szDefault;
};
// Each default is a list split at the bar sign. The last non-empty piece is painted in the failure
// colour, so the failure sentence has to stay last.
constexpr Steps kSteps[3] = {
    {2496, "Weapons only. Main weapon +9 or lower.|Up to 4 materials of +7 or higher and one gem.|The gem sets the "
           "Ancient ability.|Failure: the weapon and the materials are lost."},
    {2497, "2 identical +9 Ancient weapons.|4 identical gems and 1 Binding Stone.|The added attributes may go up or "
           "down.|Failure: the weapons stay, materials and gold are lost."},
    {2498, "Gives a novice armor's attributes to an Hero armor.|Needs 4 Radiant Stones.|The chance depends on the "
           "item grade.|Failure: Hero item and stones lost, novice armor stays."},
};

SText* MakeText(SControl* pParent, float fY, uint32_t dwColour) {
    auto* p = new SText(kPlainPicture, "", dwColour, 10, fY, 335, 16, 0, kTextBackground, 1, kTextAlignLeft);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Expects c in 0 to 2, since it indexes kSteps unchecked; the update leaves before this call when
// the category is negative.
void ShowCategoryTexts(UpgradeGuideState& s, int32_t c) {
    for (int32_t i = 0; i < 3; ++i) {
        if (s.m_apButtons[i] != nullptr) {
            s.m_apButtons[i]->SetSelected(i == c ? 1 : 0);
        }
    }
    char szLine[160];
    const char* szSource = c == 2 ? GetStringById(2499, kArmorLine) : GetStringById(2495, kWeaponLine);
    std::strncpy(szLine, szSource, sizeof(szLine) - 1);
    // strncpy writes no terminator when the source fills the buffer, so the last byte is set by
    // hand and longer text is cut.
    szLine[sizeof(szLine) - 1] = '\0';
    if (s.m_pLine != nullptr) {
        s.m_pLine->SetText(szLine, 0);
    }
    char szSteps[640];
    std::strncpy(szSteps, GetStringById(kSteps[c].nId, kSteps[c].szDefault), sizeof(szSteps) - 1);
    szSteps[sizeof(szSteps) - 1] = '\0';
    char aszParts[5][128];
    int32_t nLast = -1;
    // All five pieces are read before any is drawn, because the colour depends on which one is the
    // last with text. With text in pieces 0 to 3 only, nLast ends at 3: row 3 turns kFailure and
    // row 4 is set to the empty piece, which wipes what an earlier category left there.
    for (int32_t j = 0; j < 5; ++j) {
        GetListItem(szSteps, j, aszParts[j], sizeof(aszParts[j]));
        if (aszParts[j][0] != '\0') {
            nLast = j;
        }
    }
    for (int32_t j = 0; j < 5; ++j) {
        if (SText* p = s.m_apSteps[j]) {
            p->SetText(aszParts[j], 0);
            p->SetTextColor(j == nLast ? kFailure : kValue);
        }
    }
}

} // namespace

UpgradeGuideState& GetUpgradeGuideState() {
    return g_UpgradeGuide;
}

int32_t GetUpgradeGuideCategory(const CItemMix& rItemMix) {
    // The second and third key are the same for all three categories; only the first tells them
    // apart, so 55 with 19 and 13 gives 1.
    if (rItemMix.m_pPanel == nullptr || rItemMix.m_pPanel->IsVisible() == 0 || rItemMix.m_nRecipeTileX != kSecondKey ||
        rItemMix.m_nRecipeTileY != kThirdKey) {
        return -1;
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (rItemMix.m_nRecipeLookCode == kFirstKeys[i]) {
            return i;
        }
    }
    return -1;
}

void KXFieldScene::BuildUpgradeGuideWindow() {
    UpgradeGuideState& s = g_UpgradeGuide;
    // Runs before the container check, so a build that stops early leaves no pointers from a
    // previous one.
    s.Reset();
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pPanel = new UpgradeGuidePanel(0, 0, 355, 138, 0, kPanelColour);
    pPanel->SetControlId(kPanelId);
    const char* szNames = GetStringById(2494, kCategoryNames);
    for (int32_t i = 0; i < 3; ++i) {
        char sz[64];
        GetListItem(szNames, i, sz, sizeof(sz));
        // The buttons start at 8, 120 and 232 and are 108 wide, which leaves gaps of 4 and ends
        // the last at 340, inside the panel's 355.
        auto* p = new SFlatButton(8.0f + 112.0f * float(i), 6, 108, 22, sz, 1);
        p->SetControlId(kFirstButtonId + i);
        p->SetEventListener(m_pControlContainer.get());
        pPanel->AddChild(p);
        s.m_apButtons[i] = p;
    }
    s.m_pLine = MakeText(pPanel, 34, kGold);
    for (int32_t j = 0; j < 5; ++j) {
        s.m_apSteps[j] = MakeText(pPanel, 52.0f + 16.0f * float(j), kValue);
    }
    MakePanelFixed(pPanel);
    RegisterTopWindow(pPanel);
    m_pControlContainer->AddControl(pPanel);
    pPanel->SetVisible(0);
    s.m_Panel.Set(pPanel);
    // The texts were created empty; -1 equals no category, so the first update with a category
    // fills them.
    s.m_nShownCategory = -1;
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pPanel, pAnchor);
    }
}

int32_t KXFieldScene::OnUpgradeGuideControl(int32_t nId) {
    if (nId < kFirstButtonId || nId > kFirstButtonId + 2 || GetUpgradeGuideCategory(m_ItemMix) < 0) {
        return 1;
    }
    const int32_t nKey = kFirstKeys[nId - kFirstButtonId];
    // Pressing the button of the listed category does nothing. Otherwise id 62792 gives index 1
    // and key 55, and the list is opened with 55, 19, 13, the same triple GetUpgradeGuideCategory
    // tests for.
    if (m_ItemMix.m_nRecipeLookCode != nKey) {
        ShowItemMixWindow(0);
        m_ItemMix.ShowRecipeList(nKey, kSecondKey, kThirdKey);
        ShowItemMixWindow(1);
    }
    return 1;
}

void KXFieldScene::UpdateUpgradeGuideWindow(uint32_t) {
    UpgradeGuideState& s = g_UpgradeGuide;
    UpgradeGuidePanel* pPanel = s.Panel();
    if (pPanel == nullptr) {
        return;
    }
    const int32_t c = GetUpgradeGuideCategory(m_ItemMix);
    if (c < 0) {
        if (pPanel->IsVisible() != 0) {
            pPanel->SetVisible(0);
        }
        // Forgetting the category makes the next opening rewrite the texts even if it is the same
        // one.
        s.m_nShownCategory = -1;
        return;
    }
    const SControl* pMix = m_ItemMix.m_pPanel;
    // Set on every update so the panel follows the window when it moves. The gap of 4 is scaled by
    // render height over design height: at twice the design height it is 8.
    pPanel->SetPosition(pMix->m_fX, pMix->m_fY + pMix->m_fHeight + 4.0f * GetRenderHeight() / g_fDesignHeight);
    if (pPanel->IsVisible() == 0) {
        pPanel->SetVisible(1);
    }
    if (c == s.m_nShownCategory) {
        return;
    }
    s.m_nShownCategory = c;
    ShowCategoryTexts(s, c);
}
