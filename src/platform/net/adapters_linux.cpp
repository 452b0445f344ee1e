// GetAdaptersInfo over the Linux interfaces. An interface is physical when it has a bus device
// ("device" link) and its sysfs node is not under /devices/virtual; the others are described as virtual,
// TAP, tunnel or loopback adapters so that a description test can leave them out.
#include "platform/net/adapters.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>

namespace plat {
namespace {

// ARPHRD_ values of /sys/class/net/*/type.
constexpr int kArpEther = 1;
constexpr int kArpPpp = 512;
constexpr int kArpLoopback = 772;
constexpr int kArpNone = 65534;
constexpr int kArpTunnels[] = {768, 769, 776, 778, 823};

// Guards g_pSource only; it is not held while a source runs.
std::mutex g_sourceMutex;
// Null means ReadSystemAdapters.
AdapterListSource g_pSource = nullptr;

// A file that is missing or cannot be read gives an empty string, which the callers treat as no
// value.
std::string ReadFirstLine(const std::filesystem::path& rPath) {
    std::ifstream in(rPath);
    std::string strLine;
    std::getline(in, strLine);
    return strLine;
}

// nDefault is returned when the text does not start with a number, which includes the empty text
// of a missing file.
int ReadInt(const std::filesystem::path& rPath, int nDefault) {
    std::string strText = ReadFirstLine(rPath);
    char* pEnd = nullptr;
    long nValue = std::strtol(strText.c_str(), &pEnd, 10);
    return pEnd != strText.c_str() ? static_cast<int>(nValue) : nDefault;
}

// "02:fc:00:00:00:01" as bytes; empty when the text is not such a list.
std::vector<uint8_t> ParseHardwareAddress(const std::string& strText) {
    std::vector<uint8_t> vBytes;
    size_t uPos = 0;
    // Each round takes two hex digits and steps over the colon. For "02:fc" it reads 02 at 0,
    // finds the colon at 2, reads fc at 3, then leaves with uPos 6 and two bytes.
    while (uPos + 2 <= strText.size()) {
        unsigned uByte = 0;
        if (std::sscanf(strText.c_str() + uPos, "%2x", &uByte) != 1) {
            return {};
        }
        vBytes.push_back(static_cast<uint8_t>(uByte));
        uPos += 2;
        if (uPos < strText.size() && strText[uPos] != ':') {
            return {};
        }
        ++uPos;
    }
    return vBytes;
}

bool IsTunnelType(int nArpType) {
    return nArpType == kArpNone ||
           std::find(std::begin(kArpTunnels), std::end(kArpTunnels), nArpType) != std::end(kArpTunnels);
}

// The wireless flag matters only for the Ethernet type, because Linux wireless interfaces normally
// report that type too.
uint32_t AdapterType(int nArpType, bool bWireless) {
    if (nArpType == kArpLoopback) {
        return MIB_IF_TYPE_LOOPBACK;
    }
    if (nArpType == kArpEther) {
        return bWireless ? IF_TYPE_IEEE80211 : MIB_IF_TYPE_ETHERNET;
    }
    if (nArpType == kArpPpp) {
        return MIB_IF_TYPE_PPP;
    }
    return IsTunnelType(nArpType) ? IF_TYPE_TUNNEL : MIB_IF_TYPE_OTHER;
}

struct InterfaceFacts {
    int nArpType = 0;
    bool bPhysical = false;
    bool bWireless = false;
    bool bTunTap = false;
    std::string strDriver;
};

// The order of the tests decides the wording. TUN/TAP comes before the physical test, as a TAP
// interface has the Ethernet type and would otherwise be called just virtual. A physical Ethernet
// interface eth0 with the driver virtio_net becomes "Ethernet Adapter virtio_net (eth0)".
std::string Describe(const std::string& strName, const InterfaceFacts& rFacts) {
    std::string strKind;
    if (rFacts.nArpType == kArpLoopback) {
        strKind = "Software Loopback Interface";
    } else if (rFacts.bTunTap) {
        strKind = rFacts.nArpType == kArpEther ? "TAP-Linux Adapter" : "Tunnel Adapter";
    } else if (IsTunnelType(rFacts.nArpType)) {
        strKind = "Tunnel Adapter";
    } else if (!rFacts.bPhysical) {
        strKind = "Virtual Network Adapter";
    } else {
        strKind = rFacts.bWireless ? "Wireless Network Adapter" : "Ethernet Adapter";
        if (!rFacts.strDriver.empty()) {
            strKind += " " + rFacts.strDriver;
        }
    }
    return strKind + " (" + strName + ")";
}

// Adds one pair per IPv4 address, so a name can occur several times; the readers take its first
// pair. If getifaddrs fails, vOut stays as it was and the adapters simply have no address.
void ReadIpv4Addresses(std::vector<std::pair<std::string, std::string>>& vOut) {
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0) {
        return;
    }
    for (ifaddrs* p = pList; p != nullptr; p = p->ifa_next) {
        // getifaddrs may list an interface with a null address, so that is tested before the
        // family is read.
        if (p->ifa_addr == nullptr || p->ifa_addr->sa_family != AF_INET || p->ifa_name == nullptr) {
            continue;
        }
        char szText[INET_ADDRSTRLEN] = {};
        const auto* pIn = reinterpret_cast<const sockaddr_in*>(p->ifa_addr);
        if (inet_ntop(AF_INET, &pIn->sin_addr, szText, sizeof(szText)) != nullptr) {
            vOut.emplace_back(p->ifa_name, szText);
        }
    }
    freeifaddrs(pList);
}

// Without sysfs: the packet-level entries of getifaddrs, which know the hardware address and type only.
bool ReadPacketAdapters(const std::vector<std::pair<std::string, std::string>>& vIpv4,
                        std::vector<NetworkAdapter>& vOut) {
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0) {
        return false;
    }
    for (ifaddrs* p = pList; p != nullptr; p = p->ifa_next) {
        if (p->ifa_addr == nullptr || p->ifa_addr->sa_family != AF_PACKET || p->ifa_name == nullptr) {
            continue;
        }
        const auto* pLink = reinterpret_cast<const sockaddr_ll*>(p->ifa_addr);
        InterfaceFacts facts;
        // The loopback flag takes precedence over the link's own hardware type.
        facts.nArpType = (p->ifa_flags & IFF_LOOPBACK) != 0 ? kArpLoopback : pLink->sll_hatype;
        // These entries do not tell a physical interface from a virtual one. Marking all as
        // physical means one that is neither loopback nor tunnel is described as "Ethernet
        // Adapter".
        facts.bPhysical = true;
        NetworkAdapter adapter;
        adapter.strName = p->ifa_name;
        adapter.uIndex = static_cast<uint32_t>(pLink->sll_ifindex);
        adapter.uType = AdapterType(facts.nArpType, false);
        adapter.strDescription = Describe(adapter.strName, facts);
        const size_t uLength = std::min<size_t>(pLink->sll_halen, sizeof(pLink->sll_addr));
        adapter.vAddress.assign(pLink->sll_addr, pLink->sll_addr + uLength);
        vOut.push_back(std::move(adapter));
    }
    // The list can go now: the names and address bytes were copied into the adapters.
    freeifaddrs(pList);
    for (NetworkAdapter& rAdapter : vOut) {
        for (const auto& rIp : vIpv4) {
            if (rIp.first == rAdapter.strName) {
                rAdapter.strIpAddress = rIp.second;
                break;
            }
        }
    }
    std::stable_sort(vOut.begin(), vOut.end(),
                     [](const NetworkAdapter& a, const NetworkAdapter& b) { return a.uIndex < b.uIndex; });
    return true;
}

// Cuts the text to uCapacity - 1 bytes and always terminates it, so uCapacity must be at least 1.
// The 132-byte Description holds up to 131 characters.
void CopyText(char* pOut, size_t uCapacity, const std::string& strText) {
    const size_t uCount = std::min(uCapacity - 1, strText.size());
    std::memcpy(pOut, strText.data(), uCount);
    pOut[uCount] = '\0';
}

} // namespace

bool ReadSysfsAdapters(const char* szSysClassNet, const std::vector<std::pair<std::string, std::string>>& vIpv4,
                       std::vector<NetworkAdapter>& vOut) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(szSysClassNet, ec);
    if (ec) {
        return false;
    }
    // Collected apart from vOut, which is replaced only once the whole directory has been read.
    std::vector<NetworkAdapter> vFound;
    for (const fs::directory_entry& rEntry : it) {
        const fs::path& rDir = rEntry.path();
        const std::string strName = rDir.filename().string();
        // Entries are normally links to interface directories, which is_directory follows; plain
        // files in the same place, such as bonding_masters, are skipped.
        if (!fs::is_directory(rDir, ec)) {
            continue;
        }
        InterfaceFacts facts;
        facts.nArpType = ReadInt(rDir / "type", 0);
        // Resolves the class link to the real device node, since only that path shows whether the
        // interface lies under /devices/virtual/.
        const std::string strCanonical = fs::weakly_canonical(rDir, ec).string();
        facts.bPhysical =
            fs::exists(rDir / "device", ec) && strCanonical.find("/devices/virtual/") == std::string::npos;
        facts.bWireless = fs::exists(rDir / "wireless", ec) || fs::exists(rDir / "phy80211", ec);
        facts.bTunTap = fs::exists(rDir / "tun_flags", ec);
        const fs::path driver = fs::read_symlink(rDir / "device" / "driver", ec);
        // An interface without a driver link keeps an empty strDriver, and its description leaves
        // the driver out.
        if (!ec) {
            facts.strDriver = driver.filename().string();
        }
        ec.clear();

        NetworkAdapter adapter;
        adapter.strName = strName;
        // A missing or negative index becomes 0 before the cast, so it cannot turn into a huge
        // unsigned value.
        adapter.uIndex = static_cast<uint32_t>(std::max(0, ReadInt(rDir / "ifindex", 0)));
        adapter.uType = AdapterType(facts.nArpType, facts.bWireless);
        adapter.strDescription = Describe(strName, facts);
        adapter.vAddress = ParseHardwareAddress(ReadFirstLine(rDir / "address"));
        for (const auto& rIp : vIpv4) {
            if (rIp.first == strName) {
                adapter.strIpAddress = rIp.second;
                break;
            }
        }
        vFound.push_back(std::move(adapter));
    }
    // Directory order is unspecified; sorting by index and then by name gives the same list for
    // the same interfaces.
    std::sort(vFound.begin(), vFound.end(), [](const NetworkAdapter& a, const NetworkAdapter& b) {
        return a.uIndex != b.uIndex ? a.uIndex < b.uIndex : a.strName < b.strName;
    });
    vOut = std::move(vFound);
    return true;
}

bool ReadSystemAdapters(std::vector<NetworkAdapter>& vOut) {
    std::vector<std::pair<std::string, std::string>> vIpv4;
    ReadIpv4Addresses(vIpv4);
    vOut.clear();
    // The packet entries are used only when the sysfs directory cannot be read. A readable
    // directory without interfaces counts as success, and GetAdaptersInfo then reports
    // kAdaptersNoData.
    if (ReadSysfsAdapters("/sys/class/net", vIpv4, vOut)) {
        return true;
    }
    vOut.clear();
    return ReadPacketAdapters(vIpv4, vOut);
}

// Returns null when the built-in source was in use, so passing the result back restores whatever
// was there before.
AdapterListSource SetAdapterListSource(AdapterListSource pSource) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    AdapterListSource pPrevious = g_pSource;
    g_pSource = pSource;
    return pPrevious;
}

// Callers usually call twice: first with a null buffer to learn the size, then with a buffer that
// large. The source is asked afresh each time, so the second call can again give
// kAdaptersBufferOverflow with a larger size if adapters were added in between.
uint32_t GetAdaptersInfo(IP_ADAPTER_INFO* pBuffer, uint32_t* pSize) {
    if (pSize == nullptr) {
        return kAdaptersInvalidParameter;
    }
    AdapterListSource pSource = nullptr;
    {
        // The pointer is copied under the lock and called after it is released, so a source may
        // itself call SetAdapterListSource without deadlock.
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        pSource = g_pSource != nullptr ? g_pSource : &ReadSystemAdapters;
    }
    std::vector<NetworkAdapter> vAdapters;
    if (!pSource(vAdapters)) {
        return kAdaptersNotSupported;
    }
    if (vAdapters.empty()) {
        return kAdaptersNoData;
    }
    // Computed in 64 bits so that a size too large for *pSize is noticed instead of wrapping.
    const uint64_t uNeeded = static_cast<uint64_t>(vAdapters.size()) * sizeof(IP_ADAPTER_INFO);
    if (uNeeded > UINT32_MAX) {
        return kAdaptersNotSupported;
    }
    if (pBuffer == nullptr || *pSize < uNeeded) {
        *pSize = static_cast<uint32_t>(uNeeded);
        return kAdaptersBufferOverflow;
    }
    for (size_t i = 0; i < vAdapters.size(); ++i) {
        const NetworkAdapter& rAdapter = vAdapters[i];
        IP_ADAPTER_INFO& rInfo = pBuffer[i];
        // Clears the record first, so unused address bytes and the rest of each text field are
        // zero.
        std::memset(&rInfo, 0, sizeof(rInfo));
        // The links point into pBuffer itself, so a copy of the buffer still links to the records
        // of the original.
        rInfo.Next = i + 1 < vAdapters.size() ? &pBuffer[i + 1] : nullptr;
        rInfo.ComboIndex = rAdapter.uIndex;
        rInfo.Index = rAdapter.uIndex;
        rInfo.Type = rAdapter.uType;
        CopyText(rInfo.AdapterName, sizeof(rInfo.AdapterName), rAdapter.strName);
        CopyText(rInfo.Description, sizeof(rInfo.Description), rAdapter.strDescription);
        // The length is limited along with the bytes: a 20-byte hardware address gives
        // AddressLength 8 and its first 8 bytes.
        rInfo.AddressLength =
            static_cast<uint32_t>(std::min<size_t>(rAdapter.vAddress.size(), kMaxAdapterAddressLength));
        std::memcpy(rInfo.Address, rAdapter.vAddress.data(), rInfo.AddressLength);
        CopyText(rInfo.IpAddress, sizeof(rInfo.IpAddress),
                 rAdapter.strIpAddress.empty() ? "0.0.0.0" : rAdapter.strIpAddress);
    }
    return kAdaptersOk;
}

} // namespace plat
