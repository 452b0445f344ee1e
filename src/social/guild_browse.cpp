// The Guild Panel's browse pages (all guilds, applications to the own guild, the emblem folder) and the
// controls of their tabs, rows and buttons.
#include <algorithm>
#include <cstring>
#include <string>

#include "field/field_scene.h"
#include "render/sprite_desc.h"
#include "social/guild_page_text.h"
#include "social/guild_panel_state.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Draws three browse pages into one shared set of titles, info lines and rows, and carries out the
// presses on them. DrawGuildBrowsePage chooses texts and item count by nBrowseMode, lets a RowLook
// be filled for each row and copies it to the controls, blanking whatever the page does not use.
// OnGuildBrowseControl turns a control id back into a list index with the same page size and row
// layout, so drawing and pressing must change together. The guild and application lists are only
// read here: presses send requests or first open a prompt or a confirm box.
void OnGuildEmblemControl(KXFieldScene& rScene, int32_t nId);

namespace {

constexpr uint32_t kPale = 0xFFE0E0E0, kLight = 0xFFF2EEE6, kBlue = 0xFF9CD8FF, kRed = 0xFFFF8A7A,
                   kGreyBrown = 0xFFA89F92, kGreen = 0xFF8CD46A, kTitleGold = 0xFFF0C878, kNote = 0xFFBFB5A5;
constexpr uint32_t kOddRow = 0xFF2A241D, kEvenRow = 0xFF25201A;

void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

int32_t MostApplications() {
    // A stored limit below 1 counts as 5. The Apply button and the "Applied" line both ask here,
    // so they cannot disagree.
    const int32_t n = GuildStatusI32(guildstatus::kMostApplications);
    return n < 1 ? 5 : n;
}

// What one row will show, gathered before any control is touched. The defaults describe an empty
// row: blank cells, no approve button, and a null szAction, which hides the action button.
struct RowLook {
    std::string asCell[5];
    uint32_t adwColour[5] = {kLight, kPale, kBlue, kPale, kPale};
    const char* szAction = nullptr;
    bool bActionEnabled = true;
    bool bApprove = false;
    std::string sNote;
    std::string sText;
};

std::string Name16(const char* p) {
    // A name of 16 bytes may come without a terminator; the length is therefore bounded.
    return std::string(p, strnlen(p, 16));
}

void GuildRow(RowLook& row, const GuildListEntry& g, bool bHasGuild) {
    const GuildPanelState& st = g_GuildPanelState;
    row.asCell[0] = Name16(g.m_szName);
    row.asCell[1] = Name16(g.m_szLeader);
    row.asCell[2] = g.m_nLevel < 1 ? std::string("-") : std::string(PrintGuild("Lv.%d", g.m_nLevel).sz);
    // The cap is the own guild's (4046); the list carries none of its own.
    const int32_t nCap = GuildValuesI32(guildstatus::kMemberCap);
    // With a known cap of 50 a guild of 12 shows 12/50; without one it shows just 12.
    row.asCell[3] = nCap >= 1 ? PrintGuild("%d/%d", g.m_nMembers, nCap).sz : PrintGuild("%d", g.m_nMembers).sz;
    if (g.m_nStatus == 1 || g.m_nStatus == 2) {
        // The text list counts from 0 and the status from 1: status 1 picks "Other kingdom",
        // status 2 picks "Unaligned".
        row.asCell[4] = GuildListText(2189, "Other kingdom|Unaligned|In a guild|No applications", g.m_nStatus - 1).sz;
        row.adwColour[4] = kRed;
    } else if (g.m_nStatus == 4) {
        row.asCell[4] = GetStringById(2240, "Full");
        row.adwColour[3] = row.adwColour[4] = kRed;
    } else {
        char sz[64];
        GetGuildKingdomName(g.m_nKingdom, sz, sizeof(sz));
        row.asCell[4] = sz;
        row.adwColour[4] = g.m_nKingdom == 7 ? kBlue : g.m_nKingdom == 8 ? kRed : kGreyBrown;
    }
    // Tested before the status, so an application to a guild that has since filled up can still be
    // cancelled.
    if (g.m_nApplied != 0) {
        row.adwColour[0] = kTitleGold;
        if (!bHasGuild) {
            row.szAction = GetStringById(2119, "Cancel");
        }
    } else if (g.m_nStatus == 0 && !bHasGuild && st.nApprovingGuildId < 1 && st.nAppliedCount < MostApplications()) {
        row.szAction = GetStringById(2118, "Apply");
    } else if (g.m_nStatus == 4 && !bHasGuild) {
        // A full guild shows the button greyed instead of hiding it; OnGuildBrowseControl refuses
        // the press as well.
        row.szAction = GetStringById(2118, "Apply");
        row.bActionEnabled = false;
    }
}

void ApplicationRow(RowLook& row, const GuildApplicationEntry& a, bool bNoteRow) {
    // An application takes two rows. The second one holds only the note and returns before any
    // button is set, so Approve and Reject appear on the first row alone.
    if (bNoteRow) {
        row.asCell[0] = GetStringById(2165, "Note:");
        row.adwColour[0] = kGreyBrown;
        char sz[41];
        // The 64-byte note may lack a terminator, so it becomes a bounded string before it is
        // clipped to 40 bytes; the buffer has one more for the terminator.
        CopyTextClipped(sz, sizeof(sz), std::string(a.m_szNote, strnlen(a.m_szNote, 64)).c_str(), 40);
        row.sNote = sz;
        return;
    }
    row.asCell[0] = Name16(a.m_szName);
    row.asCell[1] = GetGuildClassName(a.m_nClass);
    // The level is stored counting from 0 here, so a stored 0 is shown as 1; guild levels in
    // GuildRow are shown as stored.
    row.asCell[2] = PrintGuild("%d", a.m_nLevel + 1).sz;
    char sz[64];
    FormatGuildTimeAgo(sz, sizeof(sz), a.m_nTime);
    row.asCell[3] = sz;
    if (a.m_nChannel >= 1) {
        row.asCell[4] = SayGuild(2198, "Channel %d", a.m_nChannel).sz;
        row.adwColour[4] = kGreen;
    } else {
        row.asCell[4] = GetStringById(2208, "Offline");
        row.adwColour[4] = kGreyBrown;
    }
    row.bApprove = true;
    row.szAction = GetStringById(2151, "Reject");
}

} // namespace

void KXFieldScene::DrawGuildBrowsePage() {
    GuildPanelState& st = g_GuildPanelState;
    const int32_t nPage = st.nBrowseMode;
    const bool bHasGuild = GuildOwnGuildId() >= 1;
    const char* szPanel = GetStringById(2190, "Guild Panel");
    // Entries left unset are empty strings, and all four lines are written below, so no line of
    // the page shown before survives.
    std::string asInfo[4];
    const char* aszHeaders = nullptr;
    size_t uItems = 0;
    int nPerPage = kGuildRows;
    if (nPage == kGuildPageList) {
        SetGuildText(m_pGuildTitle, PrintGuild("%s - %s", szPanel, GetStringById(2114, "All guilds")), 0);
        if (bHasGuild) {
            asInfo[0] = GetStringById(2157, "You have a guild (browse only).");
        } else if (st.nApprovingGuildId < 1) {
            asInfo[0] = GetStringById(2154, "No guild? Apply to a guild below.");
        } else {
            std::string sName;
            // The state holds only the id of the approving guild; its name is taken from the shown
            // list and stays empty when the guild is not in it.
            for (const GuildListEntry& g : st.guilds.vShown) {
                if (g.m_nGuildId == st.nApprovingGuildId) {
                    sName = Name16(g.m_szName);
                    break;
                }
            }
            asInfo[0] = SayGuild(2158, "Approved by %s, joining...", sName.c_str()).sz;
        }
        if (!bHasGuild) {
            asInfo[1] =
                SayGuild(2155, "Applied: %d / %d (dropped after 7 days)", st.nAppliedCount, MostApplications()).sz;
            asInfo[2] = GetStringById(2156, "One approval cancels the other ones.");
        }
        aszHeaders = "Guild|Leader|Lv|Members|Kingdom";
        uItems = st.guilds.vShown.size();
    } else if (nPage == kGuildPageApplications) {
        SetGuildText(
            m_pGuildTitle,
            PrintGuild("%s - %s", szPanel, SayGuild(2113, "Applications (%d)", int(st.applications.vShown.size())).sz),
            0);
        asInfo[0] =
            SayGuild(2159, "Approving costs %s gold.", FormatGoldText(GuildStatusI32(guildstatus::kApprovalCost)).sz)
                .sz;
        asInfo[1] = GetStringById(2160, "Offline? They join when they log in.");
        if (st.applications.vShown.empty()) {
            asInfo[2] = GuildListText(2189, "Other kingdom|Unaligned|In a guild|No applications", 3).sz;
        }
        aszHeaders = "Name|Class|Lv|Applied|Status";
        uItems = st.applications.vShown.size();
        // Two rows for each application halve the number that fits on a page.
        nPerPage = kGuildRows / 2;
    } else {
        SetGuildText(m_pGuildTitle, PrintGuild("%s - %s", szPanel, GetStringById(2115, "Upload emblem")), 0);
        asInfo[0] = GetStringById(2161, "Pictures in the GuildEmblem folder:");
        asInfo[1] = GetStringById(2162, "Add pictures, then press Upload again.");
        uItems = st.vEmblemPaths.size();
    }
    for (int i = 0; i < 4; ++i) {
        SetGuildText(m_apGuildInfoLines[i], asInfo[i].c_str(), i == 3 ? kBlue : kPale);
    }
    // These lines and headers are not used by the browse pages, so they are emptied here.
    SetGuildText(st.pLevelLine, "", 0);
    SetGuildText(m_pGuildMembersLine, "", 0);
    SetGuildText(st.pSkillsHeader, "", 0);
    const int nHeaderId = nPage == kGuildPageList ? 2116 : 2117;
    for (int c = 0; c < 5; ++c) {
        SetGuildText(m_apGuildColumnHeaders[c], aszHeaders != nullptr ? GuildListText(nHeaderId, aszHeaders, c).sz : "",
                     0);
    }
    const int nPages = GuildPageCount(uItems, nPerPage);
    // A list that became shorter, or a page step past the end, is pulled back to the nearest page
    // there is; the row indexes below rely on it.
    m_nGuildPageIndex = std::clamp(m_nGuildPageIndex, 0, nPages - 1);
    for (int r = 0; r < kGuildRows; ++r) {
        // On the applications page rows 0 and 1 both give the page's first application and rows 2
        // and 3 its second; on the other pages each row is an item.
        const size_t i =
            size_t(m_nGuildPageIndex) * size_t(nPerPage) + size_t(nPage == kGuildPageApplications ? r / 2 : r);
        const bool bPresent = i < uItems;
        RowLook row;
        if (bPresent && nPage == kGuildPageList) {
            GuildRow(row, st.guilds.vShown[i], bHasGuild);
        } else if (bPresent && nPage == kGuildPageApplications) {
            ApplicationRow(row, st.applications.vShown[i], r % 2 == 1);
        } else if (bPresent) {
            row.szAction = GetStringById(2164, "Select");
            row.sText = st.vEmblemNames[i];
        }
        for (int c = 0; c < 5; ++c) {
            SetGuildText(m_apGuildRowCells[r][c], row.asCell[c].c_str(), row.adwColour[c]);
        }
        SetGuildText(st.apRowNotes[r], row.sNote.c_str(), kNote);
        SetGuildText(st.apRowTexts[r], row.sText.c_str(), kLight);
        if (SPanel* pPanel = m_apGuildRowPanels[r]) {
            // Applications are striped by item and not by row, so an entry and its note share one
            // colour.
            const size_t uParity = nPage == kGuildPageApplications ? i : size_t(r);
            pPanel->m_Sprite.m_dwColor = uParity % 2 == 1 ? kOddRow : kEvenRow;
            Show(pPanel, bPresent);
        }
        if (SFlatButton* pAction = m_apGuildRowActions[r]) {
            // A row without an action has its button hidden, while a disabled action stays visible
            // in grey.
            pAction->SetText(row.szAction != nullptr ? row.szAction : "");
            Show(pAction, row.szAction != nullptr);
            pAction->m_bGrey = row.bActionEnabled ? 0 : 1;
        }
        Show(st.apApproveButtons[r], row.bApprove);
    }
    SetGuildText(m_pGuildPageText, SayGuild(2185, "Page %d / %d", m_nGuildPageIndex + 1, nPages), 0);
    // None of these buttons has a use on a browse page; they are hidden on each draw.
    for (SControl* p : std::initializer_list<SControl*>{m_pGuildInviteButton, m_pGuildNoticeButton, m_pGuildLeaveButton,
                                                        st.pDonateButton, st.pSkillsButton, st.pDonateFameButton}) {
        Show(p, false);
    }
    Show(st.pCancelAllButton, nPage == kGuildPageList && !bHasGuild && st.nAppliedCount >= 1);
    Show(st.pRejectAllButton, nPage == kGuildPageApplications && !st.applications.vShown.empty());
    Show(st.pOpenFolderButton, nPage == kGuildPageEmblems);
}

int32_t KXFieldScene::OnGuildBrowseControl(int32_t nId) {
    GuildPanelState& st = g_GuildPanelState;
    switch (nId) {
    case 62303:
        StartGuildEmblemPicker();
        return 1;
    // A tab change starts at the first page and redraws at once from the lists already held, while
    // the request for fresh data is on its way. The members tab sends no request here.
    case 62300:
    case 62301:
    case 62302:
        st.nBrowseMode = nId == 62300 ? kGuildPageMembers : nId == 62301 ? kGuildPageApplications : kGuildPageList;
        m_nGuildPageIndex = 0;
        st.dwLastBrowseRequestTime = 0;
        if (nId != 62300) {
            SendGuildRequest(nId == 62301 ? 3 : 0, 0, nullptr, nullptr);
        }
        RefreshGuildWindow();
        return 1;
    case 62304:
        st.dwLastBrowseRequestTime = 0;
        // Guild id 0 names no single guild; the Cancel button of a row sends the same operation
        // with the id of its guild.
        SendGuildRequest(2, 0, nullptr, nullptr);
        return 1;
    case 62305:
        if (SMessageBox* pBox = GetConfirmBox()) {
            // Nothing is rejected yet: the box is given id 61345 for the question, and no request
            // leaves from here.
            pBox->Ask(SayGuild(2168, "Reject all %d applications?", int(st.applications.vShown.size())), 61345,
                      nullptr);
            pBox->SetVisible(1);
        }
        return 1;
    case 62306:
    case 62330:
    case 62331:
    case 62332:
    case 62333:
        OnGuildEmblemControl(*this, nId);
        return 1;
    default:
        break;
    }
    // Approve and action buttons each have twelve ids in row order, so the distance from the first
    // id is the row.
    const bool bApprove = nId >= 62310 && nId <= 62321;
    const bool bAction = nId >= 61310 && nId <= 61321;
    if (!bApprove && !bAction) {
        return 1;
    }
    const int64_t nOffset = bApprove ? nId - 62310 : nId - 61310;
    if (st.nBrowseMode == kGuildPageList && bAction) {
        const int64_t nIndex = int64_t(m_nGuildPageIndex) * kGuildRows + nOffset;
        // The list may have become shorter since the row was drawn, so the index is checked
        // against its present size.
        if (nIndex < 0 || nIndex >= int64_t(st.guilds.vShown.size())) {
            return 1;
        }
        const GuildListEntry& g = st.guilds.vShown[size_t(nIndex)];
        if (g.m_nApplied == 0 && g.m_nStatus == 4) {
            return 1;
        }
        st.dwLastBrowseRequestTime = 0;
        if (g.m_nApplied != 0) {
            SendGuildRequest(2, g.m_nGuildId, nullptr, nullptr);
        } else {
            // Id and name are copied into the state because the request has to wait for the note,
            // and the list entry may be gone by then. The prompt's limit of 40 matches the 40
            // bytes ApplicationRow shows.
            st.nPendingApplyGuildId = g.m_nGuildId;
            CopyGuildName(st.szPendingApplyName, g.m_szName);
            OpenGuildPrompt(kGuildInputNote,
                            SayGuild(2166, "Note to the leader of %s (optional)", st.szPendingApplyName), 40, "");
        }
    } else if (st.nBrowseMode == kGuildPageApplications) {
        // Halving the row mirrors the drawing: row 6 gives 6 / 2 = 3, the fourth application of
        // the page, and its note row 7 gives the same.
        const int64_t nIndex = int64_t(m_nGuildPageIndex) * (kGuildRows / 2) + nOffset / 2;
        if (nIndex < 0 || nIndex >= int64_t(st.applications.vShown.size())) {
            return 1;
        }
        const GuildApplicationEntry& a = st.applications.vShown[size_t(nIndex)];
        if (bApprove) {
            // The name is kept in the state until the question is answered. Approving costs gold
            // and is asked first; rejecting one application is sent at once.
            CopyGuildName(st.szPendingApprove, a.m_szName);
            if (SMessageBox* pBox = GetConfirmBox()) {
                pBox->Ask(SayGuild(2167, "Approve %s? It costs %s gold.", st.szPendingApprove,
                                   FormatGoldText(GuildStatusI32(guildstatus::kApprovalCost)).sz),
                          61344, nullptr);
                pBox->SetVisible(1);
            }
        } else {
            st.dwLastBrowseRequestTime = 0;
            char szName[17];
            CopyGuildName(szName, a.m_szName);
            SendGuildRequest(5, 0, szName, nullptr);
        }
    } else if (st.nBrowseMode == kGuildPageEmblems && bAction) {
        const int64_t nIndex = int64_t(m_nGuildPageIndex) * kGuildRows + nOffset;
        if (nIndex >= 0 && nIndex < int64_t(st.vEmblemPaths.size())) {
            // Takes a copy of the path, so the text stays valid even if the preview changes the
            // list it came from.
            const std::string sPath = st.vEmblemPaths[size_t(nIndex)];
            PreviewGuildEmblem(sPath.c_str());
        }
    }
    return 1;
}
