// Random ping echoes and user settings files: the first byte chooses the decoder. An echo of any size must
// be read within its bytes (the size field says how many arrived); a settings file of any bytes must leave
// the dolls mode in 0..2 and the limit in 0..200.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "field/field_dolls.h"
#include "field/field_ping.h"
#include "fuzz/fuzz_target.h"
#include "scenes/scenes_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor in(pData, uSize);
    const uint8_t byMode = in.TakeByte();
    if ((byMode & 1) == 0) {
        const size_t uBytes = std::min<size_t>(in.Size(), 0xffff);
        std::vector<uint8_t> v(std::max<size_t>(uBytes, kMsgHeaderSize), 0);
        std::copy(in.Data(), in.Data() + uBytes, v.begin());
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(uBytes));
        SetMsgType(v.data(), MSG_Ping);
        g_PingState = PingState{};
        // Half the inputs wait for the stamp they carry, so the measuring road is taken too.
        g_PingState.m_uPendingStamp = (byMode & 2) != 0 && v.size() >= 16 ? GetMsgU32(v.data(), 12) : 0;
        OnReceivePing(v.data());
        g_PingState = PingState{};
        return 0;
    }
    std::vector<uint8_t> v(in.Data(), in.Data() + in.Size());
    g_OtherDolls.m_nMode = 0;
    g_OtherDolls.m_nLimit = 0;
    ParseOtherDollsSetting(v.data(), v.size());
    if (g_OtherDolls.m_nMode < 0 || g_OtherDolls.m_nMode > 2 || g_OtherDolls.m_nLimit < 0 ||
        g_OtherDolls.m_nLimit > 200) {
        std::abort();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (uint32_t uStamp : {1u, 100000u, 0xffffffffu}) {
        std::vector<uint8_t> v(1 + kPingSize, 0);
        v[0] = 2;
        SetMsgU16(v.data() + 1, 0, kPingSize);
        SetMsgType(v.data() + 1, MSG_Ping);
        SetMsgU32(v.data() + 1, 12, uStamp);
        std::copy_n("PING", 4, v.begin() + 1 + 16);
        sink.Add("echo_" + std::to_string(uStamp), v);
    }
    std::vector<uint8_t> vShort(1 + 16, 0);
    SetMsgU16(vShort.data() + 1, 0, 16);
    sink.Add("echo_short", vShort);
    const char* aszFiles[] = {"OtherDolls=1\nOtherDollsAuto=3\n", "\xEF\xBB\xBF  otherdolls = 2\r\n# OtherDolls=0\n",
                              "OtherDolls=99999999999999999999\nOtherDollsAuto=-7\n", "OtherDolls\n=\n==\n;x=1"};
    int n = 0;
    for (const char* sz : aszFiles) {
        std::string str = std::string("\x01") + sz;
        sink.AddText("settings_" + std::to_string(n++), str);
    }
}
