// The sample "./serverlist.bin": 110 entries of 64 bytes, byte k stored raised by key byte 63 - k.
#include "sampledata/sample_server_list.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"

namespace sampledata {

Bytes BuildServerListFile() {
    Bytes vBytes(kServerGroups * kServerEntriesPerGroup * kServerEntrySize, 0);
    for (const SampleServerEntry& rEntry : kSampleServers) {
        // Entries lie group after group, so {1, 1} lands one full group plus one entry into the
        // buffer.
        const size_t uOffset =
            (static_cast<size_t>(rEntry.m_nGroup) * kServerEntriesPerGroup + rEntry.m_nIndex) * kServerEntrySize;
        std::memcpy(vBytes.data() + uOffset, rEntry.m_szText, std::strlen(rEntry.m_szText));
    }
    // Runs over the whole buffer once the texts are in place, so empty entries hold the bare key
    // bytes instead of zeros. The key position restarts at each entry, and the sum wraps at 256.
    for (size_t i = 0; i < vBytes.size(); ++i) {
        const int k = static_cast<int>(i % kServerEntrySize);
        vBytes[i] = static_cast<uint8_t>(vBytes[i] + interop::ServerListKeyByte(interop::kServerListKeySize - 1 - k));
    }
    return vBytes;
}

bool WriteServerListFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "serverlist.bin", BuildServerListFile());
}

} // namespace sampledata
