/*
 * Adds numbered texts to the sample's two string tables without replacing what is already there.
 * AddMissingStrdefTexts sorts the texts by id and hands each group to the function for its table.
 * Both functions load the whole file, change it in memory and write it back at the end. The binary
 * table has fixed-size entries, XORed with one byte and followed by a check value, while the loose
 * table is plain lines that grow at the end.
 */
#include "sampledata/sample_text_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"

namespace sampledata {

bool AddMissingStrdefBinTexts(const std::filesystem::path& path, std::span<const std::pair<int, const char*>> texts) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // This drops the old check value behind the entries; the new one is appended in its place, so
    // the file does not grow from run to run.
    v.resize(kStrdefBinTextBytes);
    for (const auto& [nId, szText] : texts) {
        // The binary table holds ids 0..1999; a writer's larger id belongs in the text table.
        if (nId < 0 || nId >= kStrdefBinEntryCount) {
            return false;
        }
    }
    for (const auto& [nId, szText] : texts) {
        uint8_t* pEntry = v.data() + size_t(nId) * kStringTableEntrySize;
        // An entry counts as free when its first byte decodes to zero, that is, when its text is
        // empty.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's text
        }
        // One byte less than the entry's size is used, so a longer text is cut and a closing zero
        // remains.
        const size_t uLength = std::min(std::strlen(szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            // The padding zeros are encoded too; plain zeros would decode to the XOR byte.
            pEntry[i] = uint8_t(i < uLength ? uint8_t(szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    // The sum runs over the encoded bytes, so it must come after the last entry is changed.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

bool AddMissingStrdefTxtTexts(const std::filesystem::path& path, std::span<const std::pair<int, const char*>> texts) {
    Bytes v;
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    for (const auto& [nId, szText] : texts) {
        const std::string strKey = std::to_string(nId) + "\t";
        // The key includes the tab and must begin a line. Without the tab, id 214 would match the
        // line of 2146; without the line start, 146 would. As the search sees lines added in this
        // call, a repeated id keeps its first text.
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue; // another writer's text
        }
        // A last line without a line break is closed first, or the new id would run on behind its
        // text.
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

bool AddMissingStrdefTexts(const std::filesystem::path& folder, std::span<const std::pair<int, const char*>> texts) {
    std::vector<std::pair<int, const char*>> vBin;
    std::vector<std::pair<int, const char*>> vTxt;
    // A negative id falls into the loose table's group. The binary table is handled first even
    // when its group is empty, and if that fails the loose table is not touched.
    for (const auto& text : texts) {
        (text.first >= 0 && text.first < kStrdefBinEntryCount ? vBin : vTxt).push_back(text);
    }
    return AddMissingStrdefBinTexts(GameFilePath(folder, "UI\\strdef.bin"), vBin) &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), vTxt);
}

} // namespace sampledata
