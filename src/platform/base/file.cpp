// Descriptors and streams with the Windows run time's flags and text mode, and temporary files,
// over POSIX.
#include "platform/base/file.h"

#include "platform/base/cp936.h"
#include "platform/base/path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace plat {
namespace {

// Translation state of one text-mode descriptor or stream.
struct TextState {
    // False is also the answer for a descriptor the table does not know.
    bool bText = false;
    int nPeek = -1; // a byte read ahead after a CR on a file that cannot seek back
};

// Descriptors opened here and their modes; unknown descriptors read and write binary.
class FdTable {
public:
    void Set(int nFd, bool bText) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Overwrites any entry left under this number, since the system hands out closed
        // descriptor numbers again.
        m_mStates[nFd] = TextState{bText, -1};
    }
    TextState Take(int nFd) {
        std::lock_guard<std::mutex> lock(m_mutex);
        TextState state;
        auto it = m_mStates.find(nFd);
        if (it != m_mStates.end()) {
            state = it->second;
            m_mStates.erase(it);
        }
        return state;
    }
    // Runs f under the lock, so f must not call back into the table: the mutex is not recursive.
    // For an unknown descriptor f gets a temporary binary state, and whatever it writes there is
    // dropped.
    template <typename F> auto With(int nFd, F f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_mStates.find(nFd);
        TextState binary;
        return f(it != m_mStates.end() ? it->second : binary);
    }

private:
    std::mutex m_mutex;
    std::unordered_map<int, TextState> m_mStates;
};

FdTable& Fds() {
    static FdTable table;
    return table;
}

// Makes one successful read, retried only when a signal interrupts it. The count can be shorter
// than uCount, and 0 means the end.
ssize_t ReadAll(int nFd, void* pBuffer, size_t uCount) {
    for (;;) {
        ssize_t r = read(nFd, pBuffer, uCount);
        if (r >= 0 || errno != EINTR) {
            return r;
        }
    }
}

// Repeats write until every byte is out, since one call may take only a part. A result of 0 counts
// as failure, so the loop cannot spin without progress; some bytes may already be written when it
// returns false.
bool WriteAll(int nFd, const char* p, size_t uCount) {
    while (uCount > 0) {
        ssize_t r = write(nFd, p, uCount);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return false;
        }
        p += r;
        uCount -= static_cast<size_t>(r);
    }
    return true;
}

// Reads and drops the CR of every CR LF pair, as the run time's text mode does. A CR at the end
// of a chunk is resolved by looking at the next byte.
ssize_t ReadText(int nFd, TextState& state, char* pOut, size_t uCount) {
    if (uCount == 0) {
        return 0;
    }
    size_t uGot = 0;
    // The byte read ahead by the previous call comes first and then passes through the same CR
    // check as the fresh bytes.
    if (state.nPeek >= 0) {
        pOut[uGot++] = static_cast<char>(state.nPeek);
        state.nPeek = -1;
    }
    if (uGot < uCount) {
        ssize_t r = ReadAll(nFd, pOut + uGot, uCount - uGot);
        if (r < 0) {
            // An error after a pending byte still delivers that byte.
            return uGot > 0 ? static_cast<ssize_t>(uGot) : -1;
        }
        uGot += static_cast<size_t>(r);
    }
    // Compacts in place: uOut never passes i, so no unread byte is overwritten.
    size_t uOut = 0;
    for (size_t i = 0; i < uGot; ++i) {
        char c = pOut[i];
        if (c == '\r') {
            if (i + 1 < uGot) {
                if (pOut[i + 1] == '\n') {
                    continue;
                }
            } else {
                // The CR is the last byte of the chunk. With "a\r\nb" and uCount 2 the chunk is
                // "a\r"; the extra read finds the LF, the result is "a\n", and the next call
                // starts at 'b'.
                char next = 0;
                if (ReadAll(nFd, &next, 1) == 1) {
                    if (next == '\n') {
                        // The LF is already consumed, so it takes the CR's place in the buffer and
                        // the count does not grow.
                        c = '\n';
                    } else if (lseek(nFd, -1, SEEK_CUR) < 0) {
                        // A pipe cannot step back, so the byte waits here for the next call. The
                        // cast keeps it in 0..255, apart from the -1 that means none.
                        state.nPeek = static_cast<unsigned char>(next);
                    }
                }
            }
        }
        pOut[uOut++] = c;
    }
    return static_cast<ssize_t>(uOut);
}

// Expands the whole block before writing: "a\nb\n" is 4 bytes in and 6 bytes out.
bool WriteText(int nFd, const char* p, size_t uCount) {
    std::string strOut;
    strOut.reserve(uCount + uCount / 16 + 2);
    for (size_t i = 0; i < uCount; ++i) {
        if (p[i] == '\n') {
            strOut += '\r';
        }
        strOut += p[i];
    }
    return WriteAll(nFd, strOut.data(), strOut.size());
}

bool IsFolderFd(int nFd) {
    struct stat st {};
    return fstat(nFd, &st) == 0 && S_ISDIR(st.st_mode);
}

int OpenNative(const std::string& strNative, int nFlags, int nPermission) {
    // Close-on-exec is set whether or not the caller passes kO_NOINHERIT.
    int nPosix = O_CLOEXEC;
    switch (nFlags & kO_ACCMODE) {
    case kO_WRONLY:
        nPosix |= O_WRONLY;
        break;
    case kO_RDWR:
        nPosix |= O_RDWR;
        break;
    default:
        nPosix |= O_RDONLY;
        break;
    }
    nPosix |= (nFlags & kO_APPEND) ? O_APPEND : 0;
    nPosix |= (nFlags & kO_CREAT) ? O_CREAT : 0;
    nPosix |= (nFlags & kO_TRUNC) ? O_TRUNC : 0;
    nPosix |= (nFlags & kO_EXCL) ? O_EXCL : 0;
    // Without kS_IWRITE a new file is created read-only; the process umask still applies to either
    // mode.
    mode_t mode = (nPermission & kS_IWRITE) ? 0666 : 0444;
    int nFd = 0;
    do {
        nFd = open(strNative.c_str(), nPosix, mode);
    } while (nFd < 0 && errno == EINTR);
    if (nFd < 0) {
        return -1;
    }
    // POSIX lets a folder be opened for reading, so it is turned away here, with the descriptor
    // closed first and errno set afterwards so that close cannot change it.
    if (IsFolderFd(nFd)) {
        close(nFd);
        errno = EACCES;
        return -1;
    }
    if (nFlags & kO_CREAT) {
        InvalidatePathCache(strNative);
    }
    if (nFlags & kO_TEMPORARY) {
        // The name goes at once while the open descriptor keeps the data, so the file disappears
        // when the last descriptor on it closes. The cache is told again because the name that was
        // just opened no longer exists.
        unlink(strNative.c_str());
        InvalidatePathCache(strNative);
    }
    // Only hints to the kernel: the results are ignored, and random wins when both flags are set.
    if (nFlags & kO_RANDOM) {
        posix_fadvise(nFd, 0, 0, POSIX_FADV_RANDOM);
    } else if (nFlags & kO_SEQUENTIAL) {
        posix_fadvise(nFd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return nFd;
}

// A stream's mode string taken apart: open flags, whether it is text, and the POSIX mode.
struct StreamMode {
    int nFlags = 0;
    int nText = -1; // 1 text, 0 binary, -1 not said
    std::string strPosix;
};

// The first letter picks the access and the rest, up to a comma, modify it. "ab+" gives nText 0,
// the flags kO_RDWR, kO_CREAT and kO_APPEND, and the POSIX mode "a+". The 'b' and 't' are left out
// of strPosix because translation is chosen through nText.
bool ParseStreamMode(const char* szMode, StreamMode& out) {
    if (szMode == nullptr) {
        return false;
    }
    bool bPlus = false;
    // The modifiers are gathered before the access letter is handled, since '+' may stand after
    // 'b' or 't'.
    for (const char* p = szMode + 1; *p != '\0' && *p != ','; ++p) {
        switch (*p) {
        case '+':
            bPlus = true;
            break;
        case 'b':
            out.nText = 0;
            break;
        case 't':
            out.nText = 1;
            break;
        case 'D':
            out.nFlags |= kO_TEMPORARY;
            break;
        default:
            break; // commit, sequential, random and encoding hints change nothing here
        }
    }
    int nAccess = bPlus ? kO_RDWR : 0;
    switch (szMode[0]) {
    case 'r':
        out.nFlags |= bPlus ? kO_RDWR : kO_RDONLY;
        out.strPosix = bPlus ? "r+" : "r";
        break;
    case 'w':
        out.nFlags |= (bPlus ? nAccess : kO_WRONLY) | kO_CREAT | kO_TRUNC;
        out.strPosix = bPlus ? "w+" : "w";
        break;
    case 'a':
        out.nFlags |= (bPlus ? nAccess : kO_WRONLY) | kO_CREAT | kO_APPEND;
        out.strPosix = bPlus ? "a+" : "a";
        break;
    default:
        return false;
    }
    return true;
}

// Owned by its stream: CookieClose closes the descriptor and deletes this. It carries its own
// state, so a text stream does not use the descriptor table.
struct TextCookie {
    int nFd;
    TextState state;
};

ssize_t CookieRead(void* pCookie, char* pBuffer, size_t uSize) {
    auto* pText = static_cast<TextCookie*>(pCookie);
    return ReadText(pText->nFd, pText->state, pBuffer, uSize);
}

ssize_t CookieWrite(void* pCookie, const char* pBuffer, size_t uSize) {
    auto* pText = static_cast<TextCookie*>(pCookie);
    // Reports the caller's byte count, not the longer one with the added CRs, because stdio
    // compares it with what it handed over.
    return WriteText(pText->nFd, pBuffer, uSize) ? static_cast<ssize_t>(uSize) : -1;
}

int CookieSeek(void* pCookie, off64_t* pPos, int nWhence) {
    auto* pText = static_cast<TextCookie*>(pCookie);
    off64_t nOffset = *pPos;
    if (nWhence == SEEK_CUR && pText->state.nPeek >= 0) {
        nOffset -= 1; // the byte read ahead has not been delivered
    }
    off64_t r = lseek64(pText->nFd, nOffset, nWhence);
    if (r < 0) {
        return -1;
    }
    // Cleared only after the seek succeeded; after a failed one the byte is still delivered by the
    // next read.
    pText->state.nPeek = -1;
    *pPos = r;
    return 0;
}

int CookieClose(void* pCookie) {
    auto* pText = static_cast<TextCookie*>(pCookie);
    int r = close(pText->nFd);
    delete pText;
    return r;
}

// On success the stream owns nFd, and fclose closes it. On null the descriptor stays open and
// remains the caller's.
FILE* StreamOverFd(int nFd, bool bText, const std::string& strPosix) {
    if (!bText) {
        return fdopen(nFd, strPosix.c_str());
    }
    auto* pCookie = new TextCookie{nFd, TextState{true, -1}};
    cookie_io_functions_t funcs{CookieRead, CookieWrite, CookieSeek, CookieClose};
    FILE* pFile = fopencookie(pCookie, strPosix.c_str(), funcs);
    if (pFile == nullptr) {
        delete pCookie;
    }
    return pFile;
}

} // namespace

int OpenFd(const char* szPath, int nFlags, int nPermission) {
    if (szPath == nullptr || *szPath == '\0') {
        errno = ENOENT;
        return -1;
    }
    int nFd = OpenNative(ResolvePath(szPath), nFlags, nPermission);
    if (nFd >= 0) {
        // kO_BINARY alone decides the mode here, so it wins if kO_TEXT is passed with it.
        Fds().Set(nFd, (nFlags & kO_BINARY) == 0);
    }
    return nFd;
}

int ReadFd(int nFd, void* pBuffer, unsigned uCount) {
    // The count comes back as an int, so a request above INT_MAX is cut to fit.
    uCount = std::min<unsigned>(uCount, INT_MAX);
    bool bText = Fds().With(nFd, [](TextState& s) { return s.bText; });
    if (!bText) {
        return static_cast<int>(ReadAll(nFd, pBuffer, uCount));
    }
    // The state is copied out and back so the read itself runs without the table's lock.
    TextState state = Fds().With(nFd, [](TextState& s) { return s; });
    ssize_t r = ReadText(nFd, state, static_cast<char*>(pBuffer), uCount);
    Fds().With(nFd, [&](TextState& s) {
        // Only the peeked byte is copied back, so a mode set while the read ran is not undone.
        s.nPeek = state.nPeek;
        return 0;
    });
    return static_cast<int>(r);
}

int WriteFd(int nFd, const void* pBuffer, unsigned uCount) {
    uCount = std::min<unsigned>(uCount, INT_MAX);
    bool bText = Fds().With(nFd, [](TextState& s) { return s.bText; });
    const auto* p = static_cast<const char*>(pBuffer);
    bool bOk = bText ? WriteText(nFd, p, uCount) : WriteAll(nFd, p, uCount);
    // Counts the caller's bytes: 4 bytes that grew to 6 on disk still return 4.
    return bOk ? static_cast<int>(uCount) : -1;
}

int64_t SeekFd(int nFd, int64_t nOffset, int nOrigin) {
    Fds().With(nFd, [](TextState& s) {
        s.nPeek = -1;
        return 0;
    });
    return lseek64(nFd, nOffset, nOrigin);
}

int CommitFd(int nFd) {
    return fsync(nFd) == 0 ? 0 : -1;
}

int CloseFd(int nFd) {
    // The entry goes before the close. Once closed, the number can be given to another thread's
    // open, and a later removal would erase that thread's entry.
    Fds().Take(nFd);
    return close(nFd);
}

int SetFdMode(int nFd, int nMode) {
    // F_GETFD serves only to test that nFd is open.
    if (fcntl(nFd, F_GETFD) < 0 || (nMode != kO_TEXT && nMode != kO_BINARY)) {
        errno = EINVAL;
        return -1;
    }
    // A descriptor the table does not hold reports kO_BINARY as its previous mode.
    bool bWasText = Fds().Take(nFd).bText;
    Fds().Set(nFd, nMode == kO_TEXT);
    return bWasText ? kO_TEXT : kO_BINARY;
}

FILE* OpenStream(const char* szPath, const char* szMode) {
    StreamMode mode;
    if (!ParseStreamMode(szMode, mode)) {
        errno = EINVAL;
        return nullptr;
    }
    if (szPath == nullptr || *szPath == '\0') {
        errno = ENOENT;
        return nullptr;
    }
    int nFd = OpenNative(ResolvePath(szPath), mode.nFlags, kS_IREAD | kS_IWRITE);
    if (nFd < 0) {
        return nullptr;
    }
    // An unstated mode is -1 and so counts as text; only 'b' turns translation off.
    FILE* pFile = StreamOverFd(nFd, mode.nText != 0, mode.strPosix);
    if (pFile == nullptr) {
        // close may change errno, so the reason for the failure is kept across it.
        int nErr = errno;
        close(nFd);
        errno = nErr;
    }
    return pFile;
}

FILE* FdOpenStream(int nFd, const char* szMode) {
    StreamMode mode;
    if (!ParseStreamMode(szMode, mode)) {
        errno = EINVAL;
        return nullptr;
    }
    bool bFdText = Fds().With(nFd, [](TextState& s) { return s.bText; });
    // A letter in the mode string decides; without one the descriptor's own mode carries over.
    bool bText = mode.nText == 1 || (mode.nText == -1 && bFdText);
    FILE* pFile = StreamOverFd(nFd, bText, mode.strPosix);
    if (pFile != nullptr) {
        // Removed only on success, so after a failure the caller still has the descriptor with its
        // mode. An entry left behind would outlive the fclose, which does not go through CloseFd.
        Fds().Take(nFd); // the stream owns the descriptor now
    }
    return pFile;
}

std::string GetTempFolder() {
    const char* szDir = std::getenv("TMPDIR");
    std::string strDir = (szDir != nullptr && *szDir != '\0') ? szDir : "/tmp";
    if (strDir.back() != '/') {
        strDir += '/';
    }
    // Returned as a game path like any other, so CreateTempFd turns it back into a native one
    // before use.
    return Utf8ToCp936(strDir);
}

int CreateTempFd(const char* szPrefix) {
    std::string strTemplate = ToNativePath(GetTempFolder()) + (szPrefix != nullptr ? szPrefix : "") + "XXXXXX.tmp";
    // mkostemps writes the chosen name over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    // The 4 is the length of ".tmp"; the six X's must stand directly before that suffix.
    int nFd = mkostemps(vName.data(), 4, O_CLOEXEC);
    if (nFd < 0) {
        return -1;
    }
    // Unlinked at once: the file lives exactly as long as its descriptor.
    unlink(vName.data());
    Fds().Set(nFd, false);
    return nFd;
}

} // namespace plat
