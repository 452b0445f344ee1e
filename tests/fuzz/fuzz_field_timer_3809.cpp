// Random MSG_FieldTimer3809 messages: the size field says how many bytes arrived (a short one must be
// ignored), the rest is the message; the summon interval it stores must come from the value at +12.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "fieldinput/field_hunt_services.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const size_t uBytes = std::min<size_t>(uSize, 0xffff);
    std::vector<uint8_t> v(std::max<size_t>(uBytes, kMsgHeaderSize), 0);
    std::copy(pData, pData + uBytes, v.begin());
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uBytes));
    SetMsgType(v.data(), MSG_FieldTimer3809);
    g_nSummonRecastMs = 0;
    OnReceiveFieldTimer3809(v.data());
    g_nSummonRecastMs = 0;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (uint32_t uValue : {0u, 1u, 3u, 0x7fffffffu, 0xffffffffu}) {
        std::vector<uint8_t> v(kFieldTimer3809Bytes, 0);
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), MSG_FieldTimer3809);
        SetMsgU32(v.data(), 12, uValue);
        sink.Add("value_" + std::to_string(uValue), v);
    }
    std::vector<uint8_t> vShort(15, 0);
    SetMsgU16(vShort.data(), 0, 15);
    SetMsgType(vShort.data(), MSG_FieldTimer3809);
    sink.Add("short", vShort);
}
