// The sample server list: two groups of local servers on 127.0.0.1.
#pragma once

namespace sampledata {

// Entry texts of "./serverlist.bin" as (group, index, text); every other entry is empty.
struct SampleServerEntry {
    int m_nGroup;
    int m_nIndex;
    const char* m_szText;
};
inline constexpr SampleServerEntry kSampleServers[] = {
    {0, 0, "QEL Local"}, {0, 1, "127.0.0.1:8281"}, {0, 2, "127.0.0.1"}, {1, 0, "QEL Second"}, {1, 1, "127.0.0.1:8282"},
};

} // namespace sampledata
