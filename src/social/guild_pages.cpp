// The Guild Panel's redraw: the tab row, the members page with its guild part, the guild levels view,
// the row buttons and the bottom buttons; the browse pages are drawn by their own file.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "social/guild_page_text.h"
#include "render/sprite_desc.h"
#include "social/guild_panel_state.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Redraws the whole guild window from the kept messages and lists in g_GuildPanelState; nothing is
// drawn piecemeal. RefreshGuildWindow first lets UpdateGuildTabs settle which page may be shown,
// then either hands over to DrawGuildBrowsePage or fills the members page itself. That page has
// two views over the same twelve rows, members or guild levels, chosen by bSkillsView. Handlers
// change the state first and call the redraw afterwards, and the redraw itself corrects a page,
// view or page index that no longer fits the data.
constexpr uint32_t kWhite = 0xFFFFFFFF, kGold = 0xFFFFD700, kBlue = 0xFF9CD8FF, kBrightGreen = 0xFF7CFF7C,
                   kGrey = 0xFFA0A0A0, kDarkGrey = 0xFF808080, kLit = 0xFF9CFF9C;

// Accepts a null control, because the pointers in the panel state are null until the controls are
// made and again after a reset.
void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}
void Caption(SButton* p, const char* sz) {
    if (p != nullptr) {
        p->SetText(sz);
    }
}

// Reads a fixed-size text field that may fill its bytes without a terminating zero: strnlen stops
// at the first zero or at the field's end.
std::string FieldText(const uint8_t* p, size_t uBytes) {
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), uBytes));
}

// Points into the kept record, so the result goes stale when the next record is stored. The index
// must lie in 0..15; entry 15 starts at 36 + 15 * 104 = 1596 and ends exactly at byte 1700.
const uint8_t* LevelEntry(int32_t i) {
    return g_GuildPanelState.abyRecord + guildrecord::kEntries + size_t(i) * guildrecord::kEntryBytes;
}
// Copies the bytes instead of casting the pointer, since a byte buffer promises no alignment for a
// 32-bit read.
int32_t EntryI32(const uint8_t* p, size_t uOffset) {
    int32_t n;
    std::memcpy(&n, p + uOffset, 4);
    return n;
}
// Clamped to the entry table, so loops over LevelCount() stay inside the record. It is 0 while no
// record has been received.
int32_t LevelCount() {
    return std::clamp(GuildRecordI32(guildrecord::kCount), 0, kGuildLevelEntries);
}

} // namespace

// Items count from 0: item 2 of "Name|Class|Lv" is "Lv". An item past the end of the list gives an
// empty line.
GuildLine GuildListText(int nId, const char* szDefault, int nItem) {
    GuildLine line{};
    GetGuildListItem(GetStringById(nId, szDefault), nItem, line.sz, sizeof(line.sz));
    return line;
}

// Rounds up: 13 items at 12 a page give (13 + 11) / 12 = 2 pages. An empty list still has one
// page, which keeps "Page 1 / 1" and the index clamp valid. nPerPage must be above 0.
int GuildPageCount(size_t uItems, int nPerPage) {
    return uItems == 0 ? 1 : int((uItems + size_t(nPerPage) - 1) / size_t(nPerPage));
}

// Settles the browse mode before anything is drawn, then sets the tabs to match. It can change
// nBrowseMode, so callers must read the mode after this call.
void KXFieldScene::UpdateGuildTabs() {
    GuildPanelState& st = g_GuildPanelState;
    const bool bBrowse = GuildStatusI32(guildstatus::kBrowse) != 0;
    const bool bEmblem = GuildStatusI32(guildstatus::kEmblem) != 0 && IsGuildLeader();
    // With neither browsing nor emblem upload on offer, the members page is the one page left.
    if (!bBrowse && !bEmblem) {
        st.nBrowseMode = kGuildPageMembers;
    }
    // A player who lost the officer rank while looking at the applications falls back to the
    // members page.
    if (st.nBrowseMode == kGuildPageApplications && !IsGuildOfficer()) {
        st.nBrowseMode = kGuildPageMembers;
    }
    // The members tab is shown only when there is another tab to come back from.
    Show(st.apTabs[0], bBrowse || bEmblem);
    Show(st.apTabs[1], bBrowse && IsGuildOfficer());
    Show(st.apTabs[2], bBrowse);
    Show(st.apTabs[3], bEmblem);
    Caption(st.apTabs[0], GuildOwnGuildId() < 1 ? GetStringById(2112, "My guild") : GetStringById(2111, "Members"));
    Caption(st.apTabs[1], SayGuild(2113, "Applications (%d)", GuildStatusI32(guildstatus::kApplications)));
    Caption(st.apTabs[2], GetStringById(2114, "All guilds"));
    Caption(st.apTabs[3], GetStringById(2115, "Upload emblem"));
    // Tab order differs from the mode codes: tab 1 is the applications page with mode 3, tab 2 the
    // guild list with mode 2. The table translates between them.
    static constexpr int32_t kTabPages[4] = {kGuildPageMembers, kGuildPageApplications, kGuildPageList,
                                             kGuildPageEmblems};
    for (int i = 0; i < 4; ++i) {
        if (st.apTabs[i] != nullptr) {
            st.apTabs[i]->SetSelected(st.nBrowseMode == kTabPages[i] ? 1 : 0);
        }
    }
    // Hides the approve buttons and notes that the members page doesn't use, so nothing of an
    // earlier page stays on the rows.
    for (int r = 0; r < kGuildRows; ++r) {
        Show(st.apApproveButtons[r], false);
        SetGuildText(st.apRowNotes[r], "", 0);
        // The row buttons are shared between pages; their caption goes back to "Kick" only when
        // the members page is the one being drawn.
        if (st.nBrowseMode == kGuildPageMembers) {
            Caption(m_apGuildRowActions[r], GetStringById(2201, "Kick"));
        }
    }
    Show(st.pCancelAllButton, false);
    Show(st.pRejectAllButton, false);
    Show(st.pOpenFolderButton, false);
}

// Can be called at any time after a state change; without a window it does nothing. The members
// page rewrites its texts in full, with empty strings where there is no data, so values of a
// former guild don't linger.
void KXFieldScene::RefreshGuildWindow() {
    GuildPanelState& st = g_GuildPanelState;
    if (m_pGuildWindow == nullptr) {
        return;
    }
    // Must come before the mode test below, because it may send the player back to the members
    // page.
    UpdateGuildTabs();
    if (st.nBrowseMode != kGuildPageMembers) {
        DrawGuildBrowsePage();
        return;
    }
    const int32_t nGuildId = GuildOwnGuildId();
    const bool bInGuild = nGuildId > 0;
    const std::vector<GuildMemberEntry>& vMembers = st.members.vShown;
    const char* szPanel = GetStringById(2190, "Guild Panel");
    if (bInGuild) {
        const std::string sName = FieldText(st.abyInfo + guildinfo::kName, 16);
        SetGuildText(m_pGuildTitle, PrintGuild("%s - %s", szPanel, sName.c_str()), 0);
        char szKingdom[64];
        GetGuildKingdomName(GuildInfoI32(guildinfo::kKingdom), szKingdom, sizeof(szKingdom));
        SetGuildText(m_apGuildInfoLines[0],
                     SayGuild(2195, "Kingdom: %s   Fame: %d   Wins: %d   Citizen: channel %d", szKingdom,
                              GuildInfoI32(guildinfo::kFame), GuildInfoI32(guildinfo::kWins),
                              GuildInfoI32(guildinfo::kCitizenChannel)),
                     0);
        const std::string sAlly = FieldText(st.abyInfo + guildinfo::kAlly, 16);
        SetGuildText(m_apGuildInfoLines[1], SayGuild(2196, "Ally: %s", sAlly.empty() ? "-" : sAlly.c_str()), 0);
        // The leader and sub-leaders are picked from the shown member list by rank, 9 and 3 to 5,
        // so both read "-" until a member list has been gathered.
        std::string sLeader, sSubs;
        for (const GuildMemberEntry& r : vMembers) {
            const std::string sMember(r.m_szName, strnlen(r.m_szName, sizeof(r.m_szName)));
            if (r.m_nRank == 9) {
                sLeader += sMember;
            } else if (r.m_nRank >= 3 && r.m_nRank <= 5) {
                sSubs += (sSubs.empty() ? "" : ", ") + sMember;
            }
        }
        SetGuildText(m_apGuildInfoLines[2],
                     SayGuild(2209, "Leader: %s   Sub-leaders: %s", sLeader.empty() ? "-" : sLeader.c_str(),
                              sSubs.empty() ? "-" : sSubs.c_str()),
                     0);
        const std::string sNotice = FieldText(st.abyInfo + guildinfo::kNotice, guildinfo::kNoticeBytes);
        SetGuildText(m_apGuildInfoLines[3], SayGuild(2204, "Notice: %s", sNotice.empty() ? "-" : sNotice.c_str()), 0);
        // A channel above 0 marks a member as online; the status column further down uses the same
        // rule.
        const int32_t nOnline =
            int32_t(std::count_if(vMembers.begin(), vMembers.end(), [](const auto& r) { return r.m_nChannel > 0; }));
        const int32_t nCap = GuildValuesI32(guildstatus::kMemberCap);
        // The cap is 0 until the values message has arrived, and the line then leaves it out.
        if (nCap < 1) {
            SetGuildText(m_pGuildMembersLine, SayGuild(2197, "Members: %d   Online: %d", int(vMembers.size()), nOnline),
                         0);
        } else {
            // Takes the larger of the two counts: with 38 members listed and 40 reported by the
            // server, the line says 40.
            const int32_t nCount = std::max(int32_t(vMembers.size()), GuildValuesI32(guildstatus::kMemberCount));
            SetGuildText(m_pGuildMembersLine, SayGuild(2241, "Members: %d / %d   Online: %d", nCount, nCap, nOnline),
                         0);
        }
    } else {
        const char* szNone = GetStringById(2531, "Not in a guild");
        SetGuildText(m_pGuildTitle, PrintGuild("%s - %s", szPanel, szNone), 0);
        SetGuildText(m_apGuildInfoLines[0], szNone, 0);
        for (int i = 1; i < 4; ++i) {
            SetGuildText(m_apGuildInfoLines[i], "", 0);
        }
        SetGuildText(m_pGuildMembersLine, "", 0);
    }
    // Level data counts only when the kept record belongs to the player's own guild.
    if (HasGuildLevelInfo()) {
        const int32_t nLevel = GuildRecordI32(guildrecord::kLevel);
        std::string sLevelName;
        // Looks the name up by the level number stored in the entry, not by position. If no entry
        // matches, the name stays empty.
        for (int32_t i = 0; i < LevelCount(); ++i) {
            if (EntryI32(LevelEntry(i), guildrecord::kEntryLevel) == nLevel) {
                sLevelName = FieldText(LevelEntry(i) + guildrecord::kEntryName, guildrecord::kEntryNameBytes);
                break;
            }
        }
        const int32_t nNext = GuildRecordI32(guildrecord::kNextExperience);
        const GuildGoldText experience = FormatGoldText(GuildRecordI32(guildrecord::kExperience));
        // A negative next-level value stands for the maximum level, so there is no second number
        // to print.
        if (nNext < 0) {
            SetGuildText(st.pLevelLine,
                         SayGuild(2909, "Guild level %d %s   Experience %s (maximum level)", nLevel, sLevelName.c_str(),
                                  experience.sz),
                         0);
        } else {
            SetGuildText(st.pLevelLine,
                         SayGuild(2908, "Guild level %d %s   Experience %s / %s", nLevel, sLevelName.c_str(),
                                  experience.sz, FormatGoldText(nNext).sz),
                         0);
        }
    } else {
        SetGuildText(st.pLevelLine, "", 0);
        // Without level data the levels view would have nothing to show, so the panel returns to
        // the member rows. This has to happen before bSkills is read.
        st.bSkillsView = 0;
    }
    const bool bSkills = st.bSkillsView != 0;
    for (int c = 0; c < 5; ++c) {
        SetGuildText(m_apGuildColumnHeaders[c], bSkills ? "" : GuildListText(2191, "Name|Class|Lv|Rank|Status", c).sz,
                     0);
    }
    SetGuildText(st.pSkillsHeader,
                 bSkills ? GetStringById(2910, "Guild skills (lit = reached; the levels add up)") : "", 0);
    const size_t uItems = bSkills ? size_t(LevelCount()) : vMembers.size();
    const int nPages = GuildPageCount(uItems, kGuildRows);
    // Catches an index left over from a longer list or another page: index 5 with 25 items, which
    // make 3 pages, becomes 2. The upper bound is never below 0, as there is at least one page.
    m_nGuildPageIndex = std::clamp(m_nGuildPageIndex, 0, nPages - 1);
    const char* szOwnName = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_szName : "";
    // Zero-filled and copied one byte short, so the name is terminated even when strncpy cuts it.
    char szOwn[21] = {};
    std::strncpy(szOwn, szOwnName, sizeof(szOwn) - 1);
    for (int r = 0; r < kGuildRows; ++r) {
        // Item number from page and row: page index 1, row 3 gives 1 * 12 + 3 = 15.
        const size_t i = size_t(m_nGuildPageIndex) * kGuildRows + size_t(r);
        const bool bPresent = i < uItems;
        SFlatButton* pAction = m_apGuildRowActions[r];
        if (!bSkills) {
            // Members use the five cells and levels use one wide text on the same row, so each
            // view blanks the other's controls.
            SetGuildText(st.apRowTexts[r], "", 0);
            if (bPresent) {
                const GuildMemberEntry& m = vMembers[i];
                const uint32_t dwColour = m.m_nRank == 9 ? kGold : m.m_nRank >= 3 && m.m_nRank <= 5 ? kBlue : kWhite;
                const std::string sName(m.m_szName, strnlen(m.m_szName, sizeof(m.m_szName)));
                SetGuildText(m_apGuildRowCells[r][0], sName.c_str(), dwColour);
                SetGuildText(m_apGuildRowCells[r][1], GetGuildClassName(m.m_nClass), dwColour);
                // The stored level counts from 0; a stored 49 is shown as 50.
                SetGuildText(m_apGuildRowCells[r][2], PrintGuild("%d", m.m_nLevel + 1), dwColour);
                SetGuildText(m_apGuildRowCells[r][3],
                             GuildListText(2194, "Member|Sub-leader|Leader", GetGuildRankGroup(m.m_nRank)), dwColour);
                if (m.m_nChannel >= 1) {
                    SetGuildText(m_apGuildRowCells[r][4], SayGuild(2198, "Channel %d", m.m_nChannel), kBrightGreen);
                } else if (m.m_nLastSeen >= 1) {
                    // Splits a yyyymmdd number: 20240307 / 10000 = 2024, 20240307 / 100 % 100 = 3
                    // and 20240307 % 100 = 7, printed as 2024/03/07.
                    SetGuildText(m_apGuildRowCells[r][4],
                                 SayGuild(2199, "Offline %04d/%02d/%02d", m.m_nLastSeen / 10000,
                                          m.m_nLastSeen / 100 % 100, m.m_nLastSeen % 100),
                                 kGrey);
                } else {
                    SetGuildText(m_apGuildRowCells[r][4], GetStringById(2208, "Offline"), kGrey);
                }
                Show(pAction, CanKickGuildMember(m, szOwn));
            } else {
                for (SText* p : m_apGuildRowCells[r]) {
                    SetGuildText(p, "", 0);
                }
                Show(pAction, false);
            }
        } else {
            for (SText* p : m_apGuildRowCells[r]) {
                SetGuildText(p, "", 0);
            }
            Show(pAction, false);
            if (bPresent) {
                const uint8_t* pEntry = LevelEntry(int32_t(i));
                const int32_t nRequired = EntryI32(pEntry, guildrecord::kEntryRequired);
                const std::string sName = FieldText(pEntry + guildrecord::kEntryName, guildrecord::kEntryNameBytes);
                const std::string sText = FieldText(pEntry + guildrecord::kEntryText, guildrecord::kEntryTextBytes);
                // A level is lit once the guild's experience reaches its required amount, with
                // equality counting as reached.
                SetGuildText(st.apRowTexts[r],
                             SayGuild(2911, "Lv.%d  %s   Experience %s   %s",
                                      EntryI32(pEntry, guildrecord::kEntryLevel), sName.c_str(),
                                      FormatGoldText(nRequired).sz, sText.c_str()),
                             GuildRecordI32(guildrecord::kExperience) >= nRequired ? kLit : kDarkGrey);
            } else {
                SetGuildText(st.apRowTexts[r], "", kDarkGrey);
            }
        }
        if (SPanel* pPanel = m_apGuildRowPanels[r]) {
            // The applications page colours its rows in pairs; here each row alternates again.
            pPanel->m_Sprite.m_dwColor = r % 2 == 1 ? 0xFF2A241D : 0xFF25201A;
            Show(pPanel, bPresent);
        }
        if (pAction != nullptr) {
            // The members page greys no row button; clearing the flag keeps a shared button from
            // staying grey here.
            pAction->m_bGrey = 0;
        }
    }
    SetGuildText(m_pGuildPageText, SayGuild(2185, "Page %d / %d", m_nGuildPageIndex + 1, nPages), 0);
    // Inviting is for ranks 3 to 5 and 9, the notice for rank 9 alone, and leaving for anyone in a
    // guild.
    const int32_t nRank = GuildInfoI32(guildinfo::kOwnRank);
    Show(m_pGuildInviteButton, bInGuild && GetGuildRankGroup(nRank) != 0);
    Show(m_pGuildNoticeButton, bInGuild && nRank == 9);
    Show(m_pGuildLeaveButton, bInGuild);
    Show(st.pDonateButton, HasGuildLevelInfo());
    // Donating for fame also needs a rate of at least 1 from the values message; before that
    // message the rate reads 0 and the button stays hidden.
    Show(st.pDonateFameButton, HasGuildLevelInfo() && GuildValuesI32(guildstatus::kGoldPerFame) >= 1);
    Show(st.pSkillsButton, HasGuildLevelInfo());
    // The caption names the view the button leads to, not the one on screen.
    Caption(st.pSkillsButton, bSkills ? GetStringById(2907, "Members") : GetStringById(2906, "Guild skills"));
}
