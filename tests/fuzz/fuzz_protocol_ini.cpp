// "protocol.ini": the hello word, key mask, derivations and scramble table; parsed from text and loaded
// from the game folder. A refused text leaves the profile as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/protocol_profile.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    ProtocolProfile profile = GetDefaultProtocolProfile();
    std::string strError;
    if (!ParseProtocolProfile(reinterpret_cast<const char*>(pData), uSize, profile, strError)) {
        const ProtocolProfile& rDefault = GetDefaultProtocolProfile();
        bool bSame = profile.m_dwHello == rDefault.m_dwHello && profile.m_byKeyMask == rDefault.m_byKeyMask &&
                     std::memcmp(profile.m_aPacketScrambleTable, rDefault.m_aPacketScrambleTable,
                                 sizeof(profile.m_aPacketScrambleTable)) == 0;
        for (int i = 0; i < 4; ++i) {
            bSame = bSame && profile.m_aDerive[i].m_bAdd == rDefault.m_aDerive[i].m_bAdd &&
                    profile.m_aDerive[i].m_byFactor == rDefault.m_aDerive[i].m_byFactor;
        }
        if (strError.empty() || !bSame) {
            __builtin_trap(); // a reason, and the profile untouched
        }
    }
    qelfuzz::WriteGameFile("protocol.ini", pData, uSize);
    LoadProtocolProfile("protocol.ini");
    SetProtocolProfile(GetDefaultProtocolProfile());
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("default.ini", kDefaultProtocolProfileText);
    sink.AddText("partial.ini", "# only the hello word\r\nhello=0x12345678\r\nderive=+0 -7 +255 -0\r\n");
}
