// SwapLauncherFiles over the platform's file copy.
#include "scenes/launcher_swap.h"

#include "platform/base/file.h"
#include "platform/base/file_copy.h"

void SwapLauncherFiles() {
    const bool bLauncherPresent = plat::FileExists(kLauncherFile);
    const char* szTarget = bLauncherPresent ? kLauncherSecondFile : kLauncherFile;
    const char* szTemporary = bLauncherPresent ? kLauncherSecondTempFile : kLauncherTempFile;
    if (!plat::FileExists(szTemporary)) {
        return;
    }
    if (plat::FileExists(szTarget)) {
        plat::SetFileAttributesA(szTarget, plat::FILE_ATTRIBUTE_NORMAL);
    }
    if (plat::CopyFileA(szTemporary, szTarget, false)) {
        plat::DeleteFile(szTemporary);
    }
}
