// The pet breeding window (62700): its state, its control pools that every page draws with, the request
// it sends and the server messages it keeps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SFlatButton;
class SPanel;
class SText;
struct ItemSlot;

constexpr int32_t kPetWindowId = 62700;
constexpr int32_t kPetCloseId = 62701;
constexpr int32_t kPetFirstTabId = 62702;
constexpr int32_t kPetTabCount = 6;
constexpr int32_t kPetFirstActionId = 62710;
constexpr int kPetTextPool = 100;
constexpr int kPetActionPool = 40;
constexpr int kPetPanelPool = 60;
constexpr float kPetWindowWidth = 640.0f;
constexpr float kPetWindowHeight = 420.0f;
constexpr int32_t kPetBreedingKey = 121; // F10

constexpr uint16_t MSG_PetRequest = 4068;
constexpr uint16_t MSG_PetResult = 4069;
constexpr uint16_t MSG_PetState = 4070;
constexpr int kPetRequestBytes = 32;
constexpr int kPetResultBytes = 44;
constexpr int kPetStateBytes = 76;

// Offsets of the kept MSG_PetState.
constexpr size_t kPetStateSwitch = 12;
constexpr size_t kPetStateCoefficient = 16;
constexpr size_t kPetStateFlags = 20;
constexpr size_t kPetStatePotionCooldown = 24;
constexpr size_t kPetStateYoungDownSeconds = 28;
constexpr size_t kPetStateRerollGold = 32;
constexpr size_t kPetStateStandUpGold = 36;
constexpr size_t kPetStateAwakenGold = 40;
constexpr size_t kPetStateInheritGold = 44;
constexpr size_t kPetStateRerollCodes = 48;
constexpr size_t kPetStateStreak = 68;
constexpr int32_t kPetFlagRerollWaiting = 1 << 0;
constexpr int32_t kPetFlagYoungOut = 1 << 1;
constexpr int32_t kPetFlagOpen = 1 << 3;
constexpr int32_t kPetFlagAltRules = 1 << 4;

// Palette of the window.
constexpr uint32_t kPetBackground = 0xFF1E1A16;
constexpr uint32_t kPetGold = 0xFFF0C878;
constexpr uint32_t kPetWhite = 0xFFF2EEE6;
constexpr uint32_t kPetGrey = 0xFFA89F92;
constexpr uint32_t kPetRed = 0xFFFF8A7A;
constexpr uint32_t kPetGreen = 0xFF8CD46A;
constexpr uint32_t kPetBlue = 0xFF9CD8FF;
constexpr uint32_t kPetTextBackground = 0x77777777;

enum PetRequestOp : int32_t {
    kPetOpState = 1,
    kPetOpEssence = 2,
    kPetOpReroll = 3,
    kPetOpRerollDecide = 4,
    kPetOpBoost = 5,
    kPetOpInherit = 6,
    kPetOpAwaken = 7,
    kPetOpLetOut = 8,
    kPetOpFeed = 9,
    kPetOpCatalyst = 10,
    kPetOpAccelerator = 11,
    kPetOpPotion = 12,
};

enum PetActionKind : int32_t {
    kPetActUse1 = 1,
    kPetActUse10 = 2,
    kPetActUseAll = 3,
    kPetActLock = 4,
    kPetActReroll = 5,
    kPetActKeep = 6,
    kPetActDrop = 7,
    kPetActBoost = 8,
    kPetActPick = 9,
    kPetActInherit = 10,
    kPetActAwaken = 11,
    kPetActLetOut = 12,
    kPetActFeed = 13,
    kPetActCatalyst = 14,
    kPetActAccelerator = 15,
    kPetActPotion = 16,
};

struct PetActionSlot {
    int32_t m_nKind = 0;
    int32_t m_nValue = 0;
};

// What a pooled text line was last given, so an unchanged line is not set again.
struct PetTextCacheEntry {
    char m_szText[96];
    uint32_t m_dwColour;
    int32_t m_nAlignment;
};
static_assert(sizeof(PetTextCacheEntry) == 104);

struct PetBreedingState {
    int32_t m_nCurrentPage = 0;
    int32_t m_nLockMask = 0;
    int32_t m_nInheritSource = -1;
    uint8_t m_abyKeptState[kPetStateBytes] = {};
    uint32_t m_uLastRequestTime = 0;
    uint32_t m_uLastRefreshTime = 0;
    // The status line shows for 5000 ms from this time.
    uint32_t m_uStatusShownTime = 0;
    char m_szStatus[128] = {};
    uint32_t m_dwStatusColour = kPetWhite;
    uint8_t m_byDirty = 1;
    int32_t m_nFingerprint = 0;
};

// The window's root: a flat window that the window's state may hold a checked reference to.
class PetBreedingRoot : public SFlatWindow, public RefTarget {
public:
    PetBreedingRoot();
    ~PetBreedingRoot() override;
};

// The window's controls: the root and the fixed controls, the three pools and their use counters. The
// children are used only while the root lives.
struct PetBreedingControls {
    NodeRef<PetBreedingRoot> root;
    SText* pTitle = nullptr;
    SFlatButton* pClose = nullptr;
    SFlatButton* apTabs[kPetTabCount] = {};
    SText* apTexts[kPetTextPool] = {};
    PetTextCacheEntry aTextCache[kPetTextPool] = {};
    SFlatButton* apActions[kPetActionPool] = {};
    PetActionSlot aActionSlots[kPetActionPool] = {};
    SPanel* apPanels[kPetPanelPool] = {};
    int nTextsUsed = 0;
    int nActionsUsed = 0;
    int nPanelsUsed = 0;
};

PetBreedingState& GetPetBreedingState();
PetBreedingControls& GetPetBreedingControls();
// The window's root while it exists.
PetBreedingRoot* GetPetBreedingRoot();

void RefreshPetBreedingWindow();
void TogglePetBreedingWindow();
void ShowPetStatus(const char* szText, uint32_t dwColour);
// The text of a result code, in a buffer shared by all callers.
const char* GetPetResultText(int nCode);
void SendPetRequest(int32_t nOp, int32_t nValue, int32_t nValue2);
// Fills a 32-byte MSG_PetRequest (the own id from the object manager).
void EncodePetRequest(uint8_t* pOut, int32_t nOp, int32_t nValue, int32_t nValue2, uint16_t wOwnId);
int32_t GetPetWindowFingerprint();

// A 32-bit word of the kept MSG_PetState.
int32_t GetPetStateWord(size_t uOffset);

void ResetPetPools();
void HidePetUnusedPoolItems();
void PlacePetText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                  int nMaxBytes);
void PlacePetPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void PlacePetActionButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nKind,
                          int32_t nValue, bool bEnabled, bool bSelected);
void DrawPetBar(float fX, float fY, float fWidth, float fHeight, float fFraction, uint32_t dwColour);
void DrawPetFrame(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);

// The pages (pet_breeding_pages.cpp, pet_upgrade_pages.cpp).
void DrawPetTabs(int nStage);
void DrawPetEmptyPage();
void DrawPetInfoColumn(const ItemSlot& rItem, int nStage);
void DrawPetHatchPage(const ItemSlot& rItem);
void DrawPetNurturePage(const ItemSlot& rItem);
void DrawPetOverviewPage(const ItemSlot& rItem);
void DrawPetAptitudePage(const ItemSlot& rItem);
void DrawPetRerollPage(const ItemSlot& rItem);
void DrawPetBoostPage(const ItemSlot& rItem);
void DrawPetInheritPage(const ItemSlot& rItem);
void DrawPetAwakenPage(const ItemSlot& rItem);
