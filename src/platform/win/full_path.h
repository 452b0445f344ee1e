// GetFullPathName for game paths, and the check that a path stays inside a folder once every link on
// the way is followed.
#pragma once
#include <string>

namespace plat {

// The native full path of a game path: a relative one joined to the current folder, an absolute one
// as it is. Empty when the current folder cannot be read.
std::string GetFullPath(const char* szGamePath);

// True when the game path names an existing entry that lies strictly inside the folder (a game path),
// both taken with every symbolic link followed; false for a missing entry or folder.
bool IsInsideFolder(const char* szGamePath, const char* szFolderGamePath);

} // namespace plat
