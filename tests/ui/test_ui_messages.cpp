// The records the interface controls send (531, 2805, 820 and the party-leader page request 52657):
// their bytes, read back as records, and texts cut to their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fieldinput/party_list_request.h"
#include "support/sent_record.h"
#include "ui/ui_messages.h"

namespace {

// Checks the encoded records twice: as raw bytes at fixed offsets, and through ReadSentRecord back
// into their structs. Bytes copies a record's memory into a vector, so padding and unused fields
// are compared along with the rest. In all of them the payload starts at offset 12, after the
// header that holds size, type and id. The last test covers CopyFixedText, whose cutting rules
// also show in the texts of an encoded chat command.
template <typename T> std::vector<uint8_t> Bytes(const T& rRecord) {
    std::vector<uint8_t> v(sizeof(T));
    std::memcpy(v.data(), &rRecord, sizeof(T));
    return v;
}

TEST(UiMessages, SelectCharacterRoundTrip) {
    const std::vector<uint8_t> v = Bytes(EncodeSelectCharacter(3));
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(GetMsgSize(v.data()), 32);
    EXPECT_EQ(GetMsgType(v.data()), 531);
    EXPECT_EQ(GetMsgId(v.data()), 0);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 3u);
    // The slot takes bytes 12 to 15, and the remaining 16 bytes of the record must be zero.
    for (size_t i = 16; i < v.size(); ++i) {
        EXPECT_EQ(v[i], 0) << i;
    }
    MsgSelectCharacter decoded;
    // A fatal assertion, since the fields of decoded mean nothing if the record is not accepted.
    ASSERT_TRUE(qeltest::ReadSentRecord(v.data(), MSG_SelectCharacter, decoded));
    EXPECT_EQ(decoded.m_nSlot, 3);
}

TEST(UiMessages, PositionRecoveryRoundTrip) {
    const std::vector<uint8_t> v = Bytes(EncodePositionRecoveryRequest(77, 4095, -2));
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(GetMsgType(v.data()), 2805);
    EXPECT_EQ(GetMsgId(v.data()), 77);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 4095u);
    // The helper reads unsigned, so -2 arrives as 0xFFFFFFFE and is cast back before the
    // comparison.
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v.data(), 16)), -2);
    MsgPositionRecoveryRequest decoded;
    ASSERT_TRUE(qeltest::ReadSentRecord(v.data(), MSG_PositionRecoveryRequest, decoded));
    EXPECT_EQ(decoded.m_nX, 4095);
    EXPECT_EQ(decoded.m_nY, -2);
    EXPECT_EQ(decoded.m_header.m_wId, 77);
}

// The offsets follow from the field sizes: 12 + 16 for the command gives 28, 28 + 128 gives 156,
// and 156 + 128 gives 284, where a 16-bit value stays 0 in a record of 288 bytes.
TEST(UiMessages, ChatCommandRoundTripPutsTheTextsAtTheirOffsets) {
    const std::vector<uint8_t> v = Bytes(EncodeChatCommand(5, "mgetin", "Leader", "pass1"));
    ASSERT_EQ(v.size(), 288u);
    EXPECT_EQ(GetMsgType(v.data()), 820);
    EXPECT_EQ(GetMsgId(v.data()), 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 12), "mgetin");
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 28), "Leader");
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 156), "pass1");
    EXPECT_EQ(GetMsgU16(v.data(), 284), 0);
    MsgChatCommand decoded;
    ASSERT_TRUE(qeltest::ReadSentRecord(v.data(), MSG_ChatCommand, decoded));
    EXPECT_STREQ(decoded.m_szCommand, "mgetin");
    EXPECT_STREQ(decoded.m_szText, "Leader");
    EXPECT_STREQ(decoded.m_szText2, "pass1");
    // The bare command has nothing but its word.
    const std::vector<uint8_t> vBare = Bytes(EncodeChatCommand(5, "partypass", nullptr, nullptr));
    // "partypass" has 9 characters, so its terminator is at offset 21. From there on everything is
    // zero, which shows that null texts encode as empty fields.
    for (size_t i = 12 + 9; i < vBare.size(); ++i) {
        EXPECT_EQ(vBare[i], 0) << i;
    }
}

TEST(UiMessages, PartyPageRequestRoundTrip) {
    const std::vector<uint8_t> v = Bytes(EncodeListaGrupo(9, 4));
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(GetMsgType(v.data()), 52657);
    EXPECT_EQ(GetMsgId(v.data()), 9);
    // The page number is the whole payload: 12 header bytes and 4 for the page make 16.
    EXPECT_EQ(GetMsgU32(v.data(), 12), 4u);
}

struct CutCase {
    const char* szName;
    std::string strText;
    int nMax;
    std::string strExpected;
};

// The copy stops at the smaller of nMax and the field size less one for the terminator. With 14
// letters before it, the pair b0 a1 sits at indexes 14 and 15; a limit of 15 would keep only its
// first half, so both bytes go. With 13 letters the pair ends exactly at the limit and stays. The
// maximum of 40 gives the same cut because the field has 16 bytes.
TEST(UiMessages, TextsAreCutToTheirFieldNeverInsideACharacter) {
    const CutCase aCases[] = {
        {"fits", "Hero", 15, "Hero"},
        {"exactly the maximum", "ABCDEFGHIJKLMNO", 15, "ABCDEFGHIJKLMNO"},
        {"too long", "ABCDEFGHIJKLMNOPQRST", 15, "ABCDEFGHIJKLMNO"},
        {"double-byte character across the cut", "ABCDEFGHIJKLMN\xb0\xa1Z", 15, "ABCDEFGHIJKLMN"},
        {"double-byte character across the field", "ABCDEFGHIJKLMN\xb0\xa1Z", 40, "ABCDEFGHIJKLMN"},
        {"double-byte character ending at the cut", "ABCDEFGHIJKLM\xb0\xa1Z", 15, "ABCDEFGHIJKLM\xb0\xa1"},
        {"password", "secret123", 5, "secre"},
        {"empty", "", 15, ""},
    };
    for (const CutCase& c : aCases) {
        char szField[16];
        // Filled with a non-zero byte so that the zeros checked below can only come from
        // CopyFixedText, which must clear the whole rest of the field and not just add a
        // terminator.
        std::memset(szField, 'x', sizeof(szField));
        CopyFixedText(szField, sizeof(szField), c.strText.c_str(), c.nMax);
        EXPECT_EQ(std::string(szField), c.strExpected) << c.szName;
        for (size_t i = c.strExpected.size(); i < sizeof(szField); ++i) {
            EXPECT_EQ(szField[i], '\0') << c.szName << " byte " << i;
        }
    }
    char szSmall[4];
    // Four bytes leave room for three characters, whatever larger maximum is passed.
    CopyFixedText(szSmall, sizeof(szSmall), "ABCDEFG", 15);
    EXPECT_STREQ(szSmall, "ABC");
    // A null source must clear the field, which still holds "ABC" at this point.
    CopyFixedText(szSmall, sizeof(szSmall), nullptr, 15);
    EXPECT_STREQ(szSmall, "");
    // The encoder's own limits apply here: the leader name is cut to 15 characters and the
    // password to 5, although each field spans 128 bytes.
    const MsgChatCommand msg = EncodeChatCommand(0, "averyverylongcommandword", "AVeryLongLeaderName", "secret123");
    EXPECT_STREQ(msg.m_szCommand, "averyverylongco");
    EXPECT_STREQ(msg.m_szText, "AVeryLongLeader");
    EXPECT_STREQ(msg.m_szText2, "secre");
}

} // namespace
