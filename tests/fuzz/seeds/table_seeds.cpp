/*
 * Makes one or two shortened seeds from a file.
 */
#include "fuzz/seeds/table_seeds.h"

#include <algorithm>

namespace qelfuzz {

void AddCutFile(SeedSink& sink, const std::string& strName, const Bytes& vFile, size_t uKeep, size_t uRecord) {
    Bytes v(vFile.begin(), vFile.begin() + static_cast<std::ptrdiff_t>(std::min(uKeep, vFile.size())));
    sink.Add(strName, v);
    if (v.size() > uRecord / 2) {
        // With 96 bytes kept and 24-byte records, 84 remain: three and a half records.
        v.resize(v.size() - uRecord / 2);
        sink.Add(strName + ".cut", v);
    }
}

} // namespace qelfuzz
