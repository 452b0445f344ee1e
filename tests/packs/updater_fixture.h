// The updater tests' world: a game folder inside a scratch folder (so "../x" stays observable), a
// loopback file server, the operator's key pair made with the openssl tool the way README says,
// and signed lists.
#pragma once
#include "packs/language.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/base/file.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/crypto/hash.h"
#include "platform/win/process.h"
#include "support/file_http_server.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace updtest {

inline bool Contains(const std::string& strText, const std::string& strPart) {
    return strText.find(strPart) != std::string::npos;
}

// The hash comes back as lower-case hex, the form MakeList writes into each line. The return
// builds the string from a C string, so the buffer has to end in a terminator after the digits.
inline std::string Md5Of(const std::string& str) {
    uint8_t aby[plat::kMd5Size];
    plat::Md5(str.data(), str.size(), aby);
    char sz[plat::kMd5HexSize];
    plat::ToLowerHex(aby, plat::kMd5Size, sz);
    return sz;
}

// A tool that can't be started and one that isn't done within 60 seconds both give -1, so callers
// need only compare the result with 0.
inline int RunTool(const std::string& strProgram, const std::vector<std::string>& vArgs) {
    plat::ProcessStart start;
    start.strProgram = strProgram;
    start.vArgs = vArgs;
    start.bHidden = true;
    int nPid = plat::StartProcess(start);
    int nCode = -1;
    if (nPid < 0 || !plat::WaitProcess(nPid, 60000, &nCode)) {
        return -1;
    }
    return nCode;
}

// One operator: a private key on disk, the public key as GM.ini carries it, and signing.
class OperatorKey {
public:
    // Each openssl call reads what the one before wrote: the private PEM, then the public key as
    // DER, then that as base64 on one line. A failed step is recorded by EXPECT_EQ but doesn't
    // leave the constructor, so later steps fail too and the first message names the cause.
    explicit OperatorKey(const std::string& strDir) : m_strDir(strDir) {
        std::filesystem::create_directories(strDir);
        std::string strKey = strDir + "/key.pem";
        // The commands README gives the operator.
        EXPECT_EQ(RunTool("/usr/bin/openssl",
                          {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", strKey}),
                  0);
        EXPECT_EQ(RunTool("/usr/bin/openssl",
                          {"pkey", "-in", strKey, "-pubout", "-outform", "DER", "-out", strDir + "/public.der"}),
                  0);
        EXPECT_EQ(RunTool("/usr/bin/openssl",
                          {"base64", "-A", "-in", strDir + "/public.der", "-out", strDir + "/public.b64"}),
                  0);
        m_strPublic = qeltest::ScopedGameFolder::Read(strDir + "/public.b64");
        // The key goes into a single settings string, so line ends after the base64 text are cut.
        // Testing for empty first keeps back() valid when the file held nothing.
        while (!m_strPublic.empty() && (m_strPublic.back() == '\n' || m_strPublic.back() == '\r')) {
            m_strPublic.pop_back();
        }
    }
    const std::string& Public() const { return m_strPublic; }
    // Makes a detached SHA-256 signature over the exact bytes of the list. The caller has to serve
    // the same string, since a changed line end would no longer match. Each call overwrites
    // update.txt and update.sig in the key's folder, which lies outside the game folder.
    std::string Sign(const std::string& strList) const {
        qeltest::ScopedGameFolder::Write(m_strDir + "/update.txt", strList);
        EXPECT_EQ(RunTool("/usr/bin/openssl", {"dgst", "-sha256", "-sign", m_strDir + "/key.pem", "-out",
                                               m_strDir + "/update.sig", m_strDir + "/update.txt"}),
                  0);
        return qeltest::ScopedGameFolder::Read(m_strDir + "/update.sig");
    }

private:
    std::string m_strDir;
    std::string m_strPublic;
};

// A size other than -2 goes into the list as given, so a test can announce a length that differs
// from the content while the hash still fits it.
struct ListEntry {
    ListEntry(std::string strPathIn, std::string strContentIn, int64_t nListedSizeIn = -2)
        : strPath(std::move(strPathIn)), strContent(std::move(strContentIn)), nListedSize(nListedSizeIn) {}
    std::string strPath; // as the list writes it
    std::string strContent;
    int64_t nListedSize; // -2: the content's size
};

// Each line is hash, tab, size, tab, path, CRLF. The entry {"a.bin", "a"} gives the MD5 of "a",
// then 1, then a.bin; with a third argument of 7 the line says 7 and keeps the same hash.
inline std::string MakeList(const std::vector<ListEntry>& vEntries) {
    std::string strList = "# made by the test\r\n";
    for (const ListEntry& e : vEntries) {
        int64_t nSize = e.nListedSize == -2 ? static_cast<int64_t>(e.strContent.size()) : e.nListedSize;
        strList += Md5Of(e.strContent) + "\t" + std::to_string(nSize) + "\t" + e.strPath + "\r\n";
    }
    return strList;
}

// Keeps the calls in the order they came, as (index, count) and (done, total) pairs. StopRequested
// isn't overridden here, so the base class answers it.
struct RecordingProgress : UPD_Progress {
    std::vector<std::pair<int, int>> vStarted;
    std::vector<std::pair<uint64_t, uint64_t>> vBytes;
    void Status(const char16_t*) override {}
    void FileStarted(int nIndex, int nCount, const char*) override { vStarted.emplace_back(nIndex, nCount); }
    void Bytes(uint64_t uDone, uint64_t uTotal) override { vBytes.emplace_back(uDone, uTotal); }
};

// The key pairs are made once per suite because each costs three openssl runs. The folder, server,
// settings and timeouts are set up again for each test.
class UpdaterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's key
        // folders.
        s_strKeys = std::filesystem::temp_directory_path() / ("qel_keys_" + std::to_string(getpid()));
        s_pKey = new OperatorKey(s_strKeys + "/operator");
        s_pOtherKey = new OperatorKey(s_strKeys + "/other");
    }
    static void TearDownTestSuite() {
        delete s_pKey;
        delete s_pOtherKey;
        std::filesystem::remove_all(s_strKeys);
    }

    // Command line, program path, settings, hash cache and timeouts are process-wide state. The
    // first two are saved before anything changes them, so that TearDown can put them back.
    void SetUp() override {
        m_strSavedCommandLine = GetCommandLineText();
        m_strSavedProgram = GetProgramFilePath();
        m_strRoot = m_scratch.Path();
        m_strGame = m_strRoot + "/game";
        std::filesystem::create_directories(m_strGame);
        // Write, Read, Exists and Log take relative paths, so they work on the game folder only
        // after this change of directory. A path such as "../x" then lands in the scratch root,
        // where a test can still see it.
        ASSERT_TRUE(plat::SetCurrentDirectory(m_strGame.c_str()));
        GetSettings() = ClientSettings{};
        SetBaseUrl(m_server.BaseUrl());
        SetKey(s_pKey->Public());
        SetCommandLineText("QEL");
        SetProgramFilePath((m_strGame + "/QEL").c_str());
        // Tests reuse file names, so a hash remembered from an earlier test could be taken for
        // that of the present file.
        GetHashCache().clear();
        UpdaterTimeouts timeouts;
        timeouts.dwConnectMs = 2000;
        // Short waits keep tests of failing downloads quick: a silent server is given up after 400
        // ms. A derived fixture that needs other values must set them after calling this SetUp.
        timeouts.dwStallMs = 400;
        timeouts.dwRetryWaitMs = 10;
        SetUpdaterTimeouts(timeouts);
    }
    // Settings and timeouts return to their default-constructed values, while the command line and
    // program path return to what SetUp saved.
    void TearDown() override {
        GetSettings() = ClientSettings{};
        GetHashCache().clear();
        SetCommandLineText(m_strSavedCommandLine.c_str());
        SetProgramFilePath(m_strSavedProgram.c_str());
        SetUpdaterTimeouts(UpdaterTimeouts{});
    }

    static void SetBaseUrl(const std::string& str) {
        std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "%s", str.c_str());
    }
    static void SetKey(const std::string& str) {
        // snprintf cuts a string that doesn't fit and still terminates it. The public key of a
        // 2048-bit RSA pair is 294 bytes of DER, thus 294 / 3 * 4 = 392 base64 characters, and the
        // field needs room for one more.
        std::snprintf(GetSettings().m_szUpdatePublicKey, sizeof(GetSettings().m_szUpdatePublicKey), "%s", str.c_str());
    }
    // Serves the list signed by the operator and every entry's content under its path.
    void Publish(const std::vector<ListEntry>& vEntries, FileHttpServer::Mode eMode = FileHttpServer::Mode::Normal) {
        std::string strList = MakeList(vEntries);
        m_server.Put("update.txt", strList);
        // Signs the very string served above, so list and signature belong together until a test
        // replaces one of them.
        m_server.Put("update.sig", s_pKey->Sign(strList));
        for (const ListEntry& e : vEntries) {
            std::string strPath = e.strPath;
            for (char& c : strPath) {
                // Only the server's path is changed: an entry listed as data\a.bin is served as
                // data/a.bin, while the signed list keeps the backslash.
                c = c == '\\' ? '/' : c;
            }
            // The mode applies to the entries alone. The list and its signature go out in Put's
            // default mode, so a test of broken file downloads still gets past fetching them.
            m_server.Put(strPath, e.strContent, eMode);
        }
    }
    static void Write(const std::string& strPath, const std::string& strBytes) {
        qeltest::ScopedGameFolder::Write(strPath, strBytes);
    }
    static std::string Read(const std::string& strPath) { return qeltest::ScopedGameFolder::Read(strPath); }
    static bool Exists(const std::string& strPath) {
        // symlink_status doesn't follow links, so a link whose target is gone still counts as
        // existing.
        return std::filesystem::exists(std::filesystem::symlink_status(strPath));
    }
    static std::string Log() { return Read("QEL_update.log"); }

    // Members are destroyed in reverse order, so the server goes before the scratch folder does.
    qeltest::ScopedGameFolder m_scratch;
    FileHttpServer m_server;
    std::string m_strRoot;
    std::string m_strGame;
    std::string m_strSavedCommandLine;
    std::string m_strSavedProgram;
    inline static std::string s_strKeys;
    inline static OperatorKey* s_pKey = nullptr;
    // SetUp puts only s_pKey into the settings, so a list signed with this one doesn't match the
    // configured key.
    inline static OperatorKey* s_pOtherKey = nullptr;
};

} // namespace updtest
