// The field's slash lines (the deferred relocate and kingdom commands, the word table, whispers and their
// echo), the chat channel menu and the buttons that send one fixed chat word.
#include <cstdio>
#include <cstring>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "field/field_start.h"
#include "fieldinput/field_chat_line_internal.h"
#include "fieldtools/chat_link_continuation.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

using namespace chatline;

namespace {

// Turns a typed slash line, a channel menu choice or a word button into a message for the server.
// A slash line is split into its first word and the rest; the word is then checked against the
// table, which may swap it, refuse it or put it off, and what passes is sent or stored and echoed
// in the chat list. The last word used stays in m_szWhisperTarget, from which the channel menu
// later builds its whisper prefix. Buttons take a shorter path: they send fixed words without
// filter, history or echo.
constexpr size_t kWordLimit = 15;
constexpr size_t kWordCut = 14;
constexpr size_t kShortWordBytes = 128;

// An empty candidate never matches. Otherwise a table text that is empty would match the empty
// word that a lone "/" produces.
bool IsWord(const char* szWord, const char* szCandidate) {
    return szCandidate != nullptr && szCandidate[0] != '\0' && std::strcmp(szWord, szCandidate) == 0;
}
bool IsNumberedWord(const char* szWord, int nTextId) {
    return IsWord(szWord, GetStringById(nTextId, ""));
}

// Between two route points (teleport-like commands wait for the step to end).
bool IsOwnCharacterWalking(const KXFieldScene& rScene) {
    // Without an own character nothing counts as walking, so the commands that ask here are let
    // through.
    if (rScene.m_pMyHuman == nullptr) {
        return false;
    }
    const float fProgress = rScene.m_pMyHuman->m_fStepProgress;
    // Both ends are excluded: 0.5 is walking, while 0.0 and anything from 0.9 up count as
    // standing, so the last tenth of a step no longer blocks a command.
    return fProgress > 0.0f && fProgress < 0.9f;
}

// The text after "/", the first word and one blank.
const char* RestOfLine(const char* szText) {
    // The result points into szText and is never null. "/bob hi" gives "hi", "/bob  hi" keeps the
    // second blank and gives " hi", and "/bob" gives the empty text at the terminator. The caller
    // must pass a line that has its slash, because the first byte is skipped unread.
    const char* p = szText + 1;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    while (*p != '\0' && *p != ' ' && *p != '\t') {
        ++p;
    }
    return *p != '\0' ? p + 1 : p;
}

void CopyToField(uint8_t* pMessage, size_t uOffset, size_t uWidth, const char* szText) {
    CopyWholeCharacters(reinterpret_cast<char*>(pMessage + uOffset), uWidth, szText);
}

// The word cut for the command field: a word of 16 bytes or more keeps 14, never half a character.
void CutWord(char (&szOut)[kChatCommandWordBytes], const char* szWord) {
    // Lengths are in bytes: a word of 15 goes through whole, one of 16 is cut to at most 14.
    if (std::strlen(szWord) > kWordLimit) {
        const size_t uLength = WholeCharacterCut(szWord, kWordCut);
        std::memcpy(szOut, szWord, uLength);
        szOut[uLength] = '\0';
        return;
    }
    CopyWholeCharacters(szOut, sizeof(szOut), szWord);
}

// What a word of the table sends instead of itself; null when it sends itself. false: refused (the line
// stops with result 1).
bool ChooseSentWord(KXFieldScene& rScene, const char* szWord, const char* szRest, const char** pszSent,
                    bool* pbDeferred) {
    *pszSent = nullptr;
    *pbDeferred = false;
    static const char* const kKingWords[] = {"king", "kingdom", "King", "Kingdom", "Reino", "reino"};
    // Goes out as typed and at once, but not during a step. The kingdom words below share that
    // condition and are also marked as deferred.
    if (std::strcmp(szWord, "summonguild") == 0) {
        return !IsOwnCharacterWalking(rScene);
    }
    for (const char* szKing : kKingWords) {
        if (std::strcmp(szWord, szKing) == 0) {
            *pbDeferred = true;
            return !IsOwnCharacterWalking(rScene);
        }
    }
    // With no own character the rank is 0, which passes the rank test for creating a guild and
    // fails the one for handing it over.
    const int32_t nRank = rScene.m_pMyHuman != nullptr ? rScene.m_pMyHuman->m_nGuildRank : 0;
    if (IsNumberedWord(szWord, kSpeakerWordText)) {
        *pszSent = "spk";
        // Replaces the cut word that OnSlashLine stored just before with the full table text, so
        // the whisper entry of the channel menu then offers the speaker word.
        CopyWholeCharacters(rScene.m_szWhisperTarget, sizeof(rScene.m_szWhisperTarget),
                            GetStringById(kSpeakerWordText, ""));
    } else if (IsNumberedWord(szWord, kGuildCreateWordText)) {
        // Creating needs rank 0 and a rest of the line that passes as a name. A refusal here shows
        // its notice and nothing is sent.
        if (nRank != 0 || !IsValidNameText(szRest, false)) {
            ShowChatNotice(rScene, GetStringById(kGuildCreateRefusalText, ""));
            return false;
        }
        *pszSent = "create";
    } else if (IsNumberedWord(szWord, kGuildHandoverWordText)) {
        // Ranks 3 to 9 may hand over, both ends included; 2 and 10 are refused with a notice.
        if (nRank < 3 || nRank > 9) {
            ShowChatNotice(rScene, GetStringById(kGuildHandoverRefusalText, ""));
            return false;
        }
        *pszSent = "handover";
    } else if (IsNumberedWord(szWord, kGetOutWordText)) {
        *pszSent = "getout";
    } else if (IsNumberedWord(szWord, kWarWordText)) {
        *pszSent = "war";
    } else if (std::strcmp(szWord, "srv507") == 0) {
        // Refused without a notice: the line just stops.
        return false;
    } else if (IsNumberedWord(szWord, kItemLockWordText)) {
        *pszSent = "item_lock";
    } else if (IsNumberedWord(szWord, kItemUnlockWordText)) {
        *pszSent = "item_unlock";
    } else if (std::strcmp(szWord, "tab") == 0) {
        if (IsOwnCharacterWalking(rScene)) {
            return false;
        }
        if (rScene.m_pMyHuman != nullptr) {
            // One byte more than the field, zeroed, so that a guild name filling all its bytes
            // still ends in a terminator for strcmp.
            char szSecondName[sizeof(rScene.m_pMyHuman->m_szGuildName) + 1] = {};
            std::memcpy(szSecondName, rScene.m_pMyHuman->m_szGuildName, sizeof(rScene.m_pMyHuman->m_szGuildName));
            // A text equal to the own guild name is refused. While that name is empty, this also
            // refuses "/tab" with nothing after it.
            if (std::strcmp(szRest, szSecondName) == 0) {
                return false;
            }
        }
        char szName[kHumanNameSize];
        OwnName(rScene, szName);
        // The text and the own name are kept together in globals. No replacement is set, so the
        // message still carries "tab" itself.
        CopyWholeCharacters(g_szTabText, sizeof(g_szTabText), szRest);
        CopyWholeCharacters(g_szTabOwnerName, sizeof(g_szTabOwnerName), szName);
    }
    return true;
}

// The echo of a slash line: one row, or the line up to the cut and the remainder in two.
void EchoSlashLine(KXFieldScene& rScene, const char* szWord, const char* szRest) {
    char szName[kHumanNameSize];
    OwnName(rScene, szName);
    // For the two reply words the row shows a table text in place of the word and uses its own
    // bracket layout.
    const bool bReply = std::strcmp(szWord, "r") == 0 || std::strcmp(szWord, "re") == 0;
    char szShownWord[kShortWordBytes];
    CopyWholeCharacters(szShownWord, sizeof(szShownWord), bReply ? GetStringById(kReplyNameText, "") : szWord);
    const char* szFormat = bReply ? "[%s] [%s]> %s" : "[%s] : %s> %s";
    char szLine[kChatTextMax * 2 + 64];
    std::snprintf(szLine, sizeof(szLine), szFormat, szName, szShownWord, szRest);
    // The name counts twice, since szLine already contains it. A long name therefore brings on the
    // split sooner than a long text does.
    if (std::strlen(szLine) + std::strlen(szName) <= kSlashSum) {
        AddChatRow(rScene, szLine, kSlashColour, 300.0f);
        return;
    }
    // The cut is measured on the rest alone, without name and word. szFirst has room for
    // kChatTextMax bytes and a terminator, so kSlashCut must not exceed kChatTextMax.
    const size_t uCut = WholeCharacterCut(szRest, kSlashCut);
    char szFirst[kChatTextMax + 1];
    std::memcpy(szFirst, szRest, uCut);
    szFirst[uCut] = '\0';
    std::snprintf(szLine, sizeof(szLine), szFormat, szName, szShownWord, szFirst);
    AddChatRow(rScene, szLine, kSlashColour, 280.0f);
    if (szRest[uCut] != '\0') {
        // The flag has to be set before the second row is added, as it marks that row as the
        // continuation of the first.
        FlagChatLinkContinuation();
        AddChatRow(rScene, szRest + uCut, kSlashColour, 280.0f);
    }
}

// Used for fixed words from the table below, so the rest goes out without passing through
// FilterText.
void SendCommandWord(const char* szWord, const char* szRest) {
    uint8_t abyMessage[kChatCommandSize];
    StartMessage(abyMessage, kMsgChatCommand, kChatCommandSize);
    CopyToField(abyMessage, kChatCommandWord, kChatCommandWordBytes, szWord);
    CopyToField(abyMessage, kChatCommandRest, kChatCommandRestBytes, szRest);
    SendGameMessage(abyMessage, kChatCommandSize);
}

void SendSayWord(const char* szWord) {
    uint8_t abyMessage[kChatSaySize];
    StartMessage(abyMessage, kMsgChatSay, kChatSaySize);
    CopyToField(abyMessage, kChatSayText, kChatSayTextBytes, szWord);
    SendGameMessage(abyMessage, kChatSaySize);
}

// One button and what it sends. With bCommand set, szWord and szRest fill the two fields of a
// command; without it only szWord is sent, as said text.
struct ChatWord {
    int32_t nControlId;
    bool bCommand; // 820 with the word at +12, else 819 with the text
    const char* szWord;
    const char* szRest;
    // Handed back by SendChatWord as its own result once the word is sent.
    int32_t nResult;
};
// For example, control 1617 sends the command "_RPS_" with the rest "rock" and returns 0, while
// 65678 says "partychat" and returns 1. IsChatWordControl and SendChatWord both walk this table,
// so a new row is known to both.
constexpr ChatWord kChatWords[] = {
    {65678, false, "partychat", "", 1},    {65679, false, "whisper", "", 1}, {65680, false, "guildchat", "", 1},
    {131074, false, "kingdomchat", "", 1}, {1617, true, "_RPS_", "rock", 0}, {1618, true, "_RPS_", "paper", 0},
    {1619, true, "_RPS_", "scissor", 0},   {866819, true, "evoc", "", 0},    {1657897, true, "attrank", "", 1},
    {177566, true, "attpass", "", 1},
};
// Kept out of the table because its word depends on a state; both functions that walk the table
// test it first.
constexpr int32_t kGuildWordButtonId = 299;

} // namespace

namespace chatline {

bool IsChatWordControl(int32_t nControlId) {
    if (nControlId == kGuildWordButtonId) {
        return true;
    }
    for (const ChatWord& r : kChatWords) {
        if (r.nControlId == nControlId) {
            return true;
        }
    }
    return false;
}

} // namespace chatline

// Returns 1 when the line was a relocate or was refused, and 0 once it was sent or stored for
// later. The whisper target and the recall list are updated before the word is judged, so a
// refused word stays in both.
int32_t KXFieldScene::OnSlashLine(const char* szText) {
    SEditableText* pInput = FindInput(*this);
    char szWord[kShortWordBytes] = {};
    // 127 leaves room for the terminator in the 128 bytes. A lone "/" matches no word and leaves
    // szWord empty, as initialised.
    std::sscanf(szText, "/%127s", szWord);
    if (std::strcmp(szWord, "relo") == 0 || IsNumberedWord(szWord, kRelocateWordText) ||
        std::strcmp(szWord, "Relocate") == 0 || std::strcmp(szWord, "relocate") == 0) {
        // Cleared first because sscanf leaves the target untouched when no second word follows.
        // The target field must hold at least 256 bytes for the 255 allowed below.
        std::memset(m_szRelocateTarget, 0, sizeof(m_szRelocateTarget));
        std::sscanf(szText, "/%127s %255s", szWord, m_szRelocateTarget);
        m_nRelocateState = 2;
        m_nRelocateTime = StampNotZero(GetGameTimeNow());
        EmptyInput(*this, pInput, true);
        SetShown(*this, kChatInputFrameId, 0);
        SetShown(*this, kChatInputLineId, 0);
        return 1;
    }

    uint8_t abyMessage[kChatCommandSize];
    StartMessage(abyMessage, kMsgChatCommand, kChatCommandSize);
    char szCut[kChatCommandWordBytes];
    CutWord(szCut, szWord);
    CopyWholeCharacters(m_szWhisperTarget, sizeof(m_szWhisperTarget), szCut);
    chatline::PushHistory(m_szWhisperHistory, szCut);
    m_nWhisperHistoryCursor = 0;
    const char* szRest = RestOfLine(szText);
    const char* szFiltered = FilterText(szRest);
    // A null from FilterText becomes an empty text.
    CopyToField(abyMessage, kChatCommandRest, kChatCommandRestBytes, szFiltered != nullptr ? szFiltered : "");

    const char* szSent = nullptr;
    bool bDeferred = false;
    // The uncut word is compared, so a table word longer than the command field can still match.
    if (!ChooseSentWord(*this, szWord, szRest, &szSent, &bDeferred)) {
        return 1;
    }
    // Filled in last, because only now is it known whether a replacement such as "create" takes
    // the place of the typed word.
    CopyToField(abyMessage, kChatCommandWord, kChatCommandWordBytes, szSent != nullptr ? szSent : szCut);
    if (bDeferred) {
        // The finished message is stored whole, header included. There is one place for it, so a
        // second kingdom command overwrites one still waiting.
        std::memcpy(m_KingdomCommandMessage, abyMessage, sizeof(m_KingdomCommandMessage));
        m_bKingdomCommandPending = 1;
        m_nKingdomCommandTime = StampNotZero(GetGameTimeNow());
    } else {
        SendGameMessage(abyMessage, kChatCommandSize);
    }
    // The echo appears at once even for a deferred command, and shows the rest as typed, not the
    // filtered text in the message.
    EchoSlashLine(*this, szCut, szRest);
    FinishChatLine(szText, 3);
    return 0;
}

// The menu button only opens or closes the panel. Any other id is taken as a menu entry: it sets
// the prefix, the label on the menu button and the input's text, then closes the panel.
int32_t KXFieldScene::OnChatChannelMenu(int32_t nControlId) {
    if (nControlId == kChannelMenuButtonId) {
        if (SControl* pPanel = FindSceneControl(*this, kChannelMenuPanelId)) {
            pPanel->SetVisible(pPanel->IsVisible() != 0 ? 0 : 1);
        }
        return 1;
    }
    char szWhisperTarget[kChatCommandWordBytes];
    CopyWholeCharacters(szWhisperTarget, sizeof(szWhisperTarget), m_szWhisperTarget);
    char szSpeaker[kChatCommandWordBytes];
    CopyWholeCharacters(szSpeaker, sizeof(szSpeaker), GetStringById(kSpeakerWordText, ""));
    // Entries are numbered from kChannelMenuFirstId, so first id plus 3 gives "-", a mark
    // StyleChatCommand reads on arrival. An id outside 0 to 6 ends in the default and gets the
    // speaker prefix.
    switch (nControlId - kChannelMenuFirstId) {
    case 0:
        m_szChatPrefix[0] = '\0';
        break;
    case 1:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "/%s ", szWhisperTarget);
        break;
    case 2:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "=");
        break;
    case 3:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "-");
        break;
    case 4:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "--");
        break;
    case 5:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "@@");
        break;
    case 6:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "@");
        break;
    default:
        std::snprintf(m_szChatPrefix, sizeof(m_szChatPrefix), "/%s ", szSpeaker);
        break;
    }
    // The item's caption: a button's label or a text control's text.
    const char* szCaption = "";
    SControl* pItem = FindSceneControl(*this, nControlId);
    // If the item is missing or of another type both casts give null, and the label becomes empty.
    if (auto* pButton = dynamic_cast<SButton*>(pItem)) {
        szCaption = pButton->m_Sprite.m_szText;
    } else if (auto* pText = dynamic_cast<SText*>(pItem)) {
        szCaption = pText->GetText();
    }
    CopyWholeCharacters(m_szChatChannelLabel, sizeof(m_szChatChannelLabel), szCaption);
    if (auto* pMenuButton = dynamic_cast<SButton*>(FindSceneControl(*this, kChannelMenuButtonId))) {
        pMenuButton->SetText(m_szChatChannelLabel);
    }
    SetShown(*this, kChannelMenuPanelId, 0);
    if (SEditableText* pInput = FindInput(*this)) {
        pInput->SetInputText(m_szChatPrefix);
    }
    return 1;
}

int32_t KXFieldScene::SendChatWord(int32_t nControlId) {
    if (nControlId == kGuildWordButtonId) {
        // With the button present its pressed state decides and m_bGuildWordOn is left alone.
        // Without it the flag is flipped at each call and stands in for the button.
        const bool bOn = [this] {
            if (auto* pButton = dynamic_cast<SButton*>(FindSceneControl(*this, kGuildWordButtonId))) {
                return pButton->m_bPressed == 1;
            }
            m_bGuildWordOn = m_bGuildWordOn != 0 ? 0 : 1;
            return m_bGuildWordOn != 0;
        }();
        SendSayWord(bOn ? "guildon" : "guildoff");
        return 1;
    }
    for (const ChatWord& r : kChatWords) {
        if (r.nControlId != nControlId) {
            continue;
        }
        if (r.bCommand) {
            SendCommandWord(r.szWord, r.szRest);
        } else {
            SendSayWord(r.szWord);
        }
        // This button also opens or closes the quest notice window, after its word has been sent.
        if (nControlId == 177566) {
            if (SControl* pWindow = FindSceneControl(*this, kQuestNoticeWindowId)) {
                pWindow->SetVisible(pWindow->IsVisible() != 0 ? 0 : 1);
            }
        }
        return r.nResult;
    }
    // An unknown control sends nothing. Some table rows return 0 as well, so the result alone does
    // not tell the two apart.
    return 0;
}
