// The minidump writer: streams appended with pwrite at a running offset, the directory written
// last; no heap, no stdio, memory copied through reads that fail instead of faulting. The other
// threads are held still by a helper child (thread_capture.h) while their stacks are copied.
#include "platform/crash/minidump.h"

#include "platform/crash/elf_image.h"
#include "platform/crash/fault.h"
#include "platform/crash/minidump_format.h"
#include "platform/crash/proc_maps.h"
#include "platform/crash/safe_text.h"
#include "platform/crash/thread_capture.h"

#include <atomic>
#include <cerrno>
#include <cpuid.h>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <asm/prctl.h>
#endif

namespace plat {
namespace {

// WriteMinidump builds the dump front to back: it reserves room for the header and directory,
// appends each stream through DumpFile, and notes its place in StreamDirectory. Records that refer
// to other data are written after that data, because its file offset is known only once it is
// appended. Large buffers are static rather than on the small signal stack, so only one dump may
// be written at a time. The other threads stay stopped only while contexts, stacks and code are
// copied. A failed write is remembered in DumpFile and becomes the function's result.
constexpr int kMaxStreams = 16;
constexpr int kMaxModules = 512;
constexpr uint64_t kMaxStackBytes = 256 * 1024;
// The x86-64 System V ABI lets a function use 128 bytes below the stack pointer without moving it,
// so live data may lie there.
constexpr uint64_t kRedZone = 128;
constexpr uint64_t kCodeAround = 128;
constexpr size_t kBuildIdCapacity = 64;

// Stays 1 unless PrepareMinidump has run before the fault.
std::atomic<int> g_nProcessorCount{1};

// Keeps the running end of the file and one failure flag. After the first failed write nothing
// more is written, but offsets go on advancing, so callers need not check each step and ask Ok
// once at the end. The descriptor is borrowed: closing it is the caller's task.
class DumpFile {
public:
    explicit DumpFile(int nFd) : m_nFd(nFd) {}

    uint32_t Offset() const { return m_uOffset; }
    bool Ok() const { return m_bOk; }

    // Returns the offset at which the data starts, which is what the format's records store.
    // Alignment is up to the caller, who calls Align first where the record needs it.
    uint32_t Append(const void* pData, size_t uSize) {
        uint32_t uRva = m_uOffset;
        WriteAt(uRva, pData, uSize);
        m_uOffset += static_cast<uint32_t>(uSize);
        return uRva;
    }
    void Align(uint32_t uTo) {
        static const uint8_t kZeros[16] = {};
        // At offset 1234 with uTo 16 the remainder is 2, so 14 zero bytes bring it to 1248. The
        // outer remainder makes the padding 0 when already aligned. uTo must not exceed the 16
        // bytes of kZeros.
        uint32_t uPad = (uTo - m_uOffset % uTo) % uTo;
        Append(kZeros, uPad);
    }
    // Copies process memory; unreadable pieces become zeros, so the layout stays as announced.
    uint32_t AppendMemory(uint64_t uAddress, uint64_t uSize) {
        // Static to spare the signal stack. A range of 40000 bytes goes through it as 16384, 16384
        // and 7232.
        static uint8_t s_aChunk[16384];
        uint32_t uRva = m_uOffset;
        while (uSize > 0) {
            size_t uTake = uSize < sizeof(s_aChunk) ? static_cast<size_t>(uSize) : sizeof(s_aChunk);
            // The result is not tested: the chunk is appended either way, so the range always
            // takes exactly uSize bytes and the descriptor built from that size stays right.
            SafeReadMemory(uAddress, s_aChunk, uTake);
            Append(s_aChunk, uTake);
            uAddress += uTake;
            uSize -= uTake;
        }
        return uRva;
    }
    // Writes at a fixed place without moving the running offset, which is how the reserved space
    // at the front is filled in at the end.
    void WriteAt(uint32_t uRva, const void* pData, size_t uSize) {
        const char* p = static_cast<const char*>(pData);
        off_t nAt = uRva;
        while (uSize > 0 && m_bOk) {
            // pwrite may take only part of the data, so the loop continues with the rest from
            // where it stopped.
            ssize_t n = pwrite(m_nFd, p, uSize, nAt);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero progress counts as failure too; otherwise the loop could spin forever inside
            // the handler.
            if (n <= 0) {
                m_bOk = false;
                break;
            }
            p += n;
            nAt += n;
            uSize -= static_cast<size_t>(n);
        }
    }

private:
    int m_nFd;
    uint32_t m_uOffset = 0;
    bool m_bOk = true;
};

// Collects where each stream went until the directory can be written. The fixed capacity equals
// the room reserved in the file, so the entries cannot run into the first stream; entries beyond
// it are dropped.
class StreamDirectory {
public:
    void Add(uint32_t dwType, uint32_t dwRva, uint32_t dwSize) {
        if (m_nCount < kMaxStreams) {
            // The arguments come as offset, then size, while the location record stores size
            // first.
            m_aEntries[m_nCount++] = md::Directory{dwType, {dwSize, dwRva}};
        }
    }
    int Count() const { return m_nCount; }
    const md::Directory* Entries() const { return m_aEntries; }

private:
    md::Directory m_aEntries[kMaxStreams] = {};
    int m_nCount = 0;
};

// A MINIDUMP_STRING: byte length, UTF-16 units from UTF-8 text, a zero unit.
uint32_t AppendString(DumpFile& rFile, const char* szUtf8) {
    static uint16_t s_aUnits[2048];
    uint32_t uUnits = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(szUtf8);
    // One character may need two units, so a round starts only while at least two are free.
    while (*p != 0 && uUnits + 2 < sizeof(s_aUnits) / sizeof(s_aUnits[0])) {
        uint32_t uCode = 0xFFFD;
        int nMore = 0;
        if (*p < 0x80) {
            uCode = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            uCode = *p & 0x1Fu;
            nMore = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            uCode = *p & 0x0Fu;
            nMore = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            uCode = *p & 0x07u;
            nMore = 3;
        }
        ++p;
        for (int i = 0; i < nMore; ++i) {
            // The terminating zero is not a continuation byte either, so a sequence cut off by the
            // end of the text stops here instead of reading past it. The byte that does not fit is
            // not consumed and is decoded as the start of the next character.
            if ((*p & 0xC0) != 0x80) {
                uCode = 0xFFFD;
                break;
            }
            uCode = (uCode << 6) | (*p++ & 0x3Fu);
        }
        if (uCode >= 0x10000 && uCode <= 0x10FFFF) {
            // U+1F600 becomes 0xF600 after the subtraction; its upper bits 0x3D give 0xD83D and
            // its lower ten bits 0x200 give 0xDE00.
            uCode -= 0x10000;
            s_aUnits[uUnits++] = static_cast<uint16_t>(0xD800 + (uCode >> 10));
            s_aUnits[uUnits++] = static_cast<uint16_t>(0xDC00 + (uCode & 0x3FF));
        } else {
            s_aUnits[uUnits++] = static_cast<uint16_t>(uCode > 0xFFFF ? 0xFFFD : uCode);
        }
    }
    rFile.Align(4);
    // The length counts bytes and leaves out the closing zero unit: "ab" stores 4, then 4 bytes of
    // text, then 2 zero bytes.
    uint32_t uBytes = uUnits * 2;
    uint32_t uRva = rFile.Append(&uBytes, sizeof(uBytes));
    rFile.Append(s_aUnits, uBytes);
    const uint16_t wZero = 0;
    rFile.Append(&wZero, sizeof(wZero));
    return uRva;
}

// A whole /proc file as one stream.
void AppendProcFile(DumpFile& rFile, StreamDirectory& rDirectory, uint32_t dwType, const char* szPath) {
    static char s_aBuffer[64 * 1024];
    int nFd = open(szPath, O_RDONLY | O_CLOEXEC);
    if (nFd < 0) {
        return;
    }
    size_t uSize = 0;
    // Files in /proc are generated as they are read and do not announce a usable size, so reading
    // goes on until the end or a full buffer.
    while (uSize < sizeof(s_aBuffer)) {
        ssize_t n = read(nFd, s_aBuffer + uSize, sizeof(s_aBuffer) - uSize);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        uSize += static_cast<size_t>(n);
    }
    close(nFd);
    rFile.Align(4);
    uint32_t uRva = rFile.Append(s_aBuffer, uSize);
    rDirectory.Add(dwType, uRva, static_cast<uint32_t>(uSize));
}

// Moves the caller's pointer past the digits and one dot, so repeated calls yield successive
// parts. "6.8.0-45" gives 6, 8 and 0 and stops at the dash; a missing part gives 0.
uint32_t ParseVersionPart(const char*& p) {
    uint32_t u = 0;
    while (*p >= '0' && *p <= '9') {
        u = u * 10 + static_cast<uint32_t>(*p++ - '0');
    }
    if (*p == '.') {
        ++p;
    }
    return u;
}

void AppendSystemInfo(DumpFile& rFile, StreamDirectory& rDirectory) {
    md::SystemInfo info{};
    info.wProcessorArchitecture = md::kProcessorArchitectureAmd64;
    // The field is a single byte, so larger counts are held at 255 instead of wrapping.
    info.byNumberOfProcessors = static_cast<uint8_t>(g_nProcessorCount.load() > 255 ? 255 : g_nProcessorCount.load());
    info.dwPlatformId = md::kPlatformLinux;
#if defined(__x86_64__)
    unsigned uA = 0, uB = 0, uC = 0, uD = 0;
    if (__get_cpuid(0, &uA, &uB, &uC, &uD) != 0) {
        // The vendor text reads in the register order EBX, EDX, ECX, not in alphabetical order.
        info.adwVendorId[0] = uB;
        info.adwVendorId[1] = uD;
        info.adwVendorId[2] = uC;
    }
    if (__get_cpuid(1, &uA, &uB, &uC, &uD) != 0) {
        info.dwVersionInformation = uA;
        info.dwFeatureInformation = uD;
        uint32_t uFamily = (uA >> 8) & 0xF;
        uint32_t uModel = (uA >> 4) & 0xF;
        // The extended family is added only when the base family is 0xF, and the extended model
        // counts only for family 6 or from 0xF up. Signature 0x000906EA has family 6, model 0xE,
        // extended model 9 and stepping 0xA, which makes model 0x9E and revision 0x9E0A.
        if (uFamily == 0xF) {
            uFamily += (uA >> 20) & 0xFF;
        }
        if (uFamily == 0x6 || uFamily >= 0xF) {
            uModel += ((uA >> 16) & 0xF) << 4;
        }
        info.wProcessorLevel = static_cast<uint16_t>(uFamily);
        info.wProcessorRevision = static_cast<uint16_t>((uModel << 8) | (uA & 0xF));
    }
    if (__get_cpuid(0x80000001, &uA, &uB, &uC, &uD) != 0) {
        info.dwAmdExtendedCpuFeatures = uB;
    }
#endif
    utsname name{};
    char aDescription[512];
    SafeText description(aDescription, sizeof(aDescription));
    if (uname(&name) == 0) {
        const char* p = name.release;
        // The order of these three calls matters, since each continues where the one before
        // stopped.
        info.dwMajorVersion = ParseVersionPart(p);
        info.dwMinorVersion = ParseVersionPart(p);
        info.dwBuildNumber = ParseVersionPart(p);
        description.Str(name.sysname)
            .Char(' ')
            .Str(name.release)
            .Char(' ')
            .Str(name.version)
            .Char(' ')
            .Str(name.machine);
    }
    // The text has to go in before the record, which holds its offset.
    info.dwCsdVersionRva = AppendString(rFile, description.c_str());
    rFile.Align(4);
    uint32_t uRva = rFile.Append(&info, sizeof(info));
    rDirectory.Add(md::kSystemInfoStream, uRva, sizeof(info));
}

void AppendMiscInfo(DumpFile& rFile, StreamDirectory& rDirectory) {
    md::MiscInfo info{};
    info.dwSizeOfInfo = sizeof(info);
    // Announces the process id alone; the time fields stay zero and are not marked as present.
    info.dwFlags1 = md::kMiscInfoProcessId;
    info.dwProcessId = static_cast<uint32_t>(getpid());
    rFile.Align(4);
    uint32_t uRva = rFile.Append(&info, sizeof(info));
    rDirectory.Add(md::kMiscInfoStream, uRva, sizeof(info));
}

// Translates the registers saved when the signal arrived, which are those of the faulting code and
// not of this handler. Without a context the record stays all zero, its flags included, so it
// claims to hold no registers.
void FillContext(const FaultRecord& rRecord, md::ContextAmd64* pContext) {
    *pContext = md::ContextAmd64{};
#if defined(__x86_64__)
    if (rRecord.pContext == nullptr) {
        return;
    }
    const auto* pUc = static_cast<const ucontext_t*>(rRecord.pContext);
    const greg_t* g = pUc->uc_mcontext.gregs;
    auto U = [&](int n) { return static_cast<uint64_t>(g[n]); };
    pContext->dwContextFlags = md::kContextAmd64Control | md::kContextAmd64Integer | md::kContextAmd64Segments |
                               md::kContextAmd64FloatingPoint;
    // The kernel packs four 16-bit selectors into this one slot, from the low end CS, GS, FS and
    // SS. DS and ES are not among them and stay 0.
    uint64_t uSegments = U(REG_CSGSFS);
    pContext->wCs = static_cast<uint16_t>(uSegments);
    pContext->wGs = static_cast<uint16_t>(uSegments >> 16);
    pContext->wFs = static_cast<uint16_t>(uSegments >> 32);
    pContext->wSs = static_cast<uint16_t>(uSegments >> 48);
    pContext->dwEFlags = static_cast<uint32_t>(U(REG_EFL));
    pContext->uRax = U(REG_RAX);
    pContext->uRcx = U(REG_RCX);
    pContext->uRdx = U(REG_RDX);
    pContext->uRbx = U(REG_RBX);
    pContext->uRsp = U(REG_RSP);
    pContext->uRbp = U(REG_RBP);
    pContext->uRsi = U(REG_RSI);
    pContext->uRdi = U(REG_RDI);
    pContext->uR8 = U(REG_R8);
    pContext->uR9 = U(REG_R9);
    pContext->uR10 = U(REG_R10);
    pContext->uR11 = U(REG_R11);
    pContext->uR12 = U(REG_R12);
    pContext->uR13 = U(REG_R13);
    pContext->uR14 = U(REG_R14);
    pContext->uR15 = U(REG_R15);
    pContext->uRip = U(REG_RIP);
    // The pointer may be null when no floating-point state was saved. The size check at compile
    // time guards the raw copy against a layout change on either side.
    if (pUc->uc_mcontext.fpregs != nullptr) {
        static_assert(sizeof(*pUc->uc_mcontext.fpregs) == sizeof(pContext->abyFloatSave));
        memcpy(pContext->abyFloatSave, pUc->uc_mcontext.fpregs, sizeof(pContext->abyFloatSave));
        pContext->dwMxCsr = pUc->uc_mcontext.fpregs->mxcsr;
    }
#else
    (void)rRecord;
#endif
}

// The context of a thread another process stopped: its registers as ptrace reads them.
void FillContextFromRegisters(const CapturedThread& rThread, md::ContextAmd64* pContext) {
    *pContext = md::ContextAmd64{};
#if defined(__x86_64__)
    // Unlike the signal context, ptrace delivers every segment register in a field of its own, so
    // DS and ES are filled here as well.
    const user_regs_struct& r = rThread.regs;
    pContext->dwContextFlags = md::kContextAmd64Control | md::kContextAmd64Integer | md::kContextAmd64Segments |
                               md::kContextAmd64FloatingPoint;
    pContext->wCs = static_cast<uint16_t>(r.cs);
    pContext->wDs = static_cast<uint16_t>(r.ds);
    pContext->wEs = static_cast<uint16_t>(r.es);
    pContext->wFs = static_cast<uint16_t>(r.fs);
    pContext->wGs = static_cast<uint16_t>(r.gs);
    pContext->wSs = static_cast<uint16_t>(r.ss);
    pContext->dwEFlags = static_cast<uint32_t>(r.eflags);
    pContext->uRax = r.rax;
    pContext->uRcx = r.rcx;
    pContext->uRdx = r.rdx;
    pContext->uRbx = r.rbx;
    pContext->uRsp = r.rsp;
    pContext->uRbp = r.rbp;
    pContext->uRsi = r.rsi;
    pContext->uRdi = r.rdi;
    pContext->uR8 = r.r8;
    pContext->uR9 = r.r9;
    pContext->uR10 = r.r10;
    pContext->uR11 = r.r11;
    pContext->uR12 = r.r12;
    pContext->uR13 = r.r13;
    pContext->uR14 = r.r14;
    pContext->uR15 = r.r15;
    pContext->uRip = r.rip;
    static_assert(sizeof(rThread.fpregs) == sizeof(pContext->abyFloatSave));
    memcpy(pContext->abyFloatSave, &rThread.fpregs, sizeof(pContext->abyFloatSave));
    pContext->dwMxCsr = rThread.fpregs.mxcsr;
#else
    (void)rThread;
#endif
}

// The stack from just below the pointer (the red zone) to the top of its mapping, at most 256 KiB.
void StackRange(const ProcMaps& rMaps, uint64_t uStackPointer, uint64_t* puLow, uint64_t* puSize) {
    *puLow = 0;
    *puSize = 0;
    // Starts below the pointer so that the red zone is included; the test keeps a pointer of 128
    // or less from wrapping round.
    uint64_t uLow = uStackPointer > kRedZone ? uStackPointer - kRedZone : uStackPointer;
    int n = rMaps.Find(uLow);
    // The lower address may fall into an unmapped or unreadable area although the pointer itself
    // is good, so the pointer is looked up by itself before the search moves upwards.
    if (n < 0 || !rMaps.At(n).bRead) {
        n = rMaps.Find(uStackPointer);
        if (n < 0 || !rMaps.At(n).bRead) {
            // Ran off the stack: keep what is above the pointer.
            n = rMaps.FindAbove(uStackPointer);
            if (n < 0) {
                // Low and size are still 0, so the thread is recorded with an empty stack.
                return;
            }
        }
        // Never start below the mapping that was found. With the pointer at 0x70000040 and a
        // mapping from 0x70000000, the first guess 0x6FFFFFC0 is raised to 0x70000000.
        uLow = uLow > rMaps.At(n).uStart ? uLow : rMaps.At(n).uStart;
    }
    uint64_t uHigh = rMaps.At(n).uEnd;
    // The cut is made at the high end: the part next to the pointer holds the innermost frames.
    if (uHigh - uLow > kMaxStackBytes) {
        uHigh = uLow + kMaxStackBytes;
    }
    *puLow = uLow;
    *puSize = uHigh - uLow;
}

// nEntry is an index into the memory map and holds only as long as the map is not read again.
struct ModuleSpan {
    uint64_t uBase;
    uint64_t uEnd;
    int nEntry;
};

// Joins the several mappings of one file into one span per loaded image. pSpans must have room for
// kMaxModules entries; images beyond that are left out.
int CollectModules(const ProcMaps& rMaps, ModuleSpan* pSpans) {
    int nCount = 0;
    for (int i = 0; i < rMaps.Count() && nCount < kMaxModules; ++i) {
        const MapEntry& e = rMaps.At(i);
        // A module starts where a file with an absolute path is mapped readably from offset 0 and
        // begins with an ELF header. The cheap tests come first, so memory is read only for likely
        // candidates, and data files mapped from their start are ruled out by the header.
        if (e.uOffset != 0 || !e.bRead || e.uPathEnd == e.uPathStart || rMaps.Text()[e.uPathStart] != '/' ||
            !IsMappedElfImage(e.uStart)) {
            continue;
        }
        ModuleSpan span{e.uStart, e.uEnd, i};
        size_t uPathLength = e.uPathEnd - e.uPathStart;
        for (int j = i + 1; j < rMaps.Count(); ++j) {
            const MapEntry& f = rMaps.At(j);
            // Inode and path must both agree. Paths are compared by length and bytes because they
            // are slices of the map's text, not separate strings.
            bool bSame = f.uInode == e.uInode && f.uPathEnd - f.uPathStart == uPathLength &&
                         memcmp(rMaps.Text() + f.uPathStart, rMaps.Text() + e.uPathStart, uPathLength) == 0;
            // Offset 0 of the same file means that a second mapping of the image begins. For
            // mappings 0x1000-0x2000 at offset 0 and 0x2000-0x5000 at offset 0x1000, followed by
            // anonymous memory, the span is 0x1000-0x5000.
            if (!bSame || f.uOffset == 0) {
                break;
            }
            span.uEnd = f.uEnd;
        }
        pSpans[nCount++] = span;
    }
    return nCount;
}

// Works in two passes: names and build ids are appended module by module while the records are
// completed in memory, then the count and all records follow in one unbroken block, as the list
// stream requires.
void AppendModules(DumpFile& rFile, StreamDirectory& rDirectory, const ProcMaps& rMaps) {
    static ModuleSpan s_aSpans[kMaxModules];
    static md::Module s_aModules[kMaxModules];
    int nCount = CollectModules(rMaps, s_aSpans);
    for (int i = 0; i < nCount; ++i) {
        md::Module& m = s_aModules[i];
        m = md::Module{};
        m.uBaseOfImage = s_aSpans[i].uBase;
        uint64_t uSize = s_aSpans[i].uEnd - s_aSpans[i].uBase;
        // The field has 32 bits, so a larger span is held at the maximum instead of wrapping to a
        // small size.
        m.dwSizeOfImage = static_cast<uint32_t>(uSize > UINT32_MAX ? UINT32_MAX : uSize);
        char szPath[kFaultModulePathSize];
        rMaps.CopyPath(s_aSpans[i].nEntry, szPath, sizeof(szPath));
        m.dwModuleNameRva = AppendString(rFile, szPath);
        // The signature and the id are stored back to back, so a 20-byte build id makes a record
        // of 24 bytes. Without an id the location stays zero, which means no record.
        uint8_t aCv[4 + kBuildIdCapacity];
        size_t uBuildId = ReadMappedBuildId(rMaps, s_aSpans[i].uBase, aCv + 4, kBuildIdCapacity);
        if (uBuildId > 0) {
            uint32_t dwSignature = md::kCvSignatureElfBuildId;
            memcpy(aCv, &dwSignature, 4);
            rFile.Align(4);
            m.cvRecord.dwDataSize = static_cast<uint32_t>(4 + uBuildId);
            m.cvRecord.dwRva = rFile.Append(aCv, 4 + uBuildId);
        }
    }
    rFile.Align(4);
    uint32_t dwCount = static_cast<uint32_t>(nCount);
    uint32_t uRva = rFile.Append(&dwCount, sizeof(dwCount));
    rFile.Append(s_aModules, sizeof(md::Module) * static_cast<size_t>(nCount));
    rDirectory.Add(md::kModuleListStream, uRva, static_cast<uint32_t>(4 + sizeof(md::Module) * nCount));
}

// Asks the kernel for the FS base of the calling thread. This describes the faulting thread only
// because the dump is written on it, inside its own signal handler; for other threads the captured
// registers are used.
uint64_t ThreadPointer() {
#if defined(__x86_64__)
    unsigned long uBase = 0;
    if (syscall(SYS_arch_prctl, ARCH_GET_FS, &uBase) == 0) {
        return uBase;
    }
#endif
    return 0;
}

} // namespace

void PrepareMinidump() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    g_nProcessorCount = n > 0 ? static_cast<int>(n) : 1;
}

bool WriteMinidump(const char* szPath, const FaultRecord& rRecord, uint32_t dwThreadTimeoutMs) {
#if !defined(__x86_64__)
    (void)szPath;
    (void)rRecord;
    (void)dwThreadTimeoutMs;
    return false;
#else
    int nFd = SafeCreateReplace(szPath);
    if (nFd < 0) {
        return false;
    }
    DumpFile file(nFd);
    static StreamDirectory s_directory;
    // Clears what an earlier dump may have left in the static object.
    s_directory = StreamDirectory{};
    StreamDirectory& rDirectory = s_directory;
    // Header and directory come first in the file and are written last.
    static const uint8_t kZeros[sizeof(md::Header) + kMaxStreams * sizeof(md::Directory)] = {};
    // Takes 32 + 16 * 12 = 224 bytes, so the first stream data begins at offset 224 however many
    // streams are added.
    file.Append(kZeros, sizeof(kZeros));

    ProcMaps& rMaps = SharedFaultMaps();
    // A map that is already filled is used as it is, which keeps the dump in step with the fault
    // record; only an empty one is read here.
    if (rMaps.Count() == 0) {
        rMaps.Read();
    }
    AppendSystemInfo(file, rDirectory);
    AppendMiscInfo(file, rDirectory);

    // The other threads stop before anything of theirs is read; the faulting one waits in this handler.
    static ThreadCapture s_capture;
    s_capture.Begin(rRecord.nThreadId, dwThreadTimeoutMs);
    const int nOthers = s_capture.Count();

    static md::Thread s_aThreads[ThreadCapture::kMaxThreads + 1];
    // Two more than the captured threads: one for the faulting thread's stack and one for the code
    // around the fault.
    static md::MemoryDescriptor s_aRanges[ThreadCapture::kMaxThreads + 2];
    static md::ContextAmd64 s_context;
    uint32_t dwRanges = 0;
    // Index 0 is the faulting thread and i - 1 is the place among the captured ones. With no
    // captured threads the loop still runs once.
    for (int i = 0; i <= nOthers; ++i) {
        // The faulting thread first, from the signal's context; then the stopped ones.
        md::Thread& rThread = s_aThreads[i];
        rThread = md::Thread{};
        uint64_t uStackPointer = rRecord.uStackPointer;
        if (i == 0) {
            FillContext(rRecord, &s_context);
            rThread.dwThreadId = static_cast<uint32_t>(rRecord.nThreadId);
            rThread.uTeb = ThreadPointer();
        } else {
            const CapturedThread& rCaptured = s_capture.At(i - 1);
            FillContextFromRegisters(rCaptured, &s_context);
            rThread.dwThreadId = static_cast<uint32_t>(rCaptured.nThreadId);
#if defined(__x86_64__)
            rThread.uTeb = rCaptured.regs.fs_base;
            uStackPointer = rCaptured.regs.rsp;
#endif
        }
        file.Align(16);
        // The one static context is written out at once and then reused for the next thread, so
        // only its file offset is kept.
        rThread.threadContext = md::LocationDescriptor{sizeof(s_context), file.Append(&s_context, sizeof(s_context))};
        uint64_t uStackLow = 0;
        uint64_t uStackSize = 0;
        StackRange(rMaps, uStackPointer, &uStackLow, &uStackSize);
        file.Align(16);
        const uint32_t uStackRva = file.AppendMemory(uStackLow, uStackSize);
        rThread.stack = md::MemoryDescriptor{uStackLow, {static_cast<uint32_t>(uStackSize), uStackRva}};
        // The same descriptor goes into the memory list, which lets a reader find the stack by
        // address while its bytes are stored once.
        s_aRanges[dwRanges++] = rThread.stack;
    }
    int nCode = rMaps.Find(rRecord.uExceptionAddress);
    // A jump to an unmapped address leaves no code to copy, and the list then holds stacks only.
    if (nCode >= 0 && rMaps.At(nCode).bRead) {
        uint64_t uLow = rRecord.uExceptionAddress - kCodeAround;
        uint64_t uHigh = rRecord.uExceptionAddress + kCodeAround;
        // Both ends are clipped to the mapping that holds the instruction. At most 256 bytes are
        // copied, fewer when the instruction lies within 128 bytes of an edge.
        uLow = uLow > rMaps.At(nCode).uStart ? uLow : rMaps.At(nCode).uStart;
        uHigh = uHigh < rMaps.At(nCode).uEnd ? uHigh : rMaps.At(nCode).uEnd;
        uint32_t uCodeRva = file.AppendMemory(uLow, uHigh - uLow);
        s_aRanges[dwRanges++] = md::MemoryDescriptor{uLow, {static_cast<uint32_t>(uHigh - uLow), uCodeRva}};
    }
    // Everything of the other threads is in the file: they may run on.
    s_capture.End();

    file.Align(4);
    const uint32_t dwThreads = static_cast<uint32_t>(nOthers + 1);
    uint32_t uThreadsRva = file.Append(&dwThreads, sizeof(dwThreads));
    file.Append(s_aThreads, sizeof(md::Thread) * dwThreads);
    rDirectory.Add(md::kThreadListStream, uThreadsRva,
                   static_cast<uint32_t>(sizeof(dwThreads) + sizeof(md::Thread) * dwThreads));

    uint32_t uMemoryRva = file.Append(&dwRanges, sizeof(dwRanges));
    file.Append(s_aRanges, sizeof(md::MemoryDescriptor) * dwRanges);
    rDirectory.Add(md::kMemoryListStream, uMemoryRva,
                   static_cast<uint32_t>(sizeof(dwRanges) + sizeof(md::MemoryDescriptor) * dwRanges));

    md::ExceptionStream exception{};
    exception.dwThreadId = s_aThreads[0].dwThreadId;
    exception.exceptionRecord.dwExceptionCode = static_cast<uint32_t>(rRecord.nSignal);
    exception.exceptionRecord.dwExceptionFlags = static_cast<uint32_t>(rRecord.nSignalCode);
    // For these two signals the address field carries the data address. For the others it takes
    // the instruction pointer, because si_addr need not be a memory address, for example after
    // abort().
    bool bMemorySignal = rRecord.nSignal == SIGSEGV || rRecord.nSignal == SIGBUS;
    exception.exceptionRecord.uExceptionAddress = bMemorySignal ? rRecord.uFaultAddress : rRecord.uExceptionAddress;
    // Always three; for faults other than an access violation the last two are simply 0.
    exception.exceptionRecord.dwNumberParameters = 3;
    exception.exceptionRecord.auExceptionInformation[0] = rRecord.dwExceptionCode;
    exception.exceptionRecord.auExceptionInformation[1] = rRecord.auParameters[0];
    exception.exceptionRecord.auExceptionInformation[2] = rRecord.auParameters[1];
    exception.threadContext = s_aThreads[0].threadContext;
    file.Align(8);
    uint32_t uExceptionRva = file.Append(&exception, sizeof(exception));
    rDirectory.Add(md::kExceptionStream, uExceptionRva, sizeof(exception));

    AppendModules(file, rDirectory, rMaps);

    file.Align(4);
    // Stores the very text against which the stacks and modules were looked up, rather than
    // reading the map anew.
    uint32_t uMapsRva = file.Append(rMaps.Text(), rMaps.TextSize());
    rDirectory.Add(md::kLinuxMaps, uMapsRva, static_cast<uint32_t>(rMaps.TextSize()));
    AppendProcFile(file, rDirectory, md::kLinuxProcStatus, "/proc/self/status");
    AppendProcFile(file, rDirectory, md::kLinuxCmdLine, "/proc/self/cmdline");
    AppendProcFile(file, rDirectory, md::kLinuxAuxv, "/proc/self/auxv");

    md::Header header{};
    header.dwSignature = md::kSignature;
    header.dwVersion = md::kVersion;
    header.dwNumberOfStreams = static_cast<uint32_t>(rDirectory.Count());
    header.dwStreamDirectoryRva = sizeof(md::Header);
    header.dwTimeDateStamp = static_cast<uint32_t>(time(nullptr));
    // The directory goes in before the header. If writing stops earlier, the file still starts
    // with zeros instead of the signature, so it cannot pass for a complete dump.
    file.WriteAt(sizeof(md::Header), rDirectory.Entries(), sizeof(md::Directory) * rDirectory.Count());
    file.WriteAt(0, &header, sizeof(header));
    // Covers every write so far, but not streams left out because their source could not be
    // opened.
    bool bOk = file.Ok();
    SafeClose(nFd);
    return bOk;
#endif
}

} // namespace plat
