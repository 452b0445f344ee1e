// The records the interface controls send (531, 2805, 820 and the party-leader page request 52657):
// encode/decode round trips, short, oversized and wrong-type messages, and texts cut to their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fieldinput/party_list_request.h"
#include "ui/ui_messages.h"

namespace {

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
    for (size_t i = 16; i < v.size(); ++i) {
        EXPECT_EQ(v[i], 0) << i;
    }
    MsgSelectCharacter decoded;
    ASSERT_TRUE(DecodeSelectCharacter(v.data(), decoded));
    EXPECT_EQ(decoded.m_nSlot, 3);
}

TEST(UiMessages, PositionRecoveryRoundTrip) {
    const std::vector<uint8_t> v = Bytes(EncodePositionRecoveryRequest(77, 4095, -2));
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(GetMsgType(v.data()), 2805);
    EXPECT_EQ(GetMsgId(v.data()), 77);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 4095u);
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v.data(), 16)), -2);
    MsgPositionRecoveryRequest decoded;
    ASSERT_TRUE(DecodePositionRecoveryRequest(v.data(), decoded));
    EXPECT_EQ(decoded.m_nX, 4095);
    EXPECT_EQ(decoded.m_nY, -2);
    EXPECT_EQ(decoded.m_header.m_wId, 77);
}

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
    ASSERT_TRUE(DecodeChatCommand(v.data(), decoded));
    EXPECT_STREQ(decoded.m_szCommand, "mgetin");
    EXPECT_STREQ(decoded.m_szText, "Leader");
    EXPECT_STREQ(decoded.m_szText2, "pass1");
    // The bare command has nothing but its word.
    const std::vector<uint8_t> vBare = Bytes(EncodeChatCommand(5, "partypass", nullptr, nullptr));
    for (size_t i = 12 + 9; i < vBare.size(); ++i) {
        EXPECT_EQ(vBare[i], 0) << i;
    }
}

TEST(UiMessages, PartyPageRequestRoundTrip) {
    const std::vector<uint8_t> v = Bytes(EncodeListaGrupo(9, 4));
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(GetMsgType(v.data()), 52657);
    EXPECT_EQ(GetMsgId(v.data()), 9);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 4u);
}

struct DecodeCase {
    const char* szName;
    uint16_t wType;
    size_t uBuffer;
    uint16_t wSizeField;
    bool bSelect;
    bool bPosition;
    bool bChat;
};

TEST(UiMessages, DecodersRefuseShortAndForeignMessagesAndIgnoreTrailingBytes) {
    const DecodeCase aCases[] = {
        {"select, exact", 531, 32, 32, true, false, false},
        {"select, one byte short", 531, 32, 31, false, false, false},
        {"select, oversized", 531, 64, 64, true, false, false},
        {"position, exact", 2805, 20, 20, false, true, false},
        {"position, header only", 2805, 20, 12, false, false, false},
        {"position, size below a header", 2805, 20, 4, false, false, false},
        {"position, oversized", 2805, 300, 300, false, true, false},
        {"chat, exact", 820, 288, 288, false, false, true},
        {"chat, short", 820, 288, 287, false, false, false},
        {"chat, oversized", 820, 400, 400, false, false, true},
        {"another type", 821, 400, 400, false, false, false},
    };
    for (const DecodeCase& c : aCases) {
        std::vector<uint8_t> v(c.uBuffer, 0x41);
        SetMsgU16(v.data(), 0, c.wSizeField);
        SetMsgType(v.data(), c.wType);
        SetMsgU32(v.data(), 12, 2);
        MsgSelectCharacter select;
        MsgPositionRecoveryRequest position;
        MsgChatCommand chat;
        EXPECT_EQ(DecodeSelectCharacter(v.data(), select), c.bSelect) << c.szName;
        EXPECT_EQ(DecodePositionRecoveryRequest(v.data(), position), c.bPosition) << c.szName;
        EXPECT_EQ(DecodeChatCommand(v.data(), chat), c.bChat) << c.szName;
        if (c.bSelect) {
            EXPECT_EQ(select.m_nSlot, 2) << c.szName;
        }
        if (c.bPosition) {
            EXPECT_EQ(position.m_nX, 2) << c.szName;
            EXPECT_EQ(position.m_nY, 0x41414141) << c.szName;
        }
        if (c.bChat) {
            // Fields filled to their last byte still come out terminated.
            EXPECT_EQ(chat.m_szCommand[15], '\0') << c.szName;
            EXPECT_EQ(std::strlen(chat.m_szText), 127u) << c.szName;
            EXPECT_EQ(std::strlen(chat.m_szText2), 127u) << c.szName;
        }
    }
    MsgSelectCharacter select;
    EXPECT_FALSE(DecodeSelectCharacter(nullptr, select));
}

struct CutCase {
    const char* szName;
    std::string strText;
    int nMax;
    std::string strExpected;
};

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
        std::memset(szField, 'x', sizeof(szField));
        CopyFixedText(szField, sizeof(szField), c.strText.c_str(), c.nMax);
        EXPECT_EQ(std::string(szField), c.strExpected) << c.szName;
        for (size_t i = c.strExpected.size(); i < sizeof(szField); ++i) {
            EXPECT_EQ(szField[i], '\0') << c.szName << " byte " << i;
        }
    }
    char szSmall[4];
    CopyFixedText(szSmall, sizeof(szSmall), "ABCDEFG", 15);
    EXPECT_STREQ(szSmall, "ABC");
    CopyFixedText(szSmall, sizeof(szSmall), nullptr, 15);
    EXPECT_STREQ(szSmall, "");
    const MsgChatCommand msg = EncodeChatCommand(0, "averyverylongcommandword", "AVeryLongLeaderName", "secret123");
    EXPECT_STREQ(msg.m_szCommand, "averyverylongco");
    EXPECT_STREQ(msg.m_szText, "AVeryLongLeader");
    EXPECT_STREQ(msg.m_szText2, "secre");
}

} // namespace
