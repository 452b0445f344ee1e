// Test helper: a fresh temporary folder made the current folder for the test's lifetime, with
// small writers for fixture files (native paths, relative to that folder).
#pragma once
#include "platform/base/file.h"
#include "platform/base/path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace qeltest {

// Gives a test a private current folder and the means to fill and inspect it. The constructor
// remembers the current folder, makes a new one under TMPDIR or /tmp and enters it; the destructor
// goes back and deletes it with its contents. Write and Read are static and go by the current
// folder, so relative paths need a live object. The current folder belongs to the whole process,
// so nested objects must end in reverse order.
class ScopedGameFolder {
public:
    ScopedGameFolder() {
        m_strPrevious = std::filesystem::current_path().string();
        const char* szTmp = std::getenv("TMPDIR");
        std::string strTemplate = std::string(szTmp != nullptr && *szTmp != '\0' ? szTmp : "/tmp") + "/qeltest_XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer with a closing
        // zero.
        std::vector<char> vName(strTemplate.begin(), strTemplate.end());
        vName.push_back('\0');
        if (mkdtemp(vName.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
            // m_strPath stays empty here, which tells the destructor that there is nothing to
            // delete.
            return;
        }
        m_strPath = vName.data();
        EXPECT_TRUE(plat::SetCurrentDirectory(m_strPath.c_str()));
    }
    ~ScopedGameFolder() {
        // Goes back first, so that the process does not stand in a folder being deleted.
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        std::error_code ec;
        if (!m_strPath.empty()) {
            // With an error code the call reports failures there instead of throwing out of the
            // destructor.
            std::filesystem::remove_all(m_strPath, ec);
        }
    }
    ScopedGameFolder(const ScopedGameFolder&) = delete;
    ScopedGameFolder& operator=(const ScopedGameFolder&) = delete;

    const std::string& Path() const { return m_strPath; }

    // Writes a file (creating its folders) at a native path relative to the folder.
    static void Write(const std::string& strNative, const std::string& strBytes) {
        std::filesystem::path path(strNative);
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path());
        }
        // Binary mode, so that the tests decide about line ends themselves.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
    }
    static void Write(const std::string& strNative, const std::vector<uint8_t>& vBytes) {
        Write(strNative, std::string(vBytes.begin(), vBytes.end()));
    }
    static std::string Read(const std::string& strNative) {
        std::ifstream in(strNative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_strPrevious;
    std::string m_strPath;
};

// Everything a stream holds from its current position on.
inline std::string ReadAll(FILE* pFile) {
    std::string strOut;
    char aBuf[256];
    size_t n = 0;
    while ((n = fread(aBuf, 1, sizeof(aBuf), pFile)) > 0) {
        strOut.append(aBuf, n);
    }
    return strOut;
}

inline std::string ReadAllFd(int nFd) {
    std::string strOut;
    char aBuf[256];
    int n = 0;
    // Zero and negative results both end the loop, so a read error looks like the end of the file.
    while ((n = plat::ReadFd(nFd, aBuf, sizeof(aBuf))) > 0) {
        strOut.append(aBuf, static_cast<size_t>(n));
    }
    return strOut;
}

} // namespace qeltest
