/*
 * Builds the two ranking replies byte by byte and adds the texts and class icons the ranking
 * windows use. Both message builders take the same path: Start makes a zeroed buffer that holds at
 * least the full record and writes the header, Put and PutText fill fixed offsets, and Cut trims
 * the result. The fields are written before the cut, so a short uBytes still works on a full
 * record. SampleRankPanelRows makes rows for the panel reply, while WriteRankingFiles is separate
 * from the messages and extends files in the game folder.
 */
#include "sampledata/sample_rankings.h"

#include <cstring>
#include <utility>

#include "sampledata/sample_grids.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

Bytes Start(uint16_t wType, size_t uBytes, size_t uRecord) {
    // The size field takes uBytes and not the buffer's size, low byte first, and has room for 16
    // bits. Type 4089 (0x0FF9) is stored as F9 0F.
    Bytes v(uBytes > uRecord ? uBytes : uRecord, 0);
    v[0] = uint8_t(uBytes);
    v[1] = uint8_t(uBytes >> 8);
    v[4] = uint8_t(wType);
    v[5] = uint8_t(wType >> 8);
    return v;
}
void Put(Bytes& v, size_t uOffset, int32_t n) {
    std::memcpy(v.data() + uOffset, &n, 4);
}
// The text's bytes, at most uField of them, without a terminator.
void PutText(Bytes& v, size_t uOffset, const std::string& str, size_t uField) {
    // A text of the full field length has no zero behind it; a shorter one is ended by the zeros
    // from Start.
    std::memcpy(v.data() + uOffset, str.data(), str.size() < uField ? str.size() : uField);
}
// The bytes the size field names (at least a header).
Bytes Cut(Bytes v, size_t uBytes) {
    // The size field is not adjusted: uBytes = 5 gives 12 bytes whose header still says 5.
    v.resize(uBytes < 12 ? 12 : uBytes);
    return v;
}

constexpr std::pair<int, const char*> kRankingTexts[] = {
    {1831, "Level"},
    {1879, "Novice"},
    {1880, "Hero"},
    {1881, "Ascendant"},
    {1882, "SubAscendant"},
    {1884, "Pos"},
    {1885, "Nick"},
    {1886, "Evo"},
    {1887, "Class"},
    {1888, "Cape"},
    {1890, "Top Kill"},
    {1891, "Top Power"},
    {1892, "Top Level"},
    {1893, "Power"},
    {2185, "Page %d / %d"},
    {2235, "All"},
    {2238, "Ranking"},
    {2239, "Guild"},
    {2247, "You: No. %d / %d"},
    {2248, "You: not on this list"},
    {2249, "Kills"},
    {2530, "Gambling"},
    {4770, "Doll Collection Ranking"},
    {4771, "Ranking"},
    {4772, "Character"},
    {4773, "Collection"},
    {4774, "Shiny"},
    {4775, "Lines"},
    {4776, "Your place: %d / %d    Collection %d    Shiny %d    Lines %d"},
    {4777, "You are not ranked yet (the book needs a doll; GM characters are not listed)."},
    {4778, "The collection ranking is closed."},
    {4779, "Score = kinds owned once + shiny versions. Same score: who got there first is ahead."},
};

// The class icons' picture set 200 (entries 3, 35, 71 and 86 are the classes), each entry a cell of the
// grid icons' texture; set 526 (evolution and cape icons) comes with the grids and the companion icons.
bool AddClassIconSet(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureSetList.txt");
    Bytes v;
    ReadFileBytes(path, v);
    std::string strList(v.begin(), v.end());
    // The set's presence is the only test, so a set 200 with other entries is kept as it is.
    if (strList.find("SetIndex: 200\r\n") != std::string::npos) {
        return true;
    }
    constexpr int kEntries = 87;
    strList += "ranking_class\r\nSetIndex: 200\r\nItemCount: " + std::to_string(kEntries) + "\r\n";
    // The cells wrap after 8 x 8, so entry 71 gets the cell of entry 7 at (224, 0) and entry 86
    // the one at (192, 64). The four class entries still land on four different cells.
    for (int i = 0; i < kEntries; ++i) {
        strList += std::to_string(kGridIconTexture) + "," + std::to_string(32 * (i % 8)) + "," +
                   std::to_string(32 * (i / 8 % 8)) + ",32,32,0,0\r\n";
    }
    return WriteFileText(path, strList);
}

} // namespace

Bytes BuildRankingReplyMessage(const SampleRankPanelReply& reply, size_t uBytes) {
    Bytes v = Start(reply.wType, uBytes, 1784);
    Put(v, 12, reply.nPage);
    v[16] = reply.byRefresh;
    v[17] = uint8_t(reply.nFilter);
    v[18] = reply.byFlags;
    // Rows past the tenth are dropped: the tenth ends at 24 + 88 * 10 = 904, before the reader's
    // own values at 920 and 968.
    for (size_t i = 0; i < reply.vRows.size() && i < 10; ++i) {
        const SampleRankPanelRow& r = reply.vRows[i];
        const size_t u = 24 + 88 * i;
        PutText(v, u, r.strName, 16);
        Put(v, u + 16, r.nLevel);
        Put(v, u + 20, r.nClass);
        Put(v, u + 24, r.nEvolution);
        Put(v, u + 28, r.nGuild);
        Put(v, u + 36, r.nCape);
        Put(v, u + 40, r.nKills);
        PutText(v, u + 44, r.strGuild, 20);
        Put(v, u + 72, r.nPower);
        // The last field ends at byte 80 of the row's 88, which leaves offset 104 (byte 80 of row
        // 0) free for the page count.
        Put(v, u + 76, r.nBonus);
    }
    // The page count lies inside the first row.
    Put(v, 104, reply.nPageCount);
    Put(v, 920, reply.nOwnSecond);
    Put(v, 968, reply.nOwnPosition);
    return Cut(std::move(v), uBytes);
}

std::vector<SampleRankPanelRow> SampleRankPanelRows(int32_t nPage) {
    std::vector<SampleRankPanelRow> v;
    for (int32_t i = 0; i < 10; ++i) {
        // Positions run on over the pages, which count from 1. Row i = 3 of page 2 is position 14:
        // "Rank14", level 386, 4482 kills and power 81446.
        const int32_t nPosition = (nPage - 1) * 10 + i + 1;
        SampleRankPanelRow r;
        r.strName = "Rank" + std::to_string(nPosition);
        r.nLevel = 400 - nPosition;
        r.nClass = i % 4;
        r.nEvolution = i % 5;
        r.nCape = 7 + i % 3;
        r.nKills = 5000 - 37 * nPosition;
        r.nPower = 90000 - 611 * nPosition;
        r.nBonus = i % 3;
        if (i % 2 == 0) {
            r.nGuild = 100 + i;
            r.strGuild = "Lanterns";
        }
        v.push_back(r);
    }
    return v;
}

Bytes BuildDollRankingMessage(uint32_t dwFlags, int32_t nOwnPlace, const std::vector<SampleDollEntry>& vEntries,
                              int32_t nCount, size_t uBytes) {
    Bytes v = Start(4089, uBytes, 444);
    Put(v, 12, int32_t(dwFlags));
    Put(v, 16, 57);
    Put(v, 20, nOwnPlace);
    Put(v, 24, 31);
    Put(v, 28, 4);
    Put(v, 32, 6);
    // Any count that is not negative goes out as given, even if it differs from the entries
    // written, so a caller can build a reply whose count and content disagree.
    Put(v, 36, nCount < 0 ? int32_t(vEntries.size()) : nCount);
    // Twenty entries of 20 bytes from offset 44 fill the record exactly to 444.
    for (size_t i = 0; i < vEntries.size() && i < 20; ++i) {
        const size_t u = 44 + 20 * i;
        PutText(v, u, vEntries[i].strName, 16);
        v[u + 16] = vEntries[i].byScore;
        v[u + 17] = vEntries[i].byShiny;
        v[u + 18] = vEntries[i].byLines;
    }
    return Cut(std::move(v), uBytes);
}

bool WriteRankingFiles(const std::filesystem::path& folder) {
    // Both steps leave existing entries alone, so the files may already hold other writers' texts
    // and sets.
    return AddMissingStrdefTexts(folder, kRankingTexts) && AddClassIconSet(folder);
}

} // namespace sampledata
