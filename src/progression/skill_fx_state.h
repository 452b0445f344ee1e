// The skill-effect items page of the skill window: the kept 4024 state, the 4025 request, the page's own
// state and controls, and the rules of stones, costs and result texts the page and its tests share.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

class SControl;
class SControlContainer;
class SFlatButton;
class SPanel;
class SText;

constexpr uint16_t MSG_SkillEffectState = 4024;
constexpr uint16_t MSG_SkillEffectRequest = 4025;
constexpr size_t kSkillFxStateSize = 92;

// Offsets into the kept 4024 message, header included.
enum SkillFxOffset : size_t {
    kSkillFxFeatureOn = 12,
    kSkillFxOpenPage = 16,
    kSkillFxVisit = 20,
    kSkillFxResult = 24,
    kSkillFxClass = 28,
    kSkillFxInMask = 32,
    kSkillFxFirstItem = 36,
    kSkillFxPutGold = 40,
    kSkillFxPutItem = 44,
    kSkillFxPutCount = 48,
    kSkillFxTakeGold = 52,
    kSkillFxTakeItem = 56,
    kSkillFxTakeCount = 60,
    kSkillFxBagMask = 64,
    kSkillFxCurrentStones = 76,
    kSkillFxOwnedStones = 80,
    kSkillFxFirstStone = 84,
    kSkillFxSlotsOpen = 88,
};

#pragma pack(push, 1)
struct MsgSkillEffectRequest {
    MsgHeader m_header;
    int32_t m_nOperation; // 1 put in, 2 take out
    int32_t m_nTarget;    // 0..23 skill cell, 24 slash slot, 25 element slot
    int32_t m_nVisit;
    int32_t m_nStone;
};
#pragma pack(pop)
static_assert(sizeof(MsgSkillEffectRequest) == 28);

constexpr int32_t kSkillFxCells = 24;
constexpr int32_t kSkillFxSlashSlot = 24;
constexpr int32_t kSkillFxElementSlot = 25;
constexpr uint32_t kSkillFxRequestGapMs = 350;
// The skill window's own controls the Effects page hides.
constexpr int32_t kSkillFxHiddenControlCount = 40;
extern const int32_t kSkillFxHiddenControls[kSkillFxHiddenControlCount];

struct SkillFxState {
    uint8_t m_abyMessage[kSkillFxStateSize] = {};
    bool m_bReceived = false;
};
extern SkillFxState g_SkillFxState;

// The page's state and its controls (children of the skill window, owned by the control tree).
struct SkillFxWindow {
    // The field scene's container the skill window and its controls are looked up in (not owned).
    SControlContainer* m_pContainer = nullptr;
    bool m_bBuilt = false;
    int32_t m_nPage = 0;
    int32_t m_nSelection = -1;
    int32_t m_anPendingStone[2] = {};
    int32_t m_nShownResult = 0;
    uint32_t m_dwLastRequestTime = 0;
    int32_t m_abSavedVisible[kSkillFxHiddenControlCount] = {};
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;

    SFlatButton* m_apPageButtons[2] = {};
    SFlatButton* m_pPutIn = nullptr;
    SFlatButton* m_pTakeOut = nullptr;
    SPanel* m_pInfoArea = nullptr;
    SPanel* m_pInfoRule = nullptr;
    SText* m_apInfoLines[4] = {}; // title, state, cost, result
    SPanel* m_apIcons[kSkillFxCells] = {};
    SPanel* m_apOuterDots[kSkillFxCells] = {};
    SPanel* m_apInnerDots[kSkillFxCells] = {};
    SPanel* m_pAttackFrame = nullptr;
    SPanel* m_pAttackInside = nullptr;
    SText* m_pAttackLabel = nullptr;
    SFlatButton* m_apSlotButtons[2] = {};
    SPanel* m_apSlotOuterDots[2] = {};
    SPanel* m_apSlotInnerDots[2] = {};
    SText* m_apSlotLabels[2] = {};
    SPanel* m_apSelectionFrame[4] = {};
};
extern SkillFxWindow g_SkillFxWindow;

// A field of the kept 4024 (0 outside the message).
int32_t SkillFxField(size_t uOffset);
// Received and the feature on.
bool IsSkillFxFeatureOn();

// Stones of slot 0 (slash, 3 stones) and slot 1 (element, 5 stones).
int32_t GetSkillFxStoneCount(int32_t nSlot);
int32_t GetSkillFxCurrentStone(int32_t nSlot);
bool IsSkillFxStoneOwned(int32_t nSlot, int32_t nStone);
int32_t GetSkillFxStoneItem(int32_t nSlot, int32_t nStone);
uint32_t GetSkillFxStoneColour(int32_t nSlot, int32_t nStone);
// The first owned stone other than the current one, tried from b + 1 round to b itself; 0 when none.
int32_t GetNextSkillFxStone(int32_t nSlot, int32_t nAfter);
// Owned stones of the slot other than the current one.
int32_t CountOtherSkillFxStones(int32_t nSlot);

// "5,000 gold + Name x2", "Free" when nothing is asked.
void FormatSkillFxCost(char* szOut, size_t uSize, int32_t nGold, int32_t nItemCode, int32_t nCount);
// The result line of a server result code; empty for 0 and unknown codes.
void GetSkillFxResultText(int32_t nCode, char* szOut, size_t uSize);

// Skill cell i's corner in layout units (three groups of 8: 6 in a row, 2 below).
float SkillFxCellX(int32_t i);
float SkillFxCellY(int32_t i);

// Fills and sends 4025 with the kept visit value and stamps the last request time.
void SendSkillFxRequest(int32_t nOperation, int32_t nTarget, int32_t nStone);
void ShowSkillFxPage(int32_t nPage);
void RefreshSkillFxWindow();

// Back to the start values, the kept message and its flag included (tests, a new session).
void ResetSkillFxState();

// Whether 4024 asks for the page and the player is at the skill effect NPC.
inline bool IsSkillFxAtNpc() {
    return SkillFxField(kSkillFxVisit) != 0;
}
