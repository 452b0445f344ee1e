// "Config.bin": fifteen 16-bit words, the first skipped; the display record takes the rest, and the user
// settings are applied over it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/settings.h"
#include "sampledata/sample_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("Config.bin", pData, uSize);
    DisplayRecord record{};
    const bool bRead = ReadConfigBin(record);
    if (bRead != (uSize >= kConfigBinWordCount * 2)) {
        __builtin_trap(); // read exactly when the file holds the fifteen words
    }
    ApplySettingsToDisplay(record);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.Add("sample.bin", sampledata::BuildConfigBin(sampledata::SampleDisplayRecord()));
    qelfuzz::Bytes vShort = sampledata::BuildConfigBin(sampledata::SampleDisplayRecord());
    vShort.resize(20);
    sink.Add("short.bin", vShort);
}
