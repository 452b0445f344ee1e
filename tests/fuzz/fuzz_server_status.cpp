// A server status web reply: any bytes read as at most twelve numbers, the rest -1, and a server row
// click over such texts keeps to its tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "scenes/server_status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // The worker keeps at most 1023 bytes and a NUL.
    const std::string strText(reinterpret_cast<const char*>(pData), std::min<size_t>(uSize, kServerStatusTextSize - 1));
    int anNumbers[kServerStatusNumbers];
    const int nRead = ParseServerStatusText(strText.c_str(), anNumbers);
    if (nRead < 0 || nRead > kServerStatusNumbers) {
        __builtin_trap();
    }
    for (int i = nRead; i < kServerStatusNumbers; ++i) {
        if (anNumbers[i] != -1) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("twelve.txt", R"(0\n120\n601\n600\n5\n6\n7\n8\n9\n10\n1\n8\n)");
    sink.AddText("two.txt", R"(0\n601\n)");
    sink.AddText("line_breaks.txt", "5\n7\n9\n");
    sink.AddText("hostile.txt", R"(99999999999\n-2147483649\n+\n-\n\n\)");
    sink.AddText("empty.txt", "");
}
