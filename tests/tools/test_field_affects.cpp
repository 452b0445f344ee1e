// The own affects the test server sends after the enter-world message, read back with the client's
// record layouts: the 953 timers, the 822 packed words, group sign and copied status block.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "testserver/field_affects.h"
#include "testserver/select_road.h"
#include "testserver/test_server.h"

namespace {

using namespace testserver;

TEST(FieldAffects, TheTimersHoldTheTwoAffectsAndNothingElse) {
    const std::vector<uint8_t> v = BuildOwnAffectTimes(7, 1234);
    ASSERT_EQ(v.size(), 12u + sizeof(HumanAffectTimer) * kHumanAffects);
    EXPECT_EQ(GetMsgType(v.data()), 953);
    EXPECT_EQ(GetMsgId(v.data()), 7);
    HumanAffectTimer a[kHumanAffects];
    std::memcpy(a, v.data() + 12, sizeof(a));
    EXPECT_EQ(a[0].m_nType, 34);
    EXPECT_EQ(a[0].m_nTime * 8, 104); // 100 s left four seconds after it arrived
    EXPECT_EQ(a[1].m_nType, 9);
    EXPECT_EQ(a[1].m_nTime / 1000000, 5);
    EXPECT_EQ(a[1].m_nTime % 1000000 / 10000, kServerYear);
    EXPECT_EQ(a[1].m_nTime % 10000, kServerDayOfYear);
    for (int i = 2; i < kHumanAffects; ++i) {
        EXPECT_EQ(a[i].m_nType, 0) << i;
    }
}

TEST(FieldAffects, TheStatusCarriesThePackedWordsAndTheEnteredCharactersBlock) {
    SelectRoad road(SelectRoadOptions{});
    const std::vector<uint8_t> vEnter = road.BuildEnterWorld(0);
    const auto vAll = WithOwnAffects({vEnter});
    ASSERT_EQ(vAll.size(), 3u);
    EXPECT_EQ(vAll[0], vEnter);
    const std::vector<uint8_t>& v = vAll[2];
    ASSERT_EQ(v.size(), 149u);
    EXPECT_EQ(GetMsgType(v.data()), 822);
    EXPECT_EQ(GetMsgId(v.data()), kEnterWorldClientId);
    EXPECT_EQ(GetMsgU32(v.data(), 8), GetMsgU32(vEnter.data(), 8));
    EXPECT_EQ(0, std::memcmp(v.data() + 12, vEnter.data() + 16 + 92, 48));
    EXPECT_EQ(GetMsgU16(v.data(), 62), 34 << 8 | 13);
    EXPECT_EQ(GetMsgU16(v.data(), 64) >> 8, 9);
    EXPECT_EQ(GetMsgU16(v.data(), 66), 0);
    EXPECT_EQ(GetMsgU16(v.data(), 126), kOwnGroupSign);
    EXPECT_EQ(GetMsgId(vAll[1].data()), kEnterWorldClientId);
    // The first sample character is a newcomer at the first level (the start-up quest line is for it) in
    // guild 7 (the sample emblem's).
    EXPECT_EQ(int16_t(GetMsgU16(vEnter.data(), 16 + 92)), 0);
    EXPECT_EQ(kOwnGroupSign & 0x0FFF, 7);
}

TEST(FieldAffects, AnswersOtherThanTheEnterWorldMessageStayAlone) {
    EXPECT_TRUE(WithOwnAffects({}).empty());
    const auto v = WithOwnAffects({MakeRecord(281, 0)});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), 281);
}

} // namespace
