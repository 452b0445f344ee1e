// The channel change (1985) and the channel list window: step 0 starts the wait, 1 leaves for the
// reconnect, 2 lists the channels of the own server group, any other ends it.
#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_server_move.h"
#include "packs/server_address.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/channel_list.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

namespace {

constexpr int32_t kChangingChannelText = 2062;
constexpr int32_t kCurrentChannelText = 2063;
constexpr int32_t kUnnamedGroupText = 68;
constexpr int32_t kHighestChannel = 10;
constexpr int32_t kHighestNamedGroup = 11;
constexpr int32_t kHighestListedGroup = 9;
constexpr uint32_t kChannelRowColour = 0xFFFFFFFF;
constexpr float kRowHeight = 16.0f;

void HideChannelWindow(KXFieldScene& r) {
    if (r.m_pChannelWindow != nullptr) {
        r.m_pChannelWindow->SetVisible(0);
    }
}

// The own group's row is consulted only for groups 0 to 9, and row 0 is asked for every group as a
// fallback. For group 11 and channel 3, bOwn is false without a lookup, so the channel exists only
// if entry (0, 3) is set. The range test must stay in front of the lookup, because group names run
// higher than the listed rows.
bool ChannelExists(int32_t nGroup, int32_t nChannel) {
    const bool bOwn = nGroup >= 0 && nGroup <= kHighestListedGroup && IsServerListEntrySet(nGroup, nChannel);
    return bOwn || IsServerListEntrySet(0, nChannel);
}

} // namespace

int32_t KXFieldScene::OnReceiveChannelChange(const uint8_t* pMessage) {
    // Cleared for every step, so whatever the server answers, the channel list request no longer
    // counts as pending.
    m_nChannelListRequestTime = 0;
    const int32_t nStep = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    switch (nStep) {
    case 0: {
        HideChannelWindow(*this);
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->ShowMessage(GetStringById(kChangingChannelText, "Changing channel..."), 0);
            m_pMessagePanel->Show(1, 0);
        }
        const uint32_t uNow = GetGameTimeNow();
        // Zero is the value that the ending step stores for no wait, so a clock reading of exactly
        // 0 is stored as 1.
        m_nChannelChangeTime = uNow != 0 ? uNow : 1;
        break;
    }
    case 1:
        SendLeaveForReconnect();
        break;
    case 2:
        FillChannelList();
        break;
    default:
        m_nChannelChangeTime = 0;
        HideChannelWindow(*this);
        break;
    }
    return 1;
}

void KXFieldScene::FillChannelList() {
    if (m_pChannelWindow == nullptr || m_pChannelList == nullptr) {
        return;
    }
    m_pChannelList->ClearItems();
    // Without an object manager both values are 0. The loop below starts at channel 1, so no row
    // is then marked as current.
    const int32_t nGroup = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[0] : 0;
    const int32_t nCurrent = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[1] : 0;
    // Groups 1 to 11 map to name rows 0 to 10. A number outside that range falls back to row 0,
    // which keeps the copy below inside the name table.
    const int32_t nNameIndex = nGroup >= 1 && nGroup <= kHighestNamedGroup ? nGroup - 1 : 0;
    int nMask = 0;
    const bool bMask = GetChannelMask(&nMask) != 0;
    // The extra zero byte terminates a name that fills its whole field.
    char szGroupName[kServerGroupNameSize + 1] = {};
    std::memcpy(szGroupName, g_aszServerGroupNames[nNameIndex], kServerGroupNameSize);

    int32_t nRows = 0;
    for (int32_t j = 1; j <= kHighestChannel && nRows < kChannelListRows; ++j) {
        if (!ChannelExists(nGroup, j)) {
            continue;
        }
        const bool bCurrent = j == nCurrent;
        // Bit j stands for channel j, so bit 0 is unused: a mask of 12 lets channels 2 and 3
        // through. The current channel passes even when its bit is clear, and without a mask
        // nothing is filtered.
        if (bMask && (static_cast<uint32_t>(nMask) & (1u << j)) == 0 && !bCurrent) {
            continue;
        }
        char szRow[sizeof(m_aszChannelListName[0])] = {};
        if (szGroupName[0] != '\0') {
            std::snprintf(szRow, sizeof(szRow), "%s-%d", szGroupName, j);
        } else {
            FormatStringById(szRow, sizeof(szRow), kUnnamedGroupText, "%d-%d", nNameIndex + 1, j);
        }
        if (bCurrent) {
            const size_t uUsed = std::strlen(szRow);
            std::snprintf(szRow + uUsed, sizeof(szRow) - uUsed, " %s", GetStringById(kCurrentChannelText, "(current)"));
        }
        m_pChannelList->AddItem(new SListBoxServerItem(0, szRow, kChannelRowColour, 3.0f, 2.0f,
                                                       m_pChannelList->m_fWidth - 9.0f, kRowHeight, 0, 0, 0, j));
        // Skipped channels make the row index differ from the channel number. If only channels 2
        // and 5 pass, rows 0 and 1 hold 2 and 5, so a row must be translated through this array.
        m_anChannelListNumber[nRows] = j;
        std::memcpy(m_aszChannelListName[nRows], szRow, sizeof(szRow));
        ++nRows;
    }
    // Entries past this count keep the values of an earlier, longer list and must not be read.
    m_nChannelListRowCount = nRows;
    // The notice window is centred on the channel window's place: only one of them is shown.
    if (m_pNoticeWindow != nullptr) {
        m_pNoticeWindow->SetVisible(0);
    }
    m_pChannelWindow->SetVisible(1);
}
