// A texture list file (528-byte records) read over a table: the interface list with its fixed changes,
// then each record's path through the kind and ".qes" twin rules and the table lookups.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "render/texture_lists.h"
#include "sampledata/sample_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("UI\\UITextureListN.bin", pData, uSize);
    static TextureEntry s_aTable[kUITextureCount];
    if (!LoadUITextureList(s_aTable)) {
        __builtin_trap(); // the file is there: only a missing file fails
    }
    for (const TextureEntry& rEntry : s_aTable) {
        std::string strQes;
        GetPictureKind(rEntry.m_szPath);
        if (GetItemIconQesPath(rEntry.m_szPath, strQes) && !strQes.ends_with(".qes")) {
            __builtin_trap();
        }
        if (rEntry.m_dwLastUse != 0 || rEntry.m_dwKeepTime != 0) {
            __builtin_trap(); // the file's runtime fields are never kept
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Short lists keep the inputs small: the records after the file's end are left as constructed.
    sink.Add("ui_first5.bin", sampledata::BuildTextureListFile({sampledata::SampleUITextures().begin(),
                                                                sampledata::SampleUITextures().begin() + 5},
                                                               5));
    sink.Add("effect.bin", sampledata::BuildTextureListFile(sampledata::SampleEffectTextures(), 2));
    qelfuzz::Bytes vPartial = sampledata::BuildTextureListFile(sampledata::SampleEnvTextures(), 2);
    vPartial.resize(vPartial.size() - 100);
    sink.Add("env_cut.bin", vPartial);
}
