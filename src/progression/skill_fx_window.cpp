// The skill window's Effects page: its controls built on the skill window's first real size, the page switch
// that hides and restores the skill window's own controls, 4024, the buttons and the skill cells' clicks.
#include <cstring>

#include "core/game_clock.h"
#include "effects/fx3d_spawn.h"
#include "field/field_scene.h"
#include "progression/progression_grid_clicks.h"
#include "progression/skill_fx_choice.h"
#include "progression/skill_fx_state.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Draws the Effects page inside the skill window and turns clicks on it into requests. The scene's
// update builds the controls once, when the skill window has a size; after that
// RefreshSkillFxWindow sets everything shown from the kept 4024 message and the window record.
// Clicks change the selection or the pending stone and refresh, while the two action buttons send
// a request and leave the display as it is until a 4024 arrives. Update, message and click
// handlers first bind the record to the current container, because its control pointers belong to
// one field scene.
constexpr int32_t kSkillWindowId = 65567;
// The two page buttons must keep consecutive ids in page order: OnSkillFxControl gets page 0 or 1
// by subtracting this one. The slot ids below follow the same rule.
constexpr int32_t kSkillsButtonId = 62200;
constexpr int32_t kEffectsButtonId = 62201;
constexpr int32_t kPutInId = 62202;
constexpr int32_t kTakeOutId = 62203;
constexpr int32_t kSlashSlotId = 62204;
constexpr int32_t kElementSlotId = 62205;
constexpr uint32_t kMessageLeftUp = 0x202;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSkillPicture = 199;
constexpr int32_t kSpriteKind = 4;
// The page's coordinates are laid out on a 227 x 421 window; BuildControls derives the scale from
// the real size.
constexpr float kLayoutWidth = 227.0f;
constexpr float kLayoutHeight = 421.0f;
constexpr float kSlotX[2] = {130.0f, 180.0f};

constexpr uint32_t kWindowColour = 0xff1e1a16;
constexpr uint32_t kRuleColour = 0xff3a322a;
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kBody = 0xfff2eee6;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kLightHint = 0xffbfb5a5;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;
constexpr uint32_t kDotOff = 0xff7a5e36;
constexpr uint32_t kDotEmpty = 0xff2a2622;
constexpr uint32_t kDotBagged = 0xff6a5030;
constexpr uint32_t kDotIn = 0xffffe0a0;
constexpr uint32_t kDotInInner = 0xffff8a30;

SkillFxWindow& W() {
    return g_SkillFxWindow;
}

// Layout units to pixels inside the skill window, and pixels back to the design units constructors take.
float PixelX(float f) {
    return f * W().m_fScaleX;
}
float PixelY(float f) {
    return f * W().m_fScaleY;
}
// SText and SFlatButton constructors take design units, while SetPosition and SetSize are given
// pixels. Text and buttons therefore go through this conversion and panels do not.
float DesignX(float fPixels) {
    return fPixels * g_fDesignWidth / GetRenderWidth();
}
float DesignY(float fPixels) {
    return fPixels * g_fDesignHeight / GetRenderHeight();
}

// Makes controls as children of the skill window. Each starts hidden, so nothing appears before
// RefreshSkillFxWindow decides what belongs on screen.
struct Builder {
    SControl* pParent;
    IEventListener* pListener;

    // After the skill window's own controls, so the page draws over its cells.
    void Append(SControl* p) const {
        // Walks to the last sibling and inserts behind it, so the creation order in BuildControls
        // is also the drawing order; AddChild serves just the childless parent.
        TreeNode* pLast = pParent->GetFirstChild();
        while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
            pLast = pLast->GetNextSibling();
        }
        if (pLast == nullptr) {
            pParent->AddChild(p);
        } else {
            pLast->InsertAfter(p);
        }
    }

    SPanel* Panel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour,
                  int32_t nPicture = kPlainPicture) const {
        auto* p = new SPanel(nPicture, 0, 0, 1, 1, dwColour, kSpriteKind);
        // Panels lie over skill cells and slot buttons, so they must leave the mouse to what is
        // beneath them.
        p->m_bTakesMouse = 0;
        p->SetPosition(PixelX(fX), PixelY(fY));
        p->SetSize(PixelX(fWidth), PixelY(fHeight));
        p->SetVisible(0);
        Append(p);
        return p;
    }
    SText* Text(float fX, float fY, float fWidth, uint32_t dwColour, const char* szText = "") const {
        auto* p = new SText(kPlainPicture, szText, dwColour, DesignX(PixelX(fX)), DesignY(PixelY(fY)),
                            DesignX(PixelX(fWidth)), DesignY(PixelY(16)), 0, 0x77777777, 1, kTextAlignLeft);
        p->m_bTakesMouse = 0;
        p->SetVisible(0);
        Append(p);
        return p;
    }
    SFlatButton* Button(int32_t nId, float fX, float fY, float fWidth, float fHeight, const char* szCaption,
                        int32_t nStyle) const {
        auto* p = new SFlatButton(DesignX(PixelX(fX)), DesignY(PixelY(fY)), DesignX(PixelX(fWidth)),
                                  DesignY(PixelY(fHeight)), szCaption, nStyle);
        p->SetControlId(nId);
        p->SetEventListener(pListener);
        p->SetVisible(0);
        Append(p);
        return p;
    }
};

// Null is accepted because the record's control pointers are empty until the page is built.
void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

void Colour(SPanel* p, uint32_t dwColour) {
    if (p != nullptr) {
        p->m_Sprite.m_dwColor = dwColour;
    }
}

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p != nullptr) {
        p->SetText(szText != nullptr ? szText : "", 0);
        p->SetTextColor(dwColour);
    }
}

// A page record built in another field scene holds that scene's controls, which went with it: a scene that
// did not build the page starts from an empty record bound to its own container.
SkillFxWindow& BindWindow(SControlContainer* pContainer) {
    // Rebinding clears the page number, selection and saved visibilities too, but not
    // g_SkillFxState, so the new scene's page can be filled without waiting for another message.
    if (W().m_pContainer != pContainer) {
        W() = SkillFxWindow{};
        W().m_pContainer = pContainer;
    }
    return W();
}

// Looked up by id on each call, so no pointer to the skill window is kept that could outlive it.
SControl* FindSkillWindow() {
    return W().m_pContainer != nullptr ? W().m_pContainer->FindControl(kSkillWindowId) : nullptr;
}

void BuildControls(SControl* pSkill, IEventListener* pListener) {
    SkillFxWindow& w = W();
    // The scales must be set before the first control is made, since the Builder reads them
    // through PixelX and PixelY. A window 454 pixels wide gives 2.0, so layout x 30 lands at pixel
    // 60. They are not recomputed after the build.
    w.m_fScaleX = pSkill->m_fWidth / kLayoutWidth;
    w.m_fScaleY = pSkill->m_fHeight / kLayoutHeight;
    const Builder b{pSkill, pListener};

    w.m_apPageButtons[0] = b.Button(kSkillsButtonId, 122, 33, 46, 18, GetStringById(2694, "Skills"), 1);
    w.m_apPageButtons[1] = b.Button(kEffectsButtonId, 171, 33, 46, 18, GetStringById(2695, "Effects"), 1);
    // The info area first: later siblings draw over earlier ones, and the buttons stand inside the area.
    w.m_pInfoArea = b.Panel(8, 302, 211, 92, kWindowColour);
    w.m_pInfoRule = b.Panel(8, 302, 211, 1, kRuleColour);
    // The lines start at 306, 323, 340 and 357; the last one ends at 373, just above the action
    // buttons at 375.
    for (int32_t k = 0; k < 4; ++k) {
        w.m_apInfoLines[k] = b.Text(12, 306.0f + 17.0f * float(k), 205, kBody);
    }
    w.m_pPutIn = b.Button(kPutInId, 24, 375, 72, 18, GetStringById(2696, "Put in"), 0);
    w.m_pTakeOut = b.Button(kTakeOutId, 104, 375, 72, 18, GetStringById(2697, "Take out"), 0);
    for (int32_t i = 0; i < kSkillFxCells; ++i) {
        const float fX = SkillFxCellX(i);
        const float fY = SkillFxCellY(i);
        // Icon, outer dot and inner dot are made in this order so that each covers the one before.
        // The inner dot is centred: (8 - 5) / 2 = 1.5 added to 14 gives 15.5.
        w.m_apIcons[i] = b.Panel(fX + 2, fY + 2, 21, 21, 0xffffffff, kSkillPicture);
        w.m_apOuterDots[i] = b.Panel(fX + 14, fY + 14, 8, 8, kDotOff);
        w.m_apInnerDots[i] = b.Panel(fX + 15.5f, fY + 15.5f, 5, 5, kDotEmpty);
    }
    // The inside panel is inset by one unit on each side, which leaves a one-unit border of the
    // frame visible.
    w.m_pAttackFrame = b.Panel(84, 89, 132, 42, 0xffb08a4a);
    w.m_pAttackInside = b.Panel(85, 90, 130, 40, 0xff25201a);
    w.m_pAttackLabel = b.Text(90, 95, 40, kGold, GetStringById(2026, "Normal"));
    const char* aszLabels[2] = {GetStringById(2027, "Slash"), GetStringById(2028, "Element")};
    for (int32_t s = 0; s < 2; ++s) {
        const float fX = kSlotX[s];
        w.m_apSlotButtons[s] = b.Button(kSlashSlotId + s, fX, 91, 24, 24, "", 0);
        w.m_apSlotOuterDots[s] = b.Panel(fX + 4, 95, 16, 16, kDotOff);
        w.m_apSlotInnerDots[s] = b.Panel(fX + 5.5f, 96.5f, 13, 13, kDotEmpty);
        w.m_apSlotLabels[s] = b.Text(fX - 6, 115, 36, kLightHint, aszLabels[s]);
    }
    // Placeholders of one unit; PlaceSelectionFrame gives the four bars their real place and size.
    // Made last, they draw over the cells and slots.
    for (SPanel*& p : w.m_apSelectionFrame) {
        p = b.Panel(0, 0, 1, 1, kGold);
    }
    w.m_bBuilt = true;
}

bool IsAttackAreaShown(bool bEffectsView) {
    return bEffectsView && IsSkillFxFeatureOn() && SkillFxField(kSkillFxSlotsOpen) != 0;
}

// Forms a hollow 25 x 25 square from top, bottom, left and right bars, each 1.5 thick: the far
// bars start at 23.5 so that they end at 25. The bars are moved even when they are being hidden.
void PlaceSelectionFrame(bool bShown, float fX, float fY) {
    SkillFxWindow& w = W();
    const float afBars[4][4] = {
        {fX, fY, 25, 1.5f}, {fX, fY + 23.5f, 25, 1.5f}, {fX, fY, 1.5f, 25}, {fX + 23.5f, fY, 1.5f, 25}};
    for (int32_t k = 0; k < 4; ++k) {
        SPanel* p = w.m_apSelectionFrame[k];
        if (p == nullptr) {
            continue;
        }
        p->SetPosition(PixelX(afBars[k][0]), PixelY(afBars[k][1]));
        p->SetSize(PixelX(afBars[k][2]), PixelY(afBars[k][3]));
        Show(p, bShown);
    }
}

// The item name of a code, empty below 1.
const char* NameOf(int32_t nCode) {
    return nCode > 0 ? GetItemDef(nCode).m_szName : "";
}

// Both costs come from the kept message, so a new 4024 can change them.
void FormatCostLine(char* szOut, size_t uSize, bool bTakeOut) {
    char szCost[192];
    if (bTakeOut) {
        FormatSkillFxCost(szCost, sizeof(szCost), SkillFxField(kSkillFxTakeGold), SkillFxField(kSkillFxTakeItem),
                          SkillFxField(kSkillFxTakeCount));
        FormatDataText(szOut, uSize, GetStringById(2947, "Take out: %s"), "Take out: %s", szCost);
    } else {
        FormatSkillFxCost(szCost, sizeof(szCost), SkillFxField(kSkillFxPutGold), SkillFxField(kSkillFxPutItem),
                          SkillFxField(kSkillFxPutCount));
        FormatDataText(szOut, uSize, GetStringById(2946, "Put in: %s"), "Put in: %s", szCost);
    }
}

const char* AwayLine() {
    return GetStringById(2994, "Go to the skill effect NPC to put it in or take it out.");
}

// The info lines of a selected skill cell; returns the (put in, take out) enabling.
void RefreshCellInfo(int32_t nCell, bool& bPutIn, bool& bTakeOut) {
    SkillFxWindow& w = W();
    const int32_t nSkill = 24 * (SkillFxField(kSkillFxClass) & 3) + nCell;
    const int32_t nIndex = GetSkillFxItemIndex(nSkill);
    // A skill without an item has index -1 and gets code 0, for which NameOf returns an empty
    // name.
    const int32_t nItem = nIndex >= 0 ? int32_t(uint32_t(SkillFxField(kSkillFxFirstItem)) + uint32_t(nIndex)) : 0;
    const bool bIn = ((uint32_t(SkillFxField(kSkillFxInMask)) >> nCell) & 1u) != 0;
    const bool bBagged = ((uint32_t(SkillFxField(kSkillFxBagMask)) >> nCell) & 1u) != 0;
    SetLine(w.m_apInfoLines[0], NameOf(5000 + nSkill), kGold);
    char sz[256];
    // The put-in bit is tested first, so an item already in is reported even for a skill that
    // HasItemFx3D rejects.
    if (bIn) {
        FormatDataText(sz, sizeof(sz), GetStringById(2699, "In: %s"), "In: %s", NameOf(nItem));
        SetLine(w.m_apInfoLines[1], sz, kSuccess);
    } else if (HasItemFx3D(nSkill)) {
        FormatDataText(sz, sizeof(sz), GetStringById(2944, "Empty (needs %s)"), "Empty (needs %s)", NameOf(nItem));
        if (bBagged) {
            char szWhole[256];
            // A second buffer is needed because sz is itself one of the inputs.
            FormatDataText(szWhole, sizeof(szWhole), nullptr, "%s%s", sz, GetStringById(2999, " (in your bag)"));
            SetLine(w.m_apInfoLines[1], szWhole, kBody);
        } else {
            SetLine(w.m_apInfoLines[1], sz, kBody);
        }
    } else {
        SetLine(w.m_apInfoLines[1], GetStringById(2945, "This skill has no effect yet."), kHint);
    }
    if (IsSkillFxAtNpc()) {
        FormatCostLine(sz, sizeof(sz), bIn);
        SetLine(w.m_apInfoLines[2], sz, kValue);
    } else {
        SetLine(w.m_apInfoLines[2], AwayLine(), kHint);
    }
    // At most one of the two is enabled for a cell, as they depend on opposite states of bIn.
    bPutIn = IsSkillFxAtNpc() && !bIn && bBagged;
    bTakeOut = IsSkillFxAtNpc() && bIn;
}

void RefreshSlotInfo(int32_t nSlot, bool& bPutIn, bool& bTakeOut) {
    SkillFxWindow& w = W();
    const int32_t k = GetSkillFxCurrentStone(nSlot);
    // A reference, so the corrected choice stays in the record, where RunRequest later reads the
    // stone to send.
    int32_t& p = w.m_anPendingStone[nSlot];
    // Replaces a choice that is already in or no longer owned. With slash stones 1 and 3 owned and
    // 1 in, a pending 1 becomes 3; once the server reports 3 in, it becomes 1. It ends at 0 when
    // there is no other stone.
    if (p == k || !IsSkillFxStoneOwned(nSlot, p)) {
        p = GetNextSkillFxStone(nSlot, p);
    }
    SetLine(w.m_apInfoLines[0],
            nSlot == 0 ? GetStringById(2020, "Normal attack: slash slot (a light arrow with a bow)")
                       : GetStringById(2021, "Normal attack: element slot"),
            kGold);
    const char* szCurrent = NameOf(GetSkillFxStoneItem(nSlot, k));
    const char* szPending = NameOf(GetSkillFxStoneItem(nSlot, p));
    char sz[256];
    if (k > 0 && p > 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(2024, "In: %s  Next: %s"), "In: %s  Next: %s", szCurrent,
                       szPending);
        SetLine(w.m_apInfoLines[1], sz, kSuccess);
    } else if (k > 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(2699, "In: %s"), "In: %s", szCurrent);
        SetLine(w.m_apInfoLines[1], sz, kSuccess);
    } else if (p > 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(2022, "Empty. To put in: %s"), "Empty. To put in: %s", szPending);
        SetLine(w.m_apInfoLines[1], sz, kBody);
    } else {
        SetLine(w.m_apInfoLines[1], GetStringById(2023, "Empty (no stone for this slot in your bag)"), kHint);
    }
    if (!IsSkillFxAtNpc()) {
        SetLine(w.m_apInfoLines[2], AwayLine(), kHint);
    } else if (p > 0 || k > 0) {
        // The put-in cost goes first when there is a stone to put in, even if another is in the
        // slot; the take-out cost is shown when taking out is all that is left.
        FormatCostLine(sz, sizeof(sz), p <= 0);
        SetLine(w.m_apInfoLines[2], sz, kValue);
    } else {
        SetLine(w.m_apInfoLines[2], "", kHint);
    }
    // Unlike a skill cell, a filled slot can have both buttons enabled: one stone can be in while
    // another is pending.
    bPutIn = IsSkillFxAtNpc() && p > 0;
    bTakeOut = IsSkillFxAtNpc() && k > 0;
}

void RefreshInfo() {
    SkillFxWindow& w = W();
    bool bPutIn = false;
    bool bTakeOut = false;
    const int32_t nSel = w.m_nSelection;
    if (nSel >= 0 && nSel < kSkillFxCells) {
        RefreshCellInfo(nSel, bPutIn, bTakeOut);
    } else if (nSel == kSkillFxSlashSlot || nSel == kSkillFxElementSlot) {
        RefreshSlotInfo(nSel - kSkillFxSlashSlot, bPutIn, bTakeOut);
    } else {
        SetLine(w.m_apInfoLines[0], GetStringById(2698, "Click a skill to see its effect."), kHint);
        SetLine(w.m_apInfoLines[1], "", kHint);
        SetLine(w.m_apInfoLines[2], "", kHint);
    }
    char szResult[256];
    GetSkillFxResultText(w.m_nShownResult, szResult, sizeof(szResult));
    const bool bSlot = nSel == kSkillFxSlashSlot || nSel == kSkillFxElementSlot;
    // The hint uses the result line, so it waits until no result is shown. It needs two other
    // stones, because with a single one another click would choose the same stone again.
    if (w.m_nShownResult == 0 && bSlot && CountOtherSkillFxStones(nSel - kSkillFxSlashSlot) > 1) {
        SetLine(w.m_apInfoLines[3], GetStringById(2025, "Click the slot again to choose another stone."), kHint);
    } else {
        // Code 0 falls under the failure colour too, which does not matter as its text is empty.
        SetLine(w.m_apInfoLines[3], szResult, w.m_nShownResult < 1 ? kFailure : kSuccess);
    }
    const bool bAtNpc = IsSkillFxAtNpc();
    Show(w.m_pPutIn, bAtNpc);
    Show(w.m_pTakeOut, bAtNpc);
    if (w.m_pPutIn != nullptr) {
        w.m_pPutIn->SetEnabled(nSel >= 0 && bPutIn ? 1 : 0);
    }
    if (w.m_pTakeOut != nullptr) {
        w.m_pTakeOut->SetEnabled(nSel >= 0 && bTakeOut ? 1 : 0);
    }
}

// Checks the time gap, the selection and the pending stone; being at the NPC and having the item
// are expressed by the button enabling in RefreshInfo.
void RunRequest(bool bPutIn) {
    SkillFxWindow& w = W();
    // Clicks inside the gap are dropped, not queued: after a request at 1000, one at 1349 does
    // nothing and one at 1350 is sent.
    if (GetGameTimeNow() - w.m_dwLastRequestTime < kSkillFxRequestGapMs) {
        return;
    }
    const int32_t nSel = w.m_nSelection;
    if (nSel == kSkillFxSlashSlot || nSel == kSkillFxElementSlot) {
        const int32_t nStone = w.m_anPendingStone[nSel - kSkillFxSlashSlot];
        if (!bPutIn) {
            // Taking out names just the slot, with stone 0; putting in must name the stone.
            SendSkillFxRequest(2, nSel, 0);
        } else if (nStone > 0) {
            SendSkillFxRequest(1, nSel, nStone);
        }
    } else if (nSel >= 0 && nSel < kSkillFxCells) {
        SendSkillFxRequest(bPutIn ? 1 : 2, nSel, 0);
    }
}

} // namespace

void ShowSkillFxPage(int32_t nPage) {
    SkillFxWindow& w = W();
    // This return protects the saved visibilities: running the hiding pass twice would record the
    // already hidden controls as hidden, and going back would not show them again.
    if (nPage == w.m_nPage) {
        return;
    }
    for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
        SControl* p = w.m_pContainer != nullptr ? w.m_pContainer->FindControl(kSkillFxHiddenControls[i]) : nullptr;
        if (p == nullptr) {
            continue;
        }
        // The state is saved before hiding, and page 0 puts that state back instead of showing
        // everything, so controls that were hidden beforehand stay hidden.
        if (nPage == 1) {
            w.m_abSavedVisible[i] = p->IsVisible();
            p->SetVisible(0);
        } else {
            p->SetVisible(w.m_abSavedVisible[i]);
        }
    }
    // Set before the refresh, which reads the page number to decide what to show.
    w.m_nPage = nPage;
    w.m_nShownResult = 0;
    RefreshSkillFxWindow();
}

// Safe to call at any time in the sense that it does nothing before the build; otherwise it
// recomputes the whole page, so callers change the state first and then call it.
void RefreshSkillFxWindow() {
    SkillFxWindow& w = W();
    if (!w.m_bBuilt) {
        return;
    }
    const bool bButtons = IsSkillFxFeatureOn();
    for (int32_t k = 0; k < 2; ++k) {
        Show(w.m_apPageButtons[k], bButtons);
        if (w.m_apPageButtons[k] != nullptr) {
            w.m_apPageButtons[k]->SetSelected(w.m_nPage == k ? 1 : 0);
        }
    }
    const bool bView = bButtons && w.m_nPage == 1;
    Show(w.m_pInfoArea, bView);
    Show(w.m_pInfoRule, bView);
    for (SText* p : w.m_apInfoLines) {
        Show(p, bView);
    }

    const int32_t nClass = SkillFxField(kSkillFxClass) & 3;
    const auto dwIn = uint32_t(SkillFxField(kSkillFxInMask));
    const auto dwBag = uint32_t(SkillFxField(kSkillFxBagMask));
    for (int32_t i = 0; i < kSkillFxCells; ++i) {
        const int32_t nSkill = 24 * nClass + i;
        const bool bIn = ((dwIn >> i) & 1u) != 0;
        const bool bBagged = ((dwBag >> i) & 1u) != 0;
        // A cell is lit when its item is in or the skill has an effect. Others keep a faded icon
        // at alpha 0x59, about 35 percent, and show no dots.
        const bool bLit = bView && (bIn || HasItemFx3D(nSkill));
        if (SPanel* p = w.m_apIcons[i]) {
            // The frame is set on each refresh because the class in the message decides which 24
            // skills the cells stand for.
            p->m_Sprite.m_nFrame = GetItemDef(5000 + nSkill).m_nTextureNumber;
            Colour(p, bLit ? 0xffffffff : 0x59ffffff);
            Show(p, bView);
        }
        Show(w.m_apOuterDots[i], bLit);
        Show(w.m_apInnerDots[i], bLit);
        Colour(w.m_apOuterDots[i], bIn ? kDotIn : kDotOff);
        Colour(w.m_apInnerDots[i], bIn ? kDotInInner : bBagged ? kDotBagged : kDotEmpty);
    }

    const bool bArea = IsAttackAreaShown(bView);
    Show(w.m_pAttackFrame, bArea);
    Show(w.m_pAttackInside, bArea);
    Show(w.m_pAttackLabel, bArea);
    for (int32_t s = 0; s < 2; ++s) {
        const int32_t k = GetSkillFxCurrentStone(s);
        Show(w.m_apSlotLabels[s], bArea);
        Show(w.m_apSlotButtons[s], bArea);
        Show(w.m_apSlotOuterDots[s], bArea);
        Show(w.m_apSlotInnerDots[s], bArea);
        Colour(w.m_apSlotOuterDots[s], k > 0 ? 0xffffffff : kDotOff);
        // An element stone above 5 has no colour of its own and shows as empty.
        const uint32_t dwStone = GetSkillFxStoneColour(s, k);
        if (k > 0 && dwStone != 0) {
            Colour(w.m_apSlotInnerDots[s], dwStone);
        } else {
            // An empty slot still hints at a choice: the inner dot takes the bagged colour when
            // another stone is owned.
            Colour(w.m_apSlotInnerDots[s], CountOtherSkillFxStones(s) > 0 ? kDotBagged : kDotEmpty);
        }
    }

    const bool bSlot = w.m_nSelection == kSkillFxSlashSlot || w.m_nSelection == kSkillFxElementSlot;
    // Must come before the frame and the info lines, which would otherwise describe a slot that is
    // not on screen. Leaving the page drops a slot selection here as well, while a cell selection
    // survives the page switch.
    if (bSlot && !bArea) {
        w.m_nSelection = -1;
    }
    const int32_t nSel = w.m_nSelection;
    if (nSel >= 0 && nSel < kSkillFxCells) {
        PlaceSelectionFrame(bView, SkillFxCellX(nSel) - 2, SkillFxCellY(nSel) - 2);
    } else if (nSel == kSkillFxSlashSlot || nSel == kSkillFxElementSlot) {
        PlaceSelectionFrame(bView, kSlotX[nSel - kSkillFxSlashSlot] - 2, 89);
    } else {
        PlaceSelectionFrame(false, 0, 0);
    }

    // RefreshInfo decides on the action buttons itself, so they need hiding here when it does not
    // run.
    if (bView) {
        RefreshInfo();
    } else {
        Show(w.m_pPutIn, false);
        Show(w.m_pTakeOut, false);
    }
}

void KXFieldScene::BuildSkillFxWindow() {
    // The kept message outlives a field scene; the visit does not.
    const SkillFxState kept = g_SkillFxState;
    // The reset clears both globals, which is why the message is copied out first and put back
    // afterwards.
    ResetSkillFxState();
    g_SkillFxState = kept;
    SetMsgU32(g_SkillFxState.m_abyMessage, kSkillFxVisit, 0);
    // Binding here lets the first BindWindow of this scene find its own container and keep the
    // record.
    W().m_pContainer = m_pControlContainer.get();
}

void KXFieldScene::UpdateSkillFxWindow(uint32_t) {
    SkillFxWindow& w = BindWindow(m_pControlContainer.get());
    SControl* pSkill = FindSkillWindow();
    if (!w.m_bBuilt) {
        // A zero width or height would give a zero scale and collapse every control, so the build
        // is tried again on a later update.
        if (pSkill == nullptr || pSkill->m_fWidth <= 0.0f || pSkill->m_fHeight <= 0.0f) {
            return;
        }
        BuildControls(pSkill, m_pControlContainer.get());
        RefreshSkillFxWindow();
    }
    // Closing the skill window ends the visit. The visit and the selection are cleared before the
    // page switch because that switch refreshes from them, and it also restores the window's own
    // controls for the next opening.
    if (w.m_nPage == 1 && pSkill != nullptr && pSkill->IsVisible() == 0) {
        SetMsgU32(g_SkillFxState.m_abyMessage, kSkillFxVisit, 0);
        w.m_nSelection = -1;
        ShowSkillFxPage(0);
    }
}

int32_t KXFieldScene::OnReceiveSkillEffectState(const uint8_t* pMessage) {
    SkillFxWindow& w = BindWindow(m_pControlContainer.get());
    // The caller must supply at least 92 bytes; the whole message is kept, header included, so the
    // offsets match.
    std::memcpy(g_SkillFxState.m_abyMessage, pMessage, kSkillFxStateSize);
    g_SkillFxState.m_bReceived = true;
    const bool bOn = SkillFxField(kSkillFxFeatureOn) != 0;
    SetFx3DPreviewMode(bOn);
    // A zero result leaves the line from an earlier answer standing, so a plain state update does
    // not wipe it.
    if (SkillFxField(kSkillFxResult) != 0) {
        w.m_nShownResult = SkillFxField(kSkillFxResult);
    }
    if (!bOn) {
        // With the feature off, the visit is cleared in the kept copy whatever the message said,
        // and the player is put back on the Skills page.
        SetMsgU32(g_SkillFxState.m_abyMessage, kSkillFxVisit, 0);
        ShowSkillFxPage(0);
    } else if (SkillFxField(kSkillFxOpenPage) == 1) {
        if (SControl* pSkill = FindSkillWindow()) {
            if (pSkill->IsVisible() == 0) {
                ShowSkillWindow(1);
            }
            w.m_nSelection = -1;
            w.m_nShownResult = 0;
            // Gives the page a chance to be built before it is shown. If the window has no size
            // yet, ShowSkillFxPage still records page 1 and hides the other controls, and the
            // later build refreshes into that page.
            UpdateSkillFxWindow(GetGameTimeNow());
            ShowSkillFxPage(1);
        }
    }
    // Needed even after ShowSkillFxPage, which returns early when the page is unchanged and would
    // leave the old state on screen.
    RefreshSkillFxWindow();
    return 1;
}

int32_t KXFieldScene::OnSkillFxControl(int32_t nId) {
    SkillFxWindow& w = BindWindow(m_pControlContainer.get());
    if (!w.m_bBuilt) {
        return 1;
    }
    if (nId == kSkillsButtonId || nId == kEffectsButtonId) {
        ShowSkillFxPage(nId - kSkillsButtonId);
    } else if (nId == kSlashSlotId || nId == kElementSlotId) {
        const int32_t s = nId - kSlashSlotId;
        // The first click on a slot just selects it; a further click moves the pending stone on.
        // With all three slash stones owned, 1 in and 2 pending, the clicks give 3, then 2 again,
        // as 1 is skipped.
        if (w.m_nSelection == kSkillFxSlashSlot + s) {
            w.m_anPendingStone[s] = GetNextSkillFxStone(s, w.m_anPendingStone[s]);
        }
        w.m_nSelection = kSkillFxSlashSlot + s;
        // Clearing the old result also frees the last info line for the hint about choosing
        // another stone.
        w.m_nShownResult = 0;
        RefreshSkillFxWindow();
    } else if (nId == kPutInId || nId == kTakeOutId) {
        RunRequest(nId == kPutInId);
    }
    return 1;
}

// Returns true for each mouse message inside a cell while the Effects page is open, not just for
// the left button's release, which alone selects. False means the click is not the page's.
bool OnSkillFxGridClick(int32_t nControlId, uint32_t uMessage, int32_t bInside) {
    SkillFxWindow& w = BindWindow(GetCurrentContainer());
    if (w.m_nPage != 1 || bInside == 0 || nControlId < kSkillFxCellFirst || nControlId > kSkillFxCellLast) {
        return false;
    }
    if (uMessage == kMessageLeftUp) {
        w.m_nSelection = nControlId - kSkillFxCellFirst;
        w.m_nShownResult = 0;
        RefreshSkillFxWindow();
    }
    return true;
}
