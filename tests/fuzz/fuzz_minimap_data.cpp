// "minimap.dat": any bytes give at most 256 marks, each name terminated within its 32 bytes and each
// colour one of the five the kinds give.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "field/field_minimap.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_minimap.h"

// Parses the input into one table, then checks the whole table rather than the first n marks, and
// runs each record through the placement arithmetic. A broken rule traps, which the fuzzer reports
// as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static MinimapMark s_aMarks[kMinimapMarkCount];
    // The static table outlives the call. Without the clear, marks left by an earlier input would
    // be checked again and a finding would not replay alone.
    std::memset(s_aMarks, 0, sizeof(s_aMarks));
    const int n = ParseMinimapMarks(reinterpret_cast<const char*>(pData), uSize, s_aMarks, kMinimapMarkCount);
    if (n < 0 || n > kMinimapMarkCount) {
        __builtin_trap();
    }
    for (int i = 0; i < kMinimapMarkCount; ++i) {
        const MinimapMark& r = s_aMarks[i];
        if (std::memchr(r.m_szName, 0, sizeof(r.m_szName)) == nullptr) {
            __builtin_trap();
        }
        const uint32_t c = r.m_dwColor;
        // Colour 0 passes because records the parser does not fill keep their cleared value.
        if (c != 0 && c != MinimapMarkColorOfKind(1) && c != MinimapMarkColorOfKind(2) &&
            c != MinimapMarkColorOfKind(3) && c != MinimapMarkColorOfKind(4)) {
            __builtin_trap();
        }
        // Placing a mark of any record stays defined.
        const MinimapMarkPlace p = PlaceMinimapMark(1040.0f - float(r.m_nX), 1724.0f - float(r.m_nY), r.m_nLabelDx,
                                                    r.m_nLabelDy, i % 2 == 0 ? 0.6f : 1.5f);
        (void)p;
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample", sampledata::BuildMinimapText());
    // The 60-character name is longer than its field.
    sink.AddText("partial", "1040 1724 2\nabc\n1 2 3 4 5 " + std::string(60, 'n') + "\n");
    std::string strMany;
    // 300 lines overrun the table by 44.
    for (int i = 0; i < 300; ++i) {
        strMany += std::to_string(i) + " 10 1 4 -4 m" + std::to_string(i) + "\n";
    }
    sink.AddText("many", strMany);
    sink.AddText("huge_numbers", "99999999999 -99999999999 4 2147483647 -2147483648 far\n");
}
