// Until the downloads land: no mask, no status texts, no castle channels, nothing to swap.
#include "scenes/select_server_sources.h"

void FetchChannelList() {}
int GetChannelMask(int32_t*) {
    return 0;
}
void FetchAllServerStatus() {}
void GetServerStatusText(int32_t, char* szOut, size_t uSize) {
    if (szOut != nullptr && uSize > 0) {
        szOut[0] = '\0';
    }
}
int IsCastleChannel(int32_t) {
    return 0;
}
void SwapLauncherFiles() {}
