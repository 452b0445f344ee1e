// The equipment loadouts window: its messages (4071 request, 4072 list, 4073 switch), its state in file
// globals, and the free functions of its redraw, results and placement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "core/node_ref.h"
#include "rules/item_slot.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"

class SGridControl;
class SPanel;
class SText;

constexpr uint16_t MSG_LoadoutRequest = 4071;
constexpr uint16_t MSG_LoadoutList = 4072;
constexpr uint16_t MSG_LoadoutSwitch = 4073;
constexpr size_t kLoadoutListSize = 368;
constexpr size_t kLoadoutSwitchSize = 16;
constexpr int32_t kLoadoutSets = 3;
constexpr int32_t kLoadoutSlots = 14;
constexpr uint32_t kLoadoutPendingMs = 4000;
constexpr uint32_t kLoadoutCheckMs = 400;
constexpr int32_t kLoadoutSaveConfirmCode = 62697;
constexpr int32_t kLoadoutClearConfirmCode = 62698;
constexpr int32_t kLoadoutSideButtonId = 62658;
constexpr size_t kLoadoutLineBytes = 44;

enum LoadoutRequestKind : int32_t {
    kLoadoutSendList = 1,
    kLoadoutSave = 2,
    kLoadoutPutOn = 3,
    kLoadoutClear = 4,
};

// Offsets into the kept 4072.
enum LoadoutListOffset : size_t {
    kLoadoutCode = 12,
    kLoadoutArgument = 16,
    kLoadoutOpen = 20,
    kLoadoutFirstSet = 24,
};

#pragma pack(push, 1)
struct MsgLoadoutRequest {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nSet;
};
struct LoadoutSet {
    uint16_t m_wState; // 1 saved, anything else empty
    ItemSlot m_aSlots[kLoadoutSlots];
};
#pragma pack(pop)
static_assert(sizeof(MsgLoadoutRequest) == 20);
static_assert(sizeof(LoadoutSet) == 114);
static_assert(kLoadoutFirstSet + kLoadoutSets * sizeof(LoadoutSet) + 2 == kLoadoutListSize);

class LoadoutWindow : public SFlatWindow, public RefTarget {
public:
    using SFlatWindow::SFlatWindow;
};
// The side button lives in the inventory window, which may go away on its own.
class LoadoutSideButton : public SFlatButton, public RefTarget {
public:
    using SFlatButton::SFlatButton;
};

// What the last refresh drew from: a change in any of it redraws the window.
struct LoadoutView {
    uint8_t m_bValid = 0;
    int32_t m_nSelectedSet = 0;
    int32_t m_nFailedSlot = 0;
    uint8_t m_bListValid = 0;
    uint8_t m_bPending = 0;
    ItemSlot m_aWorn[kLoadoutSlots] = {};
    uint8_t m_abyList[kLoadoutListSize] = {};
};

struct LoadoutFields {
    uint8_t m_bSwitch = 0;
    uint8_t m_bListValid = 0;
    uint8_t m_abyList[kLoadoutListSize] = {};
    int32_t m_nSelectedSet = 0;
    int32_t m_nFailedSlot = 0;
    uint32_t m_dwRequestTime = 0;
    uint32_t m_dwLastCheckTime = 0;
    uint8_t m_bPending = 0;
    LoadoutView m_View;

    // Controls, owned by the control tree.
    SFlatButton* m_apSetButtons[kLoadoutSets] = {};
    SFlatButton* m_pPutOn = nullptr;
    SFlatButton* m_pSave = nullptr;
    SFlatButton* m_pClear = nullptr;
    SText* m_apLines[2] = {};
    SGridControl* m_apCells[kLoadoutSlots] = {};
    SPanel* m_apRedFrames[kLoadoutSlots] = {};
    SPanel* m_apGoldFrames[kLoadoutSlots] = {};
};

struct LoadoutState : LoadoutFields {
    NodeRef<LoadoutWindow> m_Window;
    NodeRef<LoadoutSideButton> m_SideButton;
    LoadoutWindow* Window() const { return m_Window.Get(); }
    LoadoutSideButton* SideButton() const { return m_SideButton.Get(); }
    void Reset() {
        m_Window.Reset();
        m_SideButton.Reset();
        static_cast<LoadoutFields&>(*this) = LoadoutFields{};
    }
};
LoadoutState& GetLoadoutState();
void ResetLoadoutWindow();

// Fills and sends 4071; stamps the request time and sets pending for every kind but the list.
void SendLoadoutRequest(int32_t nKind, int32_t nSet);
bool IsLoadoutSetSaved(int32_t nSet);
// Set i (0..2) of the kept list.
LoadoutSet GetLoadoutSet(int32_t nSet);
void RefreshLoadoutWindow();
bool HasLoadoutViewChanged();
// The text of result code 0..15 (1967 + code with the argument); false for a code outside that range.
bool FormatLoadoutResult(int32_t nCode, int32_t nArgument, char* szOut, size_t uCapacity, uint32_t& rColour);
void ShowLoadoutResult(int32_t nCode, int32_t nArgument);
void ShowLoadoutMessage(const char* szText, uint32_t dwColour);
// Where a text longer than one message line is cut: the first character boundary at or after byte 44.
size_t FindLoadoutLineCut(const char* szText);
void PlaceLoadoutWindow();
