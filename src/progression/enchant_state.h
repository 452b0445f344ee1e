// The enchant window's kept server messages (4057 info, 4061 outcome), its request 4060, the window state
// and controls, and the odds and table rows the pages draw from the kept info.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SControl;
class SFlatButton;
class SGridControl;
class SGridControlItem;
class SPanel;
class SText;

constexpr uint16_t MSG_EnchantInfo = 4057;
constexpr uint16_t MSG_EnchantRequest = 4060;
constexpr uint16_t MSG_EnchantOutcome = 4061;
constexpr size_t kEnchantInfoSize = 1392;
constexpr size_t kEnchantOutcomeSize = 116;

// Offsets into the kept 4057, header included.
enum EnchantInfoOffset : size_t {
    kEnchantOpenCode = 12,
    kEnchantInteraction = 16,
    kEnchantResult = 20,
    kEnchantSlot = 24,
    kEnchantItemCode = 28,
    kEnchantRefine = 32,
    kEnchantEffectCodes = 44,
    kEnchantEffectValues = 56,
    kEnchantBalls = 68,
    kEnchantOutcomeCount = 96,
    kEnchantRefineLimit = 100,
    kEnchantKeptRefine = 104,
    kEnchantOutcomes = 112,
};

// Offsets into the kept 4061.
enum EnchantOutcomeOffset : size_t {
    kEnchantStatus = 12,
    kEnchantRefineBefore = 24,
    kEnchantRefineAfter = 28,
    kEnchantCodesBefore = 32,
    kEnchantValuesBefore = 44,
    kEnchantCodesAfter = 56,
    kEnchantValuesAfter = 68,
    kEnchantBallsLeft = 80,
};

constexpr int32_t kEnchantMaxOutcomes = 160;
constexpr int32_t kEnchantBallKinds = 7;
constexpr int32_t kEnchantRowsPerPage = 9;
constexpr int32_t kEnchantBagSlots = 120;
constexpr uint32_t kEnchantWaitMs = 5000;
constexpr int32_t kEnchantConfirmCode = 62600;
constexpr int32_t kEnchantFirstBagGrid = 67072;

enum EnchantRequestKind : int32_t {
    kEnchantChoose = 1,
    kEnchantEnchant = 2,
    kEnchantTakeOut = 3,
    kEnchantCancel = 4,
};

#pragma pack(push, 1)
struct MsgEnchantRequest {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nInteraction;
    int32_t m_nSlot;
    int32_t m_nItemCode;
};
#pragma pack(pop)
static_assert(sizeof(MsgEnchantRequest) == 28);

// The odds of one effect code over the outcome table.
struct AttributeOdds {
    int32_t m_nCode = 0;
    double m_dTotal = 0;
    double m_dExpected = 0;
    int32_t m_nHighest = 0;
    std::map<int32_t, double> m_mapChanceByValue;
};

struct EnchantRow {
    std::string m_astrCells[4];
    uint32_t m_adwColours[4] = {};
    double m_dBar = -1;
};

struct EnchantRowLayout {
    float afX[4];
    float afWidth[4];
    float fBarX;
    float fBarWidth;
};
// Layout 0 Overview, 1 Values, 2 Top results, 3 the outcome view; any other index gives layout 0.
const EnchantRowLayout& GetEnchantRowLayout(int32_t nLayout);

class EnchantWindow : public SFlatWindow, public RefTarget {
public:
    using SFlatWindow::SFlatWindow;
};

struct EnchantFields {
    bool m_bInfoReceived = false;
    uint8_t m_abyInfo[kEnchantInfoSize] = {};
    uint8_t m_abyOutcome[kEnchantOutcomeSize] = {};
    bool m_bOutcomeView = false;
    int32_t m_nPage = 0;
    int32_t m_nSubPage = 0;
    bool m_bWaiting = false;
    uint32_t m_dwLastRequestTime = 0;
    bool m_bInventoryOpenedHere = false;
    int32_t m_nDimmedSlot = -1;
    int32_t m_nResultCode = 0;
    std::vector<AttributeOdds> m_vOdds;
    double m_dTwoChance = 0;
    double m_dOneChance = 0;
    double m_dNoneChance = 0;

    // Controls inside the window, owned by the control tree.
    SText* m_pTitle = nullptr;
    SText* m_pItemName = nullptr;
    SText* m_pRefineRule = nullptr;
    SText* m_pEffects = nullptr;
    SText* m_pHint = nullptr;
    SFlatButton* m_pTakeOut = nullptr;
    SFlatButton* m_apTabs[3] = {};
    SFlatButton* m_pPrevious = nullptr;
    SFlatButton* m_pNext = nullptr;
    SText* m_pSubPageText = nullptr;
    SText* m_pSummary = nullptr;
    SText* m_apHeaders[4] = {};
    SText* m_apCells[kEnchantRowsPerPage][4] = {};
    SText* m_pMaterials = nullptr;
    SText* m_apBalls[kEnchantBallKinds] = {};
    SText* m_pMessage = nullptr;
    SFlatButton* m_pEnchant = nullptr;
    SFlatButton* m_pCancel = nullptr;
    SGridControl* m_pPreview = nullptr;
    SPanel* m_apBarFills[kEnchantRowsPerPage] = {};
    SPanel* m_apBarBacks[kEnchantRowsPerPage] = {};
};

struct EnchantState : EnchantFields {
    NodeRef<EnchantWindow> m_Window;
    EnchantWindow* Window() const { return m_Window.Get(); }
    void Reset() {
        m_Window.Reset();
        static_cast<EnchantFields&>(*this) = EnchantFields{};
    }
};
EnchantState& GetEnchantState();

// A signed field of the kept info or outcome (0 outside the message).
int32_t EnchantInfoField(size_t uOffset);
int32_t EnchantOutcomeField(size_t uOffset);
// Outcome entry i (0..159) of the kept info: its two codes and values and its chance in millionths.
struct EnchantOutcomeEntry {
    int32_t anCode[2];
    int32_t anValue[2];
    uint32_t dwChance;
};
EnchantOutcomeEntry GetEnchantOutcomeEntry(int32_t i);
int32_t GetEnchantOutcomeCount();

bool IsEnchantWindowShown();
// Fills and sends 4060 with the kept interaction id; stamps the last request time.
void SendEnchantRequest(int32_t nKind, int32_t nSlot, int32_t nItemCode);
bool CanEnchantNow();
// The bag page grid's item that stands at the slot's cell; null outside 0..119 or without a grid or item.
SGridControlItem* GetBagGridItemForSlot(int32_t nSlot);
// The message line's text of a result code (-1..-8), empty for any other.
std::string GetEnchantResultText(int32_t nCode);

// Odds, rows and texts of the pages.
void RebuildEnchantOdds();
void BuildEnchantRows(std::vector<EnchantRow>& vRows, std::string (&astrHeaders)[4]);
std::string FormatEnchantChance(double dChance);
std::string GetEnchantAttributeName(int32_t nCode);
std::string FormatEnchantEffect(int32_t nCode, int32_t nValue);
std::string FormatEnchantEffectList(const int32_t (&anCodes)[3], const int32_t (&anValues)[3]);
bool CompareAttributeOddsByChance(const AttributeOdds& a, const AttributeOdds& b);
void RefreshEnchantWindow();
void RefreshEnchantItemPreview();

// The state back to its start values, the controls forgotten.
void ResetEnchantWindow();
