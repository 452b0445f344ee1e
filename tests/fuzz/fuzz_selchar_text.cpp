// The class lines of the creation view's table: any text gives at most four lines, each of eight numbers.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "sampledata/sample_select_char.h"
#include "scenes/select_char_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const std::vector<SelCharClassLine> v = ParseSelCharText(reinterpret_cast<const char*>(pData), uSize);
    if (v.size() > static_cast<size_t>(kSelCharClasses)) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample", sampledata::BuildSelCharText());
    sink.AddText("seven_numbers", "1,2,3,4,5,6,7\n");
    sink.AddText("long_line", std::string(300, '9') + ",1,2,3,4,5,6,7\n");
    sink.AddText("no_end_of_line", "1,1101,1102,0,0,1002,6,0");
}
