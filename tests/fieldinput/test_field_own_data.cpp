// The own character's and account's data messages: the enter-world size test with its one log line, the
// class-relative skill-bar bytes of 276 and 888, the return to character selection by the header id, the
// storage gold moves, the login reply of a reconnect, and every handler's own size check on a copy.
#include <gtest/gtest.h>

#include "core/core_messages.h"
#include "core/game_clock.h"
#include "field_own_data_support.h"
#include "fieldinput/field_item_slots.h"
#include "fieldinput/field_own_data.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

namespace {

using owndata::Bytes;
using owndata::OwnDataTest;

// Tick source for the timer of the login test. Nothing here advances it, so the server time read
// back is exactly the one the reply carried.
uint32_t g_uTimerTicks = 0;

// Adds a builder for enter-world messages to the shared fixture. The twenty skill-bar bytes come
// from two places in the message: the first four from the record, the other sixteen from a block
// of their own.
class FieldOwnDataTest : public OwnDataTest {
protected:
    // A valid enter-world message of 1632 bytes: class, record skill-bar bytes, bar bytes 4..19.
    static Bytes EnterWorld(int8_t nClass, const uint8_t (&abyRecordBar)[4], uint8_t byRest) {
        Bytes v = Message(MSG_EnterWorld, kEnterWorldMinSize);
        CharacterRecord record{};
        record.m_nClass = nClass;
        std::memcpy(record.m_abySkillBar, abyRecordBar, 4);
        // These positions differ from the ones a test writes into the message's own fields, which
        // shows which of the two is taken.
        record.m_nPositionX = 1;
        record.m_nPositionY = 2;
        // The record is copied as raw bytes, so the test relies on the struct having the layout of
        // the message.
        std::memcpy(v.data() + kEnterWorldRecordOffset, &record, sizeof(record));
        std::memset(v.data() + kEnterWorldSkillBarOffset, byRest, 16);
        return v;
    }
};

// The message holds all its bytes, but its size field says one too few. The handler must go by the
// field, write one log line, show the notice and leave everything else alone.
TEST_F(FieldOwnDataTest, EnterWorldShortByOneIsLoggedOnceAndChangesNothing) {
    // The string table is global. It is emptied before and after the test, so that only entry 1036
    // is set here and none is left for other tests.
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    SetStringTableEntry(1036, "Version mismatch");
    Bytes v = EnterWorld(2, {1, 2, 3, 4}, 5);
    // The size is stored low byte first: 1631 is 0x065F, so the bytes are 0x5F and 0x06.
    v[0] = uint8_t(1631);
    v[1] = uint8_t(1631 >> 8);
    Record().m_nClass = 1;
    // Class 1 and the bar byte 77 differ from what the message carries, so a partly applied
    // message would show.
    m_pManager->m_abySkillBar[0] = 77;
    ASSERT_EQ(m_pField->OnReceiveEnterWorld(v.data()), 1);
    const std::string strLog = Log();
    EXPECT_EQ(CountLines(strLog), 1) << strLog;
    EXPECT_NE(strLog.find("0x114 too short (1631 < 1632): server / client version mismatch\r\n"), std::string::npos)
        << strLog;
    EXPECT_EQ(Record().m_nClass, 1);
    EXPECT_EQ(m_pManager->m_abySkillBar[0], 77);
    EXPECT_EQ(m_pManager->m_nOwnClientId, 0x0102);
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    SMessagePanel* pPanel = m_pField->GetMessagePanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_dwDuration, 4000u);
    EXPECT_STREQ(pPanel->m_pTextLine->GetText(), "Version mismatch");
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
}

// The smallest accepted size, with values chosen to show the sign and byte order of each field.
TEST_F(FieldOwnDataTest, EnterWorldOfExactlyTheMinimumIsTaken) {
    Bytes v = EnterWorld(2, {5, 0xFF, 110, 23}, 7);
    // The position in the message's own fields wins over the one in the record: 300 and -4 are
    // expected, not 1 and 2.
    Put16(v, kEnterWorldPositionXOffset, 300);
    Put16(v, kEnterWorldPositionYOffset, -4);
    Put16(v, kEnterWorldClientIdOffset, 0xFFFE);
    Put16(v, kEnterWorldSkyStateOffset, 0xFFFF);
    // 0x2C and 0x01 with the low byte first make 0x012C, which is 300.
    v[kEnterWorldValueOffset] = 0x2C;
    v[kEnterWorldValueOffset + 1] = 0x01;
    const Bytes vBefore = v;
    ASSERT_EQ(m_pField->OnReceiveEnterWorld(v.data()), 1);
    EXPECT_EQ(v, vBefore) << "the received bytes are never written";
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(m_pManager->m_nOwnClientId, -2) << "widened with its sign";
    EXPECT_EQ(g_nSkyState, -1);
    EXPECT_EQ(m_pManager->m_nEnterWorldValue, 300);
    EXPECT_EQ(Record().m_nPositionX, 300);
    EXPECT_EQ(Record().m_nPositionY, -4);
    // Class 2 adds 48 to bytes below 24, so 5 becomes 53, 23 becomes 71 and the sixteen 7s become
    // 55. 0xFF and 110 pass unchanged.
    const uint8_t abyExpected[20] = {53, 0xFF, 110, 71, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55};
    EXPECT_EQ(std::memcmp(m_pManager->m_abySkillBar, abyExpected, 20), 0);
    EXPECT_EQ(Manager().m_vSwitches, std::vector<int32_t>{kSceneCodeFieldAgain});
}

// One bar byte with a class and the byte expected after message 888.
struct SkillBarCase {
    uint8_t byValue;
    int8_t nClass;
    uint8_t byOn888;
};

// Bytes below 24 move up by 24 per class: 23 for class 3 gives 95. Bytes 105 to 116 move up by 12
// per class: 110 for class 2 gives 134. The rows with 24, 104 and 117 lie just outside these
// ranges and stay as they are.
const SkillBarCase kSkillBarCases[] = {
    {110, 2, 134}, {105, 3, 141}, {116, 1, 128}, {117, 3, 117},   {104, 3, 104},
    {23, 3, 95},   {0, 0, 0},     {24, 2, 24},   {0xFF, 3, 0xFF}, {248, 1, 248},
};

class FieldSkillBarTest : public FieldOwnDataTest, public testing::WithParamInterface<SkillBarCase> {};

TEST_P(FieldSkillBarTest, ClassRelativeBytesBecomeAbsolute) {
    const SkillBarCase& c = GetParam();
    Record().m_nClass = c.nClass;
    Bytes v = Message(MSG_SkillBarUpdate, kSkillBarUpdateMinSize);
    // All twenty slots get the same byte, so the loop below shows that each slot is converted, not
    // only the first ones.
    std::memset(v.data() + 12, c.byValue, 20);
    ASSERT_EQ(m_pField->OnReceiveSkillBarUpdate(v.data()), 1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(m_pManager->m_abySkillBar[i], c.byOn888) << i;
    }
    // The enter-world data knows only the class skills.
    const uint8_t byOn276 = c.byValue < 24 ? uint8_t(c.byValue + 24 * c.nClass) : c.byValue;
    // The last argument switches off the second range. Byte 110 of class 2 thus stays 110 here,
    // though it becomes 134 on message 888.
    EXPECT_EQ(MakeSkillBarByteAbsolute(c.byValue, c.nClass, false), byOn276);
}

INSTANTIATE_TEST_SUITE_P(Bytes, FieldSkillBarTest, testing::ValuesIn(kSkillBarCases));

// The id sits in bytes 6 and 7 of the header. The first message names 0x0103 and must be ignored;
// the second names 0x0102, the own id, and is obeyed.
TEST_F(FieldOwnDataTest, BackToCharacterSelectOnlyForTheOwnId) {
    m_pManager->m_bySelectedCharacter = 2;
    Record().m_aEquipment[3].m_nItemCode = 1234;
    m_Human.m_Score.m_nLevel = 41;
    Bytes v = Message(MSG_BackToCharacterSelect, 12);
    v[6] = 0x03; // another player's id
    ASSERT_EQ(m_pField->OnReceiveBackToCharacterSelect(v.data()), 1);
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    const uint8_t* pList = m_pManager->m_abyCharacterList;
    // The slot's block is still empty, so the ignored message copied nothing either.
    EXPECT_EQ(pList[kCharListLookOffset + 2 * kCharListLookBytes], 0);

    v[6] = 0x02;
    ASSERT_EQ(m_pField->OnReceiveBackToCharacterSelect(v.data()), 1);
    EXPECT_EQ(Manager().m_vSwitches, std::vector<int32_t>{kSceneCodeSelectChar});
    // On the way out the current level and equipment are written to the selected slot of the
    // character list, so the selection scene shows the present state and not that of the login.
    EXPECT_EQ(GetMsgU16(pList, kCharListLookOffset + 2 * kCharListLookBytes), 41) << "the look block of slot 2";
    EXPECT_EQ(GetMsgU16(pList, kCharListEquipmentOffset + 2 * kCharListEquipmentBytes + 3 * 8), 1234);
}

// The own id was widened from 16 bits with its sign, so 0xFFFE is kept as -2. The comparison must
// bring both to the same width, or such a player could never leave the field.
TEST_F(FieldOwnDataTest, BackToCharacterSelectMatchesASignWidenedOwnId) {
    m_pManager->m_nOwnClientId = -2; // 0xFFFE from the enter-world data
    Bytes v = Message(MSG_BackToCharacterSelect, 12);
    v[6] = 0xFE;
    v[7] = 0xFF;
    ASSERT_EQ(m_pField->OnReceiveBackToCharacterSelect(v.data()), 1);
    EXPECT_EQ(Manager().m_vSwitches, std::vector<int32_t>{kSceneCodeSelectChar});
}

TEST_F(FieldOwnDataTest, BackToCharacterSelectWithoutASelectedSlotCopiesNothing) {
    // Read as a signed byte this is -1, which is no slot. The scene still changes, but a copy to
    // that index would land outside the slot's own blocks.
    m_pManager->m_bySelectedCharacter = 0xFF; // -1
    Record().m_aEquipment[0].m_nItemCode = 99;
    Bytes v = Message(MSG_BackToCharacterSelect, 12);
    ASSERT_EQ(m_pField->OnReceiveBackToCharacterSelect(v.data()), 1);
    EXPECT_EQ(Manager().m_vSwitches, std::vector<int32_t>{kSceneCodeSelectChar});
    for (int i = 0; i < kCharacterListBytes; ++i) {
        ASSERT_EQ(m_pManager->m_abyCharacterList[i], 0) << i;
    }
}

// Amounts are signed, and results may go below zero.
struct GoldCase {
    uint16_t wType;
    int32_t nStorageBefore;
    int32_t nCarriedBefore;
    int32_t nAmount;
    int32_t nStorageAfter;
    int32_t nCarriedAfter;
};

// Message by message: the first sets the stored gold outright and leaves the carried gold alone,
// the second moves the amount to the character, the third moves it to the storage. With 800 stored
// and 20 carried, withdrawing 500 leaves 300 and 520.
const GoldCase kGoldCases[] = {
    {MSG_StorageGold, 10, 20, 500, 500, 20},
    {MSG_StorageGold, 10, 20, -3, -3, 20},
    {MSG_StorageGoldWithdraw, 800, 20, 500, 300, 520},
    {MSG_StorageGoldWithdraw, 100, 0, 500, -400, 500}, // the server's word is taken
    {MSG_StorageGoldDeposit, 800, 600, 500, 1300, 100},
    {MSG_StorageGoldDeposit, 0, 100, 500, 500, -400},
};

class FieldStorageGoldTest : public FieldOwnDataTest, public testing::WithParamInterface<GoldCase> {};

TEST_P(FieldStorageGoldTest, MovesGoldAndRefreshesThePanel) {
    const GoldCase& c = GetParam();
    m_pManager->m_nLoginValue = c.nStorageBefore;
    SetRecordGold(Record(), c.nCarriedBefore);
    // A value no row produces, so the check on the shown gold proves that the panel was refreshed,
    // even where the carried gold did not change.
    m_pField->m_nShownGold = -12345;
    Bytes v = Message(c.wType, 16);
    for (int i = 0; i < 4; ++i) {
        // The amount goes in low byte first from offset 12. The cast to unsigned keeps the bit
        // pattern of negative amounts, so -3 arrives as -3.
        v[12 + size_t(i)] = uint8_t(uint32_t(c.nAmount) >> (8 * i));
    }
    const int32_t nResult = c.wType == MSG_StorageGold           ? m_pField->OnReceiveStorageGold(v.data())
                            : c.wType == MSG_StorageGoldWithdraw ? m_pField->OnReceiveStorageGoldWithdraw(v.data())
                                                                 : m_pField->OnReceiveStorageGoldDeposit(v.data());
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(m_pManager->m_nLoginValue, c.nStorageAfter);
    EXPECT_EQ(GetRecordGold(Record()), c.nCarriedAfter);
    EXPECT_EQ(m_pField->m_nShownGold, c.nCarriedAfter) << "the status panel ran";
    EXPECT_EQ(m_pField->m_nShownStorageGold, c.nStorageAfter);
}

INSTANTIATE_TEST_SUITE_P(Moves, FieldStorageGoldTest, testing::ValuesIn(kGoldCases));

// A login reply that arrives in the field replaces the account data and sets the clock, but must
// not change the scene.
TEST_F(FieldOwnDataTest, LoginReplyOfAReconnectStoresTheAccountData) {
    TimerManager timer([] { return g_uTimerTicks; });
    Bytes v = Message(MSG_LoginReply, kLoginReplyMinSize);
    v[8] = 0x40;
    v[9] = 0x42; // server time 0x4240
    v[kLoginReplyCharacterListOffset] = 0x11;
    // Storage items take 8 bytes each, so this is the first byte of item 167. Testing a high index
    // shows that the copy runs that far.
    v[kLoginReplyStorageOffset + 8 * 167] = 0x22;
    v[kLoginReplyStorageGoldOffset] = 0x39;
    // A leftover byte far into the block, which the reply must clear.
    m_pManager->m_abyFieldSceneBlock[13199] = 9;
    ASSERT_EQ(m_pField->OnReceiveLoginReply(v.data()), 1);
    EXPECT_EQ(m_pManager->m_abyCharacterList[0], 0x11);
    EXPECT_EQ(m_pManager->m_aStorage[167].m_nItemCode, 0x22);
    EXPECT_EQ(m_pManager->m_nLoginValue, 0x39);
    EXPECT_EQ(m_pManager->m_abyFieldSceneBlock[13199], 0);
    EXPECT_EQ(timer.GetServerTime(), 0x4240u);
    EXPECT_TRUE(Manager().m_vSwitches.empty()) << "the scene stays";
    // The timer is a local object, so the global pointer must not keep its address once the test
    // returns.
    g_pTimerManager = nullptr;
}

// Every handler with its own minimum: each size below it is dropped with one log line and no change; the
// handler never writes the received bytes.
struct SizeCase {
    const char* szName;
    uint16_t wType;
    size_t uMinimum;
    // Pointing to the member function lets one test body run every handler.
    int32_t (KXFieldScene::*pHandler)(const uint8_t*);
};

// The minimum sizes are written out as numbers and not taken from the constants, so a changed
// constant makes a test fail.
const SizeCase kSizeCases[] = {
    {"LoginReply", MSG_LoginReply, 2348, &KXFieldScene::OnReceiveLoginReply},
    {"BackToSelect", MSG_BackToCharacterSelect, 12, &KXFieldScene::OnReceiveBackToCharacterSelect},
    {"StorageGold", MSG_StorageGold, 16, &KXFieldScene::OnReceiveStorageGold},
    {"Withdraw", MSG_StorageGoldWithdraw, 16, &KXFieldScene::OnReceiveStorageGoldWithdraw},
    {"Deposit", MSG_StorageGoldDeposit, 16, &KXFieldScene::OnReceiveStorageGoldDeposit},
    {"SkillBar", MSG_SkillBarUpdate, 32, &KXFieldScene::OnReceiveSkillBarUpdate},
    {"SlotUpdate", MSG_InventorySlotUpdate, 20, &KXFieldScene::OnReceiveInventorySlotUpdate},
    {"ItemGold", MSG_ItemGoldUpdate, 28, &KXFieldScene::OnReceiveItemGoldUpdate},
    {"Request890", MSG_ItemRequest890, 18, &KXFieldScene::OnReceiveItemRequest890},
    {"MoveItem", MSG_MoveItem, 16, &KXFieldScene::OnReceiveMoveItem},
    {"EnterWorld", MSG_EnterWorld, 1632, &KXFieldScene::OnReceiveEnterWorld},
};

class FieldHandlerSizeTest : public FieldOwnDataTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(FieldHandlerSizeTest, ShorterMessagesAreDroppedWithOneLine) {
    const SizeCase& c = GetParam();
    // Gold, items and a valid selected slot are set up first, so that any handler acting on a
    // short message has something to change.
    SetRecordGold(Record(), 5);
    m_pManager->m_nLoginValue = 6;
    Record().m_aInventory[0].m_nItemCode = 100;
    Record().m_aEquipment[1].m_nItemCode = 100;
    m_pManager->m_bySelectedCharacter = 0;
    std::vector<size_t> vSizes = {0, 1, 11, 12, c.uMinimum - 1};
    for (size_t uSize : vSizes) {
        // Skips sizes that are not short for this handler. With a minimum of 12, the size 12 is
        // left out and 11 is tried twice.
        if (uSize >= c.uMinimum) {
            continue;
        }
        // The bytes are all there, only the size field is short: every byte would be readable.
        Bytes v = Message(c.wType, c.uMinimum);
        // Filled with ones after the header, so a short message that was taken by mistake would
        // write values other than zero.
        std::memset(v.data() + 12, 0x01, v.size() - 12);
        v[0] = uint8_t(uSize);
        v[1] = uint8_t(uSize >> 8);
        // The log keeps growing across the sizes, so only the text added by this call is counted.
        const size_t uLogBefore = Log().size();
        EXPECT_EQ((m_pField.get()->*c.pHandler)(v.data()), 1) << uSize;
        const std::string strNew = Log().substr(uLogBefore);
        EXPECT_EQ(CountLines(strNew), 1) << c.szName << " " << uSize << ": " << strNew;
    }
    // A null message is accepted with the same result and must leave the state below unchanged
    // too.
    EXPECT_EQ((m_pField.get()->*c.pHandler)(nullptr), 1);
    EXPECT_EQ(GetRecordGold(Record()), 5);
    EXPECT_EQ(m_pManager->m_nLoginValue, 6);
    EXPECT_EQ(Record().m_aInventory[0].m_nItemCode, 100);
    EXPECT_EQ(Record().m_aEquipment[1].m_nItemCode, 100);
    EXPECT_EQ(m_pManager->m_abySkillBar[0], kEmptySkillBarSlot);
    EXPECT_TRUE(Manager().m_vSwitches.empty());

    // At the minimum the handler runs on its copy.
    Bytes v = Message(c.wType, c.uMinimum);
    std::memset(v.data() + 12, 0x01, v.size() - 12);
    const Bytes vBefore = v;
    EXPECT_EQ((m_pField.get()->*c.pHandler)(v.data()), 1);
    // The received buffer must be the same after the call, even for handlers that convert bytes,
    // since they work on a copy.
    EXPECT_EQ(v, vBefore);
}

INSTANTIATE_TEST_SUITE_P(Handlers, FieldHandlerSizeTest, testing::ValuesIn(kSizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.szName; });

} // namespace
