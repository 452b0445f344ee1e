// The protocol profile: built-in defaults equal to data/protocol.ini, an override file, malformed files.
#include "core/protocol_profile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Compares two profiles field by field, including the difference table that is worked out from the
// other settings. The tests feed protocol text to ParseProtocolProfile, or write it to a file for
// LoadProtocolProfile, and use this to compare the outcome with the built-in defaults. The profile
// in use is shared by the whole process, so the fixture saves it before a test and puts it back
// afterwards.
bool SameProfile(const ProtocolProfile& a, const ProtocolProfile& b) {
    if (a.m_dwHello != b.m_dwHello || a.m_byKeyMask != b.m_byKeyMask ||
        std::memcmp(a.m_aPacketScrambleTable, b.m_aPacketScrambleTable, 512) != 0 ||
        std::memcmp(a.m_aabyDifference, b.m_aabyDifference, sizeof(a.m_aabyDifference)) != 0) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (a.m_aDerive[i].m_bAdd != b.m_aDerive[i].m_bAdd || a.m_aDerive[i].m_byFactor != b.m_aDerive[i].m_byFactor) {
            return false;
        }
    }
    return true;
}

// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string ReadText(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// 1024 hex digits make the 512 bytes of the scramble table; with 'c' each of them is 0xCC.
std::string Table(char cDigit) {
    return "table=" + std::string(1024, cDigit) + "\n";
}

class ProtocolProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy by value, so loading another profile during the test does not change it.
        m_saved = GetProtocolProfile();
        m_strPath = "qel_profile_test_" + std::to_string(::getpid()) + ".ini";
    }
    void TearDown() override {
        // Some tests write no file; remove then just fails, and its result is ignored.
        std::remove(m_strPath.c_str());
        SetProtocolProfile(m_saved);
    }
    void Write(const std::string& strText) {
        std::ofstream out(m_strPath, std::ios::binary);
        out << strText;
    }

    ProtocolProfile m_saved;
    std::string m_strPath;
};

TEST_F(ProtocolProfileTest, BuiltInDefaultsEqualTheShippedFile) {
    std::string strShipped = ReadText(std::string(QEL_SOURCE_DIR) + "/data/protocol.ini");
    ASSERT_FALSE(strShipped.empty());
    ProtocolProfile parsed;
    std::string strError;
    ASSERT_TRUE(ParseProtocolProfile(strShipped.data(), strShipped.size(), parsed, strError)) << strError;
    EXPECT_TRUE(SameProfile(parsed, GetDefaultProtocolProfile()));
    // The shipped file sets every key: nothing of it comes from the parser's starting values.
    ProtocolProfile fromZero;
    // If the file had no table line, these 0x5A bytes would survive the parse and the comparison
    // would fail.
    std::memset(fromZero.m_aPacketScrambleTable, 0x5A, 512);
    ASSERT_TRUE(ParseProtocolProfile(strShipped.data(), strShipped.size(), fromZero, strError));
    EXPECT_TRUE(SameProfile(fromZero, GetDefaultProtocolProfile()));
}

TEST_F(ProtocolProfileTest, MissingFileMeansTheDefaults) {
    // A missing file counts as success, whereas a malformed one returns false; both leave the
    // defaults in use.
    EXPECT_TRUE(LoadProtocolProfile("no_such_protocol_profile.ini"));
    EXPECT_TRUE(SameProfile(GetProtocolProfile(), GetDefaultProtocolProfile()));
}

TEST_F(ProtocolProfileTest, OverrideFileReplacesWhatItNames) {
    // Also covers CRLF line ends, leading blanks, blanks around the equals sign, lower-case digits
    // and a comment after a value.
    Write("# another server\r\nhello=0xDEADBEEF\r\n  key_mask = 0x0f  # trailing comment\r\nderive=-7 +255 +0 -0\r\n" +
          Table('c'));
    ASSERT_TRUE(LoadProtocolProfile(m_strPath.c_str()));
    const ProtocolProfile& r = GetProtocolProfile();
    EXPECT_EQ(r.m_dwHello, 0xDEADBEEFu);
    EXPECT_EQ(r.m_byKeyMask, 0x0F);
    // The sign becomes m_bAdd and the number the factor. A plus entry multiplies the table byte; a
    // minus entry shifts it right and negates it.
    EXPECT_FALSE(r.m_aDerive[0].m_bAdd);
    EXPECT_EQ(r.m_aDerive[0].m_byFactor, 7);
    EXPECT_TRUE(r.m_aDerive[1].m_bAdd);
    EXPECT_EQ(r.m_aDerive[1].m_byFactor, 255);
    EXPECT_EQ(r.StartPosition(9), 0xCC);
    EXPECT_EQ(r.Amount(200), 0xCC);
    // The differences: -(0xCC >> 7), 0xCC x 255, 0, -0xCC.
    EXPECT_EQ(r.m_aabyDifference[0][3], static_cast<uint8_t>(-1));
    // 204 * 255 = 52020, whose low byte is 52.
    EXPECT_EQ(r.m_aabyDifference[1][3], static_cast<uint8_t>(0xCC * 255));
    EXPECT_EQ(r.m_aabyDifference[2][3], 0);
    // A shift by 0 keeps the whole value, and -204 as a byte is 52 again. The entry "+0" above
    // gives 0 instead, because it multiplies.
    EXPECT_EQ(r.m_aabyDifference[3][3], static_cast<uint8_t>(-0xCC));
}

TEST_F(ProtocolProfileTest, PartialFileKeepsTheOtherDefaults) {
    Write("hello=0x00000001\n");
    ASSERT_TRUE(LoadProtocolProfile(m_strPath.c_str()));
    EXPECT_EQ(GetProtocolProfile().m_dwHello, 1u);
    EXPECT_EQ(GetProtocolProfile().m_byKeyMask, GetDefaultProtocolProfile().m_byKeyMask);
    EXPECT_EQ(std::memcmp(GetProtocolProfile().m_aPacketScrambleTable,
                          GetDefaultProtocolProfile().m_aPacketScrambleTable, 512),
              0);
}

struct MalformedCase {
    const char* szName;
    std::string strText;
};

// Makes GoogleTest show the case name when a test fails.
std::ostream& operator<<(std::ostream& rOut, const MalformedCase& rCase) {
    return rOut << rCase.szName;
}

class MalformedProfileTest : public ProtocolProfileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedProfileTest, IsReportedAndGivesTheDefaults) {
    // Starting from another profile shows that a failed load puts the defaults in place and does
    // not just keep the current profile.
    SetProtocolProfile(ProtocolProfile{}); // something other than the defaults
    // The valid first line must be thrown away with the rest. It is also what makes the KeyTwice
    // case a duplicate.
    Write("key_mask=0x01\n" + GetParam().strText);
    EXPECT_FALSE(LoadProtocolProfile(m_strPath.c_str()));
    EXPECT_TRUE(SameProfile(GetProtocolProfile(), GetDefaultProtocolProfile()));
    // The parser itself leaves its output alone.
    ProtocolProfile untouched = GetDefaultProtocolProfile();
    std::string strError;
    std::string strText = "key_mask=0x01\n" + GetParam().strText;
    // The output is written on success alone, so a caller's profile keeps its values after an
    // error.
    EXPECT_FALSE(ParseProtocolProfile(strText.data(), strText.size(), untouched, strError));
    EXPECT_FALSE(strError.empty());
    EXPECT_TRUE(SameProfile(untouched, GetDefaultProtocolProfile()));
}

// Several cases sit just past a limit: a shift of 8 where 7 is accepted, a factor of 256 where 255
// is, and 1023 or 1025 table digits around the required 1024. TableNotHex has the right length, so
// its last character alone makes it fail.
INSTANTIATE_TEST_SUITE_P(
    Profile, MalformedProfileTest,
    ::testing::Values(
        MalformedCase{"HelloTooShort", "hello=0x1234\n"}, MalformedCase{"HelloWithoutPrefix", "hello=12345678\n"},
        MalformedCase{"HelloNotHex", "hello=0x1234567G\n"}, MalformedCase{"MaskTooLong", "key_mask=0x123\n"},
        MalformedCase{"ThreeDerivations", "derive=+1 +2 -3\n"},
        MalformedCase{"FiveDerivations", "derive=+1 +2 -3 -4 +5\n"},
        MalformedCase{"ShiftTooFar", "derive=+1 +2 -8 -4\n"}, MalformedCase{"FactorTooLarge", "derive=+256 +2 -3 -4\n"},
        MalformedCase{"DerivationWithoutSign", "derive=1 +2 -3 -4\n"},
        MalformedCase{"TableOneDigitShort", "table=" + std::string(1023, '0') + "\n"},
        MalformedCase{"TableOneDigitLong", "table=" + std::string(1025, '0') + "\n"},
        MalformedCase{"TableNotHex", "table=" + std::string(1023, '0') + "z\n"},
        MalformedCase{"UnknownKey", "tabel=00\n"}, MalformedCase{"NoEquals", "hello 0x12345678\n"},
        MalformedCase{"KeyTwice", "key_mask=0x02\n"}),
    [](const ::testing::TestParamInfo<MalformedCase>& rInfo) { return rInfo.param.szName; });

} // namespace
