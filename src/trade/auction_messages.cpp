// The auction house's two send routines and its receivers: each reply is taken only at its exact size and
// handed to the window as its record; the askable-item tables are kept here.
#include "trade/auction_messages.h"

#include <algorithm>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"

namespace {

// Without an object manager the sender id goes out as 0; otherwise only the low 16 bits of the id
// are kept, to fit the header field.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// At most 23 characters into a cleared 24-byte field, so it always ends in a NUL; the window's own text
// field is read no further than that either.
void CopySearchText(void* pField, const char* szText) {
    // A null text leaves the field as it was, which is all zeros because both send routines start
    // from a zeroed record.
    if (szText != nullptr) {
        std::memcpy(pField, szText, strnlen(szText, kAuctionSearchTextBytes - 1));
    }
}

// The receivers are reachable without the dispatcher's size check, so each checks the size once more.
template <typename T> bool ReadExactReply(const uint8_t* pMessage, T& rOut) {
    if (pMessage == nullptr) {
        return false;
    }
    // The copy below reads sizeof(T) bytes, so a shorter message would be read past its end; a
    // longer one is refused as well. On refusal rOut stays unwritten, and the receivers declare it
    // uninitialised, so they may use it only after a true result.
    if (GetMsgSize(pMessage) != sizeof(T)) {
        WriteLogLine("Wrong size message %u: %u bytes, needs exactly %u\r\n", unsigned(GetMsgType(pMessage)),
                     unsigned(GetMsgSize(pMessage)), unsigned(sizeof(T)));
        return false;
    }
    std::memcpy(&rOut, pMessage, sizeof(T));
    return true;
}

} // namespace

void KXFieldScene::SendAuctionRequest(int32_t nKind, int32_t nA, int32_t nB, int32_t nC, int64_t nD, int64_t nE) {
    AuctionWindowState& st = g_AuctionWindowState;
    // The board page goes out through the other routine, built wholly from the window's state: the
    // caller's nA to nE are dropped, and the own-requests switch picks kind 31 over kind 30.
    if (nKind == kAuctionBoardAll) {
        SendAuctionBoardRequest(st.m_bOwnRequestsOnly != 0 ? kAuctionBoardOwn : kAuctionBoardAll, st.m_nBoardSort, -1,
                                0, st.m_nPage, 0, st.m_szSearchText);
        return;
    }
    MsgAuctionRequest msg{};
    msg.m_header.m_wType = st.m_bMailboxMode != 0 ? MSG_AuctionRequestAlt : MSG_AuctionRequest;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nKind = nKind;
    // A browse takes its filters from the window's state and ignores nA, nB and nC, while nD and
    // nE are still sent for it further down.
    if (nKind == kAuctionBrowse) {
        msg.m_nArgA = st.m_nCategory;
        msg.m_nArgB = st.m_nCurrencyFilter;
        msg.m_nArgC = st.m_nSortOrder;
        msg.m_nClassMask = st.m_nClassMask;
        CopySearchText(msg.m_abyText, st.m_szSearchText);
    } else {
        msg.m_nArgA = nA;
        msg.m_nArgB = nB;
        msg.m_nArgC = nC;
    }
    if (nKind == kAuctionPostListing) {
        // The clamp keeps a bad pick count from running past the ten picks. Each slot is sent plus
        // 1, so a 0 byte means no pick: slots 0 and 5 travel as 1, 6 and then zeros.
        const int32_t nCount = std::clamp(st.m_nPickCount, 0, kAuctionMostListingItems);
        for (int32_t i = 0; i < nCount; ++i) {
            msg.m_abyText[i] = uint8_t(st.m_anPickSlots[i] + 1);
        }
    }
    // This relies on the paged kinds having the lowest numbers, 1 to 3; for later kinds the page
    // stays 0.
    if (nKind <= kAuctionCollectionBox) {
        msg.m_nPage = st.m_nPage;
    }
    msg.m_nArgD = nD;
    msg.m_nArgE = nE;
    st.m_dwLastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Unlike SendAuctionRequest, this fills the record from its arguments alone. Both routines stamp
// the same last-request time just before sending.
void KXFieldScene::SendAuctionBoardRequest(int32_t nKind, int32_t nA, int32_t nB, int32_t nC, int32_t nD, int64_t nE,
                                           const char* szText) {
    MsgAuctionRequest3972 msg{};
    msg.m_header.m_wType = MSG_AuctionRequest3972;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nKind = nKind;
    msg.m_nArgA = nA;
    msg.m_nArgB = nB;
    msg.m_nArgC = nC;
    msg.m_nArgD = nD;
    msg.m_nArgE = nE;
    CopySearchText(msg.m_szText, szText);
    g_AuctionWindowState.m_dwLastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Like the other receivers, this returns 1 whether the reply was taken or refused.
int32_t KXFieldScene::OnReceiveAuctionList(const uint8_t* pMessage) {
    MsgAuctionList page;
    if (ReadExactReply(pMessage, page)) {
        OnAuctionListReply(*this, page);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3970(const uint8_t* pMessage) {
    MsgAuctionReply3970 reply;
    if (ReadExactReply(pMessage, reply)) {
        OnAuctionActionReply(*this, reply);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3971(const uint8_t* pMessage) {
    MsgAuctionReply3971 reply;
    if (ReadExactReply(pMessage, reply)) {
        OnAuctionItemsReply(*this, reply);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3973(const uint8_t* pMessage) {
    MsgAuctionReply3973 page;
    if (ReadExactReply(pMessage, page)) {
        OnAuctionBoardReply(*this, page);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3974(const uint8_t* pMessage) {
    MsgAuctionReply3974 page;
    if (ReadExactReply(pMessage, page)) {
        OnAuctionPriceHistoryReply(*this, page);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3975(const uint8_t* pMessage) {
    MsgAuctionReply3975 reply;
    if (!ReadExactReply(pMessage, reply)) {
        return 1;
    }
    AuctionWindowState& st = g_AuctionWindowState;
    const bool bGear = (reply.m_dwCount & kAuctionAskableGearBit) != 0;
    uint8_t* pTable = bGear ? st.m_abyGearTable : st.m_abyItemTable;
    // Only bit 30 is masked off, so a count word with bit 31 set turns negative here and is
    // treated as no bits below.
    const int32_t nBits = int32_t(reply.m_dwCount & ~kAuctionAskableGearBit);
    // Bits are rounded up to whole bytes: 10 bits give 17 / 8 = 2 bytes. The cap keeps the read
    // inside m_abyBits: 10,017 bits would need 1253 bytes and are cut to 1252.
    const int64_t nBytes = nBits < 0 ? 0 : std::min<int64_t>((int64_t(nBits) + 7) / 8, kAuctionAskableTableBytes);
    // Clearing first makes entries beyond the sent count read as 0 instead of keeping bits of an
    // earlier table. An empty table still counts as loaded.
    std::memset(pTable, 0, kAuctionAskableTableBytes);
    std::memcpy(pTable, reply.m_abyBits, size_t(nBytes));
    (bGear ? st.m_bGearTableLoaded : st.m_bItemTableLoaded) = 1;
    return 1;
}

int32_t KXFieldScene::OnReceiveAuctionReply3976(const uint8_t* pMessage) {
    MsgAuctionReply3976 page;
    if (ReadExactReply(pMessage, page)) {
        OnAuctionOffersReply(*this, page);
    }
    return 1;
}
