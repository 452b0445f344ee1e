// The application object's start-up files: "Conf/Resolution.bin" (for each display type),
// "Conf/Res<n>.bin" layouts, "sn.bin", "Music.txt", "itemhelp.dat" and "Mixhelp.dat". The first byte
// picks the file (and the display type), the rest is its text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/music_player.h"
#include "core/new_app.h"
#include "core/startup_globals.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_app.h"

namespace {

// The first call enters the game folder and only then builds the object, and both happen once.
// Every later input gets the same object, so whatever the loaders keep in it carries over from one
// input to the next.
NewApp& App() {
    static NewApp* s_pApp = [] {
        qelfuzz::EnterGameFolder();
        return new NewApp(); // kept to the end of the process
    }();
    return *s_pApp;
}

// The order is part of the input format: the first byte modulo kFileKinds selects the value, and
// kFileKinds must stay last to be the count. Reordering changes which file a stored input reaches.
enum StartupFile : uint8_t { kResolution, kLayout, kServerGroups, kMusic, kItemHelp, kMixHelp, kFileKinds };

} // namespace

// An empty input still runs: TakeByte then gives 0, which means kResolution with display type 0
// and an empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    NewApp& rApp = App();
    qelfuzz::InputCursor input(pData, uSize);
    const uint8_t byChoice = input.TakeByte();
    const int32_t nType = byChoice >> 4; // 0..15: the valid 1..8 and some outside
    // The remainder is taken of the whole byte, high four bits included. For example 0x60 is 96,
    // so the type is 6 and 96 % 6 = 0 picks kResolution.
    switch (byChoice % kFileKinds) {
    case kResolution: {
        qelfuzz::WriteGameFile("Conf/Resolution.bin", input.Data(), input.Size());
        const int32_t nChosen = rApp.LoadResolutionConfig(nType);
        // The answer has to lie in 1..8 even when the type passed in was 0 or 9..15, and whatever
        // the text holds.
        if (nChosen < 1 || nChosen > 8) {
            __builtin_trap(); // a display type the game knows
        }
        break;
    }
    case kLayout: {
        // All eight names get the same bytes, so each type from 1 to 8 has a layout with this
        // input's text. Types 0 and 9..15 get no file of their own here.
        for (int n = 1; n <= 8; ++n) {
            qelfuzz::WriteGameFile("Conf/Res" + std::to_string(n) + ".bin", input.Data(), input.Size());
        }
        rApp.LoadResolutionLayout(nType);
        break;
    }
    case kServerGroups:
        qelfuzz::WriteGameFile("sn.bin", input.Data(), input.Size());
        rApp.LoadServerGroupNames();
        break;
    case kMusic:
        qelfuzz::WriteGameFile("Music.txt", input.Data(), input.Size());
        rApp.LoadMusicList();
        for (const char* sz : g_aszMusicList) {
            // strnlen stops at the limit, so reaching kMusicNameSize means that the name has no
            // terminator inside its field.
            if (strnlen(sz, kMusicNameSize) >= kMusicNameSize) {
                __builtin_trap();
            }
        }
        break;
    case kItemHelp:
        qelfuzz::WriteGameFile("itemhelp.dat", input.Data(), input.Size());
        // The file has just been written, so a false result counts as a failure whatever its text
        // is.
        if (!rApp.LoadItemHelp()) {
            __builtin_trap();
        }
        break;
    // Only remainder 5, kMixHelp, comes here, as 0..4 have their own cases.
    default:
        qelfuzz::WriteGameFile("Mixhelp.dat", input.Data(), input.Size());
        rApp.LoadMixHelp();
        break;
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // The choice byte goes in front of the text, where the target's TakeByte expects it.
    auto Add = [&sink](const std::string& strName, uint8_t byChoice, const std::string& strText) {
        sink.AddText(strName, std::string(1, static_cast<char>(byChoice)) + strText);
    };
    for (int nType : {1, 2, 4, 6, 8}) {
        Add("resolution_type" + std::to_string(nType), static_cast<uint8_t>(kResolution | (nType << 4)),
            sampledata::BuildResolutionText());
    }
    Add("layout_type2", static_cast<uint8_t>(kLayout | (2 << 4)), sampledata::BuildLayoutText(2));
    Add("layout_type5", static_cast<uint8_t>(kLayout | (5 << 4)), sampledata::BuildLayoutText(5));
    Add("sn.bin", kServerGroups, sampledata::BuildServerGroupText());
    Add("music.txt", kMusic, sampledata::BuildMusicListText());
    Add("itemhelp.dat", kItemHelp, sampledata::BuildItemHelpText());
    Add("mixhelp.dat", kMixHelp, sampledata::BuildMixHelpText());
}
