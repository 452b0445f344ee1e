// The object manager's tables ("UI\RC.bin", "AniSound4.txt" and the model size lists) and the account data
// that the login road's messages fill, with fixtures written by the test into a game folder of its own.
#include "core/core_messages.h"
#include "core/core_services.h"
#include "core/object_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every test runs inside a temporary folder that SetUp makes the working directory, so the file
// names the manager opens resolve to what the test wrote. Write puts the input files there and
// Manager() then builds the manager. That order matters for the motion table, which is loaded
// while the manager is constructed; the resource table waits for an explicit LoadResourceTable.
// The login tests need no files and pass byte buffers straight to the Store methods.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = fs::current_path();
        // Process id and test name keep test processes running side by side out of one another's
        // folders.
        m_folder = fs::temp_directory_path() / ("qel_core_data_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name may be left from an interrupted run; its files would turn a
        // missing-file test into something else.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "UI");
        fs::current_path(m_folder);
        // These tables are globals that outlive a manager, so entries loaded by an earlier test in
        // this process would still be here.
        std::memset(g_aMotionTable, 0, sizeof(g_aMotionTable));
        std::memset(g_aPlayerMotionVariants, 0, sizeof(g_aPlayerMotionVariants));
        std::memset(ModelSizeTable, 0, sizeof(ModelSizeTable));
    }
    void TearDown() override {
        m_pManager.reset();
        // The process must leave the folder before it is removed, or it would be left without a
        // valid working directory.
        fs::current_path(m_oldPath);
        fs::remove_all(m_folder);
    }
    void Write(const char* szPath, const std::string& strBytes) {
        // Binary mode keeps the bytes exact. The stream closes on return, so the file is complete
        // before a manager reads it.
        std::ofstream out(m_folder / szPath, std::ios::binary);
        out << strBytes;
    }
    // Built on first use so that a test can write its files first. To load again, a test resets
    // m_pManager and calls this once more.
    ObjectManager& Manager() {
        if (!m_pManager) {
            m_pManager = std::make_unique<ObjectManager>();
        }
        return *m_pManager;
    }

    fs::path m_oldPath;
    fs::path m_folder;
    std::unique_ptr<ObjectManager> m_pManager;
};

// One 52-byte record: 48 bytes of zero-padded name, then the id with its low byte first. With
// bFillName the name field is 48 X characters and has no terminating zero.
std::string ResourceRecord(const std::string& strName, int32_t nId, bool bFillName = false) {
    std::string strRecord(52, '\0');
    std::memcpy(&strRecord[0], strName.data(), std::min<size_t>(strName.size(), 48));
    if (bFillName) {
        std::memset(&strRecord[0], 'X', 48);
    }
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned makes the shift work on the plain bit pattern: -3 is 0xFFFFFFFD and
        // is stored as FD FF FF FF.
        strRecord[48 + i] = static_cast<char>((static_cast<uint32_t>(nId) >> (8 * i)) & 0xFF);
    }
    return strRecord;
}

TEST_F(GameFolderTest, ResourceTableMissingFileStaysZero) {
    EXPECT_EQ(Manager().LoadResourceTable(), 1);
    int32_t nId = -1;
    EXPECT_FALSE(Manager().FindResourceId("BTN_OK", &nId));
    EXPECT_EQ(Manager().m_aResourceTable[0].m_nId, 0);
}

TEST_F(GameFolderTest, ShortResourceTableLeavesTheRestZero) {
    // Three whole records and 20 stray bytes: 3 * 52 + 20 = 176.
    Write("UI/RC.bin", ResourceRecord("BTN_OK", 4617) + ResourceRecord("PANEL", -3) + ResourceRecord("", 0, true) +
                           std::string(20, 'Z'));
    ObjectManager& rManager = Manager();
    // A short file still counts as loaded and gives 0; the missing file above gives 1.
    EXPECT_EQ(rManager.LoadResourceTable(), 0);
    int32_t nId = 0;
    EXPECT_TRUE(rManager.FindResourceId("PANEL", &nId));
    EXPECT_EQ(nId, -3);
    EXPECT_TRUE(rManager.FindResourceId("BTN_OK", &nId));
    EXPECT_EQ(nId, 4617);
    // A name filling its whole field is cut to 47 bytes instead of running into the id.
    EXPECT_EQ(std::strlen(rManager.m_aResourceTable[2].m_szName), 47u);
    // The partial fourth record is not taken.
    EXPECT_EQ(rManager.m_aResourceTable[3].m_szName[0], '\0');
    EXPECT_EQ(rManager.m_aResourceTable[2559].m_nId, 0);
}

// A header line with the kind, then 56 rows of a label and nine or three integers. Integer i of
// row r is nBase + 10 * r + i, so an expected value tells its row and column.
std::string MotionEntryText(int nKind, bool bNineIntegers, int nBase) {
    std::string strText = "entry" + std::to_string(nKind) + " " + std::to_string(nKind) + "\n";
    for (int nRow = 0; nRow < 56; ++nRow) {
        strText += "row" + std::to_string(nRow);
        int nCount = bNineIntegers ? 9 : 3;
        for (int i = 0; i < nCount; ++i) {
            strText += " " + std::to_string(nBase + nRow * 10 + i);
        }
        strText += "\n";
    }
    return strText;
}

TEST_F(GameFolderTest, MotionTableSkipsOutOfRangeKindsAndAppliesTheSizeLists) {
    // Set beforehand to show that applying the size lists leaves entry 247 as it was.
    ModelSizeTable[247][0] = 7.0f;
    // The two kinds outside the table differ in row width and stand before kind 12, which loads
    // properly only if both are consumed to their end.
    Write("AniSound4.txt", MotionEntryText(1, true, 1000) + MotionEntryText(300, false, 2000) +
                               MotionEntryText(-4, true, 3000) + MotionEntryText(12, false, 4000));
    Manager();
    // Kind 1: (first, second, ninth integer) of each row; variants from the eight first integers.
    EXPECT_EQ(g_aMotionTable[1][3].m_nAnimation, 1030);
    EXPECT_EQ(g_aMotionTable[1][3].m_nTiming, 1031);
    EXPECT_EQ(g_aMotionTable[1][3].m_nSound, 1038);
    // Variant v takes integers 2v and 2v + 1 of the row: variant 2 has animation 1030 + 4, variant
    // 3 has timing 1030 + 7.
    EXPECT_EQ(g_aPlayerMotionVariants[1][3][2].m_nAnimation, 1034);
    EXPECT_EQ(g_aPlayerMotionVariants[1][3][3].m_nTiming, 1037);
    // Kinds 300 and -4 are read past; the entry after them is still loaded.
    EXPECT_EQ(g_aMotionTable[12][55].m_nAnimation, 4550);
    // In a row of three integers the sound is the third: 4000 + 55 * 10 + 2.
    EXPECT_EQ(g_aMotionTable[12][55].m_nSound, 4552);
    EXPECT_FLOAT_EQ(ModelSizeTable[88][0], 2.6f);
    EXPECT_FLOAT_EQ(ModelSizeTable[235][1], 9.8f);
    EXPECT_FLOAT_EQ(ModelSizeTable[255][0], 0.6f);
    EXPECT_FLOAT_EQ(ModelSizeTable[247][0], 7.0f); // 247 and 248 are not in the lists
}

TEST_F(GameFolderTest, MotionTableMissingChangesNothingEmptyStillAppliesTheLists) {
    ModelSizeTable[88][0] = 5.0f;
    Manager();
    EXPECT_FLOAT_EQ(ModelSizeTable[88][0], 5.0f);
    // Without the reset, Manager() would return the existing object and the new file would not be
    // read.
    m_pManager.reset();
    Write("AniSound4.txt", "");
    Manager();
    EXPECT_FLOAT_EQ(ModelSizeTable[88][0], 2.6f);
}

TEST_F(GameFolderTest, BrokenMotionEntryKeepsWhatCameBefore) {
    std::string strBroken = MotionEntryText(20, false, 5000);
    // The entry has 1177 bytes, so the cut at 588 falls at the end of row 27, before its newline.
    // The x then sticks to that row's last integer, and rows 28 to 55 are absent.
    strBroken.resize(strBroken.size() / 2);
    Write("AniSound4.txt", MotionEntryText(3, false, 100) + strBroken + "x\n");
    Manager();
    EXPECT_EQ(g_aMotionTable[3][1].m_nAnimation, 110);
    EXPECT_EQ(g_aMotionTable[20][0].m_nAnimation, 5000);
    EXPECT_FLOAT_EQ(ModelSizeTable[90][1], 2.2f);
}

std::vector<uint8_t> EnterWorldMessage(int8_t nClass) {
    std::vector<uint8_t> v(kEnterWorldMinSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    SetMsgType(v.data(), MSG_EnterWorld);
    SetMsgU16(v.data(), kEnterWorldPositionXOffset, 321);
    // The position is read back as a signed 16-bit number, so 0xFFFE becomes -2; likewise the
    // client id 0xFFF0 becomes -16.
    SetMsgU16(v.data(), kEnterWorldPositionYOffset, 0xFFFE);
    v[kEnterWorldRecordOffset + offsetof(CharacterRecord, m_nClass)] = static_cast<uint8_t>(nClass);
    std::memcpy(&v[kEnterWorldRecordOffset], "Hero", 4);
    SetMsgU16(v.data(), kEnterWorldClientIdOffset, 0xFFF0);
    SetMsgU32(v.data(), kEnterWorldValueOffset, 99);
    for (int i = 0; i < 16; ++i) {
        v[kEnterWorldSkillBarOffset + i] = 255;
    }
    v[kEnterWorldSkillBarOffset + 0] = 3;  // skill-bar slot 4
    v[kEnterWorldSkillBarOffset + 1] = 30; // slot 5
    return v;
}

TEST_F(GameFolderTest, EnterWorldFillsTheOwnCharacterAndMakesSkillNumbersAbsolute) {
    ObjectManager& rManager = Manager();
    std::vector<uint8_t> vMessage = EnterWorldMessage(2);
    ASSERT_TRUE(rManager.StoreEnterWorld(vMessage.data()));
    // For class 2 the number 3 goes up by 48 to 51, while 30 and 255 are stored as they came.
    EXPECT_EQ(rManager.m_abySkillBar[4], 51);
    EXPECT_EQ(rManager.m_abySkillBar[5], 30);
    EXPECT_EQ(rManager.m_abySkillBar[6], 255);
    // The message's first bar byte belongs to slot 4. Copied straight to slot 0, it would show up
    // here.
    EXPECT_EQ(rManager.m_abySkillBar[0], 255);
    EXPECT_STREQ(rManager.m_OwnCharacter.m_szName, "Hero");
    EXPECT_EQ(rManager.m_OwnCharacter.m_nPositionX, 321);
    EXPECT_EQ(rManager.m_OwnCharacter.m_nPositionY, -2);
    EXPECT_EQ(rManager.m_nOwnClientId, -16);
    EXPECT_EQ(rManager.m_nEnterWorldValue, 99);
    EXPECT_EQ(&GetOwnCharacterRecord(), &rManager.m_OwnCharacter);
}

TEST_F(GameFolderTest, ShortLoginMessagesAreRefused) {
    ObjectManager& rManager = Manager();
    std::vector<uint8_t> vMessage = EnterWorldMessage(1);
    // The buffer keeps its full length and just the size field is one too small, so the refusal
    // rests on the declared size.
    SetMsgU16(vMessage.data(), 0, static_cast<uint16_t>(kEnterWorldMinSize - 1));
    EXPECT_FALSE(rManager.StoreEnterWorld(vMessage.data()));
    EXPECT_EQ(rManager.m_OwnCharacter.m_szName[0], '\0');
    EXPECT_FALSE(rManager.StoreEnterWorld(nullptr));
    EXPECT_FALSE(rManager.StoreLoginReply(vMessage.data()));
    EXPECT_FALSE(rManager.StoreCharacterList(nullptr));
}

TEST_F(GameFolderTest, LoginReplyFillsTheAccountBlocks) {
    ObjectManager& rManager = Manager();
    // A leftover that the login reply has to clear.
    rManager.m_abyFieldSceneBlock[100] = 7;
    std::vector<uint8_t> v(kLoginReplyMinSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    v[kLoginReplyCharacterListOffset] = 0xA1;
    v[kLoginReplyCharacterListOffset + 967] = 0xA2;
    // Storage records are 8 bytes apart, so slot 167 starts 1336 bytes into the block.
    SetMsgU16(v.data(), kLoginReplyStorageOffset + 167 * 8, 2222);
    SetMsgU32(v.data(), kLoginReplyValueOffset, 0x01020304);
    ASSERT_TRUE(rManager.StoreLoginReply(v.data()));
    EXPECT_EQ(rManager.m_abyCharacterList[0], 0xA1);
    EXPECT_EQ(rManager.m_abyCharacterList[967], 0xA2);
    EXPECT_EQ(rManager.m_aStorage[167].m_nItemCode, 2222);
    EXPECT_EQ(rManager.m_nLoginValue, 0x01020304);
    EXPECT_EQ(rManager.m_abyFieldSceneBlock[100], 0);
}

TEST_F(GameFolderTest, PartySlotsMatchByKeyThenTakeAFreeSlot) {
    ObjectManager& rManager = Manager();
    // A 56-byte record filled with the mark, with the key at bytes 12 to 15. Byte 0 therefore
    // shows which record a slot holds.
    auto record = [](uint32_t uKey, uint8_t byMark) {
        std::vector<uint8_t> v(56, byMark);
        SetMsgU32(v.data(), 12, uKey);
        return v;
    };
    rManager.StorePartySlot(record(10, 1).data());
    rManager.StorePartySlot(record(20, 2).data());
    rManager.StorePartySlot(record(10, 3).data());
    EXPECT_EQ(rManager.m_aabyPartySlots[0][0], 3);
    EXPECT_EQ(rManager.m_aabyPartySlots[1][0], 2);
    // Ten new keys take slots 2 to 11, after keys 10 and 20 in slots 0 and 1.
    for (uint32_t uKey = 30; uKey < 40; ++uKey) {
        rManager.StorePartySlot(record(uKey, 4).data());
    }
    // All twelve taken: a new key lands in slot 0.
    rManager.StorePartySlot(record(99, 5).data());
    EXPECT_EQ(rManager.m_aabyPartySlots[0][0], 5);
    EXPECT_EQ(rManager.m_aabyPartySlots[11][0], 4);
}

TEST(OwnCharacterRecordTest, ZeroRecordWithoutAnObjectManager) {
    // The zero record is what callers get while no manager exists, so a manager left alive by
    // another test would spoil the check.
    ASSERT_EQ(g_pObjectManager, nullptr);
    EXPECT_EQ(GetOwnCharacterRecord().m_nLevel, 0);
    EXPECT_EQ(GetOwnCharacterRecord().m_szName[0], '\0');
}

} // namespace
