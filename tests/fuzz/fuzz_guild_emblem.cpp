// A downloaded guild emblem as the worker hands it over: the picture check on the bytes as they came and
// on the worker's zero-filled 1024-byte buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "field/guild_emblem.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_guild_emblem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const int32_t nExact = IsValidGuildEmblemPicture(pData, uSize);
    uint8_t abyBuffer[kGuildEmblemResultBytes] = {};
    const size_t uKeep = uSize < kGuildEmblemReadBytes ? uSize : kGuildEmblemReadBytes;
    std::memcpy(abyBuffer, pData, uKeep);
    const int32_t nBuffer = IsValidGuildEmblemPicture(abyBuffer, sizeof(abyBuffer));
    if (nExact != 0 && nBuffer == 0) {
        __builtin_trap(); // the header decides, not what follows it
    }
    if (nBuffer != 0 && (abyBuffer[0] != 'B' || abyBuffer[1] != 'M' || abyBuffer[18] != 16 || abyBuffer[22] != 12)) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.Add("emblem", sampledata::BuildSampleGuildEmblem());
    sink.Add("padded", sampledata::BuildGuildEmblemBitmap(0x00FF00, 0x0000FF, true));
    sampledata::Bytes vHeader = sampledata::BuildSampleGuildEmblem();
    vHeader.resize(30);
    sink.Add("header", vHeader);
    sink.AddText("error_page", "<html><body>404 Not Found</body></html>");
}
