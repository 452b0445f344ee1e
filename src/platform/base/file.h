// Files as the Windows C run time offers them: open flags by their Windows values, text mode,
// streams and descriptors, temporary files, and the file-system queries the game uses.
// Every path is a game path (code page 936, '\' or '/'), resolved through platform/base/path.h.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// Open flags of the C run time's _open, with their Windows numeric values.
constexpr int kO_RDONLY = 0x0000;
constexpr int kO_WRONLY = 0x0001;
constexpr int kO_RDWR = 0x0002;
constexpr int kO_ACCMODE = 0x0003;
constexpr int kO_APPEND = 0x0008;
constexpr int kO_RANDOM = 0x0010;
constexpr int kO_SEQUENTIAL = 0x0020;
constexpr int kO_TEMPORARY = 0x0040;
constexpr int kO_NOINHERIT = 0x0080;
constexpr int kO_CREAT = 0x0100;
constexpr int kO_TRUNC = 0x0200;
constexpr int kO_EXCL = 0x0400;
constexpr int kO_SHORT_LIVED = 0x1000;
constexpr int kO_TEXT = 0x4000;
constexpr int kO_BINARY = 0x8000;

// Permission modes of a created file (_S_IREAD, _S_IWRITE).
constexpr int kS_IREAD = 0x0100;
constexpr int kS_IWRITE = 0x0080;

// Seek origins (SEEK_SET, SEEK_CUR, SEEK_END have the same values on both systems).
constexpr int kSeekSet = 0;
constexpr int kSeekCur = 1;
constexpr int kSeekEnd = 2;

// _sopen with shared access: a descriptor or -1 (errno set). Without kO_BINARY or kO_TEXT the
// descriptor is in text mode, as the run time's default is. A directory cannot be opened.
int OpenFd(const char* szPath, int nFlags, int nPermission);
// _read: in text mode CR LF arrives as LF. Returns the bytes delivered, 0 at the end, -1 on error.
int ReadFd(int nFd, void* pBuffer, unsigned uCount);
// _write: in text mode LF is written as CR LF. Returns uCount when all was written, else -1.
int WriteFd(int nFd, const void* pBuffer, unsigned uCount);
// _lseeki64 on the raw file position; -1 on error.
int64_t SeekFd(int nFd, int64_t nOffset, int nOrigin);
// _commit: flushes the file to the device. 0 on success, -1 on error.
int CommitFd(int nFd);
int CloseFd(int nFd);
// _setmode with kO_TEXT or kO_BINARY: the previous mode, or -1.
int SetFdMode(int nFd, int nMode);

// fopen with the run time's mode strings ("r", "rb", "rt", "w+", "a", "ab+", ...). Text is the
// default: reading turns CR LF into LF, writing turns LF into CR LF. Null with errno on failure.
FILE* OpenStream(const char* szPath, const char* szMode);
// _fdopen: a stream that owns nFd; 't' or 'b' in the mode override the descriptor's mode.
FILE* FdOpenStream(int nFd, const char* szMode);

// The temporary folder (TMPDIR, else /tmp), ending in '/'.
std::string GetTempFolder();
// A new, empty, binary read-write file "<prefix>XXXXXX.tmp" in the temporary folder that is
// deleted when its descriptor is closed. -1 on failure.
int CreateTempFd(const char* szPrefix);

bool FileExists(const char* szPath);
bool IsDirectory(const char* szPath);
// Size in bytes, or -1 when the file is missing.
int64_t GetFileSize(const char* szPath);
// Last write time in nanoseconds since 1970-01-01 UTC; false when the file is missing.
bool GetLastWriteTime(const char* szPath, int64_t& nNanoseconds);
bool DeleteFile(const char* szPath);
// Moves a file, replacing an existing target.
bool MoveFile(const char* szFrom, const char* szTo);
// True when the folder exists afterwards (an existing folder is fine).
bool MakeDirectory(const char* szPath);

struct FindData {
    std::string strName; // code page 936
    bool bDirectory = false;
    uint64_t uSize = 0;
    int64_t nLastWrite = 0; // nanoseconds since 1970
};
// Lists a folder against a pattern whose last component may hold '*' and '?' (matched without
// letter case), as FindFirstFile does, sorted by name; "." and ".." are never listed. False when
// the folder does not exist.
bool FindFiles(const char* szPattern, std::vector<FindData>& vOut);

// The current folder in code page 936, without a trailing '/'.
std::string GetCurrentDirectory();
bool SetCurrentDirectory(const char* szPath);
// The running executable's full path, and its folder: that path cut at the last '/'.
std::string GetExecutablePath();
std::string GetExecutableFolder();

} // namespace plat
