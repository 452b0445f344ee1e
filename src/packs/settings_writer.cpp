// The user settings writer, the "Config.bin" display record and the copying of settings into
// start-up values.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "packs/language.h"
#include "packs/settings.h"
#include "platform/base/bytes.h"
#include "platform/base/file.h"
#include "platform/base/file_copy.h"
#include "rules/client_log.h"
#include "rules/string_table.h"

namespace {

// The source is UTF-8, so this literal is the UTF-8 text the file holds.
constexpr const char* kNewFileComment = "; 使用者設定（啟動畫面的「遊戲設定」會自動寫入）";

// ApplySettingsToDisplay shows the meaning of some positions: [0] is the resolution (2), [2] and
// [3] the sound and music volumes (0), [5] the brightness (57) and [8] the window switch (1).
constexpr int16_t kBuiltInDisplay[kDisplayWordCount] = {2, 2, 0, 0, -1, 57, 2, 1, 1, 1, 0, 0, 0, 1};

// Binary mode keeps the line ends as they are on disk; WriteUserSettings strips them itself. A
// file that can't be opened leaves the text empty.
bool ReadWholeUserFile(std::string& strOut) {
    strOut.clear();
    FILE* pFile = std::fopen(kUserSettingsFileName, "rb");
    if (pFile == nullptr) {
        return false;
    }
    char aBuffer[4096];
    size_t n = 0;
    while ((n = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
        strOut.append(aBuffer, n);
    }
    std::fclose(pFile);
    return true;
}

// The underscores are put into the table's copy, so the settings record keeps its spaces.
void CopyUIString(int nIndex, const char* szText) {
    size_t n = std::strlen(szText);
    if (n > kUIStringEntrySize - 1) {
        n = kUIStringEntrySize - 1;
    }
    std::memcpy(g_aUIStrings[nIndex], szText, n);
    g_aUIStrings[nIndex][n] = '\0';
    SpacesToUnderscores(g_aUIStrings[nIndex]);
}

} // namespace

// Edits the file as a list of lines, so comments, sections and keys not named in pLines survive.
// Only the file changes: the record behind GetSettings keeps its values until the file is read
// again.
bool WriteUserSettings(const UserSettingLine* pLines, int nCount) {
    std::string strFile;
    ReadWholeUserFile(strFile);
    // A byte order mark is dropped and not written back; the reader accepts the file either way.
    if (strFile.size() >= 3 && strFile.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        strFile.erase(0, 3);
    }
    std::vector<std::string> vLines;
    size_t uPos = 0;
    while (uPos < strFile.size()) {
        size_t uEnd = strFile.find('\n', uPos);
        // A last line without a line end still counts: "a=1\r\nb=2" gives two lines, and a final
        // "\n" adds no empty third one.
        if (uEnd == std::string::npos) {
            uEnd = strFile.size();
        }
        std::string strLine = strFile.substr(uPos, uEnd - uPos);
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        vLines.push_back(strLine);
        uPos = uEnd + 1;
    }
    // Trailing blank lines go, so new keys follow the last text directly. A missing or blank file
    // ends up with no lines and gets the heading comment.
    while (!vLines.empty() && vLines.back().empty()) {
        vLines.pop_back();
    }
    if (vLines.empty()) {
        vLines.emplace_back(kNewFileComment);
    }
    for (int i = 0; pLines != nullptr && i < nCount; ++i) {
        const UserSettingLine& rEntry = pLines[i];
        if (rEntry.szKey == nullptr || rEntry.szKey[0] == '\0') {
            continue;
        }
        // A null value is written as "key=", which the reader treats as empty; for MusicVolume
        // that stores -1, meaning unset.
        std::string strNew = std::string(rEntry.szKey) + "=" + (rEntry.szValue != nullptr ? rEntry.szValue : "");
        // Every line of the key takes the value: the reader keeps the last one, so a key written twice by
        // hand would otherwise keep its old value.
        bool bReplaced = false;
        for (size_t uLine = 0; uLine < vLines.size(); ++uLine) {
            // Matching uses the reader's own parsing, so " musicvolume = 40" is found for
            // "MusicVolume" and the whole line is replaced, spacing and case included.
            if (SettingsLineSetsKey(vLines[uLine], uLine == 0, rEntry.szKey)) {
                vLines[uLine] = strNew;
                bReplaced = true;
            }
        }
        // The comment is added only along with a new key, so repeated saves don't pile up copies
        // of it.
        if (!bReplaced) {
            if (rEntry.szComment != nullptr && rEntry.szComment[0] != '\0') {
                vLines.push_back(std::string("; ") + rEntry.szComment);
            }
            vLines.push_back(strNew);
        }
    }
    std::string strOut;
    // Each line gets CR LF, the last one too, so a file that had bare LF ends is converted.
    for (const std::string& strLine : vLines) {
        strOut += strLine;
        strOut += "\r\n";
    }
    // Every setting lives in this one file: a write that fails part-way must leave the old one whole.
    std::string strReason;
    if (!plat::ReplaceFileWhole(kUserSettingsFileName, strOut, false, strReason)) {
        WriteLogLine("Cannot write %s: %s\r\n", kUserSettingsFileName, strReason.c_str());
        return false;
    }
    return true;
}

void SetDefaultDisplayRecord(DisplayRecord& rRecord) {
    std::memcpy(rRecord.m_aWords, kBuiltInDisplay, sizeof(kBuiltInDisplay));
}

// The words are read into a local buffer and reach the record only when all 30 bytes arrived. A
// missing or short file therefore leaves the complete built-in set, never a mixture.
bool ReadConfigBin(DisplayRecord& rRecord) {
    SetDefaultDisplayRecord(rRecord);
    FILE* pFile = plat::OpenStream("Config.bin", "rb");
    if (pFile == nullptr) {
        return false;
    }
    uint8_t abyWords[kConfigBinWordCount * 2] = {};
    size_t uRead = std::fread(abyWords, 1, sizeof(abyWords), pFile);
    std::fclose(pFile);
    if (uRead < sizeof(abyWords)) {
        return false;
    }
    plat::ByteReader reader(abyWords, sizeof(abyWords));
    reader.Skip(2); // word 0 is not part of the record
    // Skipping word 0 shifts the positions by one: word 9 of the file becomes m_aWords[8], the
    // window switch.
    for (int16_t& nWord : rRecord.m_aWords) {
        reader.ReadI16(nWord);
    }
    return true;
}

// Overwrites only what the user has set, so the record must already be filled by ReadConfigBin or
// SetDefaultDisplayRecord.
void ApplySettingsToDisplay(DisplayRecord& rRecord) {
    const ClientSettings& rSettings = GetSettings();
    // The parser does not limit Resolution, so this check does: 0 (unset) or 9 leaves the record's
    // value alone.
    if (rSettings.m_nResolution >= 1 && rSettings.m_nResolution <= 8) {
        rRecord.m_aWords[0] = static_cast<int16_t>(rSettings.m_nResolution);
    }
    if (rSettings.m_nWindow == 0 || rSettings.m_nWindow == 1) {
        rRecord.m_aWords[8] = static_cast<int16_t>(rSettings.m_nWindow);
    }
    // Volumes and brightness are clamped to 0..100 when parsed, so they fit a word.
    if (rSettings.m_nSoundVolume >= 0) {
        rRecord.m_aWords[2] = static_cast<int16_t>(rSettings.m_nSoundVolume);
    }
    if (rSettings.m_nMusicVolume >= 0) {
        rRecord.m_aWords[3] = static_cast<int16_t>(rSettings.m_nMusicVolume);
    }
    if (rSettings.m_nBrightness >= 0) {
        rRecord.m_aWords[5] = static_cast<int16_t>(rSettings.m_nBrightness);
    }
}

void SpacesToUnderscores(char* szText) {
    if (szText == nullptr) {
        return;
    }
    for (char* p = szText; *p != '\0'; ++p) {
        // Both bytes of a double-byte character are passed over together. In B0 A1 20, stopping at
        // A1 would take it for a lead byte and the real space after it would be missed. The test
        // for a following NUL keeps a lone lead byte at the end from carrying the loop past the
        // terminator.
        if (IsLeadByte(static_cast<uint8_t>(*p)) && p[1] != '\0') {
            ++p;
        } else if (*p == ' ') {
            *p = '_';
        }
    }
}

// An empty setting leaves the table's own text in place.
void ApplyLoginTextOverrides() {
    const ClientSettings& rSettings = GetSettings();
    if (rSettings.m_szLoginWelcome[0] != '\0') {
        CopyUIString(496, rSettings.m_szLoginWelcome);
    }
    if (rSettings.m_szLoginServerName[0] != '\0') {
        CopyUIString(497, rSettings.m_szLoginServerName);
    }
}
