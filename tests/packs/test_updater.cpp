// The updater against a loopback server with a key pair made by the test: a valid list updates the
// changed files only and leaves the cache right, a second run downloads nothing; tampered lists
// and signatures, missing keys, wrong MD5s, short and stalled downloads and hostile paths change
// nothing outside the folder and leave old files intact, and the log says why.
#include "updater_fixture.h"

#include "packs/updater_internal.h"
#include "platform/base/clock.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

using updtest::Contains;
using updtest::ListEntry;
using updtest::RecordingProgress;
using updtest::UpdaterTest;

// Counts the requests for anything but update.txt and update.sig, which each run may fetch even
// when no file differs. rfind with position 0 is a prefix test, and its bool result adds 0 or 1.
int CountFileRequests(FileHttpServer& rServer) {
    int n = 0;
    for (const std::string& str : rServer.Targets()) {
        n += str.rfind("/update.", 0) != 0;
    }
    return n;
}

TEST_F(UpdaterTest, ValidListUpdatesChangedFilesOnly) {
    Write("same.txt", "unchanged");
    Write("old.txt", "old version");
    Write("unknown-size.bin", "kept as it is");
    // The entries cover one outcome each: an equal file, a changed one, new ones in folders that
    // do not exist yet, an empty one, and two with size -1, which means the size is unknown and
    // only the MD5 can decide.
    std::vector<ListEntry> vEntries = {
        {"same.txt", "unchanged"},
        {"old.txt", "new version!"},
        {"data\\sub\\new.bin", std::string(70000, 'n')},
        {"My Folder/w\xb2\xe2 file.txt", "spaces and cp936"},
        {"empty.dat", ""},
        {"unknown-size.bin", "kept as it is", -1},
        {"unknown-new.bin", "fresh", -1},
    };
    Publish(vEntries);
    RecordingProgress progress;
    // Starts as true so that the false below proves that the run wrote it.
    bool bPack = true;
    EXPECT_EQ(RunAutoUpdate(&progress, &bPack), kUpdateFilesReplaced) << Log();
    EXPECT_FALSE(bPack);
    EXPECT_FALSE(GetUpdateRetryFlag());
    EXPECT_EQ(Read("same.txt"), "unchanged");
    EXPECT_EQ(Read("old.txt"), "new version!");
    EXPECT_EQ(Read("data/sub/new.bin"), std::string(70000, 'n'));
    EXPECT_EQ(Read(plat::ToNativePath("My Folder\\w\xb2\xe2 file.txt")), "spaces and cp936");
    EXPECT_TRUE(Exists("empty.dat"));
    EXPECT_EQ(Read("unknown-new.bin"), "fresh");
    // Unchanged files and the empty one were never asked for.
    EXPECT_EQ(m_server.Count("same.txt"), 0);
    // With no listed size to compare, this file had to be hashed, and the equal MD5 spared the
    // download.
    EXPECT_EQ(m_server.Count("unknown-size.bin"), 0);
    EXPECT_EQ(m_server.Count("empty.dat"), 0);
    // The four are old.txt, new.bin, the file in My Folder and unknown-new.bin.
    EXPECT_EQ(CountFileRequests(m_server), 4);
    // Bytes of a path a URL cannot carry are percent-encoded, and every request bears "?t=".
    bool bEncoded = false;
    for (const std::string& str : m_server.Targets()) {
        EXPECT_TRUE(Contains(str, "?t=")) << str;
        // The two code page 936 bytes are encoded one by one as %B2%E2, not converted to UTF-8
        // first, while the slash between folder and file stays as it is.
        bEncoded = bEncoded || str.rfind("/My%20Folder/w%B2%E2%20file.txt?t=", 0) == 0;
    }
    EXPECT_TRUE(bEncoded);
    for (const char* str : {"old.txt.upd", "data/sub/new.bin.upd", "unknown-new.bin.upd"}) {
        EXPECT_FALSE(Exists(str)) << str;
    }
    // Progress: every file announced, the bytes never beyond the total (unknown sizes count 0).
    ASSERT_EQ(progress.vStarted.size(), 5u);
    // Five files are announced although only four are requested, because the empty one counts as a
    // file to update. Indexes start at 0.
    for (size_t i = 0; i < progress.vStarted.size(); ++i) {
        EXPECT_EQ(progress.vStarted[i], std::make_pair(static_cast<int>(i), 5));
    }
    // These are the listed sizes of old.txt, new.bin and the file in My Folder. The empty file and
    // the one of unknown size add nothing.
    const uint64_t uTotal = 12 + 70000 + 16;
    ASSERT_FALSE(progress.vBytes.empty());
    for (const auto& [uDone, uTotalSeen] : progress.vBytes) {
        EXPECT_EQ(uTotalSeen, uTotal);
        EXPECT_LE(uDone, uTotalSeen);
    }
    EXPECT_EQ(progress.vBytes.back().first, uTotal);

    // The cache holds every listed file with its real size, time and MD5 under the lower-case path.
    std::string strCache = Read("QEL_update.cache");
    for (const ListEntry& e : vEntries) {
        std::string strNative = e.strPath;
        std::replace(strNative.begin(), strNative.end(), '\\', '/');
        uint64_t uSize = 0, uTime = 0;
        std::string strGame = e.strPath;
        std::replace(strGame.begin(), strGame.end(), '/', '\\');
        ASSERT_TRUE(GetFileSizeAndTime(strGame.c_str(), &uSize, &uTime)) << strGame;
        // Size and time come from the disk, so an entry listed with -1 is cached with its real
        // size. The path is stored with backslashes and in lower case, the form in which later
        // lookups ask for it.
        std::string strLine = updtest::Md5Of(e.strContent) + "\t" + std::to_string(uSize) + "\t" +
                              std::to_string(uTime) + "\t" + LowerPathKey(strGame) + "\r\n";
        EXPECT_TRUE(Contains(strCache, strLine)) << strLine << strCache;
    }
    std::string strLog = Log();
    EXPECT_TRUE(Contains(strLog, "] update.txt signature OK\r\n")) << strLog;
    // Only files whose size fits the list are hashed (old.txt differs in size: downloaded unhashed).
    EXPECT_TRUE(Contains(strLog, "(2 file(s) hashed, the others from QEL_update.cache)")) << strLog;
    // The two files hashed are same.txt and unknown-size.bin. The five that differ include
    // empty.dat, which needs no request.
    EXPECT_TRUE(Contains(strLog, "update.txt read: 5 file(s) differ from the files in this folder")) << strLog;
    EXPECT_TRUE(Contains(strLog, "  downloaded: old.txt\r\n")) << strLog;

    // A second run finds everything in the cache, hashes nothing and downloads nothing.
    m_server.ClearLog();
    // Emptying the cache in memory forces the second run to take its entries from
    // QEL_update.cache, as a newly started program would.
    GetHashCache().clear();
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    EXPECT_EQ(CountFileRequests(m_server), 0);
    EXPECT_TRUE(Contains(Log(), "(0 file(s) hashed, the others from QEL_update.cache)")) << Log();
}

TEST_F(UpdaterTest, FullCheckHashesEveryCandidateAgain) {
    Write("a.txt", "a");
    Publish({{"a.txt", "a"}});
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    // The log is removed between runs so that each check sees the count of its own run only. The
    // first run hashed a.txt and cached it, the second must find it there, and -fullcheck must
    // hash it in spite of the entry.
    std::remove("QEL_update.log");
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    EXPECT_TRUE(Contains(Log(), "(0 file(s) hashed")) << Log();
    std::remove("QEL_update.log");
    SetCommandLineText("QEL -fullcheck");
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    EXPECT_TRUE(Contains(Log(), "(1 file(s) hashed")) << Log();
}

TEST_F(UpdaterTest, NoUpdateOptionAndEmptyUrlDoNothing) {
    Publish({{"a.txt", "a"}});
    SetCommandLineText("QEL -noupdate");
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    EXPECT_TRUE(Contains(Log(), "-noupdate on the command line: update check skipped")) << Log();
    // The option is taken away again, so the empty URL alone has to stop the second run.
    SetCommandLineText("QEL");
    SetBaseUrl("");
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateNothingDone);
    EXPECT_TRUE(Contains(Log(), "UpdateURL is EMPTY in GM.ini")) << Log();
    // Covers both runs: not even the list was asked for.
    EXPECT_TRUE(m_server.Targets().empty());
    EXPECT_FALSE(Exists("a.txt"));
}

// Every way the list itself is refused: nothing is downloaded, nothing changes.
TEST_F(UpdaterTest, RefusedListsChangeNothing) {
    // One way of spoiling a published update. pfnArrange is a plain function pointer, which works
    // because the lambdas capture nothing, and strList is the text that was published. bRetry is
    // the expected retry flag: true when the list or its signature could not be fetched, false
    // when both arrived or the key is unusable, since asking again would give the same answer.
    struct Case {
        const char* szName;
        void (*pfnArrange)(UpdaterTest& rTest, FileHttpServer& rServer, const std::string& strList);
        bool bRetry;
        const char* szLog;
    };
    const Case kCases[] = {
        {"tampered list",
         [](UpdaterTest&, FileHttpServer& s, const std::string& strList) {
             std::string str = strList;
             // Flips a single bit and keeps the length, so only the signature can reveal the
             // change.
             str[str.size() - 3] ^= 1;
             s.Put("update.txt", str);
         },
         false, "update.sig does NOT match update.txt: update refused"},
        {"tampered signature",
         [](UpdaterTest&, FileHttpServer& s, const std::string& strList) {
             std::string strSig = s_pKey->Sign(strList);
             strSig[100] ^= 0x40;
             s.Put("update.sig", strSig);
         },
         false, "update.sig does NOT match update.txt: update refused"},
        {"short signature",
         [](UpdaterTest&, FileHttpServer& s, const std::string& strList) {
             // Drops the first byte, which leaves a signature of the wrong length.
             s.Put("update.sig", s_pKey->Sign(strList).substr(1));
         },
         false, "update.sig does NOT match update.txt"},
        {"another operator's signature",
         [](UpdaterTest&, FileHttpServer& s, const std::string& strList) {
             // The signature is genuine for this very text but made with a key other than the
             // configured one.
             s.Put("update.sig", s_pOtherKey->Sign(strList));
         },
         false, "update.sig does NOT match update.txt"},
        {"missing signature", [](UpdaterTest&, FileHttpServer& s, const std::string&) { s.Remove("update.sig"); }, true,
         "update.sig: update refused (run the update list generator on the GM PC; it signs update.txt)."},
        {"missing list", [](UpdaterTest&, FileHttpServer& s, const std::string&) { s.Remove("update.txt"); }, true,
         "update.txt: the update server is not running / wrong IP or port / blocked by the firewall."},
        {"no key configured", [](UpdaterTest&, FileHttpServer&, const std::string&) { SetKey(""); }, false,
         "UpdatePublicKey is EMPTY in GM.ini (inside the language .pak): every update list is refused."},
        {"key that is no key", [](UpdaterTest&, FileHttpServer&, const std::string&) { SetKey("bm90IGEga2V5"); }, false,
         "UpdatePublicKey in GM.ini is not the base64 of a 2048-bit RSA public key"},
    };
    for (const Case& c : kCases) {
        qeltest::ScopedGameFolder::Write("old.txt", "old version");
        std::remove("QEL_update.log");
        // The two key cases change the configured key, so it is set again before each case.
        SetKey(s_pKey->Public());
        std::vector<ListEntry> vEntries = {{"old.txt", "new version"}, {"new.txt", "new file"}};
        // Publishing again brings back an update.txt or update.sig that the previous case altered
        // or removed. The arrangement must come after it, or it would be overwritten.
        Publish(vEntries);
        c.pfnArrange(*this, m_server, updtest::MakeList(vEntries));
        m_server.ClearLog();
        EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateFailed) << c.szName;
        EXPECT_EQ(GetUpdateRetryFlag(), c.bRetry) << c.szName;
        EXPECT_EQ(Read("old.txt"), "old version") << c.szName;
        EXPECT_FALSE(Exists("new.txt")) << c.szName;
        // The .upd name is where a download is collected before it replaces the real file, so its
        // absence shows that no download was begun and left lying.
        EXPECT_FALSE(Exists("new.txt.upd")) << c.szName;
        EXPECT_EQ(CountFileRequests(m_server), 0) << c.szName;
        EXPECT_TRUE(Contains(Log(), c.szLog)) << c.szName << "\n" << Log();
    }
}

// Per-file failures: the good files of the run are replaced, the bad ones keep their old version.
TEST_F(UpdaterTest, BadDownloadsKeepTheOldFiles) {
    // szWhy must appear in the log besides the general failure line. strServed is what the server
    // holds for bad.bin, while the list keeps describing strListed.
    struct Case {
        const char* szName;
        FileHttpServer::Mode eMode;
        std::string strServed;
        const char* szWhy;
    };
    // The first case serves the same 50000 bytes in length, so nothing but the MD5 can tell. The
    // last one serves 50005 through the NoLength mode, so the excess has to be noticed against the
    // listed size.
    const std::string strListed(50000, 'L');
    const Case kCases[] = {
        {"md5 differs", FileHttpServer::Mode::Normal, std::string(50000, 'X'), "FAILED: bad.bin (download error"},
        {"truncated", FileHttpServer::Mode::Truncate, strListed, "connection closed early"},
        {"stalled", FileHttpServer::Mode::Stall, strListed, "stalled"},
        {"larger than listed", FileHttpServer::Mode::NoLength, strListed + "extra", "larger than listed"},
    };
    for (const Case& c : kCases) {
        // Each case replaces good.txt, so both old files are written anew.
        Write("bad.bin", "old bad");
        Write("good.txt", "old good");
        std::remove("QEL_update.log");
        GetHashCache().clear();
        Publish({{"good.txt", "new good"}, {"bad.bin", strListed}});
        // Replaces the content on the server only. The list and its signature stay valid, which
        // makes this a failure of one file and not a refused update.
        m_server.Put("bad.bin", c.strServed, c.eMode);
        // One bad file makes the whole result a failure and asks for a retry, even though good.txt
        // has been replaced.
        EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateFailed) << c.szName;
        EXPECT_TRUE(GetUpdateRetryFlag()) << c.szName;
        EXPECT_EQ(Read("bad.bin"), "old bad") << c.szName;
        EXPECT_FALSE(Exists("bad.bin.upd")) << c.szName;
        EXPECT_EQ(Read("good.txt"), "new good") << c.szName;
        std::string strLog = Log();
        EXPECT_TRUE(Contains(strLog, "  FAILED: bad.bin (download error, or the file on the server differs from "
                                     "update.txt - regenerate the list)"))
            << c.szName << "\n"
            << strLog;
        EXPECT_TRUE(Contains(strLog, c.szWhy)) << c.szName << "\n" << strLog;
        // The cache does not claim the old file has the new MD5.
        auto it = GetHashCache().find("bad.bin");
        // An entry may be missing or hold the old MD5. With the new MD5 against the old file's
        // size and time, the next run would take the old file for the updated one and never repair
        // it.
        EXPECT_TRUE(it == GetHashCache().end() || it->second.strMd5 != updtest::Md5Of(strListed)) << c.szName;
    }
}

TEST_F(UpdaterTest, HostilePathsAreSkipped) {
    std::filesystem::create_directories(m_strRoot + "/outside");
    // Two links inside the game folder: this one leads out of it and must be refused, while
    // innerlink leads to another folder inside and must be followed. The path text looks harmless
    // in both cases, so the check has to resolve the links.
    std::filesystem::create_directory_symlink(m_strRoot + "/outside", m_strGame + "/link");
    std::filesystem::create_directories(m_strGame + "/inner");
    std::filesystem::create_directory_symlink(m_strGame + "/inner", m_strGame + "/innerlink");
    // The machine running the test may happen to have such a file, so the test later compares with
    // this state instead of demanding that it is absent.
    bool bEtcBefore = std::filesystem::exists("/etc/x");
    std::vector<ListEntry> vEntries = {
        {"../x", "escape"},
        {"/etc/x", "absolute"},
        {"\\etc\\x", "absolute"},
        {"C:\\x", "drive"},
        {"sub\\..\\..\\x", "dots"},
        {"link\\x", "through a link"},
        {"link/deeper/x", "through a link"},
        {"ctrl\x01name", "control"},
        {"dir\\", "empty name"},
        {"a\\\\b", "empty name"},
        {"innerlink\\ok.txt", "a link inside is fine"},
        {"fine.txt", "fine"},
    };
    Publish(vEntries);
    // An empty name needs a hand-made line: the list generator would never write one.
    std::string strList = updtest::MakeList(vEntries) + updtest::Md5Of("e") + "\t1\t\r\n";
    m_server.Put("update.txt", strList);
    // The list was changed by hand and needs a new signature. Without it the whole list would be
    // refused and no path would be looked at.
    m_server.Put("update.sig", s_pKey->Sign(strList));
    // A skipped line is not a failure: the good entries are still applied and decide the result.
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateFilesReplaced) << Log();
    EXPECT_EQ(Read("fine.txt"), "fine");
    EXPECT_EQ(Read("inner/ok.txt"), "a link inside is fine");
    // Both ../x and sub\..\..\x end up here, one level above the game folder.
    EXPECT_FALSE(Exists(m_strRoot + "/x"));
    EXPECT_TRUE(std::filesystem::is_empty(m_strRoot + "/outside"));
    EXPECT_EQ(std::filesystem::exists("/etc/x"), bEtcBefore);
    EXPECT_FALSE(Exists("C:\\x"));
    std::string strLog = Log();
    // Paths refused for their text are logged as the list wrote them, with a control byte shown as
    // a question mark. The two link paths pass that stage and are refused later, so link/deeper/x
    // appears with backslashes.
    for (const char* szLine :
         {"  skipped ../x: \"..\" or ':' in the path", "  skipped /etc/x: absolute path",
          "  skipped C:\\x: \"..\" or ':' in the path", "  skipped link\\x: the path leads outside the game folder",
          "  skipped link\\deeper\\x: the path leads outside the game folder",
          "  skipped ctrl?name: control byte in the path", "  skipped dir\\: empty name in the path",
          "  skipped a line of update.txt: not MD5, size and path separated by tabs"}) {
        EXPECT_TRUE(Contains(strLog, szLine)) << szLine << "\n" << strLog;
    }
    // Only the two good files were fetched.
    EXPECT_EQ(CountFileRequests(m_server), 2);
}

TEST_F(UpdaterTest, PackUpdatesAreReported) {
    Publish({{"Lang\\en.pak", "pack"}, {"x.pak.txt", "not a pack"}});
    bool bPack = false;
    EXPECT_EQ(RunAutoUpdate(nullptr, &bPack), kUpdateFilesReplaced);
    EXPECT_TRUE(bPack);
    // bPack is still true from the first run, so the second must clear it. The entry also shows
    // that .pak counts only at the end of a name.
    Publish({{"x.pak.txt", "not a pack either"}});
    EXPECT_EQ(RunAutoUpdate(nullptr, &bPack), kUpdateFilesReplaced);
    EXPECT_FALSE(bPack);
}

TEST_F(UpdaterTest, ReplacedFilesKeepTheirPermissions) {
    Write("tool.sh", "old");
    // The content arrives as a new file, which would have default permissions unless the updater
    // copied those of the file it replaces.
    std::filesystem::permissions("tool.sh", std::filesystem::perms(0755));
    Publish({{"tool.sh", "#!/bin/sh\n"}});
    EXPECT_EQ(RunAutoUpdate(nullptr, nullptr), kUpdateFilesReplaced);
    EXPECT_EQ(std::filesystem::status("tool.sh").permissions(), std::filesystem::perms(0755));
}

TEST_F(UpdaterTest, WindowRunRetriesOnceAndShowsItsText) {
    m_server.Remove("update.txt");
    EXPECT_FALSE(RunUpdaterWindow());
    // One attempt and one retry, after which the window run gives up and returns false.
    EXPECT_EQ(m_server.Count("update.txt"), 2);

    Publish({{"a.txt", "a"}, {"b.txt", "b"}});
    // The expected text below is the English one, which language index 0 selects.
    g_nSelectedLanguage = 0;
    UPD_WindowProgress progress;
    EXPECT_EQ(RunAutoUpdate(&progress, nullptr), kUpdateFilesReplaced);
    // The text counts from 1, while the progress interface numbers the files from 0: the second of
    // two files has index 1 and shows as 2 / 2.
    EXPECT_EQ(progress.Text(), "Updating game files... 2 / 2");
    g_nSelectedLanguage = 1;
}

TEST_F(UpdaterTest, NoticeIsDecoded) {
    // No notice has been put on the server yet, so the download has to report failure.
    EXPECT_FALSE([] {
        std::u16string str;
        return DownloadNotice(str);
    }());
    m_server.Put("notice.txt", "\xEF\xBB\xBFHello \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80");
    std::u16string strNotice;
    ASSERT_TRUE(DownloadNotice(strNotice));
    // The UTF-8 signature is dropped. The last character takes four bytes in UTF-8 and becomes a
    // surrogate pair, two units of the u16string.
    EXPECT_EQ(strNotice, u"Hello 你好 \U0001F600");
    // Only the first 65,536 bytes count.
    m_server.Put("notice.txt", std::string(70000, 'n'));
    ASSERT_TRUE(DownloadNotice(strNotice));
    EXPECT_EQ(strNotice.size(), 65536u);
    // An empty notice counts as none, and so does an empty base URL below.
    m_server.Put("notice.txt", "");
    EXPECT_FALSE(DownloadNotice(strNotice));
    SetBaseUrl("");
    EXPECT_FALSE(DownloadNotice(strNotice));
}

TEST(UpdatePublicKeySetting, IsAGmKeyThatHoldsAWholeKey) {
    // Such a key takes 294 bytes in this form, and base64 turns each 3 bytes into 4 characters:
    // 294 / 3 * 4 = 392. A shorter settings buffer would cut the key and fail the comparison.
    const std::string strKey(392, 'K'); // a 2048-bit key's SubjectPublicKeyInfo in base64
    for (SettingsFileKind eKind : {SettingsFileKind::GM, SettingsFileKind::User}) {
        // Resets the global settings for each kind. Otherwise the key read in the GM pass would
        // still be there in the User pass, where the line must be ignored.
        GetSettings() = ClientSettings{};
        FILE* pFile = std::tmpfile();
        ASSERT_NE(pFile, nullptr);
        std::fputs(("UpdatePublicKey=" + strKey + "\r\n").c_str(), pFile);
        std::rewind(pFile);
        ParseSettingsFile(pFile, eKind);
        std::fclose(pFile);
        EXPECT_EQ(GetSettings().m_szUpdatePublicKey, eKind == SettingsFileKind::GM ? strKey : std::string());
    }
    GetSettings() = ClientSettings{};
}

// Adds nothing to UpdaterTest and only gives the cache tests a suite name of their own.
class HashCacheTest : public UpdaterTest {};

TEST_F(HashCacheTest, LoadsGoodLinesAndSavesInKeyOrder) {
    const std::string strGood = std::string(32, 'a');
    Write("QEL_update.cache", strGood + "\t5\t77\tData\\B.txt\r\n" +                     // key folded to lower case
                                  "short\t1\t2\tx.txt\n" +                               // MD5 not 32 characters
                                  strGood + "\t1\tx.txt\n" +                             // a field missing
                                  strGood + "\tnot\t2\ty.txt\n" +                        // size not a number
                                  std::string(40, 'b') + "\t1\t2\tz.txt\n" +             // MD5 too long
                                  strGood + "\t1\t2\t" + std::string(1100, 'p') + "\n" + // line too long
                                  strGood + "\t3\t4\ta.txt\n");
    LoadHashCache();
    // Only the first and the last of the seven lines are good. The size is checked before the
    // lookups below because operator[] would insert a missing key.
    ASSERT_EQ(GetHashCache().size(), 2u);
    EXPECT_EQ(GetHashCache()["data\\b.txt"].uSize, 5u);
    EXPECT_EQ(GetHashCache()["data\\b.txt"].uTime, 77u);
    SaveHashCache();
    // Data\B.txt was read first but is saved second, since the order follows the key. Lines that
    // ended in a bare newline are written with CR LF.
    EXPECT_EQ(Read("QEL_update.cache"), strGood + "\t3\t4\ta.txt\r\n" + strGood + "\t5\t77\tdata\\b.txt\r\n");
    EXPECT_FALSE(Exists("QEL_update.cache.tmp"));
    EXPECT_EQ(GetHashCachePaths(), (std::vector<std::string>{"a.txt", "data\\b.txt"}));
}

// A zero byte makes a line look shorter than it is to string functions. A reader that then misses
// the newline would take the line for an overlong one and throw away the next line as its tail.
TEST_F(HashCacheTest, NulInsideALineNeverCostsTheNextLine) {
    const std::string strGood = std::string(32, 'a');
    // The length of 12 is needed because the constructor would otherwise stop at the zero byte.
    // The long line has 32 + 5 + 986 = 1023 bytes, which must still be accepted, and the last line
    // has no newline.
    Write("QEL_update.cache", strGood + std::string("\t1\0\t2\tx.txt\n", 12) + strGood + "\t3\t4\ta.txt\n" + strGood +
                                  "\t5\t6\t" + std::string(1023 - 32 - 5, 'p') + "\n" + // 1023 bytes
                                  strGood + "\t7\t8\tb.txt");
    LoadHashCache();
    EXPECT_EQ(GetHashCachePaths(), (std::vector<std::string>{"a.txt", "b.txt", std::string(1023 - 32 - 5, 'p')}));
}

TEST_F(HashCacheTest, CachedMd5OnlyWhileSizeAndTimeMatch) {
    Write("f.txt", "content");
    uint64_t uSize = 0, uTime = 0;
    ASSERT_TRUE(GetFileSizeAndTime("f.txt", &uSize, &uTime));
    EXPECT_FALSE(GetFileSizeAndTime("missing.txt", &uSize, &uTime));
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(GetFileSizeAndTime("folder", &uSize, &uTime));
    // Asked again because the two failed calls above were given the same variables.
    ASSERT_TRUE(GetFileSizeAndTime("f.txt", &uSize, &uTime));
    // A made-up MD5 that the file cannot have, so the result tells whether it came from the cache
    // or from hashing.
    GetHashCache()["f.txt"] = HashCacheEntry{uSize, uTime, std::string(32, 'c')};
    char szMd5[33];
    // The upper-case name must find the lower-case entry.
    ASSERT_TRUE(GetCachedFileMd5("F.TXT", szMd5));
    EXPECT_EQ(std::string(szMd5), std::string(32, 'c'));
    // A time that is off by one makes the entry stale. The file is then hashed, and the real MD5
    // replaces the made-up one in the cache.
    GetHashCache()["f.txt"].uTime += 1;
    ASSERT_TRUE(GetCachedFileMd5("f.txt", szMd5));
    EXPECT_EQ(std::string(szMd5), updtest::Md5Of("content"));
    EXPECT_EQ(GetHashCache()["f.txt"].strMd5, updtest::Md5Of("content"));
    EXPECT_FALSE(GetCachedFileMd5("missing.txt", szMd5));
}

TEST_F(HashCacheTest, LogLinesCarryTheTimeAndTheFirstLineEmptiesTheFile) {
    // A fixed clock of 7:08:09, with one digit in each field, shows that the log pads them to two.
    // The previous source is put back before the checks.
    plat::LocalTimeSource pfnPrevious =
        plat::SetLocalTimeSource([](plat::SystemTime* p) { *p = plat::SystemTime{2024, 5, 0, 6, 7, 8, 9, 0}; });
    UpdateLog("one %d", 1);
    UpdateLog("two");
    plat::SetLocalTimeSource(pfnPrevious);
    EXPECT_TRUE(Contains(Log(), "[07:08:09] one 1\r\n[07:08:09] two\r\n")) << Log();
}

// One line of update.txt and what parsing it must give. strPath and nSize are compared for the
// Entry kind only, so their values in other rows have no effect.
struct LineCase {
    std::string strLine;
    ListLineKind eKind;
    std::string strPath;
    int64_t nSize;
};

// The rows mark the limits of a line: an MD5 field of 1 to 63 characters, a path of 1 to 511 and a
// size that fits a signed 64-bit number. The MD5 text is not checked for hex digits here, so "m"
// passes. The number of digits alone decides nothing, as leading zeros are accepted. The wrapping
// row needs its check before multiplying: 75000000000000000000 less four times 2^64 is
// 1213023705161793536, which would look like a valid size. The path runs to the end of the line,
// so a further tab is a control byte in it.
const LineCase kLineCases[] = {
    {"# comment\tx\ty", ListLineKind::Comment, "", 0},
    {"0123456789abcdef0123456789abcdef\t12\tdata/a.bin", ListLineKind::Entry, "data\\a.bin", 12},
    {"0123456789abcdef0123456789abcdef\t-1\tb.bin\r", ListLineKind::Entry, "b.bin", -1},
    {"0123456789abcdef0123456789abcdef\t9223372036854775807\tbig.bin", ListLineKind::Entry, "big.bin", INT64_MAX},
    {"0123456789abcdef0123456789abcdef\t9223372036854775808\tbig.bin", ListLineKind::Malformed, "", 0},
    // Negative sizes mean unknown; the smallest signed 64-bit value is one of them.
    {"0123456789abcdef0123456789abcdef\t-9223372036854775808\tneg.bin", ListLineKind::Entry, "neg.bin", INT64_MIN},
    {"0123456789abcdef0123456789abcdef\t-9223372036854775807\tneg.bin", ListLineKind::Entry, "neg.bin", INT64_MIN + 1},
    {"0123456789abcdef0123456789abcdef\t-9223372036854775809\tneg.bin", ListLineKind::Malformed, "", 0},
    {"0123456789abcdef0123456789abcdef\t+7\tplus.bin", ListLineKind::Entry, "plus.bin", 7},
    {"0123456789abcdef0123456789abcdef\t-\tc.bin", ListLineKind::Malformed, "", 0},
    {"0123456789abcdef0123456789abcdef\t-0\tzero.bin", ListLineKind::Entry, "zero.bin", 0},
    // Twenty digits whose value wraps a 64-bit word back into range are still refused.
    {"0123456789abcdef0123456789abcdef\t75000000000000000000\tc.bin", ListLineKind::Malformed, "", 0},
    {"0123456789abcdef0123456789abcdef\t00000000000000000000012\tlead.bin", ListLineKind::Entry, "lead.bin", 12},
    {"0123456789abcdef0123456789abcdef\t12", ListLineKind::Malformed, "", 0},
    {"0123456789abcdef0123456789abcdef\t12\t", ListLineKind::Malformed, "", 0},
    {"\t12\tc.bin", ListLineKind::Malformed, "", 0},
    {"0123456789abcdef0123456789abcdef\t1x\tc.bin", ListLineKind::Malformed, "", 0},
    {std::string(64, 'a') + "\t1\tc.bin", ListLineKind::Malformed, "", 0},
    {std::string(63, 'a') + "\t1\tc.bin", ListLineKind::Entry, "c.bin", 1},
    {"m\t1\t" + std::string(512, 'p'), ListLineKind::Malformed, "", 0},
    {"m\t1\t" + std::string(511, 'p'), ListLineKind::Entry, std::string(511, 'p'), 1},
    {"m\t1\t../x", ListLineKind::Unsafe, "", 1},
    {"m\t1\ta:b", ListLineKind::Unsafe, "", 1},
    {"m\t1\t\\x", ListLineKind::Unsafe, "", 1},
    {"m\t1\ta\x1f"
     "b",
     ListLineKind::Unsafe, "", 1},
    {"m\t1\ta\x7f", ListLineKind::Unsafe, "", 1},
    {"m\t1\t./a", ListLineKind::Unsafe, "", 1},
    {"m\t1\ta/", ListLineKind::Unsafe, "", 1},
    {"m\t1\tpath with\ttab", ListLineKind::Unsafe, "", 1},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing row would be shown as raw bytes. The cut to 60 bytes keeps the
// 500-byte paths out of the output.
void PrintTo(const LineCase& c, std::ostream* pOut) {
    *pOut << PrintablePath(c.strLine.substr(0, 60));
}

class ListLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListLineTest, Parses) {
    const LineCase& c = GetParam();
    UpdateEntry entry;
    // Starts as null, and the check below demands that parsing sets it for every kind of line,
    // good entries included.
    const char* szReason = nullptr;
    EXPECT_EQ(ParseUpdateListLine(c.strLine, entry, &szReason), c.eKind) << c.strLine;
    ASSERT_NE(szReason, nullptr);
    if (c.eKind == ListLineKind::Entry) {
        EXPECT_EQ(entry.strPath, c.strPath);
        EXPECT_EQ(entry.nListedSize, c.nSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ListLineTest, ::testing::ValuesIn(kLineCases));

struct RestartCase {
    const char* szCommandLine;
    std::vector<std::string> vArgs;
};

// The first word is the program and is dropped, quoted or not. A quote that is never closed
// swallows the rest of the line, so -x is lost with the program name. Quoted arguments lose their
// quotes and stay in one piece, a tab separates like a space, and -noupdate is appended only when
// it is not there yet, so the restarted program does not check for updates again.
const RestartCase kRestartCases[] = {
    {"QEL", {"-noupdate"}},
    {"/opt/game/QEL -nolauncher /w", {"-nolauncher", "/w", "-noupdate"}},
    {"\"/opt/my game/QEL\" -lang:en", {"-lang:en", "-noupdate"}},
    {"\"/opt/unclosed -x", {"-noupdate"}},
    {"QEL\t-noupdate", {"-noupdate"}},
    {"QEL \"two words\"", {"two words", "-noupdate"}},
};

void PrintTo(const RestartCase& c, std::ostream* pOut) {
    *pOut << c.szCommandLine;
}

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartTest, KeepsTheArgumentsAndAddsNoUpdateOnce) {
    EXPECT_EQ(BuildRestartArguments(GetParam().szCommandLine), GetParam().vArgs) << GetParam().szCommandLine;
}

INSTANTIATE_TEST_SUITE_P(Table, RestartTest, ::testing::ValuesIn(kRestartCases));

} // namespace
