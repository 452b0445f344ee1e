// Base64 as the settings carry keys, and the update public key setting decoded through it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/settings.h"
#include "packs/updater_internal.h"
#include "platform/crypto/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const std::string_view strText(reinterpret_cast<const char*>(pData), uSize);
    std::vector<uint8_t> vOut{1, 2, 3};
    if (plat::DecodeBase64(strText, vOut)) {
        if (vOut.size() > uSize / 4 * 3) {
            __builtin_trap(); // three bytes per group of four at most
        }
    } else if (!vOut.empty()) {
        __builtin_trap(); // a refusal leaves nothing
    }
    ClientSettings& rSettings = GetSettings();
    const size_t uKeep = std::min(uSize, sizeof(rSettings.m_szUpdatePublicKey) - 1);
    std::memcpy(rSettings.m_szUpdatePublicKey, pData, uKeep);
    rSettings.m_szUpdatePublicKey[uKeep] = '\0';
    std::vector<uint8_t> vKey;
    const char* szReason = nullptr;
    if (!GetUpdatePublicKey(rSettings.m_szUpdatePublicKey, vKey, &szReason) && szReason == nullptr) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("padded", "TWFu\r\nTWE=\nTQ==");
    sink.AddText("spaced", " Zm9v YmFy\t");
    sink.AddText("bad_padding", "TQ=a");
    // The start of a DER SubjectPublicKeyInfo of an RSA key, as a key setting begins.
    sink.AddText("key_prefix", "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA");
}
