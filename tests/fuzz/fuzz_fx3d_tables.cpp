// The physical hit, weapon and skill4 effect tables: the first input byte picks the table, the rest is its
// text; every value read stays inside what its users index with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "effects/fx3d_def.h"
#include "effects/fx3d_tables.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_fx3d.h"

// Runs one of three text parsers on arbitrary input and traps when a global it filled lies outside
// the range checked here. The tables are reset before the parse, so a value left by an earlier
// input cannot decide the result, and once more before returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor cursor(pData, uSize);
    const uint8_t byTable = cursor.TakeByte() % 3;
    const std::string strText(reinterpret_cast<const char*>(cursor.Data()), cursor.Size());
    ResetFx3DTables();
    if (byTable == 0) {
        ParsePhysFxSettings(strText);
        // The alpha test is negated so that a NaN traps too: NaN >= 0.1f and NaN > 1.0f are both
        // false.
        if (g_nPhysFxLimit < 1 || g_nPhysFxDelay < 0 || g_nPhysFxBowDelay < 0 || !(g_fPhysFxStackAlpha >= 0.1f) ||
            g_fPhysFxStackAlpha > 1.0f) {
            __builtin_trap();
        }
    } else if (byTable == 1) {
        ParseWeaponFxSettings(strText);
        for (const auto* pList : {&g_vWeaponFxItems, &g_vWeaponFxBursts}) {
            for (const WeaponFxRange& r : *pList) {
                // With id 31 the glow reads record 224 + 31 = 255, the highest that passes.
                if (r.nFirstId < -1 || r.nFirstId > 31 || r.nSecondId < -1 || r.nSecondId > 31) {
                    __builtin_trap(); // the glow reads record 224 + id
                }
            }
        }
        if (g_nWeaponFxLimit < 1 || g_nWeaponTrailTexture < 0 || g_nWeaponTrailTexture > 511) {
            __builtin_trap();
        }
    } else {
        ParseSkill4FxText(strText);
        for (const Skill4FxEntry& r : g_aSkill4Fx) {
            // The ranges bind present entries only.
            if (r.m_bPresent &&
                (r.m_nCount < 1 || r.m_nCount > 4 || r.m_nDuration < 100 || r.m_nTexture < 0 || r.m_nTexture > 511)) {
                __builtin_trap();
            }
        }
    }
    ResetFx3DTables();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("phys.txt", std::string(1, '\0') + sampledata::SamplePhysFxText());
    sink.AddText("weapon.txt", "\x01" + sampledata::SampleWeaponFxText());
    sink.AddText("skill4.txt", "\x02" + sampledata::SampleSkill4FxText());
    // The explicit length 1 keeps the zero byte, which would be an empty string if read as plain C
    // text; 0 % 3 picks the first parser.
    sink.AddText("hostile_phys.txt", std::string("\x00", 1) + "STACK nan\nSWING -2147483648 inf\nSLASH 3 99 -99\n"
                                                              "ELEM 2147483647 1\nPFX_MAX -2147483648\n");
    sink.AddText("hostile_weapon.txt", "\x01ITEM -5 5 2147483647 -2147483648\nTRAIL -1 fffffffff\nWFX_MAX -9\n");
}
