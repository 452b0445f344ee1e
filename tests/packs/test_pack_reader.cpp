// The pack index reader against broken packs: it keeps what it read before a fault, never
// serves a record outside the file, and never reads outside its buffers.
#include "packs/game_file.h"

#include "packs/pack_image.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using qelpacktest::MakePack;
using qelpacktest::PackFolderTest;
using qelpacktest::PackHead;
using qelpacktest::PackRecord;
using qelpacktest::Scrambled;
using qeltest::ScopedGameFolder;

class PackReader : public PackFolderTest {
protected:
    // Install writes the pack of language 0, so the same language must be selected for the reader
    // to open it.
    PackReader() { g_nSelectedLanguage = 0; }
    static void Install(const std::vector<uint8_t>& vImage) {
        WritePack(0, vImage);
        // An index that is already loaded is not refreshed when the file changes, so each new
        // image needs this drop to be seen.
        DropPackIndex();
    }
};

// Records whose content is their own name: the record points back at its name bytes, so a pack
// cut anywhere after a record still holds that record's data.
std::vector<uint8_t> SelfNamedImage(const std::vector<std::string>& vNames, uint32_t dwCount) {
    std::vector<PackRecord> vRecords;
    // The first record follows the 12-byte header. Its name starts 2 bytes later, behind the
    // length field: "one.txt" gets offset 14 and size 7, and the next record starts at 12 + 2 + 7
    // + 8 = 29.
    uint32_t dwPos = 12;
    for (const std::string& strName : vNames) {
        vRecords.push_back({strName, dwPos + 2, static_cast<uint32_t>(strName.size())});
        dwPos += 2 + static_cast<uint32_t>(strName.size()) + 8;
    }
    // The count is passed apart from the records, so a test can claim more of them than the image
    // holds.
    return Scrambled(PackHead(dwCount, vRecords));
}

TEST_F(PackReader, WrongMagicGivesAnEmptyIndexAndTheFolderIsUsed) {
    std::vector<uint8_t> vImage = MakePack({{"a.txt", "pack"}});
    vImage[6] = '2';
    Install(vImage);
    ScopedGameFolder::Write("Lang/en/a.txt", "folder");
    EXPECT_EQ(ReadEntry("a.txt"), "<none>");
    FILE* pFile = OpenGameFile("a.txt", "rb");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(qeltest::ReadAll(pFile), "folder");
    fclose(pFile);
}

TEST_F(PackReader, ShortHeadersGiveAnEmptyIndex) {
    // The header is 12 bytes, so even 11 is one byte short and must not yield a count.
    for (size_t uLength : {0, 5, 8, 11}) {
        std::vector<uint8_t> vImage = MakePack({{"a.txt", ""}});
        vImage.resize(uLength);
        Install(vImage);
        EXPECT_EQ(ReadEntry("a.txt"), "<none>") << uLength;
    }
}

TEST_F(PackReader, TruncatedIndexKeepsTheRecordsBeforeTheCut) {
    std::vector<uint8_t> vFull = SelfNamedImage({"one.txt", "two.txt", "three.txt"}, 3);
    // The first two names have 7 characters, so each record takes 17 bytes and the second ends at
    // 12 + 34 = 46. The cuts then fall at 46, at 47 inside the third name length, at 60 inside its
    // offset field, and at 64, one byte before the end.
    const size_t uEndOfSecond = 12 + (2 + 7 + 8) * 2;
    for (size_t uCut : {uEndOfSecond, uEndOfSecond + 1, uEndOfSecond + 2 + 9 + 3, vFull.size() - 1}) {
        std::vector<uint8_t> vImage(vFull.begin(), vFull.begin() + static_cast<std::ptrdiff_t>(uCut));
        Install(vImage);
        EXPECT_EQ(ReadEntry("one.txt"), "one.txt") << uCut;
        EXPECT_EQ(ReadEntry("two.txt"), "two.txt") << uCut;
        EXPECT_EQ(ReadEntry("three.txt"), "<none>") << uCut;
    }
    Install(vFull);
    EXPECT_EQ(ReadEntry("three.txt"), "three.txt");
}

TEST_F(PackReader, CountBeyondTheRecordsEndsAtTheFileEnd) {
    // The count is only an upper limit: reading stops where the file does, and the two complete
    // records stay usable.
    Install(SelfNamedImage({"one.txt", "two.txt"}, 0xFFFFFFFFu));
    EXPECT_EQ(ReadEntry("one.txt"), "one.txt");
    EXPECT_EQ(ReadEntry("two.txt"), "two.txt");
}

TEST_F(PackReader, NameLengthOf512EndsTheIndexAnd511IsRead) {
    std::string strLong511(511, 'n');
    // A name of 512 ends the whole index instead of being skipped, so the valid "b.txt" behind it
    // is lost as well.
    std::vector<uint8_t> vImage = SelfNamedImage({"a.txt", strLong511, std::string(512, 'm'), "b.txt"}, 4);
    Install(vImage);
    EXPECT_EQ(ReadEntry("a.txt"), "a.txt");
    EXPECT_EQ(ReadEntry(strLong511.c_str()), strLong511);
    EXPECT_EQ(ReadEntry(std::string(512, 'm').c_str()), "<none>");
    EXPECT_EQ(ReadEntry("b.txt"), "<none>");
}

TEST_F(PackReader, RecordsPointingPastTheEndAreSkipped) {
    // The offsets are worked out by hand: records start at 12, 27, 45 and 63, which puts the name
    // "b.txt" at 65. "wrap.txt" tests the range check itself: 0xFFFFFFF0 + 0x20 is 0x10 in 32
    // bits, which would look as if it lay inside the 78-byte file. Unlike a bad name length, a bad
    // range drops only its own record.
    std::vector<uint8_t> vImage = Scrambled(
        PackHead(4, {{"a.txt", 14, 5}, {"past.txt", 20, 1000}, {"wrap.txt", 0xFFFFFFF0u, 0x20}, {"b.txt", 65, 5}}));
    // Guards the hand-made offsets above; a change in record layout would make them point
    // elsewhere.
    ASSERT_EQ(vImage.size(), 12u + 15 + 18 + 18 + 15);
    Install(vImage);
    EXPECT_EQ(ReadEntry("a.txt"), "a.txt");
    EXPECT_EQ(ReadEntry("past.txt"), "<none>");
    EXPECT_EQ(ReadEntry("wrap.txt"), "<none>");
    EXPECT_EQ(ReadEntry("b.txt"), "b.txt");
}

TEST_F(PackReader, LaterRecordOfTheSameNameWins) {
    Install(MakePack({{"a.txt", "first"}, {"a.txt", "second"}}));
    EXPECT_EQ(ReadEntry("A.TXT"), "second");
}

TEST_F(PackReader, CountAbove100000ServesTheFirst100000) {
    std::vector<PackRecord> vRecords;
    for (int i = 0; i < 100003; ++i) {
        vRecords.push_back({"n" + std::to_string(i), 0, 0});
    }
    Install(Scrambled(PackHead(static_cast<uint32_t>(vRecords.size()), vRecords)));
    EXPECT_EQ(ReadEntry("n0"), "");
    EXPECT_EQ(ReadEntry("n99999"), "");
    EXPECT_EQ(ReadEntry("n100000"), "<none>");
    EXPECT_EQ(ReadEntry("n100002"), "<none>");
}

TEST_F(PackReader, PackShrunkAfterLoadingServesNothingOutsideIt) {
    Install(MakePack({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}}));
    EXPECT_EQ(ReadEntry("b.txt"), "bbbb");
    std::vector<uint8_t> vImage = MakePack({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}});
    // Takes away half of b.txt's four bytes. The entry must then fail as a whole instead of coming
    // back short, while a.txt, which lies before the cut, still reads.
    vImage.resize(vImage.size() - 2);
    WritePack(0, vImage); // the index stays loaded with the old size
    EXPECT_EQ(ReadEntry("a.txt"), "aaaa");
    EXPECT_EQ(ReadEntry("b.txt"), "<none>");
}

// Every cut and many random corruptions of a real pack load without reading outside the file.
TEST_F(PackReader, DamagedPacksNeverCrash) {
    std::vector<uint8_t> vGood =
        MakePack({{"ui\\strdef.bin", std::string(40, 's')}, {"gm.ini", "a=1"}, {"env\\x.dat", std::string(300, 'x')}});
    for (size_t uCut = 0; uCut <= vGood.size(); uCut += 3) {
        Install(std::vector<uint8_t>(vGood.begin(), vGood.begin() + static_cast<std::ptrdiff_t>(uCut)));
        std::string strGot = ReadEntry("gm.ini");
        EXPECT_TRUE(strGot == "a=1" || strGot == "<none>") << uCut;
    }
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int nRound = 0; nRound < 200; ++nRound) {
        std::vector<uint8_t> vImage = vGood;
        for (int k = 0; k < 4; ++k) {
            // The first 8 bytes are spared so that the damage falls behind the magic and the index
            // is still parsed. The XOR value is 1 to 255, so one step always changes its byte.
            vImage[8 + random() % (vImage.size() - 8)] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        Install(vImage);
        for (const char* szName : {"ui\\strdef.bin", "gm.ini", "env\\x.dat"}) {
            std::vector<uint8_t> vOut;
            if (ReadPackEntry(szName, vOut)) {
                // The content itself may be damaged, so only its size can be checked against the
                // file.
                EXPECT_LE(vOut.size(), vImage.size());
            }
        }
    }
}

} // namespace
