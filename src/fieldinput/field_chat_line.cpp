// The field's chat input: Enter with its flood check, histories, local switch words and channels, the plain
// chat line (819) with its echo and bubble, and the recall keys.
#include "fieldinput/field_chat_line.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_overhead.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_hunt_stats.h"
#include "field/field_scene.h"
#include "field/field_weather.h"
#include "fieldinput/display_switches.h"
#include "fieldinput/field_chat_line_internal.h"
#include "fieldtools/chat_link_commands.h"
#include "fieldtools/chat_link_continuation.h"
#include "render/render_device.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

namespace chatline {

size_t WholeCharacterCut(const char* szText, size_t uWanted) {
    const size_t uLength = std::strlen(szText);
    // A text that fits is kept whole, so the boundary test below only runs when bytes really are
    // dropped.
    if (uLength <= uWanted) {
        return uLength;
    }
    // The index asked about is the last byte that would be kept. With uWanted 40 that is byte 39;
    // if a double-byte character begins there, 39 bytes are kept. The zero test stops uWanted - 1
    // from wrapping.
    if (uWanted > 0 && CanCutTextAt(szText, int(uWanted - 1)) == 0) {
        return uWanted - 1;
    }
    return uWanted;
}

void CopyWholeCharacters(char* szOut, size_t uCapacity, const char* szFrom) {
    // Leaves before uCapacity - 1 can wrap around; in this case not even a terminator is written.
    if (uCapacity == 0) {
        return;
    }
    const size_t uLength = WholeCharacterCut(szFrom != nullptr ? szFrom : "", uCapacity - 1);
    // A null szFrom gives length 0, so it is never read and the result is an empty string. memmove
    // also permits szFrom to point into szOut.
    if (uLength > 0) {
        std::memmove(szOut, szFrom, uLength);
    }
    szOut[uLength] = '\0';
}

SEditableText* FindInput(KXFieldScene& rScene) {
    SControlContainer* pControls = rScene.m_pControlContainer.get();
    return pControls != nullptr ? dynamic_cast<SEditableText*>(pControls->FindControl(kChatInputId)) : nullptr;
}

SControl* FindSceneControl(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

void SetShown(KXFieldScene& rScene, int32_t nId, int32_t bShown) {
    if (SControl* p = FindSceneControl(rScene, nId)) {
        p->SetVisible(bShown);
    }
}

// Either part may be missing: a null pInput skips the clearing, a null container the unfocusing.
// Pass bUnfocus false to let the player go on typing in the emptied line.
void EmptyInput(KXFieldScene& rScene, SEditableText* pInput, bool bUnfocus) {
    if (pInput != nullptr) {
        pInput->SetInputText("");
    }
    if (bUnfocus && rScene.m_pControlContainer != nullptr) {
        rScene.m_pControlContainer->SetFocus(nullptr);
    }
}

void ShowChatNotice(KXFieldScene& rScene, const char* szText) {
    if (rScene.m_pMessagePanel != nullptr) {
        rScene.m_pMessagePanel->ShowMessage(szText, kNoticeMs);
        rScene.m_pMessagePanel->Show(1, 1);
    }
}

void OwnName(const KXFieldScene& rScene, char (&szName)[kHumanNameSize]) {
    // Before the own human exists the name comes from the character record.
    const char* szFrom = rScene.m_pMyHuman != nullptr ? rScene.m_pMyHuman->m_szName : GetOwnCharacterRecord().m_szName;
    // The length is bounded because the source may fill its field without a terminator; one byte
    // is kept back for the one written below.
    const size_t uLength = strnlen(szFrom, kHumanNameSize - 1);
    std::memcpy(szName, szFrom, uLength);
    szName[uLength] = '\0';
}

void AddChatRow(KXFieldScene& rScene, const char* szText, uint32_t dwColour, float fWidth) {
    // The list is looked up before the item is created, so nothing is allocated when there is no
    // list to receive it.
    if (auto* pList = dynamic_cast<SListBox*>(FindSceneControl(rScene, kChatListId))) {
        pList->AddItem(new SListBoxItem(szText, dwColour, 0.0f, 0.0f, fWidth, 16.0f, 0, 0x77777777, 1, 0));
    }
}

// pMessage must hold at least nSize bytes. Clearing them first means that fields the caller does
// not fill go out as zeros, not as leftover stack contents. Call it before writing any field.
void StartMessage(uint8_t* pMessage, uint16_t wType, int nSize) {
    std::memset(pMessage, 0, size_t(nSize));
    SetMsgU16(pMessage, 0, uint16_t(nSize));
    SetMsgType(pMessage, wType);
    SetMsgId(pMessage, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
}

} // namespace chatline

using namespace chatline;

namespace {

// The "effects2" word: the mode chosen once from the adapter switches, then that mode's switch flipped.
void FlipPostSwitch(RenderDevice& rDevice) {
    rDevice.m_bEffectPass = rDevice.m_bEffectPass != 0 ? 0 : 1;
    // -1 means not chosen yet. The choice has to be stored, because the flip below can clear the
    // very switch it was based on, and a second run could then no longer find it.
    if (rDevice.m_nPostMode == -1) {
        const int32_t* apSwitches[] = {&rDevice.m_nGraphicsFamily, &rDevice.m_nMatroxAdapter,
                                       &rDevice.m_nOldNvidiaAdapter, &rDevice.m_bSimpleRendering};
        // There is no break, so the last non-zero switch wins: values 2, 0, 1, 0 give mode 3. With
        // all four at zero the mode stays -1, the switch below returns, and the next run tries
        // again.
        for (int32_t i = 0; i < 4; ++i) {
            if (*apSwitches[i] != 0) {
                rDevice.m_nPostMode = i + 1;
            }
        }
    }
    int32_t* pSwitch = nullptr;
    int32_t nOn = 1;
    switch (rDevice.m_nPostMode) {
    case 1:
        pSwitch = &rDevice.m_nGraphicsFamily;
        // This switch comes back on as 2; the other three use 1.
        nOn = 2;
        break;
    case 2:
        pSwitch = &rDevice.m_nMatroxAdapter;
        break;
    case 3:
        pSwitch = &rDevice.m_nOldNvidiaAdapter;
        break;
    case 4:
        pSwitch = &rDevice.m_bSimpleRendering;
        break;
    default:
        return;
    }
    *pSwitch = *pSwitch != 0 ? 0 : nOn;
    rDevice.m_bPostSwitchedOff = *pSwitch == 0 ? 1 : 0;
}

// The local switch words; true when the text was one (the input is then emptied).
bool RunLocalWord(KXFieldScene& rScene, SEditableText* pInput, const char* szText) {
    // This must be tested before OnChatInputEnter hands slash lines to OnSlashLine. The help
    // window is opened through its key handler with a made-up 'h', and the line keeps its focus.
    if (std::strcmp(szText, "/help") == 0) {
        EmptyInput(rScene, pInput, false);
        rScene.OnWindow864Key('h', 0);
        return true;
    }
    if (std::strcmp(szText, "effects") == 0) {
        g_bEffectsOff = g_bEffectsOff != 0 ? 0 : 1;
        // The two narrower switches are copied, not flipped, so "effects" brings all three back
        // into step after "effectold" has changed one alone.
        g_bCharacterEffectsOff = g_bEffectsOff;
        g_bExtraEffectsOff = g_bEffectsOff;
    } else if (std::strcmp(szText, "fps") == 0) {
        if (g_pRenderDevice != nullptr) {
            g_pRenderDevice->m_bShowFps = g_pRenderDevice->m_bShowFps != 0 ? 0 : 1;
        }
        rScene.RefreshStatusPanel(0);
    } else if (std::strcmp(szText, "frag") == 0) {
        if (rScene.m_pMyHuman != nullptr) {
            if (SControl* pFrag = rScene.m_pMyHuman->m_pFragLabel.Get()) {
                // This word only hides the label; typing it again does not bring it back.
                pFrag->SetVisible(0);
            }
        }
    } else if (std::strcmp(szText, "effects2") == 0) {
        if (g_pRenderDevice != nullptr) {
            FlipPostSwitch(*g_pRenderDevice);
        }
    } else if (std::strcmp(szText, "effectold") == 0) {
        g_bCharacterEffectsOff = g_bCharacterEffectsOff != 0 ? 0 : 1;
    } else if (std::strcmp(szText, "exp") == 0) {
        rScene.m_bHideExpLines = rScene.m_bHideExpLines != 0 ? 0 : 1;
        // The system line empties and unfocuses the input itself.
        rScene.ShowSystemLine(rScene.m_bHideExpLines == 1 ? GetStringById(kExpOffText, "Show Exp : OFF")
                                                          : GetStringById(kExpOnText, "Show Exp : ON"));
        return true;
    } else {
        // Words match whole and by case, so "Effects" or "fps " is not taken here. The input is
        // left untouched for the checks that follow in OnChatInputEnter.
        return false;
    }
    EmptyInput(rScene, pInput, true);
    return true;
}

struct Channel {
    const char* szStart;
    // Passed on to FinishChatLine, where only kind 0, the plain line, gets a bubble over the
    // character.
    int32_t nKind;
    uint32_t dwColour;
    int32_t nChannelValue;
    // Has to equal the length of szStart; SendChatLine receives this number and not the start
    // itself.
    int32_t nPrefixLength;
    bool bNeedsParty;
};
// Longer starts first, so "--" and "@@" are not taken for "-" and "@".
constexpr Channel kChannels[] = {
    {"--", 2, kDoubleDashColour, 3, 2, false}, {"-", 1, kDashColour, 3, 1, false}, {"=", 2, kPartyColour, 1, 1, true},
    {"@@", 3, kDoubleAtColour, 3, 2, false},   {"@", 2, kAtColour, 3, 1, false},
};

// The plain line: 819 with the text, its echo in one or two rows, the own bubble's time.
void SendPlainLine(KXFieldScene& rScene, SEditableText* pInput, const char* szText) {
    uint8_t abyMessage[kChatSaySize];
    StartMessage(abyMessage, kMsgChatSay, kChatSaySize);
    // The text field runs from byte 16 to the end of the message: 16 + 128 = 144.
    auto* szField = reinterpret_cast<char*>(abyMessage + kChatSayText);
    CopyWholeCharacters(szField, kChatSayTextBytes, szText);
    const char* szFiltered = FilterText(szField);
    // FilterText may hand back the same buffer or another one; only a different address needs
    // copying into the message.
    if (szFiltered != szField) {
        CopyWholeCharacters(szField, kChatSayTextBytes, szFiltered);
    }
    // Emptying comes before the echo, so szText must be the caller's own copy and not the input's
    // buffer. The echo below also shows the text as typed, while the message carries the filtered
    // one.
    EmptyInput(rScene, pInput, false);
    SendGameMessage(abyMessage, kChatSaySize);

    char szName[kHumanNameSize];
    OwnName(rScene, szName);
    char szRow[kChatTextMax + kHumanNameSize + 8];
    const size_t uTextLength = std::strlen(szText);
    // The sum only decides the layout; the cut counts text bytes alone. A name of 5 with a text of
    // 50 gives rows of 40 and 10 bytes. With a text of 36 the sum is 41, but all 36 fit, so a
    // single row is added at the narrower width.
    if (uTextLength + std::strlen(szName) > kPlainSum) {
        const size_t uCut = WholeCharacterCut(szText, kPlainCut);
        char szFirst[kChatTextMax + 1];
        std::memcpy(szFirst, szText, uCut);
        szFirst[uCut] = '\0';
        std::snprintf(szRow, sizeof(szRow), "[%s]> %s", szName, szFirst);
        AddChatRow(rScene, szRow, kPlainColour, 280.0f);
        if (szText[uCut] != '\0') {
            // Raised after the first row and before the second, so the flag is already set when
            // the remainder, which carries no name, is added.
            FlagChatLinkContinuation();
            AddChatRow(rScene, szText + uCut, kPlainColour, 280.0f);
        }
    } else {
        std::snprintf(szRow, sizeof(szRow), "[%s]> %s", szName, szText);
        AddChatRow(rScene, szRow, kPlainColour, 300.0f);
    }
    if (rScene.m_pMyHuman != nullptr) {
        // Only the time is set here. The bubble's text follows in FinishChatLine, which drops the
        // leading '*'.
        rScene.m_pMyHuman->m_dwChatDuration = szText[0] == '*' ? kLongBubbleMs : kBubbleMs;
    }
}

} // namespace

int32_t& KXFieldScene::ShowKillLogStore() {
    // A reference to the shared switches is handed out, so assigning through it changes
    // g_FieldLabelSwitches itself.
    return g_FieldLabelSwitches.m_bShowKills;
}

// The return value says whether the event belonged to the chat; the handler's own result goes to
// *pResult, which may be null and is left alone when false is returned.
bool KXFieldScene::OnChatControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    int32_t nResult = 0;
    if (nControlId == kChatInputId) {
        if (nValue == kInputEnter) {
            nResult = OnChatInputEnter();
        } else if (nValue >= kInputPageUp && nValue <= kInputClear) {
            nResult = RecallChatLine(nValue);
        } else {
            return false;
        }
    } else if (nControlId == kChannelMenuButtonId ||
               (nControlId >= kChannelMenuFirstId && nControlId <= kChannelMenuLastId)) {
        nResult = OnChatChannelMenu(nControlId);
    } else if (IsChatWordControl(nControlId)) {
        nResult = SendChatWord(nControlId);
    } else {
        return false;
    }
    if (pResult != nullptr) {
        *pResult = nResult;
    }
    return true;
}

// Takes one line through its stages in a fixed order: empty line, flood check, history, local
// words, link encoding, then slash, channel or plain sending. Lines settled locally or refused by
// the flood check return 1; a line sent from here returns 0.
int32_t KXFieldScene::OnChatInputEnter() {
    SEditableText* pInput = FindInput(*this);
    if (pInput == nullptr) {
        return 1;
    }
    char szText[kChatTextMax + 1];
    CopyWholeCharacters(szText, sizeof(szText), pInput->GetText());
    if (szText[0] == '\0') {
        if (g_bChatAlwaysOpen == 0) {
            SetShown(*this, kChatInputFrameId, 0);
            SetShown(*this, kChatInputLineId, 1);
            if (m_pControlContainer != nullptr) {
                m_pControlContainer->SetFocus(nullptr);
            }
        }
        return 1;
    }

    // A refused line still takes a place among the send times, so typing on keeps being refused.
    const uint32_t uNow = GetGameTimeNow();
    // The oldest time has to be read before the shift below overwrites its place.
    const uint32_t uKept = m_nChatSendTimes[kChatSendTimes - 1];
    std::memmove(m_nChatSendTimes + 1, m_nChatSendTimes, sizeof(m_nChatSendTimes[0]) * (kChatSendTimes - 1));
    m_nChatSendTimes[0] = uNow;
    // Compares with the line sent kChatSendTimes entries ago. At 10000 a kept time of 6500 gives
    // 3500 and the line is refused; 5900 gives 4100 and it passes. Unsigned subtraction stays
    // right when the clock wraps.
    if (uNow - uKept < kFloodWindowMs) {
        ShowChatNotice(*this, GetStringById(kFloodNoticeText, ""));
        EmptyInput(*this, pInput, true);
        return 1;
    }

    // Stored before any word is interpreted, so switch words can be recalled too, while lines
    // refused by the flood check cannot.
    PushHistory(m_szChatHistory, szText);
    m_nChatHistoryCursor = 0;

    if (std::strcmp(szText, GetStringById(kPlaceholderText, "")) == 0) {
        EmptyInput(*this, pInput, true);
        return 1;
    }
    if (RunLocalWord(*this, pInput, szText)) {
        return 1;
    }
    // The second call is skipped when the loot command has taken the line.
    if (OnLootCommand(this, szText) != 0 || HandleChatLinkCommand(pInput)) {
        return 1;
    }
    if (std::strcmp(szText, "hidekill") == 0) {
        m_bShowKillLog = m_bShowKillLog == 1 ? 0 : 1;
        ShowSystemLine(m_bShowKillLog == 0 ? GetStringById(kKillOffText, "Show KILL : OFF")
                                           : GetStringById(kKillOnText, "Show KILL : ON"));
        return 1;
    }

    // Links are encoded inside the input, so the text must be read again afterwards. The history
    // keeps the form from before the encoding.
    EncodeChatLinks(pInput);
    CopyWholeCharacters(szText, sizeof(szText), pInput->GetText());
    int32_t nKind = 0;
    if (szText[0] == '/') {
        // Slash lines end here and do not reach the FinishChatLine call below.
        return OnSlashLine(szText);
    }
    bool bChannel = false;
    for (const Channel& rChannel : kChannels) {
        if (std::strncmp(szText, rChannel.szStart, std::strlen(rChannel.szStart)) != 0) {
            continue;
        }
        // A party line without a party is dropped: the input is emptied but keeps its focus, and
        // nothing is sent.
        if (rChannel.bNeedsParty && (m_pPartyList == nullptr || m_pPartyList->GetItemCount() < 1)) {
            EmptyInput(*this, pInput, false);
            return 0;
        }
        char szName[kHumanNameSize];
        OwnName(*this, szName);
        SendChatLine(dynamic_cast<SListBox*>(FindSceneControl(*this, kChatListId)), szName, pInput, rChannel.dwColour,
                     rChannel.nChannelValue, rChannel.nPrefixLength);
        nKind = rChannel.nKind;
        bChannel = true;
        break;
    }
    if (!bChannel) {
        SendPlainLine(*this, pInput, szText);
    }
    // Uses the local copy, since the plain path has emptied the input by now.
    FinishChatLine(szText, nKind);
    return 0;
}

void KXFieldScene::FinishChatLine(const char* szText, int32_t nKind) {
    m_nLastChatTime = GetGameTimeNow();
    // The time above is stamped for every kind, but a bubble appears only for plain lines, and not
    // for those starting with "+set", which have still been sent.
    if (nKind == 0 && std::strncmp(szText, "+set", 4) != 0 && m_pMyHuman != nullptr) {
        // "*hello" shows as "hello", for the 10000 ms SendPlainLine has set.
        m_pMyHuman->SetChatBubble(szText[0] == '*' ? szText + 1 : szText);
    }
}

int32_t KXFieldScene::RecallChatLine(int32_t nValue) {
    SEditableText* pInput = FindInput(*this);
    if (pInput == nullptr) {
        return 1;
    }
    if (nValue == kInputPageUp || nValue == kInputUp) {
        // The remainder keeps the row inside the table, but C++ gives a negative remainder for a
        // negative cursor, hence the second guard, which falls back to row 0.
        const int16_t nCursor = int16_t(m_nChatHistoryCursor % kChatHistoryRows);
        pInput->SetInputText(m_szChatHistory[nCursor < 0 ? 0 : nCursor]);
        // Each press moves one row on and wraps to row 0 after the last.
        m_nChatHistoryCursor = int16_t((nCursor + 1) % kChatHistoryRows);
    } else if (nValue == kInputPageDown || nValue == kInputDown) {
        const int16_t nCursor = int16_t(m_nWhisperHistoryCursor % kChatHistoryRows);
        char szLine[32];
        char szWord[16];
        CopyWholeCharacters(szWord, sizeof(szWord), m_szWhisperHistory[nCursor < 0 ? 0 : nCursor]);
        // A stored "Ana" becomes "/Ana ", ready for the message. szWord holds at most 15 bytes, so
        // with slash, space and terminator the line needs 18 of its 32.
        std::snprintf(szLine, sizeof(szLine), "/%s ", szWord);
        pInput->SetInputText(szLine);
        m_nWhisperHistoryCursor = int16_t((nCursor + 1) % kChatHistoryRows);
    } else {
        // Of the values OnChatControl passes on, only kInputClear gets here. Both history cursors
        // keep their places.
        pInput->SetInputText("");
    }
    return 1;
}
