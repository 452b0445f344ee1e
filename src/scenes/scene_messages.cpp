// KXScene::OnPacketEvent: the messages every scene handles before its own (the lost connection with the
// automatic reconnection rule, the server's notices and numbered texts, the chat list rows, the title
// data, the ping reply and the messages every scene swallows). Each handler checks the size first.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "effects/effect_firework.h"
#include "field/field_auto_reconnect.h"
#include "field/field_item_state.h"
#include "field/field_ping.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_continuation.h"
#include "rules/client_log.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/scene.h"
#include "scenes/scenes_messages.h"
#include "social/title_messages.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"

namespace {

constexpr uint32_t kNoticeMs = 4000;
// Ten minutes, for the texts that IsLongNotice picks out.
constexpr uint32_t kLongNoticeMs = 600000;
constexpr uint32_t kCaretNoticeMs = 7000;
constexpr uint32_t kReconnectOffNoticeMs = 8000;
// A connection lost less than two minutes after entering the field counts as a quick drop. The
// third in a row turns automatic reconnection off.
constexpr uint32_t kQuickDropWindowMs = 120000;
constexpr int32_t kQuickDropsAllowed = 3;
// Added to the text id of a message to get its string table index: id 5 shows entry 1005.
constexpr int32_t kTextIdOffset = 1000;
constexpr int32_t kLoginButtonId = 65873;
constexpr int kFireWorkCount = 25;
// A tile is 128 units wide, so tile 31 spans the positions from 3968 up to, but not including,
// 4096 on both axes.
constexpr int kFireWorkTile = 31;
constexpr size_t kChatRowBytes = 50;
constexpr size_t kChatModeTextMax = 50;
constexpr int kFormatWords = 6;
constexpr uint32_t kServerRowColor = 0xFFCCAAFF;

// The texts stay empty when the table entry is.
const char* TableText(int nIndex) {
    // An index outside the table gives an empty text, never null, so the result can go straight to
    // a "%s".
    return nIndex >= 0 && nIndex < kStringTableCount ? g_aStringTable[nIndex] : "";
}

// Takes the table index, with kTextIdOffset already added. Index 465 belongs to text id -535.
bool IsLongNotice(int32_t nIndex) {
    return nIndex == 465 || nIndex == 466 || nIndex == 484 || nIndex == 485;
}

int Digit(char c) {
    return c - '0';
}

// Both ends are included and a terminator in the range is overwritten too, so the buffer must
// reach past nLast. Digit then yields only 0 to 9 for these places.
void ZeroNonDigits(char* szText, int nFirst, int nLast) {
    for (int i = nFirst; i <= nLast; ++i) {
        if (szText[i] < '0' || szText[i] > '9') {
            szText[i] = '0';
        }
    }
}

// Up to six blank-separated words of the argument, each in its own bounded buffer.
int SplitWords(const char* szText, char aszWords[kFormatWords][kServerTextBytes]) {
    int nWords = 0;
    const char* p = szText;
    while (nWords < kFormatWords) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        size_t uLength = 0;
        while (p[uLength] != '\0' && p[uLength] != ' ' && p[uLength] != '\t' && p[uLength] != '\n' &&
               p[uLength] != '\r' && p[uLength] != '\v' && p[uLength] != '\f') {
            ++uLength;
        }
        // A word that is too long is cut, yet p moves past all of it, so the remainder does not
        // turn up as another word.
        const size_t uKept = uLength < kServerTextBytes - 1 ? uLength : kServerTextBytes - 1;
        std::memcpy(aszWords[nWords], p, uKept);
        aszWords[nWords][uKept] = '\0';
        ++nWords;
        p += uLength;
    }
    return nWords;
}

// The template's conversions take the words in order; nothing of the template reaches a formatter.
void SubstituteWords(const char* szTemplate, char aszWords[kFormatWords][kServerTextBytes], int nWords, char* szOut,
                     size_t uCapacity) {
    // With the words "Wolf" and "12", the template "%s has %5d" gives "Wolf has 12": each
    // conversion is replaced by the next word as it is, without applying width or type.
    size_t uOut = 0;
    int nNextWord = 0;
    auto Put = [&](char c) {
        // The last byte stays free for the terminator; whatever does not fit is dropped.
        if (uOut + 1 < uCapacity) {
            szOut[uOut++] = c;
        }
    };
    for (const char* p = szTemplate; *p != '\0';) {
        if (*p != '%') {
            Put(*p++);
            continue;
        }
        // A single "%" at the very end is kept as a character.
        if (p[1] == '\0') {
            Put('%');
            break;
        }
        if (p[1] == '%') {
            Put('%');
            p += 2;
            continue;
        }
        ++p;
        // Skips flags, width, precision and length letters up to the conversion letter, which is
        // then dropped unchecked.
        while (*p != '\0' && std::strchr("0123456789.-+ #lhI", *p) != nullptr) {
            ++p;
        }
        // The template ended inside a conversion, so there is nothing to substitute.
        if (*p == '\0') {
            break;
        }
        ++p;
        // A conversion for which no word is left produces nothing, and the text around it remains.
        if (nNextWord < nWords) {
            for (const char* w = aszWords[nNextWord]; *w != '\0'; ++w) {
                Put(*w);
            }
        }
        ++nNextWord;
    }
    szOut[uOut < uCapacity ? uOut : uCapacity - 1] = '\0';
}

// Copies at most uMax bytes of a text into a buffer of uCapacity, never cutting a double-byte character.
void CopyCut(char* szOut, size_t uCapacity, const char* szText, size_t uMax) {
    size_t uLength = std::strlen(szText);
    if (uLength > uMax) {
        uLength = uMax;
    }
    if (uLength > uCapacity - 1) {
        uLength = uCapacity - 1;
    }
    // The question arises only if the text was really shortened. The index passed is that of the
    // last byte kept; any answer but 1 drops this byte as well.
    if (uLength > 0 && uLength < std::strlen(szText) && CanCutTextAt(szText, static_cast<int>(uLength) - 1) != 1) {
        --uLength;
    }
    std::memcpy(szOut, szText, uLength);
    szOut[uLength] = '\0';
}

// Links a received English status line to the two table texts shown in its place and to the field
// scene's setter with the value to pass. The received text must match exactly.
struct ChatModeRow {
    const char* m_szReceived;
    int m_nFirstText;
    int m_nSecondText;
    void (KXFieldScene::*m_pfnToggle)(int32_t);
    int32_t m_bOn;
};

const ChatModeRow kChatModeRows[] = {
    {"Whisper : Off", 448, 447, &KXFieldScene::SetWhisperMode, 0},
    {"Whisper : On", 448, 446, &KXFieldScene::SetWhisperMode, 1},
    {"Citizen Chatting : Off", 449, 447, &KXFieldScene::SetCitizenChatMode, 0},
    {"Citizen Chatting : On", 449, 446, &KXFieldScene::SetCitizenChatMode, 1},
    {"Guild Chatting : Off", 450, 447, &KXFieldScene::SetGuildChatMode, 0},
    {"Guild Chatting : On", 450, 446, &KXFieldScene::SetGuildChatMode, 1},
    {"Kingdom Chatting : On", 451, 446, &KXFieldScene::SetKingdomChatMode, 1},
    {"Kingdom Chatting : Off", 451, 447, &KXFieldScene::SetKingdomChatMode, 0},
};

} // namespace

int KXScene::OnPacketEvent(int32_t nType, const uint8_t* pMessage) {
    // Only the current scene reacts; any other reports the message as not handled.
    if (!IsCurrentScene()) {
        return 0;
    }
    // A null message is how the loss of the connection arrives here.
    if (pMessage == nullptr) {
        OnConnectionLost();
        return 1;
    }
    const uint16_t wType = GetMsgType(pMessage);
    switch (wType) {
    case MSG_TitlePlates:
        OnReceiveTitlePlates(pMessage);
        return 1;
    case MSG_TitleTable:
        OnReceiveTitleTable(pMessage);
        return 1;
    case MSG_Ping:
        // Any result but 1 leaves the ping unhandled, and it goes on to the container like other
        // messages.
        if (OnReceivePing(pMessage) == 1) {
            return 1;
        }
        break;
    case MSG_SessionFlag404:
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->m_nSessionFlag = 1;
        }
        if (m_pConfirmBox != nullptr) {
            m_pConfirmBox->SetVisible(1);
        }
        return 1;
    case MSG_DisguisedType:
    case MSG_Retyped5053:
    case MSG_Retyped1982:
        return 1;
    case MSG_GachaResult:
        // A result of the wrong size is swallowed, so what comes later only sees it with the full
        // size.
        if (GetMsgSize(pMessage) != kGachaResultSize) {
            return 1;
        }
        break;
    default:
        break;
    }
    // The server texts are handled here only with message id 0. With another id the same types
    // travel on to the container.
    if (GetMsgId(pMessage) == 0) {
        switch (wType) {
        case MSG_ServerText258:
        case MSG_ServerText260:
            return 1;
        case MSG_ServerTextId:
            OnServerTextId(pMessage);
            return 1;
        case MSG_ServerTextFormat:
            OnServerTextFormat(pMessage);
            return 1;
        case MSG_ServerText:
            OnServerText(pMessage);
            return 1;
        default:
            break;
        }
    }
    if (wType == MSG_ChatListText) {
        OnChatListText(pMessage);
        return 1;
    }
    if (wType == MSG_StartTime) {
        MsgStartTime msg;
        if (ReadMessageRecord(pMessage, msg)) {
            // Integer division turns the seconds into whole minutes: 150 is logged as 2.
            WriteLogLine("get start Time : %d \r\n", msg.m_nSeconds / 60);
        }
        return 1;
    }
    // The controls get the message before the child nodes do, and a control that returns 1 ends
    // its way.
    if (m_pControlContainer != nullptr && m_pControlContainer->OnPacketEvent(nType, pMessage) == 1) {
        return 1;
    }
    // The result of the base call is not used. The 0 below tells a derived scene that the message
    // is still open for its own handling.
    TreeNode::OnPacketEvent(nType, pMessage);
    return 0;
}

void KXScene::OnConnectionLost() {
    ResetPingState();
    // Only these two scene kinds start an automatic reconnection.
    const bool bRestoringScene = m_nSceneId == kSceneKindField || m_nSceneId == kSceneKindSelectChar;
    if (g_bAutoReconnect != 0 && bRestoringScene) {
        const uint32_t uNow = GetGameTimeNow();
        // Zero means that no reconnection is running, so a clock that reads 0 is stored as 1. A
        // start time already set is kept, which makes it count from the first loss.
        if (g_nReconnectStartTime == 0) {
            g_nReconnectStartTime = uNow != 0 ? uNow : 1;
        }
        // The reconnect runs from here until the field's start, unless the third quick drop ends it below.
        g_bReconnecting = 1;
        if (m_nSceneId == kSceneKindField && m_pMyHuman != nullptr) {
            // Entering at 500000 and dropping at 560000 leaves 60000, which is under the window
            // and counts. A longer stay, or an enter time of 0, starts the count again.
            if (g_nFieldEnterTime != 0 && uNow - g_nFieldEnterTime < kQuickDropWindowMs) {
                ++g_nQuickDropCount;
            } else {
                g_nQuickDropCount = 0;
            }
            // The first and second quick drop still save the state for the return to the field;
            // the third goes to the other branch.
            if (g_nQuickDropCount < kQuickDropsAllowed) {
                if (auto* pField = dynamic_cast<KXFieldScene*>(this)) {
                    pField->SaveReconnectState();
                }
            } else {
                // Takes back the start time and the running flag set above, along with the setting
                // itself, so that nothing goes on reconnecting.
                g_nQuickDropCount = 0;
                g_bAutoReconnect = 0;
                g_nReconnectStartTime = 0;
                g_bReconnecting = 0;
                ShowNotice(GetStringById(1901, "Algum errado com seu login. Auto reconexao desativada!"),
                           kReconnectOffNoticeMs);
            }
        }
    }
    if (m_pMyHuman != nullptr) {
        // Only a coordinate at or below zero is filled in here. One stored earlier is kept for the
        // panel text and replaced by the current position further down.
        if (g_sLastPosX <= 0) {
            g_sLastPosX = static_cast<int16_t>(m_pMyHuman->m_afPosition[0]);
        }
        if (g_sLastPosY <= 0) {
            g_sLastPosY = static_cast<int16_t>(m_pMyHuman->m_afPosition[2]);
        }
        if (m_pReconnectPanel != nullptr) {
            char szPosition[64];
            std::snprintf(szPosition, sizeof(szPosition), "X: %d - Y:%d", g_sLastPosX, g_sLastPosY);
            if (m_pReconnectPanel->m_pPositionText != nullptr) {
                m_pReconnectPanel->m_pPositionText->SetText(szPosition, 0);
            }
            m_pReconnectPanel->KeepSettings(1);
        }
    }
    // The general notice is left out while the message panel is already visible.
    if (m_pMessagePanel != nullptr && m_pMessagePanel->IsVisible() == 0) {
        ShowNotice(TableText(13), kNoticeMs);
    }
    if (m_pMyHuman != nullptr) {
        // Stored after the panel text was made and before the scene changes, while the own
        // character can still be read.
        g_sLastPosX = static_cast<int16_t>(m_pMyHuman->m_afPosition[0]);
        g_sLastPosY = static_cast<int16_t>(m_pMyHuman->m_afPosition[2]);
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kSceneCodeSelectServer);
        }
    } else if (g_bAutoReconnect != 0 && m_nSceneId == kSceneKindSelectChar && g_pObjectManager != nullptr) {
        // Without an own character, the switch happens only from character selection and only with
        // automatic reconnection on.
        g_pObjectManager->SwitchScene(kSceneCodeSelectServer);
    }
    m_nTimedCommandTime = 0;
}

void KXScene::OnServerTextId(const uint8_t* pMessage) {
    MsgServerTextId msg;
    // A silent message is dropped without showing anything, as is one that fails the record check.
    if (!ReadMessageRecord(pMessage, msg) || msg.m_bySilent != 0) {
        return;
    }
    const int32_t nIndex = msg.m_nTextId + kTextIdOffset;
    char szText[kStringTableEntrySize] = {};
    if (nIndex >= 0 && nIndex < kStringTableCount) {
        // One byte less than the entry is copied, so the zeroed last byte of szText always
        // terminates it.
        std::memcpy(szText, g_aStringTable[nIndex], kStringTableEntrySize - 1);
    }
    // An index outside the table or an empty entry shows the bare text id, so the notice is never
    // blank.
    if (szText[0] == '\0') {
        std::snprintf(szText, sizeof(szText), "%d", msg.m_nTextId);
    }
    ShowNotice(szText, IsLongNotice(nIndex) ? kLongNoticeMs : kNoticeMs);
}

void KXScene::OnServerTextFormat(const uint8_t* pMessage) {
    // Only a minimum is asked for, because the argument at the end may be shorter than its field.
    if (!CheckMessageSize(pMessage, kServerTextFormatMinSize)) {
        return;
    }
    MsgServerTextFormat msg{};
    // Only the part of the argument that lies within the message is read.
    const size_t uSize = GetMsgSize(pMessage);
    // Bytes that the message does not have stay zero from the initialisation of msg.
    std::memcpy(&msg, pMessage, uSize < sizeof(msg) ? uSize : sizeof(msg));
    if (msg.m_bySilent != 0) {
        return;
    }
    char szArgument[kServerTextBytes] = {};
    std::memcpy(szArgument, msg.m_szArgument, kServerTextFormatArgumentMax);
    // Commas become blanks so that SplitWords separates at them: "3,Wolf" gives two words. An
    // argument that itself contains a blank is split there too.
    for (char* p = szArgument; *p != '\0'; ++p) {
        if (*p == ',') {
            *p = ' ';
        }
    }
    char aszWords[kFormatWords][kServerTextBytes] = {};
    const int nWords = SplitWords(szArgument, aszWords);
    const int32_t nIndex = msg.m_nTextId + kTextIdOffset;
    char szText[kStringTableEntrySize] = {};
    if (nIndex >= 0 && nIndex < kStringTableCount) {
        char szTemplate[kStringTableEntrySize] = {};
        std::memcpy(szTemplate, g_aStringTable[nIndex], kStringTableEntrySize - 1);
        // The template is walked by hand, so a conversion without a matching word reads no
        // argument that is not there.
        SubstituteWords(szTemplate, aszWords, nWords, szText, sizeof(szText));
    }
    if (szText[0] == '\0') {
        std::snprintf(szText, sizeof(szText), "%d", msg.m_nTextId);
    }
    ShowNotice(szText, IsLongNotice(nIndex) ? kLongNoticeMs : kNoticeMs);
}

int KXScene::OnServerText(const uint8_t* pMessage) {
    MsgServerText msg;
    if (!ReadMessageRecord(pMessage, msg)) {
        return 1;
    }
    // The text is worked on in a copy; the received message is never written.
    char szText[kServerTextBytes + 1] = {};
    std::memcpy(szText, msg.m_szText, kServerTextBytes);
    // With bytes 126 and 127 cleared, at most 126 characters are used from here on.
    szText[126] = '\0';
    szText[127] = '\0';
    // Null in every other scene; the branches that change field data test it.
    auto* pField = m_nSceneId == kSceneKindField ? dynamic_cast<KXFieldScene*>(this) : nullptr;

    // The order of these tests matters. The "!#", "!!!" and "!!#" forms would all also match the
    // later test for a "!" in one of the first two places, so they come before it.
    if (m_nSceneId == kSceneKindSelectChar && szText[0] == '^') {
        if (m_pNoticeBox != nullptr) {
            m_pNoticeBox->Ask(szText + 1, 0, nullptr);
            m_pNoticeBox->SetVisible(1);
        }
    } else if (szText[0] == '^') {
        ShowNotice(szText + 1, kCaretNoticeMs);
    } else if (szText[0] == '!' && szText[1] == '#') {
        // "!#24065" sets year 24 and day 65. The message ends here and leaves no row in the chat
        // list.
        ZeroNonDigits(szText, 2, 6);
        if (pField != nullptr) {
            pField->m_nServerYear = 10 * Digit(szText[2]) + Digit(szText[3]);
            pField->m_nServerDayOfYear = 100 * Digit(szText[4]) + 10 * Digit(szText[5]) + Digit(szText[6]);
        }
        return 1;
    } else if (szText[1] == '!' && szText[2] == '!' && szText[3] == '!') {
        if (m_pMyHuman != nullptr) {
            // Shifting by 7 divides by 128: position 4000 lies in tile 31.
            const int nTileX = static_cast<int>(m_pMyHuman->m_afPosition[0]) >> 7;
            const int nTileZ = static_cast<int>(m_pMyHuman->m_afPosition[2]) >> 7;
            const bool bOnTile = nTileX == kFireWorkTile && nTileZ == kFireWorkTile;
            if (bOnTile) {
                for (int i = 0; i < kFireWorkCount; ++i) {
                    // Each firework becomes a child of the scene and differs only in the index it
                    // gets.
                    AddChild(new KXEffectFireWork(m_pMyHuman->m_afPosition, i));
                }
            }
            // On the firework tile the notice appears only inside the safe zone, elsewhere always.
            // The chat row is added either way.
            if (m_pMyHuman->IsInSafeZone() != 0 || !bOnTile) {
                ShowNotice(szText, kNoticeMs);
            }
        }
    } else if (szText[1] == '!' && szText[2] == '!' && szText[3] == '#') {
        if (pField != nullptr && szText[4] == 'E') {
            TreeNode* pNode =
                g_pObjectManager != nullptr ? g_pObjectManager->FindObjectByValue(pField->m_nAreaBossId) : nullptr;
            // The cast gives null for a missing node as well as for one that is no KXHuman, so
            // either way only the id is cleared.
            if (auto* pBoss = dynamic_cast<KXHuman*>(pNode)) {
                pBoss->m_Score.m_nHp = 0;
                pBoss->Die();
            }
            pField->m_nAreaBossId = 0;
            // Covers the marker, its first five characters, before the text goes to the chat list.
            std::memset(szText, '_', 5);
        }
    } else if (szText[0] == '!' || szText[1] == '!') {
        if (pField != nullptr) {
            // "!!134502" sets the clock to 13:45:02. Outside the field scene the text is not
            // parsed and only goes to the chat list.
            ZeroNonDigits(szText, 2, 7);
            // The item tooltip's event countdowns run from this clock.
            FieldItemState& rClock = g_FieldItemState;
            rClock.m_nServerClockHour = 10 * Digit(szText[2]) + Digit(szText[3]);
            rClock.m_nServerClockMinute = 10 * Digit(szText[4]) + Digit(szText[5]);
            rClock.m_nServerClockSecond = 10 * Digit(szText[6]) + Digit(szText[7]);
            rClock.m_nServerClockTime = GetGameTimeNow();
            return 1;
        }
    } else if (std::strncmp(szText, "200", 3) == 0) {
        // The server number, -1 without an object manager, is appended to the notice, followed by
        // the position if there is an own character. The chat row keeps the received text.
        const int32_t nServer = g_pObjectManager != nullptr ? g_pObjectManager->m_nCurrentServer : -1;
        char szNotice[256];
        if (m_pMyHuman != nullptr) {
            std::snprintf(szNotice, sizeof(szNotice), "%s %d %d %d", szText, nServer,
                          static_cast<int>(m_pMyHuman->m_afPosition[0]), static_cast<int>(m_pMyHuman->m_afPosition[2]));
        } else {
            std::snprintf(szNotice, sizeof(szNotice), "%s %d", szText, nServer);
        }
        ShowNotice(szNotice, kNoticeMs);
    } else {
        ShowNotice(szText, kNoticeMs);
    }
    // Reached by every branch that did not return, also by those that showed no notice.
    AddServerTextRows(szText);
    return 1;
}

void KXScene::AddServerTextRows(char* szText) {
    // The list may be missing. The chat mode switch and the login button below are handled all the
    // same.
    auto* pList = m_pControlContainer != nullptr
                      ? dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kFieldChatListId))
                      : nullptr;
    char szFirst[kServerTextBytes + 1] = {};
    const char* szSecond = nullptr;
    char szJoined[kChatModeTextMax + 1] = {};
    const char* szRow = szText;
    if (std::strlen(szText) > kChatRowBytes) {
        // The first row takes 50 bytes, or 49 if a cut at 50 would split a double-byte character.
        // Everything after the cut goes into the second row.
        const size_t uCut =
            CanCutTextAt(szText, static_cast<int>(kChatRowBytes) - 1) == 1 ? kChatRowBytes : kChatRowBytes - 1;
        std::memcpy(szFirst, szText, uCut);
        szRow = szFirst;
        szSecond = szText + uCut;
    } else if (auto* pField = m_nSceneId == kSceneKindField ? dynamic_cast<KXFieldScene*>(this) : nullptr) {
        // Only a text that fits one row is compared. "Guild Chatting : On" shows texts 450 and 446
        // joined and calls SetGuildChatMode(1).
        for (const ChatModeRow& rRow : kChatModeRows) {
            if (std::strcmp(szText, rRow.m_szReceived) == 0) {
                char szBoth[2 * kStringTableEntrySize] = {};
                std::snprintf(szBoth, sizeof(szBoth), "%s%s", TableText(rRow.m_nFirstText),
                              TableText(rRow.m_nSecondText));
                // The joined table texts can be longer than a row, so they are cut to 50 bytes
                // without splitting a character.
                CopyCut(szJoined, sizeof(szJoined), szBoth, kChatModeTextMax);
                szRow = szJoined;
                (pField->*rRow.m_pfnToggle)(rRow.m_bOn);
                break;
            }
        }
    }
    if (pList != nullptr) {
        pList->AddItem(new SListBoxItem(szRow, kServerRowColor, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
        if (szSecond != nullptr) {
            // Has to come between the two AddItem calls, so that the flag is set when the second
            // half is built and not for the first.
            FlagChatLinkContinuation();
            pList->AddItem(new SListBoxItem(szSecond, kServerRowColor, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
        }
    }
    if (m_pControlContainer != nullptr) {
        // Any server text that gets this far makes the login button usable again, in a scene that
        // has one.
        if (SControl* pLogin = m_pControlContainer->FindControl(kLoginButtonId)) {
            pLogin->SetEnabled(1);
        }
    }
}

void KXScene::OnChatListText(const uint8_t* pMessage) {
    MsgChatListText msg;
    if (!ReadMessageRecord(pMessage, msg)) {
        return;
    }
    auto* pField = m_nSceneId == kSceneKindField ? dynamic_cast<KXFieldScene*>(this) : nullptr;
    if (pField == nullptr) {
        return;
    }
    // The text is dropped only if both controls exist and the filter text does not take the mouse.
    // If either is missing, it is shown.
    if (pField->m_pChatModeButton != nullptr && pField->m_pChatFilterText != nullptr &&
        pField->m_pChatFilterText->m_bTakesMouse == 0) {
        return;
    }
    // The extra byte stays zero and terminates a text that uses all kChatListTextUsed bytes.
    char szText[kChatListTextUsed + 1] = {};
    std::memcpy(szText, msg.m_szText, kChatListTextUsed);
    if (pField->m_pChatList != nullptr) {
        // The width is estimated at 6.7 per byte, so 20 bytes give 134.
        const float fWidth = 6.7f * static_cast<float>(std::strlen(szText));
        pField->m_pChatList->AddItem(new SListBoxItem(szText, msg.m_dwColor, 0, 0, fWidth, 16, 0, 0xFFFFFF00, 1, 0));
    }
    // The clear time restarts even if there is no list to add the row to.
    pField->m_nLastChatClearTime = GetGameTimeNow();
}
