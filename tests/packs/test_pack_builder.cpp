// The pack building mode: what goes into each pack, in which order, and that the reader gets
// every entry back byte for byte; plus "qel -pack" run for real.
#include "packs/pack_builder.h"

#include "packs/game_file.h"
#include "packs/pack_image.h"
#include "platform/win/message_box.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using qelpacktest::PackFolderTest;
using qelpacktest::PackRecord;
using qeltest::ScopedGameFolder;

// Keeps the text, caption and flags of the last box only, while the count tells one call from
// several.
struct ShownBox {
    std::string strText;
    std::string strCaption;
    unsigned uType = 0;
    int nCount = 0;
};

class RecordingMessageBox : public plat::MessageBoxBackend {
public:
    explicit RecordingMessageBox(ShownBox& shown) : m_shown(shown) {}
    int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) override {
        // Assigning to the strings copies the characters, so the test can check them after the
        // caller's buffers are gone. Both pointers must be non-null.
        m_shown.strText = szText;
        m_shown.strCaption = szCaption;
        m_shown.uType = uType;
        ++m_shown.nCount;
        return plat::kIDOK;
    }

private:
    ShownBox& m_shown;
};

class PackBuilder : public PackFolderTest {
protected:
    // The body runs after the members are built, so m_shown exists before the recorder takes a
    // reference to it. The backend that was active comes back from the call and is kept for the
    // destructor.
    PackBuilder() { m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<RecordingMessageBox>(m_shown)); }
    // Puts the earlier backend back while m_shown is still alive. Members are destroyed only after
    // this body, so no box can be recorded into a dead object.
    ~PackBuilder() override { plat::SetMessageBoxBackend(std::move(m_pOldBox)); }

    // Parses the file on disk with the test's own ParsePack instead of the game's reader, so
    // record order and offsets can be checked as they were written.
    static std::vector<PackRecord> Index(const char* szCode) {
        std::vector<PackRecord> vRecords;
        EXPECT_TRUE(qelpacktest::ParsePack(qelpacktest::FileBytes(std::string("Lang/") + szCode + ".pak"), vRecords));
        return vRecords;
    }
    static std::vector<std::string> Names(const char* szCode) {
        std::vector<std::string> vNames;
        for (const PackRecord& record : Index(szCode)) {
            vNames.push_back(record.strName);
        }
        return vNames;
    }
    // Reads an entry through the reader with the given language selected.
    static std::string Entry(int nLanguage, const char* szPath) {
        // The reader keeps its index loaded between calls. Without the drop, a read after a
        // language change could still be served from the previous language's pack.
        g_nSelectedLanguage = nLanguage;
        DropPackIndex();
        return ReadEntry(szPath);
    }

    ShownBox m_shown;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
};

// Languages 0, 1 and 2 are en, zh-TW and zh-CN. Only zh-TW has a file of its own, so the other two
// must show the common content.
TEST_F(PackBuilder, LanguageFolderOverridesCommonUnderTheNormalisedName) {
    ScopedGameFolder::Write("GM_Lang/common/Data/X.bin", "common");
    ScopedGameFolder::Write("GM_Lang/common/GM.ini", "gm");
    ScopedGameFolder::Write("GM_Lang/zh-TW/Data/X.bin", "zh-TW");
    EXPECT_EQ(BuildLanguagePacks(), 0);

    // The lower-cased name with backslashes is the key for overriding: common's and zh-TW's
    // Data/X.bin both become data\x.bin and leave a single record.
    EXPECT_EQ(Names("zh-TW"), (std::vector<std::string>{"data\\x.bin", "gm.ini"}));
    EXPECT_EQ(Entry(1, "Data\\X.bin"), "zh-TW");
    EXPECT_EQ(Entry(0, "Data\\X.bin"), "common");
    EXPECT_EQ(Entry(2, "data/x.BIN"), "common");
    EXPECT_EQ(Entry(2, "GM.ini"), "gm");
    // The summary counts entries after overriding. zh-TW draws on three source files but reports
    // 2.
    EXPECT_EQ(m_shown.strText, "Lang\\en.pak : 2 files\nLang\\zh-TW.pak : 2 files\nLang\\zh-CN.pak : 2 files\n");
    EXPECT_EQ(m_shown.strCaption, "QEL Language Pack");
    EXPECT_EQ(m_shown.uType, plat::kMB_OK | plat::kMB_TOPMOST | plat::kMB_SETFOREGROUND);
}

TEST_F(PackBuilder, IndexIsInByteWiseOrderWithContiguousData) {
    // The names are given out of order and some need normalising before the sort: "A.txt" and "Z"
    // are lower-cased, and "a/b" becomes "a\b". Each file holds its own name as content.
    for (const char* szName : {"b.txt", "A.txt", "a_", "_x", "a/b", "Z", "a.txt2"}) {
        ScopedGameFolder::Write(std::string("GM_Lang/common/") + szName, szName);
    }
    BuildLanguagePacks();
    // '.' 0x2E < '\' 0x5C < '_' 0x5F < 'a' 0x61: byte order, not a locale's.
    EXPECT_EQ(Names("en"), (std::vector<std::string>{"_x", "a.txt", "a.txt2", "a\\b", "a_", "b.txt", "z"}));
    std::vector<PackRecord> vIndex = Index("en");
    // Data starts after a 12-byte header and the whole index. A record takes its name plus 10
    // bytes: 2 for the name length, 4 for the offset and 4 for the size. The seven names add up to
    // 24 bytes, so the index takes 24 + 70 = 94 and the first entry, "_x", starts at 12 + 94 =
    // 106; the next one, "a.txt", at 108.
    uint32_t dwExpected = 12;
    for (const PackRecord& record : vIndex) {
        dwExpected += static_cast<uint32_t>(record.strName.size()) + 10;
    }
    for (const PackRecord& record : vIndex) {
        EXPECT_EQ(record.dwOffset, dwExpected) << record.strName;
        dwExpected += record.dwSize;
    }
    // A file size equal to the running sum shows that nothing follows the last entry: 106 + 24
    // content bytes = 130.
    EXPECT_EQ(std::filesystem::file_size("Lang/en.pak"), dwExpected);
}

TEST_F(PackBuilder, NoSourceFolderWritesNoPack) {
    EXPECT_EQ(BuildLanguagePacks(), 0);
    EXPECT_EQ(m_shown.strText, "GM_Lang folder not found.\n");
    EXPECT_EQ(m_shown.nCount, 1);
    EXPECT_FALSE(std::filesystem::exists("Lang"));

    // Folders without a single file count as no source at all: the message is the same and Lang is
    // still not created.
    std::filesystem::create_directories("GM_Lang/common/empty");
    BuildLanguagePacks();
    EXPECT_EQ(m_shown.strText, "GM_Lang folder not found.\n");
    EXPECT_FALSE(std::filesystem::exists("Lang"));
}

// A language that ends up with no entries gets neither a file nor a line in the summary.
TEST_F(PackBuilder, OnlyLanguagesWithFilesGetAPack) {
    ScopedGameFolder::Write("GM_Lang/zh-CN/UI/strdef.bin", "cn");
    BuildLanguagePacks();
    EXPECT_EQ(m_shown.strText, "Lang\\zh-CN.pak : 1 files\n");
    EXPECT_FALSE(std::filesystem::exists("Lang/en.pak"));
    EXPECT_FALSE(std::filesystem::exists("Lang/zh-TW.pak"));
    EXPECT_EQ(Entry(2, "UI\\strdef.bin"), "cn");
}

TEST_F(PackBuilder, WrittenPackReadsBackEntryByEntryByteForByte) {
    std::string strAllBytes;
    // Covers all 256 byte values, NUL included, so the content has to be handled by length and not
    // as a C string.
    for (int i = 0; i < 256; ++i) {
        strAllBytes += static_cast<char>(i);
    }
    // Picked for the edges: 512 bytes of all values, an empty file, 70000 bytes (more than a
    // 16-bit size can hold) in nested folders, a UTF-8 name outside ASCII, and mixed line ends
    // that must not be translated.
    const std::vector<std::pair<std::string, std::string>> vFiles = {
        {"UI/strdef.bin", strAllBytes + strAllBytes},
        {"UI/Empty.txt", ""},
        {"Env/Deep/Deeper/Field0101.trn", std::string(70000, '\x5A')},
        {"\xE4\xBD\xBF\xE7\x94\xA8\xE8\x80\x85\xE8\xA8\xAD\xE5\xAE\x9A.ini", "\xEF\xBB\xBFk=v\r\n"},
        {"text.txt", "line\r\nline\n"},
    };
    for (const auto& [strName, strContent] : vFiles) {
        ScopedGameFolder::Write("GM_Lang/common/" + strName, strContent);
    }
    // An old pack is replaced, not appended to.
    ScopedGameFolder::Write("Lang/zh-TW.pak", std::string(5000, 'o'));
    BuildLanguagePacks();
    // Runs parallel to vFiles by index, so both lists must keep the same order. The spellings are
    // the game's: other case, backslashes, a leading ".\", and the fourth name in code page 936
    // instead of UTF-8. That name contains the character D4 4F, whose second byte equals an ASCII
    // 'O', so lower-casing has to agree between builder and reader.
    const char* aGamePaths[] = {"UI\\strdef.bin", "ui\\empty.txt", "ENV\\deep\\deeper\\field0101.trn",
                                "\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.ini", ".\\text.txt"};
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
        for (size_t i = 0; i < vFiles.size(); ++i) {
            EXPECT_EQ(Entry(nLanguage, aGamePaths[i]), vFiles[i].second) << nLanguage << " " << aGamePaths[i];
        }
        // The equal count rules out extra records beside the ones read back above.
        EXPECT_EQ(Index(GetLanguageCode(nLanguage)).size(), vFiles.size());
    }
}

TEST_F(PackBuilder, NamesTooLongForTheReaderAreLeftOut) {
    // The path is 250 + 1 + 250 + 1 + 20 = 522 characters, although each part is short enough for
    // the file system. The reader ends its index at a name of 512 or more, so a written record
    // would also hide zzz.txt, which sorts after it.
    std::string strLong = std::string(250, 'd') + "/" + std::string(250, 'e') + "/" + std::string(20, 'f');
    ScopedGameFolder::Write("GM_Lang/common/" + strLong, "long");
    ScopedGameFolder::Write("GM_Lang/common/zzz.txt", "after");
    BuildLanguagePacks();
    EXPECT_EQ(Names("en"), std::vector<std::string>{"zzz.txt"});
    EXPECT_EQ(Entry(0, "zzz.txt"), "after");
}

TEST_F(PackBuilder, CollectPackFilesWalksFoldersWhateverTheirCase) {
    ScopedGameFolder::Write("gm_lang/Common/UI/A.txt", "a");
    ScopedGameFolder::Write("gm_lang/Common/b.txt", "b");
    std::vector<PackSourceFile> vList;
    // The folder on disk is spelled gm_lang/Common. strSource keeps the prefix as the caller gave
    // it and the case found on disk below it, while strName is relative and normalised.
    CollectPackFiles("GM_Lang\\common\\", "", vList);
    ASSERT_EQ(vList.size(), 2u);
    // Sorted first, so the checks by position do not depend on the order in which the folders were
    // walked.
    std::sort(vList.begin(), vList.end(), [](auto& a, auto& b) { return a.strName < b.strName; });
    EXPECT_EQ(vList[0].strName, "b.txt");
    EXPECT_EQ(vList[0].strSource, "GM_Lang\\common\\b.txt");
    EXPECT_EQ(vList[1].strName, "ui\\a.txt");
    EXPECT_EQ(vList[1].strSource, "GM_Lang\\common\\UI\\A.txt");
    std::vector<uint8_t> vBytes;
    // The collected path has backslashes and the caller's spelling of the folders, so this shows
    // that it can be opened as it stands.
    EXPECT_TRUE(ReadWholeFile(vList[1].strSource.c_str(), vBytes));
}

// The real binary: "-pack" runs alone (no log), writes the three packs and prints the summary.
TEST(PackBuilderBinary, QelDashPackWritesThreePacks) {
    ScopedGameFolder folder;
    // The command below starts "./qel", so the program has to lie in the current folder next to
    // the sources.
    std::filesystem::copy_file(QEL_BINARY_DIR "/qel", "qel");
    ScopedGameFolder::Write("GM_Lang/common/GM.ini", "[gm]\r\n");
    ScopedGameFolder::Write("GM_Lang/common/UI/strdef.bin", std::string(100, '\1'));
    ScopedGameFolder::Write("GM_Lang/en/UI/strdef.bin", "en");
    // Zero means that the shell ran and the program exited with 0. Error output goes into the same
    // file, so the exact comparison below covers both streams.
    ASSERT_EQ(std::system("./qel -pack > qel.out 2>&1"), 0) << ScopedGameFolder::Read("qel.out");
    EXPECT_EQ(ScopedGameFolder::Read("qel.out"),
              "[QEL Language Pack]\nLang\\en.pak : 2 files\nLang\\zh-TW.pak : 2 files\nLang\\zh-CN.pak : 2 files\n");
    EXPECT_FALSE(std::filesystem::exists("clientlogs.log"));

    // There is no fixture here to look after the global language, so the test saves and restores
    // it itself.
    int nOld = g_nSelectedLanguage;
    std::string strCommon(100, '\1');
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
        ASSERT_TRUE(std::filesystem::exists(std::string("Lang/") + GetLanguageCode(nLanguage) + ".pak"));
        g_nSelectedLanguage = nLanguage;
        DropPackIndex();
        std::vector<uint8_t> v;
        ASSERT_TRUE(ReadPackEntry("UI\\strdef.bin", v));
        EXPECT_EQ(std::string(v.begin(), v.end()), nLanguage == 0 ? std::string("en") : strCommon);
        ASSERT_TRUE(ReadPackEntry("gm.ini", v));
        EXPECT_EQ(std::string(v.begin(), v.end()), "[gm]\r\n");
    }
    // Forgets the index so that a later test is not served from packs that belong to this folder.
    DropPackIndex();
    g_nSelectedLanguage = nOld;
}

} // namespace
