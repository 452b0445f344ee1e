// RunLauncher: the launcher window is not built yet, so the start takes the path of a launcher window
// that cannot be made: the updater's own window.
#include "launcher/launcher.h"

#include "packs/updater.h"

int RunLauncher() {
    return RunUpdaterWindow() ? 0 : 1;
}

void CloseLauncherWindow() {}
