// The server rows and channel rows of the server-select scene. Every index that comes from "sn.bin" or
// the server list is checked before it is used: server numbers outside 1..10 name no group, the row of
// a click is looked up in the rows that were made, and channel addresses are copied only between
// entries that exist.
#include "scenes/channel_list_and_status.h"

#include "core/new_app.h"
#include "platform/base/clock.h"
#include "rules/client_log.h"
#include "rules/data_files.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/channel_list.h"
#include "scenes/server_status.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int32_t g_aChannelRowMap[kChannelRowCount] = {};
int32_t g_nShownChannelMask = -1;
uint8_t g_bChannelListShown = 0;

namespace {

constexpr int kGroups = kServerGroups; // 10
constexpr float kChannelListWidth = 133.0f;
constexpr int kFullNameWidth = 14;
constexpr uint32_t kChannelRowColour = 0xFFFFFFFF;
constexpr int32_t kBlankRowKind = 6;
constexpr int32_t kHighlightedRowKind = -2;
constexpr int32_t kPlainRowKind = -1;

bool IsGroupIndex(int nGroup) {
    return nGroup >= 0 && nGroup < kGroups;
}

bool GroupExists(int nGroup) {
    return nGroup >= 0 && nGroup < kGroups && g_aServerList[nGroup][0][0] != '\0';
}

bool ChannelSet(int nGroup, int nChannel) {
    return nGroup >= 0 && nGroup < kGroups && nChannel >= 1 && nChannel <= kMaxChannel &&
           g_aServerList[nGroup][nChannel][0] != '\0';
}

int32_t ServerNumberAt(int nIndex) {
    return nIndex >= 0 && nIndex < kServerGroupCount ? g_anServerGroupNumbers[nIndex] : 0;
}

// The name of group g: the name on line g of "sn.bin" (always terminated: at most 15 characters were read).
const char* GroupName(int nGroup) {
    return nGroup >= 0 && nGroup < kServerGroupCount ? g_aszServerGroupNames[nGroup] : "";
}

bool AnyServerNumberIs(int32_t nNumber) {
    for (int i = 0; i < kServerGroupCount; ++i) {
        if (g_anServerGroupNumbers[i] == nNumber) {
            return true;
        }
    }
    return false;
}

int TodayDayOfMonth() {
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    return now.wDay;
}

// The name cut at 14 characters (never inside a double-byte character), padded with blanks to 14, then
// "FULL".
std::string FullName(const std::string& strName) {
    int nCut = std::min<int>(static_cast<int>(strName.size()), kFullNameWidth);
    if (IsCharBoundary(strName.c_str(), nCut) == 0) {
        --nCut;
    }
    std::string strOut = strName.substr(0, static_cast<size_t>(nCut));
    strOut.resize(kFullNameWidth, ' ');
    return strOut + "FULL";
}

std::string GroupChannelName(const char* szName, int nChannel) {
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%s-%d", szName, nChannel);
    return szText;
}

} // namespace

bool ChannelListAndServerStatus::IsCombined(int nGroup) const {
    return m_bHasCombinedServer != 0 && nGroup == m_nCombinedServer && nGroup >= 0 && nGroup < kGroups;
}

void ChannelListAndServerStatus::ComputeDayChannels(int nDayOfMonth) {
    for (int j = 0; j < kGroups; ++j) {
        int nCount = 0;
        for (int b = 1; b <= kMaxChannel; ++b) {
            nCount += ChannelSet(j, b) ? 1 : 0;
        }
        if (nCount > 0) {
            const int nDay = nDayOfMonth % nCount;
            m_aDayChannel[j] = nDay != 0 ? nDay : nCount;
        }
    }
}

void ChannelListAndServerStatus::FillServerList(SListBox* pServerList) {
    if (pServerList == nullptr) {
        return;
    }
    m_nLastServerIndex = kGroups - 1;
    for (int g = 0; g < kGroups; ++g) {
        if (!GroupExists(g)) {
            m_nLastServerIndex = g - 1;
            break;
        }
    }
    ComputeDayChannels(TodayDayOfMonth());

    int32_t nLargest = 0;
    int nNamed = 0;
    for (int i = 0; i < kServerGroupCount; ++i) {
        nLargest = std::max(nLargest, g_anServerGroupNumbers[i]);
        nNamed += g_anServerGroupNumbers[i] != 0 ? 1 : 0;
    }
    m_nCombinedServer = nLargest - 1;
    m_nLastServerIndex = std::max(m_nLastServerIndex, nLargest);
    m_bHasCombinedServer = nNamed >= 2 ? 1 : 0;
    if (GroupExists(kGroups - 1)) {
        m_nLastServerIndex = kGroups - 1;
    }

    std::fill(std::begin(m_anServerRowGroup), std::end(m_anServerRowGroup), -1);
    // "sn.bin" has 11 lines at most, whatever its largest server number says.
    for (int i = std::min(m_nLastServerIndex, kServerGroupCount - 1); i >= 0; --i) {
        const int32_t nNumber = ServerNumberAt(i);
        if (nNumber < 1 || nNumber > kGroups || !GroupExists(nNumber - 1)) {
            continue;
        }
        const int g = nNumber - 1;
        char szText[64];
        if (GroupName(g)[0] != '\0') {
            std::snprintf(szText, sizeof(szText), "%s", GroupName(g));
        } else {
            FormatStringById(szText, sizeof(szText), kServerRowFormatText, "Server %d", g);
        }
        const int nRow = pServerList->GetItemCount();
        pServerList->AddItem(
            new SListBoxItem(szText, kServerRowColour, 0.0f, 0.0f, 63.0f, 16.0f, 0, 0x77777777, 1, kTextAlignLeft));
        if (nRow >= 0 && nRow < static_cast<int>(std::size(m_anServerRowGroup))) {
            m_anServerRowGroup[nRow] = g;
        }
    }
}

int ChannelListAndServerStatus::OnServerRowClicked(SListBox* pChannelList, SMessagePanel* pNotice, int nRow) {
    const int u = nRow >= 0 && nRow < static_cast<int>(std::size(m_anServerRowGroup)) ? m_anServerRowGroup[nRow] : -1;
    // A click checks only the index: the combined server's own click clears its status address.
    if (pChannelList == nullptr || !IsGroupIndex(u)) {
        WriteLogLine("Server row %d names no server\r\n", nRow);
        return -1;
    }
    m_nChosenGroup = u;
    if (pNotice != nullptr) {
        pNotice->ShowMessage(GetStringById(kServerStatusNoticeText, "Reading the server status..."), 0);
        pNotice->Show(1, 0);
    }

    // Loads by channel number (1..10), the castle rule and its day; -1 where the text gave nothing.
    int anLoad[kMaxChannel + 2];
    std::fill(std::begin(anLoad), std::end(anLoad), -1);
    int nCastleRule = -1;
    int nDay = -1;
    int anLastCombined[kServerStatusNumbers];
    std::fill(std::begin(anLastCombined), std::end(anLastCombined), -1);
    const bool bCombined = IsCombined(u);
    char szText[kServerStatusTextSize];
    if (bCombined) {
        for (int g = m_nCombinedServer; g < kGroups; ++g) {
            std::memset(g_aServerList[g][0], 0, kServerEntrySize);
        }
        for (int d = 0; d < m_nCombinedServer; ++d) {
            GetServerStatusText(d, szText, sizeof(szText));
            ParseServerStatusText(szText, anLastCombined);
            const int k = m_aDayChannel[m_nCombinedServer - d];
            if (k >= 1 && k <= kMaxChannel) {
                anLoad[k] = anLastCombined[k];
            }
            const int nFrom = m_nCombinedServer - d - 1;
            if (nFrom >= 0 && k + 1 >= 1 && k + 1 <= kMaxChannel && d + 1 <= kMaxChannel) {
                std::memcpy(g_aServerList[u][d + 1], g_aServerList[nFrom][k + 1], kServerEntrySize);
            }
        }
    } else {
        int anNumbers[kServerStatusNumbers];
        GetServerStatusText(u, szText, sizeof(szText));
        ParseServerStatusText(szText, anNumbers);
        // Numbers 2..10 are the loads of channels 1..9; channel 10 shows none.
        for (int b = 1; b <= 9; ++b) {
            anLoad[b] = anNumbers[b];
        }
        nCastleRule = anNumbers[10];
        nDay = anNumbers[11];
    }
    const int nToday = TodayDayOfMonth();
    if (nDay == -1) {
        nDay = nToday;
    }
    ComputeDayChannels(nToday);
    if (pNotice != nullptr) {
        pNotice->Show(0, 0);
    }

    pChannelList->ClearItems();
    int nMask = 0;
    const bool bMask = !bCombined && GetChannelMask(&nMask) != 0;
    std::fill(std::begin(g_aChannelRowMap), std::end(g_aChannelRowMap), 0);
    g_nShownChannelMask = bMask ? nMask : -1;
    g_aChannelRowMap[kChannelRowCount - 1] = nRow;
    g_bChannelListShown = 1;

    for (int b = 1; b <= kMaxChannel; ++b) {
        if (!ChannelSet(u, b)) {
            if (m_bHasCombinedServer != 0 && b < m_nLastServerIndex) {
                const int nBar = bCombined ? std::max(0, anLastCombined[b]) : 0;
                pChannelList->AddItem(new SListBoxServerItem(kBlankRowKind, GetStringById(kBlankChannelRowText, ""),
                                                             kChannelRowColour, 0.0f, 0.0f, kChannelListWidth, 16.0f,
                                                             nBar, 0, 0, 0));
            }
            continue;
        }
        if (bMask && (static_cast<uint32_t>(nMask) & (1u << b)) == 0) {
            continue;
        }
        int nCastle = nCastleRule == 1 ? (((nDay - 1) / 7 + 1) % 2 == b % 2 ? 1 : 0) : IsCastleChannel(b - 1);
        std::string strName;
        bool bGroupChannelName = true;
        int nRowChannel = b;
        if (bCombined) {
            const int k = m_nCombinedServer - b;
            if (k < 0 || !AnyServerNumberIs(k + 1)) {
                continue;
            }
            nCastle = IsCastleChannel(m_aDayChannel[k] - 1);
            strName = GroupChannelName(GroupName(k), m_aDayChannel[k]);
            nRowChannel = m_aDayChannel[k];
        } else if (GroupName(u)[0] != '\0') {
            strName = GroupChannelName(GroupName(u), b);
        } else {
            char szName[64];
            FormatStringById(szName, sizeof(szName), kChannelRowFormatText, "Server %d-%d", u + 1, b);
            strName = szName;
            bGroupChannelName = false;
        }
        const int nLoad = anLoad[b];
        if (bGroupChannelName && nLoad > kFullChannelLoad) {
            strName = FullName(strName);
        }
        const int32_t nKind =
            (m_bHasCombinedServer != 0 && b == m_aDayChannel[u]) || bCombined ? kHighlightedRowKind : kPlainRowKind;
        auto* pItem =
            new SListBoxServerItem(nKind, strName.c_str(), kChannelRowColour, 3.0f, 2.0f, kChannelListWidth - 9.0f,
                                   16.0f, std::max(0, nLoad), static_cast<uint8_t>(nCastle), 0, nRowChannel);
        if (nLoad < 0 && pItem->m_pLoadBar != nullptr) {
            pItem->m_pLoadBar->SetVisible(0);
        }
        const int nChannelRow = pChannelList->GetItemCount();
        pChannelList->AddItem(pItem);
        if (!bCombined && nChannelRow >= 0 && nChannelRow <= kMaxChannel) {
            g_aChannelRowMap[nChannelRow] = b;
        }
    }
    return u;
}

ChannelListAndServerStatus::ChannelChoice
ChannelListAndServerStatus::OnChannelRowClicked(SListBox* pChannelList) const {
    ChannelChoice choice;
    const int nSelected = pChannelList != nullptr ? pChannelList->GetSelectedIndex() : -1;
    auto* pItem = nSelected >= 0 ? dynamic_cast<SListBoxServerItem*>(pChannelList->GetItem(nSelected)) : nullptr;
    if (pItem == nullptr || !IsGroupIndex(m_nChosenGroup)) {
        choice.nNoticeText = kNoChannelRowText;
        return choice;
    }
    if (pItem->m_nUserCount >= kFullChannelLoad) {
        choice.nNoticeText = kChannelFullText;
        return choice;
    }
    int p = nSelected + 1;
    if (p <= kChannelRowCount - 1 && g_aChannelRowMap[p - 1] > 0) {
        p = g_aChannelRowMap[p - 1];
    }
    // The group the server-row click chose, as a server number.
    choice.nServer = m_nChosenGroup + 1;
    choice.nChannel = p;
    return choice;
}

bool ChannelListAndServerStatus::RefreshChannelList(SListBox* pChannelList, SMessagePanel* pNotice) {
    if (g_bChannelListShown == 0 || pChannelList == nullptr || pChannelList->GetSelectedIndex() >= 0) {
        return false;
    }
    int nMask = 0;
    const int32_t nNow = GetChannelMask(&nMask) != 0 ? nMask : -1;
    if (nNow == g_nShownChannelMask) {
        return false;
    }
    OnServerRowClicked(pChannelList, pNotice, g_aChannelRowMap[kChannelRowCount - 1]);
    return true;
}
