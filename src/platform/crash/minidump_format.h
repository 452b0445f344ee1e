// The records of the minidump file format (header "MDMP", stream directory, the standard streams
// and the Linux streams of the 0x4767 family), declared here with their documented layouts.
#pragma once
#include <cstdint>

namespace plat::md {

// These are the on-disk records of a minidump, laid out so that they can be written straight from
// memory. A Header points to an array of Directory entries, each of which locates one stream by
// size and file offset. Streams and records point to further data, such as names, stacks and
// contexts, through the same kind of 32-bit offset. Packing to 4 bytes and the size checks after
// the records hold the layout fixed, so adding, reordering or widening a field breaks the format.
constexpr uint32_t kSignature = 0x504D444D; // "MDMP"
constexpr uint32_t kVersion = 0xA793;       // low word of Header::dwVersion

enum StreamType : uint32_t {
    kThreadListStream = 3,
    kModuleListStream = 4,
    kMemoryListStream = 5,
    kExceptionStream = 6,
    kSystemInfoStream = 7,
    kMiscInfoStream = 15,
    kLinuxCpuInfo = 0x47670003,
    kLinuxProcStatus = 0x47670004,
    kLinuxLsbRelease = 0x47670005,
    kLinuxCmdLine = 0x47670006,
    kLinuxEnviron = 0x47670007,
    kLinuxAuxv = 0x47670008,
    kLinuxMaps = 0x47670009,
    kLinuxDsoDebug = 0x4767000A,
};

constexpr uint16_t kProcessorArchitectureAmd64 = 9;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr uint32_t kContextAmd64 = 0x00100000;
// Each part carries the architecture bit as well, so the parts can be combined with a plain or:
// all four give 0x0010000F.
constexpr uint32_t kContextAmd64Control = kContextAmd64 | 0x1;
constexpr uint32_t kContextAmd64Integer = kContextAmd64 | 0x2;
constexpr uint32_t kContextAmd64Segments = kContextAmd64 | 0x4;
constexpr uint32_t kContextAmd64FloatingPoint = kContextAmd64 | 0x8;
constexpr uint32_t kCvSignatureElfBuildId = 0x4270454C; // "LEpB" in memory order
constexpr uint32_t kMiscInfoProcessId = 0x1;

#pragma pack(push, 4)

struct Header {
    uint32_t dwSignature;
    uint32_t dwVersion;
    uint32_t dwNumberOfStreams;
    uint32_t dwStreamDirectoryRva;
    uint32_t dwCheckSum;
    uint32_t dwTimeDateStamp;
    uint64_t uFlags;
};
static_assert(sizeof(Header) == 32);

// Size comes before offset here. The offset counts bytes from the start of the file, not from the
// stream, and being 32 bits wide it can reach only the first 4 GiB.
struct LocationDescriptor {
    uint32_t dwDataSize;
    uint32_t dwRva;
};
static_assert(sizeof(LocationDescriptor) == 8);

struct Directory {
    uint32_t dwStreamType;
    LocationDescriptor location;
};
static_assert(sizeof(Directory) == 12);

// The address is 64 bits wide, the size of one range only 32.
struct MemoryDescriptor {
    uint64_t uStartOfMemoryRange;
    LocationDescriptor memory;
};
static_assert(sizeof(MemoryDescriptor) == 16);

// The stack bytes are not stored in the record: the descriptor gives their address in the process
// and their place in the file, and the memory list can refer to the same bytes.
struct Thread {
    uint32_t dwThreadId;
    uint32_t dwSuspendCount;
    uint32_t dwPriorityClass;
    uint32_t dwPriority;
    uint64_t uTeb;
    MemoryDescriptor stack;
    LocationDescriptor threadContext;
};
static_assert(sizeof(Thread) == 48);

struct FixedFileInfo {
    uint32_t adwFields[13];
};
static_assert(sizeof(FixedFileInfo) == 52);

// The packing matters here: versionInfo ends at offset 76 and the two locations at 92, where
// uReserved0 follows at once. With natural alignment it would move to 96 and the record would grow
// from 108 to 112 bytes.
struct Module {
    uint64_t uBaseOfImage;
    uint32_t dwSizeOfImage;
    uint32_t dwCheckSum;
    uint32_t dwTimeDateStamp;
    uint32_t dwModuleNameRva;
    FixedFileInfo versionInfo;
    LocationDescriptor cvRecord;
    LocationDescriptor miscRecord;
    uint64_t uReserved0;
    uint64_t uReserved1;
};
static_assert(sizeof(Module) == 108);

struct Exception {
    uint32_t dwExceptionCode;
    uint32_t dwExceptionFlags;
    uint64_t uExceptionRecord;
    uint64_t uExceptionAddress;
    uint32_t dwNumberParameters;
    uint32_t dwUnusedAlignment;
    uint64_t auExceptionInformation[15];
};
static_assert(sizeof(Exception) == 152);

// threadContext may refer to the very bytes that the thread's own record refers to, so one copy of
// the context is enough.
struct ExceptionStream {
    uint32_t dwThreadId;
    uint32_t dwAlignment;
    Exception exceptionRecord;
    LocationDescriptor threadContext;
};
static_assert(sizeof(ExceptionStream) == 168);

struct SystemInfo {
    uint16_t wProcessorArchitecture;
    uint16_t wProcessorLevel;
    uint16_t wProcessorRevision;
    uint8_t byNumberOfProcessors;
    uint8_t byProductType;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformId;
    uint32_t dwCsdVersionRva;
    uint16_t wSuiteMask;
    uint16_t wReserved2;
    uint32_t adwVendorId[3];
    uint32_t dwVersionInformation;
    uint32_t dwFeatureInformation;
    uint32_t dwAmdExtendedCpuFeatures;
};
static_assert(sizeof(SystemInfo) == 56);

// dwFlags1 tells a reader which of the later fields hold values; a field without its flag is not
// to be read as a real zero.
struct MiscInfo {
    uint32_t dwSizeOfInfo;
    uint32_t dwFlags1;
    uint32_t dwProcessId;
    uint32_t dwProcessCreateTime;
    uint32_t dwProcessUserTime;
    uint32_t dwProcessKernelTime;
};
static_assert(sizeof(MiscInfo) == 24);

// Under the 4-byte packing this adds no padding inside ContextAmd64.
struct Uint128 {
    uint64_t uLow;
    uint64_t uHigh;
};

// The x86-64 CONTEXT record.
struct ContextAmd64 {
    uint64_t auHome[6];
    uint32_t dwContextFlags;
    uint32_t dwMxCsr;
    uint16_t wCs, wDs, wEs, wFs, wGs, wSs;
    uint32_t dwEFlags;
    uint64_t uDr0, uDr1, uDr2, uDr3, uDr6, uDr7;
    uint64_t uRax, uRcx, uRdx, uRbx, uRsp, uRbp, uRsi, uRdi;
    uint64_t uR8, uR9, uR10, uR11, uR12, uR13, uR14, uR15;
    uint64_t uRip;
    // Starts at offset 256 and must stay exactly 512 bytes, since the processor's saved state is
    // copied over it in one piece.
    uint8_t abyFloatSave[512]; // the FXSAVE area
    Uint128 aVectorRegister[26];
    uint64_t uVectorControl;
    uint64_t uDebugControl;
    uint64_t uLastBranchToRip;
    uint64_t uLastBranchFromRip;
    uint64_t uLastExceptionToRip;
    uint64_t uLastExceptionFromRip;
};
static_assert(sizeof(ContextAmd64) == 1232);

#pragma pack(pop)

} // namespace plat::md
