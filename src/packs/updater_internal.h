// The updater's pieces shared by its files and tested on their own: list lines, path safety, the
// restart arguments, the public key setting.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/download.h"

// One entry of "update.txt".
struct UpdateEntry {
    std::string strMd5;
    std::string strPath;     // with '\' as separator
    int64_t nListedSize = 0; // negative: unknown
};

enum class ListLineKind {
    Entry,
    Comment,   // begins with '#'
    Malformed, // not MD5, size and path separated by tabs, or a field too long
    Unsafe,    // a path that could leave the game folder or is no file name
};

// Parses one line (without its line end; a trailing CR is dropped). For Malformed and Unsafe,
// *pszReason says why.
ListLineKind ParseUpdateListLine(std::string_view strLine, UpdateEntry& rEntry, const char** pszReason);

// The lines of a list read in text mode: split at LF, a CR before it dropped.
std::vector<std::string_view> SplitTextLines(std::string_view strText);

// Whether writing the game path (relative, '\' separators) stays inside the current folder once
// symbolic links on the way are followed.
bool StaysInsideGameFolder(const std::string& strGamePath);

// The command line without the program name: after the closing quote when it begins with one
// (nothing when that quote is not closed), else from the first blank or tab on.
std::string StripProgramName(const char* szCommandLine);
// The arguments the new program starts with: the command line's arguments with "-noupdate" added
// unless they already hold it.
std::vector<std::string> BuildRestartArguments(const char* szCommandLine);

// The DER key from the UpdatePublicKey setting's text as a run copied it; false with a reason when it is
// missing or is not a 2048-bit RSA public key.
bool GetUpdatePublicKey(const char* szText, std::vector<uint8_t>& vKey, const char** pszReason);

// A text fit for a log line: control bytes become '?'.
std::string PrintablePath(std::string_view strPath);

// UTF-8 to UTF-16, malformed sequences as U+FFFD.
std::u16string Utf8ToUtf16(std::string_view strUtf8);

constexpr const char* kEmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";

// Downloads into memory with the updater's time limits and the cache-busting suffix; logs failures.
bool DownloadToMemory(const char* szUrl, int64_t nMaxBytes, std::vector<uint8_t>& vOut,
                      plat::DownloadProgress* pProgress = nullptr);

// The fallback of the self-update: writes "qel_selfupdate.sh" into strScriptFolder and starts it
// hidden; once this program has ended it moves strNew over strProgram (retrying for half a minute),
// starts strProgram with vArgs in strWorkingFolder and deletes itself. Paths are game paths.
bool StartSelfUpdateScript(const std::string& strNew, const std::string& strProgram,
                           const std::vector<std::string>& vArgs, const std::string& strScriptFolder,
                           const std::string& strWorkingFolder);
