// The titles' sample data (w16-titles): "UI\RankTitle\" pictures for plate styles 1 and 2 (glow and plate
// layers in the N, L, M and R parts, the middle look m1, emblem 1, the sweep and the spark), title 7 as
// the frames 7_0..7_2 and title 9 as a still picture; the Titles window's texts; and the server's title
// messages 4047, 3938 and 3923 for the tests, the fuzz seeds and the test server's scenarios.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleTitle {
    int16_t nIndex;
    uint8_t byStyle, byMiddle, byEmblem, byGradient, byFace, byHeight;
    uint32_t dwTint, dwTextColour;
    const char* szText;
};

// Titles 3 (style 1, gold), 5 (style 2 with emblem 1, ice), 5 again (the later one wins), 12 (style 2,
// its own colour) and one record out of range (index 64).
const std::vector<SampleTitle>& SampleTitles();
// 4047 of nBytes (2832 in full) with the records and a count (their number when negative).
Bytes BuildTitleTableMessage(const std::vector<SampleTitle>& vTitles, int32_t nCount = -1, size_t uBytes = 2832);

struct SampleTitleLabel {
    const char* szName;
    uint32_t dwColour;
    const char* szText;
    int16_t nIndex;
    uint8_t byKind, byFrameTime, byFace, byHeight;
};
// 3938 of nBytes (240 in full) with the flags and up to four entries.
Bytes BuildTitlePlatesMessage(uint32_t uFlags, const std::vector<SampleTitleLabel>& vEntries, size_t uBytes = 240);

struct SampleOwnedTitle {
    int32_t nId;
    uint32_t dwColour;
    const char* szName;
    const char* szDescription;
};
// 3923 with the rows, a count (their number when negative) and the shown id; nBytes 0: 20 + 84 a row.
Bytes BuildTitleListMessage(const std::vector<SampleOwnedTitle>& vRows, int32_t nShown, int32_t nCount = -1,
                            size_t uBytes = 0);
const std::vector<SampleOwnedTitle>& SampleOwnedTitles();

// The pictures' texels (ARGB, row by row), for the writer and the golden images.
std::vector<uint32_t> BuildTitleLayerTexels(const char* szLayer, char cPart, int nStyle, int nWidth, int nHeight);

// "UI\RankTitle\" with the pictures (32-bit Targa) and the texts in "UI\strdef.txt".
bool WriteTitleFiles(const std::filesystem::path& folder);

} // namespace sampledata
