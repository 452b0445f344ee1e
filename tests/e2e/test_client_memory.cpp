// The real qel running headless on the sample data keeps its memory flat: once started, several hundred
// frames later its resident size has not grown beyond a small allowance.
#include "e2e/client_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using e2e::ClientProcess;

// The resident size of a process in KiB (VmRSS of /proc/<pid>/status); -1 when it cannot be read.
long ResidentKib(int nPid) {
    std::ifstream status("/proc/" + std::to_string(nPid) + "/status");
    std::string strLine;
    while (std::getline(status, strLine)) {
        if (strLine.rfind("VmRSS:", 0) == 0) {
            return std::stol(strLine.substr(6));
        }
    }
    return -1;
}

// The CPU time a process used so far, in clock ticks (utime + stime of /proc/<pid>/stat).
long CpuTicks(int nPid) {
    std::ifstream stat("/proc/" + std::to_string(nPid) + "/stat");
    std::string strAll((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t uEnd = strAll.rfind(')');
    if (uEnd == std::string::npos) {
        return -1;
    }
    std::istringstream fields(strAll.substr(uEnd + 2));
    std::string strField;
    long nUser = 0;
    long nSystem = 0;
    for (int i = 3; i <= 15 && fields >> strField; ++i) {
        if (i == 14) {
            nUser = std::stol(strField);
        } else if (i == 15) {
            nSystem = std::stol(strField);
        }
    }
    return nUser + nSystem;
}

TEST(ClientMemory, AHeadlessClientKeepsItsResidentSizeFlatOverHundredsOfFrames) {
    e2e::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strGame = folder.Path() + "/game";
    std::filesystem::create_directories(strGame);
    ASSERT_TRUE(e2e::PrepareGameFolder(strGame));
    // Frames as fast as the settings allow: more frames in the time, so growth per frame shows sooner.
    std::ofstream(strGame + "/使用者設定.ini", std::ios::binary) << "MaxFPS=240\r\n";
    // The sanitizer keeps freed blocks in a quarantine (256 MB by default) that fills frame by frame and
    // would read as growth; without it the resident size follows what the program still holds.
    const std::map<std::string, std::string> mapEnv = {
        {"QEL_HEADLESS", "1"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}};
    ClientProcess client(strGame + "/qel", {}, folder.Path(), mapEnv, folder.Path(), "memory");
    ASSERT_TRUE(e2e::WaitForText(strGame + "/clientlogs.log", "VertexShader", 60000)) << client.Stderr();

    // Start-up work (textures loaded on first use, caches) settles in the first frames.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(client.IsRunning()) << client.Stderr();
    const long nStartKib = ResidentKib(client.Pid());
    const long nStartTicks = CpuTicks(client.Pid());
    ASSERT_GT(nStartKib, 0);
    long nLastKib = nStartKib;
    for (int nSecond = 0; nSecond < 12; ++nSecond) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        nLastKib = ResidentKib(client.Pid());
        ASSERT_GT(nLastKib, 0) << "the client ended: " << client.Stderr();
    }
    const long nTicks = CpuTicks(client.Pid()) - nStartTicks;
    RecordProperty("resident_start_kib", std::to_string(nStartKib));
    RecordProperty("resident_end_kib", std::to_string(nLastKib));
    std::printf("resident size %ld KiB -> %ld KiB, %ld CPU ticks\n", nStartKib, nLastKib, nTicks);
    // The frames ran: the loop used CPU time all along (at least a twentieth of the 12 s; an idle client
    // uses next to none, and a machine busy with other builds gives it less than it asks for).
    EXPECT_GT(nTicks, 12 * sysconf(_SC_CLK_TCK) / 20) << "CPU ticks " << nTicks;
    // A client that kept a record of every draw grew by several megabytes in this time.
    EXPECT_LT(nLastKib - nStartKib, 1536)
        << "resident size went from " << nStartKib << " KiB to " << nLastKib << " KiB";

    ASSERT_TRUE(client.Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(client.Wait(30000, &nExit)) << "the client did not close";
    EXPECT_EQ(nExit, 0) << client.Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(client.Stderr())) << client.Stderr();
}

} // namespace
