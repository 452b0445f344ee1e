// The machine's network adapters as the IP Helper's GetAdaptersInfo lists them, read from the Linux
// interfaces (/sys/class/net, with getifaddrs for the IPv4 addresses). Linux has no adapter
// descriptions, so each record gets one that says what the interface is, in the words the Windows
// descriptions use ("Loopback", "Virtual", "TAP-", "Tunnel", "Wireless"), for the callers that pick an
// adapter by its description. The source of the list can be replaced (tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Adapter types (IF_TYPE / MIB_IF_TYPE values).
constexpr uint32_t MIB_IF_TYPE_OTHER = 1;
constexpr uint32_t MIB_IF_TYPE_ETHERNET = 6;
constexpr uint32_t MIB_IF_TYPE_PPP = 23;
constexpr uint32_t MIB_IF_TYPE_LOOPBACK = 24;
constexpr uint32_t IF_TYPE_IEEE80211 = 71;
constexpr uint32_t IF_TYPE_TUNNEL = 131;

// GetAdaptersInfo results (Windows error codes).
constexpr uint32_t kAdaptersOk = 0;                // ERROR_SUCCESS
constexpr uint32_t kAdaptersNotSupported = 50;     // ERROR_NOT_SUPPORTED: the list cannot be read
constexpr uint32_t kAdaptersInvalidParameter = 87; // ERROR_INVALID_PARAMETER
constexpr uint32_t kAdaptersBufferOverflow = 111;  // ERROR_BUFFER_OVERFLOW: *pSize says what is needed
constexpr uint32_t kAdaptersNoData = 232;          // ERROR_NO_DATA: no adapter at all

constexpr int kMaxAdapterNameLength = 256;
constexpr int kMaxAdapterDescriptionLength = 128;
constexpr int kMaxAdapterAddressLength = 8;

// One record of the list (IP_ADAPTER_INFO, with only the first IPv4 address of IpAddressList).
struct IP_ADAPTER_INFO {
    IP_ADAPTER_INFO* Next; // the next record, null after the last
    uint32_t ComboIndex;
    char AdapterName[kMaxAdapterNameLength + 4]; // the interface name ("eth0")
    char Description[kMaxAdapterDescriptionLength + 4];
    uint32_t AddressLength; // bytes of Address in use, at most 8
    uint8_t Address[kMaxAdapterAddressLength];
    uint32_t Index;     // the interface index
    uint32_t Type;      // one of the types above
    char IpAddress[16]; // dotted IPv4 text, "0.0.0.0" when it has none
};
static_assert(sizeof(IP_ADAPTER_INFO::Description) == 132);

// Fills pBuffer (*pSize bytes) with the list, records linked through Next. A null buffer or one too
// small gives kAdaptersBufferOverflow with the size needed in *pSize.
uint32_t GetAdaptersInfo(IP_ADAPTER_INFO* pBuffer, uint32_t* pSize);

// An adapter as a source reports it.
struct NetworkAdapter {
    std::string strName;
    std::string strDescription;
    uint32_t uType = MIB_IF_TYPE_OTHER;
    uint32_t uIndex = 0;
    std::vector<uint8_t> vAddress; // the hardware address; longer ones are cut to 8 bytes in the list
    std::string strIpAddress;      // empty when the adapter has no IPv4 address
};

// False when the list cannot be read.
using AdapterListSource = bool (*)(std::vector<NetworkAdapter>& vOut);
// Replaces where GetAdaptersInfo takes its list from; null restores the Linux interfaces. Returns the
// previous source.
AdapterListSource SetAdapterListSource(AdapterListSource pSource);

// The Linux interfaces under szSysClassNet ("/sys/class/net"), sorted by interface index, with the IPv4
// addresses of vIpv4 (pairs of interface name and dotted address; the first one of a name counts).
bool ReadSysfsAdapters(const char* szSysClassNet, const std::vector<std::pair<std::string, std::string>>& vIpv4,
                       std::vector<NetworkAdapter>& vOut);
// What the list holds on this machine (the source GetAdaptersInfo uses unless replaced).
bool ReadSystemAdapters(std::vector<NetworkAdapter>& vOut);

} // namespace plat
