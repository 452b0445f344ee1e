// The small windows' buttons the routing hands the scene directly: the quest notice (840, 841, the
// cancel question over the window), the hell store's pages and buy, the field object panel's amount and
// exchange (702), the channel list, the arena registration (820 "registerbattle"), the picker and a few
// close buttons. The teleport list's rows and OK are in field_window_controls_teleport.cpp.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_quest_notice.h"
#include "field/field_scene.h"
#include "fieldinput/field_hud_buttons_internal.h"
#include "fieldinput/field_window_controls.h"
#include "fieldinput/field_window_family.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

using namespace windowcontrols;

namespace {

// Turns a press on a small window's control into a change of visibility, a question in the shared
// confirm box or a request to the server. OnFieldWindowControl offers the id to four handlers in
// turn and stops at the first that returns true; true means the id was recognised, even if the
// handler then chose to do nothing. Controls are mostly looked up by id at the time of the press,
// and one that is absent is passed over. Requests are built in zeroed buffers with StartRequest,
// while a question merely hands its request code to the box and sends nothing itself.
constexpr int32_t kQuestNoticeWindowId = 177551;
constexpr int32_t kQuestNoticeExtraId = 277551;
constexpr int32_t kCancelMissionText = 2246;
constexpr const char* kCancelMissionDefault = "Cancel the accepted mission? Its progress will be lost.";
constexpr int32_t kCancelMissionRequest = 62420;
// Index into g_QuestNoticeCopy. A nonzero byte there makes the cancel button ask first; zero lets
// the cancel go out at once.
constexpr size_t kQuestNoticeAcceptedByte = 12;

constexpr int32_t kHellStoreBuyId = 6192;
constexpr int32_t kHellStoreBuyText = 144;
constexpr const char* kHellStoreFile = "UI\\hellStoredesc.txt";
constexpr int32_t kHellStoreLinesPerPage = 20;
constexpr int32_t kHellStoreFirstLine = 21;

constexpr int32_t kExchangeId = 6401;
constexpr int32_t kAmountLabelId = 6416;
constexpr int32_t kRemainingGoldLabelId = 6408;
constexpr int32_t kObjectPanelCloseId = 6421;
constexpr int32_t kNoRoomText = 1;
constexpr uint32_t kNoRoomColour = 0xFFFFAAAA;
constexpr int kNoRoomSound = 33;
constexpr int kExchangeSound = 338;
constexpr int32_t kRequest1650Id = 15716;
constexpr int32_t kHide15715Id = 15733;
constexpr int32_t kPanel15715 = 15715;

constexpr int32_t kChannelRowsId = 12289;
constexpr int32_t kChannelCloseId = 12291;
constexpr int32_t kChannelWindowId = 12288;
constexpr int32_t kChannelSwitchText = 2061;
constexpr const char* kChannelSwitchDefault = "Switch to %s?";

constexpr int32_t kArenaAskId = 90633;
constexpr int32_t kArenaYesId = 90521;
constexpr int32_t kArenaNoId = 90522;
constexpr int32_t kArenaNoticeCloseId = 90634;
constexpr int32_t kArenaPanelId = 90520;
constexpr int32_t kArenaPanelTextId = 90524;
constexpr int32_t kArenaNoticeId = 90631;
constexpr int32_t kArenaQuestionText = 1830;
constexpr const char* kArenaQuestionDefault = "Deseja se registrar na arena?";
// Longest arena question in bytes without its terminator. The buffer is one larger, 102 bytes, and
// snprintf cuts text that is longer.
constexpr size_t kArenaQuestionMax = 101;
constexpr const char* kArenaCommand = "registerbattle";

constexpr int32_t kPickerPanelId = 8705;
constexpr int32_t kPickerFirstId = 8706;
constexpr int32_t kPickerLastId = 8806;
constexpr int32_t kPickerCloseId = 8807;
constexpr int32_t kPickerUseId = 8809;
constexpr int32_t kPickerClearId = 8810;
constexpr int32_t kPickerModeFirstId = 8811;
constexpr int32_t kPickerModeLastId = 8815;

constexpr int32_t kPlayerShopSecondCloseId = 565887;
constexpr int32_t kClose3000082 = 3000082;
constexpr int32_t kPanel3000080 = 3000080;
constexpr int32_t kClose4000163 = 4000163;
constexpr int32_t kPanel4000011 = 4000011;

// Gives null both without a container and for an unknown id, so callers test one result.
SControl* FindIn(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

// Takes null, which lets callers pass a lookup straight in.
void Show(SControl* p, int32_t nShow) {
    if (p != nullptr) {
        p->SetVisible(nShow);
    }
}

void Flip(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(p->IsVisible() != 0 ? 0 : 1);
    }
}

// The id cut to 16 bits, or 0 without an object manager. OwnHumanId reads the scene's human
// instead, so one may give 0 while the other does not.
uint16_t ClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// A message of nSize bytes with only its header and the one 32-bit value at +12 (sent when nSize > 12).
void SendValue(uint16_t wType, uint16_t wSize, uint16_t wId, uint32_t dwValue) {
    // wSize must not exceed this buffer, because StartRequest clears wSize bytes without a check.
    // The 1650 request fills it exactly, with 248.
    uint8_t ab[kMaxSmallRequestBytes] = {};
    StartRequest(ab, wSize, wType, wId);
    // The value takes bytes 12 to 15, so a message needs at least 16 bytes to carry it; 840 and
    // 841 are exactly that long.
    if (wSize >= 16) {
        SetMsgU32(ab, 12, dwValue);
    }
    SendGameMessage(ab, wSize);
}

// An absent reel counts as idle, so it does not hold up an exchange.
bool IsReelBusy(const SReelPanel* p) {
    return p != nullptr && (p->m_nSpinState != 0 || p->m_byBusy == 1);
}

// szFormat must take exactly one int. A control that is missing or is not an SText is left alone.
void SetLabel(KXFieldScene& rScene, int32_t nId, const char* szFormat, int32_t nValue) {
    if (auto* pText = dynamic_cast<SText*>(FindIn(rScene, nId))) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), szFormat, nValue);
        pText->SetText(sz, 0);
    }
}

} // namespace

namespace windowcontrols {

// p must hold wSize bytes. The clearing wipes the payload as well, so fields from offset 12 on
// have to be written after this call; those left unset go out as zero.
void StartRequest(uint8_t* p, uint16_t wSize, uint16_t wType, uint16_t wId) {
    std::memset(p, 0, wSize);
    SetMsgU16(p, 0, wSize);
    SetMsgType(p, wType);
    SetMsgId(p, wId);
}

uint16_t OwnHumanId(const KXFieldScene& rScene) {
    return rScene.m_pMyHuman != nullptr ? uint16_t(rScene.m_pMyHuman->m_nValue) : 0;
}

// True when the raised amount would still be covered by the gold. With amount 1000 and step 10000,
// gold 11000 passes and 10999 does not. The 64-bit subtraction cannot overflow.
bool CanRaiseFieldObjectAmount(int32_t nAmount, int32_t nGold, int32_t nStep) {
    return int64_t(nGold) - int64_t(nAmount) >= int64_t(nStep);
}

// Lowering ignores the gold: 5000 with step -10000 gives -5000, held at 1000. Raising tests the
// full step before the cap: 95000 with step 10000 and gold 200000 gives 105000, cut to 100000, but
// with gold 100000 the 5000 left do not cover the step and the amount stays 95000.
int32_t StepFieldObjectAmount(int32_t nAmount, int32_t nGold, int32_t nStep) {
    if (nStep < 0) {
        const int32_t nLowered = nAmount + nStep;
        return nLowered < kFieldObjectAmountMin ? kFieldObjectAmountMin : nLowered;
    }
    if (!CanRaiseFieldObjectAmount(nAmount, nGold, nStep)) {
        return nAmount;
    }
    const int32_t nRaised = nAmount + nStep;
    return nRaised > kFieldObjectAmountMax ? kFieldObjectAmountMax : nRaised;
}

} // namespace windowcontrols

bool KXFieldScene::OnFieldWindowControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    if (m_pControlContainer == nullptr) {
        return false;
    }
    // The chain short-circuits, so a handler sees an id only if those before it refused it. An id
    // added to two handlers would reach just the earlier one.
    const bool bTaken = OnQuestNoticeControl(nControlId) || OnExchangeControl(nControlId) ||
                        OnTeleportListControl(nControlId, nValue) || OnSmallWindowControl(nControlId, nValue);
    // The caller's result is written for a taken id alone; otherwise it keeps its former value for
    // whoever handles the control next.
    if (bTaken && pResult != nullptr) {
        *pResult = 0;
    }
    return bTaken;
}

bool KXFieldScene::OnQuestNoticeControl(int32_t nControlId) {
    // The scene's stored pointer wins; the lookup by id is the fallback and may still give null,
    // which Flip, Show and the centring below allow for.
    SControl* pWindow = m_pQuestNoticeWindow != nullptr ? m_pQuestNoticeWindow : FindIn(*this, kQuestNoticeWindowId);
    switch (nControlId) {
    case kQuestNoticeRequestId:
        SendValue(kMsgMissionRequest, kMissionRequestSize, ClientId(), 0);
        return true;
    case kQuestNoticeAcceptId:
        // Accept and cancel share message 841: the value 1 accepts, 0 cancels.
        SendValue(kMsgMissionAccept, kMissionAcceptSize, ClientId(), 1);
        return true;
    case kQuestNoticeCancelId: {
        SMessageBox* pBox = m_pConfirmBox;
        // Without an accepted mission, or without a box to ask in, the cancel is sent directly.
        if (g_QuestNoticeCopy[kQuestNoticeAcceptedByte] == 0 || pBox == nullptr) {
            SendValue(kMsgMissionAccept, kMissionAcceptSize, ClientId(), 0);
            return true;
        }
        char szQuestion[128];
        // The text goes through "%s", so a percent sign in the string table is shown as it stands,
        // and anything past 127 bytes is cut.
        std::snprintf(szQuestion, sizeof(szQuestion), "%s", GetStringById(kCancelMissionText, kCancelMissionDefault));
        pBox->Ask(szQuestion, kCancelMissionRequest, nullptr);
        if (pWindow != nullptr && pWindow->m_fWidth > 0.0f) {
            // Only the first question keeps the box's own place; the timed commands put it back.
            if (g_bRestoreConfirmBoxPos == 0) {
                g_vConfirmBoxPos[0] = pBox->m_fX;
                g_vConfirmBoxPos[1] = pBox->m_fY;
                g_bRestoreConfirmBoxPos = 1;
            }
            // Centres the box over the window: a window at x 100 with width 400 and a box 200 wide
            // give 100 + (400 - 200) / 2 = 200. A window without width leaves the box where it is.
            pBox->SetPosition(pWindow->m_fX + (pWindow->m_fWidth - pBox->m_fWidth) / 2.0f,
                              pWindow->m_fY + (pWindow->m_fHeight - pBox->m_fHeight) / 2.0f);
        }
        pBox->SetVisible(1);
        return true;
    }
    case kQuestTrackerListId:
        Flip(pWindow);
        return true;
    case kQuestNoticeHideId:
        Show(pWindow, 0);
        return true;
    case kQuestNoticeExtraToggleId:
        Flip(FindIn(*this, kQuestNoticeExtraId));
        return true;
    default:
        return false;
    }
}

bool KXFieldScene::OnExchangeControl(int32_t nControlId) {
    using namespace windowfamily;
    // Four consecutive ids, one for each page; the distance from the first is the page number, 0
    // to 3.
    if (nControlId >= kHellStoreButtonFirst && nControlId < kHellStoreButtonFirst + 4) {
        const int32_t nPage = nControlId - kHellStoreButtonFirst;
        if (auto* pList = dynamic_cast<SListBox*>(FindIn(*this, kHellStoreListId))) {
            const int32_t nFirst = kHellStoreFirstLine + kHellStoreLinesPerPage * nPage;
            FillTextPage(pList, kHellStoreFile, nFirst, nFirst + kHellStoreLinesPerPage - 1);
        }
        // Keeps the button's id, not the page number: the buy button passes this value to the
        // confirm box as its request code.
        m_nHellStoreValueB = nControlId;
        const bool bStoreShown = IsShown(*this, kHellStoreWindowId);
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t nId = kHellStoreButtonFirst + i;
            // Selects the pressed button and clears the other three. With the store window hidden,
            // all four are cleared.
            SetButtonSelected(*this, nId, nId == nControlId && bStoreShown ? 1 : 0);
        }
        return true;
    }
    if (nControlId == kHellStoreBuyId) {
        SMessageBox* pBox = m_pConfirmBox;
        // A box already on screen keeps its question; the press counts as taken but asks nothing.
        if (pBox != nullptr && pBox->IsVisible() == 0) {
            pBox->Ask(GetStringById(kHellStoreBuyText, ""), m_nHellStoreValueB, nullptr);
            pBox->m_nRequestArgument = m_nHellStoreValueA;
            pBox->SetVisible(1);
        }
        return true;
    }

    // Without an object manager the gold counts as 0. The exchange tests pRecord again before it
    // spends.
    CharacterRecord* pRecord = g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
    const int32_t nGold = pRecord != nullptr ? GetRecordGold(*pRecord) : 0;
    for (const AmountStep& rStep : kFieldObjectAmountSteps) {
        if (nControlId != rStep.nControlId) {
            continue;
        }
        // With gold 15000 and amount 10000, the 10000 step is refused because 5000 are left, while
        // the 1000 step gives 11000. Returning here also leaves both labels untouched.
        if (rStep.nStep > 0 && !CanRaiseFieldObjectAmount(m_nFieldObjectAmount, nGold, rStep.nStep)) {
            return true; // not enough gold left over: nothing at all
        }
        m_nFieldObjectAmount = StepFieldObjectAmount(m_nFieldObjectAmount, nGold, rStep.nStep);
        SetLabel(*this, kAmountLabelId, "%6d", m_nFieldObjectAmount);
        // The subtraction is unsigned to keep clear of signed overflow. An amount above the gold
        // shows as negative: gold 500 and amount 1000 give -500.
        SetLabel(*this, kRemainingGoldLabelId, "%10d", int32_t(uint32_t(nGold) - uint32_t(m_nFieldObjectAmount)));
        return true;
    }
    if (nControlId == kExchangeId) {
        // While either reel runs, the press is swallowed, so no second request goes out and no
        // gold is taken twice.
        if (IsReelBusy(m_apReelPanels[0]) || IsReelBusy(m_apReelPanels[1])) {
            return true;
        }
        // One free 1 by 1 cell is enough, but it must be in the current bag grid; room in another
        // grid does not count.
        const bool bRoom = m_pCurrentBagGrid != nullptr && m_pCurrentBagGrid->FindFreeCell(1, 1).nColumn >= 0;
        if (!bRoom) {
            hudbuttons::AddChatListLine(*this, GetStringById(kNoRoomText, ""), kNoRoomColour);
            PlaySoundById(kNoRoomSound, 0, 0);
            return true;
        }
        // Too little gold ends the press without a chat line or sound, unlike a full bag.
        if (pRecord == nullptr || nGold < m_nFieldObjectAmount) {
            return true;
        }
        uint8_t ab[kFieldRequest702Size] = {};
        StartRequest(ab, kFieldRequest702Size, kMsgFieldRequest702, ClientId());
        // The payload is the constant 1 at offset 12 and the amount at 16, which fills the 20
        // bytes.
        SetMsgU32(ab, 12, 1);
        SetMsgU32(ab, 16, uint32_t(m_nFieldObjectAmount));
        SendGameMessage(ab, kFieldRequest702Size);
        for (SReelPanel* pReel : m_apReelPanels) {
            if (pReel != nullptr) {
                pReel->m_nSpinValue = m_nFieldObjectAmount;
                pReel->StartSpin(1, 0, 0, 0, 3000);
            }
        }
        // The gold is taken from the local record right after sending, without waiting for an
        // answer: 12000 with amount 5000 becomes 7000. The check above keeps it from going below
        // zero, and the status panel is refreshed after the change.
        SetRecordGold(*pRecord, nGold - m_nFieldObjectAmount);
        PlaySoundById(kExchangeSound, 0, 0);
        RefreshStatusPanel(0);
        return true;
    }
    if (nControlId == kObjectPanelCloseId) {
        ShowFieldObjectPanel(0, 0);
        return true;
    }
    if (nControlId == kRequest1650Id) {
        // This request carries the human's id, not the client id used by the others that go
        // through SendValue.
        SendValue(kMsgFieldRequest1650, kFieldRequest1650Size, OwnHumanId(*this), 0);
        return true;
    }
    if (nControlId == kHide15715Id) {
        Show(FindIn(*this, kPanel15715), 0);
        return true;
    }
    return false;
}

bool KXFieldScene::OnSmallWindowControl(int32_t nControlId, int32_t nValue) {
    if (nControlId == kChannelRowsId) {
        const int32_t nCurrent = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[1] : -1;
        // nValue is the clicked row. Both bounds, the filled rows and the array size, are tested
        // before the row is used as an index, so their order matters. Choosing the current channel
        // does nothing; without an object manager that channel is -1.
        if (nValue < 0 || nValue >= m_nChannelListRowCount || nValue >= kChannelListRows ||
            m_anChannelListNumber[nValue] == nCurrent) {
            return true;
        }
        // Stored before asking, since the question carries only kChannelSwitchRequest and not the
        // channel number.
        m_nPendingChannel = m_anChannelListNumber[nValue];
        char szName[sizeof(m_aszChannelListName[0])] = {};
        // Copies one byte less than the array holds; the zeroed last byte ends the name even if
        // the stored one fills its whole field.
        std::memcpy(szName, m_aszChannelListName[nValue], sizeof(szName) - 1);
        if (SMessageBox* pBox = m_pConfirmBox) {
            char szQuestion[128];
            FormatStringById(szQuestion, sizeof(szQuestion), kChannelSwitchText, kChannelSwitchDefault, szName);
            pBox->Ask(szQuestion, kChannelSwitchRequest, nullptr);
            pBox->SetVisible(1);
        }
        return true;
    }
    if (nControlId == kChannelCloseId) {
        Show(FindIn(*this, kChannelWindowId), 0);
        return true;
    }

    // The pointer is kept once found. Until then the lookup is repeated for each id that gets this
    // far.
    if (m_pArenaNotice == nullptr) {
        m_pArenaNotice = FindIn(*this, kArenaNoticeId);
    }
    switch (nControlId) {
    case kArenaAskId: {
        Show(FindIn(*this, kArenaPanelId), 1);
        if (auto* pText = dynamic_cast<SText*>(FindIn(*this, kArenaPanelTextId))) {
            char sz[kArenaQuestionMax + 1];
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(kArenaQuestionText, kArenaQuestionDefault));
            pText->SetText(sz, 0);
        }
        return true;
    }
    case kArenaYesId:
        // The registration is sent only if the notice exists; the panel closes in either case.
        if (m_pArenaNotice != nullptr) {
            uint8_t ab[kArenaCommandSize] = {};
            StartRequest(ab, kArenaCommandSize, MSG_ChatCommand, ClientId());
            // The 14 letters and their terminator take bytes 12 to 26; the rest of the 124 bytes
            // stays zero.
            std::memcpy(ab + 12, kArenaCommand, std::strlen(kArenaCommand) + 1);
            SendGameMessage(ab, kArenaCommandSize);
            m_pArenaNotice->SetVisible(0);
        }
        Show(FindIn(*this, kArenaPanelId), 0);
        return true;
    case kArenaNoId:
        Show(FindIn(*this, kArenaPanelId), 0);
        return true;
    case kArenaNoticeCloseId:
        Show(m_pArenaNotice, 0);
        return true;
    case kPickerCloseId:
        Show(FindIn(*this, kPickerPanelId), 0);
        // -1 stands for no cell, so closing the picker drops its target.
        m_nPickerCellX = -1;
        m_nPickerCellY = -1;
        return true;
    case kPickerUseId:
        // The picker cell is not reset here, unlike on close, so it is unchanged when
        // UseItemWithSelection runs.
        Show(FindIn(*this, kPickerPanelId), 0);
        UseItemWithSelection();
        return true;
    case kPickerClearId:
        DeselectListButtons();
        return true;
    case kPlayerShopSecondCloseId:
        // The close button sits on the panel it closes.
        if (SControl* pButton = FindIn(*this, kPlayerShopSecondCloseId)) {
            Show(dynamic_cast<SControl*>(pButton->GetParent()), 0);
        }
        return true;
    case kClose3000082:
        Show(FindIn(*this, kPanel3000080), 0);
        return true;
    case kClose4000163:
        Show(FindIn(*this, kPanel4000011), 0);
        return true;
    default:
        break;
    }
    // Ids 8706 to 8806 become indices 0 to 100. The close, use and clear ids lie above this range
    // and were handled by the switch.
    if (nControlId >= kPickerFirstId && nControlId <= kPickerLastId) {
        TogglePickerButton(nControlId - kPickerFirstId);
        return true;
    }
    // Ids 8811 to 8815 become choices 0 to 4.
    if (nControlId >= kPickerModeFirstId && nControlId <= kPickerModeLastId) {
        OnListChoice(nControlId - kPickerModeFirstId);
        return true;
    }
    return false;
}
