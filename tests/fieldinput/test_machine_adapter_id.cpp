// GetMachineAdapterId over injected adapter lists: which adapter wins, which are left out, and that a
// failure leaves the caller's buffer alone.
#include "fieldinput/machine_adapter_id.h"

#include "platform/net/adapters.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Address = std::vector<uint8_t>;

// State handed to the code under test. It sits in globals because the adapter source is a plain
// function pointer and can't carry a test's data; a test fills it before calling
// GetMachineAdapterId.
std::vector<plat::NetworkAdapter> g_vAdapters;
bool g_bReadable = true;

// Fills vOut even when it reports failure, so the unreadable case shows that the return value is
// heeded and not merely an empty list.
bool InjectedAdapters(std::vector<plat::NetworkAdapter>& vOut) {
    vOut = g_vAdapters;
    return g_bReadable;
}

// Gives every adapter the same strName, so a case can differ only by description, type, address
// and IP text.
plat::NetworkAdapter Adapter(const char* szDescription, uint32_t uType, Address vAddress, const char* szIp) {
    plat::NetworkAdapter adapter;
    adapter.strName = "if";
    adapter.strDescription = szDescription;
    adapter.uType = uType;
    adapter.vAddress = std::move(vAddress);
    adapter.strIpAddress = szIp;
    return adapter;
}

constexpr uint32_t kWired = plat::MIB_IF_TYPE_ETHERNET;
constexpr uint32_t kWireless = plat::IF_TYPE_IEEE80211;

// One adapter list and its outcome. vExpected holds the six address bytes, without the two bytes
// that follow them in the buffer.
struct ChoiceCase {
    const char* szName;
    std::vector<plat::NetworkAdapter> vAdapters;
    bool bFound;
    Address vExpected; // the chosen address when found
};

// This address and the next differ only in the last byte, 0x55 against 0x66, so that byte alone
// decides which is lower.
const Address kUniversalLow = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
const Address kUniversalHigh = {0x00, 0x11, 0x22, 0x33, 0x44, 0x66};
// Bit 0x02 of the first byte marks a locally administered address. It is clear in the other three
// constants.
const Address kLocal = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
const Address kWifi = {0xa4, 0xc3, 0xf0, 0x01, 0x02, 0x03};

// Together the cases fix the ranking: a usable IP first, then a universal address, then the lower
// address. In universal_beats_local the winner starts with 0x9c and the loser with 0x02, so the
// universal rule must come before the numeric one. The two_wired cases swap the list order to show
// that position doesn't matter. In only_unusable_adapters each entry has its own reason to be left
// out, such as its type, an all-zero, broadcast or multicast address, eight address bytes, or a
// word in its description.
const ChoiceCase kChoices[] = {
    {.szName = "vpn_and_wireless_without_ip",
     .vAdapters = {Adapter("Contoso VPN Client Adapter", kWired, kUniversalLow, "10.8.0.2"),
                   Adapter("Wireless Network Adapter (wlan0)", kWireless, kWifi, "")},
     .bFound = true,
     .vExpected = kWifi},
    {.szName = "two_wired_lower_address_wins",
     .vAdapters = {Adapter("Ethernet Adapter (eth1)", kWired, kUniversalHigh, "192.168.0.3"),
                   Adapter("Ethernet Adapter (eth0)", kWired, kUniversalLow, "192.168.0.2")},
     .bFound = true,
     .vExpected = kUniversalLow},
    {.szName = "two_wired_lower_address_wins_first",
     .vAdapters = {Adapter("Ethernet Adapter (eth0)", kWired, kUniversalLow, "192.168.0.2"),
                   Adapter("Ethernet Adapter (eth1)", kWired, kUniversalHigh, "192.168.0.3")},
     .bFound = true,
     .vExpected = kUniversalLow},
    {.szName = "hyper_v_in_any_case_left_out",
     .vAdapters = {Adapter("Microsoft HYPER-v Network Adapter", kWired, kUniversalLow, "172.16.0.1"),
                   Adapter("Ethernet Adapter (eth0)", kWired, kUniversalHigh, "")},
     .bFound = true,
     .vExpected = kUniversalHigh},
    {.szName = "universal_beats_local",
     .vAdapters = {Adapter("Ethernet Adapter (eth0)", kWired, kLocal, "10.0.0.5"),
                   Adapter("Ethernet Adapter (eth1)", kWired, {0x9c, 0, 0, 0, 0, 1}, "10.0.0.6")},
     .bFound = true,
     .vExpected = {0x9c, 0, 0, 0, 0, 1}},
    {.szName = "ip_beats_universal",
     .vAdapters = {Adapter("Ethernet Adapter (eth0)", kWired, kUniversalLow, ""),
                   Adapter("Ethernet Adapter (eth1)", kWired, kLocal, "10.0.0.5")},
     .bFound = true,
     .vExpected = kLocal},
    {.szName = "zero_ip_counts_as_none",
     .vAdapters = {Adapter("Ethernet Adapter (eth0)", kWired, kLocal, "0.0.0.0"),
                   Adapter("Ethernet Adapter (eth1)", kWired, kUniversalHigh, "")},
     .bFound = true,
     .vExpected = kUniversalHigh},
    {.szName = "only_unusable_adapters",
     .vAdapters = {Adapter("Software Loopback Interface (lo)", plat::MIB_IF_TYPE_LOOPBACK, {0, 0, 0, 0, 0, 1},
                           "127.0.0.1"),
                   Adapter("Ethernet Adapter (eth0)", kWired, {0, 0, 0, 0, 0, 0}, "10.0.0.1"),
                   Adapter("Ethernet Adapter (eth1)", kWired, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "10.0.0.2"),
                   Adapter("Ethernet Adapter (eth2)", kWired, {0x01, 0x00, 0x5e, 0, 0, 1}, "10.0.0.3"),
                   Adapter("Ethernet Adapter (eth3)", kWired, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, ""),
                   Adapter("PPP adapter", plat::MIB_IF_TYPE_PPP, kUniversalLow, "10.0.0.4"),
                   Adapter("TAP-Linux Adapter (tap0)", kWired, kUniversalLow, "10.0.0.5"),
                   Adapter("Virtual Network Adapter (docker0)", kWired, kUniversalLow, "172.17.0.1"),
                   Adapter("Tunnel Adapter (tun0)", plat::IF_TYPE_TUNNEL, kUniversalLow, "10.9.0.1")},
     .bFound = false,
     .vExpected = {}},
    {.szName = "no_adapters", .vAdapters = {}, .bFound = false, .vExpected = {}},
};

// Serves the parameterised test and the two TEST_F tests below. Those have no parameter, so they
// must not call GetParam.
class MachineAdapterId : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override {
        // The unreadable test leaves this false, so it is set again before each test.
        g_bReadable = true;
        // Keeps the source that was installed before, so that TearDown can put it back for tests
        // elsewhere in the same program.
        m_pPrevious = plat::SetAdapterListSource(&InjectedAdapters);
    }
    void TearDown() override { plat::SetAdapterListSource(m_pPrevious); }
    plat::AdapterListSource m_pPrevious = nullptr;
};

TEST_P(MachineAdapterId, ChoosesThePreferredPhysicalAdapter) {
    g_vAdapters = GetParam().vAdapters;
    std::array<uint8_t, 8> aBuffer;
    // A non-zero filler makes both outcomes visible: untouched bytes stay 0xAA, and the two
    // trailing bytes must really be written to become 0.
    aBuffer.fill(0xAA);
    ASSERT_EQ(GetMachineAdapterId(aBuffer.data()), GetParam().bFound);
    if (!GetParam().bFound) {
        for (uint8_t by : aBuffer) {
            EXPECT_EQ(by, 0xAA);
        }
        return;
    }
    // On success the id is eight bytes long: the six address bytes in order, then two zeros.
    EXPECT_EQ(Address(aBuffer.begin(), aBuffer.begin() + 6), GetParam().vExpected);
    EXPECT_EQ(aBuffer[6], 0);
    EXPECT_EQ(aBuffer[7], 0);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(MachineAdapterId, MachineAdapterId, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& rInfo) { return rInfo.param.szName; });

TEST_F(MachineAdapterId, UnreadableListLeavesTheBufferAlone) {
    // This adapter would be chosen from a readable list, so the false result can only come from
    // the failing source.
    g_vAdapters = {Adapter("Ethernet Adapter (eth0)", kWired, kUniversalLow, "10.0.0.1")};
    g_bReadable = false;
    std::array<uint8_t, 8> aBuffer;
    aBuffer.fill(0x5A);
    EXPECT_FALSE(GetMachineAdapterId(aBuffer.data()));
    for (uint8_t by : aBuffer) {
        EXPECT_EQ(by, 0x5A);
    }
    // The source still fails here, so this passes null on the failure path.
    EXPECT_FALSE(GetMachineAdapterId(nullptr));
}

TEST_F(MachineAdapterId, DescriptionWordsAreFoundAnywhereInTheDescription) {
    for (const char* szDescription : {"Intel Virtual Function", "OpenVPN Data Channel Offload", "npcap Loopback",
                                      "Teredo Tunneling Pseudo-Interface", "Bluetooth Device (PAN)",
                                      "WAN Miniport (IP)", "vEthernet (Default Switch)", "VirtualBox Host-Only",
                                      "VMware Network Adapter VMnet8", "isatap.example", "TAP adapter"}) {
        // Type, address and IP match an adapter that wins in the cases above, so only the
        // description can cause the refusal.
        g_vAdapters = {Adapter(szDescription, kWired, kUniversalLow, "10.0.0.1")};
        uint8_t abyBuffer[8] = {};
        EXPECT_FALSE(GetMachineAdapterId(abyBuffer)) << szDescription;
    }
}

} // namespace
