// File copy and the read-only flag as the Windows file calls give them (CopyFileA, GetFileAttributesA,
// SetFileAttributesA), and the whole-file rewrite that never leaves a cut file. Paths are game paths
// (code page 936, '\' or '/'), resolved as in path.h, unless a function says otherwise.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Attribute bits with their Windows values. Only the read-only flag and the folder flag mean
// anything here; a plain writable file reads as FILE_ATTRIBUTE_NORMAL.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// A file is read-only when its owner may not write it (the owner's write permission bit is clear).
uint32_t GetFileAttributesA(const char* szPath);
// FILE_ATTRIBUTE_READONLY takes every write permission away; without it the owner may write again.
// Other bits are ignored. False when the path does not exist.
bool SetFileAttributesA(const char* szPath, uint32_t dwAttributes);

// Copies a file's bytes, permissions and last write time. The copy is written under a temporary name
// beside the target and then renamed over it, so a failed copy never leaves a half-written target.
// Fails, leaving the target as it was, when the source is missing or a folder, when the target is a
// folder or read-only, or (bFailIfExists) when the target exists.
bool CopyFileA(const char* szExisting, const char* szNew, bool bFailIfExists);

// Replaces a whole file with the bytes: they are written to a new file of a unique name beside it, flushed to
// the disk and renamed over it, and the folder is flushed, so a write that fails part-way (a full disk, a size
// limit, a crash, a power cut) leaves the old file whole. A symbolic link stays: the file it leads to is
// replaced, through a temporary beside that file. An existing file's permissions are kept; a read-only file
// (the owner's write permission clear) is refused, for the root user too. bText writes each LF as CR LF, as a
// text stream does. strNativePath is a native path (ResolvePath of a game path, or a name the program spells
// in UTF-8). False on any failure, with the temporary removed and strReason saying why (the step and the
// system's error text) for the caller's log.
bool ReplaceFileWhole(const std::string& strNativePath, std::string_view strBytes, bool bText, std::string& strReason);

} // namespace plat
