// The demo character records of the login background on arbitrary bytes: at most 50 records, one for each
// started 60 bytes, and every mount code maps into the mount items or to none.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "sampledata/sample_demo.h"
#include "scenes/select_server_demo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    DemoRecord aRecords[kDemoCharacterSlots];
    const int nCount = DecodeDemoRecords(pData, uSize, aRecords);
    const size_t uExpected = (uSize + kDemoRecordBytes - 1) / kDemoRecordBytes;
    if (nCount < 0 || size_t(nCount) != (uExpected < size_t(kDemoCharacterSlots) ? uExpected : kDemoCharacterSlots)) {
        __builtin_trap();
    }
    for (int i = 0; i < nCount; ++i) {
        const int32_t nMount = DemoMountItem(aRecords[i].m_nMountCode);
        if (nMount != 0 && (nMount < 315 || nMount > 954)) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const sampledata::Bytes vSample = sampledata::BuildDemoFile(sampledata::SampleDemoCharacters());
    sink.Add("sample", vSample);
    sink.Add("short_last", sampledata::Bytes(vSample.begin(), vSample.begin() + 61));
    sampledata::SampleDemoCharacter rider = sampledata::SampleDemoCharacters()[0];
    rider.nMount = 2378;
    sink.Add("rider", sampledata::BuildDemoFile({rider, rider, rider}));
}
