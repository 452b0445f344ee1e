// Full paths and the inside-a-folder check over realpath(3).
#include "platform/win/full_path.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "platform/base/path.h"

namespace plat {

namespace {
// Turns game paths into absolute native ones and tests containment on what they resolve to.
// GetFullPath joins a relative path to the current folder; IsInsideFolder sends both of its paths
// through it and then through RealPath, which follows links. A failed lookup becomes an empty
// string, which counts as not inside.
std::string RealPath(const std::string& strNative) {
    char* sz = realpath(strNative.c_str(), nullptr);
    if (sz == nullptr) {
        return {};
    }
    std::string str(sz);
    std::free(sz);
    return str;
}
} // namespace

std::string GetFullPath(const char* szGamePath) {
    const std::string strNative = ResolvePath(szGamePath != nullptr ? szGamePath : "");
    if (!strNative.empty() && strNative[0] == '/') {
        return strNative;
    }
    char sz[PATH_MAX];
    if (getcwd(sz, sizeof(sz)) == nullptr) {
        return {};
    }
    std::string str(sz);
    if (!strNative.empty() && strNative != ".") {
        str += "/" + strNative;
    }
    return str;
}

bool IsInsideFolder(const char* szGamePath, const char* szFolderGamePath) {
    if (szGamePath == nullptr || szFolderGamePath == nullptr) {
        return false;
    }
    const std::string strPath = RealPath(GetFullPath(szGamePath));
    std::string strFolder = RealPath(GetFullPath(szFolderGamePath));
    if (strPath.empty() || strFolder.empty()) {
        return false;
    }
    // The closing slash keeps siblings out: for folder /a/b, the path /a/bc does not start with
    // /a/b/. The root folder already ends in one.
    if (strFolder.back() != '/') {
        strFolder += '/';
    }
    return strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0;
}

} // namespace plat
