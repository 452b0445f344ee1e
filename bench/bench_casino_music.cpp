// One frame of the casino music chooser with the blackjack window open and its track already playing:
// the frame's only outside work is the track's file test. Measured against a file table in memory (the chooser's own
// cost), and against the real file system with the track present and with it missing (the area's music
// stays and every frame tests the file again).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "bench_game_folder.h"
#include "casino/casino_frame_hooks.h"
#include "casino/casino_music.h"

namespace {

constexpr int32_t kBlackjack = 4;

// The players are tokens; the file test is a table in memory or the game's own.
class BenchMusic : public CasinoMusicBackend {
public:
    explicit BenchMusic(bool bRealFiles) : m_bRealFiles(bRealFiles) {}
    bool FileExists(const char* szPath) override {
        return m_bRealFiles ? CasinoMusicBackend::FileExists(szPath) : m_files.count(szPath) != 0;
    }
    MusicPlayer* CurrentPlayer() override { return m_pCurrent; }
    MusicPlayer* RecreatePlayer() override {
        m_nToken = (m_nToken + 1) % 2;
        m_pCurrent = reinterpret_cast<MusicPlayer*>(&m_anTokens[m_nToken]);
        return m_pCurrent;
    }
    void PlayFile(MusicPlayer*, const char*) override { ++m_nPlays; }
    int32_t GetVolume(MusicPlayer*) override { return -600; }
    void SetVolume(MusicPlayer*, int32_t) override {}
    int32_t PlayerVolume(MusicPlayer*) override { return -600; }
    void PlayTrack(MusicPlayer*, int32_t) override {}
    int32_t AreaTrack() override { return 2; }

    std::set<std::string> m_files = {"music\\casino_bj.wav", "music\\casino_slot.wav", "music\\casino_ttz.wav"};
    int m_nPlays = 0;

private:
    bool m_bRealFiles;
    int m_anTokens[2] = {};
    int m_nToken = 0;
    MusicPlayer* m_pCurrent = reinterpret_cast<MusicPlayer*>(&m_anTokens[0]);
};

bool WriteTrack(const std::string& strFolder) {
    std::filesystem::create_directories(strFolder + "/music");
    std::ofstream out(strFolder + "/music/casino_bj.wav", std::ios::binary);
    out << "RIFF";
    return bool(out);
}

void RunFrames(benchmark::State& state, bool bRealFiles, const char* szTrack) {
    benchsupport::GameFolder folder(WriteTrack);
    if (!folder.Ready()) {
        state.SkipWithError("the game folder could not be written");
        return;
    }
    BenchMusic music(bRealFiles);
    CasinoMusicBackend* pOld = SetCasinoMusicBackend(&music);
    g_CasinoMusicState = CasinoMusicState{};
    const std::string strList = std::string("ENABLE 1\nBLACKJACK ") + szTrack + "\nSLOT casino_slot.wav\n";
    ParseCasinoMusicList(g_CasinoMusicState, strList.data(), strList.size());
    g_CasinoMusicState.loaded = true;
    // The first frame starts the track; every measured frame finds it playing.
    UpdateCasinoMusic(kBlackjack);
    for (auto _ : state) {
        UpdateCasinoMusic(kBlackjack);
    }
    state.counters["plays"] = double(music.m_nPlays);
    SetCasinoMusicBackend(pOld);
    g_CasinoMusicState = CasinoMusicState{};
}

void BM_CasinoMusicFrameFileTable(benchmark::State& state) {
    RunFrames(state, false, "casino_bj.wav");
}
void BM_CasinoMusicFrameFileSystem(benchmark::State& state) {
    RunFrames(state, true, "casino_bj.wav");
}
void BM_CasinoMusicFrameTrackMissing(benchmark::State& state) {
    RunFrames(state, true, "casino_gone.wav");
}

} // namespace

BENCHMARK(BM_CasinoMusicFrameFileTable);
BENCHMARK(BM_CasinoMusicFrameFileSystem);
BENCHMARK(BM_CasinoMusicFrameTrackMissing);
BENCHMARK_MAIN();
