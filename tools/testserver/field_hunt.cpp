// The automatic hunting's road of the test server.
#include "testserver/field_hunt.h"

#include <cstdio>
#include <utility>

#include "core/msg_header.h"
#include "testserver/test_server.h"

namespace testserver {

namespace {

// Turns the client's hunting messages into log lines and queues the timer message that answers the
// first region report. HuntRoad::Handle never sends anything itself: it leaves the timer in
// m_vAnswers. HandleHuntRoad prints the lines, then drains that queue through TakeAnswers and
// sends what it finds.
constexpr uint16_t kAttackMulti = 871;
constexpr uint16_t kAttackSingle = 925;
constexpr uint16_t kAttackArea = 926;
constexpr uint16_t kUseItem = 883;
constexpr uint16_t kRegionReport = 657;
constexpr size_t kFieldTimerBytes = 16;
constexpr size_t kEntriesAt = 60;
constexpr size_t kEntryBytes = 8;

// Any type other than 925 and 926 gives 168, so the caller must already know that the type is an
// attack.
size_t AttackBytes(uint16_t wType) {
    return wType == kAttackSingle ? 72 : wType == kAttackArea ? 80 : 168;
}

// The arguments are passed on as long, so each placeholder must be %ld; text beyond 159 characters
// is cut.
std::string Format(const char* szFormat, long a = 0, long b = 0, long c = 0) {
    char sz[160];
    std::snprintf(sz, sizeof(sz), szFormat, a, b, c);
    return sz;
}

} // namespace

std::vector<uint8_t> BuildFieldTimer3809(uint32_t uValue, uint32_t dwServerClock) {
    std::vector<uint8_t> v = MakeRecord(kMsgFieldTimer3809, 0, nullptr, 0, dwServerClock);
    v.resize(kFieldTimerBytes, 0);
    // The record was made without a payload and grown afterwards, so the final size is written
    // into its first two bytes here.
    SetMsgU16(v.data(), 0, uint16_t(kFieldTimerBytes));
    SetMsgU32(v.data(), 12, uValue);
    return v;
}

std::vector<std::string> HuntRoad::Handle(const std::vector<uint8_t>& vMessage) {
    std::vector<std::string> vLines;
    if (vMessage.size() < kMsgHeaderSize) {
        return vLines;
    }
    const uint16_t wType = GetMsgType(vMessage.data());
    // The flag is never cleared, so one HuntRoad queues the timer once, however many region
    // reports follow.
    if (wType == kRegionReport && !m_bTimerSent) {
        // The client reports its region once it stands in the field.
        m_bTimerSent = true;
        m_vAnswers.push_back(BuildFieldTimer3809(kSampleSummonInterval, GetMsgTime(vMessage.data())));
        vLines.push_back(Format("summon interval %ld sent", long(kSampleSummonInterval)));
    }
    if (wType == kAttackMulti || wType == kAttackSingle || wType == kAttackArea) {
        // The exact size also covers the fixed reads at 42 and 56 below.
        if (vMessage.size() != AttackBytes(wType)) {
            vLines.push_back(Format("FAULT attack %ld of %ld bytes, not %ld", wType, long(vMessage.size()),
                                    long(AttackBytes(wType))));
            return vLines;
        }
        ++m_nAttacks;
        std::string strLine = Format("attack %ld skill %ld from %ld targets", wType, GetMsgU16(vMessage.data(), 56),
                                     GetMsgU16(vMessage.data(), 42));
        // The entry count follows from the message size: 72 bytes give one entry, 80 give two and
        // 168 give thirteen, each with 4 bytes left over. Entries with id 0 are not listed.
        for (size_t o = kEntriesAt; o + kEntryBytes <= vMessage.size(); o += kEntryBytes) {
            const uint16_t wId = GetMsgU16(vMessage.data(), o);
            if (wId != 0) {
                strLine += Format(" %ld", wId);
            }
        }
        vLines.push_back(strLine);
    } else if (wType == kUseItem) {
        if (vMessage.size() != 36) {
            vLines.push_back(Format("FAULT item use of %ld bytes, not 36", long(vMessage.size())));
            return vLines;
        }
        vLines.push_back(Format("use item 883 bag slot %ld on slot %ld", long(GetMsgU32(vMessage.data(), 16)),
                                long(GetMsgU32(vMessage.data(), 24))));
    }
    return vLines;
}

std::vector<std::vector<uint8_t>> HuntRoad::TakeAnswers() {
    std::vector<std::vector<uint8_t>> v;
    // The swap empties the member, so each answer is handed out once.
    v.swap(m_vAnswers);
    return v;
}

void HandleHuntRoad(TestServer& rServer, HuntRoad& rRoad, const std::vector<uint8_t>& vMessage) {
    for (const std::string& strLine : rRoad.Handle(vMessage)) {
        std::printf("road: %s\n", strLine.c_str());
    }
    for (std::vector<uint8_t>& vAnswer : rRoad.TakeAnswers()) {
        rServer.Send(std::move(vAnswer));
    }
}

} // namespace testserver
