// The signal-safe formatter against the C library's printf for the report's formats, the safe
// local time against localtime_r, and the map parser.
#include "platform/crash/proc_maps.h"
#include "platform/crash/safe_text.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// The attribute lets the compiler check the arguments against the format. It sits on a separate
// declaration because GCC does not take it in this position on a definition.
std::string Printf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* szFormat, ...) {
    char aBuffer[256];
    va_list args;
    va_start(args, szFormat);
    vsnprintf(aBuffer, sizeof(aBuffer), szFormat, args);
    va_end(args);
    return aBuffer;
}

TEST(SafeText, MatchesPrintfForTheReportFormats) {
    // Covers values shorter than, equal to and longer than the field width. For -1 the line is
    // "-1|-001|-1": the zeros go after the sign. INT32_MIN has no positive counterpart in 32 bits.
    const int64_t anSigned[] = {0, 1, 9, 10, 31, 99, 100, -1, -12, INT32_MAX, INT32_MIN};
    for (int64_t n : anSigned) {
        char a[64];
        plat::SafeText t(a, sizeof(a));
        t.Dec(n, 2).Char('|').Dec(n, 4, '0').Char('|').Dec(n);
        EXPECT_EQ(std::string(t.c_str()),
                  Printf("%2d|%04d|%d", static_cast<int>(n), static_cast<int>(n), static_cast<int>(n)));
    }
    // The width is a minimum, not a limit: 0x7FFF12345678 gives 12345678 when masked, but all
    // twelve digits in the second field. Zero as a pointer must read "(nil)", as glibc prints it.
    const uint64_t auValues[] = {0, 1, 0xC0000005, 0xDEADBEEF, 0x7FFF12345678, UINT64_MAX};
    for (uint64_t u : auValues) {
        char a[128];
        plat::SafeText t(a, sizeof(a));
        t.Hex(u & 0xFFFFFFFF, 8).Char('|').Hex(u, 8).Char('|').Ptr(u).Char('|').UDec(u);
        EXPECT_EQ(std::string(t.c_str()), Printf("%08lX|%08llX|%p|%llu", static_cast<unsigned long>(u & 0xFFFFFFFF),
                                                 static_cast<unsigned long long>(u), reinterpret_cast<void*>(u),
                                                 static_cast<unsigned long long>(u)));
    }
}

TEST(SafeText, KeepsWithinItsBuffer) {
    char a[8];
    plat::SafeText t(a, sizeof(a));
    // Eight bytes hold seven characters and the terminator. The string is cut there, the hex
    // number adds nothing, and size() counts what was stored, not what was offered.
    t.Str("0123456789").Hex(0xABCDEF);
    EXPECT_STREQ(t.c_str(), "0123456");
    EXPECT_EQ(t.size(), 7u);
    t.Clear();
    EXPECT_STREQ(t.c_str(), "");
}

TEST(SafeLocalTime, AgreesWithTheCLibrary) {
    // Has to run before GetSafeLocalTime, which relies on the offset captured here.
    plat::CaptureLocalTimeOffset();
    for (int nTry = 0; nTry < 3; ++nTry) {
        time_t tBefore = time(nullptr);
        plat::SafeCalendarTime safe{};
        plat::GetSafeLocalTime(&safe);
        // Two equal clock readings around the call mean that it ran within the second tBefore
        // names, so the fields can be compared exactly.
        if (time(nullptr) != tBefore) {
            continue; // a second boundary passed in between
        }
        tm local{};
        localtime_r(&tBefore, &local);
        // The C library counts years from 1900 and months from 0; the safe version holds calendar
        // numbers.
        EXPECT_EQ(safe.nYear, local.tm_year + 1900);
        EXPECT_EQ(safe.nMonth, local.tm_mon + 1);
        EXPECT_EQ(safe.nDay, local.tm_mday);
        EXPECT_EQ(safe.nHour, local.tm_hour);
        EXPECT_EQ(safe.nMinute, local.tm_min);
        EXPECT_EQ(safe.nSecond, local.tm_sec);
        return;
    }
}

// Entry 2, without any access, is the guard page right below the thread stack in entry 3. The main
// stack, entry 4, has only an unmapped gap below it.
const char kMaps[] = "555555554000-555555556000 r--p 00000000 08:01 1234       /opt/game/QEL\n"
                     "555555556000-55555555a000 r-xp 00002000 08:01 1234       /opt/game/QEL\n"
                     "7ffff7a00000-7ffff7a01000 ---p 00000000 00:00 0\n"
                     "7ffff7a01000-7ffff7c01000 rw-p 00000000 00:00 0\n"
                     "garbage line\n"
                     "7ffffffde000-7ffffffff000 rw-p 00000000 00:00 0                          [stack]\n";

TEST(ProcMaps, ParsesEntriesAndFindsAddresses) {
    static plat::ProcMaps maps;
    // The length leaves out the terminating null, which is not part of the map text.
    ASSERT_TRUE(maps.Parse(kMaps, sizeof(kMaps) - 1));
    // Six lines give five entries: the garbage line is skipped without failing the parse or ending
    // it early.
    ASSERT_EQ(maps.Count(), 5);
    EXPECT_EQ(maps.At(1).uStart, 0x555555556000u);
    EXPECT_EQ(maps.At(1).uOffset, 0x2000u);
    EXPECT_EQ(maps.At(1).uInode, 1234u);
    EXPECT_TRUE(maps.At(1).bExecute);
    EXPECT_FALSE(maps.At(1).bWrite);
    char szPath[64];
    EXPECT_EQ(maps.CopyPath(1, szPath, sizeof(szPath)), 13u);
    EXPECT_STREQ(szPath, "/opt/game/QEL");
    // An anonymous mapping has no path, so the length is 0.
    EXPECT_EQ(maps.CopyPath(2, szPath, sizeof(szPath)), 0u);
    // A short buffer gets as much as fits with its terminator: three characters in four bytes.
    maps.CopyPath(4, szPath, 4);
    EXPECT_STREQ(szPath, "[st");
    EXPECT_EQ(maps.Find(0x555555557000), 1);
    // The end address is exclusive, so entry 1 does not contain it; the next entry above is 2.
    EXPECT_EQ(maps.Find(0x55555555a000), -1);
    EXPECT_EQ(maps.FindAbove(0x55555555a000), 2);
}

TEST(ProcMaps, TellsStackOverflowsFromWildAddresses) {
    static plat::ProcMaps maps;
    ASSERT_TRUE(maps.Parse(kMaps, sizeof(kMaps) - 1));
    struct Case {
        uint64_t uFault;
        uint64_t uStackPointer;
        bool bOverflow;
    };
    // Both addresses decide. In the first row a push from 0x7ffff7a01000 writes eight bytes lower,
    // at 0x7ffff7a00ff8, inside the guard page. The same fault address with a pointer in the main
    // stack is not an overflow.
    const Case kCases[] = {
        {0x7ffff7a00ff8, 0x7ffff7a01000, true},  // thread stack: push into its guard page
        {0x7ffff7a00ff8, 0x7ffff7a00ff8, true},  // pointer already in the guard page
        {0x7ffffffddff8, 0x7ffffffde000, true},  // main stack: into the gap below it
        {0x7ffffffdd000, 0x7ffffffddf00, true},  // pointer left the stack, frame set-up below it
        {0, 0x7ffffffde100, false},              // null pointer
        {0x7ffff7a00ff8, 0x7ffffffde100, false}, // near a guard, but far from this thread's pointer
        {0x7fffffe00000, 0x7fffffe00010, false}, // far below the stack (not within the guard area)
        {0x55555555b000, 0x55555555b008, false}, // beyond code, not a stack
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(plat::IsStackGuardFault(maps, c.uFault, c.uStackPointer), c.bOverflow) << std::hex << c.uFault;
    }
}

TEST(SafeReadMemory, ReadsOrFailsWithoutFaulting) {
    const char szText[] = "hello";
    char aOut[6] = {};
    EXPECT_TRUE(plat::SafeReadMemory(reinterpret_cast<uint64_t>(szText), aOut, sizeof(aOut)));
    EXPECT_STREQ(aOut, "hello");
    // Address 8 lies in the unmapped first page, so a plain copy would crash; here the failure
    // comes back as false.
    EXPECT_FALSE(plat::SafeReadMemory(8, aOut, sizeof(aOut)));
    // The buffer still held "hello", so a zero first byte shows that a failed read does not leave
    // old data there.
    EXPECT_EQ(aOut[0], 0);
}

} // namespace
