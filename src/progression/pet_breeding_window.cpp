// The pet breeding window's frame: building, the pools the pages draw with, the refresh cycle, opening and
// closing, F10, the clicks and their requests, and the two server messages.
#include "progression/pet_breeding_window.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "progression/pet_rules.h"
#include "progression/progression_services.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// BuildPetBreedingWindow places the root right after the control with this id in the node order.
constexpr int32_t kWindowAnchorId = 6000011;
constexpr uint32_t kStatusLifeMs = 5000;
// Upper limit on how old a painted window gets while it is open. An expired status line goes away
// through this timed repaint, since nothing marks the window dirty when its time runs out.
constexpr uint32_t kRefreshIntervalMs = 1000;
// Measured from the last request sent, not from the last click: an action click 249 ms after a
// request is dropped, one at 250 ms goes through.
constexpr uint32_t kClickGuardMs = 250;
constexpr uint32_t kPanelStartColour = 0x28FFFFFF;
constexpr uint32_t kBarBackground = 0xFF2E2822;

PetBreedingState g_PetBreedingState;
PetBreedingControls g_PetBreedingControls;

// Turns a design coordinate into render pixels. With a render width twice the design width, 10
// becomes 20.
float ScaleDesignX(float f) {
    return f * GetRenderWidth() / g_fDesignWidth;
}
float ScaleDesignY(float f) {
    return f * GetRenderHeight() / g_fDesignHeight;
}

// Creates a text line as a child of rParent. It takes no mouse input, so it cannot catch a click
// meant for a button it overlaps. The returned pointer is good only as long as the parent keeps
// the child.
SText* NewPetText(SControl& rParent, const char* szText, uint32_t dwColour, float fX, float fY, float fWidth) {
    auto* p = new SText(-2, szText, dwColour, fX, fY, fWidth, 16, 0, kPetTextBackground, 1, kTextAlignLeft);
    p->m_bTakesMouse = 0;
    rParent.AddChild(p);
    return p;
}

// The listener receives clicks under nId, which is how OnPetBreedingControl later tells close, tab
// and action buttons apart.
SFlatButton* NewPetButton(SControl& rParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                          float fH, const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fW, fH, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    rParent.AddChild(p);
    return p;
}

int32_t ReadWord(const uint8_t* p, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(p, uOffset));
}

// Calls SetVisible only on a real change, so a repaint that reuses the same pool items causes no
// visibility calls. Null is accepted and ignored.
void Show(SControl* p, bool bShown) {
    if (p != nullptr && (p->IsVisible() != 0) != bShown) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

// Requests up to nWanted essences, but from one bag slot only, because the request carries a
// single slot number. Wanting 10 with 25 in the bag and 4 in the found slot gives min(10, 25) =
// 10, then min(10, 4) = 4. Without a pet, a bag or the matching essence nothing is sent.
void UseEssence(int nWanted) {
    const ItemSlot* pPet = GetMountSlotItem();
    const ItemSlot* pBag = GetOwnBagSlots();
    if (pPet == nullptr || pBag == nullptr) {
        return;
    }
    // The pet's rarity decides the item: above 3 takes the high essence, 3 and below the normal
    // one.
    const int nEssence = GetPetRarity(GetPetKindIndex(pPet->m_nItemCode)) > 3 ? kPetHighEssenceItem : kPetEssenceItem;
    const int nSlot = FindBagItem(nEssence);
    if (nSlot < 0) {
        return;
    }
    const int n = std::min(nWanted, std::min(CountBagItem(nEssence), 120));
    // A slot whose amount reads as 0 still counts as one item, the same reading
    // GetPetWindowFingerprint uses.
    SendPetRequest(kPetOpEssence, nSlot, std::min(n, std::max(1, GetItemAmount(pBag[nSlot]))));
}

// Flips the lock bit of one aptitude (0 to 4), then takes it back if too many are set. With a
// limit of 3, mask 00111 and aptitude 3 give 01111, four bits, so the second flip restores 00111.
// Removing a lock lowers the count and so passes. The mask stays local until a reroll sends it.
void ToggleLock(int nAptitude) {
    PetBreedingState& s = g_PetBreedingState;
    if (nAptitude < 0 || nAptitude > 4) {
        return;
    }
    s.m_nLockMask ^= 1 << nAptitude;
    if (std::popcount(static_cast<uint32_t>(s.m_nLockMask & 0x1F)) > kPetMaxLocks) {
        s.m_nLockMask ^= 1 << nAptitude;
        // Code 14 is field 2 of the third list in GetPetResultText: 14 / 6 = 2, and 14 - 12 = 2.
        ShowPetStatus(GetPetResultText(14), kPetRed);
    }
}

// Carries out what the last repaint stored for the clicked button. The meaning of m_nValue depends
// on the kind: an aptitude for a lock, an item code for a potion, the chosen source for a pick.
void RunAction(const PetActionSlot& rSlot) {
    PetBreedingState& s = g_PetBreedingState;
    const int32_t v = rSlot.m_nValue;
    switch (rSlot.m_nKind) {
    case kPetActUse1:
        UseEssence(1);
        break;
    case kPetActUse10:
        UseEssence(10);
        break;
    case kPetActUseAll:
        UseEssence(120);
        break;
    case kPetActLock:
        ToggleLock(v);
        break;
    case kPetActReroll:
        // The lock mask travels with the reroll, so the server learns of the locks only at this
        // moment.
        SendPetRequest(kPetOpReroll, s.m_nLockMask, 0);
        break;
    case kPetActKeep:
        SendPetRequest(kPetOpRerollDecide, 1, 0);
        break;
    case kPetActDrop:
        SendPetRequest(kPetOpRerollDecide, 0, 0);
        break;
    case kPetActBoost:
        SendPetRequest(kPetOpBoost, v, 0);
        break;
    case kPetActPick:
        s.m_nInheritSource = v;
        break;
    case kPetActInherit:
        // -1 means that no source has been picked, and then the click sends nothing.
        if (s.m_nInheritSource >= 0) {
            SendPetRequest(kPetOpInherit, s.m_nInheritSource, 0);
        }
        break;
    case kPetActAwaken:
        SendPetRequest(kPetOpAwaken, 0, 0);
        break;
    case kPetActLetOut:
        SendPetRequest(kPetOpLetOut, v, 0);
        break;
    case kPetActFeed:
        SendPetRequest(kPetOpFeed, 0, 0);
        break;
    case kPetActCatalyst:
        SendPetRequest(kPetOpCatalyst, 0, 0);
        break;
    case kPetActAccelerator:
        SendPetRequest(kPetOpAccelerator, 0, 0);
        break;
    case kPetActPotion:
        // The button holds an item code, but the request needs a slot. It is looked up at click
        // time because the bag may have changed since the repaint.
        if (const int nSlot = FindBagItem(v); nSlot >= 0) {
            SendPetRequest(kPetOpPotion, nSlot, 0);
        }
        break;
    default:
        break;
    }
    // These two kinds change only local state, so no server answer would mark the window dirty for
    // them.
    if (rSlot.m_nKind == kPetActLock || rSlot.m_nKind == kPetActPick) {
        s.m_byDirty = 1;
    }
}

} // namespace

PetBreedingRoot::PetBreedingRoot() : SFlatWindow(0, 0, kPetWindowWidth, kPetWindowHeight, 30, kPetBackground) {}
PetBreedingRoot::~PetBreedingRoot() = default;

PetBreedingState& GetPetBreedingState() {
    return g_PetBreedingState;
}

PetBreedingControls& GetPetBreedingControls() {
    return g_PetBreedingControls;
}

// Null when there is no root. Callers test this before they touch a pooled control, because those
// plain pointers are not cleared when the root goes away.
PetBreedingRoot* GetPetBreedingRoot() {
    return g_PetBreedingControls.root.Get();
}

// Refuses a read that would run past the 76 kept bytes: offset 72 is the last valid one, 73 gives
// 0. The result is also 0 before the first state message, so 0 does not prove that the server sent
// it.
int32_t GetPetStateWord(size_t uOffset) {
    if (uOffset + 4 > sizeof(g_PetBreedingState.m_abyKeptState)) {
        return 0;
    }
    return ReadWord(g_PetBreedingState.m_abyKeptState, uOffset);
}

// Starts again from nothing. The old pointers and counters are cleared before the early return, so
// without a control container the root stays null and the drawing functions do nothing. The
// controls are created once here; repaints only move, fill, show and hide them.
void KXFieldScene::BuildPetBreedingWindow() {
    // This also drops the kept server state, the locks and the inherit source, so the words read
    // as 0 until a new state message comes.
    g_PetBreedingState = PetBreedingState{};
    PetBreedingControls& c = g_PetBreedingControls;
    c.root.Reset();
    c.pTitle = nullptr;
    c.pClose = nullptr;
    std::fill(std::begin(c.apTabs), std::end(c.apTabs), nullptr);
    std::fill(std::begin(c.apTexts), std::end(c.apTexts), nullptr);
    std::fill(std::begin(c.apActions), std::end(c.apActions), nullptr);
    std::fill(std::begin(c.apPanels), std::end(c.apPanels), nullptr);
    std::fill(std::begin(c.aActionSlots), std::end(c.aActionSlots), PetActionSlot{});
    ResetPetPools();
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    auto* pRoot = new PetBreedingRoot();
    pRoot->SetControlId(kPetWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    pRoot->m_bDraggable = 1;
    pControls->AddControl(pRoot);
    c.root.Set(pRoot);

    // The cache must be emptied together with the new text controls. A leftover entry would match
    // the next text, PlacePetText would skip SetText, and the line would stay blank.
    std::memset(c.aTextCache, 0, sizeof(c.aTextCache));
    c.pTitle = NewPetText(*pRoot, GetStringById(2833, "Pet Breeding (F10)"), kPetGold, 10, 8, 300);
    for (SText*& p : c.apTexts) {
        p = NewPetText(*pRoot, "", kPetWhite, 0, 0, 100);
        p->SetVisible(0);
    }
    c.pClose = NewPetButton(*pRoot, pControls, kPetCloseId, 604, 5, 28, 22, "X", 0);
    // Tabs are 96 wide at a step of 101, so the sixth starts at 515 and ends at 611, inside the
    // 640 wide window.
    for (int i = 0; i < kPetTabCount; ++i) {
        c.apTabs[i] = NewPetButton(*pRoot, pControls, kPetFirstTabId + i, 10.0f + 101.0f * float(i), 36, 96, 24, "", 1);
    }
    // The control id encodes the pool index: kPetFirstActionId + n belongs to apActions[n] and
    // aActionSlots[n]. OnPetBreedingControl subtracts the base again, so the ids must stay
    // consecutive.
    for (int n = 0; n < kPetActionPool; ++n) {
        c.apActions[n] = NewPetButton(*pRoot, pControls, kPetFirstActionId + n, 0, 0, 80, 22, "", 0);
        c.apActions[n]->SetVisible(0);
    }
    for (SPanel*& p : c.apPanels) {
        p = new SPanel(-2, 0, 0, 10, 10, kPanelStartColour, 4);
        p->m_bTakesMouse = 0;
        p->SetVisible(0);
        pRoot->AddChild(p);
    }
    // The window starts hidden; TogglePetBreedingWindow positions and shows it.
    pRoot->SetVisible(0);
    MoveNodeAfter(pRoot, pControls->FindControl(kWindowAnchorId));
}

// Rewinds the counters only. The controls keep their content and visibility until they are placed
// again, so a repaint must end with HidePetUnusedPoolItems or lines of the previous page remain.
void ResetPetPools() {
    PetBreedingControls& c = g_PetBreedingControls;
    c.nTextsUsed = 0;
    c.nActionsUsed = 0;
    c.nPanelsUsed = 0;
}

// Hides what the current repaint did not claim. If the last page used 30 texts and this one 22,
// entries 22 to 29 are the ones that change. Call it after the last Place call.
void HidePetUnusedPoolItems() {
    PetBreedingControls& c = g_PetBreedingControls;
    if (c.root.Get() == nullptr) {
        return; // the pooled controls went with their root
    }
    for (int i = c.nTextsUsed; i < kPetTextPool; ++i) {
        Show(c.apTexts[i], false);
    }
    for (int i = c.nActionsUsed; i < kPetActionPool; ++i) {
        Show(c.apActions[i], false);
    }
    for (int i = c.nPanelsUsed; i < kPetPanelPool; ++i) {
        Show(c.apPanels[i], false);
    }
}

// Claims the next pooled text line, in design coordinates. When all 100 are taken the text is
// dropped without notice. Position and width are set on each call, while text and colour go
// through the cache.
void PlacePetText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                  int nMaxBytes) {
    PetBreedingControls& c = g_PetBreedingControls;
    if (c.root.Get() == nullptr || c.nTextsUsed >= kPetTextPool) {
        return;
    }
    const int i = c.nTextsUsed++;
    SText* p = c.apTexts[i];
    // Must have the same size as m_szText in the cache entry, because the whole buffer is copied
    // there below.
    char szLine[96];
    CopyPetText(szLine, sizeof(szLine), szText, nMaxBytes);
    p->SetPosition(ScaleDesignX(fX), ScaleDesignY(fY));
    p->SetSize(ScaleDesignX(fWidth), p->m_fHeight);
    p->m_nAlignment = nAlignment;
    PetTextCacheEntry& rCache = c.aTextCache[i];
    // Entries belong to a pool index, not to a place on the page. If a page adds a line at the
    // top, the lines after it shift by one index and are set again.
    if (std::strcmp(rCache.m_szText, szLine) != 0 || rCache.m_dwColour != dwColour ||
        rCache.m_nAlignment != nAlignment) {
        p->SetTextColor(dwColour);
        p->SetText(szLine, 0);
        std::memcpy(rCache.m_szText, szLine, sizeof(szLine));
        rCache.m_dwColour = dwColour;
        rCache.m_nAlignment = nAlignment;
    }
    Show(p, true);
}

// Claims the next pooled panel; beyond 60 the call does nothing. Bars and frames take up to two
// panels each from the same pool.
void PlacePetPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    PetBreedingControls& c = g_PetBreedingControls;
    if (c.root.Get() == nullptr || c.nPanelsUsed >= kPetPanelPool) {
        return;
    }
    SPanel* p = c.apPanels[c.nPanelsUsed++];
    p->SetPosition(ScaleDesignX(fX), ScaleDesignY(fY));
    p->SetSize(ScaleDesignX(fWidth), ScaleDesignY(fHeight));
    p->m_Sprite.m_dwColor = dwColour;
    Show(p, true);
}

// Claims the next pooled button and records what its click will do. The same button can mean
// something else after each repaint, so kind and value have to be stored together with the new
// caption.
void PlacePetActionButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nKind,
                          int32_t nValue, bool bEnabled, bool bSelected) {
    PetBreedingControls& c = g_PetBreedingControls;
    if (c.root.Get() == nullptr || c.nActionsUsed >= kPetActionPool) {
        return;
    }
    const int i = c.nActionsUsed++;
    c.aActionSlots[i] = PetActionSlot{nKind, nValue};
    SFlatButton* p = c.apActions[i];
    p->SetPosition(ScaleDesignX(fX), ScaleDesignY(fY));
    p->SetSize(ScaleDesignX(fWidth), ScaleDesignY(fHeight));
    // 40 bytes of caption and the terminator.
    char szText[41];
    CopyPetText(szText, sizeof(szText), szCaption, 40);
    p->SetText(szText);
    p->SetEnabled(bEnabled ? 1 : 0);
    p->SetSelected(bSelected ? 1 : 0);
    Show(p, true);
}

// The fill is placed before its full-width background, so the bar relies on an earlier panel
// showing above a later one. Fractions above 1 are cut to 1; at 0 or below only the background is
// placed. Width 100 and fraction 0.25 give a fill of 25.
void DrawPetBar(float fX, float fY, float fWidth, float fHeight, float fFraction, uint32_t dwColour) {
    const float f = std::min(fFraction, 1.0f);
    if (f > 0.0f) {
        PlacePetPanel(fX, fY, fWidth * f, fHeight, dwColour);
    }
    PlacePetPanel(fX, fY, fWidth, fHeight, kBarBackground);
}

// The border is a full panel of which one design unit shows around the smaller fill. A 100 by 40
// frame at (10, 10) gets a 98 by 38 fill at (11, 11). The fill comes first for the same reason as
// in DrawPetBar.
void DrawPetFrame(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder) {
    PlacePetPanel(fX + 1, fY + 1, fWidth - 2, fHeight - 2, dwFill);
    PlacePetPanel(fX, fY, fWidth, fHeight, dwBorder);
}

// Repaints the whole window: rewind the pools, let the pages claim items, add the status line,
// hide the rest. It does not check visibility; the callers decide when a repaint is worthwhile.
void RefreshPetBreedingWindow() {
    PetBreedingState& s = g_PetBreedingState;
    if (GetPetBreedingRoot() == nullptr) {
        return;
    }
    ResetPetPools();
    const ItemSlot* pSlot = GetMountSlotItem();
    // Works on a copy, with a default slot when no pet is there, so the stage check and the
    // drawing functions get a valid item.
    const ItemSlot item = pSlot != nullptr ? *pSlot : ItemSlot{};
    const int nStage = GetPetStage(item);
    // Only stage 3 has the six pages. A tab click at another stage is undone here, before anything
    // is drawn.
    if (nStage != 3 && s.m_nCurrentPage != 0) {
        s.m_nCurrentPage = 0;
    }
    DrawPetTabs(nStage);
    if (nStage == 0 || IsPetDataEmpty(GetPetData(item))) {
        DrawPetEmptyPage();
    } else {
        DrawPetInfoColumn(item, nStage);
        if (nStage == 1) {
            DrawPetHatchPage(item);
        } else if (nStage == 2) {
            DrawPetNurturePage(item);
        } else {
            switch (s.m_nCurrentPage) {
            case 0:
                DrawPetOverviewPage(item);
                break;
            case 1:
                DrawPetAptitudePage(item);
                break;
            case 2:
                DrawPetRerollPage(item);
                break;
            case 3:
                DrawPetBoostPage(item);
                break;
            case 4:
                DrawPetInheritPage(item);
                break;
            // Page 5, the last tab, ends up here.
            default:
                DrawPetAwakenPage(item);
                break;
            }
        }
    }
    const uint32_t uNow = GetGameTimeNow();
    // Unsigned subtraction stays right when the clock wraps: shown at 0xFFFFFF9C and now at 0x64
    // gives 200 ms. The line uses the text pool as well, so it has to be placed before the unused
    // items are hidden.
    if (s.m_szStatus[0] != '\0' && uNow - s.m_uStatusShownTime < kStatusLifeMs) {
        PlacePetText(12, 382, 616, s.m_szStatus, s.m_dwStatusColour, kTextAlignCentre, 120);
    } else {
        // Emptying the text ends the status for good, so a later clock wrap cannot bring it back.
        s.m_szStatus[0] = '\0';
    }
    HidePetUnusedPoolItems();
    s.m_byDirty = 0;
    s.m_uLastRefreshTime = uNow;
}

// Copies the text, so the shared buffer of GetPetResultText may be passed in. A new status
// replaces the old one and restarts its time. Nothing is drawn here; the dirty flag leaves that to
// the next repaint.
void ShowPetStatus(const char* szText, uint32_t dwColour) {
    PetBreedingState& s = g_PetBreedingState;
    CopyPetText(s.m_szStatus, sizeof(s.m_szStatus), szText, 127);
    s.m_dwStatusColour = dwColour;
    s.m_uStatusShownTime = GetGameTimeNow();
    s.m_byDirty = 1;
}

// Condenses the pet's item code, six bytes of its data and the amounts of eleven bag materials
// into one number, so UpdatePetBreedingWindow can notice changes without a message. It is a hint,
// not proof of equality: three fewer of 7697 (weight 1) and one more 7698 (weight 3) cancel out,
// and the timed repaint covers such cases.
int32_t GetPetWindowFingerprint() {
    const ItemSlot* pSlot = GetMountSlotItem();
    const ItemSlot item = pSlot != nullptr ? *pSlot : ItemSlot{};
    const uint8_t* b = GetPetData(item);
    // Unsigned arithmetic, because the products may overflow and must wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(int32_t(item.m_nItemCode)) * 31u;
    for (int j = 0; j < 3; ++j) {
        h = h * 131u + uint32_t(b[2 * j]) * 7u + uint32_t(b[2 * j + 1]);
    }
    // One pass over the bag for all eleven materials.
    static constexpr int kCodes[11] = {7697, 7698, 7694, 7695, 7696, 7692, 7693, 3438, 3315, 3316, 3317};
    // Weights, codes and counts are matched by index. A new material needs an entry in both tables
    // and the new length in the array sizes and loops.
    static constexpr uint32_t kWeights[11] = {1, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
    uint32_t aCounts[11] = {};
    if (const ItemSlot* pBag = GetOwnBagSlots()) {
        for (int i = 0; i < kInventorySlots; ++i) {
            const int nCode = pBag[i].m_nItemCode;
            for (int k = 0; k < 11; ++k) {
                if (nCode == kCodes[k]) {
                    aCounts[k] += uint32_t(std::max(1, GetItemAmount(pBag[i])));
                    break;
                }
            }
        }
    }
    for (int k = 0; k < 11; ++k) {
        h += kWeights[k] * aCounts[k];
    }
    return static_cast<int32_t>(h);
}

// Does nothing while the window is hidden, so the bag scan runs only when it is open. now must
// come from the same clock as GetGameTimeNow, since the last refresh time is stored from there.
void KXFieldScene::UpdatePetBreedingWindow(uint32_t now) {
    PetBreedingState& s = g_PetBreedingState;
    SFlatWindow* pRoot = GetPetBreedingRoot();
    if (pRoot == nullptr || pRoot->IsVisible() == 0) {
        return;
    }
    const int32_t nFingerprint = GetPetWindowFingerprint();
    if (s.m_byDirty != 0 || nFingerprint != s.m_nFingerprint || now - s.m_uLastRefreshTime > kRefreshIntervalMs) {
        // Stored before the repaint, so the same change does not trigger another one on the next
        // call.
        s.m_nFingerprint = nFingerprint;
        RefreshPetBreedingWindow();
    }
}

// Closing works at any time, but opening needs the switch that OnReceivePetState stores in
// g_bPetAptitudeRule.
void TogglePetBreedingWindow() {
    SFlatWindow* pRoot = GetPetBreedingRoot();
    if (pRoot == nullptr) {
        return;
    }
    if (pRoot->IsVisible() != 0) {
        pRoot->SetVisible(0);
        return;
    }
    if (g_bPetAptitudeRule == 0) {
        return;
    }
    // Centred across; down the screen 40 percent of the free height lies above the window, so 200
    // free pixels give y = 80. The lower bound of 0 keeps the top left corner on screen when the
    // window is larger than the view.
    const float fX = std::max(0.0f, (GetRenderWidth() - ScaleDesignX(kPetWindowWidth)) * 0.5f);
    const float fY = std::max(0.0f, (GetRenderHeight() - ScaleDesignY(kPetWindowHeight)) * 0.4f);
    pRoot->SetPosition(fX, fY);
    pRoot->SetVisible(1);
    g_PetBreedingState.m_byDirty = 1;
    // Asks for fresh data, then paints at once from the kept state; the answer marks the window
    // dirty and brings the update. This request also starts the click guard, so action buttons
    // ignore clicks for the first 250 ms.
    SendPetRequest(kPetOpState, 0, 0);
    RefreshPetBreedingWindow();
}

bool KXFieldScene::IsPetBreedingWindowOpen() {
    const SFlatWindow* pRoot = GetPetBreedingRoot();
    return pRoot != nullptr && pRoot->IsVisible() != 0;
}

void KXFieldScene::ClosePetBreedingWindow() {
    if (SFlatWindow* pRoot = GetPetBreedingRoot()) {
        pRoot->SetVisible(0);
    }
}

// Returns true when the key is used up, even if the toggle refused to open the window. While an
// editable text has the focus the key is left to it.
bool KXFieldScene::OnPetBreedingKey(int32_t nKey) {
    if (nKey != kPetBreedingKey) {
        return false;
    }
    const SControl* pFocus = m_pControlContainer != nullptr ? m_pControlContainer->m_pFocus : nullptr;
    if (pFocus != nullptr && pFocus->m_nKind == kControlKindEditableText && pFocus->IsFocused() != 0) {
        return false;
    }
    TogglePetBreedingWindow();
    return true;
}

// The range is wider than the ids in use, which end at 62749. OnPetBreedingControl accepts the
// others and does nothing.
bool IsPetBreedingControl(int32_t nControlId) {
    return nControlId >= kPetWindowId && nControlId <= 62779;
}

// Returns 1 in every case, also for a guarded click or a missing root.
int32_t KXFieldScene::OnPetBreedingControl(int32_t nControlId) {
    PetBreedingState& s = g_PetBreedingState;
    if (GetPetBreedingRoot() == nullptr) {
        return 1;
    }
    if (nControlId == kPetCloseId) {
        ClosePetBreedingWindow();
    } else if (nControlId >= kPetFirstTabId && nControlId < kPetFirstTabId + kPetTabCount) {
        // Tab clicks send nothing and so skip the click guard. The repaint may set the page back
        // to 0 if the pet is not at stage 3.
        s.m_nCurrentPage = nControlId - kPetFirstTabId;
        s.m_byDirty = 1;
        RefreshPetBreedingWindow();
    } else if (nControlId >= kPetFirstActionId && nControlId < kPetFirstActionId + kPetActionPool) {
        if (GetGameTimeNow() - s.m_uLastRequestTime < kClickGuardMs) {
            return 1;
        }
        // Must run before the repaint, which reassigns the action slots to other buttons.
        RunAction(g_PetBreedingControls.aActionSlots[nControlId - kPetFirstActionId]);
        RefreshPetBreedingWindow();
    }
    return 1;
}

void EncodePetRequest(uint8_t* pOut, int32_t nOp, int32_t nValue, int32_t nValue2, uint16_t wOwnId) {
    // Clears the whole message first, so bytes that are not set below go out as 0 and not as
    // leftover stack content.
    std::memset(pOut, 0, kPetRequestBytes);
    SetMsgU16(pOut, 0, kPetRequestBytes);
    SetMsgType(pOut, MSG_PetRequest);
    SetMsgId(pOut, wOwnId);
    SetMsgU32(pOut, 12, static_cast<uint32_t>(nOp));
    SetMsgU32(pOut, 16, static_cast<uint32_t>(nValue));
    // Only the essence request has a second value, the amount; for other operations it is forced
    // to 0.
    SetMsgU32(pOut, 20, static_cast<uint32_t>(nOp == kPetOpEssence ? nValue2 : 0));
}

void SendPetRequest(int32_t nOp, int32_t nValue, int32_t nValue2) {
    uint8_t aMessage[kPetRequestBytes];
    const uint16_t wOwnId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    EncodePetRequest(aMessage, nOp, nValue, nValue2, wOwnId);
    // Every request restarts the click guard, including the state request sent on opening.
    g_PetBreedingState.m_uLastRequestTime = GetGameTimeNow();
    SendGameMessage(aMessage, kPetRequestBytes);
}

// Codes are grouped by six, one string table entry per group: code 20 gives list 3 and field 2,
// "Grew up!". The next call overwrites the returned buffer, so copy the text if it has to last. A
// negative code gives an empty text.
const char* GetPetResultText(int nCode) {
    static char s_szText[96];
    static constexpr struct {
        int nId;
        const char* szDefault;
    } kLists[4] = {
        {2894, "Done|Failed|System closed|No pet|Mount down|No materials"},
        {2895, "No gold|At the limit|Cooling down|Busy|Bad request|Wrong rarity"},
        {2899, "Needs Lv 120|Wrong kind|Max 3 locks|Result waiting|Nothing waiting|Daily limit"},
        {2893, "Wait for feeding|Hatched!|Grew up!|Level up!|No change|Fell 1 step"},
    };
    s_szText[0] = '\0';
    if (nCode < 0) {
        return s_szText;
    }
    // Codes from 24 on stay in the last list, so the index cannot leave the table.
    const int nList = std::min(nCode / 6, 3);
    GetListField(GetStringById(kLists[nList].nId, kLists[nList].szDefault), nCode - 6 * nList, s_szText,
                 sizeof(s_szText));
    return s_szText;
}

// pMessage must hold at least kPetStateBytes. The message is kept whole for GetPetStateWord, and
// the rule globals are updated before the window is touched, because TogglePetBreedingWindow reads
// the switch.
int32_t KXFieldScene::OnReceivePetState(const uint8_t* pMessage) {
    PetBreedingState& s = g_PetBreedingState;
    std::memcpy(s.m_abyKeptState, pMessage, kPetStateBytes);
    const int32_t nSwitch = ReadWord(pMessage, kPetStateSwitch);
    const int32_t nFlags = ReadWord(pMessage, kPetStateFlags);
    g_bPetAptitudeRule = nSwitch;
    g_nPetAptitudeCoefficient = ReadWord(pMessage, kPetStateCoefficient);
    g_bPetBaseStatBoost = (nFlags & kPetFlagAltRules) != 0 ? 1 : 0;
    *GetPetRarityRuleFlag() = g_bPetBaseStatBoost;
    SFlatWindow* pRoot = GetPetBreedingRoot();
    if (nSwitch == 0 && pRoot != nullptr && pRoot->IsVisible() != 0) {
        pRoot->SetVisible(0);
    }
    s.m_byDirty = 1;
    // Toggles only a hidden window, since toggling a visible one would close it. Opening sends
    // another state request; its answer finds the window visible, so this does not repeat.
    if ((nFlags & kPetFlagOpen) != 0 && nSwitch != 0 && pRoot != nullptr && pRoot->IsVisible() == 0) {
        TogglePetBreedingWindow();
    }
    return 1;
}

// Turns the server's answer into a status line. Codes 0 and 19 to 21 are shown in green, 22 in
// white and the others in red. Essence use has its own texts with numbers.
int32_t KXFieldScene::OnReceivePetResult(const uint8_t* pMessage) {
    PetBreedingState& s = g_PetBreedingState;
    const int32_t nOp = ReadWord(pMessage, 12);
    const int32_t nCode = ReadWord(pMessage, 16);
    const int32_t nLevel = ReadWord(pMessage, 20);
    const int32_t nUsed = ReadWord(pMessage, 24);
    const int32_t nWorked = ReadWord(pMessage, 28);
    char szText[128];
    if (nCode == 0 || nCode == 19 || nCode == 20 || nCode == 21) {
        if (nOp == kPetOpEssence && nCode == 21) {
            // The text names worked before used, the reverse of the message order. Level 7 with 10
            // used and 3 worked reads "Level 7 (3 of 10 worked)".
            FormatStringById(szText, sizeof(szText), 2897, "Level %d (%d of %d worked)", nLevel, nWorked, nUsed);
            ShowPetStatus(szText, kPetGreen);
        } else {
            ShowPetStatus(GetPetResultText(nCode), kPetGreen);
        }
    } else if (nCode == 22) {
        ShowPetStatus(GetPetResultText(nCode), kPetWhite);
    } else if (nCode == 1 && nOp == kPetOpEssence) {
        FormatStringById(szText, sizeof(szText), 2898, "No level gained (%d used)", nUsed);
        ShowPetStatus(szText, kPetRed);
    } else {
        ShowPetStatus(GetPetResultText(nCode), kPetRed);
    }
    // After a successful inherit the picked source is forgotten, so another inherit click sends
    // nothing until a new one is picked.
    if (nOp == kPetOpInherit && nCode == 0) {
        s.m_nInheritSource = -1;
    }
    s.m_byDirty = 1;
    return 1;
}
