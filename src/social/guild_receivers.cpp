// The Guild Panel's server messages: the guild record (3926), the three paged lists (3927, 4038, 4039),
// the level record (4003), the status (4040) and the values (4046), and the emblem cache drop.
#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "social/guild_panel_state.h"
#include "ui/s_flat_window.h"

namespace {

// Takes the panel's server messages, checks their length, counts and, where they carry one, the
// guild id, and stores them in g_GuildPanelState before redrawing. The info message comes first:
// it sets the own guild id that member and application pages are matched against, and it opens the
// window. Lists arrive in pages that GatherPage collects aside, so the shown list changes only
// when the last page is in. Handlers return 1 whether a message was used or dropped. Length checks
// rest on the 16-bit little-endian size in a message's first two bytes.
uint32_t MessageSize(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
// Checks no bounds, so the message size must have been tested before a field is read.
int32_t I32(const uint8_t* p, size_t uOffset) {
    int32_t n;
    std::memcpy(&n, p + uOffset, 4);
    return n;
}

// Lets handlers store their data while the window is closed and skip the redraw.
bool RootShown(const KXFieldScene& r) {
    return r.m_pGuildWindow != nullptr && r.m_pGuildWindow->IsVisible() != 0;
}

// Done means vShown was just replaced. The handlers stop on both Wait and Dropped, so sorting and
// redrawing happen only for a finished list.
enum class PageStep { Wait, Done, Dropped };

// Page 0 starts a gathering; later pages must rise strictly and stay below the page cap. A repeated, falling
// or stray page drops the gathering and leaves the shown list as it is.
template <typename T>
PageStep GatherPage(GuildPagedList<T>& rList, const uint8_t* pEntries, int32_t nCount, int32_t nPage,
                    int32_t nPageCount, uint16_t wType) {
    // Starting over at page 0 also discards a half-gathered older run, so its entries can't mix
    // with the new ones.
    if (nPage == 0) {
        rList.vGathering.clear();
    } else if (rList.nLastPage < 0 || nPage <= rList.nLastPage || nPage >= kGuildMostPages) {
        WriteLogLine("Guild list %u: page %d after page %d dropped\r\n", unsigned(wType), nPage, rList.nLastPage);
        rList.vGathering.clear();
        rList.nLastPage = -1;
        return PageStep::Dropped;
    }
    rList.nLastPage = nPage;
    for (int32_t i = 0; i < nCount; ++i) {
        T entry;
        // Copied entry by entry because the message bytes have no guaranteed alignment for T.
        std::memcpy(&entry, pEntries + size_t(i) * sizeof(T), sizeof(T));
        rList.vGathering.push_back(entry);
    }
    // With a page count of 3, pages 0 and 1 wait and page 2 finishes. A count of 0 or 1 finishes
    // on page 0. The rising page numbers below 64 also bound the list: at most 64 * 40 = 2560
    // members.
    if (nPage + 1 < nPageCount) {
        return PageStep::Wait;
    }
    rList.vShown = std::move(rList.vGathering);
    // A moved-from vector has an unspecified content; clearing it makes it surely empty for the
    // next run.
    rList.vGathering.clear();
    rList.nLastPage = -1;
    return PageStep::Done;
}

// Overwrites the last byte, so a 16-byte name keeps at most 15 characters and can then be read as
// an ordinary string.
void Terminate(char* pField, size_t uBytes) {
    pField[uBytes - 1] = 0;
}

} // namespace

// Opens the panel, or updates it when it is already open for the same guild. In the second case
// the view and the shown members stay until the new pages are complete.
int32_t KXFieldScene::OnReceiveGuildInfo(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || m_pGuildWindow == nullptr) {
        return 1;
    }
    if (MessageSize(pMessage) < kGuildInfoBytes) {
        WriteLogLine("Guild panel info of %u bytes dropped (needs %u)\r\n", MessageSize(pMessage),
                     unsigned(kGuildInfoBytes));
        return 1;
    }
    if (I32(pMessage, guildinfo::kKind) != 0) {
        return 1;
    }
    const bool bHidden = m_pGuildWindow->IsVisible() == 0;
    // Has to be worked out before the copy below, since GuildOwnGuildId reads the very bytes that
    // are about to be replaced.
    const bool bSame = I32(pMessage, guildinfo::kGuildId) == GuildOwnGuildId() && !bHidden;
    // Remembered for the status message that follows, which may then move a player without a guild
    // to the guild list.
    st.bPanelWasHidden = bHidden ? 1 : 0;
    std::memcpy(st.abyInfo, pMessage, kGuildInfoBytes);
    // Names end inside their fields; the notice is read as 96 bytes and ends after them.
    Terminate(reinterpret_cast<char*>(st.abyInfo + guildinfo::kName), 16);
    Terminate(reinterpret_cast<char*>(st.abyInfo + guildinfo::kAlly), 16);
    // Pages gathered so far belong to an earlier info message; a new run has to begin with page 0.
    st.members.vGathering.clear();
    st.members.nLastPage = -1;
    // For another guild, or a freshly opened window, the old members are removed at once and the
    // panel starts on the first members page.
    if (!bSame) {
        st.members.vShown.clear();
        st.bSkillsView = 0;
        st.nBrowseMode = kGuildPageMembers;
        m_nGuildPageIndex = 0;
    }
    // Makes HasGuildLevelInfo false until a new level record arrives, so old experience figures
    // aren't shown under the new info.
    std::memset(st.abyRecord + guildrecord::kGuildId, 0, 4);
    if (bHidden) {
        PlaceGuildWindow(m_pGuildWindow);
    }
    // Drawn while still hidden, so the window appears with its new content.
    RefreshGuildWindow();
    m_pGuildWindow->SetVisible(1);
    return 1;
}

// The length varies with the entry count: 3 entries need 32 + 3 * 40 = 152 bytes. The count is
// limited to 0..40 before it is used in that sum.
int32_t KXFieldScene::OnReceiveGuildMembers(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || m_pGuildWindow == nullptr) {
        return 1;
    }
    const uint32_t uSize = MessageSize(pMessage);
    if (uSize < kGuildMemberPageHead) {
        WriteLogLine("Guild member page of %u bytes dropped\r\n", uSize);
        return 1;
    }
    const int32_t nCount = I32(pMessage, 28);
    if (nCount < 0 || nCount > kGuildMembersPerPage) {
        return 1;
    }
    if (uSize < kGuildMemberPageHead + size_t(nCount) * sizeof(GuildMemberEntry)) {
        WriteLogLine("Guild member page of %u bytes dropped: %d entries claimed\r\n", uSize, nCount);
        return 1;
    }
    // Pages for another guild are ignored, so the info message must have been handled before its
    // member pages.
    if (I32(pMessage, 12) != GuildOwnGuildId()) {
        return 1;
    }
    if (GatherPage(st.members, pMessage + kGuildMemberPageHead, nCount, I32(pMessage, 16), I32(pMessage, 20),
                   MSG_GuildMemberPage) != PageStep::Done) {
        return 1;
    }
    for (GuildMemberEntry& r : st.members.vShown) {
        Terminate(r.m_szName, sizeof(r.m_szName));
    }
    // Members that compare equal keep the order in which the server sent them.
    std::stable_sort(st.members.vShown.begin(), st.members.vShown.end(), CompareGuildMembers);
    RefreshGuildWindow();
    return 1;
}

// The record is stored even when the window is closed or the guild differs; HasGuildLevelInfo
// decides later whether it may be shown.
int32_t KXFieldScene::OnReceiveGuildRecord(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || m_pGuildWindow == nullptr || MessageSize(pMessage) != kGuildRecordBytes) {
        return 1;
    }
    const int32_t nCount = I32(pMessage, guildrecord::kCount);
    if (nCount < 0 || nCount > kGuildLevelEntries) {
        return 1;
    }
    std::memcpy(st.abyRecord, pMessage, kGuildRecordBytes);
    // Runs over all 16 entries, not only the counted ones, so the whole stored table has
    // terminated texts.
    for (int32_t i = 0; i < kGuildLevelEntries; ++i) {
        uint8_t* pEntry = st.abyRecord + guildrecord::kEntries + size_t(i) * guildrecord::kEntryBytes;
        Terminate(reinterpret_cast<char*>(pEntry + guildrecord::kEntryName), guildrecord::kEntryNameBytes);
        Terminate(reinterpret_cast<char*>(pEntry + guildrecord::kEntryText), guildrecord::kEntryTextBytes);
    }
    if (RootShown(*this) && I32(pMessage, guildrecord::kGuildId) == GuildOwnGuildId()) {
        RefreshGuildWindow();
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveGuildList(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || m_pGuildWindow == nullptr || MessageSize(pMessage) != kGuildListBytes) {
        return 1;
    }
    const int32_t nCount = I32(pMessage, 24);
    if (nCount < 0 || nCount > kGuildListPerPage) {
        return 1;
    }
    if (GatherPage(st.guilds, pMessage + 36, nCount, I32(pMessage, 12), I32(pMessage, 16), MSG_GuildList) !=
        PageStep::Done) {
        return 1;
    }
    for (GuildListEntry& r : st.guilds.vShown) {
        Terminate(r.m_szName, sizeof(r.m_szName));
        Terminate(r.m_szLeader, sizeof(r.m_szLeader));
    }
    // These two come from the page that completes the list; the values in earlier pages aren't
    // read.
    st.nAppliedCount = I32(pMessage, 28);
    st.nApprovingGuildId = I32(pMessage, 32);
    std::stable_sort(st.guilds.vShown.begin(), st.guilds.vShown.end(), CompareGuildListEntries);
    // A list that finishes while another page is open is only stored; it is drawn when the player
    // turns to it.
    if (RootShown(*this) && st.nBrowseMode == kGuildPageList) {
        RefreshGuildWindow();
    }
    return 1;
}

// Works like the guild list, but the page must also name the player's own guild.
int32_t KXFieldScene::OnReceiveGuildApplications(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || m_pGuildWindow == nullptr || MessageSize(pMessage) != kGuildApplicationsBytes) {
        return 1;
    }
    const int32_t nCount = I32(pMessage, 28);
    if (nCount < 0 || nCount > kGuildApplicationsPerPage || I32(pMessage, 12) != GuildOwnGuildId()) {
        return 1;
    }
    if (GatherPage(st.applications, pMessage + 32, nCount, I32(pMessage, 16), I32(pMessage, 20),
                   MSG_GuildApplications) != PageStep::Done) {
        return 1;
    }
    for (GuildApplicationEntry& r : st.applications.vShown) {
        Terminate(r.m_szName, sizeof(r.m_szName));
        Terminate(r.m_szNote, sizeof(r.m_szNote));
    }
    // Writes the list's true length over the count from the status message, so the "Applications
    // (%d)" tab agrees with the list just received.
    const int32_t nSize = int32_t(st.applications.vShown.size());
    std::memcpy(st.abyStatus + guildstatus::kApplications, &nSize, 4);
    // Redraws whichever page is open, because the count appears on the tab row.
    if (RootShown(*this)) {
        RefreshGuildWindow();
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveGuildPanelStatus(const uint8_t* pMessage) {
    GuildPanelState& st = g_GuildPanelState;
    if (pMessage == nullptr || MessageSize(pMessage) != kGuildStatusBytes) {
        return 1;
    }
    // Kind 1 isn't a status at all: it tells the client to drop one guild's cached emblem, and the
    // kept status stays untouched.
    if (I32(pMessage, guildstatus::kKind) == 1) {
        const int32_t nReleased = DropGuildEmblemCache(I32(pMessage, guildstatus::kEmblemGuild), this);
        // Held at 0 or above in case more pictures are released than were counted.
        m_nCachedGuildEmblems = std::max(0, m_nCachedGuildEmblems - nReleased);
        return 1;
    }
    // Only a kind 1 message gives the emblem guild field a meaning, so that field keeps its former
    // value while the rest is replaced.
    uint8_t abyKept[4];
    std::memcpy(abyKept, st.abyStatus + guildstatus::kEmblemGuild, 4);
    std::memcpy(st.abyStatus, pMessage, kGuildStatusBytes);
    std::memcpy(st.abyStatus + guildstatus::kEmblemGuild, abyKept, 4);
    if (!RootShown(*this)) {
        return 1;
    }
    // A player without a guild who has just opened the panel goes straight to the list of all
    // guilds, if browsing is offered and no other page was chosen.
    if (st.bPanelWasHidden != 0 && GuildOwnGuildId() <= 0 && GuildStatusI32(guildstatus::kBrowse) != 0 &&
        st.nBrowseMode == kGuildPageMembers) {
        st.nBrowseMode = kGuildPageList;
        m_nGuildPageIndex = 0;
        // Cleared before sending so that the time of an earlier request can't hold this one back.
        st.dwLastBrowseRequestTime = 0;
        SendGuildRequest(0, 0, nullptr, nullptr);
    }
    // Uses up the mark, so a later status message doesn't pull the player off the members page
    // again.
    st.bPanelWasHidden = 0;
    RefreshGuildWindow();
    return 1;
}

// Carries the member cap, the member count and the gold per fame. It is kept even while the window
// is closed, ready for the next redraw.
int32_t KXFieldScene::OnReceiveGuildPanelValues(const uint8_t* pMessage) {
    if (pMessage == nullptr || MessageSize(pMessage) != kGuildValuesBytes) {
        return 1;
    }
    std::memcpy(g_GuildPanelState.abyValues, pMessage, kGuildValuesBytes);
    if (RootShown(*this)) {
        RefreshGuildWindow();
    }
    return 1;
}
