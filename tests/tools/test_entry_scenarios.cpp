// The text-entry and party scenario of the test server: its rules take exactly the bytes the client
// builds for the gold prompts, the trade request, the party join and the party list's four commands, and
// nothing that differs in the command word, the texts or the ids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;
// The two bytes differ, so an id with its bytes swapped or cut to one byte would not equal this
// one.
constexpr uint16_t kOwnId = 0x0102;

// Writes the size at 0, the type at 4 and the id at 6, and leaves the rest zero. The builders
// below rely on those zeros to end their texts. The size must be at least 8 for the header writes
// to fit.
Bytes Record(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgU16(v.data(), 4, wType);
    SetMsgU16(v.data(), 6, kOwnId);
    return v;
}

// The word has bytes 12 to 27 and the text starts at 28. Neither length is checked: a word needs
// to stay under 16 characters to keep its closing zero, as "partysummon" with 11 does.
Bytes Command(const char* szWord, const char* szText) {
    Bytes v = Record(820, 288);
    std::memcpy(v.data() + 12, szWord, std::strlen(szWord));
    std::memcpy(v.data() + 28, szText, std::strlen(szText));
    return v;
}

Bytes Amount(uint16_t wType, uint32_t uAmount) {
    Bytes v = Record(wType, 16);
    SetMsgU32(v.data(), 12, uAmount);
    return v;
}

// The partner's id is the last two bytes of the 156-byte record; everything between header and id
// stays zero.
Bytes Trade(uint16_t wPartner) {
    Bytes v = Record(899, 156);
    SetMsgU16(v.data(), 154, wPartner);
    return v;
}

struct MessageCase {
    const char* szName;
    Bytes vMessage;
    // The zero works because the test's own result starts at 0 and changes only when a rule
    // matches.
    uint16_t wReply; // 0: no rule takes it
};

class EntryScenarioTest : public testing::TestWithParam<MessageCase> {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) +
                                                     "/tools/testserver/scenarios/entry_gold_trade_party.txt",
                                                 m_Scenario, strError))
            << strError;
    }
    testserver::Scenario m_Scenario;
};

TEST_P(EntryScenarioTest, TheRuleThatTakesTheMessage) {
    const MessageCase& c = GetParam();
    testserver::ScenarioVariables vars;
    vars.wOwnId = kOwnId;
    uint16_t wReply = 0;
    int nTaken = 0;
    // The loop does not stop at the first match, so that two rules taking the same message show up
    // in the count.
    for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
        // The type alone is not enough: a deposit of 501 has the type of the 904 rule, but its
        // fields do not match and the result stays 0.
        if (r.wType != GetMsgU16(c.vMessage.data(), 4) || !testserver::MeetsFields(r.vFields, vars, {}, c.vMessage)) {
            continue;
        }
        ++nTaken;
        ASSERT_FALSE(r.vSteps.empty());
        // Only the first step is looked at, both for the reply type and for the record built from
        // it; the check above keeps the index valid.
        wReply = r.vSteps[0].wType;
        Bytes vRecord;
        // The record is built with the received message at hand, which lets a gold reply repeat
        // the amount: a deposit of 500 must come back with 500 at byte 12.
        EXPECT_TRUE(testserver::BuildScenarioRecord(r.vSteps[0], vars, c.vMessage, vRecord));
        if (wReply == 903 || wReply == 904) {
            EXPECT_EQ(GetMsgU32(vRecord.data(), 12), GetMsgU32(c.vMessage.data(), 12)) << "the amount asked for";
        }
    }
    // At most one, not exactly one, since the cases with reply 0 are taken by no rule.
    EXPECT_LE(nTaken, 1);
    EXPECT_EQ(wReply, c.wReply);
}

// Most refused cases are one step away from an accepted one: 501 for 500, partner 78 for 77,
// "abcdef" for "abcde", "joins" for "join". The last two would pass if texts were compared only by
// their beginning. The names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EntryScenarioTest,
                         testing::Values(MessageCase{"deposit", Amount(904, 500), 904},
                                         MessageCase{"deposit_other", Amount(904, 501), 0},
                                         MessageCase{"withdraw", Amount(903, 700), 903},
                                         MessageCase{"trade", Trade(77), 899},
                                         MessageCase{"trade_other_partner", Trade(78), 0},
                                         MessageCase{"join", Command("join", "Boss abcde"), 895},
                                         MessageCase{"join_longer_password", Command("join", "Boss abcdef"), 0},
                                         MessageCase{"join_other_word", Command("joins", "Boss abcde"), 0},
                                         MessageCase{"pass", Command("partypass", ""), 261},
                                         MessageCase{"summon", Command("partysummon", ""), 261},
                                         MessageCase{"open", Command("partyopen", ""), 261},
                                         MessageCase{"follow", Command("partyfollow", ""), 261},
                                         MessageCase{"follow_with_text", Command("partyfollow", "x"), 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
