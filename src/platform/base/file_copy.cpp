// CopyFileA and the whole-file rewrite through a temporary file in the target's folder, and the read-only
// flag as the owner's write permission. The root user may write any file, so the flag is read from the mode bits and
// never from access(2).
#include "platform/base/file_copy.h"

#include "platform/base/path.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool WriteAll(int nFd, const char* pData, size_t uSize) {
    while (uSize > 0) {
        ssize_t nWritten = write(nFd, pData, uSize);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            return false;
        }
        pData += nWritten;
        uSize -= static_cast<size_t>(nWritten);
    }
    return true;
}

bool CopyBytes(int nFrom, int nTo) {
    std::vector<char> vBuffer(64 * 1024);
    for (;;) {
        ssize_t nRead = read(nFrom, vBuffer.data(), vBuffer.size());
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return false;
        }
        if (nRead == 0) {
            return true;
        }
        if (!WriteAll(nTo, vBuffer.data(), static_cast<size_t>(nRead))) {
            return false;
        }
    }
}

// Writes the source's bytes into a new file beside strTarget; its name, or "" on failure.
std::string WriteTemporaryCopy(int nSource, const struct stat& rSourceStat, const std::string& strTarget) {
    std::string strTemplate = strTarget + ".copy_XXXXXX";
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    int nTemp = mkstemp(vName.data());
    if (nTemp < 0) {
        return std::string();
    }
    std::string strTemp(vName.data());
    const timespec aTimes[2] = {rSourceStat.st_atim, rSourceStat.st_mtim};
    bool bOk = CopyBytes(nSource, nTemp) && fsync(nTemp) == 0 && futimens(nTemp, aTimes) == 0 &&
               fchmod(nTemp, rSourceStat.st_mode & 07777) == 0;
    if (close(nTemp) != 0) {
        bOk = false;
    }
    if (!bOk) {
        unlink(strTemp.c_str());
        return std::string();
    }
    return strTemp;
}

std::string WithCrLf(std::string_view str) {
    std::string strOut;
    strOut.reserve(str.size() + str.size() / 16);
    for (char c : str) {
        if (c == '\n') {
            strOut += '\r';
        }
        strOut += c;
    }
    return strOut;
}

} // namespace

bool ReplaceFileWhole(const std::string& strNativePath, std::string_view strBytes, bool bText) {
    if (strNativePath.empty()) {
        return false;
    }
    const std::string strTemp = strNativePath + ".new";
    const std::string strText = bText ? WithCrLf(strBytes) : std::string();
    const std::string_view str = bText ? std::string_view(strText) : strBytes;
    // A leftover of an earlier crash is written over; the creation mode follows the umask as fopen's does.
    int nTemp = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (nTemp < 0) {
        return false;
    }
    struct stat stOld {};
    bool bOk = WriteAll(nTemp, str.data(), str.size()) && fsync(nTemp) == 0;
    if (bOk && stat(strNativePath.c_str(), &stOld) == 0) {
        bOk = fchmod(nTemp, stOld.st_mode & 07777) == 0;
    }
    if (close(nTemp) != 0) {
        bOk = false;
    }
    bOk = bOk && rename(strTemp.c_str(), strNativePath.c_str()) == 0;
    if (!bOk) {
        unlink(strTemp.c_str());
    }
    InvalidatePathCache(strNativePath);
    return bOk;
}

uint32_t GetFileAttributesA(const char* szPath) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0' || stat(ResolvePath(szPath).c_str(), &st) != 0) {
        return INVALID_FILE_ATTRIBUTES;
    }
    uint32_t dwAttributes = 0;
    if (S_ISDIR(st.st_mode)) {
        dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if ((st.st_mode & S_IWUSR) == 0) {
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    return dwAttributes != 0 ? dwAttributes : FILE_ATTRIBUTE_NORMAL;
}

bool SetFileAttributesA(const char* szPath, uint32_t dwAttributes) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0') {
        return false;
    }
    std::string strNative = ResolvePath(szPath);
    if (stat(strNative.c_str(), &st) != 0) {
        return false;
    }
    mode_t uMode = st.st_mode & 07777;
    uMode = (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? (uMode & ~kAllWrite) : (uMode | S_IWUSR);
    return chmod(strNative.c_str(), uMode) == 0;
}

bool CopyFileA(const char* szExisting, const char* szNew, bool bFailIfExists) {
    if (szExisting == nullptr || szNew == nullptr || *szExisting == '\0' || *szNew == '\0') {
        return false;
    }
    const std::string strSource = ResolvePath(szExisting);
    const std::string strTarget = ResolvePath(szNew);
    int nSource = open(strSource.c_str(), O_RDONLY | O_CLOEXEC);
    if (nSource < 0) {
        return false;
    }
    struct stat stSource {};
    struct stat stTarget {};
    bool bOk = fstat(nSource, &stSource) == 0 && S_ISREG(stSource.st_mode);
    if (bOk && stat(strTarget.c_str(), &stTarget) == 0) {
        // An existing target must be a writable file, as on Windows; a copy onto itself changes nothing.
        bOk = !bFailIfExists && S_ISREG(stTarget.st_mode) && (stTarget.st_mode & S_IWUSR) != 0 &&
              !(stTarget.st_dev == stSource.st_dev && stTarget.st_ino == stSource.st_ino);
    }
    std::string strTemp = bOk ? WriteTemporaryCopy(nSource, stSource, strTarget) : std::string();
    close(nSource);
    if (strTemp.empty()) {
        return false;
    }
    // link() refuses an existing name, which keeps bFailIfExists true to its word against a late arrival.
    const bool bPlaced = bFailIfExists ? (link(strTemp.c_str(), strTarget.c_str()) == 0)
                                       : (rename(strTemp.c_str(), strTarget.c_str()) == 0);
    if (bFailIfExists || !bPlaced) {
        unlink(strTemp.c_str());
    }
    InvalidatePathCache(strTarget);
    return bPlaced;
}

} // namespace plat
