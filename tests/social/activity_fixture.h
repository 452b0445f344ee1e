// The Activity Center tests' fixture: a field scene on the fake clock with the recording socket and the
// window built; helpers to make its server messages and read the requests that left.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "social/activity_center_kit.h"

namespace activitytest {

struct Op {
    int32_t nOp, nArg, nArg2;
    bool operator==(const Op&) const = default;
};
inline void PrintTo(const Op& o, std::ostream* p) {
    *p << "{" << o.nOp << "," << o.nArg << "," << o.nArg2 << "}";
}

inline std::vector<uint8_t> Message(uint16_t wType, size_t uBytes) {
    std::vector<uint8_t> v(uBytes, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uBytes));
    SetMsgU16(v.data(), 4, wType);
    return v;
}
inline void Put(std::vector<uint8_t>& v, size_t uOffset, int32_t n) {
    SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(n));
}
inline void PutText(std::vector<uint8_t>& v, size_t uOffset, const char* sz) {
    std::memcpy(v.data() + uOffset, sz, std::strlen(sz));
}
inline std::vector<uint8_t> StateMessage(uint32_t uFlags = 0x80000000u) {
    std::vector<uint8_t> v = Message(MSG_ActivityCenterState, kActivityStateBytes);
    SetMsgU32(v.data(), activity_state::kFlags, uFlags);
    Put(v, activity_state::kChannel, 2);
    return v;
}
// A list page with nCount entries numbered from nFirst (category = number % 5).
inline std::vector<uint8_t> ListPage(int32_t nList, int32_t nPage, int32_t nTotal, int32_t nCount, int32_t nFirst) {
    std::vector<uint8_t> v = Message(MSG_ActivityCenterListPage, kActivityListPageBytes);
    Put(v, 12, nList);
    Put(v, 16, nPage);
    Put(v, 20, nTotal);
    Put(v, 24, nCount);
    for (int32_t i = 0; i < std::min(nCount, 12); ++i) {
        const size_t u = 28 + static_cast<size_t>(i) * 124;
        Put(v, u, (nFirst + i) % 5);
        PutText(v, u + 4, ("/cmd" + std::to_string(nFirst + i)).c_str());
        PutText(v, u + 28, "text");
    }
    return v;
}

class ActivityTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        SetNow(100000);
        m_pScene->BuildActivityCenterWindow();
        Sent();
    }
    void TearDown() override {
        ForgetActivityCenterControls();
        ResetActivityCenterState();
        FieldFrameTest::TearDown();
    }
    // The Activity Center requests sent since the last call, others left out.
    std::vector<Op> Ops() {
        std::vector<Op> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_ActivityCenterRequest) {
                EXPECT_EQ(m.size(), 24u);
                v.push_back(Op{int32_t(GetMsgU32(m.data(), 12)), int32_t(GetMsgU32(m.data(), 16)),
                               int32_t(GetMsgU32(m.data(), 20))});
            }
        }
        return v;
    }
    void Update(uint32_t uNow) {
        SetNow(uNow);
        m_pScene->UpdateActivityCenterWindow(uNow);
    }
    // Frames every 10 ms from the current time to uUntil; the requests that left.
    std::vector<Op> RunTo(uint32_t uFrom, uint32_t uUntil) {
        for (uint32_t u = uFrom; u <= uUntil; u += 10) {
            Update(u);
        }
        return Ops();
    }
    void Open() { ASSERT_TRUE(m_pScene->OnActivityCenterKey(120)); }
    void Receive(std::vector<uint8_t> v) {
        switch (GetMsgType(v.data())) {
        case MSG_ActivityCenterState:
            m_pScene->OnReceiveActivityCenterState(v.data());
            break;
        case MSG_ActivityCenterTitles:
            m_pScene->OnReceiveActivityCenterTitles(v.data());
            break;
        default:
            m_pScene->OnReceiveActivityCenterListPage(v.data());
            break;
        }
    }
    // The texts and enabled buttons a redraw placed.
    static std::vector<std::string> Texts() {
        std::vector<std::string> v;
        for (int i = 0; i < g_ActivityPools.nTextsUsed; ++i) {
            v.push_back(g_ActivityPools.aTextCache[i].m_szText);
        }
        return v;
    }
    static bool HasText(const std::string& s) {
        for (const std::string& t : Texts()) {
            if (t == s) {
                return true;
            }
        }
        return false;
    }
    // The pooled button whose caption text follows it; its request.
    static int ButtonIndexOf(const Op& op) {
        for (int i = 0; i < g_ActivityPools.nButtonsUsed; ++i) {
            const ActivityRequest& r = g_ActivityPools.aButtonRequests[i];
            if (r.m_nOp == op.nOp && r.m_nArg == op.nArg && r.m_nArg2 == op.nArg2) {
                return i;
            }
        }
        return -1;
    }
    void Click(const Op& op) {
        const int i = ButtonIndexOf(op);
        ASSERT_GE(i, 0) << "no button carries the request";
        m_pScene->OnActivityCenterControl(kActivityFirstButtonId + i);
    }
};

} // namespace activitytest
