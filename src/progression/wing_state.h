// The wing workshop's kept server messages (4006 wing state, 4030 skin data), its request 4005, the
// window's own state and controls, and the small rules the pages, the tooltip and the bonus share.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SControl;
class SFlatButton;
class SGridControl;
class SPanel;
class SText;

constexpr uint16_t MSG_WingRequest = 4005;
constexpr uint16_t MSG_WingState = 4006;
constexpr uint16_t MSG_WingLooks = 4030;
constexpr size_t kWingStateSize = 1156;
constexpr size_t kWingLooksSize = 320;

// Offsets into the kept 4006 message, header included.
enum WingStateOffset : size_t {
    kWingOpenPage = 12,
    kWingEcho = 16,
    kWingResult = 20,
    kWingInfoFlag = 24,
    kWingGrade = 28,
    kWingItemCode = 32,
    kWingRefineLevel = 36,
    kWingRefineLimit = 40,
    kWingFailureBonus = 44,
    kWingSuccessRate = 48,
    kWingRefineMaterial = 52,
    kWingRefineMaterialNeeded = 56,
    kWingRefineGold = 60,
    kWingRefineMaterialOwned = 64,
    kWingRefineBonus = 68,
    kWingRefineBonusNext = 72,
    kWingSlotKinds = 76,
    kWingSlotPoints = 88,
    kWingKindCount = 100,
    kWingKinds = 104,
    kWingClearMaterial = 536,
    kWingClearMaterialNeeded = 540,
    kWingClearMaterialOwned = 544,
    kWingLookMaterial = 548,
    kWingLookMaterialNeeded = 552,
    kWingLookGold = 556,
    kWingLookMaterialOwned = 560,
    kWingLookCount = 564,
    kWingLooks = 568,
    kWingAbilityCount = 1080,
    kWingAbilityCodes = 1084,
    kWingAbilityValues = 1116,
    kWingDrawMode = 1148,
    kWingDrawnLook = 1152,
};

// Offsets into the kept 4030 message.
enum WingLooksOffset : size_t {
    kWingWornSkin = 16,
    kWingSkinBackLook = 20,
    kWingWearItem = 24,
    kWingWearCount = 28,
    kWingWearGold = 32,
    kWingTakeOffItem = 40,
    kWingTakeOffCount = 44,
    kWingTakeOffGold = 48,
    kWingAttributesEnabled = 56,
    kWingSkinCount = 60,
    kWingSkins = 64,
};

// A 36-byte attribute kind record inside 4006.
struct WingAttributeKind {
    int32_t m_nCode;
    int32_t m_nUnread;
    int32_t m_nCap;
    int32_t m_nPerPoint;
    int32_t m_nPointsToSpend;
    char m_szName[16];
};
static_assert(sizeof(WingAttributeKind) == 36);

#pragma pack(push, 1)
struct MsgWingRequest {
    MsgHeader m_header;
    int32_t m_nOperation;
    int32_t m_nValue;
    int32_t m_nEcho;
    int32_t m_nZero;
};
#pragma pack(pop)
static_assert(sizeof(MsgWingRequest) == 28);

constexpr int32_t kWingMaxKinds = 12;
constexpr int32_t kWingMaxLooks = 128;
constexpr int32_t kWingMaxAbilities = 8;
constexpr int32_t kWingMaxSkins = 64;
constexpr int32_t kWingSlots = 3;
constexpr int32_t kWingLooksPerPage = 40;
constexpr int32_t kWingShownSkins = 32;
constexpr int32_t kWingBagSlots = 120;
constexpr uint32_t kWingRequestGapMs = 350;
constexpr uint32_t kWingBagCheckMs = 300;
constexpr uint32_t kWingPreviewCheckMs = 500;

// The last 4006 and 4030 as they came, with their received flags.
struct WingMessages {
    uint8_t m_abyState[kWingStateSize] = {};
    bool m_bStateReceived = false;
    uint8_t m_abyLooks[kWingLooksSize] = {};
    bool m_bLooksReceived = false;
};
extern WingMessages g_WingMessages;

// A signed field of the kept wing state or skin data (0 outside the message).
int32_t WingStateField(size_t uOffset);
int32_t WingLooksField(size_t uOffset);
// The clamped counts.
int32_t WingKindCount();
int32_t WingLookCount();
int32_t WingAbilityCount();
int32_t WingSkinCount();
// Kind record k (0..11) as stored; the caller keeps k below the count.
WingAttributeKind WingKind(int32_t k);
int32_t WingLook(int32_t i);
// The kind record's 16-byte name, terminated and never ending inside a double-byte character.
void CopyWingKindName(const WingAttributeKind& rKind, char (&szOut)[17]);

// Stores a 4006 of exactly 1156 bytes with its counts clamped; returns the wing code kept before (0 when
// none was). Stores a 4030 of exactly 320 bytes with its skin count clamped.
int32_t StoreWingState(const uint8_t* pMessage);
void StoreWingLooks(const uint8_t* pMessage);

// An item in the bag is a skin when its code is above 0 and one of the kept skin codes.
bool IsWingSkinItem(int32_t nItemCode);
// FNV-1a over the bag's skin items: code + 10000 x slot for each skin.
uint32_t ComputeWingBagSignature();

// The try-on preview as the window sees it; the trade previews by default, a fake in tests.
struct WingPreviewService {
    bool (*pfnIsPreviewAllowed)();
    int32_t (*pfnIsTryOnPreviewShown)();
    bool (*pfnTryOnShopPreview)(int32_t nItem);
    void (*pfnResetShopPreviewSlots)();
    bool (*pfnIsShopPreviewRotatable)();
    void (*pfnRotateShopPreview)(int32_t nDirection);
};
extern WingPreviewService g_WingPreview;
WingPreviewService DefaultWingPreviewService();

// The workshop's root window; the state's reference to it clears when the scene's controls go.
class WingWorkshopWindow : public SFlatWindow, public RefTarget {
public:
    using SFlatWindow::SFlatWindow;
};

// The window's state and its controls (valid only while the window lives).
struct WingWorkshopFields {
    int32_t m_nPage = 1;
    int32_t m_nSelectedLook = -1;
    int32_t m_nLookPage = 0;
    int32_t m_nDrawnLookPage = -1;
    int32_t m_nPendingClearSlot = -1;
    uint32_t m_dwLastRequestTime = 0;
    int32_t m_nShownResult = 0;
    bool m_bDrawing = false;
    int32_t m_nDrawStart = 0;
    int32_t m_nDrawStep = 0;
    int32_t m_nDrawSteps = 0;
    int32_t m_nDrawTarget = 0;
    int32_t m_nWingBeforeDraw = 0;
    int32_t m_nDrawnLook = 0;
    uint32_t m_dwNextDrawStepTime = 0;
    int32_t m_nSelectedSkinSlot = -1;
    int32_t m_anShownSkinSlots[kWingShownSkins] = {};
    int32_t m_nShownSkinCount = 0;
    uint32_t m_dwBagSignature = 0;
    uint32_t m_dwNextBagCheckTime = 0;
    int32_t m_nPreviewLook = 0;
    bool m_bPreviewActive = false;
    uint32_t m_dwNextPreviewCheckTime = 0;

    // Controls inside the window, owned by the control tree.
    SFlatButton* m_apTabs[4] = {};
    SGridControl* m_pWingGrid = nullptr;
    SText* m_pWingLine = nullptr;
    SText* m_pGradeLine = nullptr;
    SText* m_pStatusLine = nullptr;
    // Refine page.
    SText* m_apRefineLines[6] = {};
    SText* m_apAbilityLines[kWingMaxAbilities] = {};
    SFlatButton* m_pRefineButton = nullptr;
    // Attributes page.
    SText* m_pAttributesHeading = nullptr;
    SText* m_pClearCost = nullptr;
    SText* m_apSlotLines[kWingSlots] = {};
    SFlatButton* m_apClearButtons[kWingSlots] = {};
    SText* m_apKindNames[kWingMaxKinds] = {};
    SText* m_apKindValues[kWingMaxKinds] = {};
    SFlatButton* m_apKindButtons[kWingMaxKinds] = {};
    // Look page.
    SText* m_pLookHint = nullptr;
    SGridControl* m_pLookGrid = nullptr;
    SText* m_pLookText = nullptr;
    SText* m_pLookCost = nullptr;
    SText* m_pFineLegend = nullptr;
    SFlatButton* m_pPrevLook = nullptr;
    SFlatButton* m_pChangeLook = nullptr;
    SFlatButton* m_pNextLook = nullptr;
    SPanel* m_pPreviewPanel = nullptr;
    SText* m_pPreviewCaption = nullptr;
    SFlatButton* m_pTurnBack = nullptr;
    SFlatButton* m_pTurnOn = nullptr;
    SText* m_pPreviewHint = nullptr;
    SPanel* m_apLookFrame[4] = {};
    SPanel* m_apFineFrames[kWingLooksPerPage][4] = {};
    // Skins page.
    SText* m_apSkinLines[5] = {};
    SGridControl* m_pSkinGrid = nullptr;
    SFlatButton* m_pWearSkin = nullptr;
    SFlatButton* m_pTakeSkinOff = nullptr;
    SPanel* m_apSkinFrame[4] = {};
};

struct WingWorkshopState : WingWorkshopFields {
    NodeRef<WingWorkshopWindow> m_Window;
    // The window, null until built and again once its scene's controls are gone.
    WingWorkshopWindow* Window() const { return m_Window.Get(); }
    void Reset() {
        m_Window.Reset();
        static_cast<WingWorkshopFields&>(*this) = WingWorkshopFields{};
    }
};
extern WingWorkshopState g_WingWorkshop;

// A timer is due when its time is 0 (never set) or lies at most 2^31 - 1 ms behind the clock.
inline bool IsWingTimeDue(uint32_t dwNow, uint32_t dwAt) {
    return dwAt == 0 || static_cast<int32_t>(dwNow - dwAt) >= 0;
}

// Server values multiplied and summed the way 32-bit registers do it: wrapping, never undefined.
inline int32_t WingWrapMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WingWrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Part n (from 0) of a '|'-separated text into szOut, at most uSize - 1 bytes and never ending inside a
// double-byte character; empty when there are fewer parts.
void GetDelimitedPart(const char* szText, int32_t n, char* szOut, size_t uSize);

// The status text of a request's result code; empty for 0 and unknown codes.
const char* GetWingResultText(int32_t nCode);
// An effect code's name: the kept kind's name (15 bytes at most), the item tooltip's effect text, else "EF%d".
const char* GetWingEffectName(int32_t nEffectCode);
// The item table's name of a code, "-" below 1.
const char* GetWingItemName(int32_t nItemCode);
// "%s x%d + " (both above 0) then the grouped gold.
void FormatWingCost(char* szOut, size_t uSize, int32_t nItemCode, int32_t nCount, int32_t nGold);

// Fills and sends 4005 with the kept echo value; stamps the last request time.
void SendWingRequest(int32_t nOperation, int32_t nValue);
void CloseWingWorkshopWindow();
void RefreshWingWorkshopWindow();
void UpdateLookSelectionFrame();
void UpdateWingPreview();
// Sets a text and, unless the colour is 0, its colour.
void SetWingText(SText* pText, const char* szText, uint32_t dwColour);
// The current look page: the selection's page, else the look page; 0 when out of range.
int32_t GetWingCurrentLookPage();
bool IsWingWindowShown();

// The page sections of the refresh, in their order.
void RefreshWingRefineSection();
void RefreshWingAttributesSection();
void RefreshWingLookSection();
void RefreshWingFineFrames();
void RefreshWingSkinsSection();
void UpdateSkinSelectionFrame();

// Back to the start values: both messages and flags zeroed, the window state reset, the controls forgotten.
void ResetWingWorkshop();
