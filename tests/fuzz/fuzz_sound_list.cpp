// "sound\soundlist.txt": number, file name and buffer count triples over the sound table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/sound_manager.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile(kSoundListFile, pData, uSize);
    auto pManager = std::make_unique<SoundManager>();
    pManager->LoadSoundList();
    for (int n = 0; n < kSoundEntryCount; ++n) {
        const SoundEntry& rEntry = pManager->GetEntry(n);
        if (strnlen(rEntry.m_szName, kSoundNameSize) >= kSoundNameSize || rEntry.m_nBufferCount > kMaxSoundBuffers) {
            __builtin_trap(); // a terminated name and at most the buffers the game makes
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample.txt", sampledata::BuildSoundListText());
    sink.AddText("odd_entries.txt", "1 a.wav 2\r\n511 last.wav 64\r\n512 outside.wav 1\r\n0 zero.wav 1\r\n"
                                    "7 many.wav 2147483647\r\n8 none.wav -3\r\nx broken 1\r\n");
}
