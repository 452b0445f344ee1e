// "UI\strdef.bin": 2,000 scrambled 128-byte texts and a check value. The first byte picks the form: the
// input as the whole file, or the input as the leading texts of a file whose check the target computes
// (so the accepted road is fuzzed too). Then the "UI\strdef.txt" overrides and lookups of every number.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/interop_constants.h"
#include "packs/translation_text.h"
#include "platform/base/bytes.h"
#include "rules/string_table.h"

namespace {

// A whole file around the plain texts given (the rest of the 256,000 bytes zero).
qelfuzz::Bytes StrdefFile(const uint8_t* pTexts, size_t uSize) {
    qelfuzz::Bytes v(kStrdefBinTextBytes, 0);
    std::memcpy(v.data(), pTexts, std::min<size_t>(uSize, kStrdefBinTextBytes));
    for (uint8_t& by : v) {
        by ^= interop::kDataFileXorByte;
    }
    plat::ByteWriter writer;
    writer.WriteI32(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    const qelfuzz::Bytes vCheck = writer.Take();
    v.insert(v.end(), vCheck.begin(), vCheck.end());
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    const bool bChecked = (input.TakeByte() & 1) != 0;
    if (bChecked) {
        qelfuzz::WriteGameFile("UI\\strdef.bin", StrdefFile(input.Data(), input.Size()));
    } else {
        qelfuzz::WriteGameFile("UI\\strdef.bin", input.Data(), input.Size());
    }
    const int nLoaded = LoadStringTable();
    if (bChecked && nLoaded != 1) {
        __builtin_trap(); // a file with its right check value is taken
    }
    LoadStringDefText();
    for (int nId = -1; nId <= kStringTableCount; ++nId) {
        const char* sz = GetStringById(nId, nullptr);
        if (sz != nullptr && strnlen(sz, kStringTableEntrySize) >= kStringTableEntrySize) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    std::string strTexts(3 * kStringTableEntrySize, '\0');
    std::memcpy(&strTexts[kStringTableEntrySize], "Attack", 6);
    std::memcpy(&strTexts[2 * kStringTableEntrySize], std::string(kStringTableEntrySize, 'L').data(),
                kStringTableEntrySize); // a text that fills its field, no terminator
    sink.AddText("checked_texts", std::string(1, '\1') + strTexts);
    const qelfuzz::Bytes vFile = StrdefFile(reinterpret_cast<const uint8_t*>(strTexts.data()), strTexts.size());
    qelfuzz::Bytes vWrong{0};
    vWrong.insert(vWrong.end(), vFile.begin(), vFile.begin() + 1000);
    sink.Add("short_file", vWrong);
}
