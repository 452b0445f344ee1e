// The adapter list: Linux interfaces read from a made-up sysfs tree, and GetAdaptersInfo's buffer rules
// over a replaced source.
#include "platform/net/adapters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A temporary folder shaped like /sys/class/net: entries are links into a devices tree, as the kernel
// makes them, so the "under /devices/virtual/" rule is exercised too.
class FakeSysfs {
public:
    // mkdtemp replaces the XXXXXX in place, so it gets a writable copy of the template with its
    // own terminating zero.
    FakeSysfs() {
        std::string strTemplate = (fs::temp_directory_path() / "qel_sysfs_XXXXXX").string();
        std::vector<char> vName(strTemplate.begin(), strTemplate.end());
        vName.push_back('\0');
        m_root = mkdtemp(vName.data());
        fs::create_directories(m_root / "class" / "net");
    }
    ~FakeSysfs() {
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of the destructor.
        // remove_all deletes the links themselves and does not follow them.
        fs::remove_all(m_root, ec);
    }
    std::string ClassNet() const { return (m_root / "class" / "net").string(); }

    // An aggregate, so the tests can fill it with designated initializers. The defaults describe a
    // plain virtual interface; a test names only what differs. The texts are held as pointers,
    // which is enough for the literals used here.
    struct Interface {
        const char* szName;
        int nArpType;
        int nIndex;
        const char* szAddress;
        bool bBusDevice = false; // a device link and a node outside /devices/virtual
        const char* szDriver = nullptr;
        bool bWireless = false;
        bool bTunFlags = false;
    };

    // Builds the node first and links it into class/net last. With bBusDevice, eth0 becomes
    // devices/pci0000:00/eth0; without it, lo becomes devices/virtual/net/lo. The reader is given
    // the class/net folder and reaches either place through the link.
    void Add(const Interface& r) {
        const fs::path node = r.bBusDevice ? m_root / "devices" / "pci0000:00" / r.szName
                                           : m_root / "devices" / "virtual" / "net" / r.szName;
        fs::create_directories(node);
        Write(node / "type", std::to_string(r.nArpType));
        Write(node / "ifindex", std::to_string(r.nIndex));
        Write(node / "address", r.szAddress);
        if (r.bBusDevice) {
            fs::create_directories(m_root / "bus" / "dev" / r.szName);
            // This link must exist before the driver link below, which is created through it:
            // node/device/driver really lands in bus/dev/<name>/driver.
            fs::create_directory_symlink(m_root / "bus" / "dev" / r.szName, node / "device");
            if (r.szDriver != nullptr) {
                // An existing folder is no error here, so two interfaces may share a driver. The
                // driver's name appears nowhere but in this folder's name, so a description with
                // "e1000e" in it has to come from the link's target.
                fs::create_directories(m_root / "drivers" / r.szDriver);
                fs::create_directory_symlink(m_root / "drivers" / r.szDriver, node / "device" / "driver");
            }
        }
        // The wireless case has ARP type 1 just like the wired one; the presence of this empty
        // folder marks the difference.
        if (r.bWireless) {
            fs::create_directory(node / "wireless");
        }
        // tap0 and docker0 both have type 1 and no device link. Apart from the name, number and
        // address, this file is what tells them apart.
        if (r.bTunFlags) {
            Write(node / "tun_flags", "0x1002");
        }
        fs::create_directory_symlink(node, m_root / "class" / "net" / r.szName);
    }

private:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the reader opens it. An empty text still leaves a line break in the file, which is what the
    // tun0 and ppp0 addresses look like to the reader.
    static void Write(const fs::path& rPath, const std::string& strText) { std::ofstream(rPath) << strText << "\n"; }
    fs::path m_root;
};

// Gives the first match or null. The pointer leads into the caller's vector, so it holds only
// while that vector lives and is not resized.
const plat::NetworkAdapter* Find(const std::vector<plat::NetworkAdapter>& v, const std::string& strName) {
    for (const plat::NetworkAdapter& r : v) {
        if (r.strName == strName) {
            return &r;
        }
    }
    return nullptr;
}

// Only the text is lowered, so szWord has to be lower-case already or it cannot match a letter.
bool Contains(const std::string& strText, const char* szWord) {
    std::string strLower = strText;
    for (char& c : strLower) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be; hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return strLower.find(szWord) != std::string::npos;
}

// One row of the table: the interface to lay out on disk and what the reader must make of it.
struct SysfsCase {
    const char* szName;
    FakeSysfs::Interface interface;
    uint32_t uType;
    const char* szDescriptionWord; // a lower-case word the description must hold
    // The expected bytes. Their number follows the text, so the four pairs of sit0 give 4 bytes,
    // and an empty or garbled address gives none.
    std::vector<uint8_t> vAddress;
};

class SysfsInterface : public testing::TestWithParam<SysfsCase> {};

// The rows cover both sources of the type. The ARP number decides for 772 (loopback), 512 (PPP),
// 776 and 65534 (tunnels), while the number 1 stays Ethernet unless the wireless folder is there.
// The last row has one bad pair, "zz", followed by two good ones, and still expects no bytes: a
// partly readable address is dropped whole.
const SysfsCase kSysfsCases[] = {
    {.szName = "wired",
     .interface = {.szName = "eth0",
                   .nArpType = 1,
                   .nIndex = 2,
                   .szAddress = "00:1b:21:3a:4f:5e",
                   .bBusDevice = true,
                   .szDriver = "e1000e"},
     .uType = plat::MIB_IF_TYPE_ETHERNET,
     .szDescriptionWord = "ethernet adapter e1000e",
     .vAddress = {0x00, 0x1b, 0x21, 0x3a, 0x4f, 0x5e}},
    {.szName = "wireless",
     .interface = {.szName = "wlan0",
                   .nArpType = 1,
                   .nIndex = 3,
                   .szAddress = "a4:c3:f0:01:02:03",
                   .bBusDevice = true,
                   .szDriver = "iwlwifi",
                   .bWireless = true},
     .uType = plat::IF_TYPE_IEEE80211,
     .szDescriptionWord = "wireless",
     .vAddress = {0xa4, 0xc3, 0xf0, 0x01, 0x02, 0x03}},
    {.szName = "loopback",
     .interface = {.szName = "lo", .nArpType = 772, .nIndex = 1, .szAddress = "00:00:00:00:00:00"},
     .uType = plat::MIB_IF_TYPE_LOOPBACK,
     .szDescriptionWord = "loopback",
     .vAddress = {0, 0, 0, 0, 0, 0}},
    {.szName = "bridge_without_device",
     .interface = {.szName = "docker0", .nArpType = 1, .nIndex = 4, .szAddress = "02:42:ac:11:00:01"},
     .uType = plat::MIB_IF_TYPE_ETHERNET,
     .szDescriptionWord = "virtual",
     .vAddress = {0x02, 0x42, 0xac, 0x11, 0x00, 0x01}},
    {.szName = "tap",
     .interface = {.szName = "tap0", .nArpType = 1, .nIndex = 5, .szAddress = "de:ad:be:ef:00:01", .bTunFlags = true},
     .uType = plat::MIB_IF_TYPE_ETHERNET,
     .szDescriptionWord = "tap-",
     .vAddress = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01}},
    {.szName = "tun_vpn",
     .interface = {.szName = "tun0", .nArpType = 65534, .nIndex = 6, .szAddress = "", .bTunFlags = true},
     .uType = plat::IF_TYPE_TUNNEL,
     .szDescriptionWord = "tunnel",
     .vAddress = {}},
    {.szName = "sit_tunnel",
     .interface = {.szName = "sit0", .nArpType = 776, .nIndex = 7, .szAddress = "00:00:00:00"},
     .uType = plat::IF_TYPE_TUNNEL,
     .szDescriptionWord = "tunnel",
     .vAddress = {0, 0, 0, 0}},
    {.szName = "ppp",
     .interface = {.szName = "ppp0", .nArpType = 512, .nIndex = 8, .szAddress = "", .bBusDevice = false},
     .uType = plat::MIB_IF_TYPE_PPP,
     .szDescriptionWord = "virtual",
     .vAddress = {}},
    {.szName = "garbled_address",
     .interface = {.szName = "eth9", .nArpType = 1, .nIndex = 9, .szAddress = "zz:1b:21", .bBusDevice = true},
     .uType = plat::MIB_IF_TYPE_ETHERNET,
     .szDescriptionWord = "ethernet adapter",
     .vAddress = {}},
};

TEST_P(SysfsInterface, TypeDescriptionAndAddress) {
    const SysfsCase& rCase = GetParam();
    FakeSysfs sysfs;
    sysfs.Add(rCase.interface);
    std::vector<plat::NetworkAdapter> vAdapters;
    // The empty second argument is the list of IPv4 addresses, which is why strIpAddress is
    // expected to be empty at the end.
    ASSERT_TRUE(plat::ReadSysfsAdapters(sysfs.ClassNet().c_str(), {}, vAdapters));
    // An assertion, not an expectation: the test must stop here if the list is empty, since
    // element 0 is read next.
    ASSERT_EQ(vAdapters.size(), 1u);
    const plat::NetworkAdapter& r = vAdapters[0];
    EXPECT_EQ(r.strName, rCase.interface.szName);
    EXPECT_EQ(r.uType, rCase.uType);
    EXPECT_EQ(r.uIndex, static_cast<uint32_t>(rCase.interface.nIndex));
    EXPECT_TRUE(Contains(r.strDescription, rCase.szDescriptionWord)) << r.strDescription;
    EXPECT_EQ(r.vAddress, rCase.vAddress);
    EXPECT_TRUE(r.strIpAddress.empty());
}

// The lambda turns szName into the end of the test's name, so the names must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Adapters, SysfsInterface, testing::ValuesIn(kSysfsCases),
                         [](const testing::TestParamInfo<SysfsCase>& rInfo) { return rInfo.param.szName; });

// The counterpart of the table above: a device on a bus must not be described with a word that
// belongs to a virtual kind, or code that filters by such words would drop a real card. "tap-" and
// "tap " carry their separator so that a longer word with "tap" inside does not count.
TEST(Adapters, PhysicalOnesCarryNoWordOfTheVirtualKinds) {
    FakeSysfs sysfs;
    sysfs.Add({.szName = "enp3s0",
               .nArpType = 1,
               .nIndex = 2,
               .szAddress = "00:1b:21:3a:4f:5e",
               .bBusDevice = true,
               .szDriver = "r8169"});
    std::vector<plat::NetworkAdapter> vAdapters;
    ASSERT_TRUE(plat::ReadSysfsAdapters(sysfs.ClassNet().c_str(), {}, vAdapters));
    ASSERT_EQ(vAdapters.size(), 1u);
    for (const char* szWord : {"virtual", "vpn", "tap-", "tap ", "loopback", "tunnel", "pseudo"}) {
        EXPECT_FALSE(Contains(vAdapters[0].strDescription, szWord)) << szWord << " in " << vAdapters[0].strDescription;
    }
}

TEST(Adapters, ListIsInInterfaceIndexOrderWithTheirIpv4Addresses) {
    FakeSysfs sysfs;
    sysfs.Add({.szName = "wlan0",
               .nArpType = 1,
               .nIndex = 3,
               .szAddress = "a4:c3:f0:01:02:03",
               .bBusDevice = true,
               .bWireless = true});
    sysfs.Add({.szName = "lo", .nArpType = 772, .nIndex = 1, .szAddress = "00:00:00:00:00:00"});
    sysfs.Add({.szName = "eth0", .nArpType = 1, .nIndex = 2, .szAddress = "00:1b:21:3a:4f:5e", .bBusDevice = true});
    std::vector<plat::NetworkAdapter> vAdapters;
    ASSERT_TRUE(plat::ReadSysfsAdapters(
        sysfs.ClassNet().c_str(), {{"eth0", "192.168.1.20"}, {"lo", "127.0.0.1"}, {"eth0", "10.0.0.1"}}, vAdapters));
    ASSERT_EQ(vAdapters.size(), 3u);
    EXPECT_EQ(vAdapters[0].strName, "lo");
    EXPECT_EQ(vAdapters[1].strName, "eth0");
    EXPECT_EQ(vAdapters[2].strName, "wlan0");
    EXPECT_EQ(Find(vAdapters, "eth0")->strIpAddress, "192.168.1.20");
    EXPECT_EQ(Find(vAdapters, "lo")->strIpAddress, "127.0.0.1");
    EXPECT_TRUE(Find(vAdapters, "wlan0")->strIpAddress.empty());
}

// A folder that cannot be read gives false, which lets a caller tell it from a folder without
// interfaces.
TEST(Adapters, MissingFolderCannotBeRead) {
    std::vector<plat::NetworkAdapter> vAdapters;
    EXPECT_FALSE(plat::ReadSysfsAdapters("/nonexistent/class/net", {}, vAdapters));
}

// Reads the real system, not a FakeSysfs, so it needs a machine whose loopback is named "lo" and
// has 127.0.0.1.
TEST(Adapters, ThisMachineListsItsLoopback) {
    std::vector<plat::NetworkAdapter> vAdapters;
    ASSERT_TRUE(plat::ReadSystemAdapters(vAdapters));
    const plat::NetworkAdapter* pLoopback = Find(vAdapters, "lo");
    ASSERT_NE(pLoopback, nullptr);
    EXPECT_EQ(pLoopback->uType, plat::MIB_IF_TYPE_LOOPBACK);
    EXPECT_EQ(pLoopback->strIpAddress, "127.0.0.1");
    // The loopback has interface index 1, so it leads the list: the login's fallback that reads the first
    // adapter's name as hexadecimal finds no number in "lo" and leaves the identifier at zero.
    EXPECT_EQ(vAdapters.front().strName, "lo");
}

// ---- GetAdaptersInfo over a replaced source ----------------------------------------------------------

std::vector<plat::NetworkAdapter> g_vScripted;
bool g_bScriptedReadable = true;

// The source is a plain function without an object of its own, so it takes its list and its result
// from the two globals. The list is copied out even when the result is false.
bool ScriptedSource(std::vector<plat::NetworkAdapter>& vOut) {
    vOut = g_vScripted;
    return g_bScriptedReadable;
}

// The source set here is shared by the whole process. SetUp keeps the one it replaces and TearDown
// puts it back, so the scripted list does not reach later tests.
class AdaptersInfo : public testing::Test {
protected:
    void SetUp() override {
        g_bScriptedReadable = true;
        // Filled anew for each test because EmptyAndUnreadableLists changes both globals. The
        // first adapter fits its fields. The second is built to overflow them, with a name of 300
        // characters, a description of 200 and a hardware address of 10 bytes, and it has no IP
        // address.
        g_vScripted = {
            {.strName = "eth0",
             .strDescription = "Ethernet Adapter (eth0)",
             .uType = plat::MIB_IF_TYPE_ETHERNET,
             .uIndex = 2,
             .vAddress = {1, 2, 3, 4, 5, 6},
             .strIpAddress = "10.1.2.3"},
            {.strName = std::string(300, 'n'),
             .strDescription = std::string(200, 'd'),
             .uType = plat::IF_TYPE_IEEE80211,
             .uIndex = 3,
             .vAddress = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
             .strIpAddress = ""},
        };
        m_pPrevious = plat::SetAdapterListSource(&ScriptedSource);
    }
    void TearDown() override { plat::SetAdapterListSource(m_pPrevious); }
    plat::AdapterListSource m_pPrevious = nullptr;
};

// Follows the calling pattern of this interface: ask for the size with no buffer, allocate, then
// call again to fill.
TEST_F(AdaptersInfo, SizeQueryThenFill) {
    uint32_t uSize = 0;
    EXPECT_EQ(plat::GetAdaptersInfo(nullptr, nullptr), plat::kAdaptersInvalidParameter);
    ASSERT_EQ(plat::GetAdaptersInfo(nullptr, &uSize), plat::kAdaptersBufferOverflow);
    // The size is in bytes, not in records: two adapters need two whole structures.
    ASSERT_EQ(uSize, 2 * sizeof(plat::IP_ADAPTER_INFO));
    std::vector<plat::IP_ADAPTER_INFO> vBuffer(2);
    // One byte too few must be refused like no buffer at all, and the needed size is written back:
    // uSmall goes from 2 * sizeof - 1 to 2 * sizeof.
    uint32_t uSmall = uSize - 1;
    EXPECT_EQ(plat::GetAdaptersInfo(vBuffer.data(), &uSmall), plat::kAdaptersBufferOverflow);
    EXPECT_EQ(uSmall, uSize);
    ASSERT_EQ(plat::GetAdaptersInfo(vBuffer.data(), &uSize), plat::kAdaptersOk);

    const plat::IP_ADAPTER_INFO& rFirst = vBuffer[0];
    // The records are chained inside the caller's own buffer, so the Next pointers break if
    // vBuffer is moved or resized.
    EXPECT_EQ(rFirst.Next, &vBuffer[1]);
    EXPECT_STREQ(rFirst.AdapterName, "eth0");
    EXPECT_STREQ(rFirst.Description, "Ethernet Adapter (eth0)");
    EXPECT_EQ(rFirst.Type, plat::MIB_IF_TYPE_ETHERNET);
    EXPECT_EQ(rFirst.Index, 2u);
    EXPECT_EQ(rFirst.AddressLength, 6u);
    // Compares all 8 bytes of the field: the six of the address and two zero bytes after them.
    EXPECT_EQ(std::memcmp(rFirst.Address, "\x01\x02\x03\x04\x05\x06\x00\x00", 8), 0);
    EXPECT_STREQ(rFirst.IpAddress, "10.1.2.3");

    // Long texts are cut and terminated, a long address is cut to 8 bytes, no address reads 0.0.0.0.
    const plat::IP_ADAPTER_INFO& rSecond = vBuffer[1];
    EXPECT_EQ(rSecond.Next, nullptr);
    // A length of exactly one less than the field shows that the cut uses the whole field and
    // still leaves room for the terminating zero.
    EXPECT_EQ(std::strlen(rSecond.AdapterName), sizeof(rSecond.AdapterName) - 1);
    EXPECT_EQ(std::strlen(rSecond.Description), sizeof(rSecond.Description) - 1);
    EXPECT_EQ(rSecond.AddressLength, 8u);
    EXPECT_STREQ(rSecond.IpAddress, "0.0.0.0");
}

TEST_F(AdaptersInfo, EmptyAndUnreadableLists) {
    uint32_t uSize = 0;
    g_vScripted.clear();
    EXPECT_EQ(plat::GetAdaptersInfo(nullptr, &uSize), plat::kAdaptersNoData);
    // The list is still empty from the step before, so this also shows that an unreadable source
    // is reported as such, ahead of "no data". The size stays 0 in both cases.
    g_bScriptedReadable = false;
    EXPECT_EQ(plat::GetAdaptersInfo(nullptr, &uSize), plat::kAdaptersNotSupported);
    EXPECT_EQ(uSize, 0u);
}

} // namespace
