// KXSelectServerScene: the server rows, the server row click that builds the channel rows with their loads
// and castle marks, the channel row click that leads to the login panel, and the channel list refresh.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/data_files.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/select_server_scene.h"
#include "scenes/select_server_sources.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

// g_aChannelRowMap, g_nShownChannelMask and g_bChannelListShown live with the channel rows.

namespace {

// Fills the two lists of the server-select scene and turns clicks on their rows into a server and
// channel choice. FillServerList must run first: it finds the list controls and works out the
// index limit and combined server that later clicks rely on. OnServerRowClicked maps a row back to
// a group, reads the status numbers and rebuilds the channel rows, noting in g_aChannelRowMap
// which channel a row stands for. OnChannelRowClicked uses that map to store the choice and open
// the login panel, while RefreshChannelList repeats the server click when the channel mask
// changes.
constexpr int kStatusNumbers = 12;
constexpr size_t kStatusTextBytes = 1024;
constexpr uint32_t kServerRowColour = 0xD0FFFFFF;
constexpr uint32_t kNoticeMs = 4000;
constexpr int kFullNameWidth = 14;
constexpr int32_t kRowKindHighlighted = -2;
constexpr int32_t kRowKindPlain = -1;
constexpr int32_t kRowKindBlank = 6;
constexpr float kChannelListWidth = 133.0f;

// Entry 0 of a group marks the group itself and channels start at entry 1, which is why
// ChannelExists rejects channel 0.
bool GroupExists(int nGroup) {
    return nGroup >= 0 && nGroup < kServerGroupSlots && g_aServerList[nGroup][0][0] != '\0';
}

bool ChannelExists(int nGroup, int nChannel) {
    return nGroup >= 0 && nGroup < kServerGroupSlots && nChannel >= 1 && nChannel <= kChannelSlots &&
           g_aServerList[nGroup][nChannel][0] != '\0';
}

// The table holds server numbers counted from 1. Unused entries and indexes outside the table both
// read 0, so callers subtract 1 and reject a negative group.
int ServerNumberAt(int nIndex) {
    return nIndex >= 0 && nIndex < kServerGroupCount ? g_anServerGroupNumbers[nIndex] : 0;
}

const char* ServerName(int nGroup) {
    return nGroup >= 0 && nGroup < kServerGroupCount ? g_aszServerGroupNames[nGroup] : "";
}

int TodayOfMonth() {
    const std::time_t now = std::time(nullptr);
    // The day follows the machine's local time zone, and localtime_r writes into this local struct
    // instead of a shared one.
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

// Up to twelve decimal numbers, each followed by the two characters '\' and 'n'; missing ones read -1.
void ReadStatusNumbers(const char* szText, int32_t anOut[kStatusNumbers]) {
    // Filled in advance, so every early return below leaves the numbers not reached at -1.
    for (int i = 0; i < kStatusNumbers; ++i) {
        anOut[i] = -1;
    }
    const char* p = szText;
    for (int i = 0; i < kStatusNumbers; ++i) {
        // The cast matters: isspace and isdigit are undefined for negative char values other than
        // EOF.
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        bool bNegative = false;
        if (*p == '-' || *p == '+') {
            bNegative = *p == '-';
            ++p;
        }
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            return;
        }
        long long nValue = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            nValue = nValue * 10 + (*p - '0');
            // Clamping after each digit keeps the value small enough for the next multiplication,
            // so a digit string of any length cannot overflow.
            nValue = nValue > INT_MAX ? INT_MAX : nValue;
            ++p;
        }
        anOut[i] = static_cast<int32_t>(bNegative ? -nValue : nValue);
        // The second character is read only after a backslash, so the check never passes the
        // terminator. A number without the marker is still kept but ends the list: 12, marker, 7,
        // space, 5 gives 12 and 7.
        if (p[0] != '\\' || p[1] != 'n') {
            return;
        }
        p += 2;
    }
}

void ReadGroupStatus(int nGroup, int32_t anNumbers[kStatusNumbers]) {
    // The buffer starts zeroed, so if nothing is written to it the parser sees empty text and all
    // twelve numbers are -1.
    char szText[kStatusTextBytes] = {};
    GetServerStatusText(nGroup, szText, static_cast<int>(sizeof(szText)));
    ReadStatusNumbers(szText, anNumbers);
}

// The channel of the day of each group: day mod the group's channel count (the count itself for 0).
void ComputeDayChannels(int32_t* pnDayChannels, int nDay) {
    for (int j = 0; j < kServerGroupSlots; ++j) {
        int nCount = 0;
        for (int c = 1; c <= kChannelSlots; ++c) {
            nCount += ChannelExists(j, c) ? 1 : 0;
        }
        // Avoids a division by zero; a group without channels keeps whatever entry it had before.
        if (nCount > 0) {
            // The result runs from 1 to the count: with five channels, day 23 gives 3 and day 20
            // gives 5.
            const int nMod = nDay % nCount;
            pnDayChannels[j] = nMod == 0 ? nCount : nMod;
        }
    }
}

} // namespace

// Looks up the controls, places the server panel and adds one row for each numbered server whose
// group exists. The channel list stays hidden until a server is clicked.
void KXSelectServerScene::FillServerList() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pServerPanel = m_pControlContainer->FindControl(kServerPanelId);
    m_pServerList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kServerListId));
    m_pChannelList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kChannelListId));
    if (m_pServerPanel != nullptr) {
        m_pServerPanel->SetVisible(1);
        // A vertical scale of 0 is read as 1, so the 75-unit shift below the centre is kept.
        const float fScaleY = g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
        m_pServerPanel->SetPosition((GetRenderWidth() - m_pServerPanel->m_fWidth) * 0.5f,
                                    (GetRenderHeight() - m_pServerPanel->m_fHeight) * 0.5f + 75.0f * fScaleY);
    }
    if (m_pChannelList != nullptr) {
        m_pChannelList->SetVisible(0);
    }
    if (m_pServerList == nullptr) {
        return;
    }
    // Starts as the last slot and drops to the one before the first missing group; it is -1 when
    // group 0 is missing.
    m_nLastServerIndex = kServerGroupSlots - 1;
    for (int g = 0; g < kServerGroupSlots; ++g) {
        if (!GroupExists(g)) {
            m_nLastServerIndex = g - 1;
            break;
        }
    }
    ComputeDayChannels(m_aDayChannel, TodayOfMonth());
    int nLargest = 0;
    int nNamed = 0;
    for (int i = 0; i < kServerGroupCount; ++i) {
        nLargest = g_anServerGroupNumbers[i] > nLargest ? g_anServerGroupNumbers[i] : nLargest;
        nNamed += g_anServerGroupNumbers[i] != 0 ? 1 : 0;
    }
    // The group with the highest server number is taken as the combined one, but it is treated so
    // only when at least two table entries are in use. Entries 1, 2 and 3 make group 2 the
    // combined server.
    m_nCombinedServer = nLargest - 1;
    m_nLastServerIndex = nLargest > m_nLastServerIndex ? nLargest : m_nLastServerIndex;
    m_bHasCombinedServer = nNamed >= 2 ? 1 : 0;
    if (GroupExists(kServerGroupSlots - 1)) {
        m_nLastServerIndex = kServerGroupSlots - 1;
    }
    // sn.bin has 11 lines at most; a larger server number names no line.
    if (m_nLastServerIndex > kServerGroupCount - 1) {
        m_nLastServerIndex = kServerGroupCount - 1;
    }
    // Walks the table backwards, so the top row is the highest used entry; OnServerRowClicked has
    // to reverse this order. Entries that are 0 or name a missing group add no row.
    for (int i = m_nLastServerIndex; i >= 0; --i) {
        const int nGroup = ServerNumberAt(i) - 1;
        if (nGroup < 0 || nGroup >= kServerGroupSlots || !GroupExists(nGroup)) {
            continue;
        }
        char szText[64] = {};
        if (ServerName(nGroup)[0] != '\0') {
            std::snprintf(szText, sizeof(szText), "%s", ServerName(nGroup));
        } else {
            FormatStringById(szText, sizeof(szText), 66, "Server %d", nGroup);
        }
        m_pServerList->AddItem(new SListBoxItem(szText, kServerRowColour, 0, 0, 63, 16, 0, 0x77777777, 1, 0));
    }
}

// Rebuilds the whole channel list for one server row. It is also called by RefreshChannelList, so
// it must work from the row number alone and not from the list's selection.
void KXSelectServerScene::OnServerRowClicked(int32_t nRow) {
    int nCount = 0;
    for (int i = 0; i < m_nLastServerIndex && i < kServerGroupCount; ++i) {
        nCount += ServerNumberAt(i) != 0 ? 1 : 0;
    }
    // Undoes the reversed row order. With three used entries and a last index of 3, row 0 gives
    // index 2 and row 2 gives index 0.
    const int nIndex = nCount - 1 - nRow;
    const int nGroup = ServerNumberAt(nIndex) - 1;
    if (nIndex < 0 || nIndex >= kServerGroupCount || nGroup < 0 || nGroup >= kServerGroupSlots) {
        WriteLogLine("Server row %d names no server\r\n", nRow);
        return;
    }
    m_nChosenGroup = nGroup;
    if (m_pMessagePanel != nullptr) {
        m_pMessagePanel->ShowMessage(GetStringById(23, ""), 0);
        m_pMessagePanel->Show(1, 0);
    }
    const bool bCombined = m_bHasCombinedServer == 1 && nGroup == m_nCombinedServer;
    int32_t anNumbers[kStatusNumbers];
    // Clears the loads of the previously clicked server; -1 means the load is not known.
    for (int32_t& rn : m_anChannelLoads) {
        rn = -1;
    }
    int32_t nCastleRule = -1;
    int32_t nDay = -1;
    if (bCombined) {
        // Only the first byte of entry 0 is cleared. The channel entries remain, so ChannelExists
        // still works for the clicked group.
        for (int g = m_nCombinedServer; g >= 0 && g < kServerGroupSlots; ++g) {
            g_aServerList[g][0][0] = '\0';
        }
        for (int nD = 0; nD < m_nCombinedServer && nD < kServerGroupSlots; ++nD) {
            ReadGroupStatus(nD, anNumbers);
            const int nSource = m_nCombinedServer - nD;
            const int nK = nSource >= 0 && nSource < kServerGroupSlots ? m_aDayChannel[nSource] : 0;
            if (nK >= 1 && nK < kStatusNumbers && nK <= kChannelSlots) {
                m_anChannelLoads[nK] = anNumbers[nK];
            }
            const int nFrom = m_nCombinedServer - nD - 1;
            if (nFrom >= 0 && nFrom < kServerGroupSlots && nK + 1 <= kChannelSlots && nD + 1 <= kChannelSlots) {
                // The row loop below looks only at the clicked group's own entries, so entries of
                // the lower groups are copied into it, starting with the group just beneath.
                std::memcpy(g_aServerList[nGroup][nD + 1], g_aServerList[nFrom][nK + 1], sizeof(g_aServerList[0][0]));
            }
        }
    } else {
        ReadGroupStatus(nGroup, anNumbers);
        for (int c = 1; c <= 9; ++c) {
            m_anChannelLoads[c] = anNumbers[c];
        }
        // For an ordinary server, numbers 1 to 9 are channel loads, number 10 is the castle rule
        // and number 11 the day of the month. Number 0 is not used here.
        nCastleRule = anNumbers[10];
        nDay = anNumbers[11];
    }
    // Without a day in the status text, the castle rule falls back on the local date.
    if (nDay == -1) {
        nDay = TodayOfMonth();
    }
    ComputeDayChannels(m_aDayChannel, TodayOfMonth());
    if (m_pMessagePanel != nullptr) {
        m_pMessagePanel->Show(0, 0);
    }
    if (m_pChannelList == nullptr) {
        return;
    }
    m_pChannelList->ClearItems();
    int32_t nMask = 0;
    // The combined server is never masked, since its rows stand for channels of different groups.
    const bool bMasked = !bCombined && GetChannelMask(&nMask) == 1;
    std::memset(g_aChannelRowMap, 0, sizeof(g_aChannelRowMap));
    g_nShownChannelMask = bMasked ? nMask : -1;
    // Element 11 remembers the clicked server row for RefreshChannelList. It must be set after the
    // memset, which would wipe it.
    g_aChannelRowMap[11] = nRow;
    g_bChannelListShown = 1;
    for (int b = 1; b <= kChannelSlots; ++b) {
        if (!ChannelExists(nGroup, b)) {
            if (m_bHasCombinedServer == 1 && b < m_nLastServerIndex) {
                const int32_t nBar = bCombined && b + 1 <= kChannelSlots ? m_anChannelLoads[b + 1] : 0;
                auto* pBlank = new SListBoxServerItem(kRowKindBlank, GetStringById(70, ""), 0xFFFFFFFF, 0, 0,
                                                      kChannelListWidth, 16, nBar > 0 ? nBar : 0, 0, 0, 0);
                m_pChannelList->AddItem(pBlank);
            }
            continue;
        }
        // Bit b belongs to channel b, so a mask of 6 shows only channels 1 and 2.
        if (bMasked && (nMask & (1 << b)) == 0) {
            continue;
        }
        uint8_t byCastle = 0;
        if (nCastleRule == 1) {
            // The castle side changes weekly: days 1 to 7 mark the odd channels and days 8 to 14
            // the even ones. Day 10 gives 9 / 7 + 1 = 2, so channels 2, 4 and so on are marked.
            byCastle = ((nDay - 1) / 7 + 1) % 2 == b % 2 ? 1 : 0;
        } else {
            byCastle = IsCastleChannel(b - 1) == 1 ? 1 : 0;
        }
        char szName[64] = {};
        bool bNumberedName = true;
        int32_t nChannelNumber = b;
        if (bCombined) {
            // Rows of the combined server count down through the groups beneath it. With combined
            // group 2, row 1 shows group 1 and row 2 shows group 0; a third would give -1 and is
            // dropped.
            const int nK = m_nCombinedServer - b;
            bool bNamed = false;
            for (int i = 0; i < kServerGroupCount && nK >= 0; ++i) {
                bNamed = bNamed || g_anServerGroupNumbers[i] == nK + 1;
            }
            if (nK < 0 || nK >= kServerGroupSlots || !bNamed) {
                continue;
            }
            // This row stands for another group's channel of the day, so its castle mark replaces
            // the one worked out from b.
            byCastle = IsCastleChannel(m_aDayChannel[nK] - 1) == 1 ? 1 : 0;
            std::snprintf(szName, sizeof(szName), "%s-%d", ServerName(nK), m_aDayChannel[nK]);
            nChannelNumber = m_aDayChannel[nK];
        } else if (ServerName(nGroup)[0] != '\0') {
            std::snprintf(szName, sizeof(szName), "%s-%d", ServerName(nGroup), b);
        } else {
            FormatStringById(szName, sizeof(szName), 68, "Server %d-%d", nGroup + 1, b);
            bNumberedName = false;
        }
        const int32_t nLoad = m_anChannelLoads[b];
        if (bNumberedName && nLoad > kFullChannelLoad) {
            char szFull[64] = {};
            // The name is padded or cut to 14 characters so that the suffix lines up between rows.
            // It is built in a second buffer because snprintf must not read from the buffer it
            // writes to.
            std::snprintf(szFull, sizeof(szFull), "%-*.*sFULL", kFullNameWidth, kFullNameWidth, szName);
            std::memcpy(szName, szFull, sizeof(szName));
        }
        const bool bHighlighted = (m_bHasCombinedServer == 1 && b == m_aDayChannel[nGroup]) || bCombined;
        auto* pRow = new SListBoxServerItem(bHighlighted ? kRowKindHighlighted : kRowKindPlain, szName, 0xFFFFFFFF, 3,
                                            2, kChannelListWidth - 9.0f, 16, nLoad > 0 ? nLoad : 0, byCastle, 0,
                                            nChannelNumber);
        // An unknown load is passed to the row as 0; hiding the bar keeps it from looking like an
        // empty channel.
        if (nLoad < 0 && pRow->m_pLoadBar != nullptr) {
            pRow->m_pLoadBar->SetVisible(0);
        }
        const int32_t nRowIndex = m_pChannelList->GetItemCount();
        m_pChannelList->AddItem(pRow);
        // Skipped channels shift the rows, so each row keeps its real channel: if the mask hides
        // channel 1, row 0 maps to 2. Rows of the combined server stay at 0 in the map.
        if (!bCombined && nRowIndex >= 0 && nRowIndex <= kChannelSlots) {
            g_aChannelRowMap[nRowIndex] = b;
        }
    }
    m_pChannelList->SetVisible(1);
    SwapLauncherFiles();
}

int KXSelectServerScene::OnChannelRowClicked(int32_t nValue) {
    // The list's own selection comes first, and the passed value serves only when nothing is
    // selected. A missing list leaves the item null and ends in the notice below.
    int32_t nRow = m_pChannelList != nullptr ? m_pChannelList->GetSelectedIndex() : -1;
    if (nRow < 0) {
        nRow = nValue;
    }
    SListBoxItem* pItem = m_pChannelList != nullptr ? m_pChannelList->GetItem(nRow) : nullptr;
    if (nRow < 0 || pItem == nullptr || m_nChosenGroup < 0) {
        ShowNotice(GetStringById(24, ""), kNoticeMs);
        return 1;
    }
    auto* pServerRow = dynamic_cast<SListBoxServerItem*>(pItem);
    if (pServerRow != nullptr && pServerRow->m_nUserCount >= kFullChannelLoad) {
        ShowNotice(GetStringById(25, ""), kNoticeMs);
        return 1;
    }
    int32_t nChannel = nRow + 1;
    // The index here is the row itself, within the same limit used when the map was written. A 0
    // in the map keeps the plain row number plus 1.
    if (nChannel <= kChannelSlots + 1 && g_aChannelRowMap[nChannel - 1] > 0) {
        nChannel = g_aChannelRowMap[nChannel - 1];
    }
    if (g_pObjectManager != nullptr) {
        // Both stored numbers count from 1, so group 0 is saved as 1.
        g_pObjectManager->m_anServerChoice[0] = m_nChosenGroup + 1;
        g_pObjectManager->m_anServerChoice[1] = nChannel;
    }
    ShowLoginPanel(GetGameTimeNow());
    return 1;
}

void KXSelectServerScene::RefreshChannelList() {
    // The list is left alone once a channel row is selected, because a rebuild clears the items
    // and would lose that selection.
    if (g_bChannelListShown == 0 || g_bAutoReconnect != 0 || m_pServerPanel == nullptr ||
        m_pServerPanel->IsVisible() == 0 || m_pChannelList == nullptr || m_pChannelList->GetSelectedIndex() >= 0) {
        return;
    }
    int32_t nMask = 0;
    const int32_t nShown = GetChannelMask(&nMask) == 1 ? nMask : -1;
    if (nShown != g_nShownChannelMask) {
        // Repeating the click also reads the channel loads again, so more than the mask is brought
        // up to date.
        OnServerRowClicked(g_aChannelRowMap[11]);
    }
}
