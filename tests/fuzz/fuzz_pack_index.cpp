// A language pack: its index, then entries read by name, directly and through the game file access
// (stream and descriptor). The input is the unscrambled image; the target stores it scrambled.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/pack_seeds.h"
#include "packs/game_file.h"
#include "platform/base/file.h"

namespace {

// Names the seeds use, in the spellings the game asks for them.
const char* const kNames[] = {"UI\\strdef.bin", "ui/STRDEF.BIN", "GM.ini", "ItemName.txt", "a.txt", "UI\\empty.txt"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InstallPack(qelfuzz::Bytes(pData, pData + uSize));
    LoadPackIndex();
    for (const char* szName : kNames) {
        std::vector<uint8_t> vEntry;
        const bool bInPack = ReadPackEntry(szName, vEntry);
        if (!bInPack && !vEntry.empty()) {
            __builtin_trap(); // a refused entry leaves nothing behind
        }
        if (bInPack && vEntry.size() > uSize) {
            __builtin_trap(); // an entry lies inside the pack
        }
        std::vector<uint8_t> vGame;
        if (bInPack && IsPackablePath(szName) && (!ReadGameFileBytes(szName, vGame) || vGame != vEntry)) {
            __builtin_trap(); // the game file access gives the pack's bytes
        }
        if (FILE* pFile = OpenGameFile(szName, "rb")) {
            std::fclose(pFile);
        }
        const int nFd = OpenGameFileFd(szName, plat::kO_RDONLY | plat::kO_BINARY, 0);
        if (nFd >= 0) {
            plat::CloseFd(nFd);
        }
    }
    DropPackIndex();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.Add("two_entries.pak", qelfuzz::BuildPlainPack({{"ui\\strdef.bin", std::string(64, 'S')},
                                                        {"gm.ini", "ServerIP=127.0.0.1\r\nMaxFPS=60\r\n"}}));
    sink.Add("duplicate_and_empty.pak",
             qelfuzz::BuildPlainPack({{"a.txt", "first"}, {"a.txt", "second"}, {"ui\\empty.txt", ""}}));
    sink.Add("empty.pak", qelfuzz::BuildPlainPack({}));
    qelfuzz::Bytes vCut = qelfuzz::BuildPlainPack({{"itemname.txt", "1\tSword\r\n2\tShield\r\n"}});
    vCut.resize(vCut.size() - 5);
    sink.Add("entry_past_end.pak", vCut);
}
