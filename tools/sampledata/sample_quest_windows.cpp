// The quest window's sample layout and content files, the hell store's description pages and their texts.
#include "sampledata/sample_quest_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_window_family.h"

namespace sampledata {

namespace {

constexpr uint32_t kQuestWindowColour = 0xE0203040;
constexpr uint32_t kQuestListColour = 0x60000000;
constexpr uint32_t kQuestButtonColour = 0xFF306090;
constexpr int32_t kNoCaption = -1;
constexpr int kContentLinesPerRow = 20;
// Subject rows per book in the sample subject files.
constexpr int kQuestBookRows[4] = {7, 2, 1, 1};
constexpr const char* kContentFiles[4] = {"UI\\QuestContents.txt", "UI\\QuestContents2.txt", "UI\\QuestContents3.txt",
                                          "UI\\QuestContents4.txt"};

constexpr std::pair<int, const char*> kTexts[] = {
    {1, "Your bags are full."},
    {144, "Buy this good with your hell points?"},
    {228, "Take the road to %s?"},
    {229, "The road stays open for a short time."},
    {1830, "Deseja se registrar na arena?"},
    {2061, "Switch to %s?"},
    {2246, "Cancel the accepted mission? Its progress will be lost."},
};

// Texts below 2000 go into the empty entries of "UI\strdef.bin"; the others, which the table takes only
// from "UI\strdef.txt", are added there unless a line already names them.
bool FillEmptyTexts(const std::filesystem::path& folder) {
    const std::filesystem::path binPath = GameFilePath(folder, "UI\\strdef.bin");
    Bytes v;
    // A missing table, or one shorter than its text part, ends the call before anything is
    // written, so the writer that makes "UI\strdef.bin" has to run first.
    if (!ReadFileBytes(binPath, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Drops the old check value behind the texts; the new one is appended at the same place once
    // the entries are patched.
    v.resize(kStrdefBinTextBytes);
    const std::filesystem::path txtPath = GameFilePath(folder, "UI\\strdef.txt");
    Bytes vTxt;
    // The result is ignored on purpose of the flow: a missing "UI\strdef.txt" is no failure, and
    // the file is then created by the write at the end.
    ReadFileBytes(txtPath, vTxt);
    std::string strTxt(vTxt.begin(), vTxt.end());
    for (const auto& [nId, szText] : kTexts) {
        if (nId >= kStrdefBinEntryCount) {
            const std::string strKey = std::to_string(nId) + "\t";
            // The key is the number with its tab, looked for only at the start of the text or
            // right after a line feed. So "2061\t" is not taken as present because of a line that
            // begins with "12061\t".
            if (strTxt.rfind(strKey, 0) == 0 || strTxt.find("\n" + strKey) != std::string::npos) {
                continue;
            }
            // A last line without its line break gets one first, otherwise the new entry would run
            // on in that line.
            if (!strTxt.empty() && strTxt.back() != '\n') {
                strTxt += "\r\n";
            }
            strTxt += strKey + szText + "\r\n";
            continue;
        }
        uint8_t* pEntry = v.data() + size_t(nId) * kStringTableEntrySize;
        // The whole table is stored XORed with one byte, so an entry is empty when its first byte
        // decodes to zero, not when the stored byte is zero.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's text
        }
        // One byte of the entry is kept back, so even a text that is cut still ends with a zero.
        const size_t uLength = std::min(std::strlen(szText), size_t(kStringTableEntrySize - 1));
        // Writes the full entry and not just the text: the padding must be encoded too, or it
        // would decode to something other than zeros.
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            pEntry[i] = uint8_t(i < uLength ? uint8_t(szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    // Taken over the encoded bytes and after the last patch, as BuildStrdefBin does; any later
    // change to an entry would make it stale. It is stored low byte first.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    // The table is written before the text file, so a failure of the second write leaves the table
    // already patched. A repeated run adds nothing: the entries are no longer empty and the lines
    // are found.
    return WriteFileBytes(binPath, v) && WriteFileBytes(txtPath, Bytes(strTxt.begin(), strTxt.end()));
}

// Gives the line form of the content files: six hex digits, a space, the text and CR LF, as in
// "FFDD55 Book 1, quest 1".
std::string ColouredLine(const char* szColour, const std::string& strText) {
    return std::string(szColour) + " " + strText + "\r\n";
}

} // namespace

void AddQuestWindowControls(ControlFileWriter& w) {
    constexpr int32_t kWindow = 1054256;
    // The window alone stands for the whole set: if the layout has it, none of the tabs, lists and
    // buttons below are added, not even the one outside the window.
    if (w.HasControl(kWindow)) {
        return;
    }
    w.Panel(kWindow, 0, -1, 240, 120, 540, 360, kQuestWindowColour, 4, 1);
    w.Button(1054257, kWindow, -1, 508, 6, 24, 20, kQuestButtonColour, 1, kNoCaption);
    constexpr int32_t kTabs[4] = {1054259, 1054262, 1054265, 1054268};
    constexpr int32_t kSubjects[4] = {1054260, 1054263, 1054266, 1054269};
    // The last id breaks the step of three (1054271 and not 1054270), so a formula over k would
    // miss it.
    constexpr int32_t kContents[4] = {1054261, 1054264, 1054267, 1054271};
    // The tabs lie side by side at x = 10, 72, 134 and 196, while the four pairs of lists share
    // the same two places and cover one another.
    for (int k = 0; k < 4; ++k) {
        w.Button(kTabs[k], kWindow, -1, 10 + 62 * k, 8, 58, 18, kQuestButtonColour, 1, kNoCaption);
        w.ListBox(kSubjects[k], kWindow, -1, 100, 16, 10, 32, 200, 300, kQuestListColour, 4, 1, 2);
        w.ListBox(kContents[k], kWindow, -1, 100, 20, 220, 32, 310, 320, kQuestListColour, 4, 1, 2);
    }
    // Has parent 0 like the window itself, so its place does not count from the window's corner.
    w.Button(1054273, 0, -1, 700, 560, 40, 24, kQuestButtonColour, 1, kNoCaption);
}

// Each row is a heading followed by numbered steps, and the heading counts as one of the row's
// lines. Book 1 with 7 rows and a last row of 7 gives 6 * 20 + 7 = 127 lines; nRows = 0 gives an
// empty text.
std::string BuildQuestContentsText(int nBook, int nRows, int nLastRowLines) {
    static const char* const kSteps[] = {"Speak to the guard at the gate.", "Walk east along the old road.",
                                         "Gather what the task asks for.", "Come back before the night falls."};
    std::string str;
    for (int r = 0; r < nRows; ++r) {
        // Only the last row may be short, since rows are found by their distance of 20 lines; the
        // clamp keeps at least its heading.
        const int nLines = r + 1 == nRows ? std::clamp(nLastRowLines, 1, kContentLinesPerRow) : kContentLinesPerRow;
        char sz[96];
        std::snprintf(sz, sizeof(sz), "Book %d, quest %d", nBook, r + 1);
        str += ColouredLine("FFDD55", sz);
        for (int i = 1; i < nLines; ++i) {
            std::snprintf(sz, sizeof(sz), "%2d. %s", i, kSteps[(i - 1) % 4]);
            str += ColouredLine(i % 5 == 0 ? "AAFFAA" : "FFFFFF", sz);
        }
    }
    return str;
}

std::string BuildHellStorePagesText() {
    std::string str = BuildHellStoreDescText();
    int nLines = int(std::count(str.begin(), str.end(), '\n'));
    while (nLines < 21) {
        str += "FFFFFF  \r\n";
        ++nLines;
    }
    static const char* const kGoods[4] = {"Hell blade", "Hell armour", "Hell ring", "Hell wings"};
    for (int nPage = 0; nPage < 4; ++nPage) {
        for (int i = 0; i < 20; ++i) {
            char sz[96];
            if (i == 0) {
                std::snprintf(sz, sizeof(sz), "%s", kGoods[nPage]);
                str += ColouredLine("FFFF80", sz);
            } else {
                std::snprintf(sz, sizeof(sz), "%s: line %d of its page.", kGoods[nPage], i + 1);
                str += ColouredLine("FFFFFF", sz);
            }
        }
    }
    return str;
}

bool WriteQuestContentFiles(const std::filesystem::path& folder) {
    for (int k = 0; k < 4; ++k) {
        // The last row of the first book stops short of its 20 lines.
        if (!WriteFileText(GameFilePath(folder, kContentFiles[k]),
                           BuildQuestContentsText(k + 1, kQuestBookRows[k], k == 0 ? 7 : kContentLinesPerRow))) {
            return false;
        }
    }
    return WriteFileText(GameFilePath(folder, "UI\\hellStoredesc.txt"), BuildHellStorePagesText());
}

bool WriteQuestWindowFiles(const std::filesystem::path& folder) {
    // The content files come first, and the texts are left alone when one of them fails.
    return WriteQuestContentFiles(folder) && FillEmptyTexts(folder);
}

} // namespace sampledata
