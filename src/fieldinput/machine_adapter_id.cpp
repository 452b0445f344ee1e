// GetMachineAdapterId: Ethernet and wireless adapters with a unicast 6-byte address whose description
// names no virtual kind; an adapter with an IPv4 address beats one without, a universally administered
// address beats a locally administered one, and the lower address breaks a tie, so the choice is stable.
#include "fieldinput/machine_adapter_id.h"

#include "platform/net/adapters.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr const char* kLeftOutWords[] = {
    "virtual",      "vpn",         "tap-",   "tap ",      "hyper-v", "vmware", "virtualbox", "loopback", "bluetooth",
    "wan miniport", "tap-windows", "tunnel", "vethernet", "npcap",   "pseudo", "teredo",     "isatap",
};
static_assert(std::size(kLeftOutWords) == 17);

constexpr int kAddressBytes = 6;

bool IsLeftOutByDescription(const char* szDescription) {
    char szLower[sizeof(plat::IP_ADAPTER_INFO::Description) + 1] = {};
    std::memcpy(szLower, szDescription, sizeof(plat::IP_ADAPTER_INFO::Description));
    for (char& c : szLower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const char* szWord : kLeftOutWords) {
        if (std::strstr(szLower, szWord) != nullptr) {
            return true;
        }
    }
    return false;
}

bool IsUsableAddress(const uint8_t* pAddress) {
    bool bAllZero = true;
    bool bAllOnes = true;
    for (int i = 0; i < kAddressBytes; ++i) {
        bAllZero = bAllZero && pAddress[i] == 0x00;
        bAllOnes = bAllOnes && pAddress[i] == 0xFF;
    }
    // Bit 0 of the first byte marks a group address.
    return !bAllZero && !bAllOnes && (pAddress[0] & 0x01) == 0;
}

int Score(const plat::IP_ADAPTER_INFO& rAdapter) {
    const bool bHasIp = rAdapter.IpAddress[0] != '\0' && std::strcmp(rAdapter.IpAddress, "0.0.0.0") != 0;
    const bool bUniversal = (rAdapter.Address[0] & 0x02) == 0;
    return (bHasIp ? 2 : 0) + (bUniversal ? 1 : 0);
}

} // namespace

bool GetMachineAdapterId(uint8_t* pOut) {
    if (pOut == nullptr) {
        return false;
    }
    uint32_t uSize = 0;
    if (plat::GetAdaptersInfo(nullptr, &uSize) != plat::kAdaptersBufferOverflow || uSize == 0) {
        return false;
    }
    const size_t uCount = (uSize + sizeof(plat::IP_ADAPTER_INFO) - 1) / sizeof(plat::IP_ADAPTER_INFO);
    std::unique_ptr<plat::IP_ADAPTER_INFO[]> pList(new (std::nothrow) plat::IP_ADAPTER_INFO[uCount]);
    if (pList == nullptr || plat::GetAdaptersInfo(pList.get(), &uSize) != plat::kAdaptersOk) {
        return false;
    }
    int nBestScore = -1;
    uint8_t abyBest[kAddressBytes] = {};
    for (const plat::IP_ADAPTER_INFO* p = pList.get(); p != nullptr; p = p->Next) {
        if ((p->Type != plat::MIB_IF_TYPE_ETHERNET && p->Type != plat::IF_TYPE_IEEE80211) ||
            p->AddressLength != kAddressBytes) {
            continue;
        }
        if (!IsUsableAddress(p->Address) || IsLeftOutByDescription(p->Description)) {
            continue;
        }
        const int nScore = Score(*p);
        if (nScore > nBestScore || (nScore == nBestScore && std::memcmp(p->Address, abyBest, kAddressBytes) < 0)) {
            nBestScore = nScore;
            std::memcpy(abyBest, p->Address, kAddressBytes);
        }
    }
    if (nBestScore < 0) {
        return false;
    }
    std::memset(pOut, 0, 8);
    std::memcpy(pOut, abyBest, kAddressBytes);
    return true;
}
