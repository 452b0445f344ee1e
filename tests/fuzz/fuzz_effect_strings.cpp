// "UI\EffectString.txt" and "UI\EffectSubString.txt": whitespace-separated effect names; the first byte
// picks the file, the other keeps the sample's.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"

// Writes the input into one effect name file and the sample text into the other, loads both, then
// traps on an entry without a terminator. Both files have to be written before LoadEffectStrings,
// as the loops check the global tables after it. An even first byte puts the input in
// kEffectStringFile, an odd one in kEffectSubStringFile.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    const bool bSub = (input.TakeByte() & 1) != 0;
    qelfuzz::WriteGameFile(bSub ? kEffectStringFile : kEffectSubStringFile,
                           qelfuzz::ToBytes(bSub ? sampledata::BuildEffectStringText()
                                                 : sampledata::BuildEffectSubStringText()));
    qelfuzz::WriteGameFile(bSub ? kEffectSubStringFile : kEffectStringFile, input.Data(), input.Size());
    LoadEffectStrings();
    for (const char* sz : g_aEffectStrings) {
        if (strnlen(sz, kEffectStringSize) >= kEffectStringSize) {
            __builtin_trap();
        }
    }
    for (const char* sz : g_aEffectSubStrings) {
        if (strnlen(sz, kEffectStringSize) >= kEffectStringSize) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // The zero byte is built as a one-character string, because a "\0" literal would convert to an
    // empty string and lose the choice byte.
    sink.AddText("effects.txt", std::string(1, '\0') + sampledata::BuildEffectStringText());
    sink.AddText("sub_effects.txt", "\1" + sampledata::BuildEffectSubStringText());
    sink.AddText("long_word.txt", std::string(1, '\0') + std::string(60, 'W') + " short\n");
}
