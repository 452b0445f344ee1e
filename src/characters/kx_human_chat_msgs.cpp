// The chat line a character says (819: list line and bubble) and the server's command lines about it (820:
// coloured, whispered, party and notice lines). Lines are built in 128-byte buffers and split so that no
// double-byte character is cut.
#include "characters/kx_human_chat_msgs.h"

#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_continuation.h"
#include "packs/language.h"
#include "platform/base/clock.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

// Turns two server messages into rows of the field scene's chat lists. Both handlers copy the
// fixed-width text out of the message, look up the controls they need by id, build the row in a
// bounded buffer and split a long one with ChatCutPosition. FormatChatCommandLine decides colour,
// marker and visibility without touching the scene, so OnReceiveChatCommand passes it the toggle
// state and party count. This time is the state kept here between messages; OnReceiveChat stamps
// it, command lines leave it alone.
uint32_t g_dwLastChatTime = 0;

namespace {

constexpr uint32_t kDashDashColour = 0xFF00FFFF;
constexpr uint32_t kDashColour = 0xFFAAFFFF;
constexpr uint32_t kGreyColour = 0xFFBBBBBB;
constexpr uint32_t kPartyColour = 0xFFFF99FF;
constexpr uint32_t kAtAtColour = 0xF0F60AFF;
constexpr uint32_t kAtColour = 0xFF00AAFF;
constexpr int kNoticeSenderText = 226;

KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

SControl* FieldControl(KXFieldScene& rField, int32_t nId) {
    return rField.m_pControlContainer != nullptr ? rField.m_pControlContainer->FindControl(nId) : nullptr;
}

// A toggle's state word: the button's selected state.
SButton* FieldToggle(KXFieldScene& rField, int32_t nId) {
    // A missing container, a missing control and a control of another class all come back as null,
    // so callers need a single check.
    return dynamic_cast<SButton*>(FieldControl(rField, nId));
}

// The row is allocated here and handed to the list, and nothing in this code frees it. With no
// list the line is dropped before anything is allocated.
void AddListLine(SListBox* pList, const char* szText, uint32_t dwColour) {
    if (pList != nullptr) {
        pList->AddItem(new SListBoxItem(szText, dwColour, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
    }
}

// The "[name]> text" line, bounded and never ending inside a double-byte character.
void FormatSaid(char (&szOut)[kChatLineBytes], const char* szName, const char* szText) {
    FormatDataText(szOut, sizeof(szOut), nullptr, "[%s]> %s", szName, szText);
}

// A fixed-width text field of a message, terminated inside its own width.
template <size_t N> void CopyField(char (&szOut)[N], const uint8_t* pSource, size_t uTerminateAt) {
    // Always reads N bytes from the source, so the field must really be that wide. Clearing from
    // uTerminateAt on ends the text even when the sender filled the field: chat texts pass 126 of
    // 128 and keep two zero bytes.
    std::memcpy(szOut, pSource, N);
    for (size_t i = uTerminateAt; i < N; ++i) {
        szOut[i] = '\0';
    }
}

} // namespace

int ChatCutPosition(const char* szLine, int nCut) {
    // For nCut 40 the byte at index 39 is tested; if it begins a double-byte character the result
    // is 39 and the whole character moves to the second row. The text length is not looked at, so
    // the buffer must hold at least nCut bytes.
    return CanCutTextAt(szLine, nCut - 1) == 1 ? nCut : nCut - 1;
}

// The result's szShownText points into szText, so the caller's text buffer must outlive it; szLine
// is the result's own.
ChatCommandLine FormatChatCommandLine(const char* szSender, const char* szCharacter, const char* szText, int16_t nKind,
                                      bool bDashOn, int32_t nPartyEntries) {
    ChatCommandLine r;
    size_t uSkip = 0;
    bool bMatched = false;
    // The two-character marker is tested before the single one, or "--" would be taken as "-" with
    // a dash left in the text. The dash toggle hides only these two forms.
    if (szText[0] == '-' && szText[1] == '-') {
        r.dwColour = kDashDashColour;
        uSkip = 2;
        r.bShown = bDashOn;
        bMatched = true;
    } else if (szText[0] == '-') {
        r.dwColour = kDashColour;
        uSkip = 1;
        r.bShown = bDashOn;
        bMatched = true;
    } else if (nKind == kChatKindGrey) {
        r.dwColour = kGreyColour;
        bMatched = true;
    }
    if (szText[0] == '=') {
        // With a party list of 0 or 1 entries the '=' stays in the text and the colour is left as
        // it was: yellow, or grey for kChatKindGrey.
        if (nPartyEntries > 1) {
            r.dwColour = kPartyColour;
            uSkip = 1;
        }
        bMatched = true;
    } else if (szText[0] == '@' && szText[1] == '@') {
        r.dwColour = kAtAtColour;
        uSkip = 2;
        bMatched = true;
    } else if (szText[0] == '@') {
        r.dwColour = kAtColour;
        uSkip = 1;
        bMatched = true;
    } else if (szText[0] == '!') {
        // A notice leaves early with szLine empty; the caller shows szShownText instead. This also
        // wins over the grey kind.
        r.bNotice = true;
        r.szShownText = szText + 1;
        return r;
    }
    r.szShownText = szText + uSkip;
    if (bMatched) {
        FormatSaid(r.szLine, szSender, r.szShownText);
    } else {
        // Without a marker or the grey kind the line names both sides: sender A, character B and
        // text "hi" give "[A] : B> hi".
        r.dwColour = kChatYellow;
        FormatDataText(r.szLine, sizeof(r.szLine), nullptr, "[%s] : %s> %s", szSender, szCharacter, szText);
    }
    return r;
}

int KXHuman::OnReceiveChat(const uint8_t* pMessage) {
    char szText[kChatTextBytes];
    CopyField(szText, pMessage + kChatSayTextOffset, kChatTextBytes - 2);
    KXFieldScene* pField = CurrentField();
    SButton* pToggle = pField != nullptr ? FieldToggle(*pField, kChatToggleId) : nullptr;
    if (pToggle == nullptr) {
        return 0;
    }
    // With the toggle off the message still counts as handled, but the list row, the bubble and
    // the time stamp are all left out.
    if (pToggle->m_bSelected == 0) {
        return 1;
    }
    size_t uSkip = 0;
    // A leading '*' selects the 10-second bubble and is dropped from both row and bubble.
    if (szText[0] == '*') {
        uSkip = 1;
        m_dwChatDuration = kChatLongBubbleMs;
    } else {
        m_dwChatDuration = kChatBubbleMs;
    }
    char szOwnName[kHumanNameSize];
    CopyField(szOwnName, reinterpret_cast<const uint8_t*>(m_szName), kHumanNameSize - 1);
    const char* szName = szOwnName;
    // Ids from kFirstNonPlayerId on get a translated name; a null or empty translation falls back
    // to the name the character carries.
    if (m_nValue >= kFirstNonPlayerId) {
        const char* szTranslated = TranslateMobName(szOwnName);
        if (szTranslated != nullptr && szTranslated[0] != '\0') {
            szName = szTranslated;
        }
    }
    const size_t uTextLength = std::strlen(szText);
    char szLine[kChatLineBytes];
    // The lengths include a leading '*'. A 60-byte text under a 5-byte name gives 65, so the first
    // row takes the name and 40 text bytes, the second the other 20 without a name.
    if (uTextLength + std::strlen(szName) > kChatSplitSum) {
        const int nCut = ChatCutPosition(szText, kChatSplitCut);
        char szFirst[kChatTextBytes] = {};
        std::memcpy(szFirst, szText, size_t(nCut));
        FormatSaid(szLine, szName, szFirst + (uSkip <= size_t(nCut) ? uSkip : 0));
        AddListLine(pField->m_pChatList, szLine, kChatWhite);
        // A long name alone can lead here: 39 text bytes and a 12-byte name give 51, yet the text
        // fits the first row and no second one is added.
        if (uTextLength > size_t(kChatSplitCut)) {
            FlagChatLinkContinuation();
            AddListLine(pField->m_pChatList, szText + nCut, kChatWhite);
        }
    } else {
        FormatSaid(szLine, szName, szText + uSkip);
        AddListLine(pField->m_pChatList, szLine, kChatWhite);
    }
    g_dwLastChatTime = GetGameTimeNow();
    // Texts starting with '=', '-' or '@' get a list row but no bubble.
    if (szText[0] != '=' && szText[0] != '-' && szText[0] != '@') {
        SetChatBubble(szText + uSkip);
    }
    return 1;
}

int KXHuman::OnReceiveChatCommand(const uint8_t* pMessage) {
    char szSender[kChatNameBytes];
    CopyField(szSender, pMessage + kChatCommandNameOffset, kChatNameBytes - 1);
    char szText[kChatTextBytes];
    CopyField(szText, pMessage + kChatCommandTextOffset, kChatTextBytes - 2);
    const auto nKind = static_cast<int16_t>(GetMsgU16(pMessage, kChatCommandKindOffset));
    // The lists, toggles and the party live in the field scene only.
    KXFieldScene* pField = CurrentField();
    if (pField == nullptr) {
        return 1;
    }
    char szOwnName[kHumanNameSize];
    CopyField(szOwnName, reinterpret_cast<const uint8_t*>(m_szName), kHumanNameSize - 1);
    // A missing dash toggle counts as on, and a missing party list as 0 entries.
    const SButton* pDash = FieldToggle(*pField, kDashChatToggleId);
    const auto* pParty = dynamic_cast<SListBox*>(FieldControl(*pField, kPartyListId));
    const ChatCommandLine line =
        FormatChatCommandLine(szSender, szOwnName, szText, nKind, pDash == nullptr || pDash->m_bSelected != 0,
                              pParty != nullptr ? pParty->GetItemCount() : 0);
    if (!line.bShown) {
        return 1;
    }
    if (line.bNotice) {
        plat::SystemTime now{};
        plat::GetLocalTime(&now);
        // The list and the panel are looked up separately, so without the list the panel is still
        // shown and NoteAuctionNotice still gets the whole message.
        if (auto* pNotices = dynamic_cast<SListBox*>(FieldControl(*pField, kNoticeListId))) {
            AddListLine(pNotices, " ", kChatWhite);
            char szFrom[kChatLineBytes];
            FormatStringById(szFrom, sizeof(szFrom), kNoticeSenderText, "%s", szSender);
            char szStamp[kChatLineBytes];
            FormatDataText(szStamp, sizeof(szStamp), nullptr, "%s [%02d:%02d:%02d]", szFrom, int(now.wHour),
                           int(now.wMinute), int(now.wSecond));
            AddListLine(pNotices, szStamp, kChatWhite);
            AddListLine(pNotices, line.szShownText, kNoticeTextColour);
        }
        if (SControl* pPanel = FieldControl(*pField, kNoticePanelId)) {
            pPanel->SetVisible(1);
        }
        pField->NoteAuctionNotice(pMessage);
        return 1;
    }
    // Here the cut applies to the finished line, names included, not to the bare text as in
    // OnReceiveChat.
    const int nCut = ChatCutPosition(line.szLine, kCommandSplitCut);
    char szFirst[kChatLineBytes] = {};
    std::memcpy(szFirst, line.szLine, size_t(nCut));
    AddListLine(pField->m_pChatList, szFirst, line.dwColour);
    const size_t uLength = std::strlen(line.szLine);
    // The threshold lies below the cut: a 54-byte line fits whole into the first row and is
    // followed by an empty one, while a 60-byte line cut at 55 leaves 5 bytes for the second.
    if (uLength > kCommandSplitLength) {
        FlagChatLinkContinuation();
        // The length test keeps the second row from starting beyond the terminator when the line
        // is shorter than the cut.
        AddListLine(pField->m_pChatList, uLength > size_t(nCut) ? line.szLine + nCut : "", line.dwColour);
    }
    return 1;
}
