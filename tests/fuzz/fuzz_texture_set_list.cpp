// "UI\UITextureSetList.txt": named sets of texture rectangles, with their counts from the file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "render/texture_lists.h"
#include "sampledata/sample_render.h"

// The sets are allocated anew for each input, so a row left by an earlier one cannot hide a count
// without rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    auto pSets = std::make_unique<UITextureSet[]>(kUITextureSetCount);
    qelfuzz::Stream pFile = qelfuzz::MemoryStream(pData, uSize);
    ParseUITextureSetList(pFile.get(), pSets.get());
    for (int i = 0; i < kUITextureSetCount; ++i) {
        const UITextureSet& rSet = pSets[i];
        // This has to come before the row loop, which reads through m_pRows without testing it.
        if (rSet.m_nRowCount < 0 || (rSet.m_nRowCount > 0 && !rSet.m_pRows)) {
            __builtin_trap(); // a count always has its rows
        }
        for (int r = 0; r < rSet.m_nRowCount; ++r) {
            // Being volatile, the copy keeps the otherwise unused read from being optimised away,
            // so a memory checker can see a count larger than its rows.
            volatile int32_t n = rSet.m_pRows[r].m_nOffsetY; // every counted row is readable
            (void)n;
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample.txt", sampledata::BuildTextureSetListText());
    // Index 3 comes twice, the second time with two rows promised and three numbers given; the
    // last set promises 101 rows and has none.
    sink.AddText("duplicate_and_bad.txt",
                 "a\r\nSetIndex: 3\r\nItemCount: 1\r\n1,2,3,4,5,6,7\r\n"
                 "a\r\nSetIndex: 3\r\nItemCount: 2\r\n1,2,3\r\n"
                 "b\r\nSetIndex: 1000\r\nItemCount: 1\r\n1,1,1,1,1,1,1\r\n"
                 "grid\r\nSetIndex: 526\r\nItemCount: 101\r\n");
}
