// The object manager's tables: "UI\RC.bin" (52-byte name and id records) and "AniSound4.txt" (per model
// kind, motion rows of animation, timing and sound numbers). The first byte picks the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/object_manager.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_app.h"

namespace {

ObjectManager& Manager() {
    static ObjectManager* s_pManager = [] {
        qelfuzz::EnterGameFolder();
        return new ObjectManager(); // kept to the end of the process
    }();
    return *s_pManager;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    ObjectManager& rManager = Manager();
    qelfuzz::InputCursor input(pData, uSize);
    if ((input.TakeByte() & 1) == 0) {
        qelfuzz::WriteGameFile("UI\\RC.bin", input.Data(), input.Size());
        if (rManager.LoadResourceTable() != 0) {
            __builtin_trap(); // the file is there
        }
        int32_t nId = 0;
        for (const char* szName : {"", "minimap", "panel", "a"}) {
            rManager.FindResourceId(szName, &nId);
        }
        // Every name of the input is found (or shadowed by an earlier equal one).
        if (input.Size() >= sizeof(ResourceEntry)) {
            char szFirst[kResourceNameBytes] = {};
            std::memcpy(szFirst, input.Data(), kResourceNameBytes - 1);
            if (szFirst[0] != '\0' && !rManager.FindResourceId(szFirst, &nId)) {
                __builtin_trap();
            }
        }
    } else {
        qelfuzz::WriteGameFile("AniSound4.txt", input.Data(), input.Size());
        rManager.LoadAnimationSounds();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::Bytes vTable{0};
    const qelfuzz::Bytes vFile = sampledata::BuildResourceTable();
    vTable.insert(vTable.end(), vFile.begin(), vFile.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(vFile.size(), 16 * sizeof(ResourceEntry))));
    sink.Add("rc.bin", vTable);
    sink.AddText("anisound4.txt", "\1" + sampledata::BuildAnimationSoundText());
}
