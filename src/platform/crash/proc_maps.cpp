// /proc/self/maps parsing with plain system calls, and self-memory reads through process_vm_readv
// (with /proc/self/mem as the fallback where that call is not allowed).
#include "platform/crash/proc_maps.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace plat {
namespace {

// Leaves p on the first character that is not a hex digit: "1f-" gives 1 * 16 + 15 = 31 with p on
// '-'. With no digit at all it stores 0 and returns false.
bool ParseHex(const char*& p, const char* pEnd, uint64_t* puValue) {
    uint64_t u = 0;
    const char* pStart = p;
    while (p < pEnd) {
        char c = *p;
        int n = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (n < 0) {
            break;
        }
        u = (u << 4) | static_cast<uint64_t>(n);
        ++p;
    }
    *puValue = u;
    return p != pStart;
}

bool ParseDec(const char*& p, const char* pEnd, uint64_t* puValue) {
    uint64_t u = 0;
    const char* pStart = p;
    while (p < pEnd && *p >= '0' && *p <= '9') {
        u = u * 10 + static_cast<uint64_t>(*p - '0');
        ++p;
    }
    *puValue = u;
    return p != pStart;
}

void SkipBlanks(const char*& p, const char* pEnd) {
    while (p < pEnd && (*p == ' ' || *p == '\t')) {
        ++p;
    }
}

// Used for the device field, whose "08:01" form neither number parser would take whole because of
// the colon.
bool SkipField(const char*& p, const char* pEnd) {
    const char* pStart = p;
    while (p < pEnd && *p != ' ' && *p != '\t' && *p != '\n') {
        ++p;
    }
    return p != pStart;
}

} // namespace

bool ProcMaps::Read() {
    m_uTextSize = 0;
    m_nCount = 0;
    int nFd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (nFd < 0) {
        return false;
    }
    // One read can return only part of the map, so reading goes on until end of file or until the
    // buffer is full but for the terminator's byte.
    while (m_uTextSize < kTextCapacity - 1) {
        ssize_t n = read(nFd, m_aText + m_uTextSize, kTextCapacity - 1 - m_uTextSize);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        m_uTextSize += static_cast<size_t>(n);
    }
    close(nFd);
    m_aText[m_uTextSize] = '\0';
    return ParseInPlace();
}

bool ProcMaps::Parse(const char* szText, size_t uSize) {
    m_uTextSize = uSize < kTextCapacity - 1 ? uSize : kTextCapacity - 1;
    for (size_t i = 0; i < m_uTextSize; ++i) {
        m_aText[i] = szText[i];
    }
    m_aText[m_uTextSize] = '\0';
    return ParseInPlace();
}

// "start-end perms offset dev inode   path"; lines that do not parse are skipped.
bool ProcMaps::ParseInPlace() {
    // Parse() does not reset the count itself, so entries of an earlier text are dropped here.
    m_nCount = 0;
    const char* p = m_aText;
    const char* pEnd = m_aText + m_uTextSize;
    while (p < pEnd && m_nCount < kMaxEntries) {
        const char* pLineEnd = p;
        while (pLineEnd < pEnd && *pLineEnd != '\n') {
            ++pLineEnd;
        }
        MapEntry entry{};
        const char* q = p;
        // The order of the && terms matters: the bound is checked before q is dereferenced, and a
        // failed step leaves bOk false for all the later ones.
        bool bOk =
            ParseHex(q, pLineEnd, &entry.uStart) && q < pLineEnd && *q++ == '-' && ParseHex(q, pLineEnd, &entry.uEnd);
        SkipBlanks(q, pLineEnd);
        // The field is four characters wide; the fourth is stepped over and not stored.
        if (bOk && pLineEnd - q >= 4) {
            entry.bRead = q[0] == 'r';
            entry.bWrite = q[1] == 'w';
            entry.bExecute = q[2] == 'x';
            q += 4;
        } else {
            bOk = false;
        }
        SkipBlanks(q, pLineEnd);
        bOk = bOk && ParseHex(q, pLineEnd, &entry.uOffset);
        SkipBlanks(q, pLineEnd);
        bOk = bOk && SkipField(q, pLineEnd);
        SkipBlanks(q, pLineEnd);
        bOk = bOk && ParseDec(q, pLineEnd, &entry.uInode);
        SkipBlanks(q, pLineEnd);
        // Empty or reversed ranges are dropped, so a stored entry always covers at least one byte.
        // By now q is at the path, or at the line end when there is none, which makes both path
        // offsets equal.
        if (bOk && entry.uEnd > entry.uStart) {
            entry.uPathStart = static_cast<uint32_t>(q - m_aText);
            entry.uPathEnd = static_cast<uint32_t>(pLineEnd - m_aText);
            m_aEntries[m_nCount++] = entry;
        }
        // For a last line without a newline this is one past pEnd, which ends the loop; the
        // terminator's byte keeps the pointer within bounds.
        p = pLineEnd + 1;
    }
    return m_nCount > 0;
}

// An index out of range gives an empty string. With a capacity of 5, "/a/b.so" becomes "/a/b" and
// 4 is returned.
size_t ProcMaps::CopyPath(int n, char* szOut, size_t uCapacity) const {
    if (uCapacity == 0) {
        return 0;
    }
    size_t uLength = 0;
    if (n >= 0 && n < m_nCount) {
        const MapEntry& e = m_aEntries[n];
        for (uint32_t i = e.uPathStart; i < e.uPathEnd && uLength + 1 < uCapacity; ++i) {
            szOut[uLength++] = m_aText[i];
        }
    }
    szOut[uLength] = '\0';
    return uLength;
}

// The end is exclusive: an entry 1000-2000 holds 0x1fff but not 0x2000.
int ProcMaps::Find(uint64_t uAddress) const {
    for (int i = 0; i < m_nCount; ++i) {
        if (uAddress >= m_aEntries[i].uStart && uAddress < m_aEntries[i].uEnd) {
            return i;
        }
    }
    return -1;
}

// Looks at all entries and keeps the lowest start, so it does not depend on the order of the text.
int ProcMaps::FindAbove(uint64_t uAddress) const {
    int nBest = -1;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_aEntries[i].uStart > uAddress && (nBest < 0 || m_aEntries[i].uStart < m_aEntries[nBest].uStart)) {
            nBest = i;
        }
    }
    return nBest;
}

namespace {
// Until Read() or Parse() has filled it the count is zero, and lookups return -1.
ProcMaps g_sharedMaps;
} // namespace

ProcMaps& SharedFaultMaps() {
    return g_sharedMaps;
}

bool SafeReadMemory(uint64_t uAddress, void* pOut, size_t uSize) {
    auto* pBytes = static_cast<unsigned char*>(pOut);
    iovec local{pOut, uSize};
    iovec remote{reinterpret_cast<void*>(uAddress), uSize};
    // The kernel does the copying, so an unmapped address comes back as an error or a short count
    // instead of raising a signal.
    ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (n == static_cast<ssize_t>(uSize)) {
        return true;
    }
    // Only these errors mean that the call itself is not available. A bad address or a short count
    // goes straight to the zero fill.
    if (n < 0 && (errno == ENOSYS || errno == EPERM)) {
        int nFd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (nFd >= 0) {
            // In /proc/self/mem the file offset is the virtual address.
            n = pread(nFd, pOut, uSize, static_cast<off_t>(uAddress));
            close(nFd);
            if (n == static_cast<ssize_t>(uSize)) {
                return true;
            }
        }
    }
    // Also wipes bytes that a partial read has already stored, so a caller never sees half a
    // result.
    for (size_t i = 0; i < uSize; ++i) {
        pBytes[i] = 0;
    }
    return false;
}

bool IsStackGuardFault(const ProcMaps& rMaps, uint64_t uFaultAddress, uint64_t uStackPointer) {
    // The fault must come from a push or a frame set-up at the stack pointer, not a wild address.
    constexpr uint64_t kNearPointer = 64 * 1024;
    // Thread stacks have one guard page of their own; the main stack has the kernel's guard gap.
    constexpr uint64_t kGuardArea = 1024 * 1024 + 64 * 1024;
    // The margin is added instead of subtracting the two addresses, because either may be the
    // larger and an unsigned difference would wrap.
    if (uFaultAddress + kNearPointer < uStackPointer || uFaultAddress > uStackPointer + kNearPointer) {
        return false;
    }
    int nStack = rMaps.Find(uStackPointer);
    // The pointer may already have moved into the guard page or the unmapped gap; the stack is
    // then the next mapping above it.
    if (nStack < 0 || !rMaps.At(nStack).bWrite) {
        nStack = rMaps.FindAbove(uStackPointer);
    }
    if (nStack < 0) {
        return false;
    }
    const MapEntry& stack = rMaps.At(nStack);
    // A fault at or above the start is not below the stack. This test also keeps the subtraction
    // that follows from wrapping.
    if (!stack.bRead || !stack.bWrite || uFaultAddress >= stack.uStart) {
        return false;
    }
    if (stack.uStart - uFaultAddress > kGuardArea) {
        return false;
    }
    // Nothing usable may lie between the fault and the stack: only a no-access guard mapping.
    int nAt = rMaps.Find(uFaultAddress);
    // With a stack starting at 0x800000, a pointer at 0x800010 and a fault at 0x7ffff8, the fault
    // is 8 bytes below the start; it counts if that address is unmapped or neither readable nor
    // writable.
    return nAt < 0 || (!rMaps.At(nAt).bRead && !rMaps.At(nAt).bWrite);
}

} // namespace plat
