// The two wing files: the first byte picks the adjust text or the glow text, the rest is the file. Every
// line, however long or malformed, is read without overrunning a field, and the adjust matrix of every
// entry read is formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/kx_human_wing.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_wings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize == 0) {
        return 0;
    }
    const std::string_view strText(reinterpret_cast<const char*>(pData + 1), uSize - 1);
    if ((pData[0] & 1) == 0) {
        WingAdjustEntry aTable[kWingAdjustCapacity];
        const int32_t n = ParseWingAdjustText(strText, aTable, kWingAdjustCapacity);
        for (int32_t i = 0; i < n; ++i) {
            volatile float f = GetAxisRotation(aTable[i].m_nAxis)._11;
            (void)f;
            char szPart[kWingNameSize];
            MakeWingPartName(aTable[i].m_szName, aTable[i].m_nAxis, szPart, sizeof(szPart));
        }
    } else {
        int32_t aGlow[kWingGlowLevels] = {};
        int32_t aSpark[kWingGlowLevels] = {};
        ParseWingGlowText(strText, aGlow, aSpark);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const char* szName, uint8_t byKind, const std::string& strText) {
        std::vector<uint8_t> v{byKind};
        v.insert(v.end(), strText.begin(), strText.end());
        sink.Add(szName, v);
    };
    Add("adjust_sample", 0, sampledata::BuildWingAdjustText());
    Add("adjust_mixed", 0,
        "# comment\n* 0 100 0 0 0 0 1\nwing 1 2 3 4 5 6 7\nwing0103 R-1 1 2 3 1\nwing0104 R25 0 0 0 1\n"
        "averyveryverylongwingname R3 0 0 0 1\nshort\n");
    Add("adjust_long_line", 0, std::string(300, 'x') + " R1 0 0 0 1\n");
    Add("glow_sample", 1, sampledata::BuildWingGlowText());
    Add("glow_short", 1, "GLOW");
    Add("glow_big_numbers", 1, "SPARK 99999999999999 -99999999999999 12\n");
}
