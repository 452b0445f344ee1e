// The channel-list web reply through the worker: any bytes, as the fetch delivers them, leave a mask of
// channels 1..10 only, and a text without the header leaves the stored mask alone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "fuzz/fuzz_target.h"
#include "scenes/channel_list.h"

namespace {

const uint8_t* g_pInput = nullptr;
size_t g_uInputSize = 0;

// The fetch as FetchUrlToBuffer gives it: at most nSize - 1 bytes and a NUL.
int FuzzFetch(const char*, char* pBuffer, int nSize) {
    const size_t uCount = g_uInputSize < static_cast<size_t>(nSize - 1) ? g_uInputSize : static_cast<size_t>(nSize - 1);
    std::memcpy(pBuffer, g_pInput, uCount);
    pBuffer[uCount] = '\0';
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    g_pInput = pData;
    g_uInputSize = uSize;
    ChannelUrlFetch pPrevious = SetChannelUrlFetch(&FuzzFetch);
    {
        std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
        g_nChannelMask = 0xFFFFFFFFu; // a stored mask no header-less text may change
        g_nChannelMaskTime = 1;
        g_bChannelListBusy = true;
    }
    ChannelListThread();
    SetChannelUrlFetch(pPrevious);
    const std::string strText(reinterpret_cast<const char*>(pData), std::min<size_t>(uSize, 1023));
    const bool bHeader = std::strncmp(strText.c_str(), "QELCH", 5) == 0;
    std::shared_lock<std::shared_mutex> lock(g_ChannelListLock);
    if (g_bChannelListBusy || (bHeader && (g_nChannelMask & ~0x7FEu) != 0) ||
        (!bHeader && g_nChannelMask != 0xFFFFFFFFu)) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("open_three.txt", "QELCH\n3 1\n11 1\n");
    sink.AddText("all_channels.txt",
                 "QELCH\r\n1 1\r\n2 1\r\n3 1\r\n4 1\r\n5 1\r\n6 1\r\n7 1\r\n8 1\r\n9 1\r\n10 1\r\n");
    sink.AddText("closed.txt", "QELCH\n1 0\n2 0\n");
    sink.AddText("no_header.txt", "<html><body>503</body></html>\n3 1\n");
    sink.AddText("hostile_numbers.txt", "QELCH\n-2147483648 1\n99999999999 1\n4 99999999999\n 5\t1\n");
    sink.AddText("header_only.txt", "QELCH");
}
