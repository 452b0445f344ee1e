// The field scene's sample text files and numbered texts.
#include "sampledata/sample_field_texts.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_guild_emblem.h"

namespace sampledata {
namespace {

// Ends every line with a carriage return and line feed, the last one too, so more lines can follow
// directly. An empty list gives an empty string.
std::string Lines(std::initializer_list<const char*> lLines) {
    std::string str;
    for (const char* sz : lLines) {
        str += sz;
        str += "\r\n";
    }
    return str;
}

// Adds the texts to an existing "UI\strdef.bin" (entries XOR-ed, then the check value).
bool PatchStrdef(const std::filesystem::path& path, const std::vector<SampleNumberedText>& vTexts) {
    Bytes v;
    // The table has to be there already with its full text area; it is not created here.
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Removes the check value, which no longer fits once entries change, and makes room to append
    // its successor.
    v.resize(kStrdefBinTextBytes);
    // Overwrites an entry even if it holds a text. A later PatchEmptyEntries then finds it filled
    // and leaves it alone.
    for (const SampleNumberedText& r : vTexts) {
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        // One byte is held back for the closing zero, so an overlong text is cut and not run into
        // the next entry.
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            const uint8_t by = i < uLength ? uint8_t(r.m_szText[i]) : 0;
            pEntry[i] = by ^ interop::kDataFileXorByte;
        }
    }
    // Covers the XOR-ed bytes, so it must come after all the entries. The loop below appends it
    // low byte first.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

// Puts the new text straight behind the old, with no separator and no search for lines already
// there. The file should therefore end in a line break and be freshly written before each run. If
// nothing can be read, the new text becomes the whole file.
bool AppendText(const std::filesystem::path& path, const std::string& strMore) {
    Bytes v;
    ReadFileBytes(path, v);
    v.insert(v.end(), strMore.begin(), strMore.end());
    return WriteFileBytes(path, v);
}

} // namespace

std::string BuildHelpInterfaceText() {
    // The third line starts without a colour, unlike its neighbours, and so gives a reader of the
    // file the case that its own words describe.
    return Lines({"FFFF80 The bar at the bottom holds your skills and potions.",
                  "FFFFFF Drag an item onto a quick slot.", "notes without a colour blank are left out",
                  "80FF80 The minimap shows the way to your quests."});
}

std::string BuildHelpCommandText() {
    return Lines({"FFFF80 Chat commands", "FFFFFF   /w name text  whisper", "FFFFFF   /p text       party chat",
                  "FFFFFF   /g text       guild chat"});
}

std::string BuildHelpEtcText() {
    return Lines({"FFFF80 Guild emblems appear beside the names of guild members.",
                  "FFFFFF Press Escape to close the last window opened."});
}

std::string BuildGuidePageText(int nPage) {
    const std::string strPage = std::to_string(nPage);
    // The joined string is a temporary that lives until the end of this statement. That is long
    // enough, because Lines copies the characters before it returns. Page 2 gives "FFFF80
    // Interface guide, page 2" as its first line.
    return Lines({("FFFF80 Interface guide, page " + strPage).c_str(), "FFFFFF Move with the mouse or the keys."});
}

// The list is built once, on the first call, and later calls return a reference to the same one.
const std::vector<SampleNumberedText>& SampleFieldTexts() {
    static const std::vector<SampleNumberedText> s_v = {{176, "Title"},
                                                        {177, "Writer"},
                                                        {178, "Date"},
                                                        {179, "Reads"},
                                                        {180, "Mark"},
                                                        {212, "North Gate"},
                                                        {218, "Old Harbour"},
                                                        {307, "Speak to the guard at the town gate."},
                                                        {378, "Teleport"},
                                                        {379, "Close"},
                                                        {380, "Destinations"},
                                                        {381, "Choose a place"},
                                                        {1834, "Recovering position..."}};
    return s_v;
}

// Points at the local machine, so nPort has to be the port of a server running there. The number
// is inserted as it is, without a range check.
std::string SampleGuildMarkUrl(int nPort) {
    return "http://127.0.0.1:" + std::to_string(nPort) + "/guild/";
}

bool WriteFieldTextFiles(const std::filesystem::path& folder) {
    const std::filesystem::path ui = folder / "UI";
    // The chain stops at the first failure and what was written before it stays on disk. The
    // string table comes near the end, so if it is missing the help, guide and quest files already
    // exist when this returns false, and the guild emblem files are not written.
    return WriteFileText(ui / "interface.txt", BuildHelpInterfaceText()) &&
           WriteFileText(ui / "command.txt", BuildHelpCommandText()) &&
           WriteFileText(ui / "etc.txt", BuildHelpEtcText()) &&
           WriteFileText(ui / "interface1.txt", BuildGuidePageText(1)) &&
           WriteFileText(ui / "interface2.txt", BuildGuidePageText(2)) &&
           WriteFileText(ui / "interface3.txt", BuildGuidePageText(3)) &&
           // Rows 1 to 6 of the first subject list name the fixed teleport list's destinations too.
           AppendText(ui / "QuestSubjects.txt",
                      QuestLine(20, 0xFFFFFF, "East Fields") + QuestLine(30, 0xFFFFFF, "Slime Caves") +
                          QuestLine(40, 0xFFFFFF, "Stone Bridge") + QuestLine(50, 0xFFFFFF, "West Camp")) &&
           WriteFileText(ui / "QuestSubjects2.txt", QuestLine(2, 0xAAFFAA, "Bring the guard ten herbs") +
                                                        QuestLine(12, 0xAAFFAA, "Find the lost merchant")) &&
           WriteFileText(ui / "QuestSubjects3.txt", QuestLine(25, 0xFFFFAA, "The bandit camp")) &&
           WriteFileText(ui / "QuestSubjects4.txt", QuestLine(60, 0xFFAAAA, "The tower of the north")) &&
           PatchStrdef(ui / "strdef.bin", SampleFieldTexts()) && WriteGuildEmblemFiles(folder);
}

} // namespace sampledata
