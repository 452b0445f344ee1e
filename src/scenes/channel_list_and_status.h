// ChannelListAndServerStatus: the server rows and channel rows of the server-select scene, built from
// the server list, "sn.bin" (g_anServerGroupNumbers, g_aszServerGroupNames), the channel list and the
// server status texts. The scene owns one and calls it from FillServerList, from OnControlEvent for the
// server list (65542) and the channel list (65538), and from FrameUpdate; it keeps the panels, the login
// controls and the account data itself.
#pragma once
#include <cstdint>

class SListBox;
class SMessagePanel;

// Text ids of the rows and notices (with the built-in defaults below).
constexpr int kServerStatusNoticeText = 23;
constexpr int kNoChannelRowText = 24;
constexpr int kChannelFullText = 25;
constexpr int kServerRowFormatText = 66;
constexpr int kChannelRowFormatText = 68;
constexpr int kBlankChannelRowText = 70;
constexpr uint32_t kServerRowColour = 0xD0FFFFFF;
constexpr int kChannelRowCount = 12; // g_aChannelRowMap: rows 0..10, then the server row

// Entries 0..10: the channel number of each channel row; entry 11: the server row the list belongs to.
extern int32_t g_aChannelRowMap[kChannelRowCount];
// The channel mask the shown channel list was built with, -1 none.
extern int32_t g_nShownChannelMask;
// A channel list has been built.
extern uint8_t g_bChannelListShown;

class ChannelListAndServerStatus {
public:
    // What a channel-row click decided.
    struct ChannelChoice {
        int nNoticeText = 0; // 0: chosen; else the notice to show for 4000 ms (24 no row, 25 full)
        int nServer = 0;     // the server number to store in the account data (group + 1)
        int nChannel = 0;    // the channel to store
    };

    // FillServerList from step 2 on (the scene places and shows the panels first): the day channels, the
    // combined server and the server rows. Nothing without a list.
    void FillServerList(SListBox* pServerList);
    // The server row r was clicked: reads the loads (notice text 23 on pNotice meanwhile, when given) and
    // fills the channel list. Returns the chosen group 0..9, or -1 (nothing changed) for a row that is
    // not a server's. The scene then shows the channel list and calls SwapLauncherFiles.
    int OnServerRowClicked(SListBox* pChannelList, SMessagePanel* pNotice, int nRow);
    // A channel row was clicked (the list's selected row).
    ChannelChoice OnChannelRowClicked(SListBox* pChannelList) const;
    // The channel-list refresh of FrameUpdate: rebuilds the list for its server row when the channel
    // mask changed since it was built. The scene calls it only while automatic reconnection is off and
    // the server panel is visible. True when it rebuilt.
    bool RefreshChannelList(SListBox* pChannelList, SMessagePanel* pNotice);

    int32_t m_nLastServerIndex = 0;   // highest index of "sn.bin" that FillServerList considers
    int32_t m_nCombinedServer = -1;   // the group of the combined server (highest server number - 1)
    int32_t m_bHasCombinedServer = 0; // "sn.bin" names two or more servers
    int32_t m_aDayChannel[10] = {};   // each group's channel of the day (1..channel count)
    int32_t m_nChosenGroup = -1;      // the group the last server-row click chose
    // The group of each server row, as FillServerList made them (-1 past the last row).
    int32_t m_anServerRowGroup[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

private:
    void ComputeDayChannels(int nDayOfMonth);
    bool IsCombined(int nGroup) const;
};
