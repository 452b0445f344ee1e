// Music streams on SDL's dummy driver: loading an MP3, running and stopping, the end-of-track event and its
// window message, halts that are no track end, one music output shared by two streams, and the volume.
#include "platform/audio/audio_output.h"
#include "platform/audio/music_stream.h"
#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_app.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;
using qeltest::ScopedGameFolder;

// Drives MusicStream on the dummy audio driver with generated MP3 files in a temporary game
// folder. The fixture picks the driver, empties the message queue and writes the tracks; the tests
// then load, run and stop streams. The end of a track shows in two places, as a message for a
// window and as an event fetched from the stream, and the tests look at both. The message queue
// outlives a stream, so it is emptied before and after each test.
constexpr uint32_t kEventMessage = WM_USER + 101;
// No window is created for this handle: the value has to be the same in SetNotifyWindow and
// PeekMessage, nothing more.
HWND const kWindow = reinterpret_cast<HWND>(0x5151);

class MusicStreamTest : public testing::Test {
protected:
    void SetUp() override {
        SelectAudioDriver(AudioDriverKind::Dummy);
        ResetMessageQueue();
        // Written with a capital S and loaded as short.mp3, which tests the letter case. This
        // track must end within the wait of the end-of-track test, while the long one must still
        // be playing when a test looks at it.
        ScopedGameFolder::Write("music/Short.mp3", sampledata::BuildSilentMp3(150));
        ScopedGameFolder::Write("music/long.mp3", sampledata::BuildSilentMp3(3000));
        ScopedGameFolder::Write("music/text.mp3", std::string("not music at all"));
    }
    void TearDown() override { ResetMessageQueue(); }
    static bool WaitForEvent(uint32_t uTimeoutMs) {
        const uint32_t uStart = timeGetTime();
        MSG msg{};
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        while (timeGetTime() - uStart < uTimeoutMs) {
            if (PeekMessage(&msg, kWindow, kEventMessage, kEventMessage, PM_REMOVE)) {
                return true;
            }
            // Waits for input in slices of 20 ms, so the loop does not spin and still sees its
            // time limit soon after it passes.
            MsgWaitForMultipleObjects(0, nullptr, false, 20, QS_ALLINPUT);
        }
        return false;
    }
    // Constructed before SetUp runs, so the relative paths written there land in the temporary
    // folder.
    ScopedGameFolder m_folder;
};

TEST_F(MusicStreamTest, LoadsOnlyWhatIsMusic) {
    MusicStream stream;
    ASSERT_TRUE(stream.IsReady());
    EXPECT_TRUE(stream.Load("music\\short.mp3")) << "game paths, letter case resolved";
    EXPECT_FALSE(stream.Load("music\\missing.mp3"));
    // The failed load has also dropped the track loaded before it.
    EXPECT_FALSE(stream.IsLoaded());
    EXPECT_FALSE(stream.Load("music\\text.mp3"));
    EXPECT_FALSE(stream.Load(""));
    EXPECT_FALSE(stream.Run()) << "nothing loaded";
}

TEST_F(MusicStreamTest, TheEndOfATrackIsAnEventAndAWindowMessage) {
    MusicStream stream;
    stream.SetNotifyWindow(kWindow, kEventMessage);
    ASSERT_TRUE(stream.Load("music\\short.mp3"));
    ASSERT_TRUE(stream.Run());
    EXPECT_TRUE(stream.IsRunning());
    ASSERT_TRUE(WaitForEvent(5000));
    long lCode = 0;
    ASSERT_TRUE(stream.GetEvent(&lCode));
    EXPECT_EQ(lCode, EC_COMPLETE);
    EXPECT_FALSE(stream.GetEvent(&lCode)) << "one event per end";
    EXPECT_FALSE(stream.IsRunning());
    // From the start again, as the player does on EC_COMPLETE.
    stream.Stop();
    stream.SeekToStart();
    ASSERT_TRUE(stream.Run());
    EXPECT_TRUE(stream.IsRunning());
}

TEST_F(MusicStreamTest, StoppingAndClearingAreNoTrackEnd) {
    MusicStream stream;
    stream.SetNotifyWindow(kWindow, kEventMessage);
    ASSERT_TRUE(stream.Load("music\\long.mp3"));
    ASSERT_TRUE(stream.Run());
    EXPECT_TRUE(stream.Stop());
    EXPECT_FALSE(stream.IsRunning());
    ASSERT_TRUE(stream.Run());
    EXPECT_TRUE(stream.IsRunning()) << "runs on from where it stopped";
    stream.Clear();
    EXPECT_FALSE(stream.IsLoaded());
    long lCode = 0;
    EXPECT_FALSE(stream.GetEvent(&lCode));
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, kWindow, kEventMessage, kEventMessage, PM_REMOVE));
}

TEST_F(MusicStreamTest, TheLastStreamToRunOwnsTheMusicOutput) {
    MusicStream first;
    MusicStream second;
    ASSERT_TRUE(first.Load("music\\long.mp3"));
    ASSERT_TRUE(second.Load("music\\long.mp3"));
    ASSERT_TRUE(first.Run());
    ASSERT_TRUE(second.Run());
    // Nothing stopped this stream by name; running the second one took the output from it.
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(MusicStreamTest, VolumeKeepsToItsRange) {
    MusicStream stream;
    stream.SetVolume(-20000);
    // Values outside -10000 to 0 move to the nearer end: -20000 becomes -10000 and 300 becomes 0.
    EXPECT_EQ(stream.GetVolume(), -10000);
    stream.SetVolume(300);
    EXPECT_EQ(stream.GetVolume(), 0);
    stream.SetVolume(-1234);
    EXPECT_EQ(stream.GetVolume(), -1234);
}

} // namespace
