// Random scenario files: the reader refuses or takes them, never more; what it takes builds its records,
// sweep sizes and expectation tests against a triggering message made of the input's last bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "fuzz/fuzz_target.h"
#include "testserver/scenario.h"

// The input is split in three: a length byte, the scenario text, and a triggering message of that
// length at the end. Refused text ends the run normally; accepted text is walked rule by rule, and
// each step is exercised according to its kind. Nothing is sent anywhere: record and sweep sizes
// are checked, while expectations are merely evaluated. The seeds use the same split.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor cursor(pData, uSize);
    const size_t uTriggerBytes = cursor.TakeByte();
    // With 116 bytes left and a length byte of 16, the text gets 100. With only 10 left, the text
    // is empty and the trigger is those 10 bytes, so it can be shorter than announced.
    const size_t uText = cursor.Size() > uTriggerBytes ? cursor.Size() - uTriggerBytes : 0;
    const std::string strText(reinterpret_cast<const char*>(cursor.Data()), uText);
    std::vector<uint8_t> vTrigger(cursor.Data() + uText, cursor.Data() + cursor.Size());
    std::istringstream in(strText);
    testserver::Scenario scenario;
    std::string strError;
    if (!testserver::ReadScenario(in, scenario, strError)) {
        return 0;
    }
    const testserver::ScenarioVariables vars{7, 1040, 1724, 40000};
    for (const testserver::ScenarioRule& rRule : scenario.vRules) {
        for (const testserver::ScenarioStep& rStep : rRule.vSteps) {
            std::vector<uint8_t> vRecord;
            switch (rStep.eKind) {
            case testserver::ScenarioStep::Kind::Send:
            case testserver::ScenarioStep::Kind::Oversize:
                // Failing to build is an accepted outcome; only a record that was built must have
                // the step's size.
                if (testserver::BuildScenarioRecord(rStep, vars, vTrigger, vRecord) && vRecord.size() != rStep.uSize) {
                    __builtin_trap();
                }
                break;
            case testserver::ScenarioStep::Kind::Sweep:
                for (size_t uSweep : testserver::SweepSizes(rStep)) {
                    // A record needs room for its header, and its size must fit the 16-bit field
                    // at offset 0.
                    if (uSweep < static_cast<size_t>(kMsgHeaderSize) || uSweep > 0xFFFF) {
                        __builtin_trap();
                    }
                }
                break;
            case testserver::ScenarioStep::Kind::Expect:
                // The same bytes serve as both message arguments. The result is ignored because
                // either answer is valid for random data.
                testserver::MeetsExpectation(rStep, vars, vTrigger, vTrigger);
                break;
            default:
                break;
            }
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // The shipped scenarios, each with a small triggering message after it.
    const std::filesystem::path folder = std::filesystem::path(QEL_SOURCE_DIR) / "tools/testserver/scenarios";
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the last seed is still added.
    std::error_code error;
    for (const auto& rEntry : std::filesystem::directory_iterator(folder, error)) {
        if (rEntry.path().extension() != ".txt") {
            continue;
        }
        std::ifstream file(rEntry.path(), std::ios::binary);
        const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Must equal the size of the trigger appended below, or the split would fall in the wrong
        // place.
        std::vector<uint8_t> v = {16};
        v.insert(v.end(), strText.begin(), strText.end());
        std::vector<uint8_t> vTrigger(16, 0);
        SetMsgU16(vTrigger.data(), 0, 16);
        SetMsgType(vTrigger.data(), 928);
        SetMsgU32(vTrigger.data(), 12, 0x12345678u);
        v.insert(v.end(), vTrigger.begin(), vTrigger.end());
        sink.Add(rEntry.path().stem().string(), v);
    }
    // The length byte 4 covers "abcd", so the copy from offset 12 points past the end of the
    // trigger.
    sink.AddText("copies", std::string("\x04") + "on 928\nsend 928 24 u32@12=copy@12 text@20:4=ab\n" + "abcd");
}
