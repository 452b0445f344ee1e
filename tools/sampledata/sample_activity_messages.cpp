// The Activity Center's sample server messages.
#include "sampledata/sample_activity_messages.h"

#include <cstdio>
#include <cstring>

namespace sampledata {
namespace {

// Builds fixed-layout sample messages in byte buffers, and further down the launcher and badge
// icons with the list entries that point to them. A message starts as a zero-filled buffer with
// its size in bytes 0-1 and its type in bytes 4-5, low byte first; the builders then write numbers
// and text at fixed offsets, so whatever they skip stays zero. The icon part draws texels, wraps
// them as a picture file, then updates a binary record table and a text list in the game folder.
Bytes NewMessage(uint16_t wType, size_t uBytes) {
    Bytes v(uBytes, 0);
    v[0] = static_cast<uint8_t>(uBytes);
    v[1] = static_cast<uint8_t>(uBytes >> 8);
    v[4] = static_cast<uint8_t>(wType);
    v[5] = static_cast<uint8_t>(wType >> 8);
    return v;
}
// Shifting through uint32_t gives low byte first on any host and keeps negatives well defined: -1
// becomes four 0xFF bytes. The caller must keep uOffset + 4 within the buffer.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    for (int i = 0; i < 4; ++i) {
        v[uOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i));
    }
}
// Copies no terminator: shorter text ends at the buffer's zeros, while text that fills its field,
// such as the 16-byte guild name at 120, runs straight into the next one at 136.
void PutText(Bytes& v, size_t uOffset, const char* sz) {
    std::memcpy(v.data() + uOffset, sz, std::strlen(sz));
}

} // namespace

Bytes BuildActivityStateMessage() {
    Bytes v = NewMessage(3991, 604);
    Put(v, 12, 1700000000);
    Put(v, 16, 2);
    Put(v, 20, static_cast<int32_t>(0x80000004u)); // offered; kind 2 muted
    Put(v, 24, 2);
    Put(v, 28, 3725);
    Put(v, 32, 3);
    Put(v, 36, 10);
    PutText(v, 40, "Hunt ten wolves");
    Put(v, 72, 2);
    Put(v, 76, 90061);
    Put(v, 80, 0x3);
    Put(v, 84, 200000);
    Put(v, 88, 0);
    Put(v, 100, 2);
    Put(v, 104, 600);
    Put(v, 108, 120);
    Put(v, 112, -1);
    Put(v, 116, 7);
    PutText(v, 120, "SixteenLetterGld");
    PutText(v, 136, "Leader");
    Put(v, 152, 3);
    Put(v, 156, 12);
    PutText(v, 160, "Meet at the castle gate at nine.");
    Put(v, 256, 2);
    Put(v, 260, 15000);
    Put(v, 264, 3);
    Put(v, 268, 1);
    for (int c = 0; c < 8; ++c) {
        // Yields 5, 4, 3, -1, 4, 3, 5, 4 for c = 0 to 7.
        Put(v, 272 + 4 * static_cast<size_t>(c), c == 3 ? -1 : 5 - c % 3);
    }
    Put(v, 304, 12);
    Put(v, 308, 0);
    Put(v, 312, 1234567);
    Put(v, 316, 5);
    Put(v, 320, 0);
    const int32_t aStates[7] = {1, 2, 3, 4, 1, 4, 6};
    for (int i = 0; i < 7; ++i) {
        // Seven 28-byte records cover offsets 324 to 519; the rest of the 604 bytes stays zero.
        const size_t u = 324 + 28 * static_cast<size_t>(i);
        Put(v, u, i + 1);
        Put(v, u + 4, aStates[i]);
        Put(v, u + 8, i == 1 ? -1 : 600 * (i + 1));
        Put(v, u + 12, i < 2 ? 4 * i : -1);
        Put(v, u + 16, i == 0 ? 16 : 0);
        Put(v, u + 20, i == 0 ? 2500 : 0);
        Put(v, u + 24, i == 3 ? 3 : 0);
    }
    return v;
}

Bytes BuildActivityTitlesMessage(int32_t nShown, int32_t nTotal, int32_t nPage, int32_t nCount) {
    Bytes v = NewMessage(3992, 1436);
    Put(v, 12, nShown);
    Put(v, 16, nTotal);
    Put(v, 20, nPage);
    Put(v, 24, nCount);
    // Sixteen 88-byte records after the 28-byte head fill the 1436 bytes exactly, so the loop must
    // stop there. The count at offset 24 is still written as given, even when it is larger.
    for (int32_t i = 0; i < 16 && i < nCount; ++i) {
        const size_t u = 28 + 88 * static_cast<size_t>(i);
        Put(v, u, 101 + i);
        Put(v, u + 4, i % 2 == 0 ? 1 : 0);
        char sz[40];
        std::snprintf(sz, sizeof(sz), "Title%02d-abcdefghijklmnopqrstuvw", i);
        std::memcpy(v.data() + u + 8, sz, 32);
        PutText(v, u + 40, "Win a round of the Colosseum");
    }
    return v;
}

Bytes BuildActivityListPageMessage(int32_t nList, int32_t nPage, int32_t nTotal, int32_t nCount) {
    Bytes v = NewMessage(3993, 1516);
    Put(v, 12, nList);
    Put(v, 16, nPage);
    Put(v, 20, nTotal);
    Put(v, 24, nCount);
    for (int32_t i = 0; i < 12 && i < nCount; ++i) {
        const size_t u = 28 + 124 * static_cast<size_t>(i);
        // Numbering runs on across pages: page 2, entry 3 is n = 27, which stores 27 % 5 = 2 and,
        // as i is odd, a "/command27-" heading.
        const int32_t n = nPage * 12 + i;
        Put(v, u, n % 5);
        char sz[40];
        if (i % 2 == 1) {
            std::snprintf(sz, sizeof(sz), "/command%02d-abcdefghijklmno", n);
            // The formatted text is at least 26 characters, so the copy cuts it at 24 and leaves
            // no zero inside the field.
            std::memcpy(v.data() + u + 4, sz, 24);
        } else {
            std::snprintf(sz, sizeof(sz), "/cmd%d", n);
            PutText(v, u + 4, sz);
        }
        PutText(v, u + 28,
                i % 3 == 0 ? "A longer text that runs past forty-two bytes and takes two lines" : "Short text");
    }
    return v;
}

} // namespace sampledata

#include <string>

#include "sampledata/sample_pictures.h"

namespace sampledata {
namespace {

constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr size_t kListRecords = 1000;
constexpr uint32_t kGold = 0xFFD8A838;
constexpr uint32_t kPage = 0xFFF2EEE6;
constexpr uint32_t kBand = 0xFFB0202A;

uint32_t IconTexel(int x, int y) {
    // The frame is tested before the band, so the gold edge stays whole and the red covers rows 2
    // to 8 only.
    if (x < 30 && y < 30) {
        // A calendar page: gold frame, red top band, light page with a dark mark for the day.
        if (x < 2 || x >= 28 || y < 2 || y >= 28) {
            return kGold;
        }
        if (y < 9) {
            return kBand;
        }
        return x >= 11 && x < 19 && y >= 14 && y < 22 ? 0xFF3A322A : kPage;
    }
    if (x >= 32 && x < 44 && y < 12) {
        // Doubled coordinates put the centre between texels 5 and 6 without fractions. On row 5
        // (dy = -1), x = 32 gives 122 and stays transparent, x = 33 gives 82 and is white, x = 34
        // gives 50 and is red.
        const int dx = 2 * (x - 32) - 11, dy = 2 * y - 11;
        const int d = dx * dx + dy * dy;
        if (d <= 81) {
            return kActivityBadgeRed;
        }
        if (d <= 121) {
            return 0xFFFFFFFF;
        }
    }
    return 0x00000000;
}

bool PatchIconRecord(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v;
    // A table that can't be read or isn't exactly 528000 bytes is replaced by a blank one, which
    // keeps the record offset below in range.
    if (!ReadFileBytes(path, v) || v.size() != kListRecordBytes * kListRecords) {
        v.assign(kListRecordBytes * kListRecords, 0);
        for (size_t i = 0; i < kListRecords; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kActivityLauncherPicture);
    // A nonzero first byte marks the record as taken, and it is then left as it is.
    if (pRecord[0] == 0) {
        std::memcpy(pRecord, kActivityPictureFile, std::strlen(kActivityPictureFile));
        pRecord[kListLetterOffset] = 'N';
    }
    return WriteFileBytes(path, v);
}

bool AddIconSets(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureSetList.txt");
    Bytes v;
    ReadFileBytes(path, v);
    std::string strList(v.begin(), v.end());
    const std::string strTexture = std::to_string(kActivityLauncherPicture);
    struct {
        const char* szName;
        int nSet;
        int x, w, h;
    } const aSets[] = {{"activity_launcher", kActivityLauncherPicture, 0, 30, 30},
                       {"activity_badge", kActivityBadgePicture, 32, 12, 12}};
    for (const auto& s : aSets) {
        // Including the line end keeps set 812 from matching a longer number such as 8120. It also
        // makes a second run add nothing.
        if (strList.find("SetIndex: " + std::to_string(s.nSet) + "\r\n") != std::string::npos) {
            continue;
        }
        // Both sets cut their rectangle from the one texture: the badge's line reads
        // "812,32,0,12,12,0,0".
        strList += std::string(s.szName) + "\r\nSetIndex: " + std::to_string(s.nSet) + "\r\nItemCount: 1\r\n" +
                   strTexture + "," + std::to_string(s.x) + ",0," + std::to_string(s.w) + "," + std::to_string(s.h) +
                   ",0,0\r\n";
    }
    return WriteFileText(path, strList);
}

} // namespace

std::vector<uint32_t> BuildActivityIconTexels() {
    std::vector<uint32_t> v(size_t(kActivityIconsWidth) * kActivityIconsHeight);
    for (uint32_t y = 0; y < kActivityIconsHeight; ++y) {
        for (uint32_t x = 0; x < kActivityIconsWidth; ++x) {
            // Rows are stored one after another, so x = 32, y = 1 lands at index 96.
            v[size_t(y) * kActivityIconsWidth + x] = IconTexel(int(x), int(y));
        }
    }
    return v;
}

bool WriteActivityCenterFiles(const std::filesystem::path& folder) {
    const Bytes vPicture = MakeQet(BuildTga32(kActivityIconsWidth, kActivityIconsHeight, BuildActivityIconTexels()));
    // The && chain stops at the first failure, so the lists are touched only once the texture they
    // refer to is written; earlier writes are not undone.
    return WriteFileBytes(GameFilePath(folder, kActivityPictureFile), vPicture) && PatchIconRecord(folder) &&
           AddIconSets(folder);
}

} // namespace sampledata
