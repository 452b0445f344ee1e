// Game paths (code page 936, backslashes, Windows letter case) mapped onto the Linux file system.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Backslashes become '/', and code page 936 bytes become UTF-8 (decoded first, because a
// double-byte character may carry 0x5C as its trail byte).
std::string ToNativePath(std::string_view strGamePath);

// The native path of an existing file or folder, or, when the exact path is missing, the path
// with each component matched without regard to ASCII letter case against the directory
// contents on disk. Components that match nothing are kept as written, so the result is also
// the path at which a new file would be created.
std::string ResolvePath(std::string_view strGamePath);

// Drops the cached listings of the folder that holds strNativePath (and of the path itself when
// it is a folder). Called after anything creates, renames or deletes a file.
void InvalidatePathCache(std::string_view strNativePath);
void ClearPathCache();

// The part of a native path before its last '/', or "." when it has none.
std::string ParentFolder(std::string_view strNativePath);

// Case-insensitive Windows wildcard match of one name: '*' any run, '?' any one character;
// "*.*" matches every name.
bool MatchWildcard(std::string_view strPattern, std::string_view strName);

} // namespace plat
