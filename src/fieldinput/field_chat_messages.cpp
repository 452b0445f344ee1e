// The server's words on the field: party chat of members out of view (261, 819), command lines by channel
// (820), the party rows (893, 895, 894), the kill log (824), the guild invitation (1664), the field notice and
// text (397, 946, 947), the quiz question (454) and the four texts (1969). Every handler reads a copy of
// the message, so the terminators it forces never touch the received bytes.
#include "fieldinput/field_chat_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_chat_msgs.h"
#include "characters/kx_human_motion.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/effect_small.h"
#include "field/field_hunt_stats.h"
#include "field/field_scene.h"
#include "fieldinput/field_gain_texts.h"
#include "fieldtools/chat_link_continuation.h"
#include "platform/base/clock.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

using namespace chatmsg;

namespace {

// Turns chat, party, kill, invitation and quiz messages from the server into rows, windows and
// marks on characters. A handler checks the size first, ends the texts it will read with a
// terminator, then updates the scene through small helpers that tolerate missing controls. Chat is
// dropped here when its speaker is a character the object manager knows; otherwise the name comes
// from the party list or the message itself. The party list is the shared state: chat looks up
// names in it, and the party handlers must keep its rows in step with the party marks on the
// characters.
constexpr size_t kLineBytes = 256;
constexpr float kRowHeight = 16.0f;
constexpr float kCommandRowWidth = 280.0f;
constexpr float kTextRowWidth = 300.0f;
constexpr uint32_t kRowBackground = 0x77777777;
// Name and text together from 52 bytes up take the splitting path, which cuts the text after 42 or
// 43 bytes.
constexpr int kSplitSum = 52;
constexpr int kSplitCut = 42;
constexpr int kNoticeSound = 33;

// A copy of the message's first uBytes (the size check has passed for them).
template <size_t N> void CopyMessage(uint8_t (&aCopy)[N], const uint8_t* pMessage) {
    // Zeroing first means that bytes a shorter message does not supply read as 0. The smaller of
    // the two sizes keeps the copy inside both buffers.
    std::memset(aCopy, 0, N);
    std::memcpy(aCopy, pMessage, std::min<size_t>(N, GetMsgSize(pMessage)));
}

// The size check and the copy a handler works on: false (with the size rule's log line) when the message
// is shorter than the copy.
template <size_t N> bool CopyWhole(uint8_t (&aCopy)[N], const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, N)) {
        return false;
    }
    CopyMessage(aCopy, pMessage);
    return true;
}

// The cast brings back the sign: the bytes of 0xFFFF read as -1.
int16_t I16(const uint8_t* p, size_t uOffset) {
    return static_cast<int16_t>(GetMsgU16(p, uOffset));
}
int32_t I32(const uint8_t* p, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(p, uOffset));
}
// Points into the buffer without copying, so the field must have its terminator and the buffer
// must outlive the use.
const char* Text(const uint8_t* p, size_t uOffset) {
    return reinterpret_cast<const char*>(p + uOffset);
}

void AddRow(SListBox* pList, const char* szText, uint32_t dwColour, float fWidth) {
    // Callers pass a looked-up list unchecked. The item is created only when there is a list to
    // take it, so a missing list costs nothing.
    if (pList != nullptr) {
        pList->AddItem(new SListBoxItem(szText, dwColour, 0.0f, 0.0f, fWidth, kRowHeight, 0, kRowBackground, 1, 0));
    }
}

SControl* Control(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}
SListBox* ListControl(KXFieldScene& rScene, int32_t nId) {
    // Null both for an unknown id and for a control of another type, which AddRow accepts.
    return dynamic_cast<SListBox*>(Control(rScene, nId));
}
void ShowControl(KXFieldScene& rScene, int32_t nId, int32_t nVisible) {
    if (SControl* p = Control(rScene, nId)) {
        p->SetVisible(nVisible);
    }
}

// The character with an id, only when the object under it really is one.
KXHuman* CharacterById(int32_t nId) {
    // Id 0 stands for no character and is never looked up.
    if (g_pObjectManager == nullptr || nId == 0) {
        return nullptr;
    }
    return dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(nId));
}

// Finds a member's row by the id in m_nOwnerValue1. When there is none, pnIndex is left unwritten,
// so callers set it beforehand.
SListBoxPartyItem* PartyRow(SListBox* pList, int32_t nMemberId, int32_t* pnIndex = nullptr) {
    if (pList == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        auto* pRow = dynamic_cast<SListBoxPartyItem*>(pList->GetItem(i));
        if (pRow != nullptr && pRow->m_nOwnerValue1 == nMemberId) {
            if (pnIndex != nullptr) {
                *pnIndex = i;
            }
            return pRow;
        }
    }
    return nullptr;
}

// Shows a line only for a party member who is not present as a character. The message carries just
// an id, so the name is taken from the member's row; without a row the line is dropped.
void AddPartyChat(KXFieldScene& rScene, int32_t nSpeaker, const char* szText) {
    if (rScene.m_pPartyList == nullptr || rScene.m_pPartyList->GetItemCount() == 0 || CharacterById(nSpeaker)) {
        return;
    }
    SListBoxPartyItem* pRow = PartyRow(rScene.m_pPartyList, nSpeaker);
    if (pRow == nullptr) {
        return;
    }
    char szLine[kLineBytes];
    FormatDataText(szLine, sizeof(szLine), nullptr, "[%s]> %s", pRow->GetText(), szText);
    AddRow(rScene.m_pChatList, szLine, kPartyChatColour, kTextRowWidth);
    rScene.m_nLastChatTime = GetGameTimeNow();
}

bool ButtonShows(KXFieldScene& rScene, int32_t nId) {
    auto* pButton = dynamic_cast<SButton*>(Control(rScene, nId));
    // A missing button counts as switched on, so lines are not hidden for lack of a control.
    return pButton == nullptr || pButton->m_bSelected != 0;
}

// Wall-clock time of the player's computer, for the stamps in the notice list; the chat timers use
// the game clock instead.
void LocalClock(int* pnHour, int* pnMinute, int* pnSecond) {
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    *pnHour = now.wHour;
    *pnMinute = now.wMinute;
    *pnSecond = now.wSecond;
}

void ShowNoticeWindow(KXFieldScene& rScene) {
    ShowControl(rScene, kNoticeWindowId, 1);
}

bool InBattleCell(const KXHuman& rHuman) {
    // A block of two by two cells: 8 and 9 in the first coordinate, 15 and 16 in the second.
    static constexpr int32_t kCells[4][2] = {{8, 15}, {8, 16}, {9, 15}, {9, 16}};
    for (const auto& c : kCells) {
        if (IsInFieldCell(rHuman.m_fX, rHuman.m_fZ, c[0], c[1])) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace chatmsg {

// Reads the channel from the leading mark. nSkip is how many bytes of mark the caller leaves out:
// "--hi" gives 0xFF00FFFF and 2, so "hi" is shown. A text without a mark keeps the defaults of
// ChatLineStyle.
ChatLineStyle StyleChatCommand(const char* szText, int16_t nKind, bool bWhisperShown, bool bGuildShown,
                               int32_t nPartyRows) {
    ChatLineStyle s;
    const char c0 = szText[0];
    // The second byte is read only if the first is not the terminator, so an empty text is not
    // read past its end.
    const char c1 = c0 != '\0' ? szText[1] : '\0';
    if (c0 == '-') {
        s.bHidden = !bWhisperShown;
        s.dwColour = c1 == '-' ? 0xFF00FFFF : 0xFFAAFFFF;
        s.nSkip = c1 == '-' ? 2 : 1;
    } else if (nKind == 7) {
        s.dwColour = 0xFF00FFFF;
    } else if (c0 == '=') {
        // With one row or none in the party list the "=" stays visible and the default colour
        // applies.
        if (nPartyRows > 1) {
            s.dwColour = 0xFFFF99FF;
            s.nSkip = 1;
        }
    } else if (c0 == '@') {
        s.bHidden = !bGuildShown;
        s.dwColour = c1 == '@' ? 0xF0F60AFF : 0xFF00AAFF;
        s.nSkip = c1 == '@' ? 2 : 1;
    } else if (c0 == '!') {
        s.bNotice = true;
        s.nSkip = 1;
    }
    return s;
}

void ResolveServerText(int16_t nNumber, char* szOut, size_t uCapacity) {
    // Widened before adding, so no 16-bit number can overflow. Numbers -1000 to 999 reach entries
    // 0 to 1999: 5 reads entry 1005, while 1500 would be 2500 and falls back to entry 0.
    const int32_t nEntry = int32_t(nNumber) + 1000;
    const char* szText = GetStringById(nEntry >= 0 && nEntry < 2000 ? nEntry : 0, "");
    if (szText == nullptr || szText[0] == '\0') {
        // An entry without text shows the number itself, so the line is not blank.
        std::snprintf(szOut, uCapacity, "%d", int(nNumber));
        return;
    }
    // The table text is passed as an argument, not as the format, so a percent sign in it is
    // printed as it is.
    std::snprintf(szOut, uCapacity, "%s", szText);
}

} // namespace chatmsg

int32_t KXFieldScene::OnReceiveServerTextId(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kServerTextIdBytes)) {
        return 0;
    }
    // Kinds other than 1 are ignored. Only numbers are read from this message, so it needs no copy
    // and no terminator.
    if (static_cast<int8_t>(pMessage[kServerTextKind]) != 1) {
        return 0;
    }
    char szText[kLineBytes];
    ResolveServerText(I16(pMessage, kServerTextNumber), szText, sizeof(szText));
    AddPartyChat(*this, GetMsgId(pMessage), szText);
    return 0;
}

int32_t KXFieldScene::OnReceiveChatSay(const uint8_t* pMessage) {
    uint8_t p[kChatSayBytes];
    if (!CopyWhole(p, pMessage)) {
        return 0;
    }
    // Both of the last two bytes are cleared, so the text is at most kSayTextWidth - 2 bytes long.
    p[kSayText + kSayTextWidth - 2] = 0;
    p[kSayText + kSayTextWidth - 1] = 0;
    AddPartyChat(*this, GetMsgId(p), Text(p, kSayText));
    return 0;
}

// Returns 0 when the speaker is a known character, with nothing shown here, and 1 in all other
// cases, including a short message and a hidden line.
int32_t KXFieldScene::OnReceiveChatCommand(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kChatCommandBytes)) {
        return 1;
    }
    if (CharacterById(GetMsgId(pMessage)) != nullptr) {
        return 0;
    }
    uint8_t p[kChatCommandBytes];
    CopyMessage(p, pMessage);
    p[kCommandName + kCommandNameWidth - 1] = 0;
    p[kCommandText + kCommandTextWidth - 2] = 0;
    p[kCommandText + kCommandTextWidth - 1] = 0;
    const char* szName = Text(p, kCommandName);
    const char* szText = Text(p, kCommandText);
    // The buttons' state is read as the line arrives. A line hidden now is dropped, and switching
    // the button on later does not bring it back.
    const ChatLineStyle s = StyleChatCommand(szText, I16(p, kCommandKind), ButtonShows(*this, kWhisperButtonId),
                                             ButtonShows(*this, kGuildButtonId),
                                             m_pPartyList != nullptr ? m_pPartyList->GetItemCount() : 0);
    // A notice goes to its own list as a blank row, a row with sender and time, and the text
    // without its "!". It returns before the chat list and m_nLastChatTime are touched.
    if (s.bNotice) {
        SListBox* pNotices = ListControl(*this, chatmsg::kNoticeListId);
        AddRow(pNotices, " ", kWhite, kTextRowWidth);
        char szFrom[kLineBytes];
        FormatStringById(szFrom, sizeof(szFrom), 226, "%s", szName);
        int nHour = 0, nMinute = 0, nSecond = 0;
        LocalClock(&nHour, &nMinute, &nSecond);
        char szStamp[kLineBytes];
        FormatDataText(szStamp, sizeof(szStamp), nullptr, "%s [%02d:%02d:%02d]", szFrom, nHour, nMinute, nSecond);
        AddRow(pNotices, szStamp, kWhite, kTextRowWidth);
        AddRow(pNotices, szText + 1, chatmsg::kNoticeTextColour, kTextRowWidth);
        ShowNoticeWindow(*this);
        NoteAuctionNotice(p);
        return 1;
    }
    if (s.bHidden) {
        return 1;
    }
    const int nTextLength = int(std::strlen(szText));
    char szLine[kLineBytes];
    // The full name counts here although the row prints at most 15 bytes of it. A name of 10 with
    // a text of 42 reaches 52 and comes this way, yet makes a single row, since 42 is not above
    // 43.
    if (int(std::strlen(szName)) + nTextLength >= kSplitSum) {
        const int nCut = CanCutTextAt(szText, kSplitCut) != 0 ? kSplitCut + 1 : kSplitCut;
        // Zeroed, so the copied part is terminated without a further step. The smaller length
        // below keeps the copy within a text shorter than the cut.
        char szFirst[kCommandTextWidth] = {};
        std::memcpy(szFirst, szText, size_t(std::min(nCut, nTextLength)));
        // The mark is skipped in the first row only. The cut is counted from the start of the
        // text, mark included, so the second row needs no adjustment.
        FormatDataText(szLine, sizeof(szLine), nullptr, "[%.15s]> %s", szName, szFirst + s.nSkip);
        AddRow(m_pChatList, szLine, s.dwColour, kCommandRowWidth);
        if (nTextLength > kSplitCut + 1) {
            // Set before the second row is added, so that this row is the one treated as a
            // continuation.
            FlagChatLinkContinuation();
            AddRow(m_pChatList, szText + nCut, s.dwColour, kCommandRowWidth);
        }
    } else {
        FormatDataText(szLine, sizeof(szLine), nullptr, "[%.15s]> %s", szName, szText + s.nSkip);
        AddRow(m_pChatList, szLine, s.dwColour, kCommandRowWidth);
    }
    m_nLastChatTime = GetGameTimeNow();
    return 1;
}

// Handles a kill in two halves: gains, hunt count and effect for the killer, then the death of the
// victim. Either character may be unknown here, so the halves are tested separately. The part
// after that concerns the own character's death alone.
int32_t KXFieldScene::OnReceiveKillNotice(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kKillNoticeBytes)) {
        return 1;
    }
    const int32_t nCp = I32(pMessage, kKillCp);
    const int32_t nVictimId = GetMsgU16(pMessage, kKillVictim);
    const int32_t nKillerId = GetMsgU16(pMessage, kKillKiller);
    int64_t nExperience = 0;
    // Copied bytewise because the 64-bit value may lie at an unaligned place in the message.
    std::memcpy(&nExperience, pMessage + kKillExperience, sizeof(nExperience));

    KXHuman* pKiller = CharacterById(nKillerId);
    const bool bOwnKiller = pKiller != nullptr && pKiller == m_pMyHuman;
    // Gains are shown for kills by the own character and by characters marked as party members, so
    // they depend on the marks the party handlers set.
    if (pKiller != nullptr && (pKiller->m_bPartyMember == 1 || bOwnKiller)) {
        ShowGainTexts(this, nExperience, nCp);
    }
    if (bOwnKiller) {
        HuntStatsAddKill(1, 0);
        // Only the own kill lets go of the hunt target, and only while the automatic hunt is on.
        if (m_bAutoHunt != 0) {
            m_pHuntTarget.Reset();
        }
    }
    if (pKiller != nullptr && GetEffectGroup() != nullptr) {
        GetEffectGroup()->AddChild(new KXEffectCharge(pKiller, 0, 0xFFFFFFFF));
    }
    KXHuman* pVictim = CharacterById(nVictimId);
    if (pVictim != nullptr) {
        // The hit points are set to 0 before Die runs, so the score already shows a dead character
        // at that point.
        pVictim->m_Score.m_nHp = 0;
        pVictim->Die();
    }
    if (pVictim == nullptr || pVictim != m_pMyHuman || g_pObjectManager == nullptr) {
        return 1;
    }
    const CharacterRecord& rOwn = g_pObjectManager->m_OwnCharacter;
    // The killer is logged only if the own inventory holds the log item in one of its slots.
    const bool bLogItem = std::any_of(std::begin(rOwn.m_aInventory), std::end(rOwn.m_aInventory),
                                      [](const ItemSlot& r) { return r.m_nItemCode == kKillLogItemCode; });
    if (!bLogItem) {
        return 1;
    }
    int nHour = 0, nMinute = 0, nSecond = 0;
    LocalClock(&nHour, &nMinute, &nSecond);
    // Stays "?" when the killer is not known as a character here.
    char szKiller[kHumanNameSize + 1] = "?";
    if (pKiller != nullptr) {
        // The precision limits the read to kHumanNameSize bytes, so a name that fills its field
        // without a terminator is still handled.
        std::snprintf(szKiller, sizeof(szKiller), "%.*s", int(kHumanNameSize), pKiller->m_szName);
    }
    char szLine[kLineBytes];
    FormatStringById(szLine, sizeof(szLine), 1946, "[%02d:%02d:%02d] Killer[%s] ", nHour, nMinute, nSecond, szKiller);
    AddRow(ListControl(*this, chatmsg::kNoticeListId), szLine, kWhite, kTextRowWidth);
    ShowNoticeWindow(*this);
    return 1;
}

// Adds the list row and marks the character, each on its own condition: ids 1 to 999 get a row,
// and any id known as a character gets the mark and the map marker. It does not look for an
// existing row; callers remove or clear first. The name in p must already be terminated.
void KXFieldScene::AddPartyMemberRow(const uint8_t* p, float fWidth, int32_t nDimStyle) {
    const int32_t nMemberId = GetMsgU16(p, kRowMemberId);
    const bool bBright = static_cast<int8_t>(p[kRowBright]) != 0;
    const uint32_t dwColour = bBright ? kWhite : kDimRowColour;
    if (nMemberId >= 1 && nMemberId <= 999 && m_pPartyList != nullptr) {
        auto* pRow = new SListBoxPartyItem(Text(p, kRowName), dwColour, 0.0f, 0.0f, fWidth, 20.0f, nMemberId,
                                           static_cast<int8_t>(p[kRowIcon]), I16(p, kRowLevel), I16(p, kRowHp),
                                           I16(p, kRowHpMax));
        // A bright row keeps the list's normal style. A dim one is given nDimStyle and flagged as
        // having a style of its own.
        if (!bBright) {
            pRow->SetTextStyle(nDimStyle);
            pRow->m_bOwnStyle = 1;
        }
        m_pPartyList->AddItem(pRow);
    }
    if (KXHuman* pMember = CharacterById(nMemberId)) {
        pMember->m_bPartyMember = 1;
        pMember->SetMinimapMarker(kPartyMarkerColour);
    }
}

int32_t KXFieldScene::OnReceivePartyMemberRow(const uint8_t* pMessage) {
    uint8_t p[kPartyRowBytes];
    if (!CopyWhole(p, pMessage)) {
        return 1;
    }
    p[kRowName + kRowNameWidth - 1] = 0;
    const int32_t nMemberId = GetMsgU16(p, kRowMemberId);
    if (nMemberId == 0) {
        return 1;
    }
    int32_t nIndex = -1;
    // The old row is removed before the new one is added, so repeated messages for a member update
    // the row instead of doubling it.
    if (PartyRow(m_pPartyList, nMemberId, &nIndex) != nullptr) {
        m_pPartyList->RemoveItemAt(nIndex);
    }
    AddPartyMemberRow(p, 114.0f, 2);
    // The window is toggled only while hidden; toggling an open one would close it.
    if (nMemberId <= 999 && m_pPartyWindow != nullptr && m_pPartyWindow->IsVisible() == 0) {
        TogglePartyWindow();
    }
    return 1;
}

// Starts a party list afresh with the member in the message as its first row. What follows depends
// on m_bPartyJoinPending: a pending join answers with a request to that member, otherwise a second
// text is shown and the kPartyHideIds controls are hidden.
int32_t KXFieldScene::OnReceivePartyStart(const uint8_t* pMessage) {
    uint8_t p[kPartyRowBytes];
    if (!CopyWhole(p, pMessage)) {
        return 1;
    }
    p[kRowName + kRowNameWidth - 1] = 0;
    const char* szName = Text(p, kRowName);
    const int32_t nMemberId = GetMsgU16(p, kRowMemberId);
    // Rows of an earlier party are dropped before the new first row goes in.
    if (m_pPartyList != nullptr && m_pPartyList->GetItemCount() > 0) {
        m_pPartyList->ClearItems();
    }
    AddPartyMemberRow(p, 104.0f, 1);
    if (m_pPartyWindow != nullptr) {
        m_pPartyWindow->SetVisible(1);
    }
    if (m_pPartyWindowButton != nullptr) {
        m_pPartyWindowButton->SetSelected(0);
    }
    if (m_pPartyWindow != nullptr && m_pPartyWindow->IsVisible() == 0) {
        TogglePartyWindow();
    }
    char szLine[kLineBytes];
    FormatStringById(szLine, sizeof(szLine), 62, "%s", szName);
    AddRow(m_pChatList, szLine, kPartyTextColour, kTextRowWidth);
    if (m_bPartyJoinPending != 0) {
        // Built by hand: size at 0, then type and own id in the header, the member's id at 12 and
        // the name at 14. The name field takes 16 bytes with its terminator, so up to 15 are sent.
        uint8_t aRequest[kMemberRequestBytes] = {};
        SetMsgU16(aRequest, 0, uint16_t(kMemberRequestBytes));
        SetMsgType(aRequest, kMemberRequestType);
        SetMsgId(aRequest, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
        SetMsgU16(aRequest, 12, uint16_t(nMemberId));
        std::snprintf(reinterpret_cast<char*>(aRequest + 14), 16, "%s", szName);
        SendGameMessage(aRequest, int(kMemberRequestBytes));
        if (KXHuman* pMember = CharacterById(nMemberId)) {
            pMember->m_bPartyMember = 1;
        }
    } else {
        FormatStringById(szLine, sizeof(szLine), 63, "%s", szName);
        AddRow(m_pChatList, szLine, kPartyTextColour, kTextRowWidth);
        for (int32_t nId : kPartyHideIds) {
            ShowControl(*this, nId, 0);
        }
    }
    m_nLastChatTime = GetGameTimeNow();
    PlaySoundById(kNoticeSound, 0, 0);
    return 1;
}

// Takes back the party mark. A character of team 1 or 2 inside the battle cells gets its team's
// marker in place of the party one; anyone else loses the map dot.
void KXFieldScene::UnmarkPartyMember(int32_t nMemberId) {
    KXHuman* pMember = CharacterById(nMemberId);
    if (pMember == nullptr) {
        return;
    }
    pMember->m_bPartyMember = 0;
    if (InBattleCell(*pMember) && (pMember->m_cTeam == 1 || pMember->m_cTeam == 2)) {
        pMember->SetMinimapMarker(pMember->m_cTeam == 1 ? kTeamOneMarkerColour : kTeamTwoMarkerColour);
    } else {
        // Deleting a null dot does nothing, so no test is needed. The reference is reset straight
        // after, so that the character does not keep pointing at the deleted dot.
        delete pMember->m_pMinimapDot.Get();
        pMember->m_pMinimapDot.Reset();
    }
}

// A member id removes that one member; id 0 ends the whole party.
int32_t KXFieldScene::OnReceivePartyMemberLeft(const uint8_t* pMessage) {
    if (m_pPartyList == nullptr) {
        return 0;
    }
    if (!CheckMessageSize(pMessage, kMemberLeftBytes)) {
        return 1;
    }
    const int32_t nMemberId = I32(pMessage, kLeftMemberId);
    if (nMemberId != 0) {
        int32_t nIndex = -1;
        if (PartyRow(m_pPartyList, nMemberId, &nIndex) != nullptr) {
            // Runs only when the id has a row, so a message about someone outside the list does
            // not disturb that character's markers.
            UnmarkPartyMember(nMemberId);
            m_pPartyList->RemoveItemAt(nIndex);
        }
    } else {
        if (m_pMyHuman != nullptr) {
            m_pMyHuman->m_bPartyMember = 0;
        }
        // The marks must go before the rows do, because the members' ids are stored in the rows.
        for (int32_t i = 0; i < m_pPartyList->GetItemCount(); ++i) {
            if (auto* pRow = dynamic_cast<SListBoxPartyItem*>(m_pPartyList->GetItem(i))) {
                UnmarkPartyMember(pRow->m_nOwnerValue1);
            }
        }
        m_pPartyList->ClearItems();
    }
    // A party of one is no party: if two rows were there and one member left, the last row is
    // cleared too and the own mark is removed.
    if (m_pPartyList->GetItemCount() == 1) {
        m_pPartyList->ClearItems();
        if (m_pMyHuman != nullptr) {
            m_pMyHuman->m_bPartyMember = 0;
        }
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveGuildInvite(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kGuildInviteBytes)) {
        return 1;
    }
    // The whole message is kept in the scene, so the names and the value stay available after this
    // handler returns. kGuildInviteBytes must cover the size of the member, as the copy takes the
    // member's full size.
    std::memcpy(m_abyGuildInvite, pMessage, sizeof(m_abyGuildInvite));
    m_abyGuildInvite[kInviteInviter + kInviteNameWidth - 1] = 0;
    m_abyGuildInvite[kInviteGuild + kInviteNameWidth - 1] = 0;
    FormatStringById(m_aszGuildInviteLines[0], sizeof(m_aszGuildInviteLines[0]), 1994, "%s invites you to a guild.",
                     Text(m_abyGuildInvite, kInviteInviter));
    FormatStringById(m_aszGuildInviteLines[1], sizeof(m_aszGuildInviteLines[1]), 1995, "[%s] Do you want to join?",
                     Text(m_abyGuildInvite, kInviteGuild));
    SMessageBox* pBox = GetConfirmBox();
    // Without a confirm box the invitation stays stored, but no question is put.
    if (pBox == nullptr) {
        return 1;
    }
    pBox->Ask(m_aszGuildInviteLines[0], kGuildInviteRequestCode, m_aszGuildInviteLines[1]);
    // The value from the invitation travels with the request, next to the code that tells which
    // question was answered.
    pBox->m_nRequestArgument = I32(m_abyGuildInvite, kInviteValue);
    pBox->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldNotice397(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kHeaderOnlyBytes)) {
        return 1;
    }
    SMessageBox* pBox = GetConfirmBox();
    // A box already open keeps its question; this notice is then dropped, not queued.
    if (pBox == nullptr || pBox->IsVisible() != 0) {
        return 1;
    }
    pBox->Ask(GetStringById(407, ""), 60, nullptr);
    pBox->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldText946(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kFieldTextBytes)) {
        return 1;
    }
    // One byte less than the member is copied, which leaves the last for the terminator. The
    // message must hold that many bytes after kFieldText.
    std::memcpy(m_szFieldText, pMessage + kFieldText, sizeof(m_szFieldText) - 1);
    m_szFieldText[sizeof(m_szFieldText) - 1] = '\0';
    ShowControl(*this, kFieldTextWindowId, 1);
    return 1;
}

int32_t KXFieldScene::OnReceiveWindowHide947(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kHeaderOnlyBytes)) {
        return 1;
    }
    // Hides the window that message 946 opens. The text in m_szFieldText is left as it was.
    ShowControl(*this, kFieldTextWindowId, 0);
    return 1;
}

int32_t KXFieldScene::OnReceiveQuizQuestion(const uint8_t* pMessage) {
    uint8_t p[kQuizQuestionBytes];
    if (!CopyWhole(p, pMessage)) {
        return 1;
    }
    p[kQuizQuestion + kQuizQuestionWidth - 1] = 0;
    for (int i = 0; i < kQuizAnswers; ++i) {
        // The answers lie side by side at a fixed width, so answer 0 ends at kQuizAnswer +
        // kQuizAnswerWidth - 1 and the next starts one byte later. Without the terminator an
        // answer could run on into its neighbour.
        p[kQuizAnswer + size_t(i) * kQuizAnswerWidth + kQuizAnswerWidth - 1] = 0;
    }
    if (m_pQuizQuestion != nullptr) {
        m_pQuizQuestion->SetText(Text(p, kQuizQuestion), 0);
    }
    for (int i = 0; i < kQuizAnswers; ++i) {
        // Controls are tested one by one, so a missing answer control does not keep the others or
        // the window from being filled.
        if (m_apQuizAnswers[i] != nullptr) {
            m_apQuizAnswers[i]->SetText(Text(p, kQuizAnswer + size_t(i) * kQuizAnswerWidth));
        }
    }
    if (m_pQuizWindow != nullptr) {
        m_pQuizWindow->SetVisible(1);
    }
    return 1;
}

// Kind 10 stores the texts as news lines and shows nothing at once. The other kinds show them
// right away, in the system list and in the announcement panel, and need that panel to exist.
int32_t KXFieldScene::OnReceiveFieldList1969(const uint8_t* pMessage) {
    uint8_t p[kFieldListBytes];
    if (!CopyWhole(p, pMessage)) {
        return 1;
    }
    for (int i = 0; i < kNewsLines; ++i) {
        p[kListTexts + size_t(i) * kListTextWidth + kListTextWidth - 1] = 0;
    }
    const int16_t nKind = I16(p, kListKind);
    if (nKind == 10) {
        for (int i = 0; i < kNewsLines; ++i) {
            std::memcpy(m_aNewsLines[i], p + kListTexts + size_t(i) * kListTextWidth, kNewsLineBytes);
        }
        // The flag and the time of the last news go back to zero along with the new texts, so
        // nothing is carried over from the previous ones.
        m_bNewsLinesFlag = 0;
        m_nLastNewsTime = 0;
        return 1;
    }
    if (m_pAnnouncePanel == nullptr) {
        return 1;
    }
    // Kind 0 takes title 260 and kind 1 title 259. Any other kind leaves the title that is already
    // there.
    if ((nKind == 0 || nKind == 1) && m_apPanel880Controls[4] != nullptr) {
        if (auto* pTitle = dynamic_cast<SText*>(m_apPanel880Controls[4])) {
            pTitle->SetText(GetStringById(nKind == 0 ? 260 : 259, ""), 0);
        }
    }
    SListBox* pSystem = ListControl(*this, kSystemListId);
    for (int i = 0; i < kNewsLines; ++i) {
        const char* szText = Text(p, kListTexts + size_t(i) * kListTextWidth);
        AddRow(pSystem, szText, kPartyTextColour, kTextRowWidth);
        // The cast gives null for a missing control as well as for one of another type, so the
        // text still reaches the system list when the panel has no row for it.
        if (auto* pRow = dynamic_cast<SText*>(m_apPanel880Controls[i])) {
            pRow->SetText(szText, 0);
        }
    }
    // The panel's own clock: the news repetition keeps its three-minute beat.
    m_nAnnounceTime = GetGameTimeNow();
    m_pAnnouncePanel->SetVisible(1);
    PlaySoundById(kNoticeSound, 0, 0);
    return 1;
}
