// Clipboard text through the window back end, converted between code page 936 and UTF-8.
#include "platform/win/clipboard.h"

#include "platform/base/cp936.h"
#include "platform/win/window_backend.h"

namespace plat {

bool SetClipboardTextCp936(const std::string& strCp936) {
    return GetWindowBackend().SetClipboardUtf8(Cp936ToUtf8(strCp936));
}

bool GetClipboardTextCp936(std::string* pstrCp936) {
    std::string strUtf8;
    if (pstrCp936 == nullptr || !GetWindowBackend().GetClipboardUtf8(&strUtf8)) {
        return false;
    }
    *pstrCp936 = Utf8ToCp936(strUtf8);
    return true;
}

} // namespace plat
