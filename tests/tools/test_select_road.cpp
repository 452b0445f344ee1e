// The test server's character-select road: each request with its answer (a table), the enter-world
// message's layout, the list after a creation and a deletion, and the road behind a real login over a
// plain socket client.
#include "testserver/select_road.h"

#include "core/core_messages.h"
#include "rules/character_record.h"
#include "testserver/login_road.h"
#include "testserver/sample_account.h"
#include "testserver/test_server.h"
#include "tools/plain_client.h"

#include <gtest/gtest.h>

#include <set>

#include <cstring>
#include <string>

namespace {

using testserver::SelectRoad;
using testserver::SelectRoadOptions;

// Fills in the size at byte 0 as well as the type, because most tests hand these bytes straight to
// Handle with no client in between. The rest stays zero.
std::vector<uint8_t> Request(uint16_t wType, size_t uSize) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    return v;
}
// Copies the text without its terminator and relies on the zeros from Request to end it. The text
// must therefore be shorter than its field and lie within the message, as nothing is checked here.
void PutText(std::vector<uint8_t>& v, size_t uOffset, const char* sz) {
    std::memcpy(v.data() + uOffset, sz, std::strlen(sz));
}
// The digits start at byte 12 and the flag for setting a new password is byte 28. A message cut to
// 28 bytes has no such byte, so the flag is written only when there is room for it.
std::vector<uint8_t> Password(const char* sz, uint8_t byNew = 0, size_t uSize = 32) {
    std::vector<uint8_t> v = Request(testserver::kMsgSecondPassword, uSize);
    PutText(v, 12, sz);
    if (uSize > 28) {
        v[28] = byNew;
    }
    return v;
}
// The slot is signed and is not checked, so a test can ask for one that does not exist, such as 7.
std::vector<uint8_t> Select(int32_t nSlot) {
    std::vector<uint8_t> v = Request(testserver::kMsgSelectCharacter, 32);
    SetMsgU32(v.data(), 12, uint32_t(nSlot));
    return v;
}
// The slot is at 12, the name at 16 and the class at 32, which leaves the name 16 bytes including
// its ending zero.
std::vector<uint8_t> Create(int32_t nSlot, const char* szName, int32_t nClass) {
    std::vector<uint8_t> v = Request(testserver::kMsgCreateCharacter, 36);
    SetMsgU32(v.data(), 12, uint32_t(nSlot));
    PutText(v, 16, szName);
    SetMsgU32(v.data(), 32, uint32_t(nClass));
    return v;
}
// The slot is at 12, the name at 16 and the password at 32; the name must be the one held in that
// slot for the password to count.
std::vector<uint8_t> DeletePassword(int32_t nSlot, const char* szName, const char* szPassword) {
    std::vector<uint8_t> v = Request(testserver::kMsgDeletePassword, 48);
    SetMsgU32(v.data(), 12, uint32_t(nSlot));
    PutText(v, 16, szName);
    PutText(v, 32, szPassword);
    return v;
}
// Here the slot is at 16, not at 12 as in the other requests, and the two texts move up to 20 and
// 36. The deletion goes through when the second text repeats the name.
std::vector<uint8_t> Delete(int32_t nSlot, const char* szName, const char* szConfirm) {
    std::vector<uint8_t> v = Request(testserver::kMsgCharacterDelete, 52);
    SetMsgU32(v.data(), 16, uint32_t(nSlot));
    PutText(v, 20, szName);
    PutText(v, 36, szConfirm);
    return v;
}

// One row of the table. szName becomes part of the test's name, so it must be unique and made of
// letters and digits. pfnRequest is a plain function pointer, so the lambdas in the table cannot
// capture anything. vAnswerTypes lists the answers in order and is empty when none may come.
struct AnswerCase {
    const char* szName;
    std::vector<uint8_t> (*pfnRequest)();
    std::vector<uint16_t> vAnswerTypes;
    int32_t nDeleteResult; // of a 4010 answer; -1 none
    bool bFault;
};

class SelectRoadAnswers : public testing::TestWithParam<AnswerCase> {};

// Each row gets a new road with the password 2468, so no row depends on what another one created,
// deleted or changed.
TEST_P(SelectRoadAnswers, EachRequestGetsItsAnswer) {
    const AnswerCase& c = GetParam();
    SelectRoadOptions options;
    options.strSecondPassword = "2468";
    SelectRoad road(options);
    const auto vAnswers = road.Handle(c.pfnRequest());
    std::vector<uint16_t> vTypes;
    for (const auto& v : vAnswers) {
        ASSERT_GE(v.size(), 12u);
        vTypes.push_back(GetMsgType(v.data()));
    }
    EXPECT_EQ(vTypes, c.vAnswerTypes);
    // 0 is a real result, which is why -1 stands for none. A row with a result also demands that
    // there is just one answer, long enough to hold the number at 12.
    if (c.nDeleteResult >= 0) {
        ASSERT_EQ(vAnswers.size(), 1u);
        ASSERT_GE(vAnswers[0].size(), 20u);
        EXPECT_EQ(int32_t(GetMsgU32(vAnswers[0].data(), 12)), c.nDeleteResult);
    }
    bool bFault = false;
    // rfind with position 0 can match only at the very start of the line, so a line that has FAULT
    // further on does not count.
    for (const std::string& s : road.TakeLines()) {
        bFault = bFault || s.rfind("FAULT", 0) == 0;
    }
    // Compared both ways: a fault that is missing fails the row, and so does one that was not
    // expected.
    EXPECT_EQ(bFault, c.bFault);
}

// bFault separates a refusal in normal play from a malformed or impossible request, even where the
// answer is the same: 1357 is merely wrong and gets 4063 without a fault, while 246 has too few
// digits and gets 4063 with one. Slots 0 and 1 are taken in the sample list and 2 and 3 are empty,
// so selecting 2 is a fault and creating in 2 succeeds.
const AnswerCase kAnswers[] = {
    {"RightPassword", [] { return Password("2468"); }, {4062, 272}, -1, false},
    {"WrongPassword", [] { return Password("1357"); }, {4063}, -1, false},
    {"ShortPasswordMessage", [] { return Password("2468", 0, 28); }, {4063}, -1, true},
    {"ThreeDigits", [] { return Password("246"); }, {4063}, -1, true},
    {"NotDigits", [] { return Password("24a8"); }, {4063}, -1, true},
    {"NewPasswordIsKeptAndTheEntryReset", [] { return Password("9999", 1); }, {4063}, -1, false},
    {"SelectFirstCharacter", [] { return Select(0); }, {276, 953, 822}, -1, false},
    {"SelectEmptySlot", [] { return Select(2); }, {281}, -1, true},
    {"SelectOutsideTheSlots", [] { return Select(7); }, {281}, -1, true},
    {"CreateInAnEmptySlot", [] { return Create(2, "Corvin", 2); }, {274}, -1, false},
    {"CreateInATakenSlot", [] { return Create(0, "Corvin", 2); }, {282}, -1, false},
    {"CreateWithABadClass", [] { return Create(3, "Corvin", 4); }, {282}, -1, true},
    {"DeletePasswordRight", [] { return DeletePassword(1, "QelArcher", testserver::kSamplePassword); }, {4010}, 1,
     false},
    {"DeletePasswordWrong", [] { return DeletePassword(1, "QelArcher", "nope"); }, {4010}, 2, false},
    {"DeletePasswordOtherName", [] { return DeletePassword(1, "QelWarrior", testserver::kSamplePassword); }, {4010}, 3,
     true},
    {"DeleteConfirmed", [] { return Delete(1, "QelArcher", "QelArcher"); }, {4010}, 0, false},
    {"DeleteNotConfirmed", [] { return Delete(1, "QelArcher", "Bren"); }, {4010}, 2, false},
    {"UnknownMessage", [] { return Request(820, 288); }, {}, -1, false},
};

// The name generator puts the row's szName in the test's name in place of its index, so a failing
// row can be found and run by name.
INSTANTIATE_TEST_SUITE_P(SelectRoad, SelectRoadAnswers, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.szName; });

// BuildEnterWorld is called directly, with no password or selection before it, so only the layout
// is under test.
TEST(SelectRoad, TheEnterWorldMessageCarriesTheCellTheRecordAndTheClientId) {
    SelectRoad road(SelectRoadOptions{});
    const std::vector<uint8_t> v = road.BuildEnterWorld(1);
    ASSERT_EQ(v.size(), kEnterWorldMinSize);
    EXPECT_EQ(GetMsgU16(v.data(), kEnterWorldPositionXOffset), testserver::kEnterWorldCellX);
    EXPECT_EQ(GetMsgU16(v.data(), kEnterWorldPositionYOffset), testserver::kEnterWorldCellY);
    EXPECT_EQ(GetMsgU16(v.data(), kEnterWorldClientIdOffset), testserver::kEnterWorldClientId);
    // The cast lets a negative sky state compare equal; GetMsgU16 alone would return it as a large
    // positive number.
    EXPECT_EQ(int16_t(GetMsgU16(v.data(), 1352)), testserver::kEnterWorldSkyState);
    CharacterRecord record;
    // The record is copied out of the bytes instead of being read through a cast pointer, since
    // its place in the message need not suit its alignment.
    std::memcpy(&record, v.data() + kEnterWorldRecordOffset, sizeof(record));
    // The list's name filled up to the record's twelve characters, ended within them.
    EXPECT_STREQ(record.m_szName, testserver::EnterWorldName(sampledata::kSampleSelectCharacters[1].m_szName).c_str());
    EXPECT_EQ(record.m_nPositionX, int16_t(testserver::kEnterWorldCellX));
    EXPECT_EQ(record.m_nClass, 1);
    // Byte 272 + 160 = 432 of the character list has to hold the same item code as the record of
    // slot 1, so the character enters the world with what the list showed.
    EXPECT_EQ(record.m_aEquipment[0].m_nItemCode, GetMsgU16(road.GetCharacterList().data(), 272 + 160));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(v[kEnterWorldSkillBarOffset + size_t(i)], 255) << i;
    }
}

// The fill follows the position: nine letters get 9, A and B, ten get only A and B, and twelve get
// none. Longer names are cut, so FifteenLetters! ends after FifteenLette. An empty name stays
// empty and is not filled up.
TEST(SelectRoad, EnterWorldNamesHaveTwelveCharacters) {
    EXPECT_EQ(testserver::EnterWorldName("QelWarrior"), "QelWarriorAB");
    EXPECT_EQ(testserver::EnterWorldName("QelArcher"), "QelArcher9AB");
    EXPECT_EQ(testserver::EnterWorldName("TwelveLetter"), "TwelveLetter");
    EXPECT_EQ(testserver::EnterWorldName("FifteenLetters!"), "FifteenLette");
    EXPECT_EQ(testserver::EnterWorldName(""), "");
}

// The cell from the options has to show up twice, in the message's own position fields and in the
// record. Both are compared, since a change to one alone would leave them at odds.
TEST(SelectRoad, TheEnterWorldRecordCarriesBagPagesSkillBarAndTheScenariosCell) {
    SelectRoadOptions options;
    options.wStartCellX = 100;
    options.wStartCellY = 5000;
    SelectRoad road(options);
    const std::vector<uint8_t> v = road.BuildEnterWorld(0);
    EXPECT_EQ(GetMsgU16(v.data(), kEnterWorldPositionXOffset), 100);
    EXPECT_EQ(GetMsgU16(v.data(), kEnterWorldPositionYOffset), 5000);
    CharacterRecord record;
    std::memcpy(&record, v.data() + kEnterWorldRecordOffset, sizeof(record));
    EXPECT_EQ(record.m_nPositionX, 100);
    EXPECT_EQ(record.m_nPositionY, 5000);
    EXPECT_EQ(std::strlen(record.m_szName), 12u);
    EXPECT_GT(record.m_nHp, 0);
    EXPECT_GT(record.m_nMp, 0);
    EXPECT_EQ(record.m_aEquipment[6].m_nItemCode, sampledata::kSampleSword);
    EXPECT_EQ(record.m_aEquipment[2].m_nItemCode, sampledata::kSampleVest);
    // Bag items (codes above 40) on two of the four pages.
    std::set<int> setPages;
    for (int g = 0; g < kInventorySlots; ++g) {
        if (record.m_aInventory[g].m_nItemCode > 40) {
            setPages.insert(GetBagSlotPage(g));
        }
    }
    EXPECT_EQ(setPages, (std::set<int>{0, 1}));
    // Two filled skill-bar bytes (below 248), the rest empty, and the two skills learned.
    EXPECT_LT(record.m_abySkillBar[0], 248);
    EXPECT_LT(record.m_abySkillBar[1], 248);
    EXPECT_EQ(record.m_abySkillBar[2], 255);
    EXPECT_EQ(record.m_abySkillBar[3], 255);
    // The skill-bar byte is used as the number of a bit in the learned mask: a byte of 3 would
    // test 1 << 3 = 8. The shift needs a number below 32, a tighter limit than the 248 checked
    // above.
    EXPECT_NE(record.m_dwLearnedMask & (1u << record.m_abySkillBar[1]), 0u);
}

// The block is 160 places of 8 bytes, each starting with a two-byte item code, so place 47 begins
// at 376 and the last, 159, at 1272. A code of 0 means an empty place.
TEST(SelectRoad, TheStorageBlockHoldsSlot47) {
    const std::vector<uint8_t> v = testserver::BuildSampleStorageBlock();
    ASSERT_EQ(v.size(), testserver::kStorageBlockBytes);
    int nFilled = 0;
    for (size_t p = 0; p < 160; ++p) {
        // The comparison adds 1 for a filled place and 0 for an empty one.
        nFilled += GetMsgU16(v.data(), 8 * p) != 0;
    }
    EXPECT_EQ(nFilled, 3);
    EXPECT_EQ(GetMsgU16(v.data(), 8 * 47), sampledata::kSampleCap);
    // The login reply carries it at +1000.
    testserver::LoginRoadOptions options;
    options.vStorageBlock = v;
    uint8_t abyKeys[16];
    const std::vector<uint8_t> vReply = testserver::BuildLoginReply(options, abyKeys);
    // The same places are read again behind the reply's storage offset. Place 159 is the last one,
    // so a block that was cut short on its way into the reply would show.
    EXPECT_EQ(GetMsgU16(vReply.data(), kLoginReplyStorageOffset + 8 * 47), sampledata::kSampleCap);
    EXPECT_EQ(GetMsgU16(vReply.data(), kLoginReplyStorageOffset + 8 * 159), sampledata::kSamplePotion);
}

// All the calls go to one road, because the test is about what it remembers between requests: the
// password in force and whether the list has gone out.
TEST(SelectRoad, ANewPasswordReplacesTheOldOneAndTheListFollowsTheFirstAcceptOnly) {
    SelectRoadOptions options;
    options.strSecondPassword = "2468";
    SelectRoad road(options);
    // The first accept returns two messages, the acceptance and the character list; the second
    // returns the acceptance alone.
    EXPECT_EQ(road.Handle(Password("2468")).size(), 2u);
    EXPECT_EQ(road.Handle(Password("2468")).size(), 1u) << "no second list";
    // The flag of 1 makes this a change of password, not an entry. From here on 2468 gets the
    // reset and only 135790 the acceptance, which has the same type as the request itself.
    road.Handle(Password("135790", 1));
    EXPECT_EQ(GetMsgType(road.Handle(Password("2468"))[0].data()), testserver::kMsgSecondPasswordReset);
    EXPECT_EQ(GetMsgType(road.Handle(Password("135790"))[0].data()), testserver::kMsgSecondPassword);
}

TEST(SelectRoad, CreationAndDeletionChangeTheList) {
    SelectRoad road(SelectRoadOptions{});
    const auto vCreated = road.Handle(Create(3, "Dagny", 3));
    ASSERT_EQ(vCreated.size(), 1u);
    ASSERT_EQ(vCreated[0].size(), kCharacterListMessageMinSize);
    // The list starts 16 bytes into the message and its names 16 bytes into the list, 16 bytes for
    // each slot. Slot 3 is therefore at 16 + 16 + 48 = 80.
    EXPECT_STREQ(reinterpret_cast<const char*>(vCreated[0].data() + 16 + 16 + 16 * 3), "Dagny");
    road.Handle(Delete(0, "QelWarrior", "QelWarrior"));
    // GetCharacterList returns the list without the message's first 16 bytes, so slot 0's name is
    // at 16 here. A zero first byte is an empty name.
    EXPECT_EQ(road.GetCharacterList()[16], 0) << "slot 0's name is gone";
    // The select requests show that the road goes by the changed list: the emptied slot 0 is
    // refused like any empty slot, and the new character in slot 3 can enter.
    EXPECT_EQ(GetMsgType(road.Handle(Select(0))[0].data()), testserver::kMsgCharacterError281);
    EXPECT_EQ(GetMsgType(road.Handle(Select(3))[0].data()), testserver::kMsgEnterWorld);
}

TEST(SelectRoad, BehindTheLoginTheSecondPasswordAndTheEntryAreAnswered) {
    testserver::TestServer server(GetDefaultProtocolProfile());
    testserver::LoginRoadOptions loginOptions;
    loginOptions.vCharacterBlock = testserver::BuildSampleCharacterList();
    testserver::LoginRoad login(server, loginOptions);
    SelectRoad road(SelectRoadOptions{});
    // The road sends nothing itself; Handle returns its answers and the hook passes them to the
    // server in that order. The hook is set before Start, so no message can arrive without it.
    login.SetAfterLoginHook([&](const testserver::ReceivedMessage& rMessage) {
        for (auto& v : road.Handle(rMessage.vBytes)) {
            server.Send(std::move(v));
        }
    });
    ASSERT_TRUE(server.Start());
    qeltest::PlainClient client(GetDefaultProtocolProfile());
    ASSERT_TRUE(client.Connect(server.GetPort()));
    ASSERT_TRUE(client.SendHello());
    MsgLoginRequest request{};
    request.m_header.m_wType = MSG_LoginRequest;
    // The request is zeroed and strncpy is held to one byte less than the field, so the last byte
    // stays zero and ends the text whatever its length.
    std::strncpy(request.m_szPassword, testserver::kSamplePassword, sizeof(request.m_szPassword) - 1);
    std::strncpy(request.m_szAccount, testserver::kSampleAccount, sizeof(request.m_szAccount) - 1);
    request.m_dwVersion = kLoginClientVersion;
    request.m_dwKind = kLoginKindNormal;
    const auto* p = reinterpret_cast<const uint8_t*>(&request);
    ASSERT_TRUE(client.Send(std::vector<uint8_t>(p, p + sizeof(request))));
    MsgAutoReconnectState state{};
    state.m_header.m_wType = MSG_AutoReconnectState;
    const auto* ps = reinterpret_cast<const uint8_t*>(&state);
    ASSERT_TRUE(client.Send(std::vector<uint8_t>(ps, ps + sizeof(state))));
    auto reply = client.Receive();
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(GetMsgType(reply->data()), MSG_LoginReply);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply->data() + kLoginReplyCharacterListOffset + 16)),
              sampledata::kSampleSelectCharacters[0].m_szName);
    // Each message after the login is sent with the next key from the reply, XORed with the
    // profile's mask: the password takes pKeys[0], the selection pKeys[1]. A message added between
    // them would have to take pKeys[1] and move the selection on to pKeys[2].
    const uint8_t* pKeys = reply->data() + kLoginReplyKeysOffset;
    const uint8_t byMask = GetDefaultProtocolProfile().m_byKeyMask;
    ASSERT_TRUE(client.Send(Password("8642"), uint8_t(pKeys[0] ^ byMask)));
    auto accepted = client.Receive();
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(GetMsgType(accepted->data()), testserver::kMsgSecondPassword);
    // The acceptance and the list arrive as two messages, so both must be read before the
    // selection or its answer would be mistaken for the list.
    auto list = client.Receive();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(GetMsgType(list->data()), testserver::kMsgCharacterListA);
    ASSERT_TRUE(client.Send(Select(0), uint8_t(pKeys[1] ^ byMask)));
    auto enter = client.Receive();
    ASSERT_TRUE(enter.has_value());
    EXPECT_EQ(GetMsgType(enter->data()), testserver::kMsgEnterWorld);
    EXPECT_GE(enter->size(), kEnterWorldMinSize);
    // The login road keeps its own record of faults, so this catches a complaint about a message
    // that was answered all the same.
    EXPECT_TRUE(login.GetFaults().empty());
}

} // namespace
