// The scripted input file of end-to-end runs on any bytes: parsed or refused with a line number, and a
// parsed script has its steps in time order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "platform/input/scripted_input.h"

// The bytes go in as a view with an explicit length, so the input needs no terminator and may hold
// NUL bytes. The parse result then decides which of two sets of promises is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    plat::InputScript script;
    std::string strError;
    const bool bOk =
        plat::ParseInputScript(std::string_view(reinterpret_cast<const char*>(pData), uSize), script, strError);
    if (!bOk) {
        // rfind with position 0 can match only at the start, so this tests for the prefix "line ".
        // A refused script must also hand back no steps, not the ones read before the bad line.
        if (strError.rfind("line ", 0) != 0 || !script.vSteps.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    // Starting at 1 lets an empty or one-step script through. Equal times pass too, as only a
    // smaller time than the step before traps.
    for (size_t i = 1; i < script.vSteps.size(); ++i) {
        if (script.vSteps[i].uAtMs < script.vSteps[i - 1].uAtMs) {
            __builtin_trap();
        }
    }
    if (script.nDesignWidth <= 0 || script.nDesignHeight <= 0) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("login.txt", "# pick a server and a channel, then log in\n"
                              "design 1024 768\n"
                              "at 4000 click 512 400\n"
                              "+1500 click 512 420 150\n"
                              "+2000 text sampleuser\n"
                              "+200 key tab\n"
                              "+200 text qelpass1\n"
                              "+200 key enter\n"
                              "+5000 close\n");
    sink.AddText("keys.txt", "at 0 keydown shift\n+10 key 0x41\n+10 keyup ctrl\n+1 rclick -5 99999\n+0 move 1 2\n");
    sink.AddText("bad.txt", "at 0 click 1\n");
}
