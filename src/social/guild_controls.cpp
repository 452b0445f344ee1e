// The Guild Panel's buttons, its answers from the shared text-entry box and its confirm boxes.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "characters/kx_human_item_msgs.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/guild_panel_state.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_message_box.h"

namespace {

// Turns clicks on the guild panel, text from the shared entry box and accepted questions into
// guild requests and chat commands. A click in OnGuildControl acts at once, opens a prompt or asks
// a question; typed text comes in through OnGuildTextInput, and questions are carried out in
// OnGuildConfirm by their box code. What a question is about, such as the name to kick or the gold
// to donate, waits in g_GuildPanelState between asking and confirming.
constexpr int32_t kBoxLeave = 61340, kBoxKick = 61341, kBoxClearNotice = 61342, kBoxDonate = 61343, kBoxApprove = 61344,
                  kBoxRejectAll = 61345;
constexpr int32_t kCommunityWindowId = 640;

// Without an object manager the result is 0, so AskDonation then turns down each amount that
// passes its minimum check.
int64_t OwnGold() {
    return g_pObjectManager != nullptr ? GetRecordGold(g_pObjectManager->m_OwnCharacter) : 0;
}

// OnGuildConfirm switches on the code given here, so a new question needs its own case there.
// Without a confirm box nothing is asked, and so nothing is sent.
void Ask(KXFieldScene& r, const char* szText, int32_t nCode) {
    if (SMessageBox* pBox = r.GetConfirmBox()) {
        pBox->Ask(szText, nCode, nullptr);
        pBox->SetVisible(1);
    }
}

// The stored notice, terminated inside its 96 bytes.
void StoredNotice(char (&sz)[97]) {
    std::memcpy(sz, g_GuildPanelState.abyInfo + guildinfo::kNotice, guildinfo::kNoticeBytes);
    // Index 96 is the extra byte of the 97-byte buffer, so a notice field with no zero in it still
    // ends here.
    sz[96] = 0;
}

// Checks the typed amount and asks for confirmation; the sending is left to OnGuildConfirm. nUnit
// is the gold price of one point and must be at least 1 because the amount is divided by it; both
// callers in OnGuildTextInput see to that.
void AskDonation(KXFieldScene& r, const char* szText, int64_t nUnit, bool bFame) {
    GuildPanelState& st = g_GuildPanelState;
    const int64_t nAmount = ParseGoldAmount(szText);
    char sz[256];
    if (nAmount < nUnit) {
        const char* szDefault = "Enter at least %s gold";
        FormatDataText(sz, sizeof(sz), GetStringById(2912, szDefault), szDefault, FormatGoldText(nUnit).sz);
        r.ShowGuildMessage(sz);
        return;
    }
    if (nAmount > OwnGold()) {
        r.ShowGuildMessage(GetStringById(2913, "Not enough gold"));
        return;
    }
    // Integer division drops the remainder: at 1000 gold per point, a typed 2500 becomes 2 * 1000
    // = 2000 gold and the question names 2 points. The check against the own gold used the larger
    // typed amount, so it covers the rounded one too.
    st.nPendingDonation = nAmount / nUnit * nUnit;
    // Both kinds of donation share kBoxDonate, so this flag is what tells OnGuildConfirm which one
    // was meant.
    st.bDonateFame = bFame ? 1 : 0;
    const char* szDefault =
        bFame ? "Donate %s gold for %s guild fame?" : "Donate %s gold to the guild for %s guild experience?";
    FormatDataText(sz, sizeof(sz), GetStringById(bFame ? 2244 : 2905, szDefault), szDefault,
                   FormatGoldText(st.nPendingDonation).sz, FormatGoldText(nAmount / nUnit).sz);
    Ask(r, sz, kBoxDonate);
}

} // namespace

// The result is 1 for an unknown id and for a closed window too; only ids passed on to
// OnGuildBrowseControl return what that method returns.
int32_t KXFieldScene::OnGuildControl(int32_t nId) {
    GuildPanelState& st = g_GuildPanelState;
    if (m_pGuildWindow == nullptr) {
        return 1;
    }
    // The row ids 61310 to 61321 are shared by the pages. On the members page they pick a member
    // to kick, on the others they belong to the browse handler, so this test has to come before
    // the switch.
    if ((nId >= 62300 && nId <= 62379) || (nId >= 61310 && nId <= 61321 && st.nBrowseMode != kGuildPageMembers)) {
        return OnGuildBrowseControl(nId);
    }
    char sz[256];
    switch (nId) {
    case 61301:
    case 61308:
        CloseGuildWindow();
        break;
    case 61302:
    case 61303:
        m_nGuildPageIndex += nId == 61302 ? -1 : 1;
        RefreshGuildWindow();
        break;
    case 61304:
        OpenGuildPrompt(kGuildInputInvite, GetStringById(2900, "Name of the character to invite"), 15, "");
        break;
    case 61305: {
        char szNotice[97];
        StoredNotice(szNotice);
        OpenGuildPrompt(kGuildInputNotice, GetStringById(2901, "Guild notice (empty = clear the notice)"), 80,
                        szNotice);
        break;
    }
    case 61306:
        // Rank 9 is the guild leader. Only the wording differs: both questions use kBoxLeave and
        // end in the same command.
        Ask(*this,
            GuildInfoI32(guildinfo::kOwnRank) == 9
                ? GetStringById(2533, "You are the guild leader. The leadership goes to the first online "
                                      "sub-leader. Leave the guild?")
                : GetStringById(2205, "Leave the guild?"),
            kBoxLeave);
        break;
    case 61322:
        if (HasGuildLevelInfo()) {
            const char* szDefault = "Gold to donate (%s gold = 1 guild experience)";
            FormatDataText(sz, sizeof(sz), GetStringById(2904, szDefault), szDefault,
                           FormatGoldText(GuildRecordI32(guildrecord::kGoldPerPoint)).sz);
            OpenGuildPrompt(kGuildInputDonate, sz, 10, "");
        }
        break;
    case 61323:
        // The skills view opens only when the level info is there, but it closes without it, since
        // a set flag gives 0 either way. The page index goes back to 0 because both views use the
        // same one.
        st.bSkillsView = st.bSkillsView == 0 && HasGuildLevelInfo() ? 1 : 0;
        m_nGuildPageIndex = 0;
        RefreshGuildWindow();
        break;
    case 61324:
        // With a price below 1 there is no rate to offer, so no prompt opens. OnGuildTextInput
        // tests the price again when the text arrives, as it reads the value anew.
        if (HasGuildLevelInfo() && GuildValuesI32(guildstatus::kGoldPerFame) >= 1) {
            const char* szDefault = "Gold to donate (%s gold = 1 guild fame)";
            FormatDataText(sz, sizeof(sz), GetStringById(2243, szDefault), szDefault,
                           FormatGoldText(GuildValuesI32(guildstatus::kGoldPerFame)).sz);
            OpenGuildPrompt(kGuildInputDonateFame, sz, 10, "");
        }
        break;
    case 61330:
        if (m_pControlContainer != nullptr) {
            if (SControl* p = m_pControlContainer->FindControl(kCommunityWindowId)) {
                p->SetVisible(0);
            }
        }
        m_pMenuTarget = nullptr;
        SendGuildPanelRequest(0, nullptr, nullptr);
        break;
    default:
        if (nId >= 61310 && nId <= 61321) {
            // Page and row give the place in the shown list: id 61312 on page index 2 is 2 *
            // kGuildRows + 2. The 64-bit product cannot overflow, and an empty row past the end of
            // the list leaves without a question.
            const int64_t nIndex = int64_t(m_nGuildPageIndex) * kGuildRows + (nId - 61310);
            if (st.bSkillsView != 0 || nIndex < 0 || nIndex >= int64_t(st.members.vShown.size())) {
                break;
            }
            // The name is kept, not the index, so a list that changes before the answer cannot
            // turn the kick on another member.
            CopyGuildName(st.szPendingKick, st.members.vShown[size_t(nIndex)].m_szName);
            const char* szDefault = "Kick %s from the guild?";
            FormatDataText(sz, sizeof(sz), GetStringById(2206, szDefault), szDefault, st.szPendingKick);
            Ask(*this, sz, kBoxKick);
        }
        break;
    }
    return 1;
}

// Returns false only when the pending code is not a guild prompt; after that the text counts as
// used, even if nothing comes of it. The range test relies on the guild input codes lying
// together, with invite as the lowest and the fame donation as the highest.
bool KXFieldScene::OnGuildTextInput(const char* szText) {
    GuildPanelState& st = g_GuildPanelState;
    const int32_t nCode = m_nPendingInputCode;
    if (nCode < kGuildInputInvite || nCode > kGuildInputDonateFame) {
        return false;
    }
    // Cleared before anything acts on the text, so one prompt cannot be answered twice.
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
        if (SControl* pBox = m_pControlContainer->FindControl(65885)) {
            pBox->SetVisible(0);
        }
    }
    // If the guild window was closed while the player typed, the text is taken but dropped.
    if (m_pGuildWindow == nullptr || m_pGuildWindow->IsVisible() == 0) {
        return true;
    }
    const char* szSafe = szText != nullptr ? szText : "";
    switch (nCode) {
    case kGuildInputInvite:
        if (szSafe[0] != 0) {
            m_dwLastGuildPanelRequestTime = 0;
            SendGuildPanelRequest(1, szSafe, nullptr);
        }
        break;
    case kGuildInputNotice:
        if (szSafe[0] != 0) {
            m_dwLastGuildPanelRequestTime = 0;
            SendGuildPanelRequest(3, nullptr, szSafe);
            // The local copy changes at once, so the refreshed panel shows the new notice without
            // waiting for an answer. Zeroing first removes the tail of a longer old notice, and
            // the limit of 95 bytes keeps a zero at the end of the field.
            std::memset(st.abyInfo + guildinfo::kNotice, 0, guildinfo::kNoticeBytes);
            std::memcpy(st.abyInfo + guildinfo::kNotice, szSafe, strnlen(szSafe, 95));
            RefreshGuildWindow();
        } else if (st.abyInfo[guildinfo::kNotice] != 0) {
            // An empty text means clearing the notice, which is asked first. If no notice is
            // stored, nothing happens.
            Ask(*this, GetStringById(2902, "Clear the guild notice?"), kBoxClearNotice);
        }
        break;
    case kGuildInputDonate: {
        int64_t nUnit = GuildRecordI32(guildrecord::kGoldPerPoint);
        // AskDonation divides by the unit, so a missing price counts as 1 gold per point here. The
        // fame case gives up instead.
        if (nUnit < 1) {
            nUnit = 1;
        }
        st.bDonateFame = 0;
        AskDonation(*this, szSafe, nUnit, false);
        break;
    }
    case kGuildInputDonateFame: {
        const int64_t nUnit = GuildValuesI32(guildstatus::kGoldPerFame);
        if (nUnit >= 1) {
            AskDonation(*this, szSafe, nUnit, true);
        }
        break;
    }
    case kGuildInputNote:
        // An empty note still sends the application; only a missing guild id stops it. The id is
        // cleared either way, so it cannot serve a later note.
        if (st.nPendingApplyGuildId > 0) {
            st.dwLastBrowseRequestTime = 0;
            SendGuildRequest(1, st.nPendingApplyGuildId, nullptr, szSafe);
        }
        st.nPendingApplyGuildId = 0;
        break;
    default:
        break;
    }
    return true;
}

void KXFieldScene::OnGuildConfirm(int32_t nCode) {
    GuildPanelState& st = g_GuildPanelState;
    switch (nCode) {
    case kBoxLeave:
        SendGuildChatCommand("guildleave", nullptr);
        CloseGuildWindow();
        break;
    case kBoxKick:
        // The stored name is emptied after use, so confirming again sends nothing. The donation
        // and approval cases work the same way.
        if (st.szPendingKick[0] != 0) {
            m_dwLastGuildPanelRequestTime = 0;
            SendGuildPanelRequest(2, st.szPendingKick, nullptr);
        }
        st.szPendingKick[0] = 0;
        break;
    case kBoxClearNotice:
        m_dwLastGuildPanelRequestTime = 0;
        SendGuildPanelRequest(3, nullptr, "");
        std::memset(st.abyInfo + guildinfo::kNotice, 0, guildinfo::kNoticeBytes);
        RefreshGuildWindow();
        break;
    case kBoxDonate:
        if (st.nPendingDonation > 0) {
            char sz[64];
            // The kind of donation is part of the command text: 2000 gold is sent as "2000" for
            // guild experience and as "fame 2000" for fame.
            std::snprintf(sz, sizeof(sz), st.bDonateFame != 0 ? "fame %" PRId64 : "%" PRId64, st.nPendingDonation);
            SendGuildChatCommand("guilddonate", sz);
        }
        st.nPendingDonation = 0;
        st.bDonateFame = 0;
        break;
    case kBoxApprove:
        if (st.szPendingApprove[0] != 0) {
            st.dwLastBrowseRequestTime = 0;
            SendGuildRequest(4, 0, st.szPendingApprove, nullptr);
        }
        st.szPendingApprove[0] = 0;
        break;
    case kBoxRejectAll:
        st.dwLastBrowseRequestTime = 0;
        SendGuildRequest(6, 0, nullptr, nullptr);
        break;
    default:
        break;
    }
}
