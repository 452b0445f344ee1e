/*
 * Plays the server side of the point shop and the code panel for a client on the test server.
 * Handle takes one message at a time, picks a branch by its type, notes shop and panel messages as
 * text lines and returns the answers to send. Two flags carry the panel's state between calls: the
 * first lets it open once, the second stops a repeated close. RunPointShopRoad keeps one such
 * object for the process, sends its answers and then prints the lines taken from it.
 */
#include "testserver/point_shop_road.h"

#include <cstdio>
#include <cstring>

#include "core/msg_header.h"
#include "field/field_code_panel.h"
#include "field/field_point_shop_list.h"
#include "sampledata/sample_point_shop.h"
#include "testserver/test_server.h"

namespace {

constexpr uint16_t kMsgRegionReport = 657;
constexpr uint16_t kMsgPing = 928;

} // namespace

namespace testserver {

std::vector<std::vector<uint8_t>> PointShopRoad::Handle(const std::vector<uint8_t>& vMessage) {
    std::vector<std::vector<uint8_t>> vOut;
    // The type is read from the header, so a shorter message is dropped before any byte is
    // touched.
    if (vMessage.size() < size_t(kMsgHeaderSize)) {
        return vOut;
    }
    const uint8_t* p = vMessage.data();
    const uint16_t wType = GetMsgType(p);
    char szLine[160];
    if (wType == MSG_PointShopPageRequest) {
        // The exact size is tested first, since the reads at 12 and 14 below rely on all 16 bytes
        // being there.
        if (vMessage.size() != sizeof(MsgPointShopPageRequest)) {
            std::snprintf(szLine, sizeof(szLine), "FAULT 2803 of %zu bytes, not 16", vMessage.size());
            m_vLines.push_back(szLine);
            return vOut;
        }
        std::snprintf(szLine, sizeof(szLine), "2803 page request category %u page %u", GetMsgU16(p, 12),
                      GetMsgU16(p, 14));
        m_vLines.push_back(szLine);
        vOut.push_back(sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance));
        vOut.push_back(sampledata::BuildPointShopPageMessage(GetMsgU16(p, 14), 0, sampledata::SamplePointShopPage()));
        return vOut;
    }
    if (wType == MSG_PointShopBuy) {
        if (vMessage.size() != sizeof(MsgPointShopBuy)) {
            std::snprintf(szLine, sizeof(szLine), "FAULT 3843 of %zu bytes, not 180", vMessage.size());
        } else {
            std::snprintf(szLine, sizeof(szLine), "3843 buy cell %u price %u item %u quantity %u category %u page %u",
                          GetMsgU16(p, 12), GetMsgU16(p, 14), GetMsgU16(p, 16), GetMsgU16(p, 24), GetMsgU32(p, 28),
                          GetMsgU32(p, 32));
        }
        m_vLines.push_back(szLine);
        return vOut;
    }
    if (wType == MSG_FieldFeature5269) {
        if (vMessage.size() != sizeof(MsgFieldFeature5269) || p[24] != 0) {
            std::snprintf(szLine, sizeof(szLine), "FAULT 5269 of %zu bytes, not 28 with a NUL at +24", vMessage.size());
            m_vLines.push_back(szLine);
            return vOut;
        }
        // The spare zero byte ends the string, because memcpy copies the text bytes without adding
        // one.
        char szText[kCodePanelTextBytes + 1] = {};
        std::memcpy(szText, p + 20, kCodePanelTextBytes);
        std::snprintf(szLine, sizeof(szLine), "5269 answer \"%s\" id %u mode %u", szText, GetMsgId(p),
                      GetMsgU32(p, 16));
        m_vLines.push_back(szLine);
        // An answer that comes before the panel was opened, or after it was closed, is recorded
        // but gets no close message.
        if (m_bCodeSent && !m_bCodeClosed) {
            m_bCodeClosed = true;
            vOut.push_back(sampledata::BuildFieldFeature5269Message(0, kCodePanelCloseMode, sampledata::kSampleCode));
        }
        return vOut;
    }
    if ((wType == kMsgRegionReport || wType == kMsgPing) && !m_bCodeSent) {
        m_bCodeSent = true;
        vOut.push_back(sampledata::BuildFieldFeature5269Message(0, 1, sampledata::kSampleCode));
    }
    return vOut;
}

std::vector<std::string> PointShopRoad::TakeLines() {
    std::vector<std::string> v;
    // The swap hands over the lines and leaves the member empty, so no line is returned twice.
    v.swap(m_vLines);
    return v;
}

void RunPointShopRoad(const std::vector<uint8_t>& vMessage, TestServer& rServer) {
    static PointShopRoad s_road;
    for (std::vector<uint8_t>& vAnswer : s_road.Handle(vMessage)) {
        rServer.Send(std::move(vAnswer));
    }
    for (const std::string& strLine : s_road.TakeLines()) {
        std::printf("road: %s\n", strLine.c_str());
    }
}

} // namespace testserver
