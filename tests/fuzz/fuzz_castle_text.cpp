// "UI\castle.txt" on any bytes: either a day 0..6 and a mask >= 0, or none at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"
#include "scenes/channel_list.h"

// Parses the text, checks that result and outputs agree, then asks about a range of channels with
// whatever the parse produced, including the -1 pair of a refused text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const std::string strText(reinterpret_cast<const char*>(pData), uSize);
    int32_t nDay = 0;
    int32_t nMask = 0;
    const bool bOk = ParseCastleText(strText.c_str(), &nDay, &nMask);
    // Both outputs start at 0, so a refusal that leaves them untouched traps as well.
    if (bOk ? (nDay < 0 || nDay > 6 || nMask < 0) : (nDay != -1 || nMask != -1)) {
        __builtin_trap();
    }
    // The range includes -1 and 31, the edges where shifting a 32-bit mask goes wrong.
    for (int c = -1; c <= 31; ++c) {
        const int n = IsCastleChannelOn(c, nDay, nMask, static_cast<int>(uSize), static_cast<int>(uSize % 7));
        if (n != 0 && n != 1) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("castle.txt", " DAY 3\n CHANNELS 10\n");
    sink.AddText("crlf.txt", "DAY 6\r\nCHANNELS 0\r\n");
    sink.AddText("bad_day.txt", "DAY 7\nCHANNELS 1\n");
    sink.AddText("long_line.txt", std::string(300, 'D') + "\nDAY 1\nCHANNELS 2147483647\n");
}
