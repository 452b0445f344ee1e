// The launcher's worker against a scripted updater: the texts, progress values and result it posts, the
// one retry, the pack flag across both runs, the preload, and its stop; posting through the locked
// window handle never leaks a text.
#include "launcher/launcher_texts.h"
#include "launcher/launcher_worker.h"

#include "packs/language.h"
#include "packs/server_address.h"
#include "packs/updater.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window handle the queue accepts; no window procedure is ever called for it.
plat::HWND FakeWindow() {
    // The address of a static gives a handle that is not null and is the same on each call, so
    // Collect() can filter by the handle SetUp() installed.
    static int s_nWindow = 0;
    return reinterpret_cast<plat::HWND>(&s_nWindow);
}

// A step with default values is a Bytes(0, 0) call. The index counts from 0, while the status
// texts count from 1: index 0 of 3 reads "1 / 3".
struct ScriptStep {
    int nFileIndex = -1; // >= 0: FileStarted(index, count, name)
    int nFileCount = 0;
    const char* szName = "";
    uint64_t uDone = 0; // with nFileIndex < 0: Bytes(done, total)
    uint64_t uTotal = 0;
};

// A default run plays no steps and returns 0, which is the up-to-date result. The outcome table
// below names the others: 1 updated, 2 restarting, 3 failed.
struct ScriptedRun {
    std::vector<ScriptStep> vSteps;
    int nResult = 0;
    bool bPack = false;
    bool bRetry = false;
};

// The updater the worker calls: each run plays its steps through the relay.
struct Script {
    bool bNotice = false;
    std::u16string strNotice;
    std::vector<ScriptedRun> vRuns;
    // Blocks a run until the worker is told to stop.
    bool bBlockUntilStop = false;
    // The counters are atomic because tests poll them while the launcher's threads raise them. The
    // other fields are plain, so a test sets them before the start and reads vRunStarts after the
    // join.
    std::atomic<int> nRuns{0};
    std::atomic<int> nPreloads{0};
    bool bLastRetry = false;
    std::vector<std::chrono::steady_clock::time_point> vRunStarts;
};
// The services are plain function pointers without a context argument, so the scripted functions
// reach the current test's script through this global. It must stay set until the threads are
// joined.
Script* g_pScript = nullptr;

// The output is overwritten in both cases: without a notice the text comes back empty, even if
// strNotice is filled.
bool ScriptNotice(std::u16string& strOut, UPD_Progress*) {
    strOut = g_pScript->bNotice ? g_pScript->strNotice : u"";
    return g_pScript->bNotice;
}

int ScriptRun(UPD_Progress* pProgress, bool* pbPack) {
    Script& rScript = *g_pScript;
    // The old count is the index of this run, so the first run plays vRuns[0] and leaves the count
    // at 1. It is raised before the steps, which lets a test wait for the moment a run has begun.
    const int nRun = rScript.nRuns++;
    rScript.vRunStarts.push_back(std::chrono::steady_clock::now());
    *pbPack = false;
    // This branch does not look at vRuns, so the tests that block can leave it empty. It ends
    // within about 5 ms of the stop, as a failure without the retry flag.
    if (rScript.bBlockUntilStop) {
        while (!pProgress->StopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        rScript.bLastRetry = false;
        return 3;
    }
    // at() throws when the worker runs more often than the script has runs, instead of reading
    // past the end.
    const ScriptedRun& rRun = rScript.vRuns.at(static_cast<size_t>(nRun));
    for (const ScriptStep& step : rRun.vSteps) {
        if (step.nFileIndex >= 0) {
            pProgress->FileStarted(step.nFileIndex, step.nFileCount, step.szName);
        } else {
            pProgress->Bytes(step.uDone, step.uTotal);
        }
    }
    *pbPack = rRun.bPack;
    // Stored before the return, so that ScriptRetry() answers for the run that has just ended.
    rScript.bLastRetry = rRun.bRetry;
    return rRun.nResult;
}

bool ScriptRetry() {
    return g_pScript->bLastRetry;
}

void ScriptPreload() {
    ++g_pScript->nPreloads;
}

// One message taken from the queue. strText is filled for status and notice messages, whose lParam
// carried the text; progress and result messages keep both parameters as posted.
struct Posted {
    uint32_t uMsg;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    std::u16string strText;
};

class LauncherWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        plat::ResetMessageQueue();
        m_nSavedLanguage = g_nSelectedLanguage;
        // Language 0 gives the English texts the tests compare with.
        g_nSelectedLanguage = 0;
        g_pScript = &m_script;
        LauncherUpdaterServices services;
        services.pfnDownloadNotice = ScriptNotice;
        services.pfnRunAutoUpdate = ScriptRun;
        services.pfnGetUpdateRetryFlag = ScriptRetry;
        services.pfnPreloadGameFiles = ScriptPreload;
        // Long enough to measure between two runs, short enough not to slow the tests. The tests
        // that stop a pause raise it to a minute.
        services.dwRetryWaitMs = 300;
        // The setter hands back the set it replaces, which TearDown() puts back.
        m_savedServices = SetLauncherUpdaterServices(services);
        SetLauncherPostWindow(FakeWindow());
    }
    void TearDown() override {
        // The threads end first, because they use the script, the services and the window that the
        // next lines take away.
        JoinLauncherThreads();
        SetLauncherPostWindow(nullptr);
        // The loop discards the messages; what counts is that Collect() frees the texts a test
        // left in the queue. It peeks with FakeWindow() itself, so it still works with the post
        // window cleared.
        for (const Posted& posted : Collect()) {
            (void)posted;
        }
        SetLauncherUpdaterServices(m_savedServices);
        g_pScript = nullptr;
        g_nSelectedLanguage = m_nSavedLanguage;
        plat::ResetMessageQueue();
    }
    // Runs the worker to its end and takes what it posted (texts copied and freed).
    std::vector<Posted> RunWorker() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a vector. After a failed start or wait the threads are still joined.
        EXPECT_TRUE(StartLauncherWorker());
        EXPECT_TRUE(WaitForLauncherWorker(10000));
        // The wait covers the worker. The join also covers the preload thread, so nPreloads is
        // final when the tests compare it.
        JoinLauncherThreads();
        return Collect();
    }
    static std::vector<Posted> Collect() {
        std::vector<Posted> vPosted;
        plat::MSG msg{};
        // The filter is a range of message numbers, so progress and result messages are taken
        // because their numbers lie between those of status and notice. The loop ends when no such
        // message is left.
        while (plat::PeekMessage(&msg, FakeWindow(), WM_LAUNCHER_STATUS, WM_LAUNCHER_NOTICE, plat::PM_REMOVE)) {
            Posted posted{msg.message, msg.wParam, msg.lParam, u""};
            if (msg.message == WM_LAUNCHER_STATUS || msg.message == WM_LAUNCHER_NOTICE) {
                // The receiver of a text message owns the text: it is copied, then freed once. The
                // lParam is cleared afterwards because it would refer to freed memory.
                posted.strText = *LauncherTextOf(msg.lParam);
                FreeLauncherText(msg.lParam);
                posted.lParam = 0;
            }
            vPosted.push_back(posted);
        }
        return vPosted;
    }
    static std::vector<std::u16string> Texts(const std::vector<Posted>& vPosted, uint32_t uMsg) {
        std::vector<std::u16string> v;
        for (const Posted& posted : vPosted) {
            if (posted.uMsg == uMsg) {
                v.push_back(posted.strText);
            }
        }
        return v;
    }
    // The values in the order they were posted, in thousandths: 500 is half the bar.
    static std::vector<int> Progress(const std::vector<Posted>& vPosted) {
        std::vector<int> v;
        for (const Posted& posted : vPosted) {
            if (posted.uMsg == WM_LAUNCHER_PROGRESS) {
                v.push_back(static_cast<int>(posted.wParam));
            }
        }
        return v;
    }

    // GoogleTest builds a new fixture for each test, so a script starts empty with its counters at
    // 0.
    Script m_script;
    LauncherUpdaterServices m_savedServices;
    int m_nSavedLanguage = 1;
};

TEST_F(LauncherWorkerTest, NothingToDoPostsTheFirstStatusThenTheResultAndPreloads) {
    m_script.vRuns = {ScriptedRun{.vSteps = {}, .nResult = 0}};
    const std::vector<Posted> vPosted = RunWorker();
    // Exactly two messages: a run without steps posts no progress value, and without a notice
    // there is no notice message.
    ASSERT_EQ(vPosted.size(), 2u);
    EXPECT_EQ(vPosted[0].uMsg, WM_LAUNCHER_STATUS);
    EXPECT_EQ(vPosted[0].strText, u"Checking for updates...");
    EXPECT_EQ(vPosted[1].uMsg, WM_LAUNCHER_RESULT);
    EXPECT_EQ(vPosted[1].wParam, 0u);
    EXPECT_EQ(vPosted[1].lParam, 0);
    EXPECT_EQ(m_script.nPreloads, 1);
}

TEST_F(LauncherWorkerTest, TheNoticeIsPostedOnlyWhenItArrived) {
    m_script.bNotice = true;
    m_script.strNotice = u"Server maintenance at 10:00\n維護";
    m_script.vRuns = {ScriptedRun{.vSteps = {}, .nResult = 0}};
    EXPECT_EQ(Texts(RunWorker(), WM_LAUNCHER_NOTICE),
              std::vector<std::u16string>{u"Server maintenance at 10:00\n維護"});

    m_script.bNotice = false;
    // The second worker must start at vRuns[0] again. With the count left at 1, at(1) would throw,
    // since the script holds one run.
    m_script.nRuns = 0;
    EXPECT_TRUE(Texts(RunWorker(), WM_LAUNCHER_NOTICE).empty());
}

TEST_F(LauncherWorkerTest, FilesAndBytesBecomeStatusTextsAndChangedPerMilleValues) {
    ScriptedRun run;
    run.vSteps = {
        {.nFileIndex = 0, .nFileCount = 3, .szName = "Mesh\\a.msh"},
        {.uDone = 0, .uTotal = 2000},
        {.uDone = 1000, .uTotal = 2000},
        {.uDone = 1000, .uTotal = 2000}, // unchanged: not posted again
        {.nFileIndex = 1, .nFileCount = 3, .szName = "UI\\b.bin"},
        {.uDone = 1999, .uTotal = 2000},
        {.uDone = 5, .uTotal = 4}, // more than the total: 1000
        {.uDone = 0, .uTotal = 0}, // nothing to count: 1000, already posted
    };
    run.nResult = 1;
    m_script.vRuns = {run};
    const std::vector<Posted> vPosted = RunWorker();
    EXPECT_EQ(Texts(vPosted, WM_LAUNCHER_STATUS),
              (std::vector<std::u16string>{u"Checking for updates...", u"Downloading 1 / 3 : Mesh\\a.msh",
                                           u"Downloading 2 / 3 : UI\\b.bin"}));
    // Six byte steps give four values. 1000 of 2000 is 500, and its repeat is dropped; 1999 of
    // 2000 is 999.5 and is cut to 999, so the bar is not full before the end. A new file posts no
    // value of its own.
    EXPECT_EQ(Progress(vPosted), (std::vector<int>{0, 500, 999, 1000}));
    ASSERT_FALSE(vPosted.empty());
    EXPECT_EQ(vPosted.back().uMsg, WM_LAUNCHER_RESULT);
    EXPECT_EQ(vPosted.back().wParam, 1u);
}

TEST_F(LauncherWorkerTest, AFailedRunWithTheRetryFlagRunsOnceMoreAfterThePause) {
    ScriptedRun first;
    first.vSteps = {{.nFileIndex = 0, .nFileCount = 2, .szName = "Lang\\en.pak"}, {.uDone = 50, .uTotal = 100}};
    first.nResult = 3;
    first.bPack = true;
    first.bRetry = true;
    ScriptedRun second;
    second.vSteps = {{.nFileIndex = 0, .nFileCount = 1, .szName = "x.bin"}, {.uDone = 50, .uTotal = 100}};
    second.nResult = 3;
    second.bRetry = true; // never a third run
    m_script.vRuns = {first, second};
    const std::vector<Posted> vPosted = RunWorker();
    EXPECT_EQ(m_script.nRuns, 2);
    EXPECT_EQ(
        Texts(vPosted, WM_LAUNCHER_STATUS),
        (std::vector<std::u16string>{u"Checking for updates...", u"Downloading 1 / 2 : Lang\\en.pak",
                                     u"Update incomplete, retrying automatically...", u"Downloading 1 / 1 : x.bin"}));
    // The second run's first value is posted although it equals the first run's last.
    EXPECT_EQ(Progress(vPosted), (std::vector<int>{500, 500}));
    ASSERT_EQ(m_script.vRunStarts.size(), 2u);
    // Measured from start to start, so the first run's own time is included and the pause alone
    // already satisfies the bound.
    EXPECT_GE(m_script.vRunStarts[1] - m_script.vRunStarts[0], std::chrono::milliseconds(300));
    // The first run replaced a pack, the second did not: still reported.
    EXPECT_EQ(vPosted.back().uMsg, WM_LAUNCHER_RESULT);
    // The result of the last run is the one posted, and just once: the first failure shows up as
    // the retrying text instead.
    EXPECT_EQ(vPosted.back().wParam, 3u);
    EXPECT_EQ(vPosted.back().lParam, 1);
}

// One row of the result table: what the runs return, and how many runs and preloads must follow.
struct OutcomeCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* szName;
    int nResult;
    bool bRetry;
    int nRuns;
    int nPreloads;
};

class LauncherWorkerOutcomeTest : public LauncherWorkerTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(LauncherWorkerOutcomeTest, RetriesAndPreloadsByResult) {
    const OutcomeCase& c = GetParam();
    // Two equal runs are scripted even where one is expected, so a wrong retry shows up as a count
    // of 2 rather than as an exception from at().
    m_script.vRuns = {ScriptedRun{.vSteps = {}, .nResult = c.nResult, .bRetry = c.bRetry},
                      ScriptedRun{.vSteps = {}, .nResult = c.nResult, .bRetry = c.bRetry}};
    const std::vector<Posted> vPosted = RunWorker();
    EXPECT_EQ(m_script.nRuns, c.nRuns);
    EXPECT_EQ(m_script.nPreloads, c.nPreloads);
    ASSERT_FALSE(vPosted.empty());
    EXPECT_EQ(vPosted.back().uMsg, WM_LAUNCHER_RESULT);
    EXPECT_EQ(vPosted.back().wParam, static_cast<plat::WPARAM>(c.nResult));
}

// The preload follows the final result, not each run: the retried failure has 2 runs but 1
// preload. A failure still preloads; result 2 is the one case that does not.
const OutcomeCase kOutcomeCases[] = {
    {.szName = "up_to_date", .nResult = 0, .bRetry = false, .nRuns = 1, .nPreloads = 1},
    {.szName = "updated", .nResult = 1, .bRetry = false, .nRuns = 1, .nPreloads = 1},
    {.szName = "restarting_reads_nothing_more", .nResult = 2, .bRetry = false, .nRuns = 1, .nPreloads = 0},
    {.szName = "failed_without_retry_flag", .nResult = 3, .bRetry = false, .nRuns = 1, .nPreloads = 1},
    {.szName = "failed_with_retry_flag", .nResult = 3, .bRetry = true, .nRuns = 2, .nPreloads = 1},
    // The flag only counts after a failure.
    {.szName = "retry_flag_after_success", .nResult = 1, .bRetry = true, .nRuns = 1, .nPreloads = 1},
};

INSTANTIATE_TEST_SUITE_P(Results, LauncherWorkerOutcomeTest, testing::ValuesIn(kOutcomeCases),
                         [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.szName; });

TEST_F(LauncherWorkerTest, TextsAreInTheLanguageCopiedAtTheStart) {
    // Set before RunWorker(), because the worker takes its language when it starts. The file index
    // 2 appears as 3 in the text.
    g_nSelectedLanguage = 2;
    ScriptedRun run;
    run.vSteps = {{.nFileIndex = 2, .nFileCount = 5, .szName = "a.txt"}};
    m_script.vRuns = {run};
    EXPECT_EQ(Texts(RunWorker(), WM_LAUNCHER_STATUS),
              (std::vector<std::u16string>{u"正在检查更新…", u"正在下载 3 / 5：a.txt"}));
}

TEST_F(LauncherWorkerTest, StopEndsARunningUpdateWithoutResultOrPreload) {
    m_script.bBlockUntilStop = true;
    ASSERT_TRUE(StartLauncherWorker());
    // Gives the worker time to enter the blocking run. A stop that came earlier could end it
    // before the run, and the count of 1 below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(IsLauncherWorkerRunning());
    // The run is still blocked, so this wait must time out and report false without ending the
    // worker.
    EXPECT_FALSE(WaitForLauncherWorker(20));
    const auto tStop = std::chrono::steady_clock::now();
    RequestLauncherWorkerStop();
    EXPECT_TRUE(WaitForLauncherWorker(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - tStop, std::chrono::seconds(2));
    const std::vector<Posted> vPosted = Collect();
    for (const Posted& posted : vPosted) {
        // The first status text may be in the queue; what a stopped worker must not post is a
        // result.
        EXPECT_NE(posted.uMsg, WM_LAUNCHER_RESULT);
    }
    EXPECT_EQ(m_script.nRuns, 1) << "no retry after a stop";
    EXPECT_EQ(m_script.nPreloads, 0);
}

// A program that exits while the worker runs an update and the preload thread reads (a lost display ends it
// from inside the frame, say) ends with its own exit code, not in std::terminate.
TEST_F(LauncherWorkerTest, AnExitWhileTheThreadsRunEndsWithItsOwnCode) {
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, which suits code that starts threads. The default style forks and goes on from
    // there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            m_script.bBlockUntilStop = true;
            if (!StartLauncherWorker()) {
                // Its own code, so that a worker that did not start is not taken for the expected
                // exit with 3.
                std::exit(4);
            }
            while (m_script.nRuns == 0) {
                // Waits until the update is under way, so that the exit meets a running thread.
                // std::exit does not unwind this frame, so TearDown() does not join the threads
                // first.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(LauncherWorkerTest, StopDuringTheRetryPauseEndsAtOnce) {
    ScriptedRun failed{.vSteps = {}, .nResult = 3, .bRetry = true};
    m_script.vRuns = {failed, failed};
    // The setter is also the way to read the current set: it is swapped for an empty one, changed
    // and put back. This must happen before the worker starts.
    LauncherUpdaterServices services = SetLauncherUpdaterServices(LauncherUpdaterServices{});
    // The pause is far longer than the 5-second wait below, so the test passes only if the stop
    // interrupts it.
    services.dwRetryWaitMs = 60000;
    SetLauncherUpdaterServices(services);
    ASSERT_TRUE(StartLauncherWorker());
    while (m_script.nRuns == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The count rises at the start of the run; this gives the worker time to return from it and
    // enter the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RequestLauncherWorkerStop();
    EXPECT_TRUE(WaitForLauncherWorker(5000));
    EXPECT_EQ(m_script.nRuns, 1);
}

// The threads of this process, from the kernel's own list.
size_t ThreadCount() {
    // The kernel shows one directory per thread, the calling thread included, so a process with a
    // single thread counts 1.
    size_t uCount = 0;
    for (const auto& rEntry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)rEntry;
        ++uCount;
    }
    return uCount;
}

// The end of the program with a worker inside its retry pause and the preload thread reading ahead a long
// list of files (the real preload over a large hash cache): told to stop, both end at once.
class LauncherExitTest : public LauncherWorkerTest {
protected:
    static constexpr size_t kCachedFiles = 300000;
    void SetUp() override {
        LauncherWorkerTest::SetUp();
        // The swap sets the real cache aside and leaves an empty one to fill. TearDown() swaps it
        // back.
        m_savedCache.swap(GetHashCache());
        for (size_t u = 0; u < kCachedFiles; ++u) {
            GetHashCache()["gone/file" + std::to_string(u) + ".bin"] = HashCacheEntry{};
        }
        LauncherUpdaterServices services = SetLauncherUpdaterServices(LauncherUpdaterServices{});
        services.pfnPreloadGameFiles = PreloadGameFiles;
        services.dwRetryWaitMs = 60000;
        SetLauncherUpdaterServices(services);
    }
    void TearDown() override {
        // Joins the threads before the cache is swapped, because the preload may still be reading
        // it.
        LauncherWorkerTest::TearDown();
        GetHashCache().swap(m_savedCache);
    }
    // The first run is up to date and starts the preload; the second fails with the retry flag and pauses.
    // Returns false when the state was not reached.
    bool PauseTheWorkerWhileTheWarmUpRuns() {
        const size_t uBefore = ThreadCount();
        ScriptedRun failed{.vSteps = {}, .nResult = 3, .bRetry = true};
        m_script.vRuns = {ScriptedRun{}, failed};
        // Waits for the worker but does not join: JoinLauncherThreads() would also end the preload
        // that has to keep running here.
        if (!StartLauncherWorker() || !WaitForLauncherWorker(10000)) {
            return false;
        }
        if (!StartLauncherWorker()) {
            return false;
        }
        // The worker in its pause, the preload thread and its eight readers.
        const auto tBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ten threads more than before: the worker, the preload thread and eight readers. With 3
        // threads at the start, the loop waits for 13 or the deadline.
        while ((m_script.nRuns < 2 || ThreadCount() < uBefore + 10) && std::chrono::steady_clock::now() < tBy) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The deadline is checked again because the loop also ends on a timeout, for example when
        // the readers finished before they were counted.
        return m_script.nRuns == 2 && IsLauncherWorkerRunning() && std::chrono::steady_clock::now() < tBy;
    }

    std::map<std::string, HashCacheEntry> m_savedCache;
};

TEST_F(LauncherExitTest, TheProgramsEndTakesWellUnderASecond) {
    qeltest::ScopedGameFolder folder;
    const size_t uBefore = ThreadCount();
    ASSERT_TRUE(PauseTheWorkerWhileTheWarmUpRuns()) << ThreadCount() << " threads";
    const auto tEnd = std::chrono::steady_clock::now();
    // No stop is requested first: the join itself must cut short both the minute's pause and the
    // reading.
    JoinLauncherThreads();
    const auto elapsed = std::chrono::steady_clock::now() - tEnd;
    EXPECT_LT(elapsed, std::chrono::milliseconds(300))
        << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
    EXPECT_FALSE(IsLauncherWorkerRunning());
    EXPECT_EQ(ThreadCount(), uBefore) << "every thread ended and was joined";
    EXPECT_EQ(m_script.nRuns, 2) << "no run after the stop";
}

// exit() from anywhere (a library, a lost display) while both threads run: the exit-time stop ends them
// as quickly, and the program ends with its own code. The child measures its own exit with an exit handler
// registered before main, which runs after everything the launcher does at exit.
std::atomic<bool> g_bTimeTheExit{false};
std::chrono::steady_clock::time_point g_tExitCalled;
void EndWithTheExitTime() {
    // The handler runs at each normal exit of the test program and does nothing unless the child
    // below has set the flag.
    if (!g_bTimeTheExit) {
        return;
    }
    const auto elapsed = std::chrono::steady_clock::now() - g_tExitCalled;
    // std::exit(0) was called, so the handler has to set the code itself: 3 when the exit took
    // under 300 ms, 4 when it took longer. _Exit ends the process without running further
    // handlers.
    std::_Exit(elapsed < std::chrono::milliseconds(300) ? 3 : 4);
}
// Exit handlers run in reverse order of registration, so one registered this early runs after
// those added later. A result of 0 means it was registered.
const int g_nExitTimer = std::atexit(EndWithTheExitTime);

TEST_F(LauncherExitTest, AnExitEndsThePausedWorkerAndTheWarmUpAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    qeltest::ScopedGameFolder folder;
    EXPECT_EXIT(
        {
            if (g_nExitTimer != 0 || !PauseTheWorkerWhileTheWarmUpRuns()) {
                std::_Exit(5);
            }
            g_tExitCalled = std::chrono::steady_clock::now();
            g_bTimeTheExit = true;
            std::exit(0);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(LauncherWorkerTest, WithoutAWindowNothingIsPostedAndNothingLeaks) {
    SetLauncherPostWindow(nullptr);
    m_script.vRuns = {ScriptedRun{
        .vSteps = {{.nFileIndex = 0, .nFileCount = 1, .szName = "a"}, {.uDone = 1, .uTotal = 2}}, .nResult = 1}};
    m_script.bNotice = true;
    m_script.strNotice = u"notice";
    // The worker runs to its end as usual; the missing window just means that nothing reaches the
    // queue.
    EXPECT_TRUE(RunWorker().empty());
    PostLauncherText(WM_LAUNCHER_STATUS, u"dropped");
    EXPECT_FALSE(PostToLauncher(WM_LAUNCHER_PROGRESS, 5, 0));
    EXPECT_TRUE(Collect().empty());
}

TEST_F(LauncherWorkerTest, ProgressIsStoredOnlyWhenPosted) {
    LauncherProgress progress(0);
    SetLauncherPostWindow(nullptr);
    progress.Bytes(1, 2);
    // -1 means that nothing was posted yet. If the failed post were remembered as 500, the same
    // value would be dropped as unchanged once the window is back.
    EXPECT_EQ(progress.LastPosted(), -1);
    SetLauncherPostWindow(FakeWindow());
    progress.Bytes(1, 2);
    EXPECT_EQ(progress.LastPosted(), 500);
    EXPECT_EQ(Progress(Collect()), std::vector<int>{500});
}

TEST_F(LauncherWorkerTest, HugeByteCountsStayWithinTheBar) {
    LauncherProgress progress(0);
    // Multiplying such a count by 1000 would overflow 64 bits. The exact share is a hair below
    // 500, yet 500 is expected here, unlike 1999 of 2000, which is cut to 999.
    progress.Bytes(UINT64_MAX / 2, UINT64_MAX);
    progress.Bytes(UINT64_MAX, UINT64_MAX);
    EXPECT_EQ(Progress(Collect()), (std::vector<int>{500, 1000}));
}

} // namespace
